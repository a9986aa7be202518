// Reading and writing the pixels of an image container: lines with sample-type conversion,
// strided sub-regions, plane vectors, cleared planes and single pixel values. Paged images are
// reached through a window locked around every line.
#include <data-server/recording/image_container.h>

#include <data-server/core/error_report.h>
#include <data-server/display/channel_display_table.h>
#include <data-server/recording/paged_file_mapping.h>
#include <data-server/recording/recording_errors.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ostra {

namespace {

// Lines may start at any byte (channels of different widths share a block after a resize),
// so multi-byte samples go through memcpy.
template <class T>
T load(const std::byte* at, std::int64_t i) {
    T value;
    std::memcpy(&value, at + i * static_cast<std::int64_t>(sizeof(T)), sizeof(T));
    return value;
}

template <class T>
void store(std::byte* at, std::int64_t i, T value) {
    std::memcpy(at + i * static_cast<std::int64_t>(sizeof(T)), &value, sizeof(T));
}

// A float truncated toward zero, of which the low 8 bits are kept (300.7 gives 44); values
// that no integer holds give 0.
std::uint8_t truncatedLow8(float value) {
    // Converting a float outside the range of int64 is undefined, so large values are caught
    // before the cast; 9.0e18 lies just below 2^63. Negative values pass and wrap: -1.5 becomes
    // -1, whose low 8 bits are 255.
    if (!std::isfinite(value) || std::fabs(value) >= 9.0e18f)
        return 0;
    return static_cast<std::uint8_t>(static_cast<std::int64_t>(value));
}

bool is16Bit(std::int32_t type) {
    return type == SampleType::k12Bit || type == SampleType::k16Bit;
}

bool reportWrite() {
    // The comma operator reports first and then yields false, so callers can return the result
    // directly.
    return ReportError(RecordingError::kInvalidImageParameter), false;
}
bool reportRead() {
    return ReportError(RecordingError::kInvalidPixelRead), false;
}

} // namespace

// Walks from the channel table through the stack and plane tables to one line. After kFound the
// caller must pass out to ReleaseLine, because a line of a paged image holds a locked window.
// After the other results out is empty. The callers here report kBadIndex themselves and return
// false on kNoWindow without a report of their own.
CImageContainer::Locate CImageContainer::LocateLine(ImageTable table, const ImageDimensions& d,
                                                    std::int64_t channel, std::int64_t stack,
                                                    std::int64_t plane, std::int64_t line,
                                                    bool writable, LineRef& out) {
    out = LineRef{};
    if (table == nullptr || channel < 0 || channel >= d.channels || stack < 0 ||
        stack >= d.stacks || plane < 0 || plane >= d.planes || line < 0 || line >= d.lines)
        return Locate::kBadIndex;
    // A channel slot may be empty, and a type without bytes has no samples to address; both count
    // as a bad index, so the lookups below start from a real stack table.
    const ImageTable stackTable = ImageTables::Child(table, static_cast<std::size_t>(channel));
    const std::int32_t bytesPerSample = d.GetBytesPerSample(channel);
    if (stackTable == nullptr || bytesPerSample == 0)
        return Locate::kBadIndex;
    const ImageTable lineTable =
        ImageTables::Child(ImageTables::Child(stackTable, static_cast<std::size_t>(stack)),
                           static_cast<std::size_t>(plane));
    const std::uint64_t bytes =
        static_cast<std::uint64_t>(d.samples) * static_cast<std::uint64_t>(bytesPerSample);
    // The entry has two meanings: in a paged block it is an offset into the file, which LockWindow
    // turns into an address; otherwise it is itself the address of the first byte of the line.
    const TableWord entry = lineTable[line];
    out.bytes = bytes;
    if (CPagedFileMapping* paged = ImageTables::PagedMapping(lineTable)) {
        out.window = paged->LockWindow(entry, bytes, writable, &out.address);
        if (out.window == 0) {
            // bytes was already filled in, so the whole reference is reset and a later ReleaseLine
            // finds nothing to unlock.
            out = LineRef{};
            return Locate::kNoWindow;
        }
        out.paged = paged;
        return Locate::kFound;
    }
    out.address = reinterpret_cast<std::byte*>(entry);
    return Locate::kFound;
}

