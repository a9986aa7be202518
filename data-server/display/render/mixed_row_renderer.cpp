// The mixed colour row renderer: per row, each channel's kernel composes into the surface or
// a scratch row, then the palette or the copy finishes it.
#include <data-server/display/render/mixed_row_renderer.h>

#include <data-server/display/render/colour_mix_kernels.h>
#include <data-server/display/render/pixel_row_converters.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace ostra {

namespace {

// Pictures larger than this do not stay in the caches until they are shown: their rows are
// written past them, which also spares reading each line of the surface before writing it.
constexpr std::int64_t kStreamedPictureBytes = std::int64_t{8} << 20;

// Rows whose drawn channels are all 8-bit are mixed in one pass through their tables split
// into planes, each channel's row fetched into a slot of its own and read where it lies. The
// pass composes a row in registers and writes each pixel once, through the output palette when
// there is one, so it writes straight into the surface row, scratch composition or not.
class OnePassMix {
public:
    // The drawn channels when every one of them is 8-bit; none otherwise.
    static std::vector<const MixChannel*> DrawnChannels(const RowRenderView& view,
                                                        std::span<const MixChannel> channels) {
        std::vector<const MixChannel*> drawn;
        for (const MixChannel& c : channels) {
            const std::int32_t bytes = DrawnSampleBytes(view, c.channel, c.sampleType);
            if (bytes == 0 || c.colourTable == nullptr)
                continue;
            if (bytes != 1)
                return {};
            drawn.push_back(&c);
        }
        return drawn;
    }

    OnePassMix(std::vector<const MixChannel*> drawn, const ByteMixShape& shape, std::int64_t count,
               const std::uint8_t* outputPalette)
        : m_drawn(std::move(drawn)), m_planes(m_drawn.size()), m_rows(m_drawn.size()),
          m_shape(shape), m_count(count) {
        for (std::size_t i = 0; i < m_drawn.size(); ++i) {
            SplitColourTable(m_drawn[i]->colourTable, m_planes[i]);
            m_rows[i] = {nullptr, nullptr, m_drawn[i]->colourTable, &m_planes[i]};
        }
        if (outputPalette != nullptr && IsUsed()) {
            m_palette = std::make_unique<ColourTablePlanes>();
            SplitColourTable(outputPalette, *m_palette);
            m_shape.palette = m_palette.get();
        }
    }

    bool IsUsed() const { return !m_drawn.empty(); }
    std::size_t Slots() const { return m_drawn.size(); }

    // False when a channel's row cannot be fetched; the channels fetched before are mixed.
    bool MixRow(ViewRowFetcher& fetcher, std::int32_t r, std::uint8_t* destination) {
        for (std::size_t i = 0; i < m_drawn.size(); ++i) {
            const std::uint8_t* rows[2] = {};
            if (!fetcher.Fetch(m_drawn[i]->channel, r, rows, i)) {
                MixByteChannels(m_shape, destination, std::span(m_rows).first(i), m_count);
                return false;
            }
            m_rows[i].samples = rows[0];
            m_rows[i].secondSamples = rows[1];
        }
        MixByteChannels(m_shape, destination, m_rows, m_count);
        return true;
    }

private:
    std::vector<const MixChannel*> m_drawn;
    std::vector<ColourTablePlanes> m_planes;
    std::vector<ByteChannelRow> m_rows; // the samples of the row being mixed
    std::unique_ptr<ColourTablePlanes> m_palette;
    ByteMixShape m_shape;
    std::int64_t m_count = 0;
};

} // namespace

bool RenderMixedRows(const RowRenderTarget& target, const RowRenderView& view,
                     bool scratchComposition, std::span<const MixChannel> channels,
                     const std::uint8_t* outputPalette) {
    RowRenderFrame f;
    const FrameSetUp setUp = SetUpRowRenderFrame(f, target, view);
    if (setUp != FrameSetUp::kDraw)
        return setUp == FrameSetUp::kCleared;
    const std::int32_t bpp = target.bytesPerPixel;
    const std::int64_t n = f.Count();
    ByteMixShape shape{bpp, view.halfSize, f.geometry.horizontalFlag};
    shape.stream = n * bpp * (f.visibleBottom - f.top) > kStreamedPictureBytes;
    OnePassMix onePass(OnePassMix::DrawnChannels(view, channels), shape, n, outputPalette);
    ViewRowFetcher fetcher(view, f, onePass.Slots());
    ScratchArray<std::uint8_t> scratchRow;
    if (scratchComposition && !onePass.IsUsed()) {
        scratchRow = AllocScratchArray<std::uint8_t>(static_cast<std::size_t>(target.pitch));
        if (!scratchRow)
            return false;
    }
    if (!fetcher.IsReady())
        return false;
    const std::int64_t offset = static_cast<std::int64_t>(f.left) * bpp;
    const bool drawn = WalkViewRows(target, f, [&](std::uint8_t* row, std::int32_t r) {
        if (!IsPixelSize(bpp) || n <= 0)
            return true;
        if (onePass.IsUsed()) {
            const bool mixed = onePass.MixRow(fetcher, r, row + offset);
            fetcher.Release();
            return mixed;
        }
        std::uint8_t* compose = (scratchComposition ? scratchRow.get() : row) + offset;
        bool drew = false;
        for (const MixChannel& c : channels) {
            const std::int32_t bytes = fetcher.SampleBytes(c.channel, c.sampleType);
            if (bytes == 0 || c.colourTable == nullptr)
                continue;
            const std::uint8_t* rows[2] = {};
            if (!fetcher.Fetch(c.channel, r, rows))
                return false;
            const MixKernel kernel{drew, bytes, bpp, view.halfSize, f.geometry.horizontalFlag};
            MixColours(kernel, compose, rows[0], rows[1], c.colourTable, n);
            drew = true;
        }
        fetcher.Release();
        if (!drew)
            ClearColumns(row, bpp, f.left, f.visibleRight);
        else if (outputPalette != nullptr)
            (bpp == 4 ? MapPixelComponents32 : MapPixelComponents24)(row + offset, compose,
                                                                     outputPalette, n);
        else if (scratchComposition)
            std::memcpy(row + offset, compose, static_cast<std::size_t>(n * bpp));
        return true;
    });
    if (shape.stream)
        FinishStreamedRows();
    return drawn;
}

} // namespace ostra
