// BMP file images: the header fields, a round trip, and damaged blocks refused with the offset.
#include <platform/ui/bmp_file_image.h>

#include <gtest/gtest.h>

#include <cstring>

namespace platform {
namespace {

// Writes a small sample picture as a BMP block with CreateBmpFileImage and checks its bytes, then
// gives whole, split, damaged and top-down blocks to CreateBitmapFromDib. The tests share one
// sample image, and the damaged blocks are copies of its good block with a header field
// overwritten or the end cut off. field32 joins four bytes lowest first, as BMP stores them; at +
// 3 must lie inside the block, since the indexing is unchecked.
std::uint32_t field32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}

// The 18 channel values all differ, so a swapped channel, row or column shows up. A row takes 3 *
// 3 = 9 bytes, which makes the writer pad it to 12.
QImage sample3x2() {
    QImage image(3, 2, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(1, 2, 3));
    image.setPixel(1, 0, qRgb(4, 5, 6));
    image.setPixel(2, 0, qRgb(7, 8, 9));
    image.setPixel(0, 1, qRgb(10, 11, 12));
    image.setPixel(1, 1, qRgb(13, 14, 15));
    image.setPixel(2, 1, qRgb(16, 17, 18));
    return image;
}

TEST(BmpFileImage, HeadersOfA3x2Bitmap) {
    const std::vector<std::uint8_t> b = CreateBmpFileImage(sample3x2());
    // File header 14 plus info header 40 gives 54, then two rows of 12 bytes: 78 in all. A wrong
    // size must end the test here, before the fixed offsets below are read.
    ASSERT_EQ(b.size(), 54u + 2 * 12);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(field32(b, 2), 78u);
    EXPECT_EQ(field32(b, 6), 0u);
    EXPECT_EQ(field32(b, 10), 54u);
    EXPECT_EQ(field32(b, 14), 40u);
    EXPECT_EQ(field32(b, 18), 3u);
    EXPECT_EQ(field32(b, 22), 2u);
    EXPECT_EQ(b[26] | b[27] << 8, 1);
    EXPECT_EQ(b[28] | b[29] << 8, 24);
    EXPECT_EQ(field32(b, 34), 24u);
    EXPECT_EQ(field32(b, 38), 2953u);
    EXPECT_EQ(field32(b, 42), 2953u);
    EXPECT_EQ(field32(b, 46), 0u);
    // Bottom-up rows, blue first: the first stored pixel is (0, 1).
    EXPECT_EQ(b[54], 12);
    EXPECT_EQ(b[55], 11);
    EXPECT_EQ(b[56], 10);
    EXPECT_EQ(b[54 + 9], 0); // row padding
    EXPECT_TRUE(CreateBmpFileImage(QImage()).empty());
}

TEST(BmpFileImage, ReadsBackTheSamePixelsAlsoFromSeparateBits) {
    const QImage source = sample3x2();
    const std::vector<std::uint8_t> b = CreateBmpFileImage(source);
    auto back = CreateBitmapFromDib(b);
    ASSERT_TRUE(back) << back.error().message;
    EXPECT_EQ(back->convertToFormat(QImage::Format_RGB32), source);

    std::vector<std::uint8_t> bits(b.begin() + 54, b.end());
    std::vector<std::uint8_t> headers(b.begin(), b.begin() + 54);
    auto separate = CreateBitmapFromDib(headers, std::span<const std::uint8_t>(bits));
    ASSERT_TRUE(separate) << separate.error().message;
    EXPECT_EQ(separate->pixel(2, 1), qRgb(16, 17, 18));
}

TEST(BmpFileImage, DamagedBlocksAreRefusedNamingTheOffset) {
    const std::vector<std::uint8_t> good = CreateBmpFileImage(sample3x2());
    struct Case {
        const char* name;
        std::size_t at;
        std::uint32_t value;
        int bytes;
        const char* offsetText;
    };
    // Height 3 would need 54 + 3 * 12 = 90 bytes where the block has 78, so that error names the
    // start of the pixels, not the height field.
    const Case cases[] = {
        {"signature", 0, 'X', 1, "offset 0"},
        {"info size", 14, 12, 4, "offset 14"},
        {"zero width", 18, 0, 4, "offset 18"},
        {"huge width", 18, 0x7fffffff, 4, "offset 18"},
        {"zero height", 22, 0, 4, "offset 22"},
        {"planes", 26, 2, 2, "offset 26"},
        {"bit count", 28, 8, 2, "offset 28"},
        {"compression", 30, 1, 4, "offset 30"},
        {"pixel offset past end", 10, 5000, 4, "offset 10"},
        {"pixel offset inside headers", 10, 20, 4, "offset 10"},
        {"height beyond the pixels", 22, 3, 4, "offset 54"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> bad = good;
        // The value goes in lowest byte first: 5000 (0x1388) at offset 10 becomes 88 13 00 00.
        for (int i = 0; i < c.bytes; ++i)
            bad[c.at + std::size_t(i)] = std::uint8_t(c.value >> (8 * i));
        auto result = CreateBitmapFromDib(bad);
        ASSERT_FALSE(result);
        EXPECT_NE(result.error().message.find(c.offsetText), std::string::npos)
            << result.error().message;
    }
    // One byte short of the 54 header bytes.
    std::vector<std::uint8_t> truncated(good.begin(), good.begin() + 53);
    EXPECT_FALSE(CreateBitmapFromDib(truncated));
}

TEST(BmpFileImage, TopDownBlocksAreRead) {
    std::vector<std::uint8_t> b = CreateBmpFileImage(sample3x2());
    // A negative height marks rows stored from the top down. The pixel bytes stay as they were, so
    // the picture comes out upside down.
    const std::int32_t minusTwo = -2;
    std::memcpy(&b[22], &minusTwo, 4);
    auto image = CreateBitmapFromDib(b);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixel(0, 0), qRgb(10, 11, 12)); // first stored row is now the top
}

} // namespace
} // namespace platform
