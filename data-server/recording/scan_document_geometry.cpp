// The receiving document of a scan: whether an open one may be reused, new scan and image
// documents, and the sizing and calibration of its image containers.
#include <data-server/acquisition/ole_recording.h>
#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>
#include <data-server/display/channel_color_table.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/scan_job.h>
#include <data-server/recording/scan_session.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ostra {

namespace {

namespace E = ErrorCode;
constexpr ErrorCodeWord kInternalError =
    E::kBoxOk | E::kInternal | StringId::kImageOperationsInternalError;
constexpr ErrorCodeWord kGeometryNoScanParameterInformation =
    E::kInternal | StringId::kNoScanParameterInformation;
constexpr ErrorCodeWord kInvalidChannelCount =
    E::kUserInput | StringId::kInvalidDetectionChannelCount;
constexpr ErrorCodeWord kInvalidImageParameter =
    E::kUserInput | StringId::kInvalidNewImageParameter;
constexpr ErrorCodeWord kCannotCreateViewWindow =
    E::kSystemResources | StringId::kCannotCreateViewWindow;

constexpr std::int32_t kMaxChannels = 8;
constexpr std::int32_t kMaxSide = 8192;
constexpr std::int32_t kMaxTimePoints = 100000;
// The recording keeps lengths in micrometres and the image containers keep them in metres. Values
// are multiplied by this on the way into a container and divided by it on the way back.
constexpr double kMicrometre = 1e-6;

namespace ScanType {
constexpr std::int32_t kPlane = 0;
constexpr std::int32_t kZScan = 1;
constexpr std::int32_t kLine = 2;
constexpr std::int32_t kSeries = 3;
constexpr std::int32_t kZScanSeries = 4;
constexpr std::int32_t kStackSeries = 5;
constexpr std::int32_t kMeans = 6;
} // namespace ScanType

// The acquiring channels of the recording with the sample type `typeOf` gives each.
template <class TypeOf>
ImageDimensions ChannelsOf(COleRecording& recording, TypeOf typeOf) {
    // A negative channel count is taken as 0. The loop then adds exactly one sample type per
    // channel, so `channels` and the length of `sampleTypes` agree. The extents are left for the
    // caller to fill in.
    ImageDimensions d;
    d.channels = static_cast<std::uint32_t>(std::max(recording.GetNumberOfChannels(), 0));
    for (std::uint32_t c = 0; c < d.channels; ++c)
        d.sampleTypes.push_back(typeOf(static_cast<std::int32_t>(c)));
    return d;
}

// Raises zero and negative values to 1, so no extent built from it is empty.
// CopyGeometryToContainer also divides by its result and relies on it never being 0.
std::uint32_t Count(std::int32_t value) {
    return static_cast<std::uint32_t>(std::max(value, 1));
}

// The acquiring channels with their grab sample types over the frame fitted to the regions.
ImageDimensions FittedScanShape(COleRecording& recording) {
    ImageDimensions d =
        ChannelsOf(recording, [&](std::int32_t c) { return recording.GetGrabSampleType(c); });
    d.stacks = Count(recording.GetEffectiveStacksPerRecord());
    d.planes = Count(recording.GetFittedPlanesPerVolume());
    d.lines = Count(recording.GetFittedLinesPerPlane());
    d.samples = Count(recording.GetFittedSamplesPerLine());
    return d;
}

// Whether a plane image was taken with the recording's pixel sizes: it can be kept as the
// overview or comparison image of the new scan.
bool HasPixelSizesOf(CImageContainer& image, COleRecording& recording) {
    // The tolerance is in metres: a sample spacing of 0.1 micrometres matches an image whose
    // voxels are between about 0.099 and 0.101 micrometres wide. Only x and y are compared. The
    // test reads the container's scan type, so it has to run before ApplyRecordingToDocument gives
    // the primary container the type of the new scan.
    constexpr double kTolerance = 1e-9;
    return image.m_scanType == ScanType::kPlane && !image.IsEmpty(false) &&
           std::fabs(image.GetVoxelSizeX() -
                     recording.Read(&COleRecording::m_sampleSpacing) * kMicrometre) < kTolerance &&
           std::fabs(image.GetVoxelSizeY() -
                     recording.Read(&COleRecording::m_lineSpacing) * kMicrometre) < kTolerance;
}

// The secondary container takes the display settings and parameters of the primary one.
void ShareDisplaySettings(CImageContainer& from, CImageContainer& to) {
    to.SetChannelDisplayTable(from.GetChannelDisplayTable());
    to.SetChannelColorTable(from.GetChannelColorTable());
    to.SetAcquisitionParameters(from.GetAcquisitionParameters());
}

// The primary container becomes the secondary one and a new empty primary container, with the
// same parameter copy, takes its place.
CImageContainer* RetainAsSecondary(CRecordingDocument& document) {
    // The parameters are fetched before the move, because afterwards GetImageContainer no longer
    // returns this container. A caller's old primary pointer now denotes the secondary image, so
    // the caller must go on with the returned pointer, which may be null.
    CImageContainer* old = document.GetImageContainer();
    auto parameters = old->GetAcquisitionParameters();
    document.MoveImageContainerToFurther1();
    CImageContainer* fresh = document.GetImageContainer();
    if (fresh)
        fresh->SetAcquisitionParameters(std::move(parameters));
    return fresh;
}

// True when the secondary container holds nothing that a line scan would want to keep as its
// overview. A missing container counts too, so a true result does not mean that the pointer can be
// used.
bool IsMeansOrEmpty(CImageContainer* secondary) {
    return !secondary || secondary->IsEmpty(false) || secondary->m_scanType == ScanType::kMeans;
}

} // namespace

