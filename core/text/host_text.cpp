#include "text/host_text.h"

#include <cstring>

#include "text/unicode_tables.h"
#include "text/user_gaiji.h"

namespace rosk::host {

namespace {

// CP932's user-defined area: a host gaiji lands here, and shows as nothing
// anyone else can read.
constexpr bool IsUserDefined(std::uint16_t code) { return code >= 0xF040 && code <= 0xF9FC; }
// Unicode's private use area: the same for UTF-8 output.
constexpr bool IsPrivateUse(std::uint32_t cp) { return cp >= 0xE000 && cp <= 0xF8FF; }

constexpr bool IsControlCodePoint(std::uint32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

constexpr std::uint32_t kReplacement = 0xFFFD;

constexpr std::uint64_t kOnes = 0x0101010101010101u;
constexpr std::uint64_t kHighs = 0x8080808080808080u;

// Whether any of eight bytes is a control character (below 0x20, or 0x7F).
inline bool AnyControl(std::uint64_t x) {
  const std::uint64_t below = (x - 0x20 * kOnes) & ~x & kHighs;
  const std::uint64_t del = x ^ (0x7F * kOnes);
  return (below | ((del - kOnes) & ~del & kHighs)) != 0;
}

// How many of the first bytes are printable ASCII, eight at a time.
std::size_t PrintablePrefix(const unsigned char* p, std::size_t n) {
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t x;
    std::memcpy(&x, p + i, 8);
    if ((x & kHighs) != 0 || AnyControl(x)) break;
  }
  while (i < n && p[i] >= 0x20 && p[i] < 0x7F) ++i;
  return i;
}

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

// Bytes of output one byte of input can take at most, gaiji names aside.
constexpr std::size_t PerByte(OutputText output) { return output == OutputText::kUtf8 ? 3 : 2; }

// Writes one text into the buffer: room for the worst the rest of the input
// can take is kept ahead, so most characters are plain stores.
template <OutputText kOut>
class Writer {
 public:
  Writer(TextBuffer& out, std::size_t size, HostText& result, const HostCodePage* page, const UserGaiji* gaiji)
      : out_(out), r_(result), page_(page), gaiji_(gaiji) {
    p_ = out_.Room(PerByte(kOut) * size + 4);
  }
  ~Writer() { out_.Commit(p_); }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  // A CP932 code (one byte, or lead << 8 | trail).
  [[gnu::always_inline]] void Cp932(std::uint16_t code) {
    if constexpr (kOut == OutputText::kCp932) {
      if (code <= 0xFF) {
        if (IsControlByte(static_cast<unsigned char>(code))) Control();
        *p_++ = static_cast<char>(code);
      } else {
        p_[0] = static_cast<char>(code >> 8);
        p_[1] = static_cast<char>(code & 0xFF);
        p_ += 2;
      }
    } else {
      const std::uint16_t cp = Cp932Unicode(code);
      if (cp == kNoUnicode16) {
        Unmapped(code);
        return;
      }
      Char(cp);
    }
  }
  // Printable ASCII, which is the same in every output.
  [[gnu::always_inline]] void Ascii(unsigned char b) { *p_++ = static_cast<char>(b); }
  // A character, in UTF-8 output.
  [[gnu::always_inline]] void Char(std::uint32_t cp) {
    if (IsControlCodePoint(cp)) Control();
    p_ += PutUtf8(cp, p_);
  }
  // A CP932 code (CP932 output) or a character (UTF-8 output) as it comes
  // from a single-byte table.
  [[gnu::always_inline]] void SingleByte(unsigned char b) {
    if constexpr (kOut == OutputText::kCp932) {
      const std::uint16_t entry = page_->single[b];
      if (entry < 0xF040) {
        Cp932(entry);
        return;
      }
      Rare(entry, b, 0);
    } else {
      const std::uint16_t cp = page_->unicode[b];
      if (cp != kNoUnicode16 && !IsPrivateUse(cp)) {
        Char(cp);
        return;
      }
      Rare(page_->single[b], b, 0);
    }
  }
  // A double-byte code of the page's table.
  [[gnu::always_inline]] void DoubleByte(std::uint16_t code) {
    const std::uint16_t entry = page_->dbl->Lookup(code >> 8, code & 0xFF);
    if (entry < 0xF040) {
      Cp932(entry);
      return;
    }
    Rare(entry, code, entry == kNoCp932 ? page_->dbl->ExtraUnicode(code) : 0);
  }
  void Substitute(std::uint32_t code, std::uint32_t flag) {
    r_.flags |= flag;
    ++r_.substitutes;
    if (r_.codeCount < std::size(r_.codes)) r_.codes[r_.codeCount++] = code;
    if constexpr (kOut == OutputText::kCp932) {
      std::memcpy(p_, kSubstitute, 2);
      p_ += 2;
    } else {
      std::memcpy(p_, kSubstituteUtf8, 3);
      p_ += 3;
    }
  }
  // A code CP932 (or UTF-8) has no character for: U+FFFD in UTF-8, the substitute in CP932.
  void Unmapped(std::uint32_t code) {
    if constexpr (kOut == OutputText::kCp932) {
      Substitute(code, kTextUnmapped);
    } else {
      r_.flags |= kTextUnmapped;
      p_ += PutUtf8(kReplacement, p_);
    }
  }
  // Room for `more` bytes beyond what the rest of the input may take.
  void Ensure(std::size_t more, std::size_t left) {
    out_.Commit(p_);
    p_ = out_.Room(more + PerByte(kOut) * left + 4);
  }
  void SetLeft(std::size_t left) { left_ = left; }

