// CIntensityProfilePseudo3dView: the 2.5-D pane of the intensity profile display: the bar's
// region of the x-t image (x along the line, time points across) as a relief, with the spot and
// time slices as its two slice lines. Its axes: intensity 0 ... 256 (labelled to 4096 for 12-bit
// data), time and x each 0 ... lines per plane.
//
// User-interface thread only.
#pragma once

#include <data-server/analysis/ui/pseudo3d_view.h>

namespace ostra {

class CIntensityProfilePseudo3dView final : public CPseudo3dView {
public:
    explicit CIntensityProfilePseudo3dView(QWidget* parent);

    // The x-t image of the source channel (the painter set to the x-t display kind).
    bool GetReliefData(HeightMap& relief) override;
    // The bar's region as pixel edges, within the relief's size.
    QRect GetDrawRect(std::int32_t width, std::int32_t height) override;
    void AddRendererAxes(CPseudo3dRenderer& renderer) override;
    // Into a recorded picture in the filled and second-profile styles (1076, 1077) the relief's
    // bitmap, stretched into the tile with its aspect kept; elsewhere the relief's own printing.
    bool PrintTile(QPainter& painter, std::int32_t tile, const QPoint& origin, double scaleX,
                   double scaleY) override;
    // The relief drawn again at the next paint; the scroll bars stay as they are.
    void UpdateRelief();
    // Line 0 at the spot position (x), line 1 at the time point; -1 hides a line.
    void SetSliceLines(std::int32_t spot, bool spotShown, std::int32_t time, bool timeShown);
};

} // namespace ostra
