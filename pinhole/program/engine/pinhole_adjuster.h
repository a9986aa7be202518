// CPinholeAdjuster: the pinhole adjustment program's engine object. It holds the drivers of every
// object of the data server and of the hardware control program that the adjustment touches,
// the laser-line table, one set of drivers per detection channel, the line and curve vectors and
// the gain limits; it creates its own data server, boots the instrument, turns the live recording
// into a one-line adjustment recording with the track "Irisett", attaches every channel's devices
// (pinhole_adjuster_servers.cpp, pinhole_adjuster_objects.cpp) and puts back what it changed on
// every way out (Shutdown).
//
// Usage (the document's order):
//   CPinholeAdjuster engine(report);
//   engine.AllocateBuffers();
//   if (engine.ConnectServers() && engine.CheckHardwareState()) { ... adjust ... }
//   engine.Shutdown();
//
// Conventions: failures are reported as coloured lines (red "Can't adjust : ...", grey
// "Warning : ...") and boxes through the report, and answer false; the pending events are handed
// out after every line. No operation throws: an automation failure of a server is reported and
// fails the step. g_bError (the program's state) and m_bStop end every running step.
//
// Measuring and moving are the shared engine's (pinhole/engine) with the program's settings
// (ProgramSettings()): the engine object is its instrument (the drivers) and its host (the
// report and the clock), and its members of the same names hand each call on.
//
// Ownership: the engine owns every driver in its slots (a null slot has no driver; a driver
// without an object sends nothing). The single-channel fields point at the current channel's
// drivers and own nothing; lines of one laser share the first line's laser driver.
//
// One thread: the program's user-interface thread.
#pragma once

#include <pinhole/program/engine/adjust_report.h>
#include <pinhole/program/engine/program_state.h>
#include <pinhole/program/engine/server_binding.h>

#include <pinhole/engine/adjust_engine.h>
#include <pinhole/engine/line_buffers.h>
#include <pinhole/shared/mavik_faces.h>
#include <pinhole/shared/numerical.h>
#include <pinhole/shared/ostra_faces.h>
#include <pinhole/shared/x_data_chk.h>

#include <platform/base/clock.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace irisett {

// How long the filter wheels may take to settle before the step that moved them ends.
inline constexpr std::int64_t kWheelWaitMs = 10000;

class CChannelEntry;

namespace internal {
class ProgramInstrument;
class ProgramHost;
} // namespace internal

inline constexpr std::int32_t kMaxChannels = 4;
inline constexpr std::int32_t kMaxLaserLines = 8;

// Laser states.
inline constexpr std::int32_t eLaserStateOff = 0;
inline constexpr std::int32_t eLaserStateOn = 1;
inline constexpr std::int32_t eLaserStateStandby = 2;

struct LaserLineEntry {
    std::unique_ptr<pinhole::COleIlluminationChannelDriver> pIllumination;
    // The laser of the line; a laser's later lines share the first line's driver (pLaser then
    // points at it and owns nothing).
    std::unique_ptr<pinhole::CLaserDriver> pOwnLaser;
    pinhole::CLaserDriver* pLaser = nullptr;
    std::string strLaser;
    std::int32_t nState = -1;
    std::int32_t nWavelength = 0;
    // The laser's total power before the engine set it (restored by Shutdown).
    bool bPowerSaved = false;
    double dSavedPower = 0.0;
};

class CPinholeAdjuster {
public:
    using Dispatch = platform::ComPtr<platform::IDispatch>;
    using DispatchGetter = std::function<Dispatch()>;

    explicit CPinholeAdjuster(IAdjustReport& report = HeadlessAdjustReport(),
                              ProgramState& program = irisett::Program(),
                              IServerBinding& binding = ProcessServerBinding(),
                              platform::Clock& clock = platform::systemClock());
    ~CPinholeAdjuster();
    CPinholeAdjuster(const CPinholeAdjuster&) = delete;
    CPinholeAdjuster& operator=(const CPinholeAdjuster&) = delete;

