// The Scan Control form as designed, in twips: its size, where a shown page stands and where the
// hidden ones wait, the column of scan buttons with their captions and tops; and an objective's
// name as the fixed-stage radios show it.
#pragma once

#include <span>
#include <string>

namespace kyr710 {

inline constexpr int kScanControlWidth = 6600;
inline constexpr int kScanControlHeight = 9915;
inline constexpr int kScanPageLeft = 120;
inline constexpr int kScanPageTop = 1350;
inline constexpr int kHiddenScanPageLeft = 8000;
inline constexpr int kScanButtonLeft = 5610;
inline constexpr int kScanButtonSide = 780;

struct ScanButtonDesign {
    const char* name;
    const char* caption;
    int top;
};

// Top to bottom; "CmdRun" and "CmdFinish" share one place.
std::span<const ScanButtonDesign> ScanButtonDesigns();
const ScanButtonDesign& ScanButtonDesignOf(const char* name);

// "Empty Position" and "Empty position" stay; any other name loses its position word, the text
// up to and including its first blank (a name without a blank stays whole).
std::string StripObjectivePosition(const std::string& name);

} // namespace kyr710
