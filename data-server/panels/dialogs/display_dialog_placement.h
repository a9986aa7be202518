// Where a display dialog goes beside its owner frame: on the side of the screen with more room
// (the right one on a tie), its top the dialog's offset below the owner's top, kept on the
// screen.
#pragma once

#include <cstdint>

namespace ostra {

// Right and bottom exclusive, as every window rectangle; screen pixels.
struct DialogRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    friend bool operator==(const DialogRect&, const DialogRect&) = default;
    std::int32_t Width() const { return right - left; }
    std::int32_t Height() const { return bottom - top; }
};

// The dialog's rectangle moved beside the owner's on the screen; its size is kept.
DialogRect PlaceDialogBesideOwner(const DialogRect& dialog, const DialogRect& owner,
                                  const DialogRect& screen, std::int32_t topOffset);

} // namespace ostra
