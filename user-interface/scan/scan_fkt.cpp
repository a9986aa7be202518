// Scan start and stop, the scan geometry, positions, parameters and form helpers.
#include <user-interface/scan/scan_fkt.h>

#include <user-interface/shell/late_call.h>

#include <automation/interface/kyr7_info_rows.h>
#include <automation/interface/kyr7_rows.h>
#include <automation/interface/kyr7_tools_rows.h>
#include <automation/interface/mavik_objective_object_rows.h>
#include <automation/interface/mavik_scancontrol_object_rows.h>
#include <automation/interface/mavik_z_object_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

#include <platform/base/vb.h>

#include <algorithm>
#include <cmath>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7;
using kyr7vba::IKyr7Tools;
using kyr7vba::IOstraRecording;
using kyr7vba::IOstraTrack;
using V = platform::Variant;

// Automation's Boolean true, a 16-bit -1.
constexpr std::int16_t kTrue = -1;
// The limit for every wait for a scan's end in this code, in StopScan and in StartSingleScan.
constexpr std::int32_t kStopWaitSeconds = 8;
constexpr const char* kStopTimeout = "StopScan Timeout ";

// Links each property to its recording member, so that RunTemporaryScan can save and restore from
// plain lists. A new property needs a case here; without one it would fall through to the scan
// mode.
const platform::MemberInfo& RowOf(ScanProperty property) {
    switch (property) {
    case ScanProperty::ScanMode:
        return IOstraRecording::ScanMode;
    case ScanProperty::SpecialScanMode:
        return IOstraRecording::SpecialScanMode;
    case ScanProperty::FramesPerStack:
        return IOstraRecording::FramesPerStack;
    case ScanProperty::FrameSpacing:
        return IOstraRecording::FrameSpacing;
    case ScanProperty::LinesPerFrame:
        return IOstraRecording::LinesPerFrame;
    case ScanProperty::TimeSeries:
        return IOstraRecording::TimeSeries;
    }
    return IOstraRecording::ScanMode;
}

using TS = TemporaryScan;
using P = ScanProperty;
// The temporary values are applied in list order: the special mode is cleared before the scan mode
// changes. The restore list has its own order, in which the frame spacing goes back before the
// number of frames.
const TemporaryScan kLineSelectScan{
    "Start LineSelectScan",
    {P::ScanMode, P::SpecialScanMode, P::FramesPerStack, P::FrameSpacing},
    {TS::Set::NoSpecialMode, TS::Set::ModeLineSelect, TS::Set::OneFrame},
    TS::Start::Single,
    {P::ScanMode, P::SpecialScanMode, P::FrameSpacing, P::FramesPerStack},
    false,
    true};

// The first track is the one with multiplex order 0; it is null when the recording has none.
Object FirstTrack(const Object& recording) {
    return TrackOfOrder(recording, 0);
}

} // namespace

Object TrackOfOrder(const Object& recording, std::int32_t order) {
    // The call reports through this by-reference argument whether the track exists. The returned
    // object is handed on only if it is true, so callers can rely on a null test.
    V found(std::int16_t{0});
    Object track =
        Call<IOstraRecording::TrackObjectByMultiplexOrder>(recording, order, V::byRef(found));
    return found.toBool().valueOr(false) ? track : Object();
}

// Scan modes are compared by name, and the names come from the tools object rather than from
// literals, so both sides of a comparison must go through this method.
std::string ScanFkt::ModeName(std::int32_t mode) {
    return Call<IKyr7Tools::MakeScanModeName>(m_state.kyr7Tools, mode);
}

std::string ScanFkt::SpecialModeName(std::int32_t mode) {
    return Call<IKyr7Tools::MakeSpecialScanModeName>(m_state.kyr7Tools, mode);
}

std::string ScanFkt::ScanMode() {
    return Call<IOstraRecording::ScanMode>(m_state.recording);
}

