// MixedRadixFft: the forward, unnormalised discrete Fourier transform for any length whose prime
// factors are at most 37, so that measured curves need not be padded to a power of two.
#pragma once

#include <platform/base/result.h>

#include <array>
#include <cstdint>

namespace kyr7vba {

// The largest prime factor the transform handles; its butterfly work arrays are sized for it.
inline constexpr std::int32_t kFftLargestPrime = 37;

// The radices of a length in the order the passes use them. Fixed storage: a length below 2^31
// has at most 20 factors.
struct FftFactors {
    static constexpr int kMaxFactors = 32;
    std::array<std::int32_t, kMaxFactors> factor{};
    int count = 0;

    std::int32_t Largest() const;
};

// Factors n (n >= 1) into the radices 10, 8, 5, 4, 3, 2 first (a trailing 8·2 becomes 4·4), then
// into trial divisors, and reverses the list into use order. n = 1 gives the list (1).
FftFactors FactorFftLength(std::int32_t n);

// y[k] = sum over j of x[j]·e^(-2πi·jk/n), k = 0 .. n-1. The inputs are not changed; each array
// holds n doubles. Fails and writes nothing for n < 1 or for a prime factor above 37 (the text
// names the factor). Works on the caller's stack only: no allocation, safe on any thread.
platform::Status MixedRadixFft(std::int32_t n, const double* xRe, const double* xIm, double* yRe,
                               double* yIm);

} // namespace kyr7vba
