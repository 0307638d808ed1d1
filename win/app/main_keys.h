// What the main message loop does with a key before it is dispatched: the
// accelerators never take a key typed into a text field, and the release of
// Alt after a command taken with Alt held does not arm the menu bar.
#pragma once

#include <windows.h>

namespace rosk::win {

// True when the message was used up here (an accelerator ran, or an Alt
// release was eaten) and must not be dispatched.
bool PreTranslateMainMessage(HWND mainWindow, HACCEL accelerators, MSG& msg);

// A window of the program took a key pressed with Alt held as a command by
// itself (not through the accelerators): the Alt release that follows is
// eaten as after an accelerator.
void NoteAltKeyCommand();

// Whether the window is a text field that keeps its own keys.
bool IsTextField(HWND wnd);

}  // namespace rosk::win
