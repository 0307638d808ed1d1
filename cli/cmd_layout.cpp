// rosk layout: the analysed record layout as a table or as JSON.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "analysis.h"
#include "commands.h"
#include "json_writer.h"
#include "options.h"
#include "platform/platform.h"

namespace rosk::cli {

namespace {

// Analyses the given sources and prints every item of the resulting record layout, as an aligned
// table or as one JSON object. The analysis runs in a CAnaCBL driver that reports into a
// RunReport; both printers then read the items and totals from the driver's parser and the report
// lines from the RunReport. The driver is given the report before the analysis starts, so the
// printers must run after AnalyseFiles, while both objects are alive. Text is held in CP932 and
// converted to UTF-8 only when it is written.
constexpr const char* kHelp =
    "usage: rosk layout [OPTIONS] FILE...\n"
    "Registers the files in order (FORM definitions, *.smd in any case, as the\n"
    "COBOL generated from them), analyses them and prints the layout: level,\n"
    "name (indented), picture, usage, size, offset, occurrence and marks\n"
    "(R redefining, O repeated, C completed), then the record size and the\n"
    "findings of the source checks.\n"
    "Exit status: 0 analysed (findings included), 1 the analysis failed,\n"
    "2 usage or environment (bad arguments, a file that cannot be read).\n\noptions:\n"
    "  --json             one JSON object: totals, every item, every report line\n"
    "  --verbose          also print the progress lines on stderr\n";

// Pads CP932 text to a width in columns: in CP932 a character's bytes are its columns.
std::string Pad(std::string text, std::size_t width) {
  // Text that is already wider comes back whole; nothing is cut.
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

// Appends CP932 text padded to a width in columns.
void AppendPadded(std::string& line, std::string_view text, std::size_t width) {
  line.append(text);
  if (text.size() < width) line.append(width - text.size(), ' ');
}

// Works in two passes over the items: the first finds each item's depth and the widest text of
// each column, the second prints the rows with those widths. The header uses the same widths, so a
// change to one column's padding has to be made in both places.
void PrintTable(const CAnaCBL& driver, const RunReport& report, std::ostream& out) {
  const CParserCBL& parser = *driver.Parser();
  const ItemList& items = parser.Items();
  // Nesting depth of each item, 0 for an item without a parent; two columns of indent are printed
  // for each step.
  std::vector<int> depth(items.size(), 0);
  std::size_t nameWidth = 4;
  std::size_t picWidth = 7;
  // Long usages (BINARY-LONG UNSIGNED) widen the column rather than touch the size.
  std::size_t usageWidth = 17;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const CBLITEM& item = items[i];
    // StructLevel is the list index of the parent, negative when there is none. The parent has to
    // come earlier in the list, since its depth is read here. A 01 item gets 0, a 05 below it 1
    // and a 10 below that 2, which indents its name by 4 columns.
    if (item.StructLevel >= 0) depth[i] = depth[static_cast<std::size_t>(item.StructLevel)] + 1;
    // The indent counts towards the width, so a short name deep in the structure can be the one
    // that sets the column.
    nameWidth = std::max(nameWidth, 2 * static_cast<std::size_t>(depth[i]) + std::strlen(item.Descriptor));
    picWidth = std::max(picWidth, std::strlen(item.TypeDef));
    usageWidth = std::max(usageWidth, std::strlen(item.Compress) + 2);
  }

  out << Utf8(Pad("Lv", 4) + Pad("Name", nameWidth + 2) + Pad("Picture", picWidth + 2) + Pad("Usage", usageWidth)) << "    Size  Offset  Occ  Marks\n";
  // One line buffer and one output buffer for a million rows: no allocation
  // per row, and a conversion only for rows that hold CP932 characters.
  std::string line;
  // Reused for each converted row, as line is, so its storage can be kept between rows.
  std::string utf8;
  std::string block;
  char numbers[80];
  for (std::size_t i = 0; i < items.size(); ++i) {
    const CBLITEM& item = items[i];
    line.clear();
    char level[8];
    std::snprintf(level, sizeof level, "%02u", item.Level);
    AppendPadded(line, level, 4);
    const std::size_t indent = 2 * static_cast<std::size_t>(depth[i]);
    // Remembered because the padding below must cover indent and name together. With nameWidth 10,
    // an indent of 2 and a 5-byte name take 7 columns, and 12 - 7 = 5 blanks follow.
    const std::size_t nameStart = line.size();
    line.append(indent, ' ');
    line.append(item.Descriptor.c_str());
    if (line.size() - nameStart < nameWidth + 2) line.append(nameWidth + 2 - (line.size() - nameStart), ' ');
    AppendPadded(line, item.TypeDef.c_str(), picWidth + 2);
    AppendPadded(line, item.Compress.c_str(), usageWidth);
    char occ[16] = "";
    // OccursIndex counts from 0 and is shown from 1: the first occurrence prints as (1). Items
    // outside a repeated group leave the column blank.
    if (item.OccursGroup != 0) std::snprintf(occ, sizeof occ, "(%d)", item.OccursIndex + 1);
    // Room for the three letters and the terminator. The array starts zeroed, so the text is
    // terminated however many marks are set.
    char marks[4] = "";
    std::size_t m = 0;
    if (item.RedefinesGroup != 0) marks[m++] = 'R';
    if (item.OccursGroup != 0) marks[m++] = 'O';
    if (item.Completion != 0) marks[m++] = 'C';
    // The occurrence is padded to 5 columns so that the marks line up; for rows without marks the
    // blanks this leaves at the end are trimmed below.
    std::snprintf(numbers, sizeof numbers, "%8u%8d  %-5s%s", item.TypeSize, item.TypePos, occ, marks);
    line += numbers;
    while (!line.empty() && line.back() == ' ') line.pop_back();
    // Bytes below 0x80 are passed through unchanged, so a row made only of them skips the
    // conversion.
    if (std::any_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
      platform::Cp932ToUtf8(line, utf8);
      block += utf8;
    } else {
      block += line;
    }
    block += '\n';
    // Flushed once it holds 65536 bytes or more. The test comes after a whole row is added, so a
    // row is never split between two writes.
    if (block.size() >= (std::size_t{1} << 16)) {
      out.write(block.data(), static_cast<std::streamsize>(block.size()));
      block.clear();
    }
  }
  // Writes the rows gathered since the last flush; for a short layout that is the whole table.
  out.write(block.data(), static_cast<std::streamsize>(block.size()));
  out << "\nrecord size: " << parser.Totals().RecordSize << " bytes, " << items.size() << " items\n";
  out << "findings: " << driver.FindingCount() << '\n';
  // Of the report's lines, only those of level 9 are listed under the findings count.
  for (const ReportLine& l : report.Lines())
    if (l.level == 9) out << "  " << Utf8(l.text) << '\n';
}

// Writes the totals, then the items, then the report lines of every level, not just the findings.
// Numbers are the stored ones: OccursIndex, for example, stays 0-based here while the table shows
// it plus one.
void PrintJson(const CAnaCBL& driver, const RunReport& report, std::ostream& out) {
  const CParserCBL& parser = *driver.Parser();
  const RunTotals& t = parser.Totals();
  JsonWriter w(out);
  w.BeginObject();
  w.Key("recordSize").Number(t.RecordSize);
  w.Key("groupCount").Number(t.GroupCount);
  w.Key("occursCount").Number(t.OccursCount);
  w.Key("redefinesCount").Number(t.RedefinesCount);
  w.Key("highestLevel").Number(t.HighestLevel);
  w.Key("lowestLevel").Number(t.LowestLevel);
  w.Key("findingCount").Number(driver.FindingCount());
  w.Key("items").BeginArray();
  const ItemList& items = parser.Items();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const CBLITEM& it = items[i];
    // Written past the JsonWriter to the same stream, to start each item on its own line. Between
    // JSON values a line break is plain white space, so the object stays valid.
    out << '\n';
    w.BeginObject();
    w.Key("SourceNo").Number(it.SourceNo);
    w.Key("PhyLine").Number(it.PhyLine);
    w.Key("LogLine").Number(it.LogLine);
    w.Key("Level").Number(it.Level);
    w.Key("IsGroup").Number(it.IsGroup);
    w.Key("GroupNo").Number(it.GroupNo);
    w.Key("StructLevel").Number(it.StructLevel);
    w.Text("Descriptor", it.Descriptor.c_str());
    w.Text("TypeDef", it.TypeDef.c_str());
    w.Key("TypeSize").Number(it.TypeSize);
    w.Key("TypePos").Number(it.TypePos);
    w.Key("TypeFlags").Number(it.TypeFlags);
    w.Key("HasOccurs").Number(it.HasOccurs);
    w.Text("OccursIndexed", it.OccursIndexed.c_str());
    w.Key("OccursCount").Number(it.OccursCount);
    w.Key("OccursIndex").Number(it.OccursIndex);
    w.Key("OccursGroup").Number(it.OccursGroup);
    w.Key("OccursSeq").Number(it.OccursSeq);
    w.Key("HasRedefines").Number(it.HasRedefines);
    w.Text("Redefines", it.Redefines.c_str());
    w.Key("RedefinedIndex").Number(it.RedefinedIndex);
    w.Key("RedefinesGroup").Number(it.RedefinesGroup);
    w.Key("RedefinesSeq").Number(it.RedefinesSeq);
    w.Key("UsageKind").Number(static_cast<unsigned>(it.UsageKind));
    w.Text("Compress", it.Compress.c_str());
    w.Text("Value", it.Value.c_str());
    w.Text("ValueEx", it.ValueEx.c_str());
    w.Key("IntDigits").Number(it.IntDigits);
    w.Key("DecDigits").Number(it.DecDigits);
    w.Key("Scale").Number(it.Scale);
    w.Text("Comment", it.Comment.c_str());
    w.Key("Completion").Number(it.Completion);
    w.EndObject();
  }
  w.EndArray();
  out << '\n';
  w.Key("report").BeginArray();
  for (const ReportLine& l : report.Lines()) {
    w.BeginObject();
    w.Key("level").Number(l.level);
    w.Text("text", l.text);
    w.EndObject();
  }
  w.EndArray();
  w.EndObject();
  out << '\n';
}

}  // namespace

