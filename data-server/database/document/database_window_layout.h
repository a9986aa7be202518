// Where a database window opens and how its bars lay out, without a window: the stored centres
// of the window, the four fields of the status line and the controls of the navigation bar.
//
// Stored centres (the data server's per-user profile, longs in -100000 ... 100000, default
// -30000 meaning none): "FirstDatabaseDocument" is where the user last moved a database window,
// "MROpenedDatabaseDocument" where the last one opened.
#pragma once

#include <data-server/recording/frame_placement.h>

#include <array>
#include <cstdint>

namespace ostra {

inline constexpr char kMovedDatabaseWindowSection[] = "FirstDatabaseDocument";
inline constexpr char kOpenedDatabaseWindowSection[] = "MROpenedDatabaseDocument";

// The window rectangle of a database window that opens: with other database windows open it is
// centred on the last opened one's centre moved by a caption height right and down, otherwise on
// the centre where the user last moved one; a centre that was never stored leaves it where it
// is. Then it is pushed inside the desktop (right edge first, then left, bottom, top).
FrameRect PlaceOpenedDatabaseWindow(const FrameRect& window, bool othersOpen,
                                    std::int32_t captionHeight, const FrameRect& desktop);
// Remembers the centre of a window that opened, or that the user moves.
void StoreOpenedDatabaseWindowCentre(const FrameRect& window);
void StoreMovedDatabaseWindowCentre(const FrameRect& window);

// The status line's fields (Total, Selected, Current, Clipboard) in its client rectangle: inset
// by 5 pixels, each (inner width - 15) / 4 wide and 5 apart, the last one reaching the inner
// right edge.
std::array<FrameRect, 4> StatusFieldRects(const FrameRect& client);

// The navigation bar's controls from left to right and their natural sizes (width, height as
// the rectangles' right and bottom, left and top 0).
struct NavigationBarItems {
    FrameRect label;       // "Recordset"
    FrameRect edit;        // the position, sized for "100000"
    FrameRect countLabel;  // "of %d" with 100000
    FrameRect firstStrip;  // first, previous
    FrameRect slider;      // 100 x 27 by default
    FrameRect secondStrip; // next, last
};
struct NavigationBarLayout {
    NavigationBarItems items; // placed; the strips and the slider empty when hidden
    std::int32_t width = 0;   // at least the second strip's right edge + 60
    std::int32_t height = 0;  // the tallest control + 2
};
// From x = 4 each control follows the previous one 4 pixels on, centred in the height. When the
// frame's client width + 2 passes the second strip's right edge + 60, the slider widens so that
// the strip ends 60 pixels before it. Without `showStrips` (outside the form view, or with at
// most one record) the strips and the slider are hidden.
NavigationBarLayout LayOutNavigationBar(const NavigationBarItems& items, std::int32_t wantedWidth,
                                        std::int32_t frameClientWidth, bool showStrips);

} // namespace ostra
