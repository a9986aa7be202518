// The height profile pane as a measuring tool: the strip, the markers and their table, and the
// measurement overlay mapped onto the plot.
#include <data-server/analysis/framed_cell_table.h>
#include <data-server/analysis/topography/topography_measure_strip.h>
#include <data-server/analysis/topography/topography_profile.h>
#include <data-server/analysis/topography/ui/topography_profile_view.h>
#include <data-server/interface/pipes/pipes.h>
#include <data-server/overlay/ui/qt_overlay_painter.h>
#include <data-server/overlay/vector_overlay_model.h>
#include <data-server/panels/controls/ui/kyr_toolbar_control.h>
#include <data-server/panels/resources/panel_bitmaps.h>
#include <data-server/printing/chart/chart_errors.h>
#include <data-server/printing/chart/diagram_axis.h>
#include <data-server/printing/chart/diagram_data.h>
#include <data-server/printing/chart/diagram_with_text.h>

#include <platform/ui/gdi_drawing.h>

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ostra {

namespace {

namespace C = ProfileStripCommand;

// Makes the profile diagram a measuring tool: a strip of buttons chooses between zooming, two
// markers and drawing tools, and the mouse goes to the diagram or to an overlay mapped onto the
// plot. The strip's pressed button is the state the rest reads: it sets the overlay's drawing mode
// and decides who gets the mouse. The overlay is asked from the image container at each use and
// may be missing. PrepareMeasureOverlay must map it before it is drawn or given a mouse position;
// SyncOverlayState then carries its capture request, finished element and line width back to the
// pane.
constexpr const char* kTopographyProfileMeasuringScreenFace = "MS Sans Serif";
constexpr const char* kTopographyProfileMeasuringPrintFace = "Arial";
constexpr std::int32_t kMarkerFontSize = 8;
constexpr std::int32_t kScreenOverlayTextSize = 10;
constexpr std::int32_t kSwatchSize = 20;
constexpr std::int32_t kPopupColumns = 4;
constexpr std::int32_t kShownRows = 4, kShownColumns = 3; // until the first arrangement

// The drawing tools' commands besides the strip's (arrows and the set line of the image
// windows), which choose their modes as the strip's tools do.
constexpr std::int32_t kFirstToolCommand = 1016, kLastToolCommand = 1026, kSetLineTool = 1034;

QFont MarkerTableFont(double fontScale) {
    // A negative scale means the screen. In print the size is truncated but never below 1: a scale
    // of 2.5 gives 20, and 0.1 would give 0 and becomes 1.
    if (fontScale >= 0)
        return platform::CreateStandardFont(
            kTopographyProfileMeasuringPrintFace,
            std::max(1, int(std::trunc(fontScale * kMarkerFontSize))));
    return platform::CreateStandardFont(kTopographyProfileMeasuringScreenFace, kMarkerFontSize);
}

DisplayedAxis Displayed(const CDiagramAxis& axis) {
    return {axis.ScaledMin, axis.ScaledMax, axis.ActiveScale};
}

} // namespace

// ---- the strip ----

bool CTopographyProfileView::CreateStrip() {
    EnsurePanelBitmaps();
    std::vector<ToolbarButtonSpec> specs;
    for (const ProfileStripButton& b : ProfileStripButtons()) {
        ToolbarButtonSpec spec;
        spec.commandId = b.command;
        spec.bitmapId = b.bitmap;
        spec.style = b.kind == StripButtonKind::Radio ? ButtonStyle::kRadio : ButtonStyle::kPush;
        // Zoom starts out pressed, which matches the state OnMeasureModeChanged restores.
        spec.state = ButtonState::kEnabled | (b.command == C::kZoom ? ButtonState::kChecked : 0);
        specs.push_back(spec);
    }
    auto* strip = new CKyrToolbarControl();
    m_strip = strip;
    if (!strip->Create(this, nullptr, specs))
        return false;
    // The order of the items matters: OnLineWidth derives the width from the chosen item's index.
    for (std::int32_t i = 0; i < kLineWidthItems; ++i)
        if (!strip->AddPopupItem(C::kLineWidth, C::kFirstLineWidthItem + i,
                                 kLineWidthFirstBitmap + i, 0))
            return false;
    // The swatches share one command, so OnColor tells them apart by their value.
    for (const std::uint32_t color : ProfileStripSwatches())
        if (!strip->AddPopupColorItem(C::kColor, C::kColor, kSwatchSize, kSwatchSize,
                                      std::int32_t(color), false))
            return false;
    if (!strip->SetPopupColumns(C::kLineWidth, kPopupColumns) ||
        !strip->SetPopupColumns(C::kColor, kPopupColumns) ||
        !strip->SetPopupLayout(C::kLineWidth, 2, 3, false) ||
        !strip->SetPopupLayout(C::kColor, 4, 5, false) ||
        !strip->SetPopupUpdatesBitmap(C::kLineWidth, true) ||
        !strip->SetPopupUpdatesBitmap(C::kColor, true))
        return false;
    (void)strip->SelectPopupItemByIndex(C::kLineWidth, ProfileMeasureSettings::LineWidthIndex());
    (void)strip->SelectPopupItemByValue(C::kColor, ProfileMeasureSettings::Color());
    // Stays hidden until ArrangeToolStrip places it and passes on whether the pane is in measure
    // mode.
    strip->hide();
    strip->SetLayout(kShownRows, kShownColumns, false);
    return true;
}

bool CTopographyProfileView::ArrangeToolStrip(int cx, int cy) {
    if (m_strip == nullptr)
        return false;
    const QSize minimum = GetDiagramMinimumSize();
    CKyrToolbarControl& strip = *m_strip;
    const StripLayout layout = ArrangeProfileStrip(
        [&strip](std::int32_t rows, std::int32_t columns) {
            strip.SetLayout(rows, columns, false);
            QRect size;
            // A layout that cannot be measured is reported with an empty size.
            if (!strip.CalcLayoutSize(size))
                return StripSize{};
            return StripSize{size.width(), size.height()};
        },
        cx, cy, minimum.width());
    // Trying out layouts changes the strip itself, so the chosen one has to be set again.
    strip.SetLayout(layout.rows, layout.columns, false);
    // The layout's right and bottom lie just outside the strip, while QRect takes the last pixel
    // inside: left 300 and right 340 make a strip 40 wide.
    return strip.SetWindowRect(
        QRect(QPoint(layout.left, layout.top), QPoint(layout.right - 1, layout.bottom - 1)),
        IsMeasureMode());
}

void CTopographyProfileView::resizeEvent(QResizeEvent* e) {
    CTopographyDiagramView::resizeEvent(e);
    (void)ArrangeToolStrip(width(), height());
}

QRect CTopographyProfileView::DiagramPaneArea() const {
    QRect area = rect();
    // A hidden strip takes no room from the diagram. isVisible() is also false while a parent
    // window is hidden, so the full pane counts then.
    if (m_strip != nullptr && m_strip->isVisible())
        area.setRight(m_strip->geometry().left() - 1);
    return area;
}

void CTopographyProfileView::OnMeasureModeChanged() {
    if (m_strip != nullptr) {
        (void)ArrangeToolStrip(width(), height());
        (void)m_strip->SetCheck(C::kZoom, true);
    }
    // Zoom is chosen either way: the markers go, the mouse zooms.
    SetMarkerMode(kZoomMode);
    if (CDiagramWithText* diagram = Diagram()) {
        diagram->LeftMarkerShown = diagram->RightMarkerShown = 0;
        diagram->MouseMode = CDiagram::kMouseZoom;
    }
    // Leaving measure mode has to reset the overlay's drawing mode and release a held mouse grab.
    // On entering, this call would take the mouse away from the zoom just set.
    if (!IsMeasureMode())
        OnOverlayToolCommand();
    update();
}

bool CTopographyProfileView::AreMarkersShown() const {
    return m_strip != nullptr && m_strip->IsChecked(C::kMarker) != 0;
}

int CTopographyProfileView::onCommand(unsigned id, int, QWidget*) {
    const auto command = std::int32_t(id);
    // Delete is kept out of this branch because it acts at once instead of choosing a drawing
    // mode.
    if ((command >= kFirstToolCommand && command <= kLastToolCommand && command != C::kDelete &&
         command != 1027) ||
        command == kSetLineTool) {
        OnOverlayToolCommand();
        return 1;
    }
    switch (command) {
    case C::kDelete:
        OnDelete();
        return 1;
    case C::kLineWidth:
        OnLineWidth();
        return 1;
    case C::kColor:
        OnColor();
        return 1;
    case C::kMarker:
        OnMarkerButton();
        return 1;
    case C::kZoom:
        OnZoomButton();
        return 1;
    case C::kAutoZoom:
        (void)BuildDiagram(true, false);
        update();
        return 1;
    default:
        return 0;
    }
}

void CTopographyProfileView::OnMarkerButton() {
    if (!IsMeasureMode())
        return;
    SetMarkerMode(kMarkerMode);
    if (CDiagramWithText* diagram = Diagram()) {
        diagram->LeftMarkerShown = diagram->RightMarkerShown = 1;
        diagram->KeepLeftMarkerInView();
        // The mouse starts with the left marker, which the call before has brought into view so
        // that it can be reached.
        diagram->MouseMode = CDiagram::kMouseLeftMarker;
    }
    // Sent after the diagram's flags are set, so whoever reads the markers in reply finds the new
    // state.
    NotifyMarkersChanged();
    update();
}

void CTopographyProfileView::OnZoomButton() {
    if (!IsMeasureMode())
        return;
    SetMarkerMode(kZoomMode);
    if (CDiagramWithText* diagram = Diagram()) {
        diagram->LeftMarkerShown = diagram->RightMarkerShown = 0;
        diagram->MouseMode = CDiagram::kMouseZoom;
    }
    NotifyMarkersChanged();
    update();
}

// ---- the overlay's tools ----

CVectorOverlayModel* CTopographyProfileView::MeasurementOverlay() {
    CImageContainer* image = nullptr;
    if (!Links().Objects().GetImageContainer(image) || image == nullptr)
        return nullptr;
    return image->GetMeasurementOverlay();
}

void CTopographyProfileView::OnOverlayToolCommand() {
    CVectorOverlayModel* overlay = MeasurementOverlay();
    if (overlay == nullptr)
        return;
    const bool measure = IsMeasureMode();
    std::optional<std::int32_t> checked;
    if (m_strip != nullptr) {
        // Any member's command names the group. A result of 0 means that no button is down, and
        // `checked` then stays empty, as it does without a strip.
        const std::int32_t down = m_strip->GetCheckedInGroup(C::kZoom);
        if (down != 0)
            checked = down;
    }
    const OverlayToolMode tool = OverlayModeForCommand(checked, measure);
    overlay->SetDrawingMode(tool.mode, tool.cancel);
    if (!measure) {
        // The grab must end here: outside measure mode RouteToOverlay turns mouse events away, so
        // none of them would lead to SyncOverlayState and its release.
        if (m_captured) {
            releaseMouse();
            m_captured = false;
        }
        update();
        return;
    }
    if (CDiagramWithText* diagram = Diagram()) {
        // The diagram gives up the mouse to the overlay's tool; OnZoomButton and OnMarkerButton
        // hand it back. The markers stay visible only while their button is down.
        diagram->MouseMode = CDiagram::kMouseNone;
        diagram->LeftMarkerShown = diagram->RightMarkerShown = AreMarkersShown() ? 1 : 0;
    }
    SyncOverlayState();
}

bool CTopographyProfileView::IsToolActive() {
    // A true result also promises that an overlay exists, and RouteToOverlay uses the pointer on
    // that promise.
    if (m_strip == nullptr || MeasurementOverlay() == nullptr)
        return false;
    return m_strip->IsChecked(C::kZoom) == 0 && m_strip->IsChecked(C::kMarker) == 0;
}

void CTopographyProfileView::OnDelete() {
    CVectorOverlayModel* overlay = MeasurementOverlay();
    if (overlay == nullptr)
        return;
    (void)overlay->RemoveElement(-1);
    SyncOverlayState();
}

void CTopographyProfileView::OnLineWidth() {
    CVectorOverlayModel* overlay = MeasurementOverlay();
    if (overlay == nullptr || m_strip == nullptr)
        return;
    const int index = m_strip->GetPopupSelectedIndex(C::kLineWidth);
    if (index < 0)
        return;
    // Widths start at 1 and popup indexes at 0, so the item with index 3 sets width 4. The stored
    // setting keeps the index.
    overlay->SetLineWidth(index + 1, false);
    SyncOverlayState();
    (void)ProfileMeasureSettings::StoreLineWidthIndex(index);
}

void CTopographyProfileView::OnColor() {
    CVectorOverlayModel* overlay = MeasurementOverlay();
    if (overlay == nullptr || m_strip == nullptr)
        return;
    const std::int32_t color = m_strip->GetPopupSelectedValue(C::kColor);
    if (color < 0)
        return;
    overlay->SetColor(OverlayColor(color), false);
    SyncOverlayState();
    (void)ProfileMeasureSettings::StoreColor(color);
}

void CTopographyProfileView::SyncOverlayState() {
    CVectorOverlayModel* overlay = MeasurementOverlay();
    // If the mapping fails, the grab, the strip and the picture stay as they are.
    if (overlay == nullptr || !PrepareMeasureOverlay(nullptr))
        return;
    if (overlay->ReadFlag(OverlayFlag::kCaptureRequest, false)) {
        // m_captured pairs each grab with one release however often this runs. Qt lets only
        // visible widgets grab the mouse.
        if (!m_captured && isVisible()) {
            grabMouse();
            m_captured = true;
        }
    } else if (m_captured) {
        releaseMouse();
        m_captured = false;
    }
    // This relies on `true` resetting the flag as it is read: OnOverlayToolCommand calls this
    // method again, and a flag still set would recurse without end.
    if (overlay->ReadFlag(OverlayFlag::kFinishedElement, true) && m_strip != nullptr) {
        // After every element the strip goes back to selection.
        (void)m_strip->SetCheck(C::kSelection, true);
        OnOverlayToolCommand();
        // The nested call has already updated the line width and repainted.
        return;
    }
    const std::int32_t selected = overlay->GetIndexOfCurrentElement();
    // While an element is selected the popup shows that element's width, otherwise the overlay's
    // own. A width of 3 selects index 2, and -1 leaves the popup alone.
    const std::int32_t width = overlay->DrawingMode() == OverlayMode::kSelect && selected >= 0
                                   ? overlay->GetElementLineWidth(selected)
                                   : overlay->GetLineWidth();
    if (width != -1 && m_strip != nullptr)
        (void)m_strip->SelectPopupItemByIndex(C::kLineWidth, width - 1);
    // Paints at once instead of queueing an update, so the overlay keeps up with the mouse.
    repaint();
}

// ---- the overlay over the plot ----

QRect CTopographyProfileView::MeasureHeaderOnScreen(const QRect& area) {
    QRect header = area;
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter painter(&scratch);
    // On failure the header gets height 0. Its bottom is then one above the area's top, so a
    // caller that continues at bottom + 1 keeps the full area.
    if (!DrawHeader(painter, header, true, -1.0, true))
        return QRect(area.topLeft(), QSize(area.width(), 0));
    return header;
}

bool CTopographyProfileView::PrepareMeasureOverlay(const QRect* given) {
    CDiagramWithText* diagram = Diagram();
    CVectorOverlayModel* overlay = MeasurementOverlay();
    if (diagram == nullptr || overlay == nullptr)
        return false;
    QRect area;
    // With a given area the diagram's scales are used as they stand. Without one the screen layout
    // is rebuilt step by step, scales, footer and marker table, because mouse positions only fit
    // if the plot lies where it was painted.
    if (given != nullptr) {
        area = *given;
    } else {
        area = DiagramPaneArea();
        diagram->SetFontScale(-1.0);
        diagram->SetLineScale(-1.0);
        (void)BuildRoughnessFooter();
        if (AreMarkersShown())
            area.setTop(MeasureHeaderOnScreen(area).bottom() + 1);
    }
    if (area.isEmpty())
        return false;
    ChartRect plot;
    {
        // Laying out the plot needs a painter for text sizes, but nothing is to appear on the
        // pane.
        QImage scratch(1, 1, QImage::Format_RGB32);
        QPainter painter(&scratch);
        if (!diagram->LayoutPlot(painter, ChartRect::FromQRect(area), plot, true))
            return false;
    }
    if (!diagram->XAxis || !diagram->YAxis)
        return false;
    // The overlay's coordinates come from the displayed axis ranges, so after a zoom the same
    // element maps to another place on the pane. That is why the transform is renewed before each
    // use and not kept.
    const std::optional<LogicalRect> logical =
        ProfileOverlayLogicalRect(Displayed(*diagram->XAxis), Displayed(*diagram->YAxis));
    if (!logical)
        return false;
    const OverlayRect image{std::int32_t(logical->left), std::int32_t(logical->top),
                            std::int32_t(logical->right), std::int32_t(logical->bottom)};
    const OverlayRect window{plot.left, plot.top, plot.right, plot.bottom};
    if (!overlay->SetViewTransform(image, window, 1.0, 1.0))
        return false;
    overlay->SetPixelSize(kProfileOverlayPixelSize, kProfileOverlayPixelSize);
    return true;
}

void CTopographyProfileView::DrawOverlay(QPainter& painter, const QRect& area,
                                         std::int32_t textSize, const char* face) {
    CVectorOverlayModel* overlay = MeasurementOverlay();
    if (overlay == nullptr || !PrepareMeasureOverlay(&area))
        return;
    overlay->SetLabelFontSize(textSize, true);
    if (face != nullptr)
        (void)overlay->SetLabelFontName(face, true);
    painter.save();
    // Intersecting keeps a clip the caller has set and stops elements from running over the marker
    // table or the strip.
    painter.setClipRect(area, Qt::IntersectClip);
    QtOverlayPainter surface(painter);
    (void)overlay->Draw(surface);
    painter.restore();
    if (face != nullptr)
        (void)overlay->SetLabelFontName("", true);
}

void CTopographyProfileView::DrawOverDiagram(QPainter& painter, const QRect& area) {
    // Without a face name the labels keep the overlay's font.
    if (IsMeasureMode())
        DrawOverlay(painter, area, kScreenOverlayTextSize, nullptr);
}

// ---- the markers ----

bool CTopographyProfileView::DrawHeader(QPainter& painter, QRect& r, bool measureOnly,
                                        double fontScale, bool quiet) {
    if (Diagram() == nullptr && !BuildDiagram(true, true))
        return false;
    const std::optional<MarkerPositions> x = GetMarkerPositions();
    // Fetched again here because the calls above can build the diagram.
    CDiagramWithText* diagram = Diagram();
    if (!x || diagram == nullptr || diagram->YData.empty() || !diagram->YData[0])
        return ReportChartError(ChartError::kNoAccessToData, quiet);
    const CDiagramData& y = *diagram->YData[0];
    // A marker is an index into the data: the same index reads its position from the x data and
    // its value from the y data.
    const MarkerTableTexts texts = MakeMarkerTableTexts(
        x->left, x->right, y.GetValue(diagram->LeftMarker), y.GetValue(diagram->RightMarker));
    FramedCellTable table;
    for (const auto& row : texts.cells)
        table.cells.emplace_back(row.begin(), row.end());
    // The columns are sized by the very texts they show.
    table.measure = table.cells;
    table.font = MarkerTableFont(fontScale);
    const QRect taken = MeasureFramedCellTable(table, r);
    if (!measureOnly && !DrawFramedCellTable(painter, table, r))
        return ReportChartError(ChartError::kOutOfDrawingResources, quiet);
    // Only measuring narrows the rectangle to the table; drawing keeps the width given. Either way
    // the bottom moves to the table's end, where the diagram can begin.
    if (measureOnly)
        r.setRight(taken.right());
    r.setBottom(taken.bottom());
    return true;
}

std::optional<CTopographyProfileView::MarkerPositions>
CTopographyProfileView::GetMarkerPositions() {
    if (Diagram() == nullptr && !BuildDiagram(true, true))
        return std::nullopt;
    CDiagramWithText* diagram = Diagram();
    if (diagram == nullptr || diagram->XData.empty() || !diagram->XData[0])
        return std::nullopt;
    const CDiagramData& x = *diagram->XData[0];
    // The positions are filled in even while the markers are hidden, so a caller must look at the
    // first member before showing them.
    return MarkerPositions{AreMarkersShown(), x.GetValue(diagram->LeftMarker),
                           x.GetValue(diagram->RightMarker)};
}

// ---- the mouse ----

bool CTopographyProfileView::RouteToOverlay(QMouseEvent* e) {
    if (!IsMeasureMode() || !IsToolActive())
        return false;
    CVectorOverlayModel* overlay = MeasurementOverlay();
    // The event still counts as handled, so a failed mapping does not let a drawing gesture reach
    // the diagram as a zoom.
    if (!PrepareMeasureOverlay(nullptr))
        return true;
    const QPoint at = e->position().toPoint();
    switch (e->type()) {
    case QEvent::MouseButtonPress:
        if (e->button() == Qt::LeftButton)
            (void)overlay->OnButtonDown(at.x(), at.y());
        else if (e->button() == Qt::RightButton)
            (void)overlay->OnRightButtonDown(at.x(), at.y());
        break;
    case QEvent::MouseButtonDblClick:
        if (e->button() == Qt::LeftButton)
            (void)overlay->OnDoubleClick(at.x(), at.y());
        break;
    case QEvent::MouseButtonRelease:
        if (e->button() == Qt::LeftButton)
            (void)overlay->OnButtonUp(at.x(), at.y());
        break;
    case QEvent::MouseMove:
        // A move event names no button of its own, so the buttons held down tell dragging from
        // mere hovering.
        if ((e->buttons() & Qt::LeftButton) != 0)
            (void)overlay->OnDrag(at.x(), at.y());
        else
            (void)overlay->OnTrack(at.x(), at.y());
        break;
    default:
        return true;
    }
    // Each event may have changed the overlay's capture request or finished an element, so the
    // pane follows at once.
    SyncOverlayState();
    return true;
}

void CTopographyProfileView::mousePressEvent(QMouseEvent* e) {
    // An active tool gets the event first. Outside measure mode it is dropped, so the base class
    // sees the mouse only while zooming or moving markers; the other mouse handlers keep the same
    // order.
    if (RouteToOverlay(e) || !IsMeasureMode())
        return;
    CTopographyDiagramView::mousePressEvent(e);
}

void CTopographyProfileView::mouseDoubleClickEvent(QMouseEvent* e) {
    if (RouteToOverlay(e) || !IsMeasureMode())
        return;
    CTopographyDiagramView::mouseDoubleClickEvent(e);
}

void CTopographyProfileView::mouseMoveEvent(QMouseEvent* e) {
    if (RouteToOverlay(e) || !IsMeasureMode())
        return;
    CTopographyDiagramView::mouseMoveEvent(e);
}

void CTopographyProfileView::mouseReleaseEvent(QMouseEvent* e) {
    if (RouteToOverlay(e) || !IsMeasureMode())
        return;
    CTopographyDiagramView::mouseReleaseEvent(e);
}

} // namespace ostra
