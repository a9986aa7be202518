// The stretched mixing kernels: output lines (surface rows in vertical stretch, surface columns
// in horizontal stretch) walked by source line and run, each source line read once per slot
// into a two-line cache.
#include <data-server/display/render/stretch_mix_kernels.h>

#include <data-server/display/render/pixel_row_converters.h>
#include <data-server/display/render/row_render_frame.h>
#include <data-server/display/render/stretch_mix_pixels.h>
#include <data-server/display/render/stretch_steps.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace ostra {

namespace {

bool emptyImage(const ImageDimensions& d) {
    return d.stacks == 0 || d.planes == 0 || d.lines == 0 || d.samples == 0;
}

// The n values of one slot along a source line from position `first`, averaged in pairs at
// half size; the last two lines read stay cached.
class SlotLines {
public:
    SlotLines(std::int32_t channel, std::int32_t sampleBytes, std::int64_t count)
        : m_channel(channel), m_bytes(sampleBytes), m_count(count) {
        for (auto& line : m_lines)
            line.values =
                AllocScratchArray<std::uint8_t>(static_cast<std::size_t>(count * sampleBytes));
    }
    bool IsReady() const { return m_lines[0].values && m_lines[1].values; }

    // Null when a paged line cannot be mapped.
    const std::uint8_t* Line(ViewRowFetcher& fetcher, std::int64_t index, bool half) {
        for (const Cached& line : m_lines)
            if (line.index == index)
                return line.values.get();
        Cached& slot = m_lines[m_next];
        m_next ^= 1;
        const std::uint8_t* rows[2] = {};
        if (!fetcher.Fetch(m_channel, static_cast<std::int32_t>(index), rows)) {
            fetcher.Release();
            return nullptr;
        }
        if (!half) {
            std::memcpy(slot.values.get(), rows[0], static_cast<std::size_t>(m_count * m_bytes));
        } else {
            for (std::int64_t k = 0; k < m_count; ++k)
                averagePair(rows[0], k, slot.values.get());
        }
        fetcher.Release();
        slot.index = index;
        return slot.values.get();
    }

private:
    // (a + b) >> 1 of samples 2k and 2k + 1: the 9-bit sum of bytes, the 16-bit sum of words.
    void averagePair(const std::uint8_t* in, std::int64_t k, std::uint8_t* out) const {
        if (m_bytes == 1) {
            out[k] = static_cast<std::uint8_t>((in[2 * k] + in[2 * k + 1]) >> 1);
            return;
        }
        std::uint16_t pair[2] = {};
        std::memcpy(pair, in + 4 * k, 4);
        const auto mean =
            static_cast<std::uint16_t>(static_cast<std::uint16_t>(pair[0] + pair[1]) >> 1);
        std::memcpy(out + 2 * k, &mean, 2);
    }

