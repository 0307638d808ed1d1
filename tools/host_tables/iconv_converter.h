// glibc's iconv for the table generator: one conversion, whole or not at all.
#pragma once

#include <iconv.h>

#include <cstdint>
#include <string>

namespace gen {

class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // The whole input converted, or false; the state is reset first.
  bool Convert(const std::string& in, std::string& out) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char buffer[64];
    char* src = const_cast<char*>(in.data());
    std::size_t left = in.size();
    char* dst = buffer;
    std::size_t room = sizeof buffer;
    if (iconv(cd_, &src, &left, &dst, &room) == static_cast<std::size_t>(-1)) return false;
    if (iconv(cd_, nullptr, nullptr, &dst, &room) == static_cast<std::size_t>(-1)) return false;
    out.assign(buffer, static_cast<std::size_t>(dst - buffer));
    return true;
  }

 private:
  iconv_t cd_;
};

// A code point as UCS-4BE bytes.
inline std::string Ucs4(std::uint32_t cp) {
  return {static_cast<char>(cp >> 24), static_cast<char>(cp >> 16 & 0xFF), static_cast<char>(cp >> 8 & 0xFF),
          static_cast<char>(cp & 0xFF)};
}

}  // namespace gen
