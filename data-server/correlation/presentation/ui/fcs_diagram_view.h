// CFcsDiagramView: a diagram pane of a correlation window: the chart of its CFcsDiagramModel in
// a diagram window (rubber-band zoom with the left button, the full range back with the right
// one, fit-range markers dragged in the fit diagram) over the legend band. It rebuilds from the
// document on UpdateContents and on the lettering (1378), selection (1382), design fit (1449)
// and fit range (1469) commands; after a marker drag the fit diagram stores the range and tells
// its container (1469). It draws itself into pictures and prints at any enlargement.
//
// The six panes differ only in their model's kind; each is made by its creation routine.
#pragma once

#include <data-server/correlation/presentation/fcs_diagram_model.h>
#include <data-server/correlation/presentation/ui/fcs_view.h>

#include <QImage>

#include <memory>
#include <string>
#include <vector>

namespace ostra {

class CDiagramPane;

namespace FcsPaneCommand {
inline constexpr std::uint32_t kLetteringChanged = 1378;
inline constexpr std::uint32_t kSelectionChanged = 1382;
inline constexpr std::uint32_t kOrderChanged = 1454; // the table's row order: the legend's numbers
inline constexpr std::uint32_t kDesignFitChanged = 1449;
inline constexpr std::uint32_t kFitRangeChanged = 1469;
} // namespace FcsPaneCommand

class CFcsDiagramView : public CFcsView {
public:
    CFcsDiagramView(FcsDiagramKind kind, FcsViewType container, CFcsWindowManager& manager,
                    QWidget* parent);
    ~CFcsDiagramView() override;

    CFcsDiagramModel& Model() { return m_model; }
    // The window that shows the chart (hidden while there is no chart).
    CDiagramPane& Plot() { return *m_plot; }
    const std::vector<std::string>& LegendTexts() const { return m_legend; }
    const FcsLegendLayout& Legend() const { return m_layout; }

    // Rebuilds quietly; the plot alone is drawn again when the axes and curves keep their ranges
    // and count, unless `full`.
    bool Rebuild(bool full = false);

    void UpdateContents() override;
    void OnCommand(std::uint32_t command) override;
    std::optional<ControlSize> GetPreferredSize() override;
    bool CanRenderToDC() const override { return true; }
    bool RenderToDC(QPainter& painter, const QRect& rect, double fontScale,
                    double lineScale) override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    FcsDiagramContext Context() const;
    // Legend band and plot placed for the pane's size.
    void PlaceLegendAndPlot();
    void OnMarkerMoved();

    CDiagramPane* m_plot;
    CFcsDiagramModel m_model;
    std::vector<std::string> m_legend;
    std::vector<std::uint32_t> m_legendColors;
    std::vector<FcsCurveAddress> m_legendCurves; // the curves the texts were made for
    bool m_lettersStale = true;
    bool m_rangeMoved = false; // a marker drag stored a new fit range
    FcsLegendLayout m_layout;
    QImage m_band; // the legend band as drawn
};

// The panes' creation routines: the view made as a child of `parent` (which shows it and runs its
// initial update as it places it); false (the view null) when it cannot be made.
bool CreateCountRateDiagramPane(CFcsDiagramView*& view, CFcsView& parent);
bool CreateCorrelationDiagramPane(CFcsDiagramView*& view, CFcsView& parent);
bool CreatePulseDensityDiagramPane(CFcsDiagramView*& view, CFcsView& parent);
bool CreateCountRateHistogramDiagramPane(CFcsDiagramView*& view, CFcsView& parent);
bool CreateFitDiagramPane(CFcsDiagramView*& view, CFcsView& parent);
bool CreateFitDeviationDiagramPane(CFcsDiagramView*& view, CFcsView& parent);

} // namespace ostra
