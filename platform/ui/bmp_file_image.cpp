// Packing bitmaps as BMP file images and reading them back.
#include <platform/ui/bmp_file_image.h>

#include <string>

namespace platform {
namespace {

void put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    out[at] = std::uint8_t(v);
    out[at + 1] = std::uint8_t(v >> 8);
}

void put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
}

std::uint32_t get16(std::span<const std::uint8_t> in, std::size_t at) {
    return std::uint32_t(in[at]) | std::uint32_t(in[at + 1]) << 8;
}

std::uint32_t get32(std::span<const std::uint8_t> in, std::size_t at) {
    return std::uint32_t(in[at]) | std::uint32_t(in[at + 1]) << 8 |
           std::uint32_t(in[at + 2]) << 16 | std::uint32_t(in[at + 3]) << 24;
}

Error malformed(std::size_t offset, const std::string& what) {
    return Error{13, "malformed BMP image at offset " + std::to_string(offset) + ": " + what};
}

constexpr std::uint32_t kPixelsPerMetre = 2953;
constexpr std::int64_t kMaxSide = 32768;

} // namespace

std::vector<std::uint8_t> CreateBmpFileImage(const QImage& bitmap) {
    if (bitmap.isNull())
        return {};
    const QImage rgb = bitmap.convertToFormat(QImage::Format_RGB32);
    const auto width = std::uint32_t(rgb.width());
    const auto height = std::uint32_t(rgb.height());
    const std::uint32_t stride = ((width * 24 + 31) / 32) * 4;
    const std::uint32_t imageSize = stride * height;
    std::vector<std::uint8_t> out(kBmpHeadersSize + imageSize, 0);
    out[0] = 'B';
    out[1] = 'M';
    put32(out, 2, imageSize + 54);
    put32(out, 10, 54);
    put32(out, 14, 40);
    put32(out, 18, width);
    put32(out, 22, height);
    put16(out, 26, 1);
    put16(out, 28, 24);
    put32(out, 30, 0);
    put32(out, 34, imageSize);
    put32(out, 38, kPixelsPerMetre);
    put32(out, 42, kPixelsPerMetre);
    for (std::uint32_t row = 0; row < height; ++row) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(int(height - 1 - row)));
        std::uint8_t* dst = out.data() + kBmpHeadersSize + std::size_t(row) * stride;
        for (std::uint32_t x = 0; x < width; ++x) {
            dst[3 * x] = std::uint8_t(qBlue(line[x]));
            dst[3 * x + 1] = std::uint8_t(qGreen(line[x]));
            dst[3 * x + 2] = std::uint8_t(qRed(line[x]));
        }
    }
    return out;
}

Expected<QImage> CreateBitmapFromDib(std::span<const std::uint8_t> image,
                                     std::optional<std::span<const std::uint8_t>> bits) {
    if (image.size() < kBmpHeadersSize)
        return malformed(image.size(), "the headers need 54 bytes, the block has " +
                                           std::to_string(image.size()));
    if (image[0] != 'B' || image[1] != 'M')
        return malformed(0, "no \"BM\" signature");
    const std::uint32_t infoSize = get32(image, 14);
    if (infoSize < 40)
        return malformed(14, "info header size " + std::to_string(infoSize) + " is below 40");
    const auto width = std::int64_t(std::int32_t(get32(image, 18)));
    const auto signedHeight = std::int64_t(std::int32_t(get32(image, 22)));
    const std::int64_t height = signedHeight < 0 ? -signedHeight : signedHeight;
    if (width <= 0 || width > kMaxSide)
        return malformed(18, "width " + std::to_string(width) + " is out of range");
    if (height == 0 || height > kMaxSide)
        return malformed(22, "height " + std::to_string(signedHeight) + " is out of range");
    const std::uint32_t planes = get16(image, 26);
    if (planes != 1)
        return malformed(26, "plane count " + std::to_string(planes) + " is not 1");
    const std::uint32_t bitCount = get16(image, 28);
    if (bitCount != 24 && bitCount != 32)
        return malformed(28, std::to_string(bitCount) + " bits per pixel are not supported");
    const std::uint32_t compression = get32(image, 30);
    if (compression != 0)
        return malformed(30, "compression " + std::to_string(compression) + " is not supported");

    const std::int64_t stride = ((width * bitCount + 31) / 32) * 4;
    const std::int64_t needed = stride * height;
    std::span<const std::uint8_t> pixels;
    if (bits) {
        pixels = *bits;
    } else {
        const std::uint32_t offset = get32(image, 10);
        if (offset < kBmpHeadersSize || offset > image.size())
            return malformed(10, "pixel offset " + std::to_string(offset) +
                                     " lies outside the block of " + std::to_string(image.size()) +
                                     " bytes");
        pixels = image.subspan(offset);
    }
    if (std::int64_t(pixels.size()) < needed)
        return malformed(bits ? 0 : get32(image, 10),
                         "the pixels need " + std::to_string(needed) + " bytes, " +
                             std::to_string(pixels.size()) + " are there");

    QImage result(int(width), int(height), QImage::Format_RGB32);
    if (result.isNull())
        return Error{12, "not enough memory for a bitmap of " + std::to_string(width) + " x " +
                             std::to_string(height)};
    const int bytesPerPixel = int(bitCount / 8);
    for (std::int64_t row = 0; row < height; ++row) {
        const std::int64_t y = signedHeight > 0 ? height - 1 - row : row;
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(int(y)));
        const std::uint8_t* src = pixels.data() + row * stride;
        for (std::int64_t x = 0; x < width; ++x) {
            const std::uint8_t* p = src + x * bytesPerPixel;
            line[x] = qRgb(p[2], p[1], p[0]);
        }
    }
    return result;
}

} // namespace platform
