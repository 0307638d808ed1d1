// The resource script numbers its commands with macros; the rest of the
// program knows them by name. Both must agree.
#include "shell/command_ids.h"
#include "../res/resource.h"

namespace rosk::win {

// These checks run at compile time and add no code to the program. A number changed on one side
// alone stops the build, where it would otherwise leave a menu item sending a command that the
// rest of the program knows under another number. Only the pairs listed are compared, so a new
// command needs its own pair here.
static_assert(IDM_EXIT == cmd::kExit && IDM_HISTORY_NONE == cmd::kHistoryEmpty && IDM_ABOUT == cmd::kAbout);
static_assert(IDM_SEARCH == cmd::kSearch && IDM_EDIT_CODE == cmd::kEditSource && IDM_NEW_ANALYSIS == cmd::kNewAnalysis);
static_assert(IDM_TOGGLE_OUTPUT == cmd::kToggleOutput && IDM_START_ANALYSIS == cmd::kStartAnalysis);
static_assert(IDM_OPEN_SOURCES == cmd::kOpenSource && IDM_SOURCE_UP == cmd::kSourceUp);
static_assert(IDM_SOURCE_DOWN == cmd::kSourceDown && IDM_SOURCE_REMOVE == cmd::kSourceRemove);
static_assert(IDM_SOURCE_REMOVE_ALL == cmd::kSourceRemoveAll && IDM_EXPAND == cmd::kExpand);
// The names differ in places: IDM_AUTO_EXPAND belongs to kToggleNode.
static_assert(IDM_EXPAND_ALL == cmd::kExpandAll && IDM_COLLAPSE == cmd::kCollapse && IDM_AUTO_EXPAND == cmd::kToggleNode);
static_assert(IDM_TAB_TRACE == cmd::kTabTrace && IDM_TAB_SOURCES == cmd::kTabSources && IDM_TAB_SEARCH == cmd::kTabSearch);
static_assert(IDM_SHOW_SEARCH_HIT == cmd::kShowSearchResult && IDM_CLEAR_SEARCH == cmd::kClearSearch);
static_assert(IDM_SETTINGS == cmd::kSettings && IDM_REFRESH_SOURCES == cmd::kRefreshSources);
// IDM_OPEN_SOURCE goes with kOpenSelectedSource, while kOpenSource is the partner of
// IDM_OPEN_SOURCES above; the two are easily swapped.
static_assert(IDM_OPEN_SOURCE == cmd::kOpenSelectedSource && IDM_SHOW_ANALYSIS_SETTINGS == cmd::kShowAnalysisSettings);
// Paste has two commands, each with a number of its own to keep in step.
static_assert(IDM_TAB_DATA == cmd::kTabData && IDM_PASTE == cmd::kPaste && IDM_PASTE_SHIFT_INSERT == cmd::kPasteShiftInsert);
static_assert(IDM_CANCEL_ANALYSIS == cmd::kCancel && IDM_PREV_RECORD == cmd::kPreviousRecord);
static_assert(IDM_NEXT_RECORD == cmd::kNextRecord && IDM_PROPERTIES == cmd::kProperties && IDM_NEW_WINDOW == cmd::kNewWindow);
static_assert(IDM_CLEAR_HISTORY == cmd::kClearHistory && IDM_COPY == cmd::kCopy && IDM_EXPORT_HTML == cmd::kExportHtml);
static_assert(IDM_EXPORT_CSV == cmd::kExportCsv && IDM_EXPORT_COBOL == cmd::kExportCobol);
// The data exports are commands apart from the CSV and XLSX exports without DATA in their names.
static_assert(IDM_OPEN_DATA_FILE == cmd::kOpenDataFile && IDM_EXPORT_DATA_CSV == cmd::kExportDataCsv);
static_assert(IDM_EXPORT_XLSX == cmd::kExportXlsx && IDM_EXPORT_DATA_XLSX == cmd::kExportDataXlsx);

}  // namespace rosk::win
