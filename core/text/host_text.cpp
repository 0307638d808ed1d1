#include "text/host_text.h"

#include <cstring>

namespace rosk::host {

namespace {

// CP932's user-defined area: a host gaiji lands here, and shows as nothing
// anyone else can read.
constexpr bool IsUserDefined(std::uint16_t code) { return code >= 0xF040 && code <= 0xF9FC; }

// The length of the shift sequence at `p` among `set`, or 0.
std::size_t ShiftAt(const ShiftSequence (&set)[2], const unsigned char* p, std::size_t left) {
  for (const ShiftSequence& s : set)
    if (s.length != 0 && s.length <= left && std::memcmp(p, s.bytes, s.length) == 0) return s.length;
  return 0;
}

class Writer {
 public:
  Writer(char* out, std::size_t cap, HostText& result) : out_(out), cap_(cap), r_(result) {}

  // False once a character did not fit: the text is full.
  bool Code(std::uint16_t code) {
    if (code <= 0xFF) return Put(static_cast<char>(code));
    const char pair[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    return Put(pair, 2);
  }
  bool Substitute(std::uint16_t hostCode, std::uint32_t flag) {
    r_.flags |= flag;
    ++r_.substitutes;
    if (r_.codeCount < std::size(r_.codes)) r_.codes[r_.codeCount++] = hostCode;
    return Put(kSubstitute, 2);
  }
  // A table entry: the character, or the substitute for what has none.
  bool Mapped(std::uint16_t entry, std::uint16_t hostCode) {
    if (entry == kUnmapped) return Substitute(hostCode, kTextUnmapped);
    if (entry == kNoCp932 || IsUserDefined(entry)) return Substitute(hostCode, kTextSubstituted);
    return Code(entry);
  }

 private:
  bool Put(char c) { return Put(&c, 1); }
  bool Put(const char* s, std::size_t n) {
    if (cap_ - r_.length < n) return false;
    std::memcpy(out_ + r_.length, s, n);
    r_.length += n;
    return true;
  }

  char* out_;
  std::size_t cap_;
  HostText& r_;
};

std::uint16_t Pair(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] << 8 | p[1]); }

}  // namespace

HostText DecodeHostText(const HostCodePage& page, TextLayout layout, const unsigned char* field, std::size_t size,
                        char* out, std::size_t cap) {
  HostText result;
  Writer w(out, cap, result);
  const ShiftCodes* shifts = layout == TextLayout::kMixed ? page.shifts : nullptr;
  bool inDouble = layout == TextLayout::kDoubleByte && page.dbl != nullptr;
  std::size_t i = 0;
  while (i < size) {
    const unsigned char* p = field + i;
    const std::size_t left = size - i;
    if (shifts != nullptr) {
      if (std::size_t n = ShiftAt(shifts->toDouble, p, left)) {
        if (inDouble) result.flags |= kTextShiftError;
        inDouble = true;
        i += n;
        continue;
      }
      if (std::size_t n = ShiftAt(shifts->toSingle, p, left)) {
        if (!inDouble) result.flags |= kTextShiftError;
        inDouble = false;
        i += n;
        continue;
      }
    }
    if (!inDouble) {
      if (*p == 0x00) break;
      if (!w.Mapped(page.single[*p], *p)) break;
      ++i;
      continue;
    }
    // A double-byte character needs both bytes before the field's end or the next shift code.
    if (left < 2 || (shifts != nullptr && (ShiftAt(shifts->toSingle, p + 1, left - 1) != 0 ||
                                           ShiftAt(shifts->toDouble, p + 1, left - 1) != 0))) {
      if (!w.Substitute(*p, kTextCutCharacter)) break;
      ++i;
      continue;
    }
    const std::uint16_t code = Pair(p);
    if (code == 0x0000) break;
    if (!w.Mapped(page.dbl->Lookup(p[0], p[1]), code)) break;
    i += 2;
  }
  // A run still open at the field's end was never closed (a pure double-byte field has none to close).
  if (inDouble && shifts != nullptr && i >= size) result.flags |= kTextShiftError;
  return result;
}

}  // namespace rosk::host