    // ---- the object itself ----
    // The line and curve vectors (once; a second call changes nothing). A vector that cannot be
    // had: "Can't adjust : insufficient memory" and g_bError, false.
    bool AllocateBuffers();
    void ReleaseAll();
    // Attaches what `get` returns to the driver (releasing what it held). A missing driver, a
    // null object (reported only when `report`) and an automation failure while getting or
    // attaching it are reported with the words of each case; false then.
    template <class Driver>
    bool AttachDriver(Driver* driver, const DispatchGetter& get, std::string_view name,
                      bool report);
    template <class Driver>
    void DetachLink(Driver* driver, std::string_view name);
    // True (and "Can't adjust : insufficient memory", g_bError) when the object is missing.
    bool CheckAllocation(const void* object);
    // True when the count is 0, reported as fatal (red, g_bError) or as a grey warning.
    bool IsCollectionEmpty(std::int32_t count, std::string_view name, bool fatal);
    // True when the status allows the object's use: it must not occur in
    // "inaccessiblerrordo not use" (so the empty status does).
    bool CheckStatus(std::string_view status, std::string_view name, bool report);
    void Stop() { m_bStop = true; }
    void ClearStop() { m_bStop = false; }

    // ---- servers, hardware state and shutdown ----
    bool ConnectServers();
    bool CreateBackupRecording();
    bool CheckHardwareState();
    // Puts back what the engine changed, each step whatever the one before did: lasers to
    // standby, their power and the detectors' gains as read before the engine set them, the focus
    // limits (and a zeroed focus), then Logout of an own server or RestoreRecording.
    void Shutdown();
    void RestoreRecording();

    // ---- the recording and hardware objects ----
    bool AttachObjects();
    static std::string MapLaserName(std::string_view hardwareName);
    std::int32_t FindLaserLine(std::string_view laserName) const;
    bool SelectExcitation();
    bool SelectLaserLine(std::int32_t wavelength);
    bool ValidateChannel();
    bool SelectChannel(const CChannelEntry* entry);

    // ---- measuring: the shared engine's routines (pinhole/engine/adjust_engine.h) ----
    bool ReadScanLine();
    void SmoothLine(const pinhole::NumVector& y, const pinhole::NumVector& w, pinhole::NumVector& z,
                    std::int32_t n);
    void WaitForFreshLines();
    bool WaitForStableIntensity();
    // 0 left, 1 middle, 2 right.
    std::int32_t GetIntensity(std::int32_t position);
    double SetGain(double gain);
    std::int32_t SetGainAndMeasure(double gain);
    double SearchGain();
    bool CorrectGain(std::int32_t target);

    // ---- moving ----
    void SettleLines(std::int64_t ms);
    // Waits for the current pinhole's servos.
    bool WaitForServo(std::string_view reason);
    std::int32_t MovePinholeX(std::int32_t position);
    std::int32_t MovePinholeY(std::int32_t position);
    std::int32_t MoveDiameter(std::int32_t value);
    bool DiameterToAiry(double airyUnits);
    double MoveFocus(double micrometres);
    std::int32_t MoveDiameterAndMeasure(std::int32_t value);
    std::int32_t MovePinholeXAndMeasure(std::int32_t position);
    std::int32_t MovePinholeYAndMeasure(std::int32_t position);
    std::int32_t MoveFocusAndMeasure(double micrometres);

