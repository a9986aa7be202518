// The print window's sheet drawn: the picture of the sheet in the window (paper, printable area,
// items and selection frame) and the items on a printed page. Items are drawn from the last to
// the first, so that item 0 lies on top; an item that does not draw itself scaled is drawn at its
// natural rectangle under a mapping that scales it about its top-left corner.
#pragma once

#include <platform/base/result.h>

#include <QImage>

class QPainter;

namespace ostra {

class CPrintSheet;

// The sheet inside its frame (the sheet's screen rectangle less one pixel at the left and top and
// two at the right and bottom) as one picture: white paper, the printable area framed in grey,
// the items and the selection frame. Null without a geometry or for a sheet too small to show.
QImage DrawSheetPicture(const CPrintSheet& sheet);

// The items on a page whose painter starts at the printable area's corner (a print surface's
// painter, or an image of the printable area's size); fails at the first item whose scale cannot
// be mapped onto the page, naming it.
platform::Status DrawSheetPage(QPainter& painter, const CPrintSheet& sheet);

} // namespace ostra