// Without a scan control proxy the answer is false, not an error; a call that fails still throws.
bool ScanFkt::IsScanning() {
    const Object& scancontrol = m_state.proxy(HardwareProxy::Scancontrol);
    return scancontrol && Call<kyr7vba::IMavikScancontrol::IsScanning>(scancontrol);
}

// ---- scans ----------------------------------------------------------------------------------

bool ScanFkt::StopScan() {
    // Cleared before the wait, so a stop that times out also ends a pending line selection.
    m_state.scan.lineSelectPending = false;
    // Stays false if the wait throws, which makes an exception and an expired wait the same case
    // for the code below.
    bool ended = false;
    try {
        ended = Call<IKyr7Tools::WaitForScanEnd>(m_state.kyr7Tools, kTrue, kStopWaitSeconds) != 0;
    } catch (const platform::DispatchException&) {
        // Told as a time-out: nobody knows whether the scanner still runs.
    }
    // The message does not end the method: the flags are reset and events handled after a time-out
    // too. Callers learn of it from the result and must not start a scan on false.
    if (!ended)
        m_tools.ShowInfoMessage(kStopTimeout, "");
    OnStopScanEvent();
    m_state.scan.continuousScan = false;
    // Events queued during the wait (the scan stopped) run before the caller goes on.
    m_windows.DoEvents();
    m_tools.TraceText("Stop scan");
    return ended;
}

// Also run by StopScan itself, so the flag is cleared even when the scanner sends no event.
void ScanFkt::OnStopScanEvent() {
    m_tools.TraceText("*** Stop scan Event ***");
    m_state.scan.autoBcRunning = false;
}

// The answers are discarded. What remains is the access itself: a member that cannot be read
// throws, and StartOnRecording then does not reach its start call.
void ScanFkt::ReadScanParameters() {
    const Object& recording = m_state.recording;
    (void)Call<IOstraRecording::ScanMode>(recording);
    (void)Call<IOstraRecording::SpecialScanMode>(recording);
    (void)Call<IOstraRecording::SamplesPerLine>(recording);
    (void)Call<IOstraRecording::LinesPerFrame>(recording);
    (void)Call<IOstraRecording::FramesPerStack>(recording);
    (void)Call<IOstraRecording::SampleSpacing>(recording);
    (void)Call<IOstraRecording::LineSpacing>(recording);
    (void)Call<IOstraRecording::FrameSpacing>(recording);
    (void)Call<IOstraRecording::Sample0X>(recording);
    (void)Call<IOstraRecording::Sample0Y>(recording);
    (void)Call<IOstraRecording::Sample0Z>(recording);
}

bool ScanFkt::StartOnRecording(bool continuous) {
    // The system state is selected before the parameters are read and the scan is started.
    m_systemState.SelectSystemStateKyr();
    ReadScanParameters();
    // A recording without an active track is refused with a beep before any start call is made.
    if (Call<IOstraRecording::GetActiveTrackCount>(m_state.recording) <= 0) {
        m_tools.BeepIfEnabled();
        return false;
    }
    const Object document = continuous ? Call<IKyr7::StartContinuousScan>(m_state.kyr7)
                                       : Call<IKyr7::StartScan>(m_state.kyr7);
    // A start that answers no document counts as not started.
    return static_cast<bool>(document);
}

