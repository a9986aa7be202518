// The intensity profile display's x-t pane.
#include <data-server/analysis/ui/intensity_profile_view_xt.h>

#include <data-server/analysis/intensity_profile_view_rules.h>
#include <data-server/panels/bars/intensity_profile_dialog_bar.h>
#include <data-server/recording/recording_window_manager.h>

#include <QRegion>

#include <vector>

namespace ostra {

CIntensityProfileViewXT::CIntensityProfileViewXT(QWidget* parent)
    : CRegionViewXT(RecordingWindowType::kIntensityProfile, kIntensityProfileDisplayKind,
                    kIntensityProfileRegionKind, IntensityProfileCommand::kRegionFromOverlay,
                    parent) {}

CIntensityProfileDialogBar* CIntensityProfileViewXT::Bar() const {
    return const_cast<CIntensityProfileViewXT*>(this)->Links().Refs().intensityProfileBar;
}

std::optional<CRegionViewXT::BarTool> CIntensityProfileViewXT::CheckedTool() const {
    const CIntensityProfileDialogBar* bar = Bar();
    if (!bar)
        return std::nullopt;
    if (bar->IsSelectionTool())
        return BarTool::Selection;
    if (bar->IsRectangleTool())
        return BarTool::Rectangle;
    // Another button of the group checked: the tool stays as it is.
    return bar->IsNoTool() ? std::optional(BarTool::None) : std::nullopt;
}

std::optional<bool> CIntensityProfileViewXT::SelectionChecked() const {
    const CIntensityProfileDialogBar* bar = Bar();
    return bar ? std::optional<bool>(bar->IsSelectionTool() != 0) : std::nullopt;
}

bool CIntensityProfileViewXT::CheckTool(BarTool tool) {
    CIntensityProfileDialogBar* bar = Bar();
    if (!bar)
        return false;
    (void)(tool == BarTool::Selection ? bar->SelectSelectionTool() : bar->SelectRectangleTool());
    return true;
}

void CIntensityProfileViewXT::PlaceRegion(const OverlayPoint (&knots)[2]) {
    ApplyDisplayKind();
    IPainterOverlay& overlay = Links().Overlay();
    if (overlay.SetElementKnots(0, kIntensityProfileRegionKind, 2, knots)) {
        if (mouseGrabber() == this)
            releaseMouse();
        // The one tile's bands along the old and the new edges, where the model knows them.
        std::vector<OverlayRect> parts;
        if (Tiles().size() == 1 && PrepareOverlayForTile(0) &&
            overlay.GetUpdateParts(parts, true)) {
            QRegion changed;
            for (const OverlayRect& p : parts)
                changed += QRect(p.left, p.top, p.right - p.left, p.bottom - p.top);
            update(changed);
            return;
        }
        (void)InvalidateOverlayChanges();
        return;
    }
    overlay.RemoveAll();
    (void)overlay.AddElement(kIntensityProfileRegionKind, 2, knots);
    RedrawOverlay();
}

} // namespace ostra
