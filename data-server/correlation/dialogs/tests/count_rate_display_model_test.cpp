// The count-rate display's model: the stored settings as they open, the value texts and decade
// bars, the scale rules, the controller configuration and the layout.
#include <data-server/correlation/dialogs/count_rate_display_model.h>

#include "dialog_profile_fixture.h"

#include <data-server/core/profile.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ostra {
namespace {

using CountRateSettings = testing::DialogProfileTest;

// Most of these tests hand literal arguments to free functions of the display model and compare
// the results with literals, so no window or worker is involved. The first test differs: it writes
// keys into the fixture's own settings store and reads them back, and therefore needs the fixture.
// The others share no state and may run in any order. Between them they fix the numbers the window
// relies on: value texts, bar fills, scale limits, the order of controller switches and pixel
// positions.
TEST_F(CountRateSettings, StoredKeysOpenClampedAndMissingOnesKeepTheFields) {
    const char* s = kCountRateDisplaySection;
    ASSERT_TRUE(WriteProfileLong(s, "Average", 3));
    ASSERT_TRUE(WriteProfileLong(s, "IndexEndCh2", 4));
    // A start of 9 lies above the scale and opens as 6, the highest start that still leaves room
    // for an end of 7.
    ASSERT_TRUE(WriteProfileLong(s, "IndexStartCh1", 9));
    ASSERT_TRUE(WriteProfileLong(s, "Type", 1));
    CountRateDisplaySettings settings;
    settings.unit = kUnitHz; // no key: the field stays
    ReadCountRateDisplaySettings(settings);
    EXPECT_EQ(settings.average, 2);
    EXPECT_EQ(settings.indexEnd[1], 7);
    EXPECT_EQ(settings.indexStart[0], 6);
    // The second channel's start has no key either, so the field keeps the 0 it began with.
    EXPECT_EQ(settings.indexStart[1], 0);
    EXPECT_EQ(settings.type, kDisplayCorrelation);
    EXPECT_EQ(settings.unit, kUnitHz);
}

TEST(CountRateValues, TextsByTypeAndUnit) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        std::int32_t type, unit;
        double value;
        const char* text;
    };
    // Kilohertz texts carry three significant digits, so 54321 becomes 54.3 and 999 becomes 0.999.
    // The correlation row asks for kilohertz too, yet 1.23456 is only rounded to three decimals
    // and not divided by 1000. NaN, infinity and negative values have no meaningful text and give
    // a dash.
    const Case cases[] = {
        {kDisplayCountRate, kUnitHz, 1234.0, "1234"},
        {kDisplayCountRate, kUnitKiloHz, 1234.0, "1.23"},
        {kDisplayCountRate, kUnitKiloHz, 999.0, "0.999"},
        {kDisplayCountRate, kUnitKiloHz, 250000.0, "250"},
        {kDisplayCountRate, kUnitKiloHz, 54321.0, "54.3"},
        {kDisplayCountsPerMolecule, kUnitHz, 87.6, "88"},
        {kDisplayCorrelation, kUnitKiloHz, 1.23456, "1.235"},
        {kDisplayCountRate, kUnitKiloHz, nan, "-"},
        {kDisplayCountRate, kUnitHz, std::numeric_limits<double>::infinity(), "-"},
        {kDisplayCorrelation, kUnitHz, -0.5, "-"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatCountRateValue(c.type, c.unit, c.value), c.text) << c.value;
}

TEST(CountRateValues, DecadeBarFillsWholeDecadesAndTheLogarithmOfTheLast) {
    // The logarithm of 5000 is about 3.7, so decades 0 to 2 are exactly full, decade 3 is filled
    // to about 0.7 and decades 4 to 6 are exactly empty.
    for (int d = 0; d <= 2; ++d)
        EXPECT_EQ(DecadeFill(5000.0, d), 1.0) << d;
    EXPECT_NEAR(DecadeFill(5000.0, 3), std::log10(5000.0) - 3.0, 1e-12);
    // The literal 0.70 checks the fill independently of the formula used in the line above.
    EXPECT_NEAR(DecadeFill(5000.0, 3), 0.70, 0.01);
    for (int d = 4; d <= 6; ++d)
        EXPECT_EQ(DecadeFill(5000.0, d), 0.0) << d;
    // None of these inputs has a usable logarithm, and each must leave the whole bar empty rather
    // than full or partly filled.
    for (const double bad : {std::nan(""), -10.0, 0.0, std::numeric_limits<double>::infinity()})
        for (int d = 0; d <= 6; ++d)
            EXPECT_EQ(DecadeFill(bad, d), 0.0) << bad << " decade " << d;
    EXPECT_EQ(DecadeColour(0), 0x2FEF00u);
    EXPECT_EQ(DecadeColour(6), 0xEF2F00u);
    // The index is the power of ten, so 4 reads 10k. Index 7 needs a label as well, because a
    // scale may end there although the last bar tested is decade 6.
    EXPECT_STREQ(DecadeLabel(4), "10k");
    EXPECT_STREQ(DecadeLabel(7), "10M");
}

