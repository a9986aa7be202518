// CCurveChartView: the base of the diagram panes that show channel curves against a distance: the
// marker table above the chart (while the markers are shown), the chart in a diagram window that
// does the rubber-band zoom and the marker drags, and the channel legend below it (for recordings
// of several channels). It lays the three out, draws them on the screen, into pictures and on
// pages (the chart's minimum size scaled by 1.5 and centred), and measures the chart. What the
// marker table says and when the markers show is the pane's own. On the screen the marker table
// and the legend are kept as pictures, drawn again only where their texts changed.
//
// User-interface thread only; drawing into another device holds the document lock.
#pragma once

#include <data-server/analysis/profile_diagram.h>
#include <data-server/analysis/ui/framed_cell_table_picture.h>
#include <data-server/views/ui/recording_view.h>

#include <QFont>
#include <QImage>
#include <QRegion>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ostra {

class CDiagramPane;
class CDiagramWithText;

class CCurveChartView : public CRecordingView {
public:
    CCurveChartView(std::int32_t windowType, QWidget* parent);
    ~CCurveChartView() override;

    // Null while the last build failed.
    CDiagramWithText* Diagram();
    CDiagramPane& DiagramWindow() { return *m_pane; }
    // Where the marker table and the legend lie in the client area now.
    QRect MarkerTableRect() const { return m_tableRect; }
    QRect LegendRect() const { return m_legendRect; }
    // The chart's minimum size on the screen; none without a chart.
    virtual std::optional<QSize> GetMinimumChartSize();
    // The displayed range of the chart's X axis, and back to the whole range; drawn again.
    void SetXZoom(double minimum, double maximum);
    void ResetXZoom();

    // One print part: the chart's minimum size × 1.5, scaled onto the page and centred.
    std::optional<PrintTileInfo> GetPrintTile(std::int32_t tile, const ClipRect& page) override;
    std::optional<ClipRect> GetBitmapTile(std::int32_t tile) override;
    // Marker table, chart and legend into the rectangle at screen sizes.
    bool DrawIntoDC(QPainter& painter, const QRect& rect) override;

protected:
    // Whether the bar shows the marker lines (and so the marker table).
    virtual bool MarkersShown() = 0;
    // The marker table of the chart; none when the chart lacks its data.
    virtual std::optional<MarkerTableTexts> MarkerTexts(const CDiagramWithText& chart) = 0;

    // After a build: whether it succeeded, the curves' names and colours (their values are not
    // kept) and the recording's channel count, which decides the legend.
    void SetBuilt(bool built, std::vector<ProfileCurve> curves, std::int32_t channels);
    std::vector<std::string> CurveNames() const;
    // The legend below the chart: its height at `scale` (below 0 the screen) for a width, 0
    // without one, and its drawing into `area`, white behind the entries when `fill`. The base's
    // legend names the channels in one row, in their colours, for recordings of several channels.
    virtual std::int32_t LegendHeight(double scale, std::int32_t width);
    virtual void DrawLegend(QPainter& painter, const QRect& area, double scale, bool fill);
    // The marker mode (ProfileMarkerMode) after a marker drag begun in `mode`: the chart may
    // have grabbed the other marker. `mode` itself without a chart or in zoom mode.
    std::int32_t GrabbedMarkerMode(std::int32_t mode);
    // The marker table, the chart and the legend into `rect`; a scale below 0 is the screen.
    bool DrawParts(QPainter& painter, const QRect& rect, double chartScale, double markerScale);
    // The chart's window placed between marker table and legend.
    void PlaceDiagramWindow();
    // The part of the client area that marker table, chart and legend share: all of it here.
    virtual QRect ChartClientRect() const { return rect(); }
    // The marker table's picture brought up to date with the texts now; the pixels that changed
    // (none without a marker table).
    QRegion UpdateMarkerTable();
    // `region` repainted at once with the marker table's picture as UpdateMarkerTable just left
    // it: the texts are not made a second time.
    void RepaintWithMarkerTableAsIs(const QRegion& region);
    // The print part drawn at `origin` with the fonts scaled as given; false without a chart.
    bool PrintChart(QPainter& painter, std::int32_t tile, const QPoint& origin, double chartScale,
                    double markerScale);

    // The legend's entries as the base draws them; empty without a legend.
    std::vector<LegendEntry> LegendEntries() const;

    void OnDraw(QPainter& painter) override;
    // Only the damaged part is drawn; the chart's window draws itself.
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    struct Areas {
        QRect table, chart, legend;
    };
    Areas LayoutAreas(const QRect& rect, double markerScale, double legendScale);
    // The client area's part inside `area` on the screen, with the chart's picture when asked.
    void DrawScreen(QPainter& painter, const QRect& area, bool withChart);
    // The legend's picture, drawn anew when its entries or its size changed.
    const QImage& LegendPicture();
    QRect MarkerTableBand() const;

    CDiagramPane* m_pane;
    bool m_built = false;
    std::vector<ProfileCurve> m_curves; // names and colours of the chart's curves
    std::int32_t m_channels = 0;        // the recording's channels at the last build
    QRect m_tableRect;
    QRect m_legendRect;
    FramedCellTablePicture m_tablePicture;
    std::optional<QFont> m_screenTableFont; // the marker table's font on the screen
    bool m_tablePictureCurrent = false;     // only while RepaintWithMarkerTableAsIs repaints
    QImage m_legendPicture;
    std::vector<LegendEntry> m_legendShown; // the entries on the legend's picture
    bool m_legendStale = true;              // a build since the picture was drawn
};

} // namespace ostra
