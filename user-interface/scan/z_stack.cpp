// The z-stack page's arithmetic: slices, intervals, the current slice, marks, the range drawn in
// an image window, the tabs and the focus moves.
#include <user-interface/scan/z_stack.h>

#include <user-interface/shell/late_call.h>

#include <automation/interface/kyr7_rows.h>
#include <automation/interface/mavik_z_object_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

#include <platform/base/vb.h>

#include <algorithm>
#include <cmath>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7;
using kyr7vba::IOstraRecording;
using Focus = kyr7vba::IMavikFocus;
using Zdr = kyr7vba::IMavikZdr;

constexpr double kOnTheFlyInterval = 0.0001;
// SetIntervalLimits gives this maximum to the first two count sliders; the third keeps the one
// from the constructor.
constexpr double kLargestSliceCount = 2000;
constexpr double kSmallestFineZInterval = 0.005;
// Positions that differ by no more than this count as unmoved in CalculateNewZRange, so that small
// differences don't move the focus or renumber the slice.
constexpr double kMoved = 0.001;
// Values this close are the same: a refresh writes nothing back.
constexpr double kSame = 1e-9;

// The tolerance is absolute up to a magnitude of 1 and relative to `a` above it: for a = 1000 a
// difference of up to 1e-6 still counts as the same.
bool Same(double a, double b) {
    return std::abs(a - b) <= kSame * std::max(1.0, std::abs(a));
}

// Whole-number division of slice counts.
std::int32_t Half(std::int32_t n) {
    // Drops the remainder. Callers use Half(n) + 1 as the middle slice: slice 3 for n = 5, and
    // also for n = 4.
    return n / 2;
}

} // namespace

// Steps are counted from `min`, and it is the number of steps that rounds halves to even. With min
// 1 and resolution 1, 2.5 becomes 1 + 2 = 3 and 3.5 also becomes 1 + 2 = 3. A resolution of 0
// leaves the value unrounded.
void ZSlider::Set(double v) {
    if (resolution > 0)
        v = min + platform::vb::bankersRound((v - min) / resolution) * resolution;
    // Clamping comes last, so that rounding can't leave the value outside the limits. std::clamp
    // needs ordered bounds, hence the inner max; with reversed limits `min` wins.
    value = std::clamp(v, min, std::max(min, max));
}

void ZSlider::SetMin(double m) {
    SetRange(m, max);
}

void ZSlider::SetMax(double m) {
    SetRange(min, m);
}

// Puts the two limits in order, then sets the value again, so narrowing the range can move the
// value. A new minimum above the old maximum therefore becomes the maximum, which matters when
// both limits are changed one after the other.
void ZSlider::SetRange(double low, double high) {
    min = std::min(low, high);
    max = std::max(low, high);
    Set(value);
}

// Initial values in the order value, min, max, step, resolution. Counts and the current slice have
// resolution 1 and stay whole; the intervals have resolution 0 and take any value within their
// limits.
ZStack::ZStack(ShellState& state, Tools& tools) : m_state(state), m_tools(tools) {
    for (std::size_t i = 0; i < numberZ.size(); ++i)
        numberZ[i] = {1, 1, i == 2 ? 2048.0 : 300.0, 1, 1};
    interval0 = {1, 0.1, 200, 0.1, 0};
    interval2 = {0.1, kSmallestFineZInterval, 10, 0.005, 0};
    current = {1, 1, 1000, 1, 1};
    zdrCalibration = {0, -15, 15, 0.1, 0};
    refraction = {1, 0.5, 3.0, 0.01, 0};
}

// ---- the recording and the devices ----------------------------------------------------------

double ZStack::FrameSpacing() {
    // Read from the recording on each call and not cached, so a read after a Put shows what the
    // recording really holds.
    return Call<IOstraRecording::FrameSpacing>(m_state.recording);
}

std::int32_t ZStack::FramesPerStack() {
    return Call<IOstraRecording::FramesPerStack>(m_state.recording);
}

