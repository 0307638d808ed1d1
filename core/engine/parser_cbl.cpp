#include "engine/parser_cbl.h"

#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/levels.h"
#include "engine/semantic_pass.h"
#include "engine/usage_words.h"
#include "engine/structure_steps.h"
#include "platform/platform.h"
#include "text/cp932.h"
#include "util/heap.h"

namespace rosk {

bool CParserCBL::StopOutOfMemory(const char* text) {
  Report(text, kLevelHeap, -1);
  RaiseAbort();
  Finish();
  return false;
}

void CParserCBL::ResetTotals() {
  totals_ = RunTotals{0, 0, 0, 0, 0, 999, 0};
  passFindings_ = 0;
}

StageResult CParserCBL::Run(const TokenList& tokens, int comp1Byte, int pointerSize) {
  Start(kStageSemantic);
  items_.clear();
  texts_.Clear();
  origins_.clear();
  dependingOn_.clear();
  origins_.shrink_to_fit();
  ResetTotals();
  const std::uint32_t started = platform::MilliClock();
  Report("意味解析開始...", kLevelProgress, -1);
  startOffset_ = comp1Byte < 0 ? 0 : comp1Byte;
  pointerSize_ = pointerSize == 4 ? 4u : 8u;
  if (!heap::CanAllocate()) {
    StopOutOfMemory("メモリ不足が発生しています");
    return StageResult::Failed();
  }
  Report("ソースコード展開", kLevelProgress, -1);
  if (!SemanticPass(*this, tokens).Run()) return StageResult::Failed();

  StructureSteps steps(*this);
  if (!steps.ExpandOccurs() || !steps.ResolveRedefines() || !steps.LinkGroups() || !steps.AssignOffsets())
    return StageResult::Failed();
  totals_.FindingCount = SourceChecks() + passFindings_;
  if (IsAborted()) return StageResult::Failed();

  Report("意味解析完了", kLevelProgress, -1);
  Finish();
  return StageResult::Completed(platform::MilliClock() - started);
}

namespace {

constexpr std::int32_t kMaxBinaryDigits = 18;

SourcePlace PlaceOf(const CBLITEM& item) { return SourcePlace{item.SourceNo, static_cast<int>(item.PhyLine), -1}; }

}  // namespace

int CParserCBL::SourceChecks() {
  int findings = 0;
  const std::size_t n = items_.size();
  auto finding = [&](const CBLITEM& item, const char* what) {
    ReportfAt(kLevelFinding, PlaceOf(item), "ソースコード確認 [%s] %s", item.Descriptor.c_str(), what);
    ++findings;
  };
  const CBLITEM* previous = nullptr;  // the latest entry that holds storage
  for (std::size_t i = 0; i < n; ++i) {
    if (IsAborted()) return findings;
    const CBLITEM& item = items_[i];
    const bool noStorage = HoldsNoStorage(item.Level);
    if (i == 0 && totals_.LowestLevel < StructuralLevel(item)) finding(item, "レベル階層におかしな所があります");
    if (item.Completion == kCompletionPeriod) finding(item, "にピリオドがありません");
    if (item.Completion == kCompletionDropped) finding(item, "以外に無効な変数名の定義あり");
    // A REDEFINES that names no item before it falls back on the first item:
    // say so, since its offsets then follow an item it did not name.
    if (item.HasRedefines && (i == 0 || (!origins_[i].copy && !RedefinesNamedItem(item))))
      finding(item, "不明な再定義項目定義あり");
    // Condition names and renames sit under any entry; below them the entry before counts.
    if (!noStorage && previous != nullptr && StructuralLevel(*previous) < StructuralLevel(item) && !previous->IsGroup)
      finding(item, "の上位レベル項目は集団項目でないといけません");
    if (item.Level == kLevelRenames) {
      const std::int32_t first = RenamedItem(items_, i);
      const std::int32_t last = RenamedThruItem(items_, i);
      if (first < 0 || last == -1)
        finding(item, "RENAMES句の項目が見つかりません");
      else if (last != kNoThru && last < first)
        finding(item, "RENAMES句のTHRUの項目が最初の項目より前にあります");
    }
    if (!noStorage) previous = &item;
    if (item.IsGroup && item.TypeSize == 0) finding(item, "集団項目定義で０バイト項目があります");
    if (i == n - 1 && item.IsGroup) finding(item, "最終項目に集団項目定義があります");
    // Entries no compiler takes; they keep the sizes they were given.
    if (!item.IsGroup && (item.TypeFlags & kFlagSignClauses) != 0 && (item.TypeFlags & kFlagSigned) == 0)
      finding(item, "SIGN句はPICTURE句にSのない項目には指定できません");
    const UsageWord* usage = FindUsage(item.Compress);
    if (usage != nullptr && (usage->usage == UsageClass::kBinary || usage->usage == UsageClass::kNativeBinary) &&
        item.IntDigits + item.DecDigits > kMaxBinaryDigits && !origins_[i].copy)
      finding(item, "2進項目の桁数が18桁を超えています");
    if (item.HasRedefines && item.RedefinesSeq == 0 && item.RedefinesGroup != 0 && !origins_[i].copy)
      findings += CompareRedefinedSize(item);
  }
  return findings + CheckDependingObjects();
}

// Each OCCURS DEPENDING ON object must be an item of the sources; one that
// is not is a finding (the layout holds the most occurrences either way).
int CParserCBL::CheckDependingObjects() {
  if (dependingOn_.empty()) return 0;
  std::unordered_set<std::string> names;
  for (std::size_t i = 0; i < items_.size(); ++i) names.insert(cp932::UpperCaseKey(items_[i].Descriptor));
  int findings = 0;
  // Which table depends on which object, by name: a chain that comes back to
  // where it started can give no count.
  std::unordered_map<std::string, std::string> dependsOn;
  for (const DependingOn& d : dependingOn_) dependsOn.emplace(cp932::UpperCaseKey(d.item), cp932::UpperCaseKey(d.object));
  for (const DependingOn& d : dependingOn_) {
    if (IsAborted()) break;
    const SourcePlace place{d.source, d.line, -1};
    if (names.count(cp932::UpperCaseKey(d.object)) == 0) {
      ReportfAt(kLevelFinding, place, "ソースコード確認 [%s] DEPENDING ON の項目 %s が見つかりません", d.item.c_str(),
                d.object.c_str());
      ++findings;
      continue;
    }
    if (DependsOnItself(d)) {
      ReportfAt(kLevelFinding, place, "ソースコード確認 [%s] DEPENDING ON の項目 %s がその繰り返し項目自身の中にあります",
                d.item.c_str(), d.object.c_str());
      ++findings;
      continue;
    }
    const std::string start = cp932::UpperCaseKey(d.item);
    std::string at = cp932::UpperCaseKey(d.object);
    for (std::size_t steps = 0; steps < dependingOn_.size(); ++steps) {
      if (at == start) {
        ReportfAt(kLevelFinding, place, "ソースコード確認 [%s] DEPENDING ON が循環しています (%s)", d.item.c_str(),
                  d.object.c_str());
        ++findings;
        break;
      }
      const auto next = dependsOn.find(at);
      if (next == dependsOn.end()) break;
      at = next->second;
    }
  }
  return findings;
}

// The object is the table or one of its subordinates: its own count.
bool CParserCBL::DependsOnItself(const DependingOn& d) const {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const CBLITEM& table = items_[i];
    if (static_cast<std::int32_t>(table.PhyLine) != d.line || !cp932::EqualNoCase(table.Descriptor, d.item)) continue;
    const std::uint32_t level = StructuralLevel(table);
    for (std::size_t j = i; j < items_.size(); ++j) {
      if (j > i && StructuralLevel(items_[j]) <= level) break;
      if (cp932::EqualNoCase(items_[j].Descriptor, d.object)) return true;
    }
    return false;
  }
  return false;
}

