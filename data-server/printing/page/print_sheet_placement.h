// Where the print window puts things: a new item's place on the sheet, items kept on the
// printable area, an item centred on a drop point, and the frame's rectangle fitted to the
// sheet's proportions and kept on the screen. Plain arithmetic on printer pixels of the sheet and
// screen pixels of the desktop; every fraction is truncated toward zero.
#pragma once

#include <data-server/printing/preview/print_page_geometry.h>

#include <QPoint>
#include <QRect>

#include <cstdint>
#include <optional>
#include <span>

namespace ostra {

// The printable area as a rectangle of width x height pixels.
QRect ToQRect(const ClipRect& r);

// A new item of natural size w x h: 5 % of the printable area with its proportions, at the first
// of 20 x 20 candidate places (rows outer) that overlaps the `occupied` rectangles least. False
// when w or h is not positive or the printable area is empty.
bool FindFreePlace(const QRect& printable, std::span<const QRect> occupied, std::int32_t w,
                   std::int32_t h, QRect& out);

// The centre of a scaled rectangle (natural `rect` at the scales) brought back onto `printable`
// when it lies outside; true when the rectangle moved.
bool KeepCentreOnArea(QRect& rect, double scaleX, double scaleY, const QRect& printable);

// The point clamped to the sheet `page` (edges included).
QPoint ClampToPage(const QPoint& p, const QRect& page);

// The natural rectangle moved so that its scaled rectangle (scaled about its top-left corner) is
// centred on `p`.
void CentreOnPoint(QRect& rect, double scaleX, double scaleY, const QPoint& p);

// The rectangle moved (never resized) into `area`: right edge, left edge, bottom, top in this
// order, so that a rectangle larger than the area keeps its left and top edges inside.
QRect KeepRectInside(QRect r, const QRect& area);

// The screen the frame mostly lies on: the one of `screens` with the largest overlap with
// `frame` (the first on ties); none without screens.
std::optional<QRect> WorkAreaFor(std::span<const QRect> screens, const QRect& frame);

// The frame after the sheet was laid out anew in it (from `oldSheet` to `newSheet`, the sheet's
// rectangles on the screen): an orientation change turns the frame, otherwise its spare margin is
// given up; then it grows by m = sqrt(old area / new area) - 1 so that the sheet keeps its area on
// the screen, and is kept inside `workArea`.
QRect FitFrameRect(const QRect& frame, const ClipRect& oldSheet, const ClipRect& newSheet,
                   bool orientationChanged, const QRect& workArea);

// A new print window's frame: shrunk to the sheet's proportions (the sheet `sheet` as laid out in
// it), its centre moved to `centre` when it has one whose coordinates are both at least -9999,
// and kept on `desktop`.
QRect PlaceNewFrame(const QRect& frame, const ClipRect& sheet, std::optional<QPoint> centre,
                    const QRect& desktop);
// The centre that frame placement writes and reads.
QPoint FrameCentre(const QRect& frame);

} // namespace ostra

namespace ostra {

// The sheet of `printer` in a window of `clientWidth` x `clientHeight`: fitted at the screen's
// resolution into the window less 16 pixels each way, with its frame and shadow (3 pixels),
// centred there and moved by 8; none when the printer's page or a resolution is unknown.
std::optional<PrintPageGeometry>
CalcSheetGeometry(const PrinterPage& printer, std::int32_t clientWidth, std::int32_t clientHeight,
                  std::int32_t screenDpiX, std::int32_t screenDpiY);

} // namespace ostra
