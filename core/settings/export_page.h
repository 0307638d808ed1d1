// The two column lists of the export settings page: the exported columns in
// output order and the excluded ones, and the moves between them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "settings/setup.h"

namespace rosk {

class ExportColumnLists {
 public:
  enum class Move {
    kMoved,
    kNothing,      // at an end, or too few entries to move
    kNoSelection,  // "項目が選択されていません"
    kLastColumn,   // the only exported column cannot go
  };

  // Column ids 0-15 in order: a position below the output list's current
  // length inserts there, a later one appends, -1 excludes.
  explicit ExportColumnLists(const std::int32_t (&order)[kExportColumnCount]);

  const std::vector<int>& Output() const { return output_; }
  const std::vector<int>& Excluded() const { return excluded_; }

  // Each takes the selected index of its list (-1: none) and gives back the
  // index to select afterwards.
  Move Up(int& selected);
  Move Down(int& selected);
  // The selected excluded column goes to the end of the output list;
  // `selected` becomes its index there.
  Move Add(int& selected);
  // The selected output column goes to the excluded list (kept in column
  // order, which is the order of the entries' texts); `selected` stays on
  // the output entry that took its place.
  Move Exclude(int& selected);

  // Output entries get positions 0, 1, 2, ... (the first 16), excluded ones -1.
  void Apply(std::int32_t (&order)[kExportColumnCount]) const;

  // " (%02d) %s": the column id + 1 and its settings page label.
  static std::string EntryText(int id);

  static constexpr const char* kNoSelectionText = "項目が選択されていません";
  static constexpr const char* kLastColumnText = "出力項目は最低でも１つは残しといてください...";

 private:
  Move Shift(int& selected, int by);

  std::vector<int> output_;
  std::vector<int> excluded_;
};

}  // namespace rosk
