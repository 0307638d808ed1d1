// Offsets and group sizes, in one walk over the item list as a compiler lays
// out storage: every item at the running offset of the area it belongs to
// (the record, or the redefinition it is part of), groups as long as what
// lies in them. Two things move offsets beyond a plain sum:
// - a redefinition below level 01 that is larger than what it redefines
//   makes that area as large as the largest redefinition of it;
// - a SYNCHRONIZED binary, float, pointer or index item starts at a multiple
//   of its alignment from the start of its record, and an OCCURS group that
//   holds such items is padded so that its occurrences stay aligned (the pad
//   goes after its last item, as GnuCOBOL places it).
#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/levels.h"
#include "engine/structure_steps.h"
#include "engine/usage_words.h"
#include "text/cp932.h"

namespace rosk {

namespace {

constexpr std::int64_t kMaxOffset = 0x7FFFFFFF;

// What the walk keeps open: a group whose size is not known yet, or the
// area of a redefined item that its redefinitions may make larger.
struct OpenFrame {
  bool area;
  std::size_t index;         // the group, or the redefined item
  std::uint32_t level;       // structural level
  std::uint32_t context;     // the redefinition number whose running offset it uses (0: the record's)
  std::int32_t parent;       // an area's: the group that holds the redefined item and its redefinitions
  std::int64_t end;          // an area's: where the largest of them ends
};

bool IsRedefinitionHead(const CBLITEM& item) {
  return item.HasRedefines != 0 && item.RedefinesSeq == 0 && item.RedefinesGroup != 0;
}

}  // namespace

// Size of group g: its elementary items, redefining ones excluded.
std::uint64_t StructureSteps::GroupSum(std::size_t g) const {
  const ItemList& items = parser_.items_;
  const std::size_t n = items.size();
  const CBLITEM& group = items[g];
  std::uint64_t sum = 0;
  for (std::size_t j = g + 1; j < n && StructuralLevel(items[j]) > StructuralLevel(group); ++j)
    if (items[j].RedefinesGroup == group.RedefinesGroup && items[j].GroupNo >= group.GroupNo) sum += items[j].TypeSize;
  return sum;
}

bool StructureSteps::OffsetOverflow() {
  CParserCBL& p = parser_;
  p.Report("変数オフセット算出中に予期しないエラーが発生しました レコードサイズが大きすぎます", kLevelHeap, -1);
  p.RaiseAbort();
  p.Finish();
  return false;
}

// The boundary a SYNCHRONIZED item starts on; 1 for none.
std::uint32_t StructureSteps::SyncAlignment(const CBLITEM& item) const {
  if ((item.TypeFlags & kFlagSynchronized) == 0 || item.UsageKind != kUsageBinary) return 1;
  const UsageWord* usage = FindUsage(item.Compress);
  if (usage == nullptr) return 1;
  switch (usage->usage) {
    case UsageClass::kPointer:
      return parser_.pointerSize_;
    case UsageClass::kIndex:
      return 4;
    default:
      return item.TypeSize == 2 || item.TypeSize == 4 || item.TypeSize == 8 || item.TypeSize == 16 ? item.TypeSize : 1;
  }
}

bool StructureSteps::AssignOffsets() {
  CParserCBL& p = parser_;
  p.Report("変数オフセット算出...", kLevelProgress, -1);
  ItemList& items = p.items_;
  const std::size_t n = items.size();
  const std::int64_t start = p.startOffset_;

  std::vector<std::int64_t> running;  // per redefinition number; 0 is the record's
  std::vector<OpenFrame> open;
  try {
    running.assign(static_cast<std::size_t>(p.totals_.RedefinesCount) + 1u, 0);
  } catch (const std::bad_alloc&) {
    return p.StopOutOfMemory("メモリ不足が発生しています");
  }
  running[0] = start;
  std::int64_t recordStart = start;
  // The largest alignment among the synchronized items of the group laid
  // out last: one value for all groups, reset as each group starts, which
  // is how the compiler pads the occurrences of a group.
  std::uint32_t occursAlign = 1;

  // Closes a group: its size is how far its area's running offset went.
  auto closeGroup = [&](const OpenFrame& f, std::size_t next) -> bool {
    CBLITEM& g = items[f.index];
    std::int64_t size = running[f.context] - g.TypePos;
    const CParserCBL::Origin& origin = p.origins_[f.index];
    if (origin.ownOccurrence >= 0 && origin.occurrences > 1 && occursAlign > 1 && size % occursAlign != 0) {
      const std::int64_t pad = occursAlign - size % occursAlign;
      size += pad;
      running[f.context] += pad;
      for (std::size_t j = next; j-- > f.index + 1;) {
        if (HoldsNoStorage(items[j].Level)) continue;
        items[j].TypePos = static_cast<std::int32_t>(items[j].TypePos + pad);
        break;
      }
    }
    if (size > kMaxOffset) return false;
    g.TypeSize = static_cast<std::uint32_t>(size);
    return true;
  };
  // A redefinition just laid out may reach beyond the area it shares.
  auto widenArea = [&](const CBLITEM& head) {
    if (!open.empty() && open.back().area && IsRedefinitionHead(head) && open.back().level == StructuralLevel(head))
      open.back().end = std::max(open.back().end, running[head.RedefinesGroup]);
  };
  // Closes the frames an item at this level ends; an area stays open for a
  // further redefinition of the same item.
  auto closeUpTo = [&](std::uint32_t level, const CBLITEM* next, std::size_t index) -> bool {
    while (!open.empty() && open.back().level >= level) {
      const OpenFrame f = open.back();
      if (f.area) {
        if (next != nullptr && f.level == level && IsRedefinitionHead(*next) && next->StructLevel == f.parent &&
            items[static_cast<std::size_t>(next->RedefinedIndex)].Level == next->Level)
          return true;
        open.pop_back();
        running[f.context] = std::max(running[f.context], f.end);
        continue;
      }
      open.pop_back();
      if (!closeGroup(f, index)) return false;
      widenArea(items[f.index]);
    }
    return true;
  };

  for (std::size_t i = 0; i < n; ++i) {
    if (p.IsAborted()) return false;
    CBLITEM& item = items[i];
    if (HoldsNoStorage(item.Level)) continue;  // placed on what they belong to, afterwards
    const std::uint32_t level = StructuralLevel(item);
    if (!closeUpTo(level, &item, i)) return OffsetOverflow();
    const std::uint32_t c = item.RedefinesGroup;
    if (IsRedefinitionHead(item)) {
      const auto target = static_cast<std::size_t>(item.RedefinedIndex);
      running[c] = items[target].TypePos;
      // Occurrence k of a REDEFINES entry that carries its own OCCURS lies k
      // sizes further; an entry redefined inside a repeated block already
      // sits in its own occurrence.
      const std::int32_t k = p.origins_[i].ownOccurrence;
      if (k > 0) running[c] += static_cast<std::int64_t>(item.IsGroup ? GroupSum(i) : item.TypeSize) * k;
      // Below level 01, redefinitions of an item share one area with it.
      const CBLITEM& redefined = items[target];
      const bool sibling = target != i && redefined.Level == item.Level && redefined.StructLevel == item.StructLevel;
      if (sibling && level != 1 && (open.empty() || !open.back().area || open.back().level != level))
        open.push_back({true, target, level, redefined.RedefinesGroup, item.StructLevel, running[redefined.RedefinesGroup]});
    }
    if (level == 1) recordStart = running[c];
    std::int64_t pos = running[c];
    if (!IsRedefinitionHead(item) && !item.IsGroup) {
      const std::uint32_t align = SyncAlignment(item);
      if (align > 1) {
        const std::int64_t misplaced = (pos - recordStart) % align;
        if (misplaced != 0) pos += align - misplaced;
        occursAlign = std::max(occursAlign, align);
      }
    }
    if (pos > kMaxOffset) return OffsetOverflow();
    item.TypePos = static_cast<std::int32_t>(pos);
    running[c] = pos;
    if (item.IsGroup) {
      open.push_back({false, i, level, c, -1, 0});
      occursAlign = 1;
    } else {
      running[c] += item.TypeSize;
      if (running[c] > kMaxOffset) return OffsetOverflow();
      widenArea(item);
    }
  }
  if (!closeUpTo(0, nullptr, n)) return OffsetOverflow();
  if (running[0] > kMaxOffset) return OffsetOverflow();
  p.totals_.RecordSize = static_cast<std::int32_t>(running[0] - start);
  PlaceEntriesWithoutStorage();
  return true;
}

// A condition name lies where the entry it belongs to lies; a 66 where the
// first item it renames lies (the nearest one of that name before it).
void StructureSteps::PlaceEntriesWithoutStorage() {
  ItemList& items = parser_.items_;
  for (std::size_t i = 0; i < items.size(); ++i) {
    CBLITEM& item = items[i];
    if (item.Level == kLevelCondition && item.StructLevel >= 0) {
      item.TypePos = items[static_cast<std::size_t>(item.StructLevel)].TypePos;
    } else if (item.Level == kLevelRenames) {
      const std::int32_t renamed = RenamedItem(items, i);
      if (renamed >= 0) item.TypePos = items[static_cast<std::size_t>(renamed)].TypePos;
    }
  }
}

namespace {

// The nearest item of that name before entry i, within its record.
std::int32_t ItemBefore(const ItemList& items, std::size_t i, std::string_view name) {
  for (std::size_t j = i; j-- > 0;) {
    if (cp932::EqualNoCase(items[j].Descriptor, name)) return static_cast<std::int32_t>(j);
    if (StructuralLevel(items[j]) == 1) break;  // the record's start: no further
  }
  return -1;
}

constexpr std::string_view kRenames = "RENAMES ";
constexpr std::string_view kThru = " THRU ";

}  // namespace

std::int32_t RenamedItem(const ItemList& items, std::size_t i) {
  std::string_view phrase(items[i].ValueEx);
  if (phrase.substr(0, kRenames.size()) != kRenames) return -1;
  return ItemBefore(items, i, phrase.substr(kRenames.size(), phrase.find(' ', kRenames.size()) - kRenames.size()));
}

std::int32_t RenamedThruItem(const ItemList& items, std::size_t i) {
  std::string_view phrase(items[i].ValueEx);
  const std::size_t thru = phrase.find(kThru);
  if (phrase.substr(0, kRenames.size()) != kRenames || thru == std::string_view::npos) return kNoThru;
  return ItemBefore(items, i, phrase.substr(thru + kThru.size()));
}

}  // namespace rosk
