#include "app/user_prompt.h"

#include "app/shell_ids.h"
#include "ui/wide.h"

namespace rosk::win {

namespace {

class MessageBoxPrompt : public IUserPrompt {
 public:
  int Show(HWND owner, const char* text, const char* caption, UINT type) override {
    return MessageBoxW(owner, Wide(text).c_str(), Wide(caption).c_str(), type);
  }
};

MessageBoxPrompt g_messageBoxes;
IUserPrompt* g_prompt = &g_messageBoxes;

}  // namespace

IUserPrompt& Prompt() { return *g_prompt; }
void SetPrompt(IUserPrompt* prompt) { g_prompt = prompt != nullptr ? prompt : &g_messageBoxes; }

void ShowWarning(HWND owner, const char* text) { Prompt().Show(owner, text, kAppCaption, MB_OK | MB_ICONWARNING); }

void ShowSystemError(HWND owner, const char* text) {
  Prompt().Show(owner, text, kAppCaption, MB_OK | MB_ICONERROR | MB_SYSTEMMODAL);
}

bool AskYesNo(HWND owner, const char* text) {
  return Prompt().Show(owner, text, kAppCaption, MB_YESNO | MB_ICONQUESTION | MB_SYSTEMMODAL) == IDYES;
}

}  // namespace rosk::win
