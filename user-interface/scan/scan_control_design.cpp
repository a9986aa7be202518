// The Scan Control form's design table and the objective captions of a fixed stage.
#include <user-interface/scan/scan_control_design.h>

#include <algorithm>
#include <iterator>
#include <string_view>

namespace kyr710 {
namespace {

// Tops advance by 780, the side of a button, apart from the shared place at 4800 and the gap
// before "CmdCutLine". That last top, 10650, lies below the form's designed height of 9915.
constexpr ScanButtonDesign kButtons[] = {
    {"Close", "Close", 120},           {"SSNew", "New", 900},
    {"CmdAutoBC", "Find", 1680},       {"CmdFastXY", "Fast XY", 2460},
    {"CmdSingleScan", "Single", 3240}, {"CmdStop", "Stop", 4020},
    {"CmdRun", "Cont.", 4800},         {"CmdFinish", "Finish", 4800},
    {"CmdXYScan", "XYscan", 5580},     {"CmdXYConti", "XYcont", 6360},
    {"CmdLineSel", "Line Sel", 7140},  {"CmdRange", "Range ", 7920},
    {"CmdCutLine", "Cutline", 10650},
};

} // namespace

std::span<const ScanButtonDesign> ScanButtonDesigns() {
    return kButtons;
}

const ScanButtonDesign& ScanButtonDesignOf(const char* name) {
    const std::string_view wanted(name);
    // The name must be one of the table's, because the search result is dereferenced directly. The
    // comparison is by characters, not by pointer.
    return *std::find_if(std::begin(kButtons), std::end(kButtons),
                         [&](const ScanButtonDesign& b) { return wanted == b.name; });
}

std::string StripObjectivePosition(const std::string& name) {
    // Tested before the cut, which would otherwise leave "Position" alone.
    if (name == "Empty Position" || name == "Empty position")
        return name;
    // "1 Plan 20x" becomes "Plan 20x"; later blanks stay.
    const std::size_t blank = name.find(' ');
    return blank == std::string::npos ? name : name.substr(blank + 1);
}

} // namespace kyr710