double ZStack::Sample0Z() {
    return Call<IOstraRecording::Sample0Z>(m_state.recording);
}

void ZStack::PutFrameSpacing(double value) {
    if (!Same(FrameSpacing(), value))
        Put<IOstraRecording::FrameSpacing>(m_state.recording, value);
}

void ZStack::PutFramesPerStack(std::int32_t value) {
    if (FramesPerStack() != value)
        Put<IOstraRecording::FramesPerStack>(m_state.recording, value);
}

void ZStack::PutSample0Z(double value) {
    if (!Same(Sample0Z(), value))
        Put<IOstraRecording::Sample0Z>(m_state.recording, value);
}

// The proxy can be empty, so it is tested before IsSelected is called on it.
bool ZStack::FocusSelected() {
    const Object& focus = m_state.proxy(HardwareProxy::Focus);
    return focus && Call<Focus::IsSelected>(focus);
}

bool ZStack::ZdrSelected() {
    const Object& zdr = m_state.proxy(HardwareProxy::Zdr);
    return zdr && Call<Zdr::IsSelected>(zdr);
}

double ZStack::FocusPosition() {
    return Call<Focus::Position>(m_state.proxy(HardwareProxy::Focus));
}

// The image windows' range selection: without a range window the page goes on.
double ZStack::Selected(const platform::MemberInfo& row) {
    // An empty result and a dispatch exception both give 0, so callers can't tell a missing range
    // from a position of 0. Other exceptions pass through.
    try {
        return CallMember(m_state.kyr7, row, {}).toR8().valueOr(0);
    } catch (const platform::DispatchException&) {
        return 0;
    }
}

void ZStack::Select(const platform::MemberInfo& row, double value) {
    try {
        PutMember(m_state.kyr7, row, platform::Variant(value));
    } catch (const platform::DispatchException&) {
    }
}

double ZStack::SmallestIntervalLimit() const {
    // With the constructor's limits this is min(0.005, 0.1) = 0.005. It changes whenever
    // SetIntervalLimits or DisplayInterval moves a lower limit.
    return std::min(interval2.min, interval0.min);
}

// ---- values ---------------------------------------------------------------------------------

double ZStack::GetZInterval() const {
    // The getter goes by the tab, while SetZInterval picks its slider by FineZMode. ChangePage
    // sets the two together.
    return Page() == static_cast<int>(ZPage::FineZ) ? interval2.value : interval0.value;
}

std::int32_t ZStack::GetZSliceCount() const {
    // The tab index is clamped because it is used as an array index.
    const int page = std::clamp(Page(), 0, 2);
    return static_cast<std::int32_t>(
        platform::vb::bankersRound(numberZ[static_cast<std::size_t>(page)].value));
}

double ZStack::GetZdrMaxScanSize() {
    // Returns 0 when the drive isn't selected. In fine z mode a stack of several slices is then
    // always too large, and SetZInterval falls to the slider's minimum.
    return ZdrSelected() ? Call<Zdr::GetMaxScanSize>(m_state.proxy(HardwareProxy::Zdr)) : 0;
}

// ---- the procedures -------------------------------------------------------------------------

void ZStack::SetZInterval(double x) {
    // The recording is written first, because both the on-the-fly read-back and the size check
    // below work from the spacing it then holds.
    PutFrameSpacing(x);
    if (m_state.scan.onTheFlyMode)
        x = FrameSpacing();
    if (FineZMode()) {
        const std::int32_t n = FramesPerStack();
        const double max = GetZdrMaxScanSize();
        if (n > 1 && FrameSpacing() * (n - 1) > max) {
            // Fits the stack into the drive's range, staying half a minimum step below the limit.
            // For 11 slices at 2 and a range of 10, 20 > 10, so the interval becomes 10 / 10 -
            // 0.005 / 2 = 0.9975 with a minimum of 0.005. The test n > 1 prevents division by
            // zero.
            interval2.Set(max / (n - 1) - interval2.min / 2);
            PutFrameSpacing(interval2.value);
        } else {
            interval2.Set(x);
        }
        return;
    }
    interval0.Set(x);
}

