// The time-image windows: tiles, scan following, copies of the visible part and the read-out.
#include <data-server/views/ui/recording_view_time_images.h>

#include <data-server/core/worker_thread.h>
#include <data-server/display/render/image_painter.h>
#include <data-server/display/render/ui/qt_painter_device.h>
#include <data-server/panels/bars/axis_ratio_dialog_bars.h>
#include <data-server/panels/bars/display_dialog_bar.h>
#include <data-server/panels/bars/overlay_dialog_bar.h>
#include <data-server/panels/bars/zoom_dialog_bar.h>
#include <data-server/recording/image_container.h>
#include <data-server/views/time_image_zoom.h>
#include <data-server/views/ui/view_cursor_shapes.h>
#include <data-server/views/ui/view_frame.h>
#include <data-server/views/ui/view_rect_qt.h>
#include <data-server/views/view_cursors.h>
#include <data-server/views/visible_part_copy.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <limits>

namespace ostra {

namespace {

// Lays out, draws, copies and prints pictures with time along one axis, and during a scan repaints
// just the time points that are new unless the picture has to scroll. TimeRunsDown tells which
// axis is time; layout, scan following and measuring branch on it. The tiles share one display
// kind, so SelectTile precedes drawing a tile or converting indices to points. Tiles() and
// ImageRect() hold the last layout, so RecalcLayout has to follow a change of scroll position or
// aspect. Methods that lock the document unlock it on each return path.
std::int32_t ToInt32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Each edge is clamped by itself, so a strongly zoomed rectangle ends at the 32-bit limit instead
// of wrapping round to the other side.
ClipRect NarrowRect(const WideRect& r) {
    return {ToInt32(r.left), ToInt32(r.top), ToInt32(r.right), ToInt32(r.bottom)};
}

// A negative count becomes 0; a plain cast would make it a huge unsigned number.
std::uint32_t Count(std::int32_t v) {
    return static_cast<std::uint32_t>(std::max(v, 0));
}

} // namespace

CRecordingViewTimeImages::CRecordingViewTimeImages(std::int32_t windowType, TileForm form,
                                                   QWidget* parent)
    : CRecordingViewWithOverlay(windowType, parent), m_form(form) {}

// ---- tiles -----------------------------------------------------------------------------------

std::uint32_t CRecordingViewTimeImages::GetTileCount() {
    // The forms that are not split have the mixed tile only; split ones have one per channel and
    // the mix, so 2 channels give 3 tiles.
    if (!IsSplitForm(m_form))
        return 1;
    return Count(std::max(Links().ImageInfo().GetChannels(), 1)) + 1;
}

bool CRecordingViewTimeImages::SelectTile(std::uint32_t index) {
    const TileWord word = TileWordOf(m_form, index, GetTileCount());
    (void)Links().DisplayKind().SetPreset(word.preset, word.channel);
    Links().Overlay().ShowOverlays(true);
    return true;
}

bool CRecordingViewTimeImages::RecalcLayout(bool quiet, const QRect* target) {
    // Split tiles are lined up across the time axis: side by side when time runs down, one above
    // the other when it runs across. The same time point then lies at the same height or column in
    // each.
    if (!IsSplitForm(m_form))
        return CRecordingViewWithOverlay::RecalcLayout(quiet, target);
    const std::uint32_t count = GetTileCount();
    return TimeRunsDown() ? LayoutTiles(count, 1, quiet, target)
                          : LayoutTiles(1, count, quiet, target);
}

// ---- the view chain --------------------------------------------------------------------------

void CRecordingViewTimeImages::OnInitialUpdate() {
    if (!CheckThread())
        return;
    CRecordingViewWithOverlay::OnInitialUpdate();
    (void)SelectTile(0);
    ClipRect natural;
    const bool hasNatural = GetNaturalImageRect(natural);
    (void)RecalcLayout(true, nullptr);
    UpdateScrollSizes();
    // Centred last, once layout and scroll sizes are set: a natural size of 512 x 1000 gives the
    // centre 256, 500.
    if (hasNatural)
        SetScrollCentre(RectWidth(natural) / 2, RectHeight(natural) / 2);
}

void CRecordingViewTimeImages::RefreshDisplayState() {
    IViewImageInfo& info = Links().ImageInfo();
    // A mean-of-ROIs display gets the base refresh alone, without the tile, tool, zoom and aspect
    // steps below.
    if (info.IsMeanOfRois()) {
        CRecordingViewWithOverlay::RefreshDisplayState();
        return;
    }
    SetUpMeasure();
    CRecordingViewWithOverlay::RefreshDisplayState();
    ResetShownMouseMode();
    (void)SelectTile(0);
    SetOverlayTool(0);
    Links().Draw().InvalidateSurfaces();
    if (COverlayDialogBar* bar = Links().Refs().overlayBar) {
        bar->UncheckAllTools();
        const std::int32_t width = Links().Overlay().GetLineWidth();
        // A width of -1 is not passed on, so the bar keeps the one it shows.
        if (width != -1)
            bar->SetLineWidth(width);
    }
    State().CopyChannelColors();
    (void)SyncZoomWithBar();
    (void)RecalcLayout(true, nullptr);
    UpdateScrollSizes();
    // Comes after the general layout because it lays out again with the bar's ratio, and only for
    // line-scan time series.
    ApplyAspectRatio();
}

void CRecordingViewTimeImages::SetUpMeasure() {
    COverlayDialogBar* bar = Links().Refs().overlayBar;
    if (!bar)
        return;
    // The overlay view's Measure sets the measure mode from the button; the sizes are ours.
    (void)CRecordingViewWithOverlay::OnCommand(OverlayBarButton::kMeasure, 0);
    const double x = Links().ImageInfo().GetVoxelSizeX();
    (void)Links().Overlay().SetPixelSize(TimeRunsDown() ? x : 0.0, TimeRunsDown() ? 0.0 : x);
}

void CRecordingViewTimeImages::ApplyAspectRatio() {
    IViewImageInfo& info = Links().ImageInfo();
    const CAspectRatioDialogBarXT* bar = Links().Refs().aspectXtBar;
    if (!bar || !info.IsLineScanTimeSeries())
        return;
    const double ratio = bar->GetRatio();
    (void)info.SetAspectXt(ratio);
    Links().DisplayKind().SetAspectT(ratio);
    // The ratio has just changed, so surfaces made with the old one can't be used again.
    Links().Draw().InvalidateSurfaces();
    (void)RecalcLayout(true, nullptr);
    // The scroll sizes need the new layout, and setting them can move the scroll position, on
    // which the layout depends in turn; hence a RecalcLayout before and after.
    UpdateScrollSizes();
    (void)RecalcLayout(true, nullptr);
    InvalidateClient(true);
}

void CRecordingViewTimeImages::OnImageChanged() {
    CRecordingViewWithOverlay::OnImageChanged();
    RefreshDisplayState();
    InvalidateClient(true);
}

std::int32_t CRecordingViewTimeImages::GetMinimumWindowSize() const {
    // When time runs across, no minimum is asked for; ChooseZoomStep hands this value on to the
    // zoom choice.
    return TimeRunsDown() ? CRecordingViewWithOverlay::GetMinimumWindowSize() : 0;
}

// Lets the base class choose a step first, then gives ChooseTimeImageZoom that step as a starting
// point along with a way to measure the picture at other steps. If it has no answer, the base's
// result stands.
std::optional<ZoomStepResult> CRecordingViewTimeImages::ChooseZoomStep(std::int32_t step,
                                                                       std::int32_t exponent) {
    std::optional<ZoomStepResult> result =
        CRecordingViewWithOverlay::ChooseZoomStep(step, exponent);
    if (!result)
        return result;
    IPainterDisplayKind& kind = Links().DisplayKind();
    TimeImageZoomInput in;
    in.exponent = result->step;
    // Counts as automatic only if both arguments say so; a given step or exponent makes it a
    // chosen zoom.
    in.automatic = step == kAutomaticZoom && exponent == kAutomaticZoom;
    in.exchanged = !TimeRunsDown();
    in.minimumWindowSize = GetMinimumWindowSize();
    in.workArea = result->workArea;
    // Without a frame or an outer window the borders keep their default value.
    if (IViewFrame* frame = FrameOfView(this); frame && frame->OuterWindow()) {
        const QSize borders = FrameBorderSize(*frame->OuterWindow());
        in.borders = {borders.width(), borders.height()};
    }
    // Measuring has a side effect: it leaves the display kind at the exponent tried last. Both
    // outcomes below therefore set the exponent again.
    in.contentAt = [&](std::int32_t n, ClipRect& content) {
        kind.SetZoomExponent(n);
        return GetContentRect(content);
    };
    const std::optional<TimeImageZoom> zoom = ChooseTimeImageZoom(in);
    if (!zoom) {
        kind.SetZoomExponent(result->step);
        return result;
    }
    kind.SetZoomExponent(zoom->exponent);
    // The bar, the scroll model, the display kind and the returned result must all carry the same
    // exponent, or the bar would show a zoom other than the one drawn.
    if (CZoomDialogBar* bar = Links().Refs().zoomBar)
        bar->SetZoomStep(zoom->exponent);
    ScrollModel().SetZoomExponent(zoom->exponent);
    result->step = zoom->exponent;
    result->content = zoom->content;
    return result;
}

// ---- commands and the cursor -----------------------------------------------------------------

bool CRecordingViewTimeImages::OnCommand(std::int32_t id, std::int32_t notification) {
    switch (id) {
    // Posted by OnScanProgress after it has scrolled to follow a scan.
    case TimeImageCommand::kUpdateScrollSizes:
        UpdateScrollSizes();
        return true;
    case RecordingViewCommand::kAspectSlider:
    case RecordingViewCommand::kAspectField:
        ApplyAspectRatio();
        return true;
    case OverlayBarButton::kMeasure:
        SetUpMeasure();
        return true;
    default:
        return CRecordingViewWithOverlay::OnCommand(id, notification);
    }
}

void CRecordingViewTimeImages::UpdateCursor(const QPoint& point) {
    if (QApplication::overrideCursor())
        return; // the wait cursor stays
    // The zoom cursor is for points inside the client area; with the mouse held and dragged
    // outside it, the arrow comes back.
    const bool zoom = GetMouseMode() == MouseMode::kZoom && ClientRect().contains(point);
    setCursor(ViewCursorShape(zoom ? ViewCursor::kZoom : ViewCursor::kArrow));
}

void CRecordingViewTimeImages::mouseMoveEvent(QMouseEvent* e) {
    CRecordingViewWithOverlay::mouseMoveEvent(e);
    // Set after the base handler, so this shape replaces one chosen there.
    UpdateCursor(e->position().toPoint());
}

// ---- following a scan ------------------------------------------------------------------------

void CRecordingViewTimeImages::OnScanProgress(const void* scanJob) {
    if (!CheckThread() || !FollowsScans())
        return;
    LockDocument();
    // A null job stands for the end of the scan. There is no range to work out then, and update()
    // queues one repaint of the whole window.
    if (!scanJob) {
        ++m_notices.scanEnds;
        (void)m_progress.Advance(nullptr);
        // The time points after the last notice: the whole picture once more.
        MarkLinesArrived();
        update();
        UnlockDocument();
        return;
    }
    ++m_notices.scanUpdates;
    const ScanProgressSnapshot progress =
        ReadScanProgress(static_cast<const CSharedObjectThread*>(scanJob));
    // Nothing to follow in this snapshot. It is not passed to Advance, so the next notice is still
    // compared with the last usable one.
    if (progress.kind == 0) {
        UnlockDocument();
        return;
    }
    // Has to be tested before Advance, which takes over the new snapshot; FollowScanPosition needs
    // the previous one as well. The picture scrolls only when a later time point is reached, not
    // for each new line within one.
    const bool later = progress.time > m_progress.Previous().time;
    const bool followed = later && FollowScanPosition(progress);
    if (const std::optional<TimeRedrawRange> range = m_progress.Advance(&progress)) {
        // After scrolling, everything on screen has moved, so all time points are redrawn and not
        // just the new range. The scroll sizes are left to a posted command, which runs after this
        // handler has returned.
        if (followed) {
            RedrawTimeRange(0, Count(GetTimeCount()));
            PostCommandToView(TimeImageCommand::kUpdateScrollSizes);
        } else {
            RedrawTimeRange(range->first, range->last);
        }
    }
    UnlockDocument();
}

// The distance of a scan position from the client area's edge, along the time axis only; empty
// when the indices can't be turned into a point.
std::optional<std::int64_t> CRecordingViewTimeImages::TimeAxisPoint(std::uint32_t line,
                                                                    std::uint32_t plane,
                                                                    std::uint32_t time) {
    IntPoint at;
    if (!Links().Draw().IndicesToWindowPoint(0, static_cast<std::int32_t>(line),
                                             static_cast<std::int32_t>(plane),
                                             static_cast<std::int32_t>(time), at))
        return std::nullopt;
    const QRect client = ClientRect();
    return TimeRunsDown() ? std::int64_t{at.y} - client.top() : std::int64_t{at.x} - client.left();
}

// Returns true only if the picture was moved. Expects m_progress to hold the previous snapshot
// still, and works on the first tile, as the others share its time axis.
bool CRecordingViewTimeImages::FollowScanPosition(const ScanProgressSnapshot& progress) {
    if (Tiles().empty())
        return false;
    (void)SelectTile(0);
    const bool down = TimeRunsDown();
    const QRect client = ClientRect();
    const ClipRect& image = ImageRect();
    TimeFollowInput in;
    in.hasImage = Links().GetImageContainer() != nullptr;
    in.fit = Links().DisplayKind().GetFitFlag() != 0;
    // All inputs are taken along the time axis and from the client's edge: an image whose top is
    // at -150 in a client starting at 0 has imageStart -150.
    in.client = down ? client.height() : client.width();
    in.imageStart =
        down ? std::int64_t{image.top} - client.top() : std::int64_t{image.left} - client.left();
    in.imageExtent = down ? RectHeight(image) : RectWidth(image);
    // At the first notice there is no previous position and the field stays empty. One that exists
    // but can't be placed gives up following for this notice.
    if (m_progress.HasPrevious()) {
        const ScanProgressSnapshot& was = m_progress.Previous();
        in.previousAt = TimeAxisPoint(was.line, was.plane, was.time);
        if (!in.previousAt)
            return false;
    }
    const std::optional<std::int64_t> now =
        TimeAxisPoint(progress.line, progress.plane, progress.time);
    if (!now)
        return false;
    in.newAt = *now;
    const std::optional<std::int64_t> start = FollowedImageStart(in);
    if (!start)
        return false;
    // In the scroll model's own units.
    const std::int64_t centre =
        FollowedScrollCentre(in.client, *start, ScrollModel().ZoomExponent());
    // Only the time axis is moved; the other keeps the centre the user has scrolled to.
    if (down)
        SetScrollCentre(ScrollModel().CentreX(), centre);
    else
        SetScrollCentre(centre, ScrollModel().CentreY());
    // The image and every tile move with the scroll position.
    (void)RecalcLayout(true, nullptr);
    return true;
}

// The window area covered by time points first up to last, in all tiles. It is empty if there is
// nothing to draw with or a corner can't be placed.
QRect CRecordingViewTimeImages::TimeBandRect(std::uint32_t first, std::uint32_t last) {
    const std::vector<ClipRect>& tiles = Tiles();
    CImagePainter* painter = Links().Painter();
    CImageContainer* container = Links().GetImageContainer();
    if (tiles.empty() || !painter || !container)
        return {};
    (void)SelectTile(0);
    const IPainterIndices& indices = Links().Indices();
    const std::int32_t line = indices.GetLineIndex();
    const std::int32_t plane = indices.GetPlaneIndex();
    // Two opposite corners of the band: sample 0 at first and the sample count at last. Which has
    // the smaller x or y depends on the direction of time, so the rectangle below is built from
    // minima and maxima.
    IntPoint from;
    IntPoint to;
    if (!painter->IndicesToWindowPoint(0, line, plane, static_cast<std::int32_t>(first), from,
                                       container, tiles[0], true) ||
        !painter->IndicesToWindowPoint(Links().ImageInfo().GetSamples(), line, plane,
                                       static_cast<std::int32_t>(last), to, container, tiles[0],
                                       true))
        return {};
    // A pixel on each side: the band's edges round either way on a zoomed picture.
    const QRect band = QRect(QPoint(std::min(from.x, to.x), std::min(from.y, to.y)),
                             QPoint(std::max(from.x, to.x), std::max(from.y, to.y)))
                           .adjusted(-1, -1, 1, 1);
    // Uniting QRects gives their bounding rectangle, so gaps between the tiles are included. With
    // tiles at x 0 and 300, a band from 0 to 99 in the first covers 0 to 399 in all.
    QRect covered;
    const QPoint origin = ToQRect(tiles[0]).topLeft();
    for (const ClipRect& tile : tiles)
        covered |= band.translated(ToQRect(tile).topLeft() - origin);
    return covered.intersected(ClientRect());
}

void CRecordingViewTimeImages::RedrawTimeRange(std::uint32_t first, std::uint32_t last) {
    LockDocument();
    IViewImageInfo& info = Links().ImageInfo();
    // Bounds are fitted to the time points the image has; if the range comes out empty, nothing is
    // painted.
    const TimeRedrawRange range = LowerRedrawBounds(first, last, Count(info.GetTimePoints()));
    if (range.last > range.first) {
        IPainterDraw& draw = Links().Draw();
        // Restricts the drawing to the new time points across all samples, lines and planes. It
        // applies to any paint until it is cleared below.
        draw.SetClipRegion(0, info.GetSamples(), 0, info.GetLines(), 0, info.GetPlanes(),
                           static_cast<std::int32_t>(range.first),
                           static_cast<std::int32_t>(range.last));
        const QRect rect = TimeBandRect(range.first, range.last);
        if (!rect.isEmpty()) {
            MarkLinesArrived();
            // Has to be repaint, which paints before it returns: a paint queued by update() would
            // run after the clip region has been cleared.
            repaint(rect);
        }
        // Cleared even if no rectangle was painted, or later full paints would show this range
        // only.
        draw.ClearClipRegion();
    }
    UnlockDocument();
}

// ---- drawing ---------------------------------------------------------------------------------

void CRecordingViewTimeImages::OnDraw(QPainter& painter) {
    DrawLaidOutTiles(painter, [&] { CRecordingViewWithOverlay::OnDraw(painter); });
}

QRect CRecordingViewTimeImages::VisiblePart() const {
    // The part of the picture on screen, in window coordinates; empty when the image is scrolled
    // out or has no size. Copying and printing both start from it.
    return ClientRect() & ToQRect(ImageRect());
}

bool CRecordingViewTimeImages::DrawIntoDC(QPainter& painter, const QRect& rect) {
    LockDocument();
    const QRect visible = VisiblePart();
    const std::size_t count = Tiles().size();
    if (visible.isEmpty() || rect.isEmpty() || count == 0) {
        // This path leaves before the flag is changed, so only the lock needs undoing.
        UnlockDocument();
        return false;
    }
    IPainterDisplayKind& kind = Links().DisplayKind();
    const std::int32_t fit = kind.GetFitFlag();
    // The flag is shared with the window and is put back after the loop, whether or not a tile
    // failed.
    kind.SetFitFlag(1);
    const ClipRect target = ToClip(rect);
    const double scale = VisiblePartScale(ToClip(visible), target);
    // One tile is scaled as it lies beside its event strip; several share the image rectangle.
    const bool sideBySide = count > 1 && Tiles()[0].right != Tiles()[1].right;
    // Tiles are scaled about the visible part, not fitted whole. If the visible 400 x 300 goes to
    // 800 x 600, the scale is 2 and an image 4000 wide becomes 8000, most of it outside the
    // target. Stacked tiles share their right edge, so differing right edges in the first two mean
    // side by side.
    const std::vector<WideRect> tiles =
        count > 1
            ? DivideScaledTiles(ScaleAboutVisiblePart(ImageRect(), ToClip(visible), target, scale),
                                static_cast<std::uint32_t>(count), sideBySide, HasSeparators())
            : std::vector<WideRect>{
                  ScaleAboutVisiblePart(Tiles()[0], ToClip(visible), target, scale)};
    bool drawn = true;
    painter.save();
    // The scaled tiles can reach far beyond rect and must not paint over what surrounds it.
    painter.setClipRect(rect);
    {
        // The inner block ends the device's life before the painter is restored.
        QtPainterDevice device(painter);
        for (std::size_t i = 0; drawn && i < tiles.size(); ++i)
            drawn = SelectTile(static_cast<std::uint32_t>(i)) &&
                    Links().Draw().Draw(&device, target, NarrowRect(tiles[i]));
    }
    painter.restore();
    kind.SetFitFlag(fit);
    UnlockDocument();
    return drawn;
}

std::optional<PrintTileInfo> CRecordingViewTimeImages::GetPrintTile(std::int32_t index,
                                                                    const ClipRect& page) {
    const QRect visible = VisiblePart();
    // The visible part makes a single print tile, so any index but 0 has none.
    if (index != 0 || visible.isEmpty())
        return std::nullopt;
    const PrintPlacement placed = PlacePrintTile(visible.width(), visible.height(), page);
    PrintTileInfo info;
    info.tile = placed.tile;
    // One scale for both directions keeps the picture's proportions on the page.
    info.scaleX = info.scaleY = placed.scale;
    return info;
}

std::optional<ClipRect> CRecordingViewTimeImages::GetBitmapTile(std::int32_t index) {
    const QRect visible = VisiblePart();
    if (index != 0 || visible.isEmpty())
        return std::nullopt;
    // The size of the visible part with its origin moved to 0, 0.
    return ClipRect{0, 0, visible.width(), visible.height()};
}

// Draws the visible part at window scale, shifted to origin; the two scale arguments are not used
// here. Tiles and strips come from the window's own layout, which is refreshed before and after.
bool CRecordingViewTimeImages::PrintTile(QPainter& painter, std::int32_t tile, const QPoint& origin,
                                         double, double) {
    if (tile != 0)
        return false;
    LockDocument();
    (void)RecalcLayout(true, nullptr);
    const QRect visible = VisiblePart();
    // A visible part starting at 20, 10 and an origin of 0, 0 give -20, -10. Tiles, strips and
    // clip rectangle must all be moved by this same offset to stay aligned.
    const QPoint offset = origin - visible.topLeft();
    const ClipRect client = ToClip(visible.translated(offset));
    // With nothing visible or no tiles the loop is skipped, but the layout and the unlock below
    // still run.
    bool drawn = !visible.isEmpty() && !Tiles().empty();
    {
        QtPainterDevice device(painter);
        for (std::size_t i = 0; drawn && i < Tiles().size(); ++i) {
            drawn = SelectTile(static_cast<std::uint32_t>(i)) &&
                    Links().Draw().Draw(&device, client,
                                        ToClip(ToQRect(Tiles()[i]).translated(offset)));
            // A strip belongs to the tile with the same index; tiles beyond the last strip are
            // drawn without one.
            if (drawn && HasStrips() && i < Strips().size())
                DrawEventStrip(painter, ToQRect(Strips()[i]).translated(offset),
                               ToQRect(Tiles()[i]).translated(offset), visible.translated(offset));
        }
    }
    (void)RecalcLayout(true, nullptr);
    UnlockDocument();
    return drawn;
}

// ---- read-out --------------------------------------------------------------------------------

bool CRecordingViewTimeImages::GetVoxelAtPoint(const QPoint& point,
                                               CRecordingViewState::Position& voxel) {
    // Which tile was hit doesn't matter to the caller, only that one was; a point outside them all
    // gives false.
    return VoxelInTile(point, voxel).has_value();
}

std::optional<std::string> CRecordingViewTimeImages::AppendIntensityText() {
    return TileIntensityText(IntensityPosition::kColumnTime, [this](std::uint32_t tile) {
        // The same word that SelectTile uses for drawing, so the values listed belong to the
        // channels of the tile under the pointer: all shown ones for the mix, otherwise the tile's
        // own.
        const TileWord word = TileWordOf(m_form, tile, GetTileCount());
        return word.mixed ? kAllShownChannels : word.channel;
    });
}

} // namespace ostra
