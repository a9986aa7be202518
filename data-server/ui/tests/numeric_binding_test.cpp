// The numeric binding model without widgets: clamping, text, validation, scales and steps.
#include <data-server/ui/numeric_binding.h>

#include <gtest/gtest.h>

#include <cmath>

namespace ostra {
namespace {

// Runs the numeric binding arithmetic on plain variables, with no widget involved. The binding
// tests fill BindingParameters and pass them to makeDoubleBinding or makeLongBinding, which clamps
// the variable at once and returns a record that stays tied to it. Free functions then derive
// text, typed values, slider and spin setups or steps from that record. A later write to the
// variable shows through the record, so a variable must outlive its record. kIdentity is the
// mapping without a curve of its own, and LogMapping replaces it where a host bends the scale.
const PositionMapping kIdentity;

BindingParameters percentField() {
    // A fraction edited as a percentage.
    BindingParameters p;
    p.editId = 100;
    p.sliderId = 101;
    // Resolution and steps are in units of the variable, not of the text: 0.01 times the factor
    // 100 is one displayed unit.
    p.resolution = 0.01;
    p.displayFactor = 100;
    p.minimum = 0;
    p.maximum = 1;
    p.smallStep = 0.01;
    p.largeStep = 0.1;
    return p;
}

TEST(DecimalsForStep, CountsTheTenfoldsUntilOne) {
    // The step is taken times ten until it reaches one: 0.25 becomes 2.5 after one turn, 0.01
    // becomes 1 after two. Zero and negative steps never get there, and 1e-16 would need 16 turns,
    // so the count stops at 15.
    const std::pair<double, int> cases[] = {{1, 0},      {0.5, 1},  {0.25, 1}, {0.01, 2},
                                            {250, 0},    {0, 15},   {-1, 15},  {1e-16, 15},
                                            {1e-15, 15}, {0.001, 3}};
    for (auto [step, decimals] : cases)
        EXPECT_EQ(DecimalsForStep(step), decimals) << step;
}

TEST(NumericBinding, BindingClampsTheVariable) {
    BindingParameters p = percentField();
    double high = 3.0;
    makeDoubleBinding(&high, p);
    EXPECT_EQ(high, 1.0);
    p.minimum = -2.5;
    p.maximum = 7.9;
    // Clamping comes first, then the cut to a whole number: -10 becomes -2.5 and then -2, and 10
    // becomes 7.9 and then 7.
    std::int32_t low = -10, big = 10;
    BindingRecord r = makeLongBinding(&low, p);
    EXPECT_EQ(low, -2); // truncated toward zero
    // The record holds what the long really received, not the clamped -2.5.
    EXPECT_EQ(r.value, -2.0);
    makeLongBinding(&big, p);
    EXPECT_EQ(big, 7);
}

TEST(NumericBinding, TextIsValueTimesFactorWithTheResolutionsDecimals) {
    double v = 0.5;
    BindingRecord r = makeDoubleBinding(&v, percentField());
    EXPECT_EQ(bindingText(r), "50");
    // Decimals follow the displayed step, resolution times factor: 0.001 * 100 is 0.1, which needs
    // one decimal, while 0.01 * 100 is 1 and needs none.
    r.resolution = 0.001;
    EXPECT_EQ(bindingText(r), "50.0");
    r.displayFactor = 1;
    // Written after binding, so the text must come from the variable as it is now.
    v = 1.0 / 3;
    EXPECT_EQ(bindingText(r), "0.333");
    r.resolution = 0;
    v = 12345.678;
    const std::string cut = bindingText(r); // 15 decimals, cut to 19 characters
    EXPECT_EQ(cut.size(), 19u);
    // Only the leading digits are compared, because the far decimals show the binary rounding of
    // 12345.678.
    EXPECT_EQ(cut.substr(0, 8), "12345.67");
}

TEST(NumericBinding, TypedTextIsCheckedAgainstTheRangeWithinOneResolutionStep) {
    double v = 0.5;
    const BindingRecord r = makeDoubleBinding(&v, percentField());
    using Kind = TypedValue::Kind;
    struct Case {
        const char* text;
        Kind kind;
        double value;
    };
    // The typed number is divided by the factor and may miss the range by up to one resolution
    // step, after which it is clamped. 100.4 gives 1.004, within 1.01, and becomes 1.0; 102 gives
    // 1.02 and is refused. Leading blanks and trailing letters are ignored, so "1e" counts as 1,
    // but nan, inf and an overflowing 1e999 are not numbers here.
    const Case cases[] = {
        {"25", Kind::accepted, 0.25},   {"100.4", Kind::accepted, 1.0},
        {"-0.9", Kind::accepted, 0.0},  {"102", Kind::outOfRange, 0},
        {"-2", Kind::outOfRange, 0},    {"abc", Kind::unparsable, 0},
        {"", Kind::empty, 0},           {"  7.5e1xyz", Kind::accepted, 0.75},
        {"1e", Kind::accepted, 0.01},   {"nan", Kind::unparsable, 0},
        {"inf", Kind::unparsable, 0},   {"1e999", Kind::unparsable, 0},
        {"+.5", Kind::accepted, 0.005}, {"-", Kind::unparsable, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TypedValue t = evaluateTypedText(r, c.text);
        EXPECT_EQ(t.kind, c.kind);
        // Refused rows carry a placeholder 0, so the value is compared for accepted text only.
        if (c.kind == Kind::accepted) {
            EXPECT_DOUBLE_EQ(t.value, c.value);
        }
    }
    // The parsed number stays in displayed units even when it is refused.
    EXPECT_EQ(evaluateTypedText(r, "102").parsed, 102.0);
}

TEST(NumericBinding, RangeMessageShowsValueAndLimitsWithTheStepsDecimals) {
    const char* format = "%.*lf \n Value is out of range \n (  %.*lf ... %.*lf )";
    EXPECT_EQ(rangeMessageText(format, 102, 0, 100, 1),
              "102 \n Value is out of range \n (  0 ... 100 )");
    // The last argument is the step that sets the decimals for all three numbers: 0.01 gives two,
    // so -0.5 is written as -0.50.
    EXPECT_EQ(rangeMessageText(format, 1.25, -0.5, 0.75, 0.01),
              "1.25 \n Value is out of range \n (  -0.50 ... 0.75 )");
    // A damaged text with a fourth or foreign conversion never reads past the three values.
    EXPECT_EQ(rangeMessageText("%.*lf %.*lf %.*lf %.*lf %s 100%%", 1, 2, 3, 1),
              "1 2 3 %.*lf %s 100%");
}

TEST(NumericBinding, SliderRunsOverTheScaledRange) {
    double v = 0.5;
    const BindingRecord r = makeDoubleBinding(&v, percentField());
    // Limits, steps and position are the variable's numbers times the scale 100: the large step
    // 0.1 becomes a page of 10, and the value 0.5 position 50.
    const SliderSetup s = computeSliderSetup(r, kIdentity);
    EXPECT_EQ(s.scale, 100);
    EXPECT_EQ(s.lower, 0);
    EXPECT_EQ(s.upper, 100);
    EXPECT_EQ(s.lineSize, 1);
    EXPECT_EQ(s.pageSize, 10);
    EXPECT_EQ(s.position, 50);
}

TEST(NumericBinding, SpinOffsetScaleAndPositions) {
    struct Case {
        const char* name;
        double minimum, maximum, resolution, value;
        double scale, offset;
        int lower, upper, position;
    };
    // A negative minimum is shifted so that positions start at 0: offset 5 puts -5 at 0 and -2 at
    // 3. A minimum above zero gets no offset. The scale 0.1 brings 100000 down to 10000, and a
    // resolution of 0.001 spreads 0..1 over 1000 positions.
    const Case cases[] = {
        {"negative minimum", -5, 5, 1, -2, 1, 5, 0, 10, 3},
        {"large range", 0, 100000, 1, 500, 0.1, 0, 0, 10000, 50},
        {"positive minimum", 10, 20, 1, 12, 1, 0, 10, 20, 12},
        {"fine resolution", 0, 1, 0.001, 0.25, 1000, 0, 0, 1000, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::int32_t longValue = std::int32_t(c.value);
        double doubleValue = c.value;
        BindingParameters p;
        p.editId = 1;
        p.spinId = 2;
        p.minimum = c.minimum;
        p.maximum = c.maximum;
        p.resolution = c.resolution;
        p.smallStep = 1;
        p.largeStep = 10;
        // The row with the fine resolution needs a double, since a long would cut 0.25 to 0.
        const BindingRecord r =
            c.resolution < 1 ? makeDoubleBinding(&doubleValue, p) : makeLongBinding(&longValue, p);
        const SpinSetup s = computeSpinSetup(r, kIdentity);
        EXPECT_NEAR(s.scale, c.scale, 1e-12);
        EXPECT_EQ(s.offset, c.offset);
        EXPECT_EQ(s.lower, c.lower);
        EXPECT_EQ(s.upper, c.upper);
        EXPECT_EQ(s.position, c.position);
    }
}

TEST(NumericBinding, SpinAccelerationBlendsSmallIntoLargeStep) {
    std::int32_t v = 0;
    BindingParameters p;
    p.editId = 1;
    p.spinId = 2;
    p.minimum = 0;
    p.maximum = 1000;
    p.smallStep = 1;
    p.largeStep = 11;
    const SpinSetup s = computeSpinSetup(makeLongBinding(&v, p), kIdentity);
    // Six entries run evenly from the small to the large step: 1 + (11 - 1) * i / 5 gives 1, 3, 5,
    // 7, 9, 11.
    const std::pair<int, int> expected[6] = {{0, 1}, {1, 3}, {2, 5}, {3, 7}, {4, 9}, {5, 11}};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(s.accelerations[std::size_t(i)], expected[i]) << i;
    p.resolution = 1;
    p.smallStep = 0.2; // increments below 1 are raised to 1
    p.largeStep = 0.2;
    const SpinSetup tiny = computeSpinSetup(makeLongBinding(&v, p), kIdentity);
    EXPECT_EQ(tiny.accelerations[0].second, 1);
}

TEST(NumericBinding, StepsMoveByTheStepsAndStopAtTheLimits) {
    std::int32_t v = 8;
    BindingParameters p;
    p.editId = 1;
    p.minimum = -5;
    p.maximum = 10;
    p.smallStep = 1;
    p.largeStep = 5;
    BindingRecord r = makeLongBinding(&v, p);
    // steppedValue only computes and leaves v at 8, so all four calls start from there; 8 + 5
    // would be 13 and stops at 10.
    EXPECT_EQ(steppedValue(r, kIdentity, kStepSmallUp), 9);
    EXPECT_EQ(steppedValue(r, kIdentity, kStepLargeUp), 10);
    EXPECT_EQ(steppedValue(r, kIdentity, kStepSmallDown), 7);
    EXPECT_EQ(steppedValue(r, kIdentity, kStepLargeDown), 3);
    r.spinId = 2;
    const SpinSetup s = computeSpinSetup(r, kIdentity);
    // Steps through a spin need its scale and offset in the record. With offset 5 the value 8 lies
    // at position 13, five less is 8, and without the offset that is 3.
    r.spinScale = s.scale;
    r.spinOffset = s.offset;
    EXPECT_EQ(steppedValue(r, kIdentity, kStepLargeDown), 3); // through the spin's positions
    r.store(-4.5);
    EXPECT_EQ(v, -4); // the long receives the value truncated toward zero
    EXPECT_EQ(steppedValue(r, kIdentity, kStepSmallDown), -5);
}

// A host mapping: the slider shows the value's decimal logarithm in tenths.
class LogMapping : public PositionMapping {
public:
    double PositionToValue(unsigned, double position) const override {
        return std::pow(10.0, position / 10.0);
    }
    // Inverse of PositionToValue: 1000 gives 30, and 30 gives 1000 back. The logarithm needs a
    // value above zero, so the range in the test below starts at 1.
    double ValueToPosition(unsigned, double value) const override {
        return 10.0 * std::log10(value);
    }
};

TEST(NumericBinding, HostMappingsCarryAllSliderTraffic) {
    double v = 10;
    BindingParameters p;
    p.editId = 1;
    p.sliderId = 2;
    p.minimum = 1;
    p.maximum = 1000;
    p.resolution = 1;
    const BindingRecord r = makeDoubleBinding(&v, p);
    const LogMapping log;
    const SliderSetup s = computeSliderSetup(r, log);
    EXPECT_EQ(s.lower, 0);
    EXPECT_EQ(s.upper, 30);
    EXPECT_EQ(s.position, 10);
    // Compared with a tolerance because pow need not return exactly 100.
    EXPECT_NEAR(valueFromSlider(r, log, 20), 100, 1e-9);
}

} // namespace
} // namespace ostra
