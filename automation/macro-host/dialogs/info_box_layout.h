// The geometry of the server's message boxes fitted to their text: the icon at the top left, the
// text beside it as wide and as tall as it was measured (lines break only where the text breaks
// them), and one row of buttons centred below. All values are pixels of the box's client area.
//
//   margin = half a button height
//   text   = measured width + 4 on each side, measured height
//   below the text (or the icon, if taller): half a button height, the buttons, half a button
//   height; right of the text: half a button height
#pragma once

#include <vector>

namespace kyr7vba {

struct BoxRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int Right() const { return x + width; }
    int Bottom() const { return y + height; }
};

struct InfoBoxLayout {
    int clientWidth = 0;
    int clientHeight = 0;
    BoxRect icon;
    BoxRect text;
    std::vector<BoxRect> buttons; // left to right
};

// `buttonCount` buttons of `buttonWidth` x `buttonHeight`, side by side with a gap of half a
// button height; a box without buttons keeps the room for them empty.
InfoBoxLayout FitInfoBox(int textWidth, int textHeight, int iconSize, int buttonWidth,
                         int buttonHeight, int buttonCount);

} // namespace kyr7vba
