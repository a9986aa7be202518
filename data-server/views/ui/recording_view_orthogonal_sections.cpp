// The orthogonal-sections view.
#include <data-server/views/ui/recording_view_orthogonal_sections.h>

#include <data-server/core/error_report.h>
#include <data-server/display/analysis/straight_profiles.h>
#include <data-server/display/render/image_painter.h>
#include <data-server/display/render/painter_channel_colors.h>
#include <data-server/display/render/ui/qt_painter_device.h>
#include <data-server/panels/bars/ortho_dialog_bar.h>
#include <data-server/panels/bars/slice_dialog_bar.h>
#include <data-server/recording/image_container.h>
#include <data-server/views/ui/recording_view_factory.h>
#include <data-server/views/ui/view_cursor_shapes.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <utility>

namespace ostra {

namespace {

constexpr double kMicrometresPerMetre = 1.0e6;
// Each section paints over the ones before it wherever their framed rectangles meet, so the frame
// of the YZ section ends up on top. DrawSections stops at the first section that fails, so this
// order also settles which sections a partly drawn view shows.
constexpr std::array<OrthoSection, 3> kDrawOrder{OrthoSection::kXz, OrthoSection::kXy,
                                                 OrthoSection::kYz};
// HitTestSections takes the first rectangle in this order that contains the point, so the XY
// section wins where rectangles meet.
constexpr std::array<OrthoSection, 3> kHitOrder{OrthoSection::kXy, OrthoSection::kXz,
                                                OrthoSection::kYz};

// Red is in the lowest byte, green in the next and blue in the third; the top byte is ignored. For
// example 0x000080FF gives red 255, green 128, blue 0.
QColor FromColorRef(std::uint32_t c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

} // namespace

void RegisterOrthogonalSectionsView() {
    CRecordingViewFactory::Instance().Register(
        CRecordingViewOrthogonalSections::kWindowType,
        [](std::int32_t type, QWidget* parent) -> CRecordingView* {
            return new CRecordingViewOrthogonalSections(type, parent);
        });
}

// The six position controls share one handler, which tells them apart by the id it is passed. The
// handlers are member pointers, so a new command needs a row here, or OnCommand hands it to the
// base class.
const CRecordingViewOrthogonalSections::Command CRecordingViewOrthogonalSections::kCommands[] = {
    {OrthoViewCommand::kXSlider, &CRecordingViewOrthogonalSections::OnBarPosition},
    {OrthoViewCommand::kYSlider, &CRecordingViewOrthogonalSections::OnBarPosition},
    {OrthoViewCommand::kZSlider, &CRecordingViewOrthogonalSections::OnBarPosition},
    {OrthoViewCommand::kXField, &CRecordingViewOrthogonalSections::OnBarPosition},
    {OrthoViewCommand::kYField, &CRecordingViewOrthogonalSections::OnBarPosition},
    {OrthoViewCommand::kZField, &CRecordingViewOrthogonalSections::OnBarPosition},
    {OrthoViewCommand::kSelectPoint, &CRecordingViewOrthogonalSections::OnSelectPoint},
    {OrthoViewCommand::kDistanceMode, &CRecordingViewOrthogonalSections::OnDistanceMode},
    {OrthoViewCommand::kMarkStart, &CRecordingViewOrthogonalSections::OnMarkStart},
};

CRecordingViewOrthogonalSections::CRecordingViewOrthogonalSections(std::int32_t windowType,
                                                                   QWidget* parent)
    : CRecordingViewWithZoom(windowType, parent) {}

// The first row with the id wins and the notification code is not looked at. The command counts as
// handled even when its handler finds nothing to do, for instance because there is no bar.
bool CRecordingViewOrthogonalSections::OnCommand(std::int32_t id, std::int32_t notification) {
    for (const Command& command : kCommands) {
        if (command.id == id) {
            (this->*command.handler)(id);
            return true;
        }
    }
    return CRecordingViewWithZoom::OnCommand(id, notification);
}

// ---- the section point -------------------------------------------------------------------------

VolumeSize CRecordingViewOrthogonalSections::Volume() const {
    // The cast is there because ImageInfo() cannot be called through the const links; the sizes
    // are only read. Samples are x, lines y and planes z, the same axes as in m_point.
    const IViewImageInfo& info = const_cast<CViewDocumentLinks&>(Links()).ImageInfo();
    return {info.GetSamples(), info.GetLines(), info.GetPlanes()};
}

// A result of 0 stands for "nothing to measure" (no start marked, no container, or a failed
// measurement) as well as for a start that lies on the point.
double CRecordingViewOrthogonalSections::DistanceMicrometres() {
    CImageContainer* container = Links().GetImageContainer();
    double metres = 0.0;
    if (!m_startSet || !container ||
        !MeasurePointDistance(metres, m_start.x, m_start.y, m_start.z, m_point.x, m_point.y,
                              m_point.z, container, true))
        return 0.0;
    // The measurement comes in metres: 2.5e-6 becomes 2.5 for the bar.
    return metres * kMicrometresPerMetre;
}

void CRecordingViewOrthogonalSections::WritePointToBar() {
    if (COrthoDialogBar* bar = Links().Refs().orthoBar) {
        // One notice for the axes that changed.
        bar->SetPoint(m_point.x, m_point.y, m_point.z);
        bar->SetDistance(DistanceMicrometres());
    }
}

// RefreshDisplayState reads the point back from the format, so a move that skipped this step would
// be undone by the next refresh.
void CRecordingViewOrthogonalSections::WritePointToFormat() {
    if (CImagePainter* painter = Links().Painter()) {
        CDisplayFormat& format = painter->GetFormat();
        format.m_pointX = m_point.x;
        format.m_pointY = m_point.y;
        format.m_pointZ = m_point.z;
    }
}

// The start alone is not enough: it stays marked after distance mode is switched off, and then no
// line is shown.
bool CRecordingViewOrthogonalSections::ShowsDistanceLine() const {
    const COrthoDialogBar* bar = Links().Refs().orthoBar;
    return m_startSet && bar && bar->IsDistanceMode();
}

// Sorts the sections for the coming move. One whose plane changes is rendered anew, one whose
// plane stays keeps its picture, and where possible only the pixels under its crossing lines are
// repainted. It compares m_point with `to`, so it must run before m_point changes.
void CRecordingViewOrthogonalSections::KeepPicturesOfMove(const VolumePoint& to) {
    CImagePainter* painter = Links().Painter();
    // The distance line crosses the section: a section that shows it is drawn whole.
    const bool distance = ShowsDistanceLine();
    for (std::size_t i = 0; i < kOrthoSectionStyles.size(); ++i) {
        const OrthoSection section = kOrthoSectionStyles[i].section;
        m_keptPictures[i] = false;
        m_keptLineStrips[i] = QRegion();
        m_planeMoved[i] = !SectionKeptByMove(section, m_point, to);
        // Leaving here keeps the picture mark false and the strips empty, which RedrawNow and
        // DrawSection take as "draw the whole section".
        if (!painter || m_planeMoved[i])
            continue;
        // The section's word has to be in the format before the painter is asked for its surface;
        // DrawSection follows the same order when it marks that surface valid.
        SelectSection(section);
        const CDisplaySurface* surface = painter->GetSurface(true);
        m_keptPictures[i] = surface && surface->IsValid();
        QPoint from;
        QPoint moved;
        // Strips need a picture to copy from and both crossings mapped. Without them a kept
        // section is still repainted whole, from its kept picture if there is one.
        if (!m_keptPictures[i] || distance || !PointInSection(section, m_point, from) ||
            !PointInSection(section, to, moved))
            continue;
        const QRect rect = ToQRect(m_layout.Of(section));
        // The old lines have to be covered with picture again and the new ones need fresh picture
        // beneath them. A crossing that goes from (40, 30) to (55, 30) yields row 30 once and
        // columns 40 and 55, because the region merges the repeated row. Parts outside the section
        // are cut off.
        for (const QPoint& crossing : {from, moved}) {
            m_keptLineStrips[i] += QRect(rect.left(), crossing.y(), rect.width(), 1) & rect;
            m_keptLineStrips[i] += QRect(crossing.x(), rect.top(), 1, rect.height()) & rect;
        }
    }
    // The section choice lives in the shared display format, so methods that walk through the
    // sections put XY back before they finish.
    SelectSection(OrthoSection::kXy);
}

// The route for moves from the bar and the mouse. The point is limited to the volume first, so
// that format, bar and indices all receive the same voxel, and the kept pictures are worked out
// while m_point still holds the old one.
void CRecordingViewOrthogonalSections::ApplySectionPoint(const VolumePoint& point) {
    const VolumePoint to = ClampToVolume(point.x, point.y, point.z, Volume());
    KeepPicturesOfMove(to);
    m_point = to;
    WritePointToFormat();
    WritePointToBar();
    // The indices and the status read-out; the window is drawn at once. Setting the indices
    // marks every picture stale, though a section whose plane stays shows the same samples.
    m_movingPoint = true;
    // The arguments run from time down to column, so the point goes in as z, y, x. m_movingPoint
    // is set around this call so that RedrawNow and DrawSection take their short paths.
    State().SetPosition(0, m_time, m_point.z, m_point.y, m_point.x);
    m_movingPoint = false;
    // The marks hold for this one move only. A picture mark left behind would make a later paint
    // declare a stale surface valid, since DrawSection acts on it outside a move too.
    m_keptPictures.fill(false);
    m_keptLineStrips.fill(QRegion());
    m_planeMoved.fill(false);
}

// Outside a move the base class redraws as usual; during one, just the region that the move has
// changed is painted.
void CRecordingViewOrthogonalSections::RedrawNow() {
    if (!m_movingPoint) {
        CRecordingViewWithZoom::RedrawNow();
        return;
    }
    // The sections drawn anew with their frames; of a kept section only its lines' strips.
    QRegion framed;
    // Empty strips mean the section is painted whole, together with its frame, which lies
    // kOrthoFrame pixels outside its rectangle.
    for (std::size_t i = 0; i < kOrthoSectionStyles.size(); ++i)
        framed += m_keptLineStrips[i].isEmpty()
                      ? ToQRect(m_layout.Of(kOrthoSectionStyles[i].section))
                            .adjusted(-kOrthoFrame, -kOrthoFrame, kOrthoFrame, kOrthoFrame)
                      : m_keptLineStrips[i];
    // repaint() paints before it returns, while the marks of the move still stand. With update()
    // the paint would come after ApplySectionPoint had cleared them, and the sections would be
    // drawn the ordinary way.
    repaint(framed);
}

void CRecordingViewOrthogonalSections::SetPosition(std::int32_t channel, std::int32_t time,
                                                   std::int32_t plane, std::int32_t line,
                                                   std::int32_t column) {
    // The base class goes first and the indices are read back afterwards, so the point follows
    // what the indices really hold and not the raw arguments. It is then limited to the volume and
    // passed on to the format and the bar.
    CRecordingViewWithZoom::SetPosition(channel, time, plane, line, column);
    IPainterIndices& indices = Links().Indices();
    m_time = indices.GetTimeIndex();
    m_point = ClampToVolume(indices.GetColumnIndex(), indices.GetLineIndex(),
                            indices.GetPlaneIndex(), Volume());
    WritePointToFormat();
    WritePointToBar();
}

void CRecordingViewOrthogonalSections::OnBarPosition(std::int32_t id) {
    const COrthoDialogBar* bar = Links().Refs().orthoBar;
    if (!bar)
        return;
    // Bar values are 1-based: a field of 0 is limited to the first voxel, never wrapped.
    VolumePoint point = m_point;
    // Only the axis of the control that changed is read from the bar; the other two stay as they
    // are in m_point. A field showing 12 gives voxel 11. The default case serves the z slider and
    // z field, the only other ids the command table sends here.
    switch (id) {
    case OrthoViewCommand::kXSlider:
    case OrthoViewCommand::kXField:
        point.x = bar->X().value - 1;
        break;
    case OrthoViewCommand::kYSlider:
    case OrthoViewCommand::kYField:
        point.y = bar->Y().value - 1;
        break;
    default:
        point.z = bar->Z().value - 1;
        break;
    }
    // The limited point is also written back to the bar, so a value beyond the volume is replaced
    // there by the voxel really shown.
    ApplySectionPoint(point);
}

void CRecordingViewOrthogonalSections::OnSelectPoint(std::int32_t) {
    SetMouseMode(MouseMode::kOrthoPoint);
}

void CRecordingViewOrthogonalSections::OnDistanceMode(std::int32_t) {
    const COrthoDialogBar* bar = Links().Refs().orthoBar;
    // Switching the mode on without a start takes the current point, so the distance begins at 0.
    // A start marked earlier is kept, even across switching the mode off and on again.
    if (bar && bar->IsDistanceMode() && !m_startSet)
        OnMarkStart(OrthoViewCommand::kMarkStart);
    WritePointToBar();
    // The distance line can cross any part of a section, so the whole client area is redrawn and
    // not just strips.
    InvalidateClient(true);
}

// The start becomes a copy of the current point, so the distance falls to 0 and grows again as the
// point moves away.
void CRecordingViewOrthogonalSections::OnMarkStart(std::int32_t) {
    m_start = m_point;
    m_startSet = true;
    WritePointToBar();
    repaint();
}

// ---- display state ---------------------------------------------------------------------------

void CRecordingViewOrthogonalSections::OnInitialUpdate() {
    CRecordingViewWithZoom::OnInitialUpdate();
    // The set-up runs once. Without a container the flag stays false, so a later call can still do
    // it.
    if (m_initialised || !Links().GetImageContainer())
        return;
    m_initialised = true;
    const VolumeSize size = Volume();
    // The view starts in the middle of the volume: 512 x 400 x 31 voxels give the point (256, 200,
    // 15), and an axis with a single voxel gives 0.
    m_point = ClampToVolume(size.x / 2, size.y / 2, size.z / 2, size);
    IPainterIndices& indices = Links().Indices();
    indices.SetColumnIndex(m_point.x);
    indices.SetLineIndex(m_point.y);
    indices.SetPlaneIndex(m_point.z);
    if (CImagePainter* painter = Links().Painter()) {
        CDisplayFormat& format = painter->GetFormat();
        // A format point of (0, 0, 0) counts as not yet set and receives the middle. Any other
        // stored point is left in place, and RefreshDisplayState later takes m_point from it.
        if (format.m_pointX == 0 && format.m_pointY == 0 && format.m_pointZ == 0) {
            format.m_pointX = m_point.x;
            format.m_pointY = m_point.y;
            format.m_pointZ = m_point.z;
        }
    }
    ClipRect natural;
    if (GetNaturalImageRect(natural))
        SetScrollCentre(RectWidth(natural) / 2, RectHeight(natural) / 2);
    (void)RecalcLayout(true, nullptr);
    // The scroll sizes are read from the image rectangle, so they come after the layout.
    UpdateScrollSizes();
    if (COrthoDialogBar* bar = Links().Refs().orthoBar) {
        // The ranges run from the first to the last voxel index, 0 to 511 for 512 samples, and are
        // set before the point is written to the bar.
        bar->SetXRange(0, static_cast<std::int32_t>(size.x) - 1);
        bar->SetYRange(0, static_cast<std::int32_t>(size.y) - 1);
        bar->SetZRange(0, static_cast<std::int32_t>(size.z) - 1);
    }
    WritePointToBar();
}

void CRecordingViewOrthogonalSections::RefreshDisplayState() {
    CRecordingViewWithZoom::RefreshDisplayState();
    CImagePainter* painter = Links().Painter();
    if (!Links().GetImageContainer() || !painter)
        return;
    const VolumeSize size = Volume();
    const RecordingViewReferences& refs = Links().Refs();
    if (refs.orthoBar) {
        refs.orthoBar->SetXRange(0, static_cast<std::int32_t>(size.x) - 1);
        refs.orthoBar->SetYRange(0, static_cast<std::int32_t>(size.y) - 1);
        refs.orthoBar->SetZRange(0, static_cast<std::int32_t>(size.z) - 1);
    }
    CDisplayFormat& format = painter->GetFormat();
    // The format is the source of the point here, not the indices. It may hold a point from a
    // larger image, so it is limited to the present volume and written straight back.
    m_point = ClampToVolume(format.m_pointX, format.m_pointY, format.m_pointZ, size);
    WritePointToFormat();
    if (refs.orthoBar)
        refs.orthoBar->SetMouseSelection(GetMouseMode() == MouseMode::kOrthoPoint);
    WritePointToBar();
    const std::int32_t times = Links().ImageInfo().GetTimePoints();
    if (refs.sliceBar) {
        // The slice bar counts time points from 1 and m_time from 0: bar value 5 of 10 gives 4.
        // With no time points the range is still 1 to 1 and m_time is 0.
        refs.sliceBar->SetTimeRange(1, std::max(times, 1));
        m_time = std::clamp(refs.sliceBar->GetTimeIndex() - 1, 0, std::max(times - 1, 0));
    }
    // The sections show no overlays; the format's setting comes back when another display
    // takes over.
    if (!m_overlaysHiddenHere) {
        m_overlaysWereHidden = format.m_overlayHidden != 0;
        m_overlaysHiddenHere = true;
    }
    Links().Overlay().ShowOverlays(false);
    Links().Draw().InvalidateSurfaces();
    // The indices receive the limited point and time before the status read-out is refreshed, so
    // that it describes the voxel the sections show.
    IPainterIndices& indices = Links().Indices();
    indices.SetColumnIndex(m_point.x);
    indices.SetLineIndex(m_point.y);
    indices.SetPlaneIndex(m_point.z);
    indices.SetTimeIndex(m_time);
    State().RefreshStatus();
    (void)SyncZoomWithBar();
    State().OnChannelColorsChanged();
    (void)RecalcLayout(false, nullptr);
    UpdateScrollSizes();
}

// The no-mode, tools, profile and crop modes are replaced by picking the section point. Zoom mode
// is set again to itself, and every other mode is left alone.
void CRecordingViewOrthogonalSections::ResetMouseModeAndRefresh() {
    switch (GetMouseMode()) {
    case MouseMode::kNone:
    case MouseMode::kTools:
    case MouseMode::kProfileTools:
    case MouseMode::kCrop:
        SetMouseMode(MouseMode::kOrthoPoint);
        break;
    case MouseMode::kZoom:
        SetMouseMode(MouseMode::kZoom);
        break;
    default:
        break;
    }
    RefreshDisplayState();
}

void CRecordingViewOrthogonalSections::OnImageChanged() {
    if (!CheckThread())
        return;
    // The copies hold samples of the previous image, so they are dropped before the base class or
    // the refresh can cause any drawing.
    m_zRunCopies.OnSamplesChanged();
    CRecordingViewWithZoom::OnImageChanged();
    RefreshDisplayState();
    update();
}

void CRecordingViewOrthogonalSections::OnScanProgress(const void* scanJob) {
    // New samples: the copies go at once, whether or not the window follows the scan.
    if (CheckThread())
        m_zRunCopies.OnSamplesChanged();
    CRecordingViewWithZoom::OnScanProgress(scanJob);
}

void CRecordingViewOrthogonalSections::HideDisplayBars() {
    CRecordingViewWithZoom::HideDisplayBars();
    // The overlay setting is put back only if this view changed it. Clearing the flag lets the
    // next refresh record the setting afresh.
    if (m_overlaysHiddenHere)
        Links().Overlay().ShowOverlays(!m_overlaysWereHidden);
    m_overlaysHiddenHere = false;
}

// ---- layout ----------------------------------------------------------------------------------

void CRecordingViewOrthogonalSections::SelectSection(OrthoSection section) {
    if (CImagePainter* painter = Links().Painter()) {
        CDisplayFormat& format = painter->GetFormat();
        format.m_formatWord = SectionFormatWord(section, format.m_formatWord);
    }
}

bool CRecordingViewOrthogonalSections::RecalcLayout(bool quiet, const QRect* target) {
    LockDocument();
    ClipRect extents[3];
    bool measured = true;
    // The extents are stored in the order of kOrthoSectionStyles, and the sizes below rely on that
    // order being XY, XZ, YZ. The loop ends at the first section that cannot be measured.
    for (std::size_t i = 0; i < kOrthoSectionStyles.size() && measured; ++i) {
        SelectSection(kOrthoSectionStyles[i].section);
        measured = Links().Draw().GetZoomedExtent(extents[i]);
    }
    SelectSection(OrthoSection::kXy);
    if (!measured) {
        // The lock is given up before the error is reported, so that reporting does not hold up
        // the document. m_layout still holds the previous layout in this case.
        UnlockDocument();
        ReportError(QuietIf(quiet, OrthoViewError::kNoScreenSize));
        return false;
    }
    // XZ lies along the width of XY and YZ along its height, so XZ adds only a height and YZ only
    // a width to the four numbers that describe the layout.
    const OrthoSectionSizes sizes{RectWidth(extents[0]), RectHeight(extents[0]),
                                  RectHeight(extents[1]), RectWidth(extents[2])};
    ClipRect size = OrthoContentSize(sizes);
    const ClipRect area = target ? ToClip(*target) : ClipRect{};
    const ClipRect image = PlaceImage(size, target ? &area : nullptr);
    m_layout = LayOutOrthoSections(sizes, image, Links().DisplayKind().GetFitFlag() != 0);
    SetExtraBackground(ToQRect(m_layout.extraBackground));
    UnlockDocument();
    return true;
}

void CRecordingViewOrthogonalSections::UpdateScrollSizes() {
    // In fit mode the sections follow the window size, so there is nothing to scroll.
    if (Links().DisplayKind().GetFitFlag() != 0) {
        SetScrollSizes(0, 0);
        return;
    }
    SetScrollSizes(RectWidth(ImageRect()), RectHeight(ImageRect()));
}

// Measures the content at the present zoom without placing it: m_layout stays unchanged, unlike
// after RecalcLayout. Fit mode has no content size of its own, so the result is false there.
bool CRecordingViewOrthogonalSections::GetContentRect(ClipRect& content) {
    if (Links().DisplayKind().GetFitFlag() != 0)
        return false;
    ClipRect extents[3];
    for (std::size_t i = 0; i < kOrthoSectionStyles.size(); ++i) {
        SelectSection(kOrthoSectionStyles[i].section);
        if (!Links().Draw().GetZoomedExtent(extents[i])) {
            SelectSection(OrthoSection::kXy);
            return false;
        }
    }
    SelectSection(OrthoSection::kXy);
    content = OrthoContentSize({RectWidth(extents[0]), RectHeight(extents[0]),
                                RectHeight(extents[1]), RectWidth(extents[2])});
    return true;
}

std::optional<double> CRecordingViewOrthogonalSections::GetZoomFactor() {
    if (Links().DisplayKind().GetFitFlag() == 0)
        return CRecordingViewWithZoom::GetZoomFactor();
    // Both widths must belong to the same section. An XY section 768 pixels wide on screen with a
    // natural width of 512 gives 1.5. No factor is returned for an empty rectangle or one outside
    // the fit limits.
    SelectSection(OrthoSection::kXy);
    ClipRect natural;
    if (!Links().Draw().GetUnzoomedExtent(natural) || RectIsEmpty(natural) ||
        RectIsEmpty(m_layout.xy))
        return std::nullopt;
    const double factor = static_cast<double>(RectWidth(m_layout.xy)) / RectWidth(natural);
    if (factor < kMinimumFitFactor || factor > kMaximumFitFactor)
        return std::nullopt;
    return factor;
}

// ---- mapping ---------------------------------------------------------------------------------

bool CRecordingViewOrthogonalSections::PointInSection(OrthoSection section,
                                                      const VolumePoint& point, QPoint& client) {
    CImagePainter* painter = Links().Painter();
    CImageContainer* container = Links().GetImageContainer();
    if (!painter || !container)
        return false;
    // The section stays selected on return. DrawSection depends on this for the picture it draws
    // next; other callers have to go back to XY themselves.
    SelectSection(section);
    IntPoint at;
    if (!painter->IndicesToWindowPoint(point.x, point.y, point.z, m_time, at, container,
                                       m_layout.Of(section), true))
        return false;
    client = {at.x, at.y};
    return true;
}

bool CRecordingViewOrthogonalSections::VoxelInSection(OrthoSection section, const QPoint& client,
                                                      VolumePoint& voxel) {
    CImagePainter* painter = Links().Painter();
    CImageContainer* container = Links().GetImageContainer();
    const QRect rect = ToQRect(m_layout.Of(section));
    // The empty rectangle is refused because the clamp below needs its lower limit not to exceed
    // the upper one, and an empty QRect has its right edge left of its left edge.
    if (!painter || !container || rect.isEmpty())
        return false;
    SelectSection(section);
    // A drag beyond the section keeps to its edge.
    const IntPoint at{std::clamp(client.x(), rect.left(), rect.right()),
                      std::clamp(client.y(), rect.top(), rect.bottom())};
    // The edges are inclusive pixels: in a section 100 pixels wide starting at x = 10, a pointer
    // at x = 150 is mapped as 109.
    std::int32_t sample = 0, line = 0, plane = 0, time = 0;
    if (!painter->WindowPointToIndices(&sample, &line, &plane, &time, at, container,
                                       m_layout.Of(section), true))
        return false;
    voxel = ClampToVolume(sample, line, plane, Volume());
    return true;
}

// Returns the section under the point, and through `kind` whether the pointer is on a crossing
// line or away from both, which counts as a jump. Outside the sections, or when the current point
// cannot be mapped, the answer is kNone with kJump.
OrthoSection CRecordingViewOrthogonalSections::HitTestSections(const QPoint& point,
                                                               OrthoDragKind& kind) {
    kind = OrthoDragKind::kJump;
    for (const OrthoSection section : kHitOrder) {
        if (!ToQRect(m_layout.Of(section)).contains(point))
            continue;
        QPoint crossing;
        if (!PointInSection(section, m_point, crossing))
            return OrthoSection::kNone;
        kind = HitKind({crossing.x(), crossing.y()}, {point.x(), point.y()});
        return section;
    }
    return OrthoSection::kNone;
}

bool CRecordingViewOrthogonalSections::GetVoxelAtPoint(const QPoint& point,
                                                       CRecordingViewState::Position& voxel) {
    OrthoDragKind kind = OrthoDragKind::kJump;
    const OrthoSection section = HitTestSections(point, kind);
    VolumePoint at;
    const bool found = section != OrthoSection::kNone && VoxelInSection(section, point, at);
    // XY is put back before the result is examined, so that a miss also leaves the format as
    // expected.
    SelectSection(OrthoSection::kXy);
    if (!found)
        return false;
    voxel = {at.x, at.y, at.z, m_time};
    return true;
}

bool CRecordingViewOrthogonalSections::VoxelAt(const QPoint& point, ImageVoxel& voxel) const {
    CRecordingViewState::Position at;
    // The mapping switches the section in the shared format for a moment and puts it back, hence
    // the cast in a const method.
    if (!const_cast<CRecordingViewOrthogonalSections*>(this)->GetVoxelAtPoint(point, at))
        return false;
    // A position has four values and the voxel five; the first, for which the position has
    // nothing, is set to -1.
    voxel = {-1, at.time, at.plane, at.line, at.column};
    return true;
}

std::optional<std::string> CRecordingViewOrthogonalSections::AppendIntensityText() {
    // The pointer is read at the time of the call, so the text can be renewed without a mouse
    // event, for instance after the image under a resting pointer has changed.
    return IntensityTextAt(mapFromGlobal(QCursor::pos()));
}

// During a drag the shape follows the section and line taken at the press, whatever lies under the
// pointer now. The hit test is made only when picking points with no drag under way.
std::int32_t CRecordingViewOrthogonalSections::CursorAt(const QPoint& point) {
    const std::int32_t mode = GetMouseMode();
    const bool dragging = m_dragSection != OrthoSection::kNone;
    OrthoDragKind kind = m_dragKind;
    OrthoSection hit = m_dragSection;
    if (mode == MouseMode::kOrthoPoint && !dragging) {
        hit = HitTestSections(point, kind);
        SelectSection(OrthoSection::kXy);
    }
    return OrthoCursor(mode, dragging, hit, kind);
}

// ---- mouse -----------------------------------------------------------------------------------

void CRecordingViewOrthogonalSections::mousePressEvent(QMouseEvent* e) {
    CRecordingViewWithZoom::mousePressEvent(e);
    if (e->button() != Qt::LeftButton)
        return;
    // A new left press ends whatever drag was recorded before, also when the mouse mode has
    // changed since.
    m_dragSection = OrthoSection::kNone;
    m_dragKind = OrthoDragKind::kJump;
    if (GetMouseMode() != MouseMode::kOrthoPoint)
        return;
    const QPoint at = e->position().toPoint();
    OrthoDragKind kind = OrthoDragKind::kJump;
    const OrthoSection section = HitTestSections(at, kind);
    if (section == OrthoSection::kNone)
        return;
    m_dragSection = section;
    m_dragKind = kind;
    VolumePoint mapped;
    // A press away from the lines moves the point at once. A press on a line only takes hold of
    // it, and the point stays until the mouse moves.
    if (kind == OrthoDragKind::kJump && VoxelInSection(section, at, mapped))
        ApplySectionPoint(DragSectionPoint(section, kind, m_point, mapped));
    SelectSection(OrthoSection::kXy);
}

void CRecordingViewOrthogonalSections::mouseMoveEvent(QMouseEvent* e) {
    CRecordingViewWithZoom::mouseMoveEvent(e);
    const QPoint at = e->position().toPoint();
    VolumePoint mapped;
    // Only a line taken at the press can be dragged; a jump is finished with the press. The
    // section of the press stays in charge even when the pointer is over another one, with
    // VoxelInSection holding the position at its edge.
    if ((e->buttons() & Qt::LeftButton) != 0 && m_dragSection != OrthoSection::kNone &&
        m_dragKind != OrthoDragKind::kJump && GetMouseMode() == MouseMode::kOrthoPoint &&
        VoxelInSection(m_dragSection, at, mapped))
        ApplySectionPoint(DragSectionPoint(m_dragSection, m_dragKind, m_point, mapped));
    setCursor(ViewCursorShape(CursorAt(at)));
    // The drag and the hit test for the cursor may both leave another section selected.
    SelectSection(OrthoSection::kXy);
}

void CRecordingViewOrthogonalSections::mouseReleaseEvent(QMouseEvent* e) {
    CRecordingViewWithZoom::mouseReleaseEvent(e);
    if (e->button() != Qt::LeftButton || m_dragSection == OrthoSection::kNone)
        return;
    // A jump ends here too, since the press records its section. The final point goes into the
    // indices once more, and an ordinary paint follows after the move's partial ones.
    IPainterIndices& indices = Links().Indices();
    indices.SetColumnIndex(m_point.x);
    indices.SetLineIndex(m_point.y);
    indices.SetPlaneIndex(m_point.z);
    m_dragSection = OrthoSection::kNone;
    m_dragKind = OrthoDragKind::kJump;
    update();
}

// ---- drawing ---------------------------------------------------------------------------------

bool CRecordingViewOrthogonalSections::DrawSection(QPainter& painter, const QRect& client,
                                                   OrthoSection section, const QRect& rect,
                                                   bool forceRender) {
    QPoint crossing;
    QPoint start;
    const bool distance = ShowsDistanceLine();
    // Both points are mapped before anything is painted, so a failure here leaves the section
    // untouched. The start is needed only when the distance line is shown.
    if (!PointInSection(section, m_point, crossing) ||
        (distance && !PointInSection(section, m_start, start)))
        return false;
    if (section == OrthoSection::kYz)
        PrepareYzCopies();
    // The copies are the renderer's only while this section is drawn.
    struct YzDrawn {
        // The destructor gives the copies back on every way out, including the failures below. It
        // also runs after the XY and XZ sections, for which nothing was prepared.
        OrthoZRunCopies& copies;
        ~YzDrawn() { copies.AfterYzDraw(); }
    } yzDrawn{m_zRunCopies};
    // PointInSection moved the section's word into the format; the picture uses it.
    const auto index = static_cast<std::size_t>(section) - 1;
    // The index is the enum value less one, so kOrthoSectionStyles, by whose order the marks were
    // filled, must keep the order of the enum. Moving the indices marked this picture stale
    // although its samples are the same, so it is declared valid again; the exchange uses up the
    // mark, so this happens once per move.
    if (std::exchange(m_keptPictures[index], false))
        if (CDisplaySurface* surface = Links().Painter()->GetSurface(true))
            surface->Validate();
    // The whole section is drawn unless a move has left strips for it. A forced render also takes
    // this way, since new samples can change any pixel.
    if (!m_movingPoint || forceRender || m_keptLineStrips[index].isEmpty()) {
        QtPainterDevice device(painter);
        IPainterDraw& draw = Links().Draw();
        if (!(m_movingPoint && m_planeMoved[index]
                  ? draw.DrawUnkept(device, ToClip(client), ToClip(rect), forceRender)
                  : draw.Draw(&device, ToClip(client), ToClip(rect), forceRender)))
            return false;
    } else {
        // The kept picture strip by strip, each a plain copy into one rectangle.
        for (const QRect& strip : m_keptLineStrips[index]) {
            painter.save();
            painter.setClipRect(strip, Qt::IntersectClip);
            QtPainterDevice device(painter);
            const bool drawn =
                Links().Draw().Draw(&device, ToClip(client), ToClip(rect), forceRender);
            // The painter is restored before the result is checked, so that a failure does not
            // leave the strip's clip behind.
            painter.restore();
            if (!drawn)
                return false;
        }
    }
    const OrthoSectionStyle& style = StyleOf(section);
    painter.save();
    // This replaces the clip set by DrawSections until the restore below, which keeps the crossing
    // lines and the distance line off the frame.
    painter.setClipRect(rect & client);
    // The crossing lines as one-pixel fills, the vertical one over the horizontal one.
    painter.fillRect(QRect(rect.left(), crossing.y(), rect.width(), 1),
                     FromColorRef(style.horizontalLineColor));
    painter.fillRect(QRect(crossing.x(), rect.top(), 1, rect.height()),
                     FromColorRef(style.verticalLineColor));
    if (distance) {
        // A pen of width 0 is one pixel wide in Qt whatever the painter's scale.
        painter.setPen(QPen(FromColorRef(OrthoColor::kDistance), 0));
        painter.drawLine(start, crossing);
    }
    painter.restore();
    return true;
}

void CRecordingViewOrthogonalSections::PrepareYzCopies() {
    CImageContainer* container = Links().GetImageContainer();
    if (!container)
        return;
    // The YZ section cuts the volume at one x, so the copies are prepared for that column at the
    // current time.
    m_zRunCopies.BeforeYzDraw(*container, m_point.x, m_time);
}

bool CRecordingViewOrthogonalSections::DrawFrame(QPainter& painter, const QRect& rect,
                                                 std::uint32_t color, bool quiet) {
    if (!painter.isActive()) {
        if (!quiet)
            ReportError(OrthoViewError::kFrameResources);
        return false;
    }
    const QBrush brush(FromColorRef(color));
    // The frame lies wholly outside the section, so it covers no image pixel. The top and bottom
    // bars take the corners and the side bars only the section's own rows. QRect's bottom and
    // right are the last pixels inside: for rows 20 to 119 the lower bar starts at 120.
    const QRect outer = rect.adjusted(-kOrthoFrame, -kOrthoFrame, kOrthoFrame, kOrthoFrame);
    painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), kOrthoFrame), brush);
    painter.fillRect(QRect(outer.left(), rect.bottom() + 1, outer.width(), kOrthoFrame), brush);
    painter.fillRect(QRect(outer.left(), rect.top(), kOrthoFrame, rect.height()), brush);
    painter.fillRect(QRect(rect.right() + 1, rect.top(), kOrthoFrame, rect.height()), brush);
    return true;
}

