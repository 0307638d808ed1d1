// The record layout as an Excel workbook (レコードレイアウト表): one row per
// item in the export columns of the settings, names indented and numbered
// as the tree shows them, 1-based positions, group rows bold and shaded and
// their members grouped under them in the outline; one sheet per record and
// one of the findings.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/levels.h"
#include "export/data_columns.h"
#include "export/export_common.h"
#include "export/xlsx_workbook.h"

namespace rosk {

namespace {

// Indentation steps the names use at most; deeper items line up with these.
constexpr int kMaxIndent = 15;
// Outline levels Excel knows.
constexpr int kMaxOutline = 7;

// One column of the sheet; an export column may give two.
struct SheetColumn {
  int id;            // export column
  bool second;       // the second of its pair: 桁数 after PICTURE, 終了位置 after 開始位置
  const char* head;  // CP932
  double width;
};

std::vector<SheetColumn> SheetColumnsOf(const std::vector<int>& sequence) {
  std::vector<SheetColumn> columns;
  for (int id : sequence) {
    switch (id) {
      case kColPhyLine: columns.push_back({id, false, "物理行", 8}); break;
      case kColLogLine: columns.push_back({id, false, "論理行", 8}); break;
      case kColLevel: columns.push_back({id, false, "レベル", 8}); break;
      case kColDescriptor: columns.push_back({id, false, "項目名", 30}); break;
      case kColTypeDef:
        columns.push_back({id, false, "PICTURE", 14});
        columns.push_back({id, true, "桁数", 8});
        break;
      case kColTypeSize: columns.push_back({id, false, "長さ", 8}); break;
      case kColTypePos:
        columns.push_back({id, false, "開始位置", 10});
        columns.push_back({id, true, "終了位置", 10});
        break;
      case kColStructLevel: columns.push_back({id, false, "構造体ID", 10}); break;
      case kColOccurs: columns.push_back({id, false, "OCCURS", 9}); break;
      case kColOccursIndexed: columns.push_back({id, false, "INDEXED BY", 14}); break;
      case kColRedefines: columns.push_back({id, false, "REDEFINES", 20}); break;
      case kColRedefinesStruct: columns.push_back({id, false, "再定義元", 20}); break;
      case kColCompress: columns.push_back({id, false, "用途", 14}); break;
      case kColValue: columns.push_back({id, false, "VALUE", 20}); break;
      case kColValueEx: columns.push_back({id, false, "データ拡張", 14}); break;
      case kColComment: columns.push_back({id, false, "備考", 40}); break;
      default: break;
    }
  }
  return columns;
}

// Columns a CP932 text takes: a byte each, as the text's characters are one or two wide.
double TextWidth(std::string_view text) { return static_cast<double>(text.size()) * 1.1 + 2; }

// Integer and decimal digits as the table gives them: "7,2", or "7"; for
// text the characters of the picture; nothing for groups and for usages
// without a picture.
std::string DigitsText(const CBLITEM& item) {
  if (item.IsGroup || item.IntDigits + item.DecDigits <= 0) return {};
  if (!(item.TypeFlags & kFlagNumeric)) {
    const int chars = (item.TypeFlags & kFlagDoubleByte) ? item.IntDigits / 2 : item.IntDigits;
    return std::to_string(chars);
  }
  std::string text = std::to_string(item.IntDigits);
  if (item.DecDigits > 0) text += "," + std::to_string(item.DecDigits);
  return text;
}

// What the sheets are made of, item by item.
struct LayoutPlan {
  std::vector<int> depth;                 // groups above each item
  std::vector<std::string> names;         // with subscripts
  std::vector<std::size_t> starts;        // the first item of each sheet
  std::vector<std::int32_t> recordStart;  // where each item's record starts
};

// Positions count from the start of the item's record (its 01 or 77): the
// analysis lays records one after the other, a table starts each at 1.
// Items of no record count from the first offset of the run.
LayoutPlan PlanLayout(const ExportInput& input) {
  const ItemList& items = *input.items;
  const std::int32_t firstOffset = input.parser != nullptr ? input.parser->StartOffset() : 0;
  LayoutPlan plan;
  plan.depth.assign(items.size(), 0);
  plan.recordStart.assign(items.size(), firstOffset);
  std::vector<std::size_t> root(items.size());
  if (input.parser != nullptr && &input.parser->Items() == input.items) plan.names = SubscriptedItemNames(*input.parser);
  plan.starts.push_back(0);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const CBLITEM& item = items[i];
    root[i] = i;
    if (item.StructLevel >= 0 && static_cast<std::size_t>(item.StructLevel) < i) {
      plan.depth[i] = plan.depth[static_cast<std::size_t>(item.StructLevel)] + 1;
      root[i] = root[static_cast<std::size_t>(item.StructLevel)];
    }
    const CBLITEM& top = items[root[i]];
    if (StructuralLevel(top) == 1 && !HoldsNoStorage(top.Level)) plan.recordStart[i] = top.TypePos;
    if (plan.names.size() <= i) plan.names.push_back(item.Descriptor.c_str());
    // Every 01 after the first item starts a sheet of its own.
    if (i > 0 && item.Level == 1) plan.starts.push_back(i);
  }
  return plan;
}

class LayoutSheets {
 public:
  LayoutSheets(const ExportInput& input, const std::vector<int>& sequence, XlsxWorkbook& book,
               std::size_t rowsPerSheet)
      : items_(*input.items),
        columns_(SheetColumnsOf(sequence)),
        book_(book),
        plan_(PlanLayout(input)),
        rowsPerSheet_(std::max<std::size_t>(rowsPerSheet, 1)) {
    head_ = book.Style({.bold = true, .fill = XlsxFill::kHeader, .center = true, .border = true});
    for (int k = 0; k <= kMaxIndent; ++k) {
      plain_[k] = book.Style({.indent = k});
      group_[k] = book.Style({.bold = true, .fill = XlsxFill::kGroup, .indent = k});
    }
    plainCentered_ = book.Style({.center = true});
    groupCentered_ = book.Style({.bold = true, .fill = XlsxFill::kGroup, .center = true});
    groupPlain_ = book.Style({.bold = true, .fill = XlsxFill::kGroup});
  }

