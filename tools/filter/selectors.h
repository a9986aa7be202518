// The start form's wheel selectors CmdNr(0) to CmdNr(17) as data: caption, mode frame, position
// rows, the offered list their rows show, and the list the favourite-list editor groups them
// under; and the filter types of the seven offered lists.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace filterdb {

inline constexpr int kSelectorCount = 18;
inline constexpr int kModeCount = 3;
inline constexpr int kRowsPerMode = 8;
inline constexpr int kRowCount = kModeCount * kRowsPerMode;

struct SelectorInfo {
    std::string_view caption; // as designed; set-ups may relabel 9 and 10
    int mode;                 // mode frame 0 emission filters, 1 stand, 2 beam splitters
    int offeredList;          // k of the list its rows offer
    int favouriteList;        // k the favourite-list editor files it under; 0: none
    bool hiddenInDesign;
};

inline constexpr std::array<SelectorInfo, kSelectorCount> kSelectors{{
    {"1", 0, 1, 1, false},
    {"2", 0, 1, 1, false},
    {"3", 0, 1, 1, false},
    {"4", 0, 1, 1, false},
    {"M", 0, 2, 2, false},
    {"1", 1, 3, 3, false},
    {"2", 1, 4, 4, false},
    {"3", 1, 5, 5, false},
    {"4", 1, 5, 5, false},
    {"HFT", 2, 6, 6, false},
    {"NFT1", 2, 7, 7, false},
    {"NFT2", 2, 7, 7, false},
    {"NFT3", 2, 7, 7, false},
    {"MBS", 2, 6, 0, true},
    {"DBS", 2, 7, 0, true},
    {"FCS_1", 0, 1, 0, true},
    {"FCS_2", 0, 1, 0, true},
    {"FCS_M", 0, 1, 0, true},
}};

inline const SelectorInfo& Selector(int index) {
    return kSelectors.at(static_cast<std::size_t>(index));
}
// The first position row of a mode frame.
constexpr int BaseRow(int mode) {
    return mode * kRowsPerMode;
}

// The mode frames' captions, also those of the mode selectors RbMode(0) to RbMode(2).
inline constexpr std::array<std::string_view, kModeCount> kModeCaptions{
    "Emission Filters", "Filter Cubes Stand", "Beam Splitters Kyr"};

// The "Type" values of the offered list k (index k - 1).
inline constexpr std::array<std::array<std::string_view, 3>, 7> kOfferedTypes{{
    {"BP", "LP", "KP"},
    {"NF", "", ""},
    {"FW1", "", ""},
    {"FW2", "", ""},
    {"FW3", "", ""},
    {"HFT", "NT", ""},
    {"NFT", "", ""},
}};

// The offered list whose types hold `type` exactly, or 0.
int OfferedListOfType(std::string_view type);

// The wheel group of the favourite-list editor and the new-filter form for the mode frame
// `editMode` and its current selector: the offered list k (1 to 7) whose types the group lists,
// or 0 for a selector of another frame or of no group (13 to 17).
int WheelGroup(int editMode, int selector);
// The "Type" codes of group k; empty for 0.
std::span<const std::string_view> GroupTypes(int k);
bool IsGroupType(int k, std::string_view type);

} // namespace filterdb
