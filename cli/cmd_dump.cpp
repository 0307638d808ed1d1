// rosk dump: a range of records of a data file, streamed as CSV or JSON lines,
// or written as an Excel workbook.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string_view>
#include <string>
#include <thread>
#include <vector>

#include "commands.h"
#include "data_layout.h"
#include "datafile/record_messages.h"
#include "export/record_csv.h"
#include "export/record_stream.h"
#include "export/record_xlsx.h"
#include "platform/platform.h"
#include "progress_bar.h"

namespace rosk::cli {

namespace {

constexpr const char* kHelp =
    "usage: rosk dump COPYBOOK... --data FILE [--csv|--jsonl|--xlsx -o OUT] [--from N] [--to M] [OPTIONS]\n"
    "Analyses the copybooks, opens the data file against the layout and writes\n"
    "records N to M (1-based, inclusive; default all) to stdout, one line each:\n"
    "CSV with one column per elementary item and a header of their names\n"
    "(RFC 4180: quoted where needed, CRLF line ends), or JSON lines\n"
    "{\"record\", \"items\": [{\"index\", \"Descriptor\", \"value\", \"ok\"}]}. Values are\n"
    "whole, control characters included (JSON escapes them). Column names\n"
    "are unique: repeated items carry their subscripts (PHONE-KIND(2)), names\n"
    "that groups share are qualified (CITY OF HOME-ADDR). A variable format is\n"
    "read in one pass; what it met goes to stderr at the end.\n"
    "Memory stays small whatever the file size; ranges let several processes\n"
    "share one file. A progress bar shows on stderr when it is a terminal.\n"
    "With --xlsx the records go to an Excel workbook OUT instead: the same\n"
    "columns and names, text cells for text, unsigned whole numbers and numbers\n"
    "of more than 15 digits (leading zeros kept), number cells with the\n"
    "picture's decimals for signed and decimal numbers, values that cannot be\n"
    "read filled red, a new sheet every 1,048,575 records. OUT is replaced only\n"
    "once it is complete.\n"
    "Exit status: 0 written, 1 the analysis failed or the data file holds no\n"
    "record, 2 usage or environment (bad arguments, a record past the last, a\n"
    "file that cannot be read, an output that cannot be written).\n\noptions:\n"
    "  --data FILE        the data file (required); a pipe, or - for the standard\n"
    "                     input, is read once in order (no --shard)\n"
    "  --csv              CSV (the default)\n"
    "  --jsonl            JSON lines\n"
    "  --xlsx             an Excel workbook, written to the file given by -o\n"
    "  -o, --output OUT   the workbook to write (with --xlsx)\n"
    "  --from N           first record (default 1)\n"
    "  --to M             last record (default the last; a later one means the last)\n"
    "  --no-header        CSV without the header line, for joining ranges\n"
    "  --shard I/N        only slice I (0 to N-1) of N: slices split on record\n"
    "                     boundaries, their outputs joined in order are the whole\n"
    "                     output (the CSV header only in slice 0)\n"
    "  --jobs N           threads that render values: 1 or 2 (default 2 on a\n"
    "                     machine of more than one core); the output is the same\n";

// The defaults dump the whole file as UTF-8 CSV with a header. Record numbers are 1-based and
// inclusive; the largest value of to means up to the last record and is cut to the real count
// later.
struct DumpArgs : DataCommandArgs {
  std::uint64_t from = 1;
  std::uint64_t to = UINT64_MAX;
  bool jsonl = false;
  bool xlsx = false;
  std::optional<std::string> output;
  bool header = true;
  // Slices count from 0, unlike records; 0 of 1 is the whole range.
  std::uint64_t shard = 0;  // --shard I/N
  std::uint64_t shards = 1;
  // hardware_concurrency may return 0 when the count is unknown; that gives one thread.
  int jobs = std::thread::hardware_concurrency() > 1 ? 2 : 1;
  host::OutputText text = host::OutputText::kUtf8;  // --output-encoding
};

// I/N with 0 <= I < N.
void ReadShard(ArgReader& reader, const std::string& option, DumpArgs& d) {
  std::optional<std::string> text = reader.Value(option);
  if (!text) return;
  // Digits only: sscanf's %llu would take "-18446744073709551614" for 2.
  const auto digits = [](std::string_view s) {
    // Seven digits are enough for the limit of 1000000 and keep strtoull far from overflow. An
    // empty side, as in "/4", fails here too.
    return !s.empty() && s.size() <= 7 && s.find_first_not_of("0123456789") == std::string_view::npos;
  };
  const std::size_t slash = text->find('/');
  // The test for a slash must come first: with npos, slash + 1 would wrap to 0 and take the whole
  // text as N.
  const bool numbers = slash != std::string::npos && digits(std::string_view(*text).substr(0, slash)) &&
                       digits(std::string_view(*text).substr(slash + 1));
  unsigned long long i = 0, n = 0;
  if (numbers) {
    // Conversion stops at the slash, so "3/8" gives i = 3 here and n = 8 on the next line.
    i = std::strtoull(text->c_str(), nullptr, 10);
    n = std::strtoull(text->c_str() + slash + 1, nullptr, 10);
  }
  // The largest slice is N-1: "7/8" is accepted, "8/8" is not. n == 0 also covers text that was
  // not numeric, which leaves both values 0.
  if (!numbers || n == 0 || i >= n || n > 1000000) {
    reader.SetError(option + " takes I/N with 0 <= I < N <= 1000000, not '" + *text + "'");
    return;
  }
  d.shard = i;
  d.shards = n;
}

void PrintHelp(std::ostream& out) { out << kHelp << kOutputEncodingHelp << kByteOrderHelp << kAnalysisOptionsHelp; }

// Returns kExitOk to go on, kExitUsage after printing an error, and -1 when help was printed and
// nothing is left to do. CmdDump turns the -1 into success.
int ReadArgs(const Args& args, DumpArgs& d, Io io) {
  ArgReader reader(args);
  while (!reader.Done() && reader.Error().empty()) {
    std::string arg = reader.Next();
    if (arg == "--help" || arg == "-h") {
      PrintHelp(io.out);
      return -1;
    }
    if (arg == "--csv") {
      // Each form option sets both flags, so they are never on together and the last one given
      // wins.
      d.jsonl = false;
      d.xlsx = false;
    } else if (arg == "--jsonl") {
      d.jsonl = true;
      d.xlsx = false;
    } else if (arg == "--xlsx") {
      d.jsonl = false;
      d.xlsx = true;
    } else if (arg == "-o" || arg == "--output") {
      d.output = reader.NonEmptyValue(arg);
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
    } else if (TakeOutputEncoding(reader, arg, d.text)) {
    } else if (!TakeDataCommandArg(reader, arg, d)) {
      reader.SetError("unknown option " + arg);
    }
  }
  // Checks that combine options wait until all are read, so their order on the command line does
  // not matter. Each one runs only while there is no error, which keeps the first message.
  CheckDataCommandArgs(reader, d);
  // Equal numbers are fine and give one record. Without --to the limit is the largest value, so
  // this cannot fire.
  if (reader.Error().empty() && d.to < d.from) reader.SetError("--to comes before --from");
  if (reader.Error().empty() && (d.jsonl || d.xlsx) && d.text != host::OutputText::kUtf8)
    reader.SetError(std::string(d.xlsx ? "--xlsx" : "--jsonl") + " is UTF-8: --output-encoding cp932 is for CSV");
  if (reader.Error().empty() && d.xlsx && !d.output) reader.SetError("--xlsx writes a file: give it with -o");
  if (reader.Error().empty() && !d.xlsx && d.output)
    reader.SetError("-o is for --xlsx; CSV and JSON lines go to stdout");
  if (reader.Error().empty() && d.xlsx && (d.shards > 1 || !d.header))
    reader.SetError("--xlsx writes one whole workbook: --shard and --no-header do not apply");
  if (reader.Error().empty()) return kExitOk;
  io.err << "rosk dump: " << reader.Error() << '\n';
  PrintHelp(io.err);
  return kExitUsage;
}

// Writes to the command's output stream.
class StreamOutput : public IExportOutput {
 public:
  // Keeps a reference only; the stream must outlive this object.
  explicit StreamOutput(std::ostream& out) : out_(out) {}
  bool Write(std::string_view bytes) override {
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A stream that has failed stays failed, so every later write reports false as well.
    return static_cast<bool>(out_);
  }

