// The roughness and volume parameters of the topography window's image panes as a table of six
// rows and eight columns (gap, roughness label, value, unit, gap, volume label, value, unit), and
// as the text "Copy parameters to clipboard" puts on the clipboard.
#pragma once

#include <data-server/analysis/topography/topography_roughness.h>

#include <array>
#include <string>

namespace ostra {

inline constexpr int kTopographyParameterRows = 6;
inline constexpr int kTopographyParameterColumns = 8;

struct TopographyParameterTable {
    std::array<std::array<std::string, kTopographyParameterColumns>, kTopographyParameterRows>
        cells;
    // The roughness columns 1-3 while "Roughn." is down, the volume columns 5-7 while "Volume"
    // is down, the first gap when either is and the middle gap when both are.
    std::array<bool, kTopographyParameterColumns> shown{};
    // Value columns are right-aligned, the others left-aligned.
    static bool RightAligned(int column) { return column == 2 || column == 6; }
};

// The table of parameters `p` and the developed area ratio `rdr`; lengths in metres.
TopographyParameterTable MakeTopographyParameterTable(const TopographyRoughness& p, double rdr,
                                                      bool roughness, bool volume);
// Six lines of the shown groups, each group label TAB value TAB unit, a TAB between the groups,
// each line ended by CR LF; empty when neither group is shown.
std::string TopographyParametersText(const TopographyParameterTable& table);

} // namespace ostra