bool ScanFkt::StartSingleScan() {
    // Every single scan drops a pending line selection, so RunTemporaryScan must set the flag
    // after the start, not before.
    m_state.scan.lineSelectPending = false;
    try {
        // Read once, so all the decisions below use the same mode.
        const std::string mode = ScanMode();
        // A saved geometry outlives line and line-select scans. The next stack scan puts it back,
        // and a scan in any other mode throws it away. RestoreScanGeometry does nothing when no
        // geometry is saved.
        if (mode == ModeName(scan_mode::kStack))
            RestoreScanGeometry();
        if (mode != ModeName(scan_mode::kLineSelect) && mode != ModeName(scan_mode::kLine))
            DiscardScanGeometry();
        // A scanner that does not stop is not started again.
        if (Call<IKyr7Tools::WaitForScanEnd>(m_state.kyr7Tools, kTrue, kStopWaitSeconds) == 0)
            return false;
        m_tools.TraceText("Start SingleScan");

        const Object& recording = m_state.recording;
        // The depth check concerns scans with several frames outside line and frame mode; the
        // other scans skip the objective calls altogether.
        if (Call<IOstraRecording::FramesPerStack>(recording) > 1 &&
            mode != ModeName(scan_mode::kLine) && mode != ModeName(scan_mode::kFrame)) {
            using R = kyr7vba::IMavikObjectiveRevolver;
            const Object& revolver = m_state.proxy(HardwareProxy::ObjectiveRevolver);
            // The revolver's current position is first turned into the index that the working
            // distance is asked with.
            const std::int32_t index =
                Call<R::PositionIndex>(revolver, Call<R::RevolverPosition>(revolver));
            // The factor 1000 brings the distance to the µm of the message: an answer of 0.2 gives
            // a limit of 200 µm.
            const double limit = Call<R::FreeWorkingDistance>(revolver, index) * 1000;
            // A stack exactly as deep as the limit is accepted. A deeper one is refused with a
            // message before anything is started.
            if (Call<IOstraRecording::StackDepth>(recording) > limit) {
                m_tools.ShowErrorMessage("Range exceeds the limit of " + platform::vb::Str(limit) +
                                             " \u00b5m\r\nfor " +
                                             Call<R::RevolverPositionName>(revolver) +
                                             " objective\r\nReduce number of slices and interval",
                                         "");
                return false;
            }
        }
        (void)StartOnRecording(false);
        // Cleared after the start attempt, because a single scan may follow a continuous one
        // without a call of StopScan.
        m_state.scan.continuousScan = false;
        // The answer of StartOnRecording is not passed on, so true means that the start was
        // attempted. False stands for a scan that did not end, a stack that is too deep or a
        // failed call.
        return true;
    } catch (const platform::DispatchException&) {
        return false;
    }
}

bool ScanFkt::StartContinuousScan() {
    try {
        // Same handling of the saved geometry as in StartSingleScan; it comes before the stop, so
        // a time-out does not undo it.
        const std::string mode = ScanMode();
        if (mode == ModeName(scan_mode::kStack))
            RestoreScanGeometry();
        if (mode != ModeName(scan_mode::kLineSelect) && mode != ModeName(scan_mode::kLine))
            DiscardScanGeometry();
        // StopScan clears `continuousScan` and the pending line selection, so it must run before
        // the flag is set below.
        if (!StopScan())
            return false;
        m_tools.TraceText("StartContinuousScan");
        // Only a scan that started runs continuously.
        if (StartOnRecording(true))
            m_state.scan.continuousScan = true;
        // True also when no scan started, for instance without an active track; `continuousScan`
        // is what tells the two apart.
        return true;
    } catch (const platform::DispatchException&) {
        return false;
    }
}

bool ScanFkt::StartAutoBC(std::int32_t multiplexOrder) {
    try {
        // A run is not started on a scanner that failed to stop; StopScan has already told the
        // user.
        if (!StopScan())
            return false;
        m_tools.TraceText("Start AutoBC (track=" + std::to_string(multiplexOrder) + ")");
        m_systemState.SelectSystemStateKyr();
        (void)Call<IKyr7::StartAutoBC>(m_state.kyr7, multiplexOrder);
        return true;
    } catch (const platform::DispatchException&) {
        return false;
    }
}

// Without a scan control there is nothing to finish, and only the trace is written. A failing call
// is not caught here and reaches the caller.
void ScanFkt::FinishScan() {
    if (const Object& scancontrol = m_state.proxy(HardwareProxy::Scancontrol))
        Call<kyr7vba::IMavikScancontrol::FinishScan>(scancontrol);
    m_tools.TraceText("Finish scan");
}

bool ScanFkt::StartLineSelectScan() {
    return RunTemporaryScan(kLineSelectScan);
}

