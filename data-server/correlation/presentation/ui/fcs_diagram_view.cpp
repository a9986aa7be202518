// The diagram panes of a correlation window.
#include <data-server/correlation/presentation/ui/fcs_diagram_view.h>

#include <data-server/correlation/presentation/fcs_table_dialog_bar.h>
#include <data-server/correlation/presentation/fcs_window_manager.h>
#include <data-server/printing/chart/ui/diagram_pane.h>

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <array>
#include <functional>

namespace ostra {

namespace {

// Hosts a chart window inside a pane, feeds it from a diagram model and draws the legend band
// beneath it. Commands and content updates go to Rebuild, which refreshes the model, renews legend
// texts only when needed and picks the cheapest sufficient redraw. PlaceLegendAndPlot divides the
// pane between plot and legend after a resize or a legend change. A dragged fit marker travels the
// other way: it is stored through the model and announced to the parent, which can pass the
// command on to the panes. The model draws into the plot window's own diagram, so both share one
// state.
constexpr QSize kPlainSize{240, 180};

// The diagram window of a pane: the right button brings the full range back; `released` runs
// when a left-button drag ends.
class CFcsPlot final : public CDiagramPane {
public:
    using CDiagramPane::CDiagramPane;
    // May stay empty; it is tested before the call.
    std::function<void()> released;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // The base class finishes the drag first, so the last marker position is in place when the
        // callback runs.
        CDiagramPane::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && released)
            released();
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::RightButton) {
            // The right button is used up here and never reaches the base class. The redraw needs
            // both axes, which an empty diagram does not have.
            Diagram().ResetZoom();
            if (Diagram().XAxis && Diagram().YAxis)
                RedrawAll();
            return;
        }
        CDiagramPane::mousePressEvent(event);
    }
};

// What decides whether a rebuild needs the whole picture drawn again.
struct ChartShape {
    // Full and displayed limits of both axes, compared exactly; they stay zero while an axis is
    // missing.
    std::array<double, 8> ranges{};
    std::size_t curves = 0;
    bool chart = false;
    friend bool operator==(const ChartShape&, const ChartShape&) = default;
};

ChartShape ShapeOf(CFcsDiagramModel& model) {
    ChartShape shape;
    CDiagram& chart = model.Chart();
    shape.chart = model.HasChart();
    shape.curves = model.Curves().size();
    if (chart.XAxis && chart.YAxis)
        shape.ranges = {chart.XAxis->FullMin,    chart.XAxis->FullMax,    chart.YAxis->FullMin,
                        chart.YAxis->FullMax,    chart.XAxis->DisplayMin, chart.XAxis->DisplayMax,
                        chart.YAxis->DisplayMin, chart.YAxis->DisplayMax};
    return shape;
}

