// The intensity profile display's x-t and relief panes in recorded pictures (the clipboard's
// SVG picture and the print preview's picture pages): the pane drawn as its bitmap, stretched
// into the tile with the bitmap's aspect kept (the shorter side shrunk, at least a pixel) and
// centred, pixels repeated rather than blended.
#pragma once

#include <QImage>
#include <QRect>

class QPainter;

namespace ostra {

class CRecordingView;

// False, drawing nothing, for a null bitmap (its maker reported why) or an empty target.
bool DrawStretchedBitmap(QPainter& painter, const QImage& bitmap, const QRect& target);
// The pane's bitmap (CreateViewBitmap) stretched into its bitmap tile 0 placed at `origin`.
bool DrawPaneBitmap(QPainter& painter, CRecordingView& pane, const QPoint& origin);

} // namespace ostra
