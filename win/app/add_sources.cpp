/*
 * Turns names given by the user or the command line into registered sources. Command line names
 * are checked for existence and passed on one by one to AddSources, which makes full paths and
 * sorts them: FORM definitions, told by the extension in the settings, go through AddFormSource,
 * other files straight to the lexer. The lexer and the settings are looked up from the main
 * window. A name that fails is reported and the loop goes on with the next.
 */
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
#include "platform/platform.h"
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
  const DWORD attributes = GetFileAttributesW(platform::WideName(platform::FilePath::FromNative(name)).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The name as a full path: a source must still open when the program later
// runs in another folder (the history keeps what is registered here).
platform::FilePath FullPath(const std::string& name) {
  const platform::FilePath given = platform::FilePath::FromNative(name);
  const std::wstring wide = platform::WideName(given);
  const DWORD length = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  // The first call returns the size with the terminator, the second the length without it: for
  // C:\a.cbl 9, then 8, and the resize drops the terminator. A second result not below the first
  // means the path no longer fits, so the name is used as given.
  if (length == 0) return given;
  std::wstring full(length, L'\0');
  const DWORD written = GetFullPathNameW(wide.c_str(), length, full.data(), nullptr);
  if (written == 0 || written >= length) return given;
  full.resize(written);
  return platform::PathFromWide(full);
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
      folder = FullPath(name).Native();
      if (!folder.empty() && !platform::IsPathSeparator(folder.back())) folder += '\\';
      continue;
    }
    const platform::FilePath full = FullPath(folder.empty() ? name : folder + name);
    const std::string shown = full.Display();
    if (IsFormFile(shown, setup->SmedFileExt)) {
      // AddFormSource tells the user of success or failure itself, so only the count is kept here.
      if (AddFormSource(mainWindow, full) >= 0) ++added;
      continue;
    }
    if (driver->Lex()->AddFile(full, nullptr, kSourceFile) >= 0) {
      char text[1024];
      std::snprintf(text, sizeof text, "COBOLソース[%s]を追加しました", shown.c_str());
      Announce(mainWindow, text);
      ++added;
    } else {
      ShowWarning(mainWindow, "ＣＯＢＯＬソースファイルの設定に失敗しました");
    }
  }
  if (added > 0 && refresh) RefreshSourceTab(mainWindow, true);
  return added;
}

int AddFormSource(HWND mainWindow, const platform::FilePath& formPath) {
  auto* driver = DriverOf(mainWindow);
  if (driver == nullptr || driver->Lex() == nullptr || SplitterOf(mainWindow) == nullptr ||
      StatusBarOf(mainWindow) == nullptr)
    return -1;
  wchar_t temp[MAX_PATH] = {};
  // With 0 as its number GetTempFileNameW picks an unused name and creates the file, which gives
  // each FORM source a COBOL file of its own.
  if (WorkFolderPath().Empty() ||
      GetTempFileNameW(platform::WideName(WorkFolderPath()).c_str(), L"RK", 0, temp) == 0) {
    ShowWarning(mainWindow, kFormFailed);
    return -1;
  }
  const platform::FilePath cobolPath = platform::PathFromWide(temp);
  // Without a FORM stage the result is -1 as well, so both cases end in the same warning.
  const int orderNo =
      driver->Form() != nullptr ? RegisterFormSource(*driver->Lex(), *driver->Form(), formPath, cobolPath) : -1;
  if (orderNo < 0) {
    ShowWarning(mainWindow, kFormFailed);
    return -1;
  }
  char text[1024];
  std::snprintf(text, sizeof text, "FORMソース[%s]を追加しました", formPath.Display().c_str());
  Announce(mainWindow, text);
  return orderNo;
}

int AddCommandLineSources(HWND mainWindow, const char* commandLine) {
  if (SetupOf(mainWindow) == nullptr) return -1;
  // The first argument is the program's name, hence one more than the limit here and the loop's
  // start at 1.
  std::vector<std::string> args =
      SplitCommandLine(commandLine != nullptr ? commandLine : "", 1 + kCommandLineSourceMax);
  int taken = 0;
  for (std::size_t i = 1; i < args.size(); ++i, ++taken) {
    const platform::FilePath name = platform::FilePath::FromNative(args[i]);
    if (GetFileAttributesW(platform::WideName(name).c_str()) == INVALID_FILE_ATTRIBUTES) {
      char text[1024];
      std::snprintf(text, sizeof text, "[%s] は見つかりませんでした...", name.Display().c_str());
      OutputWarningTrace(mainWindow, text, 1);
      continue;
    }
    AddSources(mainWindow, {args[i]}, true);
  }
  // Names that were not found count too: three names with one missing give 3.
  return taken;
}

}  // namespace rosk::win
