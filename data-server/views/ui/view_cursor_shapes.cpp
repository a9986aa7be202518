// The image views' cursor shapes.
#include <data-server/views/ui/view_cursor_shapes.h>

#include <data-server/views/view_cursors.h>

namespace ostra {

// Finds the id in a constant table by linear search and returns the Qt cursor of the first match,
// or the arrow when no entry matches. Ids may share a shape, so a shape does not lead back to its
// id: kMoveCrossing and kResizeDiagonal both give Qt::SizeAllCursor.
QCursor ViewCursorShape(std::int32_t id) {
    struct Shape {
        std::int32_t id;
        Qt::CursorShape shape;
    };
    static constexpr Shape kShapes[] = {
        {ViewCursor::kMoveUpDown, Qt::SizeVerCursor},
        {ViewCursor::kMoveSideways, Qt::SizeHorCursor},
        {ViewCursor::kJump, Qt::CrossCursor},
        {ViewCursor::kZoom, Qt::PointingHandCursor},
        {ViewCursor::kMoveCrossing, Qt::SizeAllCursor},
        {ViewCursor::kResizeDiagonal, Qt::SizeAllCursor},
        {ViewCursor::kRotate, Qt::OpenHandCursor},
        {ViewCursor::kSizeWestEast, Qt::SizeHorCursor},
        {ViewCursor::kSizeNorthSouth, Qt::SizeVerCursor},
        {ViewCursor::kSizeNorthWestSouthEast, Qt::SizeFDiagCursor},
        {ViewCursor::kSizeNorthEastSouthWest, Qt::SizeBDiagCursor},
    };
    for (const Shape& s : kShapes)
        if (s.id == id)
            return QCursor(s.shape);
    return QCursor(Qt::ArrowCursor);
}

} // namespace ostra
