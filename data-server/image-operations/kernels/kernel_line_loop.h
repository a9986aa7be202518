// CKernelLineLoop: what every image-operation kernel does around one line of its result. For
// each destination line it sets the job's current indices, takes the destination line (writable)
// and its source lines, transforms, polls the stop request, advances the progress by the line's
// units and gives the lines back. A paged line is mapped in a window of its own only while it is
// worked on.
//
// The images' locks are held over a run of lines (at most kHoldLines lines or kHoldBytes bytes),
// then let go, the progress of the run added and the processor yielded, so that a window drawing
// the image waits a fraction of a millisecond at most. A run starts only while each image still
// has the table and dimensions its operand was taken with, so that an image reallocated between
// runs (a scan into it, a channel grown by another operation) ends the kernel instead of being
// written past; within a run the locks keep the images as they are.
#pragma once

#include <data-server/core/error_code.h>
#include <data-server/image-operations/kernels/image_operand.h>
#include <data-server/image-operations/kernels/kernel_results.h>
#include <data-server/recording/image_container.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace ostra {

class CProgressThread;

// One line of an operand: channel, stack, plane and line.
struct LinePlace {
    const ImageOperand* operand = nullptr;
    std::uint32_t channel = 0;
    std::uint32_t stack = 0;
    std::uint32_t plane = 0;
    std::uint32_t line = 0;
};

// The lines of one step: the first writable, the others read-only; at most three (a destination
// and two sources).
class CHeldLines {
public:
    static constexpr std::size_t kMaxLines = 3;

    CHeldLines() = default;
    CHeldLines(const CHeldLines&) = delete;
    CHeldLines& operator=(const CHeldLines&) = delete;
    ~CHeldLines() { Release(); }

    // With the images' locks held, `count` lines from each place's line on (which follow one
    // another: ContiguousLines): false, with nothing held, when they cannot be had (an index out
    // of range, a window not mapped).
    bool Take(std::span<const LinePlace> places, std::uint32_t count = 1);
    std::byte* Address(std::size_t i) const { return m_lines[i].address; }
    // How many lines, at most `most`, from each place's line on follow one another in its image,
    // in memory or in its paged file: 0 when a place is out of its image.
    static std::uint32_t ContiguousLines(std::span<const LinePlace> places, std::uint32_t most);
    // The bytes of one line of every place together.
    static std::uint64_t LineBytes(std::span<const LinePlace> places);
    void Release();

private:
    std::array<CImageContainer::LineRef, kMaxLines> m_lines{};
    std::size_t m_count = 0;
};

namespace KernelStep {
inline constexpr std::int32_t kGoOn = 1;
} // namespace KernelStep

class CKernelLineLoop {
public:
    static constexpr std::uint32_t kHoldLines = 256;
    static constexpr std::uint64_t kHoldBytes = std::uint64_t{1} << 20;

    // `invalid`: the report of a line that cannot be had (the operation's invalid-parameter
    // message; 0 for none); `unitsPerLine`: how far a finished line advances the progress.
    CKernelLineLoop(CProgressThread& job, ErrorCodeWord invalid, double unitsPerLine);
    CKernelLineLoop(const CKernelLineLoop&) = delete;
    CKernelLineLoop& operator=(const CKernelLineLoop&) = delete;
    // Lets the images go.
    ~CKernelLineLoop();

    // The job's current indices.
    void At(std::uint32_t stack, std::uint32_t plane, std::uint32_t line);
    void AtChannel(std::uint32_t channel);

    // One line: `transform` receives the held lines (the destination's first). KernelStep::kGoOn
    // to go on, KernelResult::kStopped on a stop request (the line is written), or
    // KernelResult::kInvalid, reported, when a line cannot be had.
    template <class Transform>
    std::int32_t Step(std::span<const LinePlace> places, Transform&& transform) {
        CHeldLines lines;
        if (!Hold(places) || !lines.Take(places))
            return Refuse();
        transform(lines);
        return Finish(places, lines, 1);
    }

    // A block of up to `most` lines from the places' lines on, for transforms that treat each
    // sample alone: as many lines as follow one another in memory in every operand (one for a
    // paged image) within the run's limits, moved as one block. `transform` receives the held
    // first lines and the number of lines, which `done` returns; the results as Step's, the
    // stop being looked at after the block.
    template <class Transform>
    std::int32_t StepBlock(std::span<const LinePlace> places, std::uint32_t most,
                           std::uint32_t& done, Transform&& transform) {
        CHeldLines lines;
        if (!Hold(places))
            return Refuse();
        done = CHeldLines::ContiguousLines(places, BlockLimit(places, most));
        if (done == 0 || !lines.Take(places, done))
            return Refuse();
        transform(lines, done);
        return Finish(places, lines, done);
    }

    // Reports the invalid-parameter message, when there is one: KernelResult::kInvalid.
    std::int32_t Refuse();

private:
    // The locks of the steps' images held, taken in the order of the images' addresses so that
    // two kernels working crosswise on the same images never wait for each other.
    bool Hold(std::span<const LinePlace> places);
    void LetGo();
    // The lines a block may take within the run's limits, at least 1.
    std::uint32_t BlockLimit(std::span<const LinePlace> places, std::uint32_t most) const;
    std::int32_t Finish(std::span<const LinePlace> places, CHeldLines& lines, std::uint32_t count);

    CProgressThread& m_job;
    ErrorCodeWord m_invalid;
    double m_unitsPerLine;
    std::array<CImageContainer*, CHeldLines::kMaxLines> m_held{};
    std::size_t m_heldCount = 0;
    // The operands of the steps in the run, in step order: a step of the same ones goes on in it.
    std::array<const ImageOperand*, CHeldLines::kMaxLines> m_operands{};
    std::size_t m_operandCount = 0;
    double m_pendingUnits = 0.0; // of the lines finished in the run
    std::uint32_t m_heldLines = 0;
    std::uint64_t m_heldBytes = 0;
    std::int64_t m_stack = -1;
    std::int64_t m_plane = -1;
};

} // namespace ostra
