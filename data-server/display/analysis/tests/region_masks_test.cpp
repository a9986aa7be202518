// Region masks: expanding bit masks into byte masks over a plane or an area, the clipping of a
// rectangle that reaches past the mask, and the refusals of the two entries.
#include <data-server/display/analysis/region_masks.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/display/analysis/tests/expect_refusals.h>
#include <data-server/display/display_format.h>
#include <data-server/display/row_buffer.h>
#include <data-server/recording/image_container.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ostra {
namespace {

constexpr std::uint8_t I = 0;   // inside, counted
constexpr std::uint8_t O = 255; // outside

struct MaskFormat : CDisplayFormat {
    explicit MaskFormat(std::int32_t word) { m_formatWord = word; }
    void OnFormatChanged(bool) override {}
};

std::vector<std::uint8_t> Contents(const CRowBuffer& mask) {
    std::vector<std::uint8_t> out;
    for (std::int32_t y = 0; y < mask.m_height; ++y)
        out.insert(out.end(), mask.m_rows[y], mask.m_rows[y] + mask.m_width);
    return out;
}

// Bits of a rectangle `width` pixels wide with the given inside pixels, one string per row
// ('#' inside), laid out with the padded stride.
std::vector<std::uint8_t> Bits(std::int32_t width, const std::vector<std::string>& rows) {
    const std::size_t stride = static_cast<std::size_t>(RoiBitStride(width));
    std::vector<std::uint8_t> bits(stride * rows.size(), 0);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            if (rows[r][c] == '#')
                bits[r * stride + c / 8] |= static_cast<std::uint8_t>(1u << (c % 8));
    return bits;
}

TEST(RegionMasks, StrideIsWholeWords) {
    // Rows pad to 32-bit words: ((width + 31) / 32) x 4 bytes.
    const struct {
        std::int64_t width;
        std::int64_t stride;
    } cases[] = {{0, 0}, {1, 4}, {32, 4}, {33, 8}, {64, 8}, {65, 12}, {8192, 1024}};
    for (const auto& c : cases)
        EXPECT_EQ(RoiBitStride(c.width), c.stride) << c.width;
}

TEST(RegionMasks, ExpandsBitsInsideThePlaneAndMarksTheRestOutside) {
    CRowBuffer mask;
    ASSERT_TRUE(mask.Resize(5, 4, 1, false));
    // A 3 x 2 rectangle at (1, 1): its bit 0 is its leftmost pixel.
    const auto bits = Bits(3, {"#.#", ".##"});
    ASSERT_TRUE(ExpandRoiBits(mask.m_rows, 5, 4, bits, {1, 1, 4, 3}));
    EXPECT_EQ(Contents(mask), (std::vector<std::uint8_t>{O, O, O, O, O, //
                                                         O, I, O, I, O, //
                                                         O, O, I, I, O, //
                                                         O, O, O, O, O}));
}

TEST(RegionMasks, RectangleReachingPastThePlaneKeepsItsBitColumns) {
    CRowBuffer mask;
    ASSERT_TRUE(mask.Resize(4, 3, 1, false));
    // Rectangle (-2, -1) .. (3, 2): its first two columns and first row lie outside the plane,
    // so plane column x must read bit x + 2 of bit row y + 1.
    const auto bits = Bits(5, {"#####", "##.#.", "###.."});
    ASSERT_TRUE(ExpandRoiBits(mask.m_rows, 4, 3, bits, {-2, -1, 3, 2}));
    EXPECT_EQ(Contents(mask), (std::vector<std::uint8_t>{O, I, O, O, //
                                                         I, O, O, O, //
                                                         O, O, O, O}));
}

TEST(RegionMasks, BitRowsFollowThePaddedStride) {
    // 33 pixels wide: each bit row takes 8 bytes, and the last column's bit is bit 0 of byte 4.
    CRowBuffer mask;
    ASSERT_TRUE(mask.Resize(33, 2, 1, false));
    std::vector<std::uint8_t> bits(16, 0);
    bits[4] = 0x01;     // row 0, column 32
    bits[8 + 0] = 0x02; // row 1, column 1
    ASSERT_TRUE(ExpandRoiBits(mask.m_rows, 33, 2, bits, {0, 0, 33, 2}));
    const auto got = Contents(mask);
    for (std::int32_t i = 0; i < 66; ++i)
        EXPECT_EQ(got[static_cast<std::size_t>(i)], i == 32 || i == 34 ? I : O) << i;
    // Fifteen bytes are one short of two rows.
    EXPECT_FALSE(ExpandRoiBits(mask.m_rows, 33, 2, std::span(bits).first(15), {0, 0, 33, 2}));
}

TEST(RegionMasks, NoBitsCountEveryPixelAndAnEmptyRectangleNone) {
    CRowBuffer mask;
    ASSERT_TRUE(mask.Resize(3, 2, 1, false));
    std::fill_n(mask.m_rows[0], 6, 7);
    ASSERT_TRUE(ExpandRoiBits(mask.m_rows, 3, 2, {}, {0, 0, 3, 2}));
    EXPECT_EQ(Contents(mask), std::vector<std::uint8_t>(6, I));

    const std::uint8_t someBits[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    for (const RoiRect rect :
         {RoiRect{2, 0, 2, 2}, RoiRect{3, 0, 1, 2}, RoiRect{5, 0, 9, 1}, RoiRect{-9, 1, -1, 2}}) {
        ASSERT_TRUE(ExpandRoiBits(mask.m_rows, 3, 2, someBits, rect));
        EXPECT_EQ(Contents(mask), std::vector<std::uint8_t>(6, O)) << rect.left << ',' << rect.top;
    }
}

struct MaskImage {
    // Two stacks of three planes of 4 lines of 5 samples.
    MaskImage() {
        const std::int32_t type = SampleType::k8Bit;
        EXPECT_TRUE(container->Allocate(1, 2, 3, 4, 5, std::span(&type, 1),
                                        AllocationKind::kCommitted, nullptr));
    }
    ~MaskImage() { container->Release(); }
    CImageContainer* container = new CImageContainer;
};

TEST(RegionMasks, PlaneMaskTakesTheSizeOfThePlaneMode) {
    MaskImage image;
    const auto bits = Bits(2, {"##"});
    const struct {
        std::int32_t planeMode;
        std::int32_t width;
        std::int32_t height;
    } cases[] = {{0, 5, 4}, {1, 5, 3}, {2, 5, 2}, {4, 4, 3}, {9, 2, 5}, {11, 2, 3}};
    for (const auto& c : cases) {
        const MaskFormat format(0x60 | c.planeMode);
        CRowBuffer mask;
        ASSERT_TRUE(BuildPlaneRoiMask(&mask, &format, image.container, bits, {0, 0, 2, 1}, false))
            << c.planeMode;
        ASSERT_EQ(mask.m_width, c.width) << c.planeMode;
        ASSERT_EQ(mask.m_height, c.height) << c.planeMode;
        std::vector<std::uint8_t> expected(static_cast<std::size_t>(c.width * c.height), O);
        expected[0] = expected[1] = I;
        EXPECT_EQ(Contents(mask), expected) << c.planeMode;
    }
    // The lock is given back on success and failure alike.
    const MaskFormat cut(0x60 | 12);
    CRowBuffer mask;
    ostra::testing::RegisteredFakeHost app;
    EXPECT_FALSE(BuildPlaneRoiMask(&mask, &cut, image.container, bits, {0, 0, 2, 1}, true));
    ImageDimensions dimensions;
    ASSERT_NE(image.container->LockData(&dimensions), nullptr);
    image.container->UnlockData();
}

TEST(RegionMasks, AreaMaskTakesBitsRelativeToItsCorner) {
    // The colocalisation display's regions on the 256 x 256 scatter diagram, here a 4 x 3 area
    // at (10, 20) with a 2 x 2 rectangle at (11, 21).
    CRowBuffer mask;
    ASSERT_TRUE(
        BuildRoiMask(&mask, Bits(2, {"#.", "##"}), {11, 21, 13, 23}, {10, 20, 14, 23}, false));
    ASSERT_EQ(mask.m_width, 4);
    ASSERT_EQ(mask.m_height, 3);
    EXPECT_EQ(Contents(mask), (std::vector<std::uint8_t>{O, O, O, O, //
                                                         O, I, O, O, //
                                                         O, I, I, O}));
}

TEST(RegionMasks, EntriesRefuseBadArgumentsWithOneReport) {
    ostra::testing::RegisteredFakeHost app;
    MaskImage image;
    CImageContainer* empty = new CImageContainer;
    const MaskFormat histogram(0x60);
    const MaskFormat otherKind(0x00);
    const auto bits = Bits(2, {"##", "##"});
    CRowBuffer mask;
    constexpr const char* kInvalid = "Invalid parameter on painting image.";
    const testing::Refusal cases[] = {
        {"no mask",
         [&](bool q) {
             return BuildPlaneRoiMask(nullptr, &histogram, image.container, bits, {0, 0, 2, 2}, q);
         }},
        {"no format",
         [&](bool q) {
             return BuildPlaneRoiMask(&mask, nullptr, image.container, bits, {0, 0, 2, 2}, q);
         }},
        {"not the histogram kind",
         [&](bool q) {
             return BuildPlaneRoiMask(&mask, &otherKind, image.container, bits, {0, 0, 2, 2}, q);
         }},
        {"container without image",
         [&](bool q) {
             return BuildPlaneRoiMask(&mask, &histogram, empty, bits, {0, 0, 2, 2}, q);
         }},
        {"bits short of their rectangle",
         [&](bool q) {
             return BuildPlaneRoiMask(&mask, &histogram, image.container, bits, {0, 0, 2, 3}, q);
         }},
        {"area mask without buffer",
         [&](bool q) {
             return BuildRoiMask(nullptr, bits, {0, 0, 2, 2}, {0, 0, 4, 4}, q);
         }},
        {"area of negative size",
         [&](bool q) {
             return BuildRoiMask(&mask, bits, {0, 0, 2, 2}, {4, 0, 0, 4}, q);
         }},
        {"area bits short",
         [&](bool q) {
             return BuildRoiMask(&mask, bits, {0, 0, 2, 3}, {0, 0, 4, 4}, q);
         }},
    };
    testing::ExpectRefusals(app, cases, kInvalid);
    empty->Release();
}

TEST(RegionMasks, MaskThatCannotGrowReportsLowMemory) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers abort on the oversized request instead of failing it";
#endif
    ostra::testing::RegisteredFakeHost app;
    CRowBuffer mask;
    // An area of 2^31 - 1 squared bytes cannot be had.
    EXPECT_FALSE(BuildRoiMask(&mask, {}, {}, {0, 0, INT32_MAX, INT32_MAX}, false));
    ASSERT_EQ(app.host.boxes().size(), 1u);
    EXPECT_EQ(app.host.boxes().back().text, "System is low on memory.");
    EXPECT_EQ(mask.m_width, 0);
}

} // namespace
} // namespace ostra
