// The parts of a print sheet that the print preview and the print window draw alike: the
// workspace around the sheet, the sheet's frame with its shadow, the selection frame of an item,
// and an item under its mapping on the screen or on the printed page.
#pragma once

#include <data-server/printing/preview/print_preview_layout.h>
#include <data-server/printing/preview/selection_frame.h>

#include <QColor>

#include <functional>

class QPainter;

namespace ostra {

// The system colour of the workspace the sheet lies on.
QColor SheetWorkspaceColour();

// The sheet's frame, two pixels black on `pageScreen`, and its shadow three pixels wide along the
// right and bottom edges.
void DrawSheetOutline(QPainter& painter, const ClipRect& pageScreen);

// The outline of the frame in one black pixel and its handles filled black.
void DrawSelectionFrame(QPainter& painter, const SelectionFrameRects& frame);

// Draws an item into `rect` at the scales given, in the coordinates the painter's transform has
// been set to.
using SheetEntryPainter =
    std::function<void(QPainter& painter, const ClipRect& rect, double scaleX, double scaleY)>;

// Draws entry `e` of a sheet of geometry `g` on the screen or on the page whose painter starts at
// the printable corner: an entry that draws itself scaled at its scaled rectangle and scales,
// any other at its natural rectangle under a mapping that scales it about its corner. False, with
// nothing drawn, when the entry's mapping cannot be made. The painter is left as it was.
bool DrawSheetEntryOnScreen(QPainter& painter, const PrintPageGeometry& g,
                            const PrintLayoutEntry& e, const SheetEntryPainter& draw);
bool DrawSheetEntryOnPage(QPainter& painter, const PrintPageGeometry& g, const PrintLayoutEntry& e,
                          const SheetEntryPainter& draw);

} // namespace ostra
