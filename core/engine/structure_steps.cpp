#include "engine/structure_steps.h"

#include <algorithm>
#include <bitset>
#include <cstdio>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/levels.h"
#include "platform/platform.h"
#include "text/cp932.h"

namespace rosk {

namespace {

// The block of item i: i and the items after it with a greater level.
template <class List>
std::size_t BlockEnd(const List& items, std::size_t i, std::size_t n) {
  std::size_t j = i + 1;
  while (j < n && StructuralLevel(items[j]) > StructuralLevel(items[i])) ++j;
  return j;
}

// Numbers, in list order from each head, the items of the head's group; a
// greater group number is passed over, a smaller one ends the numbering.
// Heads are given by `isHead`; `groupOf` and `seqOf` access the fields.
template <class IsHead, class GroupOf, class SetSeq>
void NumberWithinGroups(std::size_t n, std::uint32_t groups, IsHead isHead, GroupOf groupOf, SetSeq setSeq) {
  std::vector<std::int32_t> next(groups + 1u, 0);
  std::vector<std::uint32_t> open;  // groups still numbering, ascending
  for (std::size_t i = 0; i < n; ++i) {
    std::uint32_t c = groupOf(i);
    while (!open.empty() && open.back() > c) open.pop_back();
    if (isHead(i) && c != 0 && (open.empty() || open.back() != c)) open.push_back(c);
    if (!open.empty() && open.back() == c && c != 0) setSeq(i, next[c]++);
  }
}

// The number of items the expansion makes: each written item once per
// occurrence of every OCCURS around it and of its own. Saturates at
// UINT64_MAX, so nesting cannot wrap the count.
std::uint64_t ExpandedItemCount(const ItemList& items, std::size_t n) {
  auto times = [](std::uint64_t a, std::uint64_t b) { return b != 0 && a > UINT64_MAX / b ? UINT64_MAX : a * b; };
  struct Open {
    std::uint32_t level;
    std::uint64_t copies;
  };
  std::vector<Open> open;  // the items enclosing the current one
  std::uint64_t total = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const CBLITEM& item = items[i];
    const std::uint32_t level = StructuralLevel(item);
    while (!open.empty() && open.back().level >= level) open.pop_back();
    std::uint64_t copies = open.empty() ? 1 : open.back().copies;
    if (item.HasOccurs && item.OccursCount > 1) copies = times(copies, static_cast<std::uint64_t>(item.OccursCount));
    total = total > UINT64_MAX - copies ? UINT64_MAX : total + copies;
    open.push_back({level, copies});
  }
  return total;
}

}  // namespace

// --- step 1: OCCURS ---

bool StructureSteps::RefuseHopelessExpansion(std::size_t written) {
  CParserCBL& p = parser_;
  // Item indexes are 32-bit, and the list must fit in half the memory.
  std::uint64_t limit = INT32_MAX;
  if (const std::uint64_t memory = platform::PhysicalMemoryBytes() / 2; memory != 0)
    limit = std::min<std::uint64_t>(limit, memory / CParserCBL::kItemStorageBytes);
  const std::uint64_t needed = ExpandedItemCount(p.items_, written);
  if (needed <= limit) return false;
  // A saturated count says so rather than print a false figure.
  p.Reportf(kLevelError, -1, "繰り返し項目を展開すると %llu%s 項目になり、上限の %llu 項目を超えます",
            static_cast<unsigned long long>(needed), needed == UINT64_MAX ? " 以上" : "",
            static_cast<unsigned long long>(limit));
  p.RaiseAbort();
  p.Finish();
  return true;
}

