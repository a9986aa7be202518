// CPlotSeries: points, extremes, spectra through the mixed-radix transform, and drawing.
#include <automation/macro-host/numerics/plot_series.h>

#include <automation/macro-host/numerics/mixed_radix_fft.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace kyr7vba {

namespace {

// 180/π; it turns the radians of atan2 into the degrees PhaseSpectrum stores.
constexpr double kDegreesPerRadian = 57.29577951308232;

// Gives null instead of throwing when memory runs out, which is why callers test the pointer. The
// values are uninitialised: a caller that needs zeros must fill them in.
std::unique_ptr<double[]> NothrowArray(std::size_t count) {
    return std::unique_ptr<double[]>(new (std::nothrow) double[count]);
}

std::size_t At(std::int32_t index) {
    return static_cast<std::size_t>(index);
}

} // namespace

CPlotSeries::CPlotSeries(PlotArrayAllocator allocator)
    : m_allocate(allocator != nullptr ? allocator : &NothrowArray) {}

// The count must not be negative: the cast would turn it into a huge size.
std::unique_ptr<double[]> CPlotSeries::NewArray(std::int32_t count) const {
    return m_allocate(static_cast<std::size_t>(count));
}

int CPlotSeries::Allocate(std::int32_t n) {
    // The old arrays go before the new ones are requested, so both sets never exist at once; the
    // old points are lost even when the request then fails.
    X.reset();
    Y.reset();
    Capacity = 0;
    Reset();
    if (n < 0 || n > kMaxPlotPoints)
        return 0;
    X = NewArray(n);
    Y = NewArray(n);
    // Both arrays or neither: one that did succeed is released, so Capacity 0 never goes with half
    // a series.
    if (!X || !Y) {
        X.reset();
        Y.reset();
        return 0;
    }
    Capacity = n;
    return 1;
}

void CPlotSeries::Reset() {
    Count = 0;
    XMax = kEmptyMax;
    XMin = kEmptyMin;
    YMax = kEmptyMax;
    YMin = kEmptyMin;
}

void CPlotSeries::Include(double x, double y) {
    // The first point must set all four extremes outright. kEmptyMax is a tiny positive number, so
    // a first x of -5 would never exceed it and XMax would stay wrong. Callers therefore run this
    // before they raise Count.
    if (Count == 0) {
        XMax = XMin = x;
        YMax = YMin = y;
        return;
    }
    if (x > XMax)
        XMax = x;
    if (x < XMin)
        XMin = x;
    if (y > YMax)
        YMax = y;
    if (y < YMin)
        YMin = y;
}

int CPlotSeries::Add(double x, double y) {
    if (Count >= Capacity)
        return 0;
    Include(x, y);
    X[At(Count)] = x;
    Y[At(Count)] = y;
    ++Count;
    return 1;
}

int CPlotSeries::SetAt(std::int32_t index, double x, double y) {
    if (index < 0 || index >= Capacity)
        return 0;
    Include(x, y);
    X[At(index)] = x;
    Y[At(index)] = y;
    if (Count < index + 1)
        Count = index + 1;
    return 1;
}

int CPlotSeries::GetAt(std::int32_t index, double& x, double& y) const {
    if (index < 0 || index >= Count)
        return 0;
    x = X[At(index)];
    y = Y[At(index)];
    return 1;
}

int CPlotSeries::CopyFrom(const CPlotSeries& source, std::int32_t first, std::int32_t last) {
    const std::int32_t sourceCount = source.Count; // before Reset: the source may be this series
    // An empty source gives last = -1, which passes the checks below: the series is reset, nothing
    // is copied and the result is 1.
    if (last == 0) {
        first = 0;
        last = sourceCount - 1;
    }
    // Checked before Reset, so a refused copy leaves this series as it was.
    if (first < 0 || last >= Capacity || last >= sourceCount)
        return 0;
    Reset();
    // Writes never overtake reads, so copying from this series itself is safe.
    for (std::int32_t i = first; i <= last; ++i)
        Add(source.X[At(i)], source.Y[At(i)]);
    return 1;
}

double CPlotSeries::MeanY() const {
    if (Count == 0)
        return 0.0;
    double sum = 0.0;
    for (std::int32_t i = 0; i < Count; ++i)
        sum += Y[At(i)];
    return sum / Count;
}

