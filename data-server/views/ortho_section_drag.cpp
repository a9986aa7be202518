// The orthogonal sections' mouse rules.
#include <data-server/views/ortho_section_drag.h>

#include <data-server/views/recording_view_state.h>
#include <data-server/views/view_cursors.h>

#include <algorithm>
#include <cstdlib>

namespace ostra {

namespace {

// With size 10, -3 becomes 0 and 12 becomes 9. An empty axis would give an upper bound of -1,
// below the lower one, which std::clamp does not allow, so the bound is raised to 0.
std::int32_t Limit(std::int64_t v, std::int64_t size) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(v, 0, std::max<std::int64_t>(size - 1, 0)));
}

std::int32_t CursorOfKind(OrthoDragKind kind) {
    switch (kind) {
    case OrthoDragKind::kVertical:
        return ViewCursor::kMoveSideways;
    case OrthoDragKind::kHorizontal:
        return ViewCursor::kMoveUpDown;
    case OrthoDragKind::kCrossing:
        return ViewCursor::kMoveCrossing;
    case OrthoDragKind::kJump:
        break;
    }
    return ViewCursor::kJump;
}

} // namespace

OrthoDragKind HitKind(IntPoint crossing, IntPoint click) {
    // Subtracted in 64 bits, since two 32-bit coordinates far apart could overflow. A distance of
    // 5 is still on the line, 6 is not.
    const bool farX = std::abs(std::int64_t{crossing.x} - click.x) > kOrthoLineReach;
    const bool farY = std::abs(std::int64_t{crossing.y} - click.y) > kOrthoLineReach;
    if (!farX && !farY)
        return OrthoDragKind::kCrossing;
    // Near in y alone means the click lies along the horizontal line, away from the crossing.
    if (!farY)
        return OrthoDragKind::kHorizontal;
    if (!farX)
        return OrthoDragKind::kVertical;
    return OrthoDragKind::kJump;
}

VolumePoint DragSectionPoint(OrthoSection section, OrthoDragKind kind, const VolumePoint& point,
                             const VolumePoint& mapped) {
    // The section's horizontal and vertical axes as members of the point.
    std::int32_t VolumePoint::*horizontal = &VolumePoint::x;
    // The defaults serve xy; xz swaps its vertical axis for z and yz its horizontal one.
    std::int32_t VolumePoint::*vertical = &VolumePoint::y;
    switch (section) {
    case OrthoSection::kNone:
        return point;
    case OrthoSection::kXy:
        break;
    case OrthoSection::kXz:
        vertical = &VolumePoint::z;
        break;
    case OrthoSection::kYz:
        horizontal = &VolumePoint::z;
        break;
    }
    VolumePoint moved = point;
    // A jump and a crossing drag pass both tests and move both shown coordinates. In yz, a drag of
    // the vertical line changes z alone, because z is that section's horizontal axis.
    const bool movesAcross = kind != OrthoDragKind::kHorizontal; // the vertical line moves sideways
    const bool movesAlong = kind != OrthoDragKind::kVertical;
    if (movesAcross)
        moved.*horizontal = mapped.*horizontal;
    if (movesAlong)
        moved.*vertical = mapped.*vertical;
    return moved;
}

VolumePoint ClampToVolume(std::int64_t x, std::int64_t y, std::int64_t z, const VolumeSize& size) {
    return {Limit(x, size.x), Limit(y, size.y), Limit(z, size.z)};
}

std::int32_t OrthoCursor(std::int32_t mode, bool dragging, OrthoSection hit, OrthoDragKind kind) {
    if (mode == MouseMode::kZoom)
        return ViewCursor::kZoom;
    if (mode != MouseMode::kOrthoPoint)
        return ViewCursor::kArrow;
    // While dragging, the kind fixed at the press decides and the hit is ignored. A held jump
    // shows the arrow, though hovering at the same spot would show the jump cursor.
    if (dragging)
        return kind == OrthoDragKind::kJump ? ViewCursor::kArrow : CursorOfKind(kind);
    return hit == OrthoSection::kNone ? ViewCursor::kArrow : CursorOfKind(kind);
}

bool SectionKeptByMove(OrthoSection section, const VolumePoint& from, const VolumePoint& to) {
    switch (section) {
    case OrthoSection::kXy:
        return from.z == to.z;
    case OrthoSection::kXz:
        return from.y == to.y;
    case OrthoSection::kYz:
        return from.x == to.x;
    case OrthoSection::kNone:
        break;
    }
    return false;
}

} // namespace ostra
