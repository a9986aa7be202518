// The program's document and the process-wide boot state it shares.
#include <hardware-control/app/mavik_doc.h>

#include <hardware-control/app/app_texts.h>
#include <hardware-control/interface/mavik_interface.h>

#include <hardware-control/core/error_handler.h>
#include <hardware-control/core/hardware_dialogs.h>
#include <hardware-control/core/main_frame_events.h>
#include <hardware-control/core/registry_access.h>
#include <hardware-control/core/registry_settings.h>
#include <hardware-control/core/string_table.h>

#include <platform/automation/class_registry.h>
#include <platform/base/paths.h>
#include <platform/base/version.h>
#include <platform/registry/registry.h>
#include <platform/sync/message_queue.h>

#include <atomic>

namespace mavik {
namespace {

// Process-wide; touched on the user-interface thread only, except the count.
DocumentServices& services() {
    // A function static, so it exists at first use, whichever document or call comes first. Until
    // SetServices runs its pointers are null, and the users here test for that.
    static DocumentServices s;
    return s;
}
platform::ComPtr<CKyr>& currentRoot() {
    // The one hardware tree of the process. All documents share it, so a boot through one document
    // replaces it for the others too.
    static platform::ComPtr<CKyr> root;
    return root;
}
// Atomic because a document may be counted or asked about from a thread other than the user
// interface's.
std::atomic<std::int32_t> g_documentCount{0};
// What lBootMode reports; 0 means nothing is booted.
std::int32_t g_lastBootMode = 0;
// Only ever rises, so a title is not used twice: after the first document is closed the next one
// still gets 2.
std::int32_t g_documentNumber = 0;

void showMessage(std::string_view text) {
    // Without dialogs the message is dropped.
    if (IHardwareDialogs* dialogs = services().rootOptions.dialogs) {
        dialogs->ShowMessage(text);
    }
}

// Drops the root: its final release shuts the tree down and deletes it.
void releaseRoot() {
    // Moved out first, so Root() already gives null while the tree is shutting down, and code
    // called from there cannot pick up the dying root.
    platform::ComPtr<CKyr> root = std::move(currentRoot());
    root.reset();
}

} // namespace

CMavikDoc::CMavikDoc() {
    // Each document holds one lock from here to the end of its destructor, which is what keeps the
    // program from counting as idle.
    platform::classRegistry().lockServer();
    g_documentCount.fetch_add(1);
    setTitle(QString::fromUtf8(texts::kAppTitle) + QString::number(++g_documentNumber));
    if (CMainFrameEvents* events = services().events) {
        events->AddDocument(*this);
    }
}

CMavikDoc::~CMavikDoc() {
    // Taken off the delivery list first, so that events from the shut-down below are not sent to a
    // half-destroyed document.
    if (CMainFrameEvents* events = services().events) {
        events->RemoveDocument(*this);
    }
    // fetch_sub returns the count before the subtraction, so 1 means this was the last document;
    // the tree lives no longer than that.
    if (g_documentCount.fetch_sub(1) == 1) {
        releaseRoot();
    }
    m_sink.unadvise();
    // Last, so the program does not look idle while the tree is still shutting down.
    platform::classRegistry().unlockServer();
}

void CMavikDoc::SetServices(DocumentServices s) {
    services() = std::move(s);
}

const platform::DispatchMap& CMavikDoc::dispatchMap() {
    using platform::bind;
    using platform::bindProperty;
    // Built once at the first call and shared by all documents; the entries are member pointers,
    // not tied to one object.
    static const platform::DispatchMap map(
        "IMavik",
        {
            bindProperty<IMavik::bShowErrorLog>(&CMavikDoc::GetShowErrorLog,
                                                &CMavikDoc::SetShowErrorLog),
            bind<IMavik::strMavikVersion>(&CMavikDoc::strMavikVersion),
            bind<IMavik::pHardwareObjects>(&CMavikDoc::pHardwareObjects),
            bind<IMavik::bBootAll>(&CMavikDoc::bBootAll),
            bind<IMavik::lBootMode>(&CMavikDoc::lBootMode),
            bind<IMavik::bOleSetEventHandler>(&CMavikDoc::bOleSetEventHandler),
            bind<IMavik::OleReleaseEventHandler>(&CMavikDoc::OleReleaseEventHandler),
        },
        kIMavikInterfaceId);
    return map;
}

// ---- IMavik ------------------------------------------------------------------------------

std::int16_t CMavikDoc::GetShowErrorLog() {
    CKyr* root = Root();
    CErrorHandler* handler = root ? root->GetErrorHandler() : nullptr;
    // Without a root the answer is 0, and SetShowErrorLog is then ignored without an error.
    return handler && handler->GetShowLog() ? 1 : 0;
}

void CMavikDoc::SetShowErrorLog(std::int16_t show) {
    CKyr* root = Root();
    if (CErrorHandler* handler = root ? root->GetErrorHandler() : nullptr) {
        handler->SetShowLog(show != 0);
    }
}

std::string CMavikDoc::strMavikVersion() {
    return ProgramVersion();
}

platform::ComPtr<platform::IDispatch> CMavikDoc::pHardwareObjects() {
    // Null until a root was created. The caller gets a reference of its own, so the root can
    // outlive the documents.
    return platform::ComPtr<platform::IDispatch>(Root());
}

// Returns 1 for success and 0 for failure. Modes other than 0 start from a fresh root, while mode
// 0 shuts the tree down but keeps the root object.
std::int16_t CMavikDoc::bBootAll(std::int32_t lMode) {
    // Events are on for modes 1 and 2 alone. This follows the mode asked for, not the one that was
    // booted in the end.
    m_eventsOff = !(lMode == 1 || lMode == 2);
    if (lMode != 0) {
        ReCreateRoot(lMode);
    }
    CKyr* root = Root();
    // Mode 0 before any root was created: there is nothing to shut down, and the call reports 0.
    if (!root) {
        g_lastBootMode = 0;
        m_eventsOff = true;
        return 0;
    }
    if (lMode == 0) {
        if (root->IsBooted()) {
            root->ShutDown();
        }
        g_lastBootMode = 0;
        return 1;
    }
    // The mode asked for, unless the root booted something else: an empty registry path, or
    // a mode 3 that fell through, boots the offline database whatever was asked, and that is
    // what the clients are told.
    if (root->Boot(lMode, ReadDatabasePath())) {
        const BootedMode booted = root->GetBootedMode();
        // Hardware booted with mode 3 is reported as 3 and with mode 1 as 1; otherwise the number
        // of the booted mode replaces the one asked for.
        g_lastBootMode = booted == eBootedHardware ? lMode : booted;
        return 1;
    }
    g_lastBootMode = 0;
    m_eventsOff = true;
    return 0;
}

std::int32_t CMavikDoc::lBootMode() {
    return g_lastBootMode;
}

std::int16_t CMavikDoc::bOleSetEventHandler(platform::ComPtr<platform::IDispatch> sink) {
    // A document has one sink, so a new one replaces the old. A null sink therefore just
    // disconnects and returns 0.
    m_sink.unadvise();
    if (!sink) {
        return 0;
    }
    m_sink.advise(std::move(sink));
    return 1;
}

void CMavikDoc::OleReleaseEventHandler() {
    m_sink.unadvise();
}

platform::ComPtr<platform::IDispatch> CMavikDoc::GetEventSink() const {
    return m_sink.sink();
}

// ---- menu commands -----------------------------------------------------------------------

void CMavikDoc::OnBootDummy() {
    (void)bBootAll(2);
    // Runs whether or not the boot worked, so the views also show a failed one.
    updateAllViews(nullptr);
}

void CMavikDoc::OnBootHardware() {
    (void)bBootAll(1);
    updateAllViews(nullptr);
}

void CMavikDoc::OnSetSystemDb() {
    if (!Root()) {
        // The file choice is a method of the root, so one is created here without being booted. An
        // existing root is left as it is.
        ReCreateRoot(2);
    }
    const std::string present = ReadDatabasePath();
    const std::string folder =
        present.empty() ? std::string() : platform::storedFolderPart(present);
    const std::string chosen = Root()->SelectDatabaseFile(folder);
    // Nothing was chosen, and the stored path stays.
    if (chosen.empty()) {
        updateAllViews(nullptr);
        return;
    }
    const std::string key = std::string(LoadResourceString(ids::kMakerKey)) + "\\" +
                            LoadResourceString(ids::kDatabaseSubKey);
    auto opened = platform::RegistryKey::open(platform::Hive::LocalMachine, key, true);
    // The first test guards the second: `opened` is dereferenced only when the key could be
    // opened.
    if (!opened || !opened->setString(settings::kDatabasePath.name, chosen)) {
        showMessage(texts::kRegistryError);
        return;
    }
    // The stored path is read by the next bBootAll; a tree that is already booted goes on with the
    // old one.
    updateAllViews(nullptr);
}

// ---- process-wide ------------------------------------------------------------------------

std::string CMavikDoc::ReadDatabasePath() {
    const CRegistryAccess machine(platform::Hive::LocalMachine, CRegistryAccess::Access::Read);
    return machine.ReadString(LoadResourceString(ids::kDatabaseSubKey),
                              settings::kDatabasePath.name);
}

void CMavikDoc::ReCreateRoot(std::int32_t mode) {
    // The old tree goes before the new root is made, so that the two do not stand side by side
    // over the same devices.
    releaseRoot();
    currentRoot() = platform::makeCom<CKyr>(mode != 0, services().rootOptions);
}

void CMavikDoc::ShutDownRoot() {
    // A client may hold the root itself (pHardwareObjects): shut its tree down here rather than
    // wait for its final release.
    if (CKyr* root = Root(); root && root->IsBooted()) {
        // An explicit shut-down takes effect even when releaseRoot below does not drop the last
        // reference.
        root->ShutDown();
    }
    releaseRoot();
    g_lastBootMode = 0;
}

CKyr* CMavikDoc::Root() {
    // A borrowed pointer without a reference of its own; the next ReCreateRoot or the end of the
    // last document can make it invalid.
    return currentRoot().get();
}

std::int32_t CMavikDoc::DocumentCount() {
    return g_documentCount.load();
}

std::string CMavikDoc::ProgramVersion() {
    return platform::suiteVersion();
}

void CMavikDoc::onFinalRelease() {
    // Documents and their windows belong to the user-interface thread.
    if (!platform::uiQueue().isOwnerThread()) {
        // Nothing has been deleted yet, so `this` stays valid until the queued call runs this
        // method again on the owner thread.
        platform::uiQueue().post([this] { onFinalRelease(); });
        return;
    }
    // Windows go first, while the document is still whole: closeWindowsOf compares its address and
    // detaches the views.
    if (services().closeWindows) {
        services().closeWindows(*this);
    }
    delete this;
}

} // namespace mavik
