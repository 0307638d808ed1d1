// Every message box of the shell goes through one seam, so tests can answer
// them without a modal loop.
#pragma once

#include <windows.h>

namespace rosk::win {

class IUserPrompt {
 public:
  virtual ~IUserPrompt() = default;
  // As MessageBox: returns the button chosen (IDOK, IDYES, IDNO, ...).
  virtual int Show(HWND owner, const char* text, const char* caption, UINT type) = 0;
};

IUserPrompt& Prompt();
// Replaces the prompt; nullptr brings the message boxes back.
void SetPrompt(IUserPrompt* prompt);

// A warning owned by `owner`, captioned with the program's name.
void ShowWarning(HWND owner, const char* text);
// A system-modal error box.
void ShowSystemError(HWND owner, const char* text);
// A system-modal Yes/No question; true only for Yes.
bool AskYesNo(HWND owner, const char* text);

}  // namespace rosk::win
