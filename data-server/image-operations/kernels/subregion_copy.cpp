// The sub-region copy between two images, line by line through the containers' line access.
#include <data-server/image-operations/kernels/subregion_copy.h>

#include <data-server/core/error_report.h>
#include <data-server/core/worker_thread.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/plane_line_access.h>
#include <data-server/recording/recording_errors.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <vector>

namespace ostra {

namespace {

constexpr int kAxes = 4; // x, y, z, t

std::int64_t ExtentOf(const ImageDimensions& d, int axis) {
    const std::uint32_t extents[kAxes] = {d.samples, d.lines, d.planes, d.stacks};
    return extents[axis];
}

bool NoneNegative(const std::array<std::int32_t, 4>& values) {
    return std::all_of(values.begin(), values.end(), [](std::int32_t v) { return v >= 0; });
}

std::int32_t Invalid() {
    (void)ReportError(RecordingError::kInvalidImageCopy);
    return SubregionCopyResult::kInvalid;
}

// Lines of the box gathered from the source before they are written under one hold of the
// destination's lock.
constexpr std::int64_t kChunkLines = 64;

// Hands `visit` the address of each of the lines `first`, `first + step`, ... (`count` of them)
// of one plane of `image`, the image's lock held once for all of them: through the plane's line
// table where it can be had at once, else line by line. False, with the lines from the first
// one not reached left unvisited, when a line cannot be reached that way (another sample type,
// an index out of the image, a line shorter than `reach` bytes, a paged window not mapped).
template <class Visit>
bool VisitLines(CImageContainer& image, std::int64_t channel, std::int64_t stack,
                std::int64_t plane, std::int64_t first, std::int64_t step, std::int64_t count,
                std::int32_t type, std::size_t reach, bool writable, const Visit& visit) {
    ImageDimensions d;
    const ImageTable table = image.LockData(&d);
    if (table == nullptr)
        return false;
    bool reached = d.GetSampleType(channel) == type;
    const std::int64_t last = first + (count - 1) * step;
    const std::uint64_t lineBytes =
        static_cast<std::uint64_t>(d.samples) * static_cast<std::uint64_t>(SampleTypeToBytes(type));
    {
        // Within the hold above (the lock is re-entrant), so `d` stays what the lines are.
        CPlaneLineAccess access(&image);
        const TableWord* lines = reached && first >= 0 && last < d.lines && reach <= lineBytes
                                     ? access.GetPlaneLines(channel, stack, plane, writable)
                                     : nullptr;
        for (std::int64_t i = 0; lines != nullptr && i < count; ++i)
            visit(i, reinterpret_cast<std::byte*>(lines[first + i * step]));
        if (lines != nullptr) {
            access.Release();
            image.UnlockData();
            return true;
        }
    }
    for (std::int64_t i = 0; reached && i < count; ++i) {
        CImageContainer::LineRef line;
        const CImageContainer::Locate found = CImageContainer::LocateLine(
            table, d, channel, stack, plane, first + i * step, writable, line);
        reached = found == CImageContainer::Locate::kFound && line.bytes >= reach;
        if (reached)
            visit(i, line.address);
        if (found != CImageContainer::Locate::kNoWindow)
            CImageContainer::ReleaseLine(line);
    }
    image.UnlockData();
    return reached;
}

// Writes `count` gathered spans of `span` bytes into the destination's lines `first`,
// `first + step`, ... at byte `offset`, the destination's lock held once for all of them and no
// other lock taken meanwhile. False, with the lines not reached left as they were, when a line
// cannot be reached that way: the caller then writes line by line, which reports the fault.
bool WriteSpans(CImageContainer& destination, std::int64_t channel, std::int64_t stack,
                std::int64_t plane, std::int64_t first, std::int64_t step, std::int64_t count,
                std::int32_t type, std::size_t offset, std::size_t span, const std::byte* spans) {
    return VisitLines(destination, channel, stack, plane, first, step, count, type, offset + span,
                      true, [&](std::int64_t i, std::byte* line) {
                          std::memcpy(line + offset, spans + i * span, span);
                      });
}

// Reads `count` source lines `first`, `first + step`, ... of the source and gathers the box's
// samples of each (`count` samples from `start` by `stride`, `bytes` each) side by side into
// `spans`, the source's lock held once for all of them. False, with nothing counted as read,
// when a line cannot be read that way (another sample type, which the line read converts,
// among others): the caller then reads line by line.
bool ReadSpans(CImageContainer& source, std::int64_t channel, std::int64_t stack,
               std::int64_t plane, std::int64_t first, std::int64_t step, std::int64_t count,
               std::int32_t type, std::int64_t start, std::int64_t stride, std::int64_t samples,
               std::size_t bytes, std::byte* spans) {
    const std::size_t span = samples * bytes;
    const std::size_t reach = (start + (samples - 1) * stride + 1) * bytes;
    return VisitLines(source, channel, stack, plane, first, step, count, type, reach, false,
                      [&](std::int64_t i, const std::byte* line) {
                          std::byte* into = spans + i * span;
                          if (stride == 1) {
                              std::memcpy(into, line + start * bytes, span);
                              return;
                          }
                          for (std::int64_t k = 0; k < samples; ++k)
                              std::memcpy(into + k * bytes, line + (start + k * stride) * bytes,
                                          bytes);
                      });
}

} // namespace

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

namespace {

// What a copy tells its job, if it has one: where it is, how far it got, and whether a stop was
// asked for.
struct CopyProgress {
    CProgressThread* job;

