#include "shell/analysis_worker.h"

#include <cstdio>

namespace rosk {

namespace {

void Failed(IAnalysisWorkerHost& host) {
  host.Status(0, "解析失敗です");
  host.PostEnd(0);
}

// The entries read whole before an error in the text, shown as they are and
// said to be incomplete; the error's place is marked like a finding.
void ShowPartialLayout(IAnalysisWorkerHost& host, const CAnaCBL& driver) {
  const CParserCBL& parser = *driver.Parser();
  char text[160];
  std::snprintf(text, sizeof text, "構文エラーの手前までの %d 項目を表示します (解析結果は不完全です)", parser.ItemCount());
  host.Trace(text);
  host.Status(1, kIncompleteLayoutText);
  host.SetLayoutStartOffset(parser.StartOffset());
  host.FillLayout(LayoutFill{&parser, driver.FindingPlaces(), true});
}

}  // namespace

int RunAnalysisWorker(IAnalysisWorkerHost& host, CAnaCBL& driver, const WorkerSettings& settings) {
  host.Trace("ソースの解析を開始しました...");
  host.PostBegin();
  if (!host.Ready() || driver.Lex() == nullptr) {
    Failed(host);
    return 0;
  }
  // The run frees the items the view points to: empty it first, and with it
  // the record size and time it showed, so a run that fails shows none.
  host.ClearLayout();
  host.Status(1, "");
  host.Status(2, "");
  host.Status(0, "解析してます...");
  host.ShowTraceTab();
  if (driver.Lex()->Count() == 0) {
    host.Warning("解析するソースの指定がありません");
    host.TraceError("ソースファイルの指定がありません\n");
    Failed(host);
    return 0;
  }
  driver.SetKeepPartial(true);
  if (!driver.Run(settings.options).ok) {
    if (driver.LastEnd() == RunEnd::kCancelled) {
      // The user stopped it: said as such, with no failure box.
      host.Trace(kAnalysisStoppedText);
      host.Status(0, kAnalysisStoppedText);
      host.PostEnd(0);
      return 0;
    }
    host.Warning("ソースコードの解析に失敗しました");
    host.TraceError("ソースコードの解析に失敗しました\n");
    if (driver.LastEnd() == RunEnd::kPartial) ShowPartialLayout(host, driver);
    Failed(host);
    return 0;
  }
  const CParserCBL& parser = *driver.Parser();
  char text[512];
  std::snprintf(text, sizeof text,
                "構文解析 %dm/s 意味解析 %dm/s\n解析したﾚｺｰﾄﾞの合計ｻｲｽﾞは %d Byte、解析完了です\nデータファイルを読み込むことができます",
                driver.SyntaxTime(), driver.SemanticTime(), parser.Totals().RecordSize);
  host.Trace(text);
  std::snprintf(text, sizeof text, " ﾚｺｰﾄﾞｻｲｽﾞ %d Byte", parser.Totals().RecordSize);
  host.Status(1, text);
  std::snprintf(text, sizeof text, " 解析時間 %d m/s", driver.SyntaxTime() + driver.SemanticTime());
  host.Status(2, text);
  // The offset the analysis used (a negative setting counts as 0), so values
  // are read where the items are.
  host.SetLayoutStartOffset(parser.StartOffset());
  host.FillLayout(LayoutFill{&parser, driver.FindingPlaces(), false});
  if (settings.DefaultExpandLevel > 1) {
    host.Status(0, "ﾚｺｰﾄﾞ展開中...");
    host.ExpandLayout(settings.DefaultExpandLevel);
  }
  if (settings.options.UseCodeChecker != 0) {
    std::snprintf(text, sizeof text, " 解析完了 (ソースコードエラー検出 %d件)", driver.FindingCount());
    host.Status(0, text);
  } else {
    host.Status(0, "解析完了");
  }
  host.PostEnd(2);
  return 0;
}

}  // namespace rosk
