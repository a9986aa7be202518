// Where the stage page's marks map draws the stored marks: the drawing area inside the map's
// frame, the scale that fits the farthest mark to the area's edge, and for each mark its cross
// and the box of its number. Pixels; y grows downwards as on the screen.
#pragma once

#include <automation/macro-host/dialogs/stage_page_model.h>

#include <vector>

namespace kyr7vba {

struct MapRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

struct MarksMapCross {
    int number = 0;
    int x = 0; // the cross's centre
    int y = 0;
    int halfSize = 0;
    MapRect label; // the number, left-aligned and clipped to this box
};

struct MarksMapLayout {
    MapRect area;
    double scaleX = 1;
    double scaleY = 1;
    std::vector<MarksMapCross> crosses;
};

// `client`: the map's frame; `textHeight` and `widestChar`: of the page's font.
MarksMapLayout LayOutMarksMap(const MapRect& client, int textHeight, int widestChar,
                              const std::vector<StageMapMark>& marks);

} // namespace kyr7vba
