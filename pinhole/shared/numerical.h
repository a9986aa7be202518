// The numerical module of the pinhole adjustment: vectors of doubles addressed by an index range
// their maker chooses, the search for the largest, smallest and smallest-magnitude element of a
// range, and the penalised least-squares smoother of a weighted series.
//
// Usage:
//   NumVector line = CreateVector(1, n);          // indices 1..n; check IsValid()
//   ClearVector(line, 1, n);
//   std::int32_t peak = IndexOfMax(line, 1, n);   // -1 for an empty range
//   SmoothData(y, w, z, n, 10000.0);              // z := the smoothed y, all vectors 1..n
//   FreeVector(line, 1, n);
//
// The module reports trouble only through its message handler (a beep and a box captioned
// "Mathe Module" in the programs, a logged line by default) and then goes on; it throws nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace pinhole {

inline constexpr const char* kMathModuleCaption = "Mathe Module";
inline constexpr const char* kAllocationFailureText =
    "allocation failure in Create(Double)Vector ()";

// Receives the text of each message; the program shows it. An empty handler restores the
// default, which reports the text as a problem line. Returns the previous handler.
using MathMessageHandler = std::function<void(std::string_view text)>;
MathMessageHandler SetMathMessageHandler(MathMessageHandler handler);

// A block of last - first + 2 doubles for the indices first..last: the element below first
// exists but is never used. Move-only; the block goes with FreeVector or with the vector.
class NumVector {
public:
    NumVector() = default;

    bool IsValid() const { return m_block != nullptr; }
    std::int32_t First() const { return m_first; }
    std::int32_t Last() const { return m_last; }

    double& operator[](std::int32_t index);
    double operator[](std::int32_t index) const;

    // The element below the first index: element i lies i - First() + 1 places after it.
    double* Elements() { return m_block.get(); }
    const double* Elements() const { return m_block.get(); }

private:
    friend NumVector CreateVector(std::int32_t first, std::int32_t last);
    friend void FreeVector(NumVector& vector, std::int32_t first, std::int32_t last);

    std::unique_ptr<double[]> m_block;
    std::int32_t m_first = 1;
    std::int32_t m_last = 0;
};

// Contents undefined. When the memory cannot be had: the allocation message, and a vector that
// is not valid.
NumVector CreateVector(std::int32_t first, std::int32_t last);
// `first` must be the first index of the creation; `last` is not looked at.
void FreeVector(NumVector& vector, std::int32_t first, std::int32_t last);
// Every element first..last becomes 0.0; nothing for first > last.
void ClearVector(NumVector& vector, std::int32_t first, std::int32_t last);

// The first index of the largest element of first..last; -1 for an empty range or when no
// element exceeds the lowest finite double (NaN never does).
std::int32_t IndexOfMax(const NumVector& vector, std::int32_t first, std::int32_t last);
// The first index of the smallest element; -1 when none is below the largest finite double.
std::int32_t IndexOfMin(const NumVector& vector, std::int32_t first, std::int32_t last);
// The first index of the element of smallest absolute value; -1 when none is below the largest
// finite double.
std::int32_t IndexOfMinimumMagnitude(const NumVector& vector, std::int32_t first,
                                     std::int32_t last);

// The Whittaker smoother: z[1..n] solves (W + lambda DᵀD) z = W y, W the diagonal of w[1..n] and
// D the second-difference operator, by elimination of the five-band system and back substitution;
// a series of 64 points or more whose length eight divides is substituted as eight blocks side by
// side, which agrees with the substitution in one chain to rounding.
// Every pivot of magnitude 1e-20 or less counts as 1e-20 with its sign. A point of weight 0 takes
// no part in the fit: its z is filled in from its weighted neighbours. The vectors must have been
// made with first index 1 and hold n elements; time and memory are linear in n. Series of fewer
// than four points are solved as a whole system of the same equations.
void SmoothData(const NumVector& y, const NumVector& w, NumVector& z, std::int32_t n,
                double lambda);

} // namespace pinhole
