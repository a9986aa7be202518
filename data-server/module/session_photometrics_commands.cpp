// The session's cooled-camera commands: its library loaded once, its "Camera" dialog, the grabs
// and the set-up the dialog asks for, and the library's end with the session.
#include <data-server/module/session_commands.h>

#include <data-server/core/error_report.h>
#include <data-server/image-operations/camera/camera_feedback.h>
#include <data-server/image-operations/camera/photometrics_camera_setup.h>
#include <data-server/image-operations/camera/photometrics_dialog_model.h>
#include <data-server/image-operations/camera/photometrics_grab_thread.h>
#include <data-server/image-operations/camera/photometrics_library.h>
#include <data-server/module/session_recording_set.h>
#include <data-server/recording/recording_document.h>
#include <data-server/session/session_root.h>

#include <platform/automation/unknown.h>

#include <mutex>
#include <typeindex>

namespace ostra {

// What the camera's dialog and grab threads call back. The root is reached by a grab's end
// only while these commands exist.
struct CSessionCommands::PhotometricsLink final : IPhotometricsGrabSession, IPhotometricsCommands {
    // The link refers to its owner without keeping it alive, so calls through it are valid only
    // while the commands exist. Only the stopped link is made to outlive them.
    explicit PhotometricsLink(CSessionCommands& owner) : commands(owner) {}

    // IPhotometricsGrabSession
    bool IsSessionDocument(CRecordingDocument& document) override {
        return commands.m_documents && commands.m_documents->IsRecordingDocument(document);
    }
    CRecordingDocument* NewRecordingDocument() override {
        return commands.m_documents ? commands.m_documents->NewRecordingDocument() : nullptr;
    }
    void DiscardDocument(CRecordingDocument& document) override {
        // A document that has already been closed is left alone, so a grab may discard its target
        // without knowing whether the user was faster.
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
        // The notifier captures the shared stopped link and not this object, so a grab thread can
        // still call it after the commands and this link are gone.
        return [end = stoppedLink] {
            // The lock is held through the post, so EndPhotometrics cannot clear the root between
            // the test and the call.
            const std::lock_guard<std::mutex> hold(end->lock);
            if (end->root)
                (void)end->root->PostScanStopped();
        };
    }

    // IPhotometricsCommands
    void GrabPhotometricsImage(PhotometricsGrab kind,
                               const CQuantixParameters& parameters) override {
        (void)commands.GrabPhotometrics(kind, parameters);
    }
    void SetUpPhotometricsCamera(const CQuantixParameters& parameters) override {
        (void)commands.SetUpPhotometrics(parameters);
    }
    void PhotometricsDialogClosed() override {
        for (const OpenDialogEntry& entry : commands.m_dialogs)
            if (entry.kind == std::type_index(typeid(IPhotometricsCommands))) {
                (void)commands.RemoveDialog(*entry.dialog);
                // The loop has to end here, because removing the dialog changes the list it is
                // walking through.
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

// Link and library are made on the first call and kept for later ones. The dialog is opened last,
// since it works through the link and its grabs use the library.
bool CSessionCommands::OpenPhotometricsDialog() {
    if (!CheckSession())
        return false;
    if (!m_photometricsLink) {
        m_photometricsLink = std::make_shared<PhotometricsLink>(*this);
        m_photometricsLink->stoppedLink->root = &m_root;
    }
    if (!m_photometrics) {
        auto library = std::make_shared<CPhotometricsLibrary>();
        bool loaded = false;
        {
            // The wait cursor lasts only for this block and is gone before a failed load is
            // reported.
            const CCameraWaitCursor wait;
            loaded =
                library->Load(m_photometricsPath.empty() ? nullptr : m_photometricsPath.c_str());
        }
        if (!loaded) {
            library->Unload();
            return ReportLowMemory();
        }
        // Only a loaded library is kept; after a failure the member stays empty and the next call
        // tries again.
        m_photometrics = std::move(library);
    }
    if (!m_makePhotometricsDialog)
        return false;
    return OpenDialog(typeid(IPhotometricsCommands), [this](CSessionCommands&) {
        return m_makePhotometricsDialog(*m_photometricsLink);
    });
}

CRecordingDocument* CSessionCommands::GrabPhotometrics(PhotometricsGrab kind,
                                                       const CQuantixParameters& parameters) {
    if (!CheckSession() || !m_photometricsLink)
        return nullptr;
    auto grab = platform::ComPtr<CPhotometricsGrabThread>::adopt(new CPhotometricsGrabThread);
    // Start fills this in with the document the grab writes to, so it may be used only after Start
    // has succeeded.
    CRecordingDocument* target = nullptr;
    CRecordingDocument* active =
        kind == PhotometricsGrab::kNew ? nullptr : m_documents->GetActiveDocument();
    // A failed start returns before the members are touched, so the earlier grab stays the current
    // one.
    if (!grab->Start(m_photometricsLink.get(), target, active, m_photometrics, &parameters,
                     kind == PhotometricsGrab::kFocus))
        return nullptr;
    if (m_photometricsGrab)
        (void)m_photometricsGrab->Release();
    // The member is a plain pointer that owns one reference, given back when the next grab
    // replaces it or in EndPhotometrics.
    m_photometricsGrab = grab.detach();
    m_documents->ActivateDocument(*target);
    return target;
}

std::int32_t CSessionCommands::SetUpPhotometrics(const CQuantixParameters& parameters) {
    return SetUpPhotometricsCamera(m_photometrics.get(), &parameters);
}

// The order matters: the root is cut off first, then the grab is stopped, and only then is the
// library its thread works with unloaded. A second call finds nothing left to do.
void CSessionCommands::EndPhotometrics() {
    if (m_photometricsLink) {
        // The lock ends with this block, before the grab is stopped. Held any longer, it would
        // block a grab that is just reporting its end while this thread waits for that same grab.
        const std::lock_guard<std::mutex> hold(m_photometricsLink->stoppedLink->lock);
        m_photometricsLink->stoppedLink->root = nullptr;
    }
    if (CPhotometricsGrabThread* grab = std::exchange(m_photometricsGrab, nullptr)) {
        // Its run cancels the camera before anything of the image goes.
        (void)grab->Stop(CWorkerThread::kDefaultStopTimeoutMs);
        (void)grab->Release();
    }
    // Unloaded explicitly, because dropping this reference does not end a library that someone
    // else still shares.
    if (m_photometrics)
        m_photometrics->Unload();
    m_photometrics.reset();
}

} // namespace ostra
