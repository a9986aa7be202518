// Region extraction: the result's size and the masked copy line by line through the kernels'
// line loop.
#include <data-server/image-operations/kernels/region_extraction.h>

#include <data-server/image-operations/kernels/kernel_errors.h>
#include <data-server/image-operations/kernels/kernel_line_loop.h>
#include <data-server/image-operations/kernels/masked_copy.h>

#include <data-server/core/error_report.h>

#include <array>

namespace ostra {

namespace {

using MaskedLineCopy = void (*)(std::byte* destination, const std::byte* source,
                                const std::uint8_t* mask, std::size_t count);

// These three give the typed copies one byte-pointer signature, so that a channel's copy can be
// picked as a function pointer. The count n is in samples, not bytes.
void Copy8(std::byte* to, const std::byte* from, const std::uint8_t* mask, std::size_t n) {
    MaskedCopy8(reinterpret_cast<std::uint8_t*>(to), reinterpret_cast<const std::uint8_t*>(from),
                mask, n);
}
void Copy16(std::byte* to, const std::byte* from, const std::uint8_t* mask, std::size_t n) {
    MaskedCopy16(reinterpret_cast<std::uint16_t*>(to), reinterpret_cast<const std::uint16_t*>(from),
                 mask, n);
}
void Copy32(std::byte* to, const std::byte* from, const std::uint8_t* mask, std::size_t n) {
    MaskedCopy32(reinterpret_cast<std::uint32_t*>(to), reinterpret_cast<const std::uint32_t*>(from),
                 mask, n);
}

// The copy of a channel type; null for a type the extraction leaves alone.
MaskedLineCopy CopyOfType(std::int32_t type) {
    switch (type) {
    case SampleType::k8Bit:
        return Copy8;
    // 12-bit samples move as whole 16-bit words.
    case SampleType::k12Bit:
        return Copy16;
    case SampleType::kFloat:
        return Copy32;
    default:
        return nullptr;
    }
}

// Widened before the subtraction, so corners far apart cannot overflow 32 bits. A right edge left
// of the left one gives a negative width, which LiesIn turns down.
std::int64_t Width(const MaskedRegion& m) {
    return std::int64_t(m.right) - m.left;
}
std::int64_t Height(const MaskedRegion& m) {
    return std::int64_t(m.bottom) - m.top;
}

// A non-empty rectangle within the source's lines and samples.
bool LiesIn(const MaskedRegion& m, const ImageDimensions& source) {
    // The edges are exclusive, so right may equal the source's samples. The comparison is made in
    // signed 64 bits, so no negative edge turns into a large unsigned one.
    return Width(m) > 0 && Height(m) > 0 && m.left >= 0 && m.top >= 0 &&
           m.right <= std::int64_t(source.samples) && m.bottom <= std::int64_t(source.lines);
}

bool RefuseCutStack() {
    (void)ReportError(KernelError::kInvalidCutStack);
    return false;
}

} // namespace

std::int64_t MaskedRegionRowBytes(std::int64_t width) {
    // Adding 31 bits before the shift and clearing the low two bits rounds up to four bytes: width
    // 32 gives 63 >> 3 = 7, cut to 4, and width 33 gives 64 >> 3 = 8.
    return width > 0 ? ((width + 31) >> 3) & ~std::int64_t{3} : 0;
}

bool GetExtractRegionDimensions(ImageDimensions& result, const MaskedRegion& mask,
                                const ImageDimensions& source) {
    // The result is written only after both checks, so a refusal leaves it as it was.
    if (!IsValidImageDimensions(source) || !LiesIn(mask, source))
        return RefuseCutStack();
    result = source;
    result.samples = static_cast<std::uint32_t>(Width(mask));
    result.lines = static_cast<std::uint32_t>(Height(mask));
    return true;
}

std::int32_t ExtractRegion(const MaskedRegion& mask, CProgressThread& job,
                           const ImageOperand& destination, const ImageOperand& source) {
    const ImageDimensions& d = destination.dimensions;
    const ImageDimensions& s = source.dimensions;
    // Made before the checks because Refuse, which reports for them, belongs to it. It takes no
    // line until the first Step. Each finished line counts d.samples units.
    CKernelLineLoop loop(job, KernelError::kInvalidCutStack, d.samples);
    if (!IsValidImageDimensions(d) || !IsValidImageDimensions(s))
        return loop.Refuse();
    if (destination.table == nullptr || source.table == nullptr)
        return KernelResult::kFailed;
    const std::int64_t rowBytes = MaskedRegionRowBytes(Width(mask));
    // LiesIn comes first, so the sizes after it are positive. A rectangle 33 wide and 10 high
    // needs 8 * 10 = 80 mask bytes.
    if (!LiesIn(mask, s) || std::int64_t(mask.bits.size()) < rowBytes * Height(mask) ||
        d.samples != Width(mask) || d.lines != Height(mask) || d.planes != s.planes ||
        d.stacks != s.stacks || d.channels != s.channels)
        return loop.Refuse();
    // The channel counts are equal by now, so c is a valid index in both images.
    for (std::uint32_t c = 0; c < d.channels; ++c)
        if (d.GetSampleType(c) != s.GetSampleType(c))
            return loop.Refuse();
    // LiesIn has ruled out negative edges, so these casts keep the values.
    const auto left = static_cast<std::size_t>(mask.left);
    const auto top = static_cast<std::uint32_t>(mask.top);
    for (std::uint32_t t = 0; t < d.stacks; ++t)
        for (std::uint32_t z = 0; z < d.planes; ++z)
            for (std::uint32_t c = 0; c < d.channels; ++c) {
                const MaskedLineCopy copy = CopyOfType(d.GetSampleType(c));
                // A skipped channel keeps the destination's samples, and its lines add nothing to
                // the progress.
                if (copy == nullptr)
                    continue;
                loop.AtChannel(c);
                const auto bytes = static_cast<std::size_t>(d.GetBytesPerSample(c));
                for (std::uint32_t k = 0; k < d.lines; ++k) {
                    loop.At(t, z, k);
                    // The destination comes first because the loop holds the first place writable.
                    // Its line k pairs with source line top + k.
                    const std::array<LinePlace, 2> places{LinePlace{&destination, c, t, z, k},
                                                          LinePlace{&source, c, t, z, top + k}};
                    // The rows start again at 0 for each channel and plane, so one mask serves
                    // them all.
                    const std::uint8_t* row = mask.bits.data() + std::size_t(rowBytes) * k;
                    const std::int32_t step = loop.Step(places, [&](const CHeldLines& held) {
                        // Only the source is shifted, since mask bit 0 already stands for sample
                        // left. The offset is in bytes: left = 10 at two bytes a sample skips 20.
                        copy(held.Address(0), held.Address(1) + left * bytes, row, d.samples);
                    });
                    // A stop or a line that cannot be had ends all the loops at once, with the
                    // lines copied before it left in place.
                    if (step != KernelStep::kGoOn)
                        return step;
                }
            }
    return KernelResult::kDone;
}

} // namespace ostra