bool CRecordingViewOrthogonalSections::DrawSections(QPainter& painter, const QRect& client,
                                                    const QPoint& offset, bool forceRender,
                                                    bool quietFrames, int& drawn) {
    // The count tells the caller how far a failed drawing got; the return value alone does not
    // separate "nothing drawn" from "some sections drawn".
    drawn = 0;
    // The container's channel colours go into the format before the first section is rendered, so
    // that all three are drawn with the same ones.
    if (CImagePainter* imagePainter = Links().Painter())
        if (CImageContainer* container = Links().GetImageContainer())
            TakeContainerChannelColors(imagePainter->GetFormat(), *container);
    bool ok = true;
    for (const OrthoSection section : kDrawOrder) {
        const QRect rect = ToQRect(m_layout.Of(section)).translated(offset);
        // Each section within its framed rectangle: on a window drawn only where the sections
        // lie, the picture still goes on as a plain copy into one rectangle.
        painter.save();
        painter.setClipRect(rect.adjusted(-kOrthoFrame, -kOrthoFrame, kOrthoFrame, kOrthoFrame),
                            Qt::IntersectClip);
        if (!DrawSection(painter, client, section, rect, forceRender)) {
            painter.restore();
            ok = false;
            break;
        }
        // A section counts once its picture and lines are done. The result of the frame is
        // ignored, so a missing frame does not make the drawing fail.
        ++drawn;
        (void)DrawFrame(painter, rect, StyleOf(section).frameColor, quietFrames);
        painter.restore();
    }
    SelectSection(OrthoSection::kXy);
    return ok;
}

