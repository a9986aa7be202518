// The tilt correction's plain row loops: the reference of the vector ones and their tails, and
// the whole-number forms of a plane that the level rows use.
#include <data-server/analysis/topography/topography_tilt_rows.h>

#include <algorithm>
#include <cmath>

namespace ostra {

namespace {

// Beyond this the whole-number levels could leave 16-bit lanes.
constexpr double kWholeLimit = 8000.0;
constexpr double kFractionScale = 65536.0;
// A row's fraction this close to a whole number takes the plain loop.
constexpr double kRowFractionMargin = 1.0 / 32768.0;

} // namespace

void SumFitRowPlain(const std::uint8_t* z, std::size_t n, std::uint8_t* columns, FitRowSums& s,
                    std::size_t first) {
    for (std::size_t x = first; x < n; ++x) {
        if (z[x] == 0)
            continue;
        ++columns[x];
        s.count += 1;
        s.height += z[x];
        s.x += x;
        s.xz += std::uint64_t(x) * z[x];
    }
}

void FoldResidualSpreadPlain(const std::uint8_t* z, std::size_t n, double ax, double base,
                             double& lo, double& hi, std::size_t first) {
    for (std::size_t x = first; x < n; ++x) {
        if (z[x] == 0)
            continue;
        const double r = double(z[x]) - (ax * double(x) + base);
        lo = std::min(lo, r);
        hi = std::max(hi, r);
    }
}

void WriteCorrectedRowPlain(const std::uint8_t* z, std::size_t n, double ax, double base,
                            bool invert, std::uint8_t* out, std::size_t first) {
    for (std::size_t x = first; x < n; ++x) {
        const double height = z[x];
        const double plane = ax * double(x) + base;
        const double level = invert ? plane + 256.0 - height : height - plane;
        out[x] = z[x] == 0 || !(level >= 1.0)
                     ? 0
                     : static_cast<std::uint8_t>(std::min(std::trunc(level), 255.0));
    }
}

void WriteLevelRowPlain(const std::uint8_t* z, std::size_t n, double ax, double base, bool invert,
                        std::uint8_t* out, std::int32_t& lo, std::int32_t& hi, std::size_t first) {
    WriteCorrectedRowPlain(z, n, ax, base, invert, out, first);
    for (std::size_t x = first; x < n; ++x) {
        if (z[x] == 0)
            continue;
        const double level = double(z[x]) - std::ceil(ax * double(x) + base);
        // Held so that a plane far off the levels, or not a number, cannot overflow; such a
        // bound fails any test of the levels 1 .. 254 all the same.
        const auto whole = std::int32_t(level >= -1e6 ? std::min(level, 1e6) : -1e6);
        lo = std::min(lo, whole);
        hi = std::max(hi, whole);
    }
}

bool MakeLevelColumns(double ax, std::size_t n, LevelColumns& c) {
    c.ax = ax;
    c.whole.resize(n);
    c.fraction.resize(n);
    for (std::size_t x = 0; x < n; ++x) {
        const double q = ax * double(x);
        if (!(std::abs(q) <= kWholeLimit))
            return false;
        const double whole = std::floor(q);
        c.whole[x] = std::int16_t(whole);
        c.fraction[x] =
            std::uint16_t(std::min(std::floor((q - whole) * kFractionScale), kFractionScale - 1));
    }
    return true;
}

bool MakeLevelRow(double base, LevelRow& row) {
    row.base = base;
    if (!(std::abs(base) <= kWholeLimit))
        return false;
    const double whole = std::floor(base);
    const double f = base - whole;
    if (!(f >= kRowFractionMargin && f <= 1.0 - kRowFractionMargin))
        return false;
    row.shift = std::int16_t(whole + 1.0);
    row.threshold = std::uint16_t(std::floor((1.0 - f) * kFractionScale));
    return true;
}

} // namespace ostra