// The order of the tests decides. A line scan stays type 2 even as a time series, while z-scans
// and stacks change type with the series flag. LineSelect is looked at last, so with the flag set
// it becomes type 3 and without it type 2. A single stack has the same type as a single plane, 0.
std::int32_t CScanJob::ScanTypeOf(COleRecording& recording) {
    const bool series = recording.Read(&COleRecording::m_timeSeries) != 0;
    if (recording.IsScanMode("Line"))
        return ScanType::kLine;
    if (recording.IsScanMode("ZScan"))
        return series ? ScanType::kZScanSeries : ScanType::kZScan;
    if (recording.IsScanMode("Stack"))
        return series ? ScanType::kStackSeries : ScanType::kPlane;
    if (series)
        return ScanType::kSeries;
    return recording.IsScanMode("LineSelect") ? ScanType::kLine : ScanType::kPlane;
}

// ---- sizing ----

bool CScanJob::SizePrimaryContainer(CImageContainer& container, COleRecording& recording,
                                    bool& changed) {
    const ImageDimensions d = FittedScanShape(recording);
    // The derived channel slots are reset before the allocation, so they stay reset even when the
    // allocation fails.
    for (std::int32_t slot = 0; slot < CImageContainer::kDerivedChannelSlots; ++slot)
        container.SetDerivedChannel(slot, -1);
    return container.AllocateForScan(d, changed);
}

bool CScanJob::SizeLineSelectContainer(CImageContainer& container, COleRecording& recording,
                                       bool& changed) {
    // The target is one square plane whose side is the xy display size, whatever the frame of the
    // recording: a size of 512 gives 512 lines of 512 samples. The sample types are those of the
    // data channels, not the grab types that FittedScanShape uses.
    ImageDimensions d = ChannelsOf(
        recording, [&](std::int32_t c) { return recording.GetDataChannelSampleType(c); });
    const std::uint32_t size = Count(recording.m_lineScanXyDisplaySize.load());
    d.stacks = 1;
    d.planes = 1;
    d.lines = size;
    d.samples = size;
    return container.AllocateForScan(d, changed);
}

