// SelectComboText and DoubleAmpersand.
#include <tools/filter/combo_routines.h>

#include <gtest/gtest.h>

namespace filterdb {
namespace {

TEST(ComboRoutines, SelectComboTextTakesTheFirstExactEntryElseTheFirst) {
    struct Case {
        std::vector<std::string> items;
        std::string text;
        int selected;
    };
    for (const Case& c : {
             // "LP 650" stands at 1 and again at 3, so this case shows that the first match wins.
             Case{{"None", "LP 650", "BP 505", "LP 650"}, "LP 650", 1},
             Case{{"None", "LP 650"}, "lp 650", 0}, // letter case counts
             Case{{"None", "LP 650"}, "LP 65", 0},
             Case{{}, "LP 650", -1},
         }) {
        // Each case starts with nothing selected, so even falling back to entry 0 counts as a
        // change; only the empty list, which stays at -1, reports none.
        ComboList combo{c.items, -1, true};
        const bool changed = SelectComboText(combo, c.text);
        EXPECT_EQ(combo.listIndex, c.selected) << c.text;
        EXPECT_EQ(changed, c.selected != -1) << c.text;
        EXPECT_FALSE(SelectComboText(combo, c.text)) << "selecting again changes nothing";
    }
}

TEST(ComboRoutines, DoubleAmpersandDoublesOnlyTheFirst) {
    EXPECT_EQ(DoubleAmpersand("A&B&C"), "A&&B&C");
    EXPECT_EQ(DoubleAmpersand("Model & Co"), "Model && Co");
    EXPECT_EQ(DoubleAmpersand("AB"), "AB");
    // An ampersand at the very end is doubled too, and the empty string stays empty.
    EXPECT_EQ(DoubleAmpersand("&"), "&&");
    EXPECT_EQ(DoubleAmpersand(""), "");
}

} // namespace
} // namespace filterdb