// Does nothing but reset for a line in plain memory or one that was not found, so error paths can
// call it without checking. The reset also keeps a second call from unlocking the same window
// twice.
void CImageContainer::ReleaseLine(LineRef& line) {
    if (line.paged != nullptr && line.window != 0)
        line.paged->UnlockWindow(line.window, false); // stays mapped for the next access
    line = LineRef{};
}

// On success this returns with m_lock still held, and the caller must end the access with
// UnlockData. On nullptr the lock has already been given back, so UnlockData must not be called.
// The dimensions are copied under the lock and therefore match the returned table.
ImageTable CImageContainer::LockData(ImageDimensions* dimensions) {
    m_lock.lock();
    if (m_table == nullptr) {
        m_lock.unlock();
        return nullptr;
    }
    if (dimensions != nullptr)
        *dimensions = m_dimensions;
    return m_table;
}

void CImageContainer::UnlockData() {
    m_lock.unlock();
}

// count is measured in source samples, of which one in step is taken. Samples of the line beyond
// those written keep their former values, and the call still returns true.
bool CImageContainer::WriteLine(std::int64_t channel, std::int64_t stack, std::int64_t plane,
                                std::int64_t line, std::int64_t count, std::int32_t sourceType,
                                std::int64_t step, const void* source) {
    platform::CriticalSectionLock guard(m_lock);
    if (count <= 0 || step <= 0 || source == nullptr)
        return reportWrite();
    const std::int32_t type = m_dimensions.GetSampleType(channel);
    // Only 8-bit and 12-bit samples convert into each other, and float goes to float. Channels of
    // type k16Bit are refused, whatever the source type.
    const bool supported = (sourceType == SampleType::k8Bit &&
                            (type == SampleType::k8Bit || type == SampleType::k12Bit)) ||
                           (sourceType == SampleType::k12Bit &&
                            (type == SampleType::k12Bit || type == SampleType::k8Bit)) ||
                           (sourceType == SampleType::kFloat && type == SampleType::kFloat);
    LineRef target;
    const Locate found =
        LocateLine(m_table, m_dimensions, channel, stack, plane, line, true, target);
    if (found == Locate::kNoWindow)
        return false;
    // The line may have been found although the type pair is refused, so a window can be locked
    // here and has to be released before reporting.
    if (found != Locate::kFound || !supported) {
        ReleaseLine(target);
        return reportWrite();
    }
    const std::int64_t samples = m_dimensions.samples;
    // Limits the result to one line. With 100 samples, step 4 and count 1000, count becomes 400
    // and n = 100. The division rounds down, so count 10 with step 4 writes source samples 0 and
    // 4; count 3 with step 4 still writes one sample because of the lower limit of 1.
    count = std::min(count, samples * step);
    const std::int64_t n = step == 1 ? count : std::max<std::int64_t>(1, count / step);
    const auto* from = static_cast<const std::byte*>(source);
    std::byte* to = target.address;
    // Only equal types without a stride form one unbroken run. In the branches below, equal types
    // therefore imply step > 1.
    if (step == 1 && sourceType == type) {
        std::memcpy(to, from, static_cast<std::size_t>(n * SampleTypeToBytes(type)));
    } else if (sourceType == SampleType::k8Bit && type == SampleType::k8Bit) {
        for (std::int64_t i = 0; i < n; ++i)
            to[i] = from[i * step];
    } else if (sourceType == SampleType::k8Bit) {
        // Multiplying by 16 moves 8 bits to the top of the 12-bit range: 255 becomes 4080, not
        // 4095. Reading back with >> 4 restores the 8-bit value exactly.
        for (std::int64_t i = 0; i < n; ++i)
            store<std::uint16_t>(
                to, i, static_cast<std::uint16_t>(std::to_integer<unsigned>(from[i * step]) * 16));
    } else if (sourceType == SampleType::k12Bit && type == SampleType::k12Bit) {
        for (std::int64_t i = 0; i < n; ++i)
            store<std::uint16_t>(to, i, load<std::uint16_t>(from, i * step));
    } else if (sourceType == SampleType::k12Bit) {
        // Drops the low 4 bits: 4095 gives 255 and 15 gives 0. A stored value above 4095 loses its
        // upper bits in the cast, so 4096 gives 0.
        for (std::int64_t i = 0; i < n; ++i)
            to[i] = static_cast<std::byte>(load<std::uint16_t>(from, i * step) >> 4);
    } else {
        // The supported test leaves only float to float with a stride for this branch.
        for (std::int64_t i = 0; i < n; ++i)
            store<float>(to, i, load<float>(from, i * step));
    }
    ReleaseLine(target);
    return true;
}

