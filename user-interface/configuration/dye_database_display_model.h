// The rules of the window "Dye database": the rows of the system's dye table as the window lists
// them (the dye's name and its two excitation and two emission ranges in nm) and where the list
// and the Close button go when the window is resized. The dyes are read through the automation
// server's dye table (IKyr7.OpenFluorescenceDatabase); a record the table does not confirm is
// left out, a range end the table holds outside 0..100000 nm shows as not set.
// User-interface thread only.
#pragma once

#include <user-interface/shell/shell_state.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kyr710 {

// The one selection the window asks the dye table for.
inline constexpr const char* kDyeSelection = "Select * FROM [Fluorescence]";
inline constexpr std::array<const char*, 5> kDyeColumns = {"Fluorochrome", "Ex1 [nm]", "Ex2 [nm]",
                                                           "Em1 [nm]", "Em2 [nm]"};

struct DyeRow {
    std::string name;
    // "Ex1 [nm]", "Ex2 [nm]", "Em1 [nm]", "Em2 [nm]".
    std::array<std::string, 4> ranges;
};

// "488-510", "488", "-510" or "" for the range ends from and to (0: not set).
std::string DyeRangeText(std::int32_t from, std::int32_t to);

// The dye table's rows in the order the table delivers them. An automation error ends the
// reading: the rows read until then are returned.
std::vector<DyeRow> ReadDyeRows(const ShellState& state);

// The list's and the button's places, in twips, measured at load.
struct DyeWindowGaps {
    int rightGap = 1110; // form width - right edge of the list
    int topGap = 120;    // top of the list
    int closeGap = 915;  // form width - left edge of the Close button
};

struct DyeWindowLayout {
    int listWidth = 0;
    int listHeight = 0;
    int closeLeft = 0;
};

// Where the list and the button go for a form of `width` (outer) and `scaleWidth`,
// `scaleHeight` (inner), all in twips; the list keeps its size when the new one would not be
// positive (a form smaller than the gaps).
DyeWindowLayout DyeWindowResize(const DyeWindowGaps& gaps, int width, int scaleWidth,
                                int scaleHeight, int listWidth, int listHeight);

} // namespace kyr710