void CRecordingViewOrthogonalSections::OnDraw(QPainter& painter) {
    LockDocument();
    const QRect client = ClientRect();
    // The layout is worked out anew for each paint, so it follows window size and zoom.
    // RecalcLayout takes the document lock again while it is held here, so that lock has to allow
    // nesting.
    if (!RecalcLayout(true, nullptr)) {
        painter.fillRect(client, Qt::white);
        UnlockDocument();
        return;
    }
    UpdateScrollSizes();
    (void)EraseBackground(painter, ToQRect(ImageRect()), &client);
    int drawn = 0;
    // Newly arrived lines make both the z-run copies and the rendered pictures out of date: the
    // copies are dropped and the same flag forces a render.
    const bool linesArrived = TakeLinesArrived();
    if (linesArrived)
        m_zRunCopies.OnSamplesChanged();
    // White is painted only when not even the first section succeeded; sections already drawn stay
    // visible.
    if (!DrawSections(painter, client, QPoint(), linesArrived, true, drawn) && drawn == 0)
        painter.fillRect(ToQRect(ImageRect()) & client, Qt::white);
    UnlockDocument();
}

bool CRecordingViewOrthogonalSections::DrawIntoDC(QPainter& painter, const QRect& rect) {
    if (rect.isEmpty())
        return false;
    LockDocument();
    IPainterDisplayKind& kind = Links().DisplayKind();
    // Fit mode is switched on just for this drawing, so that the sections fill `rect`. The flag
    // and the window's own layout are put back whether or not the drawing succeeds, because
    // m_layout is shared with painting and hit testing.
    const std::int32_t fit = kind.GetFitFlag();
    kind.SetFitFlag(1);
    int drawn = 0;
    bool ok = RecalcLayout(true, &rect);
    if (ok) {
        painter.save();
        painter.setClipRect(rect);
        ok = DrawSections(painter, rect, QPoint(), false, false, drawn);
        painter.restore();
    }
    kind.SetFitFlag(fit);
    (void)RecalcLayout(true, nullptr);
    UnlockDocument();
    return ok;
}

