#include "export/block_deflate.h"

#include <zlib.h>

#include <algorithm>
#include <system_error>

namespace rosk {

namespace {

constexpr std::size_t kWindow = std::size_t{1} << 15;  // what deflate looks back over

}  // namespace

// One block and what it compresses to.
struct BlockDeflater::Job {
  std::string input;
  std::string dictionary;
  bool last = false;
  std::string output;
  bool ok = true;
  bool done = false;  // under the mutex when helpers run
};

// A deflate stream kept for block after block.
struct BlockDeflater::Stream {
  z_stream z{};
  bool ok = false;

  Stream() {
    // Level 1: the sheets are large and repetitive, where more effort buys little.
    ok = deflateInit2(&z, 1, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK;
  }
  ~Stream() {
    if (ok) deflateEnd(&z);
  }
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;

  // A block on its own: primed with the bytes before it, ended on a byte
  // boundary (or with the final mark), so that blocks join into one stream.
  void Compress(Job& job) {
    job.ok = ok && deflateReset(&z) == Z_OK;
    if (job.ok && !job.dictionary.empty())
      job.ok = deflateSetDictionary(&z, reinterpret_cast<const Bytef*>(job.dictionary.data()),
                                    static_cast<uInt>(job.dictionary.size())) == Z_OK;
    if (!job.ok) return;
    // Room for the worst case, with the flush's marker.
    job.output.resize(deflateBound(&z, static_cast<uLong>(job.input.size())) + 16);
    z.next_in = reinterpret_cast<Bytef*>(job.input.data());
    z.avail_in = static_cast<uInt>(job.input.size());
    z.next_out = reinterpret_cast<Bytef*>(job.output.data());
    z.avail_out = static_cast<uInt>(job.output.size());
    const int status = deflate(&z, job.last ? Z_FINISH : Z_SYNC_FLUSH);
    job.ok = z.avail_in == 0 && (job.last ? status == Z_STREAM_END : status == Z_OK);
    job.output.resize(job.output.size() - z.avail_out);
  }
};

unsigned BlockDeflater::DefaultHelpers() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores > 1 ? std::min(cores - 1, 3u) : 0;
}

BlockDeflater::BlockDeflater(unsigned helpers) : own_(std::make_unique<Stream>()) {
  pending_.reserve(kBlock);
  failed_ = !own_->ok;
  for (unsigned k = 0; k < helpers; ++k) {
    try {
      helpers_.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
      break;  // fewer helpers, or none: the caller's thread does the rest
    }
  }
}

BlockDeflater::~BlockDeflater() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
    queue_.clear();
  }
  work_.notify_all();
  for (std::thread& t : helpers_) t.join();
}

void BlockDeflater::Work() {
  Stream stream;
  for (;;) {
    Job* job = nullptr;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      work_.wait(lock, [this] { return stop_ || !queue_.empty(); });
      if (stop_) return;
      job = queue_.front();
      queue_.pop_front();
    }
    stream.Compress(*job);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      job->done = true;
    }
    done_.notify_all();
  }
}

bool BlockDeflater::Submit(bool last) {
  std::unique_ptr<Job> job;
  if (spare_.empty()) {
    job = std::make_unique<Job>();
  } else {
    job = std::move(spare_.back());
    spare_.pop_back();
  }
  // The block's bytes move to the job; its old buffer takes the next block.
  job->input.swap(pending_);
  pending_.clear();
  pending_.reserve(kBlock);
  job->dictionary.assign(dictionary_);
  job->last = last;
  job->output.clear();
  job->ok = true;
  job->done = false;
  // The next block looks back over the end of this one (and of the ones before, when it is short).
  if (job->input.size() >= kWindow) {
    dictionary_.assign(job->input, job->input.size() - kWindow, kWindow);
  } else {
    dictionary_ += job->input;
    if (dictionary_.size() > kWindow) dictionary_.erase(0, dictionary_.size() - kWindow);
  }
  if (last) dictionary_.clear();
  Job* raw = job.get();
  inFlight_.push_back(std::move(job));
  if (helpers_.empty()) {
    own_->Compress(*raw);
    raw->done = true;
    return true;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(raw);
  }
  work_.notify_one();
  return true;
}

// Hands on the finished blocks at the front, waiting for them while more
// than `keep` are in flight.
bool BlockDeflater::Drain(std::size_t keep, const Sink& sink) {
  while (!inFlight_.empty()) {
    Job& front = *inFlight_.front();
    if (!helpers_.empty()) {
      std::unique_lock<std::mutex> lock(mutex_);
      if (inFlight_.size() > keep) {
        done_.wait(lock, [&front] { return front.done; });
      } else if (!front.done) {
        return true;
      }
    }
    if (!front.ok || (!front.output.empty() && !sink(front.output))) {
      failed_ = true;
      return false;
    }
    spare_.push_back(std::move(inFlight_.front()));
    inFlight_.pop_front();
  }
  return true;
}

bool BlockDeflater::Write(std::string_view in, const Sink& sink) {
  if (failed_) return false;
  while (!in.empty()) {
    const std::size_t take = std::min(in.size(), kBlock - pending_.size());
    pending_.append(in.substr(0, take));
    in.remove_prefix(take);
    if (pending_.size() == kBlock && !Submit(false)) return false;
    // A block per helper in flight, and one more waiting, at most.
    if (!Drain(helpers_.size() * 2 + 1, sink)) return false;
  }
  return true;
}

bool BlockDeflater::Finish(const Sink& sink) {
  if (failed_) return false;
  return Submit(true) && Drain(0, sink);
}

}  // namespace rosk