bool CScanJob::SizeReadBackContainer(CImageContainer& container, COleRecording& recording,
                                     bool& changed) {
    // Read-back data needs a single line of floats with two values for each effective sample, so
    // 512 samples per line make a line of 1024.
    ImageDimensions d;
    d.channels = 1;
    d.sampleTypes = {SampleType::kFloat};
    d.stacks = 1;
    d.planes = 1;
    d.lines = 1;
    d.samples = 2 * Count(recording.GetEffectiveSamplesPerLine());
    return container.AllocateForScan(d, changed);
}

bool CScanJob::SizeMeanOfRoiContainers(IScanSession& session, CImageContainer& means,
                                       CImageContainer* image, COleRecording& recording,
                                       bool& changed) {
    // The means are sized first and the optional image second. If the image cannot be allocated,
    // the result is false although the means container already has its new size.
    const ImageDimensions m = FittedScanShape(recording);
    if (!means.AllocateForScan(m, changed))
        return false;
    if (!image)
        return true;
    ImageDimensions d = ChannelsOf(
        recording, [&](std::int32_t c) { return recording.GetDataChannelSampleType(c); });
    // With time slices the image gets as many stacks as the means have. Otherwise it has a single
    // stack, however long the series runs.
    d.stacks = session.GetTimeSlices() ? m.stacks : 1;
    d.planes = 1;
    if (session.GetWholeImage()) {
        d.lines = Count(recording.Read(&COleRecording::m_linesPerPlane));
        d.samples = Count(recording.Read(&COleRecording::m_samplesPerLine));
    } else {
        d.lines = Count(recording.GetScanImageHeight());
        d.samples = Count(recording.GetScanImageWidth());
    }
    // The image reports into its own flag, which is then merged. Passing `changed` directly could
    // lose the news that the means container was resized.
    bool imageChanged = false;
    const bool sized = image->AllocateForScan(d, imageChanged);
    changed = changed || imageChanged;
    return sized;
}

// ---- calibration ----

void PlaceImagesAsScanned(CImageContainer& images, COleRecording& recording) {
    images.SetOrigin(recording.Read(&COleRecording::m_sample0X) * kMicrometre,
                     recording.Read(&COleRecording::m_sample0Y) * kMicrometre,
                     recording.Read(&COleRecording::m_sample0Z) * kMicrometre);
    images.SetScanAngles(recording.Read(&COleRecording::m_nutation),
                         recording.Read(&COleRecording::m_precession),
                         recording.Read(&COleRecording::m_rotation));
}

// The reverse of the origin part of PlaceImagesAsScanned: metres go back to micrometres. The scan
// angles are not written back.
void KeepImagePlacement(const CImageContainer& images, COleRecording& recording) {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    images.GetOrigin(x, y, z);
    // The lock covers all three assignments, so code that takes the same lock never sees the x of
    // one origin with the z of another.
    CTreeLock lock(recording.GetTreeLockTarget());
    recording.m_sample0X = x / kMicrometre;
    recording.m_sample0Y = y / kMicrometre;
    recording.m_sample0Z = z / kMicrometre;
}

void KeepImageSizes(const CImageContainer& images, COleRecording& recording) {
    const ImageDimensions d = images.GetDimensions();
    // Extents are unsigned in the container and signed in the recording. A value above 2147483647
    // is cut to that number; a plain cast would turn 3000000000 negative.
    const auto count = [](std::uint32_t n) {
        return static_cast<std::int32_t>(
            std::min<std::uint32_t>(n, std::numeric_limits<std::int32_t>::max()));
    };
    CTreeLock lock(recording.GetTreeLockTarget());
    recording.m_imagesWidth = count(d.samples);
    recording.m_imagesHeight = count(d.lines);
    recording.m_imagesNumberPlanes = count(d.planes);
    recording.m_imagesNumberStacks = count(d.stacks);
    recording.m_imagesNumberChannels = count(d.channels);
}

