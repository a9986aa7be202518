// Drawing one owner-drawn popup menu entry (DrawMenuItem) into the device context of a
// WM_DRAWITEM record, with the system colours of the palette: the highlight (solid or a gradient
// from the highlight colour at the left to the menu colour at the right) that never covers the
// icon column, check and radio marks in a sunken square, a raised square around a selected
// icon, embossed text of disabled items (highlighted only when the arrow keys reached them),
// header items as a caption bar or over an etched line, the background picture tiled behind
// unselected items, and the DrawItem event of OwnerDraw items first.
#pragma once

#include <cstdint>
#include <optional>

class QPixmap;

namespace calivox {

class cPopupMenu;
struct DrawItemStruct;

// False when the record names no item of the store.
bool drawMenuItem(cPopupMenu& menu, const DrawItemStruct& record);

// The library's bitmap 49: the 8 x 8 checkerboard of white and the button face behind checked
// items on displays of 256 colours or fewer.
QPixmap checkedPattern();
// The answer of IsTrueColorDisplay the menus draw with from now on; none: the screen's.
void forceTrueColourDisplay(std::optional<bool> trueColour);

} // namespace calivox