// The destination needs room for min(count, samples) values of wantedType. If count exceeds the
// line, the rest of the destination is left untouched and the call still succeeds.
bool CImageContainer::ReadLine(std::int64_t channel, std::int64_t stack, std::int64_t plane,
                               std::int64_t line, std::int64_t count, std::int32_t wantedType,
                               void* destination) {
    platform::CriticalSectionLock guard(m_lock);
    if (count <= 0 || destination == nullptr)
        return reportRead();
    const std::int32_t type = m_dimensions.GetSampleType(channel);
    // Reading accepts one pair that WriteLine does not: a float channel can be read as 8-bit, but
    // 8-bit data cannot be written to a float channel.
    const bool supported =
        (wantedType == SampleType::k8Bit &&
         (type == SampleType::k8Bit || type == SampleType::k12Bit || type == SampleType::kFloat)) ||
        (wantedType == SampleType::k12Bit &&
         (type == SampleType::k12Bit || type == SampleType::k8Bit)) ||
        (wantedType == SampleType::kFloat && type == SampleType::kFloat);
    LineRef source;
    const Locate found =
        LocateLine(m_table, m_dimensions, channel, stack, plane, line, false, source);
    if (found == Locate::kNoWindow)
        return false;
    if (found != Locate::kFound || !supported) {
        ReleaseLine(source);
        return reportRead();
    }
    const std::int64_t n = std::min<std::int64_t>(count, m_dimensions.samples);
    const std::byte* from = source.address;
    auto* to = static_cast<std::byte*>(destination);
    if (wantedType == type) {
        std::memcpy(to, from, static_cast<std::size_t>(n * SampleTypeToBytes(type)));
    } else if (wantedType == SampleType::k8Bit && type == SampleType::k12Bit) {
        for (std::int64_t i = 0; i < n; ++i)
            to[i] = static_cast<std::byte>(load<std::uint16_t>(from, i) >> 4);
    } else if (wantedType == SampleType::k8Bit) {
        // Float is the one channel type left here. Its values are not scaled: 0.9 gives 0, 255.0
        // gives 255 and 256.0 gives 0.
        for (std::int64_t i = 0; i < n; ++i)
            to[i] = static_cast<std::byte>(truncatedLow8(load<float>(from, i)));
    } else {
        for (std::int64_t i = 0; i < n; ++i)
            store<std::uint16_t>(
                to, i, static_cast<std::uint16_t>(std::to_integer<unsigned>(from[i]) * 16));
    }
    ReleaseLine(source);
    return true;
}

bool CImageContainer::WritePlaneVector(std::int64_t channel, std::int64_t stack, std::int64_t count,
                                       std::int32_t type, const void* source) {
    platform::CriticalSectionLock guard(m_lock);
    // GetSampleType gives 0 for a channel out of range, so a bad channel is already refused by the
    // float test.
    if (type != SampleType::kFloat || m_dimensions.GetSampleType(channel) != SampleType::kFloat ||
        count <= 0 || source == nullptr)
        return reportWrite();
    count = std::min<std::int64_t>(count, m_dimensions.planes);
    // One value per plane, at the first sample of its line 0: the planes of an image of one
    // line of one sample follow each other without gaps.
    for (std::int64_t z = 0; z < count; ++z) {
        // Each plane is located and released on its own, since its line may need its own window.
        // If plane z fails, the values of planes 0 to z - 1 have already been written.
        LineRef target;
        const Locate found = LocateLine(m_table, m_dimensions, channel, stack, z, 0, true, target);
        if (found == Locate::kNoWindow)
            return false;
        if (found != Locate::kFound)
            return reportWrite();
        std::memcpy(target.address, static_cast<const std::byte*>(source) + z * 4, 4);
        ReleaseLine(target);
    }
    return true;
}

