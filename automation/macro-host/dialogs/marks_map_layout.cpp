// The marks map's scale and the places of its crosses and numbers.
#include <automation/macro-host/dialogs/marks_map_layout.h>

#include <algorithm>
#include <cmath>

namespace kyr7vba {

namespace {
// Maps the largest distance to half the extent: 200 pixels and a largest value of 50 give 2, so
// that mark lands 100 pixels from the centre. With no marks, or all of them at 0 on this axis, 1
// avoids dividing by zero.
double ScaleFor(int extent, double largest) {
    return largest == 0.0 ? 1.0 : extent / (2.0 * largest);
}
} // namespace

MarksMapLayout LayOutMarksMap(const MapRect& client, int textHeight, int widestChar,
                              const std::vector<StageMapMark>& marks) {
    MarksMapLayout layout;
    // The margins leave room for the number boxes: the box of a mark on the right or bottom edge
    // of the area ends 2 pixels inside the frame.
    const int sideMargin = 2 * widestChar + 2;
    const int endMargin = textHeight + 2;
    layout.area = {client.left + sideMargin, client.top + endMargin, client.right - sideMargin,
                   client.bottom - endMargin};
    double mx = 0;
    double my = 0;
    for (const StageMapMark& mark : marks) {
        mx = std::max(mx, std::fabs(mark.x));
        my = std::max(my, std::fabs(mark.y));
    }
    // Each axis has its own scale, so distances along x and y are not comparable on the map.
    layout.scaleX = ScaleFor(layout.area.Width(), mx);
    layout.scaleY = ScaleFor(layout.area.Height(), my);
    const double centreX = (layout.area.left + layout.area.right) / 2.0;
    const double centreY = (layout.area.top + layout.area.bottom) / 2.0;
    for (const StageMapMark& mark : marks) {
        MarksMapCross cross;
        cross.number = mark.number;
        cross.x = static_cast<int>(centreX + layout.scaleX * mark.x);
        cross.y = static_cast<int>(centreY + layout.scaleY * mark.y);
        cross.halfSize = textHeight / 2;
        cross.label = {cross.x + 2, cross.y + 2, cross.x + 2 + 2 * widestChar - 2,
                       cross.y + 2 + textHeight - 2};
        layout.crosses.push_back(cross);
    }
    return layout;
}

} // namespace kyr7vba
