// The signal processor "Dsp1": its row, start-up, timing, ports, registers and the command
// sinks of the devices.
#include <hardware-control/dsp/dsp.h>
#include <hardware-control/dsp/hardware_grab_observer.h>

#include <hardware-control/grab/grab_buffers.h>

#include <hardware-control/core/hardware_types.h>
#include <hardware-control/core/kyr.h>
#include <hardware-control/core/kyr_root.h>
#include <hardware-control/core/links/scsi_interface.h>
#include <hardware-control/core/registry_access.h>
#include <hardware-control/core/string_table.h>

#include <platform/base/cformat.h>
#include <platform/base/paths.h>
#include <platform/sync/event.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace mavik {

namespace {
constexpr const char* kSoftwareFile = "Software File";
constexpr const char* kClock = "Clock";
constexpr const char* kMaskRoi = "Mask Roi";
constexpr const char* kIrisettAdjustMessage = "Irisett Adjust Message";
constexpr const char* kSimulationFrequencyA = "Simulaton Frequency A";
constexpr const char* kSimulationFrequencyB = "Simulaton Frequency B";

constexpr const char* kRegistrySubKey = "Mavik";
constexpr const char* kCorrAngleX = "CorrAngleX";
constexpr const char* kCorrAngleY = "CorrAngleY";
constexpr std::size_t kCorrAngleChars = 20;

constexpr std::int32_t kErrorNoInterface = 3;
constexpr std::int32_t kObsoleteFirmware = 2002;
// 15 MB in bytes, taken when the link reports a memory size of 0.
constexpr std::int64_t kDefaultBoardMemory = 0xF00000;
constexpr std::int32_t kStartupAnswerMs = 5000;
constexpr std::int32_t kIdentityAnswerMs = 1000;
// Long enough for a few ping-pong cycles on a loaded machine; the flush returns as soon as the
// commands are out.
constexpr std::int64_t kHaltFlushTimeoutMs = 2000;
// An absolute difference in line rate, not a share of it. SetScanSpeed treats a request within it
// as the one already sent.
constexpr double kSpeedTolerance = 0.1;
constexpr double kWindowTolerance = 1.0;
constexpr double kSendWindowPercent = 75.0;

// One flag per thread, so a scope opened on one thread does not show on another.
thread_local bool t_dataThread = false;

// Copies the bytes because the answer buffers are plain byte arrays without the alignment of an
// integer. There is no bounds check: the caller keeps index * 4 + 4 within the span.
std::int32_t wordOf(std::span<const std::byte> bytes, std::size_t index) {
    std::int32_t value = 0;
    std::memcpy(&value, bytes.data() + index * 4, 4);
    return value;
}
float floatOf(std::span<const std::byte> bytes, std::size_t index) {
    float value = 0.0f;
    std::memcpy(&value, bytes.data() + index * 4, 4);
    return value;
}

// A text that does not parse as a number gives 0. Longer texts are cut to kCorrAngleChars
// characters before parsing.
float readAngle(const CRegistryAccess& registry, const char* name) {
    std::string text = registry.ReadString(kRegistrySubKey, name);
    if (text.size() > kCorrAngleChars)
        text.resize(kCorrAngleChars);
    return static_cast<float>(platform::parseDouble(text).value_or(0.0));
}
} // namespace

// Keeps the earlier value, so that the end of a nested scope does not clear the mark of the outer
// one.
DspDataThreadScope::DspDataThreadScope() : m_previous(t_dataThread) {
    t_dataThread = true;
}
DspDataThreadScope::~DspDataThreadScope() {
    t_dataThread = m_previous;
}
bool DspDataThreadScope::Active() {
    return t_dataThread;
}

// ---- construction and the row ----------------------------------------------------------------

CDsp::CDsp() : CDspOle("CDsp"), m_transport(*this) {
    m_registers.fill(4095);
    m_offsetRequested.fill(2048);
    // Differs from the requested default of 2048, so the first SetOffsetValue of a kind with that
    // value still counts as a change and is sent.
    m_offsetSent.fill(100000);
    for (auto& track : m_triggerInputs)
        track.fill(-1);
    ReadFieldsData();
    readPhaseCorrections();
}

CDsp::CDsp(const DspRow& row) : CDspOle("CDsp"), m_transport(*this) {
    m_registers.fill(4095);
    m_offsetRequested.fill(2048);
    m_offsetSent.fill(100000);
    for (auto& track : m_triggerInputs)
        track.fill(-1);
    applyRow(row);
    readPhaseCorrections();
}