    struct Cached {
        std::int64_t index = -1;
        ScratchArray<std::uint8_t> values;
    };
    std::int32_t m_channel;
    std::int32_t m_bytes;
    std::int64_t m_count;
    std::array<Cached, 2> m_lines;
    std::size_t m_next = 0;
};

// One walk for both stretch directions. A "line" holds the source values across the stretched
// axis at one index of it; output lines are surface rows or surface columns.
struct LineWalk {
    std::int32_t fetchMode = 0; // the plane mode whose view rows are the lines
    std::int64_t lines = 0;     // source extent of the stretched axis
    std::int64_t across = 0;    // positions of a line (halved at half size)
    bool linesReversed = false; // output index of stretched position p: extent - 1 - p
    bool acrossReversed = false;
    std::int64_t lineOrigin = 0; // surface origin and size along the stretched axis
    std::int64_t lineSpan = 0;
    std::int64_t acrossOrigin = 0;
    std::int64_t acrossSpan = 0;
    std::int64_t lineFirst = 0; // clip: lines [first, last], positions [first, end)
    std::int64_t lineLast = 0;
    std::int64_t clipFirst = 0;
    std::int64_t clipEnd = 0;
    bool columns = false;
};

// The planes whose rows are the columns of another: (h, v) becomes (v, h).
constexpr std::int32_t kTransposed[12] = {3, 6, 9, 0, 7, 10, 1, 4, 11, 2, 5, 8};

bool clearsEmpty(const StretchKernelArguments& a) {
    if (!emptyImage(*a.dimensions) && a.width != 0 && a.height != 0 && a.stride != 0)
        return false;
    if (a.bits != nullptr)
        std::memset(a.bits, 0, static_cast<std::size_t>(a.height) * a.stride);
    return true;
}

bool mixLines(const StretchKernelArguments& a, const LineWalk& w, std::uint32_t step) {
    const ImageDimensions& d = *a.dimensions;
    const std::int64_t outLines = StretchedExtentOf(step, w.lines);
    if (outLines > kMaxStretchedExtent)
        return false;
    // Output indices [a0, a1) across that lie on the surface, in the image and in the clip.
    const std::int64_t a0 = std::max(
        {w.acrossOrigin, std::int64_t{0}, w.acrossReversed ? w.across - w.clipEnd : w.clipFirst});
    const std::int64_t a1 = std::min({w.acrossOrigin + w.acrossSpan, w.across,
                                      w.acrossReversed ? w.across - w.clipFirst : w.clipEnd});
    const std::int64_t n = a1 - a0;
    if (n <= 0 || w.lineLast < w.lineFirst || (a.bytesPerPixel != 3 && a.bytesPerPixel != 4))
        return true;
    const std::int64_t firstPosition = w.acrossReversed ? w.across - a1 : a0;

    RowRenderView view;
    view.planeMode = w.fetchMode;
    view.dimensions = a.dimensions;
    view.channels = a.channels;
    view.stack = static_cast<std::int32_t>(a.timeIndex);
    view.plane = static_cast<std::int32_t>(a.planeIndex);
    view.line = static_cast<std::int32_t>(a.lineIndex);
    view.column = static_cast<std::int32_t>(a.columnIndex);
    RowRenderFrame span;
    const std::int64_t scale = a.halfSize ? 2 : 1;
    span.left = static_cast<std::int32_t>(scale * firstPosition);
    span.visibleRight = static_cast<std::int32_t>(scale * (firstPosition + n));
    ViewRowFetcher fetcher(view, span);
    if (!fetcher.IsReady())
        return false;

    struct Slot {
        std::int32_t bytes;
        const std::uint16_t* table;
        std::unique_ptr<SlotLines> lines;
    };
    std::vector<Slot> slots;
    for (std::uint32_t s = 0; s < a.slotCount; ++s) {
        const std::int32_t channel = a.channelIndex[s];
        const std::int32_t bytes = a.bytesPerSample[s];
        if (channel == -1 || (bytes != 1 && bytes != 2) || a.lookupTables[s] == nullptr ||
            fetcher.SampleBytes(channel, d.GetSampleType(channel)) != bytes)
            continue;
        slots.push_back({bytes, a.lookupTables[s], std::make_unique<SlotLines>(channel, bytes, n)});
        if (!slots.back().lines->IsReady())
            return false;
    }
    ScratchArray<std::uint16_t> sums =
        AllocScratchArray<std::uint16_t>(static_cast<std::size_t>(3 * n));
    ScratchArray<std::uint8_t> column;
    if (w.columns)
        column = AllocScratchArray<std::uint8_t>(static_cast<std::size_t>(3 * n));
    if (!sums || (w.columns && !column))
        return false;

    const std::int64_t bpp = a.bytesPerPixel;
    const bool wide = bpp == 4 && !w.columns;
    for (std::int64_t i = w.lineFirst; i <= w.lineLast; ++i) {
        const std::uint32_t run = StretchRun(step, i, w.lines);
        const std::int64_t start = StretchRunStart(step, i);
        // The last line of the axis or of the clip shows its own values.
        const bool ownValues = i == w.lines - 1 || i == w.lineLast;
        for (std::uint32_t j = 0; j < run; ++j) {
            const std::int64_t v = start + j;
            const std::int64_t at = (w.linesReversed ? outLines - 1 - v : v) - w.lineOrigin;
            if (at < 0 || at >= w.lineSpan)
                continue;
            std::fill_n(sums.get(), 3 * n, std::uint16_t{0});
            for (Slot& slot : slots) {
                const std::uint8_t* lineA = slot.lines->Line(fetcher, i, a.halfSize);
                const std::uint8_t* lineB =
                    ownValues ? lineA : slot.lines->Line(fetcher, i + 1, a.halfSize);
                if (lineA == nullptr || lineB == nullptr)
                    return false;
                const std::uint32_t weight = ownValues ? 0 : RunLineWeight(j, run);
                if (slot.bytes == 1)
                    MixLinesRgb8(sums.get(), lineA, lineB, slot.table, weight, n);
                else
                    MixLinesRgb12(sums.get(), lineA, lineB, slot.table, weight, n);
            }
            const std::int64_t first = a0 - w.acrossOrigin;
            std::uint8_t* out = w.columns ? column.get() : a.bits + at * a.stride + first * bpp;
            if (w.acrossReversed)
                (wide ? WordRgbToPixels32Reversed
                      : WordRgbToPixels24Reversed)(out, sums.get() + 3 * n, n);
            else
                (wide ? WordRgbToPixels32 : WordRgbToPixels24)(out, sums.get(), n);
            if (a.outputPalette != nullptr)
                (wide ? MapPixelComponents32 : MapPixelComponents24)(out, out, a.outputPalette, n);
            if (w.columns) {
                for (std::int64_t k = 0; k < n; ++k)
                    std::memcpy(a.bits + (first + k) * a.stride + at * bpp, out + 3 * k, 3);
            }
        }
    }
    return true;
}

std::int64_t halved(std::int32_t value, bool half) {
    return half ? value >> 1 : value;
}

} // namespace

