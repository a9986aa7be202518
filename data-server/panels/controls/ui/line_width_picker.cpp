// Line width picker.
#include <data-server/panels/controls/ui/line_width_picker.h>

#include <platform/ui/button_painters.h>

namespace ostra {

// Gives the drop-down base its grid and paints a cell as an edged button face; the cell index is
// added to the first bitmap number, so index 2 draws picture 6019.
CLineWidthPicker::CLineWidthPicker(QWidget* owner) : CDropDownPicker(owner) {
    SetLayout({6, {50, 20}, 4, 1});
}

void CLineWidthPicker::DrawItem(QPainter& painter, const QRect& rect, bool hot, int index) {
    platform::DrawButtonFace(nullptr, &painter, rect, "", std::nullopt, nullptr,
                             kFirstLineWidthBitmap + index, 0, false, hot,
                             platform::kButtonBorderEdge);
}

} // namespace ostra
