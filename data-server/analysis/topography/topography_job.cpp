// The topography job's passes: the surface method of a z-stack into the raw height map, and the
// filter step from the raw height map into the height map.
#include <data-server/analysis/topography/topography_job.h>

#include <data-server/analysis/topography/topography_images.h>
#include <data-server/image-operations/kernels/convolution_filter.h>
#include <data-server/image-operations/kernels/copy_kernels.h>
#include <data-server/image-operations/kernels/image_operand.h>
#include <data-server/image-operations/parameter_persistence.h>
#include <data-server/image-operations/renderers/height_maps.h>
#include <data-server/recording/image_container.h>

#include <algorithm>
#include <array>
#include <utility>

namespace ostra {

namespace {

constexpr int kBelowNormal = -1;

// Gauss sides for the size indices 0 .. 2, average windows for 3 .. 8.
constexpr std::array<std::int32_t, 3> kGaussSides{3, 5, 7};
// Indexed by the size index minus 3, so index 3 means 9 and index 8 means 45.
constexpr std::array<std::int32_t, 6> kAverageSides{9, 11, 15, 25, 35, 45};
constexpr std::int32_t kDefaultGaussSide = 7;

bool HasPlane(const ImageDimensions& d) {
    return d.lines >= 1 && d.samples >= 1;
}

// The dimensions of an image as its lock gives them; none when it has no image.
std::optional<ImageDimensions> LockedDimensions(CImageContainer& image) {
    // The lock is held just long enough to fill in the dimensions, so the result is a snapshot.
    // The passes also use this call merely to test that an image has memory; the unlock belongs to
    // a successful lock only.
    ImageDimensions d;
    if (image.LockData(&d) == nullptr)
        return std::nullopt;
    image.UnlockData();
    return d;
}

} // namespace

// The stored parameters are loaded first and then partly overwritten, so the order matters. The
// median ignores `sizeIndex` and keeps the loaded kernel size. An unknown kind gives none, which
// `filter` takes as a plain copy.
std::optional<FilterParameters> TopographyFilter(std::int32_t filterKind, std::int32_t sizeIndex) {
    FilterParameters f;
    switch (filterKind) {
    case TopographyCommand::kMedian:
        LoadParameters(f);
        f.FilterKernelKind = kKernelMedian;
        break;
    case TopographyCommand::kGaussOrAverage:
        LoadParameters(f);
        // Large windows use the box mean with its own size fields, small ones the lowpass kernel.
        // Index 4 gives an 11 x 11 mean, index 1 a 5 x 5 lowpass, and an index outside 0 .. 8
        // falls back to 7 x 7.
        if (sizeIndex >= 3 && sizeIndex <= 8) {
            f.FilterKernelKind = kKernelBoxMean;
            f.LargeKernelSizeX = f.LargeKernelSizeY = kAverageSides[std::size_t(sizeIndex - 3)];
        } else {
            f.FilterKernelKind = kKernelLowpass;
            f.KernelSizeX = f.KernelSizeY = sizeIndex >= 0 && sizeIndex <= 2
                                                ? kGaussSides[std::size_t(sizeIndex)]
                                                : kDefaultGaussSide;
        }
        break;
    default:
        return std::nullopt;
    }
    // Height maps are sized with a single channel, so a channel number from the loaded parameters
    // must not remain.
    f.Channel = 0;
    f.FilterOrientation = 0;
    return f;
}

void CTopographyJob::ImageRef::Hold(CImageContainer* image) {
    // The new image is referenced before the old one is released; otherwise holding the same image
    // again could drop its last reference. Null just lets go of the old image.
    if (image != nullptr)
        image->AddRef();
    if (m_image != nullptr)
        m_image->Release();
    m_image = image;
}

CTopographyJob::ImageRef::~ImageRef() {
    if (m_image != nullptr)
        m_image->Release();
}

CTopographyJob::~CTopographyJob() {
    // The thread uses this object's members, so it is stopped before they are destroyed.
    StopAndExit(kDefaultStopTimeoutMs);
}

bool CTopographyJob::StartSurface(TopographySurfaceRequest r) {
    // The running pass is stopped before anything else, because it may be writing to the images
    // that are resized below. A request that is then refused has therefore still ended the earlier
    // pass.
    StopAndExit(kDefaultStopTimeoutMs);
    if (r.source == nullptr || r.heightMap == nullptr || r.rawHeightMap == nullptr ||
        r.surfaceIntensity == nullptr)
        return false;
    const ImageDimensions source = r.source->GetDimensions();
    if (!HasPlane(source))
        return false;
    // The checks run in order and stop at the first failure, so images sized before it keep their
    // new shape. The height map is cleared because it gets its heights only in the filter step,
    // after the surface search.
    if (!SizeHeightImage(*r.heightMap, source.lines, source.samples) ||
        !r.heightMap->ClearPlane(0, 0, 0) ||
        !SizeHeightImage(*r.rawHeightMap, source.lines, source.samples) ||
        !SizeHeightImage(*r.surfaceIntensity, source.lines, source.samples) ||
        !r.surfaceIntensity->ClearPlane(0, 0, 0))
        return false;
    // The pass takes its own references, so the images outlive the caller's pointers while the
    // thread works. Channel and time index are checked later, in `findSurface`.
    auto pass = std::make_shared<Pass>();
    pass->source.Hold(r.source);
    pass->heightMap.Hold(r.heightMap);
    pass->rawHeightMap.Hold(r.rawHeightMap);
    pass->surfaceIntensity.Hold(r.surfaceIntensity);
    pass->channel = r.channel;
    pass->timeIndex = r.timeIndex;
    pass->lowThreshold = r.lowThreshold;
    pass->highThreshold = r.highThreshold;
    pass->centreOfGravity = r.centreOfGravity;
    pass->phase = r.phase;
    pass->filterKind = r.filterKind;
    pass->filterSizeIndex = r.filterSizeIndex;
    pass->owner = std::move(r.owner);
    return startPass(std::move(pass));
}

bool CTopographyJob::StartRefilter(CImageContainer* heightMap, CImageContainer* rawHeightMap,
                                   std::int32_t filterKind, std::int32_t filterSizeIndex,
                                   TopographyOwnerWindow owner) {
    StopAndExit(kDefaultStopTimeoutMs);
    if (heightMap == nullptr || rawHeightMap == nullptr)
        return false;
    // The raw map is the input here, so it sets the shape of the height map. Source and intensity
    // stay null in this pass, and `Run` skips `findSurface`, which needs them.
    const ImageDimensions raw = rawHeightMap->GetDimensions();
    if (!HasPlane(raw) || !SizeHeightImage(*heightMap, raw.lines, raw.samples))
        return false;
    auto pass = std::make_shared<Pass>();
    pass->heightMap.Hold(heightMap);
    pass->rawHeightMap.Hold(rawHeightMap);
    pass->refilter = true;
    pass->filterKind = filterKind;
    pass->filterSizeIndex = filterSizeIndex;
    pass->owner = std::move(owner);
    return startPass(std::move(pass));
}

bool CTopographyJob::startPass(std::shared_ptr<Pass> pass) {
    {
        // The pass is stored before the thread starts, so that `Run` finds it.
        std::lock_guard lock(m_passLock);
        m_pass = std::move(pass);
    }
    if (!Create())
        return false;
    SetPriority(kBelowNormal);
    return CWorkerThread::Start();
}

std::uint32_t CTopographyJob::Run() {
    std::shared_ptr<const Pass> pass;
    {
        // The thread works on its own shared reference, so replacing `m_pass` cannot free the
        // images under it.
        std::lock_guard lock(m_passLock);
        pass = m_pass;
    }
    if (pass) {
        const ImageDimensions map = pass->heightMap.get()->GetDimensions();
        const double pixels = std::max(1.0, double(map.samples) * double(map.lines));
        // Progress per pixel: a refilter goes over the image once, a surface pass spends half on
        // the search and half on the filter. For 512 x 512 pixels that is 1 / 262144 or 0.5 /
        // 262144. The lower bound of one pixel avoids a division by zero.
        SetStep((pass->refilter ? 1.0 : 0.5) / pixels);
        // A refused search leaves the height map as it was cleared. The wait of 0 only polls, so a
        // stop during the search also skips the filter.
        if (pass->refilter || findSurface(*pass))
            if (!WaitForStopRequest(0))
                filter(*pass);
    }
    {
        // The images go with the pass; a start that came meanwhile keeps its own.
        std::lock_guard lock(m_passLock);
        if (m_pass == pass)
            m_pass.reset();
    }
    // The finished flag is set before the owner is told, so an owner that checks it sees the pass
    // as over. The call is made on the worker thread, outside the lock, and also after a stopped
    // or refused pass; it reports the end, not success.
    SetFinished(true);
    if (pass && pass->owner)
        pass->owner(TopographyCommand::kPassDone);
    return 1;
}

// True means that the inputs were accepted and a height kernel was run. The kernel's own result is
// dropped, and `Run` polls for a stop afterwards.
bool CTopographyJob::findSurface(const Pass& pass) {
    CImageContainer* source = pass.source.get();
    CImageContainer* raw = pass.rawHeightMap.get();
    CImageContainer* intensity = pass.surfaceIntensity.get();
    if (source == nullptr || intensity == nullptr)
        return false;
    const ImageDimensions shape = source->GetDimensions();
    if (pass.channel < 0 || std::uint32_t(pass.channel) >= shape.channels || pass.timeIndex < 0 ||
        std::uint32_t(pass.timeIndex) >= shape.stacks)
        return false;
    raw->m_dataType = CImageContainer::kDataHeightMap;
    if (!LockedDimensions(*raw) || !LockedDimensions(*intensity))
        return false;
    const std::optional<ImageDimensions> s = LockedDimensions(*source);
    // A single plane has no height range, and `steps` would be 0 in the division below.
    if (!s || s->planes < 2)
        return false;

    VoxelSize voxel;
    source->GetVoxelSize(voxel.x, voxel.y, voxel.z);
    const std::uint32_t steps = s->planes - 1;
    // Level 0 means no surface, so levels 1 .. 255 span the stack with 254 intervals. For 128
    // planes 1 apart, 127 / 254 makes one level 0.5 high.
    raw->SetVoxelSize(voxel.x, voxel.y, steps * voxel.z / 254.0);
    raw->m_heightsPerPlane = std::int32_t(kHeightsPerPlaneSpan / steps);
    intensity->SetVoxelSize(voxel.x, voxel.y, voxel.z);
    const double low = std::clamp(pass.lowThreshold, 0.0, 1.0);
    const double high = std::clamp(pass.highThreshold, 0.0, 1.0);
    const auto time = std::uint32_t(pass.timeIndex);
    const auto channel = std::uint32_t(pass.channel);
    if (pass.phase) {
        // Phase heights do not follow the plane spacing, so the z size set above is replaced in
        // both images. This branch uses only the low threshold; the high one and the
        // centre-of-gravity choice have no effect.
        raw->SetVoxelSize(voxel.x, voxel.y, kPhaseZVoxel);
        intensity->SetVoxelSize(voxel.x, voxel.y, kPhaseZVoxel);
        (void)ComputePhaseHeights(this, raw, intensity, source, voxel, time, channel, kPhasePeriod,
                                  low);
    } else {
        PeakHeightOptions options;
        options.upper = high;
        options.lower = low;
        options.centreOfMass = pass.centreOfGravity;
        options.order = 0;
        (void)ComputePeakHeights(this, raw, intensity, source, voxel, time, channel, options);
    }
    return true;
}

void CTopographyJob::filter(const Pass& pass) {
    CImageContainer* raw = pass.rawHeightMap.get();
    CImageContainer* map = pass.heightMap.get();
    if (!LockedDimensions(*raw))
        return;
    map->m_dataType = CImageContainer::kDataHeightMap;
    if (!LockedDimensions(*map))
        return;
    // Without the scale of the raw map, the filtered levels would be read as wrong heights.
    CopyHeightScale(*map, *raw);
    const ImageOperand to = OperandOf(*map);
    const ImageOperand from = OperandOf(*raw);
    // The raw map is only read, so another filter can be applied later without a new surface
    // search. When no filter applies, the copy still fills the height map.
    if (const std::optional<FilterParameters> f =
            TopographyFilter(pass.filterKind, pass.filterSizeIndex))
        (void)FilterImage(*f, *this, false, to, from);
    else
        (void)CopyChannel(*this, to, 0, from, 0);
}

} // namespace ostra
