// Host text as CP932: single-byte text, mixed fields that switch to
// double-byte text at the page's shift codes, and pure double-byte fields
// (PIC N, PIC G). Nothing is dropped silently: what CP932 cannot show comes
// out as the substitute and is flagged and counted.
#pragma once

#include <cstddef>
#include <cstdint>

#include "text/host_code_page.h"

namespace rosk::host {

class UserGaiji;

// Shown for a character CP932 has no form of, a user-defined (gaiji) code,
// a code the page has no character for, and a double-byte character cut
// short: the geta mark, as is customary.
inline constexpr char kSubstitute[] = "〓";

// What one decoded text met, as flags on the value.
enum HostTextFlag : std::uint32_t {
  kTextSubstituted = 0x01,   // a character without CP932 form
  kTextUnmapped = 0x02,      // a code the page has no character for
  kTextShiftError = 0x04,    // an unbalanced shift: a double-byte run never closed, a close with none open, a
                             // second open, half a two-byte shift code at the field's end
  kTextCutCharacter = 0x08,  // a double-byte character cut by the field's end or by a shift code
  kTextGaiji = 0x10,         // a code of the user-defined (gaiji) area that the gaiji table does not name
};

enum class TextLayout : std::uint8_t {
  kMixed,       // single-byte text with double-byte runs between shift codes
  kDoubleByte,  // double-byte characters only, no shift codes
};

struct HostText {
  std::size_t length = 0;        // CP932 bytes written, no terminator
  std::uint32_t flags = 0;       // HostTextFlag bits
  std::uint32_t substitutes = 0; // characters shown as the substitute, for any reason
  std::uint16_t codes[4] = {};   // the first host codes shown as the substitute (a byte, or lead << 8 | trail)
  std::uint8_t codeCount = 0;
};

// Decodes `size` bytes into at most `cap` bytes of CP932 at `out` (whole
// characters only; no terminator). A single-byte 0x00, or a double-byte
// 0x0000, ends the text as a zero byte ends CP932 text. A site's gaiji
// table, when given, names what would otherwise show as the substitute.
HostText DecodeHostText(const HostCodePage& page, TextLayout layout, const unsigned char* field, std::size_t size,
                        char* out, std::size_t cap, const UserGaiji* gaiji = nullptr);

}  // namespace rosk::host