bool CImageContainer::ReadPlaneVector(std::int64_t channel, std::int64_t stack, std::int64_t count,
                                      std::int32_t type, void* destination) {
    platform::CriticalSectionLock guard(m_lock);
    if ((type != SampleType::kFloat && type != SampleType::k8Bit) ||
        m_dimensions.GetSampleType(channel) != SampleType::kFloat || count <= 0 ||
        destination == nullptr)
        return reportRead();
    // A count above the number of planes is cut, and the surplus of the destination stays as it
    // was.
    count = std::min<std::int64_t>(count, m_dimensions.planes);
    auto* to = static_cast<std::byte*>(destination);
    for (std::int64_t z = 0; z < count; ++z) {
        LineRef source;
        const Locate found = LocateLine(m_table, m_dimensions, channel, stack, z, 0, false, source);
        if (found == Locate::kNoWindow)
            return false;
        if (found != Locate::kFound)
            return reportRead();
        const float value = load<float>(source.address, 0);
        // The output is packed by the wanted type: plane 3 lands at byte 12 as a float, but at
        // byte 3 as an 8-bit value.
        if (type == SampleType::kFloat)
            store<float>(to, z, value);
        else
            to[z] = static_cast<std::byte>(truncatedLow8(value));
        ReleaseLine(source);
    }
    return true;
}

// The axes are ordered sample, line, plane, stack in start, step and count. The output is packed
// without gaps, samples running fastest, and needs count[0] x count[1] x count[2] x count[3]
// values of destinationType.
bool CImageContainer::ExtractSubregion(std::int64_t channel, std::span<const std::int64_t, 4> start,
                                       std::span<const std::int64_t, 4> step,
                                       std::span<const std::int64_t, 4> count,
                                       std::int32_t destinationType, void* destination) {
    platform::CriticalSectionLock guard(m_lock);
    const ImageDimensions& d = m_dimensions;
    const std::int64_t extent[4] = {d.samples, d.lines, d.planes, d.stacks};
    // The test covers the full last step, not just the last sample read. With extent 10, start 0
    // and count 4, step 2 passes since 10 / 4 = 2, while step 3 is refused although its last
    // sample would be 9.
    for (std::size_t axis = 0; axis < 4; ++axis) {
        // start + step x count must stay within the extent; computed without overflow.
        if (start[axis] < 0 || step[axis] <= 0 || count[axis] <= 0 || start[axis] >= extent[axis] ||
            step[axis] > (extent[axis] - start[axis]) / count[axis])
            return reportRead();
    }
    const std::int32_t type = d.GetSampleType(channel);
    // A k16Bit channel takes the same path as a 12-bit one: its values are copied unchanged to
    // 12-bit output and shifted right by 4 for 8-bit output.
    const bool supported =
        (type == SampleType::k8Bit || is16Bit(type)) &&
        (destinationType == SampleType::k8Bit || destinationType == SampleType::k12Bit);
    if (m_table == nullptr || !supported || destination == nullptr)
        return reportRead();
    auto* to = static_cast<std::byte*>(destination);
    // Runs on across all four loops and is not reset per line, which is what packs the output.
    std::int64_t written = 0;
    for (std::int64_t t = 0; t < count[3]; ++t)
        for (std::int64_t z = 0; z < count[2]; ++z)
            for (std::int64_t y = 0; y < count[1]; ++y) {
                // One source line is held at a time, and its window is released before the next is
                // locked. A failure part way leaves the lines copied so far in the destination.
                LineRef source;
                const Locate found =
                    LocateLine(m_table, d, channel, start[3] + t * step[3], start[2] + z * step[2],
                               start[1] + y * step[1], false, source);
                if (found == Locate::kNoWindow)
                    return false;
                if (found != Locate::kFound)
                    return reportRead();
                for (std::int64_t x = 0; x < count[0]; ++x, ++written) {
                    // Counts samples, not bytes; load multiplies by the sample size for 16-bit
                    // data.
                    const std::int64_t at = start[0] + x * step[0];
                    const std::uint32_t value =
                        type == SampleType::k8Bit
                            ? std::to_integer<std::uint32_t>(source.address[at])
                            : load<std::uint16_t>(source.address, at);
                    if (destinationType == SampleType::k8Bit)
                        to[written] =
                            static_cast<std::byte>(type == SampleType::k8Bit ? value : value >> 4);
                    else
                        store<std::uint16_t>(to, written,
                                             static_cast<std::uint16_t>(
                                                 type == SampleType::k8Bit ? value * 16 : value));
                }
                ReleaseLine(source);
            }
    return true;
}

