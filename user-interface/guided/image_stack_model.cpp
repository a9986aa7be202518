// Step 3's rules: the two modes, slices and interval, marks, the xz range, the scans and the
// optical-slice display.
#include <user-interface/guided/image_stack_model.h>

#include <user-interface/guided/glob_guide.h>
#include <user-interface/guided/step_actions.h>
#include <user-interface/scan/blende.h>
#include <user-interface/scan/optical_slice_layout.h>
#include <user-interface/scan/scan_fkt.h>
#include <user-interface/scan/slice_channels.h>
#include <user-interface/shell/late_call.h>
#include <user-interface/shell/tools.h>

#include <automation/interface/kyr7_rows.h>
#include <automation/interface/kyr7vba_event_numbers.h>
#include <automation/interface/mavik_objective_object_rows.h>
#include <automation/interface/mavik_scancontrol_object_rows.h>
#include <automation/interface/mavik_z_object_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

#include <platform/base/vb.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7;
using kyr7vba::IMavikObjectiveRevolver;
using kyr7vba::IOstraRecording;
using Focus = kyr7vba::IMavikFocus;
using Zdr = kyr7vba::IMavikZdr;
using ImageStackModelR = IOstraRecording;

// Two positions that differ by no more than this count as equal, so rounding on the way through
// the server is not taken for a drag in CalculateNewZRange.
constexpr double kMoved = 0.001;
// A recorded spacing below this is not divided by; SetupStackMode then takes slice 1 as the
// reference slice.
constexpr double kSmallestUsedInterval = 0.001;
// Least distance between the marks for each slice, used by FitSliceCountToMarks.
constexpr double kMarkSpacingPerSlice = 0.1;
constexpr double kMillimetre = 1000;
// Taken off before rounding in CalculateNewZRange when the upper edge was dragged, so the
// reference slice goes up only from a fraction of about 0.9: 3.8 gives 3, 3.95 gives 4.
constexpr double kUpperEdgeShift = 0.4;

// The interval slider's limits per mode: minimum, maximum, arrow and page step, resolution.
struct IntervalLimits {
    double min, max, step, page, resolution;
};
constexpr IntervalLimits kHyperfineInterval{0.005, 10, 0.05, 0.5, 0.005};
constexpr IntervalLimits kMarksInterval{0.1, 200, 1, 10, 0.05};
// Both the lower limit and the resolution of the interval while the on-the-fly mode is on; the
// other limits of the marks mode stay.
constexpr double kOnTheFlyIntervalMin = 0.0001;

// Update redraws the optical-slice display for events with these object names. The comparison is
// exact, case included.
constexpr std::string_view kRedrawingNames[] = {"OBJREV",          "DataAcquire", "TrackAcquire",
                                                "RatioTrack1",     "RatioTrack2", "RatioChannel1",
                                                "RatioChannel2",   "AotfAcquire", "DetectionFilter",
                                                "PinholeDiameter", "LaserAcquire"};

std::string Microns(double value, const char* pattern) {
    return platform::vb::Format(value, pattern) + " \u00b5m";
}

int Twips(double value) {
    return static_cast<int>(std::lround(value));
}

// False for zero, negative, infinite and NaN values, so a value that passes can be divided by.
bool Positive(double value) {
    return std::isfinite(value) && value > 0;
}

} // namespace

ImageStackModel::ImageStackModel(ShellState& state, GuideState& guide, Tools& tools, ScanFkt& scan,
                                 Blende& blende, ISystemStateSelection& systemState)
    : m_state(state), m_guide(guide), m_tools(tools), m_scan(scan), m_blende(blende),
      m_systemState(systemState) {}

bool ImageStackModel::MethodIsLineLike() {
    // The namespace qualifier is needed: inside the class the plain name finds this member, which
    // takes no arguments, and the call would not compile.
    return kyr710::MethodIsLineLike(m_scan, m_guide.method);
}

std::string ImageStackModel::SpecialName(std::int32_t mode) {
    return m_scan.SpecialModeName(mode);
}

// Without a scan control proxy the answer is false, so callers go on as if idle.
bool ImageStackModel::IsScanning() {
    const Object& scancontrol = m_state.proxy(HardwareProxy::Scancontrol);
    return scancontrol && Call<kyr7vba::IMavikScancontrol::IsScanning>(scancontrol);
}

bool ImageStackModel::FocusSelected() {
    const Object& focus = m_state.proxy(HardwareProxy::Focus);
    return focus && Call<Focus::IsSelected>(focus);
}

double ImageStackModel::FocusPosition() {
    return Call<Focus::Position>(m_state.proxy(HardwareProxy::Focus));
}

