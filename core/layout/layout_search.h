// Searching the analysed items for a text: which fields are looked at, the
// search over every node of the layout list (shown or not) with its trace
// lines and result rows, and the same walk over an item list for rosk.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/cbl_records.h"
#include "layout/layout_model.h"

namespace rosk {

// The fields a search looks at, as the settings key SourceFlag holds them.
enum SearchTarget : int {
  kSearchDescriptor = 0,
  kSearchTypeDef = 1,
  kSearchCompress = 2,
  kSearchValue = 3,
  kSearchComment = 4,
};
inline constexpr int kSearchTargetCount = 5;
inline constexpr std::uint32_t kSearchAllTargets = 0x1F;
// The search text field holds 260 bytes with its terminator.
inline constexpr std::size_t kSearchTextBytes = 260;

struct SearchOptions {
  std::string text;
  std::uint32_t caseFlag = 0;   // bit 0: ignore upper and lower case (CommandFlag)
  std::uint32_t firstOnly = 0;  // bit 0: of repeated items, only the first occurrence (CommandFlagEx)
  std::uint32_t targets = kSearchAllTargets;  // bit n: SearchTarget n (SourceFlag)
};

// One matching field of one item.
struct SearchHit {
  std::int32_t index;  // node index, or item index in an item list
  std::int32_t field;  // SearchTarget
};

// The text of a searched field, and the name rosk gives it.
const char* SearchFieldText(const CBLITEM& item, int field);
const char* SearchFieldName(int field);

// 1 when the field holds the text (case ignored when bit 0 of caseFlag is
// set), else 0. Characters are compared, not bytes.
int ContainsText(const char* field, const char* text, std::uint32_t caseFlag);

// Every hit among `count` items, in item order and within an item in field
// order. `at` gives the item of an index.
using ItemAt = std::function<const CBLITEM&(std::size_t)>;
std::vector<SearchHit> FindHits(std::size_t count, const ItemAt& at, const SearchOptions& options);

// Where the layout search reports: trace lines, and the result rows.
class ISearchOutput {
 public:
  virtual ~ISearchOutput() = default;
  virtual void Trace(const char* line) = 0;
  virtual void ClearResults() = 0;
  // One row per hit, in order; called once, after the walk.
  virtual void AddResults(const std::vector<SearchHit>& hits) = 0;
};

// Trace lines of single hits; the hits after them are summed up in one line
// (the trace page keeps kTraceMaxLines, which the framing lines share).
inline constexpr std::size_t kSearchTraceHitLines = 10238;

// Searches every node of the layout list; returns the number of hits.
int SearchLayout(const LayoutListModel& model, const SearchOptions& options, ISearchOutput& output);

}  // namespace rosk
