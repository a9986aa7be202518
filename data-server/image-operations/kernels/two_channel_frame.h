// The frame that the ratio and arithmetic kernels share around their formula: the operand
// checks, the path chosen by the three channels' sample types, the extent (every plane, or one
// plane of a preview), and the line loop with its line locks, stop poll, progress and yield.
#pragma once

#include <data-server/image-operations/kernels/image_operand.h>
#include <data-server/image-operations/kernels/kernel_line_loop.h>
#include <data-server/image-operations/kernels/kernel_results.h>
#include <data-server/image-operations/kernels/two_channel_lines.h>

#include <array>
#include <cstdint>
#include <optional>

namespace ostra {

class CProgressThread;

// The destination channel and the two source channels a two-channel kernel works on. The
// operands are the caller's and outlive the call.
struct TwoChannelOperands {
    const ImageOperand& destination;
    std::int32_t destinationChannel;
    const ImageOperand& first;
    std::int32_t firstChannel;
    const ImageOperand& second;
    std::int32_t secondChannel;
};

// The source plane an integer preview is computed from (a parameter block's values).
struct PreviewPlace {
    std::int32_t stack = 0;
    std::int32_t plane = 0;
};

// CheckThreeOperands with the preview flag, and each channel within its operand.
bool AcceptTwoChannelOperands(const TwoChannelOperands& operands, bool preview);

// What a kernel computes: destination stacks and planes 0 .. stacks-1, 0 .. planes-1, each from
// the same source plane, or, for an integer preview, destination stack 0 and plane 0 from the
// preview place lowered to the sources' last stack and plane. No path: nothing.
struct TwoChannelExtent {
    std::optional<TwoChannelPath> path;
    std::uint32_t stacks = 0;
    std::uint32_t planes = 0;
    bool fromPreviewPlace = false;
    std::uint32_t sourceStack = 0;
    std::uint32_t sourcePlane = 0;
};
// Of accepted operands.
TwoChannelExtent PlanTwoChannelExtent(const TwoChannelOperands& operands, bool preview,
                                      PreviewPlace place);

// Computes `formula` over the extent of accepted operands, line by line: a kernel result. A line
// that cannot be had ends it with KernelResult::kInvalid, reported with `lineFailure` (0: not
// reported); a stop request ends it after the line with KernelResult::kStopped; the lines
// written stay.
template <class Formula>
std::int32_t RunTwoChannelFormula(CProgressThread& job, const Formula& formula,
                                  const TwoChannelOperands& operands, bool preview,
                                  PreviewPlace place, ErrorCodeWord lineFailure) {
    const TwoChannelExtent extent = PlanTwoChannelExtent(operands, preview, place);
    if (!extent.path)
        return KernelResult::kDone;
    const TwoChannelPath path = *extent.path;
    const std::uint32_t samples = operands.destination.dimensions.samples;
    const std::uint32_t lines = operands.destination.dimensions.lines;
    const auto into = static_cast<std::uint32_t>(operands.destinationChannel);
    const auto a = static_cast<std::uint32_t>(operands.firstChannel);
    const auto b = static_cast<std::uint32_t>(operands.secondChannel);
    CKernelLineLoop loop(job, lineFailure, samples);
    loop.AtChannel(into);
    for (std::uint32_t t = 0; t < extent.stacks; ++t)
        for (std::uint32_t z = 0; z < extent.planes; ++z) {
            const std::uint32_t st = extent.fromPreviewPlace ? extent.sourceStack : t;
            const std::uint32_t sz = extent.fromPreviewPlace ? extent.sourcePlane : z;
            for (std::uint32_t y = 0; y < lines; ++y) {
                loop.At(t, z, y);
                const std::array<LinePlace, 3> places{
                    LinePlace{&operands.destination, into, t, z, y},
                    LinePlace{&operands.first, a, st, sz, y},
                    LinePlace{&operands.second, b, st, sz, y}};
                const std::int32_t step = loop.Step(places, [&](const CHeldLines& held) {
                    ComputeTwoChannelLine(formula, path, held.Address(0), held.Address(1),
                                          held.Address(2), samples);
                });
                if (step != KernelStep::kGoOn)
                    return step;
            }
        }
    return KernelResult::kDone;
}

} // namespace ostra
