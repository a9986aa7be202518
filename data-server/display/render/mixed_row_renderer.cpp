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

// Full-size rows of 4-byte pixels whose drawn channels are all 8-bit are mixed in one pass
// through their tables split into planes. A fetched row lasts only until the next fetch, so
// each channel's samples are copied aside first.
class OnePassMix {
public:
    // False when the buffers cannot be had; otherwise IsUsed() tells whether the rows go
    // through MixRow.
    bool Prepare(const ViewRowFetcher& fetcher, std::span<const MixChannel> channels,
                 std::int32_t bytesPerPixel, bool half, std::int64_t count) {
        if (bytesPerPixel != 4 || half || count <= 0)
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
        const std::size_t k = m_drawn.size();
        m_samples = AllocScratchArray<std::uint8_t>(k * static_cast<std::size_t>(count));
        if (!m_samples)
            return false;
        m_planes.resize(k);
        m_rows.resize(k);
        for (std::size_t i = 0; i < k; ++i) {
            SplitColourTable(m_drawn[i]->colourTable, m_planes[i]);
            m_rows[i] = {m_samples.get() + i * static_cast<std::size_t>(count),
                         m_drawn[i]->colourTable, &m_planes[i]};
        }
        m_count = count;
        return true;
    }

    bool IsUsed() const { return m_count > 0; }

    // False when a channel's row cannot be fetched; the channels fetched before are mixed.
    bool MixRow(ViewRowFetcher& fetcher, std::int32_t r, std::uint8_t* destination, bool reversed) {
        for (std::size_t i = 0; i < m_drawn.size(); ++i) {
            const std::uint8_t* rows[2] = {};
            if (!fetcher.Fetch(m_drawn[i]->channel, r, rows)) {
                MixByteChannels32(destination, std::span(m_rows).first(i), m_count, reversed);
                return false;
            }
            std::memcpy(m_samples.get() + i * static_cast<std::size_t>(m_count), rows[0],
                        static_cast<std::size_t>(m_count));
        }
        MixByteChannels32(destination, m_rows, m_count, reversed);
        return true;
    }

private:
    std::vector<const MixChannel*> m_drawn;
    std::vector<ColourTablePlanes> m_planes;
    std::vector<ByteChannelRow> m_rows;
    ScratchArray<std::uint8_t> m_samples;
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
    if (!onePass.Prepare(fetcher, channels, bpp, view.halfSize, n))
        return false;
    return WalkViewRows(target, f, [&](std::uint8_t* row, std::int32_t r) {
        if (!IsPixelSize(bpp) || n <= 0)
            return true;
        std::uint8_t* compose = (scratchComposition ? scratchRow.get() : row) + offset;
        bool drew = false;
        if (onePass.IsUsed()) {
            if (!onePass.MixRow(fetcher, r, compose, f.geometry.horizontalFlag))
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