bool StructureSteps::ExpandOccurs() {
  CParserCBL& p = parser_;
  p.Report("繰り返し項目の解析...", kLevelProgress, -1);

  const std::size_t written = p.items_.size();
  bool any = false;
  for (std::size_t i = 0; i < written && !any; ++i) any = p.items_[i].HasOccurs != 0;
  try {
    p.origins_.assign(written, CParserCBL::Origin{-1, false});
  } catch (const std::bad_alloc&) {
    return p.StopOutOfMemory("メモリ不足が発生しています");
  }
  if (!any) return !p.IsAborted();
  if (RefuseHopelessExpansion(written)) return false;

  struct Pending {
    CBLITEM item;
    CParserCBL::Origin origin;
  };
  // Occurrences still to be made of one expanded block.
  struct Repeat {
    std::vector<Pending> block;
    std::int32_t next;
    std::int32_t count;
  };
  struct Frame {
    std::int32_t repeat;  // >= 0: make the next occurrence of that repeat
    Pending pending;
  };

  // The walk goes through the written items in order; copies wait on a
  // stack that comes first. Copies go right after their block, so the walk
  // order is the final order and an item leaves the walk finished.
  ItemList input;
  input.swap(p.items_);
  p.origins_.clear();
  std::vector<Frame> stack;
  std::vector<Repeat> repeats;
  // Repeats of written blocks, due when the walk reaches the given input position.
  std::vector<std::pair<std::size_t, std::int32_t>> due;
  std::size_t pos = 0;

  const std::uint64_t memoryLimit = platform::PhysicalMemoryBytes() / 2;
  std::uint32_t occursNo = 0;
  std::uint64_t copies = 0;
  Pending cur{};
  try {
    for (;;) {
      if (p.IsAborted()) return false;
      std::int32_t fire = -1;
      bool fromInput = false;
      if (!stack.empty()) {
        if (stack.back().repeat >= 0) {
          fire = stack.back().repeat;
          stack.pop_back();
        } else {
          cur = stack.back().pending;
          stack.pop_back();
        }
      } else if (!due.empty() && due.back().first == pos) {
        fire = due.back().second;
        due.pop_back();
      } else if (pos < written) {
        cur.item = input[pos++];
        cur.origin = {-1, false};
        fromInput = true;
      } else {
        break;
      }

      if (fire >= 0) {
        Repeat& r = repeats[static_cast<std::size_t>(fire)];
        std::int32_t k = r.next++;
        if (r.next < r.count) stack.push_back(Frame{fire, {}});
        for (std::size_t b = r.block.size(); b-- > 0;) {
          stack.push_back(Frame{-1, r.block[b]});
          Pending& copy = stack.back().pending;
          copy.item.OccursIndex = k;
          copy.origin = {-1, true};
          if (b == 0) {
            // Only the copy of the OCCURS entry itself loses its clause.
            copy.item.HasOccurs = 0;
            copy.item.OccursCount = 0;
            copy.origin.ownOccurrence = k;
            copy.origin.occurrences = r.count;
          }
          if (++copies % 500 == 0)
            p.Reportf(kLevelProgress, -1, "繰り返し項目の展開 %d 行目を完了", static_cast<int>(copies));
        }
        if (r.next >= r.count) std::vector<Pending>().swap(r.block);
        continue;
      }

      if (cur.item.HasOccurs) {
        const std::uint32_t g = ++occursNo;
        cur.item.OccursGroup = g;
        cur.origin.ownOccurrence = 0;
        cur.origin.occurrences = cur.item.OccursCount;
        Repeat r{{}, 1, cur.item.OccursCount};
        const bool repeated = cur.item.OccursCount > 1;
        if (repeated) r.block.push_back(cur);
        // The block's other items are the next ones on the walk.
        std::size_t b = 0;
        if (fromInput) {
          while (pos + b < written && StructuralLevel(input[pos + b]) > StructuralLevel(cur.item)) {
            input[pos + b].OccursGroup = g;
            if (repeated) r.block.push_back({input[pos + b], {-1, false}});
            ++b;
          }
        } else {
          const std::size_t top = stack.size();
          while (b < top && stack[top - 1 - b].repeat < 0 &&
                 StructuralLevel(stack[top - 1 - b].pending.item) > StructuralLevel(cur.item)) {
            stack[top - 1 - b].pending.item.OccursGroup = g;
            if (repeated) r.block.push_back(stack[top - 1 - b].pending);
            ++b;
          }
        }
        if (repeated) {
          repeats.push_back(std::move(r));
          const auto index = static_cast<std::int32_t>(repeats.size() - 1);
          if (fromInput)
            due.emplace_back(pos + b, index);
          else
            stack.insert(stack.end() - static_cast<std::ptrdiff_t>(b), Frame{index, {}});
        }
      }
      if (memoryLimit != 0 && (p.items_.size() + 1) * CParserCBL::kItemStorageBytes > memoryLimit)
        return p.StopOutOfMemory("メモリ不足が発生しています");
      CBLITEM* slot = p.items_.Append();
      if (slot == nullptr) return p.StopOutOfMemory("メモリ不足が発生しています");
      *slot = cur.item;
      p.origins_.push_back(cur.origin);
    }
  } catch (const std::bad_alloc&) {
    return p.StopOutOfMemory("メモリ不足が発生しています");
  }
  p.totals_.OccursCount = static_cast<std::int32_t>(occursNo);

  ItemList& items = p.items_;
  NumberWithinGroups(
      items.size(), occursNo, [&](std::size_t i) { return items[i].HasOccurs != 0; },
      [&](std::size_t i) { return items[i].OccursGroup; },
      [&](std::size_t i, std::int32_t seq) { items[i].OccursSeq = seq; });
  return !p.IsAborted();
}

