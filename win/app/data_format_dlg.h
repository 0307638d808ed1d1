// The choice of how a data file is read, asked as the file is opened: its
// character set, record format, signs, byte order and float format, prefilled with what was
// remembered for its file name pattern (or the defaults), and remembered again
// when the user wants. A variable format's records are then found on a
// worker thread while the dialog shows how far it is; cancelling stops that.
#pragma once

#include <windows.h>

#include <atomic>
#include <optional>
#include <cstdint>
#include <string>

#include "datafile/data_file_format.h"
#include "datafile/record_index.h"
#include "settings/setup.h"
#include "shell/data_format_choices.h"

#include "platform/file_path.h"

namespace rosk::win {

class CDataFormatDlg {
 public:
  // setup: where the choice is remembered (may be null: nothing remembered).
  CDataFormatDlg(const platform::FilePath& file, std::uint32_t recordLength, CRoskSetup* setup);
  ~CDataFormatDlg();
  CDataFormatDlg(const CDataFormatDlg&) = delete;
  CDataFormatDlg& operator=(const CDataFormatDlg&) = delete;

  // Modal. True when the file is to be opened with Format(); a variable
  // format's records are then in Found(), as SearchResult() says.
  bool Run(HWND owner);
  const DataFileFormat& Format() const { return format_; }
  RecordIndex& Found() { return found_; }
  IndexResult SearchResult() const { return result_; }
  // The site's gaiji table to read the file's host text with ("": none);
  // kept in the settings for the next file.
  const std::string& GaijiTable() const { return gaijiTable_; }

 private:
  static INT_PTR CALLBACK DialogProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
  static DWORD WINAPI SearchThread(void* self);
  INT_PTR OnMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInitDialog();
  void OnSelectionChanged(int control);
  void OnBrowseGaiji();
  // The gaiji table matters only for host text.
  void EnableGaiji();
  void OnOk();
  void OnCancel();
  void OnSearchProgress(int permille);
  void OnSearchDone();
  // Ends the dialog, remembering the choice when the file is to be opened.
  void Finish(bool open);
  shell::DataFormatSelection ReadSelection() const;
  void ShowSelection(const shell::DataFormatSelection& selection);

  HWND dlg_ = nullptr;
  platform::FilePath file_;
  std::string fileName_;  // to show and to match patterns (CP932)
  std::uint32_t recordLength_;
  CRoskSetup* setup_;
  DataFileFormat format_;
  std::string gaijiTable_;
  RecordIndex found_;
  IndexResult result_ = IndexResult::kBuilt;
  HANDLE thread_ = nullptr;
  std::atomic<bool> cancel_{false};
};

}  // namespace rosk::win