bool CRecordingViewOrthogonalSections::PrintTile(QPainter& painter, const QPoint& origin) {
    // The print lock is taken before the document lock; other code that needs both must keep this
    // order or the two could block each other.
    const std::lock_guard print(m_printLock);
    LockDocument();
    IPainterDisplayKind& kind = Links().DisplayKind();
    const std::int32_t exponent = kind.GetZoomExponent();
    const std::int32_t fit = kind.GetFitFlag();
    // Exponent 0 without fit gives the natural size, independent of the window's zoom. Both values
    // are saved above and restored below on success and failure alike.
    kind.SetZoomExponent(0);
    kind.SetFitFlag(0);
    int drawn = 0;
    bool ok = RecalcLayout(true, nullptr);
    if (ok) {
        const QRect image = ToQRect(ImageRect());
        // The shift takes the image's corner to `origin`: a corner at (30, 20) and an origin of
        // (100, 100) give (70, 80).
        const QPoint offset = origin - image.topLeft();
        ok = DrawSections(painter, image.translated(offset), offset, false, false, drawn);
    }
    kind.SetZoomExponent(exponent);
    kind.SetFitFlag(fit);
    (void)RecalcLayout(true, nullptr);
    // The layout and scroll sizes are rebuilt only after the zoom and fit flag are back, so that
    // they belong to the window again.
    UpdateScrollSizes();
    UnlockDocument();
    return ok;
}