bool ScanFkt::StartLineSelectScanStack() {
    // Works on a copy, because the shared description must keep its own trace text and geometry
    // setting for StartLineSelectScan.
    TemporaryScan scan = kLineSelectScan;
    scan.trace = "Start LineSelectScanStack";
    // The saved geometry survives the line-select scan, since StartSingleScan does not discard it
    // in that mode, and returns with the next stack scan.
    scan.saveGeometryFirst = true;
    return RunTemporaryScan(scan);
}

// Stops the running scan, saves the listed properties, applies the temporary values, starts the
// scan and writes the saved values back. Success, a refused start and an exception all end in the
// same restore step.
bool ScanFkt::RunTemporaryScan(const TemporaryScan& scan) {
    const Object& recording = m_state.recording;
    // Filled one property at a time, so after a failure it holds exactly the values that were
    // read.
    std::vector<std::pair<ScanProperty, V>> saved;
    // Captures by reference, so it sees what `saved` holds when it is called, not when it is
    // defined.
    const auto restore = [&] {
        for (const ScanProperty property : scan.restored) {
            const auto found = std::find_if(saved.begin(), saved.end(),
                                            [&](const auto& s) { return s.first == property; });
            // A property that was not read before a failure has no old value and is left alone.
            if (found == saved.end())
                continue;
            // Each write has its own handler; a single one around the loop would let one failure
            // leave the remaining temporary values in place.
            try {
                PutMember(recording, RowOf(property), found->second);
            } catch (const platform::DispatchException&) {
                // The others are written back all the same.
            }
        }
    };
    try {
        // Nothing has been changed at this point, so the early return needs no restore.
        if (!StopScan())
            return false;
        m_tools.TraceText(scan.trace);
        if (scan.saveGeometryFirst)
            SaveScanGeometry();
        // All original values are read before the first temporary one is written, since one
        // property's change could alter another.
        for (const ScanProperty property : scan.saved)
            saved.emplace_back(property, CallMember(recording, RowOf(property), {}));
        // Applied in the order of the list, so a description can rely on an earlier step when it
        // writes a later one.
        for (const TemporaryScan::Set set : scan.temporary) {
            using S = TemporaryScan::Set;
            switch (set) {
            case S::NoSpecialMode:
                Put<IOstraRecording::SpecialScanMode>(recording,
                                                      SpecialModeName(scan_mode::kNoSpecialMode));
                break;
            case S::ModeLineSelect:
                Put<IOstraRecording::ScanMode>(recording, ModeName(scan_mode::kLineSelect));
                break;
            case S::ModeLine:
                Put<IOstraRecording::ScanMode>(recording, ModeName(scan_mode::kLine));
                break;
            case S::ModePlane:
                Put<IOstraRecording::ScanMode>(recording, ModeName(scan_mode::kFrame));
                break;
            case S::OneFrame:
                Put<IOstraRecording::FramesPerStack>(recording, std::int32_t{1});
                break;
            case S::SquareIfOneLine:
                // A recording of 1 line and 512 samples gets 512 lines; one with more lines keeps
                // its own number.
                if (Call<IOstraRecording::LinesPerFrame>(recording) == 1)
                    Put<IOstraRecording::LinesPerFrame>(
                        recording, Call<IOstraRecording::SamplesPerLine>(recording));
                break;
            case S::TimeSeriesOff:
                Put<IOstraRecording::TimeSeries>(recording, false);
                break;
            }
        }
        // Both start methods catch their own dispatch exceptions and answer false, so a failed
        // start normally goes on to the restore below rather than to the handler.
        const bool started =
            scan.start == TemporaryScan::Start::Single ? StartSingleScan() : StartContinuousScan();
        m_tools.TraceText("*** End wait for scan end after while");
        restore();
        // Set after the start, because StopScan and StartSingleScan both clear it.
        if (started && scan.lineSelectAfter)
            m_state.scan.lineSelectPending = true;
        return started;
    } catch (const platform::DispatchException&) {
        // No temporary value stays in the recording.
        restore();
        return false;
    }
}

