/*
 * Decodes a character field, drops its trailing blanks and passes on what the decoder met. Without
 * an encoding in the settings the field is trimmed first and then decoded as CP932; with one it is
 * decoded first and the resulting text trimmed, in the form the output setting asks for.
 */
#include "values/text_value.h"

#include "text/cp932.h"
#include "text/host_text.h"

namespace rosk {

namespace {

// UTF-8 text without its trailing blanks: spaces, and with `fullWidth`
// U+3000 too.
std::size_t WithoutTrailingBlanksUtf8(const char* text, std::size_t n, bool fullWidth) {
  // Both kinds of blank may be mixed, so each removal starts the test again; a text of blanks
  // alone ends at 0.
  for (;;) {
    if (n >= 1 && text[n - 1] == ' ') {
      --n;
    } else if (fullWidth && n >= 3 && text[n - 3] == '\xE3' && text[n - 2] == '\x80' && text[n - 1] == '\x80') {
      n -= 3;
    } else {
      return n;
    }
  }
}

void Note(const host::HostText& decoded, ValueNotes* notes) {
  // Without flags the notes stay untouched, so the caller must have cleared TextFlags before.
  if (notes == nullptr || decoded.flags == 0) return;
  notes->TextFlags = decoded.flags;
  notes->Substitutes = decoded.substitutes;
  notes->Controls = decoded.controls;
  notes->CodeCount = decoded.codeCount;
  for (std::uint8_t i = 0; i < decoded.codeCount; ++i) notes->Codes[i] = decoded.codes[i];
}

}  // namespace

int TextValue(bool doubleByte, const unsigned char* field, std::uint32_t size, TextBuffer& text,
              const ValueSettings& settings, ValueNotes* notes) {
  // Text already in the buffer is kept; trimming stops at this offset.
  const std::size_t start = text.Size();
  host::HostText decoded;
  if (settings.Encoding == nullptr) {
    // CP932 data: its blanks are dropped before anything else is done with it.
    const std::size_t n = cp932::WithoutTrailingBlanks(reinterpret_cast<const char*>(field), size, doubleByte);
    decoded = host::DecodeCp932Text(field, n, text, settings.Output);
  } else {
    decoded = host::DecodeHostText(*settings.Encoding,
                                   doubleByte ? host::TextLayout::kDoubleByte : host::TextLayout::kMixed, field, size,
                                   text, settings.Output, settings.Gaiji);
    // Fetched after decoding, since appending may have moved the buffer's storage.
    const char* t = text.Data() + start;
    const std::size_t n = settings.Output == host::OutputText::kUtf8
                              ? WithoutTrailingBlanksUtf8(t, text.Size() - start, doubleByte)
                              : cp932::WithoutTrailingBlanks(t, text.Size() - start, doubleByte);
    text.Truncate(start + n);
  }
  Note(decoded, notes);
  return 1;
}

int RenderText(const CBLITEM& item, const unsigned char* field, std::uint32_t size, TextBuffer& text,
               const ValueSettings& settings, ValueNotes* notes) {
  return TextValue((item.TypeFlags & kFlagDoubleByte) != 0, field, size, text, settings, notes);
}

}  // namespace rosk