int CPlotSeries::PowerSpectrum(double reference, std::int32_t window, double sampleRate,
                               std::int32_t kind) {
    const std::int32_t n = Count;
    // A NaN reference is refused with those below 1.
    if (n <= 1 || X[0] == X[1] || !(reference >= 1.0))
        return 0;
    // Written as a negation so that NaN also takes the derived rate. A spacing of 0.5 gives a rate
    // of 2.
    if (!(sampleRate > 0.0))
        sampleRate = 1.0 / (X[1] - X[0]);
    if (window == kWindowOn) {
        const double pi = 4.0 * std::atan(1.0);
        // The weight runs from 0.08 at both ends to 1 in the middle; n - 1 is at least 1 here.
        for (std::int32_t i = 0; i < n; ++i)
            Y[At(i)] *= 0.54 - 0.46 * std::cos(2.0 * pi * i / (n - 1));
    }
    const std::int32_t half = n / 2;
    const std::unique_ptr<double[]> power = NewArray(half + 1);
    const std::unique_ptr<double[]> zero = NewArray(n);
    const std::unique_ptr<double[]> re = NewArray(n);
    const std::unique_ptr<double[]> im = NewArray(n);
    if (!power || !zero || !re || !im)
        return 0;
    std::fill_n(zero.get(), n, 0.0);
    if (!MixedRadixFft(n, Y.get(), zero.get(), re.get(), im.get()).ok())
        return 0;
    // Scaled so that a sine of amplitude A lying exactly on a bin gives A²: its transform there
    // has magnitude A·n/2, and 4/n² times the square of that is A².
    const double scale = 4.0 / (static_cast<double>(n) * n);
    for (std::int32_t i = 0; i < half; ++i)
        power[At(i)] = scale * (re[At(i)] * re[At(i)] + im[At(i)] * im[At(i)]);
    // The constant term has no mirrored partner, so a level c has magnitude c·n and would come out
    // as 4c²; the quarter brings it back to c².
    power[0] *= 0.25;

    // Count falls to 0 so that Add refills from slot 0. The half points always fit, since half is
    // below the old Count.
    Reset();
    if (kind != kDecibel && kind != kPower && kind != kAmplitude)
        return 1;
    for (std::int32_t i = 0; i < half; ++i) {
        const double p = power[At(i)];
        const double value = kind == kDecibel ? 10.0 * std::log10(p / reference)
                             : kind == kPower ? p
                                              : std::sqrt(p);
        // With n = 8 and a rate of 2 the abscissae are 0, 0.25, 0.5 and 0.75.
        Add(i * sampleRate / n, value);
    }
    return 1;
}

int CPlotSeries::PowerSpectrumOf(const CPlotSeries& source, double reference, std::int32_t window,
                                 double sampleRate, std::int32_t kind) {
    // Works on a copy, so the window leaves a separate source unchanged. The copy stays in this
    // series if the spectrum then fails.
    if (!CopyFrom(source, 0, 0))
        return 0;
    return PowerSpectrum(reference, window, sampleRate, kind);
}

int CPlotSeries::PhaseSpectrum(std::int32_t window) {
    const std::int32_t n = Count;
    if (n <= 1 || X[0] == X[1])
        return 0;
    // Kept now because the Add calls below overwrite X[1] while the spacing is still needed.
    const double spacing = X[1] - X[0];
    if (window == kWindowOn) {
        const double pi = 4.0 * std::atan(1.0);
        // Falls to 0 at both ends and peaks at 1 in the middle.
        for (std::int32_t i = 0; i < n; ++i)
            Y[At(i)] *= std::sin(pi * i / (n - 1));
    }
    const std::unique_ptr<double[]> zero = NewArray(n);
    const std::unique_ptr<double[]> re = NewArray(n);
    const std::unique_ptr<double[]> im = NewArray(n);
    if (!zero || !re || !im)
        return 0;
    std::fill_n(zero.get(), n, 0.0);
    if (!MixedRadixFft(n, Y.get(), zero.get(), re.get(), im.get()).ok())
        return 0;
    Reset();
    for (std::int32_t i = 0; i < n / 2; ++i) {
        // atan2(Re, −Im): a sine on its bin has phase 0, a cosine +90 degrees.
        const double phase = i == 0 ? 0.0 : std::atan2(re[At(i)], -im[At(i)]);
        Add(i / (spacing * n), phase * kDegreesPerRadian);
    }
    return 1;
}

int CPlotSeries::PhaseSpectrumOf(const CPlotSeries& source, std::int32_t window) {
    if (!CopyFrom(source, 0, 0))
        return 0;
    return PhaseSpectrum(window);
}

int CPlotSeries::Draw(PlotCanvas& canvas, const PlotRect& rect, const PlotRange& range,
                      PlotColor color) const {
    if (range.xMax == range.xMin || range.yMax == range.yMin)
        return 0;
    const double sx = (rect.right - rect.left) / (range.xMax - range.xMin);
    const double sy = (rect.bottom - rect.top) / (range.yMax - range.yMin);
    std::vector<PlotPoint> line;
    const auto flush = [&] {
        // A run of one vertex is dropped, since the canvas requires at least two points.
        if (line.size() >= 2)
            canvas.DrawPolyline(line, color);
        line.clear();
    };
    std::int32_t k = 0;
    while (k < Count) {
        // A group: every following point in the same truncated pixel column as point k.
        const double column = std::trunc(sx * X[At(k)]);
        double sum = Y[At(k)];
        // Point k belongs to its group without a test, so the loop advances even when its column
        // is NaN and equals nothing.
        std::int32_t end = k + 1;
        while (end < Count && std::trunc(sx * X[At(end)]) == column) {
            sum += Y[At(end)];
            ++end;
        }
        const double mean = sum / (end - k);
        const double px = sx * (X[At(k)] - range.xMin);
        const double py = sy * (mean - range.yMin);
        // A vertex that is not finite (a decibel spectrum's empty bin is −inf) is never drawn.
        const bool visible = std::isfinite(px) && std::isfinite(py) && rect.left < px &&
                             px < rect.right && rect.top < py && py < rect.bottom;
        if (visible) {
            line.push_back({rect.left + static_cast<std::int32_t>(px),
                            rect.bottom - static_cast<std::int32_t>(py)});
        } else {
            // An invisible vertex ends the current run; the next visible one starts a new polyline
            // instead of bridging the gap.
            flush();
        }
        k = end;
    }
    // Draws the last run, which no invisible vertex has ended.
    flush();
    return 1;
}

} // namespace kyr7vba