 private:
  void Control() {
    r_.flags |= kTextControl;
    ++r_.controls;
  }
  // The codes from the user-defined area up: gaiji, the two marks, the last
  // rows of CP932; `unicode` is the character of a code CP932 lacks, or 0.
  [[gnu::noinline]] void Rare(std::uint16_t entry, std::uint16_t hostCode, std::uint32_t unicode) {
    const bool gaiji = entry == kGaiji || IsUserDefined(entry) || IsPrivateUse(unicode);
    if (gaiji || entry == kUnmapped || entry == kNoCp932) {
      if (gaiji_ != nullptr) {
        const std::string_view named = gaiji_->Find(*page_, hostCode);
        if (!named.empty()) {
          Named(named);
          return;
        }
      }
      if constexpr (kOut == OutputText::kUtf8) {
        if (!gaiji && unicode != 0) {
          Char(unicode);
          return;
        }
      }
      Substitute(hostCode, gaiji ? kTextGaiji : entry == kUnmapped ? kTextUnmapped : kTextSubstituted);
      return;
    }
    Cp932(entry);
  }
  // The text a site's gaiji table names (CP932).
  void Named(std::string_view named) {
    Ensure(PerByte(kOut) * named.size(), left_);
    if constexpr (kOut == OutputText::kCp932) {
      std::memcpy(p_, named.data(), named.size());
      p_ += named.size();
    } else {
      out_.Commit(p_);
      AppendCp932AsUtf8(named, out_);
      p_ = out_.Room(PerByte(kOut) * left_ + 4);
    }
  }