// The order matters: the grabs end first because they use the transport, then the last commands go
// out while its threads still run, and only then are the threads stopped.
CDsp::~CDsp() {
    (void)m_grab->Abandon(platform::WorkerThread::kDestructorStopTimeoutMs);
    m_fcsGrab->Terminate(platform::WorkerThread::kDestructorStopTimeoutMs);
    if (m_transport.IsReady() && !m_transport.IsPingPongStopped() && !IsDummy()) {
        if (IsVeltanLaserModule())
            (void)SetScannerShutter(false);
        (void)m_transport.SendCmd(MakeHalt());
        // The halt (and the beam close) must reach the board before the threads stop.
        (void)m_transport.FlushCommands(kHaltFlushTimeoutMs);
    }
    // The hook captures this object, so it is taken away before the rest of the object goes.
    m_transport.SetEventHook(nullptr);
    m_transport.StopThreads();
    writePhaseCorrections();
}

void CDsp::ReadFieldsData() {
    DspRow row;
    ReadStringField(row.name, column::kIdAvailable);
    ReadStringField(row.status, column::kStatus);
    ReadStringField(row.summary, column::kSummary);
    ReadStringField(row.control, column::kControl);
    ReadStringField(row.softwareFile, kSoftwareFile);
    ReadDoubleField(row.clockMhz, kClock);
    ReadBoolField(row.maskRoi, kMaskRoi);
    ReadLongField(row.irisettAdjustMessage, kIrisettAdjustMessage);
    // On other systems these two columns are not read and the fields keep the defaults of DspRow.
    if (IsFcsSystem()) {
        ReadDoubleField(row.simulationFrequencyA, kSimulationFrequencyA);
        ReadDoubleField(row.simulationFrequencyB, kSimulationFrequencyB);
    }
    applyRow(row);
}

// Shared by both constructors, so a row passed in and a row read from the table give the same
// state. The tick length follows the clock and has to be passed on whenever the clock changes.
void CDsp::applyRow(const DspRow& row) {
    m_row = row;
    m_name = row.name;
    m_statusText = row.status;
    m_summary = row.summary;
    m_linkName = row.control;
    CheckDummyStatus();
    m_hardwareType = hwtype::kC40;
    m_clock.megahertz = row.clockMhz;
    m_transport.SetTickLengthMs(m_clock.TickMilliseconds());
}

void CDsp::readPhaseCorrections() {
    const CRegistryAccess registry(platform::Hive::CurrentUser);
    m_phaseX = readAngle(registry, kCorrAngleX);
    m_phaseY = readAngle(registry, kCorrAngleY);
}

void CDsp::writePhaseCorrections() {
    const CRegistryAccess registry(platform::Hive::CurrentUser);
    std::lock_guard lock(m_stateMutex);
    registry.WriteString(kRegistrySubKey, kCorrAngleX, platform::formatC("%.6f", m_phaseX));
    registry.WriteString(kRegistrySubKey, kCorrAngleY, platform::formatC("%.6f", m_phaseY));
}

// ---- start-up --------------------------------------------------------------------------------

bool CDsp::Init() {
    // The hook is installed whatever the start-up returned, and the result is kept only to be
    // passed on.
    const bool result = startUp();
    installEventHook();
    return result;
}

