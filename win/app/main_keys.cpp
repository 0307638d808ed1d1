#include "app/main_keys.h"

#include "shell/key_routing.h"
#include "ui/wide.h"

namespace rosk::win {

namespace {

AltReleaseGuard& Guard() {
  static AltReleaseGuard guard;  // the user-interface thread's keys only
  return guard;
}

AltReleaseGuard::Key KeyOf(UINT message) {
  switch (message) {
    case WM_KEYDOWN: return AltReleaseGuard::Key::kDown;
    case WM_KEYUP: return AltReleaseGuard::Key::kUp;
    case WM_SYSKEYDOWN: return AltReleaseGuard::Key::kSysDown;
    case WM_SYSKEYUP: return AltReleaseGuard::Key::kSysUp;
    default: return AltReleaseGuard::Key::kOther;
  }
}

bool IsKeyMessage(UINT message) { return message >= WM_KEYFIRST && message <= WM_KEYLAST; }

}  // namespace

bool IsTextField(HWND wnd) {
  wchar_t name[64] = {};
  if (wnd == nullptr || GetClassNameW(wnd, name, 64) == 0) return false;
  return IsTextFieldClass(Narrow(name));
}

void NoteAltKeyCommand() { Guard().CommandTookAltKey(); }

bool PreTranslateMainMessage(HWND mainWindow, HACCEL accelerators, MSG& msg) {
  if (!IsKeyMessage(msg.message)) return false;
  const bool repeat = (HIWORD(msg.lParam) & KF_REPEAT) != 0;
  if (Guard().Drop(KeyOf(msg.message), static_cast<unsigned>(msg.wParam), repeat)) return true;
  // An edit box keeps Ctrl+V, Ctrl+A, Delete and the rest: no command of the
  // main window may run from a key typed into it.
  if (IsTextField(msg.hwnd)) return false;
  if (accelerators == nullptr || !TranslateAcceleratorW(mainWindow, accelerators, &msg)) return false;
  if (msg.message == WM_SYSKEYDOWN) NoteAltKeyCommand();
  return true;
}

}  // namespace rosk::win
