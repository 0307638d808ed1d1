// What the export commands show around a writer: the save dialog, the
// default file names and the status texts, per export.
#pragma once

#include "export/export_writers.h"

namespace rosk {

struct ExportFilter {
  const char* label;
  const char* pattern;
};

struct ExportFrame {
  ExportFormat format;
  const char* defaultName;
  ExportFilter filters[2];
  const char* runningText;
  const char* failureText;
  const char* completionText;
};

inline constexpr const char* kExportDialogTitle = "解析結果をﾌｧｲﾙに出力";
inline constexpr const char* kExportStartText = "ﾌｧｲﾙへの出力を開始します";
inline constexpr const char* kExportMessageCaption = "Rosk64 Free";
// The save dialog's file name buffer, which keeps the last name for the run.
inline constexpr int kExportNameBuffer = 261;

const ExportFrame& ExportFrameOf(ExportFormat format);

}  // namespace rosk
