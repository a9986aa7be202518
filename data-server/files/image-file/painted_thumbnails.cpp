// The own image file's previews through an image painter.
#include <data-server/files/image-file/painted_thumbnails.h>

#include <data-server/display/channel_color_table.h>
#include <data-server/display/render/rendered_bitmap_rows.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/image_dimensions.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

namespace ostra {
namespace {

// Plane mode 1 (x-y) or 2 (x-t) with the channels mixed additively (mixing code 2).
constexpr std::int32_t kMixed = 0x2000;
// Scan types drawn in plane mode 1; a type found neither here nor in the line list gets no plane
// mode and no mixing from FormatWordFor.
constexpr std::int32_t kImageScanTypes[] = {1, 4, 8, 9};
constexpr std::int32_t kLineScanTypes[] = {2, 7};

// `kept` holds the bits that must survive from the painter's word. With `kept` 0, scan type 4
// gives 0x2001, type 2 with 5 stacks gives 0x2002, and type 2 with a single stack gives 0.
std::int32_t FormatWordFor(const CImageContainer& container, std::int32_t kept) {
    const std::int32_t type = container.m_scanType;
    const auto isOneOf = [type](const auto& types) {
        return std::find(std::begin(types), std::end(types), type) != std::end(types);
    };
    if (isOneOf(kImageScanTypes))
        return kept | kMixed | 1;
    if (isOneOf(kLineScanTypes) && container.GetDimensions().stacks > 1)
        return kept | kMixed | 2;
    return kept;
}

} // namespace

bool PaintedThumbnails::Prepare(CImageContainer& container, std::int32_t boxWidth,
                                std::int32_t boxHeight) {
    // The pointer is kept without ownership and Render draws from it, so the container must stay
    // alive until the last Render.
    m_container = &container;
    m_boxWidth = boxWidth;
    m_boxHeight = boxHeight;
    CDisplayFormat& format = m_painter.GetFormat();
    // Just the mono bit of the painter's earlier format word is kept; the plane mode and the
    // mixing are chosen anew from this container.
    format.m_formatWord = FormatWordFor(container, format.m_formatWord & FormatWord::kMonoBit);
    const std::array<double, 4> factors = container.GetDisplayFactors();
    format.m_aspectX = factors[0];
    format.m_aspectY = factors[1];
    format.m_aspectZ = factors[2];
    format.m_aspectT = factors[3];
    if (const CChannelColorTable* colours = container.GetChannelColorTable()) {
        for (std::uint32_t c = 0; c < container.GetDimensions().channels; ++c)
            if (!format.SetChannelValue(
                    static_cast<std::int32_t>(c),
                    static_cast<std::int32_t>(colours->GetChannelColor(static_cast<int>(c)))))
                return false;
    }
    std::int32_t bytesPerPixel = 0;
    // The fitted size lands in m_width and m_height. Callers size the three planes from it and
    // Render compares each bitmap with it, so Prepare has to succeed before the first Render.
    return m_painter.FitSize(&container, boxWidth, boxHeight, m_width, m_height, bytesPerPixel) &&
           m_width > 0 && m_height > 0;
}

bool PaintedThumbnails::Render(std::int64_t stack, std::int64_t plane, std::uint8_t* red,
                               std::uint8_t* green, std::uint8_t* blue) {
    CDisplayFormat& format = m_painter.GetFormat();
    format.SetColumnIndex(0);
    format.SetLineIndex(0);
    // The stack number goes to the time index and the plane number to the plane index.
    format.SetPlaneIndex(static_cast<std::int32_t>(plane));
    format.SetTimeIndex(static_cast<std::int32_t>(stack));

    const std::vector<std::uint8_t> bitmap =
        m_painter.RenderToBitmapFile(m_container, m_boxWidth, m_boxHeight, false);
    const std::optional<RenderedBitmapRows> rows = RowsOfRenderedBitmap(bitmap);
    // The loops below write m_width x m_height bytes into each of the caller's planes, so a bitmap
    // of another size is refused before a byte is written.
    if (!rows || rows->width != m_width || rows->height != m_height)
        return false;
    for (std::int32_t y = 0; y < m_height; ++y) {
        // The source advances by the bitmap's stride and the output by the bare width, so padding
        // at a row's end does not reach the planes.
        const std::uint8_t* row = rows->pixels + rows->stride * std::size_t(y);
        const std::size_t out = std::size_t(y) * std::size_t(m_width);
        for (std::int32_t x = 0; x < m_width; ++x) {
            // A bitmap pixel is three bytes in the order blue, green, red: pixel x = 2 takes them
            // from bytes 6, 7 and 8 of its row.
            blue[out + std::size_t(x)] = row[3 * x];
            green[out + std::size_t(x)] = row[3 * x + 1];
            red[out + std::size_t(x)] = row[3 * x + 2];
        }
    }
    return true;
}

} // namespace ostra
