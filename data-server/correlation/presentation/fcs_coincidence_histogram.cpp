// The coincidence histogram, its colours and its rectangles.
#include <data-server/correlation/presentation/fcs_coincidence_histogram.h>

#include <algorithm>
#include <cmath>

namespace ostra {

namespace {

constexpr double kStartMinimum = 1e50;
constexpr double kSmallestInterval = 1e-10;
constexpr double kSmallestRange = 1e-10;
constexpr double kCountInterval = 1.0 / 20000000.0; // s
constexpr std::int32_t kFcsCoincidenceHistogramMargin = 60;

struct Rgb {
    double r, g, b;
};
constexpr Rgb kAnchors[4] = {{0, 64, 255}, {0, 255, 0}, {250, 240, 0}, {255, 0, 0}};

// Truncates. The callers pass mixtures of two anchor values with weights from 0 to 1, so the value
// stays within 0 to 255 and fits its byte.
std::uint32_t Channel(double v) {
    return static_cast<std::uint32_t>(v);
}

} // namespace

// Interpolates between two neighbouring anchors. Index 64 gives t = 3 x 0.5 = 1.5, so k = 1 and f
// = 0.5, halfway from green to yellow: (125, 247, 0), that is 0x7DF700. An index outside 1 to 255
// gives black.
std::uint32_t FcsCoincidenceColor(int index) {
    if (index <= 0 || index > 255)
        return 0;
    const double t = 3.0 * std::sqrt(index / 256.0);
    // The limit of 2 keeps k + 1 inside the four anchors.
    const int k = std::min(2, static_cast<int>(t));
    const double f = t - k;
    const Rgb& lo = kAnchors[k];
    const Rgb& hi = kAnchors[k + 1];
    return Channel((1 - f) * lo.r + f * hi.r) << 16 | Channel((1 - f) * lo.g + f * hi.g) << 8 |
           Channel((1 - f) * lo.b + f * hi.b);
}

const std::array<std::uint32_t, 256>& FcsCoincidenceColorTable() {
    // Built on the first call and shared from then on; the language makes this initialisation safe
    // across threads.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[std::size_t(i)] = FcsCoincidenceColor(i);
        return t;
    }();
    return table;
}

// The upper limit is tested before the conversion, so a huge quotient never reaches the integer
// cast. A quotient of 5.5 gives 5 bins, one of exactly 5 gives 4 because of the small subtraction,
// and a range of 0 gives the minimum of 2.
std::uint32_t FcsCoincidenceBins(double range, double classWidth) {
    const double classes = range / classWidth;
    if (classes >= kFcsCoincidenceMaxBins)
        return kFcsCoincidenceMaxBins;
    const double whole = std::floor(classes - 1e-10);
    return whole < 2 ? 2 : static_cast<std::uint32_t>(whole);
}

