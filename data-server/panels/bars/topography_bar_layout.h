// The layout of the topography bar: a left column of section and row labels beside a right
// column of strips, sliders and fields under the title. The iso-line rows share the place of the
// scaling strip and the 3-D rows; spare height is split between the middle and the foot.
#pragma once

#include <data-server/panels/controls/control_geometry.h>

#include <array>

namespace ostra {

// Rows of a slider and a field, top to bottom.
enum class TopographyRow : int {
    Distance,
    ZThreshold,
    FillLevel,
    IsoDistance,
    IsoOffset,
    Position
};
inline constexpr int kTopographyRowCount = 6;

struct TopographyBarSizes {
    ControlSize title;
    std::array<ControlSize, 15> labels{}; // by TopographyLabel
    std::array<ControlSize, 9> strips{};  // by TopographyStrip
    ControlSize slider;
    ControlSize edit;
};

struct TopographyBarLayout {
    ControlSize size;
    ControlRect title;
    std::array<ControlRect, 15> labels{};
    std::array<ControlRect, 9> strips{};
    std::array<ControlRect, kTopographyRowCount> sliders{};
    std::array<ControlRect, kTopographyRowCount> edits{};
};

// The area the display's preview takes, with its margin: it only widens the bar.
inline constexpr int kTopographyReservedWidth = 136;

TopographyBarLayout LayOutTopographyBar(const TopographyBarSizes& sizes, int minWidth,
                                        int minHeight);

} // namespace ostra
