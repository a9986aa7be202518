// The channel shift, line by line through the kernels' line loop.
#include <data-server/image-operations/kernels/channel_shift.h>

#include <data-server/image-operations/kernels/kernel_errors.h>
#include <data-server/image-operations/kernels/kernel_line_loop.h>
#include <data-server/image-operations/kernels/sample_conversion.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace ostra {

namespace {

// What the lines of a plane share: the counts worked on and one channel's conversion.
struct ShiftPlan {
    // Both counts are the smaller of the two images' counts, so an index below them is valid in
    // source and destination alike.
    std::uint32_t lines = 0;
    std::uint32_t samples = 0;
    std::int64_t shiftX = 0; // within -samples .. samples
    // Not clamped like shiftX: a distance beyond the plane only makes SourceLineInside false for
    // every line, which then gets zeros.
    std::int64_t shiftY = 0;
    bool inPlace = false; // the destination is the source image
};

// Source and destination sizes are kept apart because the two images may hold a channel in
// different sample types.
struct ChannelLine {
    std::uint32_t channel = 0;
    LineConversion convert = nullptr;
    std::size_t sourceBytes = 0; // per sample
    std::size_t destinationBytes = 0;
    // Taken from each image's own line length, not from the common sample count, so that stepping
    // through a block stays right when one image is wider.
    std::size_t sourceStride = 0; // bytes of a whole line
    std::size_t destinationStride = 0;
    bool shifted = false;
};

// Destination line `to` from source line `from` moved by `shiftX` samples, 0 shifted in.
void ShiftLine(const ChannelLine& c, std::int64_t shiftX, std::uint32_t samples, std::byte* to,
               const std::byte* from) {
    // For 10 samples and a shift of 3, 7 are kept and 3 become zero. Shift +3 fills samples 0..6
    // from source 3..9 and clears 7..9; shift -3 clears 0..2 and fills 3..9 from source 0..6.
    const auto kept = static_cast<std::size_t>(
        samples - std::min<std::int64_t>(samples, shiftX < 0 ? -shiftX : shiftX));
    const std::size_t zeros = samples - kept;
    if (shiftX >= 0) {
        // The source offset stays within the line only because the plan's shiftX is clamped to the
        // sample count; at the full count nothing is converted.
        c.convert(to, from + std::size_t(shiftX) * c.sourceBytes, kept);
        std::memset(to + kept * c.destinationBytes, 0, zeros * c.destinationBytes);
    } else {
        std::memset(to, 0, zeros * c.destinationBytes);
        c.convert(to + zeros * c.destinationBytes, from, kept);
    }
}

bool SourceLineInside(const ShiftPlan& plan, std::uint32_t y) {
    const std::int64_t from = std::int64_t(y) + plan.shiftY;
    return from >= 0 && from < std::int64_t(plan.lines);
}

// The lines of one plane of one channel. Lines whose source is outside the plane are zero-filled
// without reading the source. In place, the lines go in the order that reads every source line
// before it is written (last to first for a shift upwards) and each through a scratch line.
std::int32_t ShiftPlane(CKernelLineLoop& loop, const ShiftPlan& plan, const ChannelLine& c,
                        const ImageOperand& destination, std::uint32_t destinationStack,
                        std::uint32_t destinationPlane, const ImageOperand& source,
                        std::uint32_t sourceStack, std::uint32_t sourcePlane,
                        std::vector<std::byte>& scratch) {
    const std::int64_t shiftX = c.shifted ? plan.shiftX : 0;
    const std::int64_t shiftY = c.shifted ? plan.shiftY : 0;
    // A copy of the plan with this channel's own shifts, so that an unshifted channel finds a
    // source for every line and is copied straight.
    const ShiftPlan lines{plan.lines, plan.samples, shiftX, shiftY, plan.inPlace};
    // Handles up to `most` lines from y on and tells through `done` how many the caller may move
    // on by. It picks fill or copy from line y alone, so the lines of one call must all be of the
    // same kind.
    const auto step = [&](std::uint32_t y, std::uint32_t most, std::uint32_t& done) {
        loop.At(destinationStack, destinationPlane, y);
        const LinePlace to{&destination, c.channel, destinationStack, destinationPlane, y};
        if (!SourceLineInside(lines, y)) {
            const std::array<LinePlace, 1> places{to};
            return loop.StepBlock(places, most, done, [&](const CHeldLines& held, std::uint32_t n) {
                std::memset(held.Address(0), 0, c.destinationStride * n);
            });
        }
        // The narrowing is valid only after the check above has ruled out negative and too large
        // line numbers.
        const auto fromLine = static_cast<std::uint32_t>(std::int64_t(y) + shiftY);
        const std::array<LinePlace, 2> places{
            to, LinePlace{&source, c.channel, sourceStack, sourcePlane, fromLine}};
        if (plan.inPlace) {
            done = 1;
            return loop.Step(places, [&](const CHeldLines& held) {
                // With shiftY = 0 source and destination are the same line. Shifting by -1
                // directly would write sample 1 from sample 0 and could then read the new sample 1
                // for sample 2; the copy keeps the old values.
                std::memcpy(scratch.data(), held.Address(1),
                            std::size_t(plan.samples) * c.sourceBytes);
                ShiftLine(c, shiftX, plan.samples, held.Address(0), scratch.data());
            });
        }
        return loop.StepBlock(places, most, done, [&](const CHeldLines& held, std::uint32_t n) {
            for (std::uint32_t i = 0; i < n; ++i)
                ShiftLine(c, shiftX, plan.samples, held.Address(0) + i * c.destinationStride,
                          held.Address(1) + i * c.sourceStride);
        });
    };
    // The run of lines from y on whose sources are all inside, or all outside, the plane.
    const auto runFrom = [&](std::uint32_t y) {
        // With 10 lines and shiftY = 3 the runs are 7 copied lines from 0 and 3 cleared ones from
        // 7. A run is at least one line long.
        const bool inside = SourceLineInside(lines, y);
        std::uint32_t end = y + 1;
        while (end < plan.lines && SourceLineInside(lines, end) == inside)
            ++end;
        return end - y;
    };
    if (plan.inPlace && shiftY < 0) {
        for (std::uint32_t y = plan.lines; y-- > 0;) {
            std::uint32_t done = 0;
            const std::int32_t result = step(y, 1, done);
            if (result != KernelStep::kGoOn)
                return result;
        }
        return KernelStep::kGoOn;
    }
    for (std::uint32_t y = 0; y < plan.lines;) {
        std::uint32_t done = 0;
        // In place, a copying step sets `done` to 1 whatever the run's length, so those lines
        // still go one by one.
        const std::int32_t result = step(y, runFrom(y), done);
        if (result != KernelStep::kGoOn)
            return result;
        y += done;
    }
    return KernelStep::kGoOn;
}

// Index 12 of 5 gives 4, and a negative index gives 0. The count must be at least 1, or the
// clamp's bounds would cross.
std::uint32_t LastIndexAtMost(std::int32_t index, std::uint32_t count) {
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(index, 0, std::int64_t(count) - 1));
}

} // namespace

