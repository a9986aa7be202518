// CLineWidthPicker: the line widths 1 to 6 dropping down from a bar or editor button, one under
// the other in cells of 50 x 20 showing the width pictures 6017 to 6022.
#pragma once

#include <data-server/panels/controls/ui/drop_down_picker.h>

namespace ostra {

inline constexpr int kFirstLineWidthBitmap = 6017;

class CLineWidthPicker final : public CDropDownPicker {
public:
    explicit CLineWidthPicker(QWidget* owner);
    // The width of a cell: its index + 1.
    std::int32_t ItemValue(int index) const override { return index + 1; }

protected:
    void DrawItem(QPainter& painter, const QRect& rect, bool hot, int index) override;
};

} // namespace ostra
