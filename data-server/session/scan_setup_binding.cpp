// The session's scan set-up: the live recording and its binding to the scan controller.
#include <data-server/session/scan_setup_binding.h>

#include <data-server/session/stop_and_wait.h>

namespace ostra {

// Wraps one live recording and forwards the session's hardware requests to it or to its scan
// controller. The recording is created here, before m_scanField, which is built on it. The
// controller driver is fetched anew for each use and not stored.
CScanSetupBinding::CScanSetupBinding() : m_recording(platform::makeCom<COleRecording>()) {}

CScanSetupBinding::~CScanSetupBinding() {
    // Clients may still hold references, so releasing the pointer alone would not detach the
    // recording.
    m_recording->Disconnect();
}

bool CScanSetupBinding::BindToHardware(const CMavikDriver& mavik, const CMavikSystemInfoDriver&) {
    return m_recording->BindToHardware(mavik);
}

void CScanSetupBinding::UnbindFromHardware() {
    m_recording->UnbindFromHardware();
}

bool CScanSetupBinding::SynchroniseWithHardware() {
    return m_recording->ResendAllToHardware();
}

CMavikScanControllerDriver CScanSetupBinding::Controller() const {
    // Filled only because GetScanController takes it; the address is not used here.
    ScanObjectAddress address;
    return m_recording->GetScanController(address);
}

// True travels as -1 and false as 0, the COM convention for booleans.
void CScanSetupBinding::UseTimeInterval(bool interval) {
    (void)Controller().Call<IScanController::UseIntervalInstedOfDelay>(
        static_cast<std::int16_t>(interval ? -1 : 0));
}

bool CScanSetupBinding::IsHardwareScanning() {
    return m_recording->IsHardwareScanning();
}

bool CScanSetupBinding::StopScanAndWait(std::int32_t milliseconds) {
    const CMavikScanControllerDriver controller = Controller();
    // The recording answers whether a scan still runs, while the halt goes straight to the
    // controller.
    return StopAndWait([this] { return IsHardwareScanning(); },
                       [&controller] { (void)controller.Call<IScanController::Halt>(); },
                       milliseconds);
}

void CScanSetupBinding::ReadAllFromHardware() {
    (void)m_recording->ReadAllFromHardware();
}

void CScanSetupBinding::RefreshTimersFromHardware() {
    (void)m_recording->ReadTracksFromHardware();
}

bool CScanSetupBinding::RebootDsp() {
    // A call that yields no value counts as 0 and is reported as false.
    return Controller().Call<IScanController::RebootDsp>().valueOr(0) != 0;
}

bool CScanSetupBinding::IsCorrelationOnSidePort() const {
    return m_recording->IsCorrelationOnSidePort();
}

void CScanSetupBinding::LinkEventPipe(CEventPipe* sessionEvents) {
    m_recording->EventPipe().SetPeer(sessionEvents);
}

} // namespace ostra