// The answer is 0 without a selected Zdr. The callers compare a stack size with it, so 0 makes
// every size above 0 too large.
double ImageStackModel::GetZdrMaxScanSize() {
    const Object& zdr = m_state.proxy(HardwareProxy::Zdr);
    if (!zdr || !Call<Zdr::IsSelected>(zdr))
        return 0;
    return Call<Zdr::GetMaxScanSize>(zdr);
}

// Reads one selection property of the application. A failed call, a value that is no number and a
// non-finite one all come back as nothing, so callers need a single test before they calculate.
std::optional<double> ImageStackModel::Selected(const platform::MemberInfo& row) {
    try {
        const double value = CallMember(m_state.kyr7, row, {}).toR8().valueOr(NAN);
        return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
    } catch (const platform::DispatchException&) {
        return std::nullopt;
    }
}

// Counterpart of Selected: a non-finite value is not written and a failed write ends silently. A
// caller that builds on the written value therefore reads it back with Selected first.
void ImageStackModel::Select(const platform::MemberInfo& row, double value) {
    if (!std::isfinite(value))
        return;
    (void)EndsSilently([&] { PutMember(m_state.kyr7, row, platform::Variant(value)); });
}

void ImageStackModel::SetSlices(double count) {
    // Banker's rounding takes halves to the even neighbour: 10.5 becomes 10 and 11.5 becomes 12.
    m_view.slices.Set(platform::vb::bankersRound(count));
}

// ---- load and mode ------------------------------------------------------------------------

void ImageStackModel::Load() {
    m_view.scanType = StepScanType(m_scan, m_guide);
    const Object& recording = m_state.recording;
    // Scan mode and frame count go into the recording first, because SetupStackMode reads the
    // count back from there and derives the slices, marks and reference slice from it.
    Put<ImageStackModelR::ScanMode>(recording, m_guide.method.scanMode);
    Put<ImageStackModelR::FramesPerStack>(recording, m_guide.method.framesPerStack);
    DisplayFocusPosition();
    SetupStackMode();
    CalculateZDisplay();
    const double focus = FocusPosition();
    const double interval = m_view.interval.value;
    // Replaces the marks that SetupStackMode set, so that they lie on the first and last slice.
    // With the focus at 50, interval 2, 10 slices and reference slice 6 they become 50 - 2 * 5 =
    // 40 and 50 + 2 * 4 = 58, which is 9 intervals apart.
    m_markFirst = focus - interval * (m_referenceSlice - 1);
    m_markLast = focus + interval * (m_view.slices.value - m_referenceSlice);
    m_view.markFirst = Microns(m_markFirst, "0.00");
    m_view.markLast = Microns(m_markLast, "0.00");
}

