// The root object's lifecycle and the objects it hands out.
#include <automation/object-model/root/kyr.h>

#include <automation/macro-host/kyr7vba_app.h>
#include <automation/object-model/common/server_functions.h>
#include <automation/object-model/data-server-objects/default_recording.h>
#include <automation/object-model/events/system_event_record.h>
#include <automation/object-model/hardware-objects/mavik_lasers.h>
#include <automation/object-model/root/kyr_scan_members.h>
#include <automation/object-model/root/root_document_members.h>
#include <automation/object-model/system-objects/hardware_object.h>
#include <automation/object-model/system-objects/info_object.h>
#include <automation/object-model/system-objects/tools_object.h>
#include <automation/object-model/system-objects/tools_object_configurations.h>

#include <data-server/interface/ole_options_interface.h>

#include <platform/automation/dispatch.h>
#include <platform/automation/hresult.h>

namespace kyr7vba {

namespace {

// CloseAllImageWindows' AskForSaveModified: ask about every unsaved image.
constexpr std::int16_t kAskForSaveModified = 1;

// Creates a T and lets the callback bind it to the links. When the callback answers false, the new
// object goes with its only reference and the client gets null instead of an object that cannot
// answer.
template <class T, class Bind>
platform::ComPtr<platform::IDispatch> BoundOrNull(Bind bind) {
    auto object = platform::makeCom<T>();
    if (!bind(*object))
        return nullptr;
    return platform::ComPtr<platform::IDispatch>(object);
}

// Takes both lists by value and moves the entries of the second behind those of the first, so the
// order within each list is kept.
std::vector<platform::DispatchEntry> Joined(std::vector<platform::DispatchEntry> entries,
                                            std::vector<platform::DispatchEntry> more) {
    for (auto& entry : more)
        entries.push_back(std::move(entry));
    return entries;
}

} // namespace

// The one way to make a root. CKyrLinks::Create refuses a host without an application or a user
// interface, so the constructor can use both without checking.
platform::ComPtr<CKyr> CKyr::Create(CKyrHost host) {
    auto links = CKyrLinks::Create(std::move(host));
    if (!links)
        return nullptr;
    return platform::ComPtr<CKyr>(new CKyr(std::move(links)));
}

// The application is given plain pointers to the filter and to this root, not references that keep
// them alive. Cleanup therefore has to take them back before either one goes.
CKyr::CKyr(std::shared_ptr<CKyrLinks> links)
    : CKyrInterface(kRootInterfaceName), m_links(std::move(links)) {
    m_links->SharedApplication()->SetRootEventFilter(&m_links->eventFilter);
    m_links->SharedApplication()->SetRoot(this);
}

// The module is released first, while the root and the data server it was given still answer. The
// application's pointers follow, and the links shut down last because Shutdown drops the
// application that is needed for the step before.
void CKyr::Cleanup() {
    m_fcs->ReleaseModule();
    if (CKyr7VbaApp* app = m_links->Application()) {
        // Only this root's own registration is cleared. If another filter or root has been set on
        // the application since, it stays.
        if (app->RootEventFilter() == &m_links->eventFilter)
            app->SetRootEventFilter(nullptr);
        if (app->Root() == this)
            app->SetRoot(nullptr);
    }
    m_links->Shutdown();
    SetBound(false);
}

platform::ComPtr<platform::IDispatch> CKyr::RootDispatch() {
    return platform::ComPtr<platform::IDispatch>(this);
}

// Answers true even when a connection fails, because the results of the single steps are dropped.
// A missing data server shows up later, when Login fails. If the system link does not connect, the
// facts keep their default values.
bool CKyr::Initialize() {
    if (m_initDone)
        return true;
    CKyrLinks& links = *m_links;
    // The hardware program boots only its configuration and system information here; the
    // facts are read now because every later boot replaces the tree that answers them.
    if (links.systemLink.ConnectSystem())
        links.facts = ReadSystemFacts(links.systemLink.m_system);
    (void)links.dataServer.Connect(links.DataServerHost());
    (void)links.eventFilter.SetRoot(links.FilterServices());
    (void)links.options.Attach(std::shared_ptr<IOptionsRoot>(m_links));
    // Set before the module is connected: the module is handed the root in that call, and an
    // Initialize or Login coming back from it must not start the connections a second time.
    m_initDone = true;
    // A module that cannot be created leaves the root without one; nothing is reported.
    if (IsFcs())
        (void)m_fcs->Connect(this);
    return true;
}

// The outcome depends on the session and the boot mode. Logged in with 0, Login(0) answers true
// and touches nothing, while Login(1) first releases the hardware bindings, then logs in, attaches
// again and reloads the configuration.
bool CKyr::Login(std::int16_t bootDummy) {
    if (!Initialize())
        return false;
    CKyrLinks& links = *m_links;
    // Logged in already as asked: the instrument and the user's recording stay as they are.
    if (links.dataServer.IsLoggedIn() && links.dataServer.GetIsDummyBooted() == bootDummy)
        return true;
    // The other boot mode: the data server logs out first, and with it goes the old tree.
    if (links.dataServer.IsLoggedIn())
        ReleaseHardware();
    // After a refused change of boot mode the old bindings are already gone, so the root stays
    // unbound.
    if (links.dataServer.Login(bootDummy) == 0)
        return false;
    bool result = AttachHardware();
    // The configuration is written into the current recording, so it is loaded only when there is
    // a scanning unit and the attach has bound that recording.
    if (links.facts.isKYR && result)
        result = LoadDefaultConfiguration();
    return result;
}

// Needs Initialize to have run, since facts.isKYR decides how the hardware link attaches and
// whether a recording is bound at all.
bool CKyr::AttachHardware() {
    if (!m_initDone)
        return false;
    CKyrLinks& links = *m_links;
    bool result = links.hardwareLink.Attach(&links.dataServer.Ostra(), links.facts.isKYR);
    if (links.facts.isKYR)
        result = links.recording.Attach(std::shared_ptr<IKyrRoot>(m_links),
                                        links.dataServer.GetRecordingDispatch());
    SetBound(result);
    return result;
}

// Drops the bindings only and does not log out. It may be called repeatedly: UnInitialize calls it
// again after a Logout that has already done so.
void CKyr::ReleaseHardware() {
    m_links->recording.Reset();
    m_links->hardwareLink.Release();
    SetBound(false);
}

// A loader supplied by the host runs only if the reset to the default recording succeeded, as the
// second operand is skipped otherwise. Without a loader, LoadLoginConfiguration does the whole
// job.
bool CKyr::LoadDefaultConfiguration() {
    if (const StartupConfigurationLoader& load = m_links->StartupLoader())
        return ResetRecordData(m_links) && load(m_links);
    return LoadLoginConfiguration(*m_links);
}

// Not being logged in counts as success. The order matters: images first, because that step can
// still call the logout off, then the lasers while their binding exists, then the bindings, and
// the data server last.
bool CKyr::Logout() {
    CKyrLinks& links = *m_links;
    if (!links.dataServer.IsLoggedIn())
        return true;
    // A 0 ends the logout before anything has been released, so the session, the hardware bindings
    // and the recording go on as before.
    if (links.dataServer.Ostra().Call<ostra::IOstra::CloseAllImageWindows>(kAskForSaveModified) ==
        0)
        return false;
    // A hardware tree that another program's logout shut down has no laser left to switch off,
    // and no failure to reach the lasers keeps the session from ending (a logout also runs
    // where nothing may throw: UnInitialize at the server's end).
    try {
        SwitchAllLasersOffOnExit(
            links.hardwareLink.m_lasers,
            links.options.GetFlag<ostra::IOleOptions::ShutdownLaserOffOnExit>());
    } catch (const platform::DispatchException& e) {
        // A disconnected hardware object is expected here and passed over in silence. Other
        // failures are shown to the user, and the logout continues in both cases.
        if (e.code() != platform::CO_E_OBJNOTCONNECTED)
            ShowError(links.GetUi(), e.description().c_str(), 0);
    }
    ReleaseHardware();
    return links.dataServer.Logout();
}

// Macro projects close first, while the objects their code uses still answer. Each later step runs
// whatever the one before it returned, and the data server is disconnected last because the
// module's release and the logout both need it.
bool CKyr::UnInitialize() {
    CKyrLinks& links = *m_links;
    if (CKyr7VbaApp* app = links.Application())
        (void)app->CloseAllProjects();
    // While the data server still answers: the module stores its last method, beam path and
    // carrier as it lets its connection go.
    if (IsFcs())
        m_fcs->ReleaseModule();
    links.systemLink.Release();
    (void)Logout();
    // Needed although Logout normally does this: a Logout that stopped at the image windows
    // returns before it releases the hardware.
    ReleaseHardware();
    links.eventFilter.ClearRoot();
    links.options.Detach();
    links.dataServer.Disconnect();
    return true;
}

// A plain event carries only its number and parameter. Any other kind also passes the object name
// and the property number, which the module's property call expects.
void CKyr::ForwardToCorrelationModule(const SystemEventRecord& record) {
    if (record.kind == SystemEventKind::Plain)
        m_fcs->ForwardSystemEvent(record.EventNr, record.Param);
    else
        m_fcs->ForwardPropertyEvent(record.EventNr, record.ObjectName, record.PropertyNr,
                                    record.Param);
}

// The object gets a counted reference to the links, not to the root, so a client that keeps it
// does not keep the root alive. The Hardware, Info, Options and recording objects work the same
// way.
platform::ComPtr<platform::IDispatch> CKyr::NewToolsObject() const {
    return BoundOrNull<Tools>([this](Tools& tools) { return tools.SetRoot(m_links); });
}

platform::ComPtr<platform::IDispatch> CKyr::NewHardwareObject() const {
    return BoundOrNull<Hardware>([this](Hardware& hardware) { return hardware.SetRoot(m_links); });
}

platform::ComPtr<platform::IDispatch> CKyr::NewInfoObject() const {
    return BoundOrNull<Info>([this](Info& info) { return info.SetRoot(m_links); });
}

// Constants needs no links, so unlike its neighbours this one has no binding step that could turn
// the answer into null.
platform::ComPtr<platform::IDispatch> CKyr::NewConstantsObject() const {
    return platform::ComPtr<platform::IDispatch>(platform::makeCom<Constants>());
}

platform::ComPtr<platform::IDispatch> CKyr::NewOptionsObject() const {
    return BoundOrNull<Options>([this](Options& options) { return options.Attach(m_links); });
}

// Makes a separate binding to the data server's current recording. It is independent of
// links.recording, which the login holds for the root's own use.
platform::ComPtr<platform::IDispatch> CKyr::NewRecordingObject() const {
    return BoundOrNull<OstraRecording>([this](OstraRecording& recording) {
        return recording.Attach(m_links, m_links->dataServer.GetRecordingDispatch());
    });
}

// Hands out the data server's own object, not a wrapper, and does not ask for a login as
// ExternalMavikObject does.
platform::ComPtr<platform::IDispatch> CKyr::ExternalOstraObject() const {
    return m_links->dataServer.Ostra().GetDispatch();
}

// The hardware program is reached through the data server, and only a login boots its full tree,
// so a client gets null before that.
platform::ComPtr<platform::IDispatch> CKyr::ExternalMavikObject() const {
    if (!IsLoggedIn())
        return nullptr;
    return m_links->dataServer.Ostra().Call<ostra::IOstra::Mavik>();
}

const platform::DispatchMap& CKyr::dispatchMap() {
    using I = IKyr7;
    using platform::bind;
    // Built on the first call and then shared by every call. The handlers capture nothing and
    // receive the object as self, so the one table holds no state of a particular root.
    static const platform::DispatchMap map(
        "IKyr7", platform::InterfaceRows(I::kRows),
        WithDocumentMembers(Joined(
            std::vector<platform::DispatchEntry>{
                platform::bindProperty<I::Constants>(
                    [](CKyr& self) { return self.NewConstantsObject(); }, nullptr),
                bind<I::Tools>([](CKyr& self) { return self.NewToolsObject(); }),
                bind<I::Login>(
                    [](CKyr& self, std::int16_t bootDummy) { return self.Login(bootDummy); }),
                bind<I::IsLoggedIn>([](CKyr& self) { return self.IsLoggedIn(); }),
                bind<I::ExternalOstraObject>([](CKyr& self) { return self.ExternalOstraObject(); }),
                bind<I::Hardware>([](CKyr& self) { return self.NewHardwareObject(); }),
                bind<I::ExternalMavikObject>([](CKyr& self) { return self.ExternalMavikObject(); }),
                bind<I::OstraRecording>([](CKyr& self) { return self.NewRecordingObject(); }),
                bind<I::Info>([](CKyr& self) { return self.NewInfoObject(); }),
                bind<I::Logout>([](CKyr& self) { return self.Logout(); }),
                bind<I::Options>([](CKyr& self) { return self.NewOptionsObject(); }),
                bind<I::GetIsDummyBooted>([](CKyr& self) { return self.GetIsDummyBooted(); }),
                bind<I::InitDone>([](CKyr& self) { return self.InitDone(); }),
                bind<I::Initialize>([](CKyr& self) { return self.Initialize(); }),
                bind<I::UnInitialize>([](CKyr& self) { return self.UnInitialize(); }),
                DerivedInterfaceNameEntry(),
            },
            ScanMemberEntries())));
    return map;
}

} // namespace kyr7vba