// ---- geometry and positions --------------------------------------------------------------

void ScanFkt::SaveScanGeometry() {
    const Object& recording = m_state.recording;
    ScanState& scan = m_state.scan;
    // Copies the geometry into the shared scan state, replacing any earlier copy; there is room
    // for one.
    scan.savedRotation = Call<IOstraRecording::Rotation>(recording);
    scan.savedZoomX = Call<IOstraRecording::ZoomX>(recording);
    scan.savedZoomY = Call<IOstraRecording::ZoomY>(recording);
    scan.savedOffsetX = Call<IOstraRecording::Sample0X>(recording);
    scan.savedOffsetY = Call<IOstraRecording::Sample0Y>(recording);
    // Raised after all five reads, so a first save that fails halfway is not taken for a complete
    // one.
    scan.scanGeometrySaved = true;
}

void ScanFkt::DiscardScanGeometry() {
    // Only the flag is dropped. The old numbers stay in the state but are not used until the next
    // save.
    m_state.scan.scanGeometrySaved = false;
}

void ScanFkt::RestoreScanGeometry() {
    ScanState& scan = m_state.scan;
    // Makes the call harmless when nothing was saved or the geometry was already put back.
    if (!scan.scanGeometrySaved)
        return;
    const Object& recording = m_state.recording;
    Put<IOstraRecording::Rotation>(recording, scan.savedRotation);
    Put<IOstraRecording::ZoomX>(recording, scan.savedZoomX);
    Put<IOstraRecording::ZoomY>(recording, scan.savedZoomY);
    Put<IOstraRecording::Sample0X>(recording, scan.savedOffsetX);
    Put<IOstraRecording::Sample0Y>(recording, scan.savedOffsetY);
    // Cleared after the last write: if one of them throws, the copy stays marked as saved and can
    // be restored again.
    scan.scanGeometrySaved = false;
    // The display is refreshed last, when the recording holds the whole restored geometry.
    m_windows.UpdataDisplayMode();
}

void ScanFkt::ReadStagePositions() {
    try {
        const Object& focus = m_state.proxy(HardwareProxy::Focus);
        // A focus that is not selected counts as position 0. If a call throws, the assignment does
        // not take place and the last known position stays.
        m_state.scan.focusPosition = Call<kyr7vba::IMavikFocus::IsSelected>(focus)
                                         ? Call<kyr7vba::IMavikFocus::Position>(focus)
                                         : 0.0;
    } catch (const platform::DispatchException&) {
    }
}

void ScanFkt::UpdatePositionsFromEvent(const FullEvent& event) {
    // Events of other objects leave before any call to the focus is made.
    if (event.objectName != "Focus")
        return;
    try {
        const Object& focus = m_state.proxy(HardwareProxy::Focus);
        // An unselected focus resets the position whatever property the event names. Otherwise
        // property code 1 carries the new position in the event itself, and a value that is no
        // number keeps the old one.
        if (!Call<kyr7vba::IMavikFocus::IsSelected>(focus))
            m_state.scan.focusPosition = 0;
        else if (event.propertyCode == 1)
            m_state.scan.focusPosition = event.value.toR8().valueOr(m_state.scan.focusPosition);
    } catch (const platform::DispatchException&) {
    }
}

// ---- scan parameters ---------------------------------------------------------------------

double ScanFkt::CalculateSampleObservationTime(std::int32_t speed, std::int32_t trackIndex) {
    const Object& scancontrol = m_state.proxy(HardwareProxy::Scancontrol);
    // The two fallbacks differ: 0 without a scan control, 1 when the calculation fails.
    if (!scancontrol)
        return 0;
    try {
        return Call<kyr7vba::IMavikScancontrol::CalculateSampleObservationTime>(scancontrol, speed,
                                                                                trackIndex);
    } catch (const platform::DispatchException&) {
        return 1;
    }
}

