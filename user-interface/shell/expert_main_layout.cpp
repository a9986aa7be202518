// The expert main window's button bar and its layout by system kind.
#include <user-interface/shell/expert_main_layout.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <string_view>

namespace kyr710 {
namespace {

using K = BarControlKind;

constexpr int kSelectorTop = 60;
constexpr int kSelectorWidth = 1545;
constexpr int kSelectorHeight = 540;
constexpr int kMacroWidth = 1140;
constexpr int kMacroHeight = 405;
constexpr int kWideButton = 1050;
// The window reaches this far beyond its last selector.
constexpr int kRightMargin = 150;
// Neighbouring tube-slider radios overlap by this much once moved.
constexpr int kRadioOverlap = 10;

constexpr BarControl kDesignedControls[] = {
    {K::Selector, "BtnMain", "File    ", 0, 90, kSelectorTop, 1550, kSelectorHeight},
    {K::Selector, "BtnAquisation", "Acquire  ", 1, 1635, kSelectorTop, kSelectorWidth,
     kSelectorHeight},
    {K::Selector, "BtnProcess", "Process  ", 2, 3180, kSelectorTop, kSelectorWidth,
     kSelectorHeight},
    {K::Selector, "Btn3D", "3D View  ", 4, 4740, kSelectorTop, kSelectorWidth, kSelectorHeight},
    {K::Selector, "BtnFcs", "Analyse TCV ", 9, 6300, kSelectorTop, kSelectorWidth, kSelectorHeight},
    {K::Selector, "BtnFcsConfig", "Config TCV  ", 10, 7860, kSelectorTop, kSelectorWidth,
     kSelectorHeight},
    {K::Selector, "BtnMacros", "Macro   ", 8, 9420, kSelectorTop, kSelectorWidth, kSelectorHeight},
    {K::Selector, "BtnOptions", "Options  ", 6, 10980, kSelectorTop, kSelectorWidth,
     kSelectorHeight},
    {K::Selector, "BtnMaintain", "Maintain  ", 5, 12540, kSelectorTop, kSelectorWidth,
     kSelectorHeight},
    // Page 0: File.
    {K::Button, "SSNew", "New", 0, 75},
    {K::Button, "SSOpen", "Open", 0, 960},
    {K::Button, "SSSave", "Save", 0, 1845},
    {K::Button, "SSSAveAs", "SaveAs", 0, 2730},
    {K::Button, "SSImport", "Import", 0, 3615},
    {K::Button, "SSExport", "Export", 0, 4500},
    {K::Button, "SSPrint", "Multi Print", 0, 5400},
    {K::Button, "BtnFcsEvaluate", "Open TCV", 0, 7230},
    {K::Button, "SSExit", "Exit", 0, 11640},
    // Page 1: Acquire.
    {K::Button, "CmdLaser", "Laser", 1, 60},
    {K::Button, "CmdMicroConfig2", "Micro", 1, 960},
    {K::Button, "SSTracks", "Config", 1, 1860},
    {K::Button, "SSScan", "Scan", 1, 2760},
    {K::Button, "CmdRoiEdit", "EditROI", 1, 3660},
    {K::Button, "CmdTime", "TimeSeries", 1, 4560},
    {K::Button, "CmdBleach", "EditBleach", 1, 5460},
    {K::Button, "SSTable", "Sta&ge", 1, 6360},
    {K::Button, "CmdCamera", "&Camera", 1, 7260},
    {K::Radio, "RbKyrMode(1)", "VIS", 1, 9870},
    {K::Radio, "RbKyrMode(2)", "TV", 1, 10770},
    {K::Radio, "RbKyrMode(0)", "KYR", 1, 11670},
    // Page 2: Process.
    {K::Button, "CmdCalcAdd", "Add", 2, 60},
    {K::Button, "CmdCalcSubtract", "Subtract", 2, 960},
    {K::Button, "CmdCalcMultiply", "Multiply", 2, 1860},
    {K::Button, "CmdCalcDivide", "Divide", 2, 2760},
    {K::Button, "CmdCalcRatio", "Ratio", 2, 3660},
    {K::Button, "CmdChannelCopy", "Copy", 2, 4560},
    {K::Button, "CmdDuplicateDoc", "Dup", 2, 5460},
    {K::Button, "CmdCalcFilter", "Filter", 2, 6360},
    {K::Button, "CmdCalcContrast", "Contrast", 2, 7260},
    {K::Button, "CmdInterpolate", "Interpolate", 2, 8160},
    {K::Button, "CmdShift", "Shift", 2, 9060},
    {K::Button, "CmdCalcOverlay", "Overlay", 2, 11190, 75, 900, 795, false},
    // Page 3 (no selector): measuring, without actions.
    {K::Button, "CmdMeasHisto", "Histo", 3, 60},
    {K::Button, "CmdMeas25D", "2.5 D", 3, 960},
    {K::Button, "CmdMeasProfile", "Profile", 3, 1860},
    {K::Button, "CmdMeasOrtho", "Ortho", 3, 2760},
    {K::Button, "CmdMeasOverlay", "Overlay", 3, 3660},
    {K::Button, "CmdMeasPointRGB", "PointRGB", 3, 4560},
    // Page 4: 3D View.
    {K::Button, "CmdCalcDepthCod", "DepthCod", 4, 60},
    {K::Button, "CmdCalcProjection", "Projection", 4, 945},
    {K::Button, "CmdCalcStereo", "Stereo", 4, 1830},
    {K::Button, "CmdCalcPidgin", "Pidgin", 4, 2730, 75, 900, 795, false},
    // Page 5: Maintain.
    {K::Button, "CmdPinhole", "Pinhole", 5, 60},
    {K::Button, "CmdObjective", "Objective", 5, 960},
    {K::Button, "CmdAutoBC", "Set Find", 5, 1860},
    {K::Button, "NoodleCalibration", "Spline", 5, 2760},
    {K::Button, "CmdDspStatus", "DSP", 5, 3660},
    {K::Button, "CmdResetData", "DataReset", 5, 4560},
    {K::Button, "ScannerCalibration", "Scanner", 5, 5460},
    {K::Button, "CmdReboot", "Reboot", 5, 7380},
    {K::Button, "CmdGitter", "TestGrid", 5, 8280},
    {K::Button, "CmdTestData", "Parameter", 5, 9180},
    {K::Button, "SSHWAdmin", "Admin", 5, 10080},
    // Page 6: Options.
    {K::Button, "CmdOptExport", "Export RM", 6, 60},
    {K::Button, "CmdGuidedDb", "Load RM", 6, 960},
    {K::Button, "CmdOptReport", "Report", 6, 1860, 75, 900, 795, false},
    {K::Button, "CmdDyeDB", "Dye DB", 6, 2760},
    {K::Button, "SSUser", "Settings", 6, 6480},
    {K::Button, "SSUser2", "KYRSettings", 6, 7380, 75, kWideButton},
    {K::Button, "BtnFcsOptions", "TCVSettings", 6, 8430, 75, kWideButton},
    {K::Button, "BtnFcsColli", "TCV Colli.", 6, 9480, 75, kWideButton},
    // Page 7 (no selector): views, without actions.
    {K::Button, "CmdViewxyview", "XY view", 7, 60},
    {K::Button, "CmdViewSplit", "Split view", 7, 960},
    {K::Button, "CmdViewChannel", "Channel", 7, 1860},
    {K::Button, "CmdViewContrast", "Contrast", 7, 2760},
    {K::Button, "CmdViewAnimate", "Animate", 7, 3660},
    {K::Button, "CmdViewZoom", "Zoom", 7, 4560},
    {K::Button, "CmdViewSlice", "Slice", 7, 5460},
    {K::Button, "CmdViewLUT", "LUT", 7, 6360},
    {K::Button, "CmdViewOrtho", "Ortho", 7, 7260},
    {K::Button, "CmdViewCut", "Cut stack", 7, 8160},
    {K::Button, "CmdViewFull", "Full view", 7, 9060},
    // Page 8: Macro; the sixteen macro buttons in two rows of eight.
    {K::Button, "CmdMacro(0)", "", 8, 60, 60, kMacroWidth, kMacroHeight},
    {K::Button, "CmdMacro(1)", "", 8, 1230, 60, kMacroWidth, kMacroHeight},
    {K::Button, "CmdMacro(2)", "", 8, 2400, 60, kMacroWidth, kMacroHeight},
    {K::Button, "CmdMacro(3)", "", 8, 3570, 60, kMacroWidth, kMacroHeight},
    {K::Button, "CmdMacro(4)", "", 8, 4740, 60, kMacroWidth, kMacroHeight},
    {K::Button, "CmdMacro(5)", "", 8, 5910, 60, kMacroWidth, kMacroHeight},
    {K::Button, "CmdMacro(6)", "", 8, 7080, 60, kMacroWidth, kMacroHeight},
    {K::Button, "CmdMacro(7)", "", 8, 8250, 60, kMacroWidth, kMacroHeight},
    {K::Button, "CmdMacro(8)", "", 8, 60, 480, kMacroWidth, kMacroHeight},
    {K::Button, "CmdMacro(9)", "", 8, 1230, 480, kMacroWidth, kMacroHeight},
    {K::Button, "CmdMacro(10)", "", 8, 2400, 480, kMacroWidth, kMacroHeight},
    {K::Button, "CmdMacro(11)", "", 8, 3570, 480, kMacroWidth, kMacroHeight},
    {K::Button, "CmdMacro(12)", "", 8, 4740, 480, kMacroWidth, kMacroHeight},
    {K::Button, "CmdMacro(13)", "", 8, 5910, 480, kMacroWidth, kMacroHeight},
    {K::Button, "CmdMacro(14)", "", 8, 7080, 480, kMacroWidth, kMacroHeight},
    {K::Button, "CmdMacro(15)", "", 8, 8250, 480, kMacroWidth, kMacroHeight},
    {K::Button, "CmdMacros", "Macro", 8, 9840},
    // Page 9: correlation measurement.
    {K::Button, "BtnFcsAdmin", "Method", 9, 75},
    {K::Button, "BtnFcsAdjust", "Carrier", 9, 990},
    {K::Button, "BtnFcsMeasure", "Measure", 9, 1890},
    {K::Button, "BtnFcsDevelop", "Optimize", 9, 3045},
    {K::Radio, "RbKyrMode(4)", "VIS", 9, 11370},
    {K::Radio, "RbKyrMode(5)", "TCV", 9, 12270},
    {K::Radio, "RbKyrMode(3)", "KYR", 9, 13170},
    // Page 10: correlation configuration.
    {K::Button, "BtnFcsLaser", "Laser", 10, 0},
    {K::Button, "BtnFcsMicro", "Micro", 10, 900},
    {K::Button, "BtnFcsPinhole", "Pinhole", 10, 3030},
    {K::Button, "BtnFcsBeampath", "Beampath", 10, 3930},
    {K::Button, "BtnFcsCarrier", "Carrier", 10, 4830},
};

const BarControl& Designed(const char* name) {
    const std::string_view wanted(name);
    const auto* found = std::find_if(std::begin(kDesignedControls), std::end(kDesignedControls),
                                     [&](const BarControl& c) { return wanted == c.name; });
    return *found;
}

void HideAndDisable(ExpertMainLayout& layout, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        layout.hidden.insert(name);
        layout.disabled.insert(name);
    }
}

} // namespace

