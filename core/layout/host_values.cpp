/*
 * Turns one field of host data into the text the data column shows. Character items are decoded
 * through the host code page and lose their trailing blanks; zoned numbers are read into digits
 * and a sign, then written out with a point where the picture has one. The caller's buffer must
 * hold 260 bytes.
 */
#include "layout/host_values.h"

#include <cstring>

#include "text/cp932.h"

namespace rosk {

namespace {

// One byte less than kValueTextSize, which leaves room for the terminator.
constexpr std::size_t kMaxChars = 259;

}  // namespace

// The order of the tests decides: a separate sign wins over an embedded one, and an item that is
// merely signed keeps its sign in the last digit.
SignPlace SignPlaceOf(const CBLITEM& item) {
  if (item.TypeFlags & kFlagSignLeadingSeparate) return SignPlace::kLeadingSeparate;
  if (item.TypeFlags & kFlagSignTrailingSeparate) return SignPlace::kTrailingSeparate;
  if (item.TypeFlags & kFlagSignLeading) return SignPlace::kLeadingEmbedded;
  if (item.TypeFlags & kFlagSigned) return SignPlace::kTrailingEmbedded;
  return SignPlace::kNone;
}

int RenderHostText(const CBLITEM& item, const unsigned char* field, std::uint32_t size, const host::HostCodePage& page,
                   char* text, ValueNotes* notes, const host::UserGaiji* gaiji) {
  const bool doubleByte = (item.TypeFlags & kFlagDoubleByte) != 0;
  const host::HostText decoded = host::DecodeHostText(
      page, doubleByte ? host::TextLayout::kDoubleByte : host::TextLayout::kMixed, field, size, text, kMaxChars, gaiji);
  // Trailing blanks go as they do from CP932 text.
  text[cp932::WithoutTrailingBlanks(text, decoded.length, doubleByte)] = '\0';
  if (notes != nullptr) {
    notes->TextFlags = decoded.flags;
    notes->Substitutes = decoded.substitutes;
    notes->CodeCount = decoded.codeCount;
    std::memcpy(notes->Codes, decoded.codes, sizeof notes->Codes);
  }
  return 1;
}

int RenderEbcdicZoned(const CBLITEM& item, const unsigned char* field, std::uint32_t size,
                      const std::uint16_t* single, char* text) {
  ZonedText z;
  ReadEbcdicZoned(field, size, SignPlaceOf(item), single, z);
  // As for ASCII zoned: a point only when there are more digits than decimals.
  char* out = text;
  if (z.negative) *out++ = '-';
  const int dec = item.DecDigits;
  // With V in the picture and two decimals, the digits 12345 become 123.45, while 45 gets no
  // point.
  const bool point = std::strpbrk(item.TypeDef, "Vv") != nullptr && dec > 0 && static_cast<std::size_t>(dec) < z.count;
  // The minus sign and the point come off the room for digits, so the terminator still fits.
  const std::size_t room = kMaxChars - static_cast<std::size_t>(out - text) - (point ? 1 : 0);
  const std::size_t n = z.count < room ? z.count : room;
  if (point && static_cast<std::size_t>(dec) < n) {
    const std::size_t whole = n - static_cast<std::size_t>(dec);
    std::memcpy(out, z.digits, whole);
    out += whole;
    *out++ = '.';
    std::memcpy(out, z.digits + whole, static_cast<std::size_t>(dec));
    out += dec;
  } else {
    std::memcpy(out, z.digits, n);
    out += n;
  }
  *out = '\0';
  return 1;
}

}  // namespace rosk
