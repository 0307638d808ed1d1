/*
 * Looks for a text in the chosen fields of a run of items and reports what it finds. The walk
 * reaches each item by index through a callback, so it doesn't depend on how the items are stored.
 * The layout search clears the earlier results, collects every hit, then traces hits up to a limit
 * and hands the whole list to the output in one call.
 */
#include "layout/layout_search.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "shell/trace_log.h"
#include "text/cp932_match.h"

namespace rosk {

// Ties the two limits together: changing one without the other stops the build.
static_assert(kSearchTraceHitLines + 3 == kTraceMaxLines, "start, summary and count lines share the trace");

const char* SearchFieldText(const CBLITEM& item, int field) {
  switch (field) {
    case kSearchDescriptor: return item.Descriptor;
    case kSearchTypeDef: return item.TypeDef;
    case kSearchCompress: return item.Compress;
    case kSearchValue: return item.Value;
    case kSearchComment: return item.Comment;
    default: return "";
  }
}

const char* SearchFieldName(int field) {
  static constexpr const char* kNames[kSearchTargetCount] = {"name", "picture", "usage", "value", "comment"};
  return field >= 0 && field < kSearchTargetCount ? kNames[field] : "";
}

int ContainsText(const char* field, const char* text, std::uint32_t caseFlag) {
  if (field == nullptr || text == nullptr) return 0;
  return cp932::TextMatcher(text, (caseFlag & 1) != 0).FoundIn(field) ? 1 : 0;
}

std::vector<SearchHit> FindHits(std::size_t count, const ItemAt& at, const SearchOptions& options) {
  std::vector<SearchHit> hits;
  const cp932::TextMatcher matcher(options.text, (options.caseFlag & 1) != 0);
  const bool firstOnly = (options.firstOnly & 1) != 0;
  for (std::size_t i = 0; i < count; ++i) {
    const CBLITEM& item = at(i);
    // OccursIndex counts from 0, so index 0 is the occurrence that stays; items outside a repeated
    // group pass whatever their index.
    if (firstOnly && item.OccursGroup > 0 && item.OccursIndex != 0) continue;
    // Each matching field gives its own hit. With targets 0x12, bits 1 and 4 are set, so an item
    // matching in both picture and comment appears twice with the same index.
    for (int field = 0; field < kSearchTargetCount; ++field)
      if ((options.targets >> field & 1) != 0 && matcher.FoundIn(SearchFieldText(item, field)))
        hits.push_back(SearchHit{static_cast<std::int32_t>(i), field});
  }
  return hits;
}

int SearchLayout(const LayoutListModel& model, const SearchOptions& options, ISearchOutput& output) {
  char line[1024];
  std::snprintf(line, sizeof line, "'%s'を検索中...", options.text.c_str());
  output.Trace(line);
  output.ClearResults();
  const std::vector<SearchHit> hits = FindHits(
      static_cast<std::size_t>(model.NodeCount()),
      [&model](std::size_t i) -> const CBLITEM& { return *model.Node(static_cast<int>(i)).Item; }, options);
  // With 10300 hits, 10238 are traced and the summary line reports the other 62.
  const std::size_t traced = std::min(hits.size(), kSearchTraceHitLines);
  for (std::size_t h = 0; h < traced; ++h) {
    // Built whole: a long comment goes on in further trace lines, not cut.
    const CBLITEM& item = *model.Node(hits[h].index).Item;
    const std::string hitLine = std::string(item.Descriptor) + "(" + std::to_string(item.LogLine) + ") : " +
                                SearchFieldText(item, hits[h].field);
    output.Trace(hitLine.c_str());
  }
  if (hits.size() > traced) {
    std::snprintf(line, sizeof line, "以降の %d 件はトレースへの出力を省略しました (検索結果タブに全件あります)",
                  static_cast<int>(hits.size() - traced));
    output.Trace(line);
  }
  // Without hits the output gets no call here and stays as ClearResults left it.
  if (!hits.empty()) output.AddResults(hits);
  std::snprintf(line, sizeof line, "%d 個検索されました", static_cast<int>(hits.size()));
  output.Trace(line);
  return static_cast<int>(hits.size());
}

}  // namespace rosk