std::span<const BarControl> ExpertMainBarControls() {
    return kDesignedControls;
}

ExpertMainLayout LayoutExpertMain(const ExpertSystemKind& kind) {
    ExpertMainLayout layout;
    if (kind.fixedStage)
        layout.hidden.insert("CmdMicroConfig2");
    if (kind.veltanLaserModule)
        HideAndDisable(layout, {"CmdBleach", "MnuBleach"});
    if (kind.veltan)
        HideAndDisable(layout, {"CmdOptExport", "CmdGuidedDb"});

    const BarControl& maintain = Designed("BtnMaintain");
    const int exitWidth = Designed("SSExit").width;
    int maintainLeft = maintain.left;
    if (kind.combined) {
        HideAndDisable(layout, {"SSUser"});
        layout.userOpCaption = "KYR Settings";
        layout.lefts["SSExit"] = maintainLeft + maintain.width - exitWidth;
        // The acquisition page's radios line up with their twins on the correlation page.
        layout.lefts["RbKyrMode(1)"] = Designed("RbKyrMode(4)").left;
        layout.lefts["RbKyrMode(2)"] = Designed("RbKyrMode(5)").left;
        layout.lefts["RbKyrMode(0)"] = Designed("RbKyrMode(3)").left;
    } else {
        HideAndDisable(layout, {"SSUser2", "BtnFcsColli", "BtnFcsOptions", "BtnFcsEvaluate",
                                "MnuFcsOpenREsults", "MnuFCSColli", "spaceFcs1"});
        // The two correlation selectors leave a gap that the last three close.
        const int macrosLeft = Designed("BtnMacros").left;
        layout.lefts["BtnMacros"] = Designed("BtnFcs").left;
        layout.lefts["BtnOptions"] = Designed("BtnFcsConfig").left;
        layout.lefts["BtnMaintain"] = maintainLeft = macrosLeft;
        const int exitLeft = maintainLeft + maintain.width - exitWidth;
        layout.lefts["SSExit"] = exitLeft;
        layout.lefts["CmdMacros"] = exitLeft;
        layout.lefts["RbKyrMode(0)"] = exitLeft;
        const int tvLeft = exitLeft - (Designed("RbKyrMode(2)").width - kRadioOverlap);
        layout.lefts["RbKyrMode(2)"] = tvLeft;
        layout.lefts["RbKyrMode(1)"] = tvLeft - (Designed("RbKyrMode(1)").width - kRadioOverlap);
        HideAndDisable(layout, {"MnuFcsAcquire", "MnuFcsConfig", "BtnFcs", "BtnFcsConfig"});
        layout.hidden.insert("MnuFCSSettings");
    }
    layout.width = maintainLeft + maintain.width + kRightMargin;
    return layout;
}

int ExpertMainHeight(bool toolBarTicked) {
    return kPageTop + (toolBarTicked ? kPageHeight + kRadioFrameHeight : 0);
}

} // namespace kyr710