std::optional<ClipRect> CRecordingViewOrthogonalSections::GetBitmapTile(std::int32_t index) {
    ClipRect natural;
    // The three sections together form a single item, so any index but 0 has no tile.
    if (index != 0 || !GetNaturalImageRect(natural))
        return std::nullopt;
    return natural;
}

QImage CRecordingViewOrthogonalSections::CreateViewBitmap(bool dib) {
    LockDocument();
    QImage bitmap;
    if (RecalcLayout(false, nullptr)) {
        UpdateScrollSizes();
        // Only what the window shows is copied. If the image is scrolled out of sight, the method
        // returns a null image without reporting an error.
        const QRect visible = ClientRect() & ToQRect(ImageRect());
        if (!visible.isEmpty()) {
            bitmap = QImage(visible.size(), dib ? QImage::Format_RGB888 : QImage::Format_RGB32);
            if (bitmap.isNull()) {
                ReportError(OrthoViewError::kOutOfDrawingResources);
            } else {
                bitmap.fill(Qt::white);
                QPainter painter(&bitmap);
                int drawn = 0;
                // The negative shift brings the visible corner to the bitmap's origin: a visible
                // part starting at (30, 20) is moved by (-30, -20).
                if (!DrawSections(painter, QRect(QPoint(), visible.size()), -visible.topLeft(),
                                  false, false, drawn)) {
                    // The painter has to let go of the bitmap before it is replaced, as Qt does
                    // not allow a paint device to be destroyed under an active painter. Unlike on
                    // screen, a partly drawn result is thrown away.
                    painter.end();
                    bitmap = QImage();
                    ReportError(OrthoViewError::kNoImageData);
                }
            }
        }
    }
    UnlockDocument();
    return bitmap;
}

} // namespace ostra
