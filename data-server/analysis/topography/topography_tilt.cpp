// The reference plane, its fit by the normal equations and the corrected display image.
#include <data-server/analysis/topography/topography_tilt.h>

#include <data-server/analysis/topography/topography_images.h>
#include <data-server/analysis/topography/topography_tilt_rows.h>
#include <data-server/display/analysis/container_unlock.h>
#include <data-server/recording/image_container.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace ostra {

namespace {

constexpr double kSmallestPivot = 1e-20;
constexpr double kCentreLevel = 128.0;
constexpr double kLowestLevel = 1.0;
constexpr double kHighestLevel = 255.0;

// The spread of z - p over the non-zero heights, the levels 1 and 255 included.
struct Spread {
    double lo = kLowestLevel;
    double hi = kHighestLevel;
};
// The rows of a height map, in its memory or in a copy.
struct Rows {
    std::vector<const std::uint8_t*> rows;
    std::uint32_t samples = 0;
};
Rows RowsOf(const HeightPlane& a) {
    Rows r{std::vector<const std::uint8_t*>(a.lines), a.samples};
    for (std::uint32_t y = 0; y < a.lines; ++y)
        r.rows[y] = &a.heights[std::size_t(y) * a.samples];
    return r;
}

Spread ResidualSpread(const Rows& a, const TiltPlane& p) {
    Spread s;
    for (std::uint32_t y = 0; y < a.rows.size(); ++y)
        FoldResidualSpread(a.rows[y], a.samples, p.ax, p.ay * y + p.c, s.lo, s.hi);
    return s;
}

std::optional<TiltPlane> FitPlane(const Rows& a);

} // namespace

bool SolveCholesky(std::int32_t n, std::span<double> m, std::span<double> b) {
    if (n <= 0 || m.size() < std::size_t(n) * std::size_t(n) || b.size() < std::size_t(n))
        return false;
    const auto at = [&](std::int32_t r, std::int32_t c) -> double& {
        return m[std::size_t(r) * std::size_t(n) + std::size_t(c)];
    };
    for (std::int32_t j = 0; j < n; ++j) {
        double d = at(j, j);
        for (std::int32_t k = 0; k < j; ++k)
            d -= at(j, k) * at(j, k);
        if (!(d > kSmallestPivot))
            return false;
        at(j, j) = std::sqrt(d);
        for (std::int32_t i = j + 1; i < n; ++i) {
            double s = at(i, j);
            for (std::int32_t k = 0; k < j; ++k)
                s -= at(i, k) * at(j, k);
            at(i, j) = s / at(j, j);
        }
    }
    for (std::int32_t i = 0; i < n; ++i) {
        double s = b[std::size_t(i)];
        for (std::int32_t k = 0; k < i; ++k)
            s -= at(i, k) * b[std::size_t(k)];
        b[std::size_t(i)] = s / at(i, i);
    }
    for (std::int32_t i = n - 1; i >= 0; --i) {
        double s = b[std::size_t(i)];
        for (std::int32_t k = i + 1; k < n; ++k)
            s -= at(k, i) * b[std::size_t(k)];
        b[std::size_t(i)] = s / at(i, i);
    }
    return true;
}

std::optional<TiltPlane> FitTopographyPlane(const HeightPlane& a) {
    return FitPlane(RowsOf(a));
}

