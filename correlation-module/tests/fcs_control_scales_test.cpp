// The power and position scales, the fit-parameter texts and the reading of typed cells.
#include <correlation-module/fcs_control_scales.h>

#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <string>

namespace fluctor {
namespace {

// Pins down how the control scales map values to slider positions and texts, and how typed cell
// text is read as a number. Tables of cases run each function over ordinary values and over edges
// such as NaN, infinity and out-of-range input. The power cases chain two calls, using the
// position found for a power to look up its text. The locale test changes a process-wide setting
// and has to put it back for the tests that follow.
TEST(PowerScale, ValueGoesUpToTheNextStep) {
    struct Case {
        // A fraction of full power: 0.004 lies between steps and goes up to "0.5 %", while 2.0
        // stops at the last step, 17.
        double power;
        int position;
        const char* text;
    } const cases[] = {
        {0.01, 5, "1 %"},    {0.0005, 0, "0.1 %"},
        {2.0, 17, "100 %"},  {0.004, 3, "0.5 %"},
        {0.007, 4, "0.7 %"}, {0.15, 12, "15 %"},
        {-1, 0, "0.1 %"},    {std::numeric_limits<double>::quiet_NaN(), 17, "100 %"},
    };
    for (const Case& c : cases) {
        const int p = PowerScale::PositionFor(c.power);
        EXPECT_EQ(p, c.position) << c.power;
        EXPECT_EQ(PowerScale::TextAt(p), c.text) << c.power;
    }
}

TEST(PowerScale, OutsideTheScaleIsEmptyAndZero) {
    // 18 is one past the last position. 1e300 does not fit an int, and NaN fails every ordered
    // comparison, so the range has to be checked before any conversion.
    for (double p : {-1.0, 18.0, 1e300, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(PowerScale::TextAt(p), "") << p;
        EXPECT_EQ(PowerScale::PowerAt(p), 0) << p;
    }
    // Rounding would give position 17 and full power instead of step 16.
    EXPECT_EQ(PowerScale::PowerAt(16.9), 0.7); // truncated to its step
}

// A range of 120 is centred on zero, giving -60 to 60. With sign -1, position 10 means -10, and
// PositionFor undoes it.
TEST(PositionScale, SymmetricRangeAndSign) {
    const PositionScale plus{120, 1};
    EXPECT_EQ(plus.Lower(), -60);
    EXPECT_EQ(plus.Upper(), 60);
    const PositionScale minus{120, -1};
    EXPECT_EQ(minus.ValueAt(10), -10);
    EXPECT_EQ(minus.TextAt(10), "-10.000");
    EXPECT_EQ(minus.PositionFor(-10), 10);
}

TEST(ReadCellNumber, NumbersUnitsAndRefusals) {
    struct Case {
        std::string text;
        CellNumber result;
        // For "1,5" the comma ends the number and the rest counts as a unit, leaving 1; "0x10"
        // likewise reads as 0. Sixty-four characters are accepted, sixty-five refused.
        double value; // 99 = untouched
    } const cases[] = {
        {"12.5 \xC2\xB5s", CellNumber::WithUnit, 12.5},
        {"12.5", CellNumber::Number, 12.5},
        {"  -3e2 ", CellNumber::Number, -300},
        {"+.5", CellNumber::Number, 0.5},
        {"7mm", CellNumber::WithUnit, 7},
        {"1,5", CellNumber::WithUnit, 1},
        {"", CellNumber::Refused, 99},
        {"   ", CellNumber::Refused, 99},
        {"abc", CellNumber::Refused, 99},
        {"inf", CellNumber::Refused, 99},
        {"-nan", CellNumber::Refused, 99},
        {"1e999", CellNumber::Refused, 99},
        {"0x10", CellNumber::WithUnit, 0},
        {std::string(65, '1'), CellNumber::Refused, 99},
        {std::string(64, '1'), CellNumber::Number, 1.1111111111111111e63},
    };
    for (const Case& c : cases) {
        // Reset for each case, so a refusal that wrote to the value would show.
        double value = 99;
        EXPECT_EQ(ReadCellNumber(c.text, value), c.result) << c.text;
        EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
}

TEST(ReadCellNumber, IgnoresTheProcessLocale) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the string behind the pointer.
    const std::string saved = old ? old : "C";
    // German writes a decimal comma, so a reader that followed the locale would stop at the point
    // in "2.25" and get 2. A failed call changes nothing, so the skip has nothing to restore.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no German locale on this machine";
    double value = 0;
    EXPECT_EQ(ReadCellNumber("2.25", value), CellNumber::Number);
    EXPECT_EQ(value, 2.25);
    // Reached even after a failed check, since EXPECT does not leave the test.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(FitParameterText, FormatsByRow) {
    // The row decides the format: row 0 cuts 2.7 to "2", row 1 rounds 1234.6 to "1235". Row 11
    // shows "1.00" because the double nearest to 1.005 lies just below it.
    struct Case {
        int row;
        double value;
        const char* text;
    } const cases[] = {
        {0, 2.7, "2"},       {1, 1234.6, "1235"},
        {6, 0.4, "0"},       {7, 0.12345, "0.123"},
        {9, 3.25, "3.2"},    {10, 99.5, "100"},
        {11, 1.005, "1.00"}, {12, 41.9, "41"},
        {13, 3, "3"},        {14, 5, ""},
        {3, -1, ""},         {2, std::numeric_limits<double>::infinity(), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitParameterText(c.row, c.value), c.text) << c.row << " " << c.value;
}

} // namespace
} // namespace fluctor
