#include "settings/history.h"

#include <cstdio>
#include <cstring>

#include "engine/base_cbl.h"
#include "platform/platform.h"
#include "settings/setup.h"
#include "text/cp932.h"
#include "util/heap.h"

namespace rosk {

namespace {

constexpr std::size_t kEntryBytes = sizeof(HistoryEntry);
constexpr const char* kMsgFreeFailed = "メモリ開放に失敗";
constexpr const char* kMsgNoMemory = "メモリ不足が発生しています";

}  // namespace

int HistoryCount(const HistoryEntry& entry) {
  if (entry.Count < 0) return 0;
  return entry.Count > kHistoryPathCount ? kHistoryPathCount : entry.Count;
}

std::string_view HistoryPathAt(const HistoryEntry& entry, int i) {
  if (i < 0 || i >= kHistoryPathCount) return {};
  const char* slot = entry.Paths[i];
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
      heap::Free(entry);
      break;
    }
    HistoryList.push_back(entry);
  }
  DropOldHistory();
  return static_cast<int>(HistoryList.size());
}

void CRoskSetup::DropOldHistory() {
  std::vector<HistoryEntry*>& list = HistoryList;
  if (list.size() <= static_cast<std::size_t>(kHistoryKeep)) return;
  const std::size_t drop = list.size() - kHistoryKeep;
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
  auto entry = std::make_unique<HistoryEntry>();
  for (const std::string& path : paths) {
    if (entry->Count == kHistoryPathCount) break;
    cp932::CopyField(entry->Paths[entry->Count++], path.c_str());
  }
  return entry;
}

HistoryRecord RecordHistory(CRoskSetup& setup, const HistoryEntry& entry) {
  if (entry.Count <= 0) return HistoryRecord::kNothing;
  for (const HistoryEntry* known : setup.HistoryList)
    if (std::memcmp(known, &entry, kEntryBytes) == 0) return HistoryRecord::kKnown;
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
    std::string first(HistoryPathAt(*entry, 0));
    char text[kHistoryPathSize + 32];
    if (entry->Count > 1)
      std::snprintf(text, sizeof text, "&%d %s ...", k + 1, first.c_str());
    else
      std::snprintf(text, sizeof text, "&%d %s", k + 1, first.c_str());
    items.push_back({text, k, true});
  }
  if (items.empty()) items.push_back({kNoHistoryText, -1, false});
  return items;
}

const HistoryEntry* HistoryMenuEntry(const CRoskSetup& setup, int k) {
  std::size_t n = setup.HistoryList.size();
  if (k < 0 || static_cast<std::size_t>(k) >= n) return nullptr;
  return setup.HistoryList[n - 1 - static_cast<std::size_t>(k)];
}

void ClearHistory(CRoskSetup& setup) {
  // The list goes even when the file went missing meanwhile; otherwise the
  // entries would be written back at exit although the user cleared them.
  setup.FreeHistory();
  if (platform::QueryPath(setup.HistoryFilePath) != platform::PathKind::kNone) platform::RemoveFile(setup.HistoryFilePath);
  setup.LoadHistory();
}

}  // namespace rosk
