// The masked-image pane of the colocalisation display.
#include <data-server/analysis/ui/colocalisation_view_xy.h>

#include <QMouseEvent>

namespace ostra {

CColocalisationViewXY::CColocalisationViewXY(QWidget* parent)
    : CColocalisationPane(false, parent) {}

void CColocalisationViewXY::OnInitialUpdate() {
    CRecordingViewXY::OnInitialUpdate();
    TakeDisplayKind();
}

bool CColocalisationViewXY::OverlayMouseMode() const {
    const std::int32_t mode = GetMouseMode();
    return mode == MouseMode::kTools || mode == MouseMode::kProfileTools ||
           mode == MouseMode::kRoiEdit;
}

void CColocalisationViewXY::mousePressEvent(QMouseEvent* e) {
    if (OverlayMouseMode())
        CRecordingViewMultipleImage::mousePressEvent(e);
    else
        CRecordingViewXY::mousePressEvent(e);
}

void CColocalisationViewXY::mouseReleaseEvent(QMouseEvent* e) {
    if (OverlayMouseMode())
        CRecordingViewMultipleImage::mouseReleaseEvent(e);
    else
        CRecordingViewXY::mouseReleaseEvent(e);
}

void CColocalisationViewXY::mouseDoubleClickEvent(QMouseEvent* e) {
    if (OverlayMouseMode())
        CRecordingViewMultipleImage::mouseDoubleClickEvent(e);
    else
        CRecordingViewXY::mouseDoubleClickEvent(e);
}

void CColocalisationViewXY::mouseMoveEvent(QMouseEvent* e) {
    if (OverlayMouseMode())
        CRecordingViewMultipleImage::mouseMoveEvent(e);
    else
        CRecordingViewXY::mouseMoveEvent(e);
}

} // namespace ostra
