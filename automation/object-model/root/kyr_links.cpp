// The root's links and what its objects reach through them.
#include <automation/object-model/root/kyr_links.h>

#include <automation/macro-host/kyr7vba_app.h>
#include <automation/object-model/data-server-objects/ostra_track.h>
#include <automation/object-model/hardware-objects/mavik_scancontrol.h>
#include <automation/object-model/system-objects/record_check_hook.h>

#include <platform/base/clock.h>

namespace kyr7vba {

namespace {

// The event filter's view of the root: the record check on the scan set-up root, the rest
// from the links. Weak, since the links own the filter that holds this.
class RootFilterView final : public CRecordCheckingFilterRoot {
public:
    // Both the base class and this view get weak references to the same links, the base seeing
    // them as the scan set-up root.
    explicit RootFilterView(const std::shared_ptr<CKyrLinks>& links)
        : CRecordCheckingFilterRoot(std::weak_ptr<IKyrRoot>(links)), m_links(links) {}

    // Once the links are gone, nothing counts as running, and Recording and DialogEntries answer
    // null in the same way.
    bool IsScanOrBleachRunning() const override {
        const auto links = m_links.lock();
        return links && links->IsScanOrBleachRunning();
    }
    IServerUi& Ui() const override { return m_links.lock()->Ui(); }
    platform::ComPtr<platform::IDispatch> Recording() const override {
        const auto links = m_links.lock();
        return links ? links->GetRecording() : nullptr;
    }
    CDialogEntries* DialogEntries() const override {
        const auto links = m_links.lock();
        return links ? links->DialogEntries() : nullptr;
    }

private:
    std::weak_ptr<CKyrLinks> m_links;
};

} // namespace

// Built in two steps because the filter's view needs a weak reference, which exists only once a
// shared pointer owns the links. The check at the top lets the other methods use m_ui without
// testing it.
std::shared_ptr<CKyrLinks> CKyrLinks::Create(CKyrHost host) {
    if (!host.application || host.ui == nullptr)
        return nullptr;
    std::shared_ptr<CKyrLinks> links(new CKyrLinks(std::move(host)));
    links->m_filterServices = std::make_shared<RootFilterView>(links);
    // The entries are the links' own and use their host only inside their calls: a reference
    // that does not own keeps the links free of a cycle.
    if (links->m_dialogs != nullptr)
        links->m_dialogEntries =
            std::make_unique<CDialogEntries>(std::shared_ptr<const IDialogHost>(
                std::shared_ptr<void>(), static_cast<const IDialogHost*>(links.get())));
    return links;
}

// Members are initialised in the order of their declaration. eventFilter stands before
// m_application, so it copies the application pointer before the move empties it, and m_macro
// comes after m_ui, which it reads.
CKyrLinks::CKyrLinks(CKyrHost host)
    : eventFilter(host.application), m_application(std::move(host.application)), m_ui(host.ui),
      m_dialogs(host.dialogs),
      m_clock(host.clock != nullptr ? host.clock : &platform::systemClock()),
      m_loadStartup(std::move(host.loadStartupConfiguration)), m_macro(*m_ui) {}

// Usually a second pass, after the root's Cleanup, so every step of Shutdown has to bear being
// repeated. By now weak references no longer lock, and the callback given to the data server
// returns without doing anything.
CKyrLinks::~CKyrLinks() {
    Shutdown();
}

// Bindings go before the connection they came through. The dialog entries outlive the logout
// because its callback closes the tool dialogs through them, and the application goes last.
void CKyrLinks::Shutdown() {
    recording.Reset();
    hardwareLink.Release();
    systemLink.Release();
    eventFilter.Reset();
    options.Detach();
    // Shutdown also runs in the destructor, where an escaping exception would end the program.
    // Catching it also lets the disconnect and the resets below still happen.
    try {
        (void)dataServer.Logout();
    } catch (const platform::DispatchException&) {
        // The data server has gone; there is nothing left to log out of.
    }
    dataServer.Disconnect();
    m_dialogEntries.reset();
    m_application.reset();
}

// The callback holds a weak reference because dataServer is a member of these links: a counted one
// stored there would keep the links alive for good.
CKyrOstraHost CKyrLinks::DataServerHost() {
    return {m_application, m_ui, [weak = weak_from_this()] {
                const auto links = weak.lock();
                if (!links)
                    return;
                (void)links->GetMacro()->CancelRecord();
                // The instrument dialogs work on the hardware that the logout shuts down.
                links->CloseToolDialogs();
            }};
}

// A window that arrives before the data server is bound is dropped, not remembered, so the caller
// has to hand it over again after the connection.
void CKyrLinks::SetDataServerParentWindow(std::int32_t window) {
    if (dataServer.Ostra().IsBound())
        dataServer.SetParentWindowHandle(window);
}

// Does nothing when the host gave no dialogs or when Shutdown has already dropped the entries.
void CKyrLinks::CloseToolDialogs() {
    if (CDialogEntries* dialogs = DialogEntries())
        dialogs->DestroyToolDialogs();
}

// Null once Shutdown has let the application go. The pointer does not own the event object.
CEventInferface* CKyrLinks::GetEvents() {
    return m_application ? m_application->EventObject().get() : nullptr;
}

// Either the application or its settings may be missing, and both cases read as 0. The next two
// getters follow the same rule.
std::int32_t CKyrLinks::GetFastTrackSwitch() const {
    const auto* settings = m_application ? m_application->HostSettings() : nullptr;
    return settings != nullptr ? settings->GetFastTrackSwitch() : 0;
}

std::int32_t CKyrLinks::GetTrackDataForAll() const {
    const auto* settings = m_application ? m_application->HostSettings() : nullptr;
    return settings != nullptr ? settings->GetTrackDataForAll() : 0;
}

std::int32_t CKyrLinks::GetNoAutoBeamSplitter() const {
    const auto* settings = m_application ? m_application->HostSettings() : nullptr;
    return settings != nullptr ? settings->GetNoAutoBeamSplitter() : 0;
}

// Without settings the default comes from IKyrRoot and not from a 0 written here, unlike in the
// getters above.
std::int32_t CKyrLinks::GetDialogDisplayTime() const {
    const auto* settings = m_application ? m_application->HostSettings() : nullptr;
    return settings != nullptr ? settings->GetDialogDisplayTime()
                               : IKyrRoot::GetDialogDisplayTime();
}

// Asks the scan control of the login's hardware link, not that of systemLink, which serves only
// the system facts.
bool CKyrLinks::IsScanOrBleachRunning() const {
    return IsScanningOrBleaching(hardwareLink.m_scanControl);
}

// Points into hardwareLink instead of copying. Ask again after a logout or a change of boot mode,
// since the binding behind the pointer is released there.
const CDispatchDriver<HardwareFace>* CKyrLinks::GetHardware() const {
    return hardwareLink.Hardware().IsBound() ? &hardwareLink.Hardware() : nullptr;
}

// Null while no recording is bound, which is the case before a login, after a logout and on
// systems without a scanning unit.
platform::ComPtr<platform::IDispatch> CKyrLinks::GetRecording() const {
    return recording.Bound() ? recording.Item().GetDispatch() : nullptr;
}

platform::ComPtr<platform::IDispatch> CKyrLinks::GetOptionsObject() {
    return dataServer.GetOptionsDispatch();
}

// An empty answer means that no recording is bound, which a caller can tell apart from a bound
// recording with 0 tracks.
std::optional<std::int32_t> CKyrLinks::CurrentTrackCount() const {
    if (!recording.Bound())
        return std::nullopt;
    return recording.TrackCount();
}

// Tests the C++ class of the object, not an interface it offers, so a track that came straight
// from the data server is not recognised. A null pointer gives false.
bool CKyrLinks::IsServerTrack(platform::IDispatch* object) const {
    return dynamic_cast<OstraTrack*>(object) != nullptr;
}

} // namespace kyr7vba
