// Height maps: display values of the plane through a shifted table, mirrored rows and columns,
// 12-bit words with bits above the data, gathered planes on paged memory and the refusals.
#include <data-server/display/analysis/height_map.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/display/analysis/tests/expect_refusals.h>
#include <data-server/display/analysis/tests/profile_test_image.h>
#include <data-server/display/channel_display_table.h>
#include <data-server/display/display_format.h>

#include <gtest/gtest.h>

#include <vector>

namespace ostra {
namespace {

using HeightMaps = testing::ProfileImages;
using testing::kLines;
using testing::kSamples;
using testing::Value;

// The format word is the plane mode alone. The two flags arrive as 0 or 1, also from the bools in
// the test cases, and mirror the map without choosing another plane.
struct HeightMapFormat : CDisplayFormat {
    HeightMapFormat(std::int32_t planeMode, std::int32_t reverseX, std::int32_t reverseY) {
        m_formatWord = planeMode;
        m_reverseX = reverseX;
        m_reverseY = reverseY;
    }
    void OnFormatChanged(bool) override {}
};

// Plane (stack 1, plane 2) of the x,y view through `height`, optionally mirrored.
std::vector<std::uint8_t> Expected(const std::function<std::uint8_t(std::int32_t)>& height,
                                   bool mirrorColumns, bool mirrorRows) {
    // Filled row after row, the same layout as the pixels of the map, so the two vectors can be
    // compared directly.
    std::vector<std::uint8_t> out;
    for (std::uint32_t r = 0; r < kLines; ++r)
        for (std::uint32_t c = 0; c < kSamples; ++c) {
            // Mirroring counts back from the last index, so row 0 reads line kLines - 1. As r
            // stays below kLines, the unsigned difference cannot wrap.
            const std::uint32_t y = mirrorRows ? kLines - 1 - r : r;
            const std::uint32_t x = mirrorColumns ? kSamples - 1 - c : c;
            out.push_back(height(Value(x, y, 2, 1)));
        }
    return out;
}

TEST_F(HeightMaps, ShiftsTheTableAndMirrorsByTheFormatFlags) {
    CImageContainer* image = Make(SampleType::k8Bit, AllocationKind::kCommitted);
    // An 8-bit image keeps the low byte of Value, so the expected height has to drop the rest
    // before the shift is applied.
    const auto byte = [](std::int32_t v) { return v & 0xFF; };
    // The shift is subtracted and stops at 0: with shift 10, value 10 gives 0, 11 gives 1 and 255
    // gives 245. Shift 300 is larger than the whole 8-bit range, so each height is 0. One case
    // mirrors the rows alone, so swapped flags would show.
    const struct {
        std::int32_t shift;
        bool mirrorX;
        bool mirrorY;
        std::function<std::uint8_t(std::int32_t)> height;
    } cases[] = {
        {0, false, false, [&](std::int32_t v) { return static_cast<std::uint8_t>(byte(v)); }},
        {0, true, true, [&](std::int32_t v) { return static_cast<std::uint8_t>(byte(v)); }},
        {0, false, true, [&](std::int32_t v) { return static_cast<std::uint8_t>(byte(v)); }},
        // 0 ... 10 read T(0), 11 reads T(1).
        {10, false, false,
         [&](std::int32_t v) { return static_cast<std::uint8_t>(std::max(byte(v) - 10, 0)); }},
        {300, false, false, [](std::int32_t) { return std::uint8_t{0}; }},
    };
    for (const auto& c : cases) {
        const HeightMapFormat format(0, c.mirrorX, c.mirrorY);
        HeightMap map;
        // After the channel come x, y, z, t and then the shift. The x,y view is chosen by plane 2
        // and stack 1; Expected uses the same two numbers.
        ASSERT_TRUE(ExtractHeightMap(map, &format, image, 0, 0, 0, 2, 1, c.shift, false));
        // The sizes are checked first, because the pixel vector alone cannot tell a map from one
        // with width and height exchanged.
        ASSERT_EQ(map.width, static_cast<std::int32_t>(kSamples));
        ASSERT_EQ(map.height, static_cast<std::int32_t>(kLines));
        EXPECT_EQ(map.pixels, Expected(c.height, c.mirrorX, c.mirrorY))
            << "shift " << c.shift << ", mirror " << c.mirrorX << c.mirrorY;
    }
}

TEST_F(HeightMaps, TwelveBitWordsIndexByTheirDataBits) {
    // The stored words carry 0xF000 above the data; only the low 12 bits choose the height.
    CImageContainer* image = Make(SampleType::k12Bit, AllocationKind::kCommitted);
    // One entry for each 12-bit value. The expected heights are read from the container's own
    // table, so the test does not depend on what that table holds, but Value must stay below 4096
    // to index it.
    std::vector<std::uint8_t> table(4096);
    ASSERT_TRUE(image->GetChannelDisplayTable()->GetOutputLut12(0, table.data(), false));
    const HeightMapFormat format(0, 0, 0);
    HeightMap map;
    ASSERT_TRUE(ExtractHeightMap(map, &format, image, 0, 0, 0, 2, 1, 0, false));
    EXPECT_EQ(
        map.pixels,
        Expected([&](std::int32_t v) { return table[static_cast<std::size_t>(v)]; }, false, false));
}

TEST_F(HeightMaps, GatheredPlanesNeedPlainMemory) {
    // Mode 4 has the lines as columns and the planes as rows, so neighbouring pixels of a row come
    // from different lines of the image.
    const HeightMapFormat yz(4, 0, 0);
    CImageContainer* plain = Make(SampleType::k8Bit, AllocationKind::kCommitted);
    HeightMap map;
    ASSERT_TRUE(ExtractHeightMap(map, &yz, plain, 0, 3, 0, 0, 1, 0, false));
    EXPECT_EQ(map.width, 4);  // lines
    EXPECT_EQ(map.height, 3); // planes
    EXPECT_EQ(map.pixels[5], static_cast<std::uint8_t>(Value(3, 1, 1, 1)));

    ostra::testing::RegisteredFakeHost app;
    CImageContainer* paged = Make(SampleType::k8Bit, AllocationKind::kPaged);
    // Empties the map left by the successful call, so that the check for no pixels speaks about
    // the failed one.
    map = {};
    // The same arguments succeeded on committed memory. The failure is therefore reported as a
    // lack of memory and not as an invalid parameter.
    EXPECT_FALSE(ExtractHeightMap(map, &yz, paged, 0, 3, 0, 0, 1, 0, false));
    ASSERT_EQ(app.host.boxes().size(), 1u);
    EXPECT_EQ(app.host.boxes().back().text, "System is low on memory.");
    EXPECT_TRUE(map.pixels.empty());
    const HeightMapFormat xy(0, 0, 0);
    // Paged memory by itself is no reason to refuse: the x,y plane of the same image still comes
    // out complete.
    EXPECT_TRUE(ExtractHeightMap(map, &xy, paged, 0, 0, 0, 2, 1, 0, false));
    EXPECT_EQ(map.pixels,
              Expected([](std::int32_t v) { return static_cast<std::uint8_t>(v); }, false, false));
}

TEST_F(HeightMaps, RefusalsReportTheProfileError) {
    ostra::testing::RegisteredFakeHost app;
    CImageContainer* image = Make(SampleType::k8Bit, AllocationKind::kCommitted);
    const HeightMapFormat format(0, 0, 0);
    HeightMap map;
    // The negative column is refused even though mode 0 spans the columns. Stack 2 is just past
    // stack 1, which the other tests read.
    const testing::Refusal cases[] = {
        {"no format",
         [&](bool q) { return ExtractHeightMap(map, nullptr, image, 0, 0, 0, 0, 0, 0, q); }},
        {"no container",
         [&](bool q) { return ExtractHeightMap(map, &format, nullptr, 0, 0, 0, 0, 0, 0, q); }},
        {"channel beyond",
         [&](bool q) { return ExtractHeightMap(map, &format, image, 1, 0, 0, 0, 0, 0, q); }},
        {"negative column",
         [&](bool q) { return ExtractHeightMap(map, &format, image, 0, -1, 0, 0, 0, 0, q); }},
        {"stack beyond",
         [&](bool q) { return ExtractHeightMap(map, &format, image, 0, 0, 0, 0, 2, 0, q); }},
    };
    testing::ExpectRefusals(app, cases, "Invalid parameter for profile calculation.");
}

} // namespace
} // namespace ostra