// Runs in stages: find the link, start the program, reset the interfaces, read the processor's
// data, then send the first settings. True does not by itself mean connected: a failed program
// download also returns true, with the status still inaccessible.
bool CDsp::startUp() {
    // Set first, so that each early return leaves this status; only a dummy and a complete
    // start-up replace it.
    SetStatus(ids::kStatusInaccessible);
    ILinkCollection* links = GetInterfaces();
    // The cast gives null both for a missing link and for one of another type, so the two end in
    // the same report.
    auto* link = links ? dynamic_cast<CiSCSI*>(links->FindInterface(m_row.control)) : nullptr;
    if (!link) {
        ReportError(m_row.control + ": Interface not found");
        SetLastErrorCode(kErrorNoInterface);
        return false;
    }
    // Both sides come from status texts, so the comparison needs the link to have set its status
    // from the same string table entry.
    if (link->GetStatusText() != LoadResourceString(ids::kStatusConnected)) {
        m_transport.ClearReady();
        return false;
    }
    // The link reports megabytes: 16 becomes 16777216 bytes. Widening before the shift keeps 2048
    // and more from overflowing 32 bits.
    const std::int64_t memory = static_cast<std::int64_t>(link->GetBoardMemory()) << 20;
    m_transport.SetBoardMemory(memory != 0 ? memory : kDefaultBoardMemory);
    // Every timing rule divides by the clock: a row without one is a configuration error.
    if (!m_clock.IsValid())
        ReportError(platform::formatC("%s: \"Clock\" must be above 0 MHz, found %g; scan timing "
                                      "is unavailable",
                                      m_name.c_str(), m_clock.megahertz));
    // A dummy stops here: it has its board memory and clock check, but no link is handed to the
    // transport and no command is sent.
    if (IsDummy()) {
        SetStatus(ids::kStatusConnected);
        return true;
    }
    if (link->GetBoardInformation().firmwareVersion < kObsoleteFirmware)
        ReportError(
            platform::formatC("Obsolete XELB firmware %s", link->GetBoardInfoText(0).c_str()));

    m_transport.SetLink(platform::ComPtr<CiSCSI>(link));
    std::filesystem::path program;
    // Without a software file the path stays empty, and Start is called with that empty path.
    if (!m_row.softwareFile.empty()) {
        const CKyr* root = CKyr::Current();
        const std::filesystem::path folder =
            root ? std::filesystem::path(root->GetProgramPath()) : platform::programFolder();
        program = folder / platform::pathFromStored(m_row.softwareFile);
    }
    switch (m_transport.Start(program)) {
    case CDspTransport::StartResult::downloadFailed:
        return true;
    case CDspTransport::StartResult::threadsFailed:
        ReportErrorId(ids::kCannotCreateEvent);
        return false;
    case CDspTransport::StartResult::started:
        break;
    }

    // Six 32-bit words. Words 3 to 5 are checked below and the first ones are kept in
    // m_resetAnswer, which must not hold more than six.
    std::array<std::byte, 24> reset{};
    if (!m_transport.SendCmdWait4Answer(MakeResetInterfaces(), reset, kStartupAnswerMs)) {
        ReportError("Can't Reset Dsp");
        m_transport.ClearReady();
        m_transport.StopThreads();
        return false;
    }
    {
        std::lock_guard lock(m_stateMutex);
        for (std::size_t i = 0; i < m_resetAnswer.size(); ++i)
            m_resetAnswer[i] = wordOf(reset, i);
    }
    // Failures are collected rather than returned at once, so that one start-up reports all of
    // them before the threads are stopped.
    bool failed = false;
    if (wordOf(reset, 5) < 1) {
        ReportError("Obsolete PAL Rev. in XELB1 Scan impossible!");
        failed = true;
    }
    if (IsKyrSystem()) {
        if (wordOf(reset, 3) != 0) {
            ReportError("Converter IF Error");
            failed = true;
        }
        if (wordOf(reset, 4) != 0) {
            ReportError("Scan IF Error");
            failed = true;
        }
    }
    if (failed) {
        m_transport.ClearReady();
        m_transport.StopThreads();
        return false;
    }

    // Three words: the program version and the two queue sizes. A missing answer is reported, but
    // start-up goes on with the sizes the transport already has.
    std::array<std::byte, 12> info{};
    if (!m_transport.SendCmdWait4Answer(MakeProcessorInformation(), info, kStartupAnswerMs))
        ReportError("Can't read DspInfo");
    else {
        m_transport.SetQueueSizes(wordOf(info, 1), wordOf(info, 2));
        std::lock_guard lock(m_stateMutex);
        m_programVersion = wordOf(info, 0);
    }

    std::array<std::byte, 512> identity{};
    std::array<std::byte, 16> time{};
    // Both requests go out before either is waited for, so one timeout of kIdentityAnswerMs covers
    // the two together.
    const DspAnswerTicket identityTicket =
        m_transport.SendCmdWithAnswer(MakeIdentification(), identity);
    const DspAnswerTicket timeTicket = m_transport.SendCmdWithAnswer(MakeProcessorTime(), time);
    std::vector<platform::Event*> events;
    // A ticket may come without an event; only real ones go into the wait. The test below checks
    // both tickets first, so a short list cannot pass as a full answer.
    for (const DspAnswerTicket* ticket : {&identityTicket, &timeTicket})
        if (ticket->event)
            events.push_back(ticket->event);
    const bool answered =
        identityTicket && timeTicket && platform::waitForAll(events, kIdentityAnswerMs);
    if (!answered) {
        ReportErrorId(ids::kAnswerTimeout);
        // The answers are written into arrays local to this function. The tickets must be given up
        // before it returns, or a late answer could be written into memory that is no longer
        // theirs.
        if (identityTicket)
            (void)m_transport.AbandonAnswer(identityTicket);
        if (timeTicket)
            (void)m_transport.AbandonAnswer(timeTicket);
        return false;
    }
    {
        std::lock_guard lock(m_stateMutex);
        // The text ends at its first zero byte, or fills the whole answer.
        const auto* text = reinterpret_cast<const char*>(identity.data());
        m_identification.assign(text, strnlen(text, identity.size()));
        // Words 0 and 1 are the time, words 2 and 3 its mask. GetSysTime measures from this start
        // time.
        m_startTime = {static_cast<std::uint32_t>(wordOf(time, 0)),
                       static_cast<std::uint32_t>(wordOf(time, 1))};
        m_startMask = {static_cast<std::uint32_t>(wordOf(time, 2)),
                       static_cast<std::uint32_t>(wordOf(time, 3))};
    }

    SetStatus(ids::kStatusConnected);
    if (IsKyrSystem())
        (void)sendCommand(MakeStartupSwitch());
    (void)SetIntegrationWindow(1, kDefaultWindowPercent);
    if (IsVeltanLaserModule())
        (void)SetScannerShutter(true);
    return true;
}