namespace {

std::optional<TiltPlane> FitPlane(const Rows& a) {
    // Whole-number sums, exact: per line the count, heights, x and x z of the non-zero heights,
    // combined with the line index as they come, and per column the count, in bytes emptied into
    // wider counts before they can overflow.
    constexpr std::uint32_t kByteCountLines = 255;
    std::vector<std::uint8_t> recent(a.samples);
    std::vector<std::uint64_t> count(a.samples);
    std::int64_t n = 0, sy = 0, syy = 0, sz = 0, szy = 0, sxy = 0, szx = 0;
    const auto lines = std::uint32_t(a.rows.size());
    for (std::uint32_t y = 0; y < lines; ++y) {
        FitRowSums row;
        SumFitRow(a.rows[y], a.samples, recent.data(), row);
        const auto line = std::int64_t(y);
        n += std::int64_t(row.count);
        sy += std::int64_t(row.count) * line;
        syy += std::int64_t(row.count) * line * line;
        sz += std::int64_t(row.height);
        szy += std::int64_t(row.height) * line;
        sxy += std::int64_t(row.x) * line;
        szx += std::int64_t(row.xz);
        if ((y + 1) % kByteCountLines == 0 || y + 1 == lines) {
            for (std::uint32_t x = 0; x < a.samples; ++x)
                count[x] += recent[x];
            std::fill(recent.begin(), recent.end(), std::uint8_t{0});
        }
    }
    std::int64_t sx = 0, sxx = 0;
    for (std::uint32_t x = 0; x < a.samples; ++x) {
        sx += std::int64_t(count[x]) * x;
        sxx += std::int64_t(count[x]) * x * x;
    }
    std::array<double, 9> m{double(sxx), double(sxy), double(sx), double(sxy), double(syy),
                            double(sy),  double(sx),  double(sy), double(n)};
    std::array<double, 3> b{double(szx), double(szy), double(sz)};
    if (!SolveCholesky(3, m, b))
        return std::nullopt;
    return TiltPlane{b[0], b[1], b[2]};
}

// Writes the corrected rows in whole numbers where the plane allows, each row in one pass with
// the bounds of its residues. True when every residue surely lies in 1 .. 255, so that the plane
// needs no recentring and the rows are final; false when the rows must be found the plain way.
bool WriteLevelRows(const Rows& a, const TiltPlane& p, bool invert,
                    const std::vector<std::uint8_t*>& out) {
    LevelColumns columns;
    if (!MakeLevelColumns(p.ax, a.samples, columns))
        return false;
    std::int32_t lo = 1, hi = 254;
    for (std::uint32_t y = 0; y < a.rows.size(); ++y) {
        const double base = p.ay * y + p.c;
        LevelRow row;
        if (MakeLevelRow(base, row)) {
            WriteLevelRow(a.rows[y], a.samples, columns, row, invert, out[y], lo, hi);
        } else {
            WriteLevelRowPlain(a.rows[y], a.samples, p.ax, base, invert, out[y], lo, hi);
        }
        if (lo < 1 || hi > 254)
            return false;
    }
    return true;
}

} // namespace

bool CorrectTopographyTilt(CImageContainer* display, CImageContainer* heightMap, bool invert,
                           bool automaticTilt, bool manualTilt, double slopeX, double slopeY) {
    if (display == nullptr || heightMap == nullptr)
        return false;
    const ImageDimensions source = heightMap->GetDimensions();
    if (!SizeHeightImage(*display, source.lines, source.samples))
        return false;
    if (heightMap->LockData() == nullptr)
        return false;
    const ContainerUnlock unlockMap{*heightMap};
    if (display->LockData() == nullptr)
        return false;
    const ContainerUnlock unlockDisplay{*display};
    CopyHeightScale(*display, *heightMap);
    display->m_dataType = CImageContainer::kDataHeightMap;

    // The map's own rows where its memory allows, else a copy of them.
    std::optional<HeightPlane> copy;
    Rows a;
    if (std::optional<std::vector<const std::uint8_t*>> rows = LockedHeightRows(*heightMap, 0)) {
        a = {std::move(*rows), source.samples};
    } else {
        copy = ReadHeightPlane(*heightMap, 0);
        if (!copy)
            return false;
        a = RowsOf(*copy);
    }
    const auto lines = std::uint32_t(a.rows.size());
    TiltPlane p;
    if (automaticTilt) {
        if (const std::optional<TiltPlane> fitted = FitPlane(a)) {
            p = *fitted;
            p.c -= kCentreLevel;
        }
    }
    if (manualTilt) {
        p.ax += slopeX;
        p.ay += slopeY;
        p.c -= slopeX * double(a.samples / 2) + slopeY * double(lines / 2);
    }
    // Into the display's own rows where its memory allows, else through a line buffer.
    std::optional<std::vector<std::uint8_t*>> into = LockedWritableHeightRows(*display, 0);
    std::vector<std::uint8_t> buffer;
    if (!into) {
        buffer.resize(std::size_t(lines) * a.samples);
        into.emplace(lines);
        for (std::uint32_t y = 0; y < lines; ++y)
            (*into)[y] = buffer.data() + std::size_t(y) * a.samples;
    }
    // Most planes leave every residue inside the levels: one pass in whole numbers. Else the
    // spread of the residues recentres the plane where it must, and the rows are written again.
    if (!WriteLevelRows(a, p, invert, *into)) {
        const Spread s = ResidualSpread(a, p);
        if (s.lo < kLowestLevel || s.hi > kHighestLevel)
            p.c += (s.lo + s.hi) / 2 - kCentreLevel;
        for (std::uint32_t y = 0; y < lines; ++y)
            WriteCorrectedRow(a.rows[y], a.samples, p.ax, p.ay * y + p.c, invert, (*into)[y]);
    }
    if (!buffer.empty())
        for (std::uint32_t y = 0; y < lines; ++y)
            if (!display->WriteLine(0, 0, 0, y, a.samples, SampleType::k8Bit, (*into)[y]))
                return false;
    return true;
}

} // namespace ostra
