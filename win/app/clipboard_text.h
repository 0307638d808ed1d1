// Putting text on the clipboard.
#pragma once

#include <windows.h>

#include <string>

namespace rosk::win {

// Puts CP932 text on the clipboard as text (the CP932 bytes) and as Unicode
// text, so that programs read it right whatever the system's code page. The
// blocks are made before the clipboard is emptied: when they cannot be, the
// user's clipboard stays as it was. Failures are told in a message box.
bool PutClipboardText(HWND owner, const std::string& cp932);

}  // namespace rosk::win