    // ---- searches, autofocus and stored positions ----
    // Axis 1 X, 2 Y; FindStartValues' axes 1 X, 2 Y, 3 both.
    bool TuneXY(std::int32_t axis, bool fine);
    bool FindStartValues(std::int32_t axes, bool warn);
    bool DiameterToIntensity(std::int32_t target);
    bool FocusToMaximum();
    bool Defocus();
    // Focuses the objective onto the mirror: a reflecting main splitter, the secondary
    // splitters cleared, the pinhole open in the middle, seven focus steps at which the gain
    // correction brings the line to half scale; the focus of the least gain becomes the zero.
    bool AutoFocus();
    // The focus of the autofocus from the smoothed gain curve's minimum (curve index, 200 per
    // step s from -3 s at 200): the best measured step instead when the fit lies more than 1.1
    // steps from it.
    static double AutofocusFit(std::int32_t minimumIndex, double step, double bestZ);
    // The measured focus step of the least gain below `maxGain`: only a strictly smaller gain
    // replaces the best, so of equal gains the first step (-3 s) stays; -1 when no gain lies
    // below `maxGain`.
    static std::int32_t BestFocusStep(std::span<const double> gains, double maxGain);
    // The position the hardware control program stored for the entry's configuration
    // ("bin/PH<n>.pos", the per-user copy first): X and Y moved to, then the focus searched.
    bool MoveToStoredPosition();

    // ---- one beam-path channel entry ----
    // The entry's beam path set, the scan started, the channel adjusted and the entry stamped;
    // whatever ended it, the scan is stopped and the focus limits put back.
    bool Adjust(CChannelEntry& entry);
    // The invisible continuous scan with the light path prepared and the focus limits off.
    bool StartScan();
    // The scan halted, the focus limits put back, the scan's windows closed.
    void StopScan();
    bool PrepareLightPath();
    bool SetBeamPath(const CChannelEntry& entry);
    // The status word of the main shutter's CAN node: closed when it holds 8 without 4.
    static bool MainShutterClosed(std::string_view answer);

    // ---- the channel sequence: the shared engine's, with the entry's stamps ----
    bool AdjustChannel();
    bool FinalCheck();
    bool RefineXY();
    bool FineTune();

    pinhole::AdjustEngine& Engine() { return *m_Engine; }
    const pinhole::AdjustSettings& Settings() const { return m_Settings; }

    // ---- fields (the document and the main view read and set them) ----
    std::atomic<bool> m_bStop{false};
    bool m_bAdjusted = false;
    bool m_bScanRunning = false;
    double m_dAiry = 0.0;
    double m_dSmoothing = 1000000.0;
    double* m_pLeft = nullptr;
    double* m_pMiddle = nullptr;
    double* m_pRight = nullptr;
    // The line as the shared engine reads it: its bytes, the raw samples, the weights and the
    // smoothed line (1 .. n + 10, n the samples per line when they were made).
    pinhole::LineBuffers m_Buffers;
    pinhole::NumVector& m_pRawLine = m_Buffers.vLine;
    pinhole::NumVector& m_pWeights = m_Buffers.vWeights;
    pinhole::NumVector& m_pLine = m_Buffers.vSmoothed;
    std::int32_t m_nCurvePoints = 1500;
    pinhole::NumVector m_pCurveValues, m_pCurveSmooth, m_pCurveWeights;
    pinhole::NumVector m_pFocusValues, m_pFocusSmooth, m_pFocusWeights;
    std::array<pinhole::NumVector, 3> m_pSmoothWork;
    std::int32_t m_nChannel = 0;
    std::int32_t m_nSettleTime = 20;
    bool m_bUprightStand = false;
    bool m_bFixedStageStand = false;
    std::int16_t m_nFocusLimits = 0;
    // Whether m_nFocusLimits holds the drive's value (read when the scan started): only then
    // does Shutdown put it back.
    bool m_bFocusLimitsRead = false;
    bool m_bOwnServer = true;
    // The hardware control program's folder (the document's), where its stored positions are.
    std::string m_strHardwareFolder;

