/*
 * Checks the data panel's geometry and texts as plain functions, without a window. DataPanelLayout
 * turns a client size and a scale into rectangles, and the text functions turn an open CDataFile,
 * record numbers or typed input into the strings shown. The record's name takes a longer path:
 * COBOL lines are analysed, the items fill a LayoutListModel, and RecordName reads the name from
 * it. Rectangles are written left, top, right, bottom.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datafile/data_panel_layout.h"
#include "datafile/data_panel_text.h"
#include "layout/layout_model.h"
#include "support/analysis.h"
#include "support/layout_fakes.h"
#include "support/test_support.h"

namespace rosk {
namespace {

using layout::Rect;
using namespace datapanel;

// Client sizes: an ordinary pane, odd sizes (integer halves), and one too
// small for the controls, where the divisions go negative and round to zero.
struct GeometryCase {
  const char* name;
  int w, h;
  Rect edit;
  Rect first, previous, next, last;
  Rect centre;
  // One and two thirds of the width, rounded toward zero: 901 gives 300 and 600, 50 gives 16 and
  // 33.
  int x1, x2;
};

void PrintTo(const GeometryCase& c, std::ostream* os) { *os << c.name; }

class PanelGeometry : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(PanelGeometry, PlacesTheControls) {
  const GeometryCase& c = GetParam();
  const PanelLayout p = DataPanelLayout(c.w, c.h);
  EXPECT_EQ(p.edit, c.edit);
  EXPECT_EQ(p.buttons[kFirst], c.first);
  EXPECT_EQ(p.buttons[kPrevious], c.previous);
  EXPECT_EQ(p.buttons[kNext], c.next);
  EXPECT_EQ(p.buttons[kLast], c.last);
  EXPECT_EQ(p.centre, c.centre);
  EXPECT_EQ(p.x1, c.x1);
  EXPECT_EQ(p.x2, c.x2);
}

// A width of 900 has its middle at 450: the edit field takes 410 to 490, and four buttons 30 wide
// in steps of 40 run from 375 to 525. The buttons start 30 above the bottom edge: 140 - 30 = 110,
// and 20 - 30 = -10 in the tiny pane. The edit field sits 9 below the top of the centre box: 40 +
// 9 = 49.
const GeometryCase kGeometry[] = {
    {"pane_900x140", 900, 140, {410, 49, 490, 75}, {375, 110, 405, 132}, {415, 110, 445, 132},
     {455, 110, 485, 132}, {495, 110, 525, 132}, {370, 40, 530, 80}, 300, 600},
    {"odd_901x141", 901, 141, {410, 49, 490, 75}, {375, 111, 405, 133}, {415, 111, 445, 133},
     {455, 111, 485, 133}, {495, 111, 525, 133}, {370, 40, 530, 80}, 300, 600},
    // Too short for everything: the number stays below the header band.
    {"tiny_50x20", 50, 20, {-15, 45, 65, 71}, {-50, -10, -20, 12}, {-10, -10, 20, 12},
     {30, -10, 60, 12}, {70, -10, 100, 12}, {-55, 36, 105, 76}, 16, 33},
    // The least height: the number moves up from the middle to clear the buttons.
    {"least_900x126", 900, 126, {410, 45, 490, 71}, {375, 96, 405, 118}, {415, 96, 445, 118},
     {455, 96, 485, 118}, {495, 96, 525, 118}, {370, 36, 530, 76}, 300, 600},
};

// From the least height up, at every scale, the header band, the number with
// its count and the buttons do not run into each other.
TEST(PanelGeometryAnyHeight, NothingOverlapsFromTheLeastHeightUp) {
  for (int dpi : {96, 120, 144, 192}) {
    const int least = MinimumPanelHeight(dpi);
    for (int h = least; h < least + 200; ++h) {
      const PanelLayout p = DataPanelLayout(900, h, dpi);
      EXPECT_GE(p.centre.top, p.headerName.bottom) << dpi << " " << h;
      EXPECT_LE(p.count.bottom, p.buttons[kFirst].top) << dpi << " " << h;
      EXPECT_GE(p.edit.top, p.centre.top) << dpi << " " << h;
      EXPECT_LE(p.edit.bottom, p.centre.bottom) << dpi << " " << h;
      EXPECT_LE(p.buttons[kFirst].bottom, h) << dpi << " " << h;
    }
    // Shows that the least height is not too generous: were it ten pixels or more too large, this
    // panel would still fit and the check would fail.
    const PanelLayout cramped = DataPanelLayout(900, least - 10, dpi);
    EXPECT_GT(cramped.count.bottom, cramped.buttons[kFirst].top) << "below the least height something must give";
  }
}

INSTANTIATE_TEST_SUITE_P(DataPanel, PanelGeometry, ::testing::ValuesIn(kGeometry),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST(PanelSections, AroundTheCentreBox) {
  const PanelLayout p = DataPanelLayout(900, 140);
  EXPECT_EQ(p.lineTop, 44);
  EXPECT_EQ(p.lineBottom, 76);
  EXPECT_EQ(p.headerImage, (Point{12, 10}));
  EXPECT_EQ(p.headerName, (Rect{42, 6, 884, 34}));
  EXPECT_EQ(p.recordImage, (Point{32, 48}));
  EXPECT_EQ(p.recordName, (Rect{62, 40, 288, 80}));
  EXPECT_EQ(p.count, (Rect{370, 78, 530, 98}));
  EXPECT_EQ(p.lengthImage, (Point{632, 48}));
  EXPECT_EQ(p.length, (Rect{662, 40, 884, 80}));
  // The size starts 16 after the name's left edge plus the 120 passed in: 42 + 120 + 16 = 178.
  EXPECT_EQ(HeaderSizeRect(900, 120), (Rect{178, 6, 884, 34}));
  EXPECT_TRUE(Contains(p.centre, 370, 40));
  EXPECT_FALSE(Contains(p.centre, 530, 60)) << "right edge is outside";
}

// At 150 % every length is half as large again; the images are the 36-pixel
// drawings.
TEST(PanelSections, AtAScale) {
  const PanelLayout p = DataPanelLayout(1350, 210, 144, 36);
  // Half pixels are dropped: the 9 above the edit field becomes 13, so it starts at 60 + 13 = 73,
  // and its height of 26 becomes 39.
  EXPECT_EQ(p.edit, (Rect{615, 73, 735, 112}));
  EXPECT_EQ(p.buttons[kFirst], (Rect{562, 165, 607, 198}));
  EXPECT_EQ(p.buttons[kLast], (Rect{742, 165, 787, 198}));
  EXPECT_EQ(p.centre, (Rect{555, 60, 795, 120}));
  EXPECT_EQ(p.headerName, (Rect{63, 9, 1326, 51}));
  EXPECT_EQ(p.recordImage, (Point{48, 72}));
  EXPECT_EQ(p.count, (Rect{555, 117, 795, 147}));
  // The margins scale but the 120 does not: 63 + 120 + 24 = 207.
  EXPECT_EQ(HeaderSizeRect(1350, 120, 144), (Rect{207, 9, 1326, 51}));
}

TEST(PanelText, FileNameWithoutItsFolder) {
  struct {
    std::string path, name;
  } const cases[] = {
      {"C:\\data\\customer.dat", "customer.dat"},
      {"customer.dat", "customer.dat"},  // no folder: the whole name
      {"C:/data/order.dat", "order.dat"},
      {"C:\\data\\", ""},
      // 表 is 0x95 0x5C: its second byte is no separator.
      {"C:\\表\\表.dat", "表.dat"},
      {"表.dat", "表.dat"},
  };
  for (const auto& c : cases) EXPECT_EQ(FileNamePart(c.path), c.name) << c.path;
}

TEST(PanelText, HeaderNumbersAndLength) {
  CDataFile file;
  test::TempDir dir;
  ASSERT_TRUE(file.OpenFile(test::NativePath(dir.Write("d.dat", "AAAABBBB")), 4));
  const DataPanelHeader header = MakeDataPanelHeader(file, 12);
  EXPECT_EQ(header.name, "d.dat");
  EXPECT_EQ(header.size, "12 Byte") << "the size on disk now, not the size at opening";
  EXPECT_EQ(header.format, "cp932 / fixed");
  EXPECT_EQ(MakeDataPanelHeader(file, std::nullopt).size, "-");
  DataFileFormat host;
  ASSERT_TRUE(SetEncoding(host, "ibm930"));
  host.Records = RecordFormat::kRdw;
  // The same file reopened with another format. Its bytes need not form RDW records, as this test
  // builds no index.
  ASSERT_TRUE(file.OpenFile(test::NativePath(dir.File("d.dat")), 4, host));
  EXPECT_EQ(MakeDataPanelHeader(file, 8).Detail(), "8 Byte   ibm930 / rdw") << "the file's chosen character set and records";
  EXPECT_EQ(RecordNumberText(0), "1");
  // Numbers shown are the index plus one; this is the largest index whose number still fits in 64
  // bits.
  EXPECT_EQ(RecordNumberText(UINT64_MAX - 1), "18446744073709551615");
  EXPECT_EQ(RecordCountText(4), "/ 4");
  EXPECT_EQ(RecordLengthText(134), "134 Byte");
}

TEST(PanelText, JumpNumbers) {
  struct {
    const char* text;
    // 0 also stands for no number at all, which JumpTarget then refuses.
    std::uint64_t number;
  } const cases[] = {
      {"", 0},
      {"0", 0},
      {"7", 7},
      {"  42", 42},
      {"12x3", 12},
      {"18446744073709551615", UINT64_MAX},
      {"18446744073709551616", UINT64_MAX},   // one more saturates, it does not wrap to 0
      {"999999999999999999999999999999", UINT64_MAX},  // 30 nines
      {"00000000000000000000000000000005", 0},  // only the first 31 characters count
  };
  for (const auto& c : cases) EXPECT_EQ(ReadRecordNumber(c.text), c.number) << c.text;

  EXPECT_EQ(JumpTarget(0, 4), std::nullopt);
  EXPECT_EQ(JumpTarget(1, 4), 0u);
  EXPECT_EQ(JumpTarget(4, 4), 3u);
  EXPECT_EQ(JumpTarget(5, 4), std::nullopt);
  // The saturated number lies past the last record and is refused; a wrapped one could land on a
  // real record.
  EXPECT_EQ(JumpTarget(ReadRecordNumber("999999999999999999999999999999"), UINT64_MAX - 1), std::nullopt);
}

class RecordNames : public ::testing::Test {
 protected:
  // Assigning analysis destroys the one before, so the tests clear the model between calls, while
  // the old analysis still exists.
  std::string NameOf(const std::vector<std::string>& lines) {
    analysis = test::Analyse(test::Cobol(lines));
    // An ASSERT needs a function returning void, so a failed analysis is reported here and the
    // call goes on.
    EXPECT_TRUE(analysis->result.ok);
    model.Fill(analysis->Parser().Items(), analysis->Totals().HighestLevel, analysis->Totals().LowestLevel);
    return RecordName(model);
  }
  std::unique_ptr<test::Analysis> analysis;
  RowVector rows;
  test::FakeLayoutHost host;
  // Built from rows and host, so it has to stay declared after them: members are initialised in
  // declaration order.
  LayoutListModel model{rows, host};
};

TEST_F(RecordNames, TheFirstLevelOneRow) {
  EXPECT_EQ(NameOf({"01 CUSTOMER.", "05 A PIC X.", "01 OTHER.", "05 B PIC X."}), "CUSTOMER");
  model.Clear();
  EXPECT_EQ(NameOf({"05 LOOSE PIC X.", "01 LATER.", "05 C PIC X."}), "LATER");
  model.Clear();
  EXPECT_EQ(NameOf({"05 A PIC X.", "05 B PIC X."}), "-") << "no level 1";
  model.Clear();
  EXPECT_EQ(RecordName(model), "-") << "empty list";
}

}  // namespace
}  // namespace rosk