void ZStack::SetZSliceCount(double x) {
    PutFramesPerStack(static_cast<std::int32_t>(platform::vb::bankersRound(x)));
    if (FineZMode()) {
        const double spacing = FrameSpacing();
        const double max = GetZdrMaxScanSize();
        if (spacing > 0 && spacing * (FramesPerStack() - 1) > max) {
            // Keeps the interval and cuts the count. With spacing 0.5 and a range of 10, 41 slices
            // would span 20; the slider gets 10 / 0.5 + 1 - 1 = 20, which spans 9.5.
            numberZ[2].Set(max / spacing + 1 - numberZ[2].min);
            PutFramesPerStack(static_cast<std::int32_t>(numberZ[2].value));
        }
    }
    // The current tab's slider shows the count read back from the recording, within its own
    // limits.
    numberZ[static_cast<std::size_t>(std::clamp(Page(), 0, 2))].Set(FramesPerStack());
}

void ZStack::SetCurrentSliceOffset(double x) {
    PutSample0Z(x);
}

void ZStack::SeparateMarks() {
    ScanState& scan = m_state.scan;
    if (scan.zLastPosition == scan.zFirstPosition)
        scan.zLastPosition = (numberZ[1].value + 1) * interval0.min;
}

// Spreads the slices evenly between the marks: marks at 10 and 30 with 21 slices give 20 / 20 = 1.
// Only the slider changes here; ChangePage writes the recording's spacing itself afterwards.
// Without a selected focus drive nothing happens.
void ZStack::IntervalFromMarks() {
    if (!FocusSelected())
        return;
    ScanState& scan = m_state.scan;
    const double distance = std::abs(scan.zLastPosition - scan.zFirstPosition);
    if (distance == 0)
        scan.zLastPosition = (numberZ[1].value + 1) * interval0.min;
    // The interval of the distance before the marks were set apart.
    if (numberZ[1].value > 1)
        interval0.Set(distance / (numberZ[1].value - 1));
    SeparateMarks();
}

// The reverse of IntervalFromMarks: the spacing is kept and the count follows, so marks 20 apart
// at spacing 0.5 give 41 slices. A spacing of 0 leaves the count alone.
void ZStack::SliceCountFromMarks() {
    if (Page() != static_cast<int>(ZPage::MarkFirstLast))
        return;
    const double spacing = FrameSpacing();
    if (spacing > 0)
        SetZSliceCount(
            std::abs(m_state.scan.zLastPosition - m_state.scan.zFirstPosition) / spacing + 1);
}

void ZStack::SetIntervalLimits() {
    // Without a focus drive the designed limit stays.
    if (m_state.scan.onTheFlyMode)
        interval0.SetMin(kOnTheFlyInterval);
    else if (FocusSelected())
        interval0.SetMin(Call<Focus::MinStackStep>(m_state.proxy(HardwareProxy::Focus)));
    // Taken after SetMin, so that one slider step equals the smallest interval now in force.
    interval0.step = interval0.min;
    numberZ[0].SetMax(kLargestSliceCount);
    numberZ[1].SetMax(kLargestSliceCount);
}

void ZStack::DisplayInterval() {
    // Read before the ranges are refreshed below, so the spacing is compared with the limits as
    // they stood on entry.
    const double m = SmallestIntervalLimit();
    if (ZdrSelected()) {
        const Object& zdr = m_state.proxy(HardwareProxy::Zdr);
        interval2.SetRange(kSmallestFineZInterval,
                           Call<Zdr::GetMaxPosition>(zdr) - Call<Zdr::GetMinPosition>(zdr));
    }
    SetIntervalLimits();
    const double spacing = FrameSpacing();
    if (spacing >= m) {
        // Both sliders follow the recording's spacing, each within its own range. A spacing beyond
        // interval0's maximum gives that maximum, and one below the smallest limit gives
        // interval0's minimum.
        if (interval0.max > spacing) {
            interval0.Set(spacing);
            interval2.Set(spacing);
        } else {
            interval0.Set(interval0.max);
            interval2.Set(interval0.value);
        }
    } else {
        interval0.Set(interval0.min);
        interval2.Set(interval0.min);
    }
    if (FineZMode() && numberZ[2].value > 1) {
        const double max = GetZdrMaxScanSize();
        // For 21 slices and a drive range of 10 the interval is cut to 10 / 20 = 0.5.
        if ((numberZ[2].value - 1) * interval2.value > max)
            interval2.Set(max / (numberZ[2].value - 1));
    }
    // The limited value goes back to the recording, so a display refresh can change a spacing that
    // lay outside the limits.
    PutFrameSpacing(FineZMode() ? interval2.value : interval0.value);
}

