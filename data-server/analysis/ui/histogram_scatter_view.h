// CHistogramScatterView: the scatter pane of the histogram display (column 1): the 256 x 256
// diagram of the display-value pairs of the bar's two source channels, on which a region drawn
// with the bar's tools (or, in mask mode, an ink fill) selects value pairs. After a change of the
// region the pane asks the display for the statistics (1246): at once, queued, or, for large
// images while a shape is dragged, only once the shape is finished.
//
// The pane draws through a painter and a zoom state of its own (a zoom bar never shown), so that
// its pictures are independent of the image pane beside it; when either cannot be made it stays
// on the document's.
//
// User-interface thread only.
#pragma once

#include <data-server/analysis/histogram_area_measure.h>
#include <data-server/analysis/ui/histogram_image_pane.h>

#include <cstdint>
#include <memory>

namespace ostra {

class CImagePainter;
class CZoomDialogBar;

class CHistogramScatterView final : public CHistogramImagePane {
public:
    explicit CHistogramScatterView(QWidget* parent);
    ~CHistogramScatterView() override;

    // The xy view's first update, then the own painter and zoom state and the scatter format.
    void OnInitialUpdate() override;
    // What follows an overlay edit: the statistics asked for as the region's change says.
    bool UpdateOverlayState() override;

    // The diagram's 256 x 256 value pairs.
    QSize PreferredSize() override;
    // Part 0: the diagram at the largest whole scale 1 ... 9 that fits the page, else at 1, 0.75,
    // 0.5 or 0.25, centred.
    std::optional<PrintTileInfo> GetPrintTile(std::int32_t part, const ClipRect& page) override;
    // Into the square of the rectangle's shorter side, centred.
    bool DrawIntoDC(QPainter& painter, const QRect& rect) override;

    void ApplyColours();
    // The painter's two source channels from the bar.
    void ApplyScatterChannels();
    void ApplyMaskColour();
    // In the scatter mode the statistics at once; then the format and the diagram drawn anew.
    void OnMaskModeChanged();
    // The diagram's mask cleared, the statistics asked for (queued).
    void ClearMask();
    // The selected elements deleted (all, once the overlay asked, when none is selected).
    void DeleteElements();
    // The diagram of another plane and time point.
    void Redraw(std::int32_t plane, std::int32_t time);
    // The bar's scatter results as text on the clipboard (silently nothing when it fails).
    void CopyStatistics();
    // 1246 to the display, queued or at once.
    void RequestStatistics(bool post);

    CImagePainter* OwnPainter() const { return m_painter.get(); }

private:
    std::unique_ptr<CImagePainter> m_painter;
    std::unique_ptr<CZoomDialogBar> m_zoom;
};

} // namespace ostra