int CmdLayout(const Args& args, Io io) {
  ArgReader reader(args);
  AnalysisOptions options;
  std::vector<std::string> files;
  bool json = false;
  bool verbose = false;
  while (!reader.Done()) {
    std::string arg = reader.Next();
    if (arg == "--help" || arg == "-h") {
      io.out << kHelp << kAnalysisOptionsHelp;
      return kExitOk;
    }
    if (arg == "--json") {
      json = true;
    } else if (arg == "--verbose") {
      // The empty branch that follows is deliberate: TakeAnalysisOption has already stored the
      // option in options. It has to come before the test for a leading '-', which would refuse
      // the option as unknown.
      verbose = true;
    } else if (TakeAnalysisOption(reader, arg, options)) {
    } else if (arg.size() > 1 && arg[0] == '-') {
      reader.SetError("unknown option " + arg);
      break;
    } else {
      files.push_back(arg);
    }
  }
  if (reader.Error().empty() && files.empty()) reader.SetError("no source file given");
  if (!reader.Error().empty()) {
    io.err << "rosk layout: " << reader.Error() << "\n" << kHelp << kAnalysisOptionsHelp;
    return kExitUsage;
  }

  RunReport report(io.err, verbose);
  CAnaCBL driver;
  driver.Init(&report);
  int status = AnalyseFiles(driver, files, options, io, &report);
  if (status == kExitUsage) return status;
  if (json) {
    // JSON is printed for a failed analysis too, so that the report lines reach the caller; the
    // table needs a successful one. The status is returned unchanged, so JSON on stdout does not
    // by itself mean success.
    PrintJson(driver, report, io.out);
  } else if (status == kExitOk) {
    PrintTable(driver, report, io.out);
  }
  return status;
}

}  // namespace rosk::cli
