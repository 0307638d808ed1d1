// Command identifiers of the main window, its menus, accelerators and toolbar.
#pragma once

namespace rosk::cmd {

enum : int {
  kExit = 40001,
  kHistoryEmpty = 40002,
  kAbout = 40004,
  kSearch = 40007,
  kEditSource = 40010,
  kNewAnalysis = 40012,
  kToggleOutput = 40013,
  kStartAnalysis = 40014,
  kOpenSource = 40015,
  kSourceUp = 40026,
  kSourceDown = 40027,
  kSourceRemove = 40028,
  kSourceRemoveAll = 40030,
  kExpand = 40032,
  kExpandAll = 40033,
  kCollapse = 40034,
  kToggleNode = 40035,
  kTabTrace = 40036,
  kTabSources = 40037,
  kTabSearch = 40039,
  kShowSearchResult = 40040,
  kClearSearch = 40041,
  kSettings = 40043,
  kRefreshSources = 40044,
  kOpenSelectedSource = 40045,
  kShowAnalysisSettings = 40046,
  kTabData = 40050,
  kPaste = 40060,
  kPasteShiftInsert = 40062,
  kCancel = 40064,
  kPreviousRecord = 40066,
  kNextRecord = 40067,
  kProperties = 40070,
  kNewWindow = 40071,
  kClearHistory = 40074,
  kCopy = 40079,
  kExportHtml = 40080,
  kExportCsv = 40081,
  kExportCobol = 40088,
  kOpenDataFile = 40134,
  kExportDataCsv = 40140,   // the whole data file as CSV (File, export submenu)
  kExportXlsx = 40141,      // the layout as an Excel workbook (File, export submenu)
  kExportDataXlsx = 40142,  // the whole data file as an Excel workbook (File, export submenu)
};

// Every named command, for checks that walk menus, keys and handlers.
inline constexpr int kNamedCommands[] = {
    kExit,           kHistoryEmpty,      kAbout,          kSearch,           kEditSource,
    kNewAnalysis,    kToggleOutput,      kStartAnalysis,  kOpenSource,       kSourceUp,
    kSourceDown,     kSourceRemove,      kSourceRemoveAll, kExpand,          kExpandAll,
    kCollapse,       kToggleNode,        kTabTrace,       kTabSources,       kTabSearch,
    kShowSearchResult, kClearSearch,     kSettings,       kRefreshSources,   kOpenSelectedSource,
    kShowAnalysisSettings, kTabData,     kPaste,          kPasteShiftInsert, kCancel,
    kPreviousRecord, kNextRecord,        kProperties,     kNewWindow,        kClearHistory,
    kCopy,           kExportHtml,        kExportCsv,      kExportCobol,      kOpenDataFile,
    kExportDataCsv,  kExportXlsx,        kExportDataXlsx,
};

}  // namespace rosk::cmd
