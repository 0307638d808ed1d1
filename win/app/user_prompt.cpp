#include "app/user_prompt.h"

#include <commdlg.h>

#include <cwchar>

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

bool IUserPrompt::ChooseOpenFile(HWND owner, const OpenFileRequest& request, std::string& path) {
  wchar_t file[MAX_PATH] = {};
  const std::wstring start = Wide(path);
  wcsncpy(file, start.c_str(), MAX_PATH - 1);
  // The filter is name NUL pattern NUL NUL.
  std::wstring filter = Wide(request.filterName);
  filter += L'\0';
  filter += Wide(request.filterPattern);
  filter += L'\0';
  const std::wstring title = Wide(request.title);
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = filter.c_str();
  ofn.lpstrFile = file;
  ofn.nMaxFile = MAX_PATH;
  ofn.lpstrTitle = title.c_str();
  ofn.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
  if (!GetOpenFileNameW(&ofn)) return false;
  path = Narrow(file);
  return true;
}

int IUserPrompt::TrackMenu(HWND owner, HMENU popup, POINT screen) {
  return static_cast<int>(TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD,
                                         screen.x, screen.y, 0, owner, nullptr));
}

bool IUserPrompt::ChooseSaveFile(HWND owner, const SaveFileRequest& request, std::string& path) {
  // The name buffer of the export commands: 261 bytes of CP932.
  wchar_t file[MAX_PATH + 1] = {};
  const std::wstring start = Wide(path);
  wcsncpy(file, start.c_str(), MAX_PATH);
  // Each filter is label NUL pattern NUL; the list ends with one more NUL.
  std::wstring filter;
  for (const SaveFileRequest::Filter& f : request.filters) {
    filter += Wide(f.label);
    filter += L'\0';
    filter += Wide(f.pattern);
    filter += L'\0';
  }
  const std::wstring title = Wide(request.title);
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = filter.c_str();
  ofn.lpstrFile = file;
  ofn.nMaxFile = MAX_PATH + 1;
  ofn.lpstrTitle = title.c_str();
  ofn.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
  if (!GetSaveFileNameW(&ofn)) return false;
  path = Narrow(file);
  return true;
}

void IUserPrompt::Sound(UINT type) { MessageBeep(type); }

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
