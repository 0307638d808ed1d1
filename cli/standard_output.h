// Standard output through a buffer of its own: every write is checked, and
// the first failure is kept with the system's reason, so that a command whose
// output could not be written (a full device, a closed stream, a file size
// limit) does not end as if it had been.
#pragma once

#include <cstddef>
#include <streambuf>

#include "platform/platform.h"

namespace rosk::cli {

class StandardOutput : public std::streambuf {
 public:
  StandardOutput();
  // kNone while every byte has been written.
  platform::FileError Error() const { return error_; }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  bool Flush();
  bool Put(const char* s, std::size_t n);

  static constexpr std::size_t kBytes = std::size_t{1} << 16;
  char buffer_[kBytes];
  platform::FileError error_ = platform::FileError::kNone;
};

}  // namespace rosk::cli
