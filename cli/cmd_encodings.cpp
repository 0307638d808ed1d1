// rosk encodings: the character sets a data file can be read in.
#include <string>

#include "commands.h"
#include "datafile/data_file_format.h"
#include "text/host_code_page.h"

namespace rosk::cli {

namespace {

constexpr const char* kHelp =
    "usage: rosk encodings\n"
    "Lists the character sets that 'rosk view' and 'rosk dump' read with\n"
    "--encoding NAME, one a line: the name, a tab and what it is. Text in a\n"
    "host character set shows as CP932; a character CP932 has no form of, or a\n"
    "user-defined (gaiji) code, shows as the substitute, the geta mark (U+3013),\n"
    "and is flagged. The record formats of --record-format:\n";

}  // namespace

int CmdEncodings(const Args& args, Io io) {
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    io.out << kHelp;
    for (const RecordFormatInfo& f : RecordFormats()) io.out << "  " << f.name << '\t' << f.title << '\n';
    return kExitOk;
  }
  if (!args.empty()) {
    io.err << "rosk encodings: takes no arguments\n";
    return kExitUsage;
  }
  io.out << host::kCp932Name << "\tShift_JIS (code page 932), the program's own text (default)\n";
  for (const host::HostCodePage& page : host::HostCodePages()) {
    io.out << page.name << '\t' << page.title;
    if (page.dbl != nullptr) io.out << "; mixed fields between SO/SI, PIC N/G double-byte";
    io.out << '\n';
  }
  return kExitOk;
}

}  // namespace rosk::cli
