// The expert main window's button bar and its layout by system kind.
#include <user-interface/shell/expert_main_layout.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <string_view>

namespace kyr710 {
namespace {

using BarKind = BarControlKind;

// These sizes, like the positions in the table below, are in twips. Selector Lefts lie 1545 or
// 1560 apart, so selectors of this width touch or leave a gap of 15; a wider one would run into
// its right-hand neighbour.
constexpr int kSelectorTop = 60;
constexpr int kSelectorWidth = 1545;
constexpr int kSelectorHeight = 540;
// The macro buttons form a grid whose places are written out row by row in the table. Columns are
// 1170 apart, which leaves 30 between buttons, and the second row starts at 480, 15 below the end
// of the first (60 + 405 = 465). A change of size here does not move the buttons.
constexpr int kMacroWidth = 1140;
constexpr int kMacroHeight = 405;
// Three buttons of this width stand edge to edge on the Options page: 7380 + 1050 = 8430, and 8430
// + 1050 = 9480.
constexpr int kWideButton = 1050;
// The window reaches this far beyond its last selector.
constexpr int kRightMargin = 150;
// Neighbouring tube-slider radios overlap by this much once moved.
constexpr int kRadioOverlap = 10;

// Each row gives kind, name, caption, page and Left, then optionally top, width, height and
// visibility; a row that stops earlier takes the defaults of BarControl. A selector's page is the
// page it opens, not its place in the bar: BtnFcs stands fifth and opens page 9. Names are the
// keys by which the layout finds and moves controls, so they must stay unique and match the
// strings used in LayoutExpertMain.
constexpr BarControl kDesignedControls[] = {
    {BarKind::Selector, "BtnMain", "File    ", 0, 90, kSelectorTop, 1550, kSelectorHeight},
    {BarKind::Selector, "BtnAquisation", "Acquire  ", 1, 1635, kSelectorTop, kSelectorWidth,
     kSelectorHeight},
    {BarKind::Selector, "BtnProcess", "Process  ", 2, 3180, kSelectorTop, kSelectorWidth,
     kSelectorHeight},
    {BarKind::Selector, "Btn3D", "3D View  ", 4, 4740, kSelectorTop, kSelectorWidth,
     kSelectorHeight},
    {BarKind::Selector, "BtnFcs", "Analyse TCV ", 9, 6300, kSelectorTop, kSelectorWidth,
     kSelectorHeight},
    {BarKind::Selector, "BtnFcsConfig", "Config TCV  ", 10, 7860, kSelectorTop, kSelectorWidth,
     kSelectorHeight},
    {BarKind::Selector, "BtnMacros", "Macro   ", 8, 9420, kSelectorTop, kSelectorWidth,
     kSelectorHeight},
    {BarKind::Selector, "BtnOptions", "Options  ", 6, 10980, kSelectorTop, kSelectorWidth,
     kSelectorHeight},
    {BarKind::Selector, "BtnMaintain", "Maintain  ", 5, 12540, kSelectorTop, kSelectorWidth,
     kSelectorHeight},
    // Page 0: File.
    {BarKind::Button, "SSNew", "New", 0, 75},
    {BarKind::Button, "SSOpen", "Open", 0, 960},
    {BarKind::Button, "SSSave", "Save", 0, 1845},
    {BarKind::Button, "SSSAveAs", "SaveAs", 0, 2730},
    {BarKind::Button, "SSImport", "Import", 0, 3615},
    {BarKind::Button, "SSExport", "Export", 0, 4500},
    {BarKind::Button, "SSPrint", "Multi Print", 0, 5400},
    {BarKind::Button, "BtnFcsEvaluate", "Open TCV", 0, 7230},
    {BarKind::Button, "SSExit", "Exit", 0, 11640},
    // Page 1: Acquire.
    {BarKind::Button, "CmdLaser", "Laser", 1, 60},
    {BarKind::Button, "CmdMicroConfig2", "Micro", 1, 960},
    {BarKind::Button, "SSTracks", "Config", 1, 1860},
    {BarKind::Button, "SSScan", "Scan", 1, 2760},
    {BarKind::Button, "CmdRoiEdit", "EditROI", 1, 3660},
    {BarKind::Button, "CmdTime", "TimeSeries", 1, 4560},
    {BarKind::Button, "CmdBleach", "EditBleach", 1, 5460},
    {BarKind::Button, "SSTable", "Sta&ge", 1, 6360},
    {BarKind::Button, "CmdCamera", "&Camera", 1, 7260},
    {BarKind::Radio, "RbKyrMode(1)", "VIS", 1, 9870},
    {BarKind::Radio, "RbKyrMode(2)", "TV", 1, 10770},
    {BarKind::Radio, "RbKyrMode(0)", "KYR", 1, 11670},
    // Page 2: Process.
    {BarKind::Button, "CmdCalcAdd", "Add", 2, 60},
    {BarKind::Button, "CmdCalcSubtract", "Subtract", 2, 960},
    {BarKind::Button, "CmdCalcMultiply", "Multiply", 2, 1860},
    {BarKind::Button, "CmdCalcDivide", "Divide", 2, 2760},
    {BarKind::Button, "CmdCalcRatio", "Ratio", 2, 3660},
    {BarKind::Button, "CmdChannelCopy", "Copy", 2, 4560},
    {BarKind::Button, "CmdDuplicateDoc", "Dup", 2, 5460},
    {BarKind::Button, "CmdCalcFilter", "Filter", 2, 6360},
    {BarKind::Button, "CmdCalcContrast", "Contrast", 2, 7260},
    {BarKind::Button, "CmdInterpolate", "Interpolate", 2, 8160},
    {BarKind::Button, "CmdShift", "Shift", 2, 9060},
    {BarKind::Button, "CmdCalcOverlay", "Overlay", 2, 11190, 75, 900, 795, false},
    // Page 3 (no selector): measuring, without actions.
    {BarKind::Button, "CmdMeasHisto", "Histo", 3, 60},
    {BarKind::Button, "CmdMeas25D", "2.5 D", 3, 960},
    {BarKind::Button, "CmdMeasProfile", "Profile", 3, 1860},
    {BarKind::Button, "CmdMeasOrtho", "Ortho", 3, 2760},
    {BarKind::Button, "CmdMeasOverlay", "Overlay", 3, 3660},
    {BarKind::Button, "CmdMeasPointRGB", "PointRGB", 3, 4560},
    // Page 4: 3D View.
    {BarKind::Button, "CmdCalcDepthCod", "DepthCod", 4, 60},
    {BarKind::Button, "CmdCalcProjection", "Projection", 4, 945},
    {BarKind::Button, "CmdCalcStereo", "Stereo", 4, 1830},
    {BarKind::Button, "CmdCalcPidgin", "Pidgin", 4, 2730, 75, 900, 795, false},
    // Page 5: Maintain.
    {BarKind::Button, "CmdPinhole", "Pinhole", 5, 60},
    {BarKind::Button, "CmdObjective", "Objective", 5, 960},
    {BarKind::Button, "CmdAutoBC", "Set Find", 5, 1860},
    {BarKind::Button, "NoodleCalibration", "Spline", 5, 2760},
    {BarKind::Button, "CmdDspStatus", "DSP", 5, 3660},
    {BarKind::Button, "CmdResetData", "DataReset", 5, 4560},
    {BarKind::Button, "ScannerCalibration", "Scanner", 5, 5460},
    {BarKind::Button, "CmdReboot", "Reboot", 5, 7380},
    {BarKind::Button, "CmdGitter", "TestGrid", 5, 8280},
    {BarKind::Button, "CmdTestData", "Parameter", 5, 9180},
    {BarKind::Button, "SSHWAdmin", "Admin", 5, 10080},
    // Page 6: Options.
    {BarKind::Button, "CmdOptExport", "Export RM", 6, 60},
    {BarKind::Button, "CmdGuidedDb", "Load RM", 6, 960},
    {BarKind::Button, "CmdOptReport", "Report", 6, 1860, 75, 900, 795, false},
    {BarKind::Button, "CmdDyeDB", "Dye DB", 6, 2760},
    {BarKind::Button, "SSUser", "Settings", 6, 6480},
    {BarKind::Button, "SSUser2", "KYRSettings", 6, 7380, 75, kWideButton},
    {BarKind::Button, "BtnFcsOptions", "TCVSettings", 6, 8430, 75, kWideButton},
    {BarKind::Button, "BtnFcsColli", "TCV Colli.", 6, 9480, 75, kWideButton},
    // Page 7 (no selector): views, without actions.
    {BarKind::Button, "CmdViewxyview", "XY view", 7, 60},
    {BarKind::Button, "CmdViewSplit", "Split view", 7, 960},
    {BarKind::Button, "CmdViewChannel", "Channel", 7, 1860},
    {BarKind::Button, "CmdViewContrast", "Contrast", 7, 2760},
    {BarKind::Button, "CmdViewAnimate", "Animate", 7, 3660},
    {BarKind::Button, "CmdViewZoom", "Zoom", 7, 4560},
    {BarKind::Button, "CmdViewSlice", "Slice", 7, 5460},
    {BarKind::Button, "CmdViewLUT", "LUT", 7, 6360},
    {BarKind::Button, "CmdViewOrtho", "Ortho", 7, 7260},
    {BarKind::Button, "CmdViewCut", "Cut stack", 7, 8160},
    {BarKind::Button, "CmdViewFull", "Full view", 7, 9060},
    // Page 8: Macro; the sixteen macro buttons in two rows of eight.
    {BarKind::Button, "CmdMacro(0)", "", 8, 60, 60, kMacroWidth, kMacroHeight},
    {BarKind::Button, "CmdMacro(1)", "", 8, 1230, 60, kMacroWidth, kMacroHeight},
    {BarKind::Button, "CmdMacro(2)", "", 8, 2400, 60, kMacroWidth, kMacroHeight},
    {BarKind::Button, "CmdMacro(3)", "", 8, 3570, 60, kMacroWidth, kMacroHeight},
    {BarKind::Button, "CmdMacro(4)", "", 8, 4740, 60, kMacroWidth, kMacroHeight},
    {BarKind::Button, "CmdMacro(5)", "", 8, 5910, 60, kMacroWidth, kMacroHeight},
    {BarKind::Button, "CmdMacro(6)", "", 8, 7080, 60, kMacroWidth, kMacroHeight},
    {BarKind::Button, "CmdMacro(7)", "", 8, 8250, 60, kMacroWidth, kMacroHeight},
    {BarKind::Button, "CmdMacro(8)", "", 8, 60, 480, kMacroWidth, kMacroHeight},
    {BarKind::Button, "CmdMacro(9)", "", 8, 1230, 480, kMacroWidth, kMacroHeight},
    {BarKind::Button, "CmdMacro(10)", "", 8, 2400, 480, kMacroWidth, kMacroHeight},
    {BarKind::Button, "CmdMacro(11)", "", 8, 3570, 480, kMacroWidth, kMacroHeight},
    {BarKind::Button, "CmdMacro(12)", "", 8, 4740, 480, kMacroWidth, kMacroHeight},
    {BarKind::Button, "CmdMacro(13)", "", 8, 5910, 480, kMacroWidth, kMacroHeight},
    {BarKind::Button, "CmdMacro(14)", "", 8, 7080, 480, kMacroWidth, kMacroHeight},
    {BarKind::Button, "CmdMacro(15)", "", 8, 8250, 480, kMacroWidth, kMacroHeight},
    {BarKind::Button, "CmdMacros", "Macro", 8, 9840},
    // Page 9: correlation measurement.
    {BarKind::Button, "BtnFcsAdmin", "Method", 9, 75},
    {BarKind::Button, "BtnFcsAdjust", "Carrier", 9, 990},
    {BarKind::Button, "BtnFcsMeasure", "Measure", 9, 1890},
    {BarKind::Button, "BtnFcsDevelop", "Optimize", 9, 3045},
    {BarKind::Radio, "RbKyrMode(4)", "VIS", 9, 11370},
    {BarKind::Radio, "RbKyrMode(5)", "TCV", 9, 12270},
    {BarKind::Radio, "RbKyrMode(3)", "KYR", 9, 13170},
    // Page 10: correlation configuration.
    {BarKind::Button, "BtnFcsLaser", "Laser", 10, 0},
    {BarKind::Button, "BtnFcsMicro", "Micro", 10, 900},
    {BarKind::Button, "BtnFcsPinhole", "Pinhole", 10, 3030},
    {BarKind::Button, "BtnFcsBeampath", "Beampath", 10, 3930},
    {BarKind::Button, "BtnFcsCarrier", "Carrier", 10, 4830},
};

// Looks a control up by the text of its name and returns its designed row, never a moved position.
// The name must be in the table, because the result of the search is used without a test; a
// control renamed there has to be renamed in the calls below too.
const BarControl& Designed(const char* name) {
    const std::string_view wanted(name);
    const auto* found = std::find_if(std::begin(kDesignedControls), std::end(kDesignedControls),
                                     [&](const BarControl& c) { return wanted == c.name; });
    return *found;
}

// Enters each name in both sets, so that a control which is hidden is also disabled. Names may be
// menu items, which the table does not list, and a name entered twice counts once.
void HideAndDisable(ExpertMainLayout& layout, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        layout.hidden.insert(name);
        layout.disabled.insert(name);
    }
}

} // namespace

