// CHistogramAreaMeasureView: the image pane of the histogram display (column 2). It shows the
// current plane and measures an area: the pixels of the bar's channel whose display values lie
// between the bar's low and high threshold, inside the regions drawn with the bar's tools or,
// in mask mode, inside the ink painted with flood fill (the whole plane while nothing is inked).
// The area, mean and standard deviation go to the bar, and the display is told to count its
// histograms over the measured pixels (1408: sent, or posted for large images). In the scatter mode
// the pane shows the image with the pixels that the scatter diagram's region selects in the mask
// colour and takes no tools.
//
// The pane draws through the document's painter in its own display format, applied again before
// every drawing: 0x60 with the thresholds and the measured area, 0x70 (which selects the ink
// buffer and is never drawn) while a gesture is applied, 0x50 in the scatter mode.
//
// User-interface thread only; the measurement and the overlay handling hold the document lock.
#pragma once

#include <data-server/analysis/histogram_area_measure.h>
#include <data-server/analysis/ui/histogram_image_pane.h>

#include <cstdint>
#include <string>

namespace ostra {

class CTextTable;

class CHistogramAreaMeasureView final : public CHistogramImagePane {
public:
    static constexpr std::int32_t kMeasurementDone = 1408;

    explicit CHistogramAreaMeasureView(QWidget* parent);

    void OnInitialUpdate() override;
    // The xy view's refresh, then the bar's tools cleared and its channels set, the plain
    // format, tool 0, the overlay's scale and its pen (width 3, colour 0x7F0000), the slice and
    // the channel colours; last the thresholds, which measure.
    void RefreshDisplayState() override;
    // What follows an overlay edit; nothing in the scatter mode (see the .cpp).
    bool UpdateOverlayState() override;
    // The image at zoom 1: the room the display gives the pane beside its diagrams.
    QSize PreferredSize() override;
    // Index 0: the result table as text; others the xy view's, one lower.
    bool GetClipboardText(std::string& text, std::int32_t index) override;
    // 1011 reaching the pane itself: CopyPicture; the rest as the xy view takes them.
    bool OnCommand(std::int32_t id, std::int32_t notification) override;

    // Print parts: 0 the image in the upper four fifths of the page's share, laid out as the xy
    // view lays it out; 1 the result table at the top of the lower fifth, centred, sized for
    // "Arial" of 40 units (a text part). Recorded pictures take the image as a bitmap and no
    // table.
    std::optional<PrintTileInfo> GetPrintTile(std::int32_t part, const ClipRect& page) override;
    std::optional<ClipRect> GetBitmapTile(std::int32_t part) override;
    bool PrintTile(QPainter& painter, std::int32_t part, const QPoint& origin, double scaleX,
                   double scaleY) override;
    // A picture of the image (its bitmap stretched into the picture keeping its aspect, centred)
    // above the result table (90 picture units high lines), 10 picture units a pixel, on the
    // clipboard with the view's clipboard data. "Out of drawing resources." when the image
    // cannot be drawn, "System is low on memory." when the clipboard cannot take it.
    void CopyPicture();

    // The pane's format (0x50 in the scatter mode, else 0x60) with the overlay shown outside the
    // scatter mode.
    void SelectFormat();
    // All elements removed; without mask mode a new measurement.
    void DeleteElements();
    // The Delete key: the selected element removed (all, once the overlay asked, when none is
    // selected), then as after every edit.
    void DeleteSelectedElements();
    // Every byte of the ink zero and marked changed (the whole plane measured again), then a new
    // measurement.
    void ClearMask();
    void OnMaskModeChanged();
    void ToggleMouseZoom();
    // The painter's thresholds from the bar, then (outside the scatter mode) a new measurement.
    void SetThresholds();
    void ApplyColours();
    void ApplyScatterChannels();
    void ApplyChannelColours();
    // The result text on the clipboard (silently nothing when it cannot be had).
    void CopyResults();

    // The measurement; false (nothing measured) in the scatter mode, without painter, bar or
    // image, or when the kernel fails (it reports).
    bool Measure();
    // The painter's pictures made again and a new measurement.
    void Remeasure();
    // The bar's last results as the 3 x 1 result table.
    bool FillResultTable(CTextTable& table);

protected:
    // No tools in the scatter mode.
    bool TakesTools() const override;
    int KindPreset() override;
    bool ShowsOverlay() const override;
    // The scatter mode takes the pane's mouse from the overlay.
    bool RoutesMouseToOverlay() const override;
    // A fill (the right button) is applied in the ink format, on the measure format's geometry.
    void mousePressEvent(QMouseEvent* e) override;
    bool PrepareOverlayForTile(std::uint32_t tile) override;

private:
    void TellDisplay(std::int32_t command, HistogramNotice notice);
    // The result table part's size at the layout's font; empty without results.
    QSize ResultTableExtent(std::int32_t fontSize);
    // The image bitmap stretched into `rect`, keeping its aspect ratio, centred.
    bool DrawImageToMetafile(QPainter& painter, const QRect& rect);
    template <class Gesture>
    void InInkFormat(Gesture&& gesture);

    bool m_inkGesture = false;
};

} // namespace ostra
