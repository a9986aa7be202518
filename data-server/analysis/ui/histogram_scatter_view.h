// CHistogramScatterView: the scatter pane of the histogram display (column 1): the 256 x 256
// diagram of the display-value pairs of the bar's two source channels, on which a region drawn
// with the bar's tools (or, in mask mode, an ink fill) selects value pairs. After a change of the
// region the pane asks the display for the statistics (1246): at once, queued, or, for large
// images while a shape is dragged, only once the shape is finished.
//
// The pane draws through a painter and a zoom state of its own (a zoom bar never shown), so that
// its pictures are independent of the image pane beside it; when either cannot be made it stays
// on the document's. The diagram stands on white between its two axes ("Intensity" and the
// source channel's name, X below, Y left): fitted into the pane while its zoom state is "Auto",
// else at 256 x 256 centred; the region editing maps the mouse into the image's rectangle.
//
// User-interface thread only.
#pragma once

#include <data-server/analysis/histogram_area_measure.h>
#include <data-server/analysis/histogram_scatter_axes.h>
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

    // The diagram's 256 x 256 value pairs with their axes, on the screen.
    QSize PreferredSize() override;
    // Part 0: the diagram at the largest whole scale 1 ... 9 that fits the page, else at 1, 0.75,
    // 0.5 or 0.25, centred.
    std::optional<PrintTileInfo> GetPrintTile(std::int32_t part, const ClipRect& page) override;
    std::optional<ClipRect> GetBitmapTile(std::int32_t part) override;
    // Part 0 in the square of its rectangle, fitted, with axes whose fonts are the print
    // settings' enlargement of half the screen's (in proportion to the page), the image as a
    // bitmap.
    bool PrintTile(QPainter& painter, std::int32_t part, const QPoint& origin, double scaleX,
                   double scaleY) override;
    bool ShowPrintPropertiesMenu(std::int32_t part, QWidget* owner, std::int32_t screenX,
                                 std::int32_t screenY) override;
    // Into the square of the rectangle's shorter side, centred, fitted with axes.
    bool DrawIntoDC(QPainter& painter, const QRect& rect) override;
    // The diagram in `rect`: with axes (`fontScale` negative for the screen), fitted or at its
    // natural size, the image drawn by the view or as a stretched bitmap. False when nothing
    // could be drawn.
    bool DrawScatter(QPainter& painter, const QRect& rect, double fontScale, bool withAxes,
                     bool fit, bool asBitmap);
    // The image's place among the axes in the client area.
    bool RecalcLayout(bool quiet, const QRect* target) override;
    // The axes as last set (titles and ranges).
    const CHistogramScatterAxes& Axes() const { return m_axes; }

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

protected:
    void OnDraw(QPainter& painter) override;

private:
    // The axes for the bar's source channels at the font scale.
    void TakeAxes(double fontScale);
    bool IsFitted();

    CHistogramScatterAxes m_axes;
    std::unique_ptr<CImagePainter> m_painter;
    std::unique_ptr<CZoomDialogBar> m_zoom;
};

} // namespace ostra
