// The sub-region copy between two images, line by line through the containers' line access.
#include <data-server/recording/subregion_copy.h>

#include <data-server/core/error_report.h>
#include <data-server/core/worker_thread.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_errors.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <vector>

namespace ostra {

namespace {

// Copies a strided box of one channel from one image into another, by whole lines. CopySubregion
// checks both images and the request, has ClipSubregionCopy fit the box to both extents, then for
// each line lays the box's samples over the destination line and writes it back. All per-axis
// arrays are indexed in the order x, y, z, t. The job receives the progress and can stop the copy
// after any line; a stop or a failed line leaves the lines already written in place.
constexpr std::uint32_t kMaxCopiedChannels = 8;
constexpr std::uint32_t kMaxStacks = 10000;
constexpr std::uint32_t kMaxCopiedSide = 8192;
constexpr int kAxes = 4; // x, y, z, t

// The axis must be 0 to 3. The result is widened to 64 bits for the clipping arithmetic.
std::int64_t ExtentOf(const ImageDimensions& d, int axis) {
    const std::uint32_t extents[kAxes] = {d.samples, d.lines, d.planes, d.stacks};
    return extents[axis];
}

bool AnyFloat(const ImageDimensions& d) {
    return std::any_of(d.sampleTypes.begin(), d.sampleTypes.end(),
                       [](std::int32_t t) { return t == SampleType::kFloat; });
}

// True for an empty list as well, but IsValidImageDimensions has by then required at least one
// type per channel.
bool AllFloat(const ImageDimensions& d) {
    return std::all_of(d.sampleTypes.begin(), d.sampleTypes.end(),
                       [](std::int32_t t) { return t == SampleType::kFloat; });
}

bool NoneNegative(const std::array<std::int32_t, 4>& values) {
    return std::all_of(values.begin(), values.end(), [](std::int32_t v) { return v >= 0; });
}

std::int32_t Invalid() {
    (void)ReportError(RecordingError::kInvalidImageCopy);
    return SubregionCopyResult::kInvalid;
}

} // namespace

// Every extent must be at least 1. The check on the length of sampleTypes must stay ahead of the
// loop, which indexes it by channel.
bool IsValidImageDimensions(const ImageDimensions& d) {
    const auto inRange = [](std::uint32_t n, std::uint32_t most) { return n >= 1 && n <= most; };
    if (!inRange(d.channels, kMaxCopiedChannels) || !inRange(d.stacks, kMaxStacks) ||
        !inRange(d.planes, kMaxCopiedSide) || !inRange(d.lines, kMaxCopiedSide) ||
        !inRange(d.samples, kMaxCopiedSide) || d.sampleTypes.size() < d.channels)
        return false;
    for (std::uint32_t c = 0; c < d.channels; ++c) {
        const std::int32_t type = d.sampleTypes[c];
        if (type != SampleType::k8Bit && type != SampleType::k12Bit && type != SampleType::kFloat)
            return false;
    }
    return true;
}

// Fits each axis on its own, first to the source and then to the destination, so the size can only
// shrink. A stride of 0 means 1, and a negative size means the whole source extent. With extent
// 10, start 4, stride 2 and size 5, the end 4 + 5 * 2 = 14 is too far, so the size becomes (10 -
// 4) / 2 = 3: samples 4, 6 and 8.
SubregionCopy ClipSubregionCopy(const SubregionCopy& copy, const ImageDimensions& destination,
                                const ImageDimensions& source) {
    SubregionCopy clipped = copy;
    for (int a = 0; a < kAxes; ++a) {
        std::int32_t& sourceStride = clipped.sourceStride[a];
        std::int32_t& destStride = clipped.destStride[a];
        if (sourceStride == 0)
            sourceStride = 1;
        if (destStride == 0)
            destStride = 1;
        const std::int64_t sourceExtent = ExtentOf(source, a);
        const std::int64_t destExtent = ExtentOf(destination, a);
        std::int64_t size = copy.size[a] < 0 ? sourceExtent : copy.size[a];
        // In 64 bits: starts, strides and sizes are any 32-bit values a client passes.
        const auto fit = [&size](std::int64_t extent, std::int64_t start, std::int64_t stride) {
            // A start beyond the extent makes the quotient zero or negative, which the branch
            // below turns into size 0.
            if (stride <= 0 || start < 0)
                size = 0;
            else if (extent < start + size * stride)
                size = std::max<std::int64_t>((extent - start) / stride, 0);
        };
        fit(sourceExtent, clipped.sourceStart[a], sourceStride);
        fit(destExtent, clipped.destStart[a], destStride);
        clipped.size[a] = static_cast<std::int32_t>(size);
    }
    return clipped;
}

std::int32_t CopySubregion(CProgressThread& job, const SubregionCopy& copy,
                           CImageContainer& destination, CImageContainer& source) {
    const ImageDimensions dd = destination.GetDimensions();
    const ImageDimensions sd = source.GetDimensions();
    // Strides of 0 and negative sizes pass on purpose, since the clipping gives them a meaning.
    if (!IsValidImageDimensions(dd) || !IsValidImageDimensions(sd) || copy.destChannel < 0 ||
        static_cast<std::uint32_t>(copy.destChannel) >= dd.channels || copy.sourceChannel < 0 ||
        static_cast<std::uint32_t>(copy.sourceChannel) >= sd.channels ||
        !NoneNegative(copy.sourceStart) || !NoneNegative(copy.destStart) ||
        !NoneNegative(copy.sourceStride) || !NoneNegative(copy.destStride))
        return Invalid();
    // Either every channel of both images is float or none is. One float channel next to 8-bit
    // ones refuses the copy, even when the chosen channels have equal types.
    if ((AnyFloat(dd) || AnyFloat(sd)) && !(AllFloat(dd) && AllFloat(sd)))
        return Invalid();

    const SubregionCopy c = ClipSubregionCopy(copy, dd, sd);
    // An empty box is a success: nothing is reported and no buffer is allocated.
    if (std::any_of(c.size.begin(), c.size.end(), [](std::int32_t n) { return n <= 0; }))
        return SubregionCopyResult::kDone;

    // The source line is read in the destination's sample type, which converts it; the
    // destination line is read, changed at the box's samples and written back whole.
    const std::int32_t type = dd.GetSampleType(copy.destChannel);
    const auto bytes = static_cast<std::size_t>(SampleTypeToBytes(type));
    std::vector<std::byte> from;
    std::vector<std::byte> to;
    try {
        // Each buffer holds one full line of its own image and is reused for all lines.
        from.resize(sd.samples * bytes);
        to.resize(dd.samples * bytes);
    } catch (const std::bad_alloc&) {
        return ReportError(RecordingError::kLowMemory), 0;
    }
    enum { X, Y, Z, T };
    for (std::int64_t t = 0; t < c.size[T]; ++t) {
        const std::int64_t st = c.sourceStart[T] + t * c.sourceStride[T];
        const std::int64_t dt = c.destStart[T] + t * c.destStride[T];
        job.SetCounter(0, static_cast<std::int32_t>(dt));
        for (std::int64_t z = 0; z < c.size[Z]; ++z) {
            const std::int64_t sz = c.sourceStart[Z] + z * c.sourceStride[Z];
            const std::int64_t dz = c.destStart[Z] + z * c.destStride[Z];
            job.SetCounter(1, static_cast<std::int32_t>(dz));
            for (std::int64_t y = 0; y < c.size[Y]; ++y) {
                const std::int64_t sy = c.sourceStart[Y] + y * c.sourceStride[Y];
                const std::int64_t dy = c.destStart[Y] + y * c.destStride[Y];
                job.SetCounter(2, static_cast<std::int32_t>(dy));
                if (!source.ReadLine(copy.sourceChannel, st, sz, sy, sd.samples, type,
                                     from.data()) ||
                    !destination.ReadLine(copy.destChannel, dt, dz, dy, dd.samples, type,
                                          to.data()))
                    return Invalid();
                // With both x strides 1 the samples lie side by side and one memcpy does.
                // Otherwise they go one at a time: with destStart 2 and destStride 3, sample i = 2
                // lands at 2 + 2 * 3 = 8.
                if (c.sourceStride[X] == 1 && c.destStride[X] == 1) {
                    std::memcpy(to.data() + c.destStart[X] * bytes,
                                from.data() + c.sourceStart[X] * bytes, c.size[X] * bytes);
                } else {
                    for (std::int64_t i = 0; i < c.size[X]; ++i)
                        std::memcpy(to.data() + (c.destStart[X] + i * c.destStride[X]) * bytes,
                                    from.data() +
                                        (c.sourceStart[X] + i * c.sourceStride[X]) * bytes,
                                    bytes);
                }
                // Samples outside the box go back with the values just read.
                if (!destination.WriteLine(copy.destChannel, dt, dz, dy, dd.samples, type,
                                           to.data()))
                    return Invalid();
                // Asked without waiting, and only after the write, so a stop falls between lines.
                if (job.WaitForStopRequest(0))
                    return SubregionCopyResult::kStopped;
                // Progress is counted in copied samples of the clipped box, not in whole lines.
                job.Advance(static_cast<double>(c.size[X]));
            }
        }
    }
    return SubregionCopyResult::kDone;
}

} // namespace ostra
