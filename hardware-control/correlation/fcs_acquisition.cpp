// The correlation acquisition: the grab's start and stop, its hooks, and the plan for the live
// display.
#include <hardware-control/correlation/fcs_acquisition.h>

#include <hardware-control/core/device_roles.h>
#include <hardware-control/correlation/fcs_beam_path.h>
#include <hardware-control/correlation/fcs_controller_context.h>
#include <hardware-control/correlation/fcs_lighting.h>
#include <hardware-control/correlation/fcs_temperature_worker.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace mavik {

namespace {

constexpr std::int32_t kFcsBlockBytes = 8192;
// setInputs splits these words into three flags: 0x800 sets only the third, 0x803 sets input A,
// input B and the third, and 0 clears all three.
constexpr std::int32_t kInputsOpen = 0x800;
constexpr std::int32_t kInputsReady = 0x803;
constexpr std::int32_t kInputsOff = 0;
// Start and Stop poll in steps of 100 ms up to 10000 ms, so they sleep 100 times at most.
constexpr std::int64_t kGrabPollMs = 100;
constexpr std::int64_t kGrabWaitMs = 10000;

// The detector input word: bit 0 input A, bit 1 input B, 0x800 the third flag.
bool setInputs(ICorrelationProcessorRole& processor, std::int32_t word) {
    return processor.SetFcsInputs((word & 1) != 0, (word & 2) != 0, (word & 0x800) != 0);
}

} // namespace

// The data path, the display statistics and the raw file are all built on the controller's lock.
// The lambda keeps a reference to the context, which must therefore outlive this object.
FcsAcquisition::FcsAcquisition(FcsControllerContext& context, FcsDataPathHost& dataPathHost,
                               FcsBeamPath& beamPath, FcsLighting& lighting,
                               FcsTemperatureWorker& temperature)
    : m_context(context), m_beamPath(beamPath), m_lighting(lighting), m_temperature(temperature),
      m_dataPath(dataPathHost, context.Lock()),
      m_display(static_cast<FcsDisplayHost&>(*this), context.Lock()),
      m_rawFile(context.Lock(),
                [&context](const std::string& text) { context.ReportError(text); }) {
    if (const auto& factory = context.Services().engineFactory) {
        m_dataPath.SetEngineFactory(factory);
        m_display.SetEngineFactory(factory);
    }
}

void FcsAcquisition::ReportError(const std::string& text) {
    m_context.ReportError(text);
}

// ---- start and stop ---------------------------------------------------------------------------

bool FcsAcquisition::IsRunning() {
    DeviceHandle<ICorrelationProcessorRole> processor = m_context.Dsp();
    return processor && processor->IsFcsGrabRunning();
}

// A running grab is shared: a second start returns true without starting another. Call it without
// the controller's lock, which the grab's hooks need before the grab can end.
bool FcsAcquisition::Start() {
    DeviceHandle<ICorrelationProcessorRole> processor = m_context.Dsp();
    if (!processor) {
        m_context.ReportError("Unable to connect to DSP hardware object");
        return false;
    }
    FcsOperationFlags& flags = m_context.Flags();
    if (processor->IsFcsGrabRunning()) {
        if (!flags.acquisitionStopRequested.load()) {
            return true;
        }
        // A grab that was asked to stop cannot be reused, so the start waits for it to end and
        // gives up when it is still running after the limit.
        for (std::int64_t waited = 0; processor->IsFcsGrabRunning() && waited < kGrabWaitMs;
             waited += kGrabPollMs) {
            m_context.SleepMs(kGrabPollMs);
        }
        if (processor->IsFcsGrabRunning()) {
            return false;
        }
    }
    // Set before the grab starts because the start hook clears it. Setting it afterwards could
    // undo that and make Stop wait for its full limit.
    flags.acquisitionStarting.store(true);
    {
        // The lease must be in the list before the grab starts, as the grab's last hook takes one
        // out again.
        platform::CriticalSectionLock guard(m_context.Lock());
        m_grabLeases.push_back(m_context.Lease());
    }
    if (!processor->StartFcsGrab(*this)) {
        flags.acquisitionStarting.store(false);
        (void)takeGrabLease();
        return false;
    }
    return true;
}

