// Tests of the VB conversions: CInt, CLng, Val, Str, Format and FormatTime.
#include <platform/base/oledate.h>
#include <platform/base/vb.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace platform;

TEST(VbConversions, CIntAndCLngRoundHalvesToEven) {
    struct Case {
        double value;
        int expected;
    };
    // A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The range check has to
    // follow the rounding, so -32768.5 is accepted as -32768 although it lies below the smallest
    // Integer.
    const Case cases[] = {{0.5, 0},        {1.5, 2},    {2.5, 2},         {3.5, 4},
                          {-0.5, 0},       {-1.5, -2},  {-2.5, -2},       {0.49, 0},
                          {0.51, 1},       {-2.51, -3}, {32766.5, 32766}, {-32768.5, -32768},
                          {32767.4, 32767}};
    // The table stays within the Integer range, so CInt and CLng must agree on each row.
    for (const auto& c : cases) {
        auto i = vb::CInt(c.value);
        ASSERT_TRUE(i.ok()) << c.value;
        EXPECT_EQ(*i, c.expected) << c.value;
        auto l = vb::CLng(c.value);
        ASSERT_TRUE(l.ok()) << c.value;
        EXPECT_EQ(*l, c.expected) << c.value;
    }
    // The fallback 0 differs from both expected values, so an overflow reported by mistake would
    // show.
    EXPECT_EQ(vb::CLng(2147483646.5).valueOr(0), 2147483646);
    EXPECT_EQ(vb::CLng(-2147483648.5).valueOr(0), std::numeric_limits<std::int32_t>::min());
}

TEST(VbConversions, ValuesOutOfRangeOverflow) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 32767.5 rounds to the even 32768, one too many. NaN compares false with both limits, so a
    // test for "too small or too large" alone would let it through.
    for (double v : {32767.5, -32768.6, 40000.0, 1e10, nan}) {
        auto i = vb::CInt(v);
        ASSERT_FALSE(i.ok()) << v;
        EXPECT_EQ(i.error().code, 6);
        EXPECT_EQ(i.error().message, "Overflow");
    }
    // 1e19 does not fit a 64-bit integer either, so the range has to be checked while the value is
    // still a double.
    for (double v : {2147483647.5, -2147483648.6, 1e19, -std::numeric_limits<double>::infinity()}) {
        auto l = vb::CLng(v);
        ASSERT_FALSE(l.ok()) << v;
        EXPECT_EQ(l.error().code, vb::kErrOverflow);
    }
}