bool CScanJob::CopyGeometryToContainer(CImageContainer& container, COleRecording& recording,
                                       bool curve, bool freshScan) {
    // Sets position, time interval, voxel size, origin and angles of an already sized container;
    // its plane count is consulted below, so sizing must come first. Without a current absolute
    // position the old one is cleared and the rest is still set. The result is true on every path.
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    if (recording.GetCurrentAbsolutePosition(x, y, z)) {
        if (recording.IsCorrelationOnSidePort())
            std::swap(x, y);
        if (freshScan && recording.IsScanMode("Stack")) {
            // Moves z from the current position to the middle of the stack. The factor 5e-7 is
            // half a micrometre in metres, so the last term is half the stack's depth. With the
            // position at 100 micrometres, the first sample at 20 and 11 planes 2 apart, z becomes
            // 100 - 20 + 10 = 90 micrometres.
            z = z - recording.Read(&COleRecording::m_sample0Z) * kMicrometre +
                (recording.Read(&COleRecording::m_planesPerVolume) - 1) *
                    recording.Read(&COleRecording::m_planeSpacing) * 5e-7;
        } else if (!freshScan && container.GetDimensions().planes >= 2) {
            // For an existing volume only x and y follow the current position. The stored z is
            // kept, because GetPosition writes it into `z` while the stored x and y go into
            // throwaway variables. Without a stored position z becomes 0.
            double keptX = 0.0;
            double keptY = 0.0;
            if (!container.GetPosition(keptX, keptY, z))
                z = 0.0;
        }
        container.SetPosition(x, y, z);
    } else {
        container.ClearPosition();
    }
    container.SetTimeInterval(recording.GetTimeBetweenStacks());

    double voxelX = recording.Read(&COleRecording::m_sampleSpacing) * kMicrometre;
    const double voxelY = recording.Read(&COleRecording::m_lineSpacing) * kMicrometre;
    const double voxelZ = recording.Read(&COleRecording::m_planeSpacing) * kMicrometre;
    const bool curveScan = (recording.IsScanMode("Line") || recording.IsScanMode("ZScan")) &&
                           recording.Read(&COleRecording::m_noodleMode) != 0;
    if (curve && curveScan) {
        // Along a free curve a sample covers its share of the curve's length.
        const double length = recording.GetNoodleLength();
        // A curve without a usable length keeps the recording's sample spacing instead of getting
        // a voxel width of zero. A curve of 50 micrometres scanned with 500 samples gives voxels
        // 0.1 micrometres wide.
        if (length > 1e-20)
            voxelX = length / Count(recording.GetEffectiveSamplesPerLine());
    }
    container.SetVoxelSize(voxelX, voxelY, voxelZ);
    PlaceImagesAsScanned(container, recording);
    return true;
}

// ---- reuse ----

bool CScanJob::CanReuseDocument(IScanSession& session, COleRecording& recording,
                                CRecordingDocument& document) {
    // The checks run from left to right, and StopBlockingOperation acts on the document. It is
    // reached only for a recording document of this session that accepts a new scan. An operation
    // may therefore have been stopped even when the missing frame then makes the answer false.
    if (!session.IsRecordingDocument(document) || !document.AcceptsNewScan() ||
        !document.StopBlockingOperation(1000) || !document.GetWindowManager().HasUsableFrame())
        return false;
    CImageContainer* primary = document.GetImageContainer();
    const std::int32_t derived = primary ? primary->CountDerivedChannels() : 0;
    if (derived == 0)
        return true;
    // A document with derived channels is reused only for a plane scan, and only while derived and
    // scanned channels together fit the limit of 8: 3 derived and 5 scanned channels pass, 3 and 6
    // do not.
    return recording.IsScanMode("Plane") &&
           derived + recording.GetNumberOfChannels() <= kMaxChannels;
}

