// Which commands are enabled around an analysis: one table, applied as a
// whole for each of the four states.
#pragma once

#include <array>
#include <span>

namespace rosk {

enum class CommandState : int { Initial = 0, Analysing = 1, Analysed = 2, DataOpen = 3 };

enum class Enable : char { Keep, On, Off };

enum class ElementKind : char {
  TopMenu,       // a menu-bar entry, by position
  FileMenuItem,  // an item of the File menu, by position
  MenuCommand,   // a menu item, by command identifier
  ToolbarButton, // a toolbar button, by command identifier
};

struct CommandStateRow {
  ElementKind kind;
  int id;  // position or command identifier
  std::array<Enable, 4> state;
};

// Rows in the order they are applied.
std::span<const CommandStateRow> CommandStateTable();

// What the table says of one element in one state (Keep when it names none).
Enable CommandEnablement(ElementKind kind, int id, CommandState state);

}  // namespace rosk
