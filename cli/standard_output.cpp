#include "standard_output.h"

namespace rosk::cli {

StandardOutput::StandardOutput() { setp(buffer_, buffer_ + kBytes); }

bool StandardOutput::Put(const char* s, std::size_t n) {
  // After a failure the rest goes nowhere: the first reason is the one told.
  if (error_ == platform::FileError::kNone && n > 0) error_ = platform::WriteStandard(1, s, n);
  return error_ == platform::FileError::kNone;
}

bool StandardOutput::Flush() {
  const bool ok = Put(pbase(), static_cast<std::size_t>(pptr() - pbase()));
  setp(buffer_, buffer_ + kBytes);
  return ok;
}

StandardOutput::int_type StandardOutput::overflow(int_type c) {
  if (!Flush()) return traits_type::eof();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

std::streamsize StandardOutput::xsputn(const char* s, std::streamsize n) {
  const auto count = static_cast<std::size_t>(n);
  if (count <= static_cast<std::size_t>(epptr() - pptr())) {
    traits_type::copy(pptr(), s, count);
    pbump(static_cast<int>(count));
    return n;
  }
  // A large write goes out at once, after what waits before it.
  if (!Flush() || !Put(s, count)) return 0;
  return n;
}

int StandardOutput::sync() { return Flush() ? 0 : -1; }

}  // namespace rosk::cli
