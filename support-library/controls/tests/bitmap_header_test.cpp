// The bitmap header check: a file that holds all its pixels, one cut short, compressed pixels
// left to the reader, other files, and sizes beyond any file.
#include <support-library/controls/bitmap_header.h>

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace calivox {
namespace {

// Builds the header alone, with no pixels; the file's size is passed to the check separately.
// Fields not set here stay zero.
std::array<std::uint8_t, kBitmapHeaderBytes> header(std::int32_t width, std::int32_t height,
                                                    std::uint16_t bits, std::uint32_t compression) {
    std::array<std::uint8_t, kBitmapHeaderBytes> bytes{};
    bytes[0] = 'B';
    bytes[1] = 'M';
    const std::uint32_t pixelsAt = 54;
    // Copied bytewise because the offsets are not aligned for these types. The format is
    // little-endian, so this expects a host of the same order.
    std::memcpy(&bytes[10], &pixelsAt, 4);
    std::memcpy(&bytes[18], &width, 4);
    std::memcpy(&bytes[22], &height, 4);
    std::memcpy(&bytes[28], &bits, 2);
    std::memcpy(&bytes[30], &compression, 4);
    return bytes;
}

TEST(BitmapHeader, AFileMustHoldEveryRowItsHeaderDeclares) {
    const auto h = header(16, 16, 24, 0); // 48 bytes a row
    // The exact size is 54 + 768 = 822 bytes, and 821 fails. A negative height counts by its
    // magnitude. Run-length data has no size that follows from width and height, so 60 bytes pass.
    const struct {
        const char* name;
        std::array<std::uint8_t, kBitmapHeaderBytes> bytes;
        std::int64_t fileSize;
        bool whole;
    } cases[] = {
        {"exact", h, 54 + 48 * 16, true},
        {"one byte short", h, 54 + 48 * 16 - 1, false},
        {"bottom-up or top-down alike", header(16, -16, 24, 0), 54 + 48 * 16, true},
        {"run-length pixels: the reader's", header(16, 16, 8, 1), 60, true},
        {"beyond any file", header(0x7FFFFFFF, 0x7FFFFFFF, 32, 0), std::int64_t{1} << 40, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isWholeBitmap(c.bytes, c.fileSize), c.whole) << c.name;
    // Without the leading BM the check passes even three bytes.
    const std::uint8_t other[] = {'G', 'I', 'F'};
    EXPECT_TRUE(isWholeBitmap(other, 3)) << "not a bitmap: the reader decides";
    // These 20 bytes do begin with BM, so they are held to a full header and fail.
    EXPECT_FALSE(isWholeBitmap(std::span(h).first(20), 20)) << "a header cut short";
}

} // namespace
} // namespace calivox