void ImageStackModel::SetupStackMode() {
    const Object& recording = m_state.recording;
    SetSlices(Call<ImageStackModelR::FramesPerStack>(recording));
    const Object& zdr = m_state.proxy(HardwareProxy::Zdr);
    // The hyperfine mode needs both the method's z-scanner mode and a selected Zdr. With either
    // absent the step works with marks and the focus.
    m_view.hyperfine = m_guide.method.specialScanMode == SpecialName(scan_mode::kZScanner) && zdr &&
                       Call<Zdr::IsSelected>(zdr);
    ZSlider& interval = m_view.interval;
    const IntervalLimits& limits = m_view.hyperfine ? kHyperfineInterval : kMarksInterval;
    // The range is set before the value, so that the recording's spacing meets the limits of the
    // mode now in force.
    interval.SetRange(limits.min, limits.max);
    interval.step = limits.step;
    m_view.intervalPage = limits.page;
    m_view.intervalResolution = limits.resolution;
    interval.Set(Call<ImageStackModelR::FrameSpacing>(recording));
    const double slices = m_view.slices.value;
    if (m_view.hyperfine) {
        // A stack larger than the scanner's range keeps its slices and gets a smaller interval:
        // 101 slices at 2 µm in a range of 100 µm go down to 1 µm. One slice has size 0, so the
        // division by slices - 1 is not reached with a zero divisor for a range of 0 or more.
        const double largest = GetZdrMaxScanSize();
        if ((slices - 1) * interval.value > largest)
            interval.Set(largest / (slices - 1));
        m_view.frameCaption = kHyperfineCaption;
        m_view.fastZEnabled = false;
    } else {
        m_view.intervalText = Microns(interval.value, "0.00");
        m_view.frameCaption = kMarksCaption;
        const double focus = FocusPosition();
        const double spacing = Call<ImageStackModelR::FrameSpacing>(recording);
        const double frames = Call<ImageStackModelR::FramesPerStack>(recording);
        // The marks are laid evenly around the focus, a full spacing per frame: focus 50, spacing
        // 2 and 10 frames give 40 and 60, and Sample0Z becomes 10. They must be set before
        // ApplyFastZLine, which derives the on-the-fly slice count from their distance.
        m_markFirst = focus - spacing * frames / 2;
        m_markLast = m_markFirst + spacing * frames;
        Put<ImageStackModelR::Sample0Z>(recording, focus - m_markFirst);
        m_view.fastZEnabled = false;
        if (MethodIsLineLike()) {
            m_view.fastZEnabled = true;
            // Saved before ApplyFastZLine runs, because with the fast mode off that method puts
            // exactly these two values back into the sliders.
            m_savedInterval = interval.value;
            m_savedSliceCount = static_cast<std::int32_t>(platform::vb::bankersRound(slices));
            m_state.scan.onTheFlyMode =
                m_guide.method.specialScanMode == SpecialName(scan_mode::kOnTheFly);
            m_view.fastZOn = m_state.scan.onTheFlyMode;
            ApplyFastZLine();
        }
    }
    Put<ImageStackModelR::FrameSpacing>(recording, interval.value);
    const double spacing = Call<ImageStackModelR::FrameSpacing>(recording);
    // The reference slice is the 1-based slice at the current position, and may be fractional:
    // Sample0Z 10 at spacing 2 gives slice 6, five intervals above the first. The spacing is read
    // back from the recording, so both numbers come from the same source.
    m_referenceSlice = spacing >= kSmallestUsedInterval
                           ? Call<ImageStackModelR::Sample0Z>(recording) / spacing + 1
                           : 1;
    // The range drawn in the xz image, centred on the current position.
    if (const std::optional<double> current = Selected(IKyr7::SelectedCurrentPosition)) {
        // Ten slices at 2 µm span 18 µm, so the edges go 9 µm to either side of the current
        // position. The upper edge is set from the lower one as read back, which keeps the span
        // even if the lower edge did not land where it was asked to.
        const double span = interval.value * (m_view.slices.value - 1);
        Select(IKyr7::SelectedLowerPosition, *current - span / 2);
        if (const std::optional<double> lower = Selected(IKyr7::SelectedLowerPosition))
            Select(IKyr7::SelectedUpperPosition, *lower + span);
    }
}

// Follows the shared on-the-fly flag, not the check box, so the flag must be set before the call.
void ImageStackModel::SetOnTheFlyIntervalLimits() {
    ZSlider& interval = m_view.interval;
    if (m_state.scan.onTheFlyMode) {
        interval.SetMin(kOnTheFlyIntervalMin);
        m_view.intervalResolution = kOnTheFlyIntervalMin;
    } else {
        interval.SetMin(kMarksInterval.min);
        m_view.intervalResolution = kMarksInterval.resolution;
    }
}

// ---- slices, interval, marks ----------------------------------------------------------------

void ImageStackModel::DisplayFocusPosition() {
    (void)EndsSilently([&] { m_view.focus = Microns(FocusPosition(), "0.000"); });
}

// Works from the view's slices and interval, not from the recording: after a click on a mark the
// recording still has the old values until PrepareForMarkFirstLastScan writes the new ones.
void ImageStackModel::DisplayMarks() {
    m_view.markFirst = Microns(m_markFirst, "0.00");
    m_view.markLast = Microns(m_markLast, "0.00");
    m_view.scanSize = Microns((m_view.slices.value - 1) * m_view.interval.value, "0.000");
}

// The size as the recording has it, in contrast to DisplayMarks. CalculateZDisplay ends with this
// call on both of its paths, so its text replaces the one from DisplayMarks when both run.
void ImageStackModel::DisplayScanSize() {
    const Object& recording = m_state.recording;
    m_view.scanSize = OpticalStackSizeText(Call<ImageStackModelR::FrameSpacing>(recording),
                                           Call<ImageStackModelR::FramesPerStack>(recording));
}

