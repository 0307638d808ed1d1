// rosk export: analyses the sources and writes the result as CSV, HTML, one
// COBOL file or an Excel workbook, with the column order of the settings.
#include <optional>
#include <string>
#include <vector>

#include "analysis.h"
#include "commands.h"
#include "export/export_writers.h"
#include "options.h"
#include "platform/platform.h"
#include "settings_file.h"

namespace rosk::cli {

namespace {

constexpr const char* kHelp =
    "usage: rosk export (--csv | --html | --cobol | --xlsx) -o OUT [OPTIONS] FILE...\n"
    "Registers the files in order, analyses them and writes the result to OUT:\n"
    "CSV or HTML with the columns in the order of the settings (section Export),\n"
    "the text of every source as one COBOL file, or an Excel workbook holding\n"
    "the record layout table in the columns of the settings (1-based positions,\n"
    "one sheet per 01 record, a sheet of the findings). The layout options below\n"
    "decide the analysis; the settings give only the columns and their order.\n"
    "Exit status: 0 written, 1 the analysis failed, 2 usage or environment (bad\n"
    "arguments, a file that cannot be read, an output that cannot be written).\n\noptions:\n"
    "  --csv, --html, --cobol, --xlsx  the form of the output\n"
    "  -o, --output OUT   the file to write (replaced when it exists)\n"
    "  --verbose          also print the progress lines on stderr\n";

// Ties an option's spelling to the form it selects; CmdExport searches the table below, so a
// further form needs an entry there and a word in the texts that list the options.
struct FormatOption {
  const char* name;
  ExportFormat format;
};

constexpr FormatOption kFormats[] = {
    {"--csv", ExportFormat::kCsv},
    {"--html", ExportFormat::kHtml},
    {"--cobol", ExportFormat::kCobol},
    {"--xlsx", ExportFormat::kXlsx},
};

// The writers' messages, each on a line of its own.
class MessageSink : public IReportSink {
 public:
  explicit MessageSink(std::ostream& err) : err_(err) {}
  // Prints every message whatever its level, unlike RunReport, which holds some back. The writers'
  // text is CP932 and is converted for the terminal.
  int Report(const char* text, int /*level*/, int /*line*/) override {
    err_ << "rosk export: " << Utf8(text) << '\n';
    return 0;
  }

 private:
  std::ostream& err_;
};

}  // namespace

// Checks the arguments, reads the settings, analyses the files and hands the result to RunExport.
// Nothing is written to the output before the analysis has succeeded.
int CmdExport(const Args& args, Io io) {
  ArgReader reader(args);
  AnalysisOptions options;
  std::vector<std::string> files;
  std::optional<ExportFormat> format;
  std::optional<std::string> output;
  std::optional<std::string> ini;
  bool verbose = false;
  while (!reader.Done() && reader.Error().empty()) {
    std::string arg = reader.Next();
    if (arg == "--help" || arg == "-h") {
      io.out << kHelp << kIniOptionHelp << kAnalysisOptionsHelp;
      return kExitOk;
    }
    // Stays null when the argument is not a form option, which sends it on to the tests below.
    const FormatOption* named = nullptr;
    for (const FormatOption& f : kFormats)
      if (arg == f.name) named = &f;
    if (named != nullptr) {
      // Repeating the same form is accepted; "--csv --html" is not. The assignment that follows
      // does no harm then, as the error ends the loop.
      if (format && *format != named->format) reader.SetError("give only one of --csv, --html, --cobol and --xlsx");
      format = named->format;
    } else if (arg == "-o" || arg == "--output") {
      output = reader.NonEmptyValue(arg);
    } else if (arg == "--ini") {
      ini = reader.NonEmptyValue(arg);
    } else if (arg == "--verbose") {
      verbose = true;
    } else if (TakeAnalysisOption(reader, arg, options)) {
    } else if (arg.size() > 1 && arg[0] == '-') {
      // A lone "-" is too short to count as an option and is taken as a file name.
      reader.SetError("unknown option " + arg);
    } else {
      files.push_back(arg);
    }
  }
  // From here on format and output may be dereferenced without a test, because a missing one ends
  // the command below.
  if (reader.Error().empty() && !format) reader.SetError("give the form of the output: --csv, --html, --cobol or --xlsx");
  if (reader.Error().empty() && !output) reader.SetError("give the file to write with -o");
  if (reader.Error().empty() && files.empty()) reader.SetError("no source file given");
  if (!reader.Error().empty()) {
    io.err << "rosk export: " << reader.Error() << "\n" << kHelp << kIniOptionHelp << kAnalysisOptionsHelp;
    return kExitUsage;
  }

  // Compared as files before anything is read, so that the export cannot overwrite the settings it
  // takes its columns from. Without --ini there is no name to compare.
  if (ini && platform::SameFile(PathArg(*output), PathArg(*ini))) {
    io.err << "rosk export: " << Utf8(kMsgOutputIsInput) << " [" << *output << "] (the settings file)\n";
    return kExitUsage;
  }
  // Read before the analysis, so settings that cannot be used end the command early. The object is
  // kept until RunExport has used its column order.
  std::unique_ptr<CRoskSetup> setup = ReadSettings(ini, "export", io);
  if (setup == nullptr) return kExitUsage;

  // Declared before the driver, which keeps a pointer to it, and therefore destroyed after it.
  RunReport report(io.err, verbose);
  CAnaCBL driver;
  driver.Init(&report);
  int status = AnalyseFiles(driver, files, options, io, &report);
  if (status != kExitOk) return status;

  MessageSink messages(io.err);
  // Any result but 0 means the export failed; the details have already gone to stderr through the
  // sink.
  if (RunExport(*format, ExportInputOf(driver), setup->ExportOrder, PathArg(*output), &messages) != 0)
    return kExitEnvironment;  // the analysis succeeded: the output could not be written
  return kExitOk;
}

}  // namespace rosk::cli
