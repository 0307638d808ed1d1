// The system dialogs of the settings dialog and the source editor.
#include <windows.h>
#include <commdlg.h>
#include <shlobj.h>

#include <cwchar>
#include <string>

#include "app/user_prompt.h"
#include "shell/source_commands.h"
#include "ui/wide.h"

namespace rosk::win {

namespace {

// The folder dialog accepts a selection only once it has been built, so the start folder is set on
// BFFM_INITIALIZED and not before. TRUE says that start points to a path string and not to an item
// list.
int CALLBACK StartAt(HWND dialog, UINT msg, LPARAM, LPARAM start) {
  if (msg == BFFM_INITIALIZED && start != 0) SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, start);
  return 0;
}

// "name NUL pattern NUL ... NUL"
std::wstring Filters(std::initializer_list<const char*> parts) {
  std::wstring filter;
  for (const char* part : parts) {
    // Each part keeps its own NUL inside the string. The list must end with two NULs, and c_str()
    // supplies the second: two pairs give four texts with four NULs, then the terminator.
    filter += Wide(part);
    filter += L'\0';
  }
  return filter;
}

}  // namespace

// path is both the folder to start from and the result. It stays as it was when the user cancels
// or when the chosen item has no file system path.
bool IUserPrompt::ChooseFolder(HWND owner, const char* title, std::string& path) {
  const std::wstring start = Wide(path);
  const std::wstring caption = Wide(title);
  BROWSEINFOW info{};
  info.hwndOwner = owner;
  info.lpszTitle = caption.c_str();
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE | BIF_STATUSTEXT;
  info.lpfn = StartAt;
  // StartAt receives this raw pointer while the dialog runs, so start must outlive the
  // SHBrowseForFolderW call. An empty path passes 0, and StartAt then leaves the selection alone.
  info.lParam = start.empty() ? 0 : reinterpret_cast<LPARAM>(start.c_str());
  PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&info);
  if (chosen == nullptr) return false;
  wchar_t folder[MAX_PATH] = {};
  const bool named = SHGetPathFromIDListW(chosen, folder) != FALSE;
  // The shell allocated the item list and the caller frees it. Doing so before the test of named
  // covers both ways out.
  CoTaskMemFree(chosen);
  if (!named) return false;
  path = Narrow(folder);
  return true;
}

bool IUserPrompt::ChooseColour(HWND owner, COLORREF& colour) {
  COLORREF custom[16] = {};
  CHOOSECOLORW choose{};
  choose.lStructSize = sizeof choose;
  choose.hwndOwner = owner;
  choose.rgbResult = colour;
  choose.lpCustColors = custom;
  // CC_RGBINIT makes the dialog open on rgbResult, the caller's colour; without it that value is
  // ignored.
  choose.Flags = CC_RGBINIT | CC_FULLOPEN;
  if (!ChooseColorW(&choose)) return false;
  colour = choose.rgbResult;
  return true;
}

bool IUserPrompt::ChooseEditorFile(HWND owner, bool save, std::string& path) {
  wchar_t file[MAX_PATH] = {};
  // At most MAX_PATH - 1 characters are copied into a zeroed buffer, so the last one stays NUL.
  // The dialog shows this name first and writes the chosen one over it.
  wcsncpy(file, Wide(path).c_str(), MAX_PATH - 1);
  const FileFilter cobol = CobolSourceFilter(kDefaultCobolExtensions);  // copybooks show too
  const std::wstring filter = Filters({cobol.label.c_str(), cobol.pattern.c_str(), "全てのﾌｧｲﾙ (*.*)", "*.*"});
  const std::wstring title = Wide(save ? "名前を付けてｿｰｽﾌｧｲﾙを保存" : "ｿｰｽﾌｧｲﾙを開く");
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = filter.c_str();
  ofn.lpstrFile = file;
  ofn.nMaxFile = MAX_PATH;
  ofn.lpstrTitle = title.c_str();
  // Saving asks before an existing file is replaced; opening accepts only a file that exists.
  ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
  if (!(save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn))) return false;
  path = Narrow(file);
  return true;
}

}  // namespace rosk::win
