// Slice extraction: the range of planes and stacks, the result's size, and the copy line by line
// through the kernels' line loop.
#include <data-server/image-operations/kernels/slice_extraction.h>

#include <data-server/image-operations/kernels/kernel_errors.h>
#include <data-server/image-operations/kernels/kernel_line_loop.h>
#include <data-server/image-operations/kernels/sample_conversion.h>

#include <data-server/core/error_report.h>

#include <algorithm>
#include <array>
#include <vector>

namespace ostra {

namespace {

// The count of first, first + step, ... up to last: at least 1 (a range given backwards takes its
// first index alone).
std::int64_t Taken(std::int64_t first, std::int64_t last, std::int64_t step) {
    // From 2 to 9 by 3 gives 10 / 3 = 3, the indices 2, 5 and 8. From 5 back to 2 by 1 gives -2,
    // raised to 1. The step must be above 0, which SliceRangeOf checks before calling.
    return std::max<std::int64_t>(1, (last + step - first) / step);
}

// Compared as signed 64-bit values, so the -1 that comes from a first index of 0 is refused rather
// than read as a huge unsigned number.
bool Inside(std::int64_t index, std::uint32_t count) {
    return index >= 0 && index < std::int64_t(count);
}

bool RefuseSubset() {
    (void)ReportError(KernelError::kInvalidSubsetExtraction);
    return false;
}

std::int32_t ResultType(std::int32_t sourceType, bool force8Bit) {
    return force8Bit && sourceType == SampleType::k12Bit ? SampleType::k8Bit : sourceType;
}

} // namespace

SliceRange SliceRangeOf(const SliceExtraction& block, const ImageDimensions& source) {
    SliceRange r;
    // The range counts from 1 and the current plane from 0, so only the former is lowered; it is
    // widened first so that the subtraction cannot overflow. A forced plane is both first and
    // last, which makes the count 1 whatever the step.
    r.firstPlane = block.forceCurrentZ ? block.currentZ : std::int64_t(block.firstZ) - 1;
    r.lastPlane = block.forceCurrentZ ? block.currentZ : std::int64_t(block.lastZ) - 1;
    r.firstStack = block.forceCurrentTime ? block.currentTime : std::int64_t(block.firstTime) - 1;
    r.lastStack = block.forceCurrentTime ? block.currentTime : std::int64_t(block.lastTime) - 1;
    r.planeStep = block.everyNthZ;
    r.stackStep = block.everyNthTime;
    // Checking both ends covers the indices between them. The steps must be positive even when a
    // single plane or stack is forced, and the last index must lie inside even if the step skips
    // it.
    r.valid = r.planeStep > 0 && r.stackStep > 0 && Inside(r.firstPlane, source.planes) &&
              Inside(r.lastPlane, source.planes) && Inside(r.firstStack, source.stacks) &&
              Inside(r.lastStack, source.stacks);
    // An invalid range keeps counts of 0, and the division by the step is never reached.
    if (r.valid) {
        r.planes = Taken(r.firstPlane, r.lastPlane, r.planeStep);
        r.stacks = Taken(r.firstStack, r.lastStack, r.stackStep);
    }
    return r;
}

bool GetExtractSlicesDimensions(ImageDimensions& result, const SliceExtraction& block,
                                const ImageDimensions& source, bool /*timeSeries*/) {
    if (!IsValidImageDimensions(source))
        return RefuseSubset();
    const SliceRange range = SliceRangeOf(block, source);
    if (!range.valid)
        return RefuseSubset();
    // Written only after the checks, so a refusal leaves the caller's result as it was.
    result = source;
    result.planes = static_cast<std::uint32_t>(range.planes);
    result.stacks = static_cast<std::uint32_t>(range.stacks);
    result.sampleTypes.resize(source.channels);
    for (std::uint32_t c = 0; c < source.channels; ++c)
        result.sampleTypes[c] = ResultType(source.GetSampleType(c), block.force8Bit);
    return true;
}

std::int32_t ExtractSlices(const SliceExtraction& block, CProgressThread& job,
                           const ImageOperand& destination, const ImageOperand& source) {
    const ImageDimensions& d = destination.dimensions;
    const ImageDimensions& s = source.dimensions;
    // Built before the checks because the refusals go through it.
    CKernelLineLoop loop(job, KernelError::kInvalidSubsetExtraction, d.samples);
    if (!IsValidImageDimensions(d) || !IsValidImageDimensions(s))
        return loop.Refuse();
    if (destination.table == nullptr || source.table == nullptr)
        return KernelResult::kFailed;
    // Lines are converted whole with one sample count for both sides, so these sizes must match
    // exactly, whereas the destination may have more planes and stacks than the range fills.
    if (d.lines != s.lines || d.samples != s.samples || d.channels != s.channels)
        return loop.Refuse();
    const SliceRange range = SliceRangeOf(block, s);
    if (!range.valid || range.planes > d.planes || range.stacks > d.stacks)
        return loop.Refuse();
    // All conversions are looked up before the first line is copied, so an unsupported channel
    // pair is refused with the destination untouched. The destination's own sample types decide
    // the conversion; force8Bit is not consulted here.
    std::vector<LineConversion> converts(d.channels);
    for (std::uint32_t c = 0; c < d.channels; ++c) {
        converts[c] = FindLineConversion(s.GetSampleType(c), d.GetSampleType(c));
        if (converts[c] == nullptr)
            return loop.Refuse();
    }
    for (std::int64_t k = 0; k < range.stacks; ++k)
        for (std::int64_t l = 0; l < range.planes; ++l) {
            const auto toStack = static_cast<std::uint32_t>(k);
            const auto toPlane = static_cast<std::uint32_t>(l);
            // The destination is filled without gaps while the source index advances by the step:
            // with firstPlane 2 and planeStep 3, destination plane 1 comes from source plane 5.
            const auto fromStack =
                static_cast<std::uint32_t>(range.firstStack + k * range.stackStep);
            const auto fromPlane =
                static_cast<std::uint32_t>(range.firstPlane + l * range.planeStep);
            for (std::uint32_t c = 0; c < d.channels; ++c) {
                loop.AtChannel(c);
                // No increment here: y advances by the number of lines each step reports as done.
                for (std::uint32_t y = 0; y < d.lines;) {
                    loop.At(toStack, toPlane, y);
                    // The order matters: place 0 is the destination and place 1 the source,
                    // matching held.Address(0) and held.Address(1) below.
                    const std::array<LinePlace, 2> places{
                        LinePlace{&destination, c, toStack, toPlane, y},
                        LinePlace{&source, c, fromStack, fromPlane, y}};
                    std::uint32_t done = 0;
                    const std::int32_t step = loop.StepBlock(
                        places, d.lines - y, done, [&](const CHeldLines& held, std::uint32_t n) {
                            // The n lines are converted as a single run of samples from one
                            // address on each side.
                            converts[c](held.Address(0), held.Address(1),
                                        std::size_t(d.samples) * n);
                        });
                    // Ends the whole extraction with the loop's own result; lines already
                    // converted stay in the destination.
                    if (step != KernelStep::kGoOn)
                        return step;
                    y += done;
                }
            }
        }
    return KernelResult::kDone;
}

} // namespace ostra
