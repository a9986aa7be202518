// Overlay text dialog placement.
#include <data-server/panels/controls/text_dialog_placement.h>

namespace ostra {

// Picks the side of the reference window with more room, a tie going right, then slides the
// rectangle back along each axis without resizing it.
ControlRect PlaceTextDialog(const ControlRect& reference, ControlSize dialog,
                            const ControlRect& screen) {
    ControlRect r;
    if (screen.right - reference.right < reference.left - screen.left) {
        r = ControlRect::FromSize({reference.left - dialog.width, reference.top}, dialog);
        if (r.left < screen.left)
            r = r.Offset(screen.left - r.left, 0);
    } else {
        r = ControlRect::FromSize({reference.right, reference.top + 180}, dialog);
        if (r.right > screen.right)
            r = r.Offset(screen.right - r.right, 0);
    }
    // With a screen bottom of 1000, a 300-high dialog at top 800 would end at 1100, so it moves up
    // to 700.
    if (r.bottom > screen.bottom)
        r = r.Offset(0, screen.bottom - r.bottom);
    else if (r.top < screen.top)
        r = r.Offset(0, screen.top - r.top);
    return r;
}

} // namespace ostra
