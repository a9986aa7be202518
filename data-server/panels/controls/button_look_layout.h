// The geometry of a tool bar button's look: its natural size, which of the five cached looks a
// state shows, and where the picture and the label go on a face of a given size.
#pragma once

#include <data-server/panels/controls/control_geometry.h>

#include <cstdint>

namespace ostra {

// The five looks a button caches, in the order a state chooses them.
enum class ButtonLook { EnabledPressed, EnabledChecked, Enabled, DisabledChecked, Disabled };
inline constexpr int kButtonLookCount = 5;

ButtonLook ChooseButtonLook(std::uint32_t state);

// The natural size of a button with a picture and a label (either may be empty): the larger
// width and the summed heights, each plus the 7 pixels of frame and border.
ControlSize ButtonContentSize(ControlSize picture, ControlSize label);
// The natural size of a static cell.
inline constexpr ControlSize kStaticCellSize{7, 7};

// Where the content goes on a face of w x h pixels.
struct ButtonContentPlace {
    // Where the picture's top-left pixel goes, and the rectangle it is clipped to (empty: no
    // picture).
    ControlPoint pictureAt;
    ControlRect pictureClip;
    // The label's rectangle; its text is drawn from the top-left corner and clipped to it
    // (empty: no label).
    ControlRect label;
};

// `shifted`: pressed or checked faces move picture and label one pixel right and down.
ButtonContentPlace PlaceButtonContent(ControlSize face, ControlSize picture, ControlSize label,
                                      bool shifted);

} // namespace ostra