    std::unique_ptr<pinhole::COstraDriver> m_pOstra;
    std::unique_ptr<pinhole::CRecordingDocumentDriver> m_pScanDocument;
    std::unique_ptr<pinhole::COleRecordingDriver> m_pRecording;
    std::unique_ptr<pinhole::COleRecordingDriver> m_pBackup;
    std::unique_ptr<pinhole::COleTrackDriver> m_pTrack;
    std::unique_ptr<pinhole::CMavikDriver> m_pMavik;
    std::unique_ptr<pinhole::CHardwareDriver> m_pHardware;
    pinhole::CFiltersetsDriver* m_pEmissionFilter = nullptr;
    std::array<std::unique_ptr<pinhole::CFiltersetsDriver>, kMaxChannels> m_pEmissionFilters;
    std::array<std::unique_ptr<pinhole::CFiltersetsDriver>, 4> m_pSplitterWheels;
    std::array<std::unique_ptr<pinhole::COleBeamSplitterDriver>, 4> m_pBeamSplitters;
    pinhole::COleDetectionChannelDriver* m_pDetectionChannel = nullptr;
    std::array<std::unique_ptr<pinhole::COleDetectionChannelDriver>, kMaxChannels>
        m_pDetectionChannels;
    pinhole::COleDataChannelDriver* m_pDataChannel = nullptr;
    std::array<std::unique_ptr<pinhole::COleDataChannelDriver>, kMaxChannels> m_pDataChannels;
    std::array<LaserLineEntry, kMaxLaserLines> m_Lines;
    std::int32_t m_nExcitation = -1;
    std::int32_t m_nLines = -1;
    pinhole::CPinholeDriver* m_pPinhole = nullptr;
    std::array<std::unique_ptr<pinhole::CPinholeDriver>, kMaxChannels> m_pPinholes;
    pinhole::CPhotoDetectorDriver* m_pDetector = nullptr;
    std::array<std::unique_ptr<pinhole::CPhotoDetectorDriver>, kMaxChannels> m_pDetectors;
    pinhole::CAmplifierDriver* m_pAmplifier = nullptr;
    std::array<std::unique_ptr<pinhole::CAmplifierDriver>, kMaxChannels> m_pAmplifiers;
    pinhole::CIntegratorDriver* m_pIntegrator = nullptr;
    std::array<std::unique_ptr<pinhole::CIntegratorDriver>, kMaxChannels> m_pIntegrators;
    std::unique_ptr<pinhole::CScanControllerDriver> m_pScanController;
    std::unique_ptr<pinhole::CFocusDriver> m_pFocus;
    std::int32_t m_nChannels = 0;
    std::int32_t m_nCurrentChannel = -1;
    const CChannelEntry* m_pEntry = nullptr;
    // The entry Adjust writes its result into (m_pEntry's, while it runs).
    CChannelEntry* m_pAdjustedEntry = nullptr;
    // The focus limits are off because the engine switched them off.
    bool m_bLimitsOff = false;
    LaserLineEntry* m_pCurrentLine = nullptr;
    bool m_bLasersOffOnExit = false;
    bool m_bFocusZeroed = false;
    // The time spent in the scan-line reads (ReadScanLine) since the engine was made.
    std::int64_t m_nScanLineNanos = 0;
    bool m_bVeltan = false;
    pinhole::xDataChk m_Stability;
    std::int32_t m_nGainHigh = 230;
    std::int32_t m_nGainLow = 51;
    std::int32_t m_nGainMid = 127;
    double m_dMinGain = -1.0;
    double m_dMaxGain = -1.0;
    // Each detector's gain before the engine set it (restored by Shutdown).
    std::array<std::optional<double>, kMaxChannels> m_savedGains;

