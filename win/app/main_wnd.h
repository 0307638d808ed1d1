// The program's single top-level window. Its creation builds every long-lived
// object of the shell and attaches each as a named window property; its
// destruction saves the settings and takes them down in a fixed order.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <memory>
#include <string>
#include <vector>

#include "app/data_csv_export.h"
#include "app/output_trace.h"
#include "app/worker_sink.h"
#include "app/shell_objects.h"
#include "engine/report_sink.h"
#include "shell/shell_layout.h"
#include "shell/window_title.h"

namespace rosk::win {

class CMainWnd {
 public:
  static bool RegisterWindowClass(HINSTANCE instance);
  // The main window (its creation handler has run), or null.
  static HWND Create(HINSTANCE instance);
  static CMainWnd* Of(HWND wnd);

  // Places the layout list between the toolbar, the output pane and the
  // status bar.
  void LayoutChildren();
  // Runs a command as the menus, keys and popups do (DispatchCommand): true
  // when the window handled it, false when it went to the default procedure.
  bool DispatchCommand(int id);
  // Whether a command has a handler here (the history items included).
  static bool HandlesCommand(int id);
  // The layout list's context menu at a screen point.
  void ShowListContextMenu(POINT screen);
  // What a double-click on a finding in the trace does: the row of its item
  // selected (opened up to it) when there is one, then the source in the
  // editor at the finding's line.
  void OpenSourcePlace(const SourcePlace& place);
  // The property names in the order creation attached them.
  const std::vector<std::wstring>& AttachOrder() const { return attachOrder_; }
  // The data export (CSV or Excel), running or not.
  CDataExportRunner& DataExport() { return dataExport_; }
  // The sink the analysis worker reports through.
  CWorkerReportSink& WorkerSink() { return sink_; }
  HWND Window() const { return wnd_; }
  // The scale of the monitor the window is on.
  int Dpi() const { return dpi_; }

 private:
  CMainWnd(HWND wnd, HINSTANCE instance) : wnd_(wnd), instance_(instance), sink_(wnd) {}

  static LRESULT CALLBACK WndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT Dispatch(UINT msg, WPARAM wParam, LPARAM lParam);
  bool OnCreate();  // the creation steps, in order
  void OnSize(WPARAM wParam, LPARAM lParam);
  void OnGetMinMaxInfo(MINMAXINFO& info) const;
  // The window moved to a monitor of another scale (main_dpi.cpp).
  void OnDpiChanged(int dpi, const RECT* suggested);
  // The sizes the layout is computed from, as the window is now.
  ShellMetrics Metrics() const;
  int MinPaneHeight() const;
  void OnActivate(WPARAM wParam);
  void OnClose();
  LRESULT OnNotify(const NMHDR& header, WPARAM wParam, LPARAM lParam);
  LRESULT OnCommand(WPARAM wParam, LPARAM lParam);
  void OnContextMenu(HWND from, POINT screen);
  void OnDestroy();  // the shutdown steps, in order
  void RequestWorkerStop();
  bool WaitWorkerStopped(DWORD ms);
  // A message box the worker asks for; none while the window is closing.
  void OnWorkerWarning(const char* text);
  // A status text the worker posted; the window owns it now.
  void OnWorkerStatus(int part, std::wstring* text);

  // Commands (main_commands.cpp and the files beside it): true when handled.
  using CommandHandler = bool (CMainWnd::*)(int id);
  struct CommandRow {
    int id;
    CommandHandler handler;
  };
  static const CommandRow kCommands[];
  bool OnExit(int id);
  bool OnAbout(int id);
  bool OnToggleOutput(int id);
  bool OnSelectTab(int id);
  bool OnStartAnalysis(int id);
  bool OnCancelAnalysis(int id);
  bool OnExpansionCommand(int id);
  bool OnRecordStep(int id);
  bool OnNewWindow(int id);
  bool OnClearHistory(int id);
  bool OnOpenDataFile(int id);
  bool OnHistoryItem(int id);
  bool OnSettings(int id);
  bool OnEditCode(int id);
  // The source list (main_sources.cpp).
  bool OnNewAnalysis(int id);
  bool OnOpenSources(int id);
  bool OnRemoveSource(int id);
  bool OnRemoveAllSources(int id);
  bool OnMoveSource(int id);
  bool OnRefreshSources(int id);
  bool OnOpenSelectedSource(int id);
  bool OnPasteCode(int id);
  // A command that would change the source list while the analysis worker
  // reads it: said on the trace tab, and true (the command is done with).
  bool RefusedWhileAnalysing(int id);
  // The layout view's search, copy and analysis settings.
  bool OnSearch(int id);
  bool OnShowSearchResult(int id);
  bool OnClearSearch(int id);
  bool OnCopy(int id);
  bool OnShowAnalysisSettings(int id);

  // The list's colours and font and the output pane's font, after the
  // settings dialog changed them.
  void ApplyDisplaySettings();
  // Exports (main_export.cpp).
  bool OnExport(int id);
  bool OnExportData(int id);

  // The analysis worker's start and end (main_analysis.cpp).
  void OnAnalysisBegin(WPARAM state);
  void OnAnalysisEnd(WPARAM state);
  // Files dropped on the window (main_drop.cpp).
  void OnDropFiles(HDROP drop);
  // Layout list notifications (main_list.cpp).
  LRESULT OnListNotify(const NMHDR& header, WPARAM wParam, LPARAM lParam);
  POINT SelectedRowMenuPoint() const;

  void ToggleOutputPane();
  // Attaches an object under its type's property name and notes the order.
  template <class T>
  void Attach(T* object) {
    AttachObject(wnd_, object);
    attachOrder_.emplace_back(ShellObject<T>::kName);
  }
  void FailCreation();

  HWND wnd_;
  HINSTANCE instance_;
  HWND lastFocus_ = nullptr;
  int dpi_ = 96;
  RunNames pendingRun_;          // the title and history paths of the run being started
  std::string dataFileName_;     // the last data file chosen; the dialog starts there
  bool menuKeyHandled_ = false;  // the context-menu key already opened the list's menu
  bool closing_ = false;         // the user chose to close, or the window is being destroyed
  bool workerLeft_ = false;      // a worker that did not stop still reports through sink_
  std::string exportNames_[4];     // per export (CSV, HTML, COBOL, Excel): the last chosen file
  std::string dataExportNames_[2];    // per data export (CSV, Excel): the last file chosen,
  std::string dataExportSources_[2];  // and for which data file
  CsvText dataCsvText_ = CsvText::kCp932;  // the text of the last data CSV
  CWorkerReportSink sink_;
  CDataExportRunner dataExport_{wnd_};
  std::vector<std::wstring> attachOrder_;
};

}  // namespace rosk::win
