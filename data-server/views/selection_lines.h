// The arithmetic of the two selection windows with which the user picks positions for the next
// scan: the horizontal line of a line scan (a line boundary 0 ... lines of the image, set and
// read as a specimen position through the scan rotation) and the range of a range scan (start,
// end and middle along the image's vertical axis, in metres), with the vertical stretch that
// makes a flat image tall enough to pick positions in.
//
// Positions come from clients in other processes: a value that is not finite is refused and
// leaves the selection as it was, and every value is clamped before it becomes an integer.
#pragma once

#include <cstdint>

namespace ostra {

// The geometry of the image whose line is selected: its lines, voxel size y (metres), origin
// (metres) and scan rotation (degrees).
struct LineSelectionGeometry {
    std::int32_t lines = 0;
    double voxelY = 0.0;
    double originX = 0.0;
    double originY = 0.0;
    double rotationDegrees = 0.0;
};

struct SelectionPoint {
    double x = 0.0;
    double y = 0.0;
};

// The first selected line of a new window: the middle boundary (lines / 2, rounded down).
std::int32_t InitialSelectedLine(const LineSelectionGeometry& g);
// The specimen position of line boundary `line`: along the rotated y axis, measured from the
// image's centre line.
SelectionPoint LineToPosition(const LineSelectionGeometry& g, std::int32_t line);
// The line boundary of a specimen position, truncated toward zero and clamped to 0 ... lines;
// `line` unchanged and false for a zero voxel size y or a value that is not finite.
bool PositionToLine(const LineSelectionGeometry& g, SelectionPoint position, std::int32_t& line);

// The vertical axis of a range window: origin, voxel size and count (planes or lines).
struct SelectionAxis {
    double origin = 0.0;
    double voxel = 0.0;
    std::int32_t count = 0;
    // origin + voxel size x (count - 1).
    double End() const;
};

struct SelectionRange {
    double start = 0.0;
    double end = 0.0;
    double middle = 0.0;
};

// Start, middle and end at a quarter, a half and three quarters of the axis.
SelectionRange InitialRange(const SelectionAxis& axis);
// A value raised to 0 when negative and lowered to the axis end beyond it.
double ClampToAxis(const SelectionAxis& axis, double value);

// The three lines of a range, in the order they are hit-tested and drawn.
enum class RangeLine : std::int32_t { kNone = 0, kStart = 1, kEnd = 2, kMiddle = 3 };

// The setters of the range pipe: false (range unchanged) for a value that is not finite; else
// the value is clamped to the axis, an end below the start takes the start along, a start above
// the end takes the end along.
bool SetSelectionValue(SelectionRange& range, const SelectionAxis& axis, RangeLine which,
                       double value);
// A drag of one line to `value` (clamped as above): the start drags the end along when the end
// is now smaller, the end drags the start along, the middle moves alone. False for a value that
// is not finite or no line.
bool DragRangeLine(SelectionRange& range, const SelectionAxis& axis, RangeLine which, double value);

// The line that a press at window y `y` takes: the start within `reach` pixels, the end when it
// is within reach and strictly nearer, the middle when within reach and strictly nearer than
// both. `lineY` holds the window y of start, end and middle.
RangeLine PickRangeLine(const std::int32_t (&lineY)[3], std::int32_t y, std::int32_t reach);

// How much the vertical axis of an image of `width` x `height` display pixels is stretched: 1.0
// when the sides differ by at most a factor 1.6 or the size is empty, else width / height.
double RangeStretchFactor(std::int64_t width, std::int64_t height);

// How near (window pixels) a press or the pointer must come to a line to take it.
inline constexpr std::int32_t kSelectionLineReach = 20;

} // namespace ostra
