#include "layout/layout_model.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <new>

#include "engine/levels.h"
#include "text/cp932.h"

namespace rosk {

namespace {
constexpr std::size_t kCensusSize = 100;
std::size_t CensusSlot(std::uint32_t level) { return level < kCensusSize ? level : kCensusSize - 1; }
}  // namespace

namespace {

// What the tree needs of an item, read once: a walk over a million item
// records touches a million cache lines, the compact copies a few.
struct ItemShape {
  std::vector<std::uint8_t> raw;    // Level as written (0-99; more is kept as 99)
  std::vector<std::uint8_t> group;  // IsGroup
};

bool ReadShapes(const ItemList& items, ItemShape& shape) {
  try {
    shape.raw.resize(items.size());
    shape.group.resize(items.size());
  } catch (const std::bad_alloc&) {
    return false;
  }
  for (std::size_t i = 0; i < items.size(); ++i) {
    const CBLITEM& item = items[i];
    shape.raw[i] = static_cast<std::uint8_t>(item.Level < kCensusSize ? item.Level : kCensusSize - 1);
    shape.group[i] = item.IsGroup != 0;
  }
  return true;
}

// Levels as the tree places the rows: a 77 on top as an 01; a 66 beside the
// children of its record; a condition name among the children of a group it
// belongs to, or one level below an elementary item.
void TreeLevelsOf(const ItemShape& shape, std::vector<std::uint32_t>& levels) {
  const std::size_t n = shape.raw.size();
  levels.assign(n, 0);
  // The next entry from each index on that is no condition name.
  std::vector<std::uint32_t> nextData(n + 1, static_cast<std::uint32_t>(n));
  for (std::size_t i = n; i-- > 0;)
    nextData[i] = shape.raw[i] == kLevelCondition ? nextData[i + 1] : static_cast<std::uint32_t>(i);
  std::size_t owner = n;
  std::uint32_t recordChildren = 0;  // level of the children of the latest record, 0 before one is seen
  bool inRecord = false;
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t level = shape.raw[i];
    if (level == kLevelCondition && owner < n) {
      const std::size_t next = nextData[i];
      const bool underGroup = shape.group[owner] != 0 && next < n && StructuralLevel(shape.raw[next]) > levels[owner] &&
                              shape.raw[next] != kLevelRenames;
      levels[i] = underGroup ? shape.raw[next] : levels[owner] + 1;
      continue;
    }
    owner = i;
    if (level == kLevelRenames) {
      levels[i] = recordChildren != 0 ? recordChildren : 2;
      continue;
    }
    levels[i] = StructuralLevel(level);
    if (levels[i] == 1) {
      inRecord = true;
      recordChildren = 0;
    } else if (inRecord && recordChildren == 0 && IsDataLevel(level)) {
      recordChildren = level;
    }
  }
}

}  // namespace

void TreeLevels(const ItemList& items, std::vector<std::uint32_t>& levels) {
  ItemShape shape;
  if (!ReadShapes(items, shape)) throw std::bad_alloc();
  TreeLevelsOf(shape, levels);
}