TEST(CountRateScale, StartAndEndPushEachOther) {
    struct Case {
        bool startChanged;
        std::int32_t start, end, wantStart, wantEnd;
    };
    // The limit just changed is kept and the other one gives way, but only if start is no longer
    // below end. A start of 5 against an end of 2 pushes the end to 6; an end of 2 against a start
    // of 4 pulls the start to 1.
    const Case cases[] = {
        {true, 3, 3, 3, 4},  {true, 6, 6, 6, 7},  {true, 5, 2, 5, 6},  {true, 2, 5, 2, 5},
        {false, 3, 3, 2, 3}, {false, 1, 1, 0, 1}, {false, 4, 2, 1, 2}, {false, 1, 4, 1, 4},
    };
    for (const Case& c : cases) {
        // Both functions change their arguments in place, so copies are passed and the case keeps
        // the values to compare with.
        std::int32_t start = c.start, end = c.end;
        const bool moved =
            c.startChanged ? AfterStartIndexChanged(start, end) : AfterEndIndexChanged(start, end);
        EXPECT_EQ(start, c.wantStart) << c.start << ".." << c.end;
        EXPECT_EQ(end, c.wantEnd) << c.start << ".." << c.end;
        // The return value must be true exactly when one of the two limits was altered.
        EXPECT_EQ(moved, start != c.start || end != c.end);
    }
}

TEST(CountRateConfigurationCalls, WantedDisplaysOnThenEveryOtherOff) {
    using S = DisplaySwitch;
    // Comparing whole vectors fixes the order as well: the wanted switch comes first, then the
    // remaining six go off, including the unused channel of the same display.
    EXPECT_EQ(CountRateConfiguration(kDisplayCountRate, true, false),
              (std::vector<S>{{kSwitchCountRate, 0, true},
                              {kSwitchCountRate, 1, false},
                              {kSwitchCrossCorrelation, 0, false},
                              {kSwitchCorrelation, 0, false},
                              {kSwitchCorrelation, 1, false},
                              {kSwitchCountsPerMolecule, 0, false},
                              {kSwitchCountsPerMolecule, 1, false}}));
    // With correlation on both channels the cross-correlation is wanted too, so three switches go
    // on before four go off.
    EXPECT_EQ(CountRateConfiguration(kDisplayCorrelation, true, true),
              (std::vector<S>{{kSwitchCorrelation, 0, true},
                              {kSwitchCorrelation, 1, true},
                              {kSwitchCrossCorrelation, 0, true},
                              {kSwitchCountRate, 0, false},
                              {kSwitchCountRate, 1, false},
                              {kSwitchCountsPerMolecule, 0, false},
                              {kSwitchCountsPerMolecule, 1, false}}));
    EXPECT_EQ(CountRateConfiguration(kDisplayCountsPerMolecule, false, true).front(),
              (S{kSwitchCountsPerMolecule, 1, true}));
    EXPECT_EQ(CountRateDisplaysOff().size(), 7u);
    // The cross panel needs the correlation type and both channels; dropping either condition
    // hides it.
    EXPECT_TRUE(CrossPanelShown(kDisplayCorrelation, true, true));
    EXPECT_FALSE(CrossPanelShown(kDisplayCountRate, true, true));
    EXPECT_FALSE(CrossPanelShown(kDisplayCorrelation, true, false));
    // The argument is an index into the averaging choices and not a time: index 2 means 3 seconds
    // and index 3 means 10.
    EXPECT_EQ(CountRateAverageSeconds(2), 3.0);
    EXPECT_EQ(CountRateAverageSeconds(3), 10.0);
}

