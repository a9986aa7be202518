// AdjustEngine: the adjustment of one channel's pinhole, shared by the pinhole adjustment program
// and library: reading the line, searching the detector gain, moving and searching the pinhole's
// servos and the focus, the procedure with its searches, and the final check with its history
// line. It works on an instrument (adjust_instrument.h) and a host (adjust_host.h: boxes,
// events, Escape, clock and sleeps) for the duration of one call.
//
// Usage (one call):
//   AdjustCall call{cancelFlag, errorStatus, fast};  // the caller's state, shared
//   call.lScanChannel = ...; call.dWavelength = ...;  // what the binding found
//   AdjustEngine engine(instrument, host, settings, buffers, call);
//   bool ok = engine.AdjustLoop();
//
// Conventions: a move or reading returns -1 on failure, the focus routines kFocusFailure; once
// the cancel flag is set every routine fails at its first move or reading. Titles go to the
// image window only while the recording document is attached. An automation error of the
// instrument (platform::DispatchException) leaves the engine at once, except the one case
// MoveFocus names.
//
// Threads: one thread, the caller's; only the cancel flag is set from elsewhere.
#pragma once

#include <pinhole/engine/adjust_host.h>
#include <pinhole/engine/adjust_settings.h>
#include <pinhole/engine/line_buffers.h>
#include <pinhole/shared/history_line.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {
class DispatchException;
}

namespace pinhole {

class IAdjustHost;
class IAdjustInstrument;
class xDataChk;
enum class Servo;

// The focus routines' failure value, which is also MoveFocus's query argument.
inline constexpr double kFocusFailure = -9999999999.0;

// What the caller of one adjustment shares with the engine, and what its binding found.
struct AdjustCall {
    AdjustCall(std::atomic<bool>& cancel, std::int16_t& errorStatus, bool& fast)
        : bCancel(cancel), nErrorStatus(errorStatus), bFast(fast) {}

    std::atomic<bool>& bCancel;
    std::int16_t& nErrorStatus;
    bool& bFast; // cleared when the fast adjustment fails
    std::int32_t lChannel = 1;
    std::int32_t lScanChannel = 0;
    double dWavelength = 0.633; // micrometres
    bool bFixedStage = false;
    bool bVeltanEdition = false;
    WheelFilters filters;
    // Where the history line goes; empty: no line is written (the check's result stands).
    std::filesystem::path historyFile;
    // The program's error flag: set by the failures it reports, and like the cancel flag it
    // ends every step (none for the library).
    bool* pError = nullptr;
    // The statistics of the stable intensity (ring mode, capacity AdjustSettings::
    // lStabilityRing); the engine keeps its own when none is given.
    xDataChk* pStability = nullptr;
    // When given, the time spent in every line read (ReadLine) is added to it, in nanoseconds:
    // the program's speed figure of a run.
    std::int64_t* pLineReadNanos = nullptr;
};

// The axes of the program's start-value sweep.
enum class SearchAxes { X = 1, Y = 2, Both = 3 };

// GetIntensity's sample positions: elements 4, n / 2 and n - 5 of the smoothed line.
enum class LinePosition : std::int32_t { Left = 0, Middle = 1, Right = 2 };

class AdjustEngine {
public:
    AdjustEngine(IAdjustInstrument& instrument, IAdjustHost& host, const AdjustSettings& settings,
                 LineBuffers& buffers, AdjustCall& call);
    ~AdjustEngine();
    AdjustEngine(const AdjustEngine&) = delete;
    AdjustEngine& operator=(const AdjustEngine&) = delete;

    // ---- line measurement and detector gain ----
    bool ReadLine();
    bool WaitForStableLine();
    std::int32_t ReadIntensity();
    bool GainToIntensity(std::int32_t target);

