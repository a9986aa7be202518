// The numerical module of the pinhole adjustment: vectors of doubles addressed by an index range
// their maker chooses, the search for the largest, smallest and smallest-magnitude element of a
// range, and the penalised least-squares smoother of a weighted series that the adjustment uses;
// and integer vectors, matrices, interpolation, table search, roots and brackets, Gauss-Jordan
// elimination, linear least squares and byte-buffer routines that it keeps beside them.
//
// Usage:
//   NumVector line = CreateVector(1, n);          // indices 1..n; check IsValid()
//   ClearVector(line, 1, n);
//   std::int32_t peak = IndexOfMax(line, 1, n);   // -1 for an empty range
//   SmoothData(y, w, z, n, 10000.0);              // z := the smoothed y, all vectors 1..n
//   FreeVector(line, 1, n);
//
// The module reports trouble only through its message handler (a beep and a box captioned
// "Mathe Module" in the programs, a logged line by default) and then goes on, except where a
// routine says what it answers instead; it throws nothing.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <span>
#include <string_view>
#include <utility>

namespace pinhole {

inline constexpr const char* kMathModuleCaption = "Mathe Module";
inline constexpr const char* kAllocationFailureText =
    "allocation failure in Create(Double)Vector ()";
inline constexpr const char* kIntAllocationFailureText = "allocation failure in CreateIntVector ()";
inline constexpr const char* kMatrixRowsFailureText = "allocation failure 1 in CreateMatrix ()";
inline constexpr const char* kMatrixBlockFailureText = "allocation failure 2 in CreateMatrix ()";

// Receives the text of each message; the program shows it. An empty handler restores the
// default, which reports the text as a problem line. Returns the previous handler.
using MathMessageHandler = std::function<void(std::string_view text)>;
MathMessageHandler SetMathMessageHandler(MathMessageHandler handler);

// A block of last - first + 2 elements for the indices first..last: the element below first
// exists but is never used. Move-only; the block goes with the Free routine or with the vector.
template <class T>
class IndexedVector {
public:
    IndexedVector() = default;

    bool IsValid() const { return m_block != nullptr; }
    std::int32_t First() const { return m_first; }
    std::int32_t Last() const { return m_last; }

    T& operator[](std::int32_t index) {
        assert(m_block && index >= m_first && index <= m_last &&
               "index outside the vector's range");
        return m_block[static_cast<std::int64_t>(index) - m_first + 1];
    }
    T operator[](std::int32_t index) const {
        assert(m_block && index >= m_first && index <= m_last &&
               "index outside the vector's range");
        return m_block[static_cast<std::int64_t>(index) - m_first + 1];
    }

    // The element below the first index: element i lies i - First() + 1 places after it.
    T* Elements() { return m_block.get(); }
    const T* Elements() const { return m_block.get(); }

    // Room for first..last (an empty range still has its spare element); false, and a vector
    // that is not valid, when the memory cannot be had.
    bool Allocate(std::int32_t first, std::int32_t last) {
        Release();
        const std::int64_t count =
            std::max<std::int64_t>(1, static_cast<std::int64_t>(last) - first + 2);
        m_block.reset(new (std::nothrow) T[static_cast<std::size_t>(count)]);
        if (!m_block)
            return false;
        m_first = first;
        m_last = last;
        return true;
    }
    void Release() {
        m_block.reset();
        m_first = 1;
        m_last = 0;
    }

private:
    std::unique_ptr<T[]> m_block;
    std::int32_t m_first = 1;
    std::int32_t m_last = 0;
};

using NumVector = IndexedVector<double>;
using IntVector = IndexedVector<std::int32_t>;

// A matrix of doubles for rows r1..r2 and columns c1..c2: one table of row addresses into one
// block of elements. Move-only.
class NumMatrix {
public:
    NumMatrix() = default;

    bool IsValid() const { return m_block != nullptr; }
    std::int32_t FirstRow() const { return m_r1; }
    std::int32_t LastRow() const { return m_r2; }
    std::int32_t FirstColumn() const { return m_c1; }
    std::int32_t LastColumn() const { return m_c2; }

