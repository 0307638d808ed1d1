// The semantic stage: turns the token stream into the item list and
// completes it (OCCURS copies, REDEFINES, groups, offsets, source checks).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base_cbl.h"
#include "engine/cbl_records.h"
#include "engine/text_store.h"
#include "engine/lex_cbl.h"
#include "util/chunked_vector.h"

namespace rosk {

using ItemList = ChunkedVector<CBLITEM>;

class CParserCBL : public CComCBL {
 public:
  CParserCBL() = default;
  ~CParserCBL() override = default;

  // Milliseconds taken; 0 when the stage stopped (abort flag set).
  // Pointers take pointerSize bytes (4 or 8; anything else counts as 8).
  StageResult Run(const TokenList& tokens, int comp1Byte, int pointerSize = kDefaultPointerSize);

  // Runs the source checks; returns the number of findings.
  virtual int SourceChecks();

  const ItemList& Items() const { return items_; }
  int ItemCount() const { return static_cast<int>(items_.size()); }
  const CBLITEM* Item(int index) const {
    return index >= 0 && index < ItemCount() ? &items_[static_cast<std::size_t>(index)] : nullptr;
  }
  const RunTotals& Totals() const { return totals_; }
  // Bytes the items' texts take.
  std::size_t TextBytes() const { return texts_.Bytes(); }
  std::int32_t StartOffset() const { return startOffset_; }

  // Per item, beside the record: where the OCCURS expansion put it.
  struct Origin {
    std::int32_t ownOccurrence;    // occurrence of the OCCURS entry the item is (0..n-1), -1 if it is none
    bool copy;                     // made by the expansion, not written in the source
    std::int32_t occurrences = 0;  // with ownOccurrence: how many there are
  };
  const std::vector<Origin>& Origins() const { return origins_; }

  // Bytes one item of the expanded list takes: its record and its origin.
  // The OCCURS expansion refuses a layout whose item count cannot fit.
  static constexpr std::size_t kItemStorageBytes = sizeof(CBLITEM) + sizeof(Origin);

 private:
  friend class SemanticPass;
  friend class StructureSteps;

  bool StopOutOfMemory(const char* text);
  // Whether the item at RedefinedIndex bears the name the REDEFINES gives.
  bool RedefinesNamedItem(const CBLITEM& item) const;
  int CompareRedefinedSize(const CBLITEM& item);
  int CheckDependingObjects();
  void ResetTotals();

  // OCCURS DEPENDING ON objects as written: the object's name, the entry.
  struct DependingOn {
    std::string object;
    std::string item;
    std::int32_t line;
    std::int32_t source;
  };

  ItemList items_;
  TextStore texts_;  // the items point into it: cleared with them
  std::vector<Origin> origins_;
  std::vector<DependingOn> dependingOn_;
  bool DependsOnItself(const DependingOn& d) const;
  RunTotals totals_{0, 0, 0, 0, 0, 999, 0};
  std::int32_t startOffset_ = 0;
  std::uint32_t pointerSize_ = kDefaultPointerSize;
  std::int32_t passFindings_ = 0;
};

}  // namespace rosk
