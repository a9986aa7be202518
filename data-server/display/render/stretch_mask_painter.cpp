// The mask overlay over a vertically stretched image.
#include <data-server/display/render/stretch_mix_kernels.h>

#include <data-server/display/render/stretch_steps.h>
#include <data-server/recording/image_dimensions.h>

#include <algorithm>
#include <cstring>

namespace ostra {

// Walks the mask by source row and repeats each row over its run of output rows, copying
// colour-table entries straight into the surface. Runs come from the same step helpers as the
// mixing kernels, which keeps mask rows on the picture's rows.
bool PaintMaskStretchedV(const StretchMaskArguments& a) {
    const ImageDimensions& d = *a.dimensions;
    if (d.stacks == 0 || d.planes == 0 || d.lines == 0 || d.samples == 0 || a.width == 0 ||
        a.height == 0 || a.stride == 0)
        return true;
    StretchSource source;
    if (!GetStretchSourceV(source, static_cast<std::int32_t>(a.planeMode), d, a.reverseX,
                           a.reverseY, a.reverseZ, a.reverseT, a.halfSize))
        return false;
    const std::optional<std::uint32_t> step = StretchStepOf(a.scale);
    if (!step)
        return false;
    const std::int64_t outHeight = StretchedExtentOf(*step, source.height);
    if (outHeight > kMaxStretchedExtent)
        return false;
    // Tested after plane mode and scale, so a bad scale fails even without a mask.
    if (a.maskRows == nullptr || a.colourTable == nullptr ||
        (a.bytesPerPixel != 3 && a.bytesPerPixel != 4))
        return true;
    const std::int64_t columns = std::min<std::int64_t>(source.width, a.maskWidth);
    const std::int64_t rows = std::min<std::int64_t>(source.height, a.maskHeight);
    const std::int64_t bpp = a.bytesPerPixel;
    for (std::int64_t r = 0; r < rows; ++r) {
        const std::uint8_t* codes = a.maskRows[r];
        const std::int64_t start = StretchRunStart(*step, r);
        // Takes the full source height, not the clipped row count, so a shorter mask keeps the
        // picture's runs.
        const std::uint32_t run = StretchRun(*step, r, source.height);
        for (std::uint32_t j = 0; j < run; ++j) {
            const std::int64_t v = start + j;
            // Signed 64-bit, so rows above the surface turn negative and are skipped: outHeight
            // 10, v 0, originY 12 gives -3 when flipped.
            const std::int64_t y = (source.verticalFlag ? v : outHeight - 1 - v) - a.originY;
            if (y < 0 || y >= a.height)
                continue;
            std::uint8_t* row = a.bits + y * a.stride;
            for (std::int64_t x = 0; x < columns; ++x) {
                const std::uint8_t code = codes[x];
                // Mirrors about the picture width, so a narrower mask stays aligned.
                const std::int64_t sx =
                    (source.horizontalReversed ? source.width - 1 - x : x) - a.originX;
                if (code == 0 || sx < 0 || sx >= a.width)
                    continue;
                // Code 2 copies table bytes 8 to 10; a fourth pixel byte stays untouched.
                std::memcpy(row + sx * bpp, a.colourTable + 4 * code, 3);
            }
        }
    }
    return true;
}

} // namespace ostra