    ProgramState& State() { return m_program; }

private:
    // Runs a routine of the shared engine for the current channel; an automation failure of a
    // server is reported in red with the member's name and answers `failure`.
    template <class R, class Step>
    R Forward(R failure, Step&& step);
    void ReportServerFailure(const platform::DispatchException& failure);
    // A red "Can't adjust : " line, g_bError.
    void Fail(std::string_view text);
    void Warning(std::string_view text);
    void Line(LineList list, std::string_view text, Colour colour);
    void WarnBox(std::string_view text);
    void ReportNoDriver(std::string_view name);
    void ReportNullDispatch(std::string_view name);
    enum class AttachFailure { Ole, Dispatch, Other };
    void ReportAttachFailure(AttachFailure kind, std::string_view name, std::string_view message);
    // Runs a step whose server calls may fail: a failure is reported in red with the step's
    // name and fails the step.
    bool Guarded(std::string_view step, const std::function<bool()>& body);
    bool ConnectServersSteps();
    bool CheckHardwareSteps();
    bool AttachObjectsSteps();
    bool AttachChannel(std::int32_t index, const pinhole::CPhotoDetectorDriver& detectors,
                       const pinhole::CAmplifierDriver& amplifiers,
                       const pinhole::CIntegratorDriver& integrators,
                       const pinhole::CPinholeDriver& pinholes,
                       const pinhole::CFiltersetsDriver& wheels,
                       const pinhole::COleDetectionChannelsDriver& detection,
                       const pinhole::COleDataChannelsDriver& data);
    // The device of the name from its collection: bExists (unless known), pItem, strStatus.
    template <class Face>
    bool AttachDevice(const platform::CDispatchDriver<Face>& collection,
                      std::unique_ptr<platform::CDispatchDriver<Face>>& slot,
                      const std::string& name, bool askExists = true);
    bool AttachLaserLines(const pinhole::COleIlluminationChannelsDriver& illuminations);
    void ShowFilters();
    pinhole::AdjustEngine::ChannelSequence Sequence();
    void StampEntry(double ratio);
    bool SetBeamPathSteps(const CChannelEntry& entry);

    IAdjustReport& m_report;
    ProgramState& m_program;
    IServerBinding& m_binding;
    platform::Clock& m_clock;
    // The shared engine over this object.
    pinhole::AdjustSettings m_Settings;
    std::int16_t m_nErrorStatus = 0;
    bool m_bFastAdjustment = false;
    pinhole::AdjustCall m_Call;
    std::unique_ptr<internal::ProgramInstrument> m_Instrument;
    std::unique_ptr<internal::ProgramHost> m_Host;
    std::unique_ptr<pinhole::AdjustEngine> m_Engine;
};

// ---- templates ----

template <class R, class Step>
R CPinholeAdjuster::Forward(R failure, Step&& step) {
    m_Call.lChannel = m_nChannel + 1;
    m_Call.lScanChannel = m_nChannel;
    try {
        return step();
    } catch (const platform::DispatchException& problem) {
        ReportServerFailure(problem);
    }
    return failure;
}

template <class Driver>
bool CPinholeAdjuster::AttachDriver(Driver* driver, const DispatchGetter& get,
                                    std::string_view name, bool report) {
    if (driver == nullptr) {
        ReportNoDriver(name);
        return false;
    }
    try {
        Dispatch dispatch = get();
        if (!dispatch) {
            if (report)
                ReportNullDispatch(name);
            return false;
        }
        if (driver->IsBound())
            DetachLink(driver, name);
        driver->AttachDispatch(std::move(dispatch));
        return true;
    } catch (const platform::DispatchException& failure) {
        ReportAttachFailure(failure.code() == platform::DISP_E_EXCEPTION ? AttachFailure::Dispatch
                                                                         : AttachFailure::Ole,
                            name, failure.description());
    } catch (...) {
        ReportAttachFailure(AttachFailure::Other, name, "");
    }
    return false;
}

template <class Driver>
void CPinholeAdjuster::DetachLink(Driver* driver, std::string_view /*name*/) {
    if (driver == nullptr || !driver->IsBound())
        return;
    try {
        driver->ReleaseDispatch();
    } catch (...) {
        // A server that fails to let go is let go all the same.
    }
}

} // namespace irisett
