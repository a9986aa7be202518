// PlotCanvas: what a plot series needs of a drawing surface: polylines of device points in one
// pen colour. Widgets, images and the print surface implement it with a painter; tests record.
#pragma once

#include <cstdint>
#include <span>

namespace kyr7vba {

// A colour as 0x00BBGGRR.
using PlotColor = std::uint32_t;

struct PlotPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const PlotPoint&, const PlotPoint&) = default;
};

class PlotCanvas {
public:
    virtual ~PlotCanvas() = default;
    // Joins the points in order with a solid pen one pixel wide; at least two points.
    virtual void DrawPolyline(std::span<const PlotPoint> points, PlotColor color) = 0;
};

} // namespace kyr7vba
