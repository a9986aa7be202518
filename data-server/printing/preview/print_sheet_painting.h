// The parts of a print sheet on the screen that the print preview and the print window draw
// alike: the workspace around the sheet, the sheet's frame with its shadow, and the selection
// frame of an item.
#pragma once

#include <data-server/printing/preview/selection_frame.h>

#include <QColor>

class QPainter;

namespace ostra {

// The system colour of the workspace the sheet lies on.
QColor SheetWorkspaceColour();

// The sheet's frame, two pixels black on `pageScreen`, and its shadow three pixels wide along the
// right and bottom edges.
void DrawSheetOutline(QPainter& painter, const ClipRect& pageScreen);

// The outline of the frame in one black pixel and its handles filled black.
void DrawSelectionFrame(QPainter& painter, const SelectionFrameRects& frame);

} // namespace ostra
