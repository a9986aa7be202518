// CIntensityProfileViewXT: the x-t pane of the intensity profile display: the recording's x-t
// image (one row per time point) with the region as one overlay rectangle, whose every change is
// told to the display (command 1144), which hands it to the bar. The display also places the
// rectangle from the bar's ranges.
//
// User-interface thread only.
#pragma once

#include <data-server/analysis/ui/region_view_xt.h>
#include <data-server/overlay/overlay_geometry.h>

namespace ostra {

class CIntensityProfileDialogBar;

class CIntensityProfileViewXT final : public CRegionViewXT {
public:
    explicit CIntensityProfileViewXT(QWidget* parent);

    // The region onto the rectangle of the two knots (image coordinates): the drawn one's
    // corners moved, so that only what it covered and covers is drawn again; without one a new
    // rectangle in place of whatever the overlay held.
    void PlaceRegion(const OverlayPoint (&knots)[2]);

protected:
    std::optional<BarTool> CheckedTool() const override;
    std::optional<bool> SelectionChecked() const override;
    bool CheckTool(BarTool tool) override;

private:
    CIntensityProfileDialogBar* Bar() const;
};

} // namespace ostra
