/*
 * Keeps the recently used sets of file paths as a list of heap blocks in the setup, oldest first,
 * and stores them in a file as raw HistoryEntry images. RecordHistory moves a repeated set to the
 * end or appends a copy, then the oldest beyond kHistoryKeep are dropped. The menu counts from the
 * other end, so its index 0 is the newest set. The list owns its blocks: they come from
 * heap::Alloc and go back through heap::Free.
 */
#include "settings/history.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/base_cbl.h"
#include "platform/platform.h"
#include "settings/paths.h"
#include "settings/setup.h"
#include "text/cp932.h"
#include "util/heap.h"

namespace rosk {

namespace {

// Record size in the file and length of the bytewise compare, so a change to the struct's size
// changes the file format as well.
constexpr std::size_t kEntryBytes = sizeof(HistoryEntry);
constexpr const char* kMsgFreeFailed = "メモリ開放に失敗";
constexpr const char* kMsgNoMemory = "メモリ不足が発生しています";

}  // namespace

// Count may come straight from the file, so it is clamped before it bounds a loop over Paths.
int HistoryCount(const HistoryEntry& entry) {
  if (entry.Count < 0) return 0;
  return entry.Count > kHistoryPathCount ? kHistoryPathCount : entry.Count;
}

std::string_view HistoryPathAt(const HistoryEntry& entry, int i) {
  if (i < 0 || i >= kHistoryPathCount) return {};
  const char* slot = entry.Paths[i];
  // The length is bounded because a slot read from the file may have no NUL. The view points into
  // `entry`.
  return std::string_view(slot, strnlen(slot, kHistoryPathSize));
}

int CRoskSetup::LoadHistory() {
  FreeHistory();
  if (!platform::EnsureFile(HistoryFilePath)) return 0;
  platform::SharedReadFile file;
  if (!file.Open(HistoryFilePath)) return 0;
  // Only the newest sets are kept: a file of older versions may hold more,
  // and reading starts at the first block kept.
  std::uint64_t size = 0;
  if (file.Size(size)) {
    // Rounded up so that a short last block counts: kHistoryKeep blocks and a few bytes make one
    // block too many, and reading starts at the second.
    const std::uint64_t blocks = (size + kEntryBytes - 1) / kEntryBytes;
    if (blocks > kHistoryKeep && !file.Seek((blocks - kHistoryKeep) * kEntryBytes)) return 0;
  }
  for (;;) {
    auto* entry = static_cast<HistoryEntry*>(heap::Alloc(kEntryBytes));
    if (entry == nullptr) {
      ReportHeap(kMsgNoMemory);
      break;
    }
    // A short last block keeps its missing bytes zero.
    std::int64_t got = file.Read(entry, kEntryBytes);
    if (got <= 0) {
      // This block is not in the list yet, so FreeHistory would not reach it.
      heap::Free(entry);
      break;
    }
    HistoryList.push_back(entry);
  }
  // Still needed when the size could not be had and reading began at the start of the file.
  DropOldHistory();
  return static_cast<int>(HistoryList.size());
}

void CRoskSetup::DropOldHistory() {
  std::vector<HistoryEntry*>& list = HistoryList;
  if (list.size() <= static_cast<std::size_t>(kHistoryKeep)) return;
  const std::size_t drop = list.size() - kHistoryKeep;
  // The blocks are freed while the list still holds their pointers; only then are the pointers
  // erased.
  for (std::size_t i = 0; i < drop; ++i)
    if (!heap::Free(list[i])) ReportHeap(kMsgFreeFailed);
  list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(drop));
}

void CRoskSetup::FreeHistory() {
  for (HistoryEntry* entry : HistoryList)
    if (!heap::Free(entry)) ReportHeap(kMsgFreeFailed);
  HistoryList.clear();
}

bool CRoskSetup::SaveHistory() {
  std::string bytes;
  bytes.reserve(HistoryList.size() * kEntryBytes);
  for (const HistoryEntry* entry : HistoryList) bytes.append(reinterpret_cast<const char*>(entry), kEntryBytes);
  return platform::WriteFileAtomically(HistoryFilePath, bytes);
}

std::unique_ptr<HistoryEntry> MakeHistoryEntry(const std::vector<std::string>& paths) {
  // Unused bytes matter: RecordHistory compares whole entries, so two entries made from the same
  // paths must agree there too.
  auto entry = std::make_unique<HistoryEntry>();
  for (const std::string& path : paths) {
    // Paths beyond kHistoryPathCount are ignored.
    if (entry->Count == kHistoryPathCount) break;
    cp932::CopyField(entry->Paths[entry->Count++], path.c_str());
  }
  return entry;
}

