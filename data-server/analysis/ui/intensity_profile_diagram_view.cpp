// The intensity profile display's diagram pane: the profile from the bar, drawing, the right
// button and printing.
#include <data-server/analysis/ui/intensity_profile_diagram_view.h>

#include <data-server/panels/bars/channels_dialog_bar.h>
#include <data-server/panels/bars/intensity_profile_dialog_bar.h>
#include <data-server/printing/chart/ui/diagram_pane.h>
#include <data-server/recording/recording_window_manager.h>
#include <data-server/views/view_document_links.h>

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ostra {

namespace {

// Turns the bar's region and slice into a profile, builds a diagram from it in a child diagram
// window, and lends that diagram to screen, picture and print drawing. Building sets or clears
// m_built, and the drawing, measuring and printing methods go by that flag, mostly through
// Diagram(). One diagram serves every output, so its font and line scales and its layout are
// shared state: whoever changes them for one rectangle has to put the screen scales back and have
// the window redrawn.
constexpr double kIntensityProfileDiagramViewScreenDrawing = -1.0;

} // namespace

std::optional<IntensityProfileSeries> BarIntensityProfile(CViewDocumentLinks& links, bool quiet) {
    const CIntensityProfileDialogBar* bar = links.Refs().intensityProfileBar;
    CImageContainer* container = links.GetImageContainer();
    if (!bar || !links.Refs().channelsBar || !container)
        return std::nullopt;
    const IViewImageInfo& info = links.ImageInfo();
    IntensityProfileRequest request;
    request.region = {bar->LineStart(), bar->LineEnd(), bar->TimeStart(), bar->TimeEnd()};
    // Slice() supplies the coordinate of a direction the bar has active, and the stored index
    // supplies the other. With a time slice alone active and Slice() at 7, the profile is taken at
    // time point 7 and the spot position comes from SpotSliceIndex().
    request.timeSlicePoint = bar->IsTimeSlice() ? bar->Slice() : bar->TimeSliceIndex();
    request.spotSlicePosition = bar->IsSpotSlice() ? bar->Slice() : bar->SpotSliceIndex();
    request.timeSlice = bar->IsTimeSlice() != 0;
    request.samplesPerLine = info.GetSamples();
    request.timePoints = info.GetTimePoints();
    return ComputeIntensityProfile(container, static_cast<std::int32_t>(bar->SelectedChannel()),
                                   request, quiet);
}

// The diagram window is a Qt child of this view, which deletes it, so the destructor has nothing
// to release. Scrolling is off because the window is resized to fill the view.
CIntensityProfileDiagramView::CIntensityProfileDiagramView(QWidget* parent)
    : CRecordingView(RecordingWindowType::kIntensityProfile, parent),
      m_pane(new CDiagramPane(this)) {
    ClearScrollSizes();
    SetShowScrollBars(false);
}

CIntensityProfileDiagramView::~CIntensityProfileDiagramView() = default;

// The window has a diagram object even before a build; handing out null until then lets callers
// test for content with one check.
CDiagramWithText* CIntensityProfileDiagramView::Diagram() {
    return m_built ? &m_pane->Diagram() : nullptr;
}

// The lock covers only the computation here; the overload takes it again for the build.
bool CIntensityProfileDiagramView::BuildDiagram(bool quiet) {
    LockDocument();
    const std::optional<IntensityProfileSeries> series = BarIntensityProfile(Links(), quiet);
    UnlockDocument();
    return BuildDiagram(series, quiet);
}

bool CIntensityProfileDiagramView::BuildDiagram(const std::optional<IntensityProfileSeries>& series,
                                                bool quiet) {
    CViewDocumentLinks& links = Links();
    const CIntensityProfileDialogBar* bar = links.Refs().intensityProfileBar;
    CChannelsDialogBar* channels = links.Refs().channelsBar;
    // With nothing to build from, the old curve is cleared and the empty window redrawn. That
    // counts as success, as false is kept for a failed build.
    if (!bar || !channels || !links.GetImageContainer()) {
        m_pane->Diagram().Clear();
        m_built = false;
        m_pane->RedrawAll();
        return true;
    }
    LockDocument();
    // The channel's colour as it is; the diagram halves it.
    const std::uint32_t colour =
        channels->GetScaledChannelColor(1.0, static_cast<int>(bar->SelectedChannel()));
    // A missing series goes in as a null pointer and the build still runs, so an empty range
    // leaves a diagram that can be drawn and printed, unlike a missing bar or image.
    const bool built =
        BuildIntensityProfileDiagram(m_pane->Diagram(), series ? &*series : nullptr, colour, quiet);
    // Set whatever the build returned, so Diagram() is non-null from here on.
    m_built = true;
    UnlockDocument();
    m_pane->RedrawAll();
    return built;
}

std::optional<QRect> CIntensityProfileDiagramView::ChartMinimum() {
    CDiagramWithText* diagram = Diagram();
    if (!diagram)
        return std::nullopt;
    // The minimum depends on the font and line scales, so both are set to the screen value before
    // measuring. Print layout thus starts from the same size as the window.
    diagram->SetFontScale(kIntensityProfileDiagramViewScreenDrawing);
    diagram->SetLineScale(kIntensityProfileDiagramViewScreenDrawing);
    ChartRect minimum;
    // An empty minimum counts as none, which makes GetMinimumSize fall back to its default size.
    if (!diagram->CalcMinimumRect(nullptr, minimum, true) || minimum.IsEmpty())
        return std::nullopt;
    return QRect(0, 0, minimum.Width(), minimum.Height());
}

QSize CIntensityProfileDiagramView::GetMinimumSize() {
    std::optional<ClipRect> chart;
    if (const std::optional<QRect> minimum = ChartMinimum())
        chart = ClipRect{0, 0, minimum->width(), minimum->height()};
    const ClipRect size = DiagramPaneMinimum(chart);
    return {RectWidth(size), RectHeight(size)};
}

// ---- drawing ----

void CIntensityProfileDiagramView::resizeEvent(QResizeEvent* e) {
    CRecordingView::resizeEvent(e);
    // The window sits at the view's origin, which is why OnDraw can paint its surface at (0, 0)
    // without an offset.
    m_pane->setGeometry(rect());
}

void CIntensityProfileDiagramView::OnDraw(QPainter& painter) {
    painter.fillRect(rect(), Qt::white);
    if (m_built)
        painter.drawImage(QPoint(), m_pane->Surface());
}

void CIntensityProfileDiagramView::mousePressEvent(QMouseEvent* e) {
    // The diagram window keeps the left button for its zoom and passes the others on.
    if (e->button() == Qt::RightButton && m_built) {
        // Only a built diagram has a zoom to reset; without one the right button goes to the base
        // class like the others.
        m_pane->Diagram().ResetZoom();
        m_pane->RedrawAll();
        return;
    }
    CRecordingView::mousePressEvent(e);
}

// A negative scale selects buffered drawing and relies on the screen scales already being in
// force. Any other scale is set for this one drawing and taken back afterwards, or the next screen
// drawing would use print-sized fonts.
bool CIntensityProfileDiagramView::DrawScaled(QPainter& painter, const QRect& rect, double scale) {
    CDiagramWithText* diagram = Diagram();
    if (!diagram || rect.isEmpty())
        return false;
    bool drawn = false;
    if (scale < 0) {
        drawn = diagram->DrawBuffered(painter, ChartRect::FromQRect(rect), true);
    } else {
        diagram->SetFontScale(scale);
        diagram->SetLineScale(scale);
        ChartRect target = ChartRect::FromQRect(rect);
        drawn = diagram->Draw(painter, target, true);
        diagram->SetFontScale(kIntensityProfileDiagramViewScreenDrawing);
        diagram->SetLineScale(kIntensityProfileDiagramViewScreenDrawing);
    }
    // Laid out for that rectangle: the window's drawing and mouse mapping are made again.
    m_pane->RedrawAll();
    return drawn;
}

bool CIntensityProfileDiagramView::DrawIntoDC(QPainter& painter, const QRect& rect) {
    return DrawScaled(painter, rect, kIntensityProfileDiagramViewScreenDrawing);
}

// ---- printing ----

std::optional<PrintTileInfo> CIntensityProfileDiagramView::GetPrintTile(std::int32_t tile,
                                                                        const ClipRect& page) {
    if (tile != 0 || !Diagram())
        return std::nullopt;
    const QSize minimum = GetMinimumSize();
    const double w = minimum.width();
    const double h = minimum.height();
    // The tile keeps the minimum size, centred on the page, and the enlargement is reported apart
    // from it. For a 400 x 200 minimum on a page from (0, 0) to (1000, 800), the scale is min(2.5,
    // 4) = 2.5 and the tile runs from (300, 300) to (700, 500).
    const double s = std::min(RectWidth(page) / w, RectHeight(page) / h);
    const auto left =
        static_cast<std::int32_t>(std::trunc((double(page.left) + page.right - w) / 2));
    const auto top =
        static_cast<std::int32_t>(std::trunc((double(page.top) + page.bottom - h) / 2));
    PrintTileInfo info;
    info.tile = {left, top, left + minimum.width(), top + minimum.height()};
    info.scaleX = info.scaleY = s;
    return info;
}

std::optional<ClipRect> CIntensityProfileDiagramView::GetBitmapTile(std::int32_t tile) {
    if (tile != 0 || !Diagram())
        return std::nullopt;
    const QSize minimum = GetMinimumSize();
    return ClipRect{0, 0, minimum.width(), minimum.height()};
}

bool CIntensityProfileDiagramView::PrintTile(QPainter& painter, std::int32_t tile,
                                             const QPoint& origin, double scaleX, double scaleY) {
    if (tile != 0 || !Diagram())
        return false;
    // Scales of 2.5 and 3 give 1.25. Zero or negative scales end up as 0.5, the value for a scale
    // of 1, so printing never passes the negative value that selects buffered drawing.
    const double scale = std::max(std::min(scaleX, scaleY), 0.0) / 2;
    return DrawScaled(painter, QRect(origin, GetMinimumSize()), scale > 0 ? scale : 0.5);
}

} // namespace ostra
