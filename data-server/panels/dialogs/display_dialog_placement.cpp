// The placement of a display dialog beside its owner.
#include <data-server/panels/dialogs/display_dialog_placement.h>

namespace ostra {

namespace {
// Computes the position in two passes: first the horizontal side and its clamp, then the vertical
// clamp, each moving the rectangle without resizing it.
DialogRect MovedTo(const DialogRect& r, std::int32_t left, std::int32_t top) {
    return {left, top, left + r.Width(), top + r.Height()};
}
} // namespace

DialogRect PlaceDialogBesideOwner(const DialogRect& dialog, const DialogRect& owner,
                                  const DialogRect& screen, std::int32_t topOffset) {
    const std::int32_t top = owner.top + topOffset;
    DialogRect placed;
    // Compares the free room on both sides: an owner at 100 ... 500 on a screen 0 ... 1000 has 100
    // left and 500 right, so the dialog goes right, starting at 500.
    if (owner.left - screen.left > screen.right - owner.right) {
        placed = MovedTo(dialog, owner.left - dialog.Width(), top);
        if (placed.left < screen.left)
            placed = MovedTo(placed, screen.left, top);
    } else {
        placed = MovedTo(dialog, owner.right, top);
        if (placed.right > screen.right)
            placed = MovedTo(placed, screen.right - placed.Width(), top);
    }
    if (placed.bottom > screen.bottom)
        placed = MovedTo(placed, placed.left, screen.bottom - placed.Height());
    else if (placed.top < screen.top)
        placed = MovedTo(placed, placed.left, screen.top);
    return placed;
}

} // namespace ostra
