// The mixed-radix transform against a plain DFT over lengths of every radix and of the general
// odd-prime butterfly, its factor lists, and the lengths it must refuse without writing.
#include <automation/macro-host/numerics/mixed_radix_fft.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

namespace kyr7vba {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Compares a mixed-radix Fourier transform with a slow direct sum, and checks its factor lists and
// its refusals against fixed values. The parameterized test takes one random signal through both
// PlainDft and Transform and compares the results bin by bin. Real and imaginary parts live in two
// arrays of equal length, because the transform takes them as separate pointers. The remaining
// tests use inputs whose result is known beforehand: a constant, a single point, refused lengths,
// and values that are not finite.
struct Signal {
    std::vector<double> re;
    std::vector<double> im;
};

// The same n and seed give the same signal on every run of a build. Real and imaginary values are
// drawn alternately from one generator, so swapping the two draws changes the signal.
Signal RandomSignal(int n, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> value(-10.0, 10.0);
    Signal s{std::vector<double>(static_cast<std::size_t>(n)),
             std::vector<double>(static_cast<std::size_t>(n))};
    for (int i = 0; i < n; ++i) {
        s.re[static_cast<std::size_t>(i)] = value(random);
        s.im[static_cast<std::size_t>(i)] = value(random);
    }
    return s;
}

// y[k] = Σ x[j]·e^(−2πi·jk/n), from a table of the n roots of unity indexed by jk mod n so that
// no angle grows with k.
Signal PlainDft(const Signal& x) {
    const auto n = static_cast<long long>(x.re.size());
    std::vector<long double> cosine(x.re.size());
    std::vector<long double> sine(x.re.size());
    for (long long m = 0; m < n; ++m) {
        const long double angle = -2.0L * std::numbers::pi_v<long double> * m / n;
        cosine[static_cast<std::size_t>(m)] = std::cos(angle);
        sine[static_cast<std::size_t>(m)] = std::sin(angle);
    }
    Signal y{std::vector<double>(x.re.size()), std::vector<double>(x.re.size())};
    for (long long k = 0; k < n; ++k) {
        long double re = 0.0L;
        long double im = 0.0L;
        for (long long j = 0; j < n; ++j) {
            // The roots repeat with period n, so the reduced product picks the same root: for n =
            // 8, j = 3, k = 5 the product 15 becomes entry 7.
            const auto m = static_cast<std::size_t>((j * k) % n);
            const auto u = static_cast<std::size_t>(j);
            // The table's sine already carries the minus sign of the exponent, so this is the
            // ordinary complex product. The sums stay in long double and are rounded once, when
            // stored.
            re += x.re[u] * cosine[m] - x.im[u] * sine[m];
            im += x.re[u] * sine[m] + x.im[u] * cosine[m];
        }
        y.re[static_cast<std::size_t>(k)] = static_cast<double>(re);
        y.im[static_cast<std::size_t>(k)] = static_cast<double>(im);
    }
    return y;
}

Signal Transform(const Signal& x) {
    Signal y{std::vector<double>(x.re.size()), std::vector<double>(x.re.size())};
    const platform::Status status = MixedRadixFft(
        static_cast<std::int32_t>(x.re.size()), x.re.data(), x.im.data(), y.re.data(), y.im.data());
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value. After a
    // failure the caller still gets arrays of the right length.
    EXPECT_TRUE(status.ok()) << status.message();
    return y;
}

std::vector<int> Factors(std::int32_t n) {
    const FftFactors f = FactorFftLength(n);
    // The first count entries form the list; whatever the array holds behind them is cut off.
    return {f.factor.begin(), f.factor.begin() + f.count};
}

class FftAgainstPlainDft : public ::testing::TestWithParam<int> {};

TEST_P(FftAgainstPlainDft, MatchesWithinOneBillionthOfTheLargestMagnitude) {
    const int n = GetParam();
    // The length doubles as the seed, so a failing length fails again with the same input.
    const Signal x = RandomSignal(n, static_cast<unsigned>(n));
    const Signal before = x;
    const Signal expected = PlainDft(x);
    const Signal actual = Transform(x);
    double largest = 0.0;
    for (int k = 0; k < n; ++k)
        largest = std::max(largest, std::hypot(expected.re[static_cast<std::size_t>(k)],
                                               expected.im[static_cast<std::size_t>(k)]));
    for (int k = 0; k < n; ++k) {
        const auto u = static_cast<std::size_t>(k);
        // The error is measured against the largest bin, not the bin's own size: a bin that nearly
        // cancels to zero has a large relative error even in a good transform. With a largest
        // magnitude of 200 the limit is 2e-7.
        EXPECT_LE(std::hypot(actual.re[u] - expected.re[u], actual.im[u] - expected.im[u]),
                  1e-9 * largest)
            << "n " << n << ", bin " << k;
    }
    EXPECT_EQ(x.re, before.re);
    EXPECT_EQ(x.im, before.im);
}

// Every dedicated butterfly (2, 3, 4, 5, 8, 10), the general one (7, 37), mixed lists and the
// calibration's lengths.
INSTANTIATE_TEST_SUITE_P(Lengths, FftAgainstPlainDft,
                         ::testing::Values(1, 2, 3, 5, 7, 8, 10, 16, 40, 48, 74, 111, 1200, 2400,
                                           7 * 11 * 13, 9 * 31, 29 * 37));

TEST(MixedRadixFft, ConstantInputGivesNTimesItInBinZeroOnly) {
    // Away from bin zero the n roots of unity add up to zero. For n = 40, bin zero holds 60 and
    // -20, and every bin may be off by 4e-8.
    for (const int n : {6, 40, 2400}) {
        Signal x{std::vector<double>(static_cast<std::size_t>(n), 1.5),
                 std::vector<double>(static_cast<std::size_t>(n), -0.5)};
        const Signal y = Transform(x);
        EXPECT_NEAR(y.re[0], 1.5 * n, 1e-9 * n);
        EXPECT_NEAR(y.im[0], -0.5 * n, 1e-9 * n);
        for (int k = 1; k < n; ++k) {
            EXPECT_NEAR(y.re[static_cast<std::size_t>(k)], 0.0, 1e-9 * n) << k;
            EXPECT_NEAR(y.im[static_cast<std::size_t>(k)], 0.0, 1e-9 * n) << k;
        }
    }
}

TEST(MixedRadixFft, LengthOneCopiesTheInput) {
    const double re = -3.25;
    const double im = 7.5;
    double yRe = 0.0;
    double yIm = 0.0;
    ASSERT_TRUE(MixedRadixFft(1, &re, &im, &yRe, &yIm).ok());
    EXPECT_EQ(yRe, re);
    EXPECT_EQ(yIm, im);
}

TEST(FactorFftLength, ListsTheRadicesInUseOrder) {
    // Length 1 yields the single factor 1 rather than an empty list, so the product of the list
    // still equals the length.
    EXPECT_THAT(Factors(1), ElementsAre(1));
    EXPECT_THAT(Factors(16), ElementsAre(4, 4));    // 8·2 becomes 4·4
    EXPECT_THAT(Factors(40), ElementsAre(4, 10));   // found as 10, 4
    EXPECT_THAT(Factors(74), ElementsAre(37, 2));   // found as 2, then the trial divisor 37
    EXPECT_THAT(Factors(48), ElementsAre(4, 3, 4)); // 8, 3, 2: the nearest 8 before the last 2
    EXPECT_THAT(Factors(1200), ElementsAre(3, 4, 10, 10));
    EXPECT_THAT(Factors(7 * 7 * 11), ElementsAre(11, 7, 7));
    // Factoring accepts the prime 41; it is the transform that refuses this length, as the cases
    // below show.
    EXPECT_THAT(Factors(82), ElementsAre(41, 2));
}

// Lengths refused before anything is written: a prime factor above 37 names it, a length below
// 1 says so; the host goes on.
TEST(MixedRadixFft, RefusesLengthsItCannotTransformAndWritesNothing) {
    struct Case {
        std::int32_t n;
        const char* message;
    };
    // The message names the offending factor, so 82 reports 41. The number is right-aligned to six
    // places, which pads 41 with four blanks, while 2147483647, itself a prime, simply runs wider.
    const Case cases[] = {
        {41, "Prime factor of FFT length too large :     41"},
        {82, "Prime factor of FFT length too large :     41"},
        {std::numeric_limits<std::int32_t>::max(),
         "Prime factor of FFT length too large : 2147483647"},
        {0, "FFT length must be at least 1, not 0"},
        {-5, "FFT length must be at least 1, not -5"},
        {std::numeric_limits<std::int32_t>::min(),
         "FFT length must be at least 1, not -2147483648"},
    };
    // The arrays are far shorter than the huge lengths: a transform that ran would fault.
    std::vector<double> xRe(82, 1.0);
    std::vector<double> xIm(82, 2.0);
    for (const Case& c : cases) {
        // Fresh marker values for each case, different from both inputs. The 82 slots hold the
        // lengths 41 and 82 completely, so a transform that ran on them would show as changed
        // markers.
        std::vector<double> yRe(82, 99.0);
        std::vector<double> yIm(82, 99.0);
        const platform::Status status =
            MixedRadixFft(c.n, xRe.data(), xIm.data(), yRe.data(), yIm.data());
        ASSERT_FALSE(status.ok()) << c.n;
        EXPECT_EQ(status.message(), c.message);
        EXPECT_THAT(yRe, ElementsAreArray(std::vector<double>(82, 99.0)));
        EXPECT_THAT(yIm, ElementsAreArray(std::vector<double>(82, 99.0)));
    }
}

TEST(MixedRadixFft, NotANumberSpreadsWithoutFault) {
    Signal x = RandomSignal(30, 3);
    // Each bin is a weighted sum of all 30 inputs, so one NaN has to reach every bin in at least
    // one of its two parts.
    x.re[7] = std::numeric_limits<double>::quiet_NaN();
    x.im[8] = std::numeric_limits<double>::infinity();
    const Signal y = Transform(x);
    for (std::size_t k = 0; k < y.re.size(); ++k)
        EXPECT_FALSE(std::isfinite(y.re[k]) && std::isfinite(y.im[k])) << k;
}

} // namespace
} // namespace kyr7vba
