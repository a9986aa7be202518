// The session's cooled-camera commands: its library loaded once, its "Camera" dialog, the grabs
// and the set-up the dialog asks for, and the library's end with the session.
#include <data-server/module/session_commands.h>

#include <data-server/core/error_report.h>
#include <data-server/image-operations/camera/camera_feedback.h>
#include <data-server/image-operations/camera/cooled_camera_dialog_model.h>
#include <data-server/image-operations/camera/cooled_camera_grab_thread.h>
#include <data-server/image-operations/camera/cooled_camera_library.h>
#include <data-server/image-operations/camera/cooled_camera_setup.h>
#include <data-server/module/session_recording_set.h>
#include <data-server/recording/recording_document.h>
#include <data-server/session/session_root.h>

#include <platform/automation/unknown.h>

#include <mutex>
#include <typeindex>

namespace ostra {

// What the camera's dialog and grab threads call back. The root is reached by a grab's end
// only while these commands exist.
struct CSessionCommands::CooledCameraLink final : ICooledCameraGrabSession, ICooledCameraCommands {
    explicit CooledCameraLink(CSessionCommands& owner) : commands(owner) {}

    // ICooledCameraGrabSession
    bool IsSessionDocument(CRecordingDocument& document) override {
        return commands.m_documents && commands.m_documents->IsRecordingDocument(document);
    }
    CRecordingDocument* NewRecordingDocument() override {
        return commands.m_documents ? commands.m_documents->NewRecordingDocument() : nullptr;
    }
    void DiscardDocument(CRecordingDocument& document) override {
        if (IsSessionDocument(document))
            commands.m_documents->DeleteDocument(document);
    }
    double GetObjectiveMagnification() override {
        return commands.m_root.GetCurrentObjectiveMagnification();
    }
    std::int32_t TakeCameraTitleNumber() override {
        return commands.m_root.TakeCameraTitleNumber();
    }
    std::function<void()> AcquisitionStoppedNotifier() override {
        return [end = stoppedLink] {
            const std::lock_guard<std::mutex> hold(end->lock);
            if (end->root)
                (void)end->root->PostScanStopped();
        };
    }

    // ICooledCameraCommands
    void GrabCooledCameraImage(CooledCameraGrab kind,
                               const CCooledCameraParameters& parameters) override {
        (void)commands.GrabCooledCamera(kind, parameters);
    }
    void SetUpCooledCamera(const CCooledCameraParameters& parameters) override {
        (void)commands.SetUpCooledCamera(parameters);
    }
    void CooledCameraDialogClosed() override {
        for (const OpenDialogEntry& entry : commands.m_dialogs)
            if (entry.kind == std::type_index(typeid(ICooledCameraCommands))) {
                (void)commands.RemoveDialog(*entry.dialog);
                return;
            }
    }

    struct StoppedLink {
        std::mutex lock;
        COstraSessionRoot* root = nullptr; // guarded by lock; null once the commands are gone
    };
    CSessionCommands& commands;
    std::shared_ptr<StoppedLink> stoppedLink = std::make_shared<StoppedLink>();
};

bool CSessionCommands::OpenCooledCameraDialog() {
    if (!CheckSession())
        return false;
    if (!m_cooledCameraLink) {
        m_cooledCameraLink = std::make_shared<CooledCameraLink>(*this);
        m_cooledCameraLink->stoppedLink->root = &m_root;
    }
    if (!m_cooledCamera) {
        auto library = std::make_shared<CCooledCameraLibrary>();
        bool loaded = false;
        {
            const CCameraWaitCursor wait;
            loaded =
                library->Load(m_cooledCameraPath.empty() ? nullptr : m_cooledCameraPath.c_str());
        }
        if (!loaded) {
            library->Unload();
            return ReportLowMemory();
        }
        m_cooledCamera = std::move(library);
    }
    if (!m_makeCooledCameraDialog)
        return false;
    return OpenDialog(typeid(ICooledCameraCommands), [this](CSessionCommands&) {
        return m_makeCooledCameraDialog(*m_cooledCameraLink);
    });
}

CRecordingDocument* CSessionCommands::GrabCooledCamera(CooledCameraGrab kind,
                                                       const CCooledCameraParameters& parameters) {
    if (!CheckSession() || !m_cooledCameraLink)
        return nullptr;
    auto grab = platform::ComPtr<CCooledCameraGrabThread>::adopt(new CCooledCameraGrabThread);
    CRecordingDocument* target = nullptr;
    CRecordingDocument* active =
        kind == CooledCameraGrab::kNew ? nullptr : m_documents->GetActiveDocument();
    if (!grab->Start(m_cooledCameraLink.get(), target, active, m_cooledCamera, &parameters,
                     kind == CooledCameraGrab::kFocus))
        return nullptr;
    if (m_cooledCameraGrab)
        (void)m_cooledCameraGrab->Release();
    m_cooledCameraGrab = grab.detach();
    m_documents->ActivateDocument(*target);
    return target;
}

std::int32_t CSessionCommands::SetUpCooledCamera(const CCooledCameraParameters& parameters) {
    return ostra::SetUpCooledCamera(m_cooledCamera.get(), &parameters);
}

void CSessionCommands::EndCooledCamera() {
    if (m_cooledCameraLink) {
        const std::lock_guard<std::mutex> hold(m_cooledCameraLink->stoppedLink->lock);
        m_cooledCameraLink->stoppedLink->root = nullptr;
    }
    if (CCooledCameraGrabThread* grab = std::exchange(m_cooledCameraGrab, nullptr)) {
        // Its run cancels the camera before anything of the image goes.
        (void)grab->Stop(CWorkerThread::kDefaultStopTimeoutMs);
        (void)grab->Release();
    }
    if (m_cooledCamera)
        m_cooledCamera->Unload();
    m_cooledCamera.reset();
}

} // namespace ostra
