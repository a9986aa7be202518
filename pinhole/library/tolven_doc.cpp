// The automation document of the pinhole adjustment library: the call, its failure reports and
// the checks the binding steps share.
#include <pinhole/library/tolven_doc.h>

#include <pinhole/engine/adjust_engine.h>
#include <pinhole/library/hardware_server_folder.h>
#include <pinhole/library/library_values.h>
#include <pinhole/library/tolven_instrument.h>

#include <platform/base/version.h>
#include <platform/sync/report.h>

#include <atomic>
#include <exception>
#include <mutex>
#include <new>

namespace tolven {

namespace {
// Atomic because documents may be made and released on different threads while LiveCount is read.
std::atomic<long> g_liveDocuments{0};

constexpr const char* kInvalidChannelText = "AdjustPinhole () : invalid channel number";
constexpr const char* kInvalidOstraText = "AdjustPinhole () : invalid OLE dispatch to Ostra";
constexpr const char* kAllocationPrefix = "Can't allocate memory for ";
constexpr const char* kEmptySuffix = " collection is empty";
// Channels are numbered from 1 to 4, both included; Adjust refuses the rest before it touches any
// state.
constexpr std::int32_t kFirstChannel = 1;
constexpr std::int32_t kLastChannel = 4;
} // namespace

CTolvenDoc::CTolvenDoc() : CTolvenDoc(pinhole::AdjustHost()) {}

// Puts the wavelength and the intensity values back to the defaults of a fresh LibraryValues. The
// edition flag is left alone, since BindLaserLines sets it anew.
CTolvenDoc::CTolvenDoc(pinhole::IAdjustHost& host) : m_host(host) {
    LibraryValues& shared = SharedLibraryValues();
    const LibraryValues fresh;
    shared.dWavelength = fresh.dWavelength;
    shared.lIntensityHigh = fresh.lIntensityHigh;
    shared.lIntensityMiddle = fresh.lIntensityMiddle;
    shared.lIntensityLow = fresh.lIntensityLow;
    shared.lIntensityTolerance = fresh.lIntensityTolerance;
    g_liveDocuments.fetch_add(1);
}

// Drivers can still be bound here after a failed binding step. The live count drops last, once the
// buffers and drivers have been released.
CTolvenDoc::~CTolvenDoc() {
    FreeLineBuffers();
    ReleaseDrivers();
    g_liveDocuments.fetch_sub(1);
}

long CTolvenDoc::LiveCount() {
    return g_liveDocuments.load();
}

const platform::DispatchMap& CTolvenDoc::dispatchMap() {
    // Built once, on the first request, and shared by all documents; the bindings name member
    // functions and hold no document.
    static const platform::DispatchMap map(
        "ITolven", ITolven::kRows,
        {
            platform::bind<ITolven::AdjustPinhole>(&CTolvenDoc::AdjustPinhole),
            platform::bind<ITolven::ErrorStatus>(&CTolvenDoc::ErrorStatus),
            platform::bind<ITolven::CancelAdjust>(&CTolvenDoc::CancelAdjust),
            platform::bind<ITolven::GetVersion>(&CTolvenDoc::GetVersion),
            platform::bind<ITolven::AdjustPinholeFast>(&CTolvenDoc::AdjustPinholeFast),
        });
    return map;
}

std::int16_t CTolvenDoc::AdjustPinhole(std::int32_t channel,
                                       platform::ComPtr<platform::IDispatch> ostra) {
    return Adjust(channel, ostra);
}

std::int16_t CTolvenDoc::AdjustPinholeFast(std::int32_t channel,
                                           platform::ComPtr<platform::IDispatch> ostra) {
    m_bFast = true;
    return Adjust(channel, ostra);
}

std::string CTolvenDoc::GetVersion() const {
    return platform::suiteVersion();
}

// Common path of both adjust methods, returning 1 for success and 0 for failure. Bad arguments are
// refused before the lock, so they leave the state of a running or finished call untouched.
std::int16_t CTolvenDoc::Adjust(std::int32_t channel,
                                const platform::ComPtr<platform::IDispatch>& ostra) {
    if (channel < kFirstChannel || channel > kLastChannel) {
        StandardWarning(kInvalidChannelText);
        return 0;
    }
    if (!ostra) {
        StandardWarning(kInvalidOstraText);
        return 0;
    }
    // The channel is taken under the lock, so that a call waiting on another thread cannot
    // change the channel of the adjustment that runs.
    std::lock_guard lock(m_section);
    m_lChannel = channel;
    // Clears the marks of the last call; otherwise its old settings could be written back to the
    // hardware by this one.
    m_saved = {};
    m_bResult = false;
    bool succeeded = false;
    try {
        if (!AttachServers(ostra))
            return 0;
        succeeded = RunAdjustment();
    } catch (const platform::DispatchException& failure) {
        EndAfterFailure(failure.source() + ": " + failure.description());
        succeeded = false;
    } catch (const std::bad_alloc&) {
        // This handler has to stand before the one for std::exception, from which std::bad_alloc
        // derives.
        EndAfterFailure("out of memory");
        succeeded = false;
    } catch (const std::exception& failure) {
        // No failure of the adjustment may reach the caller as an exception.
        EndAfterFailure(failure.what());
        succeeded = false;
    }
    return succeeded ? 1 : 0;
}

bool CTolvenDoc::RunAdjustment() {
    // The laser lines come first because they bind m_pHardware, which the other four steps need.
    // The first failure ends the chain; no settings are saved yet, so there are none to write
    // back.
    if (!AttachLaserLines() || !AttachPinhole(m_lChannel) || !AttachAmplifier(m_lChannel) ||
        !AttachFilterWheels(m_lChannel) || !AttachDetector(m_lChannel))
        return false;
    // Must come before PrepareScan, which changes settings that are to be restored afterwards.
    SaveSettings();
    // A cancel asked for before the scan starts is forgotten, an Escape pressed before it too.
    m_bCancel = false;
    m_host.ClearEscape();
    // A failed set-up still passes through the clean-up below, because it may have changed some
    // settings already.
    if (!PrepareScan())
        m_bResult = false;
    else
        m_bResult = m_procedure ? m_procedure(*this) : RunEngine();
    // The scan ends before the settings are restored, and the drivers go last because both steps
    // work through them.
    EndScan();
    RestoreHardwareSettings();
    ReleaseDrivers();
    return m_bResult;
}

bool CTolvenDoc::RunEngine() {
    // The engine gets copies of the shared intensities, so it works with the values as they stand
    // when the call reaches this point.
    const LibraryValues& shared = SharedLibraryValues();
    pinhole::AdjustSettings settings;
    settings.lIntensityHigh = shared.lIntensityHigh;
    settings.lIntensityMiddle = shared.lIntensityMiddle;
    settings.lIntensityLow = shared.lIntensityLow;
    settings.lIntensityTolerance = shared.lIntensityTolerance;
    pinhole::AdjustCall call{m_bCancel, m_nErrorStatus, m_bFast};
    call.lChannel = m_lChannel;
    call.lScanChannel = m_lScanChannel;
    call.dWavelength = shared.dWavelength;
    call.bFixedStage = m_bFixedStage;
    call.bVeltanEdition = shared.bVeltanEdition;
    call.filters = m_filters;
    // A path that was set is used even when empty; only an unset one leads to the control
    // program's folder.
    call.historyFile =
        m_historyFile ? *m_historyFile : pinhole::HistoryFilePath(GetHardwareServerFolder());
    CDocumentInstrument instrument(
        {m_pRecordingDocument, m_pScanController, m_pMavik, m_pDetector, m_pPinhole, m_pFocus});
    // Declared after the instrument, the settings and the call, so the engine is destroyed before
    // them.
    pinhole::AdjustEngine engine(instrument, m_host, settings, m_line, call);
    return m_engineProcedure ? m_engineProcedure(engine) : engine.AdjustLoop();
}

// An automation error ended the adjustment: the scan is stopped, everything this call saved is
// put back as far as the servers let it, and every driver goes.
void CTolvenDoc::EndAfterFailure(std::string_view reason) {
    platform::reportProblem("Tolven: the adjustment of channel " + std::to_string(m_lChannel) +
                            " failed: " + std::string(reason));
    // In this mode a failed write is logged and the next one goes on. A strict one could throw
    // again from inside the handler in Adjust and reach the caller.
    EndScan(WriteBack::EachOnItsOwn);
    RestoreHardwareSettings(WriteBack::EachOnItsOwn);
    ReleaseDrivers();
}

void CTolvenDoc::ReportFailure(std::int16_t code, std::string_view text) {
    // The controller is not bound yet while the data server's steps run, so that is tested before
    // asking it. A running scan has to end here, as ReleaseDrivers takes away the drivers needed
    // to stop it.
    if (m_pScanController.IsBound() &&
        m_pScanController.Call<mavik::IScanController::IsScanning>() != 0)
        EndScan();
    m_nErrorStatus = code;
    StandardWarning(text);
    ReleaseDrivers();
}

bool CTolvenDoc::CheckAllocated(const void* pointer, std::string_view what) {
    if (pointer != nullptr)
        return true;
    ReportFailure(error_status::kAllocation, std::string(kAllocationPrefix) + std::string(what));
    return false;
}

// An empty track list reads "tracks collection is empty". After false the drivers are gone, so the
// calling step must return at once.
bool CTolvenDoc::CheckNotEmpty(std::int32_t count, std::string_view what) {
    if (count != 0)
        return true;
    ReportFailure(error_status::kEmptyCollection, std::string(what) + kEmptySuffix);
    return false;
}

// Tells the user only; the error status stays as it is unless ReportFailure sets it.
void CTolvenDoc::StandardWarning(std::string_view text) {
    m_host.Beep();
    m_host.Warn(text);
}

} // namespace tolven
