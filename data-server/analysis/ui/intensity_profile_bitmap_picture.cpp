// A pane's bitmap stretched into a picture's tile.
#include <data-server/analysis/ui/intensity_profile_bitmap_picture.h>

#include <data-server/views/tile_layout.h>

#include <QPainter>

namespace ostra {

bool DrawStretchedBitmap(QPainter& painter, const QImage& bitmap, const QRect& target) {
    if (bitmap.isNull() || target.isEmpty())
        return false;
    const FittedExtent size =
        FitKeepingAspect(bitmap.width(), bitmap.height(), target.width(), target.height());
    const QRect placed(target.left() + (target.width() - size.width) / 2,
                       target.top() + (target.height() - size.height) / 2, size.width, size.height);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(placed, bitmap);
    painter.restore();
    return true;
}

} // namespace ostra
