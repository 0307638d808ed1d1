// Which commands the menu bar and the main toolbar offer in each state of the
// program: one table, applied as a whole by the window layer.
#pragma once

#include <span>

namespace rosk::layout {

enum CommandState : int { kStateInitial = 0, kStateAnalysing = 1, kStateAnalysed = 2, kStateDataOpen = 3 };

enum class Availability : signed char { Keep = -1, Off = 0, On = 1 };

enum class Target : unsigned char {
  TopMenu,      // a menu-bar entry, by position
  FileItem,     // an item of the File menu, by position
  MenuCommand,  // a menu item, by command id
  ToolButton,   // a main toolbar button, by command id
};

struct AvailabilityRule {
  Target target;
  int key;  // position or command id
  Availability inState[4];
};

std::span<const AvailabilityRule> CommandStateRules();

}  // namespace rosk::layout