// The lease is handed to the caller and not dropped here, because dropping the last one may
// destroy the parts, which must not happen while the lock is held. Null when none is left.
std::shared_ptr<void> FcsAcquisition::takeGrabLease() {
    platform::CriticalSectionLock guard(m_context.Lock());
    if (m_grabLeases.empty()) {
        return nullptr;
    }
    std::shared_ptr<void> lease = std::move(m_grabLeases.back());
    m_grabLeases.pop_back();
    return lease;
}

// A second request while the grab is still ending returns true without asking the processor again.
bool FcsAcquisition::Stop() {
    DeviceHandle<ICorrelationProcessorRole> processor = m_context.Dsp();
    if (!processor) {
        m_context.ReportError("Unable to connect to DSP hardware object");
        return false;
    }
    if (!processor->IsFcsGrabRunning()) {
        return false;
    }
    FcsOperationFlags& flags = m_context.Flags();
    if (flags.acquisitionStopRequested.load()) {
        return true;
    }
    // A start in progress gets time to reach StartFcs, where its hook clears the flag. When the
    // flag is still set after the limit, no stop is sent.
    for (std::int64_t waited = 0; flags.acquisitionStarting.load() && waited < kGrabWaitMs;
         waited += kGrabPollMs) {
        m_context.SleepMs(kGrabPollMs);
    }
    if (flags.acquisitionStarting.load()) {
        return false;
    }
    if (!processor->StopFcs()) {
        return false;
    }
    flags.acquisitionStopRequested.store(true);
    return true;
}

