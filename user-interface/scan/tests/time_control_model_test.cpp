// Tests of the time-series form's rules: interval units at their borders, the condition
// controls, the status line of every scan state, the bleach buttons, the refused starts and the
// marker text's cut.
#include <user-interface/scan/time_control_model.h>

#include <gtest/gtest.h>

#include <string>

namespace kyr710::time_series {
namespace {

// The factor is the number of seconds in one unit. Milliseconds are used below 0.6 seconds and
// minutes from 60 on; both borders belong to the larger unit, so 0.6 is shown in seconds and 60 as
// 1 minute. The indexes run from the largest unit to the smallest: 0 for minutes, 1 for seconds, 2
// for milliseconds.
TEST(TimeControlModelTest, AnIntervalIsShownInTheUnitThatSuitsItsLength) {
    struct Case {
        double seconds;
        double factor;
        int unit;
        double onSlider;
    };
    const Case cases[] = {
        {0.5, 0.001, 2, 500}, {0.599, 0.001, 2, 599}, {0.6, 1, 1, 0.6},
        {59.9, 1, 1, 59.9},   {60, 60, 0, 1},         {90, 60, 0, 1.5},
    };
    for (const Case& c : cases) {
        const double factor = GetTimeUnitFactor(c.seconds);
        // The factor is one of three fixed values and is compared exactly; the quotient below is
        // compared with a tolerance, because a division such as 0.599 / 0.001 can be off in the
        // last digits.
        EXPECT_EQ(factor, c.factor) << c.seconds;
        EXPECT_EQ(GetTimeUnitIndex(factor), c.unit) << c.seconds;
        EXPECT_DOUBLE_EQ(c.seconds / factor, c.onSlider) << c.seconds;
        // The index must lead back to the same factor, otherwise an interval would change its
        // length when its unit is read back from the list.
        EXPECT_EQ(UnitFactorOfIndex(c.unit), c.factor) << c.seconds;
    }
    // Five on "sec" become five minutes on "min".
    EXPECT_EQ(5 * UnitFactorOfIndex(0), 300);
}

TEST(TimeControlModelTest, LineScansAllowTenTimesTheCycles) {
    EXPECT_EQ(NumberOfCyclesLimit(true), 100000);
    EXPECT_EQ(NumberOfCyclesLimit(false), 10000);
}

// Start and end conditions number their kinds differently: 3 enables the trigger at the start but
// is unknown at the end, where 1 does so. Condition 0 switches both controls off, which is not the
// same as an empty result, where the controls keep their present state.
TEST(TimeControlModelTest, EachConditionEnablesItsOwnControlsAndOthersChangeNothing) {
    struct Case {
        std::int32_t condition;
        bool start;
        std::optional<ConditionControls> controls;
    };
    const Case cases[] = {
        {0, true, ConditionControls{false, false}},  {3, true, ConditionControls{false, true}},
        {4, true, ConditionControls{true, false}},   {1, true, std::nullopt},
        {0, false, ConditionControls{false, false}}, {1, false, ConditionControls{false, true}},
        {2, false, ConditionControls{true, false}},  {3, false, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto controls = c.start ? StartControlsOf(c.condition) : EndControlsOf(c.condition);
        // Stops the test if only one side has a value, since the comparison below reads both.
        ASSERT_EQ(controls.has_value(), c.controls.has_value()) << c.condition << c.start;
        if (controls) {
            EXPECT_EQ(controls->time, c.controls->time) << c.condition << c.start;
            EXPECT_EQ(controls->triggerIn, c.controls->triggerIn) << c.condition << c.start;
        }
    }
}

TEST(TimeControlModelTest, EveryScanStateHasItsTextAndColours) {
    struct Case {
        std::int32_t state;
        double seconds;
        const char* text;
        Colour back;
        // Empty for state 0 only, where no text colour is given; the other states in the table
        // name one.
        std::optional<Colour> fore;
    };
    // The seconds appear in the text of state 6 alone, without trailing zeros: 3 reads "3 sec" and
    // 0.4 reads "0.4 sec".
    const Case cases[] = {
        {0, 0, "", kButtonFace, std::nullopt},
        {1, 0, "Scanning", 0xFFFFFF, 0x000000},
        {2, 0, "Bleaching", 0x00FF00, 0x000000},
        // RGB FFC080, FFFF80 and FF8080 in the forms' BGR order.
        {3, 0, "Waiting for Trigger", 0x80C0FF, 0x000000},
        {4, 0, "Waiting for Start Time", 0x80FFFF, 0x000000},
        {5, 0, "Pause", 0x8080FF, 0x000000},
        {6, 3, "Wait Interval: 3 sec", 0x404040, 0xFFFFFF},
        {6, 0.4, "Wait Interval: 0.4 sec", 0x404040, 0xFFFFFF},
        {6, 1, "Wait Interval: 1 sec", 0x404040, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        const auto look = ScanStateLookOf(c.state, c.seconds);
        // Has to end the test when there is no look, because the following lines dereference it.
        ASSERT_TRUE(look) << c.state;
        EXPECT_EQ(look->text, c.text);
        EXPECT_EQ(look->back, c.back) << c.text;
        EXPECT_EQ(look->fore, c.fore) << c.text;
    }
    // The numbers just outside 0 to 6 give no look at all instead of some default text.
    EXPECT_FALSE(ScanStateLookOf(7, 0));
    EXPECT_FALSE(ScanStateLookOf(-1, 0));
}

// The first two facts are needed for either button, and the third only for the second button. The
// fourth hides the buttons and wins over the rest: with all four true both are disabled as well as
// hidden.
TEST(TimeControlModelTest, BleachButtonsNeedATrackAndARegionAndHideWithTheVeltanModule) {
    struct Case {
        BleachFacts facts;
        bool bleach;
        bool startB;
        bool hidden;
    };
    const Case cases[] = {
        {{true, true, true, false}, true, true, false},
        // No bleaching after a scan number: only "Bleach".
        {{true, true, false, false}, true, false, false},
        {{true, false, true, false}, false, false, false},
        {{false, true, true, false}, false, false, false},
        {{true, true, true, true}, false, false, true},
        {{false, false, false, true}, false, false, true},
    };
    for (const Case& c : cases) {
        const BleachButtons buttons = BleachButtonsOf(c.facts);
        EXPECT_EQ(buttons.bleachEnabled, c.bleach);
        EXPECT_EQ(buttons.startBEnabled, c.startB);
        EXPECT_EQ(buttons.hidden, c.hidden);
    }
}

// The third fact is the averaging number, where 0 means continuous. It leads to a refusal only if
// the start would really use the bleach track: "Start B" with 0 and no valid region is not
// refused, because the track is left out anyway. A refused start also reports the track as unused.
TEST(TimeControlModelTest, AContinuouslyAveragedBleachTrackRefusesTheStartBeforeAnythingIsWritten) {
    struct Case {
        SeriesStartFacts facts;
        bool uses;
        bool useParameters;
        const char* refusal;
    };
    const Case cases[] = {
        // "Start T": no bleach track starts directly; a bleach track runs without its parameters.
        {{false, false, 1, false}, false, false, ""},
        {{false, true, 4, false}, true, false, ""},
        {{false, true, 0, true}, false, false, "Continue Average not allowed!"},
        // "Start B": the track only with a valid region.
        {{true, true, 4, true}, true, true, ""},
        {{true, true, 4, false}, false, false, ""},
        {{true, true, 0, false}, false, false, ""},
        {{true, true, 0, true}, false, false, "Continues Average not allowed!"},
    };
    for (const Case& c : cases) {
        const SeriesStart start = PlanSeriesStart(c.facts);
        EXPECT_EQ(start.usesBleachTrack, c.uses) << c.refusal;
        EXPECT_EQ(start.useBleachParameters, c.useParameters) << c.refusal;
        // Each kind of start has its own refusal text, compared to the letter; an empty text means
        // that the start may go on.
        EXPECT_EQ(start.refusal, c.refusal);
    }
}

// A text of exactly thirty characters is kept whole, and one of forty loses its last ten.
TEST(TimeControlModelTest, AMarkerTextKeepsItsFirstThirtyCharacters) {
    const std::string forty(40, 'x');
    EXPECT_EQ(MarkerDescription(forty), std::string(30, 'x'));
    EXPECT_EQ(MarkerDescription("short"), "short");
    EXPECT_EQ(MarkerDescription(std::string(30, 'y')), std::string(30, 'y'));
    // Characters, not bytes: thirty of the two-byte "µ" are sixty bytes.
    std::string micro;
    // 31 characters make 62 bytes, one character too many. The cut has to fall at byte 60; a cut
    // at thirty bytes would leave only fifteen characters.
    for (int i = 0; i < 31; ++i)
        micro += "\u00b5";
    EXPECT_EQ(MarkerDescription(micro), micro.substr(0, 60));
}

} // namespace
} // namespace kyr710::time_series
