// The mixed-radix transform: digit-reversed copy, then one decimation-in-time pass per factor
// with dedicated butterflies for 2, 3, 4, 5, 8 and 10 and a general one for odd primes.
#include <automation/macro-host/numerics/mixed_radix_fft.h>

#include <platform/base/cformat.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace kyr7vba {

namespace {

// The butterfly constants are kept as these decimals: results must not move with the libm in use.
constexpr double c3_1 = -1.5;              // cos(2π/3) − 1
constexpr double c3_2 = 0.86602540378444;  // sin(2π/3)
constexpr double c5_1 = -1.25;             // (cos u5 + cos 2u5)/2 − 1, u5 = 2π/5
constexpr double c5_2 = 0.55901699437495;  // (cos u5 − cos 2u5)/2
constexpr double c5_3 = -0.95105651629515; // −sin u5
constexpr double c5_4 = -1.5388417685876;  // −(sin u5 + sin 2u5)
constexpr double c5_5 = 0.36327126400268;  // sin u5 − sin 2u5
constexpr double c8 = 0.70710678118655;    // √½

constexpr int kWork = kFftLargestPrime;

// One group of a pass: up to 37 complex values, on the stack of the call.
struct Work {
    std::array<double, kWork> re{};
    std::array<double, kWork> im{};
};

struct Complex {
    double re;
    double im;
};

void Butterfly2(Work& z) {
    const double re = z.re[0] - z.re[1];
    const double im = z.im[0] - z.im[1];
    z.re[0] += z.re[1];
    z.im[0] += z.im[1];
    z.re[1] = re;
    z.im[1] = im;
}

void Butterfly3(Work& z) {
    const double t1Re = z.re[1] + z.re[2];
    const double t1Im = z.im[1] + z.im[2];
    const double y0Re = z.re[0] + t1Re;
    const double y0Im = z.im[0] + t1Im;
    const double s1Re = y0Re + c3_1 * t1Re;
    const double s1Im = y0Im + c3_1 * t1Im;
    const double m2Re = c3_2 * (z.re[1] - z.re[2]);
    const double m2Im = c3_2 * (z.im[1] - z.im[2]);
    z.re[0] = y0Re;
    z.im[0] = y0Im;
    z.re[1] = s1Re + m2Im;
    z.im[1] = s1Im - m2Re;
    z.re[2] = s1Re - m2Im;
    z.im[2] = s1Im + m2Re;
}

// DFT of four values a[0..3] (complex), in place.
void Dft4(Complex* a) {
    const Complex t1{a[0].re + a[2].re, a[0].im + a[2].im};
    const Complex t2{a[1].re + a[3].re, a[1].im + a[3].im};
    const Complex m2{a[0].re - a[2].re, a[0].im - a[2].im};
    const Complex m3{a[1].re - a[3].re, a[1].im - a[3].im};
    a[0] = {t1.re + t2.re, t1.im + t2.im};
    a[2] = {t1.re - t2.re, t1.im - t2.im};
    a[1] = {m2.re + m3.im, m2.im - m3.re};
    a[3] = {m2.re - m3.im, m2.im + m3.re};
}

// DFT of five values a[0..4] (complex), in place: the Winograd form of the constants above.
void Dft5(Complex* a) {
    const Complex t1{a[1].re + a[4].re, a[1].im + a[4].im};
    const Complex t2{a[2].re + a[3].re, a[2].im + a[3].im};
    const Complex t3{a[1].re - a[4].re, a[1].im - a[4].im};
    const Complex t4{a[3].re - a[2].re, a[3].im - a[2].im};
    const Complex t5{t1.re + t2.re, t1.im + t2.im};
    const Complex y0{a[0].re + t5.re, a[0].im + t5.im};
    const Complex m1{c5_1 * t5.re, c5_1 * t5.im};
    const Complex m2{c5_2 * (t1.re - t2.re), c5_2 * (t1.im - t2.im)};
    const Complex m3{c5_3 * (t3.re + t4.re), c5_3 * (t3.im + t4.im)};
    const Complex m4{c5_4 * t4.re, c5_4 * t4.im};
    const Complex m5{c5_5 * t3.re, c5_5 * t3.im};
    const Complex s{y0.re + m1.re, y0.im + m1.im};
    const Complex s1{s.re + m2.re, s.im + m2.im};
    const Complex s2{s.re - m2.re, s.im - m2.im};
    const Complex a14{m3.re - m4.re, m3.im - m4.im}; // X1 = s1 + i·a14, X4 = s1 − i·a14
    const Complex a23{m3.re + m5.re, m3.im + m5.im}; // X2 = s2 + i·a23, X3 = s2 − i·a23
    a[0] = y0;
    a[1] = {s1.re - a14.im, s1.im + a14.re};
    a[4] = {s1.re + a14.im, s1.im - a14.re};
    a[2] = {s2.re - a23.im, s2.im + a23.re};
    a[3] = {s2.re + a23.im, s2.im - a23.re};
}

// A butterfly of the first n work values through a DFT on complex values.
template <std::size_t N>
void ThroughComplex(Work& z, void (*dft)(Complex*)) {
    std::array<Complex, N> a{};
    for (std::size_t i = 0; i < N; ++i)
        a[i] = {z.re[i], z.im[i]};
    dft(a.data());
    for (std::size_t i = 0; i < N; ++i) {
        z.re[i] = a[i].re;
        z.im[i] = a[i].im;
    }
}

// Two radix-4 butterflies over the even and the odd values, joined by the eighth roots of unity.
void Butterfly8(Work& z) {
    std::array<Complex, 4> even{};
    std::array<Complex, 4> odd{};
    for (std::size_t j = 0; j < 4; ++j) {
        even[j] = {z.re[2 * j], z.im[2 * j]};
        odd[j] = {z.re[2 * j + 1], z.im[2 * j + 1]};
    }
    Dft4(even.data());
    Dft4(odd.data());
    // w8^k·odd[k] for k = 0..3, w8 = e^(−iπ/4).
    const std::array<Complex, 4> rotated{
        odd[0],
        Complex{c8 * (odd[1].re + odd[1].im), c8 * (odd[1].im - odd[1].re)},
        Complex{odd[2].im, -odd[2].re},
        Complex{c8 * (odd[3].im - odd[3].re), -c8 * (odd[3].re + odd[3].im)},
    };
    for (std::size_t k = 0; k < 4; ++k) {
        z.re[k] = even[k].re + rotated[k].re;
        z.im[k] = even[k].im + rotated[k].im;
        z.re[k + 4] = even[k].re - rotated[k].re;
        z.im[k + 4] = even[k].im - rotated[k].im;
    }
}

// Two radix-5 butterflies in prime-factor order: 10 = 2·5 needs no twiddles between them.
void Butterfly10(Work& z) {
    std::array<Complex, 5> a{};
    std::array<Complex, 5> b{};
    for (std::size_t j = 0; j < 5; ++j) {
        a[j] = {z.re[(2 * j) % 10], z.im[(2 * j) % 10]};
        b[j] = {z.re[(5 + 2 * j) % 10], z.im[(5 + 2 * j) % 10]};
    }
    Dft5(a.data());
    Dft5(b.data());
    // X[k] = A[k mod 5] + (−1)^k·B[k mod 5].
    for (std::size_t k = 0; k < 10; ++k) {
        const Complex& ak = a[k % 5];
        const Complex& bk = b[k % 5];
        const double sign = (k % 2 == 0) ? 1.0 : -1.0;
        z.re[k] = ak.re + sign * bk.re;
        z.im[k] = ak.im + sign * bk.im;
    }
}

// Any odd prime up to 37: the symmetric pairs j, p − j share their cosine and negate their sine.
// trigRe/trigIm hold cos(2πk/p), −sin(2πk/p) for k = 0 .. p − 1.
void ButterflyOdd(Work& z, int p, const Work& trig) {
    const auto at = [](int i) { return static_cast<std::size_t>(i); };
    const int half = (p - 1) / 2;
    std::array<Complex, kWork / 2 + 1> sum{};
    std::array<Complex, kWork / 2 + 1> diff{};
    Complex y0{z.re[0], z.im[0]};
    for (int j = 1; j <= half; ++j) {
        sum[at(j)] = {z.re[at(j)] + z.re[at(p - j)], z.im[at(j)] + z.im[at(p - j)]};
        diff[at(j)] = {z.re[at(j)] - z.re[at(p - j)], z.im[at(j)] - z.im[at(p - j)]};
        y0.re += sum[at(j)].re;
        y0.im += sum[at(j)].im;
    }
    Work out;
    out.re[0] = y0.re;
    out.im[0] = y0.im;
    for (int k = 1; k <= half; ++k) {
        Complex r{z.re[0], z.im[0]};
        Complex s{0.0, 0.0};
        for (int j = 1; j <= half; ++j) {
            const std::size_t jk = at((j * k) % p);
            r.re += trig.re[jk] * sum[at(j)].re;
            r.im += trig.re[jk] * sum[at(j)].im;
            s.re += trig.im[jk] * diff[at(j)].re;
            s.im += trig.im[jk] * diff[at(j)].im;
        }
        // X[k] = r + i·s, X[p − k] = r − i·s.
        out.re[at(k)] = r.re - s.im;
        out.im[at(k)] = r.im + s.re;
        out.re[at(p - k)] = r.re + s.im;
        out.im[at(p - k)] = r.im - s.re;
    }
    for (int i = 0; i < p; ++i) {
        z.re[at(i)] = out.re[at(i)];
        z.im[at(i)] = out.im[at(i)];
    }
}

void Butterfly(Work& z, int radix, const Work& trig) {
    switch (radix) {
    case 2:
        Butterfly2(z);
        return;
    case 3:
        Butterfly3(z);
        return;
    case 4:
        ThroughComplex<4>(z, &Dft4);
        return;
    case 5:
        ThroughComplex<5>(z, &Dft5);
        return;
    case 8:
        Butterfly8(z);
        return;
    case 10:
        Butterfly10(z);
        return;
    default:
        ButterflyOdd(z, radix, trig);
        return;
    }
}

// y[Σ b_i·sofar(i)] = x[Σ b_i·remain(i)]: the mixed-radix digits of the index read backwards.
void Permute(std::int32_t n, const FftFactors& f, const std::int64_t* remain, const double* xRe,
             const double* xIm, double* yRe, double* yIm) {
    std::array<std::int32_t, FftFactors::kMaxFactors> digit{};
    std::int64_t k = 0;
    for (std::int64_t i = 0; i < n - 1; ++i) {
        yRe[i] = xRe[k];
        yIm[i] = xIm[k];
        int j = 0;
        k += remain[1];
        ++digit[0];
        while (digit[static_cast<std::size_t>(j)] >= f.factor[static_cast<std::size_t>(j)]) {
            digit[static_cast<std::size_t>(j)] = 0;
            k = k - remain[j] + remain[j + 2];
            ++j;
            ++digit[static_cast<std::size_t>(j)];
        }
    }
    yRe[n - 1] = xRe[n - 1];
    yIm[n - 1] = xIm[n - 1];
}

// One decimation-in-time pass: groups of radix values sofar apart, each multiplied by its
// twiddle factors and sent through the butterfly.
void Pass(std::int32_t n, std::int64_t sofar, int radix, double pi, double* yRe, double* yIm) {
    const auto at = [](std::int64_t i) { return static_cast<std::size_t>(i); };
    Work trig;
    if (radix > 5 && radix != 8 && radix != 10) {
        const double c = std::cos(2.0 * pi / radix);
        const double s = -std::sin(2.0 * pi / radix);
        trig.re[0] = 1.0;
        trig.im[0] = 0.0;
        for (int k = 1; k < radix; ++k) {
            trig.re[at(k)] = c * trig.re[at(k - 1)] - s * trig.im[at(k - 1)];
            trig.im[at(k)] = s * trig.re[at(k - 1)] + c * trig.im[at(k - 1)];
        }
    }
    const double omega = 2.0 * pi / (static_cast<double>(sofar) * radix);
    const double cosw = std::cos(omega);
    const double sinw = -std::sin(omega);
    double twRe = 1.0;
    double twIm = 0.0;
    const std::int64_t span = sofar * radix;
    Work twiddle;
    Work z;
    for (std::int64_t dataNo = 0; dataNo < sofar; ++dataNo) {
        twiddle.re[0] = 1.0;
        twiddle.im[0] = 0.0;
        for (int b = 1; b < radix; ++b) {
            const double re = twiddle.re[at(b - 1)];
            const double im = twiddle.im[at(b - 1)];
            twiddle.re[at(b)] = re * twRe - im * twIm;
            twiddle.im[at(b)] = re * twIm + im * twRe;
        }
        for (std::int64_t offset = dataNo; offset < n; offset += span) {
            for (int b = 0; b < radix; ++b) {
                const std::int64_t i = offset + b * sofar;
                z.re[at(b)] = twiddle.re[at(b)] * yRe[i] - twiddle.im[at(b)] * yIm[i];
                z.im[at(b)] = twiddle.re[at(b)] * yIm[i] + twiddle.im[at(b)] * yRe[i];
            }
            Butterfly(z, radix, trig);
            for (int b = 0; b < radix; ++b) {
                const std::int64_t i = offset + b * sofar;
                yRe[i] = z.re[at(b)];
                yIm[i] = z.im[at(b)];
            }
        }
        const double next = twRe * cosw - twIm * sinw;
        twIm = twRe * sinw + twIm * cosw;
        twRe = next;
    }
}

} // namespace