// Writes a slice count to the recording, then takes the slider and the method's count from what
// the recording reports. Zero, negative and non-finite counts are ignored; others are clamped to
// the slider's limits before the conversion to an integer.
void ImageStackModel::SetSliceCount(double count) {
    const Object& recording = m_state.recording;
    if (!Positive(count))
        return;
    count = std::clamp(count, kStackSlicesMin, kStackSlicesMax);
    const auto whole = [](double value) {
        return static_cast<std::int32_t>(platform::vb::bankersRound(value));
    };
    Put<ImageStackModelR::FramesPerStack>(recording, whole(count));
    if (m_view.hyperfine) {
        const double spacing = Call<ImageStackModelR::FrameSpacing>(recording);
        const double largest = GetZdrMaxScanSize();
        if (spacing * (Call<ImageStackModelR::FramesPerStack>(recording) - 1) > largest &&
            spacing > 0) {
            // In the hyperfine mode the interval stays and the count gives way: at 0.5 µm in a
            // range of 100 µm, 300 slices are cut to 100 / 0.5 + 1 = 201.
            count = largest / spacing + 1;
            Put<ImageStackModelR::FramesPerStack>(recording, whole(count));
            SetSlices(count);
        } else {
            SetSlices(Call<ImageStackModelR::FramesPerStack>(recording));
        }
    } else {
        SetSlices(Call<ImageStackModelR::FramesPerStack>(recording));
    }
    // The method keeps the count too, because Load writes the method's count into the recording
    // when the step is entered again.
    m_guide.method.framesPerStack = Call<ImageStackModelR::FramesPerStack>(recording);
}

// Here the count stays and the interval gives way, the reverse of SetSliceCount: 101 frames in a
// hyperfine range of 100 µm allow at most 1 µm. With a single frame the size is 0 and the
// requested interval stands. A value that is not positive changes nothing.
void ImageStackModel::SetSliceInterval(double interval) {
    const Object& recording = m_state.recording;
    if (!Positive(interval))
        return;
    Put<ImageStackModelR::FrameSpacing>(recording, interval);
    if (m_view.hyperfine) {
        const double frames = Call<ImageStackModelR::FramesPerStack>(recording);
        const double largest = GetZdrMaxScanSize();
        if (Call<ImageStackModelR::FrameSpacing>(recording) * (frames - 1) > largest) {
            Put<ImageStackModelR::FrameSpacing>(recording, largest / (frames - 1));
            m_view.interval.Set(largest / (frames - 1));
        } else {
            m_view.interval.Set(interval);
        }
    } else {
        m_view.interval.Set(interval);
    }
    m_view.intervalText = Microns(m_view.interval.value, "0.00");
}

void ImageStackModel::SliceCountChanged(double value) {
    (void)EndsSilently([&] {
        // The recording must not change under a running scan, so the slider goes back to the
        // recorded count.
        if (IsScanning()) {
            m_tools.BeepIfEnabled();
            SetSlices(Call<ImageStackModelR::FramesPerStack>(m_state.recording));
            return;
        }
        SetSlices(value);
        // Passes on the slider's value, not the argument, so the rounding done by SetSlices
        // applies to the recording as well.
        SetSliceCount(m_view.slices.value);
        if (!m_view.hyperfine) {
            // One slice has no interval: the count is taken, the rest stays as it was.
            if (m_view.slices.value <= 1)
                return;
            // With marks the span is fixed and the interval follows the count: marks 20 µm apart
            // and 11 slices give 20 / 10 = 2 µm. Marks at the same place give 0, which
            // SetSliceInterval ignores, so the old interval stays.
            const double span = std::abs(m_markLast - m_markFirst);
            SetSliceInterval(span / (m_view.slices.value - 1));
            if (m_state.scan.onTheFlyMode) {
                const Object& recording = m_state.recording;
                // On the fly the spacing that the recording reports decides, not the one just
                // requested. The count is worked out again from it so that the stack still fills
                // the distance between the marks, and is then written without going through
                // SetSliceCount.
                m_view.interval.Set(Call<ImageStackModelR::FrameSpacing>(recording));
                m_view.intervalText = Microns(m_view.interval.value, "0.0000");
                if (Positive(m_view.interval.value))
                    SetSlices(span / m_view.interval.value + 1);
                Put<ImageStackModelR::FramesPerStack>(
                    recording, static_cast<std::int32_t>(m_view.slices.value));
            }
        }
        DisplayMarks();
        CalculateZDisplay();
    });
}

void ImageStackModel::IntervalChanged(double value) {
    (void)EndsSilently([&] {
        // As in SliceCountChanged, a running scan refuses the change and the slider returns to the
        // recorded spacing.
        if (IsScanning()) {
            m_tools.BeepIfEnabled();
            m_view.interval.Set(Call<ImageStackModelR::FrameSpacing>(m_state.recording));
            return;
        }
        SetSliceInterval(value);
    });
}

void ImageStackModel::MarkFirstClicked() {
    if (!FocusSelected())
        return;
    m_markFirst = FocusPosition();
    FitSliceCountToMarks();
}

