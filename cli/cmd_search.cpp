// rosk search: the items whose fields hold a text, as the program's layout
// search finds them.
#include <cstdio>
#include <string>
#include <vector>

#include "analysis.h"
#include "commands.h"
#include "json_writer.h"
#include "layout/layout_search.h"
#include "options.h"

namespace rosk::cli {

namespace {

// Finds the items of an analysed layout whose fields hold a given text and prints one entry per
// hit, as tab-separated lines or as JSON. The first plain argument is the text and the later ones
// are source files. The files are analysed as for the other layout commands, then FindHits walks
// the parser's items with the search options and returns hits. A hit carries only an item index
// and a field number, so the printers go back to the same parser for the item and its text.
constexpr const char* kHelp =
    "usage: rosk search TEXT [OPTIONS] FILE...\n"
    "Analyses the files and looks for TEXT in every item, the further\n"
    "occurrences of repeated items included. Characters are compared, so a\n"
    "hit never starts inside a double-byte character. Prints one line per\n"
    "hit: physical line, logical line (both 1-based), level, name, the field\n"
    "that holds the text and the field's text, separated by tabs. An item\n"
    "that holds the text in several fields gives one line for each.\n"
    "Exit status: 0 searched (with or without hits), 1 the analysis failed,\n"
    "2 usage or environment (bad arguments, a file that cannot be read).\n\noptions:\n"
    "  --ignore-case      letters match in either case (ASCII, full-width,\n"
    "                     Greek and Cyrillic letters)\n"
    "  --first-only       of repeated items, only the first occurrence\n"
    "  --fields LIST      the fields to search, comma-separated, of\n"
    "                     name,picture,usage,value,comment (default all)\n"
    "  --json             {\"text\", \"hitCount\", \"hits\": [{\"index\",\n"
    "                     \"physicalLine\", \"logicalLine\", \"level\", \"name\",\n"
    "                     \"field\", \"fieldText\"}]} instead of lines\n";

// Kept as a function so that --help and UsageError, which is handed it as an argument, print the
// same text.
void PrintHelp(std::ostream& out) { out << kHelp << kAnalysisOptionsHelp; }

// The target bits of a field list, or 0 when a name is not a field.
std::uint32_t TargetsOf(const std::string& list, std::string& bad) {
  std::uint32_t targets = 0;
  // Start of the current name. For "name,value" the first round finds the comma at 4 and takes
  // "name", then continues at 5; the second finds no comma and takes the rest.
  std::size_t at = 0;
  for (;;) {
    const std::size_t comma = list.find(',', at);
    const std::string name = list.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    int field = 0;
    while (field < kSearchTargetCount && name != SearchFieldName(field)) ++field;
    // One unknown name refuses the whole list, even when earlier names were valid, and goes back
    // in bad for the message.
    if (field == kSearchTargetCount) {
      bad = name;
      return 0;
    }
    // The field's index is its bit number: index 0 sets 1, index 2 sets 4. Naming a field twice
    // changes nothing.
    targets |= 1u << field;
    if (comma == std::string::npos) return targets;
    at = comma + 1;
  }
}

void PrintLines(const CParserCBL& parser, const std::vector<SearchHit>& hits, std::ostream& out) {
  std::string line;
  for (const SearchHit& hit : hits) {
    const CBLITEM& item = parser.Items()[static_cast<std::size_t>(hit.index)];
    char head[64];
    // Line numbers are stored from 0 and shown from 1. Three numbers of at most 10 digits with
    // their tabs fit well within the 64 bytes.
    std::snprintf(head, sizeof head, "%u\t%u\t%02u\t", item.PhyLine + 1, item.LogLine + 1, item.Level);
    line.assign(head);
    line += Utf8(item.Descriptor);
    line += '\t';
    line += SearchFieldName(hit.field);
    line += '\t';
    line += Utf8(SearchFieldText(item, hit.field));
    line += '\n';
    out << line;
  }
}

void PrintJson(const CParserCBL& parser, const SearchOptions& options, const std::vector<SearchHit>& hits,
               std::ostream& out) {
  JsonWriter w(out);
  w.BeginObject();
  w.Text("text", options.text);
  // Counts hits, not items: an item that holds the text in three fields adds 3.
  w.Key("hitCount").Number(static_cast<std::uint64_t>(hits.size()));
  w.Key("hits").BeginArray();
  for (const SearchHit& hit : hits) {
    const CBLITEM& item = parser.Items()[static_cast<std::size_t>(hit.index)];
    out << '\n';
    w.BeginObject();
    w.Key("index").Number(hit.index);
    w.Key("physicalLine").Number(item.PhyLine + 1);
    w.Key("logicalLine").Number(item.LogLine + 1);
    w.Key("level").Number(item.Level);
    w.Text("name", item.Descriptor);
    w.Key("field").String(SearchFieldName(hit.field));
    w.Text("fieldText", SearchFieldText(item, hit.field));
    w.EndObject();
  }
  w.EndArray();
  w.EndObject();
  out << '\n';
}

}  // namespace

int CmdSearch(const Args& args, Io io) {
  ArgReader reader(args);
  AnalysisOptions analysis;
  SearchOptions options;
  std::vector<std::string> files;
  bool haveText = false;
  bool json = false;
  // Stops at the first error, so a later --help is not looked at once an argument has been
  // refused.
  while (!reader.Done() && reader.Error().empty()) {
    std::string arg = reader.Next();
    if (arg == "--help" || arg == "-h") {
      PrintHelp(io.out);
      return kExitOk;
    }
    if (arg == "--ignore-case") {
      options.caseFlag = 1;
    } else if (arg == "--first-only") {
      options.firstOnly = 1;
    } else if (arg == "--json") {
      json = true;
    } else if (arg == "--fields") {
      if (auto list = reader.Value(arg)) {
        std::string bad;
        // 0 can serve as the failure value because a valid list sets at least one bit.
        options.targets = TargetsOf(*list, bad);
        if (options.targets == 0) reader.SetError("--fields: '" + bad + "' is not one of name,picture,usage,value,comment");
      }
    } else if (TakeAnalysisOption(reader, arg, analysis)) {
    } else if (arg.size() > 1 && arg[0] == '-') {
      reader.SetError("unknown option " + arg);
    } else if (!haveText) {
      // The text is converted before its length is checked, so the limit below counts CP932 bytes:
      // a full-width character takes two of them.
      options.text = Cp932Text(arg);  // searched for in the program's text
      haveText = true;
    } else {
      files.push_back(arg);
    }
  }
  if (reader.Error().empty() && (!haveText || options.text.empty())) reader.SetError("no search text given");
  if (reader.Error().empty() && options.text.size() >= kSearchTextBytes)
    reader.SetError("the search text takes at most " + std::to_string(kSearchTextBytes - 1) + " bytes of CP932");
  if (reader.Error().empty() && files.empty()) reader.SetError("no source file given");
  if (!reader.Error().empty()) return UsageError("rosk search", reader.Error(), PrintHelp, io.err);

  RunReport report(io.err, false);
  CAnaCBL driver;
  driver.Init(&report);
  // A failed analysis ends here with nothing searched, with --json as well, unlike the layout
  // command, which still prints its JSON.
  if (int status = AnalyseFiles(driver, files, analysis, io, &report); status != kExitOk) return status;
  const CParserCBL& parser = *driver.Parser();
  // FindHits gets a count and an accessor instead of the list. The accessor's return type is
  // spelled out because a deduced one would copy each item.
  const std::vector<SearchHit> hits = FindHits(
      parser.Items().size(), [&parser](std::size_t i) -> const CBLITEM& { return parser.Items()[i]; }, options);
  if (json)
    PrintJson(parser, options, hits, io.out);
  else
    PrintLines(parser, hits, io.out);
  return kExitOk;
}

}  // namespace rosk::cli
