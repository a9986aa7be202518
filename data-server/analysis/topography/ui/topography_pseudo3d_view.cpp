// The topography window's relief pane.
#include <data-server/analysis/topography/ui/topography_pseudo3d_view.h>

#include <data-server/analysis/topography/topography_images.h>
#include <data-server/analysis/topography/topography_view_rules.h>
#include <data-server/recording/image_container.h>

#include <QMouseEvent>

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

void CTopographyPseudo3dView::OnInitialUpdate() {
    CPseudo3dView::OnInitialUpdate();
    m_tilt.Create();
    ShowTiltBars();
}

void CTopographyPseudo3dView::ShowTiltBars() {
    ShowScrollBars(!m_tilt.Show());
}

void CTopographyPseudo3dView::resizeEvent(QResizeEvent* e) {
    CPseudo3dView::resizeEvent(e);
    m_tilt.Place();
}

void CTopographyPseudo3dView::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && m_tilt.Press(e->pos()))
        return;
    CPseudo3dView::mousePressEvent(e);
}

void CTopographyPseudo3dView::mouseMoveEvent(QMouseEvent* e) {
    if (!m_tilt.Move(e->pos()))
        CPseudo3dView::mouseMoveEvent(e);
}

void CTopographyPseudo3dView::mouseReleaseEvent(QMouseEvent* e) {
    if (!m_tilt.Release())
        CPseudo3dView::mouseReleaseEvent(e);
}

void CTopographyPseudo3dView::TakeDisplayChoice(std::int32_t choice) {
    if (!IsTopographyReliefChoice(choice) || choice == DisplayMode())
        return;
    SetDisplayMode(choice);
    Rerender();
}

} // namespace ostra
