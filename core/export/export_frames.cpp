/*
 * Serves the dialog and status texts of an export from one constant table, handed out by
 * reference, so callers neither copy nor free anything.
 */
#include "export/export_frames.h"

namespace rosk {

namespace {

constexpr ExportFilter kAllFiles{"全てのﾌｧｲﾙ (*.*)", "*.*"};

// The rows keep the order of ExportFormat, because ExportFrameOf indexes by the enum's value:
// kCobol is 2 and takes the third row.
constexpr ExportFrame kFrames[] = {
    {ExportFormat::kCsv, "解析結果.csv", {{"CSVﾌｧｲﾙ (*.csv)", "*.csv"}, kAllFiles}, "CSV形式で出力中…",
     "ﾌｧｲﾙ出力でｴﾗｰです…", "ﾌｧｲﾙへの出力を完了したよ"},
    {ExportFormat::kHtml, "解析結果.html", {{"HTMLﾌｧｲﾙ (*.html;*.htm)", "*.html;*.htm"}, kAllFiles},
     "HTML形式で出力中…", "ﾌｧｲﾙ出力でｴﾗｰです", "ﾌｧｲﾙへの出力を完了"},
    {ExportFormat::kCobol, "解析結果.cob",
     {{"COBOLｿｰｽﾌｧｲﾙ (*.cob;*.cbl;*.cobol)", "*.cob;*.cbl;*.cobol"}, kAllFiles}, "COBOL形式で出力中…",
     "ﾌｧｲﾙ出力でｴﾗｰです…", "ﾌｧｲﾙへの出力を完了したよ"},
    {ExportFormat::kXlsx, "解析結果.xlsx", {{"Excelﾌﾞｯｸ (*.xlsx)", "*.xlsx"}, kAllFiles}, "Excel形式で出力中…",
     "ﾌｧｲﾙ出力でｴﾗｰです…", "ﾌｧｲﾙへの出力を完了したよ"},
};

}  // namespace

const ExportFrame& ExportFrameOf(ExportFormat format) { return kFrames[static_cast<int>(format)]; }

}  // namespace rosk
