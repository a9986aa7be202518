// The cooled camera's grab: preparation on the user-interface thread, the run on the worker.
#include <data-server/image-operations/camera/cooled_camera_grab_thread.h>

#include <data-server/acquisition/ole_recording.h>
#include <data-server/core/error_code.h>
#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>
#include <data-server/display/channel_color_table.h>
#include <data-server/image-operations/camera/camera_feedback.h>
#include <data-server/image-operations/camera/cooled_camera_library.h>
#include <data-server/image-operations/camera/cooled_camera_parameters.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/image_dimensions.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/recording_window_manager.h>

#include <platform/automation/unknown.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

namespace ostra {

namespace {

// Acquires 12-bit images from a cooled camera straight into a recording's image memory. prepare
// runs on the caller's thread: it picks or creates the document, allocates the plane, fills in the
// acquisition parameters and pins the image before the worker starts. run then gives the plane's
// address to the camera library and polls its counters until a single image is complete or a stop
// is requested. Since the camera writes through a raw address, OnRunEnd gives up the pin only if
// the camera went idle.
constexpr std::int32_t kImageWindow = RecordingWindowType::kXy;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::int32_t kBitsPerSample = 12;

} // namespace

CCooledCameraGrabThread::CCooledCameraGrabThread() = default;

CCooledCameraGrabThread::~CCooledCameraGrabThread() = default;

bool CCooledCameraGrabThread::Start(ICooledCameraGrabSession* session, CRecordingDocument*& target,
                                    CRecordingDocument* active,
                                    std::shared_ptr<CCooledCameraLibrary> library,
                                    const CCooledCameraParameters* parameters, bool continuous) {
    // fail runs for each preparation that returns false, even one that never reached the start of
    // the worker, and its false becomes the result.
    return prepare(session, target, active, library, parameters, continuous) || fail();
}

bool CCooledCameraGrabThread::fail() {
    (void)RequestStop();
    (void)StopAndExit(kDefaultStopTimeoutMs); // marks the work done, lets the image go
    return false;
}

bool CCooledCameraGrabThread::isUsable(ICooledCameraGrabSession& session,
                                       CRecordingDocument& document) {
    // The window manager is fetched further down by reference, so its existence has to be settled
    // here.
    if (!session.IsSessionDocument(document) || !document.HasWindowManager())
        return false;
    // An operation that has finished may still be registered with the document; only an unfinished
    // one blocks the grab.
    if (CSharedObjectThread* operation = document.GetRunningOperation();
        operation != nullptr && !operation->IsFinished())
        return false;
    CImageContainer* image = document.GetImageContainer();
    // A pinned image has its memory in use by address, and the grab would allocate that memory
    // anew.
    if (image == nullptr || image->IsEmpty(false) || image->IsImageMemoryPinned())
        return false;
    IRecordingWindowManager& windows = document.GetWindowManager();
    if (!windows.HasUsableFrame())
        return false;
    // Tested last, because SwitchToWindowType changes what the user sees and should happen only
    // when everything else fits.
    return windows.GetCurrentWindowType() == kImageWindow ||
           windows.SwitchToWindowType(kImageWindow, true, false);
}

// Returns the address the camera will write to, or null. It holds only as long as the image's
// memory is not allocated again, which is why prepare pins the image before starting the worker.
void* CCooledCameraGrabThread::allocatePlane(CImageContainer& image, std::int32_t width,
                                             std::int32_t height, bool& changed) {
    ImageDimensions wanted;
    wanted.channels = 1;
    wanted.stacks = 1;
    wanted.planes = 1;
    wanted.lines = static_cast<std::uint32_t>(height);
    wanted.samples = static_cast<std::uint32_t>(width);
    wanted.sampleTypes = {SampleType::k12Bit};
    const ImageDimensions before = image.GetDimensions();
    // Only a new shape is checked for memory. The same flag later tells prepare whether the
    // windows need a new layout.
    changed = image.IsEmpty(false) || !before.SameShape(wanted);
    if (changed && !image.CheckMemoryFor(wanted, 1))
        return nullptr;
    // Committed memory always: the camera writes the plane in one run from its first sample,
    // which a paged or whole-file image cannot take.
    if (!image.Allocate(1, 1, 1, wanted.lines, wanted.samples, wanted.sampleTypes,
                        AllocationKind::kCommitted, nullptr)) {
        (void)ReportLowMemory();
        return nullptr;
    }
    // FillPlane serves only to learn the address: the callback writes nothing and accepts the
    // plane if it holds two bytes per sample, which is 2,621,440 bytes for 1280 x 1024. The size_t
    // factors keep that product out of int range limits.
    std::byte* address = nullptr;
    const auto filled =
        image.FillPlane(0, 0, 0, SampleType::k12Bit, [&](std::byte* plane, std::size_t bytes) {
            address = plane;
            return bytes >= std::size_t(width) * std::size_t(height) * 2;
        });
    if (filled != CImageContainer::PlaneFill::kFilled || address == nullptr) {
        (void)ReportLowMemory();
        return nullptr;
    }
    return address;
}

// target takes precedence over active, and it is assigned only at the very end, so after a failed
// start the caller's pointer is unchanged.
bool CCooledCameraGrabThread::prepare(ICooledCameraGrabSession* session,
                                      CRecordingDocument*& target, CRecordingDocument* active,
                                      const std::shared_ptr<CCooledCameraLibrary>& library,
                                      const CCooledCameraParameters* parameters, bool continuous) {
    if (session == nullptr || library == nullptr || parameters == nullptr)
        return ReportInternalError(StringId::kInvalidCameraGrabParameter);
    // Anything but 0 means the camera is still acquiring, so a second grab is turned down with a
    // beep and no report.
    if (library->CamGetEnableAcquireImage() != 0) {
        CameraBeep();
        return false;
    }
    // A document that cannot take the image is no error here: it is dropped and a new one is made
    // below.
    CRecordingDocument* document = target != nullptr ? target : active;
    if (document != nullptr && !isUsable(*session, *document))
        document = nullptr;
    platform::ComPtr<CRecordingDocument> created;
    if (document == nullptr) {
        // adopt takes over the returned reference without adding one. created also marks that the
        // document was made here, which discard and the window creation below test.
        created = platform::ComPtr<CRecordingDocument>::adopt(session->NewRecordingDocument());
        if (!created)
            return false;
        document = created.get();
    }
    // Only a document made here is discarded; one that existed before stays open, even if its
    // parameters were already reset.
    const auto discard = [&] {
        if (created)
            session->DiscardDocument(*document);
        return false;
    };
    CImageContainer* image = document->GetImageContainer();
    COleRecording* recording = document->GetAcquisitionParameters();
    if (image == nullptr || recording == nullptr || !document->HasWindowManager()) {
        (void)ReportInternalError(StringId::kInvalidCameraGrabParameter);
        return discard();
    }
    // Default parameters replace what the recording held, so that no value of an earlier
    // acquisition remains beside the camera's.
    recording->DuplicateFrom(*platform::makeCom<COleRecording>());
    double magnification = session->GetObjectiveMagnification();
    // The pixel size is divided by this value below, so zero and near-zero magnifications must not
    // get through.
    if (magnification < 0.001)
        magnification = 1.0;

    // Clamped before it is used as a divisor. An ImageSizeX of 1392 with binning 4 gives 348
    // samples, and the lower limit of 1 keeps a size smaller than the binning from giving an empty
    // plane.
    const std::int32_t binning = std::clamp(parameters->BinningFactor, 1, 16);
    m_settings.binning = binning;
    m_settings.width = std::max(1, parameters->ImageSizeX / binning);
    m_settings.height = std::max(1, parameters->ImageSizeY / binning);
    m_settings.minimumLevel = parameters->MinimumLevel;
    m_settings.maximumLevel = parameters->MaximumLevel;
    m_settings.exposureMs = parameters->ExposureTimeMs;
    m_settings.darkReference = parameters->DarkReference;
    m_settings.whiteReference = parameters->WhiteReference;

    bool changed = false;
    m_address = allocatePlane(*image, m_settings.width, m_settings.height, changed);
    if (m_address == nullptr)
        return discard();
    IRecordingWindowManager& windows = document->GetWindowManager();
    if (created) {
        // White before the window is made, so that it draws the camera's grey from the start.
        if (CChannelColorTable* colours = image->GetChannelColorTable())
            (void)colours->SetChannelColor(0, kWhite);
        if (!document->ShowWindowOfType(kImageWindow, true)) {
            (void)ReportError(ErrorCode::kSystemResources | StringId::kCannotCreateViewWindow);
            return discard();
        }
    }

    using R = COleRecording;
    const double adaptor =
        parameters->AdaptorMagnification > 0 ? parameters->AdaptorMagnification : 1.0;
    // The size of one binned pixel in the specimen: PixelSize 6, adaptor 0.5, magnification 10 and
    // binning 2 give 6 / 0.5 / 10 x 2 = 2.4.
    m_pixelSize = parameters->PixelSize / adaptor / magnification * binning;
    (void)recording->StoreText(&R::m_scanMode, "TV");
    recording->Store(&R::m_samplesPerLine, m_settings.width, false);
    recording->Store(&R::m_linesPerPlane, m_settings.height, false);
    recording->Store(&R::m_imagesWidth, m_settings.width, false);
    recording->Store(&R::m_imagesHeight, m_settings.height, false);
    recording->Store(&R::m_imagesNumberPlanes, 1, false);
    recording->Store(&R::m_imagesNumberStacks, 1, false);
    recording->Store(&R::m_imagesNumberChannels, 1, false);
    recording->Store(&R::m_zoomX, static_cast<double>(binning), false);
    recording->Store(&R::m_zoomY, static_cast<double>(binning), false);
    recording->Store(&R::m_sampleSpacing, m_pixelSize, false);
    recording->Store(&R::m_lineSpacing, m_pixelSize, false);
    (void)recording->AddTrackWithChannel("TV", "Ch1");
    // z is read only to be written back unchanged, since the camera determines x and y alone. The
    // factor 1e-6 turns micrometres into metres.
    double x = 0, y = 0, z = 0;
    image->GetVoxelSize(x, y, z);
    image->SetVoxelSize(m_pixelSize * 1e-6, m_pixelSize * 1e-6, z);
    if (changed) {
        windows.ReleaseInactiveWindows();
        windows.RelayoutWindows();
    }

    // What the worker reads has to be in place before CWorkerThread::Start, as run may begin at
    // once. The shared pointer keeps the library object alive for the run.
    m_library = library;
    m_continuous = continuous;
    m_operationKind = kGrabbingCaption;
    m_messageId = kGrabbingCaption;
    m_displayKind = kAcquiring;
    m_jobFlag2 = continuous ? 1 : 0;
    SetCounter(kRedrawCounter, 0);
    m_busy = true;
    m_stopped = session->AcquisitionStoppedNotifier();
    // From here the image is this thread's until its run ends: referenced and pinned.
    (void)SetObject(kContainerSlot, image);
    image->PinImageMemory();
    m_pinned = true;
    // Qualified because this class's own Start hides the one of the base.
    if (!CWorkerThread::Start()) {
        (void)ReportError(ErrorCode::kSystemResources | ErrorCode::kSystemText |
                          StringId::kCannotStartGrab);
        return discard();
    }
    // The worker is already running at this point, so it is stopped and waited for before the
    // document it writes into is discarded.
    if (!document->AddPendingOperation(this)) {
        (void)StopAndExit(kDefaultStopTimeoutMs);
        return discard();
    }
    // The title number is taken only after the start has succeeded, so a failed grab uses none up.
    const std::string title = std::string(FindResourceText(StringId::kUnnamedDocument)) +
                              std::to_string(session->TakeCameraTitleNumber());
    (void)recording->StoreText(&R::m_name, title);
    document->SetTitle(title);
    document->SetModifiedFlag(true);
    windows.SetLiveSource(this);
    windows.RedrawActiveWindow();
    target = document;
    return true;
}

// Width and height are already divided by the binning and must be those of the allocated plane,
// because the camera is later given an address without a length.
void CCooledCameraGrabThread::setUpCamera(CCooledCameraLibrary& library) {
    library.CamSetImageOffsetX(0);
    library.CamSetImageOffsetY(0);
    library.CamSetImageSizeX(m_settings.width);
    library.CamSetImageSizeY(m_settings.height);
    library.CamSetImageBinX(m_settings.binning);
    library.CamSetImageBinY(m_settings.binning);
    library.CamSetImageMax(m_settings.maximumLevel);
    library.CamSetImageMin(m_settings.minimumLevel);
    library.CamSetExpoTime(m_settings.exposureMs);
    library.CamSetEnableDarkRefImage(m_settings.darkReference);
    library.CamSetEnableWhiteRefImage(m_settings.whiteReference);
    // Has to agree with the k12Bit sample type the plane was allocated with.
    library.CamSetImageResolution(kBitsPerSample);
    library.CamSetEnableImageWait(0);
}

// False means that the camera was still busy after kCancelWaitMs; both callers in run then set
// m_keepImage so that the image memory stays.
bool CCooledCameraGrabThread::cancelAcquisition(CCooledCameraLibrary& library) {
    library.CamCancelAcquiring();
    // Only a live series was switched on through CamSetEnableAcquireImage, so only that is
    // switched off again.
    if (m_continuous)
        (void)library.CamSetEnableAcquireImage(0, nullptr);
    // The camera may finish a line it had begun: the image stays until it says it is idle.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kCancelWaitMs);
    // The camera is asked before the deadline is compared, so one that finished during the last
    // sleep still counts as idle.
    while (library.CamGetEnableAcquireImage() != 0) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Wrapping run makes each of its return paths, refusals included, reach the notification.
std::uint32_t CCooledCameraGrabThread::Run() {
    const std::uint32_t result = run();
    if (m_stopped)
        m_stopped();
    return result;
}

std::uint32_t CCooledCameraGrabThread::run() {
    CCooledCameraLibrary* library = m_library.get();
    if (GetObject(kContainerSlot) == nullptr || library == nullptr || m_address == nullptr ||
        !m_pinned)
        return ReportInternalError(StringId::kInvalidCameraGrabDisplayInformation), 0;
    setUpCamera(*library);
    const double pixels = double(m_settings.width) * double(m_settings.height);
    // Progress of a single image is counted in pixels: 348 x 260 makes each one 1/90480 of the
    // whole. A live series has no known end, so its step is 0.
    SetStep(m_continuous ? 0.0 : 1.0 / pixels);
    // Read before the start, so that an image finished right after it still shows as a change and
    // the counter need not begin at zero.
    const std::int32_t startCount = library->CamGetImageCounter();
    const std::int32_t started = m_continuous ? library->CamSetEnableAcquireImage(1, m_address)
                                              : library->CamSnapSingleImage(m_address);
    if (started == 0) {
        (void)ReportError(ErrorCode::kSystemResources | StringId::kCannotStartCameraGrab);
        // A camera that refused may still have taken the address: nothing goes before it is idle.
        if (!cancelAcquisition(*library))
            m_keepImage = true;
        return 0;
    }
    std::int32_t redraws = 0;
    // A look without waiting; the pause between polls is the WaitForStopRequest below.
    while (!WaitForStopRequest(0)) {
        const std::int32_t count = library->CamGetImageCounter();
        if (!m_continuous && count != startCount) {
            SetPosition(pixels);
            SetCounter(kRedrawCounter, ++redraws);
            // 1 is returned only for a completed single image; a stop, a refused start and missing
            // preparation give 0. No cancel is needed on this path.
            return 1;
        }
        // Waiting for the stop request instead of sleeping lets a stop cut the poll interval
        // short.
        if (WaitForStopRequest(kPollMs))
            break;
        // A live series counts images, so a counter that started at 7 and now reads 10 gives 3. A
        // single image counts polls instead, which lets the views redraw while its lines come in.
        if (m_continuous) {
            m_imagesDone = library->CamGetImageCounter() - startCount;
            SetCounter(kRedrawCounter, m_imagesDone.load());
        } else {
            SetPosition(library->CamGetPixelCounter());
            SetCounter(kRedrawCounter, ++redraws);
        }
    }
    // Reached after a stop request in either mode, with the camera possibly in the middle of an
    // image.
    if (!cancelAcquisition(*library))
        m_keepImage = true;
    return 0;
}

void CCooledCameraGrabThread::OnRunEnd() {
    auto* image = static_cast<CImageContainer*>(GetObject(kContainerSlot));
    if (m_keepImage && image != nullptr) {
        // The camera never went idle: its image must outlive whatever it still writes.
        image->AddRef();
        // The image itself stays pinned and keeps the extra reference; clearing the flag only
        // records that this thread will not unpin it.
        m_pinned = false;
    } else if (m_pinned && image != nullptr) {
        image->UnpinImageMemory();
        m_pinned = false;
    }
    // Called after the unpinning, because the base lets go of the object slot through which the
    // image was reached.
    CSharedObjectThread::OnRunEnd();
    // run works with a raw pointer taken from m_library, so the shared reference is held until the
    // run is over.
    m_library.reset();
}

} // namespace ostra