std::int32_t FftFactors::Largest() const {
    std::int32_t largest = 0;
    for (int i = 0; i < count; ++i)
        largest = std::max(largest, factor[static_cast<std::size_t>(i)]);
    return largest;
}

FftFactors FactorFftLength(std::int32_t n) {
    FftFactors f;
    const auto append = [&f](std::int32_t value) {
        f.factor[static_cast<std::size_t>(f.count++)] = value;
    };
    if (n <= 1) {
        append(1);
        return f;
    }
    for (const std::int32_t radix : {10, 8, 5, 4, 3, 2}) {
        while (n > 1 && n % radix == 0) {
            append(radix);
            n /= radix;
        }
    }
    // 8·2 costs more than 4·4.
    if (f.count > 0 && f.factor[static_cast<std::size_t>(f.count - 1)] == 2) {
        for (int i = f.count - 2; i >= 0; --i) {
            if (f.factor[static_cast<std::size_t>(i)] == 8) {
                f.factor[static_cast<std::size_t>(i)] = 4;
                f.factor[static_cast<std::size_t>(f.count - 1)] = 4;
                break;
            }
        }
    }
    if (n > 1) {
        for (std::int32_t k = 2; k < std::sqrt(static_cast<double>(n)) + 1; ++k) {
            while (n % k == 0) {
                append(k);
                n /= k;
            }
        }
        if (n > 1)
            append(n);
    }
    std::reverse(f.factor.begin(), f.factor.begin() + f.count);
    return f;
}