CDsp::ResetAnswer CDsp::GetResetAnswer() const {
    std::lock_guard lock(m_stateMutex);
    return m_resetAnswer;
}

std::int32_t CDsp::GetProgramVersion() const {
    std::lock_guard lock(m_stateMutex);
    return m_programVersion;
}

std::string CDsp::GetIdentification() const {
    std::lock_guard lock(m_stateMutex);
    return m_identification;
}

// ---- sending ---------------------------------------------------------------------------------

bool CDsp::sendCommand(const DspCommand& command) {
    // A command that cannot be sent counts as done, so callers work the same without a board.
    // False therefore means that the transport did not take it.
    if (!canSend())
        return true;
    return m_transport.SendCmd(command);
}

bool CDsp::sendAndWait(const DspCommand& command, std::span<std::byte> answer,
                       std::int32_t timeoutMs) {
    // In this case the result is true although `answer` has not been written, so a caller must not
    // read it as a reply without checking canSend() too.
    if (!canSend())
        return true;
    return m_transport.SendCmdWait4Answer(command, answer, timeoutMs);
}

// Stops at the first record that fails; the ones before it have already been sent and are not
// taken back.
bool CDsp::sendRecords(std::span<const DspCommand> records) {
    for (const DspCommand& record : records)
        if (!sendCommand(record))
            return false;
    return true;
}

bool CDsp::SendCmd(std::span<const std::byte, kDspRecordSize> record) {
    return sendCommand(DspCommand::FromBytes(record));
}

// ---- events ----------------------------------------------------------------------------------

void CDsp::SetScanEventHook(std::function<void(const DspEvent&)> hook) {
    {
        std::lock_guard lock(m_hookMutex);
        m_scanEventHook = std::move(hook);
    }
    // Called after the lock is released, because installEventHook takes m_hookMutex itself.
    installEventHook();
}

// The transport has a hook only while a scan hook is set. Without one, onProcessorEvent does not
// run, and neither does its update of the interval and bleach states.
void CDsp::installEventHook() {
    bool present = false;
    {
        std::lock_guard lock(m_hookMutex);
        present = static_cast<bool>(m_scanEventHook);
    }
    if (!present) {
        m_transport.SetEventHook(nullptr);
        return;
    }
    m_transport.SetEventHook([this](const DspEvent& event) { onProcessorEvent(event); });
}

// Runs on the thread that delivers the event and marks it with the scope for the duration, so code
// called from the hook can ask DspDataThreadScope::Active(). The object's own state is updated
// first, so the hook already sees the new values.
void CDsp::onProcessorEvent(const DspEvent& event) {
    const DspDataThreadScope dataThread;
    constexpr std::int32_t kIntervalChanged = 10;
    constexpr std::int32_t kBleachStarted = 11;
    constexpr std::int32_t kBleachEnded = 12;
    switch (event.kind) {
    case kIntervalChanged: {
        std::lock_guard lock(m_stateMutex);
        m_timeIntervalCopy = event.value;
        break;
    }
    case kBleachStarted:
        m_bleachA.exchange(true);
        m_bleachB.exchange(true);
        break;
    case kBleachEnded:
        m_bleachA.exchange(false);
        m_bleachB.exchange(false);
        break;
    default:
        break;
    }
    // The hook is copied and called without the lock, so it may itself call SetScanEventHook
    // without blocking on the mutex.
    std::function<void(const DspEvent&)> hook;
    {
        std::lock_guard lock(m_hookMutex);
        hook = m_scanEventHook;
    }
    if (hook)
        hook(event);
}

// ---- timing ----------------------------------------------------------------------------------

double CDsp::GetPossiblePixelClock(double requestedHz) {
    return PossiblePixelClock(m_clock, requestedHz);
}

double CDsp::GetPixelClock() const {
    std::lock_guard lock(m_stateMutex);
    return m_pixelClock;
}

double CDsp::GetMaxLineRate() const {
    std::lock_guard lock(m_stateMutex);
    return m_maxLineRate;
}

void CDsp::SetMaxLineRate(double hz) {
    std::lock_guard lock(m_stateMutex);
    m_maxLineRate = hz;
}

