// Binding shared image memory, the scan bracket, storing grabbed blocks and reporting progress.
#include <hardware-control/grab/grab_buffers.h>

#include <hardware-control/grab/named_memory_mapping.h>
#include <hardware-control/grab/roi_transfer.h>

#include <hardware-control/core/registry_access.h>
#include <hardware-control/interface/little_endian.h>

#include <platform/automation/safe_array.h>
#include <platform/base/cformat.h>
#include <platform/registry/registry.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

namespace mavik {

using wire::loadLittleEndian;
using wire::storeLittleEndian;

// The window changes hands: the source forgets its mapping and window, so a mapped window has one
// owner and is released once. The data address itself does not change, which EstimateLinePhase
// needs when it moves targets into a vector and keeps their raw pointers beside it.
CGrabBuffers::LineTarget::LineTarget(LineTarget&& other) noexcept
    : data(other.data), capacity(other.capacity), mapping(other.mapping), window(other.window) {
    other.data = nullptr;
    other.mapping = nullptr;
    other.window = 0;
}

CGrabBuffers::LineTarget& CGrabBuffers::LineTarget::operator=(LineTarget&& other) noexcept {
    if (this != &other) {
        // The window held so far is given back before its number is overwritten, or nothing could
        // release it any more. The test for self-assignment keeps a target from releasing the
        // window it goes on using.
        if (mapping && window)
            mapping->ReleaseWindow(window);
        data = other.data;
        capacity = other.capacity;
        mapping = other.mapping;
        window = other.window;
        other.data = nullptr;
        other.mapping = nullptr;
        other.window = 0;
    }
    return *this;
}

// Only a target that lineAddress made with MapWindow has both a mapping and a window. One that
// points into a private plane or a wholly mapped buffer has neither and releases nothing, so such
// a target must not outlive the memory it points to.
CGrabBuffers::LineTarget::~LineTarget() {
    if (mapping && window)
        mapping->ReleaseWindow(window);
}

// A missing key or value is no error here: the fields concerned keep their initial values.
CGrabBuffers::CGrabBuffers() {
    (void)LoadReadBackCalibration();
}

// Writes back the calibration as it stands now, so values set during this object's life are there
// for the next one to load. The result is dropped because a destructor has no caller to report to.
CGrabBuffers::~CGrabBuffers() {
    (void)SaveReadBackCalibration();
}

// ---------------------------------------------------------------- binding

bool CGrabBuffers::setBuffer(Buffers& buffers, std::int32_t bytesPerPixel, std::int32_t samples,
                             std::int32_t lines, std::int32_t planes, std::int32_t volumes,
                             std::int32_t index, std::string_view name, bool disk) {
    // Common to the primary and secondary sets; the callers hold the lock. A binding is refused
    // during a scan, because storeBlock addresses these mappings from one block to the next.
    const wire::GrabBufferGeometry geometry{bytesPerPixel, samples, lines, planes, volumes};
    // Checked before the slot table grows or a file is opened: a client's index sizes the
    // table, and a size that wraps would pass the file's size check.
    if (m_scanning || !wire::isChannelBufferIndex(index) || !geometry.isPositive() ||
        !geometry.hasAddressableSize())
        return false;
    // The buffers of a set share one geometry, since it is kept once per set and not per slot. To
    // bind another size, empty the table with ReleaseGrabBuffers first.
    if (!buffers.mappings.empty() && geometry != buffers.geometry)
        return false;
    try {
        // The table grows up to the index, and skipped slots stay null. Binding index 2 first
        // gives three slots with 0 and 1 empty; isReadyLocked then refuses the set until those two
        // are bound as well.
        if (buffers.mappings.size() <= static_cast<std::size_t>(index))
            buffers.mappings.resize(static_cast<std::size_t>(index) + 1);
        auto& slot = buffers.mappings[static_cast<std::size_t>(index)];
        // The earlier mapping of this slot is dropped before the new one is opened, so a failed
        // open does not bring the old buffer back.
        slot = std::make_unique<CNamedMemoryMapping>();
        // A failed open leaves the unopened object in its slot: the store is then not ready.
        if (!slot->Open(name, geometry.bufferBytes(), disk))
            return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    buffers.geometry = geometry;
    return true;
}

bool CGrabBuffers::SetGrabBuffer(std::int32_t bytesPerPixel, std::int32_t samples,
                                 std::int32_t lines, std::int32_t planes, std::int32_t volumes,
                                 std::int32_t index, std::string_view name, bool disk) {
    std::lock_guard lock(m_lock);
    // A float buffer takes only scanner positions: until a read-back scan sets the width of
    // its raw samples the store is not ready, so no image scan writes into it.
    if (!wire::isPrimarySampleWidth(bytesPerPixel))
        return false;
    if (!setBuffer(m_primary, bytesPerPixel, samples, lines, planes, volumes, index, name, disk))
        return false;
    // Binding a primary buffer also sets the scan: sample width and all scan sizes now follow the
    // buffer. Values from SetScanGeometry or SetScanBytesPerPixel are overwritten, so those calls
    // belong after the binding.
    m_bytesPerPixel = bytesPerPixel;
    m_scan = m_primary.geometry;
    return true;
}

bool CGrabBuffers::SetSecondaryGrabBuffer(std::int32_t bytesPerPixel, std::int32_t samples,
                                          std::int32_t lines, std::int32_t planes,
                                          std::int32_t volumes, std::int32_t index,
                                          std::string_view name, bool disk) {
    // Unlike a primary buffer, a secondary one leaves the scan's width and sizes alone. Its own
    // sample width is judged later: isReadyLocked wants four bytes when region means are stored.
    std::lock_guard lock(m_lock);
    return setBuffer(m_secondary, bytesPerPixel, samples, lines, planes, volumes, index, name,
                     disk);
}

bool CGrabBuffers::SetTimeStampBuffer(std::int32_t volumes, std::string_view name) {
    std::lock_guard lock(m_lock);
    if (m_scanning || volumes <= 0)
        return false;
    if (!m_timeStamps)
        m_timeStamps = std::make_unique<CNamedMemoryMapping>();
    // Zero while the mapping is being exchanged: writeVolumeTimes and GetLastVolumeTime compare
    // the volume with this count, so after a failed open they touch no stamp. The size asked for
    // is the offset just behind the last stamp.
    m_timeStampVolumes = 0;
    if (!m_timeStamps->Open(name, wire::timeStampOffset(volumes), false))
        return false;
    m_timeStampVolumes = volumes;
    return true;
}

namespace {
// A mask has one row of maskStride bytes per line of the rectangle. A longer mask is accepted and
// its rest is not used. The rectangle must not be empty, which storeRoi has tested before.
bool maskFits(const GrabRect& rect, const std::vector<std::uint8_t>& mask) {
    return mask.size() >=
           CMeanOfRoisList::maskStride(rect.width()) * static_cast<std::size_t>(rect.height());
}
} // namespace

// An empty rectangle comes without a mask and clears the region.
bool CGrabBuffers::storeRoi(Roi& roi, const GrabRect& rect, std::vector<std::uint8_t> mask) {
    if (m_scanning)
        return false;
    if (rect.empty()) {
        // Resets the `use` flag together with rectangle and mask. This happens even when a mask
        // came along; the false returned then tells that rectangle and mask did not go together,
        // not that the old region is still there.
        roi = {};
        return mask.empty();
    }
    // Only the left and top edges can be judged here. Right and bottom depend on the scan
    // geometry, which may still change, so BeginScan checks them.
    if (rect.left < 0 || rect.top < 0 || !maskFits(rect, mask))
        return false;
    // The `use` flag is left as it was: exchanging a region neither switches it on nor off.
    roi.rect = rect;
    roi.mask = std::move(mask);
    roi.stride = CMeanOfRoisList::maskStride(rect.width());
    return true;
}

bool CGrabBuffers::SetRoi(const GrabRect& rect, std::vector<std::uint8_t> mask,
                          bool reducedScanMemory) {
    std::lock_guard lock(m_lock);
    if (!storeRoi(m_roi, rect, std::move(mask)))
        return false;
    // An empty rectangle switches reduced memory off whatever the caller asked, since there is no
    // region the buffer could be cut down to.
    m_reducedScanMemory = !rect.empty() && reducedScanMemory;
    return true;
}

bool CGrabBuffers::SetBleachRoi(const GrabRect& rect, std::vector<std::uint8_t> mask) {
    std::lock_guard lock(m_lock);
    return storeRoi(m_bleachRoi, rect, std::move(mask));
}

// Does nothing during a scan and does not say so. EndScan clears the flag, so it has to be set
// again before the next scan that uses the region.
void CGrabBuffers::UseRoi(bool use) {
    std::lock_guard lock(m_lock);
    if (!m_scanning)
        m_roi.use = use;
}

void CGrabBuffers::UseBleachRoi(bool use) {
    std::lock_guard lock(m_lock);
    if (!m_scanning)
        m_bleachRoi.use = use;
}

bool CGrabBuffers::AddRoiToMeanOfRoisList(std::int32_t left, std::int32_t top, std::int32_t width,
                                          std::int32_t height, std::span<const std::uint8_t> mask) {
    std::lock_guard lock(m_lock);
    if (m_scanning || width <= 0 || height <= 0)
        return false;
    // The list takes edges and not sizes, with right and bottom just outside: left 10 and width 5
    // give right 15.
    return m_roiList.AddRoi(left, top, left + width, top + height, mask);
}

bool CGrabBuffers::EmptyMeanOfRoisList() {
    std::lock_guard lock(m_lock);
    if (m_scanning)
        return false;
    m_roiList.Clear();
    return true;
}

// Drops the shared image memory but keeps the private planes and the time stamps. With the primary
// table empty, isReadyLocked and planeLineSamples fall back on the private planes and the scan's
// own line length. During a scan the call does nothing.
void CGrabBuffers::ReleaseGrabBuffers() {
    std::lock_guard lock(m_lock);
    if (m_scanning)
        return;
    m_primary.mappings.clear();
    m_secondary.mappings.clear();
}

// ---------------------------------------------------------------- set-up

void CGrabBuffers::ClearChannels() {
    std::lock_guard lock(m_lock);
    // Everything indexed by channel goes with the channel list, or results of an old channel would
    // be reported for a new one. The resampling table is dropped too, so lines are stored as they
    // come until BuildResamplingTable is called again.
    m_channels.Clear();
    m_histograms.clear();
    m_meanSums.clear();
    m_meanCounts.clear();
    m_scratch.clear();
    m_resampling = {};
    m_resamplingValid = false;
}

bool CGrabBuffers::AddChannel(std::int32_t track, std::int32_t bufferIndex,
                              const ScanRatioDefinition* ratio) {
    std::lock_guard lock(m_lock);
    // A new channel can shift what an index stands for, so the statistics start afresh.
    // collectStatistics makes the entries again when data arrives.
    m_histograms.clear();
    m_meanSums.clear();
    m_meanCounts.clear();
    return m_channels.Add(track, bufferIndex, ratio);
}

bool CGrabBuffers::UpdateDataChannel(std::int32_t bufferIndex, const ScanRatioDefinition& ratio) {
    std::lock_guard lock(m_lock);
    return m_channels.UpdateRatio(bufferIndex, ratio);
}

bool CGrabBuffers::GetDataChannelRatio(std::int32_t bufferIndex, ScanRatioDefinition& ratio) const {
    std::lock_guard lock(m_lock);
    // The first entry that writes to this buffer wins. When none does, `ratio` is left untouched.
    for (std::int32_t n = 0; n < m_channels.GetDataChannels(); ++n)
        if (const auto* entry = m_channels.GetDataChannel(n); entry->bufferIndex == bufferIndex) {
            ratio = entry->ratio;
            return true;
        }
    return false;
}

void CGrabBuffers::SetScanGeometry(std::int32_t samples, std::int32_t lines, std::int32_t planes,
                                   std::int32_t volumes) {
    // The position in a scan is worked out from the bytes received and these sizes each time it is
    // asked for. Set them before BeginScan and leave them until EndScan, or bytes already counted
    // would stand for another place.
    std::lock_guard lock(m_lock);
    m_scan.samplesPerLine = samples;
    m_scan.linesPerPlane = lines;
    m_scan.planesPerVolume = planes;
    m_scan.volumes = volumes;
}

bool CGrabBuffers::SetScanBytesPerPixel(std::int32_t bytesPerPixel) {
    std::lock_guard lock(m_lock);
    if (m_scanning)
        return false;
    // Zero means the width of the bound primary buffers. Without any buffer the present width
    // stays, and the call still succeeds.
    if (bytesPerPixel == 0) {
        if (!m_primary.mappings.empty())
            m_bytesPerPixel = m_primary.geometry.bytesPerPixel;
        return true;
    }
    // Four-byte samples are not accepted here, because raw samples have one or two bytes. A float
    // buffer keeps its own width in its geometry while this value describes what arrives.
    if (bytesPerPixel != 1 && bytesPerPixel != 2)
        return false;
    m_bytesPerPixel = bytesPerPixel;
    return true;
}

bool CGrabBuffers::PrepareReadBackList() {
    std::lock_guard lock(m_lock);
    if (m_scanning)
        return false;
    m_sampleMultiplier = 1;
    // One line: the passes of an averaged read-back all fall on it.
    const std::size_t lineBytes = static_cast<std::size_t>(std::max(m_scan.samplesPerLine, 0)) *
                                  static_cast<std::size_t>(std::max(m_bytesPerPixel, 1));
    try {
        std::vector<std::vector<std::byte>> planes(1);
        planes.front().resize(lineBytes);
        // The new plane is built aside and moved in afterwards, so when memory runs out the old
        // planes are still whole. The sample multiplier has been reset to 1 by then in either
        // case.
        m_planes = std::move(planes);
        m_secondaryPlanes.clear();
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    return true;
}

void CGrabBuffers::SetLineRepeat(std::int32_t track, std::int32_t repeat) {
    std::lock_guard lock(m_lock);
    if (track < 0)
        return;
    // Tracks skipped by the growth get a repeat of 1. The value itself is stored as given;
    // writeVolumeTimes, which uses the one of track 0, raises it to at least 1.
    if (m_lineRepeat.size() <= static_cast<std::size_t>(track))
        m_lineRepeat.resize(static_cast<std::size_t>(track) + 1, 1);
    m_lineRepeat[static_cast<std::size_t>(track)] = repeat;
}

bool CGrabBuffers::SetTrackMultiplex(std::int32_t multiplex) {
    std::lock_guard lock(m_lock);
    // With 1 a block holds the plain channels of one track; with 2 it holds those of all tracks.
    // This decides how storeBlock splits a block and when computeDataChannels has its sources
    // together.
    if (multiplex != 1 && multiplex != 2)
        return false;
    m_trackMultiplex = multiplex;
    return true;
}

void CGrabBuffers::SetWholeVolumeSwitching(bool on) {
    setUnderLock(m_wholeVolume, on);
}

void CGrabBuffers::SetLineStepMode(std::int32_t divisor) {
    std::lock_guard lock(m_lock);
    m_storeMode = GrabStoreMode::LineStep;
    // storedLinesPerPlane divides by this value, hence the minimum of 1.
    m_lineStep = std::max(divisor, 1);
}

void CGrabBuffers::SetStoreMode(GrabStoreMode mode) {
    std::lock_guard lock(m_lock);
    m_storeMode = mode;
    // A line series begins with a line that is stored; storeBlock flips the toggle after each
    // line. To begin with a skipped line, call SetLineToggle after this.
    if (mode == GrabStoreMode::LineSeries)
        m_lineToggle = true;
}

void CGrabBuffers::SetStoreEveryLine(bool on) {
    setUnderLock(m_storeEveryLine, on);
}

bool CGrabBuffers::IsStoreEveryLine() const {
    std::lock_guard lock(m_lock);
    return m_storeEveryLine;
}

void CGrabBuffers::SetLineToggle(bool on) {
    setUnderLock(m_lineToggle, on);
}

void CGrabBuffers::SetMeanOfRoisMode(bool on) {
    setUnderLock(m_meanOfRoisMode, on);
}

void CGrabBuffers::ResetRegionSums() {
    std::lock_guard lock(m_lock);
    m_roiList.ResetSums();
}

void CGrabBuffers::SetBidirectional(bool on) {
    setUnderLock(m_bidirectional, on);
}

void CGrabBuffers::SetPixelRate(double samplesPerSecond) {
    std::lock_guard lock(m_lock);
    // linePeriod and writeVolumeTimes divide by the rate, so zero, negative values and NaN leave
    // the previous one in place.
    if (samplesPerSecond > 0.0)
        m_pixelRate = samplesPerSecond;
}

void CGrabBuffers::SetDeadSamples(std::int32_t dead) {
    std::lock_guard lock(m_lock);
    m_deadSamples = std::max(dead, 0);
}

void CGrabBuffers::SetSampleMultiplier(std::int32_t multiplier) {
    std::lock_guard lock(m_lock);
    m_sampleMultiplier = std::max(multiplier, 1);
}

void CGrabBuffers::SetRefuse(bool refuse) {
    setUnderLock(m_refuse, refuse);
}

void CGrabBuffers::SetTimeBase(std::uint64_t mask, std::uint64_t startCount, double periodSeconds) {
    // GrabData turns a unit's counter value into seconds with these three: the count since the
    // start, cut to the mask, times the period.
    std::lock_guard lock(m_lock);
    m_clockMask = mask;
    m_clockStart = startCount;
    m_clockPeriod = periodSeconds;
}

void CGrabBuffers::SetReadBackScale(double metresPerUnit) {
    setUnderLock(m_readBackScale, metresPerUnit);
}

grab::ReadBackCalibration CGrabBuffers::GetReadBackCalibration() const {
    std::lock_guard lock(m_lock);
    return m_calibration;
}

void CGrabBuffers::SetReadBackCalibration(double offsetX, double offsetY, double factorX,
                                          double factorY) {
    std::lock_guard lock(m_lock);
    m_calibration.offsetX = offsetX;
    m_calibration.offsetY = offsetY;
    m_calibration.factorX = factorX;
    m_calibration.factorY = factorY;
}

bool CGrabBuffers::AllocateChannelPlanes(std::int32_t count) {
    std::lock_guard lock(m_lock);
    return allocatePlanes(count, false);
}

bool CGrabBuffers::BindChannelPlanes(std::int32_t count) {
    // Gives memory only to planes that a computed channel reads; the others stay empty and their
    // lines are dropped. It looks at the channel list as it is now, so add the computed channels
    // before calling this.
    std::lock_guard lock(m_lock);
    return allocatePlanes(count, true);
}

std::uint64_t CGrabBuffers::GetChannelPlaneBytes() const {
    std::lock_guard lock(m_lock);
    std::uint64_t bytes = 0;
    for (const auto* planes : {&m_planes, &m_secondaryPlanes})
        for (const auto& plane : *planes)
            bytes += plane.size();
    return bytes;
}

// Whether a computed channel reads private plane `plane` as one of its sources.
bool CGrabBuffers::isChannelPlaneSource(std::int32_t plane) const {
    // A negative buffer index stands for a private plane, written as the complement: plane 0 is
    // -1, plane 1 is -2. Comparing with ~plane therefore finds the ratios that read this plane.
    for (std::int32_t n = 0; n < m_channels.GetDataChannels(); ++n) {
        const ScanRatioDefinition& r = m_channels.GetDataChannel(n)->ratio;
        if (r.resolvedIndex1 == ~plane || r.resolvedIndex2 == ~plane)
            return true;
    }
    return false;
}

// A placeholder bound without memory: its lines are received and dropped.
bool CGrabBuffers::isDroppingPlane(std::int32_t index) const {
    // For an index of zero or more the complement is negative and turns into a huge number here;
    // it is used only after the test for a negative index.
    const auto k = static_cast<std::size_t>(~index);
    return index < 0 && k < m_planes.size() && m_planes[k].empty();
}

bool CGrabBuffers::allocatePlanes(std::int32_t count, bool onlySources) {
    if (m_scanning || count < 0)
        return false;
    // Negative sizes count as zero. The factors are widened before they are multiplied, so the
    // product is not formed in 32 bits.
    const auto planeBytes = static_cast<std::size_t>(std::max(m_scan.samplesPerLine, 0)) *
                            static_cast<std::size_t>(std::max(m_scan.linesPerPlane, 0)) *
                            static_cast<std::size_t>(std::max(m_bytesPerPixel, 1));
    const std::size_t regionBytes =
        wire::regionSlots(m_roiList.GetNumberRois()) * wire::kRegionValueBytes;
    // A secondary plane may hold region values or image samples, so a source gets room for the
    // larger of the two.
    const std::size_t secondaryBytes = std::max<std::size_t>(planeBytes, regionBytes);
    try {
        std::vector<std::vector<std::byte>> planes(static_cast<std::size_t>(count));
        std::vector<std::vector<std::byte>> secondary;
        if (!m_secondary.mappings.empty())
            secondary.resize(static_cast<std::size_t>(count));
        for (std::int32_t k = 0; k < count; ++k) {
            const bool read = !onlySources || isChannelPlaneSource(k);
            if (read)
                planes[static_cast<std::size_t>(k)].resize(planeBytes);
            // The region values of a secondary plane are few; only a source keeps its size.
            if (!secondary.empty())
                secondary[static_cast<std::size_t>(k)].resize(read ? secondaryBytes : regionBytes);
        }
        // Both sets are replaced only after every plane has its memory. A failure on the way
        // returns false and leaves the old planes in place.
        m_planes = std::move(planes);
        m_secondaryPlanes = std::move(secondary);
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    return true;
}

std::int32_t CGrabBuffers::GetAccumulationPasses() const {
    std::lock_guard lock(m_lock);
    return m_passes;
}

bool CGrabBuffers::SetupAccumulation(std::int32_t samples, std::int32_t lines, std::int32_t planes,
                                     std::int32_t averaging, std::int32_t summing, bool perVolume) {
    std::lock_guard lock(m_lock);
    // Fewer than two passes of either kind means that there is nothing to accumulate, and what an
    // earlier set-up held is freed.
    if (averaging < 2 && summing < 2) {
        freeAccumulationLocked();
        return true;
    }
    // The accumulators have one row per plane when whole volumes are repeated, otherwise one per
    // line. averageLines chooses its row by the same flag, so the two must agree.
    const std::int32_t rows = perVolume ? planes : lines;
    if (samples <= 0 || rows <= 0)
        return false;
    const std::int32_t b = std::max(m_bytesPerPixel, 1);
    const std::uint64_t bytes = static_cast<std::uint64_t>(b) *
                                static_cast<std::uint64_t>(samples) *
                                static_cast<std::uint64_t>(rows);
    const std::int32_t channels = m_channels.GetPlainChannels();
    const bool averagingOnly = summing < 2;
    const std::size_t held = m_acc16.empty() ? m_acc32.size() : m_acc16.size();
    if (averagingOnly && held > 0 && bytes == m_accumulatorBytes &&
        held == static_cast<std::size_t>(channels)) {
        m_passes = averaging;
        m_perVolume = perVolume;
        m_summing = false;
        return true;
    }
    m_acc16.clear();
    m_acc32.clear();
    m_accumulatorBytes = 0;
    m_perVolume = perVolume;
    // Without plain channels no accumulator is needed, but the number of passes is still kept
    // because the position in the scan depends on it.
    if (channels == 0) {
        m_passes = averagingOnly ? averaging : summing;
        m_summing = !averagingOnly;
        return true;
    }
    // Pure summing needs no accumulators: writeLines adds the later passes straight onto the
    // samples in the image memory.
    if (!averagingOnly && averaging < 2) {
        m_passes = summing;
        m_summing = true;
        return true;
    }
    const auto elements = static_cast<std::size_t>(samples) * static_cast<std::size_t>(rows);
    // 256 passes of the largest 8-bit sample give 256 x 255 = 65280, which is within the 65535 of
    // a 16-bit element. Wider samples or more passes take 32 bits. One of the two tables is always
    // empty, and the users tell by that which one to take.
    try {
        // 8-bit samples summed over at most 256 passes fit into 16 bits.
        if (b == 1 && averaging <= 256)
            m_acc16.assign(static_cast<std::size_t>(channels),
                           std::vector<std::uint16_t>(elements));
        else
            m_acc32.assign(static_cast<std::size_t>(channels),
                           std::vector<std::uint32_t>(elements));
    } catch (const std::bad_alloc&) {
        m_acc16.clear();
        m_acc32.clear();
        return false;
    }
    m_accumulatorBytes = bytes;
    m_accumulatorSamples = samples;
    m_accumulatorRows = rows;
    m_passes = averaging;
    m_summing = summing >= 2;
    return true;
}

void CGrabBuffers::FreeAccumulation() {
    std::lock_guard lock(m_lock);
    freeAccumulationLocked();
}

void CGrabBuffers::freeAccumulationLocked() {
    m_acc16.clear();
    m_acc32.clear();
    m_passes = 0;
    m_perVolume = false;
    m_summing = false;
    m_accumulatorBytes = 0;
    m_accumulatorRows = 0;
    m_accumulatorSamples = 0;
}

void CGrabBuffers::EnableHistogram(bool on) {
    setUnderLock(m_histogramOn, on);
}

void CGrabBuffers::EnableMean(bool on) {
    setUnderLock(m_meanOn, on);
}

bool CGrabBuffers::GetHistogram(std::int32_t channel, std::array<std::uint32_t, 256>& out) const {
    std::lock_guard lock(m_lock);
    // The table grows when a channel's first block arrives, so false also means that nothing has
    // been counted yet. The index is the channel's place within its block, as collectStatistics
    // counts it.
    if (channel < 0 || static_cast<std::size_t>(channel) >= m_histograms.size())
        return false;
    out = m_histograms[static_cast<std::size_t>(channel)];
    return true;
}

void CGrabBuffers::ResetHistograms() {
    std::lock_guard lock(m_lock);
    // The bins are zeroed but the entries stay, so GetHistogram goes on succeeding and gives zeros
    // until the next block.
    for (auto& bins : m_histograms)
        bins.fill(0);
}

bool CGrabBuffers::GetMean(std::int32_t channel, double& out) const {
    std::lock_guard lock(m_lock);
    // A count of zero is refused before the division.
    if (channel < 0 || static_cast<std::size_t>(channel) >= m_meanCounts.size() ||
        m_meanCounts[static_cast<std::size_t>(channel)] == 0)
        return false;
    out = m_meanSums[static_cast<std::size_t>(channel)] /
          m_meanCounts[static_cast<std::size_t>(channel)];
    return true;
}

bool CGrabBuffers::BuildResamplingTable(bool curve) {
    std::lock_guard lock(m_lock);
    // The old table goes first, whatever follows. If the new one cannot be built, lines are stored
    // without resampling and not with a table for another curve.
    m_resampling = {};
    m_resamplingValid = false;
    if (!curve)
        return true;
    // The curve is the one EndScan kept from a read-back scan, so the order is: read-back scan,
    // EndScan, then this call. Eight bytes are the two floats of a single sample.
    if (m_keptReadBack.size() < 8)
        return false;
    // Four bytes per float, two floats per sample: 512 samples were kept as 4096 bytes and give
    // 1024 floats.
    std::vector<float> points(m_keptReadBack.size() / 4);
    for (std::size_t i = 0; i < points.size(); ++i)
        points[i] = loadLittleEndian<float>(m_keptReadBack.data() + 4 * i);
    m_resampling = grab::buildResamplingTable(points, m_scan.samplesPerLine);
    m_resamplingValid = !m_resampling.entries.empty();
    return m_resamplingValid;
}

double CGrabBuffers::GetNoodleLength() const {
    std::lock_guard lock(m_lock);
    return m_resampling.curveLength;
}

bool CGrabBuffers::EstimateLinePhase(double& phase, bool& rangeFailure) {
    std::lock_guard lock(m_lock);
    rangeFailure = false;
    if (m_bytesPerPixel != 1)
        return false;
    // The targets have to live as long as the pointers in `planes`: destroying one would release
    // the window its pointer leads into.
    std::vector<LineTarget> targets;
    std::vector<const std::byte*> planes;
    const std::int32_t lines = m_scan.linesPerPlane;
    const std::uint64_t need = static_cast<std::uint64_t>(std::max(lines, 0)) *
                               static_cast<std::uint64_t>(std::max(m_scan.samplesPerLine, 0));
    for (std::int32_t c = 0; c < m_channels.GetPlainChannels(); ++c) {
        LineTarget t = lineAddress(false, m_channels.GetPlainBufferIndex(c), 0, 0, 0, lines);
        if (!t || t.capacity < need)
            break; // a channel that cannot be addressed ends the summing
        planes.push_back(t.data);
        targets.push_back(std::move(t));
    }
    const grab::PhaseEstimate e =
        grab::estimateLinePhase(planes, m_scan.samplesPerLine, lines, m_deadSamples);
    // Handed on also when the estimate failed, so the caller can tell this reason from others.
    // `phase` is written only on success.
    rangeFailure = e.rangeFailure;
    if (e.ok)
        phase = e.phase;
    return e.ok;
}

// ---------------------------------------------------------------- geometry

bool CGrabBuffers::roiActive() const {
    // In a phase scan whole lines are stored even if a region is switched on. A region without a
    // mask does not count either.
    return m_storeMode != GrabStoreMode::PhaseScan && m_roi.use && !m_roi.mask.empty();
}

GrabRect CGrabBuffers::roiInBuffer() const {
    if (!m_reducedScanMemory)
        return m_roi.rect;
    return {0, 0, m_roi.rect.width(), m_roi.rect.height()};
}

std::int32_t CGrabBuffers::storedLinesPerPlane() const {
    if (roiActive())
        return m_roi.rect.height();
    // A region takes precedence over the line step. Otherwise 512 lines with a step of 4 give 128,
    // and a step larger than the frame still leaves one line.
    if (m_storeMode == GrabStoreMode::LineStep)
        return std::max(m_scan.linesPerPlane / m_lineStep, 1);
    return m_scan.linesPerPlane;
}

wire::GrabBufferGeometry CGrabBuffers::GetPrimaryGeometry() const {
    std::lock_guard lock(m_lock);
    // The geometry outlives ReleaseGrabBuffers, so the old sizes are hidden here when no buffer is
    // bound.
    return m_primary.mappings.empty() ? wire::GrabBufferGeometry{} : m_primary.geometry;
}

bool CGrabBuffers::GetMaskRect(bool bleach, GrabRect& rect) const {
    std::lock_guard lock(m_lock);
    const Roi& roi = bleach ? m_bleachRoi : m_roi;
    if (roi.mask.empty())
        return false;
    rect = roi.rect;
    return true;
}

bool CGrabBuffers::IsReducedScanMemory() const {
    std::lock_guard lock(m_lock);
    return m_reducedScanMemory;
}

GrabStoreMode CGrabBuffers::GetStoreMode() const {
    std::lock_guard lock(m_lock);
    return m_storeMode;
}

std::int32_t CGrabBuffers::GetStoredLinesPerPlane() const {
    std::lock_guard lock(m_lock);
    return storedLinesPerPlane();
}

// One raw line of one channel as the signal processor delivers it.
std::uint64_t CGrabBuffers::rawLineBytes() const {
    const auto s = static_cast<std::uint64_t>(std::max(m_scan.samplesPerLine, 0));
    const auto b = static_cast<std::uint64_t>(std::max(m_bytesPerPixel, 0));
    // A read-back line has dead samples in front, several raw samples per stored one, and four
    // values of the sample width for each. With 10 dead samples, a multiplier of 2, 512 samples
    // and 2 bytes that is (10 + 1024) x 8 = 8272 bytes; an image line of the same scan has 1024.
    if (m_storeMode == GrabStoreMode::ReadBack)
        return (static_cast<std::uint64_t>(m_deadSamples) +
                static_cast<std::uint64_t>(m_sampleMultiplier) * s) *
               4 * b;
    return s * b;
}

std::int32_t CGrabBuffers::primarySamples() const {
    return m_primary.geometry.samplesPerLine;
}

// Line length of a private channel plane: the primary buffers' when they exist.
std::int32_t CGrabBuffers::planeLineSamples() const {
    return m_primary.mappings.empty() ? m_scan.samplesPerLine : primarySamples();
}

std::int32_t CGrabBuffers::plainChannelsOfBlock(std::int32_t track) const {
    return m_trackMultiplex == 2 ? m_channels.GetPlainChannels()
                                 : m_channels.GetPlainChannels(track);
}

std::int32_t CGrabBuffers::plainBufferIndex(std::int32_t track, std::int32_t j) const {
    return m_trackMultiplex == 2 ? m_channels.GetPlainBufferIndex(j)
                                 : m_channels.GetPlainBufferIndex(track, j);
}

std::int32_t CGrabBuffers::globalPlainIndex(std::int32_t track, std::int32_t j) const {
    return m_trackMultiplex == 2 ? j : m_channels.GetGlobalPlainIndex(track, j);
}

// The sizes the signal processor is set up with, as one table over the store modes (S samples
// per line, B bytes per pixel, L' stored lines, C plain channels of the current track with
// frame multiplex or of all tracks with line multiplex; line series counts all channels):
//   query                 read-back             word pairs  line series     otherwise
//   plane bytes           (dead + M S) 8        2 S         L' S B C 2      L' S B C
//   line bytes            (dead + M S) 8        2 S         C S B 2         C S B
//   line bytes as words   (dead + M S) 8        2 S         C S 4           C S 2
//   samples per raw line  (dead + M S) 4        S           S               S
std::uint64_t CGrabBuffers::sizeQuery(SizeQuery query) const {
    std::lock_guard lock(m_lock);
    const auto s = static_cast<std::uint64_t>(std::max(m_scan.samplesPerLine, 0));
    const auto b = static_cast<std::uint64_t>(std::max(m_bytesPerPixel, 0));
    const auto lines = static_cast<std::uint64_t>(std::max(storedLinesPerPlane(), 0));
    const std::uint64_t readBack = static_cast<std::uint64_t>(m_deadSamples) +
                                   static_cast<std::uint64_t>(m_sampleMultiplier) * s;
    const bool series = m_storeMode == GrabStoreMode::LineSeries;
    // When no position can be computed, the track of a default position is taken, so the query
    // still gives an answer.
    const std::int32_t track = positionLocked().value_or(GrabPosition{}).track;
    const auto c = static_cast<std::uint64_t>(series || m_trackMultiplex == 2
                                                  ? m_channels.GetPlainChannels()
                                                  : m_channels.GetPlainChannels(track));
    const std::uint64_t twice = series ? 2 : 1;
    switch (m_storeMode) {
    case GrabStoreMode::ReadBack:
        return readBack * (query == SizeQuery::RawSamples ? 4 : 8);
    case GrabStoreMode::ReadBackVector:
        return query == SizeQuery::RawSamples ? s : 2 * s;
    case GrabStoreMode::Normal:
    case GrabStoreMode::LineSeries:
    case GrabStoreMode::LineStep:
    case GrabStoreMode::PhaseScan:
        // For 512 samples of 1 byte, 256 stored lines and 2 channels in normal mode: 262144 plane
        // bytes, 1024 line bytes, 2048 bytes when samples are counted as words, and 512 samples
        // per raw line.
        switch (query) {
        case SizeQuery::PlaneBytes:
            return lines * s * b * c * twice;
        case SizeQuery::LineBytes:
            return c * s * b * twice;
        case SizeQuery::LineWords:
            return c * s * 2 * twice;
        case SizeQuery::RawSamples:
            return s;
        }
    }
    return 0;
}

GrabPositionLayout CGrabBuffers::positionLayout() const {
    // Put together anew at each query from the present settings. Nothing is cached, so a setter
    // needs no further step to take effect on the position.
    GrabPositionLayout layout;
    layout.rawLineBytes = rawLineBytes();
    layout.planes = m_scan.planesPerVolume;
    layout.storedLines = storedLinesPerPlane();
    layout.volumes = m_scan.volumes;
    layout.passes = m_passes;
    layout.perVolumePasses = m_perVolume;
    layout.trackMultiplex = m_trackMultiplex;
    layout.wholeVolumeSwitching = m_wholeVolume;
    for (std::int32_t t = 0; t < m_channels.GetNumberTracks(); ++t)
        layout.plainChannelsPerTrack.push_back(m_channels.GetPlainChannels(t));
    return layout;
}

std::optional<GrabPosition> CGrabBuffers::positionLocked() const {
    // The number of bytes received is the one thing that moves a scan on; volume, plane, line,
    // pass and track are all derived from it. The result is the place where the next block
    // belongs, and it is empty when the layout gives none.
    return computeGrabPosition(positionLayout(), m_received);
}

bool CGrabBuffers::GetPosition(GrabPosition& position) const {
    std::lock_guard lock(m_lock);
    const auto p = positionLocked();
    position = p.value_or(GrabPosition{});
    return p.has_value();
}

bool CGrabBuffers::AtPlaneStart() const {
    std::lock_guard lock(m_lock);
    const auto p = positionLocked();
    return p && p->line == 0;
}

bool CGrabBuffers::AtVolumeStart() const {
    std::lock_guard lock(m_lock);
    const auto p = positionLocked();
    if (!p || p->line != 0 || p->plane != 0)
        return false;
    // When passes repeat whole volumes, each pass begins at the first line of the first plane and
    // counts as a start. Otherwise passes alternate within the volume and only the first one is a
    // start.
    if (!m_perVolume && p->pass != 0)
        return false;
    // If the tracks take turns within a volume, only the first track begins it. If they switch
    // after whole volumes, each track runs through a volume of its own and begins one.
    if (m_trackMultiplex == 1 && !m_wholeVolume && p->track != 0)
        return false;
    return true;
}

bool CGrabBuffers::AtRecordStart() const {
    std::lock_guard lock(m_lock);
    const auto p = positionLocked();
    if (!p || p->line != 0 || p->plane != 0 || p->volume != 0 || p->pass != 0)
        return false;
    // With whole-volume switching the later tracks also begin at volume 0, so the track has to be
    // looked at to find the start of the record.
    return !m_wholeVolume || p->track == 0;
}

std::int32_t CGrabBuffers::GetCurrentTrack() const {
    std::lock_guard lock(m_lock);
    return positionLocked().value_or(GrabPosition{}).track;
}

std::int32_t CGrabBuffers::GetCurrentVolume() const {
    std::lock_guard lock(m_lock);
    return positionLocked().value_or(GrabPosition{}).volume;
}

std::int32_t CGrabBuffers::GetCurrentPass() const {
    std::lock_guard lock(m_lock);
    return positionLocked().value_or(GrabPosition{}).pass;
}

bool CGrabBuffers::isReadyLocked() const {
    // A slot that was skipped or whose open failed makes the set unready. An empty table would
    // pass as open, which is why both uses test for that first.
    auto allOpen = [](const Buffers& buffers) {
        return std::all_of(buffers.mappings.begin(), buffers.mappings.end(),
                           [](const auto& m) { return m && m->IsOpen(); });
    };
    // Region means go to the secondary side, as floats of four bytes. The primary buffers are not
    // asked for, because the image is optional in this mode.
    if (m_meanOfRoisMode) {
        if (m_secondary.mappings.empty())
            return !m_planes.empty();
        return m_secondary.geometry.bytesPerPixel == 4 && m_secondary.geometry.isPositive() &&
               allOpen(m_secondary);
    }
    if (m_primary.mappings.empty())
        return !m_planes.empty();
    // The raw width must be 1 or 2 even when the buffer itself holds floats, so a float buffer is
    // ready only after SetScanBytesPerPixel.
    return (m_bytesPerPixel == 1 || m_bytesPerPixel == 2) && primarySamples() > 0 &&
           storedLinesPerPlane() > 0 && m_primary.geometry.planesPerVolume > 0 &&
           m_primary.geometry.volumes > 0 && allOpen(m_primary);
}

bool CGrabBuffers::IsReady() const {
    std::lock_guard lock(m_lock);
    return isReadyLocked();
}

// ---------------------------------------------------------------- scan bracket

bool CGrabBuffers::BeginScan() {
    std::lock_guard lock(m_lock);
    if (m_scanning)
        return false;
    // The region must lie within the scanned frame, where its samples are read, and at its stored
    // place also within the buffer, where they are written. Columns 400 to 600 of a 512-sample
    // line are refused. For region means the check is left out, and collectStatistics cuts the
    // columns to the line instead.
    if (roiActive() && !m_meanOfRoisMode) {
        const GrabRect& r = m_roi.rect;
        const GrabRect b = roiInBuffer();
        if (r.right > m_scan.samplesPerLine || r.bottom > m_scan.linesPerPlane || b.left < 0 ||
            b.right > primarySamples() || b.top < 0 || b.bottom > m_primary.geometry.linesPerPlane)
            return false;
    }
    m_events.Clear();
    // Zero received bytes put the position back at the first line of the record; the events and
    // the progress counter start again with it.
    m_received = 0;
    m_grabbed = 0;
    m_dataValid = true;
    // A refusal set before the scan is lifted here, so SetRefuse only works after BeginScan.
    m_refuse = false;
    m_scanning = true;
    // SetStoreMode is open during a scan. EndScan goes by this copy, and so reads the kept line in
    // the format the scan began with.
    m_scanStoreMode = m_storeMode;
    return true;
}

std::vector<std::byte> CGrabBuffers::readFirstLine(std::uint64_t bytes, GrabStoreMode mode) {
    // Copies the first line of the first plain channel, so that the data survives the unmapping of
    // its window. An empty result stands for no channel, no address or too little memory.
    std::vector<std::byte> line;
    if (m_channels.GetPlainChannels() == 0)
        return line;
    LineTarget t = lineAddress(false, m_channels.GetPlainBufferIndex(0), 0, 0, 0, 1, mode);
    if (!t || t.capacity < bytes)
        return line;
    line.assign(t.data, t.data + bytes);
    return line;
}

bool CGrabBuffers::EndScan() {
    std::lock_guard lock(m_lock);
    if (!m_scanning)
        return false;
    const auto s = static_cast<std::uint64_t>(std::max(m_scan.samplesPerLine, 0));
    // The line has to be read now, while the `use` flag of the region still gives the row it was
    // stored at and before the windows are unmapped. Positions take 8 bytes a sample, word pairs
    // 2. BuildResamplingTable and GetReadBackVector work from these copies later.
    if (m_scanStoreMode == GrabStoreMode::ReadBack)
        m_keptReadBack = readFirstLine(s * 8, m_scanStoreMode);
    else if (m_scanStoreMode == GrabStoreMode::ReadBackVector)
        m_keptWordPairs = readFirstLine(s * 2, m_scanStoreMode);
    m_dataValid = false;
    m_scanning = false;
    // Regions are switched on for one scan at a time. Rectangle and mask stay, so UseRoi alone
    // brings the region back.
    m_roi.use = false;
    m_bleachRoi.use = false;
    for (Buffers* buffers : {&m_primary, &m_secondary})
        for (auto& mapping : buffers->mappings)
            if (mapping)
                mapping->UnmapWindows();
    return true;
}

void CGrabBuffers::InvalidateData() {
    setUnderLock(m_dataValid, false);
}

bool CGrabBuffers::IsScanning() const {
    std::lock_guard lock(m_lock);
    return m_scanning;
}

// ---------------------------------------------------------------- addressing

CGrabBuffers::LineTarget CGrabBuffers::lineAddress(bool secondary, std::int32_t index,
                                                   std::int32_t volume, std::int32_t plane,
                                                   std::int32_t line, std::int32_t lines) {
    return lineAddress(secondary, index, volume, plane, line, lines, m_storeMode);
}

// `mode` decides how many bytes of a line a windowed buffer maps.
CGrabBuffers::LineTarget CGrabBuffers::lineAddress(bool secondary, std::int32_t index,
                                                   std::int32_t volume, std::int32_t plane,
                                                   std::int32_t line, std::int32_t lines,
                                                   GrabStoreMode mode) {
    // Finds where a line is stored and how many bytes may be written from there. An empty target
    // is the answer to every failure: unknown index, closed mapping, an offset past the end, or a
    // window that cannot be mapped. Callers must also compare the capacity with what they need,
    // because a target near the end of the memory may be short.
    LineTarget target;
    const bool regionSide = secondary && m_meanOfRoisMode;
    const std::uint64_t slots = wire::regionSlots(m_roiList.GetNumberRois());
    const std::uint64_t roiTop = roiActive() ? static_cast<std::uint64_t>(roiInBuffer().top) : 0;
    const auto b = static_cast<std::uint64_t>(std::max(m_bytesPerPixel, 0));
    const auto n = static_cast<std::uint64_t>(std::max(lines, 0));
    const auto s = static_cast<std::uint64_t>(std::max(m_scan.samplesPerLine, 0));

    if (index < 0) {
        auto& planes = secondary ? m_secondaryPlanes : m_planes;
        const auto k = static_cast<std::size_t>(~index);
        if (k >= planes.size())
            return target;
        std::vector<std::byte>& bytes = planes[k];
        // A private plane has room for one plane only, so plane and volume do not enter the offset
        // and each new plane overwrites the last. Region values start at the beginning of it.
        const std::uint64_t offset = regionSide
                                         ? 0
                                         : (roiTop + static_cast<std::uint64_t>(line)) *
                                               static_cast<std::uint64_t>(planeLineSamples()) * b;
        if (offset >= bytes.size())
            return target;
        target.data = bytes.data() + offset;
        target.capacity = bytes.size() - offset;
        return target;
    }

    Buffers& buffers = secondary ? m_secondary : m_primary;
    if (static_cast<std::size_t>(index) >= buffers.mappings.size())
        return target;
    CNamedMemoryMapping* mapping = buffers.mappings[static_cast<std::size_t>(index)].get();
    if (mapping == nullptr || !mapping->IsOpen())
        return target;
    const wire::GrabBufferGeometry& g = m_primary.geometry;
    const auto primS = static_cast<std::uint64_t>(g.samplesPerLine);
    const auto primLines = static_cast<std::uint64_t>(g.linesPerPlane);
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
    if (regionSide) {
        // Region values form one row per volume with one float per slot. With three slots, volume
        // 5 begins at 3 x 5 x 4 = 60 bytes.
        offset = slots * static_cast<std::uint64_t>(volume) * wire::kRegionValueBytes;
        length = slots * wire::kRegionValueBytes;
    } else {
        if (m_meanOfRoisMode && volume >= g.volumes) // the image shows the latest volume
            offset = (roiTop + static_cast<std::uint64_t>(line) +
                      primLines * static_cast<std::uint64_t>(plane)) *
                     primS * b;
        else
            offset = (roiTop + static_cast<std::uint64_t>(line) +
                      (static_cast<std::uint64_t>(plane) +
                       static_cast<std::uint64_t>(volume) *
                           static_cast<std::uint64_t>(g.planesPerVolume)) *
                          primLines) *
                     primS * b;
        // The length matters only for a buffer mapped by windows. Positions take 8 bytes a sample
        // and word pairs 2, whatever the raw width; images take the full line of the buffer.
        switch (mode) {
        case GrabStoreMode::ReadBack:
            length = n * s * 8;
            break;
        case GrabStoreMode::ReadBackVector:
            length = n * s * 2;
            break;
        case GrabStoreMode::Normal:
        case GrabStoreMode::LineSeries:
        case GrabStoreMode::LineStep:
        case GrabStoreMode::PhaseScan:
            length = n * primS * b;
            break;
        }
    }
    const std::uint64_t size = mapping->GetSize();
    if (offset >= size)
        return target;
    // A buffer that is mapped as a whole needs no window, and its capacity runs to the end of the
    // buffer, not just of the lines asked for.
    if (std::byte* whole = mapping->GetData()) {
        target.data = whole + offset;
        target.capacity = size - offset;
        return target;
    }
    std::byte* at = nullptr;
    const std::int32_t window =
        mapping->MapWindow(offset, std::min(length, size - offset), true, &at);
    if (window == 0)
        return target;
    target.data = at;
    target.capacity = std::min(length, size - offset);
    // From here on the target owns the window and releases it when it is destroyed.
    target.mapping = mapping;
    target.window = window;
    return target;
}

// ---------------------------------------------------------------- storing

std::int32_t CGrabBuffers::GrabData(std::int32_t unitCount, std::int32_t unitBytes,
                                    const std::byte* data, const std::uint64_t* timeStamps) {
    std::lock_guard lock(m_lock);
    // Refused data is no error: 0 is returned and nothing is stored or counted. This is tested
    // before the scan state, so it also holds when no scan is running.
    if (m_refuse)
        return 0;
    if (!m_scanning || !isReadyLocked())
        return -1;
    // A null pointer is accepted as long as there is nothing to read from it.
    if (unitCount < 0 || unitBytes < 0 || (data == nullptr && unitCount > 0 && unitBytes > 0))
        return -1;
    for (std::int32_t i = 0; i < unitCount; ++i) {
        double time = 0.0;
        // The unsigned difference cut to the mask stays right when the counter wraps. With a
        // 16-bit mask, a start at 65530 and a stamp of 4, it gives 10 periods.
        if (timeStamps != nullptr)
            time =
                m_clockPeriod * static_cast<double>((timeStamps[i] - m_clockStart) & m_clockMask);
        const std::byte* unit =
            data ? data + static_cast<std::size_t>(i) * static_cast<std::size_t>(unitBytes)
                 : nullptr;
        // The first unit that fails ends the call; the units before it remain stored and counted.
        if (!storeBlock(static_cast<std::uint64_t>(unitBytes), unit, time))
            return -1;
    }
    const auto p = positionLocked();
    return p ? p->line : -1;
}

bool CGrabBuffers::storeBlock(std::uint64_t bytes, const std::byte* data, double time) {
    if (bytes == 0)
        return true;
    // Taken before the bytes are counted, so it is the place of this block's first line, and it is
    // kept for the whole block.
    const auto p = positionLocked();
    if (!p)
        return false;
    const std::int32_t channels = plainChannelsOfBlock(p->track);
    const std::uint64_t lineBytes = rawLineBytes();
    if (channels <= 0 || lineBytes == 0)
        return false;
    const std::uint64_t linesOfAll = lineBytes * static_cast<std::uint64_t>(channels);
    // A block must hold whole lines of all its channels. With two channels of 512 bytes a line,
    // 4096 bytes are four lines of each, and 1500 bytes are refused.
    if (bytes % linesOfAll != 0 || bytes / linesOfAll > 0x7FFFFFFFu)
        return false;
    const auto lines = static_cast<std::int32_t>(bytes / linesOfAll);

    // Channels that go to private planes have a negative index and do not count as progress, since
    // they fill no shared buffer.
    std::int32_t withBuffer = 0;
    for (std::int32_t j = 0; j < channels; ++j)
        withBuffer += plainBufferIndex(p->track, j) >= 0 ? 1 : 0;

    if (m_storeMode == GrabStoreMode::LineSeries) {
        // Every stored line is a volume of its own; the lines of the channels interleave.
        if (m_received > 0 && p->volume == 0)
            return true; // the record is complete
        std::int32_t stored = 0;
        std::int32_t computed = 0;
        const std::byte* at = data;
        for (std::int32_t i = 0; i < lines && p->volume + stored < m_scan.volumes; ++i) {
            const bool store = m_storeEveryLine || m_lineToggle;
            for (std::int32_t j = 0; j < channels; ++j) {
                if (store) {
                    if (!storeLines(p->track, j, p->volume + stored, p->plane, p->line, p->pass, 1,
                                    at))
                        return false;
                    m_received += lineBytes;
                }
                at += lineBytes;
            }
            if (store) {
                computed = 0;
                (void)computeDataChannels(false, p->track, p->volume + stored, p->plane, p->line, 1,
                                          computed);
                ++stored;
            }
            // The toggle outlives the block, so after a block with an odd number of lines the
            // alternation continues correctly in the next.
            m_lineToggle = !m_lineToggle;
        }
        if (p->track == 0 && p->plane == 0 && p->line == 0 && p->pass == 0)
            writeVolumeTimes(p->volume, stored, time);
        addProgress(p->line, stored, withBuffer + computed);
        return true;
    }

    // Counted before storing, so a block that fails has still moved the position on. The place to
    // store at comes from `p`, which was taken before.
    m_received += bytes;
    for (std::int32_t j = 0; j < channels; ++j) {
        // Channel 1 of a block of four 512-byte lines begins at 1 x 4 x 512 = 2048.
        const std::byte* channelData =
            data + static_cast<std::size_t>(j) * static_cast<std::size_t>(lines) * lineBytes;
        if (!storeLines(p->track, j, p->volume, p->plane, p->line, p->pass, lines, channelData))
            return false;
    }
    std::int32_t computed = 0;
    (void)computeDataChannels(false, p->track, p->volume, p->plane, p->line, lines, computed);
    // Computed images may fail without failing the block, but computed region values may not. The
    // count starts again at zero, so in this mode progress includes the region results and not the
    // images.
    if (m_meanOfRoisMode) {
        computed = 0;
        if (!computeDataChannels(true, p->track, p->volume, p->plane, p->line, lines, computed))
            return false;
    }
    // Only the block that opens the volume writes its time. Later tracks, planes, lines and passes
    // would otherwise replace the start by a later moment.
    if (p->track == 0 && p->plane == 0 && p->line == 0 && p->pass == 0)
        writeVolumeTimes(p->volume, lines, time);
    addProgress(p->line, lines, withBuffer + computed);
    return true;
}

bool CGrabBuffers::storeLines(std::int32_t track, std::int32_t j, std::int32_t volume,
                              std::int32_t plane, std::int32_t line, std::int32_t pass,
                              std::int32_t lines, const std::byte* data) {
    const std::int32_t index = plainBufferIndex(track, j);
    // Two numberings are in use: this one runs over all tracks and selects accumulators and region
    // sums, while `j` is the place within the block and selects the statistics.
    const std::int32_t channel = globalPlainIndex(track, j);
    const std::size_t blockBytes = static_cast<std::size_t>(lines) * rawLineBytes();
    const std::byte* source = data;

    const std::size_t accumulators = m_acc16.empty() ? m_acc32.size() : m_acc16.size();
    if (m_passes >= 2 && !m_summing && static_cast<std::size_t>(channel) < accumulators) {
        try {
            // averageLines changes the samples in place and the caller's data is const, so it
            // works on a copy. What follows then sees the averaged samples.
            m_scratch.assign(data, data + blockBytes);
        } catch (const std::bad_alloc&) {
            return false;
        }
        if (!averageLines(channel, plane, line, pass, m_scratch))
            return false;
        source = m_scratch.data();
    }
    if (m_histogramOn || m_meanOn)
        collectStatistics(j, line, lines, source);
    if (m_meanOfRoisMode && !storeRegionMeans(index, channel, volume, line, lines, source))
        return false;

    // Tested only after the statistics and region means, so a channel without image memory still
    // contributes to both.
    if (isDroppingPlane(index))
        return true;
    LineTarget target = lineAddress(false, index, volume, plane, line, lines);
    if (!target)
        return m_meanOfRoisMode; // the image buffer is optional there
    return writeLines(target, line, pass, lines, source);
}

bool CGrabBuffers::averageLines(std::int32_t channel, std::int32_t plane, std::int32_t line,
                                std::int32_t pass, std::span<std::byte> samples) {
    const auto s = static_cast<std::uint64_t>(m_scan.samplesPerLine);
    // The row says which accumulators belong to this block. With one row per line, all planes
    // share the same rows one after the other.
    const auto row = static_cast<std::uint64_t>(m_perVolume ? plane : line);
    const std::uint64_t offset = row * static_cast<std::uint64_t>(m_accumulatorSamples);
    const std::uint64_t count = samples.size() / static_cast<std::size_t>(m_bytesPerPixel);
    const std::uint64_t elements = static_cast<std::uint64_t>(m_accumulatorSamples) *
                                   static_cast<std::uint64_t>(m_accumulatorRows);
    // Refuses when the scan geometry no longer fits the accumulators. With 512 samples and 256
    // rows, a block of two lines at row 255 would end at element 131584, beyond the 131072 there
    // are.
    if (s != static_cast<std::uint64_t>(m_accumulatorSamples) || offset + count > elements)
        return false; // accumulators made for another geometry
    const auto c = static_cast<std::size_t>(channel);
    if (!m_acc16.empty())
        grab::averageSamples(samples, m_bytesPerPixel, m_acc16[c].data() + offset, pass);
    else
        grab::averageSamples(samples, m_bytesPerPixel, m_acc32[c].data() + offset, pass);
    return true;
}

void CGrabBuffers::collectStatistics(std::int32_t j, std::int32_t line, std::int32_t lines,
                                     const std::byte* data) {
    const auto c = static_cast<std::size_t>(std::max(j, 0));
    const auto s = static_cast<std::size_t>(m_scan.samplesPerLine);
    const std::size_t lineBytes = rawLineBytes();
    if (m_histogramOn) {
        if (m_histograms.size() <= c)
            m_histograms.resize(c + 1, std::array<std::uint32_t, 256>{});
        auto& bins = m_histograms[c];
        if (roiActive()) {
            const GrabRect& r = m_roi.rect;
            // A region of mean-of-regions scans is not fitted to the line at the scan's begin:
            // only the columns the line holds are counted.
            const auto left = static_cast<std::size_t>(r.left);
            // A region from column 500 with a width of 40 has 12 columns left on a 512-sample
            // line, and one from column 600 has none. The test also keeps the unsigned difference
            // from wrapping.
            const std::size_t width =
                left < s ? std::min(static_cast<std::size_t>(r.width()), s - left) : 0;
            for (std::int32_t i = 0; i < lines; ++i) {
                // Lines count from the top of the region, so the number is directly the row of the
                // mask. Once past its height, the lines that follow are outside too.
                const std::int32_t roiLine = line + i;
                if (roiLine < 0 || roiLine >= r.height())
                    break;
                grab::addToHistogramMasked(
                    bins,
                    data + static_cast<std::size_t>(i) * lineBytes +
                        left * static_cast<std::size_t>(m_bytesPerPixel),
                    width, m_roi.mask.data() + static_cast<std::size_t>(roiLine) * m_roi.stride,
                    m_bytesPerPixel);
            }
        } else {
            grab::addToHistogram(bins, data, static_cast<std::size_t>(lines) * s, m_bytesPerPixel);
        }
    }
    // The plain mean covers whole lines only and is not collected while a region is active.
    // GetMean divides the sum by the count, so both grow together.
    if (m_meanOn && !roiActive()) {
        if (m_meanSums.size() <= c) {
            m_meanSums.resize(c + 1, 0.0);
            m_meanCounts.resize(c + 1, 0);
        }
        double sum = 0.0;
        const std::size_t count = static_cast<std::size_t>(lines) * s;
        for (std::size_t i = 0; i < count; ++i)
            sum += grab::readSample(data, m_bytesPerPixel, i);
        m_meanSums[c] += sum;
        m_meanCounts[c] += static_cast<std::uint32_t>(count);
    }
}

bool CGrabBuffers::storeRegionMeans(std::int32_t index, std::int32_t channel, std::int32_t volume,
                                    std::int32_t line, std::int32_t lines, const std::byte* data) {
    // Plane and line are zero because a volume has a single row of region values, which each block
    // of that volume writes again with the latest means.
    LineTarget target = lineAddress(true, index, volume, 0, 0, 1);
    const std::uint64_t slots = wire::regionSlots(m_roiList.GetNumberRois());
    if (!target || target.capacity < slots * wire::kRegionValueBytes)
        return false;
    // The list's regions are placed in the whole frame, while the lines of a region scan count
    // from its top; adding the top brings the two together.
    const std::int32_t top = roiActive() ? m_roi.rect.top : 0;
    const std::size_t lineBytes = rawLineBytes();
    for (std::uint64_t r = 0; r < slots; ++r) {
        float mean = 0.0f;
        // Every line of the block counts towards the running mean.
        for (std::int32_t i = 0; i < lines; ++i)
            mean = m_roiList.AddLine(
                static_cast<std::int32_t>(r), channel, line + i + top, m_scan.samplesPerLine,
                data + static_cast<std::size_t>(i) * lineBytes, m_bytesPerPixel);
        // AddLine returns the mean so far, so the value after the last line is the one to keep.
        // There is at least one line, because storeBlock returns early on an empty block.
        storeLittleEndian(target.data + r * wire::kRegionValueBytes, mean);
    }
    return true;
}

bool CGrabBuffers::writeLines(LineTarget& target, std::int32_t line, std::int32_t pass,
                              std::int32_t lines, const std::byte* data) {
    const auto n = static_cast<std::size_t>(lines);
    const auto s = static_cast<std::size_t>(m_scan.samplesPerLine);
    const auto b = static_cast<std::size_t>(m_bytesPerPixel);
    const std::size_t lineBytes = rawLineBytes();
    // The first pass overwrites and the later ones add, so samples left from an earlier scan do
    // not enter the sum.
    const bool add = m_summing && pass >= 1;
    const std::size_t multiplier = static_cast<std::size_t>(m_sampleMultiplier);

    if (m_storeMode == GrabStoreMode::ReadBack) {
        const std::size_t lead = static_cast<std::size_t>(m_deadSamples) * 2;
        // The source check reaches to the end of the last raw sample used, not to the next step:
        // 512 samples with a multiplier of 2 need (511 x 2 + 1) x 4 = 4092 bytes behind the lead.
        if (s == 0 || target.capacity < n * s * 8 ||
            lead + ((s - 1) * multiplier + 1) * 4 > lineBytes)
            return false;
        // The scale goes into a copy, so the calibration that is reported and saved stays as it
        // was set.
        grab::ReadBackCalibration calibration = m_calibration;
        calibration.scale = m_readBackScale;
        for (std::size_t i = 0; i < n; ++i)
            grab::convertReadBackLine(target.data + i * s * 8, data + i * lineBytes + lead, s,
                                      m_sampleMultiplier, calibration);
        return true;
    }
    if (m_storeMode == GrabStoreMode::ReadBackVector) {
        // Two samples of 16 bits make a pair of four bytes: 512 samples are 256 pairs and fill
        // 1024 bytes.
        const std::size_t pairs = s / 2;
        if (target.capacity < n * s * 2 ||
            (pairs > 0 && ((pairs - 1) * multiplier + 1) * 4 > lineBytes))
            return false;
        for (std::size_t i = 0; i < n; ++i)
            grab::copyWordPairs(target.data + i * s * 2, data + i * lineBytes, pairs,
                                m_sampleMultiplier);
        return true;
    }

    // Without image memory (released since) the lines go to the channel planes.
    const auto primS = static_cast<std::size_t>(planeLineSamples());
    const std::size_t dstLine = primS * b;
    if (target.capacity < n * dstLine)
        return false;
    if (m_resamplingValid) {
        // Resampling comes before the region and the summing, and uses neither. The table has one
        // entry per sample, so a line length changed since it was built is refused.
        if (m_resampling.entries.size() != s || s > primS)
            return false;
        for (std::size_t i = 0; i < n; ++i)
            grab::resampleLine(target.data + i * dstLine, data + i * lineBytes,
                               m_resampling.entries, m_bytesPerPixel);
        return true;
    }
    if (roiActive()) {
        const GrabRect& r = m_roi.rect;
        const auto width = static_cast<std::size_t>(r.width());
        // The source column is always the region's left edge in the raw line. The destination is
        // the same column in full memory and column 0 in reduced memory.
        const auto dstLeft = static_cast<std::size_t>(m_reducedScanMemory ? 0 : r.left);
        if (static_cast<std::size_t>(r.right) > s || dstLeft + width > primS)
            return false;
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t roiLine = static_cast<std::size_t>(line) + i;
            if (roiLine >= static_cast<std::size_t>(r.height()))
                return false;
            grab::maskedCopyOrAdd(target.data + i * dstLine + dstLeft * b,
                                  data + i * lineBytes + static_cast<std::size_t>(r.left) * b,
                                  width, m_roi.mask.data() + roiLine * m_roi.stride,
                                  m_bytesPerPixel, add);
        }
        return true;
    }
    // With equal line lengths and nothing to add, the block lies in memory just as in the buffer
    // and is copied in one go.
    if (s == primS && !add) {
        std::copy_n(data, n * dstLine, target.data);
        return true;
    }
    // The shorter of the two lengths is copied. When 512 samples go into a buffer of 1024, the
    // right half of the buffer's line is not touched.
    const std::size_t copied = std::min(s, primS);
    for (std::size_t i = 0; i < n; ++i)
        grab::copyOrAddSamples(target.data + i * dstLine, data + i * lineBytes, copied,
                               m_bytesPerPixel, add);
    return true;
}

bool CGrabBuffers::computeDataChannels(bool secondary, std::int32_t track, std::int32_t volume,
                                       std::int32_t plane, std::int32_t line, std::int32_t lines,
                                       std::int32_t& computed) {
    const std::int32_t count = m_channels.GetDataChannels();
    const auto n = static_cast<std::size_t>(lines);
    const auto s = static_cast<std::size_t>(m_scan.samplesPerLine);
    const auto b = static_cast<std::size_t>(m_bytesPerPixel);
    for (std::int32_t k = 0; k < count; ++k) {
        const CGrabChannelList::Entry* entry = m_channels.GetDataChannel(k);
        const ScanRatioDefinition& r = entry->ratio;
        // When tracks arrive one after the other, the ratio is computed with the later of its two
        // source tracks, since only then are both lines in memory. Sources in tracks 0 and 2 wait
        // for track 2. With all tracks in one block there is nothing to wait for.
        if (m_trackMultiplex == 1 && track != std::max(r.RatioTrack1, r.RatioTrack2))
            continue;
        // A result must go to a shared buffer; a private plane is refused, unlike for the sources.
        if (entry->bufferIndex < 0)
            return false;
        const grab::RatioConstants constants{r.RatioType, r.RatioConstant1, r.RatioConstant2,
                                             r.RatioConstant3, r.RatioConstant4};
        if (secondary) {
            if (!m_meanOfRoisMode)
                continue;
            // Works on the region values that storeRegionMeans has just written for this volume,
            // so the channels of the block must be stored first.
            LineTarget a = lineAddress(true, r.resolvedIndex1, volume, 0, 0, 1);
            LineTarget c = lineAddress(true, r.resolvedIndex2, volume, 0, 0, 1);
            LineTarget out = lineAddress(true, entry->bufferIndex, volume, 0, 0, 1);
            const std::uint64_t slots = wire::regionSlots(m_roiList.GetNumberRois());
            const std::uint64_t need = slots * wire::kRegionValueBytes;
            if (!a || !c || !out || a.capacity < need || c.capacity < need || out.capacity < need)
                return false;
            for (std::uint64_t i = 0; i < slots; ++i) {
                const float s1 = loadLittleEndian<float>(a.data + 4 * i);
                const float s2 = loadLittleEndian<float>(c.data + 4 * i);
                storeLittleEndian(out.data + 4 * i, grab::regionRatio(constants, s1, s2));
            }
            ++computed;
            continue;
        }
        // The sources are read back from where storeLines put them. An empty plane gives no target
        // and ends here with false, which is why BindChannelPlanes leaves memory to the planes
        // that a ratio reads.
        LineTarget a = lineAddress(false, r.resolvedIndex1, volume, plane, line, lines);
        LineTarget c = lineAddress(false, r.resolvedIndex2, volume, plane, line, lines);
        LineTarget out = lineAddress(false, entry->bufferIndex, volume, plane, line, lines);
        const auto primS = static_cast<std::size_t>(primarySamples());
        const std::size_t dstLine = primS * b;
        if (!a || !c || !out)
            return false;
        // A private plane holds lines of the same length as the primary buffers.
        if (a.capacity < n * dstLine || c.capacity < n * dstLine || out.capacity < n * dstLine)
            return false;
        std::size_t first = 0;
        std::size_t width = std::min(s, primS);
        if (roiActive()) {
            first = static_cast<std::size_t>(roiInBuffer().left);
            width = static_cast<std::size_t>(m_roi.rect.width());
            if (first + width > primS)
                return false;
        }
        // The ratios of one line are gathered here first, so that they can be written through the
        // region's mask or as a whole.
        std::vector<std::byte> scratch(width * b);
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t at = i * dstLine + first * b;
            for (std::size_t x = 0; x < width; ++x) {
                const double s1 = grab::readSample(a.data + at, m_bytesPerPixel, x);
                const double s2 = grab::readSample(c.data + at, m_bytesPerPixel, x);
                grab::writeSample(
                    scratch.data(), m_bytesPerPixel, x,
                    grab::ratioToSample(grab::imageRatio(constants, s1, s2), m_bytesPerPixel));
            }
            if (roiActive()) {
                const std::size_t roiLine = static_cast<std::size_t>(line) + i;
                if (roiLine >= static_cast<std::size_t>(m_roi.rect.height()))
                    return false;
                grab::maskedCopyOrAdd(out.data + at, scratch.data(), width,
                                      m_roi.mask.data() + roiLine * m_roi.stride, m_bytesPerPixel,
                                      false);
            } else {
                std::copy(scratch.begin(), scratch.end(), out.data + at);
            }
        }
        ++computed;
    }
    return true;
}

double CGrabBuffers::linePeriod() const {
    // The raw samples of a line, dead ones included, divided by the rate give the time of one
    // sweep. 500 samples at 1,000,000 a second take 0.5 ms, and with single tracks scanned one way
    // the period is 1 ms.
    const double x =
        static_cast<double>(m_scan.samplesPerLine) * m_sampleMultiplier + m_deadSamples;
    const double perLine = x / m_pixelRate;
    if (m_trackMultiplex == 1)
        return (m_bidirectional ? 1.0 : 2.0) * perLine;
    if (m_storeMode == GrabStoreMode::LineSeries)
        return (m_storeEveryLine ? 1.0 : 2.0) * perLine;
    // With all tracks in a block, each one takes a sweep per line. Three tracks need six sweep
    // times one way; in both directions the number is rounded up to an even one, here four.
    const std::int32_t slots = m_channels.GetNumberTracks();
    if (m_bidirectional)
        return static_cast<double>(slots + (slots % 2)) * perLine;
    return 2.0 * static_cast<double>(slots) * perLine;
}

void CGrabBuffers::writeVolumeTimes(std::int32_t volume, std::int32_t lines, double time) {
    if (!m_timeStamps || !m_timeStamps->IsOpen() || lines <= 0)
        return;
    // Only a stamp buffer that is mapped as a whole has this address; without it no times are
    // written, and the scan goes on.
    std::byte* base = m_timeStamps->GetData();
    if (base == nullptr)
        return;
    const double period = linePeriod();
    const std::int32_t repeat = m_lineRepeat.empty() ? 1 : std::max(m_lineRepeat[0], 1);
    // The sweeps that repeat a line before it is complete: a repeat of 4 gives 3 one way, and 3 /
    // 2 = 1 in both directions.
    const std::int32_t k = m_bidirectional ? (repeat - 1) / 2 : repeat - 1;
    // The time given is that of the block's end, so the start is found by going back. Four lines
    // with a repeat of 1, a period of 1 ms and 500 samples at 1,000,000 a second start 3 + 0 + 0.5
    // = 3.5 ms earlier.
    double start = time - static_cast<double>(lines - 1) * repeat * period - k * period -
                   static_cast<double>(m_scan.samplesPerLine) / m_pixelRate;
    // Volumes beyond the stamp buffer are passed over without an error.
    auto put = [&](std::int32_t v, double value) {
        if (v >= 0 && v < m_timeStampVolumes)
            storeLittleEndian(base + wire::timeStampOffset(v), value);
    };
    put(volume, start);
    // Each volume is one line: the following lines of the block start the next volumes.
    if (m_scan.linesPerPlane < 2 && m_scan.planesPerVolume < 2)
        for (std::int32_t i = 1; i < lines; ++i) {
            start += period;
            put(volume + i, start);
        }
}

void CGrabBuffers::addProgress(std::int32_t firstLine, std::int32_t lines,
                               std::int32_t buffersWritten) {
    // `unit` is one line in all buffers written. Region means may come without primary buffers, so
    // the scan's own line length is used for them.
    const auto width = static_cast<std::uint64_t>(
        std::max(m_meanOfRoisMode ? m_scan.samplesPerLine : primarySamples(), 0));
    const std::uint64_t unit = static_cast<std::uint64_t>(m_bytesPerPixel) * width *
                               static_cast<std::uint64_t>(std::max(buffersWritten, 0));
    const auto framesLines = static_cast<std::int64_t>(m_scan.linesPerPlane);
    const std::int64_t reached = static_cast<std::int64_t>(firstLine) + lines;
    // Lines the scan skips count when the lines around them are done, so that the counter
    // advances as if whole frames were written.
    if (roiActive() && !m_reducedScanMemory) {
        const GrabRect& r = m_roi.rect;
        if (firstLine == 0)
            m_grabbed += unit * static_cast<std::uint64_t>(r.top);
        if (reached >= r.height())
            m_grabbed += unit * static_cast<std::uint64_t>(
                                    std::max<std::int64_t>(framesLines - r.bottom, 0));
    } else if (m_storeMode == GrabStoreMode::LineStep) {
        // With 128 of 512 lines stored, the missing 384 are added when the last stored line is
        // done.
        const std::int64_t stored = storedLinesPerPlane();
        if (reached >= stored)
            m_grabbed +=
                unit * static_cast<std::uint64_t>(std::max<std::int64_t>(framesLines - stored, 0));
    }
    m_grabbed += unit * static_cast<std::uint64_t>(std::max(lines, 0));
}

// ---------------------------------------------------------------- queries

bool CGrabBuffers::GetTotalNumberBytesGrabbed(std::uint64_t& bytes) const {
    std::lock_guard lock(m_lock);
    // The count is handed out in any case. The result tells whether the data still belongs to a
    // running scan: EndScan and InvalidateData make it false.
    bytes = m_grabbed;
    return m_dataValid;
}

double CGrabBuffers::GetLastVolumeTime() const {
    std::lock_guard lock(m_lock);
    const auto p = positionLocked();
    // The position names the volume now being filled, so the last finished one is the volume
    // before it. During the first volume there is none, and 0 is returned.
    if (!p || p->volume == 0 || !m_timeStamps || m_timeStamps->GetData() == nullptr)
        return 0.0;
    const std::int32_t v = p->volume - 1;
    if (v >= m_timeStampVolumes)
        return 0.0;
    return loadLittleEndian<double>(m_timeStamps->GetData() + wire::timeStampOffset(v));
}

platform::Variant CGrabBuffers::GetReadBackVector(std::int32_t& count) const {
    std::lock_guard lock(m_lock);
    count = 0;
    std::vector<std::byte> pairs;
    const auto s = static_cast<std::uint64_t>(std::max(m_scan.samplesPerLine, 0));
    // While the data is valid the buffer itself is read, afterwards the copy that EndScan kept.
    // The cast is needed because addressing a line may map a window; the lock is already held.
    if (m_storeMode == GrabStoreMode::ReadBackVector && m_dataValid)
        pairs = const_cast<CGrabBuffers*>(this)->readFirstLine(s * 2, m_storeMode);
    if (pairs.empty())
        pairs = m_keptWordPairs;
    if (pairs.empty())
        return {};
    // Whole pairs only: 1030 bytes are 257 pairs, or 514 words, and the last two bytes are left
    // out.
    const auto words = static_cast<std::uint32_t>(pairs.size() / 4 * 2);
    auto array = platform::SafeArray::create1D(platform::VarType::I2, words);
    if (!array)
        return {};
    auto data = array->data<std::int16_t>();
    for (std::uint32_t i = 0; i < words; ++i)
        data[i] = loadLittleEndian<std::int16_t>(pairs.data() + 2 * i);
    // The count is in pairs and not in words, so the array has twice as many elements.
    count = static_cast<std::int32_t>(words / 2);
    return platform::Variant(std::move(*array));
}

std::int32_t CGrabBuffers::AddScanEvent(double time, std::int32_t code, std::int32_t value,
                                        double extra) {
    // The event functions go to the list without taking m_lock, so reporting an event does not
    // wait for a block being stored. BeginScan empties the list, so events added before it are
    // lost.
    return m_events.Add(time, code, value, extra);
}

std::int32_t CGrabBuffers::GetNumberEvents() const {
    return m_events.GetNumberEvents();
}

void CGrabBuffers::ClearScanEvents() {
    m_events.Clear();
}

platform::Variant CGrabBuffers::GetEvents(std::int32_t first, std::int32_t last) const {
    return m_events.GetRange(first, last);
}

// ---------------------------------------------------------------- region runs

bool CGrabBuffers::sendRoiLocked(const Roi& roi, RunListSender* sender, std::int32_t multiplier,
                                 bool bleach) {
    // EndScan clears `use`, so a region has to be switched on with UseRoi or UseBleachRoi again
    // before it can be sent for the next scan.
    if (sender == nullptr || !roi.use || roi.mask.empty() || roi.rect.height() <= 0)
        return false;
    return sendMaskRuns(*sender, bleach, roi.mask.data(), roi.stride, roi.rect.left,
                        roi.rect.width(), roi.rect.height(), m_scan.samplesPerLine, multiplier);
}

bool CGrabBuffers::SendRoi(RunListSender* sender, std::int32_t multiplier) {
    std::lock_guard lock(m_lock);
    return sendRoiLocked(m_roi, sender, multiplier, false);
}

bool CGrabBuffers::SendBleachRoi(RunListSender* sender, std::int32_t multiplier) {
    std::lock_guard lock(m_lock);
    return sendRoiLocked(m_bleachRoi, sender, multiplier, true);
}

// ---------------------------------------------------------------- read-back calibration

namespace {

// One row per stored value. Saving and loading walk the same table through the member pointer, so
// a new value needs only a new row. The names are the ones in the registry: a changed name no
// longer finds what was saved.
struct CalibrationValue {
    const char* name;
    double grab::ReadBackCalibration::*field;
    bool fullPrecision; // offsets keep every digit; factors are kept to 1/1000
};
constexpr CalibrationValue kCalibrationValues[] = {
    {"ReadBackOffsetX", &grab::ReadBackCalibration::offsetX, true},
    {"ReadBackOffsetY", &grab::ReadBackCalibration::offsetY, true},
    {"ReadBackFactorX", &grab::ReadBackCalibration::factorX, false},
    {"ReadBackFactorY", &grab::ReadBackCalibration::factorY, false},
};
constexpr const char* kCalibrationKey = "Mavik";

} // namespace

bool CGrabBuffers::SaveReadBackCalibration() const {
    grab::ReadBackCalibration calibration;
    {
        // The values are copied under the lock and written after it is released, so storing a
        // block does not wait for the registry.
        std::lock_guard lock(m_lock);
        calibration = m_calibration;
    }
    auto key = platform::RegistryKey::open(platform::Hive::CurrentUser,
                                           CRegistryAccess::GetBaseKey() + kCalibrationKey, true);
    if (!key)
        return false;
    bool ok = true;
    for (const CalibrationValue& value : kCalibrationValues) {
        const double number = calibration.*value.field;
        // A factor of 1.23456 is saved as 1.235, so loading gives back a rounded factor, while an
        // offset comes back exactly.
        const std::string text = value.fullPrecision ? platform::formatDoubleRoundTrip(number)
                                                     : platform::formatC("%.3f", number);
        // The write comes before `&& ok`, so one failed value does not keep the others from being
        // saved.
        ok = key->setString(value.name, text).ok() && ok;
    }
    return ok;
}

bool CGrabBuffers::LoadReadBackCalibration() {
    auto key = platform::RegistryKey::open(platform::Hive::CurrentUser,
                                           CRegistryAccess::GetBaseKey() + kCalibrationKey, false);
    if (!key)
        return false;
    std::lock_guard lock(m_lock);
    bool all = true;
    for (const CalibrationValue& value : kCalibrationValues) {
        // The values are independent of each other: a missing or unreadable one keeps what the
        // field held, and the rest are still loaded. The result is true only when all of them were
        // found.
        const auto text = key->queryString(value.name);
        const auto number = text ? platform::parseDouble(*text) : std::nullopt;
        if (number)
            m_calibration.*value.field = *number;
        else
            all = false;
    }
    return all;
}

} // namespace mavik