// Works in three stages: decide what becomes of the images already there, size the containers for
// the scan mode, then calibrate and lay out the windows again. A false result can leave the
// document partly changed, since nothing is rolled back; CreateScanDocument deletes its document
// in that case. `acquired` is filled only once the sizing has succeeded.
bool CScanJob::ApplyRecordingToDocument(IScanSession& session, CRecordingDocument& document,
                                        COleRecording& recording, ImageDimensions& acquired) {
    CImageContainer* primary = document.GetImageContainer();
    COleRecording* copy = primary ? document.GetAcquisitionParameters() : nullptr;
    if (!copy)
        return ReportLowMemory();
    // From here on the document has its own parameters. The sizing below still reads `recording`,
    // and changes made to `copy` do not reach the caller's object.
    copy->DuplicateFrom(recording);
    const std::string folder = session.GetTemporaryFilesPath();
    const bool line = recording.IsScanMode("Line");
    const bool readBack = recording.IsScanMode("ReadBack");
    const bool lineSelect = recording.IsScanMode("LineSelect");
    const bool meanOfRoi = recording.IsScanMode("MeanOfRoi");
    bool relayout = false;

    CImageContainer* secondary = document.GetFurtherImageContainer(1, false);
    if (lineSelect) {
        if (!secondary) {
            secondary = document.GetFurtherImageContainer(1, true);
            if (!secondary)
                return ReportLowMemory();
            // Only a newly created secondary container takes over the display settings. One that
            // existed before keeps its own.
            ShareDisplaySettings(*primary, *secondary);
        }
        secondary->SetTemporaryFolder(folder);
        bool changed = false;
        if (!SizeLineSelectContainer(*secondary, recording, changed))
            return false;
        // Marking the selection image as a plane lets a later line scan keep it as its overview,
        // because IsMeansOrEmpty is then false for it.
        secondary->m_scanType = ScanType::kPlane;
        (void)CopyGeometryToContainer(*secondary, recording, true, true);
    } else if (!line && !readBack) {
        if (!meanOfRoi) {
            // The flag has to be worked out before the release, since `secondary` must not be used
            // afterwards. The windows need a new layout only if there was a container to drop.
            relayout = relayout || secondary != nullptr;
            document.ReleaseFurtherImageContainer(1);
        } else if (!session.GetLiveImage()) {
            // Means that go into the primary container may keep a plane image beside them. Any
            // other non-empty secondary image is dropped.
            if (secondary && !secondary->IsEmpty(false) &&
                secondary->m_scanType != ScanType::kPlane)
                document.ReleaseFurtherImageContainer(1);
            // Fetched again because the release above may have ended the container that the
            // pointer referred to. The primary image is kept for comparison only if the secondary
            // place is now free.
            secondary = document.GetFurtherImageContainer(1, false);
            if (!primary->IsEmpty(false) && !secondary) {
                primary->ClearPosition();
                if (HasPixelSizesOf(*primary, recording)) {
                    primary = RetainAsSecondary(document);
                    relayout = true;
                }
            }
        }
    } else {
        // A line or read-back scan shows its line on an overview image. The present plane image
        // becomes that overview when its pixel sizes match and the secondary container holds
        // nothing but means. An overview already there takes precedence and stays.
        if (IsMeansOrEmpty(secondary) && HasPixelSizesOf(*primary, recording)) {
            document.ReleaseFurtherImageContainer(1);
            primary = RetainAsSecondary(document);
            relayout = true;
        }
        secondary = document.GetFurtherImageContainer(1, true);
        if (!primary || !secondary)
            return ReportLowMemory();
        // Still true only when no overview was kept or moved here. In that case an image of the xy
        // display size is prepared; otherwise the existing overview must not be resized.
        if (IsMeansOrEmpty(secondary)) {
            secondary->SetTemporaryFolder(folder);
            bool changed = false;
            if (!SizeLineSelectContainer(*secondary, recording, changed))
                return false;
            secondary->m_scanType = ScanType::kPlane;
            (void)CopyGeometryToContainer(*secondary, recording, true, true);
        }
    }
    // RetainAsSecondary may have returned null in the mean-of-ROI branch, which does not check it
    // there.
    if (!primary)
        return ReportLowMemory();

    // `sized` is the container whose dimensions are compared and which is calibrated at the end.
    // For read-back that is the further container 4, and the primary one keeps its size.
    CImageContainer* sized = primary;
    CImageContainer* readBackContainer = nullptr;
    if (readBack) {
        readBackContainer = document.GetFurtherImageContainer(4, true);
        if (!readBackContainer)
            return ReportLowMemory();
        readBackContainer->m_scanType = ScanType::kLine;
        sized = readBackContainer;
    }
    primary->m_scanType = ScanTypeOf(recording);
    primary->SetTemporaryFolder(folder);
    bool changed = false;
    // Taken before any allocation, so that the comparison at the end can tell whether the display
    // has to be laid out again.
    const ImageDimensions before = sized->GetDimensions();
    if (readBack) {
        if (!SizeReadBackContainer(*readBackContainer, recording, changed))
            return false;
        acquired = readBackContainer->GetDimensions();
    } else if (meanOfRoi) {
        // For mean-of-ROI scans `acquired` describes the data that are scanned, not the container
        // with the means: it carries the recording's full line and sample counts even though the
        // means are sized from the fitted frame.
        ImageDimensions stored = ChannelsOf(
            recording, [&](std::int32_t c) { return recording.GetDataChannelSampleType(c); });
        stored.stacks = Count(recording.GetEffectiveStacksPerRecord());
        stored.planes = 1;
        stored.lines = Count(recording.Read(&COleRecording::m_linesPerPlane));
        stored.samples = Count(recording.Read(&COleRecording::m_samplesPerLine));
        if (session.GetLiveImage()) {
            // With a live image the roles are swapped: the means go into the further container 1
            // and the primary one holds the image. Without it the primary container holds the
            // means itself.
            CImageContainer* means = document.GetFurtherImageContainer(1, true);
            if (!means)
                return ReportLowMemory();
            means->SetTemporaryFolder(folder);
            means->m_scanType = ScanType::kMeans;
            // Changes only the document's copy; the caller's recording keeps its own setting.
            if (session.GetWholeImage())
                copy->m_fitFramesizeToRois = 0;
            if (!SizeMeanOfRoiContainers(session, *means, primary, recording, changed))
                return false;
            const ImageDimensions image = primary->GetDimensions();
            stored.sampleTypes = image.sampleTypes;
            stored.channels = image.channels;
            stored.lines = image.lines;
        } else {
            primary->m_scanType = ScanType::kMeans;
            if (!SizeMeanOfRoiContainers(session, *primary, nullptr, recording, changed))
                return false;
        }
        acquired = stored;
    } else {
        if (!SizePrimaryContainer(*primary, recording, changed))
            return false;
        acquired = primary->GetDimensions();
    }
    (void)CopyGeometryToContainer(*sized, recording, !readBack, true);

    const ImageDimensions after = sized->GetDimensions();
    // Planes and stacks do not count here. Going from 10 to 20 planes keeps the layout, while
    // going from 512 to 1024 lines renews it.
    relayout = relayout || before.channels != after.channels || before.lines != after.lines ||
               before.samples != after.samples;
    if (relayout) {
        document.GetWindowManager().ReleaseInactiveWindows();
        document.GetWindowManager().RelayoutWindows();
    }
    return true;
}

