// Measuring popup menu entries with a measurer of fixed sizes: the standard height, separators,
// headers, one width and shortcut position for a whole menu, bold defaults, no owner, and a
// MeasureItem handler's answer.
#include <support-library/controls/menu_measure.h>
#include <support-library/controls/popup_menu_model.h>
#include <support-library/testing/recording_menu_tree.h>

#include <gtest/gtest.h>

#include <map>

namespace calivox {
namespace {

// Every character 7 pixels wide, 10 in bold; "yY" as high as the test says.
class FixedMeasurer : public TextMeasurer {
public:
    std::int32_t height = 16;
    // The texts in the order they were measured, each with whether bold was asked for.
    std::vector<std::pair<std::string, bool>> asked;
    // size() counts bytes, so a character of three UTF-8 bytes is 21 wide here and not 7.
    std::int32_t textWidth(const std::string& text, bool bold) override {
        asked.emplace_back(text, bold);
        return static_cast<std::int32_t>(text.size()) * (bold ? 10 : 7);
    }
    std::int32_t textHeight(const std::string&, bool) override { return height; }
};

TEST(MenuMeasure, TheStandardHeightFollowsTheFontsLineHeight) {
    // The cases pin both sides of a step: lines of 16 and 18 give 22, while 19 and 20 give the
    // line height plus 6.
    const std::pair<int, int> cases[] = {{16, 22}, {18, 22}, {19, 25}, {20, 26}};
    for (const auto& [line, standard] : cases)
        EXPECT_EQ(standardItemHeight(line), standard) << line;
}

class MenuMeasureStore : public ::testing::Test {
protected:
    testing::RecordingMenuTree tree;
    PopupMenuModel menu{tree};
    FixedMeasurer measurer;
    void SetUp() override { menu.setStandardHeight(22); }
    // Takes an index, as AddItem returns it, and looks up the id that measureMenuItem wants.
    // value() throws for an unknown id, so that case calls measureMenuItem directly.
    MenuItemSize measure(std::int32_t index, TextMeasurer* with, const OwnerMeasure& owner = {}) {
        return measureMenuItem(menu, menu.IDForItem(index), with, owner).value();
    }
};

TEST_F(MenuMeasureStore, SeparatorsHeadersAndUnknownEntries) {
    const auto separator = menu.AddItem("-");
    const auto header = menu.AddItem("-Colours");
    // 32 is the fixed margin that the width of every text entry here starts from as well.
    EXPECT_EQ(measure(separator, &measurer).width, 32);
    EXPECT_EQ(measure(separator, &measurer).height, 6);
    // A caption that begins with "-" and goes on is a header, lower than the standard 22.
    EXPECT_EQ(measure(header, &measurer).height, 16);
    EXPECT_FALSE(measureMenuItem(menu, 9999, &measurer, {}).has_value());
}

TEST_F(MenuMeasureStore, AMenuMeasuresOneWidthFromItsLongestCaptionAndShortcut) {
    const auto open = menu.AddItem("Open\tCtrl+O");
    const auto save = menu.AddItem("Save as\xE2\x80\xA6"); // 8 characters, 10 bytes
    const auto parent = menu.AddItem("Recent");
    const auto child = menu.AddItem("a much longer caption", "", 0, parent);
    const auto a = measure(open, &measurer);
    const auto b = measure(save, &measurer);
    // 32 margin, 70 for the longest caption ("Save as…" is 10 bytes), 8 as a gap and 42 for
    // "Ctrl+O": 152. Caption and shortcut come from different entries.
    const std::int32_t expected = 32 + 10 * 7 + 8 + 6 * 7;
    EXPECT_EQ(a.width, expected);
    EXPECT_EQ(b.width, expected);
    EXPECT_EQ(a.height, 22);
    EXPECT_EQ(menu.item(open).ShortcutLeft, 32 + 10 * 7 + 8);
    // The entry without a shortcut gets the same position, 110, because it is shared by the whole
    // menu.
    EXPECT_EQ(menu.item(save).ShortcutLeft, menu.item(open).ShortcutLeft);
    EXPECT_EQ(menu.MenuItemWidth(save), expected);
    // The sub-menu is measured by its own captions.
    EXPECT_EQ(measure(child, &measurer).width, 32 + 21 * 7);
    EXPECT_EQ(menu.item(child).ShortcutLeft, 0);
}

TEST_F(MenuMeasureStore, WhatAMenuSharesIsKeptOnlyUntilTheStoreChanges) {
    // Passed to every measurement below, so each edit of the menu has to make the kept width
    // invalid; otherwise the old number would come back.
    MenuMeasureCache cache;
    const auto first = menu.AddItem("Go");
    const auto measured = [&] {
        return measureMenuItem(menu, menu.IDForItem(first), &measurer, {}, &cache)->width;
    };
    EXPECT_EQ(measured(), 32 + 2 * 7);
    const auto longer = menu.AddItem("Further");
    // The entry measured is still "Go"; its width grows from 46 to 81 because of its new
    // neighbour.
    EXPECT_EQ(measured(), 32 + 7 * 7);
    menu.SetCaption(longer, "Far");
    EXPECT_EQ(measured(), 32 + 3 * 7);
    menu.SetDefault(longer, true);
    EXPECT_EQ(measured(), 32 + 3 * 10);
    PopupMenuModel::Replacement change;
    change.caption = "Go\tCtrl+G";
    menu.ReplaceItem(platform::Variant(first), change);
    // "Far" is still the longest caption and bold, and the shortcut is counted at the bold width
    // too: 32 + 30 + 8 + 60 = 130.
    EXPECT_EQ(measured(), 32 + 3 * 10 + 8 + 6 * 10);
    menu.RemoveItem(platform::Variant(longer));
    // With the bold entry gone, "Go" is the longest and everything is plain again: 32 + 14 + 8 +
    // 42 = 96.
    EXPECT_EQ(measured(), 32 + 2 * 7 + 8 + 6 * 7);
}

TEST_F(MenuMeasureStore, ALongestCaptionOfADefaultItemIsMeasuredBold) {
    menu.AddItem("Go");
    const auto longest = menu.AddItem("Longest");
    menu.SetDefault(longest, true);
    // Measures the first entry, "Go", which takes its width from the bold neighbour: 32 + 70 =
    // 102.
    EXPECT_EQ(measure(1, &measurer).width, 32 + 7 * 10);
    EXPECT_EQ(measurer.asked.back(), (std::pair<std::string, bool>{"Longest", true}));
}

TEST_F(MenuMeasureStore, WithoutAnOwnerOnlyTheMarginsAreMeasured) {
    menu.setStandardHeight(0);
    const auto plain = menu.AddItem("Plain");
    const auto shortcut = menu.AddItem("Quit\tAlt+F4");
    // 32 margin plus the gap of 8; without a measurer the texts add nothing.
    EXPECT_EQ(measure(plain, nullptr).width, 40); // one item of the menu has a shortcut
    EXPECT_EQ(measure(shortcut, nullptr).height, 0);
    testing::RecordingMenuTree other;
    PopupMenuModel alone(other);
    const auto only = alone.AddItem("Only");
    // A menu without any shortcut has no gap either, so the margin is all that is left.
    EXPECT_EQ(measureMenuItem(alone, alone.IDForItem(only), nullptr, {})->width, 32);
}

TEST_F(MenuMeasureStore, AnOwnerDrawItemTakesTheSizeItsHandlerLeaves) {
    const auto drawn = menu.AddItem("Swatch");
    menu.SetOwnerDraw(drawn, true);
    const auto size =
        measure(drawn, &measurer, [](std::int32_t index, std::int32_t& w, std::int32_t& h) {
            EXPECT_EQ(index, 1);
            EXPECT_EQ(w, 32 + 6 * 7);
            w = 120;
            h = 40;
        });
    EXPECT_EQ(size.width, 120);
    // The handler's size is stored in the model as well, not just returned.
    EXPECT_EQ(menu.MenuItemHeight(drawn), 40);
}

} // namespace
} // namespace calivox
