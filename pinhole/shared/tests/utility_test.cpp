// The shared small routines on the values that tell their rules apart, and the number texts
// under a German locale, which must not change them.
#include <pinhole/shared/utility.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace pinhole {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(UtilityRoutines, RoundingAndIntegerTextFollowTheirTables) {
    const std::pair<double, std::int32_t> rounding[] = {{2.5, 3},
                                                        {-2.5, -3},
                                                        {0.49, 0},
                                                        {-0.5, -1},
                                                        {-0.49, 0},
                                                        {1e12, 2147483647},
                                                        {-1e12, -2147483647 - 1},
                                                        {std::nan(""), 0}};
    for (const auto& [x, rounded] : rounding)
        EXPECT_EQ(RoundHalfAway(x), rounded) << x;

    EXPECT_EQ(IntToText(42, 0), "42");
    EXPECT_EQ(IntToText(42, 4), "42  ");
    EXPECT_EQ(IntToText(12345, 3), "123");
    EXPECT_EQ(IntToText(-7, -1), "-7");
}

struct DecimalsRow {
    double x;
    int n;
    const char* text;
};
constexpr DecimalsRow kDecimals[] = {
    {1.25, 1, "1.3"},       {-1.25, 1, "-1.3"},
    {0.4, 0, "0"},          {2.0, 2, "2.00"},
    {-0.00005, 1, "0.0"},   {kInfinity, 2, "NAN"},
    {-kInfinity, 0, "NAN"}, {0.0005, 3, "0.001"},
    {-0.0005, 3, "-0.001"}, {123.456, 20, "123.456000000000003"},
};

void ExpectDecimalsTable() {
    for (const DecimalsRow& row : kDecimals)
        EXPECT_EQ(FormatDecimals(row.x, row.n), row.text) << row.x << " with " << row.n;
    EXPECT_EQ(FormatDecimals(std::nan(""), 2), "NAN");
    EXPECT_EQ(FormatFixed(0.8129, 3), "0.812");
    EXPECT_EQ(FormatFixed(kInfinity, 3), "inf");
}

TEST(UtilityRoutines, FormatDecimalsRoundsHalfAwayAndNamesWhatHasNoSeparator) {
    ExpectDecimalsTable();
}

// The decimals as the C library's printf gives them ("%.15f" in the C locale, cut), over values
// of every size and sign, halves, non-numbers and infinities.
TEST(UtilityRoutines, FormatDecimalsGivesPrintfsDigitsForEveryKindOfValue) {
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.5,
                                  -0.5,
                                  0.125,
                                  2.675,
                                  1e-20,
                                  -1e-20,
                                  1e15,
                                  1e300,
                                  -1e300,
                                  123.456,
                                  0.0049,
                                  9.995,
                                  std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::nan("")};
    std::uint64_t state = 88172645463325252ULL;
    for (int i = 0; i < 20000; ++i) {
        state ^= state << 13, state ^= state >> 7, state ^= state << 17;
        const double mantissa = static_cast<double>(state >> 11) / 9007199254740992.0;
        values.push_back((i % 2 ? -1 : 1) *
                         std::ldexp(mantissa, static_cast<int>(state % 80) - 40));
    }
    const char* const before = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = before != nullptr ? before : "C";
    std::setlocale(LC_NUMERIC, "C");
    for (const double x : values)
        for (const int decimals : {0, 1, 2, 3, 6, 15}) {
            double offset = 0.5;
            for (int k = 0; k < decimals; ++k)
                offset /= 10.0;
            const double y = x > -kNearlyTolerance ? x + offset : x - offset;
            std::vector<char> text(400);
            std::snprintf(text.data(), text.size(), "%.15f", y);
            std::string expected(text.data());
            const std::size_t point = expected.find('.');
            expected = point == std::string::npos
                           ? "NAN"
                           : expected.substr(0, decimals > 0 ? point + 1 + decimals : point);
            ASSERT_EQ(FormatDecimals(x, decimals), expected) << x << " with " << decimals;
        }
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(UtilityRoutines, NumberTextsKeepThePointUnderAGermanLocale) {
    const char* set = nullptr;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8"})
        if ((set = std::setlocale(LC_ALL, name)) != nullptr)
            break;
    ASSERT_NE(set, nullptr) << "scripts/setup.sh generates the de_DE.UTF-8 locale";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    EXPECT_STREQ(probe, "1,5");
    ExpectDecimalsTable();
    std::setlocale(LC_ALL, "C");
}

TEST(UtilityRoutines, PrefixNumbersGuardsComparisonsAndClamps) {
    const std::pair<const char*, std::int32_t> prefixed[] = {
        {"EF2", 2},    {"EF", -1}, {"NT12", 12},
        {"PH -3", -3}, {"HTx", 0}, {"PH99999999999", 2147483647}};
    for (const auto& [text, number] : prefixed)
        EXPECT_EQ(NumberAfterPrefix(text), number) << text;

    EXPECT_EQ(GuardDivisor(0.0), 1e-20);
    EXPECT_EQ(GuardDivisor(-1e-30), -1e-20);
    EXPECT_EQ(GuardDivisor(3.0), 3.0);
    EXPECT_EQ(GuardDivisor(-2e-20), -2e-20);

    EXPECT_TRUE(NearlyEqual(1.0, 1.00009));
    EXPECT_FALSE(NearlyEqual(1.0, 1.0001 + 1e-12));
    EXPECT_TRUE(NearlyZero(-0.00009));
    EXPECT_FALSE(NearlyZero(0.0001));

    for (const auto& [in, out] : {std::pair{0, 1}, {300, 250}, {125, 125}}) {
        std::int32_t x = in;
        ClampInt(x, 1, 250);
        EXPECT_EQ(x, out) << in;
    }
    double r = -4.0;
    ClampReal(r, 1.0, 250.0);
    EXPECT_EQ(r, 1.0);
    r = 251.5;
    ClampReal(r, 1.0, 250.0);
    EXPECT_EQ(r, 250.0);

    EXPECT_FALSE(StrictlyInside(62, 62, 187));
    EXPECT_TRUE(StrictlyInside(186.5, 62, 187));
    EXPECT_FALSE(StrictlyInside(187, 62, 187));
}

} // namespace
} // namespace pinhole
