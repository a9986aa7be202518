// The data server's application object.
#include <data-server/module/data_server_app.h>

#include <data-server/core/worker_thread.h>
#include <data-server/correlation/control/fcs_control.h>
#include <data-server/display/analysis/document_line_profile.h>
#include <data-server/graphics/surface/surface_engines.h>
#include <data-server/graphics/volume/render_job.h>
#include <data-server/graphics/volume/software_volume_engines.h>
#include <data-server/graphics/volume/texture/texture_volume_renderer.h>
#include <data-server/module/main_frame.h>
#include <data-server/module/session_commands.h>
#include <data-server/module/session_database_set.h>
#include <data-server/module/session_guided_mode.h>
#include <data-server/module/session_recording_set.h>
#include <data-server/module/session_root_factory.h>
#include <data-server/module/session_status_windows.h>
#include <data-server/recording/recording_window_manager.h>
#include <data-server/session/session_root.h>

#include <platform/automation/remote/activation.h>
#include <platform/base/clock.h>
#include <platform/sync/report.h>

#include <chrono>

namespace ostra {

// InitInstance installs the same wait for the case that there is no host at all, so both cases
// behave alike.
bool IDataServerHost::RunRemainingOperationsDialog(CSharedObjectThread& job) {
    return CPendingOperationList::WaitWhileProgressing(job);
}

// Null is a regular answer from this and the following makers, not an error: it means that the
// host has no windows to offer.
std::unique_ptr<IRecordingWindowManager> IDataServerHost::MakeRecordingWindowManager() {
    return nullptr;
}

std::unique_ptr<IFcsWindowManager> IDataServerHost::MakeFcsWindowManager(CFcsDocument&) {
    return nullptr;
}

std::unique_ptr<IDatabaseWindows> IDataServerHost::MakeDatabaseWindows() {
    return nullptr;
}

std::unique_ptr<ISessionStatusWindows>
IDataServerHost::MakeStatusWindows(COstraSessionRoot& /*root*/,
                                   std::function<void()> /*visibilityChanged*/) {
    return nullptr;
}

CDataServerApp::CDataServerApp() = default;

// Covers a host that never called ExitInstance. After a proper exit the factory is gone and
// nothing is done twice.
CDataServerApp::~CDataServerApp() {
    if (IsInitialised())
        ExitInstance();
}

// The object is created on the first call, and C++ makes that creation safe against several
// threads calling at once.
CDataServerApp& CDataServerApp::Instance() {
    static CDataServerApp app;
    return app;
}

// A second call while initialised returns true and changes nothing: the host and queue passed to
// it are ignored.
bool CDataServerApp::InitInstance(IDataServerHost* host, platform::MessageQueue& queue) {
    if (IsInitialised())
        return true;
    m_host = host;
    m_queue = &queue;
    // The session roots reach the hardware control program, which runs as a process of its own.
    platform::remote::installActivation();
    // Documents hand out line profiles that the display's analysis kernels compute.
    InstallDocumentLineProfile();
    // "3D Reconstruction" and the 3-D window render through the 3-D renderer; its triangle
    // engines draw the thinned (mode 0) and the streamed (mode 1) iso-surfaces, its software
    // engines the voxel surface (mode 2) and the voxel transparency (mode 4), the texture engine
    // the transparency through OpenGL or the Direct3D facade (mode 3).
    RegisterVolumeRenderer();
    RegisterSurfaceEngines();
    RegisterSoftwareVolumeEngines();
    RegisterTextureVolumeEngine();

    // The factory stays in a local until the last step, because IsInitialised() tests m_factory. A
    // failed registration returns before the error host, the services and the frame are set up,
    // and the object still counts as not initialised.
    auto factory = std::make_unique<CSessionRootFactory>();
    if (platform::Status registered = factory->Register(); !registered) {
        platform::reportProblem("The data server cannot serve \"Ostra.Document\": " +
                                registered.message());
        return false;
    }
    m_errorHost = std::make_unique<CErrorHostRegistration>(*this, queue);

    // Starts from the defaults and replaces single entries. The lambdas capture `this` and read
    // m_host when they are called, so each one has to cope with a null host.
    SessionServices services = DefaultSessionServices();
    services.postSessionNotification = [this](std::uint64_t id) {
        return PostSessionNotification(id);
    };
    services.setParentWindow = [this](std::int32_t window) { SetHostWindow(window); };
    InstallSessionCommands(
        services, [this] { return m_host ? m_host->MakeRecordingWindowManager() : nullptr; },
        [this](COstraSessionRoot& root, std::function<void()> visibilityChanged) {
            return m_host ? m_host->MakeStatusWindows(root, std::move(visibilityChanged)) : nullptr;
        },
        [this](CSessionCommands& commands, COstraSessionRoot& root) {
            if (m_host)
                m_host->EquipSessionCommands(commands, root);
        });
    services.makeFcsWindows = [this](CFcsDocument& document) -> std::unique_ptr<IFcsWindowManager> {
        return m_host ? m_host->MakeFcsWindowManager(document) : nullptr;
    };
    // The database set is made even without a host; it then simply gets no windows.
    services.makeDatabases = [this](COstraSessionRoot& root) -> std::unique_ptr<ISessionDatabases> {
        return std::make_unique<CSessionDatabaseSet>(root, m_host ? m_host->MakeDatabaseWindows()
                                                                  : nullptr);
    };
    services.runRemainingOperationsDialog = [this](CSharedObjectThread& job) {
        return m_host ? m_host->RunRemainingOperationsDialog(job)
                      : CPendingOperationList::WaitWhileProgressing(job);
    };
    services.editChannelColors = [this](CPredefinedChannelColorTable& colors) {
        if (m_host)
            m_host->EditChannelColors(colors);
    };
    // Without a host the question about the method texts is answered with false, the same as
    // Cancel.
    services.makeGuidedMode = [this](const MavikFactory& makeMavik) {
        return std::make_unique<CSessionGuidedMode>(
            makeMavik, [this](RoutineModeMethodTexts& texts) {
                return m_host && m_host->AskRoutineModeMethod(texts);
            });
    };
    services.makeRoiEditor = [this](COstraSessionRoot& root) {
        return m_host ? m_host->MakeRoiEditor(root) : nullptr;
    };
    services.makeFcsControl = [this]() -> std::unique_ptr<IFcsControl> {
        return std::make_unique<CFcsControl>(m_host ? m_host->MakeFcsControlDialogs() : nullptr);
    };
    COstraSessionRoot::SetServices(std::move(services));

    // The frame is published and the waiting texts are taken under one hold of the lock. A text
    // posted by another thread thus either is in the list before the swap or finds the frame, and
    // none gets stranded in between. Posting happens after the release because PostErrorText takes
    // the same non-recursive mutex.
    std::deque<std::string> waiting;
    {
        std::lock_guard guard(m_frameLock);
        m_frame = std::make_unique<CMainFrame>(*this, queue);
        waiting.swap(m_waitingTexts);
    }
    for (std::string& text : waiting)
        PostErrorText(std::move(text));
    m_factory = std::move(factory);
    return true;
}

// Does nothing when not initialised, so repeated calls are harmless. The frame goes first, which
// makes the posting functions see that there is none while the rest is taken down.
int CDataServerApp::ExitInstance() {
    if (!IsInitialised())
        return 0;
    {
        // The frame is moved out under the lock but destroyed outside it. Its destruction can then
        // call back into functions that take m_frameLock without a deadlock.
        std::unique_ptr<CMainFrame> frame;
        {
            std::lock_guard guard(m_frameLock);
            frame = std::move(m_frame);
        }
        frame.reset();
    }
    m_factory->Revoke();
    m_factory.reset();
    // The installed services hold lambdas that point to this object, so the defaults must replace
    // them before it can go away.
    COstraSessionRoot::SetServices(DefaultSessionServices());
    m_errorHost.reset();
    // Collects texts that arrived with no frame to show them, including those posted since the
    // frame was taken away. Emptying the list also keeps them from turning up after a later
    // InitInstance.
    std::deque<std::string> waiting;
    {
        std::lock_guard guard(m_frameLock);
        waiting.swap(m_waitingTexts);
    }
    for (const std::string& text : waiting)
        platform::reportProblem("An error text of the data server was never shown: " + text);
    m_hostWindow = 0;
    m_host = nullptr;
    return 0;
}

// Before the first InitInstance there is no queue and every thread counts as a worker.
// DoMessageBox then goes through AskFromWorker and returns 0 for want of a frame.
bool CDataServerApp::IsMainThread() const {
    return m_queue && m_queue->isOwnerThread();
}

int CDataServerApp::DoMessageBox(std::string_view text, unsigned type, std::string_view caption) {
    if (IsMainThread())
        return m_host ? m_host->ShowMessageDialog(text, type, caption) : 0;
    return AskFromWorker(text, type, caption);
}

// The request is shared between the worker and the frame, so it stays valid if the worker gives up
// first. The texts are copied into it because the views belong to the caller.
int CDataServerApp::AskFromWorker(std::string_view text, unsigned type, std::string_view caption) {
    auto request = std::make_shared<MessageBoxRequest>();
    request->text = std::string(text);
    request->caption = std::string(caption);
    request->type = type;
    {
        // Held only for the posting. Waiting for the answer under this lock would block the other
        // posting threads and ExitInstance.
        std::lock_guard guard(m_frameLock);
        if (!m_frame || !m_frame->PostMessageBox(request))
            return 0;
    }
    // The deadline limits only the time until the box is taken up, 60000 ms by default, and not
    // the time the user takes to answer.
    const auto deadline = platform::tickCountMilliseconds() + m_pickupTimeoutMs;
    std::unique_lock lock(request->lock);
    for (;;) {
        // Waits in slices of 20 ms so that `begun` and the deadline are looked at again even when
        // nobody signals. The request's lock is released during the wait and held again for the
        // checks below.
        if (request->done.wait_for(lock, std::chrono::milliseconds(20),
                                   [&] { return request->answered; }))
            return request->result;
        if (request->begun)
            continue; // the box is up: its answer is waited for
        if (platform::tickCountMilliseconds() >= deadline) {
            // Set under the same hold of the request's lock in which `begun` was found false, so
            // the side that shows the box can see that nobody waits for it any more.
            request->withdrawn = true;
            platform::reportProblem("A message box of a worker thread was not taken up: " +
                                    request->text);
            return 0;
        }
    }
}

// The lock is kept during the call into the frame, so ExitInstance cannot take the frame away in
// the middle of it.
void CDataServerApp::PostErrorText(std::string text) {
    std::lock_guard guard(m_frameLock);
    if (m_frame) {
        m_frame->PostErrorText(std::move(text));
        return;
    }
    m_waitingTexts.push_back(std::move(text));
}

std::size_t CDataServerApp::WaitingErrorTextCount() const {
    std::lock_guard guard(m_frameLock);
    return m_waitingTexts.size();
}

bool CDataServerApp::PostSessionNotification(std::uint64_t sessionId) {
    std::lock_guard guard(m_frameLock);
    return m_frame && m_frame->PostSessionNotification(sessionId);
}

// The session travels as an id and is looked up on arrival, because it may have ended between
// posting and delivery; the notification is then dropped.
void CDataServerApp::OnSessionNotification(std::uint64_t sessionId) {
    if (COstraSessionRoot* root = COstraSessionRoot::FindLive(sessionId))
        root->OnScanStoppedPosted();
}

// Zero, a handle the host does not recognise, or a missing host all clear the stored window; an
// earlier valid handle is not kept.
void CDataServerApp::SetHostWindow(std::int32_t handle) {
    m_hostWindow = m_host && handle != 0 && m_host->IsWindow(handle) ? handle : 0;
}

// The interface passes the caption before the type, DoMessageBox takes the type first. Error boxes
// thus get the same thread routing as the others.
int CDataServerApp::ShowMessageBox(std::string_view text, std::string_view caption, unsigned type) {
    return DoMessageBox(text, type, caption);
}

bool CDataServerApp::HasMainFrame() const {
    std::lock_guard guard(m_frameLock);
    return m_frame != nullptr;
}

} // namespace ostra
