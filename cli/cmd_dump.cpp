// rosk dump: a range of records of a data file, streamed as CSV or JSON lines.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "commands.h"
#include "data_layout.h"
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
    "{\"record\", \"items\": [{\"index\", \"Descriptor\", \"value\", \"ok\"}]}.\n"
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

constexpr std::size_t kReadBytes = std::size_t{1} << 20;   // records read per request, about
constexpr std::size_t kWriteBytes = std::size_t{1} << 20;  // output handed on per write, about

// Hands the collected output on and empties the buffer.
bool Write(std::ostream& out, OutBuffer& buffer) {
  out.write(buffer.View().data(), static_cast<std::streamsize>(buffer.Size()));
  buffer.Clear();
  return static_cast<bool>(out);
}

}  // namespace

int CmdDump(const Args& args, Io io) {
  DumpArgs d;
  if (int status = ReadArgs(args, d, io); status != kExitOk) return status < 0 ? kExitOk : status;

  DataLayout layout(io.err);
  CDataFile file;
  if (int status = OpenDataAgainstLayout(d, d.from, "rosk dump", layout, file, io); status != kExitOk) return status;
  const std::uint64_t first = d.from - 1;
  const std::uint64_t end = std::min(d.to, file.RecordCount);  // one past the last, 0-based

  const std::vector<LayoutField> fields = layout.ElementaryItems();
  RecordWriter writer(fields, {layout.StartOffset(), d.byteOrder});
  const std::size_t perRead = std::max<std::size_t>(1, kReadBytes / file.RecordLength);
  std::vector<unsigned char> block(perRead * file.RecordLength);
  OutBuffer out;
  if (!d.jsonl && d.header) writer.CsvHeader(out);

  ProgressBar progress(io.err, &io.err == &std::cerr && platform::IsTerminal(2), end - first, file.RecordLength);
  for (std::uint64_t at = first; at < end;) {
    const std::int64_t got = file.ReadRecords(at, std::min<std::uint64_t>(perRead, end - at), block.data());
    if (got <= 0) {
      progress.Finish();
      Write(io.out, out);
      io.err << "rosk dump: record " << at + 1 << " cannot be read\n";
      return kExitFailed;
    }
    for (std::int64_t i = 0; i < got; ++i, ++at) {
      const unsigned char* record = block.data() + static_cast<std::size_t>(i) * file.RecordLength;
      if (d.jsonl)
        writer.JsonLine(at + 1, record, file.RecordLength, out);
      else
        writer.CsvRecord(record, file.RecordLength, out);
      if (out.Size() >= kWriteBytes && !Write(io.out, out)) return kExitFailed;
    }
    progress.Update(at - first);
  }
  progress.Finish();
  return Write(io.out, out) && io.out.flush() ? kExitOk : kExitFailed;
}

}  // namespace rosk::cli
