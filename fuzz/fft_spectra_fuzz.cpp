// Fuzz target: the mixed-radix transform and the plot series' spectra and drawing over any
// length up to 10,000 and any doubles (NaN, infinities, denormals).
//
// Input: length (uint16 LE, taken modulo 10,001), window (int8), kind (int8), reference
// (int8), sample rate (int8), then the samples as little-endian doubles, repeated to the length.
// What must hold: the transform succeeds exactly for lengths >= 1 whose prime factors are at
// most 37 and writes nothing otherwise; on finite, moderate samples bin 0 is their sum; a
// spectrum keeps or replaces the series as its result says; drawing stays inside its rectangle.
#include "fuzz_check.h"

#include <automation/macro-host/numerics/mixed_radix_fft.h>
#include <automation/macro-host/numerics/plot_series.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using kyr7vba::CPlotSeries;

// Trial division that predicts which lengths the transform must accept. For 74 the factor 2 leaves
// 37, the loop stops at p = 7 because 37 / 7 is 5, and 37 is within the limit; 82 leaves 41 and is
// refused. Zero and negative lengths are refused up front.
bool Transformable(std::int32_t n) {
    if (n < 1)
        return false;
    std::int32_t rest = n;
    for (std::int32_t p = 2; p <= rest / p; ++p)
        while (rest % p == 0) {
            // Needed for repeated large primes: 1681 is 41 * 41 and would otherwise be divided
            // down to 1 and pass the final test.
            if (p > kyr7vba::kFftLargestPrime)
                return false;
            rest /= p;
        }
    return rest <= kyr7vba::kFftLargestPrime;
}

void CheckTransform(std::int32_t n, const std::vector<double>& samples) {
    // The imaginary part is the samples in reverse, so it differs from the real part without using
    // more input.
    const std::vector<double> im(samples.rbegin(), samples.rend());
    constexpr double kSentinel = -12345.0;
    // One element more than the samples, so that the last one shows a write past the end.
    std::vector<double> yRe(samples.size() + 1, kSentinel);
    std::vector<double> yIm(samples.size() + 1, kSentinel);
    const platform::Status status =
        kyr7vba::MixedRadixFft(n, samples.data(), im.data(), yRe.data(), yIm.data());
    const std::string what = "n " + std::to_string(n);
    FUZZ_CHECK(status.ok() == Transformable(n), what + ": " + status.message());
    FUZZ_CHECK(yRe.back() == kSentinel && yIm.back() == kSentinel, what + " wrote past the end");
    // A refused length must leave both outputs untouched, so every element is compared, not just
    // the extra one.
    if (!status.ok()) {
        for (std::size_t i = 0; i < yRe.size(); ++i)
            FUZZ_CHECK(yRe[i] == kSentinel && yIm[i] == kSentinel, what + " wrote on failure");
        return;
    }
    double sumRe = 0.0;
    double sumIm = 0.0;
    double magnitude = 0.0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
        // Written as a negated "less than" so that NaN, which compares false, also leaves here
        // along with infinities and huge values whose sums say nothing.
        if (!(std::fabs(samples[i]) < 1e100 && std::fabs(im[i]) < 1e100))
            return;
        sumRe += samples[i];
        sumIm += im[i];
        magnitude += std::fabs(samples[i]) + std::fabs(im[i]);
    }
    // The tolerance grows with the sum of magnitudes, not with the result, because large samples
    // may cancel: for 1e6 and -1e6 the sum is 0 but rounding is allowed up to 4e-3. The tiny
    // constant keeps it above zero for all-zero samples.
    const double tolerance = 1e-9 * magnitude + 1e-300;
    FUZZ_CHECK(std::fabs(yRe[0] - sumRe) <= tolerance && std::fabs(yIm[0] - sumIm) <= tolerance,
               what + ": bin 0 is not the sum");
}

// The edges are half open in opposite directions: left and bottom belong to the rectangle, right
// and top do not. In a rectangle from 0, 0 to 1, 1 the vertex 0, 1 passes and 0, 0 fails.
struct BoundsCanvas : kyr7vba::PlotCanvas {
    kyr7vba::PlotRect rect;
    void DrawPolyline(std::span<const kyr7vba::PlotPoint> points, kyr7vba::PlotColor) override {
        FUZZ_CHECK(points.size() >= 2, "a polyline of " + std::to_string(points.size()));
        for (const kyr7vba::PlotPoint& p : points)
            FUZZ_CHECK(p.x >= rect.left && p.x < rect.right && p.y > rect.top && p.y <= rect.bottom,
                       "vertex " + std::to_string(p.x) + ", " + std::to_string(p.y) + " outside");
    }
};