std::optional<FcsCoincidenceHistogram> BuildFcsCoincidenceHistogram(std::span<const double> a,
                                                                    std::span<const double> times,
                                                                    std::span<const double> b) {
    const std::size_t n = std::min({a.size(), b.size(), times.size()});
    // Two samples are needed for a mean interval, which divides by n - 1.
    if (n < 2)
        return std::nullopt;
    FcsCoincidenceHistogram h;
    h.minA = h.minB = kStartMinimum;
    h.maxA = h.maxB = -kStartMinimum;
    // The common case first: every sample finite, one branch-free pass for the ranges.
    bool allFinite = true;
    for (std::size_t i = 0; i < n; ++i) {
        allFinite = allFinite && std::isfinite(a[i]) && std::isfinite(b[i]);
        h.minA = std::min(h.minA, a[i]);
        h.maxA = std::max(h.maxA, a[i]);
        h.minB = std::min(h.minB, b[i]);
        h.maxB = std::max(h.maxB, b[i]);
    }
    bool anyPair = allFinite;
    // An infinity would have stretched the ranges of the first pass, and a finite value whose
    // partner is not finite must not count either. So the ranges start afresh, over complete pairs
    // only.
    if (!allFinite) {
        h.minA = h.minB = kStartMinimum;
        h.maxA = h.maxB = -kStartMinimum;
        for (std::size_t i = 0; i < n; ++i) {
            if (!std::isfinite(a[i]) || !std::isfinite(b[i]))
                continue;
            anyPair = true;
            h.minA = std::min(h.minA, a[i]);
            h.maxA = std::max(h.maxA, a[i]);
            h.minB = std::min(h.minB, b[i]);
            h.maxB = std::max(h.maxB, b[i]);
        }
    }
    const double rangeA = h.maxA - h.minA;
    const double rangeB = h.maxB - h.minB;
    const double interval = (times[n - 1] - times[0]) / double(n - 1);
    // The difference of two finite values can still overflow, hence the tests on the ranges. Times
    // that run backwards give a negative interval and are refused by the last condition.
    if (!anyPair || !std::isfinite(rangeA) || !std::isfinite(rangeB) || !std::isfinite(interval) ||
        interval < kSmallestInterval)
        return std::nullopt;
    const double classWidth = kCountInterval / interval; // Hz
    h.columns = FcsCoincidenceBins(rangeA, classWidth);
    h.rows = FcsCoincidenceBins(rangeB, classWidth);
    // 201 columns give a stride of 204. Cells are addressed by stride, not by columns.
    h.stride = (h.columns + 3) / 4 * 4;
    // A channel that hardly varies gets the factor 0 instead of a division by nearly nothing, so
    // all its samples fall into column (or row) 0.
    const double sA = std::fabs(rangeA) >= kSmallestRange ? h.columns / rangeA : 0.0;
    const double sB = std::fabs(rangeB) >= kSmallestRange ? h.rows / rangeB : 0.0;
    h.counts.assign(std::size_t(h.rows) * h.stride, 0);
    std::uint32_t* const counts = h.counts.data();
    const std::uint32_t lastColumn = h.columns - 1, lastRow = h.rows - 1, stride = h.stride;
    const double minA = h.minA, minB = h.minB;
    for (std::size_t i = 0; i < n; ++i) {
        if (!allFinite && (!std::isfinite(a[i]) || !std::isfinite(b[i])))
            continue;
        // The largest sample maps to the number of columns itself, one past the end, and is pulled
        // back into the last column. The row works likewise.
        const auto column = std::min(static_cast<std::uint32_t>((a[i] - minA) * sA), lastColumn);
        const auto row = std::min(static_cast<std::uint32_t>((b[i] - minB) * sB), lastRow);
        ++counts[row * stride + column];
        ++h.pairs;
    }
    const std::uint32_t most = *std::max_element(h.counts.begin(), h.counts.end());
    // With a fullest cell of 10 the factor is 25.5 and a count of 3 becomes 76. Fractions are cut
    // off, so with a fullest cell of 300 a single count becomes 0 and looks like an empty cell.
    const double factor = most == 0 ? 1.0 : 255.0 / most;
    h.pixels.resize(h.counts.size());
    std::transform(h.counts.begin(), h.counts.end(), h.pixels.begin(),
                   [factor](std::uint32_t c) { return static_cast<std::uint8_t>(c * factor); });
    return h;
}

// On screen, an area of 400 x 300 at the origin has the inner rectangle (60, 60, 340, 240), 280 x
// 180. The square takes the shorter side, 180, and runs from 110 to 290 across. When nothing is
// left inside the margins the other rectangles keep their defaults, so callers must look at
// drawable first.
FcsCoincidenceLayout LayoutFcsCoincidence(const ClipRect& area, double scale) {
    FcsCoincidenceLayout l;
    const std::int32_t margin =
        scale < 0 ? kFcsCoincidenceHistogramMargin
                  : static_cast<std::int32_t>(kFcsCoincidenceHistogramMargin * scale);
    l.inner = {area.left + margin, area.top + margin, area.right - margin, area.bottom - margin};
    if (RectIsEmpty(l.inner))
        return l;
    l.plot = l.inner;
    const std::int32_t width = RectWidth(l.inner);
    const std::int32_t height = RectHeight(l.inner);
    if (height < width) {
        l.plot.left = (l.inner.left + l.inner.right - height) / 2;
        l.plot.right = l.plot.left + height;
    } else {
        l.plot.top = (l.inner.top + l.inner.bottom - width) / 2;
        l.plot.bottom = l.plot.top + width;
    }
    const ClipRect& q = l.plot;
    // The side strips have the full height of the area and the lower and upper ones only the width
    // of the square, so the four do not overlap and together with the square cover the area.
    l.outside = {ClipRect{area.left, area.top, q.left, area.bottom},
                 ClipRect{q.right, area.top, area.right, area.bottom},
                 ClipRect{q.left, q.bottom, q.right, area.bottom},
                 ClipRect{q.left, area.top, q.right, q.top}};
    l.drawable = true;
    return l;
}

double FcsCoincidenceRenderScale(double fontScale, double lineScale) {
    return 0.8 * std::max(fontScale, lineScale);
}

std::string FcsCoincidenceChannelName(std::string_view detector, int ordinal) {
    if (detector.empty() || detector == " ")
        return ordinal == 0 ? "Channel 1" : "Channel 2";
    return std::string(detector);
}

} // namespace ostra