 private:
  std::ostream& out_;
};

// The terminal's progress bar follows the stream: records for fixed files,
// bytes for the others.
class BarProgress : public IStreamProgress {
 public:
  BarProgress(ProgressBar& bar, bool bytes) : bar_(bar), bytes_(bytes) {}
  // Returning true lets the pass go on; the bar only watches and never stops it.
  bool Continue(std::uint64_t done, std::uint64_t position) override {
    bar_.Update(bytes_ ? position : done);
    return true;
  }

 private:
  ProgressBar& bar_;
  bool bytes_;
};

// A workbook may not take the place of what it is made from.
int CheckWorkbookName(const std::string& output, const DumpArgs& d, Io io) {
  // The copybooks and the data file are both inputs, so the output is compared with each of them.
  // This runs before the workbook is created.
  std::vector<std::string> inputs = d.files;
  inputs.push_back(d.data);
  for (const std::string& input : inputs)
    if (platform::SameFile(PathArg(output), PathArg(input))) {
      io.err << "rosk dump: " << output << " is an input of the command; the workbook cannot replace it\n";
      return kExitUsage;
    }
  if (platform::QueryPath(PathArg(output)) == platform::PathKind::kFolder) {
    io.err << "rosk dump: " << output << " is a folder\n";
    return kExitUsage;
  }
  return kExitOk;
}

// The sheets' name: the layout's first record.
std::string RecordName(const DataLayout& layout) {
  // The first level 1 item in layout order names the sheets, even when more records follow; a
  // layout without one gives an empty name.
  for (const LayoutField& f : layout.Items())
    if (f.item->Level == 1) return f.item->Descriptor.c_str();
  return {};
}

}  // namespace

// Opens the data against the layout, works out the range, streams it through one of three writers
// and then settles the exit status from the outcome. Messages go to stderr, so stdout holds
// nothing but records.
int CmdDump(const Args& args, Io io) {
  DumpArgs d;
  if (int status = ReadArgs(args, d, io); status != kExitOk) return status < 0 ? kExitOk : status;

  DataLayout layout(io.err);
  CDataFile file;
  // A variable format's records are read in order here: no index, and
  // memory stays small whatever the size of the file.
  if (int status = OpenDataAgainstLayout(d, d.from, "rosk dump", layout, file, io, true, d.jobs); status != kExitOk)
    return status;
  // Slices are cut from the file's size, which a pipe cannot tell. This can be checked only now,
  // once the file is open.
  if (file.IsStream() && d.shards > 1) {
    io.err << "rosk dump: --shard needs a file whose size is known, not a pipe\n";
    return kExitUsage;
  }
  const std::vector<LayoutField> fields = layout.ElementaryItems();
  const bool variable = file.IsVariable();
  const StreamRange range = ShardOf(file, d.from, d.to, d.shard, d.shards);
  // Clips the default or a too large --to to the records there are.
  const std::uint64_t last = std::min(range.to, file.RecordCount);
  // The bar's full length, in the unit BarProgress reports: bytes for a variable format, records
  // otherwise. With from 11, to 20 and 15 records, last is 15 and the total 15 - 10 = 5; with from
  // 21 it is 0 instead of an unsigned wrap.
  const std::uint64_t total = variable ? file.FileSize : (last >= range.from ? last - (range.from - 1) : 0);
  // A stream's length is not known: no bar for it.
  ProgressBar bar(io.err, &io.err == &std::cerr && platform::IsTerminal(2) && !file.IsStream(), total,
                  variable ? 1 : file.RecordLength, variable ? "bytes" : "records");
  BarProgress progress(bar, variable);
  StreamOutput output(io.out);
  StreamOutcome outcome;
  ValueNoteTotals totals;
  // The workbook replaces a file of its name only once it is whole.
  platform::ReplacingFile workbook;
  if (d.xlsx) {
    // Tested before the output is created, so a layout that is too wide leaves no trace on disk.
    if (!FitsXlsxColumns(fields)) {
      io.err << "rosk dump: the layout has " << fields.size()
             << " elementary items; an Excel sheet holds 16,384 columns (write CSV instead)\n";
      return kExitUsage;
    }
    // Must come before Create: the output could be one of the files being read.
    if (int status = CheckWorkbookName(*d.output, d, io); status != kExitOk) return status;
    if (!workbook.Create(PathArg(*d.output))) {
      io.err << "rosk dump: " << *d.output << ": cannot be created ("
             << Utf8(platform::FileErrorText(workbook.Error())) << ")\n";
      return kExitEnvironment;
    }
    ReplacingFileOutput out(workbook);
    DataXlsxRequest request;
    request.from = d.from;
    request.to = d.to;
    request.jobs = d.jobs;
    // Always UTF-8 here, as ReadArgs refuses another output encoding for workbooks and JSON lines.
    request.values = ValueSettingsFor(d, layout, host::OutputText::kUtf8);
    request.names = layout.ColumnNames(fields);
    request.sheetName = RecordName(layout);
    outcome = WriteDataXlsx(file, fields, request, out, &progress, &totals);
  } else if (d.jsonl) {
    const ValueSettings settings = ValueSettingsFor(d, layout, host::OutputText::kUtf8);
    RecordWriter writer(fields, settings);
    // The second thread renders with a writer of its own and so needs no shared counters. With one
    // job it is not passed on and stays unused.
    RecordWriter second(fields, settings);
    OutBuffer out;
    outcome = StreamRecords(file, range, writer, d.jobs > 1 ? &second : nullptr, out, output, &progress);
    totals = writer.Totals();
    // Each writer counted only the values it rendered; the sum covers the whole pass.
    totals.Merge(second.Totals());
  } else {
    // Takes the limits and the slice numbers as given instead of the range worked out above, since
    // the header belongs to slice 0 only.
    DataCsvRequest request;
    request.from = d.from;
    request.to = d.to;
    request.shard = d.shard;
    request.shards = d.shards;
    request.jobs = d.jobs;
    request.header = d.header;
    request.text = d.text == host::OutputText::kUtf8 ? CsvText::kUtf8 : CsvText::kCp932;
    request.values = ValueSettingsFor(d, layout, d.text);
    request.names = layout.ColumnNames(fields);
    outcome = WriteDataCsv(file, fields, request, output, &progress, &totals);
  }
  // The bar and the messages below share stderr, so the bar is ended first.
  bar.Finish();
  // Only a pass over a variable format finds out how many records there are.
  if (d.shards == 1 && outcome.done == 0 && outcome.findings.records < d.from &&
      outcome.findings.stop.kind != RecordStopKind::kReadFailed) {
    // What stopped the pass first (a bad length word, at which offset, with which value), as view says it.
    PrintingMessages messages(io.err, "rosk dump");
    for (const std::string& line : RecordFindingLines(outcome.findings)) messages.Trace(line.c_str());
    if (outcome.findings.records == 0)
      messages.Warning("データファイルに1レコード分のデータがありません");
    else
      io.err << "rosk dump: record " << d.from << " is past the last record (" << outcome.findings.records << ")\n";
    // A file without one record is bad input; a record past the last, a bad argument.
    return outcome.findings.records == 0 ? kExitBadInput : kExitUsage;
  }
  // Tells only whether the output failed. After a read failure it stays true, so a workbook is
  // neither committed nor reported as unwritable, and the read error below sets the status.
  bool written = outcome.result != StreamResult::kWriteFailed;
  if (d.xlsx) {
    // Only a whole workbook takes the place of the file.
    if (outcome.result == StreamResult::kDone) written = workbook.Commit();
    if (!written) {
      io.err << "rosk dump: " << *d.output << ": " << Utf8(kMsgCannotWrite);
      // The reason is added only when the workbook recorded one; a failure can also come without
      // it.
      if (workbook.Error() != platform::FileError::kNone)
        io.err << " (" << Utf8(platform::FileErrorText(workbook.Error())) << ')';
      io.err << '\n';
    }
  } else {
    // Buffered output may fail only when it is flushed, for example on a full disk, so success is
    // not known before this. After a failed write the flush is skipped.
    written = written && io.out.flush();
  }
  PrintingMessages messages(io.err, "rosk dump");
  // Printed after a failed pass too, so the findings up to that point are not lost.
  for (const std::string& line : StreamReportLines(file, outcome, totals)) messages.Trace(line.c_str());
  // Takes precedence over the output's own result. Lines already streamed to stdout stay there,
  // and the status tells that they are incomplete.
  if (outcome.result == StreamResult::kReadFailed) {
    io.err << "rosk dump: the data file cannot be read past offset " << outcome.findings.stop.offset << "\n";
    return kExitEnvironment;
  }
  return written ? kExitOk : kExitEnvironment;
}

}  // namespace rosk::cli