bool CParserCBL::RedefinesNamedItem(const CBLITEM& item) const {
  return cp932::EqualNoCase(items_[static_cast<std::size_t>(item.RedefinedIndex)].Descriptor, item.Redefines);
}

// A REDEFINES entry as written whose size differs from what it redefines
// (entries naming no known item redefine nothing to compare with). Only a
// larger one below level 01 is a finding: a smaller one is legal and
// common, and records of level 01 may differ in size. Returns the findings.
int CParserCBL::CompareRedefinedSize(const CBLITEM& item) {
  if (!RedefinesNamedItem(item)) return 0;
  const CBLITEM& target = items_[static_cast<std::size_t>(item.RedefinedIndex)];
  auto total = [](const CBLITEM& x) {
    return static_cast<std::uint64_t>(x.TypeSize) * static_cast<std::uint64_t>(x.HasOccurs ? x.OccursCount : 1);
  };
  if (total(item) > total(target)) {
    const bool record = StructuralLevel(item) == 1;
    ReportfAt(record ? kLevelProgress : kLevelFinding, PlaceOf(item),
              "ソースコード確認 [%s] 再定義項目が再定義元項目より大きいサイズになっています", item.Descriptor.c_str());
    return record ? 0 : 1;
  }
  if (total(item) < total(target))
    ReportfAt(kLevelProgress, PlaceOf(item), "ソースコード確認 [%s] 再定義項目が再定義元項目よりサイズが小さい",
              item.Descriptor.c_str());
  return 0;
}

}  // namespace rosk
