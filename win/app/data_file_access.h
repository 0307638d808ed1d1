// The data file of the main window: opening it against the analysed layout,
// closing it, and moving its current record, with what the windows show.
#pragma once

#include <windows.h>

#include <cstdint>

#include "datafile/user_messages.h"

#include "platform/file_path.h"

namespace rosk::win {

// Warning boxes owned by the main window and lines on its trace tab.
class CWinUserMessages : public IUserMessages {
 public:
  explicit CWinUserMessages(HWND mainWindow) : main_(mainWindow) {}
  void Warning(const char* text) override;
  void Trace(const char* text) override;

 private:
  HWND main_;
};

// The record size of the last analysis, 0 when there is none.
std::int64_t AnalysedRecordSize(HWND mainWindow);

// Opens the file with the first record shown in the layout list; the command
// state becomes DataOpen. 0, or -1 after a warning.
int OpenDataFile(HWND mainWindow, const platform::FilePath& fileName);
// Closes whatever is open and says so; the layout list drops its values. 0.
int CloseDataFile(HWND mainWindow);
// Makes record `index` the current one and repaints the list. 0, or -1.
int GoToRecord(HWND mainWindow, std::uint64_t index);

}  // namespace rosk::win
