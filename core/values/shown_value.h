// A value as people see it, where its exact characters cannot be shown: in
// a list cell, control characters as a mark; on a terminal, in the caret
// notation of `cat -v`, so ESC and BEL from a data file never reach it raw.
#pragma once

#include <string>
#include <string_view>

namespace rosk {

// What a control character shows as in the list and the tip (CP932 0x81A0).
inline constexpr char kControlMark[] = "□";

// CP932 text with every control character (X'00'-X'1F', X'7F') as the
// mark; `value` itself when it holds none, else `scratch`.
std::string_view ShownValue(std::string_view value, std::string& scratch);

// UTF-8 text for a terminal, appended: X'00'-X'1F' as ^@ ... ^_, X'7F' as
// ^?, and the C1 controls U+0080-U+009F as M-^@ ... M-^_.
void AppendForTerminal(std::string_view utf8, std::string& out);

}  // namespace rosk
