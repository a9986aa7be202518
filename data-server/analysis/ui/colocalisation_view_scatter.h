// CColocalisationViewScatter: the right pane of the colocalisation display, the 256 x 256 scatter
// diagram of two channels' display values, on which the user marks the region of the mask with
// the colocalisation bar's tools. It draws through a painter and a zoom state of its own (a zoom
// bar that is never shown), so that its zoom and pictures are independent of the masked image
// beside it; its overlay is the painter's own model of the scatter kind.
//
// After every edit of its overlay the pane follows the overlay's notices: it captures the mouse
// while an element is drawn, returns the bar to the selection tool when the overlay asks, and
// posts the display's compute command when the edit changed the scatter mask.
//
// User-interface thread only.
#pragma once

#include <data-server/analysis/ui/colocalisation_pane.h>

#include <cstdint>
#include <memory>

namespace ostra {

class CColocalisationDialogBar;
class CImagePainter;
class CZoomDialogBar;

class CColocalisationViewScatter final : public CColocalisationPane {
public:
    // The command the pane posts to the display when an edit changed the scatter mask.
    static constexpr std::int32_t kComputeCommand = 1246;

    explicit CColocalisationViewScatter(QWidget* parent);
    ~CColocalisationViewScatter() override;

    // The xy view's first update, then the pane's own painter and zoom state (the document's
    // painter stays when either cannot be made), the scatter kind and the overlay shown.
    void OnInitialUpdate() override;
    // The overlay's follow-up after an edit (see above); false when a tile cannot be prepared.
    bool UpdateOverlayState() override;

    // The overlay tool of the bar's checked tool button (none when no button is down), then
    // the follow-up and mouse mode 1.
    void ApplyBarTool();
    // Fits the diagram to the pane (automatic) or zooms by the zoom state's step; the bar's
    // scatter zoom buttons are enabled exactly when the zoom is not automatic.
    void SetAutoZoom(bool automatic);
    // After the zoom state's step was changed: the pane laid out and drawn at it.
    void TakeZoomStep();
    // Mouse zoom as the display's zoom bar has it (`on`): the pane's zoom state and mouse mode
    // follow it, and the overlay tool is dropped.
    void FollowMouseZoom(bool on);
    // The selected elements deleted (all, once the overlay asked, when none is selected).
    void DeleteElements();
    // Every byte of the scatter mask 0 and marked changed.
    bool ClearMask();

    // The painter and zoom state the pane draws with; null while it uses the document's.
    CImagePainter* OwnPainter() const { return m_painter.get(); }
    CZoomDialogBar* ZoomState() const { return m_zoom.get(); }

private:
    CColocalisationDialogBar* Bar();

    std::unique_ptr<CImagePainter> m_painter;
    std::unique_ptr<CZoomDialogBar> m_zoom;
};

} // namespace ostra
