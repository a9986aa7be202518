// CIntensityProfilePseudo3dView: the 2.5-D pane of the intensity profile display: the bar's
// region of the x-t image (x along the line, time points across) as a relief, with the spot and
// time slices marked on its x and time axes. Its axes: intensity 0 ... 256 (labelled to 4096 for
// 12-bit data), time and x each 0 ... lines per plane.
//
// User-interface thread only.
#pragma once

#include <data-server/analysis/ui/pseudo3d_view.h>
#include <data-server/display/analysis/height_map.h>

namespace ostra {

class CIntensityProfilePseudo3dView final : public CPseudo3dView {
public:
    explicit CIntensityProfilePseudo3dView(QWidget* parent);

    // The x-t image of the source channel (the painter set to the x-t display kind); right after
    // UpdateReliefForRegion the heights of the last drawing while image, channel and plane stay.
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
    // The same after a change of the region alone: the next drawing takes the heights of the
    // x-t image it took last time (the image is not read again).
    void UpdateReliefForRegion();
    // The x axis' marker at the spot position, the time axis' at the time point, each shown or
    // not.
    void SetSliceLines(std::int32_t spot, bool spotShown, std::int32_t time, bool timeShown);

private:
    // What the kept heights were read from.
    struct HeightsSource {
        const CImageContainer* image = nullptr;
        std::int32_t channel = -1;
        std::int32_t plane = -1;
        std::int32_t offset = 0;
        std::int32_t displayKind = -1;
        bool operator==(const HeightsSource&) const = default;
    };
    HeightsSource SourceNow();

    HeightMap m_heights; // of the last drawing
    HeightsSource m_heightsSource;
    bool m_heightsKept = false;
    bool m_regionOnly = false; // set by UpdateReliefForRegion, taken by the next GetReliefData
};

} // namespace ostra
