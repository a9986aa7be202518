// Tests of C-locale formatting and strict parsing, also with a German locale set.
#include <platform/base/cformat.h>
#include <platform/base/vb.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <limits>
#include <locale.h>
#include <string>

namespace {

using namespace platform;

TEST(CFormat, WritesAsCDoes) {
    EXPECT_EQ(formatC("%le", 1234.5), "1.234500e+03");
    EXPECT_EQ(formatC("%lf", 2.5), "2.500000");
    EXPECT_EQ(formatC("%g", 0.0001), "0.0001");
    EXPECT_EQ(formatC("%g", 0.00001), "1e-05");
    EXPECT_EQ(formatC("%d %s %5.1f", 7, "px", 3.14159), "7 px   3.1");
    const std::string longText(1000, 'x');
    EXPECT_EQ(formatC("<%s>", longText.c_str()), "<" + longText + ">");
}

TEST(CFormat, RoundTripFormattingReadsBackExactly) {
    for (double v : {0.1, 1.0 / 3.0, -2.5e-300, 1e300, 123456789.125})
        EXPECT_EQ(parseDouble(formatDoubleRoundTrip(v)), v) << v;
}

TEST(StrictParsing, DoubleAcceptsOnlyAWholeDecimalNumber) {
    struct Case {
        std::string_view text;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {" 2.5 ", 2.5},
        {"\t-0.5\n", -0.5},
        {"+3", 3.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"1e3", 1000.0},
        {"-1.25E-2", -0.0125},
        {"1.5x", std::nullopt},
        {"1,5", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {".", std::nullopt},
        {"1e", std::nullopt},
        {"--1", std::nullopt},
        {"1 2", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"0x10", std::nullopt},
        {"1e400", std::nullopt},
        {"-1e+309", std::nullopt},
        {"1e-400", 0.0}, // too small for a double: the nearest one, not a failure
        {"-1e-400", -0.0},
        {"2.5e-320", 2.5e-320},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseDouble(c.text), c.expected) << '"' << c.text << '"';
}

TEST(StrictParsing, IntegersAreCheckedForRangeAndTrailingText) {
    EXPECT_EQ(parseInt32(" 42 "), 42);
    EXPECT_EQ(parseInt32("+5"), 5);
    EXPECT_EQ(parseInt32("2147483647"), 2147483647);
    EXPECT_EQ(parseInt32("-2147483648"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(parseInt32("ff", 16), 255);
    EXPECT_EQ(parseInt32("0x1F", 16), 31);
    EXPECT_EQ(parseInt32("-0x10", 16), -16);
    EXPECT_EQ(parseInt64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(parseInt64("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    for (std::string_view bad : {"2147483648", "-2147483649", "12a", "", "1.0", "+-1", "- 1"})
        EXPECT_EQ(parseInt32(bad), std::nullopt) << bad;
    EXPECT_EQ(parseInt64("9223372036854775808"), std::nullopt);
    EXPECT_EQ(parseInt32("12", 1), std::nullopt);
}

// Sets a German locale (decimal comma, "." grouping) for the process and restores "C".
class GermanLocale : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}) {
            locale_t probe = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr));
            if (!probe)
                continue;
            freelocale(probe);
            if (std::setlocale(LC_ALL, name)) {
                m_set = true;
                break;
            }
        }
        if (!m_set)
            GTEST_SKIP() << "no German locale installed";
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%.1f", 1.5);
        ASSERT_STREQ(buffer, "1,5") << "the locale does not change the decimal point";
    }
    void TearDown() override {
        if (m_set)
            std::setlocale(LC_ALL, "C");
    }

    bool m_set = false;
};

TEST_F(GermanLocale, FormattingAndParsingStayInTheCLocale) {
    EXPECT_EQ(formatC("%le", 1234.5), "1.234500e+03");
    EXPECT_EQ(formatC("%lf|%g", 2.5, 0.25), "2.500000|0.25");
    EXPECT_EQ(parseDouble("1.5"), 1.5);
    EXPECT_EQ(parseDouble("1,5"), std::nullopt);
    EXPECT_EQ(vb::Format(1234.567, "Standard"), "1,234.57");
    EXPECT_EQ(vb::Format(2.5, "0.00"), "2.50");
    EXPECT_EQ(vb::Str(0.5), " .5");
    EXPECT_EQ(vb::Val("1.5"), 1.5);
    // The caller's locale is back once the call returns.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.1f", 1.5);
    EXPECT_STREQ(buffer, "1,5");
}

} // namespace