// The view refers to constant data that lives as long as the program. It holds the designed places
// only; the moves and hidden names from LayoutExpertMain have to be applied on top.
std::span<const BarControl> ExpertMainBarControls() {
    return kDesignedControls;
}

// Starts from an empty layout and records only the differences from the design, so a control
// without an entry in `lefts` keeps its designed Left. The stage and veltan flags only hide or
// disable, while `combined` decides the positions and the width. The flags are tested
// independently and their effects add up.
ExpertMainLayout LayoutExpertMain(const ExpertSystemKind& kind) {
    ExpertMainLayout layout;
    // This button is only hidden; unlike the names passed to HideAndDisable it does not enter the
    // disabled set.
    if (kind.fixedStage)
        layout.hidden.insert("CmdMicroConfig2");
    // The button and the menu item go together, so that neither stays usable without the other.
    if (kind.veltanLaserModule)
        HideAndDisable(layout, {"CmdBleach", "MnuBleach"});
    if (kind.veltan)
        HideAndDisable(layout, {"CmdOptExport", "CmdGuidedDb"});

    // This refers to the designed row, so maintain.left stays 12540 even when the selector is
    // moved below. Only maintainLeft follows the move.
    const BarControl& maintain = Designed("BtnMaintain");
    const int exitWidth = Designed("SSExit").width;
    // The right edge of the Maintain selector sets the right end of the bar, both for the Exit
    // button and for the window's width.
    int maintainLeft = maintain.left;
    if (kind.combined) {
        // Of the two settings buttons exactly one is taken away: SSUser here, SSUser2 in the other
        // branch.
        HideAndDisable(layout, {"SSUser"});
        layout.userOpCaption = "KYR Settings";
        // Puts the right edge of Exit level with the right edge of the Maintain selector, at 12540
        // + 1545 = 14085.
        layout.lefts["SSExit"] = maintainLeft + maintain.width - exitWidth;
        // The acquisition page's radios line up with their twins on the correlation page.
        layout.lefts["RbKyrMode(1)"] = Designed("RbKyrMode(4)").left;
        // The indices do not run in step between the two pages: 1 pairs with 4, 2 with 5 and 0
        // with 3. The radio with index 2 thus moves from 10770 to 12270.
        layout.lefts["RbKyrMode(2)"] = Designed("RbKyrMode(5)").left;
        layout.lefts["RbKyrMode(0)"] = Designed("RbKyrMode(3)").left;
    } else {
        // Without the correlation unit its buttons on the File and Options pages go, together with
        // the menu entries that belong to them.
        HideAndDisable(layout, {"SSUser2", "BtnFcsColli", "BtnFcsOptions", "BtnFcsEvaluate",
                                "MnuFcsOpenREsults", "MnuFCSColli", "spaceFcs1"});
        // The two correlation selectors leave a gap that the last three close.
        const int macrosLeft = Designed("BtnMacros").left;
        // Each of the three selectors moves left by two places of 1560, that is by 3120: Macro
        // from 9420 to 6300, Options from 10980 to 7860 and Maintain from 12540 to 9420.
        layout.lefts["BtnMacros"] = Designed("BtnFcs").left;
        layout.lefts["BtnOptions"] = Designed("BtnFcsConfig").left;
        // maintainLeft has to change here as well, because the Exit position and the window's
        // width are worked out from it afterwards.
        layout.lefts["BtnMaintain"] = maintainLeft = macrosLeft;
        // The right edge is now 9420 + 1545 = 10965, and Exit ends there.
        const int exitLeft = maintainLeft + maintain.width - exitWidth;
        layout.lefts["SSExit"] = exitLeft;
        // Exit, the Macro button and the last radio can share one Left because they are on
        // different pages (0, 8 and 1).
        layout.lefts["CmdMacros"] = exitLeft;
        layout.lefts["RbKyrMode(0)"] = exitLeft;
        // The radios are placed from right to left, each from the Left of the one before. Taking
        // 10 off the width lets the right edge of this radio reach 10 past the Left of its
        // right-hand neighbour.
        const int tvLeft = exitLeft - (Designed("RbKyrMode(2)").width - kRadioOverlap);
        layout.lefts["RbKyrMode(2)"] = tvLeft;
        layout.lefts["RbKyrMode(1)"] = tvLeft - (Designed("RbKyrMode(1)").width - kRadioOverlap);
        // The places of these two selectors are now taken by Macro and Options, so they must not
        // stay visible. Hiding them does not affect the lookups above, which read the design
        // table.
        HideAndDisable(layout, {"MnuFcsAcquire", "MnuFcsConfig", "BtnFcs", "BtnFcsConfig"});
        // This menu item is hidden without being disabled.
        layout.hidden.insert("MnuFCSSettings");
    }
    // Uses the moved Left, so the window shrinks with the bar: 12540 + 1545 + 150 = 14235 for a
    // combined system, 9420 + 1545 + 150 = 11115 otherwise.
    layout.width = maintainLeft + maintain.width + kRightMargin;
    return layout;
}

// Gives 655 without the button bar and 655 + 945 + 675 = 2275 with it. The parentheses matter: the
// tick adds the page and the radio frame together or neither.
int ExpertMainHeight(bool toolBarTicked) {
    return kPageTop + (toolBarTicked ? kPageHeight + kRadioFrameHeight : 0);
}

} // namespace kyr710
