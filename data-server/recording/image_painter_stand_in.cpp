// The stand-in painter of document thumbnails.
#include <data-server/recording/image_painter_stand_in.h>

#include <data-server/display/channel_color_table.h>
#include <data-server/recording/image_container.h>

#include <algorithm>
#include <vector>

namespace ostra {

// Walks the output rows top to bottom, reads one source line per channel for each, and adds that
// channel's tinted samples into a per-row sum before the row is clamped and stored. The plane and
// time point come from the members, so they must be set before the call. Dimensions are fetched
// once at the start and size every buffer and index that follows.
std::unique_ptr<PackedBitmap> CImagePainterStandIn::RenderToBitmap(CImageContainer& container,
                                                                   std::int32_t width,
                                                                   std::int32_t height) const {
    const ImageDimensions d = container.GetDimensions();
    // Nonzero lines and samples plus positive sides keep the scaled indices below inside the
    // image.
    if (d.channels == 0 || d.samples == 0 || d.lines == 0 || width <= 0 || height <= 0 ||
        width > kMaxBitmapSide || height > kMaxBitmapSide || m_plane < 0 ||
        static_cast<std::uint32_t>(m_plane) >= d.planes || m_stack < 0 ||
        static_cast<std::uint32_t>(m_stack) >= d.stacks)
        return nullptr;
    BitmapInfoHeader header;
    header.width = width;
    header.height = height; // bottom-up rows
    header.bitCount = 24;
    header.xPelsPerMeter = kBitmapPixelsPerMetre;
    header.yPelsPerMeter = kBitmapPixelsPerMetre;
    std::unique_ptr<PackedBitmap> bitmap = PackedBitmap::Create(header, 0);
    if (!bitmap)
        return nullptr;

    CChannelColorTable* colors = container.GetChannelColorTable();
    const auto rowBytes = static_cast<std::size_t>(BitmapRowSize(24, width));
    std::vector<std::uint8_t> line(d.samples);
    std::vector<std::uint32_t> sum(static_cast<std::size_t>(width) * 3);
    // A 24-bit bitmap has no palette, so the pixels start right after the header.
    std::uint8_t* pixels = bitmap->Data() + kBitmapInfoHeaderSize;
    for (std::int32_t y = 0; y < height; ++y) {
        const std::int64_t sourceLine = std::int64_t{y} * d.lines / height;
        std::fill(sum.begin(), sum.end(), 0u);
        for (std::uint32_t c = 0; c < d.channels; ++c) {
            const std::int32_t type = d.GetSampleType(c);
            const bool readsAs8Bit = type == SampleType::k8Bit || type == SampleType::k12Bit ||
                                     type == SampleType::kFloat;
            if (!readsAs8Bit || !container.ReadLine(c, m_stack, m_plane, sourceLine, d.samples,
                                                    SampleType::k8Bit, line.data()))
                continue; // a channel that cannot be read as 8 bits stays dark
            // Without a colour table the colour is 0, so the channel adds nothing. Red is the
            // lowest byte.
            const std::uint32_t color = colors ? colors->GetChannelColor(static_cast<int>(c)) : 0;
            const std::uint32_t rgb[3] = {color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF};
            // Sums stay 32 bits wide because overlapping channels can pass 255: 200 at full red
            // plus 100 at full red gives 300, stored as 255.
            for (std::int32_t x = 0; x < width; ++x) {
                const std::uint32_t value = line[std::int64_t{x} * d.samples / width];
                for (int k = 0; k < 3; ++k)
                    sum[static_cast<std::size_t>(x) * 3 + k] += value * rgb[k] / 255;
            }
        }
        // Rows are stored bottom-up; a pixel is blue, green, red.
        std::uint8_t* row = pixels + static_cast<std::size_t>(height - 1 - y) * rowBytes;
        for (std::int32_t x = 0; x < width; ++x)
            for (int k = 0; k < 3; ++k)
                row[static_cast<std::size_t>(x) * 3 + (2 - k)] = static_cast<std::uint8_t>(
                    std::min(sum[static_cast<std::size_t>(x) * 3 + k], 255u));
    }
    return bitmap;
}

} // namespace ostra