    // The program's line measurement: its smoother (every pivot guarded, z[0] := z[1]), the
    // wait for two lines grabbed after a change, the stable middle sample (within the band of
    // the mean of the ring, before the deadline) and the rounded sample at a position (0 when
    // stopped or out of range, -1 with its red line when the line did not settle).
    void SmoothLine(const NumVector& y, const NumVector& w, NumVector& z, std::int32_t n);
    void WaitForFreshLines();
    bool WaitForStableIntensity();
    std::int32_t GetIntensity(std::int32_t position);
    // The program's gain: set (0.0 only asks; -1.0 on a stop or a failed read), set and
    // measure, the coarse search into the usable range (-1.0 on failure), and the correction
    // onto a target.
    double SetGain(double gain);
    std::int32_t SetGainAndMeasure(double gain);
    double SearchGain();
    bool CorrectGain(std::int32_t target);

    // ---- pinhole and focus positioning ----
    std::int32_t MovePinholeX(std::int32_t position);
    std::int32_t MovePinholeY(std::int32_t position);
    std::int32_t MoveDiameter(std::int32_t value);
    std::int32_t StepPinholeX(std::int32_t position);
    std::int32_t StepPinholeY(std::int32_t position);
    std::int32_t DiameterStep(std::int32_t value);
    bool SetDiameterAiry(double airyUnits);
    // The program's name of the diameter move by Airy units.
    bool DiameterToAiry(double airyUnits) { return SetDiameterAiry(airyUnits); }
    bool DiameterDown(std::int32_t target);
    double MoveFocus(double micrometres);
    std::int32_t FocusStep(double micrometres);
    bool FocusToMaximum();
    bool Defocus();

    // The program's settling wait (-1: the time for the present Airy value), its wait for a
    // drive (false after the time-out, which excludes the channel), and its moves that measure
    // the middle intensity afterwards (-1 when the move failed).
    void SettleLines(std::int64_t ms);
    bool WaitForServo(bool (IAdjustInstrument::*busy)(), std::string_view reason);
    std::int32_t MoveDiameterAndMeasure(std::int32_t value);
    std::int32_t MovePinholeXAndMeasure(std::int32_t position);
    std::int32_t MovePinholeYAndMeasure(std::int32_t position);
    std::int32_t MoveFocusAndMeasure(double micrometres);

    // ---- the procedure ----
    bool AdjustLoop();
    // Its steps: the base settings and start values of a full adjustment, and the passes.
    bool BaseSettings();
    bool RunPasses();
    bool FindStartValues();
    bool ScanXYToMaximum();
    bool TuneXY();

    // The program's searches: the climb to the maximum along one axis (coarse steps of three
    // Airy units, or fine single steps over a flat top), the sweep of whole axes for where light
    // comes through (Y first; `warn` tells of a position outside 62 .. 187), and the diameter
    // onto a target intensity. FocusToMaximum and Defocus follow the program's rules with its
    // settings (AdjustSettings::bProgramSearches).
    bool TuneXY(Servo axis, bool fine);
    bool FindStartValues(SearchAxes axes, bool warn);
    bool DiameterToIntensity(std::int32_t target);

    // ---- the program's channel sequence ----
    // What the program's sequence asks of its caller: the start from the stored position of the
    // channel's configuration, and the final check's stamps of the channel's entry (before the
    // check with 0, and with the ratio after a measured one). In maintenance mode a check passes
    // from a ratio of 0.7, else from 0.5.
    struct ChannelSequence {
        std::function<bool()> moveToStoredPosition;
        std::function<void(double ratio)> stamp;
        bool maintenance = false;
    };
    enum class ChannelResult { Failed, Passed, ChecksFailed };
    // At most two passes: the stored position or the base settings and start values, the
    // diameter closed step by step to about one Airy unit while the pinhole follows the
    // maximum, then the check. Failed when a step failed, the engine stopped or the error flag
    // was set; ChecksFailed when every pass's check failed.
    ChannelResult AdjustChannel(const ChannelSequence& sequence);
    // The intensity at 1.0 Airy against the open pinhole's, after the fine tuning.
    bool ProgramFinalCheck(const ChannelSequence& sequence);
    // The coarse tuning of Y then X, with a new start-value sweep of an axis that left the
    // middle of its travel; the fine tuning of both and the focus search.
    bool RefineXY();
    bool FineTune();
    // The ratio of the program's last final check (0 before one, and for no light at all).
    double CheckRatio() const { return m_dCheckRatio; }
    // The passes of the program's last channel sequence.
    std::int32_t ChannelPasses() const { return m_lChannelPasses; }

