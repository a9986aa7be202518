// The topography window's relief pane.
#include <data-server/analysis/topography/ui/topography_pseudo3d_view.h>

#include <data-server/analysis/topography/topography_images.h>
#include <data-server/analysis/topography/topography_view_rules.h>
#include <data-server/recording/image_container.h>

namespace ostra {

CTopographyPseudo3dView::CTopographyPseudo3dView(QWidget* parent)
    : CPseudo3dView(parent, RecordingWindowType::kTopography) {}

bool CTopographyPseudo3dView::GetReliefData(HeightMap& relief) {
    CImageContainer* display = GetTopographyDisplayImage(Links().Objects(), false);
    if (!display)
        return false;
    std::optional<HeightPlane> plane = ReadHeightPlane(*display, 0);
    if (!plane || plane->samples == 0 || plane->lines == 0)
        return false;
    relief.width = std::int32_t(plane->samples);
    relief.height = std::int32_t(plane->lines);
    relief.pixels = std::move(plane->heights);
    return true;
}

void CTopographyPseudo3dView::TakeDisplayChoice(std::int32_t choice) {
    if (!IsTopographyReliefChoice(choice) || choice == DisplayMode())
        return;
    SetDisplayMode(choice);
    Rerender();
}

} // namespace ostra
