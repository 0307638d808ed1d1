/*
 * Fixed table of which menu entries and toolbar buttons are on, off or left alone in each program
 * state. CommandStateRules hands it out as a view of static data.
 */
#include "layout/command_state.h"

namespace rosk::layout {

namespace {

constexpr Availability K = Availability::Keep;
constexpr Availability O = Availability::Off;
constexpr Availability I = Availability::On;

// The columns follow the CommandState values 0 to 3, so their order must stay: 40050 is On only in
// the last, kStateDataOpen. Id 40007 has two rows because a rule covers one target.
constexpr AvailabilityRule kRules[] = {
    //                          Initial Analysing Analysed DataOpen
    {Target::TopMenu, 0, {I, O, I, I}},
    {Target::TopMenu, 1, {I, O, I, I}},
    {Target::TopMenu, 3, {I, O, I, I}},
    {Target::TopMenu, 2, {I, O, I, K}},
    {Target::TopMenu, 4, {I, O, I, K}},
    {Target::FileItem, 4, {O, K, I, K}},
    {Target::FileItem, 5, {O, K, I, K}},
    {Target::MenuCommand, 40079, {O, O, I, I}},
    {Target::MenuCommand, 40007, {O, O, I, I}},
    {Target::MenuCommand, 40050, {O, O, O, I}},
    {Target::ToolButton, 40012, {I, O, I, I}},
    {Target::ToolButton, 40015, {I, O, I, I}},
    {Target::ToolButton, 40014, {I, O, I, I}},
    {Target::ToolButton, 40134, {O, O, I, I}},
    {Target::ToolButton, 40007, {O, O, I, I}},
};

}  // namespace

std::span<const AvailabilityRule> CommandStateRules() { return kRules; }

}  // namespace rosk::layout