// The result says whether the fixed pixel clock was taken for this grab. It has to be passed to
// EndHardwareGrab, which restores the detectors and the mean only in that case.
bool CDsp::BeginHardwareGrab(CGrabBuffers& store) {
    const bool fixedClock = m_fixedPixelClock.PrepareDetectors();
    if (fixedClock) {
        // Must come before the unit time is worked out below, which reads the pixel clock that
        // holds for the grab.
        SendScanSpeedForPixelClock(m_fixedPixelClock.GetPixelClock());
        store.EnableMean(true);
    }
    DspUnitTimeInput unit;
    {
        std::lock_guard lock(m_stateMutex);
        unit.storeBound = true;
        unit.pixelClockHz = m_pixelClock;
        unit.positionsPerLine = m_geometry.positionsPerLine;
        unit.lineAverages = m_geometry.lineAverages;
        unit.lineMultiplex = m_geometry.lineMultiplex;
        unit.bidirectional = m_geometry.bidirectional;
    }
    // A unit is one line of every channel the store takes.
    const double unitTime = ComputeUnitTime(unit);
    m_transport.SetGrabGeometry(static_cast<std::int32_t>(store.GetLineBytes()),
                                static_cast<std::int64_t>(store.GetPlaneBytes()), unitTime);
    // A local value passed by address: the pointer is valid only during the notification, so a
    // receiver that needs the numbers later has to copy them.
    const HardwareGrabGeometry geometry{static_cast<std::int64_t>(store.GetLineBytes()),
                                        static_cast<std::int64_t>(store.GetPlaneBytes()),
                                        static_cast<std::int64_t>(store.GetSamplesPerRawLine()),
                                        unitTime};
    NotifyHardwareGrab(&geometry);
    return fixedClock;
}

// Undoes BeginHardwareGrab: null tells the observers that the grab is over, and the transport gets
// an empty geometry with the unit time of a default input.
void CDsp::EndHardwareGrab(CGrabBuffers& store, bool fixedClock) {
    NotifyHardwareGrab(nullptr);
    m_transport.SetGrabGeometry(0, 0, ComputeUnitTime({}));
    if (!fixedClock)
        return;
    m_fixedPixelClock.RestoreDetectors();
    store.EnableMean(false);
    // Forgetting the sent speed makes the next SetScanSpeed go past its cached result, even for
    // the same rate and window as before the grab.
    std::lock_guard lock(m_stateMutex);
    m_speedSent = false;
}

// Returns the response factor for the simulated signal: 1.0 without a fixed clock, otherwise one
// that depends on the observation time. `fixedClock` is an output here and an input of
// EndSimulatedGrab.
double CDsp::BeginSimulatedGrab(CGrabBuffers& store, bool& fixedClock) {
    fixedClock = m_fixedPixelClock.PrepareDetectors();
    if (!fixedClock)
        return 1.0;
    // The scan's set-up came after the request: the clock's speed holds again.
    SendScanSpeedForPixelClock(m_fixedPixelClock.GetPixelClock());
    store.EnableMean(true);
    // The observation time is kept in seconds and passed on in microseconds.
    return SimulatedIntegratorResponse(GetSampleObservationTime() * 1e6,
                                       m_fixedPixelClock.GetIntegratorMode());
}

void CDsp::EndSimulatedGrab(CGrabBuffers& store, bool fixedClock) {
    if (!fixedClock)
        return;
    m_fixedPixelClock.RestoreDetectors();
    store.EnableMean(false);
}

double CDsp::GetSampleObservationTime() {
    std::lock_guard lock(m_stateMutex);
    return m_sampleObservationTime;
}

std::int32_t CDsp::GetTotalPosPerLine() {
    std::lock_guard lock(m_stateMutex);
    return m_geometry.positionsPerLine;
}

bool CDsp::IsBiDirectional() {
    std::lock_guard lock(m_stateMutex);
    return m_geometry.bidirectional;
}

// Works out the speed without asking the board and returns the line rate that the possible pixel
// clock really gives, which may differ from the request.
double CDsp::localScanSpeed(double lineRate) {
    std::lock_guard lock(m_stateMutex);
    const std::int32_t p = m_geometry.positionsPerLine;
    // No line geometry yet: the rate is returned as it is, which also avoids the division by p
    // below.
    if (p == 0)
        return lineRate;
    const double k = m_geometry.bidirectional ? 1.0 : 2.0;
    // A line scanned one way counts its positions twice. With p = 512 and 100 lines per second, k
    // = 2 asks for 102400 Hz; if the clock can give exactly that, the result is 102400 / 512 / 2 =
    // 100 again.
    m_pixelClock = PossiblePixelClock(m_clock, std::trunc(k * p * lineRate));
    // Without a processor to answer, the observation time follows the clock as its answer
    // would.
    if (IsDummy() && m_pixelClock > 0.0)
        m_sampleObservationTime = static_cast<float>(
            WindowObservationSeconds(m_clock, 1.0 / m_pixelClock, m_windowPercent));
    return m_pixelClock / p / k;
}