void CheckSeries(std::int32_t n, const std::vector<double>& samples, std::int8_t window,
                 std::int8_t kind, double reference, double sampleRate) {
    CPlotSeries series;
    if (series.Allocate(n) != 1)
        return;
    // X is the index except at every seventh point (6, 13, ...), where it is an arbitrary sample,
    // so the series is mostly rising but may jump or hold NaN.
    for (std::int32_t i = 0; i < n; ++i)
        FUZZ_CHECK(series.Add(i % 7 == 6 ? samples[static_cast<std::size_t>(i)] : i,
                              samples[static_cast<std::size_t>(i)]) == 1,
                   "add");
    CPlotSeries power;
    FUZZ_CHECK(power.Allocate(n) == 1, "allocate");
    // No point is added to power here, yet a result of 0 must leave it with n points. Any other
    // result must leave n / 2 points or none, so 3 or 0 for n = 7.
    const int powerResult = power.PowerSpectrumOf(series, reference, window, sampleRate, kind);
    FUZZ_CHECK(power.Count <= power.Capacity, "count above capacity");
    if (powerResult == 0)
        FUZZ_CHECK(power.Count == n, "a failed spectrum dropped points");
    else
        FUZZ_CHECK(power.Count == n / 2 || power.Count == 0,
                   "spectrum of " + std::to_string(power.Count));

    CPlotSeries phase;
    FUZZ_CHECK(phase.Allocate(n) == 1, "allocate");
    const int phaseResult = phase.PhaseSpectrumOf(series, window);
    if (phaseResult == 1) {
        FUZZ_CHECK(phase.Count == n / 2, "phase of " + std::to_string(phase.Count));
        for (std::int32_t i = 0; i < phase.Count; ++i) {
            // NaN is accepted because the samples themselves may be NaN or infinite.
            const double degrees = phase.Y[static_cast<std::size_t>(i)];
            FUZZ_CHECK(std::isnan(degrees) || (degrees >= -180.0 && degrees <= 180.0),
                       "phase " + std::to_string(degrees));
        }
    }

    BoundsCanvas canvas;
    // Adding 1 keeps the rectangle from being empty: n = 640 gives a width of 1, n = 1000 gives
    // 361 by 41.
    canvas.rect = {0, 0, 1 + (n % 640), 1 + (n % 480)};
    const kyr7vba::PlotRange range{samples[0], samples[1 % samples.size()],
                                   samples[2 % samples.size()], samples[3 % samples.size()]};
    for (const CPlotSeries* s : {&series, &power, &phase})
        (void)s->Draw(canvas, canvas.rect, range, 0xFF);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 6)
        return 0;
    std::uint16_t raw = 0;
    std::memcpy(&raw, data, 2);
    const auto n = static_cast<std::int32_t>(raw % 10001);
    const auto window = static_cast<std::int8_t>(data[2]);
    const auto kind = static_cast<std::int8_t>(data[3]);
    const double reference = static_cast<std::int8_t>(data[4]) / 4.0;
    const double sampleRate = static_cast<std::int8_t>(data[5]) / 2.0;
    data += 6;
    size -= 6;

    // Bytes after the last whole double are dropped, so 20 bytes give two values. With none, a
    // single 0.0 keeps the modulo below from dividing by zero.
    std::vector<double> values(size / 8);
    if (!values.empty())
        std::memcpy(values.data(), data, values.size() * 8);
    else
        values.push_back(0.0);
    // At least four samples, whatever n is, because the plot range takes four of them.
    std::vector<double> samples(static_cast<std::size_t>(std::max<std::int32_t>(n, 4)));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = values[i % values.size()];

    CheckTransform(n, samples);
    // A negative length must be refused without a write; the buffers are sized by the samples, not
    // by n.
    CheckTransform(-n, samples);
    CheckSeries(n, samples, window, kind, reference, sampleRate);
    return 0;
}
