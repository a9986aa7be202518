// Placement restore and store, profile values, the caption suffix and combo selection.
#include <correlation-module/fcs_dialog_rules.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace fluctor {
namespace {

// The 400 x 300 frame below fits on this desktop as long as its left edge is at most 1520 and its
// top edge at most 780.
constexpr ScreenRect kDesktop{0, 0, 1920, 1080};
constexpr ScreenRect kFrame{100, 100, 500, 400}; // 400 x 300, centre (300, 250)

// The stored values are the window's centre; the size comes from the frame. Both coordinates must
// be usable or the frame keeps its place, and in either case it is then pushed onto the desktop.
TEST(DialogPlacement, RestoreCases) {
    // Centre (700, 500) gives left 700 - 200 = 500 and top 500 - 150 = 350. A bottom at 1267 lies
    // 187 below the desktop, so the top moves from 420 to 233. The 2500 wide frame would start at
    // 960 - 1250 = -290 and is put at 0.
    struct Case {
        const char* name;
        std::optional<std::string> x, y;
        ScreenRect frame;
        ScreenRect expected;
    } const cases[] = {
        {"nothing stored", std::nullopt, std::nullopt, kFrame, kFrame},
        {"only x stored", "700", std::nullopt, kFrame, kFrame},
        {"the not-stored mark", "-30000", "500", kFrame, kFrame},
        {"below the lowest used centre", "500", "-10000", kFrame, kFrame},
        {"not a number counts as missing", "centre", "500", kFrame, kFrame},
        {"nothing stored, below the desktop's bottom: pushed up", std::nullopt, std::nullopt,
         ScreenRect{300, 420, 832, 1267}, ScreenRect{300, 233, 832, 1080}},
        {"moved to the centre", "700", "500", kFrame, ScreenRect{500, 350, 900, 650}},
        {"trailing text ignored", "700px", " 500", kFrame, ScreenRect{500, 350, 900, 650}},
        {"limited, then pushed to the right edge", "200000", "500", kFrame,
         ScreenRect{1520, 350, 1920, 650}},
        {"pushed onto the top-left", "-9999", "-50", kFrame, ScreenRect{0, 0, 400, 300}},
        {"larger than the desktop: left and top edges", "960", "540", ScreenRect{0, 0, 2500, 1500},
         ScreenRect{0, 0, 2500, 1500}},
    };
    for (const Case& c : cases) {
        const auto as = [](const std::optional<std::string>& s) {
            return s ? std::optional<std::string_view>(*s) : std::nullopt;
        };
        EXPECT_EQ(RestoredPlacement(c.frame, kDesktop, as(c.x), as(c.y)), c.expected) << c.name;
    }
}

TEST(DialogPlacement, StoredCentreIsTheIntegerMean) {
    long x = 0, y = 0;
    PlacementCenter({-5, 3, 0, 8}, x, y);
    EXPECT_EQ(x, -2); // -5 / 2 truncates towards zero
    // (3 + 8) / 2 is 5.5, and the half is dropped.
    EXPECT_EQ(y, 5);
}

TEST(ProfileValues, DefaultUnchangedParsedValueLimited) {
    EXPECT_EQ(ProfileLongOr(std::nullopt, 77, 0, 10), 77); // the default is not limited
    EXPECT_EQ(ProfileLongOr("x", 77, 0, 10), 77);
    EXPECT_EQ(ProfileLongOr("-4", 77, 0, 10), 0);
    // Too many digits still count as a number, so the upper limit applies; a double that
    // overflows, as 1e999 below, gives the default instead.
    EXPECT_EQ(ProfileLongOr("99999999999999999999999", 77, 0, 10), 10);
    EXPECT_EQ(ProfileDoubleOr("2.5e1", 1, 0, 100), 25);
    EXPECT_EQ(ProfileDoubleOr("nan", 1, 0, 100), 1);
    EXPECT_EQ(ProfileDoubleOr("1e999", 1, 0, 100), 1);
    // 0.125 is exact in binary, so this is a true tie, and it goes to the even digit 2.
    EXPECT_EQ(FormatProfileDouble(0.125, 2), "0.12");
    EXPECT_EQ(FormatProfileDouble(1e300, 2), "");
    EXPECT_EQ(*ParseProfileDouble(FormatProfileDouble(-3.5, 6)), -3.5);
    EXPECT_EQ(*ParseProfileLong(FormatProfileLong(-42)), -42);
}

TEST(CaptionSuffix, ReplacesWhatFollowsTheFirstDash) {
    EXPECT_EQ(CaptionWithSuffix("Method Optimization - M1", ""), "Method Optimization");
    EXPECT_EQ(CaptionWithSuffix("Method Optimization - M1", "M2"), "Method Optimization - M2");
    EXPECT_EQ(CaptionWithSuffix("Method Optimization", "A - B"), "Method Optimization - A - B");
    // The split is at the first dash, so a suffix that contains a dash itself is replaced whole.
    EXPECT_EQ(CaptionWithSuffix("Method Optimization - A - B", "C"), "Method Optimization - C");
}

TEST(ComboSelection, MatchIgnoringCaseElseTheFirst) {
    EXPECT_EQ(ComboSelection({" (new)"}, " (NEW)"), 0);
    EXPECT_EQ(ComboSelection({" (new)", "Slide", "Plate"}, " (new)"), 0);
    EXPECT_EQ(ComboSelection({"Slide", "Plate"}, "plate"), 1);
    // 0 is also the answer when nothing matches, so it does not prove a match; only an empty list
    // gives -1.
    EXPECT_EQ(ComboSelection({"Slide", "Plate"}, "Dish"), 0);
    EXPECT_EQ(ComboSelection({}, "Dish"), -1);
}

} // namespace
} // namespace fluctor
