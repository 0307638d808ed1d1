// rosk dump: a range of records of a data file, streamed as CSV or JSON lines.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "commands.h"
#include "data_layout.h"
#include "datafile/record_messages.h"
#include "datafile/record_reader.h"
#include "platform/platform.h"
#include "progress_bar.h"
#include "record_batches.h"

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
    "  --no-header        CSV without the header line, for joining ranges\n"
    "  --shard I/N        only slice I (0 to N-1) of N: slices split on record\n"
    "                     boundaries, their outputs joined in order are the whole\n"
    "                     output (the CSV header only in slice 0)\n"
    "  --jobs N           threads that render values: 1 or 2 (default 2 on a\n"
    "                     machine of more than one core); the output is the same\n";

struct DumpArgs : DataCommandArgs {
  std::uint64_t from = 1;
  std::uint64_t to = UINT64_MAX;
  bool jsonl = false;
  bool header = true;
  std::uint64_t shard = 0;   // --shard I/N
  std::uint64_t shards = 1;
  int jobs = std::thread::hardware_concurrency() > 1 ? 2 : 1;
};

// I/N with 0 <= I < N.
bool ReadShard(ArgReader& reader, const std::string& option, DumpArgs& d) {
  std::optional<std::string> text = reader.Value(option);
  if (!text) return false;
  unsigned long long i = 0, n = 0;
  char tail = 0;
  if (std::sscanf(text->c_str(), "%llu/%llu%c", &i, &n, &tail) != 2 || (*text)[0] < '0' || (*text)[0] > '9' ||
      n == 0 || i >= n || n > 1000000) {
    reader.SetError(option + " takes I/N with 0 <= I < N <= 1000000, not '" + *text + "'");
    return false;
  }
  d.shard = i;
  d.shards = n;
  return true;
}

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
    } else if (arg == "--shard") {
      ReadShard(reader, arg, d);
    } else if (arg == "--jobs") {
      if (auto n = reader.IntValue(arg, 1, 2)) d.jobs = static_cast<int>(*n);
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

// Where slice i of n of a total starts: total * i / n, rounded down, without overflow.
std::uint64_t Share(std::uint64_t total, std::uint64_t i, std::uint64_t n) {
  return total / n * i + total % n * i / n;
}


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
  const bool variable = file.IsVariable();
  // A slice of fixed records is a range of record numbers; one of a variable
  // format holds the records that start in its share of the bytes.
  std::uint64_t from = d.from;
  std::uint64_t to = d.to;
  std::uint64_t sliceStart = 0, sliceEnd = UINT64_MAX;
  if (d.shards > 1) {
    if (variable) {
      sliceStart = Share(file.FileSize, d.shard, d.shards);
      sliceEnd = Share(file.FileSize, d.shard + 1, d.shards);
    } else {
      const std::uint64_t last = std::min(d.to, file.RecordCount);
      const std::uint64_t count = last - d.from + 1;
      from = d.from + Share(count, d.shard, d.shards);
      to = d.from + Share(count, d.shard + 1, d.shards) - 1;
    }
  }
  reader.Skip(from - 1);

  const std::vector<LayoutField> fields = layout.ElementaryItems();
  const ValueSettings settings = ValueSettingsFor(d, layout);
  RecordWriter writer(fields, settings);
  writer.SetColumnNames(layout.ColumnNames(fields));
  OutBuffer out;
  if (!d.jsonl && d.header && d.shard == 0) writer.CsvHeader(out);
  if (!Write(io.out, out)) return kExitFailed;

  // Progress in records for fixed files, in bytes for the others.
  const std::uint64_t total = variable ? file.FileSize : (to >= from ? std::min(to, file.RecordCount) - (from - 1) : 0);
  ProgressBar progress(io.err, &io.err == &std::cerr && platform::IsTerminal(2), total, variable ? 1 : file.RecordLength,
                       variable ? "bytes" : "records");
  Record r;
  std::uint64_t at = from;
  std::uint64_t taken = 0;
  bool sliceDone = false;
  // The next records into the batch; false when there are none.
  auto fill = [&](RecordBatch& batch) {
    batch.Clear(at);
    while (!sliceDone && !batch.Full() && at <= to && reader.Next(r)) {
      if (r.offset >= sliceEnd) {
        sliceDone = true;
        break;
      }
      if (r.offset >= sliceStart) {
        if (batch.ends.empty()) batch.first = at;
        batch.Add(r.data, r.length);
      }
      ++at;
    }
    taken += batch.ends.size();
    return !batch.ends.empty();
  };
  auto written = [&](RecordBatch& batch) {
    const bool ok = Write(io.out, batch.out);
    progress.Update(variable ? reader.Position() : at - from);
    return ok;
  };
  // Two batches in turn: the worker renders the first while this thread
  // reads and renders the second; both are written in order.
  RecordWriter second(fields, settings);
  RecordBatch a, b;
  while (fill(a)) {
    if (d.jobs < 2) {
      a.Render(writer, d.jsonl);
      if (!written(a)) return kExitFailed;
      continue;
    }
    std::thread worker([&] { a.Render(second, d.jsonl); });
    const bool more = fill(b);
    if (more) b.Render(writer, d.jsonl);
    worker.join();
    if (!written(a) || (more && !written(b))) return kExitFailed;
    if (!more) break;
  }
  writer.AddTotals(second.Totals());
  progress.Finish();
  // Only a pass over a variable format finds out how many records there are.
  if (d.shards == 1 && taken == 0 && reader.Findings().records < d.from && reader.Findings().stop.kind != RecordStopKind::kReadFailed) {
    io.err << "rosk dump: record " << d.from << " is past the last record (" << reader.Findings().records << ")\n";
    return kExitUsage;
  }
  const bool flushed = static_cast<bool>(io.out.flush());
  PrintingMessages messages(io.err, "rosk dump");
  if (reader.Findings().stop.kind == RecordStopKind::kReadFailed) {
    ReportAfterwards(file, reader, writer, messages);
    io.err << "rosk dump: the data file cannot be read past offset " << reader.Findings().stop.offset << "\n";
    return kExitFailed;
  }
  ReportAfterwards(file, reader, writer, messages);
  return flushed ? kExitOk : kExitFailed;
}

}  // namespace rosk::cli
