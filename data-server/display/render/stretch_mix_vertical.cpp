// The vertically stretched mixing kernel: output rows walked by source line and run, each
// source line read once per slot into a two-line cache.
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

// Paints a stretched image by going through the source lines in the clip and, for each, the output
// rows of its run. Each output row is a fresh set of colour sums: every usable slot adds its blend
// of line i and line i + 1, then the sums become pixels and pass through the optional palette. The
// slots share one fetcher, but each keeps its own two-line cache, so the rows of a run cost no
// further reads. The walk must go up through the source lines, because the cache replaces its
// older line.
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
        // The values are copied out before Release, so a cached line does not depend on the
        // fetched rows staying mapped. The failure path releases as well and leaves the entry's
        // index unchanged.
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
        // The pair is copied out because a line of words may start at an odd address. 12-bit data
        // cannot wrap here: 4095 + 4095 = 8190, halved to 4095.
        std::uint16_t pair[2] = {};
        std::memcpy(pair, in + 4 * k, 4);
        const auto mean =
            static_cast<std::uint16_t>(static_cast<std::uint16_t>(pair[0] + pair[1]) >> 1);
        std::memcpy(out + 2 * k, &mean, 2);
    }

    struct Cached {
        // No source line has index -1, so an unfilled entry never matches.
        std::int64_t index = -1;
        ScratchArray<std::uint8_t> values;
    };
    std::int32_t m_channel;
    std::int32_t m_bytes;
    std::int64_t m_count;
    std::array<Cached, 2> m_lines;
    std::size_t m_next = 0;
};

} // namespace

