// Fitting a message box to its text.
#include <automation/macro-host/dialogs/info_box_layout.h>

#include <algorithm>

namespace kyr7vba {

namespace {
// Added to the measured text width on each side.
constexpr int kTextPadding = 4;
} // namespace

// Each step reads the edges the step before it set. For a text of 200 x 40, an icon of 32 and two
// 75 x 22 buttons the margin is 11, the text starts at x 54 and the row at y 62; the client area
// becomes 273 x 95 with the buttons at x 56 and 142.
InfoBoxLayout FitInfoBox(int textWidth, int textHeight, int iconSize, int buttonWidth,
                         int buttonHeight, int buttonCount) {
    const int margin = buttonHeight / 2;
    const int count = std::max(buttonCount, 0);
    InfoBoxLayout layout;
    layout.icon = {margin, margin, iconSize, iconSize};
    layout.text = {layout.icon.Right() + margin, margin, std::max(textWidth, 0) + 2 * kTextPadding,
                   std::max(textHeight, 0)};
    const int rowTop = std::max(layout.text.Bottom(), layout.icon.Bottom()) + margin;
    const int rowWidth = count * buttonWidth + std::max(count - 1, 0) * margin;
    // Taking the wider of text and button row keeps at least one margin beside the centred
    // buttons.
    layout.clientWidth = std::max(layout.text.Right() + margin, rowWidth + 2 * margin);
    layout.clientHeight = rowTop + buttonHeight + margin;
    int left = (layout.clientWidth - rowWidth) / 2;
    for (int i = 0; i < count; ++i) {
        layout.buttons.push_back({left, rowTop, buttonWidth, buttonHeight});
        left += buttonWidth + margin;
    }
    return layout;
}

} // namespace kyr7vba