// Takes one of four ways: the cached result, a local calculation, the FCS timing, or a command to
// the board. The returned rate is the one achieved where it is known, so callers should go on with
// it rather than with their request.
double CDsp::SetScanSpeed(double lineRate) {
    // Rates this small, zero and negative ones included, change nothing and give 0.
    if (lineRate < 0.0001)
        return 0.0;
    bool integrating = false;
    double percent = 0.0;
    {
        std::lock_guard lock(m_stateMutex);
        // Limited before it is compared or stored, so two requests above the maximum count as the
        // same rate.
        lineRate = std::min(lineRate, m_maxLineRate);
        integrating = m_windowIntegrating;
        percent = m_windowPercent;
        // After 100 lines per second, 100.05 is answered from the cache and 100.2 is not. A window
        // change from 80 to 80.5 percent is ignored as well, while a change of the integrating
        // mode is not.
        if (canSend() && m_speedSent &&
            std::abs(m_lastSpeedRequested - lineRate) <= kSpeedTolerance &&
            std::abs(m_lastWindowPercentSent - percent) < kWindowTolerance &&
            m_lastWindowModeSent == integrating)
            return m_lastSpeedResult;
    }
    // A window under 75 percent without integration is handled here and not sent, so m_speedSent
    // and the last sent window stay as they were.
    if (!canSend() || (percent < kSendWindowPercent && !integrating)) {
        const double result = localScanSpeed(lineRate);
        std::lock_guard lock(m_stateMutex);
        m_lastSpeedRequested = lineRate;
        return result;
    }

    // Keeps the commands that share m_lock2 apart while this one waits for its answer.
    // m_stateMutex is taken inside it and released before the wait, so the getters stay
    // responsive. Taking the two in the opposite order elsewhere could deadlock.
    std::lock_guard speedLock(m_lock2);
    {
        std::lock_guard lock(m_stateMutex);
        m_lastWindowPercentSent = percent;
        m_lastWindowModeSent = integrating;
        m_lastSpeedRequested = lineRate;
        // In FCS mode the timing is calculated and stored as if the board had answered, and no
        // command goes out. The flag is tested under m_lock2, as in the other commands that
        // respect this mode.
        if (m_fcsMode.load()) {
            const DspFcsTiming timing =
                FcsTiming(m_clock, lineRate, m_geometry.positionsPerLine, percent);
            if (m_geometry.positionsPerLine == 0)
                return lineRate;
            m_pixelClock = timing.pixelClock;
            m_lastSpeedResult = timing.lineRate;
            m_sampleObservationTime = timing.sampleObservationTime;
            m_speedSent = true;
            return m_lastSpeedResult;
        }
    }
    // Three floats: the pixel clock, the achieved line rate and the sample observation time.
    std::array<std::byte, 12> answer{};
    const DspCommand command = MakeScanSpeed(
        static_cast<float>(lineRate), static_cast<float>(percent / 100.0), integrating ? 1 : 0);
    // On a timeout the caller gets its own rate back, and the cleared flag makes the next
    // identical request try the board again instead of using the cache.
    if (!m_transport.SendCmdWait4Answer(command, answer, kScanSpeedTimeoutMs)) {
        ReportError("Time Out SetScanSpeed");
        std::lock_guard lock(m_stateMutex);
        m_speedSent = false;
        return lineRate;
    }
    std::lock_guard lock(m_stateMutex);
    m_pixelClock = floatOf(answer, 0);
    m_lastSpeedResult = floatOf(answer, 1);
    m_sampleObservationTime = floatOf(answer, 2);
    m_speedSent = true;
    return m_lastSpeedResult;
}

// The window has no command of its own: it travels with the scan speed. The new values are stored
// first and the last requested rate is then set again, which picks them up.
bool CDsp::SetIntegrationWindow(std::int32_t integrating, double percent) {
    double lastRate = 0.0;
    {
        std::lock_guard lock(m_stateMutex);
        m_windowIntegrating = integrating != 0;
        m_windowPercent = percent;
        lastRate = m_lastSpeedRequested;
    }
    (void)SetScanSpeed(lastRate);
    return true;
}

double CDsp::CalculateSampleObservationTime(double time, std::int32_t count) {
    std::lock_guard lock(m_stateMutex);
    // The namespace is needed because the member of the same name hides the free function. Two
    // values of the result are stored under the lock, so a reader of the observation time does not
    // see a half-made update.
    const DspSampleTiming timing =
        mavik::CalculateSampleObservationTime(m_clock, time, count, m_windowPercent);
    m_sampleTime = timing.sampleTime;
    m_sampleObservationTime = timing.sampleObservationTime;
    return timing.result;
}

double CDsp::QuantiseSampleTime(double time, std::int32_t count) {
    std::lock_guard lock(m_stateMutex);
    const DspSampleTiming timing = mavik::QuantiseSampleTime(m_clock, time, count, m_windowPercent);
    m_sampleTime = timing.sampleTime;
    m_sampleObservationTime = timing.sampleObservationTime;
    return timing.result;
}

