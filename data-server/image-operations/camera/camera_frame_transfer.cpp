/*
 * Grabs single or continuous camera frames into an image on a thread of its own. StartSingle and
 * StartContinuous set the mode and share start(), which checks the grabber's sizes, plans and
 * allocates the image's channels, sets the voxel size and launches the thread; a failed start is
 * wound up by fail(). Run() then prepares the grabber, grabs and copies frames until the single
 * frame is done or a stop is requested, and ends the acquisition. The grabber is held by one
 * counted reference in m_grabber, which is always taken out by an exchange so that it is released
 * only once.
 */
#include <data-server/image-operations/camera/camera_frame_transfer.h>

#include <data-server/core/error_code.h>
#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>
#include <data-server/display/channel_color_table.h>
#include <data-server/image-operations/camera/frame_grabber.h>
#include <data-server/recording/image_container.h>

namespace ostra {

namespace {

constexpr std::uint32_t kMonoColour = 0xFFFFFF;
// Indexed by band like kBandNames, in the order of the slots from CameraSlot::kRed on.
constexpr std::uint32_t kBandColours[] = {0x0000FF, 0x00FF00, 0xFF0000}; // COLORREF R, G, B
constexpr const char* kBandNames[] = {"TV R", "TV G", "TV B"};

// The channel that each of the four camera slots points to; a negative entry means the slot has
// none.
std::array<std::int32_t, 4> SlotsOf(const CImageContainer& image) {
    std::array<std::int32_t, 4> cameraSlots{};
    for (std::int32_t slot = 0; slot < 4; ++slot)
        cameraSlots[static_cast<std::size_t>(slot)] = image.GetDerivedChannel(slot);
    return cameraSlots;
}

} // namespace

CCameraFrameTransfer::CCameraFrameTransfer() = default;

// Gives the grabber back if OnRunEnd() has not already done so.
CCameraFrameTransfer::~CCameraFrameTransfer() {
    if (CFrameGrabber* grabber = m_grabber.exchange(nullptr))
        (void)grabber->Release();
}

// Rules out z-stacks and series with several planes or stacks; an image whose counts are still 0
// passes.
bool CCameraFrameTransfer::IsUsableForCamera(CImageContainer& image, CFrameGrabber& grabber) {
    const ImageDimensions dimensions = image.GetDimensions();
    return dimensions.planes <= 1 && dimensions.stacks <= 1 &&
           HasRoomForCamera(dimensions.channels, SlotsOf(image), grabber.IsColour() != 0);
}

bool CCameraFrameTransfer::StartSingle(CImageContainer* image, CFrameGrabber* grabber,
                                       Optics optics) {
    // Set before start(), which already asks IsLive().
    m_mode = kModeSingle;
    return start(image, grabber, optics) || fail();
}

bool CCameraFrameTransfer::StartContinuous(CImageContainer* image, CFrameGrabber* grabber,
                                           Optics optics) {
    m_mode = kModeLive;
    return start(image, grabber, optics) || fail();
}

// Follows every failed start, even one refused at its first check, and returns false so that the
// callers can chain it with ||.
bool CCameraFrameTransfer::fail() {
    (void)RequestStop();
    (void)StopAndExit(kDefaultStopTimeoutMs); // marks the work done, lets the image go
    return false;
}

void CCameraFrameTransfer::nameNewChannels(CImageContainer& image) const {
    CChannelColorTable* colours = image.GetChannelColorTable();
    if (colours == nullptr)
        return;
    // A plan without a TV slot is a colour plan with three bands. Only bands with a new channel
    // are touched, so a channel used again keeps the name and colour it had.
    const bool colour = m_plan.cameraSlots[CameraSlot::kTv] < 0;
    for (std::int32_t band = 0; band < (colour ? 3 : 1); ++band) {
        const auto b = static_cast<std::size_t>(band);
        if (!m_plan.newBand[b])
            continue;
        const std::int32_t channel =
            m_plan.cameraSlots[colour ? static_cast<std::size_t>(CameraSlot::kRed + band) : 0];
        (void)colours->SetChannelColor(channel, colour ? kBandColours[b] : kMonoColour);
        (void)colours->SetChannelName(channel, colour ? kBandNames[b] : "TV");
    }
}

bool CCameraFrameTransfer::start(CImageContainer* image, CFrameGrabber* grabber, Optics optics) {
    if (image == nullptr || grabber == nullptr)
        return ReportInternalError(StringId::kInvalidCameraGrabParameter);
    const std::int32_t binningX = grabber->GetBinningX();
    const std::int32_t binningY = grabber->GetBinningY();
    const std::int32_t sizeX = grabber->GetSizeX();
    const std::int32_t sizeY = grabber->GetSizeY();
    // Keeps the divisions below from dividing by zero or giving an image of no width or height. Up
    // to ApplyCameraChannelPlan() a refusal leaves the image as it was.
    if (binningX < 1 || binningY < 1 || sizeY < binningY || sizeX < binningX)
        return ReportUserInputError(StringId::kCameraBinningTooBig);
    if (!IsUsableForCamera(*image, *grabber))
        return ReportInternalError(StringId::kInvalidCameraGrabParameter);
    // Zero, negative and NaN magnifications count as 1, since the pixel size is divided by this.
    const double magnification = optics.magnification >= 0.001 ? optics.magnification : 1.0;
    const bool colour = grabber->IsColour() != 0;
    // 12 bits and more are stored as 12-bit samples; a 10-bit camera gets 8-bit ones.
    const std::int32_t sampleType =
        grabber->GetBitsPerPixel() > 11 ? SampleType::k12Bit : SampleType::k8Bit;
    // A remainder is dropped: 1023 pixels at binning 2 give 511 samples.
    const auto width = static_cast<std::uint32_t>(sizeX / binningX);
    const auto height = static_cast<std::uint32_t>(sizeY / binningY);

    const ImageDimensions before = image->GetDimensions();
    m_plan = PlanCameraChannels(
        before.Types().empty()
            ? std::vector<std::int32_t>{}
            : std::vector<std::int32_t>(before.Types().begin(), before.Types().end()),
        SlotsOf(*image), before.lines, before.samples, colour, sampleType, height, width);
    if (!ApplyCameraChannelPlan(*image, m_plan, height, width))
        return false; // the allocation reported
    nameNewChannels(*image);

    const double pixelWidth = grabber->GetPixelWidth();
    const double pixelHeight = grabber->GetPixelHeight();
    // The voxel size is in metres, the two spacings in micrometres. Pixels of 6.5e-6 m at binning
    // 2 and magnification 10 give 1.3e-6 m and a spacing of 1.3.
    m_sampleSpacing = binningX * pixelWidth / magnification * 1e6;
    m_lineSpacing = binningY * pixelHeight / magnification * 1e6;
    image->SetVoxelSize(binningX * pixelWidth / magnification,
                        binningY * pixelHeight / magnification, optics.planeSpacingMicrons * 1e-6);

    m_operationKind = kGrabbingCaption;
    m_displayKind = kAcquiring;
    m_jobFlag2 = IsLive() ? 1 : 0;
    SetCounter(kFrameCounter, 0);
    m_busy = true;
    (void)SetObject(kContainerSlot, image);
    // The new reference is taken before the old one is released, so starting again with the same
    // grabber cannot drop its last reference.
    grabber->AddRef();
    if (CFrameGrabber* old = m_grabber.exchange(grabber))
        (void)old->Release();
    if (!Start())
        return ReportError(ErrorCode::kSystemResources | ErrorCode::kSystemText |
                           StringId::kCannotStartGrab),
               false;
    return true;
}

// Wraps run() so that the listener is called on each of its many ways out.
std::uint32_t CCameraFrameTransfer::Run() {
    const std::uint32_t result = run();
    if (m_runEndListener)
        m_runEndListener();
    return result;
}

std::uint32_t CCameraFrameTransfer::run() {
    auto* image = static_cast<CImageContainer*>(GetObject(kContainerSlot));
    CFrameGrabber* grabber = m_grabber.load();
    if (image == nullptr || grabber == nullptr)
        return ReportInternalError(StringId::kInvalidCameraGrabDisplayInformation), 0;
    const bool live = IsLive();
    SetStep(live ? 0.0 : 1.0);
    if (!grabber->PrepareAcquisition(image, live))
        return ReportUserInputError(StringId::kCameraGrabMemory), 0;
    // Asks without waiting. A stop requested before the first grab skips the loop and still ends
    // the acquisition below, as does every exit after a successful PrepareAcquisition().
    if (!WaitForStopRequest(0)) {
        // In live mode the count starts at -1, so the first frame is grabbed but not copied and
        // the second is reported as frame 1. A single grab returns within its first pass.
        for (std::int32_t counter = live ? -1 : 0;; ++counter) {
            const bool grabbed = live ? grabber->GrabNext(this) : grabber->GrabSingle(this);
            if (!grabbed) {
                // A grab that fails once a stop is requested is a normal end; otherwise it is
                // reported as an error.
                if (WaitForStopRequest(0))
                    break;
                (void)grabber->EndAcquisition(this, image, live);
                return ReportInternalError(StringId::kCameraGrabNotStarted), 0;
            }
            SetPriority(-1);
            if (!live) {
                // A frame that could not be delivered is no success.
                const bool copied = grabber->CopyFrame(image, false);
                (void)grabber->EndAcquisition(this, image, false);
                SetPositionCount(1);
                return copied ? 1 : 0;
            }
            // A frame that cannot be copied does not end the live run, but its number is used up:
            // if the pass with counter 3 fails, frame 4 is never reported and the next is 5.
            if (counter >= 0 && grabber->CopyFrame(image, true)) {
                SetCounter(kFrameCounter, counter + 1);
                if (m_frameListener)
                    m_frameListener(counter + 1);
            }
            if (WaitForStopRequest(0))
                break;
        }
    }
    grabber->AbortGrab();
    (void)grabber->EndAcquisition(this, image, live);
    // Only a single frame that was copied gives 1; a live run returns 0 however it ends.
    return 0;
}

// run() uses the grabber through a borrowed pointer, so the reference is kept until the run is
// over.
void CCameraFrameTransfer::OnRunEnd() {
    CSharedObjectThread::OnRunEnd();
    if (CFrameGrabber* grabber = m_grabber.exchange(nullptr))
        (void)grabber->Release();
}

} // namespace ostra
