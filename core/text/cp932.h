// Byte-level helpers for CP932 (Shift_JIS) text.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace rosk::cp932 {

// Lead byte of a double-byte character.
constexpr bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// How many of the first `len` bytes of `s` fit in `cap` bytes without
// splitting a double-byte character.
inline std::size_t FitLength(const char* s, std::size_t len, std::size_t cap) {
  if (len <= cap) return len;
  std::size_t i = 0;
  while (i < cap) {
    std::size_t step = IsLeadByte(static_cast<unsigned char>(s[i])) ? 2 : 1;
    if (i + step > cap) break;
    i += step;
  }
  return i;
}

// The bytes of the first `chars` characters of a text (a lead byte at the
// end counts as a character of its own).
inline std::size_t CharsLength(std::string_view text, std::size_t chars) {
  std::size_t i = 0;
  for (std::size_t n = 0; n < chars && i < text.size(); ++n)
    i += IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
  return i;
}

// Copies at most dstSize-1 bytes of src (cut on a character boundary) and
// terminates. Returns the number of bytes stored.
inline std::size_t CopyField(char* dst, std::size_t dstSize, const char* src, std::size_t len) {
  if (dstSize == 0) return 0;
  std::size_t n = FitLength(src, len, dstSize - 1);
  std::memcpy(dst, src, n);
  dst[n] = '\0';
  return n;
}

inline std::size_t CopyField(char* dst, std::size_t dstSize, const char* src) {
  return CopyField(dst, dstSize, src, std::strlen(src));
}

template <std::size_t N>
std::size_t CopyField(char (&dst)[N], const char* src) {
  return CopyField(dst, N, src, std::strlen(src));
}

template <std::size_t N>
std::size_t CopyField(char (&dst)[N], const char* src, std::size_t len) {
  return CopyField(dst, N, src, len);
}

// Position of the last `ascii` byte that is a character of its own (not the
// second byte of a double-byte character), or npos.
inline std::size_t LastAsciiAt(std::string_view s, char ascii) {
  std::size_t found = std::string_view::npos;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (IsLeadByte(static_cast<unsigned char>(s[i]))) {
      ++i;  // its second byte is never a character of its own
      continue;
    }
    if (s[i] == ascii) found = i;
  }
  return found;
}

// An ASCII letter in upper case; every other byte as it is.
constexpr char ToUpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The text with its ASCII letters in upper case and double-byte characters
// as they are: a key for names that compare without regard to letter case.
inline std::string UpperCaseKey(std::string_view text) {
  std::string key(text);
  for (std::size_t i = 0; i < key.size(); ++i) {
    if (IsLeadByte(static_cast<unsigned char>(key[i]))) {
      ++i;
      continue;
    }
    key[i] = ToUpperAscii(key[i]);
  }
  return key;
}

// Equal but for the case of ASCII letters; both bytes of a double-byte
// character compare exactly (a trail byte may look like a letter).
inline bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (IsLeadByte(static_cast<unsigned char>(a[i])) && i + 1 < a.size()) {
      if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
      ++i;
      continue;
    }
    if (ToUpperAscii(a[i]) != ToUpperAscii(b[i])) return false;
  }
  return true;
}

// The length of text without its trailing blanks: spaces, and with
// `fullWidth` the full-width space 0x81 0x40 too, in any mix.
inline std::size_t WithoutTrailingBlanks(const char* text, std::size_t n, bool fullWidth) {
  for (;;) {
    if (n >= 1 && text[n - 1] == ' ') {
      --n;
    } else if (fullWidth && n >= 2 && text[n - 2] == '\x81' && text[n - 1] == '\x40') {
      n -= 2;
    } else {
      return n;
    }
  }
}

}  // namespace rosk::cp932
