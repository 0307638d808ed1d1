// rosk encodings: the character sets a data file can be read in.
#include <cstdio>
#include <string>

#include "commands.h"
#include "datafile/data_file_format.h"
#include "text/host_code_page.h"

namespace rosk::cli {

namespace {

constexpr const char* kHelp =
    "usage: rosk encodings\n"
    "Lists the character sets that 'rosk view' and 'rosk dump' read with\n"
    "--encoding NAME, one a line: the name, a tab and what it is. Values are\n"
    "written in UTF-8, every character as the data holds it; with\n"
    "--output-encoding cp932 (and in Rosk64.exe) a character CP932 has no form\n"
    "of shows as the substitute, the geta mark (U+3013), and is flagged, as a\n"
    "user-defined (gaiji) code always is; --gaiji FILE names a site's own gaiji.\n"
    "A host character set brings EBCDIC signs, big-endian binary and IBM\n"
    "hexadecimal floats; iso-8859-1 and utf-8 keep the defaults. Standard kanji of the\n"
    "Fujitsu, Hitachi and NEC sets are read by their JIS code (JEF, KEIS78 and\n"
    "JIPS in the 1978 order). The record formats of --record-format:\n";

// "X'28' or X'38' ... X'29'": the codes a mixed field switches at.
std::string ShiftCodeText(const host::ShiftCodes& codes) {
  // Takes the array by reference so that its length of two stays part of the type and the range
  // loop works.
  auto put = [](const host::ShiftSequence (&set)[2]) {
    std::string text;
    for (const host::ShiftSequence& s : set) {
      // Length 0 marks an unused place: a set with one code gives no "or".
      if (s.length == 0) continue;
      char code[16];
      // Both bytes are always passed; the one-byte format ignores the second. Bytes 0A 42 of
      // length 2 give X'0A42', which with its end mark fits easily in 16 characters.
      std::snprintf(code, sizeof code, s.length == 2 ? "X'%02X%02X'" : "X'%02X'", s.bytes[0], s.bytes[1]);
      text += (text.empty() ? "" : " or ") + std::string(code);
    }
    return text;
  };
  return put(codes.toDouble) + " ... " + put(codes.toSingle);
}

}  // namespace

int CmdEncodings(const Args& args, Io io) {
  // Only the first argument is looked at, so help is printed even when others follow. The record
  // formats come from their table and cannot drift from the help text.
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    io.out << kHelp;
    for (const RecordFormatInfo& f : RecordFormats()) io.out << "  " << f.name << '\t' << f.title << '\n';
    return kExitOk;
  }
  if (!args.empty()) {
    io.err << "rosk encodings: takes no arguments\n";
    return kExitUsage;
  }
  // The default set has its line written by hand, ahead of the table of host code pages.
  io.out << host::kCp932Name << "\tShift_JIS (code page 932), the program's own text (default)\n";
  for (const host::HostCodePage& page : host::HostCodePages()) {
    io.out << page.name << '\t' << page.title;
    // The shift codes are read only for a page with a double-byte set, so every such page must
    // have its shifts pointer set.
    if (page.dbl != nullptr) io.out << "; mixed fields " << ShiftCodeText(*page.shifts) << ", PIC N/G double-byte";
    io.out << '\n';
  }
  return kExitOk;
}

}  // namespace rosk::cli