// Stop may first wait for a start in progress; `timeoutMs` counts only from there. The steps are
// 10 ms of real time, so 25 gives up to three sleeps, and 0 terminates a grab that is still
// running at once.
void FcsAcquisition::ForceEnd(std::int64_t timeoutMs) {
    (void)Stop();
    DeviceHandle<ICorrelationProcessorRole> processor = m_context.Dsp();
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

void FcsAcquisition::EndFor(FcsOperationStatus& operation) {
    // In these cases no end of a grab will follow for this operation, so its flags must be cleared
    // here or it would look as if it were still running.
    if (!m_context.Dsp() || IsDisplayEnabled() || !IsRunning()) {
        operation.Clear();
        return;
    }
    // The flags are cleared by ResetOperationFlags once the grab has ended.
    if (!Stop()) {
        operation.Clear();
    }
}

// Both inputs change under one lock, so another thread never sees only one of them updated. The
// filters are driven after the lock is released, since that waits on devices.
void FcsAcquisition::useChannelsOfDisplays() {
    {
        platform::CriticalSectionLock guard(m_context.Lock());
        (void)m_beamPath.SetChannelInUse(0, m_display.IsChannelUsed(0));
        (void)m_beamPath.SetChannelInUse(1, m_display.IsChannelUsed(1));
    }
    (void)m_beamPath.ApplyChannelFilters();
}

bool FcsAcquisition::UpdateAcquisitionForDisplays() {
    if (!m_temperature.Ensure()) {
        return false;
    }
    const FcsOperationFlags& flags = m_context.Flags();
    const bool idle = !flags.measure.running.load() && !flags.pinhole.running.load() &&
                      !flags.zScan.running.load();
    // While an operation runs, the inputs in use are left alone; OnAcquisitionEnd applies the
    // displays' choice later if one is enabled.
    if (idle) {
        useChannelsOfDisplays();
    }
    if (IsDisplayEnabled()) {
        if (!Start()) {
            m_context.ReportError("Unable to start FCS measure");
            return false;
        }
        return true;
    }
    // Requested starts count as well as running operations, so the grab is not stopped under one
    // that is about to use it.
    if (flags.measure.startRequested.load() || flags.measure.running.load() ||
        flags.pinhole.running.load() || flags.zScan.running.load() ||
        flags.pinhole.startRequested.load() || flags.zScan.startRequested.load()) {
        return true;
    }
    if (!Stop()) {
        m_context.ReportError("Unable to stop measure");
        return false;
    }
    return true;
}

// ---- hooks of the correlation grab thread -----------------------------------------------------

bool FcsAcquisition::OnAcquisitionStart() {
    // Read once, so the hook follows a single path and requests lighting once even when
    // ClearDetectorInputsReady is called meanwhile.
    const bool inputsReady = m_detectorInputsReady.load();
    if (inputsReady) {
        m_lighting.RequestLighting(true);
    }
    DeviceHandle<ICorrelationProcessorRole> processor = m_context.Dsp();
    if (!processor) {
        return false;
    }
    (void)processor->SetFcsBlockSize(kFcsBlockBytes);
    if (auto scan = m_context.Devices().FindAttached<IFcsScanActivity>(BootSlot::ScanController)) {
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
        // Lighting is requested only after this pause, so the detectors settle without it. The
        // flag is set again so that the next start skips the pause.
        m_context.SleepMs(3000);
        m_detectorInputsReady.store(true);
        m_lighting.RequestLighting(true);
    }
    m_context.SleepMs(200);
    // When the light path stays busy, the end hook is called here to give back the lighting
    // request, the processor mode and the scan notice taken above.
    if (!m_beamPath.WaitLightPathIdle(3000)) {
        OnAcquisitionEnd();
        return false;
    }
    (void)processor->SetFcsPair(5, 1);
    (void)processor->StartFcs();
    // Cleared only after StartFcs, so that a waiting Stop sends its request to a processor that
    // has already been told to start.
    m_context.Flags().acquisitionStarting.store(false);
    m_state.store(eFcsStateRunning);
    return true;
}

// The words go on in pieces of at most 2048: a count of 5000 gives 2048, 2048 and 904. When the
// data path answers false, the remaining pieces are dropped and the caller gets false.
bool FcsAcquisition::OnAcquisitionData(const std::uint16_t* words, std::int32_t count) {
    constexpr std::int32_t kChunk = 2048;
    for (std::int32_t offset = 0; offset < count; offset += kChunk) {
        const std::int32_t n = std::min(kChunk, count - offset);
        if (!m_dataPath.ProcessPhotonChunk(words + offset, n)) {
            return false;
        }
    }
    return true;
}

// Undoes what the start hook did. It also runs from inside that hook, so it must work when
// StartFcs was never reached.
void FcsAcquisition::OnAcquisitionEnd() {
    m_lighting.RequestLighting(false);
    if (DeviceHandle<ICorrelationProcessorRole> processor = m_context.Dsp()) {
        (void)processor->SetFcsPair(5, 0);
        (void)processor->LeaveFcsMode();
    }
    if (auto scan = m_context.Devices().FindAttached<IFcsScanActivity>(BootSlot::ScanController)) {
        scan->EndFcsAcquisition();
    }
    // An operation may have kept UpdateAcquisitionForDisplays from changing the inputs, so the
    // displays' choice is applied now.
    if (IsDisplayEnabled()) {
        useChannelsOfDisplays();
    }
    m_state.store(eFcsStateReady);
}

// One grab serves all three operations, so all of them are cleared whichever one was running. This
// also clears a starting flag left set by a start hook that failed.
void FcsAcquisition::ResetOperationFlags() {
    std::shared_ptr<void> lease;
    {
        platform::CriticalSectionLock guard(m_context.Lock());
        FcsOperationFlags& flags = m_context.Flags();
        flags.measure.Clear();
        flags.pinhole.Clear();
        flags.zScan.Clear();
        flags.acquisitionStopRequested.store(false);
        flags.acquisitionStarting.store(false);
        lease = takeGrabLease();
    }
    // The grab's last call: when the controller has gone, the parts go with the lease, after the
    // lock is released.
}

// ---- raw data ---------------------------------------------------------------------------------

bool FcsAcquisition::SetTempFilenameForRawData(const std::string& name) {
    std::string resolved;
    if (!name.empty()) {
        // The folder is taken from the services on each call, so the name is checked against the
        // current setting.
        m_rawFile.SetAllowedFolder(m_context.Services().rawDataFolder);
        const std::filesystem::path path = m_rawFile.ResolveFileName(name);
        if (path.empty()) {
            m_context.ReportError("Can not open the raw data file");
            return false;
        }
        resolved = path.string();
    }
    platform::CriticalSectionLock guard(m_context.Lock());
    m_tempRawName = std::move(resolved);
    return true;
}

// Returns a copy made under the lock, so the caller's text stays valid when another thread sets a
// new name.
std::string FcsAcquisition::TempRawDataFileName() {
    platform::CriticalSectionLock guard(m_context.Lock());
    return m_tempRawName;
}

void FcsAcquisition::SetRawDataSaveParams(std::int32_t files, const std::string& baseFileName,
                                          const std::string& directory) {
    // A directory outside the folder is stored without complaint here; OpenRawDataFile checks it
    // each time it opens a file.
    m_rawFile.SetAllowedFolder(m_context.Services().rawDataFolder);
    m_rawFile.SetRawDataSaveParams(files, baseFileName, directory);
}

} // namespace mavik
