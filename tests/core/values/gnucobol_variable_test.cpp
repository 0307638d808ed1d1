// Variable-length and line sequential files written by a GnuCOBOL program
// (tests/fixtures/gnucobol, write-variable.cob) decode to the values the
// program displayed; the fields past a record's length are absent, and a
// line sequential record is padded as a COBOL read pads it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "datafile/data_file_ops.h"
#include "values/field_value.h"
#include "support/analysis.h"
#include "support/displayed_values.h"
#include "support/recording_messages.h"
#include "support/test_support.h"

namespace rosk {
namespace {

std::string Fixture(const std::string& name) { return test::SourcePath("tests/fixtures/gnucobol/" + name); }

TEST(GnuCobolVariable, DecodesWhatTheProgramDisplayedInEveryForm) {
  auto analysis = test::Analyse(test::ReadAll(Fixture("variable.cpy")));
  ASSERT_TRUE(analysis->result.ok);
  const std::int64_t recordSize = analysis->Totals().RecordSize;
  // Pinned because the checks below repeat 63 as the length of a padded line sequential record.
  ASSERT_EQ(recordSize, 63);
  const std::vector<test::Displayed> shown = test::ReadDisplayed(test::ReadAll(Fixture("variable-shown.txt")));
  // Filled before any data file is opened, since the LENGTH rows decide which fields each record
  // should hold. The size check below also keeps the later written[...] lookups from quietly
  // adding a zero length for a missing record.
  std::map<int, std::uint32_t> written;  // record -> the length the program wrote
  for (const test::Displayed& s : shown)
    if (s.name == "LENGTH") written[s.record] = static_cast<std::uint32_t>(std::atoi(s.value.c_str()));
  ASSERT_EQ(written.size(), 4u);

  const struct {
    const char* file;
    RecordFormat format;
  } files[] = {
      {"variable-varseq0.dat", RecordFormat::kVarseq0}, {"variable-varseq1.dat", RecordFormat::kVarseq1},
      {"variable-varseq2.dat", RecordFormat::kVarseq2}, {"variable-varseq3.dat", RecordFormat::kVarseq3},
      {"variable.lines", RecordFormat::kLine},
  };
  // The same displayed values serve all five files, so only the record format may change what is
  // expected. A failed ASSERT ends the whole test, leaving the remaining files untried.
  for (const auto& f : files) {
    SCOPED_TRACE(f.file);
    DataFileFormat format;
    format.Records = f.format;
    CDataFile file;
    test::RecordingMessages ui;
    ASSERT_EQ(OpenDataFile(file, recordSize, test::NativePath(Fixture(f.file)), format, ui), 0);
    ASSERT_EQ(file.RecordCount, 4u);
    const bool lines = f.format == RecordFormat::kLine;
    int compared = 0;
    for (const test::Displayed& s : shown) {
      if (s.name == "LENGTH") continue;
      ASSERT_TRUE(file.ReadRecord(static_cast<std::uint64_t>(s.record)));
      // Line sequential records come back padded to the full 63 bytes; the others keep the length
      // the program wrote.
      EXPECT_EQ(file.CurrentLength, lines ? 63u : written[s.record]);
      const CBLITEM& item = analysis->Named(s.name);
      TextBuffer text;
      const int ok = RenderFieldValue(&item, file.RecordBuffer.data(), file.CurrentLength, text, {});
      SCOPED_TRACE("record " + std::to_string(s.record + 1) + " " + s.name + " displayed " + s.value + " rendered " +
                   std::string(text.View()));
      // A field counts as held only if its last byte lies inside the record: one of 10 bytes at
      // offset 50 needs a length of at least 60. A field cut partway is expected to be absent,
      // with the renderer returning 0.
      const bool held = lines || static_cast<std::uint32_t>(item.TypePos) + item.TypeSize <= written[s.record];
      ASSERT_EQ(ok, held ? 1 : 0);
      if (!held) continue;
      const bool isText = (item.TypeFlags & kFlagCharacter) != 0;
      EXPECT_TRUE(test::SameValue(isText ? test::ValueKind::kText : test::ValueKind::kNumber, std::string(text.View()), s.value));
      ++compared;
    }
    // Guards against fields being skipped unnoticed: padding leaves all 24 values to compare,
    // while the short records of the other formats lack 6 of them.
    EXPECT_EQ(compared, lines ? 24 : 18);
  }
}

}  // namespace
}  // namespace rosk