void ImageStackModel::MarkLastClicked() {
    if (!FocusSelected())
        return;
    m_markLast = FocusPosition();
    FitSliceCountToMarks();
}

// Fits the count to the distance between the marks and leaves the interval alone; only the view
// changes here. Marks 20 µm apart at 3 µm give 20 / 3 + 1 = 7.67, so 8 slices.
void ImageStackModel::FitSliceCountToMarks() {
    if (!FocusSelected())
        return;
    double distance = std::abs(m_markLast - m_markFirst);
    // Marks too close together are spread by moving the last one above the first, whichever was
    // clicked and whichever was higher. With 10 slices the least distance is 1.1 µm: marks at 5.0
    // and 5.5 become 5.0 and 6.1, and an interval of 0.5 µm then gives 3 slices.
    const double least = (m_view.slices.value + 1) * kMarkSpacingPerSlice;
    if (least > distance) {
        m_markLast = m_markFirst + least;
        distance = least;
    }
    if (Positive(m_view.interval.value))
        SetSlices(distance / m_view.interval.value + 1);
    DisplayMarks();
}

// Moves the marks, count and interval from the view into the recording just before a scan. The
// user may set the marks in either order, so they are swapped if needed and the first is the lower
// one. With the focus at 50 and marks at 60 and 40, the marks become 40 and 60 and Sample0Z
// becomes 10. Without a selected focus nothing is written.
void ImageStackModel::PrepareForMarkFirstLastScan() {
    if (!FocusSelected())
        return;
    if (m_markLast < m_markFirst) {
        std::swap(m_markFirst, m_markLast);
        DisplayMarks();
    }
    const Object& recording = m_state.recording;
    Put<ImageStackModelR::Sample0Z>(recording, FocusPosition() - m_markFirst);
    Put<ImageStackModelR::FramesPerStack>(recording,
                                          static_cast<std::int32_t>(m_view.slices.value));
    Put<ImageStackModelR::FrameSpacing>(recording, m_view.interval.value);
}

void ImageStackModel::FastZLine(bool on) {
    m_view.fastZOn = on;
    ApplyFastZLine();
}

// Switches between on-the-fly and step-by-step focusing. Flag and slider limits change first, so
// that the interval set below is taken under the limits of the new mode.
void ImageStackModel::ApplyFastZLine() {
    const Object& recording = m_state.recording;
    m_state.scan.onTheFlyMode = m_view.fastZOn;
    SetOnTheFlyIntervalLimits();
    ZSlider& interval = m_view.interval;
    if (m_view.fastZOn) {
        // Kept for the way back, since the on-the-fly interval and count replace them in the
        // sliders.
        m_savedInterval = interval.value;
        m_savedSliceCount =
            static_cast<std::int32_t>(platform::vb::bankersRound(m_view.slices.value));
        Put<ImageStackModelR::SpecialScanMode>(recording, SpecialName(scan_mode::kOnTheFly));
        // Read only after the special mode is written, so the slider shows the spacing that the
        // recording has in this mode. The count follows from the marks: 20 µm at 0.5 µm gives 41
        // slices.
        interval.Set(Call<ImageStackModelR::FrameSpacing>(recording));
        m_view.intervalText = Microns(interval.value, "0.0000");
        if (Positive(interval.value))
            SetSlices(std::abs(m_markLast - m_markFirst) / interval.value + 1);
    } else {
        Put<ImageStackModelR::SpecialScanMode>(recording, SpecialName(scan_mode::kFocusStep));
        interval.Set(m_savedInterval);
        Put<ImageStackModelR::FrameSpacing>(recording, interval.value);
        m_view.intervalText = Microns(interval.value, "0.00");
        SetSlices(m_savedSliceCount);
    }
    Put<ImageStackModelR::FramesPerStack>(recording,
                                          static_cast<std::int32_t>(m_view.slices.value));
    DisplayScanSize();
}

// ---- scans ----------------------------------------------------------------------------------

void ImageStackModel::Start() {
    (void)m_scan.StopScan();
    const Object& recording = m_state.recording;
    if (MethodIsLineLike())
        Put<ImageStackModelR::ScanMode>(recording, m_guide.method.scanMode);
    // On the fly, the special mode and frame count that ApplyFastZLine wrote must stand; writing
    // the step mode here would undo them.
    if (!m_state.scan.onTheFlyMode) {
        Put<ImageStackModelR::SpecialScanMode>(
            recording,
            SpecialName(m_view.hyperfine ? scan_mode::kZScanner : scan_mode::kFocusStep));
        PrepareForMarkFirstLastScan();
    }
    Put<ImageStackModelR::TimeSeries>(recording, false);
    m_blende.DoSingleScan();
}