  bool Write() {
    const std::size_t n = items_.size();
    const std::size_t sheets = n == 0 ? 1 : plan_.starts.size();
    for (std::size_t s = 0; s < sheets; ++s) {
      const std::size_t from = n == 0 ? 0 : plan_.starts[s];
      const std::size_t to = s + 1 < plan_.starts.size() ? plan_.starts[s + 1] : n;
      // A record of more items than a sheet has rows goes on over more sheets.
      std::size_t at = from;
      do {
        const std::size_t end = std::min<std::size_t>(to, at + rowsPerSheet_);
        if (!Sheet(from, at, end)) return false;
        at = end;
      } while (at < to);
    }
    return true;
  }

 private:
  // The rows of items from .. to of the record that starts at `record`.
  bool Sheet(std::size_t record, std::size_t from, std::size_t to) {
    XlsxSheetSetup setup;
    // A sheet is named after its record; items before any 01 make a sheet of their own name.
    setup.name = record < items_.size() && items_[record].Level == 1 ? xlsx::Utf8Of(plan_.names[record])
                                                                       : xlsx::Utf8Of("レイアウト");
    const int base = record < items_.size() ? plan_.depth[record] : 0;
    for (std::size_t i = from; i < to; ++i) setup.outlineLevels = std::max(setup.outlineLevels, Outline(i, base));
    setup.outline = setup.outlineLevels > 0;
    for (const SheetColumn& c : columns_) setup.widths.push_back(Width(c, from, to, base));
    if (!book_.BeginSheet(setup)) return false;

    std::string xml;
    XlsxRow head(xml, 1);
    for (const SheetColumn& c : columns_) head.Cp932(c.head, head_);
    head.End();
    std::uint64_t row = 1;
    for (std::size_t i = from; i < to; ++i) {
      Row(xml, ++row, i, base);
      if (xml.size() >= (std::size_t{1} << 16)) {
        if (!book_.Write(xml)) return false;
        xml.clear();
      }
    }
    return book_.Write(xml) && book_.EndSheet({row, static_cast<std::uint32_t>(columns_.size()), true});
  }

  int Depth(std::size_t i, int base) const { return std::max(plan_.depth[i] - base, 0); }
  int Outline(std::size_t i, int base) const { return std::min(Depth(i, base), kMaxOutline); }

  double Width(const SheetColumn& c, std::size_t from, std::size_t to, int base) const {
    double width = std::max(c.width, TextWidth(c.head));
    for (std::size_t i = from; i < to; ++i) {
      const CBLITEM& item = items_[i];
      if (c.id == kColDescriptor) {
        width = std::max(width, TextWidth(plan_.names[i]) + 1.5 * std::min(Depth(i, base), kMaxIndent));
      } else if (c.id == kColTypeDef && !c.second) {
        width = std::max(width, TextWidth(item.TypeDef.c_str()));
      } else if (c.id == kColCompress) {
        width = std::max(width, TextWidth(item.Compress.c_str()));
      }
    }
    return std::min(width, 80.0);
  }