platform::Status MixedRadixFft(std::int32_t n, const double* xRe, const double* xIm, double* yRe,
                               double* yIm) {
    if (n < 1)
        return platform::Status::failure(
            n, platform::formatC("FFT length must be at least 1, not %d", n));
    const FftFactors f = FactorFftLength(n);
    const std::int32_t largest = f.Largest();
    if (largest > kFftLargestPrime)
        return platform::Status::failure(
            largest, platform::formatC("Prime factor of FFT length too large : %6d", largest));
    if (n == 1) {
        yRe[0] = xRe[0];
        yIm[0] = xIm[0];
        return platform::Status::success();
    }

    // sofar[i] and remain[i] for the factors in use order; remain[0] = n, remain[m + 1] unused.
    std::array<std::int64_t, FftFactors::kMaxFactors + 2> sofar{};
    std::array<std::int64_t, FftFactors::kMaxFactors + 2> remain{};
    remain[0] = n;
    remain[1] = n / f.factor[0];
    sofar[1] = 1;
    for (int i = 1; i < f.count; ++i) {
        const auto u = static_cast<std::size_t>(i);
        sofar[u + 1] = sofar[u] * f.factor[u - 1];
        remain[u + 1] = remain[u] / f.factor[u];
    }
    Permute(n, f, remain.data(), xRe, xIm, yRe, yIm);
    const double pi = 4.0 * std::atan(1.0);
    for (int i = 0; i < f.count; ++i) {
        const auto u = static_cast<std::size_t>(i);
        Pass(n, sofar[u + 1], f.factor[u], pi, yRe, yIm);
    }
    return platform::Status::success();
}

} // namespace kyr7vba