// ---- new documents ----

namespace {

// Opens the new document's window; a document without its window is closed again.
CRecordingDocument* OpenWindow(IScanSession& session, CRecordingDocument* document,
                               std::int32_t windowType, bool visible) {
    // On success the caller receives the document with its reference. On failure the document is
    // removed from the session and the reference released, so the pointer must not be used again.
    if (document->ShowWindowOfType(windowType, visible))
        return document;
    (void)ReportError(kCannotCreateViewWindow);
    session.DeleteDocument(*document);
    document->Release();
    return nullptr;
}

} // namespace

CRecordingDocument* CScanJob::CreateScanDocument(IScanSession* session, COleRecording* recording,
                                                 std::int32_t windowType, bool visible,
                                                 ImageDimensions* acquired, bool titled) {
    // Each rejected argument is reported and then gives null through the comma operator. These
    // checks come before the document is made, so they have nothing to undo.
    if (!session)
        return ReportError(kInternalError), nullptr;
    if (!recording)
        return ReportError(kGeometryNoScanParameterInformation), nullptr;
    const std::int32_t channels = recording->GetNumberOfChannels();
    if (channels < 1 || channels > kMaxChannels)
        return ReportError(kInvalidChannelCount), nullptr;
    CRecordingDocument* document = session->NewRecordingDocument();
    if (!document)
        return nullptr;
    ImageDimensions filled;
    // `acquired` is optional; a local object takes the result when the caller does not want it.
    if (!ApplyRecordingToDocument(*session, *document, *recording, acquired ? *acquired : filled)) {
        session->DeleteDocument(*document);
        document->Release();
        return nullptr;
    }
    CImageContainer* primary = document->GetImageContainer();
    CChannelColorTable* colors = primary->GetChannelColorTable();
    // The loop follows the channels that the primary container really has after sizing, not the
    // recording's count, because a read-back scan sizes a different container.
    for (std::uint32_t c = 0; c < primary->GetDimensions().channels; ++c) {
        const auto channel = static_cast<std::int32_t>(c);
        // Declared inside the loop so that each channel starts with an empty name. A channel whose
        // name cannot be read gets an empty one, not that of the channel before it.
        std::string name;
        (void)colors->SetChannelColor(
            channel, static_cast<std::uint32_t>(recording->GetDataChannelColor(channel)));
        (void)colors->SetChannelName(
            channel, recording->GetDataChannelName(channel, name) ? name.c_str() : "");
    }
    if (titled)
        TitleUnnamed(*session, *document);
    return OpenWindow(*session, document, windowType, visible);
}

