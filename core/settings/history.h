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
  kMoved,    // an identical entry existed: it is the newest now
  kAdded,    // appended as the newest
};
// Records the entry as the newest, unless it holds no path; an identical
// one moves up instead of being added again.
HistoryRecord RecordHistory(CRoskSetup& setup, const HistoryEntry& entry);

// What a history item says of its set: the file names in order, without
// their folders, joined by ", ", cut in the middle with "…" on a character
// boundary when longer than maxBytes; "&" doubled, so no name makes a
// mnemonic.
inline constexpr std::size_t kHistoryTextBytes = 72;
std::string HistorySetText(const HistoryEntry& entry, std::size_t maxBytes = kHistoryTextBytes);
// Text cut in the middle to at most maxBytes, "…" standing for what went.
std::string ShortenInMiddle(std::string_view text, std::size_t maxBytes);

// The history submenu, newest first, at most HistorySave items; one disabled
// placeholder item when there is none.
struct HistoryMenuItem {
  std::string text;
  int k;  // item data: the entry is HistoryList[size - 1 - k]
  bool enabled;
};
inline constexpr const char* kNoHistoryText = "履歴はありません";
// Asked before a history item replaces a source list that holds sources.
inline constexpr const char* kReplaceWithHistoryText = "ソース一覧を履歴のファイルで置き換えます";
std::vector<HistoryMenuItem> HistoryMenuItems(const CRoskSetup& setup);
const HistoryEntry* HistoryMenuEntry(const CRoskSetup& setup, int k);

// Empties the history and leaves an empty history file.
void ClearHistory(CRoskSetup& setup);

}  // namespace rosk
