/*
 * Makes control characters visible, as a mark for lists or in caret notation for a terminal.
 */
#include "values/shown_value.h"

#include "text/host_text.h"

namespace rosk {

std::string_view ShownValue(std::string_view value, std::string& scratch) {
  std::size_t i = 0;
  while (i < value.size() && !host::IsControlByte(static_cast<unsigned char>(value[i]))) ++i;
  if (i == value.size()) return value;
  scratch.assign(value.substr(0, i));
  for (; i < value.size(); ++i) {
    if (host::IsControlByte(static_cast<unsigned char>(value[i])))
      scratch.append(kControlMark);
    else
      scratch.push_back(value[i]);
  }
  // This view points into scratch and holds only until scratch changes.
  return scratch;
}

namespace {

void Caret(unsigned char c, std::string& out) {
  out.push_back('^');
  // ESC, 0x1B, becomes 0x5B and shows as ^[; 0x7F plus 0x40 would leave ASCII.
  out.push_back(c == 0x7F ? '?' : static_cast<char>(c + 0x40));
}

}  // namespace

void AppendForTerminal(std::string_view utf8, std::string& out) {
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (host::IsControlByte(c)) {
      Caret(c, out);
    } else if (c == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) {
      out.append("M-");
      // The second byte less 0x80 is the character for the caret: C2 9B gives M-^[. The increment
      // consumes that byte.
      Caret(static_cast<unsigned char>(utf8[++i]) - 0x80, out);
    } else {
      out.push_back(utf8[i]);
    }
  }
}

}  // namespace rosk