bool StretchMixVertical(const StretchKernelArguments& a) {
    if (clearsEmpty(a))
        return true;
    StretchSource source;
    if (!GetStretchSourceV(source, static_cast<std::int32_t>(a.planeMode), *a.dimensions,
                           a.reverseX, a.reverseY, a.reverseZ, a.reverseT, a.halfSize))
        return false;
    const std::optional<std::uint32_t> step = StretchStepOf(a.scale);
    if (!step)
        return false;
    LineWalk w;
    w.fetchMode = static_cast<std::int32_t>(a.planeMode);
    w.lines = source.height;
    w.across = source.width;
    w.linesReversed = !source.verticalFlag;
    w.acrossReversed = source.horizontalReversed;
    w.lineOrigin = a.originY;
    w.lineSpan = a.height;
    w.acrossOrigin = a.originX;
    w.acrossSpan = a.width;
    w.lineLast = w.lines - 1;
    w.clipEnd = w.across;
    if (a.clip != nullptr) {
        w.lineFirst = std::max(a.clip->top, 0);
        w.lineLast = std::min<std::int64_t>(a.clip->bottom, w.lineLast);
        w.clipFirst = std::max<std::int64_t>(halved(a.clip->left, a.halfSize), 0);
        w.clipEnd = std::min(halved(a.clip->right, a.halfSize), w.across);
    }
    return mixLines(a, w, *step);
}

bool StretchMixColumns(const StretchKernelArguments& a) {
    if (clearsEmpty(a))
        return true;
    StretchSource source;
    if (!GetStretchSourceH(source, static_cast<std::int32_t>(a.planeMode), *a.dimensions,
                           a.reverseX, a.reverseY, a.reverseZ, a.reverseT, a.halfSize))
        return false;
    const std::optional<std::uint32_t> step = StretchStepOf(a.scale);
    if (!step)
        return false;
    LineWalk w;
    w.fetchMode = kTransposed[a.planeMode];
    w.lines = source.width;
    w.across = source.height;
    w.linesReversed = source.horizontalReversed;
    w.acrossReversed = !source.verticalFlag;
    w.lineOrigin = a.originX;
    w.lineSpan = a.width;
    w.acrossOrigin = a.originY;
    w.acrossSpan = a.height;
    w.lineLast = w.lines - 1;
    w.clipEnd = w.across;
    w.columns = true;
    if (a.clip != nullptr) {
        w.lineFirst = std::max(a.clip->left, 0);
        w.lineLast = std::min<std::int64_t>(a.clip->right, w.lineLast);
        w.clipFirst = std::max<std::int64_t>(halved(a.clip->top, a.halfSize), 0);
        w.clipEnd = std::min(halved(a.clip->bottom, a.halfSize), w.across);
    }
    return mixLines(a, w, *step);
}

bool StretchMixHorizontal(const StretchKernelArguments& a) {
    return StretchMixColumns(a);
}

} // namespace ostra
