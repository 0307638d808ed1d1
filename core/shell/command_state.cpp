/*
 * Holds the enablement of menus and toolbar buttons as one constant table, with a row per element
 * and a column per state. Callers either walk all the rows or ask for a single element.
 */
#include "shell/command_state.h"

#include "shell/command_ids.h"

namespace rosk {

namespace {

// One-letter names keep the table's columns aligned. K leaves an element as it was, so its look
// then depends on the state before.
constexpr Enable K = Enable::Keep;
constexpr Enable E = Enable::On;
constexpr Enable G = Enable::Off;

//                                                      Initial Analysing Analysed DataOpen
constexpr CommandStateRow kRows[] = {
    {ElementKind::TopMenu, 0, {E, G, E, E}},
    {ElementKind::TopMenu, 1, {E, G, E, E}},
    {ElementKind::TopMenu, 3, {E, G, E, E}},
    {ElementKind::TopMenu, 2, {E, G, E, K}},
    {ElementKind::TopMenu, 4, {E, G, E, K}},
    {ElementKind::FileMenuItem, 4, {G, K, E, K}},
    {ElementKind::FileMenuItem, 5, {G, K, E, K}},
    {ElementKind::MenuCommand, cmd::kCopy, {G, G, E, E}},
    {ElementKind::MenuCommand, cmd::kSearch, {G, G, E, E}},
    {ElementKind::MenuCommand, cmd::kTabData, {G, G, G, E}},
    {ElementKind::MenuCommand, cmd::kExportDataCsv, {G, G, G, E}},  // needs an open data file
    {ElementKind::MenuCommand, cmd::kExportDataXlsx, {G, G, G, E}},
    {ElementKind::ToolbarButton, cmd::kNewAnalysis, {E, G, E, E}},
    {ElementKind::ToolbarButton, cmd::kOpenSource, {E, G, E, E}},
    {ElementKind::ToolbarButton, cmd::kStartAnalysis, {E, G, E, E}},
    {ElementKind::ToolbarButton, cmd::kOpenDataFile, {G, G, E, E}},
    {ElementKind::ToolbarButton, cmd::kSearch, {G, G, E, E}},
};

}  // namespace

std::span<const CommandStateRow> CommandStateTable() { return kRows; }

// The state's number is the column index, so CommandState and the columns must keep the same
// order. Kind and id must both match, since kSearch has a menu row and a toolbar row.
Enable CommandEnablement(ElementKind kind, int id, CommandState state) {
  for (const CommandStateRow& row : kRows)
    if (row.kind == kind && row.id == id) return row.state[static_cast<int>(state)];
  return Enable::Keep;
}

}  // namespace rosk
