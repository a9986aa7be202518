// The primary-colour, summed grey and single grey row renderers.
#include <data-server/display/render/primary_row_renderers.h>

#include <data-server/display/render/pixel_row_converters.h>
#include <data-server/display/render/sample_values.h>

#include <algorithm>
#include <cstring>

namespace ostra {

namespace {

// Writes the byte of every pixel of one channel's view row into one component of `out`.
void writeComponent(std::uint8_t* out, std::int32_t bytesPerPixel,
                    const std::uint8_t* const rows[2], std::int32_t sampleBytes,
                    const std::uint8_t* table, bool half, std::int64_t n) {
    // BlockMeanAt is handed both row pointers, while every full-size branch below reads rows[0]
    // alone.
    if (half) {
        for (std::int64_t i = 0; i < n; ++i)
            out[i * bytesPerPixel] = ByteOf(table, sampleBytes, BlockMeanAt(rows, sampleBytes, i));
        return;
    }
    // Anything but 4 selects the 24-bit routines, so the callers test the size with IsPixelSize
    // before they get here.
    const bool wide = bytesPerPixel == 4;
    // Sample width and the presence of a table pick the converter. `out` already points at the
    // wanted component of the first pixel, so one routine serves red, green and blue.
    if (sampleBytes == 2 && table != nullptr) {
        (wide ? LookupWordsIntoComponent32 : LookupWordsIntoComponent24)(out, rows[0], table, n);
    } else if (sampleBytes == 1 && table != nullptr) {
        (wide ? LookupBytesIntoComponent32 : LookupBytesIntoComponent24)(out, rows[0], table, n);
    } else if (sampleBytes == 1) {
        (wide ? CopyBytesIntoComponent32 : CopyBytesIntoComponent24)(out, rows[0], n);
    } else {
        // What remains is words without a table: ByteOf gets a null table and the width 2 and
        // reduces each sample to a byte itself.
        for (std::int64_t i = 0; i < n; ++i)
            out[i * bytesPerPixel] = ByteOf(nullptr, 2, SampleAt(rows[0], 2, i));
    }
}

// Places a finished row of n pixels into the surface row, mirrored by the horizontal flag,
// through the palette when there is one.
void placeRow(std::uint8_t* surfaceRow, const std::uint8_t* pixels, const RowRenderFrame& f,
              std::int32_t bytesPerPixel, const std::uint8_t* palette) {
    // Writing starts at f.left and covers n pixels; what lies left or right of that span in the
    // surface row is not touched here.
    const std::int64_t n = f.Count();
    std::uint8_t* out = surfaceRow + static_cast<std::int64_t>(f.left) * bytesPerPixel;
    const bool mirrored = f.geometry.horizontalFlag;
    const bool wide = bytesPerPixel == 4;
    if (palette != nullptr && mirrored)
        (wide ? MapPixelComponents32Reversed : MapPixelComponents24Reversed)(out, pixels, palette,
                                                                             n);
    else if (palette != nullptr)
        (wide ? MapPixelComponents32 : MapPixelComponents24)(out, pixels, palette, n);
    else if (mirrored)
        (wide ? ReversePixels32 : ReversePixels24)(out, pixels, n);
    else
        std::memcpy(out, pixels, static_cast<std::size_t>(n * bytesPerPixel));
}

} // namespace

// Each row is composed in a scratch buffer, one component per channel, and only then placed on the
// surface, because mirroring and the palette work on finished pixels.
bool RenderPrimaryRows(const RowRenderTarget& target, const RowRenderView& view,
                       const PrimaryChannels& primaries, const std::uint8_t* outputPalette) {
    RowRenderFrame f;
    const FrameSetUp setUp = SetUpRowRenderFrame(f, target, view);
    // kCleared means nothing is left to draw and counts as success; any other result but kDraw is
    // a failure.
    if (setUp != FrameSetUp::kDraw)
        return setUp == FrameSetUp::kCleared;
    ViewRowFetcher fetcher(view, f);
    const std::int32_t bpp = target.bytesPerPixel;
    // The minimum of 1 keeps the allocation from being empty when both the extent and the pitch
    // are 0.
    const auto bufferBytes = static_cast<std::size_t>(std::max<std::int64_t>(
        {static_cast<std::int64_t>(bpp) * f.geometry.horizontalExtent, target.pitch, 1}));
    ScratchArray<std::uint8_t> pixels = AllocScratchArray<std::uint8_t>(bufferBytes);
    if (!fetcher.IsReady() || !pixels)
        return false;
    // Zeroed once, not for each row: the channels stay the same from row to row, so driven
    // components are overwritten each time and the others keep their 0.
    std::memset(pixels.get(), 0, bufferBytes);
    const std::int64_t n = f.Count();
    return WalkViewRows(target, f, [&](std::uint8_t* row, std::int32_t r) {
        // A row with nothing to write still returns true; false is kept for a line that could not
        // be fetched.
        if (!IsPixelSize(bpp) || n <= 0)
            return true;
        for (std::size_t k = 0; k < 3; ++k) {
            const std::int32_t channel = primaries.channels[k];
            // Channel -1 has no test of its own here: it relies on SampleBytes giving 0, which
            // leaves the component black.
            const std::int32_t bytes = fetcher.SampleBytes(channel, primaries.sampleTypes[k]);
            if (bytes == 0)
                continue;
            const std::uint8_t* rows[2] = {};
            if (!fetcher.Fetch(channel, r, rows))
                return false;
            // Red is byte 2 of a pixel, green byte 1, blue byte 0.
            writeComponent(pixels.get() + (2 - k), bpp, rows, bytes, primaries.tables[k],
                           view.halfSize, n);
        }
        // The row pointers from Fetch are not used after this point; placeRow reads only the
        // scratch buffer.
        fetcher.Release();
        placeRow(row, pixels.get(), f, bpp, outputPalette);
        return true;
    });
}

// Writes straight into the surface row without a scratch buffer or placeRow, hence the refusal of
// mirrored views.
bool RenderSingleGreyRows(const RowRenderTarget& target, const RowRenderView& view,
                          const GreyChannel& channel) {
    RowRenderFrame f;
    const FrameSetUp setUp = SetUpRowRenderFrame(f, target, view);
    if (setUp != FrameSetUp::kDraw)
        return setUp == FrameSetUp::kCleared;
    // Tested after the set-up, so a view that was merely cleared reports success even when it is
    // mirrored.
    if (f.geometry.horizontalFlag)
        return false;
    ViewRowFetcher fetcher(view, f);
    if (!fetcher.IsReady())
        return false;
    const std::int32_t bpp = target.bytesPerPixel;
    // One channel needs only one query before the walk. With 0 the rows stay as the set-up left
    // them and the call still succeeds.
    const std::int32_t bytes = fetcher.SampleBytes(channel.channel, channel.sampleType);
    const std::int64_t n = f.Count();
    return WalkViewRows(target, f, [&](std::uint8_t* row, std::int32_t r) {
        if (!IsPixelSize(bpp) || n <= 0 || bytes == 0)
            return true;
        const std::uint8_t* rows[2] = {};
        if (!fetcher.Fetch(channel.channel, r, rows))
            return false;
        std::uint8_t* out = row + static_cast<std::int64_t>(f.left) * bpp;
        for (std::int64_t i = 0; i < n; ++i) {
            const std::uint32_t sample =
                view.halfSize ? BlockMeanAt(rows, bytes, i) : SampleAt(rows[0], bytes, i);
            // Blue, green and red get the same byte; the fourth byte of a 32-bit pixel is left as
            // it was.
            std::memset(out + i * bpp, ByteOf(channel.table, bytes, sample), 3);
        }
        fetcher.Release();
        return true;
    });
}

// Adds the channels in 32-bit counters, turns the counters into pixels within the same buffer and
// lets placeRow mirror or copy the result.
bool RenderSummedGreyRows(const RowRenderTarget& target, const RowRenderView& view,
                          std::span<const GreyChannel> channels,
                          const std::uint8_t* outputPalette) {
    // Entries with channel -1 do not count, so a span of several with one named channel qualifies.
    // A palette rules the shortcut out, since RenderSingleGreyRows takes none.
    if (outputPalette == nullptr &&
        std::count_if(channels.begin(), channels.end(),
                      [](const GreyChannel& c) { return c.channel != -1; }) == 1) {
        const auto named = std::find_if(channels.begin(), channels.end(),
                                        [](const GreyChannel& c) { return c.channel != -1; });
        // A false result is not passed on: the general path below sets up its own frame and draws
        // all rows from the start.
        if (RenderSingleGreyRows(target, view, *named))
            return true;
    }
    RowRenderFrame f;
    const FrameSetUp setUp = SetUpRowRenderFrame(f, target, view);
    if (setUp != FrameSetUp::kDraw)
        return setUp == FrameSetUp::kCleared;
    ViewRowFetcher fetcher(view, f);
    const std::int64_t n = f.Count();
    // The sums, then in place the pixels made of them (a pixel is never wider than its sum).
    ScratchArray<std::uint32_t> sums =
        AllocScratchArray<std::uint32_t>(static_cast<std::size_t>(std::max<std::int64_t>(n, 1)));
    if (!fetcher.IsReady() || !sums)
        return false;
    const std::int32_t bpp = target.bytesPerPixel;
    return WalkViewRows(target, f, [&](std::uint8_t* row, std::int32_t r) {
        if (!IsPixelSize(bpp) || n <= 0)
            return true;
        // Needed for every row, because the buffer holds the pixels of the previous row by now.
        std::fill_n(sums.get(), n, 0u);
        for (const GreyChannel& c : channels) {
            const std::int32_t bytes = fetcher.SampleBytes(c.channel, c.sampleType);
            if (bytes == 0)
                continue;
            const std::uint8_t* rows[2] = {};
            if (!fetcher.Fetch(c.channel, r, rows))
                return false;
            for (std::int64_t i = 0; i < n; ++i) {
                const std::uint32_t sample =
                    view.halfSize ? BlockMeanAt(rows, bytes, i) : SampleAt(rows[0], bytes, i);
                // Each channel goes through its own table before the addition: bytes 200 and 100
                // give 300, which is cut to 255 only after the last channel.
                sums[i] += ByteOf(c.table, bytes, sample);
            }
        }
        fetcher.Release();
        auto* pixels = reinterpret_cast<std::uint8_t*>(sums.get());
        // The ascending order makes the in-place conversion work. Pixel 1 of a 24-bit row fills
        // bytes 3 to 5, while the next unread sum starts at byte 8; going downwards would
        // overwrite sums not yet read.
        for (std::int64_t i = 0; i < n; ++i) {
            const std::uint32_t v = std::min<std::uint32_t>(sums[i], 255);
            std::uint8_t pixel[4] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v),
                                     static_cast<std::uint8_t>(v), 0};
            // Entries are 4 bytes apart, so v = 255 reads from offset 1020, the last of the 256
            // entries. Copying 3 bytes keeps the fourth at 0.
            if (outputPalette != nullptr)
                std::memcpy(pixel, outputPalette + 4 * v, 3);
            std::memcpy(pixels + i * bpp, pixel, static_cast<std::size_t>(bpp));
        }
        // The palette is already applied, so null is passed and placeRow only mirrors or copies.
        placeRow(row, pixels, f, bpp, nullptr);
        return true;
    });
}

} // namespace ostra