void ImageStackModel::StopScan() {
    (void)m_scan.StopScan();
}

void ImageStackModel::XYScan() {
    (void)m_blende.StartSingleXYScan();
}

void ImageStackModel::XYContinuous() {
    (void)m_scan.StopScan();
    // The time series is switched off after the running scan has been stopped and before the new
    // one starts, the same order as in Start, LineSelect and Range.
    Put<ImageStackModelR::TimeSeries>(m_state.recording, false);
    (void)m_blende.StartContinuousXYScan();
}

void ImageStackModel::NewImage() {
    OpenNewImageWindow(m_state);
}

void ImageStackModel::StageDialog() {
    if (Call<IKyr7::IsLoggedIn>(m_state.kyr7))
        ShowStageDialog(m_state, true);
}

void ImageStackModel::LineSelect() {
    (void)m_scan.StopScan();
    Put<ImageStackModelR::TimeSeries>(m_state.recording, false);
    (void)m_scan.StartLineSelectScanStack();
}

void ImageStackModel::Range() {
    const Object& recording = m_state.recording;
    (void)m_scan.StopScan();
    Put<ImageStackModelR::TimeSeries>(recording, false);
    PrepareForMarkFirstLastScan();
    m_systemState.SelectSystemStateKyr();
    const double interval = m_view.interval.value;
    const double size = (m_view.slices.value - 1) * interval;
    const double largest = GetZdrMaxScanSize();
    // The stack may take up at most half of the scanner's range: with 200 µm, 11 slices at 10 µm
    // pass, while 12 slices, 110 µm, are refused. The check comes before the scan modes are
    // changed, so this return has nothing to write back.
    if (2 * size > largest) {
        m_tools.ShowInfoMessage(kRangeExceedTitle, "Stack size must be less than " +
                                                       platform::vb::Format(largest / 2, "0.00") +
                                                       " \u00b5m.");
        return;
    }
    // Where the current-position marker stands above the first slice. CalculateNewZRange compares
    // the marker with this value to tell a moved marker from a moved edge, so it must be set
    // before the range scan.
    m_rangeCurrentPosition = interval * (m_referenceSlice - 1);
    // Both modes are read before they are overwritten, as writeBack needs the old values.
    const std::string specialMode = Call<ImageStackModelR::SpecialScanMode>(recording);
    const std::string scanMode = Call<ImageStackModelR::ScanMode>(recording);
    Put<ImageStackModelR::ScanMode>(recording, m_guide.method.scanMode);
    Put<ImageStackModelR::SpecialScanMode>(
        recording, SpecialName(m_view.hyperfine ? scan_mode::kZScanner : scan_mode::kFocusStep));
    const double sample0X = Call<ImageStackModelR::Sample0X>(recording);
    const double sample0Y = Call<ImageStackModelR::Sample0Y>(recording);
    // The method's mode and the cut line hold for the range scan only.
    const auto writeBack = [&] {
        (void)EndsSilently([&] { Put<ImageStackModelR::ScanMode>(recording, scanMode); });
        (void)EndsSilently([&] { Put<ImageStackModelR::SpecialScanMode>(recording, specialMode); });
        (void)EndsSilently([&] { Put<ImageStackModelR::Sample0X>(recording, sample0X); });
        (void)EndsSilently([&] { Put<ImageStackModelR::Sample0Y>(recording, sample0Y); });
    };
    // From here on the recording holds temporary values, so writeBack runs after a started scan,
    // after the working-distance message and before a server error is passed on. Each of its
    // writes ends silently by itself, so one failure does not keep the others from being restored.
    try {
        Put<ImageStackModelR::Sample0X>(recording, m_guide.method.sample0X);
        Put<ImageStackModelR::Sample0Y>(recording, m_guide.method.sample0Y);
        const Object& revolver = m_state.proxy(HardwareProxy::ObjectiveRevolver);
        const std::int32_t objective = Call<IMavikObjectiveRevolver::PositionIndex>(
            revolver, Call<IMavikObjectiveRevolver::RevolverPosition>(revolver));
        // The working distance is turned from millimetres into micrometres, the unit of the stack
        // depth: 0.17 mm gives a limit of 170 µm.
        const double limit =
            kMillimetre * Call<IMavikObjectiveRevolver::FreeWorkingDistance>(revolver, objective);
        if (Call<ImageStackModelR::StackDepth>(recording) > limit) {
            const std::string text = platform::vb::Str(limit);
            m_tools.ShowErrorMessage("Range exceeds the limit of " + text + " objective\r\n" +
                                         "Reduce number of slices and interval to the half of " +
                                         text + " \u00b5m",
                                     "");
        } else {
            m_state.scan.continuousScan = false;
            m_scan.ReadScanParameters();
            (void)Call<IKyr7::ScanVerticalFrameAndSelectRange>(m_state.kyr7, size, 0.0,
                                                               m_rangeCurrentPosition);
        }
    } catch (const platform::DispatchException&) {
        writeBack();
        throw;
    }
    writeBack();
}

