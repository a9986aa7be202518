// xDataChk: a series of numbers (or of pairs) in arrays of a fixed capacity and its moments:
// mean, mean absolute deviation, standard deviation, variance, skewness and kurtosis. In ring
// mode the newest value overwrites the oldest, so the moments describe a sliding window; the
// adjustment keeps the last three intensities so.
//
// Usage:
//   xDataChk check;
//   check.Init(3, xDataChk::kRing | xDataChk::kOneSeries);
//   if (check.Add(intensity, 0.0)) { double mean = check.Mean(); ... }  // true once filled
//
// States: not initialised --Init--> initialised; Reset empties the series; Add fills them.
// Invariants: 0 <= count < capacity in ring mode, 0 <= count <= capacity otherwise; the moments
// are those of the series whenever dirty is false.
//
// Trouble (no series option, fewer than two values) is told through the handler below and the
// operation goes on. One thread.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

namespace pinhole {

inline constexpr const char* kDataChkCaption = "Helper class xDataChk ()";
inline constexpr const char* kDataChkDimensionText = "dimension for data massive required";
inline constexpr const char* kDataChkTooFewText = "n must be at least 2 in moment";

// Receives the text of each warning (caption kDataChkCaption; the program beeps and shows a
// box); an empty handler restores the default, a problem line in the log. Returns the previous.
using DataChkMessageHandler = std::function<void(std::string_view text)>;
DataChkMessageHandler SetDataChkMessageHandler(DataChkMessageHandler handler);

class xDataChk {
public:
    // Options of Init.
    static constexpr std::int32_t kExtremumSearch = 0x01; // the spline arrays of FindMaxima
    static constexpr std::int32_t kRing = 0x02;
    static constexpr std::int32_t kSmoothed = 0x20; // the smoothed series of SmoothSeries
    static constexpr std::int32_t kOneSeries = 0x80;
    static constexpr std::int32_t kTwoSeries = 0x100;

    xDataChk() = default;
    virtual ~xDataChk() = default;
    xDataChk(const xDataChk&) = delete;
    xDataChk& operator=(const xDataChk&) = delete;

    // Makes the arrays of the options for `capacity` values (earlier ones go) and resets.
    bool Init(std::int32_t capacity, std::int32_t options);
    // Every series to 0, extremes to their starting infinities, count 0; false (and no change)
    // before Init.
    bool Reset();
    // Stores the value (and with kTwoSeries the pair's second value, tracking its extremes).
    // Returns the wrapped flag; false before Init. Without ring mode a value beyond the capacity
    // is not stored.
    bool Add(double first, double second);
    bool IsWrapped() const { return m_bWrapped; }
    // The mean, computing the moments first when values changed since.
    double Mean();
    // The moments of the series (the second one with kTwoSeries unless kOneSeries is set) over
    // the capacity once wrapped, else over the count. Fewer than two values: the warning, the
    // mean (0 for none) and every other moment 0.
    void ComputeMoments();

    // 7-point quadratic smoothing of the first series into the smoothed series (one-sided
    // weights at either end). False without kSmoothed or with fewer than 7 values.
    bool SmoothSeries();
    // The natural cubic spline through the pairs (first, second) in their order, and in each
    // interval the points where its slope is 0 into the extremum list; the highest of them is
    // the highest extremum. False without kExtremumSearch and kTwoSeries or below 2 values.
    bool FindMaxima();
    // Half-width of the confidence interval of the mean, t sd / sqrt(n), with the Student t
    // quantile of probability (percent + 100) 0.005, resp. (p + 1) 0.5, and n - 1 degrees of
    // freedom; +infinity below two values.
    double ConfidenceLimit(double percent);
    double ConfidenceLimitP(double probability);

    // The Student t quantile for the probability q (0.5 < q < 1) and the degrees of freedom:
    // exact for 1 and 2, else from the normal quantile by its series in 1 / degrees.
    static double StudentQuantile(double q, std::int32_t degrees);

    std::int32_t Count() const { return m_lCount; }
    std::int32_t Capacity() const { return m_lCapacity; }
    std::int32_t Options() const { return m_lOptions; }
    bool IsInitialised() const { return m_bInitialised; }
    bool IsDirty() const { return m_bDirty; }
    double MeanValue() const { return m_dMean; }
    double AbsoluteDeviation() const { return m_dAbsDev; }
    double StandardDeviation() const { return m_dStdDev; }
    double Variance() const { return m_dVariance; }
    double Skewness() const { return m_dSkewness; }
    double Kurtosis() const { return m_dKurtosis; }
    const std::vector<double>& FirstSeries() const { return m_first; }
    const std::vector<double>& SecondSeries() const { return m_second; }
    const std::vector<double>& SmoothedSeries() const { return m_smoothed; }
    const std::vector<std::pair<double, double>>& Extrema() const { return m_extrema; }
    double HighestExtremumX() const { return m_dHighestX; }
    double HighestExtremumY() const { return m_dHighestY; }
    double XAtMinimum() const { return m_dXAtMin; }
    double XAtMaximum() const { return m_dXAtMax; }
    double Minimum() const { return m_dMin; }
    double Maximum() const { return m_dMax; }
    // How often the moments were computed (for the callers that must not recompute).
    std::int32_t MomentComputations() const { return m_lComputations; }

private:
    static constexpr double kInf = std::numeric_limits<double>::infinity();

    std::int32_t Values() const { return m_bWrapped ? m_lCapacity : m_lCount; }
    const std::vector<double>& MomentSeries() const;
    double StandardError();

    std::int32_t m_lCount = 0;
    bool m_bWrapped = false;
    bool m_bInitialised = false;
    bool m_bDirty = true;
    std::int32_t m_lOptions = 0;
    double m_dMean = 0.0, m_dAbsDev = 0.0, m_dStdDev = 0.0, m_dVariance = 0.0, m_dSkewness = 0.0,
           m_dKurtosis = 0.0;
    std::int32_t m_lCapacity = 0;
    std::vector<double> m_first, m_second, m_smoothed;
    // The spline arrays: second derivatives (capacity), the tridiagonal system's diagonal,
    // upper factors and right-hand side (capacity - 2, capacity - 1, capacity - 2).
    std::vector<double> m_splineY2, m_splineDiagonal, m_splineUpper, m_splineRight;
    std::vector<std::pair<double, double>> m_extrema;
    double m_dHighestX = -kInf, m_dHighestY = -kInf;
    double m_dXAtMin = kInf, m_dXAtMax = -kInf;
    double m_dMin = kInf, m_dMax = -kInf;
    std::int32_t m_lComputations = 0;
};

// Approximate 95 % and 99 % Student t factors for n values.
double StudentFactor95(std::int32_t n);
double StudentFactor99(std::int32_t n);

} // namespace pinhole