// Returns false when the view, the scale, the memory or a line is unavailable; rows painted before
// a failed read stay painted. Having nothing to draw is a success.
bool StretchMixVertical(const StretchKernelArguments& a) {
    const ImageDimensions& d = *a.dimensions;
    if (emptyImage(d) || a.width == 0 || a.height == 0 || a.stride == 0) {
        if (a.bits != nullptr)
            std::memset(a.bits, 0, static_cast<std::size_t>(a.height) * a.stride);
        return true;
    }
    StretchSource source;
    if (!GetStretchSourceV(source, static_cast<std::int32_t>(a.planeMode), d, a.reverseX,
                           a.reverseY, a.reverseZ, a.reverseT, a.halfSize))
        return false;
    const std::optional<std::uint32_t> step = StretchStepOf(a.scale);
    if (!step)
        return false;
    const std::int64_t outWidth = source.width;
    const std::int64_t outHeight = StretchedExtentOf(*step, source.height);
    if (outHeight > kMaxStretchedExtent)
        return false;

    // Source ranges: [first, end) across, [first, last] down.
    std::int64_t clipFirst = 0;
    std::int64_t clipEnd = outWidth;
    std::int64_t lineFirst = 0;
    std::int64_t lineLast = source.height - 1;
    if (a.clip != nullptr) {
        // Half size halves only the horizontal axis here, so left and right are shifted while top
        // and bottom stay in full source lines. Right is exclusive and bottom inclusive.
        const std::int32_t shift = a.halfSize ? 1 : 0;
        clipFirst = std::max<std::int64_t>(a.clip->left >> shift, 0);
        clipEnd = std::min<std::int64_t>(a.clip->right >> shift, outWidth);
        lineFirst = std::max<std::int64_t>(a.clip->top, 0);
        lineLast = std::min<std::int64_t>(a.clip->bottom, lineLast);
    }
    // Output columns [x0, x1) inside the surface, the image and the clip.
    const std::int64_t left = a.originX;
    const std::int64_t right = left + a.width;
    // With a reversed axis the clip is mirrored into output columns. For a width of 10 and a clip
    // of [2, 5), the output columns are [5, 8), and firstPosition below becomes 10 - 8 = 2, the
    // lowest source position needed.
    const std::int64_t x0 = std::max(
        {left, std::int64_t{0}, source.horizontalReversed ? outWidth - clipEnd : clipFirst});
    const std::int64_t x1 =
        std::min({right, outWidth, source.horizontalReversed ? outWidth - clipFirst : clipEnd});
    const std::int64_t n = x1 - x0;
    if (n <= 0 || lineLast < lineFirst || (a.bytesPerPixel != 3 && a.bytesPerPixel != 4))
        return true;
    const std::int64_t firstPosition = source.horizontalReversed ? outWidth - x1 : x0;

    RowRenderView view;
    view.planeMode = static_cast<std::int32_t>(a.planeMode);
    view.dimensions = a.dimensions;
    view.channels = a.channels;
    view.stack = static_cast<std::int32_t>(a.timeIndex);
    view.plane = static_cast<std::int32_t>(a.planeIndex);
    view.line = static_cast<std::int32_t>(a.lineIndex);
    view.column = static_cast<std::int32_t>(a.columnIndex);
    RowRenderFrame span;
    const std::int64_t scale = a.halfSize ? 2 : 1;
    // The fetched span is in unhalved samples: at half size, n output pixels need 2n samples from
    // twice the first position.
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
        // A slot that cannot be drawn is left out instead of failing the whole picture. The stated
        // sample size must match the fetcher's, since SlotLines copies and averages by that size.
        if (channel == -1 || (bytes != 1 && bytes != 2) || a.lookupTables[s] == nullptr ||
            fetcher.SampleBytes(channel, d.GetSampleType(channel)) != bytes)
            continue;
        slots.push_back({bytes, a.lookupTables[s], std::make_unique<SlotLines>(channel, bytes, n)});
        if (!slots.back().lines->IsReady())
            return false;
    }
    ScratchArray<std::uint16_t> sums =
        AllocScratchArray<std::uint16_t>(static_cast<std::size_t>(3 * n));
    if (!sums)
        return false;

    const std::int64_t bpp = a.bytesPerPixel;
    const bool wide = bpp == 4;
    for (std::int64_t i = lineFirst; i <= lineLast; ++i) {
        // At a step of 0x20000, three lines start at rows 0, 2 and 4 with runs of 2, 2 and 1, five
        // rows in all. Below a scale of 1 some runs are 0, and those lines are never read.
        const std::uint32_t run = StretchRun(*step, i, source.height);
        const std::int64_t start = StretchRunStart(*step, i);
        // The last line of the axis or of the clip shows its own values.
        const bool ownValues = i == source.height - 1 || i == lineLast;
        for (std::uint32_t j = 0; j < run; ++j) {
            const std::int64_t v = start + j;
            const std::int64_t y = (source.verticalFlag ? v : outHeight - 1 - v) - a.originY;
            // Tested before any line is requested, so rows off the surface cost no reads.
            if (y < 0 || y >= a.height)
                continue;
            // The mixing calls add to the sums, so the previous row must be cleared first. Without
            // any usable slot the row is still written, from zero sums.
            std::fill_n(sums.get(), 3 * n, std::uint16_t{0});
            for (Slot& slot : slots) {
                const std::uint8_t* lineA = slot.lines->Line(fetcher, i, a.halfSize);
                const std::uint8_t* lineB =
                    ownValues ? lineA : slot.lines->Line(fetcher, i + 1, a.halfSize);
                if (lineA == nullptr || lineB == nullptr)
                    return false;
                // A run of 4 gives weights 0, 64, 128 and 192. The last line has no usable
                // successor, so it keeps weight 0 against itself and repeats unchanged if the clip
                // ends inside the image.
                const std::uint32_t weight = ownValues ? 0 : RunLineWeight(j, run);
                if (slot.bytes == 1)
                    MixLinesRgb8(sums.get(), lineA, lineB, slot.table, weight, n);
                else
                    MixLinesRgb12(sums.get(), lineA, lineB, slot.table, weight, n);
            }
            std::uint8_t* out = a.bits + y * a.stride + (x0 - left) * bpp;
            if (source.horizontalReversed)
                (wide ? WordRgbToPixels32Reversed
                      : WordRgbToPixels24Reversed)(out, sums.get() + 3 * n, n);
            else
                (wide ? WordRgbToPixels32 : WordRgbToPixels24)(out, sums.get(), n);
            // The palette works in place on the finished pixels, after all slots are summed, so it
            // maps the mixed colour and not the single channels.
            if (a.outputPalette != nullptr)
                (wide ? MapPixelComponents32 : MapPixelComponents24)(out, out, a.outputPalette, n);
        }
    }
    return true;
}

} // namespace ostra
