// The relief's pixel loops: the filled relief column by column with a floating horizon, the
// profiles filled down to their base and outlined, and the outline's line stepping.
//
// The filled relief touches each pixel of a column at most once and reads each sample under the
// column's ground line once, with no floating point inside the column: the sample position walks
// in 32.32 fixed point, and the heights and colours come from tables made once a draw.
#include <data-server/graphics/relief/pseudo3d_renderer.h>
#include <data-server/graphics/relief/relief_scan_conversion_p.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <new>

namespace ostra {

namespace relief_internal {

void DrawOutlineSegment(const ReliefPixels& pixels, std::int32_t x0, std::int32_t y0,
                        std::int32_t x1, std::int32_t y1, PixelColour colour) {
    const auto plot = [&](std::int64_t x, std::int64_t y) {
        if (pixels.Contains(x, y))
            PutPixel(pixels.At(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)), colour);
    };
    const std::int64_t dx = std::abs(std::int64_t{x1} - x0);
    const std::int64_t dy = std::abs(std::int64_t{y1} - y0);
    const std::int64_t sx = x1 >= x0 ? 1 : -1;
    const std::int64_t sy = y1 >= y0 ? 1 : -1;
    std::int64_t x = x0, y = y0;
    if (dx == 0 && dy == 0) {
        plot(x, y);
        return;
    }
    const bool xMajor = dx >= dy;
    const std::int64_t major = xMajor ? dx : dy;
    const std::int64_t minor = xMajor ? dy : dx;
    std::int64_t error = 2 * minor - major;
    for (std::int64_t i = 0; i < major; ++i) {
        plot(x, y);
        if (error >= 0 && minor != 0) {
            if (xMajor)
                y += sy;
            else
                x += sx;
            error -= 2 * major;
        }
        error += 2 * minor;
        if (xMajor)
            x += sx;
        else
            y += sy;
    }
}

namespace {

// The column's steps after the first. `Checked` stops at the top of the surface; the unchecked
// form runs where the column cannot reach it.
template <bool Checked>
void FillSteps(const FilledTables& tables, const ColumnSample* samples, std::ptrdiff_t up,
               const ColumnWalk& walk, std::uint8_t* dst, std::int32_t row, std::int32_t rows,
               std::int32_t h) {
    const PixelColour* face = tables.face.data();
    for (std::int32_t step = 1; step < walk.steps; ++step) {
        const std::int32_t lv = samples[step].level;
        if (lv < h) {
            // Hidden: the ground moves up a row under the same horizon.
            --h;
            continue;
        }
        // The rising face, then the top pixel.
        const std::int32_t faces = lv - h;
        const PixelColour* colours = face + h + 1;
        if constexpr (Checked) {
            const std::int32_t room = rows - row;
            if (faces + 1 > room) {
                for (std::int32_t i = 0; i < room; ++i, dst += up)
                    PutPixel(dst, colours[i]);
                return;
            }
            row += faces + 1;
        }
        for (std::int32_t i = 0; i < faces; ++i, dst += up)
            PutPixel(dst, colours[i]);
        PutPixel(dst, samples[step].top);
        dst += up;
        h = lv;
        if constexpr (Checked)
            if (row >= rows)
                return;
    }
}

} // namespace

void GatherColumn(const std::uint8_t* plane, std::ptrdiff_t stride, const FilledTables& tables,
                  const ColumnWalk& walk, ColumnSample* samples) {
    // Loads that wait on nothing but the walk: they overlap, and the drawing that follows reads
    // its levels and colours in order.
    const std::int32_t* level = tables.level.data();
    const PixelColour* top = tables.top.data();
    std::int64_t x = walk.x, y = walk.y;
    for (std::int32_t step = 0; step < walk.steps; ++step, x += walk.dx, y += walk.dy) {
        const std::uint8_t v =
            plane[RoundedSample(y) * stride + static_cast<std::ptrdiff_t>(RoundedSample(x))];
        samples[step] = {level[v], top[v]};
    }
}

void FillColumn(const ReliefPixels& pixels, const FilledTables& tables, const ColumnWalk& walk,
                const ColumnSample* samples) {
    const std::int32_t rows = pixels.height;
    const std::int32_t first = walk.firstRow;
    if (first < 0 || first >= rows || walk.steps <= 0 || walk.steps > rows - first)
        return;
    std::uint8_t* dst = pixels.At(walk.column, rows - 1 - first);
    const std::ptrdiff_t up = -pixels.stride;
    // The first sample stands at the front edge: its wall is hatched, then its top.
    const std::int32_t h = samples[0].level;
    const std::int32_t wall = std::min(h, rows - first);
    for (std::int32_t i = 1; i <= wall; ++i, dst += up)
        PutPixel(dst, tables.hatchedWall[std::size_t(i)]);
    std::int32_t row = first + wall;
    if (row >= rows)
        return;
    PutPixel(dst, samples[0].top);
    dst += up;
    ++row;
    // The pixel written last lies at most at the last ground row plus the highest level.
    const std::int64_t reach = std::int64_t{first} + walk.steps + std::int64_t(tables.face.size());
    if (reach < rows)
        FillSteps<false>(tables, samples, up, walk, dst, row, rows, h);
    else if (row < rows)
        FillSteps<true>(tables, samples, up, walk, dst, row, rows, h);
}

} // namespace relief_internal

