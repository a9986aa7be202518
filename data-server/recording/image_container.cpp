// The image container: allocation, geometry, time and the linked objects.
#include <data-server/recording/image_container.h>

#include <data-server/core/error_report.h>
#include <data-server/core/safe_string.h>
#include <data-server/core/string_table.h>
#include <data-server/display/channel_color_table.h>
#include <data-server/display/channel_display_table.h>
#include <data-server/display/time_stamps_and_events.h>
#include <data-server/overlay/vector_overlay_model.h>
#include <data-server/recording/container_recording.h>
#include <data-server/recording/recording_errors.h>
#include <data-server/recording/temp_file_mapping.h>

#include <hardware-control/interface/grab_buffer_layout.h>
#include <hardware-control/interface/scan_event_record.h>

#include <platform/automation/safe_array.h>
#include <platform/automation/variant.h>
#include <platform/base/answers.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <new>

#include <unistd.h>

namespace ostra {

namespace {

// Holds one image: its memory, taken from the shared CImageMemoryPool, its dimensions and physical
// geometry, its time stamps and events, and the display, colour and recording objects linked to
// it. The image table and its dimensions are guarded by m_lock, and a pinned image is neither
// replaced nor resized. Allocate keeps a matching image and otherwise goes through AllocateRaw,
// while Reshape copies the old samples into a new image. Times come from recorded stamps where
// there are some, otherwise from the time interval.
std::atomic<std::uint64_t> g_physicalMemoryForTesting{0};

// A non-zero test value replaces the system's figure, and storing 0 brings the real one back. When
// the system cannot tell, the result is 0, which CheckMemorySize takes as too little for any
// non-empty image.
std::uint64_t physicalMemory() {
    if (const std::uint64_t forced = g_physicalMemoryForTesting.load())
        return forced;
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long page = ::sysconf(_SC_PAGESIZE);
    return pages > 0 && page > 0
               ? static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(page)
               : 0;
}

constexpr double kBytesPerMegabyte = 1048576.0;

double clampVoxel(double v) {
    if (!(v >= 1e-20))
        return 1e-20; // also not a number
    // A value above 1 is replaced, not cut to the limit: 1.0 stays 1.0, while 2.0 becomes 1e-6.
    return v > 1 ? 1e-6 : v;
}

double clampDisplayFactor(double v) {
    // Written as a negation so that not-a-number, for which the comparison is false, ends at 0.001
    // instead of passing through std::min.
    if (!(v >= 0.001))
        return 0.001;
    return std::min(v, 1000.0);
}

} // namespace

CImageContainer::CImageContainer() = default;

// The linked objects go first, outside the lock; the image goes back to the pool under it, as
// freeImageLocked expects.
CImageContainer::~CImageContainer() {
    releaseLinked(m_displayTable);
    releaseLinked(m_paletteTable);
    releaseLinked(m_colorTable);
    m_recording.reset();
    platform::CriticalSectionLock guard(m_lock);
    freeImageLocked();
    m_timeStamps.reset();
}

void CImageContainer::SetPhysicalMemoryForTesting(std::uint64_t bytes) {
    g_physicalMemoryForTesting.store(bytes);
}

// ------------------------------------------------------------------ allocation

void CImageContainer::freeImageLocked() {
    // The caller holds m_lock. Pointer and dimensions are reset together with the memory, so that
    // a later reader finds an empty image and not a freed table.
    CImageMemoryPool::Instance().FreeImage(m_table);
    m_table = nullptr;
    m_dimensions.Clear();
}

// Follows the first entries down from the first channel that has a table to a line table and asks
// whether that one has a paged mapping. The answer stands for the whole image, so its channels
// must all be of one kind. The caller holds m_lock.
bool CImageContainer::isPagedLocked() const {
    if (m_table == nullptr)
        return false;
    for (std::uint32_t c = 0; c < m_dimensions.channels; ++c) {
        ImageTable t = ImageTables::Child(m_table, c);
        if (t == nullptr)
            continue;
        while (!ImageTables::IsLineTable(t))
            t = ImageTables::Child(t, 0);
        return ImageTables::PagedMapping(t) != nullptr;
    }
    return false;
}

// Does nothing while there is no display table, so code that creates or replaces the table calls
// this afterwards, as does code that changes the number of channels.
void CImageContainer::tellDisplayTableChannelCount() {
    if (m_displayTable != nullptr)
        m_displayTable->SetChannelCount(static_cast<std::int32_t>(m_dimensions.channels));
}

// True can mean that the old image was kept, samples included, so a caller must not take the
// memory for cleared.
bool CImageContainer::Allocate(std::uint32_t channels, std::uint32_t stacks, std::uint32_t planes,
                               std::uint32_t lines, std::uint32_t samples,
                               std::span<const std::int32_t> types, std::int32_t kind,
                               const char* folder) {
    {
        // The lock covers only the comparison and is given up before AllocateRaw takes it for
        // itself.
        platform::CriticalSectionLock guard(m_lock);
        ImageDimensions wanted;
        wanted.channels = channels;
        wanted.stacks = stacks;
        wanted.planes = planes;
        wanted.lines = lines;
        wanted.samples = samples;
        // Surplus types are cut off: five types given for three channels still match an image of
        // three channels.
        wanted.sampleTypes.assign(types.begin(),
                                  types.begin() + std::min<std::size_t>(types.size(), channels));
        // Only paged or not counts: whole-file and committed memory are alike to the readers.
        if (m_table != nullptr && types.size() >= channels && m_dimensions.SameShape(wanted) &&
            isPagedLocked() == (kind == AllocationKind::kPaged))
            return true;
    }
    return AllocateRaw(channels, stacks, planes, lines, samples, types, kind, folder);
}

bool CImageContainer::AllocateRaw(std::uint32_t channels, std::uint32_t stacks,
                                  std::uint32_t planes, std::uint32_t lines, std::uint32_t samples,
                                  std::span<const std::int32_t> types, std::int32_t kind,
                                  const char* folder) {
    platform::CriticalSectionLock guard(m_lock);
    // Refused before anything is touched, so a pinned image keeps its samples and dimensions.
    if (IsImageMemoryPinned())
        return false;
    ++m_imageReplacements;
    // The old image is freed before the new one is requested, so the two never need memory at the
    // same time. In return, a failed allocation leaves the container empty.
    freeImageLocked();
    m_dimensions.SetNumberChannels(std::max(channels, 1u));
    ImageTable table = CImageMemoryPool::Instance().AllocImage(channels, stacks, planes, lines,
                                                               samples, types, kind, folder);
    if (table == nullptr) {
        m_dimensions.Clear();
        return false;
    }
    m_table = table;
    // Sizes of zero are recorded as one, so after a successful allocation IsEmpty does not take
    // the image for an empty one.
    m_dimensions.stacks = std::max(stacks, 1u);
    m_dimensions.planes = std::max(planes, 1u);
    m_dimensions.lines = std::max(lines, 1u);
    m_dimensions.samples = std::max(samples, 1u);
    // Copies one type per channel, so `types` must hold at least that many entries, and one even
    // when zero channels were asked for.
    m_dimensions.sampleTypes.assign(types.begin(), types.begin() + m_dimensions.channels);
    tellDisplayTableChannelCount();
    return true;
}

bool CImageContainer::AllocateForScan(const ImageDimensions& dimensions, bool& changed) {
    {
        platform::CriticalSectionLock guard(m_lock);
        // Set before anything can fail, so after a false result it tells how the wanted shape
        // compared, not that the image was changed.
        changed = m_table == nullptr || !m_dimensions.SameShape(dimensions);
    }
    ++m_imageReplacements; // a new scan: same shape or not, the old values are gone
    // The question comes up only for a new shape, and a No returns with the old image still in
    // place.
    if (changed && !CheckMemoryFor(dimensions, dimensions.channels))
        return false;
    const std::int32_t kind = m_useDisk ? AllocationKind::kPaged : AllocationKind::kWholeFile;
    return Allocate(dimensions.channels, dimensions.stacks, dimensions.planes, dimensions.lines,
                    dimensions.samples, dimensions.sampleTypes, kind, m_temporaryFolder.c_str());
}

// Unlike AllocateForScan this asks nothing about memory, and without the disk it takes committed
// memory instead of a whole-file mapping.
bool CImageContainer::AllocateLike(const ImageDimensions& dimensions) {
    const std::int32_t kind = m_useDisk ? AllocationKind::kPaged : AllocationKind::kCommitted;
    return Allocate(dimensions.channels, dimensions.stacks, dimensions.planes, dimensions.lines,
                    dimensions.samples, dimensions.sampleTypes, kind, m_temporaryFolder.c_str());
}

bool CImageContainer::Resize(std::int64_t lastChannel, std::int64_t lastStack,
                             std::int64_t lastPlane, std::uint32_t lines, std::uint32_t samples,
                             std::span<const std::int32_t> types, std::int32_t kind,
                             const char* folder) {
    platform::CriticalSectionLock guard(m_lock);
    if (IsImageMemoryPinned())
        return false;
    // A negative kind leaves the choice to the container, just as a null folder below stands for
    // its own temporary folder.
    if (kind < 0)
        kind = m_useDisk ? AllocationKind::kPaged : AllocationKind::kCommitted;
    const bool done = CImageMemoryPool::Instance().ResizeImage(
        m_table, lastChannel, lastStack, lastPlane, lines, samples, types, m_dimensions, kind,
        folder != nullptr ? folder : m_temporaryFolder.c_str());
    // Done after success and failure alike, so the display table follows whatever channel count
    // m_dimensions holds after the pool's call.
    tellDisplayTableChannelCount();
    return done;
}

// Copies the channels both shapes share, with lines and samples centred. The loops run over the
// old stacks and planes, so `to` must have at least as many; Reshape changes neither. The caller
// holds m_lock.
bool CImageContainer::copyCentred(ImageTable target, const ImageDimensions& to) {
    const ImageDimensions& from = m_dimensions;
    const std::uint32_t channels = std::min(from.channels, to.channels);
    std::vector<std::byte> line;
    for (std::uint32_t c = 0; c < channels; ++c) {
        if (from.GetSampleType(c) != to.GetSampleType(c))
            continue; // new blocks start cleared
        const auto bps = static_cast<std::uint64_t>(from.GetBytesPerSample(c));
        // Growing: blank margins first; shrinking: the copy starts half the difference in.
        const std::int64_t lineShift = (static_cast<std::int64_t>(to.lines) - from.lines) / 2;
        // Growing from 512 to 1024 samples gives a shift of 256: 512 samples are written from
        // position 256 on. Shrinking from 1024 to 512 gives -256: 512 samples are read from
        // position 256 and written from 0.
        const std::int64_t sampleShift = (static_cast<std::int64_t>(to.samples) - from.samples) / 2;
        const std::int64_t firstSample = std::max<std::int64_t>(0, sampleShift);
        const std::int64_t sourceSample = std::max<std::int64_t>(0, -sampleShift);
        const std::int64_t copied =
            std::min<std::int64_t>(to.samples - firstSample, from.samples - sourceSample);
        for (std::uint32_t t = 0; t < from.stacks; ++t)
            for (std::uint32_t z = 0; z < from.planes; ++z)
                for (std::int64_t y = 0; y < to.lines; ++y) {
                    const std::int64_t sourceLine = y - lineShift;
                    // A target line without a source line belongs to the margin and stays as it
                    // was allocated.
                    if (sourceLine < 0 || sourceLine >= from.lines)
                        continue;
                    LineRef source, destination;
                    if (LocateLine(m_table, from, c, t, z, sourceLine, false, source) !=
                        Locate::kFound)
                        return false;
                    if (LocateLine(target, to, c, t, z, y, true, destination) != Locate::kFound) {
                        // Every located line has to be released, so the source line goes back
                        // before the failure is returned.
                        ReleaseLine(source);
                        return false;
                    }
                    // The whole line is cleared first, because the copy below fills only its
                    // middle when the image grows.
                    std::memset(destination.address, 0, destination.bytes);
                    std::memcpy(destination.address + firstSample * bps,
                                source.address + sourceSample * bps,
                                static_cast<std::size_t>(copied) * bps);
                    ReleaseLine(destination);
                    ReleaseLine(source);
                }
    }
    return true;
}

bool CImageContainer::Reshape(std::uint32_t channels, std::uint32_t lines, std::uint32_t samples,
                              std::span<const std::int32_t> types) {
    if (types.size() < channels || channels == 0 || lines == 0 || samples == 0 ||
        IsImageMemoryPinned())
        return false;
    // Applied twice, before the question and again under the lock, because stacks and planes may
    // have changed while the question was open.
    const auto reshaped = [&](const ImageDimensions& from) {
        ImageDimensions wanted = from;
        wanted.channels = channels;
        wanted.lines = lines;
        wanted.samples = samples;
        wanted.sampleTypes.assign(types.begin(), types.begin() + channels);
        return wanted;
    };
    {
        // The question is asked without the lock, so that drawing goes on while it is open.
        const ImageDimensions before = GetDimensions();
        const ImageDimensions wanted = reshaped(before);
        // Neither case needs a question: a container without channels gives false, an image that
        // already has the shape gives true.
        if (before.channels == 0 || wanted.SameShape(before))
            return before.channels != 0;
        if (!CheckMemoryFor(wanted, channels))
            return false;
    }
    platform::CriticalSectionLock guard(m_lock);
    // Tested again, since the image may have been freed or pinned while the lock was not held.
    if (m_table == nullptr || IsImageMemoryPinned())
        return false;
    ImageDimensions wanted = reshaped(m_dimensions);
    if (wanted.SameShape(m_dimensions))
        return true;
    const std::int32_t kind = m_useDisk ? AllocationKind::kPaged : AllocationKind::kWholeFile;
    CImageMemoryPool& pool = CImageMemoryPool::Instance();
    ImageTable image = pool.AllocImage(channels, wanted.stacks, wanted.planes, lines, samples,
                                       wanted.sampleTypes, kind, m_temporaryFolder.c_str());
    if (image == nullptr)
        return false;
    // The old image is freed only once the new one is filled, so a failed allocation or copy
    // leaves the container as it was. Until then both are held.
    if (!copyCentred(image, wanted)) {
        pool.FreeImage(image);
        return false;
    }
    pool.FreeImage(m_table);
    m_table = image;
    m_dimensions = std::move(wanted);
    tellDisplayTableChannelCount();
    return true;
}

// The product of the five factors is the image size in bytes, and the result says whether to go
// ahead.
bool CImageContainer::CheckMemorySize(std::uint64_t f1, std::uint64_t f2, std::uint64_t f3,
                                      std::uint64_t f4, std::uint64_t f5) {
    // Paged images live in temporary files, so physical memory does not limit them.
    if (m_useDisk)
        return true;
    std::uint64_t size = f1;
    bool overflow = false;
    // After the first overflow the remaining factors are skipped and `size` means nothing. The
    // figure for the message is then multiplied again in floating point, which can hold it.
    for (std::uint64_t f : {f2, f3, f4, f5})
        overflow = overflow || __builtin_mul_overflow(size, f, &size);
    const std::uint64_t total = physicalMemory();
    const double sizeMegabytes =
        overflow ? static_cast<double>(f1) * f2 * f3 * f4 * f5 / kBytesPerMegabyte
                 : static_cast<double>(size) / kBytesPerMegabyte;
    const double totalMegabytes = static_cast<double>(total) / kBytesPerMegabyte;
    ErrorCodeWord question = 0;
    // With 16 GB of memory an image of 20 GB raises the first question, one of 10 GB the second,
    // and one of 8 GB none. Doubling cannot overflow, since `size` is at most `total` by then.
    if (overflow || size > total)
        question = RecordingError::kMemoryExceedsPhysical;
    else if (2 * size > total)
        question = RecordingError::kMemoryExceedsHalfPhysical;
    if (question == 0)
        return true;
    // Asked through the data server's error boxes: the program's window, or its preset
    // answer in non-interactive mode; nobody to ask counts as No.
    return ReportError(question, sizeMegabytes, totalMegabytes) == platform::IDYES;
}

bool CImageContainer::CheckMemoryFor(const ImageDimensions& dimensions, std::uint32_t channels) {
    ImageDimensions counted = dimensions;
    // The argument can lower the number of channels counted but not raise it above that of the
    // dimensions.
    counted.channels = std::min<std::uint32_t>(channels, dimensions.channels);
    return CheckMemorySize(dimensions.stacks, dimensions.planes, dimensions.lines,
                           dimensions.samples,
                           static_cast<std::uint64_t>(counted.GetTotalBytesPerSample()));
}

void CImageContainer::SetTemporaryFolder(std::string folder) {
    m_temporaryFolder = std::move(folder);
}

// ------------------------------------------------------------------ geometry and time

void CImageContainer::SetVoxelSize(double x, double y, double z) {
    m_voxel = {clampVoxel(x), clampVoxel(y), clampVoxel(z)};
}

void CImageContainer::GetVoxelSize(double& x, double& y, double& z) const {
    x = m_voxel[0];
    y = m_voxel[1];
    z = m_voxel[2];
}

double CImageContainer::GetVoxelSizeX() const {
    return m_voxel[0];
}
double CImageContainer::GetVoxelSizeY() const {
    return m_voxel[1];
}
double CImageContainer::GetVoxelSizeZ() const {
    return m_voxel[2];
}

void CImageContainer::SetOrigin(double x, double y, double z) {
    m_origin = {x, y, z};
}

void CImageContainer::GetOrigin(double& x, double& y, double& z) const {
    x = m_origin[0];
    y = m_origin[1];
    z = m_origin[2];
}

void CImageContainer::SetScanAngles(double nutation, double precession, double rotation) {
    m_scanAngles = {nutation, precession, rotation};
}

void CImageContainer::GetScanAngles(double& nutation, double& precession, double& rotation) const {
    nutation = m_scanAngles[0];
    precession = m_scanAngles[1];
    rotation = m_scanAngles[2];
}

void CImageContainer::SetPosition(double x, double y, double z) {
    m_position = {x, y, z};
    m_positionSet = true;
}

bool CImageContainer::GetPosition(double& x, double& y, double& z) const {
    x = m_position[0];
    y = m_position[1];
    z = m_position[2];
    // The coordinates are filled in either way; only this result tells whether SetPosition was
    // ever called.
    return m_positionSet;
}

void CImageContainer::SetDisplayFactors(std::span<const double, 4> factors) {
    platform::CriticalSectionLock guard(m_lock);
    for (std::size_t i = 0; i < 4; ++i)
        m_displayFactors[i] = clampDisplayFactor(factors[i]);
}

std::array<double, 4> CImageContainer::GetDisplayFactors() const {
    platform::CriticalSectionLock guard(m_lock);
    return m_displayFactors;
}

void CImageContainer::SetTimeInterval(double seconds) {
    m_timeInterval = seconds;
}
double CImageContainer::GetTimeInterval() const {
    return m_timeInterval;
}

void CImageContainer::SetStackCount(std::uint32_t n) {
    platform::CriticalSectionLock guard(m_lock);
    // Only lowers the count, never below 1, and leaves the memory alone: with 10 stacks, 4 gives
    // 4, 0 gives 1 and 12 changes nothing.
    if (n < m_dimensions.stacks)
        m_dimensions.stacks = std::max(n, 1u);
}

namespace {

// The stamps of a scan in a whole-file temporary mapping, laid out where the hardware program
// writes the start of every volume.
class TempFileStampMapping : public ITimeStampMapping {
public:
    double* GetStamps() override { return reinterpret_cast<double*>(m_file.GetData()); }
    bool GetMappingName(std::string& name) const override { return m_file.GetMappingName(name); }

