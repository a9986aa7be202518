// The interpolated contrast and brightness: the tables of a plane position, and the planes mapped
// through them line by line through the kernels' line loop.
#include <data-server/image-operations/kernels/contrast_interpolation.h>

#include <data-server/image-operations/kernels/kernel_errors.h>
#include <data-server/image-operations/kernels/kernel_line_loop.h>
#include <data-server/image-operations/kernels/table_lookup.h>

#include <data-server/core/error_report.h>

#include <algorithm>
#include <array>
#include <new>

namespace ostra {

namespace {

// Maps image planes through lookup tables that are rebuilt per plane, because contrast and
// brightness vary with the source plane's index. InterpolateContrastBrightness checks both
// operands and the sample types once, then calls InterpolatePlane plane by plane, or once for a
// preview. InterpolatePlane gets its tables from BuildInterpolatedLuts and hands runs of lines
// from the line loop to MapSamples; the tables are freed when it returns. The first plane that
// does not finish ends the walk, and what was written before it stays.
constexpr std::size_t kChannelEntries = kLookupEntries + kLookupPadding;

// The sample value itself is the table index, so only the two integer types qualify. FillTable
// takes whatever is not 8-bit for 12-bit, which is why its caller tests the types first.
bool IsTableType(std::int32_t type) {
    return type == SampleType::k8Bit || type == SampleType::k12Bit;
}

// Truncated toward zero and held to 0 .. most; not a number gives 0.
std::uint16_t HeldEntry(double value, double most) {
    // The negated form catches not-a-number, for which the comparison is false; value <= 0.0 would
    // let it reach the cast below, where the conversion to an integer is undefined.
    if (!(value > 0.0))
        return 0;
    if (value >= most)
        return static_cast<std::uint16_t>(most);
    return static_cast<std::uint16_t>(value);
}

void FillTable(std::span<std::uint16_t> table, ChannelLevels levels, bool eightBitDestination,
               bool eightBitSource) {
    const double k = levels.contrast;
    const double b = levels.brightness;
    // Contrast 0.5 gives gain 1, 0.75 gives 2 and 0 gives 0.5. The limit keeps contrast 1 from
    // dividing by zero; just below it the gain is about 100, above it the table is practically a
    // step.
    const double g = k > 0.995 ? 10000.0 : 0.5 / (1.0 - k);
    const std::uint32_t entries = eightBitSource ? 256 : 4096;
    if (eightBitDestination) {
        // The second term keeps the middle value 128 in place whatever the gain. With contrast
        // 0.75 and brightness 0.5, g = 2 and o = -128, so 64 maps to 0, 128 to 128, and 200 to
        // 272, held to 255.
        const double o = (b - 0.5) * 512.0 + (1.0 - g) * 128.0;
        // Sixteen neighbouring 12-bit values share one result because v / 16 is taken before the
        // gain: 2048 to 2063 all count as 128, so both source types follow the same curve.
        for (std::uint32_t v = 0; v < entries; ++v)
            table[v] = HeldEntry(o + double(eightBitSource ? v : v / 16) * g, 255.0);
    } else {
        // The fixed middle is 2048 here. An 8-bit source is scaled by 16 first, so at gain 1 and
        // brightness 0.5 its 255 becomes 4080, not 4095.
        const double o = (b - 0.5) * 4096.0 + (1.0 - g) * 2048.0;
        for (std::uint32_t v = 0; v < entries; ++v)
            table[v] = HeldEntry(o + double(eightBitSource ? 16 * v : v) * g, 4095.0);
    }
}

// One line of samples through its channel's table, chosen by the channel's two types.
void MapSamples(bool eightBitDestination, bool eightBitSource, const std::uint16_t* table,
                std::byte* to, const std::byte* from, std::size_t n) {
    // The four views are casts of two addresses; the flags decide which pair is read and must
    // match the stored types. n counts samples, not bytes.
    auto* to8 = reinterpret_cast<std::uint8_t*>(to);
    auto* to16 = reinterpret_cast<std::uint16_t*>(to);
    const auto* from8 = reinterpret_cast<const std::uint8_t*>(from);
    const auto* from16 = reinterpret_cast<const std::uint16_t*>(from);
    if (eightBitDestination)
        eightBitSource ? LookupEightFromEight(to8, from8, table, n)
                       : LookupEightFromTwelve(to8, from16, table, n);
    else
        eightBitSource ? LookupTwelveFromEight(to16, from8, table, n)
                       : LookupTwelveFromTwelve(to16, from16, table, n);
}

bool InRange(std::int32_t index, std::uint32_t count) {
    return index >= 0 && static_cast<std::uint32_t>(index) < count;
}

} // namespace

// One zeroed block serves all channels, so entries that FillTable leaves out, such as those above
// 255 for an 8-bit source, stay 0. The allocation may throw; BuildInterpolatedLuts catches it.
InterpolatedLuts::InterpolatedLuts(std::uint32_t channels)
    : m_channels(channels), m_entries(std::size_t(channels) * kChannelEntries, 0) {}

// c must be below the channel count, since subspan does not check it. The span includes the
// padding and is valid only while this object lives.
std::span<std::uint16_t> InterpolatedLuts::Channel(std::uint32_t c) {
    return std::span<std::uint16_t>(m_entries).subspan(std::size_t(c) * kChannelEntries,
                                                       kChannelEntries);
}

std::span<const std::uint16_t> InterpolatedLuts::Channel(std::uint32_t c) const {
    return std::span<const std::uint16_t>(m_entries).subspan(std::size_t(c) * kChannelEntries,
                                                             kChannelEntries);
}

std::unique_ptr<InterpolatedLuts> BuildInterpolatedLuts(const ContrastInterpolation& block,
                                                        std::int32_t position,
                                                        const ImageDimensions& destination,
                                                        const ImageDimensions& source) {
    const std::uint32_t channels = std::min(destination.channels, source.channels);
    std::unique_ptr<InterpolatedLuts> luts;
    try {
        luts = std::make_unique<InterpolatedLuts>(channels);
    } catch (const std::bad_alloc&) {
        // InterpolatePlane reports any null as low memory; the type check in
        // InterpolateContrastBrightness rules out the other cause beforehand.
        return nullptr;
    }
    for (std::uint32_t c = 0; c < channels; ++c) {
        const std::int32_t to = destination.GetSampleType(c);
        const std::int32_t from = source.GetSampleType(c);
        if (!IsTableType(to) || !IsTableType(from))
            return nullptr;
        // An empty function would throw when called; the default levels of 0.5 and 0.5 stand in
        // and give gain 1 and offset 0, a table that only converts between the types.
        const ChannelLevels levels =
            block.levels ? block.levels(static_cast<std::int32_t>(c), position) : ChannelLevels{};
        FillTable(luts->Channel(c), levels, to == SampleType::k8Bit, from == SampleType::k8Bit);
    }
    return luts;
}

std::int32_t InterpolatePlane(const ContrastInterpolation& block, CProgressThread& job,
                              std::uint32_t destinationStack, std::uint32_t destinationPlane,
                              const ImageOperand& destination, std::uint32_t sourceStack,
                              std::uint32_t sourcePlane, const ImageOperand& source) {
    const ImageDimensions& d = destination.dimensions;
    const ImageDimensions& s = source.dimensions;
    // Only the part common to both images is mapped; destination lines, samples and channels
    // beyond it keep their content.
    const std::uint32_t lines = std::min(d.lines, s.lines);
    const std::uint32_t channels = std::min(d.channels, s.channels);
    const std::uint32_t samples = std::min(d.samples, s.samples);
    const std::unique_ptr<InterpolatedLuts> luts =
        BuildInterpolatedLuts(block, static_cast<std::int32_t>(sourcePlane), d, s);
    if (luts == nullptr) {
        (void)ReportError(KernelError::kLowMemory);
        return KernelResult::kFailed;
    }
    // A line of every channel advances the progress by the destination's samples of a line.
    const double unitsPerLine =
        lines != 0 && channels != 0 ? double(d.lines) * d.samples / lines / channels : 0.0;
    // A finished plane adds destination lines x samples in total, whichever image is smaller: 512
    // x 512 with 256 common lines and 2 channels gives 512 per line and channel, 262144 in all.
    CKernelLineLoop loop(job, 0, unitsPerLine);
    for (std::uint32_t c = 0; c < channels; ++c) {
        loop.AtChannel(c);
        const bool eightBitDestination = d.GetSampleType(c) == SampleType::k8Bit;
        const bool eightBitSource = s.GetSampleType(c) == SampleType::k8Bit;
        const std::uint16_t* table = luts->Channel(c).data();
        const std::size_t toStride = std::size_t(d.samples) * d.GetBytesPerSample(c);
        const std::size_t fromStride = std::size_t(s.samples) * s.GetBytesPerSample(c);
        // Lines of equal length that follow one another in both images are mapped as one run.
        const bool wholeBlocks = d.samples == s.samples;
        // The loop has no increment of its own: y moves by the number of lines that StepBlock
        // reports in done.
        for (std::uint32_t y = 0; y < lines;) {
            loop.At(destinationStack, destinationPlane, y);
            const std::array<LinePlace, 2> places{
                LinePlace{&destination, c, destinationStack, destinationPlane, y},
                LinePlace{&source, c, sourceStack, sourcePlane, y}};
            std::uint32_t done = 0;
            const std::int32_t step = loop.StepBlock(
                places, wholeBlocks ? lines - y : 1, done,
                [&](const CHeldLines& held, std::uint32_t n) {
                    if (wholeBlocks) {
                        MapSamples(eightBitDestination, eightBitSource, table, held.Address(0),
                                   held.Address(1), std::size_t(samples) * n);
                        return;
                    }
                    for (std::uint32_t i = 0; i < n; ++i)
                        MapSamples(eightBitDestination, eightBitSource, table,
                                   held.Address(0) + i * toStride, held.Address(1) + i * fromStride,
                                   samples);
                });
            if (step != KernelStep::kGoOn)
                return step;
            y += done;
        }
    }
    return KernelResult::kDone;
}

std::int32_t InterpolateContrastBrightness(const ContrastInterpolation& block, CProgressThread& job,
                                           bool preview, const ImageOperand& destination,
                                           const ImageOperand& source) {
    const ImageDimensions& d = destination.dimensions;
    const ImageDimensions& s = source.dimensions;
    const auto refuse = [] {
        (void)ReportError(KernelError::kInvalidInterpolation);
        return KernelResult::kInvalid;
    };
    if (!IsUsableOperand(destination) || !IsUsableOperand(source) || d.channels != s.channels)
        return refuse();
    for (std::uint32_t c = 0; c < d.channels; ++c)
        if (!IsTableType(d.GetSampleType(c)) || !IsTableType(s.GetSampleType(c)))
            return refuse();
    // Folds results other than done and stopped into kFailed, so a line that could not be had
    // comes out as 0 and not as the -2 of InterpolatePlane.
    const auto finished = [](std::int32_t result) {
        if (result == KernelResult::kStopped)
            return KernelResult::kStopped;
        return result == KernelResult::kDone ? KernelResult::kDone : KernelResult::kFailed;
    };
    if (preview) {
        if (!InRange(block.previewPlane, s.planes) || !InRange(block.previewStack, s.stacks))
            return refuse();
        return finished(InterpolatePlane(block, job, 0, 0, destination,
                                         static_cast<std::uint32_t>(block.previewStack),
                                         static_cast<std::uint32_t>(block.previewPlane), source));
    }
    const std::uint32_t stacks = std::min(d.stacks, s.stacks);
    const std::uint32_t planes = std::min(d.planes, s.planes);
    for (std::uint32_t t = 0; t < stacks; ++t)
        for (std::uint32_t z = 0; z < planes; ++z) {
            const std::int32_t result =
                finished(InterpolatePlane(block, job, t, z, destination, t, z, source));
            if (result != KernelResult::kDone)
                return result;
        }
    return KernelResult::kDone;
}

} // namespace ostra