using namespace relief_internal;

namespace {

constexpr double kFixedOne = 4294967296.0; // 2^32
// Sample positions beyond this are outside every plane; they are not walked.
constexpr double kFarPosition = 1073741824.0;

PixelColour PaletteEntry(const ReliefPalette& palette, std::size_t i) {
    return PixelColour{palette[kReliefPaletteBlue + i]} |
           (PixelColour{palette[kReliefPaletteGreen + i]} << 8) |
           (PixelColour{palette[kReliefPaletteRed + i]} << 16);
}

PixelColour PixelOfColourRef(std::uint32_t ref) {
    return ((ref & 0xFF) << 16) | (ref & 0xFF00) | ((ref >> 16) & 0xFF);
}

// The colours of heights 0 ... count: entry i palette entry i x 256 / count, the last entry 255.
std::vector<PixelColour> ColoursByHeight(const ReliefPalette& palette, std::int32_t count) {
    std::vector<PixelColour> colours(std::size_t(count) + 1);
    for (std::int32_t i = 0; i < count; ++i)
        colours[std::size_t(i)] = PaletteEntry(palette, std::size_t(std::int64_t{i} * 256 / count));
    colours[std::size_t(count)] = PaletteEntry(palette, 255);
    return colours;
}

// A double as a whole pixel, held within +-2^30 (NaN gives 0).
std::int32_t RoundPixel(double v) {
    if (!(v == v))
        return 0;
    return static_cast<std::int32_t>(std::lround(std::clamp(v, -kFarPosition, kFarPosition)));
}

// The ground rows (counted up from the bottom) of a column whose rounded sample position lies
// inside [low, high) along one coordinate starting at c and moving d a row: narrows [from, to].
void ClipWalk(double c, double d, double low, double high, double& from, double& to) {
    if (std::fabs(d) < 1e-10) {
        if (!(c >= low - 0.5 && c < high - 0.5))
            to = -1.0;
        return;
    }
    const double a = (low - 0.5 - c) / d;
    const double b = (high - 0.5 - c) / d;
    from = std::max(from, std::min(a, b));
    to = std::min(to, std::max(a, b));
}

} // namespace

