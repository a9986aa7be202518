// Step 3's rules without its window (ExperimentWizzardZ, "Image Stack Setup"): the z-stack of the
// current recording, its slice count (FramesPerStack), interval (FrameSpacing) and the offset of
// the focus position from the first slice (Sample0Z). Chosen once at load, the step works in one
// of two modes:
//  - marks: "Mark First " and "Mark Last " take two focus positions; the count follows from the
//    marks and the interval, the interval from the marks and the count; "Fast Z Line" switches a
//    line method to on-the-fly z-scanning and back to exactly the interval and count before;
//  - hyperfine ("Hyperfine Z Sectioning", the method's special mode is the fine z-drive step
//    mode and a fine z-drive is selected): the interval on its own slider, the extent dragged in
//    an xz image ("Line Sel", "Range ") that the step turns into count, reference slice and
//    Sample0Z, the current-position marker moving the focus drive.
// It also starts the scans and shows the optical-slice display: per acquiring channel its
// z-resolution as two bars one interval apart, in twips of the drawing area.
//
// Rules beyond the plain reading of the step:
//  - marks closer than (count + 1) x 0.1 µm: the last mark moves above the first to that
//    distance;
//  - positions, counts and intervals that arrive from the xz image's drags are refused when they
//    are not finite or (counts, intervals) not above 0; a count is bounded to 1..300 slices;
//  - a range selection without an xz image to take it is skipped, the step goes on;
//  - more than ten acquiring channels: the first ten are drawn and the scale says "10 of n".
//
// The slider handlers and the focus display end silently at their first failed call; the other
// procedures raise what the server raised, for the window's guard or the engine's dispatch.
// User-interface thread only.
#pragma once

#include <user-interface/guided/guided_tracks.h>
#include <user-interface/guided/method_steps.h>
#include <user-interface/scan/z_stack.h>
#include <user-interface/shell/event_forms.h>
#include <user-interface/shell/glob_fkt.h>
#include <user-interface/shell/shell_state.h>

#include <platform/automation/dispatch.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kyr710 {

class Blende;
class ScanFkt;
class Tools;
struct GuideState;

// The slice-count slider's range, whole slices.
inline constexpr double kStackSlicesMin = 1;
inline constexpr double kStackSlicesMax = 300;
// The drawing area of the optical-slice display (ZDisplayFrame), twips.
inline constexpr int kSliceDisplayWidth = 5040;
inline constexpr int kSliceDisplayHeight = 1800;
inline constexpr const char* kRangeExceedTitle = "Range exceed !";
inline constexpr const char* kMarksCaption = "Mark First/Last";
inline constexpr const char* kHyperfineCaption = "Hyperfine Z Sectioning";

// One column of the display: both bars share left, width and height; tops differ by one interval.
struct StackBarView {
    int left = 0;
    int width = 0;
    int height = 0;
    int upperTop = 0; // ShapeTop
    int lowerTop = 0; // ShapeBottom
    ChannelColour colour = 0;
    std::string resolution; // ZResDescription, "0.0 µm"
};

struct ImageStackView {
    bool hyperfine = false;
    std::string frameCaption; // Frame1
    std::string scanSize;     // LScanSize
    std::string focus;        // LPosZInfo
    ZSlider slices{1, kStackSlicesMin, kStackSlicesMax, 5, 1};
    double slicesPage = 10;
    // The interval slider: its value as code sets it (the window's drag keeps to `resolution`).
    ZSlider interval{1, 0.1, 200, 1, 0};
    double intervalPage = 10;
    double intervalResolution = 0.05;
    std::string intervalText; // LIntervalZ1
    std::string markFirst;    // LMArkFirstPos
    std::string markLast;     // LMArkLastPos
    bool fastZEnabled = false;
    bool fastZOn = false;
    std::vector<StackBarView> bars; // at most ten
    std::string scale;              // LScale; empty: nothing drawn
    ScanTypeView scanType;
};

class ImageStackModel {
public:
    ImageStackModel(ShellState& state, GuideState& guide, Tools& tools, ScanFkt& scan,
                    Blende& blende, ISystemStateSelection& systemState);

    const ImageStackView& View() const { return m_view; }
    double MarkFirst() const { return m_markFirst; }
    double MarkLast() const { return m_markLast; }
    double ReferenceSlice() const { return m_referenceSlice; }
    double RangeCurrentPosition() const { return m_rangeCurrentPosition; }

    // The form's load: icons, the method's scan mode and slice count, the mode, the display and
    // the initial marks around the focus.
    void Load();
    // A person's changes of the two sliders.
    void SliceCountChanged(double value);
    void IntervalChanged(double value);
    void MarkFirstClicked();
    void MarkLastClicked();
    void FastZLine(bool on);
    // "Start": one stack with the settings.
    void Start();
    void StopScan();
    void XYScan();
    void XYContinuous();
    void NewImage();
    void StageDialog();
    void LineSelect();
    void Range();
    // "Next >>", before the step engine goes on: the stage dialog hidden, the method's scan mode.
    void BeforeNext();

    // ---- what the step engine calls by name ----
    void Update(const FullEvent& event);
    void CalculateNewLineScan();
    void CalculateNewCutLine();
    void CalculateNewZRange();

    // ---- the step's own procedures ----
    void CalculateZDisplay();
    void DisplayScanSize();
    void PrepareForMarkFirstLastScan();

private:
    bool MethodIsLineLike();
    bool IsScanning();
    bool FocusSelected();
    double FocusPosition();
    double GetZdrMaxScanSize();
    void DisplayFocusPosition();
    void DisplayMarks();
    void SetSliceCount(double count);
    void SetSliceInterval(double interval);
    void SetupStackMode();
    void FitSliceCountToMarks();
    void SetOnTheFlyIntervalLimits();
    void ApplyFastZLine();
    void RecentreRange();
    void SetSlices(double count);
    std::string SpecialName(std::int32_t mode);
    // The xz image's range selection: nothing when it cannot be read, and a write without an
    // image to take it is skipped.
    std::optional<double> Selected(const platform::MemberInfo& row);
    void Select(const platform::MemberInfo& row, double value);

    ShellState& m_state;
    GuideState& m_guide;
    Tools& m_tools;
    ScanFkt& m_scan;
    Blende& m_blende;
    ISystemStateSelection& m_systemState;
    ImageStackView m_view;
    double m_markFirst = 0;
    double m_markLast = 0;
    double m_referenceSlice = 1;
    double m_rangeCurrentPosition = 0;
    double m_savedInterval = 0;
    std::int32_t m_savedSliceCount = 1;
};

} // namespace kyr710