HistoryRecord RecordHistory(CRoskSetup& setup, const HistoryEntry& entry) {
  if (entry.Count <= 0) return HistoryRecord::kNothing;
  std::vector<HistoryEntry*>& list = setup.HistoryList;
  for (auto at = list.begin(); at != list.end(); ++at) {
    // The same paths in another order or letter case count as a different set.
    if (std::memcmp(*at, &entry, kEntryBytes) != 0) continue;
    // A set used again is the newest: it comes first in the menu.
    std::rotate(at, at + 1, list.end());
    return HistoryRecord::kMoved;
  }
  // The list needs its own block from heap::Alloc, since it later releases it with heap::Free;
  // `entry` stays the caller's.
  auto* copy = static_cast<HistoryEntry*>(heap::Alloc(kEntryBytes));
  if (copy == nullptr) return HistoryRecord::kNothing;
  std::memcpy(copy, &entry, kEntryBytes);
  setup.HistoryList.push_back(copy);
  setup.DropOldHistory();
  return HistoryRecord::kAdded;
}

std::vector<HistoryMenuItem> HistoryMenuItems(const CRoskSetup& setup) {
  std::vector<HistoryMenuItem> items;
  for (int k = 0; k < setup.HistorySave; ++k) {
    const HistoryEntry* entry = HistoryMenuEntry(setup, k);
    if (entry == nullptr) break;
    // Sets are told apart by all their names, not the first path alone.
    items.push_back({"&" + std::to_string(k + 1) + " " + HistorySetText(*entry), k, true});
  }
  // The placeholder's index -1 makes HistoryMenuEntry return null.
  if (items.empty()) items.push_back({kNoHistoryText, -1, false});
  return items;
}

std::string ShortenInMiddle(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return std::string(text);
  static constexpr std::string_view kEllipsis = "…";
  if (maxBytes <= kEllipsis.size()) return std::string(kEllipsis);
  const std::size_t room = maxBytes - kEllipsis.size();
  // The head: whole characters from the start.
  const std::size_t head = cp932::FitLength(text.data(), text.size(), (room + 1) / 2);
  // The tail: the whole characters that end the text and fit the rest.
  std::size_t tail = text.size();
  // Walks from the start, because in CP932 a byte seen from the end may be a trail byte or a
  // character of its own. The first boundary whose remainder fits gives the longest tail.
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t width = cp932::IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
    if (text.size() - i <= room - head) {
      tail = i;
      break;
    }
    i += width;
  }
  return std::string(text.substr(0, head)) + std::string(kEllipsis) + std::string(text.substr(tail));
}

std::string HistorySetText(const HistoryEntry& entry, std::size_t maxBytes) {
  std::string names;
  for (int i = 0; i < HistoryCount(entry); ++i) {
    if (i > 0) names += ", ";
    names += paths::NamePart(HistoryPathAt(entry, i));
  }
  std::string text = ShortenInMiddle(names, maxBytes);
  std::string escaped;
  // Doubled so that a menu shows the ampersand itself. Done after shortening, so no pair is cut
  // apart, but the result may exceed maxBytes.
  for (char c : text) escaped += c == '&' ? std::string("&&") : std::string(1, c);
  return escaped;
}

const HistoryEntry* HistoryMenuEntry(const CRoskSetup& setup, int k) {
  std::size_t n = setup.HistoryList.size();
  if (k < 0 || static_cast<std::size_t>(k) >= n) return nullptr;
  // With 5 sets, k = 0 gives index 4. The list keeps ownership, so the pointer is good only until
  // the entry is dropped or freed.
  return setup.HistoryList[n - 1 - static_cast<std::size_t>(k)];
}

void ClearHistory(CRoskSetup& setup) {
  // The list goes even when the file went missing meanwhile; otherwise the
  // entries would be written back at exit although the user cleared them.
  setup.FreeHistory();
  if (platform::QueryPath(setup.HistoryFilePath) != platform::PathKind::kNone) platform::RemoveFile(setup.HistoryFilePath);
  // Brings the list in line with the disk: if the file could not be removed, its entries can come
  // back.
  setup.LoadHistory();
}

}  // namespace rosk
