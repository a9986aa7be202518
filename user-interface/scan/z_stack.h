// ZStack: the arithmetic of the Scan Control form's z-stack page, without widgets. It holds the
// page's sliders as values with limits (slice counts, intervals, current slice, the fine z drive's
// calibration), reads and writes the current recording's FramesPerStack, FrameSpacing and
// Sample0Z, moves the focus drive, drives the fine z drive and the image windows' range
// selection, and keeps the first and last marks (ShellState::scan). The form shows the sliders
// after each step and hands it the user's changes.
//
// Invariants kept: stack size = (FramesPerStack - 1) x FrameSpacing; current slice k (1 based)
// and Sample0Z = (k - 1) x interval; the image windows' range: lower = current position -
// (k - 1) x interval, upper = lower + (n - 1) x interval. No step divides by a slice count of one
// or an interval of 0. Values it writes are compared first: a refresh writes nothing the
// recording already holds. User-interface thread only.
#pragma once

#include <user-interface/shell/shell_state.h>
#include <user-interface/shell/tools.h>

#include <array>
#include <cstdint>

namespace kyr710 {

// A slider's value within its limits; a resolution of 1 keeps whole numbers (halves to even).
struct ZSlider {
    double value = 0;
    double min = 0;
    double max = 0;
    double step = 1;
    double resolution = 0;
    void Set(double v);
    void SetMin(double m);
    void SetMax(double m);
    void SetRange(double low, double high);
};

enum class ZPage : std::uint8_t { Sectioning = 0, MarkFirstLast = 1, FineZ = 2 };
enum class ZMove : std::uint8_t { First, Mid, Last };

class ZStack {
public:
    ZStack(ShellState& state, Tools& tools);

    // ---- the page's sliders, as designed until the run-time limits apply ----
    std::array<ZSlider, 3> numberZ; // SlNumberZ(0..2)
    ZSlider interval0;              // SlIntervallZ(0)
    ZSlider interval2;              // SlIntervallZ(2)
    ZSlider current;                // SlCurrentZ
    ZSlider zdrCalibration;         // SlZdrStageCorr
    ZSlider refraction;             // SlRefractionCorrection
    // The offset of the current slice handed to the last range scan.
    double rangeCurrentOffset = 0;

    int Page() const { return m_state.scan.zTabIndex; }
    bool FineZMode() const { return m_state.scan.zStackWithFineZ; }

    // ---- values ----
    double GetZInterval() const;
    std::int32_t GetZSliceCount() const;
    double GetZdrMaxScanSize();
    bool FocusSelected();
    bool ZdrSelected();

    // ---- the procedures ----
    void SetZInterval(double x);
    void SetZSliceCount(double x);
    void SetCurrentSliceOffset(double x);
    void IntervalFromMarks();
    void SliceCountFromMarks();
    // Marks that coincide get the last one a stack's height above: (slices + 1) x the interval's
    // lower limit.
    void SeparateMarks();
    void SetIntervalLimits();
    void DisplayInterval();
    void DisplayCurrentSlice();
    // The page's values from the recording, the recording's within the sliders' limits, and the
    // image windows' range to match.
    void DisplayZStack();
    // The range drawn in an image window changed; `scanning`: only the refresh.
    void CalculateNewZRange(bool scanning);

    // ---- the user's changes; `scanning` refuses those refused while a scan runs ----
    void OnSliceCount(int i, double value, bool scanning);
    void OnInterval(int i, double value, bool scanning);
    void OnCurrentSlice(double value);
    void CenterCurrentSlice();
    void SameRatio();
    void MarkFirst();
    void MarkLast();
    void OnZdrCalibration(double value, bool scanning);
    void OnRefraction(double value);
    void Leveling();
    // The tab taken; false when refused (the tab goes back to Page()).
    bool ChangePage(int page, bool scanning);
    // The focus moved to a slice; false without a focus drive.
    bool Move(ZMove move);
    // The on-the-fly option set: its limits, interval and slice count (before and after the
    // form's mode logic).
    void OnTheFly(bool on);
    void ApplyOnTheFly();

private:
    double FrameSpacing();
    std::int32_t FramesPerStack();
    double Sample0Z();
    void PutFrameSpacing(double value);
    void PutFramesPerStack(std::int32_t value);
    void PutSample0Z(double value);
    double FocusPosition();
    double Selected(const platform::MemberInfo& row);
    void Select(const platform::MemberInfo& row, double value);
    double SmallestIntervalLimit() const;

    ShellState& m_state;
    Tools& m_tools;
    // The stack size the on-the-fly option keeps.
    double m_onTheFlySize = 0;
};

} // namespace kyr710
