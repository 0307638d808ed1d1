// rosk view: one record of a data file, every item of the layout with its value.
#include <cstdio>
#include <iostream>
#include <string>

#include "commands.h"
#include "data_layout.h"
#include "platform/platform.h"
#include "values/shown_value.h"

namespace rosk::cli {

namespace {

// Shows one record of a data file through the layout analysed from the copybooks. ReadArgs gathers
// and checks the arguments, OpenDataAgainstLayout runs the analysis and opens the file for random
// access, and ReadRecord brings the wanted record into the file's RecordBuffer. The printers then
// render each item from that one buffer, as lines or as JSON, so they depend on the record having
// been read first.
constexpr const char* kHelp =
    "usage: rosk view COPYBOOK... --data FILE [--record N] [--json] [OPTIONS]\n"
    "Analyses the copybooks, opens the data file against the layout and prints\n"
    "record N (1-based, default 1): every item in list order, one a line, as\n"
    "level, name, offset, size and value separated by tabs (groups show no\n"
    "value). --json prints {\"record\", \"recordCount\", \"recordLength\", \"items\":\n"
    "[{\"index\", \"Descriptor\", \"value\", \"ok\"}]} instead; a value whose host text\n"
    "met trouble adds \"textFlags\" (substituted, unmapped, shift, cut, gaiji,\n"
    "control), \"substitutes\", \"hostCodes\" and \"controls\"; a record of a variable\n"
    "format adds \"dataLength\" and, when it is short, long or damaged,\n"
    "\"recordFlags\". Values are whole: JSON carries control characters escaped\n"
    "(\\u0000); lines written to a terminal show them as ^@, ^[ ... (cat -v).\n"
    "Report lines and the data file's lines go to stderr.\n"
    "Exit status: 0 shown, 1 the analysis failed or the data file holds no whole\n"
    "record, 2 usage or environment (bad arguments, a record past the last, a\n"
    "file that cannot be read).\n\noptions:\n"
    "  --data FILE        the data file (required)\n"
    "  --record N         the record to show (default 1)\n"
    "  --json             JSON instead of lines\n";

// Extends DataCommandArgs so that the shared helpers fill the common part of the same object.
struct ViewArgs : DataCommandArgs {
  std::uint64_t record = 1;
  bool json = false;
  host::OutputText output = host::OutputText::kUtf8;
};

void PrintHelp(std::ostream& out) { out << kHelp << kOutputEncodingHelp << kByteOrderHelp << kAnalysisOptionsHelp; }

// kExitOk with the arguments read, kExitUsage after the error, or -1 for --help.
int ReadArgs(const Args& args, ViewArgs& v, Io io) {
  ArgReader reader(args);
  while (!reader.Done() && reader.Error().empty()) {
    std::string arg = reader.Next();
    if (arg == "--help" || arg == "-h") {
      PrintHelp(io.out);
      return -1;
    }
    if (arg == "--record") {
      // Leaves the default of 1 when the number is refused. RecordNumber accepts nothing below 1,
      // which CmdView relies on when it subtracts one.
      if (auto n = RecordNumber(reader, arg)) v.record = *n;
    } else if (arg == "--json") {
      v.json = true;
    } else if (TakeOutputEncoding(reader, arg, v.output)) {
    } else if (!TakeDataCommandArg(reader, arg, v)) {
      // Reached only for an unrecognised option: TakeDataCommandArg takes a plain argument as a
      // copybook, so the view's own options have to be tested before it.
      reader.SetError("unknown option " + arg);
    }
  }
  // Does more than check: it also settles the record format, sign, float format, byte order and
  // gaiji table from the option texts, so it has to run before v is used.
  CheckDataCommandArgs(reader, v);
  if (reader.Error().empty() && v.json && v.output != host::OutputText::kUtf8)
    reader.SetError("--json is UTF-8: --output-encoding cp932 is for lines");
  if (reader.Error().empty()) return kExitOk;
  io.err << "rosk view: " << reader.Error() << '\n';
  PrintHelp(io.err);
  return kExitUsage;
}

// Lines in the text asked for; on a terminal control characters are escaped,
// so the data cannot move the cursor, ring or retitle the window.
void PrintLines(const std::vector<LayoutField>& items, const ValueSettings& settings, const CDataFile& file,
                bool terminal, std::ostream& out) {
  std::string line;
  TextBuffer value;
  for (const LayoutField& f : items) {
    const CBLITEM& item = *f.item;
    // Given the current record's own length, which in a variable format can differ from
    // RecordLength.
    RenderFieldValue(&item, file.RecordBuffer.data(), file.CurrentLength, value, settings);
    char head[64];
    std::snprintf(head, sizeof head, "%02u\t", item.Level);
    line.assign(head);
    // Names are held in CP932 and are converted only for UTF-8 output. Values need no such step
    // here, because the settings already tell the renderer which encoding to produce.
    if (settings.Output == host::OutputText::kUtf8)
      AppendUtf8(item.Descriptor, line);
    else
      line.append(item.Descriptor.c_str());
    std::snprintf(head, sizeof head, "\t%d\t%u\t", item.TypePos, item.TypeSize);
    line.append(head);
    if (terminal)
      AppendForTerminal(value.View(), line);
    else
      line.append(value.View());
    line.push_back('\n');
    out << line;
  }
}

void PrintJson(const std::vector<LayoutField>& items, RecordWriter& writer, const CDataFile& file,
               std::uint64_t record, std::ostream& out) {
  std::string json = "{\"record\": " + std::to_string(record) + ", \"recordCount\": " +
                     std::to_string(file.RecordCount) + ", \"recordLength\": " + std::to_string(file.RecordLength);
  if (file.IsVariable()) {
    // Only variable formats carry this key, as their records can differ in length; recordFlags
    // follows only when a flag is set.
    json += ", \"dataLength\": " + std::to_string(file.CurrentLength);
    if (file.CurrentFlags != 0) {
      json += ", \"recordFlags\": ";
      AppendRecordFlags(file.CurrentFlags, json);
    }
  }
  json += ", \"items\": [";
  std::string utf8;
  // Written as it is made: a layout of millions of items holds no more than
  // a block of its text at a time.
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Tested before each item, so the buffer passes 65536 bytes by at most the item just added.
    if (json.size() >= (std::size_t{1} << 16)) {
      out << json;
      json.clear();
    }
    const LayoutField& f = items[i];
    // Text() and Notes() below belong to this call, so both are used before the next item is
    // rendered.
    const int ok = writer.Render(*f.item, file.RecordBuffer.data(), file.CurrentLength);
    json += i == 0 ? "\n  " : ",\n  ";
    json += "{\"index\": " + std::to_string(f.index) + ", \"Descriptor\": ";
    utf8.clear();
    AppendUtf8(f.item->Descriptor, utf8);
    AppendJsonString(utf8, json);
    json += ", \"value\": ";
    AppendJsonString(writer.Text(), json);
    json += ok ? ", \"ok\": 1" : ", \"ok\": 0";
    AppendValueNotes(writer.Notes(), json, true);
    json += '}';
  }
  // An empty list closes as "[]}" on the same line; otherwise the bracket goes on a line of its
  // own.
  json += items.empty() ? "]}\n" : "\n]}\n";
  out << json;
}

}  // namespace

