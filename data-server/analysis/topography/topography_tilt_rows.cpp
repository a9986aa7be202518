// The tilt correction's plain row loops: the reference of the vector ones and their tails.
#include <data-server/analysis/topography/topography_tilt_rows.h>

#include <algorithm>
#include <cmath>

namespace ostra {

void AccumulateFitRowPlain(const std::uint8_t* z, std::size_t n, std::uint32_t y,
                           const FitColumns& c, std::uint64_t& rowCount, std::uint64_t& rowSum,
                           std::size_t first) {
    for (std::size_t x = first; x < n; ++x) {
        const std::uint32_t used = z[x] != 0 ? 1 : 0;
        rowCount += used;
        rowSum += z[x];
        c.count[x] += used;
        c.height[x] += z[x];
        c.line[x] += used * y;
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

} // namespace ostra
