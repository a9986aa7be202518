// Drop-down placement.
#include <data-server/panels/controls/popup_placement.h>

namespace ostra {
namespace {

// Up when below the desktop, right when left of it, down when above it, in that order (a popup
// taller than the desktop ends at its top).
ControlRect KeepOnDesktop(ControlRect r, const ControlRect& desktop) {
    if (r.bottom > desktop.bottom)
        r = r.Offset(0, desktop.bottom - r.bottom);
    if (r.left < desktop.left)
        r = r.Offset(desktop.left - r.left, 0);
    if (r.top < desktop.top)
        r = r.Offset(0, desktop.top - r.top);
    return r;
}

} // namespace

ControlRect PlacePopupBeside(const ControlRect& anchor, ControlSize size,
                             const ControlRect& desktop) {
    ControlRect r = KeepOnDesktop(ControlRect::FromSize({anchor.right, anchor.top}, size), desktop);
    if (r.right <= desktop.right)
        return r;
    r = ControlRect::FromSize({anchor.left, anchor.bottom}, size);
    if (r.right > desktop.right)
        r = r.Offset(desktop.right - r.right, 0);
    return KeepOnDesktop(r, desktop);
}

} // namespace ostra