void ImageStackModel::BeforeNext() {
    ShowStageDialog(m_state, false);
    Put<ImageStackModelR::ScanMode>(m_state.recording, m_guide.method.scanMode);
}

// ---- what the step engine calls -------------------------------------------------------------

void ImageStackModel::CalculateNewLineScan() {
    (void)m_blende.StartSingleLineScan();
}

// The cut line goes into the method only; Range copies it to the recording for the length of its
// scan. If either coordinate is not finite the previous line stays.
void ImageStackModel::CalculateNewCutLine() {
    const double x = Call<IKyr7::SelectedHorizontalLineX>(m_state.kyr7);
    const double y = Call<IKyr7::SelectedHorizontalLineY>(m_state.kyr7);
    if (!std::isfinite(x) || !std::isfinite(y))
        return;
    m_guide.method.sample0X = x;
    m_guide.method.sample0Y = y;
}

// Turns a drag in the xz image into a focus move or a new slice count. It needs both edges, the
// marker and a positive interval. Which of them was dragged is not reported, so it is found by
// comparing the positions with the ones last set.
void ImageStackModel::CalculateNewZRange() {
    if (IsScanning())
        return;
    const double interval = m_view.interval.value;
    const std::optional<double> lower = Selected(IKyr7::SelectedLowerPosition);
    const std::optional<double> upper = Selected(IKyr7::SelectedUpperPosition);
    const std::optional<double> current = Selected(IKyr7::SelectedCurrentPosition);
    if (!lower || !upper || !current || !Positive(interval))
        return;
    if (std::abs(*current - m_rangeCurrentPosition) > kMoved) {
        // The current-position marker moved: the focus and the whole range follow it.
        if (FocusSelected()) {
            // A marker dragged from 10 to 12 moves the focus by 2 and edges at 0 and 20 to 2 and
            // 22. The new position is remembered before the focus moves, so the same shift is not
            // counted again.
            const double delta = *current - m_rangeCurrentPosition;
            m_rangeCurrentPosition = *current;
            (void)Call<Focus::MoveRelative>(m_state.proxy(HardwareProxy::Focus), delta);
            Select(IKyr7::SelectedLowerPosition, *lower + delta);
            Select(IKyr7::SelectedUpperPosition, *upper + delta);
        }
    } else {
        // An edge moved: the count is the span in intervals, so the dragged edge settles about
        // one interval inside where it was dropped and the other stays.
        const double count = (*upper - *lower) / interval;
        if (!Positive(count))
            return;
        const std::optional<double> lowerNow = Selected(IKyr7::SelectedLowerPosition);
        // The lower edge belongs reference slice - 1 intervals below the marker. If it is not
        // there, it was the one dragged; otherwise the upper edge was.
        const bool lowerMoved =
            lowerNow &&
            std::abs(*lowerNow - (*current - interval * (m_referenceSlice - 1))) > kMoved;
        SetSliceCount(std::clamp(count, kStackSlicesMin, kStackSlicesMax));
        // Read again because the count has been written since, and a FramesPerStack event makes
        // Update recentre the edges.
        const std::optional<double> lowerAfter = Selected(IKyr7::SelectedLowerPosition);
        if (!lowerAfter)
            return;
        const Object& recording = m_state.recording;
        // Take interval 1, marker 2, edges 0 and 4, reference slice 3. Upper edge dragged to 6:
        // count 6, slice 2 + 1 = 3, which stays 3, and the edges settle at 0 and 5. Lower edge
        // dragged to -2 instead: count 6, slice 4, and the edges settle at -1 and 4.
        const double slice = (*current - *lowerAfter) / interval + (lowerMoved ? 0 : 1);
        // Both conditions mean that the lower edge lies below the marker. If it does not, the
        // reference slice and Sample0Z stay as they were.
        if (lowerMoved ? slice > 0 : slice > 1) {
            m_referenceSlice =
                platform::vb::bankersRound(lowerMoved ? slice : slice - kUpperEdgeShift);
            // The inverse of the formula in SetupStackMode, so recording and reference slice keep
            // describing the same position.
            Put<ImageStackModelR::Sample0Z>(recording,
                                            Call<ImageStackModelR::FrameSpacing>(recording) *
                                                (m_referenceSlice - 1));
        }
    }
    // The selection normalised around the current position.
    if (const std::optional<double> now = Selected(IKyr7::SelectedCurrentPosition)) {
        Select(IKyr7::SelectedLowerPosition, *now - m_view.interval.value * (m_referenceSlice - 1));
        if (const std::optional<double> lowerBack = Selected(IKyr7::SelectedLowerPosition))
            Select(IKyr7::SelectedUpperPosition,
                   *lowerBack + m_view.interval.value * (m_view.slices.value - 1));
    }
}