TEST(VbConversions, ValReadsTheLeadingNumber) {
    struct Case {
        std::string_view text;
        double expected;
    };
    // Reading stops at the first character that cannot continue the number, and an exponent mark
    // without digits is dropped: "1e" is 1. D works like E, and a comma ends the number. A hex
    // value's sign depends on its size: &HFFFF fills 16 bits and is -1, whereas &H10000 is read as
    // 65536.
    const Case cases[] = {
        {"", 0},
        {"abc", 0},
        {"12abc", 12},
        {" 1615 198th Street N.E.", 1615198}, // blanks inside are skipped
        {"-3.5e2x", -350},
        {"2.5D1", 25},
        {"1e", 1},
        {".5", 0.5},
        {"-.25", -0.25},
        {"1,5", 1},
        {"1.2.3", 1.2},
        {"-", 0},
        {"&H1F", 31},
        {"&h1fz", 31},
        {"&HFFFF", -1}, // four hex digits are an Integer
        {"&H8000", -32768},
        {"&H10000", 65536},
        {"&HFFFFFFFF", -1}, // eight are a Long
        {"&O17", 15},
        {"&H", 0},
        {"&X12", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(vb::Val(c.text), c.expected) << '"' << c.text << '"';
}

TEST(VbConversions, ValUnderflowIsZeroAndOverflowIsTheOverflowError) {
    // In "0.000001e-320" neither part is extreme alone; together they make 1e-326, below half the
    // smallest denormal. Underflow counts as success in ValChecked.
    for (std::string_view tiny : {"1E-400", "-1e-400", "0.000001e-320", "1D-999"}) {
        EXPECT_EQ(vb::Val(tiny), 0.0) << tiny;
        const auto checked = vb::ValChecked(tiny);
        ASSERT_TRUE(checked.ok()) << tiny;
        EXPECT_EQ(*checked, 0.0) << tiny;
    }
    EXPECT_EQ(vb::Val("4.9e-324"), 4.9e-324); // the smallest denormal still reads as itself
    // The trailing "x" is ignored as usual and does not hide the overflow of the number before it.
    for (std::string_view huge : {"1E400", "-1e+309", "99999e999x"}) {
        const auto checked = vb::ValChecked(huge);
        ASSERT_FALSE(checked.ok()) << huge;
        EXPECT_EQ(checked.error().code, vb::kErrOverflow);
    }
    // Val has no way to report an error, so it returns infinity with the number's sign where
    // ValChecked fails.
    EXPECT_EQ(vb::Val("-1E400"), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(vb::ValChecked("12abc").valueOr(0), 12.0);
}

TEST(VbConversions, StrWritesASignBlankAndNoLeadingZero) {
    struct Case {
        double value;
        std::string_view expected;
    };
    // Numbers are written with at most 15 significant digits, so 0.1 + 0.2 appears as .3 without
    // its binary error. 123456789012345 just fits; 1e15 would need 16 digits and switches to the
    // exponent form. On the small side the switch comes between 0.0001 and 0.00001.
    const Case cases[] = {
        {5, " 5"},
        {-5, "-5"},
        {0, " 0"},
        {0.5, " .5"},
        {-0.5, "-.5"},
        {1.0 / 3.0, " .333333333333333"},
        {0.1 + 0.2, " .3"},
        {1e20, " 1E+20"},
        {123456789012345.0, " 123456789012345"},
        {1e15, " 1E+15"},
        {0.0001, " .0001"},
        {0.00001, " 1E-05"},
        {-2.5e-7, "-2.5E-07"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vb::Str(c.value), c.expected) << c.value;
    // CStr differs from Str: no blank in place of the sign, and the zero before the point is kept.
    // Negative zero loses its sign.
    EXPECT_EQ(vb::CStr(0.5), "0.5");
    EXPECT_EQ(vb::CStr(-0.0), "0");
}

TEST(VbConversions, FormatPatterns) {
    struct Case {
        double value;
        std::string_view pattern;
        // An owning string, unlike the pattern, because the last two rows build their text from
        // temporaries that a view would outlive.
        std::string expected;
    };
    // The double nearest 2.675 lies slightly below it and would round to 2.67; going through its
    // 15-digit decimal form gives 2.68. The minus sign is dropped when nothing but zeros remains,
    // as for -0.0004. Semicolons separate the sections for positive, negative and zero values. In
    // the percent rows 1e307 times 100 exceeds the double range, so the decimal point must be
    // moved in the digits, not by multiplying the double.
    const Case cases[] = {
        {3, "###0.##", "3."}, // the point stays when the decimals are optional
        {3.14159, "###0.##", "3.14"},
        {1234.5, "###0.##", "1234.5"},
        {0.5, "###0.##", "0.5"},
        {0, "###0.##", "0."},
        {-2.005, "###0.##", "-2.01"},
        {0.5, "#.##", ".5"},
        {2.675, "0.00", "2.68"}, // decimal rounding of the 15-digit value
        {1.2345, "0.000", "1.235"},
        {-0.0004, "0.000", "0.000"},
        {9.96, "0.0", "10.0"},
        {0.05, "0.0", "0.1"},
        {-1.25, "0.0", "-1.3"},
        {7, "00", "07"},
        {123, "00", "123"},
        {-7, "00", "-07"},
        {2.5, "0", "3"}, // Format rounds halves away from zero, unlike CInt
        {-2.5, "0", "-3"},
        {0.4, "0", "0"},
        {1e20, "0", "100000000000000000000"},
        {1234.567, "Standard", "1,234.57"},
        {0.5, "Standard", "0.50"},
        {-1234567.891, "Standard", "-1,234,567.89"},
        {999.999, "standard", "1,000.00"},
        {12.5, "$#,##0.00", "$12.50"},
        {0.256, "Percent", "25.60%"},
        {0.5, "0%", "50%"},
        {3.14159, "Fixed", "3.14"},
        {0.5, "General Number", "0.5"},
        {5, "0.00;(0.00)", "5.00"},
        {-5, "0.00;(0.00)", "(5.00)"},
        {0, "0.0;-0.0;\"zero\"", "zero"},
        {42, "0 \"px\"", "42 px"},
        {1.5, "", "1.5"},
        // A percentage beyond the double range still has its digits.
        {1e307, "0%", "1" + std::string(309, '0') + "%"},
        {-1.7976931348623157e308, "0.0%", "-179769313486232" + std::string(296, '0') + ".0%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vb::Format(c.value, c.pattern), c.expected)
            << c.value << " with \"" << c.pattern << '"';
}

TEST(VbConversions, FormatTimePatterns) {
    // Day, month, hour, minute and second all have one digit here, so the padded and unpadded
    // patterns give different texts.
    const double morning = oleDateFromCalendar({2021, 7, 4, 9, 5, 7, 0});
    const double afternoon = oleDateFromCalendar({2021, 12, 24, 13, 45, 30, 0});
    const double midnight = oleDateFromCalendar({2021, 1, 1, 0, 0, 0, 0});
    struct Case {
        double date;
        std::string_view pattern;
        std::string_view expected;
    };
    // The meaning of "mm" depends on its neighbours: minutes after an hour or before seconds, the
    // month in "dd.mm.yyyy". "nn" is minutes without such context. An AM/PM mark switches to the
    // 12-hour clock, where midnight is 12, and the mark's case follows the pattern. Quoted text
    // and a character after a backslash are copied as they are, so the last row prints its second
    // h literally.
    const Case cases[] = {
        {morning, "h:m:s", "9:5:7"},           {morning, "hh:mm:ss", "09:05:07"},
        {morning, "hh:nn", "09:05"},           {morning, "mm:ss", "05:07"},
        {morning, "dd.mm.yyyy", "04.07.2021"}, {morning, "d/m/yy", "4/7/21"},
        {afternoon, "h:mm AM/PM", "1:45 PM"},  {midnight, "h:nn am/pm", "12:00 am"},
        {afternoon, "Long Time", "13:45:30"},  {afternoon, "Short Time", "13:45"},
        {afternoon, "\"at\" h\\h", "at 13h"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vb::FormatTime(c.date, c.pattern), c.expected) << c.pattern;
}

} // namespace
