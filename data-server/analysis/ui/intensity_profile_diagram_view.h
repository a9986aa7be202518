// CIntensityProfileDiagramView: the diagram pane of the intensity profile display: the profile of
// the bar's region, along the line at the time-slice time point or over time at the spot-slice
// position, drawn through a diagram window that fills the pane (a left drag zooms, the right
// button resets the zoom). The diagram is rebuilt from the bar at every refresh; an empty range
// gives the grid alone.
//
// Printing: one print part, the diagram's minimum size scaled onto the part's rectangle and
// drawn with half the smaller of the two scales for its fonts and lines.
//
// User-interface thread only; a build holds the document lock.
#pragma once

#include <data-server/analysis/intensity_profile_diagram.h>
#include <data-server/views/ui/recording_view.h>

#include <optional>

namespace ostra {

class CDiagramPane;
class CDiagramWithText;
class CViewDocumentLinks;

// The profile the bar's region and slice give in the document's image; none without the bar,
// the channels bar or the image, or when there is nothing to show. Under the document lock.
std::optional<IntensityProfileSeries> BarIntensityProfile(CViewDocumentLinks& links, bool quiet);

class CIntensityProfileDiagramView : public CRecordingView {
public:
    explicit CIntensityProfileDiagramView(QWidget* parent);
    ~CIntensityProfileDiagramView() override;

    // The diagram anew from the bar (errors as `quiet` says) and drawn again. False when memory
    // ran out; a missing bar or image leaves no diagram.
    bool BuildDiagram(bool quiet);
    // The same from a profile computed already (BarIntensityProfile).
    bool BuildDiagram(const std::optional<IntensityProfileSeries>& series, bool quiet);
    // Null while none is built.
    CDiagramWithText* Diagram();
    CDiagramPane& DiagramWindow() { return *m_pane; }
    // The diagram's minimum at screen sizes, 1.5 times as wide up to 400; 300 x 180 without one.
    QSize GetMinimumSize();

    std::optional<PrintTileInfo> GetPrintTile(std::int32_t tile, const ClipRect& page) override;
    std::optional<ClipRect> GetBitmapTile(std::int32_t tile) override;
    bool PrintTile(QPainter& painter, std::int32_t tile, const QPoint& origin, double scaleX,
                   double scaleY) override;
    bool DrawIntoDC(QPainter& painter, const QRect& rect) override;

protected:
    void OnDraw(QPainter& painter) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    std::optional<QRect> ChartMinimum();
    bool DrawScaled(QPainter& painter, const QRect& rect, double scale);

    CDiagramPane* m_pane;
    bool m_built = false;
};

} // namespace ostra