bool MakePane(CFcsDiagramView*& view, CFcsView& parent, FcsDiagramKind kind) {
    // Nulled first so that a failed allocation leaves the caller with null and not with an old
    // pointer. The new pane is a Qt child of `parent`.
    view = nullptr;
    try {
        view = new CFcsDiagramView(kind, parent.ViewType(), parent.Manager(), &parent);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

} // namespace

CFcsDiagramView::CFcsDiagramView(FcsDiagramKind kind, FcsViewType container,
                                 CFcsWindowManager& manager, QWidget* parent)
    : CFcsView(container, manager, parent), m_plot(new CFcsPlot(this)),
      m_model(kind, m_plot->Diagram()) {
    // The plot window is created before the model, which is bound to its diagram. It stays hidden
    // until PlaceLegendAndPlot finds a chart to show.
    setObjectName(QStringLiteral("fcsDiagram%1").arg(int(kind)));
    m_plot->hide();
    QObject::connect(m_plot, &CDiagramPane::markerMoved, this, [this] { OnMarkerMoved(); });
    // A fit range dragged to its end: the model and the residuals over the new range.
    static_cast<CFcsPlot*>(m_plot)->released = [this] {
        // The flag is set only when a marker really moved the range, so a plain click in the plot
        // does not start a new calculation.
        if (m_model.Kind() == FcsDiagramKind::Fit && m_rangeMoved) {
            m_rangeMoved = false;
            (void)PostCommandToParent(std::int32_t(FcsPaneCommand::kFitRangeChanged));
        }
    };
}

CFcsDiagramView::~CFcsDiagramView() = default;

FcsDiagramContext CFcsDiagramView::Context() const {
    FcsDiagramContext context;
    context.bar = Manager().CorrelationBar();
    // The result table's pane stands in until the table itself exists: its rows are numbered as
    // the table will number them.
    context.hasTable = true;
    if (const CFcsTableDialogBar* table = Manager().TableBar())
        context.orderByCorrelation = table->IsOrderByCorrelation() != 0;
    return context;
}

bool CFcsDiagramView::Rebuild(bool full) {
    CFcsDataContainer* data = Data();
    // Taken before the model is rebuilt; afterwards the old ranges would be gone and nothing could
    // be compared.
    const ChartShape before = ShapeOf(m_model);
    const bool built = data && m_model.Rebuild(*data, Context());
    std::vector<std::uint32_t> colors;
    std::vector<FcsCurveAddress> addresses;
    for (const FcsDiagramCurve& curve : m_model.Curves()) {
        colors.push_back(curve.color);
        // A curve without points is entered with an empty address, so gaining or losing its points
        // counts as a change and renews the legend texts.
        addresses.push_back(curve.points > 0 ? curve.address : FcsCurveAddress{});
    }
    // The texts follow the curves and the lettering; new values of the same curves keep them.
    std::vector<std::string> legend = m_legend;
    if (full || m_lettersStale || addresses != m_legendCurves) {
        legend.clear();
        if (data && m_model.HasChart() && m_model.HasLegend())
            legend =
                m_model.BuildLegendTexts(*data, Context()).value_or(std::vector<std::string>{});
        m_legendCurves = std::move(addresses);
        m_lettersStale = false;
    }
    // The legend band and the plot's place change only with the texts or their colours.
    const bool legendChanged = full || legend != m_legend || colors != m_legendColors ||
                               m_model.HasChart() == m_plot->isHidden();
    // The last condition of the test is true when chart and plot window disagree: a chart whose
    // window is hidden, or a visible window without a chart.
    if (legendChanged) {
        m_legend = std::move(legend);
        m_legendColors = std::move(colors);
        PlaceLegendAndPlot();
        update();
    }
    // If three curves get new values but keep their texts, colours and axis limits, redrawing the
    // data is enough. If one display limit moves, the axes must change too and the whole picture
    // is drawn again.
    if (!full && !legendChanged && m_model.HasChart() && before == ShapeOf(m_model))
        m_plot->RedrawData();
    else
        m_plot->RedrawAll();
    return built;
}

void CFcsDiagramView::PlaceLegendAndPlot() {
    if (!m_model.HasChart()) {
        m_layout = {};
        m_band = QImage();
        m_plot->hide();
        return;
    }
    const ChartRect whole{0, 0, width(), height()};
    m_layout = m_model.LayoutLegend(m_legend, whole, -1.0);
    // The plot takes what the legend leaves: in a pane 180 high with the band's top at 150, the
    // plot is 150 high. The clamp to zero keeps a legend taller than the pane from giving a
    // negative height.
    const int plotBottom = m_layout.band.IsEmpty() ? height() : m_layout.band.top;
    const QRect plot(0, 0, width(), std::max(0, plotBottom));
    if (m_plot->geometry() != plot)
        m_plot->setGeometry(plot);
    m_plot->show();
    // The band is drawn once into a picture and copied at every paint.
    m_band = QImage();
    if (m_layout.band.IsEmpty())
        return;
    m_band = QImage(m_layout.band.Width(), m_layout.band.Height(), QImage::Format_RGB32);
    m_band.fill(Qt::white);
    QPainter painter(&m_band);
    FcsLegendLayout local = m_layout;
    // The picture has its own origin, so the band is moved to 0, 0 for drawing; m_layout keeps the
    // place in the pane, which paintEvent uses.
    local.band = m_layout.band.Moved(-m_layout.band.left, -m_layout.band.top);
    (void)m_model.DrawLegend(painter, m_legend, local);
}

void CFcsDiagramView::UpdateContents() {
    (void)Rebuild();
}

void CFcsDiagramView::OnCommand(std::uint32_t command) {
    using namespace FcsPaneCommand;
    const FcsDiagramKind kind = m_model.Kind();
    const bool fitPane = kind == FcsDiagramKind::Fit || kind == FcsDiagramKind::FitDeviation;
    // Only marks the texts as outdated. A lettering change rebuilds at once below, while a changed
    // order takes effect in the legend with the next Rebuild.
    if (command == kLetteringChanged || command == kOrderChanged)
        m_lettersStale = true;
    if (command == kLetteringChanged || command == kSelectionChanged ||
        (command == kDesignFitChanged && fitPane)) {
        (void)Rebuild();
    } else if (command == kFitRangeChanged && fitPane) {
        // While a marker is dragged only the markers follow; the model follows at the release.
        const bool dragging = QGuiApplication::mouseButtons() & Qt::LeftButton;
        CFcsDataContainer* data = Data();
        // During a drag only the fit pane moves its markers; the deviation pane waits. On release
        // the left button no longer counts as pressed, so the command posted then takes the
        // rebuild branch in both.
        if (!dragging)
            (void)Rebuild();
        else if (kind == FcsDiagramKind::Fit && data && m_model.UpdateFitRangeMarkers(*data))
            m_plot->RedrawAll();
    } else {
        (void)HandleOwnCommand(std::int32_t(command));
    }
    NotifyObserver(command);
}

void CFcsDiagramView::OnMarkerMoved() {
    CFcsDataContainer* data = Data();
    // Nothing is announced unless the model accepted a range, which keeps other diagram kinds
    // silent.
    if (m_model.Kind() == FcsDiagramKind::Fit && data && m_model.StoreFitRange(*data)) {
        m_rangeMoved = true;
        (void)PostCommandToParent(std::int32_t(FcsPaneCommand::kFitRangeChanged));
    }
}

std::optional<ControlSize> CFcsDiagramView::GetPreferredSize() {
    if (!m_model.HasChart())
        return ControlSize{kPlainSize.width(), kPlainSize.height()};
    ChartRect minimum;
    if (!m_model.Chart().CalcMinimumRect(nullptr, minimum, true))
        return ControlSize{kPlainSize.width(), kPlainSize.height()};
    // Half as wide again as the smallest chart: 200 gives 300. The legend is laid out at that
    // width, and if its band needs 320 the pane asks for 320; the band's height is added below the
    // chart's.
    const std::int32_t width = minimum.Width() * 3 / 2;
    const FcsLegendLayout legend = m_model.LayoutLegend(m_legend, {0, 0, width, 0}, -1.0);
    return ControlSize{std::max(width, legend.band.Width()),
                       minimum.Height() + legend.band.Height()};
}

bool CFcsDiagramView::RenderToDC(QPainter& painter, const QRect& rect, double fontScale,
                                 double lineScale) {
    const bool drawn =
        m_model.Render(painter, ChartRect::FromQRect(rect), fontScale, lineScale, m_legend);
    // The screen picture was laid out at the screen's scale.
    m_plot->RedrawAll();
    return drawn;
}

void CFcsDiagramView::paintEvent(QPaintEvent* e) {
    QPainter painter(this);
    painter.fillRect(e->rect(), Qt::white);
    // The plot window is a child and paints itself; only the band and the white ground belong to
    // this pane.
    if (m_model.HasChart() && !m_band.isNull())
        painter.drawImage(QPoint(m_layout.band.left, m_layout.band.top), m_band);
}

void CFcsDiagramView::resizeEvent(QResizeEvent* e) {
    CFcsView::resizeEvent(e);
    // The band's line breaks and the plot's height depend on the pane's size, so both are worked
    // out again, with the texts left as they are.
    PlaceLegendAndPlot();
}

bool CreateCountRateDiagramPane(CFcsDiagramView*& view, CFcsView& parent) {
    return MakePane(view, parent, FcsDiagramKind::CountRate);
}
bool CreateCorrelationDiagramPane(CFcsDiagramView*& view, CFcsView& parent) {
    return MakePane(view, parent, FcsDiagramKind::Correlation);
}
bool CreatePulseDensityDiagramPane(CFcsDiagramView*& view, CFcsView& parent) {
    return MakePane(view, parent, FcsDiagramKind::PulseDensity);
}
bool CreateCountRateHistogramDiagramPane(CFcsDiagramView*& view, CFcsView& parent) {
    return MakePane(view, parent, FcsDiagramKind::CountRateHistogram);
}
// This kind and the deviation kind below are the two that OnCommand treats as fit panes, so only
// they follow changes of the fit design and the fit range.
bool CreateFitDiagramPane(CFcsDiagramView*& view, CFcsView& parent) {
    return MakePane(view, parent, FcsDiagramKind::Fit);
}
bool CreateFitDeviationDiagramPane(CFcsDiagramView*& view, CFcsView& parent) {
    return MakePane(view, parent, FcsDiagramKind::FitDeviation);
}

} // namespace ostra
