// The search dialog (resource 40124): the text with its history, the case
// and first-occurrence options and the fields to search.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "layout/layout_search.h"

namespace rosk::win {

class CSearchDlg {
 public:
  // Runs the dialog modally over the options; true when the user confirmed
  // (the options then hold the text and the boxes as set).
  static bool Run(HWND owner, SearchOptions& options, const std::string& historyPath);

 private:
  CSearchDlg(HWND dialog, SearchOptions& options, const std::string& historyPath)
      : dialog_(dialog), options_(options), historyPath_(historyPath) {}

  static INT_PTR CALLBACK DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  INT_PTR Dispatch(UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInitDialog();
  void OnConfirm();
  void OnDestroy();

  HWND Combo() const { return GetDlgItem(dialog_, kTextId); }
  std::vector<std::string> ListTexts() const;
  void Tell(const char* text) const;

  static constexpr int kTextId = 40125;

  HWND dialog_;
  SearchOptions& options_;
  const std::string& historyPath_;
};

// The search command: the dialog, then the search over every node. The
// number of hits; -1 when there is nothing to search, no settings, or the
// dialog was cancelled.
int OpenSearchDialog(HWND mainWindow);

}  // namespace rosk::win
