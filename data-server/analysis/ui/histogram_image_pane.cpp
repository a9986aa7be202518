// What the histogram display's image panes share.
#include <data-server/analysis/ui/histogram_image_pane.h>

#include <data-server/analysis/histogram_area_measure.h>
#include <data-server/panels/bars/histogram_dialog_bar.h>

#include <platform/ui/clipboard.h>

namespace ostra {

// The pointer is fetched from the view references at each call and may be null, so every caller
// tests it first. The const_cast lets the const mode queries reach Links().
CHistogramDialogBar* CHistogramImagePane::Bar() const {
    return const_cast<CHistogramImagePane*>(this)->Links().Refs().histogramBar;
}

bool CHistogramImagePane::IsScatterMode() const {
    const CHistogramDialogBar* bar = Bar();
    return bar && bar->IsScatterMode() != 0;
}

bool CHistogramImagePane::IsMaskMode() const {
    const CHistogramDialogBar* bar = Bar();
    return bar && bar->IsMaskMode() != 0;
}

std::int64_t CHistogramImagePane::SectionPixels() {
    IViewImageInfo& info = Links().ImageInfo();
    const std::int64_t rows = IsLinePerPlane() ? info.GetPlanes() : info.GetLines();
    // Samples are widened before the multiplication: 65536 samples by 65536 rows give 4294967296,
    // which 32 bits could not hold.
    return std::int64_t{info.GetSamples()} * rows;
}

void CHistogramImagePane::ApplyTool() {
    CHistogramDialogBar* bar = Bar();
    if (!TakesTools() || !bar)
        return;
    SetOverlayTool(HistogramToolFor([bar](std::int32_t id) { return bar->IsChecked(id) != 0; }));
    (void)UpdateOverlayState();
    SetMouseMode(MouseMode::kTools);
}

void CHistogramImagePane::ApplyLineWidth() {
    if (CHistogramDialogBar* bar = Bar())
        Links().Overlay().SetLineWidth(bar->GetLineWidth(), true);
    update();
}

CHistogramImagePane::OverlayNotice CHistogramImagePane::ReadOverlayNotice() {
    UpdateCapture();
    IPainterOverlay& overlay = Links().Overlay();
    OverlayNotice notice;
    // Both flags are copied before a tool can be applied below: ApplyTool runs UpdateOverlayState,
    // which may come back here and read the flags for itself.
    notice.capturing = overlay.ReadChangeFlag(OverlayChangeFlag::kCapture);
    notice.changed = overlay.ReadChangeFlag(OverlayChangeFlag::kContentChanged);
    CHistogramDialogBar* bar = Bar();
    if (bar && overlay.ReadChangeFlag(OverlayChangeFlag::kBackToSelection)) {
        // The bar switches first, because ApplyTool takes the tool from the bar's checked buttons.
        bar->SelectSelectionTool();
        ApplyTool();
    }
    // The bar has no text tool to hand a text request to: its tool is applied again.
    if (bar && overlay.ReadChangeFlag(OverlayChangeFlag::kTextInput))
        ApplyTool();
    return notice;
}

void CHistogramImagePane::CopyText(const std::string& text) {
    platform::CClipboard& clipboard = platform::CClipboard::Current();
    // Empty text is turned away before the clipboard is opened, so its old content stays. Once
    // Open has succeeded, each path reaches Close, even when Empty fails and no data is set.
    if (text.empty() || !clipboard.Open(this))
        return;
    if (clipboard.Empty())
        (void)clipboard.SetData(QStringLiteral("text/plain"), QByteArray::fromStdString(text));
    clipboard.Close();
}

} // namespace ostra
