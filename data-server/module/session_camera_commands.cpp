// The camera commands of the session: a frame or a live series of a frame grabber into a
// recording document, and the end of the running grab.
#include <data-server/module/session_commands.h>

#include <data-server/acquisition/ole_recording.h>
#include <data-server/core/error_code.h>
#include <data-server/core/error_report.h>
#include <data-server/core/ostra_exception.h>
#include <data-server/core/string_table.h>
#include <data-server/image-operations/camera/camera_frame_transfer.h>
#include <data-server/image-operations/camera/frame_grabber.h>
#include <data-server/module/session_recording_set.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/recording_window_manager.h>
#include <data-server/session/session_root.h>

#include <platform/automation/unknown.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>

namespace ostra {

namespace {

// Compared with the kind of a document's running operation: an operation of this kind is stopped
// to make way for the camera, an operation of another kind keeps the document from being used.
constexpr std::uint32_t kScanningCaption = 110;
constexpr std::int32_t kScanStopMs = 1000;
// StopGrab looks at the work-done flag this often, this many times (5 s in all).
constexpr auto kStopLook = std::chrono::milliseconds(10);
constexpr int kStopLooks = 500;

} // namespace

// Shared between the commands and the end listener of each grab. The listener holds its own shared
// pointer, so the link outlives the commands if a grab's thread is still running when they go.
struct CSessionCommands::GrabEndLink {
    std::mutex lock;
    COstraSessionRoot* root = nullptr; // guarded by lock; null once the commands are gone
};

CRecordingDocument* CSessionCommands::GrabSingle(CFrameGrabber* grabber) {
    return Grab(grabber, false);
}

CRecordingDocument* CSessionCommands::GrabContinuous(CFrameGrabber* grabber) {
    return Grab(grabber, true);
}

// Asks the thread to stop, then blocks the caller in steps of 10 ms until it has finished or 500
// looks are used up. The reference is given up in either case, so the grab must not be used
// through this class afterwards.
std::int32_t CSessionCommands::StopGrab() {
    CCameraFrameTransfer* grab = m_grab;
    if (!grab)
        return 0;
    // Cleared before the wait, so that RunningGrab() and a second StopGrab no longer see a grab
    // whose reference is about to go.
    m_grab = nullptr;
    (void)grab->RequestStop();
    for (int look = 0; look < kStopLooks && !grab->IsFinished(); ++look)
        std::this_thread::sleep_for(kStopLook);
    return grab->Release();
}

void CSessionCommands::EndGrabs() {
    (void)StopGrab();
    // The link is made with the first grab, so it is null when no grab got that far.
    if (m_grabEnd) {
        // Taking the lock waits for a listener that is just posting to the root; one that comes
        // later finds null and does nothing.
        const std::lock_guard<std::mutex> hold(m_grabEnd->lock);
        m_grabEnd->root = nullptr;
    }
}

// This is more than a query: a running scan in the document is stopped on the way. The cheap
// refusals come first, so a foreign document or a calculated image is turned down without touching
// its operation.
bool CSessionCommands::IsUsableForCamera(CRecordingDocument& document, CFrameGrabber& grabber) {
    if (!m_documents || !m_documents->IsRecordingDocument(document))
        return false;
    CImageContainer* image = document.GetImageContainer();
    if (!image || image->m_dataType == CImageContainer::kDataCalculated)
        return false;
    // A finished operation may still be listed with the document and does not stand in the way.
    if (CSharedObjectThread* operation = document.GetRunningOperation();
        operation && !operation->IsFinished()) {
        if (operation->m_operationKind.load() != kScanningCaption)
            return false;
        (void)operation->Stop(kScanStopMs);
    }
    return document.GetWindowManager().HasUsableFrame() &&
           CCameraFrameTransfer::IsUsableForCamera(*image, grabber);
}

bool CSessionCommands::DescribeCameraFrame(CRecordingDocument& document, CFrameGrabber& grabber) {
    COleRecording* recording = document.GetAcquisitionParameters();
    if (!recording)
        return ReportInternalError(StringId::kInvalidCameraGrabParameter);
    using R = COleRecording;
    // Whole-number division drops an incomplete last bin: 1391 pixels at binning 2 give 695
    // samples. Grab has already refused a binning below 1, so there is no division by zero, and
    // the result is at least 1.
    const std::int32_t width = grabber.GetSizeX() / grabber.GetBinningX();
    const std::int32_t height = grabber.GetSizeY() / grabber.GetBinningY();
    // The objective is taken over from the live scan settings when there are any; failing to store
    // it does not fail the grab.
    if (COleRecording* settings = LiveRecording())
        (void)recording->StoreText(&R::m_availableObjective,
                                   settings->Read(&R::m_availableObjective).View());
    if (!recording->StoreText(&R::m_scanMode, "TV"))
        return ReportLowMemory();
    // One sample is one binned pixel, so the sample and line counts equal the image's width and
    // height.
    recording->Store(&R::m_samplesPerLine, width, false);
    recording->Store(&R::m_linesPerPlane, height, false);
    recording->Store(&R::m_imagesWidth, width, false);
    recording->Store(&R::m_imagesHeight, height, false);
    recording->Store(&R::m_imagesNumberPlanes, 1, false);
    recording->Store(&R::m_imagesNumberStacks, 1, false);
    recording->Store(&R::m_imagesNumberChannels, grabber.IsColour() != 0 ? 3 : 1, false);
    // The zoom fields carry the binning, so 2 x 2 binning is stored as zoom 2.0 in both
    // directions.
    recording->Store(&R::m_zoomX, static_cast<double>(grabber.GetBinningX()), false);
    recording->Store(&R::m_zoomY, static_cast<double>(grabber.GetBinningY()), false);
    return true;
}

// Both public grabs run through here. The grabber and its binning are checked first, then a
// document is chosen or made, its parameters are reset, the transfer is started and listed with
// the document, and only then are the frame's parameters, title and windows set. The grab is kept
// in m_grab as the last part of that course, so a failure leaves no running grab behind in it.
CRecordingDocument* CSessionCommands::Grab(CFrameGrabber* grabber, bool live) {
    try {
        if (!CheckSession())
            return nullptr;
        (void)StopGrab();
        COleRecording* settings = LiveRecording();
        if (!grabber || !settings) {
            (void)ReportInternalError(StringId::kInvalidCameraGrabParameter);
            return nullptr;
        }
        // The halt comes before the binning check, so a laser scan is ended even when the grab is
        // then refused.
        if (settings->IsHardwareScanning())
            (void)settings->Halt();
        // Refused before a document is chosen or made, so that nothing is left behind.
        if (grabber->GetBinningX() < 1 || grabber->GetBinningY() < 1 ||
            grabber->GetSizeY() < grabber->GetBinningY() ||
            grabber->GetSizeX() < grabber->GetBinningX()) {
            (void)ReportUserInputError(StringId::kCameraBinningTooBig);
            return nullptr;
        }

        CRecordingDocument* document = m_documents->GetActiveDocument();
        // The window is switched to XY only if the document is usable and shows another type; if
        // the switch fails, a new document is made instead.
        if (document &&
            (!IsUsableForCamera(*document, *grabber) ||
             (document->GetWindowManager().GetCurrentWindowType() != RecordingWindowType::kXy &&
              !document->GetWindowManager().SwitchToWindowType(RecordingWindowType::kXy, true,
                                                               false))))
            document = nullptr;
        // The maker's reference to a new document goes on every path: the session's set keeps
        // its own while the document is open. A new document the grab cannot go into is closed.
        platform::ComPtr<CRecordingDocument> created;
        if (!document) {
            // adopt takes over the reference that came with the new document without adding one.
            created =
                platform::ComPtr<CRecordingDocument>::adopt(m_documents->NewRecordingDocument());
            if (!created)
                return nullptr;
            document = created.get();
        }
        // An active document that was reused leaves created null and stays open. The membership
        // test keeps a new document that has meanwhile left the set from being deleted twice.
        const auto fail = [&]() -> CRecordingDocument* {
            if (created && m_documents->IsRecordingDocument(*document))
                m_documents->DeleteDocument(*document);
            return nullptr;
        };
        CImageContainer* image = document->GetImageContainer();
        COleRecording* recording = document->GetAcquisitionParameters();
        if (!image || !recording || !image->GetChannelColorTable()) {
            (void)ReportInternalError(StringId::kInvalidCameraGrabParameter);
            return fail();
        }
        // The image's parameters are a camera frame's from now on, nothing of a scan's kept.
        recording->DuplicateFrom(*platform::makeCom<COleRecording>());
        // Only a new document needs its window shown; a reused one has been brought to its XY
        // window above.
        if (created && !document->ShowWindowOfType(RecordingWindowType::kXy, true)) {
            (void)ReportError(ErrorCode::kSystemResources | StringId::kCannotCreateViewWindow);
            return fail();
        }

        auto held = platform::ComPtr<CCameraFrameTransfer>::adopt(new CCameraFrameTransfer);
        CCameraFrameTransfer* grab = held.get();
        if (!m_grabEnd) {
            m_grabEnd = std::make_shared<GrabEndLink>();
            m_grabEnd->root = &m_root;
        }
        // The listener captures the link and not this object, because it can run on the grab's
        // thread after the commands are gone. It posts while holding the lock, which keeps the
        // root from being withdrawn in the middle.
        grab->SetRunEndListener([link = m_grabEnd] {
            const std::lock_guard<std::mutex> hold(link->lock);
            if (link->root)
                (void)link->root->PostScanStopped();
        });
        const CCameraFrameTransfer::Optics optics{m_root.GetCurrentObjectiveMagnification(),
                                                  recording->Read(&COleRecording::m_planeSpacing)};
        const bool started = live ? grab->StartContinuous(image, grabber, optics)
                                  : grab->StartSingle(image, grabber, optics);
        if (!started)
            return fail();
        // From here on the thread may be running, so each failure has to stop it before the
        // document is closed.
        if (!document->AddPendingOperation(grab)) {
            (void)grab->StopAndExit(CWorkerThread::kDefaultStopTimeoutMs);
            return fail();
        }
        if (!DescribeCameraFrame(*document, *grabber)) {
            (void)grab->StopAndExit(CWorkerThread::kDefaultStopTimeoutMs);
            return fail();
        }
        // The spacings come from the started grab; DescribeCameraFrame leaves them alone.
        recording->Store(&COleRecording::m_sampleSpacing, grab->GetSampleSpacingMicrons(), false);
        recording->Store(&COleRecording::m_lineSpacing, grab->GetLineSpacingMicrons(), false);

        IRecordingWindowManager& windows = document->GetWindowManager();
        // A changed channel plan no longer fits the existing window layout, so the windows are
        // laid out again before the live source is set.
        if (grab->GetChannelPlan().changed) {
            windows.ReleaseInactiveWindows();
            windows.RelayoutWindows();
        }
        // The number is taken only once the grab is under way, so a failed attempt uses none up.
        // It follows the text directly, without a space.
        document->SetTitle(std::string(FindResourceText(StringId::kUnnamedDocument)) +
                           std::to_string(m_root.TakeCameraTitleNumber()));
        document->SetModifiedFlag(true);
        windows.SetLiveSource(grab);
        windows.RedrawActiveWindow();
        // detach hands over the reference without releasing it; StopGrab gives it back.
        m_grab = held.detach(); // kept as the running grab
        m_documents->ActivateDocument(*document);
        return document;
    } catch (...) {
        (void)ReportCaughtException();
        return nullptr;
    }
}

} // namespace ostra