  TextBuffer& out_;
  HostText& r_;
  const HostCodePage* page_;
  const UserGaiji* gaiji_;
  char* p_;
  std::size_t left_ = 0;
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

template <OutputText kOut>
void DecodeShifted(const HostCodePage& page, TextLayout layout, const unsigned char* field, std::size_t size,
                   Writer<kOut>& w, HostText& result) {
  const ShiftCodes* shifts = layout == TextLayout::kMixed ? page.shifts : nullptr;
  const ShiftStarts starts(shifts);
  bool inDouble = layout == TextLayout::kDoubleByte && page.dbl != nullptr;
  std::size_t i = 0;
  while (i < size) {
    const unsigned char* p = field + i;
    const std::size_t left = size - i;
    w.SetLeft(left);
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
      w.SingleByte(*p);
      ++i;
      continue;
    }
    // A double-byte character needs both bytes before the field's end or the next shift code.
    if (left < 2 || (starts.Has(p[1]) && (ShiftAt(shifts->toSingle, p + 1, left - 1) != 0 ||
                                          ShiftAt(shifts->toDouble, p + 1, left - 1) != 0))) {
      w.Substitute(*p, kTextCutCharacter);
      ++i;
      continue;
    }
    const std::uint16_t code = Pair(p);
    if (code == 0x0000) {
      // Low values in double-byte text: two NULs, not a character.
      w.Cp932(0x00);
      w.Cp932(0x00);
    } else {
      w.DoubleByte(code);
    }
    i += 2;
  }
  // A run still open at the field's end was never closed (a pure double-byte field has none to close).
  if (inDouble && shifts != nullptr && i >= size) result.flags |= kTextShiftError;
}

// The length of a UTF-8 sequence from its first byte, 0 for a byte no
// sequence starts with.
constexpr std::size_t Utf8Length(unsigned char b) {
  return b < 0x80 ? 1 : b < 0xC2 ? 0 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : b < 0xF5 ? 4 : 0;
}

// The character of a whole UTF-8 sequence of `n` bytes, or kReplacement's
// marker 0 when it is not well formed (overlong, a surrogate, a bad trail).
std::uint32_t Utf8Char(const unsigned char* p, std::size_t n) {
  std::uint32_t cp = n == 2 ? p[0] & 0x1Fu : n == 3 ? p[0] & 0x0Fu : p[0] & 0x07u;
  for (std::size_t k = 1; k < n; ++k) {
    if ((p[k] & 0xC0) != 0x80) return 0;
    cp = cp << 6 | (p[k] & 0x3Fu);
  }
  if ((n == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
    return 0;
  return cp;
}

std::uint32_t BytesCode(const unsigned char* p, std::size_t n) {
  std::uint32_t code = 0;
  for (std::size_t k = 0; k < n; ++k) code = code << 8 | p[k];
  return code;
}

template <OutputText kOut>
void DecodeUtf8(const unsigned char* field, std::size_t size, Writer<kOut>& w) {
  std::size_t i = 0;
  while (i < size) {
    const unsigned char* p = field + i;
    const std::size_t left = size - i;
    w.SetLeft(left);
    if (*p < 0x80) {
      w.Cp932(*p);
      ++i;
      continue;
    }
    const std::size_t n = Utf8Length(*p);
    if (n != 0 && n > left) {
      // A character cut by the field's end.
      w.Substitute(BytesCode(p, left), kTextCutCharacter);
      break;
    }
    const std::uint32_t cp = n == 0 ? 0 : Utf8Char(p, n);
    if (cp == 0) {
      w.Unmapped(*p);
      ++i;
      continue;
    }
    if constexpr (kOut == OutputText::kUtf8) {
      w.Char(cp);
    } else {
      const std::uint16_t code = UnicodeCp932(cp);
      if (code == kNoCp932 || IsUserDefined(code))
        w.Substitute(BytesCode(p, n), IsPrivateUse(cp) ? kTextGaiji : kTextSubstituted);
      else
        w.Cp932(code);
    }
    i += n;
  }
}

template <OutputText kOut>
HostText Decode(const HostCodePage& page, TextLayout layout, const unsigned char* field, std::size_t size,
                TextBuffer& out, const UserGaiji* gaiji) {
  HostText result;
  Writer<kOut> w(out, size, result, &page, gaiji);
  if (page.utf8)
    DecodeUtf8(field, size, w);
  else
    DecodeShifted(page, layout, field, size, w, result);
  return result;
}

}  // namespace

HostText DecodeHostText(const HostCodePage& page, TextLayout layout, const unsigned char* field, std::size_t size,
                        TextBuffer& out, OutputText output, const UserGaiji* gaiji) {
  return output == OutputText::kUtf8 ? Decode<OutputText::kUtf8>(page, layout, field, size, out, gaiji)
                                     : Decode<OutputText::kCp932>(page, layout, field, size, out, gaiji);
}

HostText DecodeCp932Text(const unsigned char* field, std::size_t size, TextBuffer& out, OutputText output) {
  HostText result;
  if (output == OutputText::kCp932) {
    // Control characters counted; eight bytes at a time where there are none.
    std::uint32_t controls = 0;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
      std::uint64_t x;
      std::memcpy(&x, field + i, 8);
      if (!AnyControl(x)) continue;
      for (std::size_t k = i; k < i + 8; ++k) controls += IsControlByte(field[k]) ? 1u : 0u;
    }
    for (; i < size; ++i) controls += IsControlByte(field[i]) ? 1u : 0u;
    out.Append(reinterpret_cast<const char*>(field), size);
    if (controls != 0) {
      result.flags = kTextControl;
      result.controls = controls;
    }
    return result;
  }
  // Printable ASCII is the same in UTF-8: most text is nothing else.
  std::size_t i = PrintablePrefix(field, size);
  out.Append(reinterpret_cast<const char*>(field), i);
  if (i == size) return result;
  Writer<OutputText::kUtf8> w(out, size - i, result, nullptr, nullptr);
  while (i < size) {
    const unsigned char b = field[i];
    if (b >= 0x20 && b < 0x7F) {
      w.Ascii(b);
      ++i;
      continue;
    }
    if (IsCp932Lead(b)) {
      if (i + 1 == size) {
        w.Substitute(b, kTextCutCharacter);
        break;
      }
      w.Cp932(Pair(field + i));
      i += 2;
      continue;
    }
    w.Cp932(b);
    ++i;
  }
  return result;
}

void AppendCp932AsUtf8(std::string_view cp932, TextBuffer& out) {
  HostText ignored;
  Writer<OutputText::kUtf8> w(out, cp932.size(), ignored, nullptr, nullptr);
  const auto* bytes = reinterpret_cast<const unsigned char*>(cp932.data());
  for (std::size_t i = 0; i < cp932.size(); ++i) {
    if (IsCp932Lead(bytes[i]) && i + 1 < cp932.size()) {
      w.Cp932(Pair(bytes + i));
      ++i;
    } else {
      w.Cp932(bytes[i]);
    }
  }
}

}  // namespace rosk::host
