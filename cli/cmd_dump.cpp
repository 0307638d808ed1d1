// rosk dump: a range of records of a data file, streamed as CSV or JSON lines.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "commands.h"
#include "data_layout.h"
#include "datafile/record_messages.h"
#include "datafile/record_reader.h"
#include "platform/platform.h"
#include "progress_bar.h"

namespace rosk::cli {

namespace {

constexpr const char* kHelp =
    "usage: rosk dump COPYBOOK... --data FILE [--csv|--jsonl] [--from N] [--to M] [OPTIONS]\n"
    "Analyses the copybooks, opens the data file against the layout and writes\n"
    "records N to M (1-based, inclusive; default all) to stdout, one line each:\n"
    "CSV with one column per elementary item and a header of their names\n"
    "(RFC 4180: quoted where needed, CRLF line ends), or JSON lines\n"
    "{\"record\", \"items\": [{\"index\", \"Descriptor\", \"value\", \"ok\"}]}. Column names\n"
    "are unique: repeated items carry their subscripts (PHONE-KIND(2)), names\n"
    "that groups share are qualified (CITY OF HOME-ADDR). A variable format is\n"
    "read in one pass; what it met goes to stderr at the end.\n"
    "Memory stays small whatever the file size; ranges let several processes\n"
    "share one file. A progress bar shows on stderr when it is a terminal.\n\noptions:\n"
    "  --data FILE        the data file (required)\n"
    "  --csv              CSV (the default)\n"
    "  --jsonl            JSON lines\n"
    "  --from N           first record (default 1)\n"
    "  --to M             last record (default the last; a later one means the last)\n"
    "  --no-header        CSV without the header line, for joining ranges\n";

struct DumpArgs : DataCommandArgs {
  std::uint64_t from = 1;
  std::uint64_t to = UINT64_MAX;
  bool jsonl = false;
  bool header = true;
};

void PrintHelp(std::ostream& out) { out << kHelp << kByteOrderHelp << kAnalysisOptionsHelp; }

int ReadArgs(const Args& args, DumpArgs& d, Io io) {
  ArgReader reader(args);
  while (!reader.Done() && reader.Error().empty()) {
    std::string arg = reader.Next();
    if (arg == "--help" || arg == "-h") {
      PrintHelp(io.out);
      return -1;
    }
    if (arg == "--csv") {
      d.jsonl = false;
    } else if (arg == "--jsonl") {
      d.jsonl = true;
    } else if (arg == "--from") {
      if (auto n = RecordNumber(reader, arg)) d.from = *n;
    } else if (arg == "--to") {
      if (auto n = RecordNumber(reader, arg)) d.to = *n;
    } else if (arg == "--no-header") {
      d.header = false;
    } else if (!TakeDataCommandArg(reader, arg, d)) {
      reader.SetError("unknown option " + arg);
    }
  }
  CheckDataCommandArgs(reader, d);
  if (reader.Error().empty() && d.to < d.from) reader.SetError("--to comes before --from");
  if (reader.Error().empty()) return kExitOk;
  io.err << "rosk dump: " << Utf8(reader.Error()) << '\n';
  PrintHelp(io.err);
  return kExitUsage;
}

constexpr std::size_t kWriteBytes = std::size_t{1} << 20;  // output handed on per write, about

// Hands the collected output on and empties the buffer.
bool Write(std::ostream& out, OutBuffer& buffer) {
  out.write(buffer.View().data(), static_cast<std::streamsize>(buffer.Size()));
  buffer.Clear();
  return static_cast<bool>(out);
}

// What reading the file met, after the records: a variable format's findings
// and how many records there were, and the text conversion's totals.
void ReportAfterwards(const CDataFile& file, const RecordReader& reader, const RecordWriter& writer,
                      IUserMessages& messages) {
  if (file.IsVariable()) {
    for (const std::string& line : RecordFindingLines(reader.Findings())) messages.Trace(line.c_str());
    char line[128];
    std::snprintf(line, sizeof line, "データファイルを読み終えました [%llu件 / 1レコード %uByte]",
                  static_cast<unsigned long long>(reader.Findings().records), file.RecordLength);
    messages.Trace(line);
  }
  if (writer.Totals().Any()) messages.Trace(writer.Totals().Describe().c_str());
}

}  // namespace

int CmdDump(const Args& args, Io io) {
  DumpArgs d;
  if (int status = ReadArgs(args, d, io); status != kExitOk) return status < 0 ? kExitOk : status;

  DataLayout layout(io.err);
  CDataFile file;
  // A variable format's records are read in order here: no index, and
  // memory stays small whatever the size of the file.
  if (int status = OpenDataAgainstLayout(d, d.from, "rosk dump", layout, file, io, false); status != kExitOk)
    return status;
  RecordReader reader(file.Handle, {d.format.Records, file.RecordLength, d.format.Blank()});
  reader.Begin(0, file.FileSize);
  reader.Skip(d.from - 1);

  const std::vector<LayoutField> fields = layout.ElementaryItems();
  RecordWriter writer(fields, ValueSettingsFor(d, layout));
  writer.SetColumnNames(layout.ColumnNames(fields));
  OutBuffer out;
  if (!d.jsonl && d.header) writer.CsvHeader(out);

  // Progress in records for fixed files, in bytes for the others.
  const bool variable = file.IsVariable();
  const std::uint64_t total = variable ? file.FileSize : std::min(d.to, file.RecordCount) - (d.from - 1);
  ProgressBar progress(io.err, &io.err == &std::cerr && platform::IsTerminal(2), total, variable ? 1 : file.RecordLength,
                       variable ? "bytes" : "records");
  Record r;
  std::uint64_t at = d.from;
  for (; at <= d.to && reader.Next(r); ++at) {
    if (d.jsonl)
      writer.JsonLine(at, r.data, r.length, out);
    else
      writer.CsvRecord(r.data, r.length, out);
    if (out.Size() >= kWriteBytes && !Write(io.out, out)) return kExitFailed;
    progress.Update(variable ? reader.Position() : at - d.from + 1);
  }
  progress.Finish();
  // Only a pass over a variable format finds out how many records there are.
  if (at == d.from && reader.Findings().records < d.from && reader.Findings().stop.kind != RecordStopKind::kReadFailed) {
    io.err << "rosk dump: record " << d.from << " is past the last record (" << reader.Findings().records << ")\n";
    return kExitUsage;
  }
  const bool written = Write(io.out, out) && io.out.flush();
  PrintingMessages messages(io.err, "rosk dump");
  if (reader.Findings().stop.kind == RecordStopKind::kReadFailed) {
    ReportAfterwards(file, reader, writer, messages);
    io.err << "rosk dump: the data file cannot be read past offset " << reader.Findings().stop.offset << "\n";
    return kExitFailed;
  }
  ReportAfterwards(file, reader, writer, messages);
  return written ? kExitOk : kExitFailed;
}

}  // namespace rosk::cli
