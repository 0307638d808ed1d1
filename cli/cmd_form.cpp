// rosk form: the COBOL entries generated from a FORM definition file.
#include <string>

#include "commands.h"
#include "form/ana_form.h"
#include "options.h"
#include "platform/platform.h"
#include "report_printer.h"
#include "sources.h"

namespace rosk::cli {

namespace {

// Turns one FORM definition into COBOL data description entries, in the file named with -o or on
// standard output. The arguments are checked in full before a file is opened for reading or
// writing, with problems collected in the ArgReader. A CAnaForm then reads the definition and
// writes the entries, sending its report lines through a sink to stderr. WriteCobol is given a
// path in both cases, so output for stdout goes through a work file that is read back, converted
// to UTF-8 and printed.
constexpr const char* kHelp =
    "usage: rosk form FILE [-o OUT]\n"
    "Reads the FORM definition FILE and writes the COBOL data description\n"
    "entries generated from it, one line an item: to stdout as UTF-8 text, or\n"
    "with -o to the file OUT in CP932 with CR LF line ends, byte for byte as\n"
    "the analysis reads it. Report lines go to stderr.\n"
    "Exit status: 0 written; 1 FILE is not a valid FORM definition; 2 bad\n"
    "arguments, FILE cannot be read (missing, empty, a folder, a read error)\n"
    "or the output cannot be written.\n\noptions:\n"
    "  -o, --output OUT   write the generated text to OUT\n";

// True only if the file opens and ReadWhole reports kRead; on false the caller must not use text.
bool ReadWholeFile(const platform::FilePath& path, std::string& text) {
  platform::SharedReadFile file;
  return file.Open(path) && file.ReadWhole(text, UINT32_MAX) == platform::SharedReadFile::Whole::kRead;
}

}  // namespace

int CmdForm(const Args& args, Io io) {
  ArgReader reader(args);
  std::vector<std::string> files;
  std::string output;
  while (!reader.Done()) {
    std::string arg = reader.Next();
    if (arg == "--help" || arg == "-h") {
      io.out << kHelp;
      return kExitOk;
    }
    if (arg == "-o" || arg == "--output") {
      if (auto v = reader.NonEmptyValue(arg)) output = *v;
      continue;
    }
    // A lone "-" has size 1, so it passes this test and is taken as a file name.
    if (arg.size() > 1 && arg[0] == '-') {
      reader.SetError("unknown option " + arg);
      break;
    }
    files.push_back(arg);
  }
  if (reader.Error().empty() && files.size() != 1) reader.SetError("give one FORM file");
  // Another spelling or a link of the FORM file is the FORM file too.
  if (reader.Error().empty() && !output.empty() &&
      (output == files[0] || platform::SameFile(PathArg(output), PathArg(files[0]))))
    reader.SetError("the output would replace the FORM file");
  if (!reader.Error().empty()) {
    io.err << "rosk form: " << reader.Error() << "\n" << kHelp;
    return kExitUsage;
  }

  PrintingSink sink(io.err);
  CAnaForm form;
  form.SetSink(&sink);
  // FileLoaded separates the two failures: a definition that was loaded but refused is bad input,
  // a file that could not be loaded is an environment error.
  if (!form.ReadForm(PathArg(files[0])).ok) return form.FileLoaded() ? kExitBadInput : kExitEnvironment;

  if (!output.empty()) return form.WriteCobol(PathArg(output)).ok ? kExitOk : kExitEnvironment;
  WorkFolder work;
  const platform::FilePath generated = work.NewFile();
  if (generated.Empty()) {
    io.err << "rosk form: cannot create a work file\n";
    return kExitEnvironment;
  }
  if (!form.WriteCobol(generated).ok) return kExitEnvironment;
  std::string text;
  if (!ReadWholeFile(generated, text)) {
    io.err << "rosk form: cannot read the generated text back\n";
    return kExitEnvironment;
  }
  // Standard output is a text stream: its line ends are the platform's.
  std::string lines = Utf8(text);
  // A CR left in would come out as CR CR LF on a platform that expands LF to CR LF.
  std::erase(lines, '\r');
  io.out << lines;
  return kExitOk;
}

}  // namespace rosk::cli
