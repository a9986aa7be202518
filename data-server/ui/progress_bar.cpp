// The progress bar of the data server's remaining-operations and copy dialogs.
#include <data-server/ui/progress_bar.h>

#include <platform/ui/gdi_drawing.h>

#include <algorithm>
#include <cmath>

namespace ostra {

void PaintProgressBar(QPainter& painter, const QRect& rect, const QColor& colour, double fraction) {
    const QColor face = platform::GetSysColor(platform::SysColor::BtnFace);
    platform::Draw3dRect(painter, rect, true);
    const QRect ring = rect.adjusted(1, 1, -1, -1);
    platform::FrameRectColor(painter, ring, face);
    const QRect inside = ring.adjusted(1, 1, -1, -1);
    if (inside.width() <= 0 || inside.height() <= 0)
        return;
    // A job's progress is summed up from steps and may pass 1 a little: the bar never leaves
    // its rectangle.
    const double done = std::isnan(fraction) ? 0.0 : std::clamp(fraction, 0.0, 1.0);
    int split = inside.x();
    if (done > kProgressBarEmptyBelow)
        split += int(done * (inside.width() - 1)) + 1;
    const int right = platform::rectRight(inside), bottom = platform::rectBottom(inside);
    platform::FillRectColor(painter, platform::rectFromEdges(inside.x(), inside.y(), split, bottom),
                            colour);
    platform::FillRectColor(painter, platform::rectFromEdges(split, inside.y(), right, bottom),
                            face);
}

} // namespace ostra
