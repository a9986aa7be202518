// The colocalisation display's panes: their display kinds and keys.
#include <data-server/analysis/ui/colocalisation_pane.h>

#include <data-server/analysis/colocalisation_pane_kinds.h>
#include <data-server/recording/recording_window_manager.h>

#include <QKeyEvent>

namespace ostra {

// The flag is set once here; KindPreset takes the preset from it, and ShowsOverlay does so too
// unless a derived pane overrides it.
CColocalisationPane::CColocalisationPane(bool scatter, QWidget* parent)
    : CRecordingViewXY(RecordingWindowType::kXy, parent), m_scatter(scatter) {}

int CColocalisationPane::KindPreset() {
    return ColocalisationKindPreset(m_scatter, IsLinePerPlane());
}

void CColocalisationPane::ApplyDisplayKind() {
    (void)Links().DisplayKind().SetPreset(KindPreset());
}

void CColocalisationPane::TakeDisplayKind() {
    // Kind and overlay visibility come before the layout, so that the layout and the scroll sizes
    // belong to them.
    ApplyDisplayKind();
    Links().Overlay().ShowOverlays(ShowsOverlay());
    (void)RecalcLayout(true, nullptr);
    UpdateScrollSizes();
}

// The index is ignored, since the pane has a single picture.
bool CColocalisationPane::SelectTile(std::uint32_t) {
    ApplyDisplayKind();
    ApplyDisplayIndices();
    return true;
}

bool CColocalisationPane::DrawIntoDC(QPainter& painter, const QRect& rect) {
    (void)SelectTile(0);
    return CRecordingViewXY::DrawIntoDC(painter, rect);
}

void CColocalisationPane::RefreshDisplayState() {
    // The base refresh runs first, so that the pane's own kind and overlay visibility have the
    // last word.
    CRecordingViewXY::RefreshDisplayState();
    TakeDisplayKind();
}

void CColocalisationPane::OnDraw(QPainter& painter) {
    ApplyDisplayKind();
    CRecordingViewXY::OnDraw(painter);
}

void CColocalisationPane::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Delete || e->key() == Qt::Key_Space) {
        // An ignored key event is passed on by Qt to the parent widget.
        e->ignore();
        return;
    }
    CRecordingViewXY::keyPressEvent(e);
}

} // namespace ostra
