// COpacityCurve: the geometry of the opacity curve that the "&Transparency" page shows and edits:
// the polyline drawn on a w x h button, which part of the curve a press takes hold of, and how
// a drag moves the threshold or the ramp and level. Values are fractions 0 .. 1 of the button.
#pragma once

#include <data-server/image-operations/operation_parameters.h>

#include <vector>

namespace ostra {

class COpacityCurve {
public:
    struct Point {
        double x = 0;
        double y = 0;
        bool operator==(const Point&) const = default;
    };
    // The area the mouse edits: the button's rectangle shrunk by one pixel (right and bottom
    // exclusive, as a window rectangle).
    struct Area {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        int Width() const { return right - left; }
        int Height() const { return bottom - top; }
    };
    enum class Drag { Threshold, Level };

    // From the bottom left along zero opacity to the threshold, up the ramp to the maximum
    // level, and on to the right edge while the ramp ends inside the button.
    static std::vector<Point> Polyline(const TransparencyParameters& p, int w, int h);
    // The mouse area of a w x h button.
    static Area MouseArea(int w, int h) { return {1, 1, w - 1, h - 1}; }
    // What a press at (x, y) drags: the level when it lies no farther from the level segment
    // than from the zero segment, or nearer the right edge than the threshold point; else the
    // threshold.
    static Drag ChooseDrag(const TransparencyParameters& p, const Area& area, int x, int y);
    // The threshold follows x, within 0 .. 1.
    static void DragThreshold(TransparencyParameters& p, const Area& area, int x);
    // The level follows y and the ramp's end follows x; a ramp that would turn negative moves
    // the threshold instead.
    static void DragLevel(TransparencyParameters& p, const Area& area, int x, int y);
};

} // namespace ostra
