// A pane's bitmap stretched into a picture's tile.
#include <data-server/analysis/ui/intensity_profile_bitmap_picture.h>

#include <data-server/views/tile_layout.h>
#include <data-server/views/ui/recording_view.h>
#include <data-server/views/view_rect.h>

#include <QPainter>

#include <optional>

namespace ostra {

// Fits a bitmap into a rectangle at its own aspect and centres it there, either for an image
// handed in or for a view's own bitmap, where tile 0 gives the size and the caller the place.
bool DrawStretchedBitmap(QPainter& painter, const QImage& bitmap, const QRect& target) {
    if (bitmap.isNull() || target.isEmpty())
        return false;
    const FittedExtent size =
        FitKeepingAspect(bitmap.width(), bitmap.height(), target.width(), target.height());
    // Half the spare room goes before the bitmap: a fitted width of 200 in a target 300 wide
    // starts 50 from its left edge.
    const QRect placed(target.left() + (target.width() - size.width) / 2,
                       target.top() + (target.height() - size.height) / 2, size.width, size.height);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(placed, bitmap);
    painter.restore();
    return true;
}

bool DrawPaneBitmap(QPainter& painter, CRecordingView& pane, const QPoint& origin) {
    // Asked first, so a pane without tile 0 never renders its bitmap.
    const std::optional<ClipRect> tile = pane.GetBitmapTile(0);
    if (!tile)
        return false;
    return DrawStretchedBitmap(painter, pane.CreateViewBitmap(false),
                               QRect(origin, QSize(RectWidth(*tile), RectHeight(*tile))));
}

} // namespace ostra
