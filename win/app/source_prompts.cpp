// The source list's dialogs and clipboard as the system provides them.
#include <windows.h>
#include <cderr.h>
#include <commdlg.h>

#include <cwchar>

#include "app/user_prompt.h"
#include "platform/platform.h"
#include "shell/clipboard_text.h"
#include "shell/source_commands.h"
#include "ui/wide.h"

namespace rosk::win {

namespace {

// The dialog's file-name buffer, in characters.
constexpr DWORD kOpenFilesBuffer = 3120;

// A names list of UTF-16 names (NUL after each, an empty name at the end)
// as the names files are opened by (UTF-8), the terminators kept: a name
// outside CP932 is chosen as it is.
std::string NativeNamesList(const wchar_t* list, std::size_t capacity) {
  std::string out;
  std::size_t at = 0;
  while (at < capacity && list[at] != L'\0') {
    const std::wstring_view name = TextInBlock(list + at, (capacity - at) * sizeof(wchar_t));
    out += platform::PathFromWide(name).Native();
    out += '\0';
    at += name.size() + 1;
  }
  return out;
}

}  // namespace

OpenFilesResult IUserPrompt::ChooseOpenFiles(HWND owner, const OpenFilesRequest& request, const std::string& start,
                                             std::vector<std::string>& names) {
  std::wstring buffer(kOpenFilesBuffer, L'\0');
  const std::wstring first = Wide(start);
  wcsncpy(buffer.data(), first.c_str(), kOpenFilesBuffer - 1);
  std::wstring filter;
  for (const auto& [name, pattern] : request.filters) {
    filter += Wide(name);
    filter += L'\0';
    filter += Wide(pattern);
    filter += L'\0';
  }
  const std::wstring title = Wide(request.title);
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = filter.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = buffer.data();
  ofn.nMaxFile = kOpenFilesBuffer;
  ofn.lpstrTitle = title.c_str();
  ofn.Flags = OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_NOREADONLYRETURN;
  if (!GetOpenFileNameW(&ofn))
    return CommDlgExtendedError() == FNERR_BUFFERTOOSMALL ? OpenFilesResult::kBufferTooSmall
                                                          : OpenFilesResult::kCancelled;
  names = ParseNamesList(NativeNamesList(buffer.data(), buffer.size()));
  return OpenFilesResult::kChosen;
}

ClipboardRead IUserPrompt::ReadClipboardText(std::string& text) {
  if (!OpenClipboard(nullptr)) return ClipboardRead::kCannotOpen;
  ClipboardRead result = ClipboardRead::kNoText;
  // The system offers every text as UTF-16, whatever code page put it there.
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* block = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = Narrow(TextInBlock(block, GlobalSize(data)));
      GlobalUnlock(data);
      result = ClipboardRead::kText;
    }
  }
  CloseClipboard();
  return result;
}

int IUserPrompt::TrackDropDown(HWND owner, HMENU popup, const RECT& button) {
  TPMPARAMS avoid{};
  avoid.cbSize = sizeof avoid;
  avoid.rcExclude = button;
  return static_cast<int>(TrackPopupMenuEx(popup,
                                           TPM_LEFTALIGN | TPM_TOPALIGN | TPM_VERTICAL | TPM_RIGHTBUTTON | TPM_RETURNCMD,
                                           button.left, button.bottom, owner, &avoid));
}

}  // namespace rosk::win
