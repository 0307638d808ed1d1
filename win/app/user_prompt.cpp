/*
 * Sends the shell's boxes, file dialogs and menus through the one prompt object that g_prompt
 * points to. The warning, error and question helpers ask Prompt() for it on each call, so a prompt
 * set by SetPrompt takes effect at once. Show is the one method a replacement must supply; the
 * other methods defined here are defaults that call the system, and the two single-file choosers
 * share RunFileDialog.
 */
#include "app/user_prompt.h"

#include <commdlg.h>

#include <cwchar>
#include <span>
#include <vector>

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

struct FileFilter {
  const char* label;
  const char* pattern;
};

// The system's open or save dialog for one file, starting from `path`; a
// name buffer of `bufferChars` characters; the file type shown first and
// then chosen in `filterIndex` (1-based) when given.
bool RunFileDialog(HWND owner, const char* title, std::span<const FileFilter> filters, DWORD bufferChars, DWORD flags,
                   bool save, std::string& path, int* filterIndex = nullptr) {
  std::wstring file(bufferChars, L'\0');
  const std::wstring start = Wide(path);
  // The buffer starts zero-filled, so copying at most bufferChars - 1 characters keeps a NUL at
  // the end even when the starting path is cut.
  wcsncpy(file.data(), start.c_str(), bufferChars - 1);
  // Each filter is label NUL pattern NUL; the list ends with one more NUL.
  std::wstring filter;
  for (const FileFilter& f : filters) {
    filter += Wide(f.label);
    filter += L'\0';
    filter += Wide(f.pattern);
    filter += L'\0';
  }
  const std::wstring caption = Wide(title);
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  // The string's own terminator is the closing NUL: "Text" and "*.txt" give Text NUL *.txt NUL,
  // then one more NUL.
  ofn.lpstrFilter = filter.c_str();
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = bufferChars;
  ofn.lpstrTitle = caption.c_str();
  ofn.Flags = flags;
  if (filterIndex != nullptr) ofn.nFilterIndex = static_cast<DWORD>(*filterIndex);
  // False covers a cancel and a failure alike; path and filterIndex then keep their values.
  if (!(save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn))) return false;
  path = Narrow(file.c_str());
  if (filterIndex != nullptr) *filterIndex = static_cast<int>(ofn.nFilterIndex);
  return true;
}

}  // namespace

bool IUserPrompt::ChooseOpenFile(HWND owner, const OpenFileRequest& request, std::string& path) {
  const FileFilter filters[] = {{request.filterName, request.filterPattern}};
  return RunFileDialog(owner, request.title, filters, MAX_PATH, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, false, path);
}

int IUserPrompt::TrackMenu(HWND owner, HMENU popup, POINT screen) {
  // TPM_RETURNCMD makes the result the chosen command's identifier instead of a success flag.
  return static_cast<int>(TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD,
                                         screen.x, screen.y, 0, owner, nullptr));
}

bool IUserPrompt::ChooseSaveFile(HWND owner, SaveFileRequest& request, std::string& path) {
  std::vector<FileFilter> filters;
  for (const SaveFileRequest::Filter& f : request.filters) filters.push_back({f.label, f.pattern});
  // The export commands' name buffer: 261 bytes.
  return RunFileDialog(owner, request.title, filters, MAX_PATH + 1, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, true, path,
                       &request.filterIndex);
}

void IUserPrompt::Sound(UINT type) { MessageBeep(type); }

IUserPrompt& Prompt() { return *g_prompt; }
// The pointer is borrowed: nothing here deletes it, so the prompt must live until it is replaced.
void SetPrompt(IUserPrompt* prompt) { g_prompt = prompt != nullptr ? prompt : &g_messageBoxes; }

void ShowWarning(HWND owner, const char* text) { Prompt().Show(owner, text, kAppCaption, MB_OK | MB_ICONWARNING); }

void ShowSystemError(HWND owner, const char* text) {
  Prompt().Show(owner, text, kAppCaption, MB_OK | MB_ICONERROR | MB_SYSTEMMODAL);
}

bool AskYesNo(HWND owner, const char* text) {
  return Prompt().Show(owner, text, kAppCaption, MB_YESNO | MB_ICONQUESTION | MB_SYSTEMMODAL) == IDYES;
}

}  // namespace rosk::win
