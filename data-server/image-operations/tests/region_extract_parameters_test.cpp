// The region mask of a region extraction: row lengths, an empty rectangle, copies that own their
// bits, and a mask taken over from the overlay view's extraction mask.
#include <data-server/image-operations/region_extract_parameters.h>

#include <data-server/views/extraction_mask.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <numeric>
#include <vector>

namespace ostra {
namespace {

std::vector<std::uint8_t> countingBytes(std::size_t size, std::uint8_t start = 1) {
    std::vector<std::uint8_t> bytes(size);
    std::iota(bytes.begin(), bytes.end(), start);
    return bytes;
}

MaskRect rectOf(const RegionExtractParameters& mask) {
    MaskRect rect;
    mask.GetRect(rect);
    return rect;
}

TEST(RegionExtractParameters, RowsOccupyWholeWordsOfBits) {
    const struct {
        std::int32_t width;
        std::int64_t rowBytes;
    } cases[] = {{1, 4}, {31, 4}, {32, 4}, {33, 8}, {64, 8}, {65, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(RegionExtractParameters::RowBytes(c.width), c.rowBytes);
        const auto bits = countingBytes(200);
        RegionExtractParameters mask;
        ASSERT_TRUE(mask.Set(bits, 10, 5, 10 + c.width, 8));
        ASSERT_EQ(mask.Bits().size(), static_cast<std::size_t>(3 * c.rowBytes));
        EXPECT_TRUE(std::equal(mask.Bits().begin(), mask.Bits().end(), bits.begin()));
        EXPECT_EQ(rectOf(mask), (MaskRect{10, 5, 10 + c.width, 8}));
    }
}

TEST(RegionExtractParameters, AnEmptyRectangleOrTooFewBitsFreeTheOldMaskAndLeaveItEmpty) {
    const auto bits = countingBytes(64);
    const struct {
        const char* what;
        std::int32_t left, top, right, bottom;
        std::size_t bitBytes;
    } cases[] = {
        {"no width", 4, 4, 4, 9, 64},
        {"no height", 4, 4, 9, 4, 64},
        {"right before left", 9, 4, 4, 9, 64},
        {"bottom above top", 4, 9, 9, 4, 64},
        {"bits one byte short", 0, 0, 33, 2, 15},
        {"no bits", 0, 0, 1, 1, 0},
        {"the widest rectangle", std::numeric_limits<std::int32_t>::min(),
         std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(),
         std::numeric_limits<std::int32_t>::max(), 64},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RegionExtractParameters mask;
        ASSERT_TRUE(mask.Set(bits, 0, 0, 32, 2));
        EXPECT_FALSE(mask.Set(std::span(bits).first(c.bitBytes), c.left, c.top, c.right, c.bottom));
        EXPECT_TRUE(mask.IsEmpty());
        EXPECT_TRUE(mask.Bits().empty());
        EXPECT_EQ(rectOf(mask), MaskRect{});
    }
    RegionExtractParameters released;
    ASSERT_TRUE(released.Set(bits, 0, 0, 32, 2));
    released.Release();
    EXPECT_TRUE(released.IsEmpty());
    EXPECT_EQ(rectOf(released), MaskRect{});
}

TEST(RegionExtractParameters, ACopyOwnsBitsOfItsOwn) {
    const auto bits = countingBytes(16);
    RegionExtractParameters source;
    ASSERT_TRUE(source.Set(bits, 1, 2, 34, 4));
    RegionExtractParameters copied;
    ASSERT_TRUE(copied.CopyFrom(source));
    RegionExtractParameters constructed(source);

    ASSERT_TRUE(source.Set(countingBytes(8, 100), 0, 0, 3, 2));
    for (const RegionExtractParameters* copy : {&copied, &constructed}) {
        EXPECT_EQ(rectOf(*copy), (MaskRect{1, 2, 34, 4}));
        EXPECT_EQ(std::vector<std::uint8_t>(copy->Bits().begin(), copy->Bits().end()), bits);
    }
    source.Release();
    EXPECT_EQ(copied.Bits().size(), 16u);
    EXPECT_FALSE(copied.CopyFrom(source)) << "an empty source";
    EXPECT_TRUE(copied.IsEmpty());
}

// The command that starts a region extraction hands the overlay view's mask over as it is.
TEST(RegionExtractParameters, AMaskTakenFromTheExtractionMaskHoldsItsBitsAndRectangle) {
    std::vector<std::uint8_t> bits(8 * 3, 0);
    // Pixels (0, 0), (9, 0), (32, 1) and (40, 2) of a 41 x 3 rectangle.
    bits[0] |= 0x01;
    bits[1] |= 0x02;
    bits[8 + 4] |= 0x01;
    bits[16 + 5] |= 0x01;
    CExtractionMask view;
    ASSERT_TRUE(view.SetMask(bits, RoiRect{20, 30, 61, 33}));

    RegionExtractParameters mask;
    ASSERT_TRUE(mask.Set(view.Bits(), view.Rect().left, view.Rect().top, view.Rect().right,
                         view.Rect().bottom));
    EXPECT_EQ(rectOf(mask), (MaskRect{20, 30, 61, 33}));
    ASSERT_EQ(mask.Bits().size(), view.Bits().size());
    EXPECT_TRUE(std::equal(mask.Bits().begin(), mask.Bits().end(), view.Bits().begin()));
    const auto row = RegionExtractParameters::RowBytes(41);
    for (std::int32_t y = 30; y < 33; ++y)
        for (std::int32_t x = 20; x < 61; ++x) {
            const auto i = static_cast<std::size_t>((y - 30) * row + (x - 20) / 8);
            EXPECT_EQ(((mask.Bits()[i] >> ((x - 20) % 8)) & 1) != 0, view.Contains(x, y))
                << x << ", " << y;
        }
}

} // namespace
} // namespace ostra