bool CPseudo3dRenderer::DrawFilled(const ReliefPixels& pixels, const ReliefRect& data,
                                   const std::uint8_t* plane, std::int32_t stride) {
    const CReliefProjection& p = *m_projection;
    const CReliefProjection::Matrix& inv = p.Inverse();
    const CReliefProjection::Vector& io = p.InverseOffsets();
    const double zc = p.Forward()[2][2]; // screen y per sample level (negative: upwards)
    if (std::fabs(zc) < 1e-20 || std::fabs(inv[2][1]) < 1e-20)
        return false;
    const std::int32_t rows = pixels.height;
    // At a fixed height the data position is linear in the screen position: the depth drops out.
    const double g = inv[0][1] / inv[2][1];
    const double hh = inv[1][1] / inv[2][1];
    const double ax = inv[0][0] - g * inv[2][0];
    const double ay = inv[1][0] - hh * inv[2][0];
    const double dx = g * inv[2][2] - inv[0][2];
    const double dy = hh * inv[2][2] - inv[1][2];
    const double z0 = p.RangeMin(2), z1 = p.RangeMax(2);
    // The ground point under the centre of the bottom row's pixel, less the column's share.
    const double baseX = -dx * (rows - 0.5) + g * z0 - g * io[2] + io[0];
    const double baseY = -dy * (rows - 0.5) + hh * z0 - hh * io[2] + io[1];

    // The pixel heights of the intensity range in 16.16 fixed point, as the level table has them.
    const auto m = static_cast<std::int64_t>(std::clamp(-65536.0 * zc, -1e15, 1e15));
    const auto n = static_cast<std::int64_t>(std::clamp(65536.0 * zc * z0, -1e15, 1e15));
    const auto o = static_cast<std::int64_t>((n + double(m) * z0) / 65536.0);
    // The box fits the viewport, so the whole range rises at most the surface's height.
    const std::int64_t highest = std::clamp<std::int64_t>(
        static_cast<std::int64_t>(std::clamp((n + double(m) * z1) / 65536.0, -1e12, 1e12)), 1,
        std::int64_t{rows} + 2);
    const std::int64_t lowest = std::clamp<std::int64_t>(o, 0, highest);
    const auto span = std::max<std::int64_t>(1, static_cast<std::int64_t>(z1 - z0));
    const auto first = static_cast<std::int64_t>(z0);

    FilledTables tables;
    std::vector<ColumnSample> columnSamples;
    try {
        tables.level.resize(256);
        tables.top.resize(256);
        for (std::int64_t v = 0; v < 256; ++v) {
            const std::int64_t i = std::clamp<std::int64_t>(v - first, 0, span);
            tables.level[std::size_t(v)] = static_cast<std::int32_t>(
                std::clamp<std::int64_t>(lowest + i * (highest - lowest) / span, 0, highest));
            tables.top[std::size_t(v)] =
                PaletteEntry(*m_palette, std::size_t(std::min<std::int64_t>(255, i * 256 / span)));
        }
        tables.face = ColoursByHeight(*m_palette, static_cast<std::int32_t>(highest));
        tables.hatchedWall = tables.face;
        columnSamples.resize(std::size_t(rows));
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (std::size_t i = 0; i < tables.hatchedWall.size(); i += 2)
        tables.hatchedWall[i] = 0;

    const auto dxFixed = static_cast<std::int64_t>(std::llround(dx * kFixedOne));
    const auto dyFixed = static_cast<std::int64_t>(std::llround(dy * kFixedOne));
    if (!(std::fabs(dx) * rows < kFarPosition && std::fabs(dy) * rows < kFarPosition))
        return true;
    for (std::int32_t column = 0; column < pixels.width; ++column) {
        const double cx = baseX + ax * (column + 0.5);
        const double cy = baseY + ay * (column + 0.5);
        if (!(std::fabs(cx) < kFarPosition && std::fabs(cy) < kFarPosition))
            continue;
        double from = 0.0, to = rows - 1.0;
        ClipWalk(cx, dx, data.left, data.right, from, to);
        ClipWalk(cy, dy, data.top, data.bottom, from, to);
        if (!(from <= to))
            continue;
        const auto x0 = static_cast<std::int64_t>(std::llround(cx * kFixedOne));
        const auto y0 = static_cast<std::int64_t>(std::llround(cy * kFixedOne));
        const auto inside = [&](std::int64_t k) {
            const std::int64_t sx = RoundedSample(x0 + k * dxFixed);
            const std::int64_t sy = RoundedSample(y0 + k * dyFixed);
            return k >= 0 && k < rows && sx >= data.left && sx < data.right && sy >= data.top &&
                   sy < data.bottom;
        };
        // The crossings in floating point may miss the rounded walk by a row: start a row early
        // and move in at most three rows from either end.
        std::int64_t kFirst = std::max<std::int64_t>(0, std::int64_t(std::ceil(from)) - 1);
        std::int64_t kLast = std::int64_t(std::floor(to)) + 1;
        kLast = std::min<std::int64_t>(kLast, rows - 1);
        for (int tries = 0; tries < 4 && kFirst <= kLast && !inside(kFirst); ++tries)
            ++kFirst;
        for (int tries = 0; tries < 4 && kLast >= kFirst && !inside(kLast); ++tries)
            --kLast;
        if (kFirst > kLast || !inside(kFirst) || !inside(kLast))
            continue;
        ColumnWalk walk;
        walk.column = column;
        walk.firstRow = static_cast<std::int32_t>(kFirst);
        walk.steps = static_cast<std::int32_t>(kLast - kFirst + 1);
        walk.x = x0 + kFirst * dxFixed;
        walk.y = y0 + kFirst * dyFixed;
        walk.dx = dxFixed;
        walk.dy = dyFixed;
        GatherColumn(plane, stride, tables, walk, columnSamples.data());
        FillColumn(pixels, tables, walk, columnSamples.data());
    }
    return true;
}

bool CPseudo3dRenderer::DrawProfilesDib(const ReliefPixels& pixels, const ReliefRect& data,
                                        const std::uint8_t* plane, std::int32_t stride) {
    const CReliefProjection& p = *m_projection;
    const bool perColumn = ProfilesPerColumn();
    const bool coloured = m_drawMode == ReliefMode::kSecondProfiles && m_palette;
    // Along a profile the samples lie one apart; the profiles lie a step apart across it.
    const std::int32_t step = std::max(1, perColumn ? HorizontalDistance : VerticalDistance);
    const std::int32_t first = perColumn ? data.left : data.top;
    const std::int32_t end = perColumn ? data.right : data.bottom; // exclusive
    const std::int32_t alongFirst = perColumn ? data.top : data.left;
    const std::int32_t length = perColumn ? data.bottom - data.top : data.right - data.left;
    if (length <= 0 || end <= first)
        return true;
    const bool backFirstHigh =
        perColumn ? p.Depth(0, 0, 0) >= p.Depth(1, 0, 0) : p.Depth(0, 0, 0) > p.Depth(0, 1, 0);
    // The screen distance between neighbouring profiles; closer than a pixel they merge.
    const double across = std::fabs(p.Forward()[2][perColumn ? 0 : 1]) * step;
    const std::int64_t merged = across >= 1.0 ? 0
                                : across > 0.0
                                    ? static_cast<std::int64_t>(std::min(1.0 / across, 1e9))
                                    : std::numeric_limits<std::int32_t>::max();
    // Samples in the order of growing screen x.
    const bool reversed = perColumn ? p.ScreenX(0, 1, 0) < p.ScreenX(0, 0, 0)
                                    : p.ScreenX(1, 0, 0) < p.ScreenX(0, 0, 0);

    std::vector<PixelColour> heightColours;
    std::vector<std::uint8_t> samples;
    std::vector<QPoint> points;
    std::vector<std::int32_t> envelope;
    try {
        if (coloured) {
            const double range = (p.RangeMin(2) - p.RangeMax(2)) * p.Forward()[2][2];
            const auto count = static_cast<std::int32_t>(
                std::clamp(range, 1.0, static_cast<double>(pixels.height) + 2.0));
            heightColours = ColoursByHeight(*m_palette, count);
        }
        samples.resize(std::size_t(length));
        points.resize(std::size_t(length) + 3);
        envelope.resize(std::size_t(pixels.width));
    } catch (const std::bad_alloc&) {
        return false;
    }
    const PixelColour fill = PixelOfColourRef(FillColour);
    const PixelColour outline = PixelOfColourRef(OutlineColour);

    const std::int32_t count = (end - 1 - first) / step + 1; // profiles in the traversal
    for (std::int32_t visited = 0; visited < count;) {
        const std::int32_t index = backFirstHigh ? count - 1 - visited : visited;
        const std::int32_t at = backFirstHigh ? end - 1 - visited * step : first + index * step;
        const std::int64_t group = std::min<std::int64_t>(merged, count - 1 - visited);
        // The profile and the ones merged into it, sample by sample their maximum.
        for (std::int32_t i = 0; i < length; ++i) {
            const std::int32_t along = alongFirst + i;
            std::uint8_t v = 0;
            for (std::int64_t g = 0; g <= group; ++g) {
                const std::int64_t c = backFirstHigh ? at - g * step : at + g * step;
                const std::uint8_t s = perColumn ? plane[std::ptrdiff_t(along) * stride + c]
                                                 : plane[std::ptrdiff_t(c) * stride + along];
                v = std::max(v, s);
            }
            samples[std::size_t(i)] = v;
        }
        visited += static_cast<std::int32_t>(group) + 1;

        const auto project = [&](std::int32_t i, double z) {
            const double along = alongFirst + i;
            const double x = perColumn ? at : along;
            const double y = perColumn ? along : at;
            return QPoint(RoundPixel(p.ScreenX(x, y, z)), RoundPixel(p.ScreenY(x, y, z)));
        };
        for (std::int32_t i = 0; i < length; ++i) {
            const std::int32_t s = reversed ? length - 1 - i : i;
            points[std::size_t(i)] = project(s, samples[std::size_t(s)]);
        }
        const QPoint firstPoint = points[0];
        const QPoint lastPoint = points[std::size_t(length) - 1];
        const QPoint baseLast(lastPoint.x(), project(reversed ? 0 : length - 1, 0).y());
        const QPoint baseFirst(firstPoint.x(), project(reversed ? length - 1 : 0, 0).y());

        // The profile's upper edge in each screen column it crosses.
        const std::int32_t c0 = std::max(0, firstPoint.x());
        const std::int32_t c1 = std::min(pixels.width - 1, lastPoint.x());
        for (std::int32_t c = c0; c <= c1; ++c)
            envelope[std::size_t(c)] = std::numeric_limits<std::int32_t>::max();
        for (std::int32_t i = 0; i + 1 < length; ++i) {
            const QPoint a = points[std::size_t(i)];
            const QPoint b = points[std::size_t(i) + 1];
            const std::int32_t from = std::max(c0, std::min(a.x(), b.x()));
            const std::int32_t to = std::min(c1, std::max(a.x(), b.x()));
            for (std::int32_t c = from; c <= to; ++c) {
                const std::int32_t y =
                    a.x() == b.x()
                        ? std::min(a.y(), b.y())
                        : RoundPixel(a.y() + double(b.y() - a.y()) * (c - a.x()) / (b.x() - a.x()) -
                                     0.5);
                envelope[std::size_t(c)] = std::min(envelope[std::size_t(c)], y);
            }
        }
        if (length == 1 && c0 <= c1)
            envelope[std::size_t(c0)] = firstPoint.y();
        // Down to the base, from the base up to just below the edge.
        for (std::int32_t c = c0; c <= c1; ++c) {
            const double t = lastPoint.x() == firstPoint.x()
                                 ? 0.0
                                 : double(c - firstPoint.x()) / (lastPoint.x() - firstPoint.x());
            const std::int32_t base =
                RoundPixel(baseFirst.y() + t * (baseLast.y() - baseFirst.y()));
            const std::int32_t edge = envelope[std::size_t(c)];
            const std::int32_t lowest = std::min(base, pixels.height - 1);
            const std::int32_t highest = std::max(edge + 1, 0);
            for (std::int32_t row = lowest; row >= highest; --row) {
                const PixelColour colour =
                    coloured
                        ? heightColours[std::size_t(std::min<std::int64_t>(
                              std::int64_t{base} - row, std::int64_t(heightColours.size()) - 1))]
                        : fill;
                PutPixel(pixels.At(c, row), colour);
            }
        }
        points[std::size_t(length)] = baseLast;
        points[std::size_t(length) + 1] = baseFirst;
        points[std::size_t(length) + 2] = firstPoint;
        for (std::int32_t i = 0; i < length + 2; ++i) {
            const QPoint a = points[std::size_t(i)];
            const QPoint b = points[std::size_t(i) + 1];
            DrawOutlineSegment(pixels, a.x(), a.y(), b.x(), b.y(), outline);
        }
    }
    return true;
}

} // namespace ostra
