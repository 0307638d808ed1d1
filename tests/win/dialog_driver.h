// Driving the program's own modal dialogs (over RunModal): the test starts
// the command that opens one, and a script runs on the dialog inside its
// modal loop, setting controls and pressing buttons as a user would.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace rosk::test {

// A visible window of this thread titled `title` (CP932), or null.
HWND FindDialog(const std::string& title);

// Runs `open`, which shows a modal dialog (or property sheet) titled `title`;
// once the dialog is up, `script` runs on it inside its modal loop and should
// end it (one left open is cancelled). Returns whether the dialog showed; a
// dialog that never shows is a failure of the test.
bool WithDialog(const std::string& title, const std::function<void()>& open,
                const std::function<void(HWND dialog)>& script);

// A button of a dialog pressed as a click would press it.
void Press(HWND dialog, int id);
// The check state of a box, and setting it by clicks.
bool Checked(HWND dialog, int id);
void SetChecked(HWND dialog, int id, bool checked);
// The text of a control of a dialog (CP932).
std::string ControlText(HWND dialog, int id);
// The list entries of a combo box (CP932).
std::vector<std::string> ComboEntries(HWND combo);

// The texts and stored data of a report list's rows.
struct ListRow {
  std::vector<std::string> texts;
  LPARAM data;
  int image;
};
std::vector<ListRow> ReportRows(HWND list, int columns);

}  // namespace rosk::test