CRecordingDocument* CScanJob::CreateImageDocument(IScanSession* session, std::int32_t samples,
                                                  std::int32_t lines, std::int32_t planes,
                                                  std::int32_t timePoints, std::int32_t channels,
                                                  std::int32_t sampleType, std::int32_t windowType,
                                                  bool visible) {
    if (!session)
        return ReportError(kInternalError), nullptr;
    if (channels < 1 || channels > kMaxChannels)
        return ReportError(kInvalidChannelCount), nullptr;
    const auto side = [](std::int32_t n) { return n >= 1 && n <= kMaxSide; };
    // A sample type with a size of 0 bytes is refused together with extents out of range. The
    // limits apply to each extent separately: 8192 samples pass and 8193 do not, whatever the
    // product of all extents.
    if (!side(samples) || !side(lines) || !side(planes) || timePoints < 1 ||
        timePoints > kMaxTimePoints || SampleTypeToBytes(sampleType) == 0)
        return ReportError(kInvalidImageParameter), nullptr;
    CRecordingDocument* document = session->NewRecordingDocument();
    if (!document)
        return nullptr;
    ImageDimensions d;
    d.channels = static_cast<std::uint32_t>(channels);
    // Every channel gets the same sample type, unlike in scan documents, where each channel has
    // its own.
    d.sampleTypes.assign(d.channels, sampleType);
    d.stacks = static_cast<std::uint32_t>(timePoints);
    d.planes = static_cast<std::uint32_t>(planes);
    d.lines = static_cast<std::uint32_t>(lines);
    d.samples = static_cast<std::uint32_t>(samples);
    CImageContainer* primary = document->GetImageContainer();
    primary->SetTemporaryFolder(session->GetTemporaryFilesPath());
    bool changed = false;
    // The memory check asks before anything larger than the machine is made (sizes in 64 bits).
    if (!primary->AllocateForScan(d, changed)) {
        session->DeleteDocument(*document);
        document->Release();
        return nullptr;
    }
    return OpenWindow(*session, document, windowType, visible);
}

} // namespace ostra
