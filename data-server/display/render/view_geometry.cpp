// Plane-mode geometry: the axis table and the extents and flags taken from it.
#include <data-server/display/render/view_geometry.h>

#include <data-server/recording/image_dimensions.h>

#include <array>
#include <utility>

namespace ostra {

namespace {

// Turns a plane mode into the values a view shows horizontally and vertically, by one table lookup
// that serves both sizes and flags. GetViewGeometry runs the lookup twice, through GetViewExtents
// for the sizes and directly for the flags. The axis enumerators index the array of x, y, z and t
// values, so their order must match it.
enum PlaneAxis : std::uint8_t { kX, kY, kZ, kT };

constexpr std::array<std::pair<PlaneAxis, PlaneAxis>, kLastPlaneMode + 1> kPlaneAxes = {{
    {kX, kY},
    {kX, kZ},
    {kX, kT},
    {kY, kX},
    {kY, kZ},
    {kY, kT},
    {kZ, kX},
    {kZ, kY},
    {kZ, kT},
    {kT, kX},
    {kT, kY},
    {kT, kZ},
}};

bool isPlaneMode(std::int32_t mode) {
    return mode >= 0 && mode <= kLastPlaneMode;
}

} // namespace

bool SelectViewCoordinates(std::int32_t& horizontal, std::int32_t& vertical, std::int32_t planeMode,
                           std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t t) {
    if (!isPlaneMode(planeMode))
        return false;
    const std::array<std::int32_t, 4> values{x, y, z, t};
    // Mode 7 holds z and y, so it reads values[2] and values[1]. The range check above keeps a
    // negative or too large mode out of the table.
    const auto [h, v] = kPlaneAxes[static_cast<std::size_t>(planeMode)];
    horizontal = values[h];
    vertical = values[v];
    return true;
}

bool GetViewExtents(const ImageDimensions& d, std::int32_t planeMode, std::int32_t& horizontal,
                    std::int32_t& vertical) {
    return SelectViewCoordinates(
        horizontal, vertical, planeMode, static_cast<std::int32_t>(d.samples),
        static_cast<std::int32_t>(d.lines), static_cast<std::int32_t>(d.planes),
        static_cast<std::int32_t>(d.stacks));
}

bool GetViewGeometry(ViewGeometry& out, std::int32_t planeMode, const ImageDimensions& dimensions,
                     bool xFlag, bool yFlag, bool zFlag, bool tFlag, bool halfSize) {
    // Filled locally, so that a refused mode leaves out unchanged.
    ViewGeometry g;
    std::int32_t h = 0;
    std::int32_t v = 0;
    if (!GetViewExtents(dimensions, planeMode, g.horizontalExtent, g.verticalExtent) ||
        !SelectViewCoordinates(h, v, planeMode, xFlag, yFlag, zFlag, tFlag))
        return false;
    g.horizontalFlag = h != 0;
    g.verticalFlag = v != 0;
    if (halfSize) {
        g.horizontalExtent >>= 1;
        g.verticalExtent >>= 1;
    }
    out = g;
    return true;
}

} // namespace ostra