    // The factory handed to CTimeStampsAndEvents. The offset of stamp `count`, the one just past
    // the last, is the size the file needs. Null means that the file could not be opened.
    static std::unique_ptr<ITimeStampMapping> Open(std::int32_t count) {
        auto mapping = std::make_unique<TempFileStampMapping>();
        if (mapping->m_file.Open(nullptr, true, true, true, true, 0,
                                 mavik::wire::timeStampOffset(count), false) == nullptr)
            return nullptr;
        return mapping;
    }

private:
    CTempFileMapping m_file;
};

} // namespace

CTimeStampsAndEvents& CImageContainer::GetTimeStamps() {
    // GetStackTime, GetDuration and GetStackTimes test m_timeStamps instead of calling this, so
    // asking for a time does not create the object.
    if (!m_timeStamps)
        m_timeStamps = std::make_unique<CTimeStampsAndEvents>(&TempFileStampMapping::Open);
    return *m_timeStamps;
}

double CImageContainer::GetStackTime(std::uint32_t index) {
    double stamp = 0;
    // The index is tested before the cast, which would turn a larger one negative. Without a stamp
    // the time is computed: index 3 at an interval of 0.5 gives 1.5.
    if (m_timeStamps && index <= static_cast<std::uint32_t>(INT32_MAX) &&
        m_timeStamps->GetRelativeTime(static_cast<std::int32_t>(index), stamp))
        return stamp;
    return index * m_timeInterval;
}

double CImageContainer::GetDuration() {
    double duration = 0;
    if (m_timeStamps && m_timeStamps->GetDuration(duration))
        return duration;
    // Counts a full interval for the last stack too: 10 stacks at 0.5 give 5.0, although the last
    // one starts at 4.5.
    return GetDimensions().stacks * m_timeInterval;
}

std::vector<double> CImageContainer::GetStackTimes() {
    const std::uint32_t stacks = GetDimensions().stacks;
    if (stacks == 0)
        return {};
    // The list is either all stamps or all computed times, never a mixture; an empty answer from
    // the stamps leads to the computed ones.
    if (m_timeStamps && stacks <= static_cast<std::uint32_t>(INT32_MAX)) {
        if (auto stamps = m_timeStamps->GetRelativeTimes(static_cast<std::int32_t>(stacks));
            !stamps.empty())
            return stamps;
    }
    std::vector<double> times(stacks);
    for (std::uint32_t i = 0; i < stacks; ++i)
        times[i] = i * m_timeInterval;
    return times;
}

// Call before a scan, with FinishTimeStamps after it. The `true` asks for stamps in a named
// mapping, which the hardware program can open by `name` and fill; `name` is written only on
// success.
bool CImageContainer::PrepareTimeStampBuffer(std::string& name, std::uint32_t count) {
    CTimeStampsAndEvents& stamps = GetTimeStamps();
    if (count > static_cast<std::uint32_t>(INT32_MAX) ||
        stamps.SetTimeStampCount(static_cast<std::int32_t>(count), true) == nullptr)
        return false;
    // Old events go only once room for the new stamps exists, so a refused count leaves them in
    // the list.
    stamps.RemoveAllEvents();
    CSafeString mapped;
    if (!stamps.GetTimeStampMappingName(mapped))
        return false;
    name = mapped.View();
    return true;
}

void CImageContainer::FinishTimeStamps() {
    // After the scan the stamps move to the heap and the shared file goes.
    CTimeStampsAndEvents& stamps = GetTimeStamps();
    CSafeString mapped;
    // Without a mapping name the stamps are not in a shared file, and there is nothing to move.
    if (!stamps.GetTimeStampMappingName(mapped))
        return;
    const std::int32_t count = stamps.GetTimeStampCount();
    // The stamps are copied out before RemoveTimeStamps, because the mapping that holds them goes
    // with that call. The `false` below then asks for heap memory of the same count.
    std::vector<double> values(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i)
        stamps.GetTimeStamp(i, values[static_cast<std::size_t>(i)]);
    stamps.RemoveTimeStamps();
    if (double* heap = stamps.SetTimeStampCount(count, false))
        std::copy(values.begin(), values.end(), heap);
}

bool CImageContainer::AddEvent(double time, std::string description) {
    return GetTimeStamps().AddEvent(time, EventType::kMarker, description.c_str()) >= 0;
}

// A failure part way returns false but takes nothing back: the events of earlier records stay in
// the list.
bool CImageContainer::AddEventsFromRecords(const platform::Variant& records, std::int32_t count) {
    namespace wire = mavik::wire;
    const platform::SafeArray* array = records.array();
    if (array == nullptr || count < 0)
        return false;
    const auto bytes = array->data<std::uint8_t>();
    // Dividing the byte count, not multiplying `count`, rules out an overflow. Bytes left over
    // after the last record are ignored.
    if (bytes.size() / wire::kScanEventRecordSize < static_cast<std::size_t>(count))
        return false;
    CTimeStampsAndEvents& stamps = GetTimeStamps();
    for (std::int32_t i = 0; i < count; ++i) {
        const auto* at = reinterpret_cast<const std::byte*>(bytes.data()) +
                         static_cast<std::size_t>(i) * wire::kScanEventRecordSize;
        const wire::ScanEventRecord record = wire::readScanEvent(
            std::span<const std::byte, wire::kScanEventRecordSize>(at, wire::kScanEventRecordSize));
        // Starts at 0, which counts as success, so a record that adds nothing, such as an unknown
        // code or a trigger without a recording, does not end the loop.
        std::int32_t added = 0;
        switch (record.code) {
        case 0:
        case 1: {
            char text[256];
            // A text longer than 255 characters is cut to fit.
            std::snprintf(text, sizeof text, FindResourceText(StringId::kTimeIntervalChanged),
                          record.extra);
            added = stamps.AddEvent(record.time, EventType::kTimerChange, text);
            break;
        }
        case 2:
            added = stamps.AddEvent(record.time, EventType::kBleachStart,
                                    FindResourceText(StringId::kBleachStart));
            break;
        case 3:
            added = stamps.AddEvent(record.time, EventType::kBleachStop,
                                    FindResourceText(StringId::kBleachEnd));
            break;
        case 4:
            // One trigger record can stand for several names, each added at the same time. The
            // inner break leaves only the loop over names; the negative `added` then ends the call
            // after the switch.
            if (m_recording)
                for (std::string& name : m_recording->GetTriggerNames(record.value))
                    if ((added = stamps.AddEvent(record.time, EventType::kTrigger, name.c_str())) <
                        0)
                        break;
            break;
        default:
            break; // kinds this version does not know
        }
        if (added < 0)
            return false;
    }
    return true;
}

bool CImageContainer::CopyChannelColorsToRecording() {
    // An animation counts as done although no colour is copied, even when there is no recording.
    if (m_dataType == kDataAnimation)
        return true;
    if (!m_recording)
        return false;
    // Creates the colour table when there is none yet, so the pointer needs no test.
    CChannelColorTable* colors = GetChannelColorTable();
    const std::uint32_t channels = GetDimensions().channels;
    // Stops at the first channel the recording refuses; the channels before it keep their new
    // colours.
    for (std::uint32_t c = 0; c < channels; ++c)
        if (!m_recording->SetChannelColor(static_cast<std::int32_t>(c),
                                          colors->GetChannelColor(static_cast<std::int32_t>(c))))
            return false;
    return true;
}

bool CImageContainer::IsTvScanMode() {
    return m_recording && m_recording->GetScanMode() == "TV";
}

// ------------------------------------------------------------------ linked objects

CChannelDisplayTable* CImageContainer::GetChannelDisplayTable() {
    platform::CriticalSectionLock guard(m_lock);
    // Created on first use and given the image's channel count at once. The pointer is returned
    // without AddRef, so a caller that keeps it longer than the container does needs its own
    // reference.
    if (m_displayTable == nullptr) {
        m_displayTable = new CChannelDisplayTable;
        tellDisplayTableChannelCount();
    }
    return m_displayTable;
}

void CImageContainer::SetChannelDisplayTable(CChannelDisplayTable* table) {
    platform::CriticalSectionLock guard(m_lock);
    // Setting the same table again leaves the references alone, but the channel count is still
    // passed on below.
    if (table != m_displayTable) {
        if (table != nullptr)
            table->AddRef();
        if (m_displayTable != nullptr)
            m_displayTable->Release();
        m_displayTable = table;
    }
    tellDisplayTableChannelCount();
}

CChannelDisplayTable* CImageContainer::GetPaletteDisplayTable() {
    platform::CriticalSectionLock guard(m_lock);
    if (m_paletteTable == nullptr) {
        m_paletteTable = new CChannelDisplayTable;
        // Fixed at three channels; unlike the other display table, it does not follow the image.
        m_paletteTable->SetChannelCount(3);
    }
    return m_paletteTable;
}

bool CImageContainer::ApplyChannelColors() {
    CChannelColorTable* colors = nullptr;
    {
        platform::CriticalSectionLock guard(m_lock);
        // Only the pointer is read under the lock, so the display's work runs without it. A
        // missing colour table is not created here but gives false, while a missing display gives
        // true, as there is nothing to update.
        colors = m_colorTable;
    }
    if (colors == nullptr)
        return false;
    return m_display == nullptr || m_display->ApplyChannelColors(*this, *colors);
}

CChannelColorTable* CImageContainer::GetChannelColorTable() {
    platform::CriticalSectionLock guard(m_lock);
    if (m_colorTable == nullptr)
        m_colorTable = new CChannelColorTable;
    return m_colorTable;
}

void CImageContainer::SetChannelColorTable(CChannelColorTable* table) {
    platform::CriticalSectionLock guard(m_lock);
    // For the same table nothing happens. Otherwise the new table gains the container's reference
    // before the old one loses it, and null simply drops the old one.
    if (table == m_colorTable)
        return;
    if (table != nullptr)
        table->AddRef();
    if (m_colorTable != nullptr)
        m_colorTable->Release();
    m_colorTable = table;
}

std::shared_ptr<IContainerRecording> CImageContainer::GetAcquisitionParameters() const {
    return m_recording;
}

void CImageContainer::SetAcquisitionParameters(std::shared_ptr<IContainerRecording> recording) {
    m_recording = std::move(recording);
}

// ------------------------------------------------------------------ other

bool CImageContainer::IsEmpty(bool report) const {
    platform::CriticalSectionLock guard(m_lock);
    const ImageDimensions& d = m_dimensions;
    const bool empty = m_table == nullptr || d.channels == 0 || d.stacks == 0 || d.planes == 0 ||
                       d.lines == 0 || d.samples == 0;
    // An empty image raises the error even when `report` is false, only quietly then.
    if (empty)
        ReportError(QuietIf(!report, RecordingError::kEmptyImage));
    return empty;
}

std::int32_t CImageContainer::GetWidestSampleType() const {
    platform::CriticalSectionLock guard(m_lock);
    const auto types = m_dimensions.Types();
    // Searched from the widest down: 8-bit, 12-bit and 8-bit channels give 12-bit. An image
    // without channels gives 8-bit.
    if (std::find(types.begin(), types.end(), SampleType::kFloat) != types.end())
        return SampleType::kFloat;
    if (std::find(types.begin(), types.end(), SampleType::k12Bit) != types.end())
        return SampleType::k12Bit;
    return SampleType::k8Bit;
}

ImageDimensions CImageContainer::GetDimensions() const {
    platform::CriticalSectionLock guard(m_lock);
    // Returned as a copy, so callers can go on using it after the lock is released.
    return m_dimensions;
}

bool CImageContainer::GetMappingOfLine(std::string& name, std::int64_t channel, std::int64_t stack,
                                       std::int64_t plane, std::uint64_t* offset,
                                       bool* paged) const {
    platform::CriticalSectionLock guard(m_lock);
    const ImageDimensions& d = m_dimensions;
    if (m_table == nullptr || channel < 0 || channel >= d.channels || stack < 0 ||
        stack >= d.stacks || plane < 0 || plane >= d.planes)
        return false;
    const ImageTable stackTable = ImageTables::Child(m_table, static_cast<std::size_t>(channel));
    // A channel within range can still lack a table.
    if (stackTable == nullptr)
        return false;
    const ImageTable lineTable =
        ImageTables::Child(ImageTables::Child(stackTable, static_cast<std::size_t>(stack)),
                           static_cast<std::size_t>(plane));
    std::uint64_t at = 0;
    bool isPaged = false;
    // Looks up the plane's first line, so `offset` is where the plane begins. `offset` and `paged`
    // may be null and are written only on success.
    if (!CImageMemoryPool::Instance().GetMappingOfTable(name, lineTable, lineTable[0], at, isPaged))
        return false;
    if (offset != nullptr)
        *offset = at;
    if (paged != nullptr)
        *paged = isPaged;
    return true;
}

void CImageContainer::SetDerivedChannel(std::int32_t slot, std::int32_t channel) {
    // A slot out of range is ignored without a report.
    if (slot >= 0 && slot < kDerivedChannelSlots)
        m_derivedChannels[static_cast<std::size_t>(slot)] = channel;
}

bool CImageContainer::IsDerivedChannel(std::int32_t channel) const {
    // A negative number marks an unused slot, so it must not be searched for: -1 would otherwise
    // match one.
    return channel >= 0 && std::find(m_derivedChannels.begin(), m_derivedChannels.end(), channel) !=
                               m_derivedChannels.end();
}

std::int32_t CImageContainer::GetDerivedChannel(std::int32_t slot) const {
    return slot >= 0 && slot < kDerivedChannelSlots ? m_derivedChannels[slot] : -1;
}

std::int32_t CImageContainer::CountDerivedChannels() const {
    // Counts used slots, not different channels: a channel entered in two slots counts twice.
    return static_cast<std::int32_t>(
        std::count_if(m_derivedChannels.begin(), m_derivedChannels.end(),
                      [](std::int32_t channel) { return channel >= 0; }));
}

// ---- the image pipe ----

bool CImageContainer::ImagePipe::GetChannelDisplayTable(CChannelDisplayTable*& table) {
    // Asking through the pipe creates the table when there is none, as with the two table requests
    // below.
    table = m_owner.GetChannelDisplayTable();
    return table != nullptr;
}

bool CImageContainer::ImagePipe::GetPaletteDisplayTable(CChannelDisplayTable*& table) {
    table = m_owner.GetPaletteDisplayTable();
    return table != nullptr;
}

bool CImageContainer::ImagePipe::GetChannelColorTable(CChannelColorTable*& table) {
    table = m_owner.GetChannelColorTable();
    return table != nullptr;
}

bool CImageContainer::ImagePipe::GetAcquisitionParameters(
    std::shared_ptr<IContainerRecording>& parameters) {
    // A recording is not created on demand as the tables are, so false is the normal answer for a
    // container without one.
    parameters = m_owner.GetAcquisitionParameters();
    return parameters != nullptr;
}

} // namespace ostra