void ZStack::DisplayCurrentSlice() {
    const double m = SmallestIntervalLimit();
    // Relies on numberZ[0] already holding the recording's count; DisplayZStack sets it first.
    current.SetMax(numberZ[0].value);
    const double spacing = FrameSpacing();
    // A spacing of zero, or one far below the limit, would make the division below meaningless, so
    // the first slice is taken.
    if (spacing * 10 < m || spacing <= 0) {
        current.Set(1);
    } else if (FineZMode()) {
        // The fine z stack is centred on the current position: 21 slices at 0.5 give Sample0Z = 5
        // and slice 11.
        PutSample0Z(interval2.value * (numberZ[2].value - 1) / 2);
        current.Set((numberZ[2].value + 1) / 2);
    } else {
        // Inverts Sample0Z = (k - 1) x spacing: an offset of 4 at spacing 0.5 is slice 9.
        current.Set(Sample0Z() / spacing + 1);
    }
}

void ZStack::DisplayZStack() {
    // The slice counts first, so that the current slice finds its limit.
    for (ZSlider& count : numberZ)
        count.Set(FramesPerStack());
    DisplayInterval();
    DisplayCurrentSlice();
    // The count is read again once the interval and offset have been written, and then limited by
    // the first slider before it goes back to the recording.
    const std::int32_t n = FramesPerStack();
    for (ZSlider& count : numberZ)
        count.Set(n);
    PutFramesPerStack(static_cast<std::int32_t>(numberZ[0].value));
    current.SetMax(numberZ[0].value);
    const double interval = GetZInterval();
    // Example: position 100, slice 3, interval 2 and 11 slices give a lower end of 96 and an upper
    // end of 116.
    const double lower = Selected(IKyr7::SelectedCurrentPosition) - (current.value - 1) * interval;
    Select(IKyr7::SelectedLowerPosition, lower);
    Select(IKyr7::SelectedUpperPosition, lower + (GetZSliceCount() - 1) * interval);
    if (FineZMode() && ZdrSelected()) {
        const Object& zdr = m_state.proxy(HardwareProxy::Zdr);
        // A very low minimum comes first so that the new maximum can't fall below it; SetRange
        // would otherwise swap the two limits.
        zdrCalibration.SetMin(-1000);
        zdrCalibration.SetMax(Call<Zdr::GetMaxCalibrate>(zdr));
        zdrCalibration.SetMin(Call<Zdr::GetMinCalibrate>(zdr));
        zdrCalibration.Set(Call<Zdr::Calibrate>(zdr));
    }
}

