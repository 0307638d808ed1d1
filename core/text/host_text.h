// Text of a data file as the program shows it (CP932) or as it writes UTF-8:
// single-byte text, mixed fields that switch to double-byte text at the
// page's shift codes, pure double-byte fields (PIC N, PIC G), UTF-8, and
// CP932 itself. A field's text is its whole length, never a C string: a NUL
// is a character like any other. Nothing is dropped silently: what the
// output cannot show comes out as the substitute and is flagged and
// counted, and control characters are flagged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/host_code_page.h"
#include "util/text_buffer.h"

namespace rosk::host {

class UserGaiji;

// Shown for a character CP932 has no form of, a user-defined (gaiji) code,
// a code the page has no character for, and a double-byte character cut
// short: the geta mark, as is customary.
inline constexpr char kSubstitute[] = "〓";
// The same in UTF-8 (U+3013).
inline constexpr char kSubstituteUtf8[] = "\xE3\x80\x93";

// What one decoded text met, as flags on the value.
enum HostTextFlag : std::uint32_t {
  kTextSubstituted = 0x01,   // a character without CP932 form
  kTextUnmapped = 0x02,      // a code the page has no character for
  kTextShiftError = 0x04,    // an unbalanced shift: a double-byte run never closed, a close with none open, a
                             // second open, half a two-byte shift code at the field's end
  kTextCutCharacter = 0x08,  // a double-byte character cut by the field's end or by a shift code
  kTextGaiji = 0x10,         // a code of the user-defined (gaiji) area that the gaiji table does not name
  kTextControl = 0x20,       // a control character (X'00'-X'1F', X'7F' after conversion; C1 ones in UTF-8)
};

enum class TextLayout : std::uint8_t {
  kMixed,       // single-byte text with double-byte runs between shift codes
  kDoubleByte,  // double-byte characters only, no shift codes
};

// What the decoded text is written in.
enum class OutputText : std::uint8_t {
  kCp932,  // the program's own text; what CP932 lacks shows as the substitute
  kUtf8,   // every character as it is
};

struct HostText {
  std::uint32_t flags = 0;        // HostTextFlag bits
  std::uint32_t substitutes = 0;  // characters shown as the substitute, for any reason
  std::uint32_t controls = 0;     // control characters
  std::uint32_t codes[4] = {};    // the first codes shown as the substitute (the data's bytes as a number)
  std::uint8_t codeCount = 0;
};

// Appends the text of `size` bytes of a host code page to `out`. A site's
// gaiji table, when given, names what would otherwise show as the
// substitute.
HostText DecodeHostText(const HostCodePage& page, TextLayout layout, const unsigned char* field, std::size_t size,
                        TextBuffer& out, OutputText output = OutputText::kCp932, const UserGaiji* gaiji = nullptr);

// Appends CP932 text: as it is, or as UTF-8 (a code CP932 has no character
// for as U+FFFD, flagged unmapped).
HostText DecodeCp932Text(const unsigned char* field, std::size_t size, TextBuffer& out, OutputText output);

// Control characters in CP932 text: bytes below 0x20 and 0x7F, which no
// double-byte character holds.
constexpr bool IsControlByte(unsigned char b) { return b < 0x20 || b == 0x7F; }

// CP932 text as UTF-8, appended.
void AppendCp932AsUtf8(std::string_view cp932, TextBuffer& out);

}  // namespace rosk::host
