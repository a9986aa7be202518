// CPlotSeries: a bounded list of (x, y) points with running extremes, its power and phase
// spectra, and its drawing as a polyline with one averaged vertex per pixel column.
//
// Invariants:
//   1. 0 <= Count <= Capacity <= kMaxPlotPoints; X and Y hold Capacity slots (null when 0).
//   2. Once a point was added since the last Reset, XMin..XMax and YMin..YMax enclose every point
//      added since (a point overwritten by SetAt keeps its old contribution).
//   3. Reset keeps the arrays and Capacity; only Allocate replaces them.
#pragma once

#include <automation/macro-host/numerics/plot_canvas.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace kyr7vba {

// The most points a series may hold: a calibration curve has a few thousand; a request beyond
// this is a fault in the caller, not a need for gigabytes.
inline constexpr std::int32_t kMaxPlotPoints = 1 << 24;

// Where the series and its spectra get their arrays: the plain nothrow allocation, or a test's.
using PlotArrayAllocator = std::unique_ptr<double[]> (*)(std::size_t count);

struct PlotRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

struct PlotRange {
    double xMin = 0.0;
    double xMax = 0.0;
    double yMin = 0.0;
    double yMax = 0.0;
};

class CPlotSeries {
public:
    // The extremes after construction and Reset: the smallest positive normal double as the
    // maxima and the largest double as the minima, so that the first point sets all four.
    static constexpr double kEmptyMax = 2.2250738585072014e-308;
    static constexpr double kEmptyMin = 1.7976931348623157e+308;

    // The spectrum kinds of PowerSpectrum.
    enum SpectrumKind : std::int32_t { kDecibel = 1, kPower = 2, kAmplitude = 3 };
    static constexpr std::int32_t kWindowOn = 1;

    explicit CPlotSeries(PlotArrayAllocator allocator = nullptr);
    CPlotSeries(const CPlotSeries&) = delete;
    CPlotSeries& operator=(const CPlotSeries&) = delete;

    // Frees the arrays, resets and allocates n slots. A failed allocation, a negative n or one
    // above kMaxPlotPoints leaves an empty series of Capacity 0 and returns 0.
    int Allocate(std::int32_t n);
    void Reset();
    int Add(double x, double y);
    // 0 for an index outside 0 .. Capacity − 1; raises Count to index + 1 when lower.
    int SetAt(std::int32_t index, double x, double y);
    // 0 for an index outside 0 .. Count − 1.
    int GetAt(std::int32_t index, double& x, double& y) const;
    // last = 0 copies the whole source, whatever first says.
    int CopyFrom(const CPlotSeries& source, std::int32_t first, std::int32_t last);
    double MeanY() const;

    // Replaces the series by n/2 points of its spectrum: reference, window (kWindowOn: Hamming,
    // applied to Y in place even when a later step fails), sample rate (<= 0: from X[1] − X[0])
    // and kind (kDecibel, kPower, kAmplitude; another leaves the series empty). 0 and the series
    // as it was for fewer than 2 points, X[0] = X[1], a reference below 1, a failed allocation or
    // a length the transform refuses.
    int PowerSpectrum(double reference, std::int32_t window, double sampleRate, std::int32_t kind);
    int PowerSpectrumOf(const CPlotSeries& source, double reference, std::int32_t window,
                        double sampleRate, std::int32_t kind);
    // Replaces the series by its phase spectrum in degrees (window kWindowOn: sine window).
    // 0 when nothing was done.
    int PhaseSpectrum(std::int32_t window);
    int PhaseSpectrumOf(const CPlotSeries& source, std::int32_t window);

    // Draws the series into rect scaled from range; 0 and nothing drawn for an empty range.
    int Draw(PlotCanvas& canvas, const PlotRect& rect, const PlotRange& range,
             PlotColor color) const;

    double XMax = kEmptyMax;
    double XMin = kEmptyMin;
    double YMax = kEmptyMax;
    double YMin = kEmptyMin;
    std::int32_t Capacity = 0;
    std::int32_t Count = 0;
    std::unique_ptr<double[]> X;
    std::unique_ptr<double[]> Y;

private:
    void Include(double x, double y);
    std::unique_ptr<double[]> NewArray(std::int32_t count) const;

    PlotArrayAllocator m_allocate;
};

} // namespace kyr7vba
