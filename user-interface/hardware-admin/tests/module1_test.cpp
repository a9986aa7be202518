// Module1's rounding and logarithm, against values worked out by hand.
#include <user-interface/hardware-admin/module1.h>

#include <gtest/gtest.h>

#include <cmath>

namespace kyr710 {
namespace {

using platform::Variant;

// Halves go towards plus infinity, not away from zero: -0.125 gives floor(-12.5 + 0.5) = -12,
// hence -0.12, while 0.125 gives 13, hence 0.13.
TEST(Module1Test, RoundingGoesHalvesUpOnNumbersAndNumericTextsAndLeavesOtherValues) {
    struct Case {
        Variant in;
        double two;
    };
    const Case cases[] = {
        {Variant(1.234), 1.23},   {Variant(0.125), 0.13},        {Variant(-0.125), -0.12},
        {Variant("2.345"), 2.35}, {Variant(std::int32_t{7}), 7}, {Variant(1.005), 1.0},
    };
    for (const Case& c : cases) {
        const Variant out = Module1::RoundTwoDecimals(c.in);
        // Numeric texts and integers come out as doubles too, so the type is checked before
        // realValue is read.
        ASSERT_EQ(out.type(), platform::VarType::R8) << c.in.toString().valueOr("?");
        // As Python's floor(100 * x + 0.5) / 100 gives it: 1.005 is a little below in doubles.
        EXPECT_EQ(out.realValue(), c.two) << c.in.toString().valueOr("?");
    }
    // A text must be numeric as a whole: "12abc" comes back unchanged and is not read as 12.
    EXPECT_EQ(Module1::RoundTwoDecimals(Variant("abc")), Variant("abc"));
    EXPECT_EQ(Module1::RoundTwoDecimals(Variant("12abc")), Variant("12abc"));
    EXPECT_EQ(Module1::RoundFourDecimals(Variant(2.5)).realValue(), 2.5);
    EXPECT_EQ(Module1::RoundFourDecimals(Variant(0.00005)).realValue(), 0.0001);
    EXPECT_EQ(Module1::RoundFourDecimals(Variant("x")), Variant("x"));
}

// A quotient of two rounded logarithms can miss the whole number by its last bits, hence the
// comparison within a few units in the last place.
TEST(Module1Test, LogBase2IsTheNaturalLogarithmOverLnTwo) {
    EXPECT_DOUBLE_EQ(Module1::LogBase2(Variant(8.0)), 3.0);
    EXPECT_DOUBLE_EQ(Module1::LogBase2(Variant("1024")), 10.0);
    EXPECT_DOUBLE_EQ(Module1::LogBase2(Variant(0.5)), -1.0);
}

} // namespace
} // namespace kyr710