void ScanFkt::SetScanSpeed(std::int32_t speed) {
    const Object track = FirstTrack(m_state.recording);
    if (!track)
        return;
    // The time is calculated for track index 0, to match the first track that it is written to.
    Put<IOstraTrack::SampleObservationTime>(track, CalculateSampleObservationTime(speed, 0));
}

void ScanFkt::SetSamplingNumber(std::int32_t number) {
    // Failures are swallowed: without a track, or when the write throws, the number stays as it
    // was and the caller is not told.
    try {
        if (const Object track = FirstTrack(m_state.recording))
            Put<IOstraTrack::SamplingNumber>(track, number);
    } catch (const platform::DispatchException&) {
    }
}

void ScanFkt::SetRecordingBitsPerSample(const Object& recording, std::int16_t bits) {
    if (Call<IOstraRecording::TimersCount>(m_state.recording) <= 0)
        return;
    if (const Object track = FirstTrack(recording))
        Tools::SetTrackBitsPerSample(track, bits);
}

std::string ScanFkt::FormatDuration(double seconds) {
    // These five are filled by ConvertSeconds through references, so they must outlive the call.
    V hours(std::int16_t{0});
    V minutes(std::int16_t{0});
    V wholeSeconds(std::int16_t{0});
    V milliseconds(std::int16_t{0});
    V tenths(std::int16_t{0});
    Call<IKyr7Tools::ConvertSeconds>(m_state.kyr7Tools, seconds, V::byRef(hours), V::byRef(minutes),
                                     V::byRef(wholeSeconds), V::byRef(milliseconds),
                                     V::byRef(tenths));
    // A part that cannot be read as a number counts as 0 and so falls through to the next smaller
    // unit.
    const auto value = [](const V& v) { return v.toI4().valueOr(0); };
    const std::int32_t h = value(hours);
    const std::int32_t m = value(minutes);
    const std::int32_t s = value(wholeSeconds);
    const std::int32_t ms = value(milliseconds);
    // The largest unit above zero picks the form, and smaller parts are cut, not rounded: 1 h, 2
    // min and 5 s give "1 h 2 min".
    if (h > 0)
        return std::to_string(h) + " h " + std::to_string(m) + " min";
    if (m > 0)
        return std::to_string(m) + " min " + std::to_string(s) + " sec";
    // Adding 1 ms lets a value just short of a tenth count as that tenth: 3 s and 499 ms give "3.5
    // sec". At 999 ms the sum would give 10 tenths, so it is capped at 9 to keep one digit.
    if (s > 0)
        return std::to_string(s) + "." + std::to_string(std::min((ms + 1) / 100, 9)) + " sec";
    // Below one second the tenths of a millisecond follow the point: 12 ms and 5 tenths give "12.5
    // msec".
    return std::to_string(ms) + "." + std::to_string(value(tenths)) + " msec";
}

// ---- form helpers ------------------------------------------------------------------------

std::optional<EventForm> ScanFkt::StandForm() {
    using kyr7vba::IKyr7Info;
    // Nobody logged in means no form, and the info object is not asked at all.
    if (!Call<IKyr7::IsLoggedIn>(m_state.kyr7))
        return std::nullopt;
    const Object& info = m_state.kyr7Info;
    // The tests run in a fixed order and the first match wins; if none matches, there is no form.
    if (Call<IKyr7Info::IsBrevanto>(info))
        return EventForm::BrevantoFrm;
    if (Call<IKyr7Info::IsTallorin>(info))
        return EventForm::TallorinFrm;
    if (Call<IKyr7Info::IsQuintelo>(info))
        return EventForm::QuinteloFrm;
    return std::nullopt;
}

bool ScanFkt::PasswordAccepted() {
    // The order matters: without a login the second call is skipped, so no password dialog
    // appears.
    return Call<IKyr7::IsLoggedIn>(m_state.kyr7) &&
           Call<IKyr7::DoPasswordCheckDialog>(m_state.kyr7);
}

} // namespace kyr710
