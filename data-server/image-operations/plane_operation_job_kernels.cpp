// The channel shift, the interpolation and the two extractions as the job runs them: their blocks
// and preview flag, the extractions' result size and what they take of the source's geometry.
#include <data-server/image-operations/plane_operation_job_kernels.h>

#include <data-server/image-operations/image_operation_job.h>
#include <data-server/image-operations/kernels/image_operand.h>
#include <data-server/image-operations/operation_parameters.h>
#include <data-server/image-operations/region_extract_parameters.h>

#include <data-server/display/time_stamps_and_events.h>
#include <data-server/recording/image_container.h>

#include <algorithm>
#include <vector>

namespace ostra {

namespace {

// Both the result's size and its geometry ask this one test, so SlicesDimensions and
// SlicesGeometry agree on whether a selection of stacks applies to the source.
bool IsTimeSeries(const CImageContainer& image) {
    return image.m_scanType == 3 || image.m_scanType == 5;
}

// The signature is that of the kernel table's run entry, so the second source is accepted and left
// unused. The block is converted anew on each run.
std::int32_t RunShift(CImageOperationJob& job, CImageContainer& destination,
                      CImageContainer& source, CImageContainer* /*secondSource*/) {
    return ShiftChannels(ChannelShiftOf(job.ChannelShift), job, job.Target.Preview != 0,
                         OperandOf(destination), OperandOf(source));
}

// The interpolation made here reads its levels out of job.Interpolate while the kernel runs, so
// that block has to stay unchanged until the call returns.
std::int32_t RunInterpolation(CImageOperationJob& job, CImageContainer& destination,
                              CImageContainer& source, CImageContainer* /*secondSource*/) {
    return InterpolateContrastBrightness(ContrastInterpolationOf(job.Interpolate), job,
                                         job.Target.Preview != 0, OperandOf(destination),
                                         OperandOf(source));
}

// The selection comes from the same conversion SlicesDimensions uses; a change to one has to reach
// the other, or the destination's size no longer matches what is written into it.
std::int32_t RunSlices(CImageOperationJob& job, CImageContainer& destination,
                       CImageContainer& source, CImageContainer* /*secondSource*/) {
    return ExtractSlices(SliceExtractionOf(job.GalleryExtract), job, OperandOf(destination),
                         OperandOf(source));
}

// The region handed over only views the mask bits in job.RegionExtract; setting or releasing that
// mask during the run would leave the kernel with a dangling span.
std::int32_t RunRegion(CImageOperationJob& job, CImageContainer& destination,
                       CImageContainer& source, CImageContainer* /*secondSource*/) {
    return ExtractRegion(MaskedRegionOf(job.RegionExtract), job, OperandOf(destination),
                         OperandOf(source));
}

bool SlicesDimensions(const CImageOperationJob& job, CImageContainer& source,
                      ImageDimensions& result) {
    return GetExtractSlicesDimensions(result, SliceExtractionOf(job.GalleryExtract),
                                      source.GetDimensions(), IsTimeSeries(source));
}

// Sized from the same rectangle that RunRegion extracts, and without regard to time, since a
// region is cut from the lines and samples alone.
bool RegionDimensions(const CImageOperationJob& job, CImageContainer& source,
                      ImageDimensions& result) {
    return GetExtractRegionDimensions(result, MaskedRegionOf(job.RegionExtract),
                                      source.GetDimensions());
}

// After the source's geometry was taken: the planes' spacing and position and the time interval
// follow the planes and stacks taken; a new recording gets the stamps of the stacks taken.
void SlicesGeometry(const CImageOperationJob& job, CImageContainer& destination,
                    CImageContainer& source) {
    const GalleryExtractParameters& p = job.GalleryExtract;
    const ImageDimensions s = source.GetDimensions();
    // Spacing and origin are read into locals before anything is set, so the results stay right
    // when destination and source are the same container.
    double vx = 0, vy = 0, vz = 0;
    source.GetVoxelSize(vx, vy, vz);
    double ox = 0, oy = 0, oz = 0;
    source.GetOrigin(ox, oy, oz);
    // A source with a single plane has no choice of planes, so its spacing and origin stay as
    // taken over.
    if (s.planes > 1) {
        // CurrentZ counts from 0 while FirstZ counts from 1. With a spacing of 0.5 and an origin
        // of 10, CurrentZ = 4 and FirstZ = 5 both give 4 x 0.5 + 10 = 12, the same plane.
        if (p.ForceCurrentZ != 0) {
            destination.SetOrigin(ox, oy, p.CurrentZ * vz + oz);
        } else {
            // Taking every second plane at a spacing of 0.5 leaves planes 1.0 apart.
            destination.SetVoxelSize(vx, vy, vz * p.EveryNthZ);
            destination.SetOrigin(ox, oy, (p.FirstZ - 1) * vz + oz);
        }
    }
    // Every third stack of a series with an interval of 2 gives an interval of 6. A single forced
    // stack has no successor, so its interval is left alone.
    if (IsTimeSeries(source) && s.stacks > 1 && p.ForceCurrentTime == 0)
        destination.SetTimeInterval(source.GetTimeInterval() * p.EveryNthTime);
    // Past this point only stamps are copied, which needs a destination of its own.
    if (job.Target.DestinationMode == 0 || &destination == &source)
        return;
    // The forced stack is a range of one, already counted from 0. FirstTime and LastTime count
    // from 1, so stacks 3 to 9 by 2 are copied as 2 to 8 by 2; the step is raised to at least 1.
    // The outcome of the copy is not passed on.
    if (p.ForceCurrentTime != 0)
        (void)destination.GetTimeStamps().CopyRange(source.GetTimeStamps(), p.CurrentTime,
                                                    p.CurrentTime, 1);
    else
        (void)destination.GetTimeStamps().CopyRange(source.GetTimeStamps(), p.FirstTime - 1,
                                                    p.LastTime - 1, std::max(1, p.EveryNthTime));
}

// After the source's geometry was taken: the origin moves by the offset of the region's centre
// from the image's centre, and the result keeps every stamp.
void RegionGeometry(const CImageOperationJob& job, CImageContainer& destination,
                    CImageContainer& source) {
    MaskRect r;
    job.RegionExtract.GetRect(r);
    const ImageDimensions s = source.GetDimensions();
    double vx = 0, vy = 0, vz = 0;
    source.GetVoxelSize(vx, vy, vz);
    double ox = 0, oy = 0, oz = 0;
    source.GetOrigin(ox, oy, oz);
    // Twice the region's centre minus twice the image's, halved: columns 100 to 200 of 512 give
    // (300 - 512) / 2 = -106, which is 150 - 256. Working in double keeps half pixels and negative
    // offsets.
    const double dx = (double(r.left) + double(r.right) - double(s.samples)) / 2.0;
    const double dy = (double(r.top) + double(r.bottom) - double(s.lines)) / 2.0;
    destination.SetOrigin(ox + dx * vx, oy + dy * vy, oz);
    // A region covers all stacks, so the whole range of stamps is asked for; copying a container's
    // stamps onto themselves is skipped.
    if (&destination != &source)
        (void)destination.GetTimeStamps().CopyRange(source.GetTimeStamps(), 0, -1, 1);
}

} // namespace

// Relies on the four types being consecutive, with the channel shift lowest and the region
// extraction highest. A type inserted between them would be accepted here but get no kernel below.
bool IsPlaneOperationType(std::int32_t type) {
    return type >= OpChannelShift && type <= OpExtractRegions;
}

ImageOperationKernel FindPlaneOperationJobKernel(std::int32_t type) {
    ImageOperationKernel kernel;
    switch (type) {
    case OpChannelShift:
        // Only the run is set for the shift and the interpolation; the hooks for size and geometry
        // keep their default values, and only the two extractions fill them.
        kernel.run = RunShift;
        break;
    case OpInterpolateContrastBrightness:
        kernel.run = RunInterpolation;
        break;
    case OpExtractSlices:
        kernel.resultDimensions = SlicesDimensions;
        kernel.adjustGeometry = SlicesGeometry;
        kernel.run = RunSlices;
        break;
    case OpExtractRegions:
        kernel.resultDimensions = RegionDimensions;
        kernel.adjustGeometry = RegionGeometry;
        kernel.run = RunRegion;
        break;
    default:
        break;
    }
    return kernel;
}

// The per-channel flags become one bit each: channels 0 and 2 in use give the mask 5.
ChannelShift ChannelShiftOf(const ChannelShiftParameters& block) {
    ChannelShift shift;
    shift.shiftX = block.ShiftX;
    shift.shiftY = block.ShiftY;
    // Images hold at most eight channels; the flags beyond NumberChannels do not count.
    for (std::int32_t c = 0; c < 32; ++c)
        if (block.GetUseChannel(c) != 0)
            shift.shiftedChannels |= 1u << c;
    shift.previewPlane = block.PreviewPlane;
    shift.previewStack = block.PreviewStack;
    return shift;
}

ContrastInterpolation ContrastInterpolationOf(const InterpolateParameters& block) {
    ContrastInterpolation interpolation;
    // The levels are looked up when the kernel asks for them, not copied here; the lambda holds a
    // reference to the block.
    interpolation.levels = [&block](std::int32_t channel, std::int32_t position) {
        return ChannelLevels{block.GetContrast(channel, position),
                             block.GetBrightness(channel, position)};
    };
    interpolation.previewPlane = block.PreviewPlane;
    interpolation.previewStack = block.PreviewStack;
    return interpolation;
}

// The numbers pass unconverted, so FirstTime and FirstZ still count from 1 and CurrentTime and
// CurrentZ from 0, as SlicesGeometry reads them too.
SliceExtraction SliceExtractionOf(const GalleryExtractParameters& block) {
    SliceExtraction slices;
    slices.firstTime = block.FirstTime;
    slices.lastTime = block.LastTime;
    slices.firstZ = block.FirstZ;
    slices.lastZ = block.LastZ;
    slices.everyNthTime = block.EveryNthTime;
    slices.everyNthZ = block.EveryNthZ;
    slices.forceCurrentTime = block.ForceCurrentTime != 0;
    slices.forceCurrentZ = block.ForceCurrentZ != 0;
    slices.currentTime = block.CurrentTime;
    slices.currentZ = block.CurrentZ;
    slices.force8Bit = block.Force8Bit != 0;
    return slices;
}

MaskedRegion MaskedRegionOf(const RegionExtractParameters& block) {
    MaskRect r;
    block.GetRect(r);
    // The bits are a view of the block's own storage, valid until its next Set or Release.
    return MaskedRegion{r.left, r.top, r.right, r.bottom, block.Bits()};
}

bool ClipRegionMask(RegionExtractParameters& out, std::span<const std::uint8_t> bits,
                    const MaskRect& rect, std::uint32_t samples, std::uint32_t lines) {
    // Emptying first lets each early return below leave `out` empty. For the same reason `bits`
    // must not be a view of the mask held in `out`.
    out.Release();
    // 64-bit differences, since the span between two 32-bit edges can exceed 32 bits.
    const std::int64_t width = std::int64_t(rect.right) - rect.left;
    const std::int64_t height = std::int64_t(rect.bottom) - rect.top;
    if (width <= 0 || height <= 0)
        return false;
    // Rows are stepped by the width of the uncut rectangle, as the incoming bits are laid out that
    // way.
    const std::int64_t rowBytes = RegionExtractParameters::RowBytes(width);
    if (std::int64_t(bits.size()) < rowBytes * height)
        return false;
    const std::int64_t left = std::max<std::int64_t>(rect.left, 0);
    const std::int64_t top = std::max<std::int64_t>(rect.top, 0);
    const std::int64_t right = std::min<std::int64_t>(rect.right, samples);
    const std::int64_t bottom = std::min<std::int64_t>(rect.bottom, lines);
    if (right <= left || bottom <= top)
        return false;
    // The cut rows have their own, possibly shorter, length. The buffer starts at zero, so only
    // set bits need writing and the padding stays clear.
    const std::int64_t clippedRowBytes = RegionExtractParameters::RowBytes(right - left);
    std::vector<std::uint8_t> clipped(std::size_t(clippedRowBytes * (bottom - top)), 0);
    bool any = false;
    for (std::int64_t y = top; y < bottom; ++y) {
        const std::uint8_t* from = bits.data() + (y - rect.top) * rowBytes;
        std::uint8_t* to = clipped.data() + (y - top) * clippedRowBytes;
        for (std::int64_t x = left; x < right; ++x) {
            // The bit moves with the left edge: with rect.left = -5 and the cut starting at 0,
            // pixel 3 is read from bit 8 (byte 1, bit 0) and written to bit 3 of byte 0.
            const std::int64_t i = x - rect.left;
            if ((from[i / 8] >> (i % 8)) & 1u) {
                const std::int64_t j = x - left;
                to[j / 8] = static_cast<std::uint8_t>(to[j / 8] | (1u << (j % 8)));
                any = true;
            }
        }
    }
    // A mask without a set bit never reaches Set, so `out` stays empty. The casts lose nothing,
    // because the cut edges lie between 0 and the rectangle's own 32-bit edges.
    return any && out.Set(clipped, std::int32_t(left), std::int32_t(top), std::int32_t(right),
                          std::int32_t(bottom));
}

} // namespace ostra
