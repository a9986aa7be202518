// Tool bar button look geometry.
#include <data-server/panels/controls/button_look_layout.h>

#include <data-server/panels/controls/toolbar_button_record.h>

#include <algorithm>

namespace ostra {
namespace {

// The frame and border around the content: 3 pixels left and top, 4 right and bottom.
constexpr int kBorder = 7;

// Both sides must be positive, so a size with a width but no height counts as no content.
bool HasArea(ControlSize s) {
    return s.width > 0 && s.height > 0;
}

// The room is negative on a face smaller than the border; the result is then 0, not a negative
// extent.
int CutTo(int extent, int room) {
    return std::max(0, std::min(extent, room));
}

} // namespace

// Pressed counts only while enabled, and there it wins over checked. A disabled button ignores it.
ButtonLook ChooseButtonLook(std::uint32_t state) {
    const bool enabled = (state & ButtonState::kEnabled) != 0;
    const bool checked = (state & ButtonState::kChecked) != 0;
    if (enabled && (state & ButtonState::kPressed))
        return ButtonLook::EnabledPressed;
    if (enabled)
        return checked ? ButtonLook::EnabledChecked : ButtonLook::Enabled;
    return checked ? ButtonLook::DisabledChecked : ButtonLook::Disabled;
}

// A 16 x 16 picture over a 30 x 12 label gives 37 x 35; two empty sizes give 7 x 7.
ControlSize ButtonContentSize(ControlSize picture, ControlSize label) {
    return {std::max(picture.width, label.width) + kBorder,
            picture.height + label.height + kBorder};
}

// With neither picture nor label, both rectangles stay as default-constructed.
ButtonContentPlace PlaceButtonContent(ControlSize face, ControlSize picture, ControlSize label,
                                      bool shifted) {
    const int w = face.width;
    const int h = face.height;
    ButtonContentPlace place;
    const bool hasPicture = HasArea(picture);
    const bool hasLabel = HasArea(label);
    if (hasPicture && hasLabel) {
        const int pictureWidth = CutTo(picture.width, w - kBorder);
        const int labelWidth = CutTo(label.width, w - kBorder);
        const int pictureHeight = CutTo(picture.height, h - kBorder);
        int labelHeight = CutTo(label.height, h - kBorder);
        // The label gives way to the picture.
        if (pictureHeight + labelHeight > h - kBorder)
            labelHeight = CutTo(h - pictureHeight - kBorder, labelHeight);
        // A third of the free height goes above the picture, a third between picture and label,
        // and the rest below. On a 50 x 50 face with a 16 x 16 picture and a 30 x 12 label the
        // room is 15 and the spare 5: the picture starts at 8, the label at 29.
        const int room = h - labelHeight - pictureHeight - kBorder;
        const int spare = room > 0 ? room / 3 : 0;
        const int pictureX = (w - pictureWidth) >> 1;
        const int pictureY = spare + 3;
        place.pictureAt = {pictureX, pictureY};
        // The clip starts at the picture's own corner, so a picture too large loses its right and
        // bottom parts.
        place.pictureClip = {pictureX, pictureY, pictureX + pictureWidth, pictureY + pictureHeight};
        const int labelX = (w - labelWidth) / 2;
        const int labelY = place.pictureClip.bottom + spare;
        place.label = {labelX, labelY, labelX + labelWidth, labelY + labelHeight};
    } else if (hasPicture) {
        // Centred in the inner area (3, 3, w - 4, h - 4) and clipped to it.
        const ControlRect area{3, 3, w - 4, h - 4};
        // Here a picture too large is cropped on both sides: 40 pixels on a face of 30 start at -5
        // and show from 3 to 26.
        place.pictureAt = {(area.left + area.right - picture.width) / 2,
                           (area.top + area.bottom - picture.height) / 2};
        const ControlRect whole = ControlRect::FromSize(place.pictureAt, picture);
        place.pictureClip = {std::max(whole.left, area.left), std::max(whole.top, area.top),
                             std::min(whole.right, area.right),
                             std::min(whole.bottom, area.bottom)};
    } else if (hasLabel) {
        const int labelWidth = CutTo(label.width, w - kBorder);
        const int labelHeight = CutTo(label.height, h - kBorder);
        const int x = (w - labelWidth) / 2;
        const int y = (h - labelHeight) / 2;
        place.label = {x, y, x + labelWidth, y + labelHeight};
    }
    // Applied last, so origin and clip move together and the same part of the picture stays
    // visible. Empty rectangles are left alone, as they mean no content.
    if (shifted) {
        place.pictureAt = {place.pictureAt.x + 1, place.pictureAt.y + 1};
        if (!place.pictureClip.IsEmpty())
            place.pictureClip = place.pictureClip.Offset(1, 1);
        if (!place.label.IsEmpty())
            place.label = place.label.Offset(1, 1);
    }
    return place;
}

} // namespace ostra
