// The mouse rules of the orthogonal-sections display, apart from its window: which kind of drag a
// click near the cut lines of a section starts, how a drag moves the section point, the limits
// of the point to the volume, and the cursor shown for each hit.
#pragma once

#include <data-server/overlay/overlay_geometry.h>
#include <data-server/views/ortho_section_layout.h>

#include <cstdint>

namespace ostra {

// What a press in a section starts: a jump of the point to the click, or a drag of the vertical
// line, the horizontal line or their crossing.
enum class OrthoDragKind : std::int32_t {
    kJump = 0,
    kVertical = 1,
    kHorizontal = 2,
    kCrossing = 3
};

// A click farther than this (pixels, along one axis) from a cut line is not on it.
inline constexpr std::int32_t kOrthoLineReach = 5;

// A voxel of the volume: column, line, plane.
struct VolumePoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
    friend bool operator==(const VolumePoint&, const VolumePoint&) = default;
};

// The volume's size: columns, lines, planes.
struct VolumeSize {
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::int64_t z = 0;
};

// The kind of drag a click at `click` starts in a section whose cut lines cross at `crossing`.
OrthoDragKind HitKind(IntPoint crossing, IntPoint click);

// The section point after a press (kind jump) or a drag step through `section` that mapped the
// mouse to `mapped`: each section changes only the coordinates it shows, and a line drag only
// the one across its line.
VolumePoint DragSectionPoint(OrthoSection section, OrthoDragKind kind, const VolumePoint& point,
                             const VolumePoint& mapped);

// Each coordinate limited to 0 ... size - 1 (0 for an empty axis): a point from a larger volume,
// from outside the volume or from a bar field of 0 never names a voxel that is not there.
VolumePoint ClampToVolume(std::int64_t x, std::int64_t y, std::int64_t z, const VolumeSize& size);

// Whether the section's picture stays as it is when the point moves from `from` to `to` at one
// time point: a section shows one plane of the volume and depends only on the coordinate it
// cuts at (z for xy, y for xz, x for yz).
bool SectionKeptByMove(OrthoSection section, const VolumePoint& from, const VolumePoint& to);

// The cursor (ViewCursor id) of the orthogonal-sections view over its client area in mouse mode
// `mode`: in point selection the drag's kind, or the kind a press would start (`hit`, kNone
// outside the sections).
std::int32_t OrthoCursor(std::int32_t mode, bool dragging, OrthoSection hit, OrthoDragKind kind);

} // namespace ostra
