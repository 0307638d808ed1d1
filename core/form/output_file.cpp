#include "form/output_file.h"

#include <filesystem>
#include <string>

#include "platform/platform.h"

namespace rosk {

bool FormOutputFile::Create(const char* path) {
  // File names on disk are Unicode; through UTF-8 the standard library
  // reaches them on every platform.
  std::string utf8;
  if (path == nullptr || path[0] == '\0' || !platform::Cp932ToUtf8(path, utf8)) return false;
  try {
    std::filesystem::path native(std::u8string(utf8.begin(), utf8.end()));
    out_.open(native, std::ios::binary | std::ios::out | std::ios::trunc);
  } catch (...) {
    return false;
  }
  return out_.is_open();
}

bool FormOutputFile::Write(const char* bytes, std::size_t length) {
  out_.write(bytes, static_cast<std::streamsize>(length));
  return static_cast<bool>(out_);
}

bool FormOutputFile::Close() {
  if (!out_.is_open()) return true;
  out_.flush();
  bool ok = static_cast<bool>(out_);
  out_.close();
  return ok && !out_.fail();
}

}  // namespace rosk
