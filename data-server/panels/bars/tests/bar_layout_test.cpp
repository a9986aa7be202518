// The bars' column layout from measured sizes, the resources FillStrips insists on, and the
// pipes of a bar before the window manager connects them.
#include <data-server/panels/bars/display_dialog_bar.h>
#include <data-server/panels/bars/select_dialog_bar.h>
#include <data-server/panels/bars/zoom_dialog_bar.h>

#include <gtest/gtest.h>

#include <set>

namespace ostra {
namespace {

// The column is as wide as its widest item, 44, plus a margin of 4 on each side. Its height is 4 +
// 13 + 4 + 300 + 8 + 200 + 4 = 533, and the hints can only enlarge either figure.
TEST(SelectBarLayout, CentresTitleAndStripsWithTheSecondStrip8BelowTheFirst) {
    CDialogBarSelectDialogBar bar;
    bar.SetMeasuredSizes({40, 13}, {{44, 300}, {38, 200}});
    struct Case {
        int minWidth, minHeight;
        ControlSize size;
        ControlRect title, first, second;
    };
    // Left edges are half the spare width, rounded down: at 55 the first strip starts at (55 - 44)
    // / 2 = 5 and the second at (55 - 38) / 2 = 8. The title's rectangle spans the whole column of
    // 44, not its own 40.
    const Case cases[] = {
        // Docked at the side: the column (44 + 8) is wider than the hint's 55 only when it is.
        {55, 350, {55, 533}, {5, 4, 49, 17}, {5, 21, 49, 321}, {8, 329, 46, 529}},
        // A frame narrower than the column never squeezes the bar below W + 8.
        {0, 1, {52, 533}, {4, 4, 48, 17}, {4, 21, 48, 321}, {7, 329, 45, 529}},
        // More room than needed: wider and taller, items stay centred at the top.
        {100, 800, {100, 800}, {28, 4, 72, 17}, {28, 21, 72, 321}, {31, 329, 69, 529}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minWidth);
        // The call also stores the rectangles, so they must be read after it and before the next
        // case lays the bar out again.
        const ControlSize size = bar.CalcLayout(c.minWidth, c.minHeight);
        EXPECT_EQ(size, c.size);
        EXPECT_EQ(bar.TitleRect(), c.title);
        EXPECT_EQ(bar.StripRect(0), c.first);
        EXPECT_EQ(bar.StripRect(1), c.second);
    }
    EXPECT_EQ(bar.StripRect(2), ControlRect{}) << "no third strip";
}

// Here the title (60) is wider than the strip (44), so the bar is 60 + 8 = 68 wide and the strip
// is centred at (68 - 44) / 2 = 12. The height of 525 exceeds the hint of 350, which is only a
// minimum.
TEST(DisplayBarLayout, AWideTitleSetsTheColumnWidth) {
    CDisplayDialogBar bar;
    bar.SetMeasuredSizes({60, 13}, {{44, 500}});
    EXPECT_EQ(bar.CalcLayout(55, 350), (ControlSize{68, 525}));
    EXPECT_EQ(bar.TitleRect(), (ControlRect{4, 4, 64, 17}));
    EXPECT_EQ(bar.StripRect(0), (ControlRect{12, 21, 56, 521})) << "4 below the title";
}

// The base class ignores the minimum size it is given and returns an empty size, so a derived bar
// has to override CalcLayout to take up room.
TEST(BarLayout, ABarWithoutLayoutOfItsOwnHasNone) {
    CDialogBarWithPipes bar;
    EXPECT_EQ(bar.CalcLayout(55, 350), ControlSize{});
}

// Resources with some pictures or texts missing.
class Resources final : public IBarResources {
public:
    bool HasBitmap(std::int32_t id) const override { return !missingBitmaps.count(id); }
    bool HasText(std::int32_t id) const override { return !missingTexts.count(id); }
    std::set<std::int32_t> missingBitmaps;
    std::set<std::int32_t> missingTexts;
};

// Each case offers the same resources to both bars, which shows that a bar checks only what its
// own buttons use: 6095 fails the display bar alone and 6110 the select bar alone.
TEST(FillStrips, FailsWhenAnyButtonsPictureOrLabelIsMissing) {
    struct Case {
        const char* what;
        std::set<std::int32_t> bitmaps, texts;
        bool select, display;
    };
    const Case cases[] = {
        {"all there", {}, {}, true, true},
        {"the last display button's picture", {6095}, {}, true, false},
        {"a select picture", {6110}, {}, false, true},
        {"a shared label", {}, {2032}, true, false},
        {"the crop label", {}, {2074}, false, true},
        {"a picture no bar uses", {6004}, {}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Resources resources;
        resources.missingBitmaps = c.bitmaps;
        resources.missingTexts = c.texts;
        CDialogBarSelectDialogBar select;
        CDisplayDialogBar display;
        EXPECT_EQ(select.FillStrips(resources), c.select);
        EXPECT_EQ(display.FillStrips(resources), c.display);
    }
    Resources none;
    none.missingBitmaps = {6002, 6003};
    CDialogBarWithPipes plain;
    EXPECT_TRUE(plain.FillStrips(none)) << "a bar without a window of its own needs nothing";
}

// An unconnected pipe answers false and leaves the output argument as it was. The values set
// beforehand, such as 7, make an unwanted write visible.
TEST(BarPipes, ACallThroughAnUnconnectedPipeReturnsZero) {
    CDisplayDialogBar bar;
    EXPECT_FALSE(bar.OptionsPipe().GetShowZoomToolbar());
    EXPECT_FALSE(bar.OptionsPipe().GetStatusDisplayInImageWindow());
    std::int32_t count = 7;
    EXPECT_FALSE(bar.ChannelColorPipe().GetColorCount(count));
    EXPECT_EQ(count, 7);
    // The bar's address merely serves as a recognisable non-null pointer. It is not a container
    // and must not be dereferenced.
    CImageContainer* container = reinterpret_cast<CImageContainer*>(&bar);
    EXPECT_FALSE(bar.ImagePipe().GetImageContainer(container));
    EXPECT_EQ(container, reinterpret_cast<CImageContainer*>(&bar)) << "nothing written";
}

TEST(BarLabels, LabelsComeFromTheStringTableAndFollowTheXzForm) {
    CDisplayDialogBar bar;
    const auto label = [&](std::int32_t id) {
        // The index goes straight into At and the item is cast to a button without a check, so use
        // this helper only with ids of buttons that are in the strip.
        const ToolbarStripModel& strip = bar.Strip(0);
        return std::string(static_cast<const CBarButton&>(strip.At(strip.IndexOf(id))).Label());
    };
    EXPECT_EQ(label(1100), "2.5 D");
    EXPECT_EQ(label(1121), "Mean");
    bar.SetXzLabels(true);
    EXPECT_EQ(label(1108), "Split zt");
    // The same button reads "tx" in the normal form, so the label follows the form while the
    // command id stays the same.
    EXPECT_EQ(label(1107), "t-z");
    EXPECT_EQ(label(1097), "Ortho") << "not one of the six";
}

} // namespace
} // namespace ostra
