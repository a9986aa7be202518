// The colour palettes that drop down from bar buttons: CColorPaletteWindow (twenty colours in
// four rows of five) and the region colour picker CRoiColorPicker, whose first cell is the
// automatic colour (-1, one default colour per region).
#pragma once

#include <data-server/panels/controls/ui/drop_down_picker.h>

#include <cstdint>
#include <span>

namespace ostra {

class CColorPaletteWindow : public CDropDownPicker {
public:
    explicit CColorPaletteWindow(QWidget* owner);
    // The colours in cell order (0x00BBGGRR).
    virtual std::span<const std::int32_t> Colors() const;
    std::int32_t ItemValue(int index) const override;

protected:
    // A push-button face (pressed when hot) showing a swatch 6 pixels inside the cell.
    void DrawItem(QPainter& painter, const QRect& rect, bool hot, int index) override;
};

class CRoiColorPicker final : public CColorPaletteWindow {
public:
    using CColorPaletteWindow::CColorPaletteWindow;
    std::span<const std::int32_t> Colors() const override;
};

} // namespace ostra
