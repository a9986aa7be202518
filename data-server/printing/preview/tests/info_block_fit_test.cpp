// The information block's size, its fit into a target and where its texts go.
#include <data-server/printing/preview/info_block_fit.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace ostra {
namespace {

// Every character is half the font height wide; each text line is the font height high; like a
// real font, a text is never less than a pixel.
class HalfWidthMetrics final : public IInfoTextMetrics {
public:
    std::optional<InfoTextExtent> Measure(const std::string& text,
                                          std::int32_t fontHeight) override {
        if (text == failing)
            return std::nullopt;
        std::int32_t longest = 0;
        std::int32_t current = 0;
        std::int32_t lines = 1;
        for (const char c : text) {
            if (c == '\n') {
                ++lines;
                current = 0;
            } else {
                longest = std::max(longest, ++current);
            }
        }
        const std::int32_t pixel = std::max(fontHeight, 1);
        return InfoTextExtent{std::max(longest * fontHeight / 2, 1), lines * pixel};
    }
    std::string failing = "\x01";
};

const std::vector<InfoTextLine> kTwoLines = {{"Scan Mode  :", "Plane"},
                                             {"Stack Size :", "X: 1.0 um\nY: 2.0 um"}};

TEST(InfoBlockFit, TheNaturalSizeIsBothColumnsAndTheirMargins) {
    HalfWidthMetrics metrics;
    // All options off: the margins only.
    const std::optional<InfoTextExtent> empty = InfoBlockSize({}, metrics);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->width, 30);
    EXPECT_EQ(empty->height, 0);
    // Labels of 12 characters (360), values of 9 (270) at font height 60; the value column is
    // 60 + 10 + 120 + 10 high.
    const std::optional<InfoTextExtent> size = InfoBlockSize(kTwoLines, metrics);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 360 + 270 + 30);
    EXPECT_EQ(size->height, 200);
    metrics.failing = "Plane";
    EXPECT_FALSE(InfoBlockSize(kTwoLines, metrics));
}

TEST(InfoBlockFit, TheBlockShrinksUntilItFitsWithRoomToSpare) {
    HalfWidthMetrics metrics;
    const ClipRect target{100, 50, 100 + 660, 50 + 200}; // the natural size
    const std::optional<InfoBlockDrawing> drawn = FitInfoBlock(kTwoLines, metrics, target, 1.0);
    ASSERT_TRUE(drawn);
    // 1.0 fits exactly, 1.1 does not, 0.99 fits with room.
    EXPECT_DOUBLE_EQ(drawn->scale, 1.1 * 0.9);
    EXPECT_EQ(drawn->fontHeight, 59);
    ASSERT_EQ(drawn->texts.size(), 4U);
    const std::int32_t gap = 9; // 10 × 0.99
    const std::int32_t labelWidth = 12 * 59 / 2;
    EXPECT_EQ(drawn->texts[0].text, "Scan Mode  :");
    EXPECT_EQ(drawn->texts[0].x, 100 + gap);
    EXPECT_EQ(drawn->texts[0].y, 50 + gap);
    EXPECT_EQ(drawn->texts[1].x, 100 + gap + labelWidth + gap);
    EXPECT_EQ(drawn->texts[1].y, 50 + gap);
    EXPECT_EQ(drawn->texts[3].y, 50 + gap + 59 + gap) << "the next row below the taller text";
    // A bigger target makes the block grow.
    const std::optional<InfoBlockDrawing> grown =
        FitInfoBlock(kTwoLines, metrics, {0, 0, 2000, 2000}, 1.0);
    ASSERT_TRUE(grown);
    EXPECT_GT(grown->scale, 2.5);
}

TEST(InfoBlockFit, ATargetOutOfReachDrawsNothing) {
    HalfWidthMetrics metrics;
    EXPECT_FALSE(FitInfoBlock(kTwoLines, metrics, {0, 0, 2, 2}, 1.0)) << "too small at 0.01";
    EXPECT_FALSE(FitInfoBlock(kTwoLines, metrics, {0, 0, 100000, 100000}, 1.0))
        << "still fits above 20";
    EXPECT_FALSE(FitInfoBlock(kTwoLines, metrics, {0, 0, 660, 200}, 0.0));
    metrics.failing = "Plane";
    EXPECT_FALSE(FitInfoBlock(kTwoLines, metrics, {0, 0, 660, 200}, 1.0));
}

TEST(InfoBlockFit, EmptyTextsAreMeasuredAsABlank) {
    HalfWidthMetrics metrics;
    const std::vector<InfoTextLine> lines = {{"User :", ""}};
    const std::optional<InfoTextExtent> size = InfoBlockSize(lines, metrics);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 6 * 30 + 30 + 30);
    EXPECT_EQ(size->height, 70);
}

} // namespace
} // namespace ostra
