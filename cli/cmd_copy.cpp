// rosk copy: an item and everything subordinate to it as COBOL text, as the
// program's copy command puts it on the clipboard.
#include <string>
#include <vector>

#include "analysis.h"
#include "commands.h"
#include "layout/cobol_copy.h"
#include "options.h"
#include "text/cp932.h"

namespace rosk::cli {

namespace {

constexpr const char* kHelp =
    "usage: rosk copy NAME [OPTIONS] FILE...\n"
    "Analyses the files and prints the item named NAME (letters in either\n"
    "case) with everything subordinate to it as COBOL data description\n"
    "entries: repeated items once with their OCCURS clause, values as\n"
    "literals of their kind, no code past column 72. Analysed again, the text\n"
    "gives the same sizes and offsets.\n"
    "Exit status: 0 printed, 1 the analysis failed or there is no such item,\n"
    "2 usage or environment (bad arguments, a file that cannot be read).\n\noptions:\n"
    "  --occurrence N     the Nth item of that name in layout order (default 1);\n"
    "                     every occurrence of a repeated item counts\n";

void PrintHelp(std::ostream& out) { out << kHelp << kAnalysisOptionsHelp; }

}  // namespace

// Reads the arguments, analyses the files, searches the items in layout order for the wanted
// occurrence and prints the text that CopyAsCobolText makes of it. All argument errors are
// reported before a file is opened.
int CmdCopy(const Args& args, Io io) {
  ArgReader reader(args);
  AnalysisOptions analysis;
  std::string name;
  long occurrence = 1;
  std::vector<std::string> files;
  // Stops at the first error, so that is the one the user sees; the checks after the loop add
  // theirs only when there is none yet.
  while (!reader.Done() && reader.Error().empty()) {
    std::string arg = reader.Next();
    if (arg == "--help" || arg == "-h") {
      PrintHelp(io.out);
      return kExitOk;
    }
    if (arg == "--occurrence") {
      if (auto n = reader.IntValue(arg, 1, 0x7FFFFFFF)) occurrence = *n;
    } else if (TakeAnalysisOption(reader, arg, analysis)) {
    } else if (arg.size() > 1 && arg[0] == '-') {
      reader.SetError("unknown option " + arg);
    } else if (name.empty()) {
      // The first operand is the item name and all later ones are files: "CITY a.cbl b.cbl" looks
      // for CITY in two sources.
      name = Cp932Text(arg);  // compared with the items' names
    } else {
      files.push_back(arg);
    }
  }
  if (reader.Error().empty() && name.empty()) reader.SetError("no item name given");
  if (reader.Error().empty() && files.empty()) reader.SetError("no source file given");
  if (!reader.Error().empty()) return UsageError("rosk copy", reader.Error(), PrintHelp, io.err);

  // The driver keeps a pointer to the report, so the report is declared first and destroyed last.
  RunReport report(io.err, false);
  CAnaCBL driver;
  driver.Init(&report);
  if (int status = AnalyseFiles(driver, files, analysis, io, &report); status != kExitOk) return status;
  const ItemList& items = driver.Parser()->Items();
  long seen = 0;
  // items.size() means not found, and the loop runs only while found still has that value. With
  // names A, B, A and occurrence 2, seen becomes 1 at index 0 and 2 at index 2, so found is 2.
  std::size_t found = items.size();
  for (std::size_t i = 0; i < items.size() && found == items.size(); ++i)
    if (cp932::EqualNoCase(items[i].Descriptor, name) && ++seen == occurrence) found = i;
  if (found == items.size()) {
    // seen now holds the full number of matches, as the loop ran to the end: 0 says the name is
    // unknown, 1 or more that N was too high.
    io.err << "rosk copy: " << Utf8(name) << ": " << seen << " item" << (seen == 1 ? "" : "s")
           << " of that name, no occurrence " << occurrence << '\n';
    return kExitBadInput;
  }
  // The lambda hands out references into the driver's item list, so the driver must stay alive
  // during the call.
  const CobolCopy copy = CopyAsCobolText(
      items.size(), [&items](std::size_t i) -> const CBLITEM& { return items[i]; }, found, analysis.SeqLength, 0);
  std::string text = Utf8(copy.text);
  std::string lines;
  lines.reserve(text.size());
  for (char c : text)
    if (c != '\r') lines += c;  // the clipboard's CR LF; a terminal wants LF
  io.out << lines;
  return kExitOk;
}

}  // namespace rosk::cli
