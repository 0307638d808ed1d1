// What the layout list model needs of the list control that shows its rows,
// and of the program around it. The Windows list implements the first; tests
// use RowVector.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace rosk {

class ILayoutRows {
 public:
  virtual ~ILayoutRows() = default;
  virtual int Count() const = 0;
  // Node index shown by a row; -1 for a bad row.
  virtual int NodeOfRow(int row) const = 0;
  // Inserts rows showing these nodes at a position (0..Count()).
  virtual void InsertRows(int position, const std::int32_t* nodes, int count) = 0;
  virtual void DeleteRows(int position, int count) = 0;
  // The oldCount rows at a position become these count rows, in one change.
  virtual void ReplaceRows(int position, int oldCount, const std::int32_t* nodes, int count) = 0;
  virtual void DeleteAll() = 0;
  virtual int SelectedRow() const = 0;
  // Focuses the list, selects the row and scrolls it to the top.
  virtual void Select(int row) = 0;
  virtual void SetRedraw(bool on) = 0;
  virtual void RepaintRow(int row) = 0;
};

class ILayoutHost {
 public:
  virtual ~ILayoutHost() = default;
  // A line for the trace tab (level 0).
  virtual void Trace(const char* text) = 0;
  // A warning question with Yes and No; true for Yes.
  virtual bool AskYesNo(const char* text, const char* caption) = 0;
  virtual void ProgressRange(int maximum) = 0;
  virtual void ProgressStep() = 0;
  virtual void ProgressShow(bool show) = 0;
  // Called between bunches of rows of a long expansion: the host may show
  // how far it has come. False when the user asked to stop it.
  virtual bool Pulse() { return true; }
};

// Rows kept in a vector: the whole row store of a virtual list.
class RowVector : public ILayoutRows {
 public:
  int Count() const override { return static_cast<int>(rows_.size()); }
  int NodeOfRow(int row) const override {
    return row >= 0 && row < Count() ? rows_[static_cast<std::size_t>(row)] : -1;
  }
  void InsertRows(int position, const std::int32_t* nodes, int count) override {
    rows_.insert(rows_.begin() + position, nodes, nodes + count);
    if (selected_ >= position) selected_ += count;
  }
  void DeleteRows(int position, int count) override {
    rows_.erase(rows_.begin() + position, rows_.begin() + position + count);
    if (selected_ >= position + count)
      selected_ -= count;
    else if (selected_ >= position)
      selected_ = -1;
  }
  void ReplaceRows(int position, int oldCount, const std::int32_t* nodes, int count) override {
    const auto at = static_cast<std::ptrdiff_t>(position);
    const int kept = count < oldCount ? count : oldCount;
    std::copy(nodes, nodes + kept, rows_.begin() + at);
    if (count > oldCount)
      rows_.insert(rows_.begin() + at + oldCount, nodes + oldCount, nodes + count);
    else
      rows_.erase(rows_.begin() + at + count, rows_.begin() + at + oldCount);
    if (selected_ >= position + oldCount)
      selected_ += count - oldCount;
    else if (selected_ >= position)
      selected_ = -1;
  }
  void DeleteAll() override {
    rows_.clear();
    selected_ = -1;
  }
  int SelectedRow() const override { return selected_; }
  void Select(int row) override { selected_ = row; }
  void SetRedraw(bool) override {}
  void RepaintRow(int) override {}

  const std::vector<std::int32_t>& Nodes() const { return rows_; }

 protected:
  std::vector<std::int32_t> rows_;
  int selected_ = -1;
};

}  // namespace rosk
