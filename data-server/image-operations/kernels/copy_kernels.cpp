// The channel copy and the image duplicate, line by line through the kernels' line loop.
#include <data-server/image-operations/kernels/copy_kernels.h>

#include <data-server/image-operations/kernels/kernel_errors.h>
#include <data-server/image-operations/kernels/kernel_line_loop.h>
#include <data-server/image-operations/kernels/sample_conversion.h>

#include <data-server/core/error_report.h>

#include <array>

namespace ostra {

namespace {

// Channel numbers arrive signed; a negative one is turned away before the cast to the unsigned
// count's type. With 3 channels, 0 to 2 pass.
bool OperandHasChannel(const ImageOperand& operand, std::int32_t channel) {
    return channel >= 0 && static_cast<std::uint32_t>(channel) < operand.dimensions.channels;
}

// The lookup takes the source type first, the reverse of the parameter order here. Callers check
// both channel numbers beforehand and treat a null result as a refusal.
LineConversion ConversionBetween(const ImageOperand& destination, std::int32_t destinationChannel,
                                 const ImageOperand& source, std::int32_t sourceChannel) {
    return FindLineConversion(source.dimensions.GetSampleType(sourceChannel),
                              destination.dimensions.GetSampleType(destinationChannel));
}

// The lines of one plane of a channel pair, converted.
std::int32_t ConvertChannel(CKernelLineLoop& loop, const ImageOperand& destination,
                            std::uint32_t destinationChannel, const ImageOperand& source,
                            std::uint32_t sourceChannel, LineConversion convert,
                            std::uint32_t stack, std::uint32_t plane) {
    // The destination's extents drive the loop for both images, which is why both callers run
    // CheckTwoOperands before coming here.
    const std::uint32_t samples = destination.dimensions.samples;
    const std::uint32_t lines = destination.dimensions.lines;
    // The header has no increment because a step may cover several lines; y moves on by the count
    // the step reports.
    for (std::uint32_t y = 0; y < lines;) {
        loop.At(stack, plane, y);
        const std::array<LinePlace, 2> places{
            LinePlace{&destination, destinationChannel, stack, plane, y},
            LinePlace{&source, sourceChannel, stack, plane, y}};
        std::uint32_t done = 0;
        // Lines that follow one another in both images are converted as one block.
        const std::int32_t step =
            loop.StepBlock(places, lines - y, done, [&](const CHeldLines& held, std::uint32_t n) {
                // Address 0 is the destination and 1 the source, following the order of `places`.
                // The n lines are converted as one run, so 512 samples and 4 lines make a single
                // call for 2048 samples; widening before the multiplication keeps a large block
                // from wrapping in 32 bits.
                convert(held.Address(0), held.Address(1), std::size_t(samples) * n);
            });
        // A step that ends the loop is handed up unchanged and becomes the kernel's own result;
        // lines converted earlier stay written.
        if (step != KernelStep::kGoOn)
            return step;
        y += done;
    }
    return KernelStep::kGoOn;
}

} // namespace

std::int32_t CopyChannel(CProgressThread& job, const ImageOperand& destination,
                         std::int32_t destinationChannel, const ImageOperand& source,
                         std::int32_t sourceChannel) {
    const ImageDimensions& d = destination.dimensions;
    // The loop object is built ahead of the checks because the refusals go through it, with the
    // error given here.
    CKernelLineLoop loop(job, KernelError::kInvalidImageCopy, d.samples);
    if (!CheckTwoOperands(destination, source) ||
        !OperandHasChannel(destination, destinationChannel) ||
        !OperandHasChannel(source, sourceChannel))
        return loop.Refuse();
    // Sample types belong to a channel, so one conversion serves all its planes. It is looked up
    // only after both channel numbers have passed.
    const LineConversion convert =
        ConversionBetween(destination, destinationChannel, source, sourceChannel);
    if (convert == nullptr)
        return loop.Refuse();
    loop.AtChannel(static_cast<std::uint32_t>(destinationChannel));
    for (std::uint32_t t = 0; t < d.stacks; ++t)
        for (std::uint32_t z = 0; z < d.planes; ++z) {
            const std::int32_t step =
                ConvertChannel(loop, destination, static_cast<std::uint32_t>(destinationChannel),
                               source, static_cast<std::uint32_t>(sourceChannel), convert, t, z);
            if (step != KernelStep::kGoOn)
                return step;
        }
    return KernelResult::kDone;
}

std::int32_t DuplicateImage(CProgressThread& job, const ImageOperand& destination,
                            const ImageOperand& source) {
    const ImageDimensions& d = destination.dimensions;
    CKernelLineLoop loop(job, KernelError::kInvalidImageDuplicate, d.samples);
    if (!CheckTwoOperands(destination, source) || d.channels != source.dimensions.channels)
        return loop.Refuse();
    std::array<LineConversion, 8> converts{};
    // All conversions are found before the first line is converted, so a channel pair without one
    // refuses the whole duplicate instead of leaving it half done.
    for (std::uint32_t c = 0; c < d.channels; ++c) {
        converts[c] = ConversionBetween(destination, static_cast<std::int32_t>(c), source,
                                        static_cast<std::int32_t>(c));
        if (converts[c] == nullptr)
            return loop.Refuse();
    }
    // Channels are innermost: a plane is finished in all its channels before the next begins, so
    // the loop is told the channel anew each time.
    for (std::uint32_t t = 0; t < d.stacks; ++t)
        for (std::uint32_t z = 0; z < d.planes; ++z)
            for (std::uint32_t c = 0; c < d.channels; ++c) {
                loop.AtChannel(c);
                const std::int32_t step =
                    ConvertChannel(loop, destination, c, source, c, converts[c], t, z);
                if (step != KernelStep::kGoOn)
                    return step;
            }
    return KernelResult::kDone;
}

} // namespace ostra
