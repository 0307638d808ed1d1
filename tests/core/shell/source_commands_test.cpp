/*
 * Checks the logic behind the source list commands: splitting the open dialog's block of names,
 * planning a move up or down, choosing where the dialog starts and which filter it shows, and
 * telling which commands change the list. It also covers taking text from a clipboard block of
 * known size. The functions get their input as arguments, so no dialog, window or clipboard is
 * needed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/cbl_records.h"
#include "shell/clipboard_text.h"
#include "shell/command_ids.h"
#include "shell/source_commands.h"
#include "text/cp932.h"

namespace rosk {
namespace {

using namespace std::string_literals;
using Names = std::vector<std::string>;

TEST(NamesList, AFolderWithNamesASinglePathAndBrokenBlocks) {
  struct Case {
    const char* what;
    // This has to be a std::string, filled from literals with the s suffix: a plain C string would
    // end at the first NUL, and the names behind it would be lost.
    std::string block;
    Names names;
  };
  const Case cases[] = {
      {"a multiple choice", "C:\\src\0a.cbl\0b.cpy\0c.smd\0\0"s, {"C:\\src", "a.cbl", "b.cpy", "c.smd"}},
      {"a single choice", "C:\\src\\a.cbl\0\0"s, {"C:\\src\\a.cbl"}},
      {"empty first name", "\0a.cbl\0\0"s, {}},
      {"nothing", ""s, {}},
      {"no final empty name", "C:\\src\0a.cbl\0"s, {"C:\\src", "a.cbl"}},
      {"no terminator at all", "C:\\src\\a.cbl"s, {"C:\\src\\a.cbl"}},
      {"what follows the empty name is not read", "a\0\0b\0\0"s, {"a"}},
      {"Japanese names", "C:\\帳票\0顧客.cpy\0\0"s, {"C:\\帳票", "顧客.cpy"}},
  };
  // A folder followed by names and a single full path come back in the same flat list; the number
  // of entries tells them apart.
  for (const Case& c : cases) EXPECT_EQ(ParseNamesList(c.block), c.names) << c.what;
}

TEST(SourceMove, FirstUpAndLastDownStayWhereTheyAre) {
  struct Case {
    MoveDirection direction;
    int selected, count;
    bool moves;
    int other, after;
    std::string status;
  };
  // A move names the row to swap with and the row selected afterwards, which are the same: up from
  // 2 gives 1 and 1. At either end the selection stays and the status explains why.
  const Case cases[] = {
      {MoveDirection::kUp, 1, 3, true, 0, 0, "ﾚﾃﾞｨ"},
      {MoveDirection::kUp, 2, 3, true, 1, 1, "ﾚﾃﾞｨ"},
      {MoveDirection::kUp, 0, 3, false, 0, 0, kMsgNoMoveUp},
      {MoveDirection::kDown, 0, 3, true, 1, 1, "ﾚﾃﾞｨ"},
      {MoveDirection::kDown, 1, 2, false, 1, 1, kMsgNoMoveDown},
      {MoveDirection::kDown, 2, 3, false, 2, 2, kMsgNoMoveDown},
  };
  for (const Case& c : cases) {
    const SourceMove m = PlanSourceMove(c.direction, c.selected, c.count);
    SCOPED_TRACE(std::to_string(c.selected) + " of " + std::to_string(c.count));
    EXPECT_EQ(m.moves, c.moves);
    // When nothing moves, other has no meaning and its value in the table is only a filler.
    if (m.moves) {
      EXPECT_EQ(m.other, c.other);
    }
    EXPECT_EQ(m.selected, c.after);
    EXPECT_EQ(m.status, c.status);
  }
}

CBLSRC Source(std::uint64_t kind, const char* path, const char* label) {
  CBLSRC s{};
  s.SourceKind = kind;
  cp932::CopyField(s.Path, path);
  cp932::CopyField(s.Label, label);
  return s;
}

TEST(OpenDialogStart, TheFirstSourcesFileElseTheDefaultFolder) {
  const CBLSRC cobol = Source(kSourceFile, "C:\\src\\a.cbl", "");
  const CBLSRC form = Source(kSourceForm, "C:\\tmp\\RoskTmp.1\\RK1.tmp", "C:\\forms\\x.smd");
  // The label of typed code is a text for display, so it must not be taken as a path the way a
  // form's label is.
  const CBLSRC typed = Source(kSourceEdited, "", "編集されたソースコード");
  EXPECT_EQ(OpenDialogStart(&cobol, "D:\\cob"), "C:\\src\\a.cbl");
  EXPECT_EQ(OpenDialogStart(&form, "D:\\cob"), "C:\\forms\\x.smd") << "the definition, not the generated file";
  EXPECT_EQ(OpenDialogStart(&typed, "D:\\cob"), "D:\\cob\\*.cob") << "typed code names no file";
  // The folder already ends in a backslash, and no second one may be added.
  EXPECT_EQ(OpenDialogStart(nullptr, "D:\\cob\\"), "D:\\cob\\*.cob");
  EXPECT_EQ(OpenDialogStart(nullptr, "D:\\ソ"), "D:\\ソ\\*.cob") << "a trail byte is no backslash";
  // An empty default folder gives an empty start and not "\*.cob", which would point to the root
  // of the drive.
  EXPECT_EQ(OpenDialogStart(nullptr, ""), "");
}

TEST(SourceListChanges, OnlyTheCommandsThatTouchTheListWaitForTheWorker) {
  for (int id : {cmd::kEditSource, cmd::kNewAnalysis, cmd::kOpenSource, cmd::kSourceUp, cmd::kSourceDown,
                 cmd::kSourceRemove, cmd::kSourceRemoveAll, cmd::kRefreshSources, cmd::kOpenSelectedSource, cmd::kPaste,
                 cmd::kPasteShiftInsert})
    EXPECT_TRUE(ChangesSourceList(id)) << id;
  for (int id : {cmd::kCancel, cmd::kStartAnalysis, cmd::kExit, cmd::kCopy, cmd::kSearch, cmd::kTabSources,
                 cmd::kNextRecord, cmd::kOpenDataFile, cmd::kToggleOutput})
    EXPECT_FALSE(ChangesSourceList(id)) << id;
}

TEST(ClipboardText, EndsAtTheTerminatorOrTheBlocksEnd) {
  // sizeof counts the bytes behind the terminator too, as a clipboard block may be larger than its
  // text.
  const char terminated[] = "01 A PIC X.\0garbage";
  EXPECT_EQ(TextInBlock(terminated, sizeof terminated), "01 A PIC X.");
  const char unterminated[] = {'0', '1', ' ', 'A'};
  EXPECT_EQ(TextInBlock(unterminated, sizeof unterminated), "01 A") << "not one byte past the block";
  EXPECT_EQ(TextInBlock(unterminated, 0), "");
  // The type is spelled out because it cannot be deduced from nullptr. A null block gives an empty
  // text even with a size above zero.
  EXPECT_EQ(TextInBlock<char>(nullptr, 10), "");
  const char16_t wide[] = {u'0', u'1', u'X'};
  // The size is in bytes: three characters take 6, and with 5 only two whole ones remain.
  EXPECT_EQ(TextInBlock(wide, sizeof wide), u"01X");
  EXPECT_EQ(TextInBlock(wide, sizeof wide - 1), u"01") << "half a character is no character";
}

// The open dialog's first filter shows every COBOL source the setting
// names, copybooks included; blanks, periods, duplicates and pattern
// characters in the setting do not leak into it.
TEST(SourceFilter, TheFirstFilterFollowsTheCobolExtensions) {
  const FileFilter standard = CobolSourceFilter(kDefaultCobolExtensions);
  EXPECT_EQ(standard.pattern, "*.cbl;*.cob;*.cobol;*.cpy;*.pco");
  EXPECT_EQ(standard.label, "COBOLｿｰｽﾌｧｲﾙ (*.cbl;*.cob;*.cobol;*.cpy;*.pco)");
  // Blanks are trimmed on both sides here, unlike in HasCobolExtension, where a trailing blank
  // stays part of the entry. The second cpy and the empty entries drop out, and the order of first
  // appearance is kept.
  EXPECT_EQ(CobolSourceFilter(" .cpy; cbl ;cpy;;").pattern, "*.cpy;*.cbl");
  // An entry with a pattern character is dropped whole: "c*" does not become "c".
  EXPECT_EQ(CobolSourceFilter("c*;x|y;cob").pattern, "*.cob");
  EXPECT_EQ(CobolSourceFilter("").pattern, standard.pattern) << "an empty setting still shows COBOL sources";
}

}  // namespace
}  // namespace rosk
