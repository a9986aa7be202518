// The value field's colours and typed characters, the lamp's state, the texture's tiles, the
// tool hit and the tip's size.
#include <pinhole/program/controls/small_controls.h>

#include <gtest/gtest.h>

namespace irisett {
namespace {

// Checks the small controls' decisions as plain functions and one small state object, with no
// window involved. A typed character is judged from the field's state and a filter, for which this
// digit filter stands in; the lamp reports whether a new state needs painting; the tile, hit and
// tip functions turn sizes into positions, ids and extents.
class Digits : public CharFilter {
public:
    bool Accept(std::uint32_t c) override { return c >= '0' && c <= '9'; }
};

TEST(SmallControls, TheValueFieldsColoursAndTypedCharacters) {
    EXPECT_EQ(ValueEditColours(0), (EditColours{0x0000C0, 0xC0C0C0}));
    EXPECT_EQ(ValueEditColours(1), (EditColours{0x000000, 0xC0C0C0}));
    EXPECT_FALSE(ValueEditColours(2));
    Digits digits;
    struct Row {
        char c;
        bool readOnly, enabled;
        CharFilter* filter;
        TypedAnswer answer;
    };
    // The field's state is judged before the filter: a read-only or disabled field drops the
    // character silently, even where the filter would refuse it with a beep.
    const Row rows[] = {
        {'a', true, true, nullptr, TypedAnswer::Drop},
        {'a', false, false, &digits, TypedAnswer::Drop},
        {'7', false, true, &digits, TypedAnswer::Take},
        {'a', false, true, &digits, TypedAnswer::Beep},
        {'a', false, true, nullptr, TypedAnswer::Beep}, // no handler: refused, never thrown
    };
    for (const Row& row : rows)
        EXPECT_EQ(ValueEditTyped(static_cast<std::uint32_t>(row.c), row.readOnly, row.enabled,
                                 row.filter),
                  row.answer)
            << row.c;
}

TEST(SmallControls, TheLampRepaintsOnlyForANewState) {
    CXStatCtrlModel lamp;
    EXPECT_EQ(lamp.GetState(), kLampYellow);
    // The lamp starts yellow, so setting yellow again returns false and asks for no repaint.
    EXPECT_FALSE(lamp.SetState(kLampYellow));
    EXPECT_TRUE(lamp.SetState(kLampGreen));
    EXPECT_EQ(CXStatCtrlModel::BrushColour(kLampRed), 0x0000FFu);
    EXPECT_EQ(CXStatCtrlModel::BrushColour(kLampGreen), 0x00FF00u);
    EXPECT_EQ(CXStatCtrlModel::BrushColour(kLampYellow), 0x00FFFFu);
    EXPECT_EQ(CXStatCtrlModel::BitmapId(kLampRed), kRedLampBitmap);
    EXPECT_FALSE(CXStatCtrlModel::BitmapId(3)) << "no picture: nothing painted";
}

TEST(SmallControls, TheTextureCoversTheClientTileByTile) {
    EXPECT_EQ(
        TilePositions(2 * kTextureWidth, 2 * kTextureHeight, kTextureWidth, kTextureHeight).size(),
        4u);
    // One pixel more than two tiles needs a third column: 3 x 2 = 6.
    EXPECT_EQ(
        TilePositions(2 * kTextureWidth + 1, 2 * kTextureHeight, kTextureWidth, kTextureHeight)
            .size(),
        6u);
    // A tile larger than the client area is still placed once, at the origin.
    EXPECT_EQ(TilePositions(10, 10, 145, 107), (std::vector<TilePosition>{{0, 0}}));
    EXPECT_TRUE(TilePositions(0, 10, 145, 107).empty());
    // The second number goes into the high 16 bits and the first into the low ones; the added 1
    // gives cell (0, 0) the id 1 instead of 0.
    EXPECT_EQ(ToolHitId(3, 2), (2 << 16 | 3) + 1);
    EXPECT_EQ(ToolHitText(3, 2), "3, 2");
    const TipSize tip = TipLayout("one\nlonger line", 14, [](const std::string& line) {
        return static_cast<std::int32_t>(line.size()) * 6;
    });
    // The longest line decides: 11 characters of 6 pixels plus 14 make 80, and two lines of 14
    // plus 5 make 33.
    EXPECT_EQ(tip.width, 11 * 6 + 14);
    EXPECT_EQ(tip.height, 2 * 14 + 5);
}

} // namespace
} // namespace irisett
