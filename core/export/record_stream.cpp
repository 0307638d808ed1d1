#include "export/record_stream.h"

#include <cstdio>

#include "datafile/record_messages.h"

namespace rosk {

namespace {

constexpr std::size_t kWriteBytes = std::size_t{1} << 20;  // output handed on per write, about
constexpr std::uint64_t kProgressEvery = 4096;             // records between progress calls

// The byte a pass that ran to its end reached: where the bytes it could not
// use end, or else the next record's start.
std::uint64_t Reached(const RecordReader& reader) {
  const RecordStop& stop = reader.Findings().stop;
  switch (stop.kind) {
    case RecordStopKind::kRemainder:
    case RecordStopKind::kCutHeader:
      return stop.offset + stop.value;
    case RecordStopKind::kNone:
      return reader.Position();
    default:
      return UINT64_MAX;  // stopped by what it found there
  }
}

// Hands the collected output on and empties the buffer.
bool Flush(OutBuffer& out, IExportOutput& output) {
  const bool ok = out.Size() == 0 || output.Write(out.View());
  out.Clear();
  return ok;
}

}  // namespace

StreamOutcome StreamRecords(CDataFile& file, std::uint64_t from, std::uint64_t to, IRecordRows& rows,
                            OutBuffer& out, IExportOutput& output, IStreamProgress* progress) {
  StreamOutcome outcome;
  if (!file.IsOpen() || file.RecordLength == 0) {
    outcome.result = StreamResult::kReadFailed;
    return outcome;
  }
  RecordReader reader(file.Handle, {file.Format.Records, file.RecordLength, file.Format.Blank()});
  reader.Begin(0, file.FileSize);
  if (from > 1) reader.Skip(from - 1);
  Record r;
  bool ended = false;
  // Asked before the first record too: a stop asked for early writes nothing.
  if (progress != nullptr && !progress->Continue(0, reader.Position())) outcome.result = StreamResult::kCancelled;
  for (std::uint64_t at = from; at <= to && outcome.result == StreamResult::kDone; ++at) {
    if (!reader.Next(r)) {
      ended = true;
      break;
    }
    rows.Row(at, r.data, r.length, out);
    ++outcome.done;
    if (out.Size() >= kWriteBytes && !Flush(out, output)) {
      outcome.result = StreamResult::kWriteFailed;
      break;
    }
    if (progress != nullptr && outcome.done % kProgressEvery == 0 && !progress->Continue(outcome.done, reader.Position())) {
      outcome.result = StreamResult::kCancelled;
      break;
    }
  }
  outcome.findings = reader.Findings();
  // A file cut short since it was opened: the records counted are not there.
  if (ended && Reached(reader) < file.FileSize) outcome.findings.stop = {RecordStopKind::kReadFailed, Reached(reader), 0};
  if (outcome.result == StreamResult::kWriteFailed) return outcome;
  if (outcome.done == 0) out.Clear();  // a header over no record is no output
  if (!Flush(out, output)) {
    outcome.result = StreamResult::kWriteFailed;
    return outcome;
  }
  if (outcome.result == StreamResult::kDone && outcome.findings.stop.kind == RecordStopKind::kReadFailed)
    outcome.result = StreamResult::kReadFailed;
  if (outcome.result == StreamResult::kDone && progress != nullptr) progress->Continue(outcome.done, reader.Position());
  return outcome;
}

std::vector<std::string> StreamReportLines(const CDataFile& file, const StreamOutcome& outcome,
                                           const ValueNoteTotals& totals) {
  std::vector<std::string> lines;
  if (file.IsVariable()) {
    lines = RecordFindingLines(outcome.findings);
    char line[128];
    std::snprintf(line, sizeof line, "データファイルを読み終えました [%llu件 / 1レコード %uByte]",
                  static_cast<unsigned long long>(outcome.findings.records), file.RecordLength);
    lines.emplace_back(line);
  }
  if (totals.Any()) lines.push_back(totals.Describe());
  return lines;
}

}  // namespace rosk
