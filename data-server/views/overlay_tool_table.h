// The drawing tools of the overlay bar: which tool code each button of the tool group gives the
// overlay, in the order the buttons are tested.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace ostra {

class COverlayDialogBar;

struct OverlayToolButton {
    std::int32_t button;
    std::int32_t tool;
};

inline constexpr std::array<OverlayToolButton, 13> kOverlayToolButtons{{
    {1016, 1},  // "Selection mode"
    {1019, 2},  // "Closed polyline drawing mode"
    {1020, 3},  // "Open polyline drawing mode"
    {1022, 4},  // "Closed free shape curve drawing mode"
    {1023, 5},  // "Open  free shape curve drawing mode"
    {1025, 6},  // "Closed arrow drawing mode"
    {1026, 7},  // "Open arrow drawing mode"
    {1024, 8},  // "Ellipse  drawing mode"
    {1021, 9},  // "Circle drawing mode"
    {1018, 10}, // "Rectangle drawing mode"
    {1017, 11}, // "Line drawing mode"
    {1034, 14}, // "Scale bar drawing mode"
    {1383, 16}, // "Palette drawing mode"
}};

// No button of the group down: no tool.
inline constexpr std::int32_t kNoOverlayTool = 0;

// The tool codes the bar's buttons give, in table order: one per button that is down, and
// kNoOverlayTool last when none of the group is down.
std::vector<std::int32_t> OverlayToolsDown(const COverlayDialogBar& bar);

// Whether `id` is one of the commands that choose a tool (the group and multi draw).
bool IsOverlayToolCommand(std::int32_t id);

} // namespace ostra