// Works out what the user dragged by comparing the window's range with the last known state. A
// moved current position shifts the focus and both ends; otherwise the changed range is turned
// into a count or an interval. On the marks' tab the range is simply reset to the marks.
void ZStack::CalculateNewZRange(bool scanning) {
    if (scanning) {
        DisplayZStack();
        return;
    }
    ScanState& scan = m_state.scan;
    const double lower = Selected(IKyr7::SelectedLowerPosition);
    const double upper = Selected(IKyr7::SelectedUpperPosition);
    const double position = Selected(IKyr7::SelectedCurrentPosition);
    if (Page() == static_cast<int>(ZPage::MarkFirstLast)) {
        Select(IKyr7::SelectedLowerPosition, scan.zFirstPosition);
        Select(IKyr7::SelectedUpperPosition, scan.zLastPosition);
        Select(IKyr7::SelectedCurrentPosition, FocusPosition());
        return;
    }
    if (std::abs(position - rangeCurrentOffset) > kMoved) {
        // The current-slice marker moved: the focus and the whole range follow it.
        if (FocusSelected()) {
            const double delta = position - rangeCurrentOffset;
            // Remembered at once, or the next call would see the same difference and move the
            // focus again.
            rangeCurrentOffset = position;
            Call<Focus::MoveRelative>(m_state.proxy(HardwareProxy::Focus), delta);
            Select(IKyr7::SelectedLowerPosition, lower + delta);
            Select(IKyr7::SelectedUpperPosition, upper + delta);
        }
    } else {
        const double range = upper - lower;
        // Where the lower end should lie for the current slice. It has to be computed before
        // SetZInterval below changes interval0.
        const double expected = position - interval0.value * (current.value - 1);
        // With keepInterval the new range changes the slice count; without it the count stays and
        // the interval changes.
        if (m_state.scan.keepInterval) {
            if (GetZInterval() > 0)
                SetZSliceCount(range / GetZInterval());
            if (GetZSliceCount() < 1)
                SetZSliceCount(numberZ[2].min);
            PutFramesPerStack(GetZSliceCount());
        } else {
            SetZInterval(range / std::max(1, GetZSliceCount()));
            if (GetZInterval() == 0)
                SetZInterval(interval2.min);
            PutFrameSpacing(GetZInterval());
        }
        const double interval = GetZInterval();
        const double newLower = Selected(IKyr7::SelectedLowerPosition);
        const double newPosition = Selected(IKyr7::SelectedCurrentPosition);
        bool sliceSet = false;
        if (interval > 0) {
            if (std::abs(newLower - expected) > kMoved) {
                const double k = (newPosition - newLower) / interval;
                if (k > 0) {
                    current.Set(platform::vb::bankersRound(k));
                    sliceSet = true;
                }
            } else {
                const double k = (newPosition - newLower) / interval + 1;
                if (k > 1) {
                    // Subtracting 0.4 before rounding means the next slice is reached only when k
                    // is more than 0.9 of the way there: 5.8 gives 5, 5.95 gives 6.
                    current.Set(platform::vb::bankersRound(k - 0.4));
                    sliceSet = true;
                }
            }
        }
        // Either the slice number follows the drawn range and Sample0Z is adapted to it, or the
        // number stays and the lower end is put back to match it.
        if (sliceSet)
            SetCurrentSliceOffset(FrameSpacing() * (current.value - 1));
        else
            Select(IKyr7::SelectedLowerPosition, newPosition - interval * (current.value - 1));
    }
    DisplayZStack();
}

// ---- the user's changes ---------------------------------------------------------------------

void ZStack::OnSliceCount(int i, double value, bool scanning) {
    ZSlider& slider = numberZ[static_cast<std::size_t>(std::clamp(i, 0, 2))];
    // While a scan runs the change is refused: a beep, and the slider returns to the recording's
    // value.
    if (scanning) {
        m_tools.BeepIfEnabled();
        slider.Set(FramesPerStack());
        return;
    }
    SetZSliceCount(value);
    if (Page() == static_cast<int>(ZPage::MarkFirstLast)) {
        // On the marks' tab the stack's ends are fixed, so a new count changes the interval: marks
        // 20 apart with 11 slices give 2. A single slice has no interval and is left out.
        if (GetZSliceCount() > 1)
            SetZInterval(std::abs(m_state.scan.zLastPosition - m_state.scan.zFirstPosition) /
                         (GetZSliceCount() - 1));
        SeparateMarks();
    }
}

void ZStack::OnInterval(int i, double value, bool scanning) {
    ZSlider& slider = i == 2 ? interval2 : interval0;
    if (scanning) {
        m_tools.BeepIfEnabled();
        slider.Set(FrameSpacing());
        return;
    }
    SetZInterval(value);
    // Keeps the slice number and rewrites its offset: for slice 5, going from interval 1 to 0.5
    // moves Sample0Z from 4 to 2. It also refreshes the page.
    OnCurrentSlice(current.value);
}