// --- step 2: REDEFINES ---

bool StructureSteps::ResolveRedefines() {
  CParserCBL& p = parser_;
  p.Report("再定義項目の解析...", kLevelProgress, -1);
  ItemList& items = p.items_;
  const std::size_t n = items.size();
  std::uint32_t redefNo = 0;
  // The names that REDEFINES clauses name, each at its latest index so far
  // (from index 1 on, -1 before it is seen); names compare without regard to
  // letter case, as COBOL names do. Only names of their lengths are looked up.
  std::unordered_map<std::string, std::int32_t> latest;
  std::bitset<kItemTextMax> lengths;
  for (std::size_t k = 1; k < n; ++k) {
    if (!items[k].HasRedefines) continue;
    const std::string key = cp932::UpperCaseKey(items[k].Redefines);
    latest.emplace(key, -1);
    if (key.size() < kItemTextMax) lengths.set(key.size());
  }
  for (std::size_t k = 1; k < n && !latest.empty(); ++k) {
    if (p.IsAborted()) return false;
    CBLITEM& item = items[k];
    if (item.HasRedefines) {
      ++redefNo;
      std::size_t end = BlockEnd(items, k, n);
      for (std::size_t j = k; j < end; ++j) items[j].RedefinesGroup = redefNo;
      auto found = latest.find(cp932::UpperCaseKey(item.Redefines));
      item.RedefinedIndex = found != latest.end() && found->second >= 0 ? found->second : 0;
    }
    const std::string_view name(item.Descriptor);
    if (name.size() >= kItemTextMax || !lengths[name.size()]) continue;
    auto seen = latest.find(cp932::UpperCaseKey(name));
    if (seen != latest.end()) seen->second = static_cast<std::int32_t>(k);
  }
  p.totals_.RedefinesCount = static_cast<std::int32_t>(redefNo);
  NumberWithinGroups(
      n, redefNo, [&](std::size_t i) { return items[i].HasRedefines != 0; },
      [&](std::size_t i) { return items[i].RedefinesGroup; },
      [&](std::size_t i, std::int32_t seq) { items[i].RedefinesSeq = seq; });
  return !p.IsAborted();
}

// --- step 3: groups ---

bool StructureSteps::LinkGroups() {
  CParserCBL& p = parser_;
  p.Report("集団項目の解析...", kLevelProgress, -1);
  ItemList& items = p.items_;
  const std::size_t n = items.size();
  // Group items whose walk is still on, levels ascending from the bottom;
  // each knows the nearest entry below it with a smaller level.
  struct Open {
    std::size_t index;
    std::int32_t belowSmaller;
  };
  std::vector<Open> open;
  std::int32_t groupNo = 0;
  std::uint64_t assigned = 0;
  std::int32_t owner = -1;  // the latest entry that is no condition name
  for (std::size_t j = 0; j < n; ++j) {
    if (p.IsAborted()) return false;
    CBLITEM& item = items[j];
    const std::uint32_t level = StructuralLevel(item);
    if (item.Level == kLevelCondition && owner >= 0) {
      // A condition name belongs to the entry it follows, group or not.
      item.GroupNo = items[static_cast<std::size_t>(owner)].GroupNo;
      item.StructLevel = owner;
      if (++assigned % 500 == 0)
        p.Reportf(kLevelProgress, -1, "集団項目の展開 %d グループを完了", static_cast<int>(assigned));
      continue;
    }
    owner = static_cast<std::int32_t>(j);
    while (!open.empty() && StructuralLevel(items[open.back().index]) > level) open.pop_back();
    std::int32_t encloser = -1;
    if (!open.empty()) {
      encloser = StructuralLevel(items[open.back().index]) < level ? static_cast<std::int32_t>(open.size() - 1)
                                                                   : open.back().belowSmaller;
    }
    if (encloser >= 0) {
      const Open& e = open[static_cast<std::size_t>(encloser)];
      item.GroupNo = items[e.index].GroupNo;
      item.StructLevel = static_cast<std::int32_t>(e.index);
      if (++assigned % 500 == 0)
        p.Reportf(kLevelProgress, -1, "集団項目の展開 %d グループを完了", static_cast<int>(assigned));
    }
    if (item.IsGroup) {
      item.GroupNo = ++groupNo;
      std::int32_t below = -1;
      if (!open.empty())
        below = StructuralLevel(items[open.back().index]) < level ? static_cast<std::int32_t>(open.size() - 1)
                                                                  : open.back().belowSmaller;
      open.push_back({j, below});
    }
  }
  p.totals_.GroupCount = groupNo;
  return true;
}

}  // namespace rosk
