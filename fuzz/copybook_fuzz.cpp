// Fuzz target for the copybook path: the bytes registered as a source, scanned
// and analysed with options taken from the first byte, then every item walked
// and the layout list filled and expanded in full.
#include <cstring>

#include "engine/ana_cbl.h"
#include "fuzz_main.h"
#include "layout/layout_model.h"
#include "layout/layout_rows.h"

namespace {

using rosk::fuzz::Check;

// Answers the model without a user: each question gets yes, while traces and progress are dropped,
// so a run neither waits nor prints.
class QuietHost : public rosk::ILayoutHost {
 public:
  void Trace(const char*) override {}
  bool AskYesNo(const char*, const char*) override { return true; }
  void ProgressRange(int) override {}
  void ProgressStep() override {}
  void ProgressShow(bool) override {}
};

}  // namespace

void FuzzOne(const unsigned char* data, std::size_t size) {
  if (size == 0) return;
  rosk::AnalysisOptions options;
  // Each option takes its own bit: 0x0B gives a line length of 72, MHostSize 1, Comp1Byte 0 and
  // 4-byte pointers.
  const unsigned char knobs = data[0];
  options.LineMaxLength = (knobs & 1) != 0 ? 72 : 0;
  options.MHostSize = (knobs >> 1) & 1;
  options.Comp1Byte = (knobs >> 2) & 1;
  options.PointerSize = (knobs & 8) != 0 ? 4 : 8;
  ++data;
  --size;

  rosk::fuzz::StageLineSink sink;
  rosk::CAnaCBL driver;
  driver.Init(&sink);
  // Input of nothing but the options byte ends here, as does text for which the lexer returns a
  // negative number.
  if (size == 0 || driver.Lex()->AddEditedCode(reinterpret_cast<const char*>(data), static_cast<std::uint32_t>(size)) < 0)
    return;
  const rosk::StageResult result = driver.Run(options);
  // Checked before the result is looked at, so these two rules hold for failed runs too.
  Check(!driver.IsRunning(), "the run ended");
  Check(sink.stageLines <= 1, "a stage finishes once");
  if (!result.ok) return;

  const rosk::CParserCBL& parser = *driver.Parser();
  const rosk::ItemList& items = parser.Items();
  Check(parser.Origins().size() == items.size(), "one origin per item");
  for (std::size_t i = 0; i < items.size(); ++i) {
    const rosk::CBLITEM& item = items[i];
    // The comparison is with the item's own index: the first item needs a negative StructLevel,
    // and none may point to itself or to a later item.
    Check(item.StructLevel < static_cast<std::int32_t>(i), "a group comes before its items");
    Check(std::strlen(item.Descriptor) < rosk::kItemTextMax && std::strlen(item.TypeDef) < rosk::kItemTextMax &&
              std::strlen(item.Comment) < rosk::kItemCommentMax,
          "texts keep their bounds");
  }
  rosk::RowVector rows;
  QuietHost host;
  rosk::LayoutListModel model(rows, host);
  const rosk::RunTotals& totals = parser.Totals();
  model.Fill(items, totals.HighestLevel, totals.LowestLevel);
  // From the last row up, so that rows added below an expanded one do not shift those still to be
  // visited.
  for (int row = rows.Count() - 1; row >= 0; --row) model.ExpandAll(row);
  char text[1024];
  for (int node = 0; node < model.NodeCount(); ++node)
    for (int column = 0; column < 5; ++column) model.CellText(node, column, text, sizeof text);
}