    void At(int counter, std::int64_t index) const {
        if (job)
            job->SetCounter(counter, static_cast<std::int32_t>(index));
    }
    // After `samples` more samples: true when the copy is to stop.
    bool Advanced(double samples) const {
        if (!job)
            return false;
        const bool stop = job->WaitForStopRequest(0);
        job->Advance(samples);
        return stop;
    }
};

// `buffer` made `bytes` long unless it is already; false, reported, when memory runs out.
bool Sized(std::vector<std::byte>& buffer, std::size_t bytes) {
    if (buffer.size() >= bytes)
        return true;
    try {
        buffer.resize(bytes);
        return true;
    } catch (const std::bad_alloc&) {
        return ReportError(RecordingError::kLowMemory), false;
    }
}

std::int32_t copySubregion(const CopyProgress& progress, const SubregionCopy& copy,
                           CImageContainer& destination, CImageContainer& source) {
    const ImageDimensions dd = destination.GetDimensions();
    const ImageDimensions sd = source.GetDimensions();
    if (!IsValidSubregionCopy(copy, dd, sd))
        return Invalid();

    const SubregionCopy c = ClipSubregionCopy(copy, dd, sd);
    if (std::any_of(c.size.begin(), c.size.end(), [](std::int32_t n) { return n <= 0; }))
        return SubregionCopyResult::kDone;

    // The source line is read in the destination's sample type, which converts it. Into another
    // image with the box's samples side by side, the box's part of a chunk of lines is gathered
    // first and then written into the destination's lines under one hold of its lock; otherwise
    // (the same image, whose lines a copy may read after it wrote them, or samples spread apart)
    // each destination line is read, changed at the box's samples and written back whole. The
    // whole lines are only held when that way is taken.
    const std::int32_t type = dd.GetSampleType(copy.destChannel);
    const auto bytes = static_cast<std::size_t>(SampleTypeToBytes(type));
    enum { X, Y, Z, T };
    const bool bySpans = &destination != &source && c.destStride[X] == 1;
    const std::size_t span = c.size[X] * bytes;
    // The source samples a line needs: up to the last one of the box.
    const std::int64_t sourceCount = std::min<std::int64_t>(
        sd.samples, c.sourceStart[X] + (c.size[X] - std::int64_t{1}) * c.sourceStride[X] + 1);
    const std::int64_t chunkLines = bySpans ? std::min<std::int64_t>(kChunkLines, c.size[Y]) : 1;
    std::vector<std::byte> from;
    std::vector<std::byte> to;
    std::vector<std::byte> spans;
    if (!Sized(spans, static_cast<std::size_t>(chunkLines) * span))
        return 0;
    // The box's samples of the source line just read, side by side at `into`.
    const auto gather = [&](std::byte* into) {
        if (c.sourceStride[X] == 1) {
            std::memcpy(into, from.data() + c.sourceStart[X] * bytes, span);
            return;
        }
        for (std::int64_t i = 0; i < c.size[X]; ++i)
            std::memcpy(into + i * bytes,
                        from.data() + (c.sourceStart[X] + i * c.sourceStride[X]) * bytes, bytes);
    };
    // The destination line read, changed at the box's samples and written back whole.
    const auto writeLine = [&](std::int64_t dt, std::int64_t dz, std::int64_t dy,
                               const std::byte* samples) {
        if (!destination.ReadLine(copy.destChannel, dt, dz, dy, dd.samples, type, to.data()))
            return false;
        if (c.destStride[X] == 1)
            std::memcpy(to.data() + c.destStart[X] * bytes, samples, span);
        else
            for (std::int64_t i = 0; i < c.size[X]; ++i)
                std::memcpy(to.data() + (c.destStart[X] + i * c.destStride[X]) * bytes,
                            samples + i * bytes, bytes);
        return destination.WriteLine(copy.destChannel, dt, dz, dy, dd.samples, type, to.data());
    };
    for (std::int64_t t = 0; t < c.size[T]; ++t) {
        const std::int64_t st = c.sourceStart[T] + t * c.sourceStride[T];
        const std::int64_t dt = c.destStart[T] + t * c.destStride[T];
        progress.At(0, dt);
        for (std::int64_t z = 0; z < c.size[Z]; ++z) {
            const std::int64_t sz = c.sourceStart[Z] + z * c.sourceStride[Z];
            const std::int64_t dz = c.destStart[Z] + z * c.destStride[Z];
            progress.At(1, dz);
            for (std::int64_t y0 = 0; y0 < c.size[Y];) {
                const std::int64_t chunk = std::min<std::int64_t>(chunkLines, c.size[Y] - y0);
                std::int64_t gathered = 0;
                bool stopped = false;
                if (bySpans && ReadSpans(source, copy.sourceChannel, st, sz,
                                         c.sourceStart[Y] + y0 * c.sourceStride[Y],
                                         c.sourceStride[Y], chunk, type, c.sourceStart[X],
                                         c.sourceStride[X], c.size[X], bytes, spans.data())) {
                    // The chunk's lines in one go: the stop is looked at once for them.
                    gathered = chunk;
                    progress.At(2, c.destStart[Y] + (y0 + chunk - 1) * c.destStride[Y]);
                    stopped = progress.Advanced(static_cast<double>(c.size[X]) *
                                                static_cast<double>(chunk));
                } else if (!Sized(from, sd.samples * bytes) ||
                           (!bySpans && !Sized(to, dd.samples * bytes))) {
                    return 0;
                }
                while (gathered < chunk && !stopped) {
                    const std::int64_t y = y0 + gathered;
                    const std::int64_t sy = c.sourceStart[Y] + y * c.sourceStride[Y];
                    progress.At(2, c.destStart[Y] + y * c.destStride[Y]);
                    if (!source.ReadLine(copy.sourceChannel, st, sz, sy, sourceCount, type,
                                         from.data()))
                        return Invalid();
                    std::byte* into = spans.data() + gathered * span;
                    gather(into);
                    ++gathered;
                    if (!bySpans && !writeLine(dt, dz, c.destStart[Y] + y * c.destStride[Y], into))
                        return Invalid();
                    stopped = progress.Advanced(static_cast<double>(c.size[X]));
                }
                const std::int64_t dy0 = c.destStart[Y] + y0 * c.destStride[Y];
                if (bySpans &&
                    !WriteSpans(destination, copy.destChannel, dt, dz, dy0, c.destStride[Y],
                                gathered, type, c.destStart[X] * bytes, span, spans.data())) {
                    if (!Sized(to, dd.samples * bytes))
                        return 0;
                    for (std::int64_t i = 0; i < gathered; ++i)
                        if (!writeLine(dt, dz, dy0 + i * c.destStride[Y], spans.data() + i * span))
                            return Invalid();
                }
                if (stopped)
                    return SubregionCopyResult::kStopped;
                y0 += gathered;
            }
        }
    }
    return SubregionCopyResult::kDone;
}

} // namespace

bool IsValidSubregionCopy(const SubregionCopy& copy, const ImageDimensions& dd,
                          const ImageDimensions& sd) {
    if (!IsValidImageDimensions(dd) || !IsValidImageDimensions(sd) || copy.destChannel < 0 ||
        static_cast<std::uint32_t>(copy.destChannel) >= dd.channels || copy.sourceChannel < 0 ||
        static_cast<std::uint32_t>(copy.sourceChannel) >= sd.channels ||
        !NoneNegative(copy.sourceStart) || !NoneNegative(copy.destStart) ||
        !NoneNegative(copy.sourceStride) || !NoneNegative(copy.destStride))
        return false;
    return !(HasFloatChannel(dd) || HasFloatChannel(sd)) ||
           (AllChannelsFloat(dd) && AllChannelsFloat(sd));
}

std::uint64_t SubregionCopyBytes(const SubregionCopy& copy, const ImageDimensions& destination,
                                 const ImageDimensions& source) {
    const SubregionCopy c = ClipSubregionCopy(copy, destination, source);
    auto bytes =
        static_cast<std::uint64_t>(SampleTypeToBytes(destination.GetSampleType(copy.destChannel)));
    for (const std::int32_t n : c.size)
        bytes *= static_cast<std::uint64_t>(std::max(n, 0));
    return bytes;
}

std::int32_t CopySubregion(CProgressThread& job, const SubregionCopy& copy,
                           CImageContainer& destination, CImageContainer& source) {
    return copySubregion(CopyProgress{&job}, copy, destination, source);
}

std::int32_t CopySubregion(const SubregionCopy& copy, CImageContainer& destination,
                           CImageContainer& source) {
    return copySubregion(CopyProgress{nullptr}, copy, destination, source);
}

} // namespace ostra