    // ---- the final check ----
    bool FinalCheck();
    void WriteHistory(std::string_view remark, double ratio);

    // Working values.
    double AiryUnits() const { return m_dAiryUnits; }
    double Factor() const { return m_dFactor; }
    bool Result() const { return m_bResult; }
    // The passes the procedure has made.
    std::int32_t Passes() const { return m_lPasses; }
    // The smoothed value in the middle of the line (element n/2).
    double MiddleOfLine() const;
    // The cancel flag or (the program's) error flag is set.
    bool Stopped() const;

private:
    std::int32_t MoveServo(Servo servo, std::int32_t value);
    std::int32_t StepServo(Servo servo, std::int32_t value);
    enum class DriveWait { Done, TimedOut, LineFailed };
    // Waits after a value was sent to a drive until it has stopped and the line has settled.
    DriveWait WaitForDrive(bool (IAdjustInstrument::*busy)(), std::string_view timeoutText);
    void ReadAiry();
    // Sends the gain, clamped into the detector's range.
    void SendGain(double gain);
    std::int32_t Correct(std::int32_t target, std::int32_t intensity, double& gain, bool pause);
    bool RefuseFocus(double target, double origin, double limit);
    // A reading of a search scan: a saturated one lowers the gain towards the middle and starts
    // the scan again; -1 (or a failed gain search) fails the search.
    enum class ScanReading { Taken, Again, Failed };
    ScanReading CheckScanReading(std::int32_t reading);
    bool SearchAxis(Servo servo, std::int32_t step, std::int32_t halfWidth,
                    std::int32_t lastReading);
    bool TuneAxis(Servo servo, std::int32_t width, const char* titleFormat, bool readAtStart);
    bool EndCancelled();
    std::int32_t MoveAndMeasure(Servo axis, std::int32_t position);
    // False, with the maroon line and the error flag, for a focus target beyond 200 µm of zero.
    bool FocusWithinLimit(double micrometres);
    // The diameter closed by fifths while the line is bright enough and the pinhole wider than
    // 1.1 Airy units, and (widen) opened by a fifth again when the line went too dark.
    bool ReduceDiameter(bool widen);
    bool ProgramBaseAndStart();
    bool ProgramRefinement();
    bool ProgramFocusToMaximum();
    bool ProgramDefocus();

    void Title(std::string_view text);
    void Warning(std::string_view text);
    // A line of the program's error list (the events handed out after it); a red one sets the
    // error flag when `error`.
    void ErrorLine(std::string_view text, LineColour colour, bool error);
    void SetError();
    // Sends the servo's or the focus's value; a refused write is boxed or leaves the engine
    // (AdjustSettings::bBoxDispatchExceptions).
    void WriteServo(Servo servo, std::int32_t value);
    void WriteFocus(double micrometres);
    void BoxWriteFailure(const platform::DispatchException& failure, const std::string& call,
                         bool servo);
    // The program's focus wait: false (with its red line) after the time-out or a failed read.
    bool WaitForFocus();
    void Smooth(std::int32_t n);
    double& Sample(LinePosition position);
    void Pause(std::int64_t ms);
    std::int32_t WavelengthNm() const;

    IAdjustInstrument& m_instrument;
    IAdjustHost& m_host;
    const AdjustSettings& m_settings;
    LineBuffers& m_line;
    AdjustCall& m_call;

    double m_dAiryUnits = 0.0;
    double m_dCheckRatio = 0.0;
    std::int32_t m_lChannelPasses = 0;
    double m_dFactor = 0.5;
    bool m_bResult = false;
    std::int32_t m_lPasses = 0;
    // The stable intensity's ring when the caller gave none.
    std::unique_ptr<xDataChk> m_ownStability;
    xDataChk* m_stability = nullptr;
};

} // namespace pinhole
