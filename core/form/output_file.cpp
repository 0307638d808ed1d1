/*
 * Write gathers bytes in memory, Flush hands them over once 64 KiB are pending, and Close flushes
 * the rest before committing.
 */
#include "form/output_file.h"

namespace rosk {

namespace {
constexpr std::size_t kBlock = 64 * 1024;
}

bool FormOutputFile::Create(const platform::FilePath& path) {
  if (path.Empty()) return false;
  pending_.clear();
  failed_ = false;
  return file_.Create(path);
}

bool FormOutputFile::Flush() {
  if (!pending_.empty() && !file_.Write(pending_.data(), pending_.size())) failed_ = true;
  // Dropped even after a failure: failed_ stays set until the next Create, so Write refuses more
  // and Close abandons the file.
  pending_.clear();
  return !failed_;
}

bool FormOutputFile::Write(const char* bytes, std::size_t length) {
  if (!file_.IsOpen() || failed_) return false;
  pending_.append(bytes, length);
  return pending_.size() < kBlock || Flush();
}

bool FormOutputFile::Close() {
  if (!file_.IsOpen()) return true;
  if (!Flush()) {
    file_.Abandon();
    return false;
  }
  return file_.Commit();
}

}  // namespace rosk