  void Row(std::string& xml, std::uint64_t row, std::size_t i, int base) {
    const CBLITEM& item = items_[i];
    const bool group = item.IsGroup != 0;
    const int indent = std::min(Depth(i, base), kMaxIndent);
    const int text = group ? groupPlain_ : plain_[0];
    const int centered = group ? groupCentered_ : plainCentered_;
    XlsxRow r(xml, row, 0, Outline(i, base));
    // Positions, 1-based whatever the first offset of the analysis.
    const bool placed = item.TypeSize > 0 || !HoldsNoStorage(item.Level);
    const std::int64_t start = static_cast<std::int64_t>(item.TypePos) - plan_.recordStart[i] + 1;
    for (const SheetColumn& c : columns_) {
      switch (c.id) {
        case kColPhyLine:
          r.Number(static_cast<std::int64_t>(item.PhyLine) + 1, text);
          break;
        case kColLogLine:
          r.Number(static_cast<std::int64_t>(item.LogLine) + 1, text);
          break;
        case kColLevel:
          r.Cp932(ColumnValue(kColLevel, item, items_), centered);
          break;
        case kColDescriptor:
          r.Cp932(plan_.names[i], group ? group_[indent] : plain_[indent]);
          break;
        case kColTypeDef:
          if (c.second) {
            r.Cp932(DigitsText(item), centered);
          } else {
            r.Cp932(group ? std::string() : std::string(item.TypeDef.c_str()), text);
          }
          break;
        case kColTypeSize:
          if (placed) r.Number(static_cast<std::int64_t>(item.TypeSize), text); else r.Empty(text);
          break;
        case kColTypePos:
          if (!placed) {
            r.Empty(text);
          } else if (c.second) {
            r.Number(start + static_cast<std::int64_t>(item.TypeSize) - (item.TypeSize > 0 ? 1 : 0), text);
          } else {
            r.Number(start, text);
          }
          break;
        case kColStructLevel:
          r.Number(static_cast<std::int64_t>(item.StructLevel), text);
          break;
        case kColOccurs:
          // The count stands on the entry's first occurrence, as the source has it.
          if (item.HasOccurs != 0) r.Number(static_cast<std::int64_t>(item.OccursCount), centered); else r.Empty(text);
          break;
        default:
          r.Cp932(ColumnValue(c.id, item, items_), text);
          break;
      }
    }
    r.End();
  }

  const ItemList& items_;
  std::vector<SheetColumn> columns_;
  XlsxWorkbook& book_;
  LayoutPlan plan_;
  std::size_t rowsPerSheet_;
  int head_ = 0;
  int plain_[kMaxIndent + 1] = {};
  int group_[kMaxIndent + 1] = {};
  int plainCentered_ = 0;
  int groupCentered_ = 0;
  int groupPlain_ = 0;
};

// The findings of the run, one row each: the line and what was found.
bool FindingsSheet(const FindingLog& log, XlsxWorkbook& book) {
  XlsxSheetSetup setup;
  setup.name = xlsx::Utf8Of("ソースコード確認");
  double width = 40;
  for (const Finding& f : log.Kept()) width = std::max(width, TextWidth(f.text));
  setup.widths = {8, std::min(width, 120.0)};
  if (!book.BeginSheet(setup)) return false;
  const int head = book.Style({.bold = true, .fill = XlsxFill::kHeader, .center = true, .border = true});
  std::string xml;
  XlsxRow top(xml, 1);
  top.Cp932("行", head);
  top.Cp932("内容", head);
  top.End();
  std::uint64_t row = 1;
  for (const Finding& f : log.Kept()) {
    XlsxRow r(xml, ++row);
    if (f.line >= 0) r.Number(static_cast<std::int64_t>(f.line) + 1); else r.Empty();
    r.Cp932(f.text);
    r.End();
    if (xml.size() >= (std::size_t{1} << 16)) {
      if (!book.Write(xml)) return false;
      xml.clear();
    }
  }
  if (log.Dropped() > 0) {
    char text[96];
    std::snprintf(text, sizeof text, "ほか %llu 件", static_cast<unsigned long long>(log.Dropped()));
    XlsxRow r(xml, ++row);
    r.Empty();
    r.Cp932(text);
    r.End();
  }
  return book.Write(xml) && book.EndSheet({row, 2, true});
}

}  // namespace

int WriteXlsx(const ExportInput& input, const ExportOrder& order, IExportOutput& out, IReportSink* sink,
              std::size_t rowsPerSheet) {
  const std::vector<int> sequence = ColumnSequence(order);
  if (sequence.empty()) return exporting::Fail(sink, kMsgBadColumnOrder);
  static const ItemList kNoItems;
  ExportInput whole = input;
  if (whole.items == nullptr) whole.items = &kNoItems;
  XlsxWorkbook book(out);
  LayoutSheets layout(whole, sequence, book, rowsPerSheet);
  bool ok = layout.Write();
  if (ok && input.findings != nullptr && (!input.findings->Kept().empty() || input.findings->Dropped() > 0))
    ok = FindingsSheet(*input.findings, book);
  if (!ok || !book.Finish()) return exporting::Fail(sink, kMsgCannotWrite);
  return 0;
}

}  // namespace rosk