void ZStack::OnCurrentSlice(double value) {
    current.Set(value);
    SetCurrentSliceOffset((current.value - 1) * GetZInterval());
    DisplayZStack();
}

void ZStack::CenterCurrentSlice() {
    // Half the count, rounded by the slider: 10 slices give 5, and 5 slices give 2.5, which
    // becomes 3.
    current.Set(GetZSliceCount() / 2.0);
    SetCurrentSliceOffset((current.value - 1) * GetZInterval());
    DisplayZStack();
}

void ZStack::SameRatio() {
    // Makes the distance between slices equal to the recording's SampleSpacing; the refresh then
    // brings it within the interval limits.
    PutFrameSpacing(Call<IOstraRecording::SampleSpacing>(m_state.recording));
    DisplayZStack();
}

void ZStack::MarkFirst() {
    if (FocusSelected())
        m_state.scan.zFirstPosition = FocusPosition();
    IntervalFromMarks();
    // IntervalFromMarks returns early without a focus drive, so coinciding marks are separated
    // here in that case too.
    SeparateMarks();
}

void ZStack::MarkLast() {
    if (FocusSelected())
        m_state.scan.zLastPosition = FocusPosition();
    IntervalFromMarks();
    SeparateMarks();
}

void ZStack::OnZdrCalibration(double value, bool scanning) {
    const Object& zdr = m_state.proxy(HardwareProxy::Zdr);
    if (scanning) {
        m_tools.BeepIfEnabled();
        zdrCalibration.Set(Call<Zdr::Calibrate>(zdr));
        return;
    }
    Put<Zdr::Calibrate>(zdr, value);
}

void ZStack::OnRefraction(double value) {
    if (FocusSelected())
        Put<Focus::RefractionCorrection>(m_state.proxy(HardwareProxy::Focus), value);
}

void ZStack::Leveling() {
    m_state.scan.zStackWithFineZ = true;
    if (ZdrSelected())
        (void)Call<Zdr::Leveling>(m_state.proxy(HardwareProxy::Zdr));
}

bool ZStack::ChangePage(int page, bool scanning) {
    if (scanning) {
        m_tools.BeepIfEnabled();
        return false;
    }
    ScanState& scan = m_state.scan;
    const int from = Page();
    const Object& focus = m_state.proxy(HardwareProxy::Focus);
    if (from == static_cast<int>(ZPage::MarkFirstLast) &&
        page == static_cast<int>(ZPage::Sectioning)) {
        // Marks set in reverse order are swapped, so that the first slice lies at the lower one,
        // where the focus is sent next.
        if (scan.zLastPosition < scan.zFirstPosition) {
            std::swap(scan.zFirstPosition, scan.zLastPosition);
            SeparateMarks();
        }
        Put<Focus::Position>(focus, scan.zFirstPosition);
        PutSample0Z(0);
        current.Set(1);
        Select(IKyr7::SelectedLowerPosition, scan.zFirstPosition);
        Select(IKyr7::SelectedUpperPosition, scan.zLastPosition);
        Select(IKyr7::SelectedCurrentPosition, scan.zFirstPosition);
        PutFrameSpacing(interval0.value);
    } else if (from == static_cast<int>(ZPage::Sectioning) &&
               page == static_cast<int>(ZPage::MarkFirstLast)) {
        // The first mark is the position of slice 1. With the focus at 100, Sample0Z 4 and 11
        // slices at interval 1, the marks become 96 and 106.
        scan.zFirstPosition = FocusPosition() - Sample0Z();
        scan.zLastPosition = (FramesPerStack() - 1) * interval0.value + scan.zFirstPosition;
        IntervalFromMarks();
        PutFrameSpacing(interval0.value);
        IntervalFromMarks();
    }
    // From here on Page(), and with it GetZInterval and GetZSliceCount, answer for the new tab.
    scan.zTabIndex = static_cast<std::int16_t>(page);
    if (page == static_cast<int>(ZPage::FineZ)) {
        scan.zStackWithFineZ = true;
        if (ZdrSelected())
            (void)Call<Zdr::Leveling>(m_state.proxy(HardwareProxy::Zdr));
        const auto n = static_cast<std::int32_t>(platform::vb::bankersRound(numberZ[2].value));
        const double i = interval2.value;
        // Moves the focus from the current slice to the middle one and must precede the change of
        // `current`. With 21 slices at 0.5 and slice 3 current, the move is (11 - 3) x 0.5 = 4.
        Call<Focus::MoveRelative>(focus, ((Half(n) + 1) - current.value) * i);
        current.Set(Half(n) + 1);
        PutSample0Z((current.value - 1) * i);
    } else {
        scan.zStackWithFineZ = false;
    }
    return true;
}