// Works out one plan for the image and one entry per channel, then runs ShiftPlane for each
// channel of each plane. Only what both images have in common is worked on.
std::int32_t ShiftChannels(const ChannelShift& shift, CProgressThread& job, bool preview,
                           const ImageOperand& destination, const ImageOperand& source) {
    const ImageDimensions& d = destination.dimensions;
    const ImageDimensions& s = source.dimensions;
    CKernelLineLoop loop(job, KernelError::kInvalidPlaneShift, d.samples);
    if (!IsUsableOperand(destination) || !IsUsableOperand(source))
        return loop.Refuse();
    ShiftPlan plan;
    plan.lines = std::min(d.lines, s.lines);
    plan.samples = std::min(d.samples, s.samples);
    plan.shiftX = std::clamp<std::int64_t>(shift.shiftX, -std::int64_t(plan.samples),
                                           std::int64_t(plan.samples));
    plan.shiftY = shift.shiftY;
    // A shared table means both operands are one image, which calls for the careful line order and
    // the scratch line.
    plan.inPlace = destination.table == source.table;
    const std::uint32_t channels = std::min(d.channels, s.channels);
    std::vector<ChannelLine> lines(channels);
    for (std::uint32_t c = 0; c < channels; ++c) {
        ChannelLine& line = lines[c];
        line.channel = c;
        line.convert = FindLineConversion(s.GetSampleType(c), d.GetSampleType(c));
        // All conversions are looked up before the first line is written, so a channel without one
        // refuses the whole job with the destination untouched.
        if (line.convert == nullptr)
            return loop.Refuse();
        line.sourceBytes = static_cast<std::size_t>(s.GetBytesPerSample(c));
        line.destinationBytes = static_cast<std::size_t>(d.GetBytesPerSample(c));
        line.sourceStride = std::size_t(s.samples) * line.sourceBytes;
        line.destinationStride = std::size_t(d.samples) * line.destinationBytes;
        // A mask of 5 moves channels 0 and 2 and copies channel 1. Channels from 32 on have no bit
        // and are copied; testing c first keeps the bit shift in range.
        line.shifted = c < 32 && ((shift.shiftedChannels >> c) & 1u) != 0;
    }
    // Room for 4 bytes per sample, which a source sample must not exceed; needed in place only.
    std::vector<std::byte> scratch(plan.inPlace ? std::size_t(plan.samples) * 4 : 0);
    const auto plane = [&](std::uint32_t toStack, std::uint32_t toPlane, std::uint32_t fromStack,
                           std::uint32_t fromPlane) {
        for (const ChannelLine& line : lines) {
            loop.AtChannel(line.channel);
            const std::int32_t result = ShiftPlane(loop, plan, line, destination, toStack, toPlane,
                                                   source, fromStack, fromPlane, scratch);
            if (result != KernelStep::kGoOn)
                return result;
        }
        return KernelStep::kGoOn;
    };
    if (preview) {
        // A preview always lands in the destination's first plane, whichever source plane is
        // chosen.
        const std::int32_t result = plane(0, 0, LastIndexAtMost(shift.previewStack, s.stacks),
                                          LastIndexAtMost(shift.previewPlane, s.planes));
        // Going on after the last line means the job is done; any other result is passed up as it
        // is.
        return result == KernelStep::kGoOn ? KernelResult::kDone : result;
    }
    const std::uint32_t stacks = std::min(d.stacks, s.stacks);
    const std::uint32_t planes = std::min(d.planes, s.planes);
    for (std::uint32_t t = 0; t < stacks; ++t)
        for (std::uint32_t z = 0; z < planes; ++z) {
            // The first result other than going on ends the job, and planes already written stay
            // as they are.
            const std::int32_t result = plane(t, z, t, z);
            if (result != KernelStep::kGoOn)
                return result;
        }
    return KernelResult::kDone;
}

} // namespace ostra
