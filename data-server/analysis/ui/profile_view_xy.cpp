// The profile display's image pane: the line, its marks and its mouse editing.
#include <data-server/analysis/ui/profile_view_xy.h>

#include <data-server/analysis/profile_extract.h>
#include <data-server/analysis/profile_in_image.h>
#include <data-server/analysis/profile_links.h>
#include <data-server/analysis/ui/recording_view_profile.h>
#include <data-server/display/render/image_painter.h>
#include <data-server/overlay/vector_overlay_model.h>
#include <data-server/panels/bars/axis_ratio_dialog_bars.h>
#include <data-server/panels/bars/profile_dialog_bar.h>
#include <data-server/recording/recording_window_manager.h>
#include <data-server/views/painter_display_kind.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <QMouseEvent>

namespace ostra {

namespace {

// Paints the image pane with the profile line and its marks, and turns mouse drawing into line
// changes for the display. The line is read back from the image's vector overlay by GetLineKnots
// whenever it is needed; the pane itself keeps just the marker state. Each paint or print locks
// the document, sets the display kind, adds the marks to the temporary overlay, lets the base view
// draw and then empties that overlay. The mouse handlers let the base view edit the overlay first
// and notify the display afterwards.
constexpr std::int32_t kProfileViewXyProfileWord = 0x0080;
constexpr std::int32_t kProfileViewXySectionProfileWord = 0x2081;
// Red sits in the lowest byte, the reverse of Qt's 0xRRGGBB order.
constexpr std::uint32_t kMarker1Colour = 0x0000FF; // red
constexpr std::uint32_t kMarker2Colour = 0xFF0000; // blue
constexpr double kMarkerRadius = 6;

IntPoint ProfileViewXyPointOf(const QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    return {p.x(), p.y()};
}

} // namespace

CProfileViewXY::CProfileViewXY(CRecordingViewProfile* display)
    : CRecordingViewXY(RecordingWindowType::kXy, display), m_display(display) {}

void CProfileViewXY::ApplyDisplayKind() {
    const bool section = ReadProfileImage(Links()).verticalSection;
    (void)Links().DisplayKind().SetPreset(DisplayKindPresetOfWord(
        section ? kProfileViewXySectionProfileWord : kProfileViewXyProfileWord));
}

void CProfileViewXY::OnInitialUpdate() {
    CRecordingViewXY::OnInitialUpdate();
    ApplyDisplayKind();
    Links().Overlay().ShowOverlays(true);
}

void CProfileViewXY::RefreshDisplayState() {
    CRecordingViewXY::RefreshDisplayState();
    ApplyDisplayKind();
    Links().Overlay().ShowOverlays(true);
}

bool CProfileViewXY::SelectTile(std::uint32_t) {
    // The one tile shows the profile kind, whichever kind another view left in the painter.
    ApplyDisplayKind();
    ApplyDisplayIndices();
    return true;
}

void CProfileViewXY::SetMarkers(bool shown1, bool shown2, double distance1, double distance2) {
    m_marks = {shown1, shown2, distance1, distance2};
    update();
    // repaint draws before SetMarkers returns, so the circles follow a marker while it is dragged
    // in the diagram.
    repaint();
}

std::optional<ProfileLine> CProfileViewXY::GetLineKnots() {
    // Set first, since another view may have left its own kind in the painter that is asked for
    // the overlay model below.
    ApplyDisplayKind();
    CImagePainter* painter = Links().Painter();
    CVectorOverlayModel* model =
        painter ? painter->GetOverlayModel(Links().GetImageContainer(), false) : nullptr;
    if (!model || model->GetNumberElements() < 1)
        return std::nullopt;
    ProfileLine line;
    line.kind = model->GetElementType(0);
    OverlayPoint knot;
    // The first knot that cannot be read ends the list, so an element may come back with no knots
    // or just one. AddProfileMarks checks the count before knots 0 and 1 are used.
    for (std::int32_t k = 0; model->GetKnot(0, k, knot); ++k)
        line.knots.push_back(knot);
    return line;
}

bool CProfileViewXY::IsDiagramInImage() const {
    // Links() is not const, hence the cast; nothing is modified here.
    const CProfileDialogBar* bar = const_cast<CProfileViewXY*>(this)->Links().Refs().profileBar;
    return bar && bar->IsDiagramInImage() != 0;
}

// ---- the overlay ----

bool CProfileViewXY::UpdateOverlayState() {
    UpdateCapture();
    if (m_display)
        m_display->OnOverlayChanged();
    // Without the in-image diagram it is enough to redraw what the overlay changed.
    if (!IsDiagramInImage())
        return InvalidateOverlayChanges();
    // The in-image diagram follows the line over the whole image.
    OverlayRect changed;
    (void)Links().Overlay().GetUpdateRect(changed, true);
    // The rectangle just fetched is not used, because the whole pane is redrawn.
    update();
    repaint();
    return true;
}

// ---- the marks ----

void CProfileViewXY::AddProfileMarks() {
    CViewDocumentLinks& links = Links();
    // The helpers below build on these checks: AddInImageDiagram reads the profile bar's colour
    // without testing the pointer again.
    if (!links.GetImageContainer() || !links.Refs().profileBar || !links.Refs().channelsBar)
        return;
    const std::optional<ProfileLine> line = GetLineKnots();
    if (!line)
        return;
    const ProfileImage image = ReadProfileImage(links);
    if (!HasUsableVoxelSizes(image))
        return;
    // Both helpers index knots 0 and 1 of a straight line, so the two knots must exist and must
    // not form a degenerate line. Other kinds pass this test and are handled through their
    // extracted path.
    if (IsStraightProfileKind(line->kind) &&
        (line->knots.size() < 2 || IsDegenerateStraightLine(line->knots[0], line->knots[1])))
        return;
    if (m_marks.shown1 || m_marks.shown2)
        AddMarkerCircles(*line, image);
    if (IsDiagramInImage() && IsStraightProfileKind(line->kind))
        AddInImageDiagram(*line, image);
}

void CProfileViewXY::AddMarkerCircles(const ProfileLine& line, const ProfileImage& image) {
    CViewDocumentLinks& links = Links();
    const CProfileDialogBar* bar = links.Refs().profileBar;
    const std::int32_t width = bar ? bar->GetLineWidth() : 1;
    // An entry stays empty when its distance yields no point on the line, and the drawing loop
    // skips it.
    std::optional<MarkerPoint> at[2];
    const double distances[2] = {m_marks.distance1, m_marks.distance2};
    if (IsStraightProfileKind(line.kind)) {
        for (int i = 0; i < 2; ++i)
            at[i] = StraightMarkerPoint(line.knots[0], line.knots[1], image, distances[i]);
    } else {
        // The ends of a line that is not straight do not say where a distance falls, so the sample
        // positions along the path are extracted first. If that fails, neither circle is drawn.
        const std::optional<PathSamplePositions> samples =
            ExtractPathSamplePositions(links.GetImageContainer(), line, image);
        if (!samples)
            return;
        for (int i = 0; i < 2; ++i)
            at[i] = PathMarkerPoint({samples->xs, samples->ys, samples->zs, samples->step}, image,
                                    distances[i]);
    }
    const bool shown[2] = {m_marks.shown1, m_marks.shown2};
    const std::uint32_t colours[2] = {kMarker1Colour, kMarker2Colour};
    for (int i = 0; i < 2; ++i) {
        if (!shown[i] || !at[i])
            continue;
        // A circle is given by its centre and a point on its rim: a marker at (100, 50) becomes
        // (100, 50) and (106, 50), a radius of 6.
        const OverlayPoint circle[2] = {{double(at[i]->x), double(at[i]->y)},
                                        {at[i]->x + kMarkerRadius, double(at[i]->y)}};
        (void)links.Regions().AddElement(OverlayMode::kCircle, 2, circle, width, colours[i]);
    }
}

void CProfileViewXY::AddInImageDiagram(const ProfileLine& line, const ProfileImage& image) {
    CViewDocumentLinks& links = Links();
    const ShownProfiles profiles = ComputeShownProfiles(links, line, image);
    InImageDiagramInput in;
    in.image = image;
    // Without this bar in.aspect keeps its default.
    if (const CAspectRatioDialogBarXZ* aspect = links.Refs().aspectXzBar)
        in.aspect = aspect->GetRatio();
    in.k0 = line.knots[0];
    in.k1 = line.knots[1];
    for (const ProfileCurve& curve : profiles.curves)
        in.channels.push_back({curve.values, curve.colour});
    in.frameColour = links.Refs().profileBar->GetProfileColor();
    const InImageDiagram diagram = ComputeInImageDiagram(in);
    IPainterRegions& regions = links.Regions();
    for (const InImagePolyline& curve : diagram.curves)
        (void)regions.AddElement(OverlayMode::kOpenPolyline,
                                 static_cast<std::int32_t>(curve.points.size()),
                                 curve.points.data(), 1, curve.colour);
    if (!diagram.frame.empty())
        (void)regions.AddElement(OverlayMode::kOpenPolyline,
                                 static_cast<std::int32_t>(diagram.frame.size()),
                                 diagram.frame.data(), 1, diagram.frameColour);
}

// ---- drawing ----

void CProfileViewXY::OnDraw(QPainter& painter) {
    LockDocument();
    ApplyDisplayKind();
    Links().Overlay().ShowOverlays(true);
    AddProfileMarks();
    // The xy view draws the temporary overlay with the image and clears it after.
    CRecordingViewXY::OnDraw(painter);
    Links().Regions().RemoveAll();
    UnlockDocument();
}

bool CProfileViewXY::DrawIntoDC(QPainter& painter, const QRect& rect) {
    LockDocument();
    ApplyDisplayKind();
    Links().Overlay().ShowOverlays(true);
    AddProfileMarks();
    const bool drawn = CRecordingViewXY::DrawIntoDC(painter, rect);
    // Emptied after each drawing, since every paint adds its own marks; otherwise the old circles
    // and curves would show beside the new ones.
    Links().Regions().RemoveAll();
    UnlockDocument();
    return drawn;
}

bool CProfileViewXY::PrintTile(QPainter& painter, std::int32_t tile, const QPoint& origin,
                               double scaleX, double scaleY) {
    // Tested before the lock is taken, so this early return needs no unlock.
    if (tile != 0)
        return false;
    LockDocument();
    ApplyDisplayKind();
    AddProfileMarks();
    const bool drawn = CRecordingViewXY::PrintTile(painter, tile, origin, scaleX, scaleY);
    Links().Regions().RemoveAll();
    UnlockDocument();
    return drawn;
}

// ---- the mouse ----

bool CProfileViewXY::InImageRect(const QPoint& point) const {
    return TileAt(point).has_value();
}

void CProfileViewXY::mousePressEvent(QMouseEvent* e) {
    // The base view handles the press first, so the element count below includes an element that
    // this press has just started.
    CRecordingViewXY::mousePressEvent(e);
    if (GetMouseMode() != MouseMode::kProfileTools || e->button() != Qt::LeftButton ||
        !InImageRect(e->position().toPoint()))
        return;
    CImagePainter* painter = Links().Painter();
    CVectorOverlayModel* model =
        painter ? painter->GetOverlayModel(Links().GetImageContainer(), false) : nullptr;
    // There is one line: a press that started a second element starts it alone.
    if (!model || model->GetNumberElements() < 2 || !PrepareOverlayForTile(0))
        return;
    // The second element is finished, everything is removed, and the same press is played again.
    // The overlay goes from two elements to none, and the new line starts as element 0 at the
    // point where the mouse went down.
    IPainterOverlay& overlay = Links().Overlay();
    (void)overlay.FinishElement(ProfileViewXyPointOf(e));
    overlay.RemoveAll();
    (void)overlay.OnButtonDown(ProfileViewXyPointOf(e));
    (void)UpdateOverlayState();
}

void CProfileViewXY::mouseReleaseEvent(QMouseEvent* e) {
    CRecordingViewXY::mouseReleaseEvent(e);
    // There is no test for the image here: a line drawn beyond its edge still ends with a
    // notification when the button is let go.
    if (GetMouseMode() != MouseMode::kProfileTools || e->button() != Qt::LeftButton)
        return;
    if (m_display)
        m_display->PostProfileCommand(RecordingViewProfileCommand::kLineChanged);
}

void CProfileViewXY::mouseMoveEvent(QMouseEvent* e) {
    CRecordingViewXY::mouseMoveEvent(e);
    if (GetMouseMode() != MouseMode::kProfileTools || !InImageRect(e->position().toPoint()))
        return;
    // Sent directly, in contrast to the release, so the command is handled before the next mouse
    // event arrives.
    if (m_display)
        (void)m_display->OnCommand(RecordingViewProfileCommand::kLineChanged, 0);
}

} // namespace ostra