void ImageStackModel::RecentreRange() {
    // Not rounded, so that both halves are equal: 10 slices give 5.5, and at 2 µm each edge lies 9
    // µm from the marker.
    m_referenceSlice = (m_view.slices.value + 1) / 2;
    const double half = m_view.interval.value * (m_referenceSlice - 1);
    // The lower edge is written a second time once the upper one is in place, which gives a first
    // write that failed against the old upper edge another chance. The marker is read afresh for
    // each write.
    for (const platform::MemberInfo* edge :
         {&IKyr7::SelectedLowerPosition, &IKyr7::SelectedUpperPosition,
          &IKyr7::SelectedLowerPosition}) {
        const std::optional<double> current = Selected(IKyr7::SelectedCurrentPosition);
        if (!current)
            return;
        Select(*edge, edge == &IKyr7::SelectedUpperPosition ? *current + half : *current - half);
    }
}

void ImageStackModel::Update(const FullEvent& event) {
    if (event.objectName == "Focus")
        DisplayFocusPosition();
    // The event's code and its object name are tested independently, so one event can both update
    // the recording and redraw the display.
    if (event.code == kyr7vba::enumPropertyEvent::ePropertyEventObjectives) {
        Put<ImageStackModelR::Objective>(m_state.recording, ObjectiveInBeamPath(m_state));
    } else if (event.code == kyr7vba::enumPropertyEvent::ePropertyEventStage) {
        // Leaves the whole method, so a stage event during a scan causes no redraw below either.
        if (IsScanning())
            return;
        m_guide.method.sample0X = Call<IKyr7::SelectedHorizontalLineX>(m_state.kyr7);
        m_guide.method.sample0Y = Call<IKyr7::SelectedHorizontalLineY>(m_state.kyr7);
    }
    const std::string& name = event.objectName;
    if (std::find(std::begin(kRedrawingNames), std::end(kRedrawingNames), name) !=
        std::end(kRedrawingNames)) {
        CalculateZDisplay();
    } else if (name == "FrameSpacing") {
        // The spacing enters the slice layout, so the bars are drawn again; a new frame count
        // below changes only the size text and the range.
        RecentreRange();
        CalculateZDisplay();
    } else if (name == "FramesPerStack") {
        DisplayScanSize();
        RecentreRange();
    }
}

// ---- the optical-slice display ---------------------------------------------------------------

void ImageStackModel::CalculateZDisplay() {
    // Cleared before the early return, so a recording with a single frame shows an empty display
    // instead of the bars of the last stack.
    m_view.bars.clear();
    m_view.scale.clear();
    const Object& recording = m_state.recording;
    if (Call<ImageStackModelR::FramesPerStack>(recording) <= 1) {
        DisplayScanSize();
        return;
    }
    const std::vector<SliceChannel> channels = AcquiredSliceChannels(recording, m_state.pmtCount);
    const SliceLayout layout = LayOutSlices(channels, kSliceDisplayWidth, kSliceDisplayHeight,
                                            Call<ImageStackModelR::FrameSpacing>(recording));
    m_view.scale = layout.scale;
    // Tells the user that not all channels are drawn when there are more of them than slots.
    if (channels.size() > kOpticalSliceSlots)
        m_view.scale += " (" + std::to_string(kOpticalSliceSlots) + " of " +
                        std::to_string(channels.size()) + ")";
    // The layout is calculated in fractions; only the drawn positions and sizes are rounded to
    // whole units, the thickness is handed on as it is.
    for (const SliceSlot& slot : layout.placed)
        m_view.bars.push_back({Twips(slot.left), Twips(slot.width), Twips(slot.height),
                               Twips(slot.upperTop), Twips(slot.lowerTop),
                               static_cast<ChannelColour>(slot.color), slot.thickness});
    DisplayScanSize();
}

} // namespace kyr710
