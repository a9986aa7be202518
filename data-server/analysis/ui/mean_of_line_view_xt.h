// CMeanOfLineViewXT: the x-t pane of the mean-of-line display: the recording's x-t image (one
// row per time point) with the evaluated region as one overlay rectangle, and the pixels of the
// bar's threshold channel below or above its thresholds in the bar's two threshold colours
// (the painter's threshold-class mask, display kind 0xB0). Every change of the rectangle is told
// to the display (command 1252).
//
// User-interface thread only.
#pragma once

#include <data-server/analysis/ui/region_view_xt.h>

namespace ostra {

class CMeanOfLineDialogBar;

class CMeanOfLineViewXT final : public CRegionViewXT {
public:
    explicit CMeanOfLineViewXT(QWidget* parent);

    // The painter's threshold colours from the bar, and the image drawn again.
    void ApplyThresholdColors();
    bool DrawIntoDC(QPainter& painter, const QRect& rect) override;
    // Every channel's thresholds from the bar into the painter, and the class image of the
    // bar's threshold channel (255 below, 254 above, 0 inside) into the painter's mask buffer;
    // false (quietly) without bar, painter or image.
    bool PrepareThresholdMask();

protected:
    std::optional<BarTool> CheckedTool() const override;
    std::optional<bool> SelectionChecked() const override;
    bool CheckTool(BarTool tool) override;
    // The threshold mask, which the print and the picture show.
    void PrepareForPrint() override;
    void OnDraw(QPainter& painter) override;

private:
    CMeanOfLineDialogBar* Bar() const;
};

} // namespace ostra
