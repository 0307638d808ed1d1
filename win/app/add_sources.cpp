#include "app/add_sources.h"

#include <cstdio>

#include "app/output_trace.h"
#include "app/shell_objects.h"
#include "app/shell_ids.h"
#include "app/shell_setup.h"
#include "app/shell_status.h"
#include "app/user_prompt.h"
#include "app/work_folder.h"
#include "engine/ana_cbl.h"
#include "shell/command_line.h"
#include "shell/form_source.h"
#include "shell/source_names.h"
#include "text/cp932.h"
#include "ui/wide.h"
#include "ui/wnd_splitter.h"

namespace rosk::win {

namespace {

constexpr const char* kFormFailed = "ＦＯＲＭソースファイルの設定に失敗しました";

bool IsFolder(const std::string& name) {
  const DWORD attributes = GetFileAttributesW(Wide(name).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The name as a full path: a source must still open when the program later
// runs in another folder (the history keeps what is registered here).
std::string FullPath(const std::string& name) {
  const std::wstring wide = Wide(name);
  const DWORD length = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (length == 0) return name;
  std::wstring full(length, L'\0');
  const DWORD written = GetFullPathNameW(wide.c_str(), length, full.data(), nullptr);
  if (written == 0 || written >= length) return name;
  full.resize(written);
  return Narrow(full);
}

}  // namespace

int AddSources(HWND mainWindow, const std::vector<std::string>& names, bool refresh) {
  const auto* setup = SetupOf(mainWindow);
  auto* driver = DriverOf(mainWindow);
  if (SplitterOf(mainWindow) == nullptr || setup == nullptr || driver == nullptr || driver->Lex() == nullptr) return 0;
  if (names.empty() || names.front().empty()) return 0;
  std::string folder;
  int added = 0;
  for (const std::string& name : names) {
    if (IsFolder(name)) {
      folder = FullPath(name);
      // A trail byte of the same value is no separator.
      if (cp932::LastAsciiAt(folder, '\\') + 1 != folder.size()) folder += '\\';
      continue;
    }
    const std::string full = FullPath(folder.empty() ? name : folder + name);
    if (IsFormFile(full, setup->SmedFileExt)) {
      if (AddFormSource(mainWindow, full.c_str()) >= 0) ++added;
      continue;
    }
    if (driver->Lex()->AddFile(full.c_str(), nullptr, kSourceFile) >= 0) {
      char text[1024];
      std::snprintf(text, sizeof text, "COBOLソース[%s]を追加しました", full.c_str());
      Announce(mainWindow, text);
      ++added;
    } else {
      ShowWarning(mainWindow, "ＣＯＢＯＬソースファイルの設定に失敗しました");
    }
  }
  if (added > 0 && refresh) RefreshSourceTab(mainWindow, true);
  return added;
}

int AddFormSource(HWND mainWindow, const char* formPath) {
  auto* driver = DriverOf(mainWindow);
  if (driver == nullptr || driver->Lex() == nullptr || SplitterOf(mainWindow) == nullptr ||
      StatusBarOf(mainWindow) == nullptr)
    return -1;
  wchar_t temp[MAX_PATH] = {};
  if (WorkFolder().empty() || GetTempFileNameW(Wide(WorkFolder()).c_str(), L"RK", 0, temp) == 0) {
    ShowWarning(mainWindow, kFormFailed);
    return -1;
  }
  const std::string cobolPath = Narrow(temp);
  const int orderNo = driver->Form() != nullptr
                          ? RegisterFormSource(*driver->Lex(), *driver->Form(), formPath, cobolPath.c_str())
                          : -1;
  if (orderNo < 0) {
    ShowWarning(mainWindow, kFormFailed);
    return -1;
  }
  char text[1024];
  std::snprintf(text, sizeof text, "FORMソース[%s]を追加しました", formPath);
  Announce(mainWindow, text);
  return orderNo;
}

int AddCommandLineSources(HWND mainWindow, const char* commandLine) {
  if (SetupOf(mainWindow) == nullptr) return -1;
  std::vector<std::string> args =
      SplitCommandLine(commandLine != nullptr ? commandLine : "", 1 + kCommandLineSourceMax);
  int taken = 0;
  for (std::size_t i = 1; i < args.size(); ++i, ++taken) {
    if (GetFileAttributesW(Wide(args[i]).c_str()) == INVALID_FILE_ATTRIBUTES) {
      char text[1024];
      std::snprintf(text, sizeof text, "[%s] は見つかりませんでした...", args[i].c_str());
      OutputWarningTrace(mainWindow, text, 1);
      continue;
    }
    AddSources(mainWindow, {args[i]}, true);
  }
  return taken;
}

}  // namespace rosk::win