int CmdView(const Args& args, Io io) {
  ViewArgs v;
  // Any status but kExitOk ends the command here; the -1 for --help becomes success, since the
  // help has been printed.
  if (int status = ReadArgs(args, v, io); status != kExitOk) return status < 0 ? kExitOk : status;

  DataLayout layout(io.err);
  CDataFile file;
  // The record number goes in as well, so a variable file is indexed far enough to reach it and a
  // number past the last record is refused here.
  if (int status = OpenDataAgainstLayout(v, v.record, "rosk view", layout, file, io); status != kExitOk)
    return status;
  // Records are counted from 1 on the command line and from 0 in the file: record 1 is read as 0.
  if (!file.ReadRecord(v.record - 1)) {
    io.err << "rosk view: record " << v.record << " cannot be read\n";
    return kExitEnvironment;
  }

  // The fields point at items owned by the layout's parser, so layout must stay alive and must not
  // be analysed again while they are in use.
  const std::vector<LayoutField> items = layout.Items();
  // Holds a plain pointer to the gaiji table that v owns, so v has to outlive the settings.
  const ValueSettings settings = ValueSettingsFor(v, layout, v.output);
  if (v.json) {
    RecordWriter writer(items, settings);
    PrintJson(items, writer, file, v.record, io.out);
  } else {
    // Escapes only when the output really is std::cout and descriptor 1 is a terminal; redirected
    // output and other streams get the values as rendered.
    PrintLines(items, settings, file, &io.out == &std::cout && platform::IsTerminal(1), io.out);
  }
  return kExitOk;
}

}  // namespace rosk::cli