// Gives the milliseconds since the start time read at start-up. A timeout returns 0.0, which a
// caller cannot tell from a reading at the very start.
double CDsp::GetSysTime() {
    DspTime64 start;
    DspTime64 mask;
    {
        std::lock_guard lock(m_stateMutex);
        start = m_startTime;
        mask = m_startMask;
    }
    // Without a board this stays equal to the start.
    DspTime64 now = start;
    if (canSend()) {
        std::array<std::byte, 16> answer{};
        if (!m_transport.SendCmdWait4Answer(MakeProcessorTime(), answer, kSysTimeTimeoutMs)) {
            ReportError("Time Out GetSysTime");
            return 0.0;
        }
        now = {static_cast<std::uint32_t>(wordOf(answer, 0)),
               static_cast<std::uint32_t>(wordOf(answer, 1))};
        mask = {static_cast<std::uint32_t>(wordOf(answer, 2)),
                static_cast<std::uint32_t>(wordOf(answer, 3))};
    }
    return static_cast<double>(ElapsedProcessorTicks(now, start, mask)) *
           m_clock.TickMilliseconds();
}

// The values are stored first, whatever happens to the command, so the getters and the registry
// text written by the destructor have the latest correction.
bool CDsp::SetBiDirShift(float x, float y) {
    {
        std::lock_guard lock(m_stateMutex);
        if (x != m_phaseX || y != m_phaseY)
            m_phasePending = true;
        m_phaseX = x;
        m_phaseY = y;
        if (!canSend()) {
            m_phasePending = false;
            return true;
        }
    }
    // Taken only after m_stateMutex has been released, which keeps the lock order of SetScanSpeed.
    std::lock_guard phaseLock(m_lock2);
    // Refused in FCS mode: nothing is sent, and m_phasePending stays set if the values had
    // changed.
    if (m_fcsMode.load())
        return false;
    const bool sent = sendCommand(MakePhaseCorrection(x, y));
    std::lock_guard lock(m_stateMutex);
    m_phasePending = false;
    return sent;
}

double CDsp::GetBidirectionalShiftCorrectionX() {
    std::lock_guard lock(m_stateMutex);
    return m_phaseX;
}

double CDsp::GetBidirectionalShiftCorrectionY() {
    std::lock_guard lock(m_stateMutex);
    return m_phaseY;
}

bool CDsp::SetTriggerOutSpecific(std::int32_t index, float seconds) {
    // The range test is written as a negation so that NaN is refused too: each comparison with NaN
    // is false. Both ends, 0 and 120 seconds, are allowed.
    if (index < 0 || index >= kTriggerOutTimes || !(seconds >= 0.0f && seconds <= 120.0f))
        return false;
    return sendCommand(MakeTriggerOutTime(index, seconds));
}

bool CDsp::SetUserDac(std::int32_t value) {
    return sendCommand(MakeUserDac(value));
}

// ---- the maintenance test commands -----------------------------------------------------------

bool CDsp::TestCmd(std::int32_t type, std::int32_t value) {
    // Types 1 to 7 only store a value; 8 sends the stored beam position, 9 the stored offsets and
    // 10 both. A test therefore sets its values first and sends them in a later call.
    constexpr std::int32_t kFirstStore = 1;
    constexpr std::int32_t kLastStore = 7;
    if (type >= kFirstStore && type <= kLastStore) {
        // Type 1 takes 0 or 1; the other storing types take 0 to kTestValueMax.
        const std::int32_t highest = type == 1 ? 1 : kTestValueMax;
        if (value < 0 || value > highest) {
            ReportError(
                platform::formatC("Test Cmd %d: value %d outside 0-%d", type, value, highest));
            return false;
        }
    }
    // Values are not stored in this case either, although the result is true.
    if (!canSend())
        return true;
    // Copies made under the lock, so the commands are built from one consistent set and sent
    // without holding the mutex.
    std::array<std::int32_t, 7> beam;
    std::array<std::int32_t, 3> offsets;
    {
        std::lock_guard lock(m_stateMutex);
        // These slots are not reachable through any type and get fixed values on each call: types
        // 1 to 3 fill beam slots 0 to 2, types 4 and 5 fill slots 4 and 5, and types 6 and 7 fill
        // offsets 0 and 1.
        m_testBeam[3] = 0;
        m_testBeam[6] = 0;
        m_testOffsets[2] = -1;
        switch (type) {
        case 1:
        case 2:
        case 3:
            m_testBeam[static_cast<std::size_t>(type - 1)] = value;
            return true;
        case 4:
        case 5:
            m_testBeam[static_cast<std::size_t>(type)] = value;
            return true;
        case 6:
        case 7:
            m_testOffsets[static_cast<std::size_t>(type - 6)] = value;
            return true;
        default:
            break;
        }
        beam = m_testBeam;
        offsets = m_testOffsets;
    }
    switch (type) {
    case 8:
        return sendCommand(MakeBeamPosition(beam));
    case 9:
        return sendCommand(MakeScannerOffsets(offsets[0], offsets[1], offsets[2]));
    case 10: {
        // Both results are taken before they are combined, so the offsets are sent even when the
        // beam position fails.
        const bool beamSent = sendCommand(MakeBeamPosition(beam));
        const bool offsetsSent =
            sendCommand(MakeScannerOffsets(offsets[0], offsets[1], offsets[2]));
        return beamSent && offsetsSent;
    }
    case 11:
        (void)SetUserDac(0);
        return true;
    // 112 is 0x70, so value and mask both carry bits 4 to 6; type 13 writes 0 under the same mask.
    case 12:
        (void)WritePort(112, 112);
        return true;
    case 13:
        (void)WritePort(0, 112);
        return true;
    default:
        ReportError("Unknown Test Cmd");
        return true;
    }
}

