// The profile display's diagram pane: rebuilding the chart, the marker table and legend around
// it, the markers, and printing.
#include <data-server/analysis/ui/profile_diagram_view.h>

#include <data-server/analysis/profile_links.h>
#include <data-server/analysis/ui/recording_view_profile.h>
#include <data-server/core/error_report.h>
#include <data-server/panels/bars/profile_dialog_bar.h>
#include <data-server/printing/chart/ui/diagram_pane.h>
#include <data-server/printing/print_property_presets.h>

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace ostra {

namespace {

// Builds the intensity chart along the profile line from the recording, keeps its markers in step
// with the profile bar and the display, and prints it. A new line, a refresh, an autozoom and a
// right click in zoom mode go through Rebuild, which checks the links, takes the document lock,
// computes the curves and hands them to BuildProfileDiagram; these callers differ in what they
// reset and in whether errors are quiet. A change of marker mode works on the chart already built.
// A drag in the diagram window comes back through OnMarkerMoved, which updates the bar and
// notifies the display.
constexpr double kPrintShare = 0.5;
constexpr std::int32_t kWidestMinimum = 400;

} // namespace

CProfileDiagramView::CProfileDiagramView(CRecordingViewProfile* display)
    : CCurveChartView(CRecordingViewProfile::kWindowType, display), m_display(display) {
    // The pane is the context object of both connections, so Qt drops them when the pane is
    // destroyed and no lambda runs on a dead pane.
    connect(&DiagramWindow(), &CDiagramPane::markerMoved, this, [this] { OnMarkerMoved(); });
    connect(&DiagramWindow(), &CDiagramPane::zoomed, this, [this] { update(); });
}

CProfileDiagramView::~CProfileDiagramView() = default;

bool CProfileDiagramView::MarkersShown() {
    // Without the bar the markers count as hidden.
    const CProfileDialogBar* bar = Links().Refs().profileBar;
    return bar && bar->IsMarkerMode() != 0;
}

std::optional<MarkerTableTexts> CProfileDiagramView::MarkerTexts(const CDiagramWithText& chart) {
    return ProfileMarkerTableTexts(chart, CurveNames());
}

// ---- building ----

void CProfileDiagramView::OnInitialUpdate() {
    CRecordingView::OnInitialUpdate();
    (void)Rebuild(true, true, false);
}

bool CProfileDiagramView::Rebuild(bool resetZoom, bool resetMarkers, bool quiet) {
    CViewDocumentLinks& links = Links();
    if (!ProfileLinksReady(links)) {
        ReportError(QuietIf(quiet, kProfilePaneUnbound));
        return false;
    }
    LockDocument();
    CDiagramWithText& chart = DiagramWindow().Diagram();
    ProfileDiagramInput in;
    // Zoom and markers are read from the old chart before the build or Clear below replaces its
    // content. Without a chart, in.memory keeps its default.
    if (Diagram())
        in.memory = RememberProfileDiagram(chart, resetZoom, resetMarkers);
    SetBuilt(false, {}, 0);
    const ProfileImage image = ReadProfileImage(links);
    const std::vector<ProfileChannel> shown = ReadShownChannels(links);
    ShownProfiles profiles;
    bool ok = true;
    // Having no shown channel is no error: ok stays true and a chart without curves is built. With
    // channels shown, a line of 0 or 1 knots takes the Clear branch and nothing is computed.
    if (!shown.empty()) {
        ok = m_line.knots.size() >= 2;
        if (ok) {
            profiles = ComputeShownProfiles(links, m_line, image);
            ok = profiles.complete;
        }
    }
    if (ok) {
        in.curves = profiles.curves;
        in.step = profiles.step;
        in.fullScale = image.twelveBit ? 4096 : 256;
        in.markersShown = MarkersShown();
        in.markerMode = m_markerMode;
        ok = BuildProfileDiagram(chart, in, quiet);
    } else {
        chart.Clear();
    }
    // The curves are moved away here, so nothing below may read profiles.curves.
    SetBuilt(ok, std::move(profiles.curves), links.ImageInfo().GetChannels());
    UnlockDocument();
    PlaceDiagramWindow();
    DiagramWindow().RedrawAll();
    // A rebuild can clamp the markers, so the display is told just as after a drag. While the
    // markers are hidden nothing is sent.
    if (ok && in.markersShown && m_display)
        m_display->PostProfileCommand(RecordingViewProfileCommand::kMarkersMoved);
    return ok;
}

void CProfileDiagramView::SetLine(const ProfileLine& line) {
    m_line = line;
    (void)Rebuild(true, false, false);
    update();
    // repaint draws before returning, so the chart keeps up while a line is being drawn.
    repaint();
}

void CProfileDiagramView::Refresh() {
    (void)Rebuild(false, false, true);
    update();
}

void CProfileDiagramView::Autozoom() {
    (void)Rebuild(true, false, false);
    update();
}

void CProfileDiagramView::SetMarkerMode(std::int32_t mode) {
    // The mode is kept even without a chart or bar; the next Rebuild passes it on through
    // in.markerMode.
    m_markerMode = mode;
    if (CDiagramWithText* chart = Diagram(); chart && Links().Refs().profileBar) {
        ApplyProfileMarkerMode(*chart, MarkersShown(), mode);
        if (mode == ProfileMarkerMode::kMarker1)
            chart->KeepLeftMarkerInView();
        else if (mode == ProfileMarkerMode::kMarker2)
            chart->KeepRightMarkerInView();
    }
    PlaceDiagramWindow();
    DiagramWindow().RedrawAll();
    update();
}

std::optional<ProfileMarks> CProfileDiagramView::GetMarkers() {
    const CDiagramWithText* chart = Diagram();
    if (!chart || !Links().Refs().profileBar)
        return std::nullopt;
    const std::optional<MarkerDistances> at = ProfileMarkerDistances(*chart);
    if (!at)
        return std::nullopt;
    // One switch on the bar governs both markers, so both flags are equal. The distances are
    // returned even while the markers are hidden.
    const bool shown = MarkersShown();
    return ProfileMarks{shown, shown, at->first, at->second};
}

void CProfileDiagramView::OnMarkerMoved() {
    // The bar shows the marker dragged.
    const std::int32_t grabbed = GrabbedMarkerMode(m_markerMode);
    // Dragging marker 2 in marker 1 mode switches both m_markerMode and the bar to marker 2.
    // Without a bar the mode stays as it was.
    if (auto* bar = Links().Refs().profileBar; bar && grabbed != m_markerMode) {
        m_markerMode = grabbed;
        (void)(grabbed == ProfileMarkerMode::kMarker1 ? bar->SelectMarker1()
                                                      : bar->SelectMarker2());
    }
    if (m_display)
        m_display->PostProfileCommand(RecordingViewProfileCommand::kMarkersMoved);
    update();
}

std::optional<QSize> CProfileDiagramView::GetMinimumChartSize() {
    const std::optional<QSize> minimum = CCurveChartView::GetMinimumChartSize();
    if (!minimum)
        return std::nullopt;
    // Only the width is capped: a minimum of 640 by 300 becomes 400 by 300, while a width of 350
    // stays.
    return QSize(std::min(minimum->width(), kWidestMinimum), minimum->height());
}

void CProfileDiagramView::mousePressEvent(QMouseEvent* e) {
    // The chart's window keeps the left button; the right one zooms out in zoom mode.
    if (e->button() == Qt::RightButton && m_markerMode == ProfileMarkerMode::kZoom) {
        (void)Rebuild(true, false, false);
        update();
        return;
    }
    CRecordingView::mousePressEvent(e);
}

// ---- printing ----

bool CProfileDiagramView::PrintTile(QPainter& painter, std::int32_t tile, const QPoint& origin,
                                    double, double) {
    // Loaded for each print. The scales passed by the caller are not used; a font scale of 1.2
    // reaches PrintChart as 0.6.
    CProfileDiagramPrintProperties properties;
    (void)properties.Load();
    return PrintChart(painter, tile, origin, properties.GetFontScale(0) * kPrintShare,
                      properties.GetFontScale(1) * kPrintShare);
}

bool CProfileDiagramView::ShowPrintPropertiesMenu(std::int32_t tile, QWidget* owner,
                                                  std::int32_t screenX, std::int32_t screenY) {
    if (tile != 0)
        return false;
    CProfileDiagramPrintProperties properties;
    (void)properties.Load();
    return properties.ShowContextMenu(owner, screenX, screenY);
}

} // namespace ostra
