// Raw deflate (zlib, level 1) of a stream cut into blocks of 1 MiB: each
// block is compressed on its own, primed with the 32 KiB before it and ended
// on a byte boundary, so blocks can be compressed on helper threads and
// joined in order into one deflate stream. The bytes are the same whatever
// the number of threads; memory is a few blocks in flight.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace rosk {

class BlockDeflater {
 public:
  static constexpr std::size_t kBlock = std::size_t{1} << 20;
  using Sink = std::function<bool(std::string_view)>;

  // `helpers` threads compress beside the caller's; 0 compresses on it.
  explicit BlockDeflater(unsigned helpers = DefaultHelpers());
  ~BlockDeflater();
  BlockDeflater(const BlockDeflater&) = delete;
  BlockDeflater& operator=(const BlockDeflater&) = delete;

  // Takes input; compressed bytes go to `sink` in order as they are ready.
  // False when zlib or the sink failed (nothing more is done then).
  bool Write(std::string_view in, const Sink& sink);
  // Ends the stream (its last block carries the final mark) and hands the
  // rest to `sink`; the next Write starts another stream.
  bool Finish(const Sink& sink);

  // One helper per processor beyond the first, at most three.
  static unsigned DefaultHelpers();

 private:
  struct Job;
  struct Stream;
  bool Submit(bool last);
  bool Drain(std::size_t keep, const Sink& sink);
  void Work();

  std::string pending_;     // input not yet a whole block
  std::string dictionary_;  // the last 32 KiB given out
  std::deque<std::unique_ptr<Job>> inFlight_;  // in stream order
  std::vector<std::unique_ptr<Job>> spare_;    // done with: their buffers serve again
  bool failed_ = false;
  std::unique_ptr<Stream> own_;  // for compressing on the caller's thread

  std::vector<std::thread> helpers_;
  std::mutex mutex_;
  std::condition_variable work_;
  std::condition_variable done_;
  std::deque<Job*> queue_;
  bool stop_ = false;
};

}  // namespace rosk
