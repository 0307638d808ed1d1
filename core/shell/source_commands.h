// The rules of the commands that change the registered sources, without
// windows: the names an open dialog hands over, moving a source, where the
// open dialog starts, and which commands must wait while a worker reads the
// source list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/cbl_records.h"

namespace rosk {

// The names of a names list: each name ends with a NUL and an empty name ends
// the list (a multiple choice of the open dialog: the folder, then the file
// names; a single choice: one full path). A block that lacks its terminators
// ends at its last byte.
std::vector<std::string> ParseNamesList(std::string_view block);

enum class MoveDirection { kUp, kDown };

struct SourceMove {
  bool moves;          // the selected source trades places with `other`
  int other;           // the OrderNo it trades with
  int selected;        // the OrderNo to select afterwards
  const char* status;  // the status text
};

// Moving the source numbered `selected` of `count` sources one place.
SourceMove PlanSourceMove(MoveDirection direction, int selected, int count);

// The open dialog's first file name: the first source's path (a FORM
// source's definition file), so the dialog opens in its folder; without a
// file source, "*.cob" in the default folder; else nothing.
std::string OpenDialogStart(const CBLSRC* first, std::string_view defaultFolder);

// The open dialog's first filter: every COBOL source the program takes, by
// the CobolExtension setting ("cbl;cob;cobol;cpy;pco" by default), so
// copybooks show without changing the filter.
struct FileFilter {
  std::string label;    // "COBOLｿｰｽﾌｧｲﾙ (*.cbl;*.cob;*.cobol;*.cpy;*.pco)"
  std::string pattern;  // "*.cbl;*.cob;*.cobol;*.cpy;*.pco"
};
FileFilter CobolSourceFilter(std::string_view cobolExtensions);
inline constexpr const char* kDefaultCobolExtensions = "cbl;cob;cobol;cpy;pco";

// Commands that add, remove, reorder or reload sources. While an analysis
// worker exists they are refused with kMsgSourceListBusy: the worker reads
// the list without a lock.
bool ChangesSourceList(int command);
inline constexpr const char* kMsgSourceListBusy = "解析中なのでソース一覧の変更は受付けられません";

// The texts of the commands, shared by the program and its tests.
inline constexpr const char* kMsgNoMoveUp = "これ以上上には移動できません";
inline constexpr const char* kMsgNoMoveDown = "これ以上下には移動できません";

}  // namespace rosk