bool ZStack::Move(ZMove move) {
    if (!FocusSelected())
        return false;
    const Object& focus = m_state.proxy(HardwareProxy::Focus);
    const ScanState& scan = m_state.scan;
    const std::int32_t n = GetZSliceCount();
    const double i = GetZInterval();
    // Read before the switch rewrites Sample0Z. Focus position minus this offset is the position
    // of slice 1, from which the targets outside the marks' tab are computed.
    const double offset = Sample0Z();
    const bool marks = Page() == static_cast<int>(ZPage::MarkFirstLast);
    // The fine z drive's page moves every button to the middle.
    if (Page() == static_cast<int>(ZPage::FineZ))
        move = ZMove::Mid;
    switch (move) {
    case ZMove::First:
        Put<Focus::Position>(focus, marks ? scan.zFirstPosition : FocusPosition() - offset);
        current.Set(1);
        PutSample0Z(0);
        break;
    case ZMove::Mid:
        // With focus 100, offset 4 and 11 slices at interval 1, this goes to 100 + 5 - 4 = 101,
        // slice 6, and Sample0Z becomes 5. Last would go to 106, slice 11.
        Put<Focus::Position>(focus, marks ? (scan.zFirstPosition + scan.zLastPosition) / 2
                                          : FocusPosition() + Half(n) * i - offset);
        current.Set(Half(n) + 1);
        // On the marks' page too the current slice is where the focus went.
        PutSample0Z(marks ? (scan.zLastPosition - scan.zFirstPosition) / 2
                          : (current.value - 1) * i);
        break;
    case ZMove::Last:
        Put<Focus::Position>(focus,
                             marks ? scan.zLastPosition : FocusPosition() + (n - 1) * i - offset);
        current.Set(n);
        PutSample0Z((n - 1) * i);
        break;
    }
    return true;
}

void ZStack::OnTheFly(bool on) {
    const ScanState& scan = m_state.scan;
    const int page = Page();
    // The stack size must be taken before the mode and the limits change, since it is what
    // ApplyOnTheFly preserves. The fine z tab stores 0, and ApplyOnTheFly leaves its count alone.
    m_onTheFlySize = page == static_cast<int>(ZPage::MarkFirstLast)
                         ? std::abs(scan.zLastPosition - scan.zFirstPosition)
                     : page == static_cast<int>(ZPage::Sectioning)
                         ? FrameSpacing() * (GetZSliceCount() - 1)
                         : 0;
    m_state.scan.onTheFlyMode = on;
    // The new lower limit has to be in place before ApplyOnTheFly, because SetZInterval clamps to
    // it.
    SetIntervalLimits();
    ApplyOnTheFly();
}

void ZStack::ApplyOnTheFly() {
    if (!m_state.scan.onTheFlyMode)
        return;
    SetZInterval(FrameSpacing());
    const double spacing = FrameSpacing();
    // Recomputes the count for the kept size: a size of 20 at a spacing of 0.25 gives 81 slices.
    if (Page() != static_cast<int>(ZPage::FineZ) && spacing > 0)
        SetZSliceCount(m_onTheFlySize / spacing + 1);
}

} // namespace kyr710
