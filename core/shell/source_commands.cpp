/*
 * Makes the decisions behind the source commands without touching a window or the source list:
 * callers pass in the data and act on the result. Positions count from zero. The text functions
 * accept lists whose last entry has no separator after it.
 */
#include "shell/source_commands.h"

#include "shell/command_ids.h"
#include "text/cp932.h"

namespace rosk {

std::vector<std::string> ParseNamesList(std::string_view block) {
  std::vector<std::string> names;
  std::size_t at = 0;
  while (at < block.size()) {
    std::size_t end = block.find('\0', at);
    if (end == std::string_view::npos) end = block.size();
    // "a\0b\0\0" gives "a" and "b"; whatever follows the empty name is not read. A last name
    // without its NUL runs to the end of the block.
    if (end == at) break;  // the empty name
    names.emplace_back(block.substr(at, end - at));
    at = end + 1;
  }
  return names;
}

SourceMove PlanSourceMove(MoveDirection direction, int selected, int count) {
  constexpr const char* kReady = "ﾚﾃﾞｨ";
  if (direction == MoveDirection::kUp) {
    if (selected > 0) return {true, selected - 1, selected - 1, kReady};
    return {false, selected, selected, kMsgNoMoveUp};
  }
  // With a count of 3, position 1 moves to 2, and position 2 is refused with both positions left
  // at 2.
  if (selected < count - 1) return {true, selected + 1, selected + 1, kReady};
  return {false, selected, selected, kMsgNoMoveDown};
}

std::string OpenDialogStart(const CBLSRC* first, std::string_view defaultFolder) {
  if (first != nullptr && first->SourceKind == kSourceFile) return first->Path;
  if (first != nullptr && first->SourceKind == kSourceForm) return first->Label;
  // Typed code has no file to start from: the default folder serves.
  if (defaultFolder.empty()) return {};
  std::string start(defaultFolder);
  // A folder with no backslash at all gives npos, which also differs from the last index, so one
  // is added. "C:\src" becomes "C:\src\*.cob" and "C:\" becomes "C:\*.cob". The folder is not
  // empty here, so size() - 1 cannot wrap.
  if (cp932::LastAsciiAt(start, '\\') != start.size() - 1) start += '\\';
  return start + "*.cob";
}

bool ChangesSourceList(int command) {
  // A new command that alters the source list needs a case here, since an unlisted one reports
  // false.
  switch (command) {
    case cmd::kEditSource:
    case cmd::kNewAnalysis:
    case cmd::kOpenSource:
    case cmd::kSourceUp:
    case cmd::kSourceDown:
    case cmd::kSourceRemove:
    case cmd::kSourceRemoveAll:
    case cmd::kRefreshSources:
    case cmd::kOpenSelectedSource:
    case cmd::kPaste:
    case cmd::kPasteShiftInsert:
      return true;
    default:
      return false;
  }
}

FileFilter CobolSourceFilter(std::string_view cobolExtensions) {
  std::string pattern;
  std::size_t at = 0;
  while (at <= cobolExtensions.size()) {
    std::size_t end = cobolExtensions.find(';', at);
    if (end == std::string_view::npos) end = cobolExtensions.size();
    std::string_view entry = cobolExtensions.substr(at, end - at);
    while (!entry.empty() && (entry.front() == ' ' || entry.front() == '\t')) entry.remove_prefix(1);
    while (!entry.empty() && (entry.back() == ' ' || entry.back() == '\t')) entry.remove_suffix(1);
    if (!entry.empty() && entry.front() == '.') entry.remove_prefix(1);
    // A pattern character would make the filter show other files, or none.
    if (!entry.empty() && entry.find_first_of("*?;|") == std::string_view::npos) {
      const std::string item = "*." + std::string(entry);
      // The separators on both sides make this a test for a whole item: "*.cb" is not mistaken for
      // part of "*.cbl". Letter case counts, so "cob" and "COB" are both kept.
      if ((";" + pattern + ";").find(";" + item + ";") == std::string::npos)
        pattern += (pattern.empty() ? "" : ";") + item;
    }
    at = end + 1;
  }
  // The default list must hold at least one usable entry, or this call would repeat without end.
  if (pattern.empty()) return CobolSourceFilter(kDefaultCobolExtensions);
  // The setting ".cob; cbl" gives the pattern "*.cob;*.cbl", which also appears in the label.
  return FileFilter{"COBOLｿｰｽﾌｧｲﾙ (" + pattern + ")", pattern};
}

}  // namespace rosk
