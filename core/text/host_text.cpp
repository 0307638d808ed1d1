#include "text/host_text.h"

#include <cstring>

#include "text/user_gaiji.h"

namespace rosk::host {

namespace {

// CP932's user-defined area: a host gaiji lands here, and shows as nothing
// anyone else can read.
constexpr bool IsUserDefined(std::uint16_t code) { return code >= 0xF040 && code <= 0xF9FC; }

// The length of the shift sequence at `p` among `set`, or 0. Asked for
// every byte of a mixed field: plain compares, no calls.
inline std::size_t ShiftAt(const ShiftSequence (&set)[2], const unsigned char* p, std::size_t left) {
  for (const ShiftSequence& s : set) {
    if (s.length == 0 || p[0] != s.bytes[0]) continue;
    if (s.length == 1) return 1;
    if (left >= 2 && p[1] == s.bytes[1]) return 2;
  }
  return 0;
}

class Writer {
 public:
  Writer(char* out, std::size_t cap, HostText& result, const HostCodePage& page, const UserGaiji* gaiji)
      : out_(out), cap_(cap), r_(result), page_(page), gaiji_(gaiji) {}

  // False once a character did not fit: the text is full.
  bool Code(std::uint16_t code) {
    if (code <= 0xFF) {
      if (r_.length == cap_) return false;
      out_[r_.length++] = static_cast<char>(code);
      return true;
    }
    if (cap_ - r_.length < 2) return false;
    out_[r_.length] = static_cast<char>(code >> 8);
    out_[r_.length + 1] = static_cast<char>(code & 0xFF);
    r_.length += 2;
    return true;
  }
  bool Substitute(std::uint16_t hostCode, std::uint32_t flag) {
    r_.flags |= flag;
    ++r_.substitutes;
    if (r_.codeCount < std::size(r_.codes)) r_.codes[r_.codeCount++] = hostCode;
    return Put(kSubstitute, 2);
  }
  // A table entry: the character, or the substitute for what has none.
  [[gnu::always_inline]] bool Mapped(std::uint16_t entry, std::uint16_t hostCode) {
    if (entry < 0xF040) return Code(entry);
    return Rare(entry, hostCode);
  }

 private:
  // The codes from the user-defined area up: gaiji, the two marks, and the
  // last rows of CP932.
  [[gnu::noinline]] bool Rare(std::uint16_t entry, std::uint16_t hostCode) {
    const bool gaiji = entry == kGaiji || IsUserDefined(entry);
    if (gaiji || entry == kUnmapped || entry == kNoCp932) {
      if (gaiji_ != nullptr) {
        const std::string_view named = gaiji_->Find(page_, hostCode);
        if (!named.empty()) return Put(named.data(), named.size());
      }
      return Substitute(hostCode, gaiji ? kTextGaiji : entry == kUnmapped ? kTextUnmapped : kTextSubstituted);
    }
    return Code(entry);
  }
  bool Put(const char* s, std::size_t n) {
    if (cap_ - r_.length < n) return false;
    std::memcpy(out_ + r_.length, s, n);
    r_.length += n;
    return true;
  }

  char* out_;
  std::size_t cap_;
  HostText& r_;
  const HostCodePage& page_;
  const UserGaiji* gaiji_;
};

std::uint16_t Pair(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] << 8 | p[1]); }

// The bytes that start a shift sequence: most bytes start none, and only
// those are looked at further.
class ShiftStarts {
 public:
  explicit ShiftStarts(const ShiftCodes* shifts) {
    if (shifts == nullptr) return;
    for (const ShiftSequence& s : shifts->toDouble) Add(s);
    for (const ShiftSequence& s : shifts->toSingle) Add(s);
  }
  bool Has(unsigned char b) const { return (bits_[b >> 6] >> (b & 63)) & 1; }

 private:
  void Add(const ShiftSequence& s) {
    if (s.length != 0) bits_[s.bytes[0] >> 6] |= std::uint64_t{1} << (s.bytes[0] & 63);
  }
  std::uint64_t bits_[4] = {};
};

// The first byte of a two-byte shift code as the field's last byte: half a
// shift code, cut by the field's end.
bool HalfShiftAtEnd(const ShiftCodes& shifts, unsigned char last) {
  for (const ShiftSequence& s : shifts.toDouble)
    if (s.length == 2 && s.bytes[0] == last) return true;
  for (const ShiftSequence& s : shifts.toSingle)
    if (s.length == 2 && s.bytes[0] == last) return true;
  return false;
}

}  // namespace

HostText DecodeHostText(const HostCodePage& page, TextLayout layout, const unsigned char* field, std::size_t size,
                        char* out, std::size_t cap, const UserGaiji* gaiji) {
  HostText result;
  Writer w(out, cap, result, page, gaiji);
  const ShiftCodes* shifts = layout == TextLayout::kMixed ? page.shifts : nullptr;
  const ShiftStarts starts(shifts);
  bool inDouble = layout == TextLayout::kDoubleByte && page.dbl != nullptr;
  std::size_t i = 0;
  while (i < size) {
    const unsigned char* p = field + i;
    const std::size_t left = size - i;
    if (starts.Has(*p)) {
      if (left == 1 && HalfShiftAtEnd(*shifts, *p)) {
        result.flags |= kTextShiftError;
        break;
      }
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
    if (left < 2 || (starts.Has(p[1]) && (ShiftAt(shifts->toSingle, p + 1, left - 1) != 0 ||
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
