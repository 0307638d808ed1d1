// The analysis history: which source files each analysis read, newest last,
// kept by the settings object and offered in the history menu.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "settings/history_entry.h"

namespace rosk {

class CRoskSetup;

// Entries come from a file and are not trusted: these keep reads inside the record.
int HistoryCount(const HistoryEntry& entry);  // Count within 0-100
std::string_view HistoryPathAt(const HistoryEntry& entry, int i);

// The entry of one run: its file sources' paths in order (the first 100;
// DescribeRun of shell/window_title.h collects them), zero-filled, Count set.
std::unique_ptr<HistoryEntry> MakeHistoryEntry(const std::vector<std::string>& paths);

enum class HistoryRecord {
  kNothing,  // no file source: nothing recorded, the menu stays
  kKnown,    // an identical entry exists and keeps its place
  kAdded,    // appended as the newest
};
// Records the entry unless it holds no path or an identical one exists.
HistoryRecord RecordHistory(CRoskSetup& setup, const HistoryEntry& entry);

// The history submenu, newest first, at most HistorySave items; one disabled
// placeholder item when there is none.
struct HistoryMenuItem {
  std::string text;
  int k;  // item data: the entry is HistoryList[size - 1 - k]
  bool enabled;
};
inline constexpr const char* kNoHistoryText = "履歴はありません";
std::vector<HistoryMenuItem> HistoryMenuItems(const CRoskSetup& setup);
const HistoryEntry* HistoryMenuEntry(const CRoskSetup& setup, int k);

// Empties the history and leaves an empty history file.
void ClearHistory(CRoskSetup& setup);

}  // namespace rosk