TEST(CountRateLayoutRules, PanelsShareTheAreaInThirdsHalvesOrWhole) {
    const QSize client(600, 700);
    const CountRateControlSizes sizes;
    const CountRateLayout thirds = ComputeCountRateLayout(client, sizes, true, true, true);
    // QRect::right() is the last pixel inside the rectangle, hence the extra 1 next to the margin
    // of 10.
    EXPECT_EQ(thirds.close.right(), 600 - 10 - 1);
    EXPECT_EQ(thirds.close.top(), 10);
    EXPECT_EQ(thirds.bottomBar.left(), 10);
    EXPECT_EQ(thirds.bottomBar.right() + 1, thirds.close.left() - 10);
    EXPECT_EQ(thirds.bottomBar.bottom() + 1, 700 - 10);
    EXPECT_EQ(thirds.bottomBar.height(), sizes.bottomBarHeight);
    // The panels get what remains above the bottom bar after the top margin and the gap over the
    // bar, 10 pixels each.
    const int area = thirds.bottomBar.top() - 10 - 10;
    for (int i = 0; i < 3; ++i) {
        const QRect& p = thirds.panels[static_cast<std::size_t>(i)].panel;
        // Three panels have two gaps of 10 between them, and the integer division drops the
        // remainder.
        EXPECT_EQ(p.height(), (area - 20) / 3) << i;
        EXPECT_EQ(p.left(), 10);
        if (i > 0) {
            // Since bottom() is the last pixel inside, a gap of 10 puts the next panel at bottom()
            // plus 11.
            EXPECT_EQ(p.top(), thirds.panels[static_cast<std::size_t>(i - 1)].panel.bottom() + 11);
        }
    }
    const CountRatePanelLayout& first = thirds.panels[0];
    EXPECT_EQ(first.strip.bottom(), first.panel.bottom() - 1);
    EXPECT_EQ(first.strip.left(), first.panel.left() + 10);
    EXPECT_EQ(first.leftSpin.bottom() + 1, first.strip.top());
    EXPECT_EQ(first.bar.left(), first.leftSpin.right() + 11);
    EXPECT_EQ(first.bar.right() + 11, first.rightSpin.left());
    EXPECT_EQ(first.value.top(), first.panel.top() + 30);
    EXPECT_EQ(first.value.bottom() + 11, first.bar.top());

    const CountRateLayout halves = ComputeCountRateLayout(client, sizes, true, true, false);
    EXPECT_EQ(halves.panels[0].panel.height(), (area - 10) / 2);
    EXPECT_TRUE(halves.panels[kCrossPanel].panel.isEmpty());
    // Without channel 1 the second panel takes the whole area, even though the cross panel was
    // asked for.
    const CountRateLayout second = ComputeCountRateLayout(client, sizes, false, true, true);
    EXPECT_TRUE(second.panels[0].panel.isEmpty());
    EXPECT_EQ(second.panels[1].panel.height(), area);
    EXPECT_TRUE(second.panels[kCrossPanel].panel.isEmpty()) << "cross needs both channels";
}

TEST(CountRatePlacement, StoredCentreAndSizeAtLeastTheMinimumInsideTheDesktop) {
    const QRect desktop(0, 0, 1280, 1024);
    const QRect current(100, 100, 300, 300);
    // The current centre is 250, 250; half of 440 by 480 taken from it gives 30, 10.
    EXPECT_EQ(PlaceCountRateWindow({}, current, desktop), QRect(30, 10, 440, 480))
        << "nothing stored: the current centre, the minimum size";
    // The stored values are centre x, centre y, width and height: 640 less 300 is 340, and 500
    // less 250 is 250.
    EXPECT_EQ(PlaceCountRateWindow({640, 500, 600, 500}, current, desktop),
              QRect(340, 250, 600, 500));
    // Centring would put the corner at 1020, 750, so the window is pushed back to 1280 less 500
    // and 1024 less 500. The next case does the same at the top left, where -245 becomes 0.
    EXPECT_EQ(PlaceCountRateWindow({1270, 1000, 500, 500}, current, desktop),
              QRect(780, 524, 500, 500));
    EXPECT_EQ(PlaceCountRateWindow({5, 5, 500, 500}, current, desktop), QRect(0, 0, 500, 500));
}

} // namespace
} // namespace ostra
