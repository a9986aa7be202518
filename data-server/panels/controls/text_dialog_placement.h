// Where the overlay text dialog opens beside the image window it serves.
#pragma once

#include <data-server/panels/controls/control_geometry.h>

namespace ostra {

// The dialog's rectangle: left of the reference window and top-aligned when there is less room
// to its right than to its left, else right of it and 180 pixels lower; kept on the screen.
ControlRect PlaceTextDialog(const ControlRect& reference, ControlSize dialog,
                            const ControlRect& screen);

} // namespace ostra
