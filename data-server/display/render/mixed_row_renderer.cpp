// The mixed colour row renderer: per row, each channel's kernel composes into the surface or
// a scratch row, then the palette or the copy finishes it.
#include <data-server/display/render/mixed_row_renderer.h>

#include <data-server/display/render/colour_mix_kernels.h>
#include <data-server/display/render/pixel_row_converters.h>

#include <algorithm>
#include <cstring>

namespace ostra {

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
    return WalkViewRows(target, f, [&](std::uint8_t* row, std::int32_t r) {
        if (!IsPixelSize(bpp) || n <= 0)
            return true;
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
}

} // namespace ostra
