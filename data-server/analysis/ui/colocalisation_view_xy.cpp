// The masked-image pane of the colocalisation display.
#include <data-server/analysis/ui/colocalisation_view_xy.h>

namespace ostra {

CColocalisationViewXY::CColocalisationViewXY(QWidget* parent)
    : CColocalisationPane(false, parent) {}

void CColocalisationViewXY::OnInitialUpdate() {
    CRecordingViewXY::OnInitialUpdate();
    TakeDisplayKind();
}

} // namespace ostra
