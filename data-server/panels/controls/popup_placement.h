// Where a drop-down opens: to the right of its button or anchor, kept on the desktop, and below
// the anchor when there is no room on the right.
#pragma once

#include <data-server/panels/controls/control_geometry.h>

namespace ostra {

// The popup's rectangle (screen coordinates) for a popup of `size` beside `anchor` on the
// desktop's work area: top-left at the anchor's top-right corner, moved up, right or down into
// the desktop; when its right edge then lies beyond the desktop, top-left at the anchor's
// bottom-left corner instead, moved left until it fits, and moved up, right or down again.
ControlRect PlacePopupBeside(const ControlRect& anchor, ControlSize size,
                             const ControlRect& desktop);

} // namespace ostra
