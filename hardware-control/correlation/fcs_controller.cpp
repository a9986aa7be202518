// The correlation controller: lifecycle, starts and stops of its operations, the correlation
// acquisition with its grab-thread hooks, and what the photon data path asks of it.
#include <hardware-control/correlation/fcs_controller.h>

#include <cstdarg>
#include <cstdio>
#include <thread>

namespace mavik {

namespace {

constexpr std::int32_t kFcsBlockBytes = 8192;
constexpr std::int32_t kInputsOpen = 0x800;
constexpr std::int32_t kInputsReady = 0x803;
constexpr std::int32_t kInputsOff = 0;
constexpr std::int64_t kWorkerStopMs = 5000;
constexpr std::int64_t kGrabPollMs = 100;
constexpr std::int64_t kGrabWaitMs = 10000;

// The detector input word: bit 0 input A, bit 1 input B, 0x800 the third flag.
bool setInputs(ICorrelationProcessorRole& processor, std::int32_t word) {
    return processor.SetFcsInputs((word & 1) != 0, (word & 2) != 0, (word & 0x800) != 0);
}

} // namespace

CFcsController::CFcsController(FcsControllerServices services)
    : CKyrObject("CFcsController"), m_services(std::move(services)),
      m_dataPath(static_cast<FcsDataPathHost&>(*this), m_lock),
      m_display(static_cast<FcsDisplayHost&>(*this), m_lock),
      m_rawFile(m_lock, [this](const std::string& text) { CKyrObject::ReportError(text); }) {
    m_name = "FcsController";
    if (m_services.engineFactory) {
        m_dataPath.SetEngineFactory(m_services.engineFactory);
        m_display.SetEngineFactory(m_services.engineFactory);
    }
    if (m_services.system && m_services.system->HasKyrAndFcs()) {
        m_offsetX = m_services.system->GetCalibrationOffset('x');
        m_offsetY = m_services.system->GetCalibrationOffset('y');
        m_offsetZ = m_services.system->GetCalibrationOffset('z');
    }
    (void)UpdateLaserModuleMirrorChecked();
}

CFcsController::~CFcsController() {
    StopOperations();
    (void)IsMeasurementIdle();
    for (auto* worker : {&m_stageInitWorker, &m_focusInitWorker, &m_temperatureWorker}) {
        if (*worker) {
            (void)(*worker)->Stop(kWorkerStopMs);
            worker->reset();
        }
    }
    if (IsAcquisitionRunning()) {
        ForceEndAcquisition(kWorkerStopMs);
    }
    m_rawFile.CloseRawDataFile();
    m_dataPath.ReleaseMath();
}

void CFcsController::Detach() {
    // The devices go away after this: nothing of ours may keep moving them.
    m_detached = true;
    StopOperations();
    AbortInitializeStage();
    AbortInitializeFocus();
    if (m_temperatureWorker) {
        (void)m_temperatureWorker->Stop(kWorkerStopMs);
        m_temperatureWorker.reset();
    }
    if (IsAcquisitionRunning()) {
        ForceEndAcquisition(kWorkerStopMs);
    }
}

void CFcsController::ReportErrorF(const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    CKyrObject::ReportError(buffer);
}

std::int64_t CFcsController::scaled(std::int64_t ms) const {
    const double value = static_cast<double>(ms) * m_services.waitScale;
    return value < 1.0 && ms > 0 ? 1 : static_cast<std::int64_t>(value);
}

void CFcsController::sleepMs(std::int64_t ms) const {
    std::this_thread::sleep_for(std::chrono::milliseconds(scaled(ms)));
}

std::int32_t CFcsController::LightingRequests() {
    std::lock_guard guard(m_lightingLock);
    return m_lightRequests;
}

std::int32_t CFcsController::LightingDisables() {
    std::lock_guard guard(m_lightingLock);
    return m_lightDisables;
}

// ---- devices ---------------------------------------------------------------------------------

DeviceHandle<ICorrelationProcessorRole> CFcsController::dsp() {
    return m_services.devices->Find<ICorrelationProcessorRole>(BootSlot::Dsps,
                                                               kSignalProcessorName);
}

DeviceHandle<IStageRole> CFcsController::stageDevice() {
    return m_services.devices->FindFirst<IStageRole>(BootSlot::Stage);
}

DeviceHandle<IFocusRole> CFcsController::focusDevice() {
    return m_services.devices->FindFirst<IFocusRole>(BootSlot::Focus);
}

// ---- system state and the laser-module mirror ---------------------------------------------

std::int32_t CFcsController::GetSystemState() {
    IFcsSystem* system = m_services.system.get();
    if (!system || !system->HasRoot()) {
        CKyrObject::ReportError("No connection to Kyr Main Object");
        return 0;
    }
    if (!system->HasSystemInfo()) {
        CKyrObject::ReportError("No connection to System Information Object");
        return 0;
    }
    std::int32_t state = 0;
    if (!system->GetSystemState(state)) {
        CKyrObject::ReportError("Request for current system state failed");
        return 0;
    }
    return state;
}

bool CFcsController::UpdateLaserModuleMirrorChecked() {
    IFcsSystem* system = m_services.system.get();
    if (!system || !system->HasRoot()) {
        CKyrObject::ReportError("No connection to Kyr Main Object");
        return false;
    }
    if (!system->HasSystemInfo()) {
        CKyrObject::ReportError("No connection to System Information Object");
        return false;
    }
    if (!system->HasKyrAndFcs()) {
        return true;
    }
    DeviceHandle<ISwitchRole> mirror = named<ISwitchRole>(BootSlot::Switches, "FCS_BMIR");
    if (!mirror) {
        CKyrObject::ReportError("Laser Module mirror is inaccessible");
        return false;
    }
    switch (GetSystemState()) {
    case 1: // eKYR
        return mirror->SelectPosition(0);
    case 2: // eFCS
        return mirror->SelectPosition(1);
    default:
        return true;
    }
}

// ---- measurement start and end ----------------------------------------------------------------

bool CFcsController::IsMeasurementIdle() {
    platform::CriticalSectionLock guard(m_lock);
    if (m_flags.measureStartRequested.load() || m_flags.measureRunning.load()) {
        return false;
    }
    platform::FcsFitEngine* engine = m_dataPath.Engine();
    if (!engine) {
        return true;
    }
    std::int32_t finished = 0;
    if (platform::failed(engine->IsFinished(&finished)) || !finished) {
        return false;
    }
    m_flags.measureRunning.store(false);
    m_flags.measureAborted.store(false);
    m_flags.measureStartRequested.store(false);
    m_dataPath.LockBuffers(false);
    return true;
}

bool CFcsController::failMeasurementStart(const char* message) {
    if (message) {
        CKyrObject::ReportError(message);
    }
    (void)stopWorker(m_measureWorker, &CFcsController::EndMeasurement);
    m_flags.measureStartRequested.store(false);
    return false;
}

bool CFcsController::StartMeasurement(bool onePosition) {
    // A refused start leaves every running operation alone and answers FALSE.
    if (!IsMeasurementIdle()) {
        CKyrObject::ReportError("Measure is already running");
        return false;
    }
    if (!EnsureTemperatureMonitor()) {
        return false;
    }
    if (!dsp()) {
        CKyrObject::ReportError("Unable to connect to DSP hardware object");
        return false;
    }
    if (m_flags.PinholeActive()) {
        CKyrObject::ReportError("Pinhole adjust is running");
        return false;
    }
    if (m_flags.ZScanActive()) {
        CKyrObject::ReportError("z-Scan is running");
        return false;
    }
    (void)stopWorker(m_measureWorker, &CFcsController::EndMeasurement);
    m_measureWorker = std::make_unique<CFcsWorkerThread>("FCS measurement");
    {
        platform::CriticalSectionLock guard(m_lock);
        m_working = m_settings;
        m_workingCorrelations = m_correlations;
        m_workingCarrier = m_carrier;
    }
    if (!m_dataPath.InitCorrelators(true)) {
        return failMeasurementStart("Unable to initialize to FCS Math component");
    }
    {
        platform::CriticalSectionLock guard(m_lock);
        setChannelUseFromCorrelations();
    }
    (void)ApplyDetectorFilter(0);
    (void)ApplyDetectorFilter(1);
    if (!m_measureWorker->Create([this](platform::StopToken& stop) { RunMeasurement(stop); })) {
        return failMeasurementStart("Unable to start FCS measure");
    }
    if (!isDisplayEnabled() && !StartAcquisition()) {
        return failMeasurementStart("Unable to start FCS measure");
    }
    {
        platform::CriticalSectionLock guard(m_lock);
        m_flags.measureStartRequested.store(true);
        m_onePosition = onePosition;
        if (onePosition) {
            FcsPhaseCounters& counters = m_dataPath.Counters();
            counters.measuredTicks = 0;
            counters.progressPosition = counters.progressRepeat = 0;
            counters.currentPosition = counters.currentRepeat = 0;
        }
    }
    if (!m_measureWorker->Resume()) {
        return failMeasurementStart("Unable to start FCS measure");
    }
    return true;
}

void CFcsController::setChannelUseFromCorrelations() {
    bool input1 = false;
    bool input2 = false;
    for (const FcsCorrelationRecord& correlation : m_correlations) {
        input1 = input1 || correlation.channelA == 1 || correlation.channelB == 1;
        input2 = input2 || correlation.channelA == 2 || correlation.channelB == 2;
    }
    (void)SetChannelInUse(0, input1);
    (void)SetChannelInUse(1, input2);
}

void CFcsController::setChannelUseFromDisplays() {
    (void)SetChannelInUse(0, m_display.IsChannelUsed(0));
    (void)SetChannelInUse(1, m_display.IsChannelUsed(1));
}

bool CFcsController::stopWorker(std::unique_ptr<CFcsWorkerThread>& worker,
                                void (CFcsController::*end)(bool)) {
    if (!worker) {
        return false;
    }
    (void)worker->Stop(kWorkerStopMs);
    if (end) {
        (this->*end)(true);
    }
    worker.reset();
    return true;
}

void CFcsController::StopOperations() {
    (void)stopWorker(m_measureWorker, &CFcsController::EndMeasurement);
    (void)stopWorker(m_pinholeWorker, &CFcsController::EndPinholeAdjust);
    (void)stopWorker(m_zScanWorker, &CFcsController::EndZScan);
}

void CFcsController::endAcquisitionFor(std::atomic<bool>& requested, std::atomic<bool>& running,
                                       std::atomic<bool>& aborted) {
    if (!dsp() || isDisplayEnabled() || !IsAcquisitionRunning()) {
        requested.store(false);
        running.store(false);
        aborted.store(false);
        return;
    }
    // The flags are cleared by ResetOperationFlags once the grab has ended.
    if (!StopAcquisition()) {
        requested.store(false);
        running.store(false);
        aborted.store(false);
    }
}

void CFcsController::EndMeasurement(bool aborted) {
    {
        platform::CriticalSectionLock guard(m_lock);
        FcsPhaseCounters& counters = m_dataPath.Counters();
        counters.waitingTarget = counters.bleachingTarget = counters.measuringTarget =
            counters.pauseTarget = -1;
        if (platform::FcsFitEngine* engine = m_dataPath.Engine()) {
            (void)(aborted ? engine->AbandonRun() : engine->CompleteRun());
        }
    }
    endAcquisitionFor(m_flags.measureStartRequested, m_flags.measureRunning,
                      m_flags.measureAborted);
}

void CFcsController::EndPinholeAdjust(bool /*aborted*/) {
    std::int32_t channel = 0;
    {
        platform::CriticalSectionLock guard(m_lock);
        m_dataPath.Counters().pinholeTarget = -1;
        channel = m_pinholeChannel;
    }
    (void)ApplyPinhole(channel);
    endAcquisitionFor(m_flags.pinholeStartRequested, m_flags.pinholeRunning,
                      m_flags.pinholeAborted);
}

void CFcsController::EndZScan(bool /*aborted*/) {
    double focus = 0.0;
    {
        platform::CriticalSectionLock guard(m_lock);
        m_dataPath.Counters().zScanTarget = -1;
        focus = m_savedFocus;
    }
    (void)MoveFocus(focus);
    endAcquisitionFor(m_flags.zScanStartRequested, m_flags.zScanRunning, m_flags.zScanAborted);
}

// ---- pinhole adjustment and z-scan starts -----------------------------------------------------

bool CFcsController::failAdjustStart(std::unique_ptr<CFcsWorkerThread>& worker,
                                     std::atomic<bool>& requested,
                                     void (CFcsController::*end)(bool), const char* message) {
    if (message) {
        CKyrObject::ReportError(message);
    }
    (void)stopWorker(worker, end);
    requested.store(false);
    return false;
}

// A pinhole adjustment or z-scan counts one input: the temperature watch runs and only that
// input is in use, with its filters.
bool CFcsController::useOneChannel(std::int32_t channel) {
    if (!EnsureTemperatureMonitor()) {
        return false;
    }
    {
        platform::CriticalSectionLock guard(m_lock);
        (void)SetChannelInUse(0, channel == 0);
        (void)SetChannelInUse(1, channel == 1);
    }
    (void)ApplyChannelFilters();
    return true;
}

bool CFcsController::StartPinholeAdjust(std::int32_t channel, const std::string& axis,
                                        double diameter, double start, double step,
                                        std::int32_t positions) {
    if (!useOneChannel(channel)) {
        return false;
    }
    // Refusals leave whatever runs alone.
    if (m_flags.MeasureActive()) {
        CKyrObject::ReportError("Can not start pinhole adjust\nMeasure is running");
        return false;
    }
    if (m_flags.ZScanActive()) {
        CKyrObject::ReportError("Can not start pinhole adjust\nz-Scan is running");
        return false;
    }
    if (m_flags.PinholeActive()) {
        CKyrObject::ReportError("Pinhole adjust is already running");
        return false;
    }
    if (!dsp()) {
        CKyrObject::ReportError("Unable to connect to DSP hardware object");
        return false;
    }
    std::int32_t axisIndex = -1;
    switch (axis.empty() ? '\0' : axis[0]) {
    case 'X':
    case 'x':
        axisIndex = 0;
        break;
    case 'Y':
    case 'y':
        axisIndex = 1;
        break;
    case 'Z':
    case 'z':
        axisIndex = 2;
        break;
    default:
        break;
    }
    if (axisIndex < 0) {
        CKyrObject::ReportError("Invalid axis name for pinhole adjustment");
        return false;
    }
    (void)stopWorker(m_pinholeWorker, &CFcsController::EndPinholeAdjust);
    m_pinholeWorker = std::make_unique<CFcsWorkerThread>("FCS pinhole adjustment");
    {
        platform::CriticalSectionLock guard(m_lock);
        FcsPhaseCounters& counters = m_dataPath.Counters();
        counters.pinholeElapsed = counters.pinholeCount = 0;
        counters.pinholeTarget = -1;
        counters.pinholeChannel = channel;
        m_pinholeResults.clear();
        m_pinholeChannel = channel;
        m_pinholeAxis = axisIndex;
        m_pinholeDiameter = diameter;
        m_pinholeStart = start;
        m_pinholeStepSize = step;
        m_pinholePositions = positions;
    }
    if (!m_pinholeWorker->Create([this](platform::StopToken& stop) { RunPinholeAdjust(stop); })) {
        return failAdjustStart(m_pinholeWorker, m_flags.pinholeStartRequested,
                               &CFcsController::EndPinholeAdjust, "Unable to start pinhole adjust");
    }
    if (!isDisplayEnabled() && !StartAcquisition()) {
        return failAdjustStart(m_pinholeWorker, m_flags.pinholeStartRequested,
                               &CFcsController::EndPinholeAdjust, "Unable to start pinhole adjust");
    }
    m_flags.pinholeStartRequested.store(true);
    if (!m_pinholeWorker->Resume()) {
        return failAdjustStart(m_pinholeWorker, m_flags.pinholeStartRequested,
                               &CFcsController::EndPinholeAdjust, "Unable to start pinhole adjust");
    }
    return true;
}

bool CFcsController::StartZScan(std::int32_t channel, std::int32_t positions, double start,
                                double end) {
    if (!useOneChannel(channel)) {
        return false;
    }
    if (m_flags.MeasureActive()) {
        CKyrObject::ReportError("Can not start z-Scan\nMeasure is running");
        return false;
    }
    if (m_flags.PinholeActive()) {
        CKyrObject::ReportError("Can not start z-Scan\nPinhole adjust is running");
        return false;
    }
    if (m_flags.ZScanActive()) {
        CKyrObject::ReportError("z-Scan is already running");
        return false;
    }
    if (!dsp()) {
        CKyrObject::ReportError("Unable to connect to DSP hardware object");
        return false;
    }
    double focus = 0.0;
    if (!ReadFocusPosition(focus)) {
        return false;
    }
    (void)stopWorker(m_zScanWorker, &CFcsController::EndZScan);
    m_zScanWorker = std::make_unique<CFcsWorkerThread>("FCS z-scan");
    {
        platform::CriticalSectionLock guard(m_lock);
        m_savedFocus = focus;
        FcsPhaseCounters& counters = m_dataPath.Counters();
        counters.zScanElapsed = counters.zScanCount = 0;
        counters.zScanTarget = -1;
        counters.zScanChannel = channel;
        m_zScanResults.clear();
        m_zScanChannel = channel;
        m_zScanPositions = positions;
        m_zScanStart = start;
        m_zScanEnd = end;
    }
    if (!m_zScanWorker->Create([this](platform::StopToken& stop) { RunZScan(stop); })) {
        return failAdjustStart(m_zScanWorker, m_flags.zScanStartRequested,
                               &CFcsController::EndZScan, "Unable to start z-Scan");
    }
    if (!isDisplayEnabled() && !StartAcquisition()) {
        return failAdjustStart(m_zScanWorker, m_flags.zScanStartRequested,
                               &CFcsController::EndZScan, "Unable to start pinhole adjust");
    }
    m_flags.zScanStartRequested.store(true);
    if (!m_zScanWorker->Resume()) {
        return failAdjustStart(m_zScanWorker, m_flags.zScanStartRequested,
                               &CFcsController::EndZScan, "Unable to start z-Scan");
    }
    return true;
}

// ---- stage and focus initialisation -----------------------------------------------------------

bool CFcsController::startInitialization(std::unique_ptr<CFcsWorkerThread>& worker, bool stage) {
    if (m_flags.initializationRunning.load()) {
        CKyrObject::ReportError("Initialization routine is already running");
        return false;
    }
    if (worker) {
        (void)worker->Stop(kWorkerStopMs);
        worker.reset();
    }
    m_flags.initializationRunning.store(false);
    std::function<void()> abortSearch;
    if (stage) {
        DeviceHandle<IStageRole> device = stageDevice();
        if (!device) {
            CKyrObject::ReportError("Stage is inaccessible");
            return false;
        }
        abortSearch = [device] { device->AbortFindLimit(); };
    } else {
        DeviceHandle<IFocusRole> device = focusDevice();
        if (!device) {
            CKyrObject::ReportError("Focus is inaccessible");
            return false;
        }
        abortSearch = [device] { device->FindEndAbort(); };
    }
    worker = std::make_unique<CFcsSearchThread>(
        stage ? "FCS stage initialisation" : "FCS focus initialisation", std::move(abortSearch));
    const bool created =
        stage ? worker->Create([this](platform::StopToken& stop) { RunStageInit(stop); })
              : worker->Create([this](platform::StopToken& stop) { RunFocusInit(stop); });
    m_flags.initializationRunning.store(true);
    if (!created || !worker->Resume()) {
        CKyrObject::ReportError(stage ? "Unable to start stage intialization"
                                      : "Unable to start focus intialization");
        worker.reset();
        m_flags.initializationRunning.store(false);
        return false;
    }
    return true;
}

bool CFcsController::StartInitializeStage() {
    return startInitialization(m_stageInitWorker, true);
}

bool CFcsController::StartInitializeFocus() {
    return startInitialization(m_focusInitWorker, false);
}

void CFcsController::AbortInitializeStage() {
    if (m_stageInitWorker) {
        (void)m_stageInitWorker->Stop(10000);
        m_stageInitWorker.reset();
        m_flags.initializationRunning.store(false);
    }
}

void CFcsController::AbortInitializeFocus() {
    if (m_focusInitWorker) {
        (void)m_focusInitWorker->Stop(10000);
        m_focusInitWorker.reset();
        m_flags.initializationRunning.store(false);
    }
}

// ---- acquisition control ----------------------------------------------------------------------

bool CFcsController::IsAcquisitionRunning() {
    DeviceHandle<ICorrelationProcessorRole> processor = dsp();
    return processor && processor->IsFcsGrabRunning();
}

bool CFcsController::StartAcquisition() {
    DeviceHandle<ICorrelationProcessorRole> processor = dsp();
    if (!processor) {
        CKyrObject::ReportError("Unable to connect to DSP hardware object");
        return false;
    }
    if (processor->IsFcsGrabRunning()) {
        if (!m_flags.acquisitionStopRequested.load()) {
            return true;
        }
        for (std::int64_t waited = 0; processor->IsFcsGrabRunning() && waited < kGrabWaitMs;
             waited += kGrabPollMs) {
            sleepMs(kGrabPollMs);
        }
        if (processor->IsFcsGrabRunning()) {
            return false;
        }
    }
    m_flags.acquisitionStarting.store(true);
    if (!processor->StartFcsGrab(*this)) {
        m_flags.acquisitionStarting.store(false);
        return false;
    }
    return true;
}

bool CFcsController::StopAcquisition() {
    DeviceHandle<ICorrelationProcessorRole> processor = dsp();
    if (!processor) {
        CKyrObject::ReportError("Unable to connect to DSP hardware object");
        return false;
    }
    if (!processor->IsFcsGrabRunning()) {
        return false;
    }
    if (m_flags.acquisitionStopRequested.load()) {
        return true;
    }
    for (std::int64_t waited = 0; m_flags.acquisitionStarting.load() && waited < kGrabWaitMs;
         waited += kGrabPollMs) {
        sleepMs(kGrabPollMs);
    }
    if (m_flags.acquisitionStarting.load()) {
        return false;
    }
    if (!processor->StopFcs()) {
        return false;
    }
    m_flags.acquisitionStopRequested.store(true);
    return true;
}

void CFcsController::ForceEndAcquisition(std::int64_t timeoutMs) {
    (void)StopAcquisition();
    DeviceHandle<ICorrelationProcessorRole> processor = dsp();
    if (!processor) {
        return;
    }
    for (std::int64_t waited = 0; processor->IsFcsGrabRunning() && waited < timeoutMs;
         waited += 10) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (processor->IsFcsGrabRunning()) {
        processor->TerminateFcsGrab();
    }
}

// ---- hooks of the correlation grab thread -----------------------------------------------------

bool CFcsController::OnAcquisitionStart() {
    const bool inputsReady = m_detectorInputsReady.load();
    if (inputsReady) {
        RequestLighting(true);
    }
    DeviceHandle<ICorrelationProcessorRole> processor = dsp();
    if (!processor) {
        return false;
    }
    (void)processor->SetFcsBlockSize(kFcsBlockBytes);
    if (auto scan = m_services.devices->FindAttached<IFcsScanActivity>(BootSlot::ScanController)) {
        scan->BeginFcsAcquisition();
    }
    (void)processor->EnterFcsMode();
    if (inputsReady) {
        (void)setInputs(*processor, kInputsOpen);
        (void)setInputs(*processor, kInputsReady);
    } else {
        // After an overload or over-temperature the detectors get time to settle first.
        (void)setInputs(*processor, kInputsOff);
        (void)setInputs(*processor, kInputsReady);
        sleepMs(3000);
        m_detectorInputsReady.store(true);
        RequestLighting(true);
    }
    sleepMs(200);
    if (!WaitLightPathIdle(3000)) {
        OnAcquisitionEnd();
        return false;
    }
    (void)processor->SetFcsPair(5, 1);
    (void)processor->StartFcs();
    m_flags.acquisitionStarting.store(false);
    m_state.store(eFcsStateRunning);
    return true;
}

bool CFcsController::OnAcquisitionData(const std::uint16_t* words, std::int32_t count) {
    constexpr std::int32_t kChunk = 2048;
    for (std::int32_t offset = 0; offset < count; offset += kChunk) {
        const std::int32_t n = std::min(kChunk, count - offset);
        if (!m_dataPath.ProcessPhotonChunk(words + offset, n)) {
            return false;
        }
    }
    return true;
}

void CFcsController::OnAcquisitionEnd() {
    RequestLighting(false);
    if (DeviceHandle<ICorrelationProcessorRole> processor = dsp()) {
        (void)processor->SetFcsPair(5, 0);
        (void)processor->LeaveFcsMode();
    }
    if (auto scan = m_services.devices->FindAttached<IFcsScanActivity>(BootSlot::ScanController)) {
        scan->EndFcsAcquisition();
    }
    if (isDisplayEnabled()) {
        {
            platform::CriticalSectionLock guard(m_lock);
            setChannelUseFromDisplays();
        }
        (void)ApplyChannelFilters();
    }
    m_state.store(eFcsStateReady);
}

void CFcsController::ResetOperationFlags() {
    platform::CriticalSectionLock guard(m_lock);
    for (std::atomic<bool>* flag :
         {&m_flags.measureStartRequested, &m_flags.measureRunning, &m_flags.measureAborted,
          &m_flags.pinholeStartRequested, &m_flags.pinholeRunning, &m_flags.pinholeAborted,
          &m_flags.zScanStartRequested, &m_flags.zScanRunning, &m_flags.zScanAborted,
          &m_flags.acquisitionStopRequested, &m_flags.acquisitionStarting}) {
        flag->store(false);
    }
}

bool CFcsController::isDisplayEnabled() {
    return m_display.IsAnyEnabled();
}

bool CFcsController::UpdateAcquisitionForDisplays() {
    if (!EnsureTemperatureMonitor()) {
        return false;
    }
    const bool idle = !m_flags.measureRunning.load() && !m_flags.pinholeRunning.load() &&
                      !m_flags.zScanRunning.load();
    if (idle) {
        {
            platform::CriticalSectionLock guard(m_lock);
            setChannelUseFromDisplays();
        }
        (void)ApplyChannelFilters();
    }
    if (isDisplayEnabled()) {
        if (!StartAcquisition()) {
            CKyrObject::ReportError("Unable to start FCS measure");
            return false;
        }
        return true;
    }
    if (m_flags.measureStartRequested.load() || m_flags.measureRunning.load() ||
        m_flags.pinholeRunning.load() || m_flags.zScanRunning.load() ||
        m_flags.pinholeStartRequested.load() || m_flags.zScanStartRequested.load()) {
        return true;
    }
    if (!StopAcquisition()) {
        CKyrObject::ReportError("Unable to stop measure");
        return false;
    }
    return true;
}

bool CFcsController::EnsureTemperatureMonitor() {
    if (m_temperatureWorker) {
        return true;
    }
    if (!m_services.devices->Find<ITemperatureSensorRole>(BootSlot::TemperatureSensors,
                                                          kFcsTemperatureSensorName)) {
        CKyrObject::ReportError("No temperature sensor available");
        return false;
    }
    m_temperatureWorker = std::make_unique<CFcsWorkerThread>("FCS temperature");
    if (!m_temperatureWorker->Create(
            [this](platform::StopToken& stop) { RunTemperatureMonitor(stop); }) ||
        !m_temperatureWorker->Resume()) {
        m_temperatureWorker.reset();
        CKyrObject::ReportError("Low on memory");
        return false;
    }
    return true;
}

bool CFcsController::SetChannelInUse(std::int32_t index, bool inUse) {
    platform::CriticalSectionLock guard(m_lock);
    if (index < 0) {
        return false;
    }
    if (index == 0 && m_channelFilters.empty()) {
        m_channelFilters.clear();
    }
    if (m_channelFilters.size() < static_cast<std::size_t>(index) + 1) {
        if (index == 0) {
            return true; // no channel filter sets configured
        }
        m_channelFilters.resize(static_cast<std::size_t>(index) + 1);
    }
    m_channelFilters[static_cast<std::size_t>(index)].inUse = inUse;
    return true;
}

// ---- what the data path asks ------------------------------------------------------------------

std::uint32_t CFcsController::FcsStatusWord() {
    DeviceHandle<ICorrelationProcessorRole> processor = dsp();
    return processor ? static_cast<std::uint32_t>(processor->GetSecondStatus()) : 0;
}

bool CFcsController::TakeOverTemperature() {
    const bool pulse = m_overTemperaturePulse.exchange(false);
    return pulse || m_overTemperature.load();
}

void CFcsController::Signal(FcsDataPathEvent event) {
    switch (event) {
    case FcsDataPathEvent::RepeatFinished:
        m_repeatFinished.set();
        break;
    case FcsDataPathEvent::BuffersActualized:
        m_buffersActualized.set();
        break;
    case FcsDataPathEvent::LightingCue:
        m_lightingCue.set();
        break;
    case FcsDataPathEvent::PinholeStepDone:
        m_pinholeStep.set();
        break;
    case FcsDataPathEvent::ZScanStepDone:
        m_zScanStep.set();
        break;
    }
}

void CFcsController::WriteRawData(const std::uint16_t* words, std::int32_t count) {
    m_rawFile.WriteRawData(words, count * 2);
}

bool CFcsController::AppendPinholeResult(double countsPerSecond) {
    m_pinholeResults.push_back(countsPerSecond);
    return true;
}

bool CFcsController::AppendZScanResult(double countsPerSecond) {
    m_zScanResults.push_back(countsPerSecond);
    return true;
}

bool CFcsController::IsMeasurementBusy() {
    return m_flags.MeasureActive();
}

bool CFcsController::AreAllOperationsAborted() {
    return m_flags.measureAborted.load() && m_flags.pinholeAborted.load() &&
           m_flags.zScanAborted.load();
}

bool CFcsController::IsDspDummy() {
    DeviceHandle<ICorrelationProcessorRole> processor = dsp();
    return processor && processor->IsDummy();
}

} // namespace mavik