// ---- ports, registers, offsets ---------------------------------------------------------------

bool CDsp::GetInputPort(std::int32_t& word) const {
    // `word` is left untouched when this returns false, so the caller must test the result before
    // using it.
    if (m_transport.IsPingPongStopped())
        return false;
    word = m_transport.GetInputPortWord();
    return true;
}

bool CDsp::WritePort(std::int32_t value, std::int32_t mask) {
    return sendCommand(MakeWritePort(value, mask));
}

// m_registers is the copy that GetRegister reads. It is updated with or without a board, but not
// when the index is out of range or FCS mode refuses the write.
bool CDsp::WriteRegister(std::int32_t index, std::int32_t value) {
    if (index < 0 || index >= kRegisters) {
        ReportError(platform::formatC("Register index %d outside 0-%d", index, kRegisters - 1));
        return false;
    }
    if (!canSend()) {
        std::lock_guard lock(m_stateMutex);
        m_registers[static_cast<std::size_t>(index)] = value;
        return true;
    }
    std::lock_guard registerLock(m_lock2);
    // Tested with m_lock2 held and before the copy changes, so a refused write leaves the old
    // value readable.
    if (m_fcsMode.load())
        return false;
    {
        std::lock_guard lock(m_stateMutex);
        m_registers[static_cast<std::size_t>(index)] = value;
    }
    return sendCommand(MakeWriteRegister(index, value));
}

// Never returns 0: an index out of range and a stored 0 both give 1. A caller that needs to tell
// these apart cannot do so from the result.
std::int32_t CDsp::GetRegister(std::int32_t index) const {
    if (index < 0 || index >= kRegisters)
        return 1;
    std::lock_guard lock(m_stateMutex);
    const std::int32_t value = m_registers[static_cast<std::size_t>(index)];
    return value == 0 ? 1 : value;
}

// Sends an offset only when it differs from the last one sent for that kind. Kinds outside 0 to
// kRegisters - 1 have no copy to compare with and always count as changed.
bool CDsp::SetOffsetValue(std::int32_t kind, std::int32_t value) {
    const bool shadowed = kind >= 0 && kind < kRegisters;
    bool changed = true;
    {
        std::lock_guard lock(m_stateMutex);
        if (shadowed) {
            m_offsetRequested[static_cast<std::size_t>(kind)] = value;
            changed = m_offsetSent[static_cast<std::size_t>(kind)] != value;
        }
    }
    if (!canSend())
        return true;
    // False here means that nothing had to be sent, not that a command failed. Sending 2048 twice
    // for a kind gives a command the first time and false the second.
    if (!changed)
        return false;
    std::lock_guard offsetLock(m_lock2);
    if (m_fcsMode.load())
        return false;
    if (shadowed) {
        std::lock_guard lock(m_stateMutex);
        m_offsetSent[static_cast<std::size_t>(kind)] = value;
    }
    return sendCommand(MakeOffsetValue(kind, value));
}

// ---- the devices' commands -------------------------------------------------------------------

bool CDsp::SetAmplifierGain(std::int32_t setting, std::int32_t channel, std::int32_t raw) {
    return sendCommand(MakeAmplifierGain(setting, channel, raw));
}

bool CDsp::SetAmplifierOffset(std::int32_t setting, std::int32_t channel, std::int32_t raw) {
    return sendCommand(MakeAmplifierOffset(setting, channel, raw));
}

// A raw 0x1234 is kept as 0x123 and returned as 0x1230, which the caller's shift turns into 0x123
// again. The lowest four bits are lost.
std::int32_t CDsp::AnalogueInputWord() const {
    // The transport keeps the reading (raw >> 4); callers shift the word right by 4 again.
    return m_transport.GetUserADCValue() << 4;
}

} // namespace mavik
