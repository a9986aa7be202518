// Placing the annotation popup beside the mouse and on the desktop.
#include <data-server/analysis/annotation_placement.h>

namespace ostra {

namespace {

// Right and bottom edges one past the last pixel.
int RightOf(const QRect& r) {
    return r.x() + r.width();
}
int BottomOf(const QRect& r) {
    return r.y() + r.height();
}

} // namespace

QRect PlaceAnnotation(QSize text, QPoint anchor, bool placeLeft, const QRect& desktop) {
    const int width = text.width() + 2 * kAnnotationFrame;
    const int height = text.height() + 2 * kAnnotationFrame;
    QRect r = placeLeft ? QRect(anchor.x() - width, anchor.y() - height / 2, width, height)
                        : QRect(anchor.x() - width / 2, anchor.y() - height, width, height);
    // Each moves the popup back over one edge of the desktop it sticks out of.
    const auto up = [&] {
        if (BottomOf(r) > BottomOf(desktop))
            r.moveTop(BottomOf(desktop) - height);
    };
    const auto right = [&] {
        if (r.left() < desktop.left())
            r.moveLeft(desktop.left());
    };
    const auto down = [&] {
        if (r.top() < desktop.top())
            r.moveTop(desktop.top());
    };
    up();
    right();
    down();
    if (RightOf(r) > RightOf(desktop)) {
        // Below and right of the anchor instead, then back onto the desktop.
        r.moveTopLeft(anchor);
        if (RightOf(r) > RightOf(desktop))
            r.moveLeft(RightOf(desktop) - width);
        up();
        right();
        down();
    }
    return r;
}

} // namespace ostra
