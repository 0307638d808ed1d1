#include "export/record_stream.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <system_error>
#include <thread>

#include "datafile/record_messages.h"
#include "export/record_batches.h"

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

// Where slice i of n of a total starts: total * i / n rounded up, without
// overflow. Rounded up, slice 0 is empty only when the total is.
std::uint64_t SliceStart(std::uint64_t total, std::uint64_t i, std::uint64_t n) {
  return total / n * i + (total % n * i + n - 1) / n;
}

// Hands out the records of a range in order, with their numbers.
class RangeRecords {
 public:
  RangeRecords(RecordReader& reader, const StreamRange& range) : reader_(reader), range_(range), at_(range.from) {}

  // False at the end of the range (or of the file).
  bool Next(Record& r, std::uint64_t& number) {
    while (!done_ && at_ <= range_.to) {
      if (!reader_.Next(r)) {
        ended_ = true;
        break;
      }
      const std::uint64_t n = at_++;
      if (r.offset >= range_.sliceEnd) break;
      if (r.offset >= range_.sliceStart) {
        number = n;
        return true;
      }
    }
    done_ = true;
    return false;
  }
  // Whether the file ran out before the range did.
  bool Ended() const { return ended_; }

  // Fills a batch; false when there was no record left.
  bool Fill(RecordBatch& batch) {
    batch.Clear();
    Record r;
    std::uint64_t number = 0;
    while (!batch.Full() && Next(r, number)) batch.Add(number, r.data, r.length);
    return !batch.Empty();
  }

 private:
  RecordReader& reader_;
  StreamRange range_;
  std::uint64_t at_;
  bool done_ = false;
  bool ended_ = false;
};

// Runs `beside` on a second thread while `here` runs on this one; both on this
// one when no thread can be had. What `beside` throws (no memory) is thrown
// here once both are done, instead of ending the process.
template <typename Beside, typename Here>
void RunBeside(Beside beside, Here here) {
  std::exception_ptr failed;
  const auto guarded = [&] {
    try {
      beside();
    } catch (...) {
      failed = std::current_exception();
    }
  };
  std::thread worker;
  try {
    worker = std::thread(guarded);
  } catch (const std::system_error&) {
    guarded();
  }
  try {
    here();
  } catch (...) {
    if (worker.joinable()) worker.join();
    throw;
  }
  if (worker.joinable()) worker.join();
  if (failed) std::rethrow_exception(failed);
}

}  // namespace

StreamRange ShardOf(const CDataFile& file, std::uint64_t from, std::uint64_t to, std::uint64_t shard,
                    std::uint64_t shards) {
  StreamRange range{from, to};
  if (shards <= 1 || shard >= shards) return range;
  if (file.IsVariable()) {
    range.sliceStart = SliceStart(file.FileSize, shard, shards);
    range.sliceEnd = shard + 1 == shards ? UINT64_MAX : SliceStart(file.FileSize, shard + 1, shards);
  } else {
    const std::uint64_t last = std::min(to, file.RecordCount);
    const std::uint64_t count = last >= from ? last - from + 1 : 0;
    range.from = from + SliceStart(count, shard, shards);
    range.to = from + SliceStart(count, shard + 1, shards) - 1;  // before `from` when the slice is empty
  }
  return range;
}

StreamOutcome StreamRecords(CDataFile& file, const StreamRange& range, IRecordRows& rows, IRecordRows* second,
                            OutBuffer& out, IExportOutput& output, IStreamProgress* progress) {
  StreamOutcome outcome;
  if (!file.IsOpen() || file.RecordLength == 0) {
    outcome.result = StreamResult::kReadFailed;
    return outcome;
  }
  RecordReader reader(file.Handle, {file.Format.Records, file.RecordLength, file.Format.Blank()});
  reader.Begin(0, file.FileSize);
  if (range.from > 1) reader.Skip(range.from - 1);
  RangeRecords records(reader, range);
  // Asked before the first record too: a stop asked for early writes nothing.
  if (progress != nullptr && !progress->Continue(0, reader.Position())) outcome.result = StreamResult::kCancelled;
  if (second == nullptr) {
    Record r;
    std::uint64_t number = 0;
    while (outcome.result == StreamResult::kDone && records.Next(r, number)) {
      rows.Row(number, r.data, r.length, out);
      ++outcome.done;
      if (out.Size() >= kWriteBytes && !Flush(out, output)) {
        outcome.result = StreamResult::kWriteFailed;
        break;
      }
      if (progress != nullptr && outcome.done % kProgressEvery == 0 &&
          !progress->Continue(outcome.done, reader.Position())) {
        outcome.result = StreamResult::kCancelled;
        break;
      }
    }
  } else {
    RecordBatch batches[2];
    while (outcome.result == StreamResult::kDone && records.Fill(batches[0])) {
      bool more = false;
      RunBeside([&] { batches[0].Render(*second); },
                [&] {
                  more = records.Fill(batches[1]);
                  if (more) batches[1].Render(rows);
                });
      // What `out` holds (the header) goes before the first records.
      for (int k = 0; k < (more ? 2 : 1) && outcome.result == StreamResult::kDone; ++k) {
        outcome.done += batches[k].ends.size();
        if (!Flush(out, output) || !Flush(batches[k].out, output)) outcome.result = StreamResult::kWriteFailed;
      }
      if (outcome.result != StreamResult::kDone) break;
      if (progress != nullptr && !progress->Continue(outcome.done, reader.Position())) {
        outcome.result = StreamResult::kCancelled;
        break;
      }
      if (!more) break;
    }
  }
  outcome.findings = reader.Findings();
  // A file cut short since it was opened: the records counted are not there.
  // (A stream ends where it ends.)
  if (records.Ended() && !file.IsStream() && Reached(reader) < file.FileSize)
    outcome.findings.stop = {RecordStopKind::kReadFailed, Reached(reader), 0};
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
  // A variable format's records, and a stream's, are known only once read.
  if (file.IsVariable() || file.IsStream()) {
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
