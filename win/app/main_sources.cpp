// The source list commands of the main window: a new analysis, opening,
// removing, moving, reloading and opening sources, and pasting code.
#include <cstdio>
#include <string>
#include <vector>

#include "app/add_sources.h"
#include "app/analysis_list.h"
#include "app/analysis_thread.h"
#include "app/command_state.h"
#include "app/data_file_access.h"
#include "app/edit_code.h"
#include "app/external_app.h"
#include "app/history_menu.h"
#include "app/main_wnd.h"
#include "app/output_wnd.h"
#include "app/shell_ids.h"
#include "app/shell_objects.h"
#include "app/shell_status.h"
#include "app/source_reload.h"
#include "app/user_prompt.h"
#include "engine/ana_cbl.h"
#include "shell/source_commands.h"
#include "ui/prog_stbar.h"
#include "ui/wide.h"
#include "../res/resource.h"

namespace rosk::win {

namespace {

// Carries out the commands that change, reload or open the registered sources. Each handler first
// fetches the attached objects it needs and returns true without acting when a required one is
// missing. Handlers that change the list through the driver then call RefreshSourceTab, so that
// the output window follows it. RefusedWhileAnalysing is the check for the time when the analysis
// thread has a handle. A paste starts other commands by sending WM_COMMAND, which finishes before
// the paste goes on.
constexpr const char* kNoSources = "ソースは未登録です";

// The range excludes its end: with a first id of 100 and a count of 10, ids 100 to 109 match.
bool IsHistoryCommand(int id) { return id >= kHistoryCommandFirst && id < kHistoryCommandFirst + kHistoryCommandCount; }

}  // namespace

// True means that the warning has been written and the caller must not run the command. Commands
// that neither change the source list nor belong to the history pass even during an analysis.
bool CMainWnd::RefusedWhileAnalysing(int id) {
  if (ShellThread().handle == nullptr || !HandlesCommand(id)) return false;
  if (!ChangesSourceList(id) && !IsHistoryCommand(id)) return false;
  OutputWarningTrace(wnd_, kMsgSourceListBusy);
  return true;
}

bool CMainWnd::OnNewAnalysis(int) {
  auto* status = StatusBarOf(wnd_);
  auto* driver = DriverOf(wnd_);
  if (status == nullptr || SplitterOf(wnd_) == nullptr || driver == nullptr) return true;
  CAnalysisList* list = LayoutListOf(wnd_);
  // The question is asked only when the list holds a result; answering no leaves the data file,
  // list and sources as they were.
  if (list != nullptr && list->Model().Filled != 0 && !AskYesNo(wnd_, "解析結果を消去します")) return true;
  CloseDataFile(wnd_);
  // The list lets go of the items before the driver frees them.
  if (list != nullptr) list->Clear();
  // This makes the driver's lexer anew, so a Lex() pointer fetched before this command must not be
  // used after it.
  driver->Init(&sink_);
  RefreshSourceTab(wnd_, false);
  // The search rows refer to nodes of the list just cleared, so they have to go too.
  if (COutputWnd* output = OutputOf(wnd_)) SendMessageW(output->Window(), UM_OUTPUT_SEARCH, 0, -1);
  ApplyCommandState(wnd_, CommandState::Initial);
  status->SetText(0, kReadyText, true);
  status->SetText(1, "", true);
  status->SetText(2, "", true);
  SetWindowTextW(wnd_, Wide(kAppCaption).c_str());
  OutputTrace(wnd_, "ファイル一覧をクリアしました", 0);
  return true;
}

bool CMainWnd::OnOpenSources(int) {
  auto* driver = DriverOf(wnd_);
  const auto* setup = SetupOf(wnd_);
  if (StatusBarOf(wnd_) == nullptr || SplitterOf(wnd_) == nullptr || driver == nullptr || driver->Lex() == nullptr ||
      setup == nullptr)
    return true;
  CBLSRC first{};
  // CopyEntry returns 0 on success. With no source registered the start folder is worked out from
  // the setting alone.
  const bool hasFirst = driver->Lex()->CopyEntry(0, &first) == 0;
  const std::string start = OpenDialogStart(hasFirst ? &first : nullptr, setup->DefaultOpenDirectory);
  SetStatusText(wnd_, "解析するソースを開きます");
  OpenFilesRequest request;
  request.title = "ｿｰｽﾌｧｲﾙを開く";
  // The first filter shows every COBOL source the program takes, copybooks included.
  const FileFilter cobol = CobolSourceFilter(setup->CobolExtension);
  request.filters = {
      {cobol.label.c_str(), cobol.pattern.c_str()}, {"FORMｿｰｽﾌｧｲﾙ (*.smd)", "*.smd"}, {"全てのﾌｧｲﾙ (*.*)", "*.*"}};
  std::vector<std::string> names;
  switch (Prompt().ChooseOpenFiles(wnd_, request, start, names)) {
    case OpenFilesResult::kChosen:
      // A successful choice returns here and skips the ready text, which is put back only after a
      // cancelled or failed dialog.
      AddSources(wnd_, names, true);
      return true;
    case OpenFilesResult::kBufferTooSmall:
      ShowWarning(wnd_,
                  "バッファが不足した為、ファイルを開けませんでした\n解析対象ファイルを少なくしてもう一度実行してください。");
      break;
    case OpenFilesResult::kCancelled:
      break;
  }
  SetStatusText(wnd_, kReadyText);
  return true;
}

bool CMainWnd::OnRemoveSource(int) {
  auto* driver = DriverOf(wnd_);
  COutputWnd* output = OutputOf(wnd_);
  if (StatusBarOf(wnd_) == nullptr || driver == nullptr || output == nullptr || output->SourceRowCount() == 0)
    return true;
  const int selected = output->SelectedSourceOrderNo();
  // A missing selection must be caught here, because Remove with -1 empties the whole list.
  if (selected < 0) {
    ShowWarning(wnd_, "削除する項目が選択されていません");
  } else {
    driver->Remove(selected);
    Announce(wnd_, "一覧からソースを削除しました");
  }
  RefreshSourceTab(wnd_, false);
  output->SelectSourceRow(selected);  // now the source that followed it
  return true;
}

bool CMainWnd::OnRemoveAllSources(int) {
  auto* driver = DriverOf(wnd_);
  COutputWnd* output = OutputOf(wnd_);
  if (StatusBarOf(wnd_) == nullptr || driver == nullptr || output == nullptr) return true;
  if (output->SourceRowCount() == 0) {
    SetStatusText(wnd_, kNoSources);
    return true;
  }
  if (AskYesNo(wnd_, "一覧の内容を全て削除します")) {
    // The value -1 stands for all sources, not for one order number.
    driver->Remove(-1);
    Announce(wnd_, "一覧のソースを全て削除しました");
  }
  RefreshSourceTab(wnd_, false);
  return true;
}

bool CMainWnd::OnMoveSource(int id) {
  auto* driver = DriverOf(wnd_);
  COutputWnd* output = OutputOf(wnd_);
  if (StatusBarOf(wnd_) == nullptr || driver == nullptr || driver->Lex() == nullptr || output == nullptr ||
      output->SourceRowCount() < 2)
    return true;
  const int selected = output->SelectedSourceOrderNo();
  if (selected < 0) {
    ShowWarning(wnd_, "移動する項目が選択されていません");
    return true;
  }
  const SourceMove move = PlanSourceMove(id == IDM_SOURCE_UP ? MoveDirection::kUp : MoveDirection::kDown, selected,
                                         driver->Lex()->Count());
  // When the plan moves nothing, its status text and selection are still used below.
  if (move.moves) driver->Lex()->Move(move.other, selected);
  SetStatusText(wnd_, move.status);
  RefreshSourceTab(wnd_, true);
  output->SelectSourceRow(move.selected);
  return true;
}

bool CMainWnd::OnRefreshSources(int) {
  COutputWnd* output = OutputOf(wnd_);
  if (StatusBarOf(wnd_) == nullptr || DriverOf(wnd_) == nullptr || output == nullptr) return true;
  const int rows = output->SourceRowCount();
  if (rows == 0) {
    SetStatusText(wnd_, kNoSources);
    return true;
  }
  bool failed = false;
  // Stops at the first failure: if the third of five rows fails, rows 0 to 2 have been tried, and
  // rows 3 and 4 are not reloaded.
  for (int row = 0; row < rows && !failed; ++row) failed = ReloadSource(wnd_, output->SourceOrderNoAt(row)) < 0;
  if (failed)
    OutputWarningTrace(wnd_, "ソース一覧の更新失敗");
  else
    OutputTrace(wnd_, "ソース一覧の更新完了", 0);
  SetStatusText(wnd_, failed ? "ソース一覧更新に失敗しました" : "ソース一覧更新しました");
  RefreshSourceTab(wnd_, false);
  return true;
}

bool CMainWnd::OnOpenSelectedSource(int) {
  auto* driver = DriverOf(wnd_);
  COutputWnd* output = OutputOf(wnd_);
  if (StatusBarOf(wnd_) == nullptr || driver == nullptr || driver->Lex() == nullptr || output == nullptr) return true;
  if (output->SourceRowCount() == 0) {
    SetStatusText(wnd_, "(ﾟДﾟ)ﾊｧ?");
    return true;
  }
  const int selected = output->SelectedSourceOrderNo();
  CBLSRC entry{};
  // The selection is tested first, so a negative number never reaches CopyEntry; either failure
  // ends in the same message.
  if (selected < 0 || driver->Lex()->CopyEntry(selected, &entry) != 0) {
    SetStatusText(wnd_, "選択項目がわかりません...");
    return true;
  }
  // Edited code opens in the program's own editor, and other kinds go to an external application.
  if (entry.SourceKind == kSourceEdited) {
    EditCode(wnd_, selected);
    return true;
  }
  OpenInExternalApplication(wnd_, selected);
  return true;
}

// Reads the clipboard before anything is cleared, so a clipboard that cannot be opened leaves the
// analysis untouched. Without text no source is added, but the refresh and the optional start at
// the end still run.
bool CMainWnd::OnPasteCode(int) {
  auto* driver = DriverOf(wnd_);
  const auto* setup = SetupOf(wnd_);
  if (StatusBarOf(wnd_) == nullptr || driver == nullptr || setup == nullptr) return true;
  std::string text;
  switch (Prompt().ReadClipboardText(text)) {
    case ClipboardRead::kCannotOpen:
      ShowSystemError(wnd_, "クリップボードが開けません･･･");
      SetStatusText(wnd_, "ｸﾘｯﾌﾟﾎﾞｰﾄﾞが開けません");
      return true;
    case ClipboardRead::kNoText:
      SetStatusText(wnd_, "ｸﾘｯﾌﾟﾎﾞｰﾄﾞにﾃｷｽﾄﾃﾞｰﾀはありません");
      break;
    case ClipboardRead::kText: {
      // The new analysis may be refused; the paste goes on all the same.
      if (setup->PasteInit != 0) SendMessageW(wnd_, WM_COMMAND, MAKEWPARAM(IDM_NEW_ANALYSIS, 0), 0);
      CLexCBL* lex = driver->Lex();  // made anew by a new analysis
      // A missing lexer gives -1 and so takes the same branch as code that could not be added.
      const int orderNo = lex != nullptr ? lex->AddEditedCode(text.data(), static_cast<std::uint32_t>(text.size())) : -1;
      if (orderNo >= 0) {
        // Order numbers count from 0 but are shown from 1, so order 0 appears as No.1.
        OutputTracef(wnd_, 0, "No.%dへCOBOLソースコードを貼り付けました", orderNo + 1);
        SetStatusText(wnd_, "Paste");
      } else {
        OutputTrace(wnd_, "クリップボードにデータはありません", 0);
        SetStatusText(wnd_, "NoData");
      }
      break;
    }
  }
  RefreshSourceTab(wnd_, true);
  // Sent after the refresh, so that the source tab already lists the pasted code when the analysis
  // starts.
  if (setup->PasteBoot != 0) SendMessageW(wnd_, WM_COMMAND, MAKEWPARAM(IDM_START_ANALYSIS, 0), 0);
  return true;
}

}  // namespace rosk::win
