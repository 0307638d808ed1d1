/*
 * Turns the settings' array of positions per column id into two lists, lets the page move entries
 * between them, and writes the positions back with Apply. Each id is in exactly one list, and the
 * excluded list stays sorted by id. Moves report their outcome and change `selected` only when
 * they succeed.
 */
#include "settings/export_page.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "export/export_columns.h"

namespace rosk {

ExportColumnLists::ExportColumnLists(const std::int32_t (&order)[kExportColumnCount]) {
  for (int id = 0; id < kExportColumnCount; ++id) {
    const std::int32_t p = order[id];
    if (p < 0) {
      excluded_.push_back(id);
    } else if (static_cast<std::size_t>(p) < output_.size()) {
      // With positions 1 and 0 for ids 0 and 1, id 0 is appended to the empty list, then id 1 goes
      // in before it.
      output_.insert(output_.begin() + p, id);
    } else {
      output_.push_back(id);
    }
  }
}

ExportColumnLists::Move ExportColumnLists::Shift(int& selected, int by) {
  if (output_.size() < 2) return Move::kNothing;
  if (selected < 0 || static_cast<std::size_t>(selected) >= output_.size()) return Move::kNoSelection;
  const int to = selected + by;
  if (to < 0 || static_cast<std::size_t>(to) >= output_.size()) return Move::kNothing;
  std::swap(output_[static_cast<std::size_t>(selected)], output_[static_cast<std::size_t>(to)]);
  selected = to;
  return Move::kMoved;
}

ExportColumnLists::Move ExportColumnLists::Up(int& selected) { return Shift(selected, -1); }
ExportColumnLists::Move ExportColumnLists::Down(int& selected) { return Shift(selected, +1); }

ExportColumnLists::Move ExportColumnLists::Add(int& selected) {
  if (excluded_.empty()) return Move::kNothing;
  if (selected < 0 || static_cast<std::size_t>(selected) >= excluded_.size()) return Move::kNoSelection;
  // The id must be read before the erase shifts the excluded entries.
  output_.push_back(excluded_[static_cast<std::size_t>(selected)]);
  excluded_.erase(excluded_.begin() + selected);
  selected = static_cast<int>(output_.size()) - 1;
  return Move::kMoved;
}

ExportColumnLists::Move ExportColumnLists::Exclude(int& selected) {
  if (output_.size() < 2) return Move::kLastColumn;
  if (selected < 0 || static_cast<std::size_t>(selected) >= output_.size()) return Move::kNoSelection;
  const int id = output_[static_cast<std::size_t>(selected)];
  output_.erase(output_.begin() + selected);
  // The binary search relies on ascending ids, which the constructor's loop sets up and Add's
  // erase preserves.
  excluded_.insert(std::lower_bound(excluded_.begin(), excluded_.end(), id), id);
  // Excluding the last of three entries at index 2 selects index 1; the size check above
  // guarantees that one remains.
  selected = std::min(selected, static_cast<int>(output_.size()) - 1);
  return Move::kMoved;
}

void ExportColumnLists::Apply(std::int32_t (&order)[kExportColumnCount]) const {
  for (std::size_t i = 0; i < output_.size() && i < static_cast<std::size_t>(kExportColumnCount); ++i)
    order[output_[i]] = static_cast<std::int32_t>(i);
  // Together the loops write each element, so no old position survives.
  for (int id : excluded_) order[id] = -1;
}

std::string ExportColumnLists::EntryText(int id) {
  const auto table = ExportColumnTable();
  if (id < 0 || static_cast<std::size_t>(id) >= table.size()) return {};
  char text[96];
  // Id 0 shows as " (01) " and its label; snprintf cuts the text at 95 bytes.
  std::snprintf(text, sizeof text, " (%02d) %s", id + 1, table[static_cast<std::size_t>(id)].pageLabel);
  return text;
}

}  // namespace rosk
