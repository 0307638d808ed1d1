#include "app/work_folder.h"

#include <windows.h>

#include "app/shell_ids.h"
#include "app/user_prompt.h"
#include "text/cp932.h"
#include "ui/wide.h"

namespace rosk::win {

namespace {

std::string g_workFolder;

bool EndsWithBackslash(std::string_view path) {
  if (path.empty() || path.back() != '\\') return false;
  // A backslash byte may be the second byte of a double-byte character.
  std::size_t i = 0;
  while (i + 1 < path.size()) i += cp932::IsLeadByte(static_cast<unsigned char>(path[i])) ? 2 : 1;
  return i == path.size() - 1;
}

BOOL CALLBACK CountMainWindow(HWND wnd, LPARAM count) {
  wchar_t name[64] = {};
  if (GetClassNameW(wnd, name, 64) > 0 && lstrcmpW(name, kMainWindowClass) == 0) ++*reinterpret_cast<int*>(count);
  return TRUE;
}

}  // namespace

std::string WorkFolderPath(std::string_view base, int n) {
  std::string path(base);
  if (!EndsWithBackslash(path)) path += '\\';
  return path + "RoskTmp." + std::to_string(n);
}

std::string CreateWorkFolder(const char* tempDirectory) {
  std::string base;
  if (tempDirectory != nullptr && tempDirectory[0] != '\0') {
    base = tempDirectory;
  } else {
    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, temp);
    base = Narrow(temp);
  }
  int windows = 0;
  EnumWindows(CountMainWindow, reinterpret_cast<LPARAM>(&windows));
  g_workFolder = WorkFolderPath(base, windows);
  const std::wstring wide = Wide(g_workFolder);
  if (GetFileAttributesW(wide.c_str()) == INVALID_FILE_ATTRIBUTES) CreateDirectoryW(wide.c_str(), nullptr);
  return g_workFolder;
}

const std::string& WorkFolder() { return g_workFolder; }

int RemoveWorkFolder(const char* path) {
  std::string folder(path != nullptr ? path : "");
  if (folder.size() > 259) folder.resize(cp932::FitLength(folder.data(), folder.size(), 259));
  if (EndsWithBackslash(folder)) folder.pop_back();
  if (folder.empty()) return 0;
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(Wide(folder + "\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return 0;
  int count = 0;
  do {
    const std::wstring name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    const std::string entry = folder + "\\" + Narrow(name);
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      count += RemoveWorkFolder(entry.c_str());
    } else {
      ++count;
      if (!DeleteFileW(Wide(entry).c_str())) ShowSystemError(nullptr, "テンポラリファイルの削除に失敗しました");
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
  if (!RemoveDirectoryW(Wide(folder).c_str())) ShowSystemError(nullptr, "テンポラリディレクトリの削除に失敗しました");
  return count;
}

}  // namespace rosk::win
