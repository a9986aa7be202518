// CHistogramDiagramView: the frequency diagram of one channel in the histogram display, a pane of
// the display's layout. It counts the channel's histogram at a plane and time point (or takes the
// frequencies the display counted), builds the bar diagram with its two footer lines and shows it
// through a diagram window that fills the pane: a drag with the left button zooms into a
// rectangle, the right button counts again at the slice bar's position with the zoom reset.
//
// Printing: one print part, the diagram's minimum size scaled onto the part's rectangle and drawn
// with the fonts and lines of "HistoDiagramPrintProperties" at half the screen's proportion.
//
// User-interface thread only; a build and the drawing for pictures hold the document lock.
#pragma once

#include <data-server/analysis/histogram_scaling.h>
#include <data-server/views/ui/recording_view.h>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace ostra {

class CDiagramPane;
class CDiagramWithText;

class CHistogramDiagramView : public CRecordingView {
public:
    explicit CHistogramDiagramView(QWidget* parent);
    ~CHistogramDiagramView() override;

    // Takes the channel and builds its diagram at the slice bar's position, zoom reset, errors
    // shown.
    void SetChannel(std::int32_t channel);
    std::int32_t Channel() const { return m_channel; }
    // Builds from the display's frequencies (errors quiet) and draws at once.
    bool SetHistogram(bool resetZoom, std::span<const std::int32_t> bins, std::int32_t plane,
                      std::int32_t time);
    // The bars' fill; the pane is drawn again when it changed.
    void SetCurveColour(std::uint32_t colour);
    std::uint32_t CurveColour() const { return m_colour; }
    // Taken at the next build.
    void SetScaling(const HistogramScaling& scaling) { m_scaling = scaling; }
    const HistogramScaling& Scaling() const { return m_scaling; }

    // The diagram with its footer at screen sizes; none before the first build.
    std::optional<QRect> GetMinimumRect();
    // Null before the first build.
    CDiagramWithText* Diagram();
    CDiagramPane& DiagramWindow() { return *m_pane; }

    std::optional<PrintTileInfo> GetPrintTile(std::int32_t tile, const ClipRect& page) override;
    std::optional<ClipRect> GetBitmapTile(std::int32_t tile) override;
    bool PrintTile(QPainter& painter, std::int32_t tile, const QPoint& origin, double scaleX,
                   double scaleY) override;
    bool ShowPrintPropertiesMenu(std::int32_t tile, QWidget* owner, std::int32_t screenX,
                                 std::int32_t screenY) override;
    bool DrawIntoDC(QPainter& painter, const QRect& rect) override;

protected:
    // Builds the diagram: `bins` null counts the channel itself at (plane, time). False, reported
    // as `quiet` says, when a link is missing (the diagram stays as it was), a count fails or
    // memory runs out.
    bool BuildDiagram(bool resetZoom, const std::vector<std::int32_t>* bins, std::int32_t plane,
                      std::int32_t time, bool quiet);

    void OnDraw(QPainter& painter) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    // The largest shown frequency of every channel of the image; none when a count fails.
    std::optional<std::int32_t> AllChannelsMaximum(bool quiet);
    // Draws the diagram into `rect` at the font and line scale, then back to screen drawing.
    bool DrawScaled(QPainter& painter, const QRect& rect, double scale);

    CDiagramPane* m_pane;
    bool m_built = false;
    std::uint32_t m_colour = 0x0000FF;
    std::int32_t m_channel = 0;
    HistogramScaling m_scaling;
};

} // namespace ostra