    double& operator()(std::int32_t row, std::int32_t column) {
        assert(m_block && row >= m_r1 && row <= m_r2 && column >= m_c1 && column <= m_c2 &&
               "element outside the matrix");
        return m_rows[row - m_r1][column - m_c1];
    }
    double operator()(std::int32_t row, std::int32_t column) const {
        assert(m_block && row >= m_r1 && row <= m_r2 && column >= m_c1 && column <= m_c2 &&
               "element outside the matrix");
        return m_rows[row - m_r1][column - m_c1];
    }
    // Rows swap as their addresses do; the elements stay where they are.
    void SwapRows(std::int32_t a, std::int32_t b) { std::swap(m_rows[a - m_r1], m_rows[b - m_r1]); }

private:
    friend NumMatrix CreateMatrix(std::int32_t r1, std::int32_t r2, std::int32_t c1,
                                  std::int32_t c2);
    friend void FreeMatrix(NumMatrix& matrix, std::int32_t r1, std::int32_t r2, std::int32_t c1,
                           std::int32_t c2);

    std::unique_ptr<double*[]> m_rows;
    std::unique_ptr<double[]> m_block;
    std::int32_t m_r1 = 1, m_r2 = 0, m_c1 = 1, m_c2 = 0;
};

// Contents undefined. When the memory cannot be had: the allocation message, and a vector that
// is not valid.
NumVector CreateVector(std::int32_t first, std::int32_t last);
// `first` must be the first index of the creation; `last` is not looked at.
void FreeVector(NumVector& vector, std::int32_t first, std::int32_t last);
IntVector CreateIntVector(std::int32_t first, std::int32_t last);
void FreeIntVector(IntVector& vector, std::int32_t first, std::int32_t last);
// Contents undefined; a matrix that is not valid after the row table's or the block's message.
NumMatrix CreateMatrix(std::int32_t r1, std::int32_t r2, std::int32_t c1, std::int32_t c2);
// The ranges must be those of the creation.
void FreeMatrix(NumMatrix& matrix, std::int32_t r1, std::int32_t r2, std::int32_t c1,
                std::int32_t c2);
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
// The largest element of first..last; the lowest finite double for an empty range.
double LargestValue(const NumVector& vector, std::int32_t first, std::int32_t last);
// The library's name of IndexOfMax.
inline std::int32_t IndexOfMaximum(const NumVector& vector, std::int32_t first, std::int32_t last) {
    return IndexOfMax(vector, first, last);
}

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

// ---- interpolation and table search (tables xa, ya with indices 1..n) ----

// The polynomial through the n points at x by Neville's algorithm, from the point nearest to x;
// dy estimates the error. Two abscissas closer than 0.0001: "error in routine PolInt", and y is
// what was reached before.
inline constexpr const char* kPolIntErrorText = "error in routine PolInt";
void PolInt(const NumVector& xa, const NumVector& ya, std::int32_t n, double x, double& y,
            double& dy);
// The diagonal rational function through the n points at x (Bulirsch-Stoer); the tabulated
// value (dy 0) when x is an abscissa. An abscissa within 0.0001 of x or a denominator within
// 0.0001 of zero: "Error in routine RatInt ()", and y is what was reached before.
inline constexpr const char* kRatIntErrorText = "Error in routine RatInt ()";
void RatInt(const NumVector& xa, const NumVector& ya, std::int32_t n, double x, double& y,
            double& dy);
// The second derivatives y2[1..n] of the cubic spline through the n points (rising x) with the
// end slopes yp1 and ypn; a slope above 9.9e29 makes that end natural (second derivative 0).
inline constexpr double kNaturalSplineSlope = 0.99e30;
void Spline(const NumVector& x, const NumVector& y, std::int32_t n, double yp1, double ypn,
            NumVector& y2);
// The spline's value at x. An interval whose abscissas are closer than 0.0001: "Bad xa input to
// routine SplineInt", and y stays as it was.
inline constexpr const char* kSplineIntErrorText = "Bad xa input to routine SplineInt";
void SplineInt(const NumVector& xa, const NumVector& ya, const NumVector& y2a, std::int32_t n,
               double x, double& y);
// The j of a rising or falling table t[1..n] with x between t[j] and t[j+1]: 1 for x = t[1],
// n - 1 for x = t[n], 0 or n outside.
std::int32_t TableSearch(const NumVector& t, std::int32_t n, double x);
// The same j, starting from the guess j (any value; outside 1..n the whole table is searched)
// and widening its bracket by doubling steps before the bisection.
void TableHunt(const NumVector& t, std::int32_t n, double x, std::int32_t& j);

// ---- roots and brackets ----

using RealFunction = std::function<double(double)>;
using IntFunction = std::function<std::int32_t(std::int32_t)>;

inline constexpr const char* kRidderBracketText = "root must be bracketed in in function Ridder ()";
inline constexpr const char* kRidderIterationsText = "Function Ridder () exceed maximum iterations";
inline constexpr const char* kNeverGetHereText = "never get here.";
// A root of f between x1 and x2 to xacc by Ridders' method, at most 60 iterations. An end where f
// is 0 is the root; ends of one sign, or too many iterations: the message, and 0.
double Ridder(const RealFunction& f, double x1, double x2, double xacc);

// Downhill from ax, bx by the golden ratio with parabolic steps until bx lies between ax and cx
// and f(bx) is below f(ax) and f(cx). False when no minimum was bracketed within 1000 steps or a
// value was no number (f falls for ever, or is undefined there).
bool BracketMinimum(double& ax, double& bx, double& cx, double& fa, double& fb, double& fc,
                    const RealFunction& f);

inline constexpr const char* kBracketValText = "Bad initial range in BracketVal ()";
// Widens [x1, x2] at the end whose f is nearer the target by 1.6 times the width (rounded half
// away from zero) until f - target has opposite signs at the two ends (or is 0 at one), at most
// 50 widenings: 1 when bracketed, else 0. x1 = x2: the message and 0.
std::int32_t BracketVal(const IntFunction& f, std::int32_t target, std::int32_t& x1,
                        std::int32_t& x2);

inline constexpr const char* kCatchValBracketText = "root must be bracketed in CatchVal ()";
inline constexpr const char* kCatchValIterationsText = "CatchVal () exceed maximum iterations";
// The argument where the integer function reaches the target, by Ridders' method on integers
// (every estimate rounded half away from zero) to the tolerance, at most 60 iterations; as
// Ridder for the failures.
std::int32_t CatchVal(const IntFunction& f, std::int32_t target, std::int32_t x1, std::int32_t x2,
                      std::int32_t tolerance);

// ---- elimination and fitting ----

inline constexpr const char* kSingular1Text = "GaussJordan: Singular Matrix-1";
inline constexpr const char* kSingular2Text = "GaussJordan: Singular Matrix-2";
// Gauss-Jordan elimination with full pivoting of a[1..n][1..n] and the m right-hand sides
// b[1..n][1..m]: a becomes its inverse, b the solutions. A singular matrix (a pivot within 0.0001
// of zero): the message and false, both left part-way.
bool GaussJordan(NumMatrix& a, std::int32_t n, NumMatrix& b, std::int32_t m);

// Gives the ma basis functions at x in afunc[1..ma].
using BasisFunctions = std::function<void(double x, NumVector& afunc, std::int32_t ma)>;
inline constexpr const char* kNoFitParametersText = "LeastSquareFit: no parameters to be fitted";
// General linear least squares of the ndat points (x, y, standard deviation sig; vectors 1..ndat)
// on the basis: the parameters a[j] with ia[j] != 0 are fitted, the others held. Gives chisq and
// the covariance covar[1..ma][1..ma] (zero rows and columns for held parameters). False after the
// message when no parameter is fitted, or when the normal equations are singular.
bool LeastSquareFit(const NumVector& x, const NumVector& y, const NumVector& sig, std::int32_t ndat,
                    NumVector& a, const IntVector& ia, std::int32_t ma, NumMatrix& covar,
                    double& chisq, const BasisFunctions& funcs);

// ---- byte buffers ----

// The integer mean of bytes i..i+window-1 at i + window/2 of `out`, for i = 0 .. size - window - 1
// (out holds at least as many bytes as in; the others are not written).
void ByteMovingAverage(std::span<const std::uint8_t> in, std::span<std::uint8_t> out,
                       std::int32_t window);
// The smallest and the largest byte; 255 and 0 for an empty buffer.
void ByteExtremes(std::span<const std::uint8_t> bytes, std::uint8_t& smallest,
                  std::uint8_t& largest);

} // namespace pinhole
