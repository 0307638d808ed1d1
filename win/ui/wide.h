// The one crossing between the program's CP932 text and the UTF-16 of the
// Windows W functions. Code page 932 is named, so Japanese shows right
// whatever the system's own code page is.
#pragma once

#include <string>
#include <string_view>

namespace rosk::win {

std::wstring Wide(std::string_view cp932);
std::string Narrow(std::wstring_view utf16);
// The text in CP932, or false when a character has no CP932 form (it would
// otherwise become a "?" or a look-alike).
bool NarrowExact(std::wstring_view utf16, std::string& cp932);

}  // namespace rosk::win