bool CImageContainer::ClearPlane(std::int64_t channel, std::int64_t stack, std::int64_t plane) {
    platform::CriticalSectionLock guard(m_lock);
    if (m_table == nullptr)
        return ReportError(RecordingError::kInvalidClearPlane), false;
    for (std::int64_t y = 0; y < m_dimensions.lines; ++y) {
        LineRef target;
        const Locate found =
            LocateLine(m_table, m_dimensions, channel, stack, plane, y, true, target);
        if (found == Locate::kNoWindow)
            return false;
        if (found != Locate::kFound)
            return ReportError(RecordingError::kInvalidClearPlane), false;
        std::memset(target.address, 0, target.bytes);
        ReleaseLine(target);
    }
    return true;
}

// Hands the whole plane to fill as one run of bytes. kNotContiguous means fill was not called and
// the plane is unchanged, so the caller can fall back to single lines. On kFailed, whatever fill
// wrote stays. m_lock is held while fill runs.
CImageContainer::PlaneFill
CImageContainer::FillPlane(std::int64_t channel, std::int64_t stack, std::int64_t plane,
                           std::int32_t type,
                           const std::function<bool(std::byte* plane, std::size_t bytes)>& fill) {
    platform::CriticalSectionLock guard(m_lock);
    if (m_table == nullptr || m_dimensions.lines <= 0 ||
        m_dimensions.GetSampleType(channel) != type)
        return PlaneFill::kNotContiguous;
    LineRef first;
    // A paged line is valid only inside its window, so no address of the whole plane exists; the
    // window is given back before returning.
    if (LocateLine(m_table, m_dimensions, channel, stack, plane, 0, true, first) !=
            Locate::kFound ||
        first.paged != nullptr) {
        ReleaseLine(first);
        return PlaneFill::kNotContiguous;
    }
    // first now refers to plain memory and holds no window, so the paths below need no
    // ReleaseLine.
    const ImageTable lineTable = ImageTables::Child(
        ImageTables::Child(ImageTables::Child(m_table, static_cast<std::size_t>(channel)),
                           static_cast<std::size_t>(stack)),
        static_cast<std::size_t>(plane));
    const auto start = reinterpret_cast<TableWord>(first.address);
    for (std::int64_t y = 1; y < m_dimensions.lines; ++y)
        if (lineTable[y] !=
            start + static_cast<TableWord>(static_cast<std::uint64_t>(y) * first.bytes))
            return PlaneFill::kNotContiguous;
    const std::uint64_t bytes = first.bytes * static_cast<std::uint64_t>(m_dimensions.lines);
    return fill(first.address, static_cast<std::size_t>(bytes)) ? PlaneFill::kFilled
                                                                : PlaneFill::kFailed;
}

// Failures return false without a report and leave value unchanged. With a display table the
// result is the table's output for the stored sample, not the sample itself.
bool CImageContainer::GetPixelValue(std::uint32_t& value, std::int64_t channel, std::int64_t stack,
                                    std::int64_t plane, std::int64_t line, std::int64_t sample) {
    platform::CriticalSectionLock guard(m_lock);
    const std::int32_t type = m_dimensions.GetSampleType(channel);
    // LocateLine checks every index but the sample, so that bound has to be tested here.
    if (sample < 0 || sample >= m_dimensions.samples ||
        (type != SampleType::k8Bit && !is16Bit(type)))
        return false;
    LineRef source;
    if (LocateLine(m_table, m_dimensions, channel, stack, plane, line, false, source) !=
        Locate::kFound)
        return false;
    const auto c = static_cast<std::int32_t>(channel);
    if (type == SampleType::k8Bit) {
        const auto raw = std::to_integer<std::uint8_t>(source.address[sample]);
        value = m_displayTable != nullptr
                    ? static_cast<std::uint32_t>(m_displayTable->LookupOutput(c, raw))
                    : raw;
    } else {
        const std::uint16_t raw = load<std::uint16_t>(source.address, sample);
        value = m_displayTable != nullptr
                    ? static_cast<std::uint32_t>(m_displayTable->LookupOutput12(c, raw))
                    : raw;
    }
    ReleaseLine(source);
    return true;
}

} // namespace ostra
