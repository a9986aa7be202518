// The mixed colour row renderer: per row, each channel's kernel composes into the surface or
// a scratch row, then the palette or the copy finishes it.
#include <data-server/display/render/mixed_row_renderer.h>

#include <data-server/display/render/colour_mix_kernels.h>
#include <data-server/display/render/pixel_row_converters.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace ostra {

namespace {

// Rows whose drawn channels are all 8-bit are mixed in one pass through their tables split
// into planes. A fetched row lasts only until the next fetch, so each channel's samples are
// copied aside first.
class OnePassMix {
public:
    // False when the buffers cannot be had; otherwise IsUsed() tells whether the rows go
    // through MixRow.
    bool Prepare(const ViewRowFetcher& fetcher, std::span<const MixChannel> channels,
                 const ByteMixShape& shape, std::int64_t count) {
        if (!IsPixelSize(shape.bytesPerPixel) || count <= 0)
            return true;
        for (const MixChannel& c : channels) {
            const std::int32_t bytes = fetcher.SampleBytes(c.channel, c.sampleType);
            if (bytes == 0 || c.colourTable == nullptr)
                continue;
            if (bytes != 1)
                return true;
            m_drawn.push_back(&c);
        }
        if (m_drawn.empty())
            return true;
        // Two source rows of 2 x count samples each at half size.
        m_rowBytes = static_cast<std::size_t>(count) * (shape.half ? 2 : 1);
        m_rowsPerChannel = shape.half ? 2 : 1;
        m_samples = AllocScratchArray<std::uint8_t>(m_drawn.size() * m_rowsPerChannel * m_rowBytes);
        if (!m_samples)
            return false;
        m_planes.resize(m_drawn.size());
        m_rows.resize(m_drawn.size());
        for (std::size_t i = 0; i < m_drawn.size(); ++i) {
            SplitColourTable(m_drawn[i]->colourTable, m_planes[i]);
            m_rows[i] = {copyOf(i, 0), shape.half ? copyOf(i, 1) : nullptr, m_drawn[i]->colourTable,
                         &m_planes[i]};
        }
        m_shape = shape;
        m_count = count;
        return true;
    }

    bool IsUsed() const { return m_count > 0; }

    // False when a channel's row cannot be fetched; the channels fetched before are mixed.
    bool MixRow(ViewRowFetcher& fetcher, std::int32_t r, std::uint8_t* destination) {
        for (std::size_t i = 0; i < m_drawn.size(); ++i) {
            const std::uint8_t* rows[2] = {};
            if (!fetcher.Fetch(m_drawn[i]->channel, r, rows)) {
                MixByteChannels(m_shape, destination, std::span(m_rows).first(i), m_count);
                return false;
            }
            for (std::size_t k = 0; k < m_rowsPerChannel; ++k)
                std::memcpy(copyOf(i, k), rows[k], m_rowBytes);
        }
        MixByteChannels(m_shape, destination, m_rows, m_count);
        return true;
    }

private:
    // Where source row k of drawn channel i is copied.
    std::uint8_t* copyOf(std::size_t i, std::size_t k) const {
        return m_samples.get() + (i * m_rowsPerChannel + k) * m_rowBytes;
    }

    std::vector<const MixChannel*> m_drawn;
    std::vector<ColourTablePlanes> m_planes;
    std::vector<ByteChannelRow> m_rows; // their samples lie in m_samples
    ScratchArray<std::uint8_t> m_samples;
    std::size_t m_rowBytes = 0;
    std::size_t m_rowsPerChannel = 1;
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
    ViewRowFetcher fetcher(view, f);
    ScratchArray<std::uint8_t> scratchRow;
    if (scratchComposition)
        scratchRow = AllocScratchArray<std::uint8_t>(static_cast<std::size_t>(target.pitch));
    if (!fetcher.IsReady() || (scratchComposition && !scratchRow))
        return false;
    const std::int32_t bpp = target.bytesPerPixel;
    const std::int64_t n = f.Count();
    const std::int64_t offset = static_cast<std::int64_t>(f.left) * bpp;
    OnePassMix onePass;
    if (!onePass.Prepare(fetcher, channels, {bpp, view.halfSize, f.geometry.horizontalFlag}, n))
        return false;
    return WalkViewRows(target, f, [&](std::uint8_t* row, std::int32_t r) {
        if (!IsPixelSize(bpp) || n <= 0)
            return true;
        std::uint8_t* compose = (scratchComposition ? scratchRow.get() : row) + offset;
        bool drew = false;
        if (onePass.IsUsed()) {
            if (!onePass.MixRow(fetcher, r, compose))
                return false;
            drew = true;
        } else {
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
}

} // namespace ostra
