// BmpFillFunctions: the painted backgrounds of the program's windows (a stored picture tiled over
// a window or a control, the background image in a grid), the splash window's blue gradient, and
// the tile-by-tile reveal of one picture over another. The plans are in bmp_fill_plans.h.
#pragma once

#include <user-interface/shell/bmp_fill_plans.h>

#include <QImage>
#include <QRect>

#include <functional>

class QPainter;
class QWidget;

namespace kyr710 {

// `source` tiled over a picture of `size` (TileBlocks); transparent where no tile lands.
QImage TiledPicture(const QImage& source, QSize size);
// The tiled source becomes the window's background, kept tiled when the window changes size.
void TilePictureOnForm(QWidget& form, const QImage& source);
// The same for a control: drawn into a picture box's persistent image, the background of any
// other control.
void TilePictureOnObject(QWidget& target, const QImage& source);
// With `paint` true, the background image of the picture store in a grid over `form`, drawn with
// `painter`; with `paint` false nothing.
void TileFormBackground(QPainter& painter, const QWidget& form, bool paint);
// The splash window's blue gradient over the whole of `target`.
void PaintGradient(QImage& target);
// Reveals `source` on `destination` (both at least `parameters`' size) tile by tile; `shown`, when
// given, is told each block as soon as it is drawn, so that a window can repaint it at once.
void RevealPicture(QImage& destination, const QImage& source, const RevealParameters& parameters,
                   const std::function<void(const QRect&)>& shown = {});

} // namespace kyr710