void LayoutListModel::Tracef(const char* format, ...) {
  char buffer[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  host_.Trace(buffer);
}

void LayoutListModel::Clear() {
  // A new layout is no longer cancelled; until then a cancel raised on any
  // thread stops every expansion.
  CancelRequested = 0;
  ClearRows();
}

void LayoutListModel::ClearRows() {
  rows_.SetRedraw(false);
  rows_.DeleteAll();
  origins_ = nullptr;
  marks_.clear();
  marks_.shrink_to_fit();
  Incomplete = false;
  nodes_.clear();
  nodes_.shrink_to_fit();
  levels_.clear();
  levels_.shrink_to_fit();
  groups_.clear();
  groups_.shrink_to_fit();
  nextNotDeeper_.clear();
  nextNotDeeper_.shrink_to_fit();
  Filled = 0;
  rows_.SetRedraw(true);
}

int LayoutListModel::Fill(const ItemList& items, std::uint32_t /*highestLevel*/, std::uint32_t lowestLevel,
                          const std::vector<CParserCBL::Origin>* origins) {
  ClearRows();
  if (items.empty()) return 0;
  if (origins != nullptr && origins->size() == items.size()) origins_ = origins;
  // A million items take a tenth of a second or more: a cancel is heard
  // between the walks, and leaves the list empty.
  auto cancelled = [this] {
    if (!CancelRequested) return false;
    ClearRows();
    return true;
  };
  std::fill(std::begin(LevelCensus), std::end(LevelCensus), 0);
  ItemShape shape;
  try {
    nodes_.reserve(items.size());
    if (ReadShapes(items, shape)) TreeLevelsOf(shape, levels_);
  } catch (const std::bad_alloc&) {
    levels_.clear();  // show no rows rather than a wrong tree
  }
  if (cancelled()) return 0;
  for (std::size_t i = 0; i < levels_.size(); ++i) {
    try {
      nodes_.push_back(LayoutNode{&items[i], 0, 0, 0, 0});
    } catch (const std::bad_alloc&) {
      break;  // show the nodes made so far
    }
  }
  const std::size_t made = std::min(nodes_.size(), levels_.size());
  nodes_.resize(made);
  levels_.resize(made);
  if (made > 0) {
    shape.group.resize(made);
    groups_.swap(shape.group);
  }
  const int n = NodeCount();
  if (n == 0 || cancelled()) return 0;
  TopLevel = lowestLevel;
  if (LevelOf(0) > lowestLevel) {
    TopLevel = LevelOf(0);
    host_.Trace("先頭項目よりも小さいﾚﾍﾞﾙ定義の項目があります...ｿｰｽを直さないと展開表示がおかしくなります...");
  }

  // Direct children of each node: the nodes at the level of the node after
  // it, up to the first node of a lower level. An elementary item has
  // children when condition names follow it.
  for (int j = 0; j < n; ++j) {
    LayoutNode& node = MutableNode(j);
    if (j + 1 < n) {
      const std::uint32_t d = LevelOf(j + 1);
      if (d > LevelOf(j)) {
        int count = 0;
        for (int k = j + 1; k < n && LevelOf(k) >= d; ++k) count += LevelOf(k) == d;
        node.ChildCount = count;
        groups_[static_cast<std::size_t>(j)] = 1;
      }
    }
    if (shape.raw[static_cast<std::size_t>(j)] != kLevelCondition) ++LevelCensus[CensusSlot(LevelOf(j))];
  }
  if (cancelled()) return 0;
  for (int j = 0; j < n; ++j)
    if (LevelOf(j) <= LevelOf(0)) CountDescendants(j);
  if (cancelled()) return 0;
  FindNextNotDeeper();

  // Condition names stay out of the census: under an elementary item the
  // level one above its own indents them one step in.
  int below[kCensusSize + 1] = {};
  for (std::size_t v = 0; v < kCensusSize; ++v) below[v + 1] = below[v] + (LevelCensus[v] != 0 ? 1 : 0);
  for (int j = 0; j < n; ++j) MutableNode(j).Indent = below[std::min<std::size_t>(LevelOf(j), kCensusSize)];

  if (cancelled()) return 0;
  std::vector<std::int32_t> top;
  for (int j = 0; j < n; ++j)
    if (LevelOf(j) <= TopLevel) top.push_back(j);
  rows_.InsertRows(rows_.Count(), top.data(), static_cast<int>(top.size()));
  Filled = 1;
  return n;
}

// One pass from the end with a stack of the nodes still waiting for their
// answer; its levels rise strictly from the bottom, so it never holds more
// entries than there are level numbers.
void LayoutListModel::FindNextNotDeeper() {
  const int n = NodeCount();
  try {
    nextNotDeeper_.assign(static_cast<std::size_t>(n), n);
  } catch (const std::bad_alloc&) {
    nextNotDeeper_.clear();  // each row then searches for itself
    return;
  }
  int stack[kCensusSize];
  std::size_t depth = 0;
  for (int j = n - 1; j >= 0; --j) {
    const std::size_t level = CensusSlot(LevelOf(j));
    while (depth > 0 && CensusSlot(LevelOf(stack[depth - 1])) > level) --depth;
    if (depth > 0) {
      nextNotDeeper_[static_cast<std::size_t>(j)] = stack[depth - 1];
      if (CensusSlot(LevelOf(stack[depth - 1])) == level) --depth;  // j answers for its level from now on
    }
    stack[depth++] = j;
  }
}

int LayoutListModel::NextNotDeeper(int node) const {
  if (nextNotDeeper_.size() == nodes_.size()) return nextNotDeeper_[static_cast<std::size_t>(node)];
  int k = node + 1;
  while (k < NodeCount() && LevelOf(k) > LevelOf(node)) ++k;
  return k;
}

// DescendantCount of a group: its children plus the children of every group
// below it, which is every subordinate once. Nested groups get theirs too.
// Worked from the innermost group out, so each node is looked at once per
// enclosing group level rather than once per call.
int LayoutListModel::CountDescendants(int j) {
  if (j < 0 || j >= NodeCount() || !GroupAt(j)) return 0;
  const int n = NodeCount();
  int end = j + 1;
  while (end < n && LevelOf(end) > LevelOf(j)) ++end;
  // Children counts summed from the back of the span: sum[k] = children of groups in [k, end).
  std::vector<std::int64_t> suffix(static_cast<std::size_t>(end - j) + 1, 0);
  for (int k = end - 1; k >= j; --k) {
    const LayoutNode& node = Node(k);
    suffix[static_cast<std::size_t>(k - j)] =
        suffix[static_cast<std::size_t>(k - j) + 1] + (GroupAt(k) ? node.ChildCount : 0);
  }
  // Each group's span ends at the first later node of its level or lower.
  std::vector<int> spanEnd;
  std::vector<int> open;
  spanEnd.assign(static_cast<std::size_t>(end - j), end);
  for (int k = j; k < end; ++k) {
    while (!open.empty() && LevelOf(open.back()) >= LevelOf(k)) {
      spanEnd[static_cast<std::size_t>(open.back() - j)] = k;
      open.pop_back();
    }
    open.push_back(k);
  }
  for (int k = j; k < end; ++k) {
    LayoutNode& node = MutableNode(k);
    if (!GroupAt(k)) continue;
    const std::size_t from = static_cast<std::size_t>(k - j) + 1;
    const std::size_t to = static_cast<std::size_t>(spanEnd[static_cast<std::size_t>(k - j)] - j);
    node.DescendantCount = static_cast<std::int32_t>(node.ChildCount + suffix[from] - suffix[to]);
  }
  return Node(j).ChildCount;
}

int LayoutListModel::RowOfNode(int node) const {
  // Rows are in node order.
  int lo = 0;
  int hi = rows_.Count() - 1;
  while (lo <= hi) {
    int mid = lo + (hi - lo) / 2;
    int at = rows_.NodeOfRow(mid);
    if (at == node) return mid;
    if (at < node)
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  return -1;
}

int LayoutListModel::SelectRow(int row) {
  if (row < 0 || row >= rows_.Count()) return -1;
  rows_.Select(row);
  return 0;
}

// Shows a group's children as Expand does, without touching the rows: each
// child goes to take(node), in order. From one child the next sibling is the
// first later node not deeper than it, so a group of wide children is not
// walked node by node. The number of nodes walked, as Expand counts them.
template <class Take>
int LayoutListModel::OpenChildren(int n, Take&& take) {
  LayoutNode& node = MutableNode(n);
  if (n == NodeCount() - 1) return 0;
  const std::uint32_t d = LevelOf(n + 1);
  if (node.DescendantCount > kDescendantWarning) Tracef("[%s] ﾉｰﾄﾞｺﾞｳｹｲ 1000 Over!! Σ(ﾟДﾟ;)", node.Item->Descriptor.c_str());
  int found = 0;
  int walked = 0;
  for (int k = n + 1; k < NodeCount() && found < node.ChildCount;) {
    if (CancelRequested) {
      host_.Trace("Σ(ﾟДﾟ;) ﾁｭｳｼ!?");
      break;
    }
    walked = k - n;
    if (LevelOf(k) != d) {
      ++k;
      continue;
    }
    take(k);
    ++found;
    host_.ProgressStep();
    k = NextNotDeeper(k);
  }
  if (walked > 0) node.Expanded = 1;
  return walked;
}

int LayoutListModel::Expand(int row, bool advance) {
  const int n = NodeOfRow(row);
  if (n < 0 || n >= NodeCount()) return 0;
  if (!GroupAt(n) || Node(n).Expanded) {
    if (advance && row + 1 < rows_.Count()) SelectRow(row + 1);
    return 0;
  }
  if (n == NodeCount() - 1) return 0;
  rows_.SetRedraw(false);
  std::vector<std::int32_t> children;
  const int walked = OpenChildren(n, [&](int k) { children.push_back(k); });
  rows_.InsertRows(row + 1, children.data(), static_cast<int>(children.size()));
  if (walked > 0) rows_.RepaintRow(row);
  rows_.SetRedraw(true);
  return walked;
}

int LayoutListModel::Collapse(int row) {
  const int n = NodeOfRow(row);
  if (n < 0 || n >= NodeCount()) return 0;
  LayoutNode& node = MutableNode(n);
  if (!GroupAt(n) || !node.Expanded) {
    if (row > 0) SelectRow(row - 1);
    return 0;
  }
  rows_.SetRedraw(false);
  const std::uint32_t d = n + 1 < NodeCount() ? LevelOf(n + 1) : 0;
  // Every shown row below the group down to its last direct child goes;
  // expanded groups among them are closed on the way.
  int walked = 0;
  int removed = 0;
  int lastChild = n;
  for (int k = n + 1; k < NodeCount() && removed < node.ChildCount; ++k) {
    if (CancelRequested) {
      host_.Trace("キャンセルします");
      break;
    }
    ++walked;
    if (Node(k).Expanded) MutableNode(k).Expanded = 0;
    if (LevelOf(k) == d) {
      ++removed;
      lastChild = k;
      host_.ProgressStep();
    }
  }
  // Rows are in node order: the rows to delete are those after the group's
  // row showing nodes up to the last child walked, and that child's shown subtree.
  int end = lastChild + 1;
  if (lastChild != n)
    while (end < NodeCount() && LevelOf(end) > d) ++end;
  int count = 0;
  while (row + 1 + count < rows_.Count() && rows_.NodeOfRow(row + 1 + count) < end) ++count;
  for (int k = lastChild + 1; k < end; ++k) MutableNode(k).Expanded = 0;
  rows_.DeleteRows(row + 1, count);
  if (walked > 0) {
    node.Expanded = 0;
    rows_.RepaintRow(row);
  }
  rows_.SetRedraw(true);
  return walked;
}

// The rows are worked out first and replace the group's rows in one change:
// the walk goes down the rows below the group, opening every closed group it
// meets (its children come next), as expanding row after row would.
int LayoutListModel::ExpandAll(int row) {
  const int n = NodeOfRow(row);
  if (n < 0 || n >= NodeCount()) return -1;
  if (Node(n).DescendantCount > kDescendantWarning) {
    if (!host_.AskYesNo("展開するにはかなり時間がかかりそうです\n続行しますか？", "警告")) return 0;
    host_.Trace("ι(´Д｀υ) ｲｿｶﾞｼｲ...");
  }
  // The bar moves once per row opened; a stop is asked for by Esc (Pulse).
  host_.ProgressRange(Node(n).DescendantCount);
  host_.ProgressShow(true);
  const std::uint32_t level = LevelOf(n);
  int end = row + 1;
  while (end < rows_.Count() && LevelOf(NodeOfRow(end)) > level) ++end;
  // Rows still to walk, the next one at the back.
  std::vector<std::int32_t> waiting;
  std::vector<std::int32_t> shown;
  std::vector<std::int32_t> children;
  try {
    waiting.reserve(static_cast<std::size_t>(end - row - 1));
    shown.reserve(static_cast<std::size_t>(std::max(Node(n).DescendantCount, end - row - 1)));
  } catch (const std::bad_alloc&) {
  }
  for (int r = end - 1; r > row; --r) waiting.push_back(NodeOfRow(r));
  rows_.SetRedraw(false);
  bool cancelled = false;
  int reached = 0;
  for (int x = n;;) {
    if (CancelRequested) {
      cancelled = true;
      break;
    }
    if (GroupAt(x) && !Node(x).Expanded) {
      children.clear();
      OpenChildren(x, [&](int k) { children.push_back(k); });
      waiting.insert(waiting.end(), children.rbegin(), children.rend());
    }
    if (waiting.empty()) break;
    x = waiting.back();
    waiting.pop_back();
    shown.push_back(x);
    ++reached;
    if (reached % kPulseRows == 0 && !host_.Pulse()) {
      cancelled = true;
      break;
    }
  }
  // A stop leaves the rows it has not reached as they are, opened or not.
  shown.insert(shown.end(), waiting.rbegin(), waiting.rend());
  rows_.ReplaceRows(row + 1, end - row - 1, shown.data(), static_cast<int>(shown.size()));
  rows_.RepaintRow(row);
  rows_.SetRedraw(true);
  host_.ProgressShow(false);
  if (cancelled) host_.Trace("Σ(ﾟДﾟ;) ﾁｭｳｼ!?");
  return row + reached;
}

// One pass in node order opens every shown group above the level; children
// come later in node order, so they are opened in the same pass. The rows
// are rebuilt once at the end, not group by group.
int LayoutListModel::ExpandToLevel(std::uint32_t level) {
  host_.Trace("レコード展開開始");
  host_.ProgressShow(true);
  const int count = NodeCount();
  std::vector<std::uint8_t> shown(static_cast<std::size_t>(count), 0);
  for (int r = 0; r < rows_.Count(); ++r) shown[static_cast<std::size_t>(NodeOfRow(r))] = 1;
  host_.ProgressRange(count - rows_.Count());
  int total = 0;
  int opened = 0;
  for (int k = 0; k < count; ++k) {
    if (CancelRequested || (k % kPulseRows == kPulseRows - 1 && !host_.Pulse())) {
      host_.Trace("中断しました");
      break;
    }
    const LayoutNode& node = Node(k);
    if (!GroupAt(k) || LevelOf(k) >= level || node.Expanded || shown[static_cast<std::size_t>(k)] == 0) continue;
    Tracef("[%02u %s]の展開中...", node.Item->Level, node.Item->Descriptor.c_str());
    total += OpenChildren(k, [&](int child) {
      shown[static_cast<std::size_t>(child)] = 1;
      ++opened;
    });
  }
  if (opened > 0) {
    std::vector<std::int32_t> all;
    all.reserve(static_cast<std::size_t>(rows_.Count() + opened));
    for (int k = 0; k < count; ++k)
      if (shown[static_cast<std::size_t>(k)] != 0) all.push_back(k);
    rows_.SetRedraw(false);
    rows_.ReplaceRows(0, rows_.Count(), all.data(), static_cast<int>(all.size()));
    rows_.SetRedraw(true);
  }
  host_.ProgressShow(false);
  if (total > 0) host_.Trace("レコード展開");
  return total;
}

int LayoutListModel::Toggle(int row) {
  const int n = NodeOfRow(row);
  if (!IsGroupNode(n)) return 0;
  return Node(n).Expanded ? Collapse(row) : Expand(row, true);
}

int LayoutListModel::ExpandState(int row) const {
  const int n = NodeOfRow(row);
  if (!IsGroupNode(n)) return 0;
  if (Node(n).ChildCount == 0) return -1;
  return Node(n).Expanded ? 1 : 2;
}

void LayoutListModel::RevealNode(int t) {
  if (t < 0 || t >= NodeCount()) return;
  int p = Node(t).Item->StructLevel;
  while (p >= 0) {
    if (CancelRequested) {
      host_.Trace("キャンセルします");
      break;
    }
    // The outermost collapsed ancestor: its own parent is expanded, or it is on top.
    int outermost = -1;
    for (int a = p; a >= 0 && !Node(a).Expanded; a = Node(a).Item->StructLevel) outermost = a;
    if (outermost < 0) break;
    int row = RowOfNode(outermost);
    if (row < 0 || Expand(row, true) == 0) break;
    p = Node(t).Item->StructLevel;
  }
  SelectRow(RowOfNode(t));
}

void LayoutListModel::MarkFindings(const std::vector<SourcePlace>& places) {
  marks_.clear();
  if (places.empty() || NodeCount() == 0) return;
  std::vector<std::uint64_t> keys;
  auto key = [](std::int64_t source, std::int64_t line) {
    return (static_cast<std::uint64_t>(source) << 32) | static_cast<std::uint32_t>(line);
  };
  for (const SourcePlace& p : places)
    if (p.Known()) keys.push_back(key(p.source, p.line));
  if (keys.empty()) return;
  std::sort(keys.begin(), keys.end());
  try {
    marks_.assign(static_cast<std::size_t>(NodeCount()), 0);
  } catch (const std::bad_alloc&) {
    return;  // the rows go unmarked; the trace still has every finding
  }
  for (int n = 0; n < NodeCount(); ++n) {
    const CBLITEM& item = *Node(n).Item;
    if (item.SourceNo >= 0 && std::binary_search(keys.begin(), keys.end(), key(item.SourceNo, item.PhyLine)))
      marks_[static_cast<std::size_t>(n)] = 1;
  }
}

int LayoutListModel::NodeAt(const SourcePlace& place) const {
  if (!place.Known()) return -1;
  for (int n = 0; n < NodeCount(); ++n) {
    const CBLITEM& item = *Node(n).Item;
    if (item.SourceNo == place.source && item.PhyLine == static_cast<std::uint32_t>(place.line)) return n;
  }
  return -1;
}

std::vector<int> LayoutListModel::Subscripts(int n) const {
  std::vector<int> subscripts;
  if (origins_ == nullptr || n < 0 || n >= NodeCount()) return subscripts;
  // Up the chain of enclosing groups; each occurrence of an OCCURS entry on
  // the way gives one subscript, the innermost first.
  for (int a = n; a >= 0 && a < NodeCount(); a = Node(a).Item->StructLevel) {
    const std::int32_t own = (*origins_)[static_cast<std::size_t>(a)].ownOccurrence;
    if (own >= 0) subscripts.push_back(own + 1);
    if (Node(a).Item->StructLevel >= a) break;  // a chain goes up the list, never down
  }
  std::reverse(subscripts.begin(), subscripts.end());
  return subscripts;
}

std::string LayoutListModel::NameWithSubscripts(int n) const {
  if (n < 0 || n >= NodeCount()) return {};
  std::string name = Node(n).Item->Descriptor.c_str();
  const std::vector<int> subscripts = Subscripts(n);
  // The first occurrence is the entry as written, and keeps its plain name.
  if (std::all_of(subscripts.begin(), subscripts.end(), [](int s) { return s == 1; })) return name;
  name += '(';
  for (std::size_t i = 0; i < subscripts.size(); ++i) name += (i > 0 ? "," : "") + std::to_string(subscripts[i]);
  name += ')';
  return name;
}

// --- what a row looks like ---

int LayoutListModel::ConnectorGlyph(int n) const {
  const int count = NodeCount();
  if (count == 1) return 13;
  if (n == count - 1) return 1;
  const std::uint32_t level = LevelOf(n);
  int base;
  if (n == 0) {
    base = 13;
    for (int k = 1; k < count; ++k)
      if (LevelOf(k) == level) {
        base = 10;
        break;
      }
  } else {
    const int next = NextNotDeeper(n);
    base = next < count && LevelOf(next) == level ? 4 : 1;
  }
  if (GroupAt(n)) base += Node(n).Expanded ? 1 : 2;
  return base;
}

std::vector<int> LayoutListModel::AncestorLines(int n) const {
  std::vector<int> lines;
  if (Node(n).Indent <= 0) return lines;
  for (int a = Node(n).Item->StructLevel; a >= 0 && a < NodeCount(); a = Node(a).Item->StructLevel) {
    const std::uint32_t level = LevelOf(a);
    // The first node from this row on that is not deeper than the ancestor:
    // the ancestor's own answer, unless a malformed source put such a node
    // between the two.
    int k = NextNotDeeper(a);
    if (k < n) {
      k = n;
      while (k < NodeCount() && LevelOf(k) > level) ++k;
    }
    if (k < NodeCount() && LevelOf(k) == level) lines.push_back(Node(a).Indent);
  }
  return lines;
}

int LayoutListModel::IconOf(int n) const {
  const LayoutNode& node = Node(n);
  const std::uint32_t flags = node.Item->TypeFlags;
  if (node.Item->IsGroup) return node.Expanded ? kIconGroupOpen : kIconGroupClosed;
  if (flags & kFlagNumeric) {
    if (flags & kFlagCompressed) return kIconCompressed;
    if (flags & kFlagSigned) return kIconSigned;
    return kIconUnsigned;
  }
  if (flags & kFlagCharacter) return (flags & kFlagDoubleByte) ? kIconDoubleByte : kIconCharacter;
  return kIconGroupClosed;
}

namespace {

RowKinds KindsOf(const CBLITEM& item) {
  return RowKinds{item.IsGroup != 0, item.OccursGroup != 0, item.RedefinesGroup != 0, item.UsageKind != 0,
                  item.Completion > 0};
}

double Luminance(std::uint32_t colour) {
  auto channel = [](std::uint32_t v) {
    const double c = static_cast<double>(v & 0xFF) / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(colour) + 0.7152 * channel(colour >> 8) + 0.0722 * channel(colour >> 16);
}

// A light tint of a kind colour over the list's background: the kind shows,
// the text on it stays readable.
constexpr std::uint32_t kTintPercent = 30;
std::uint32_t Tint(std::uint32_t colour, std::uint32_t background) {
  std::uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const std::uint32_t c = (colour >> shift) & 0xFF;
    const std::uint32_t b = (background >> shift) & 0xFF;
    out |= ((c * kTintPercent + b * (100 - kTintPercent) + 50) / 100) << shift;
  }
  return out;
}

constexpr double kReadableContrast = 4.5;

}  // namespace

double ContrastRatio(std::uint32_t a, std::uint32_t b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The kind colours combine by OR. With the default colours some combinations
// come out as the colour of another kind (OCCURS green OR compressed purple
// is the supplied grey): such a row takes the colour of its most telling
// kind instead, so a kind is never shown as another.
std::uint32_t KindColourOf(const RowKinds& kinds, const LayoutColours& c) {
  if (kinds.supplied) return c.SupplementationColor;
  std::uint32_t k = kinds.group ? c.StructColor : 0;
  if (kinds.occurs) k |= c.OccursColor;
  if (kinds.redefines) k |= c.RedefinesColor;
  if (kinds.binary) k |= c.BinaryColor;
  if (k == 0) return 0;
  const struct {
    bool has;
    std::uint32_t colour;
  } all[] = {{kinds.group, c.StructColor},
             {kinds.occurs, c.OccursColor},
             {kinds.redefines, c.RedefinesColor},
             {kinds.binary, c.BinaryColor},
             {false, c.SupplementationColor}};
  bool own = false;   // k is the colour of one of the item's kinds
  bool other = false;  // k is the colour of a kind the item is not
  for (const auto& kind : all) {
    if (kind.colour != k) continue;
    (kind.has ? own : other) = true;
  }
  if (!other || own) return k;
  if (kinds.binary) return c.BinaryColor;
  if (kinds.redefines) return c.RedefinesColor;
  if (kinds.occurs) return c.OccursColor;
  return c.StructColor;
}

RowColours RowColoursOf(const RowKinds& kinds, const LayoutColours& c) {
  RowColours out{c.ForeColor, c.BackColor};
  const std::uint32_t k = KindColourOf(kinds, c);
  if (k == 0) return out;
  if (c.UseBackGroundColor == 0) {
    out.text = k;
    return out;
  }
  out.background = Tint(k, c.BackColor);
  // A custom colour may still be dark: the text then takes whichever of
  // black and white reads better on it.
  if (ContrastRatio(out.text, out.background) < kReadableContrast)
    out.text = ContrastRatio(0x000000, out.background) >= ContrastRatio(0xFFFFFF, out.background) ? 0x000000 : 0xFFFFFF;
  return out;
}

std::uint32_t LayoutListModel::KindColour(int n) const { return KindColourOf(KindsOf(*Node(n).Item), Colors); }

RowColours LayoutListModel::Colours(int n) const { return RowColoursOf(KindsOf(*Node(n).Item), Colors); }

void LayoutListModel::CellText(int n, int column, char* buffer, std::size_t size) const {
  if (size == 0) return;
  buffer[0] = '\0';
  if (n < 0 || n >= NodeCount()) return;
  const CBLITEM& item = *Node(n).Item;
  switch (column) {
    case 0: std::snprintf(buffer, size, "%02u", item.Level); break;
    case 1:
      if (origins_ != nullptr && item.OccursGroup != 0)
        cp932::CopyField(buffer, size, NameWithSubscripts(n).c_str());
      else
        cp932::CopyField(buffer, size, item.Descriptor);
      break;
    case 2:
      // Entries without storage show what they stand for.
      if (item.Level == kLevelCondition && item.Value[0] != '\0')
        std::snprintf(buffer, size, "VALUE %s", item.Value.c_str());
      else if (item.Level == kLevelRenames)
        cp932::CopyField(buffer, size, item.ValueEx);
      else
        cp932::CopyField(buffer, size, item.TypeDef);
      break;
    case 3: std::snprintf(buffer, size, "%u Byte", item.TypeSize); break;
    case 4: std::snprintf(buffer, size, "%d Byte", item.TypePos); break;
    default: break;
  }
}

bool LayoutListModel::HitsRow(int mode, int n, int x, int glyphWidth, int rowRight) const {
  if (n < 0 || n >= NodeCount()) return false;
  const int left = Node(n).Indent * glyphWidth;
  if (mode == 0) return x >= left && x < left + glyphWidth;
  if (mode == 1) return x >= left && x < rowRight;
  return false;
}

}  // namespace rosk
