// The gallery window: its tiles, layout, captions and the paint shared with the tile worker.
#include <data-server/views/ui/recording_view_gallery.h>

#include <data-server/core/error_code.h>
#include <data-server/core/error_report.h>
#include <data-server/core/worker_thread.h>
#include <data-server/display/render/image_painter.h>
#include <data-server/display/render/painter_channel_colors.h>
#include <data-server/display/render/ui/qt_painter_device.h>
#include <data-server/display/time_stamps_and_events.h>
#include <data-server/image-operations/parameter_persistence.h>
#include <data-server/panels/bars/gallery_dialog_bar.h>
#include <data-server/panels/bars/slice_dialog_bar.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/scan_progress_snapshot.h>
#include <data-server/views/gallery_captions.h>
#include <data-server/views/gallery_paint_budget.h>
#include <data-server/views/gallery_scan_redraw.h>
#include <data-server/views/painter_display_kind.h>
#include <data-server/views/painter_format_records.h>
#include <data-server/views/recording_view_owner.h>
#include <data-server/views/ui/recording_view_factory.h>
#include <data-server/views/ui/view_rect_qt.h>
#include <data-server/views/voxel_intensity_text.h>

#include <platform/ui/queued_call.h>

#include <QApplication>
#include <QMetaObject>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <limits>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

namespace ostra {

// Where the worker posts its tiles: the window while it lives, nothing once it is gone. Tiles
// that arrive while the window has not yet taken the earlier ones wait with them for one call,
// so that a busy window takes many at once. The inbox also keeps the images the window has
// copied in, for the worker to draw the next tiles into: fresh memory for every tile costs the
// worker about as much as drawing it.
class CGalleryTileInbox {
public:
    // 33,554,432 bytes. A tile of 512 x 512 pixels at 4 bytes each takes 1,048,576, so 32 of them
    // are kept and a 33rd is freed.
    static constexpr qsizetype kSpareBytes = qsizetype{32} << 20;

    // A finished tile with the number of the paint that asked for it; AcceptWorkerTile compares
    // that number before the window uses the image.
    struct Tile {
        std::uint64_t generation = 0;
        std::uint32_t index = 0;
        QImage image;
    };

    explicit CGalleryTileInbox(CRecordingViewGallery* view) : m_view(view) {}
    // Runs on the worker's thread. After Detach the image is simply dropped.
    void Post(std::uint64_t generation, std::uint32_t index, QImage image) {
        const std::scoped_lock lock(m_lock);
        if (!m_view)
            return;
        m_ready.push_back({generation, index, std::move(image)});
        // One queued call serves the whole batch: if three tiles arrive before the window gets
        // round to it, the first posts the call and TakeReady hands over all three.
        if (m_callPosted)
            return;
        m_callPosted = true;
        CRecordingViewGallery* view = m_view;
        // Posted while the lock is held, so Detach in the window's destructor has to wait and the
        // window can't vanish between the null test and the post.
        platform::postQueued(view, [view] { view->TakeWorkerTiles(); });
    }
    // The tiles posted since the last call.
    std::vector<Tile> TakeReady() {
        const std::scoped_lock lock(m_lock);
        // The flag is cleared under the same lock that empties the list. A tile posted right
        // afterwards therefore posts its own call and can't be left lying in the list.
        m_callPosted = false;
        return std::exchange(m_ready, {});
    }
    // After this Post does nothing, but TakeImage and GiveBack still work: a renderer that is in
    // the middle of a tile shares the inbox and may outlive the window.
    void Detach() {
        const std::scoped_lock lock(m_lock);
        m_view = nullptr;
        m_ready.clear();
    }
    // An image of `size` to draw a tile into: a spare one, or a new one.
    QImage TakeImage(const QSize& size) {
        {
            const std::scoped_lock lock(m_lock);
            const auto spare = std::find_if(m_spare.begin(), m_spare.end(),
                                            [&](const QImage& i) { return i.size() == size; });
            if (spare != m_spare.end()) {
                // Moved out, not copied: a second reference would make QImage duplicate the pixels
                // as soon as the worker's painter writes to it.
                QImage image = std::move(*spare);
                m_spare.erase(spare);
                m_spareBytes -= image.sizeInBytes();
                return image;
            }
        }
        // Allocated after the lock is released, so the window isn't held up meanwhile. The image
        // may be null when memory is short, and its pixels are undefined, as those of a spare one
        // are old.
        return QImage(size, QImage::Format_RGB32);
    }
    // A tile image the window has copied in; one still shared elsewhere is not kept.
    void GiveBack(QImage image) {
        const std::scoped_lock lock(m_lock);
        // An image with another reference would be copied in full on the next write, which would
        // undo the saving. One that would push the total over the limit is freed instead.
        if (image.isNull() || !image.isDetached() ||
            m_spareBytes + image.sizeInBytes() > kSpareBytes)
            return;
        m_spareBytes += image.sizeInBytes();
        m_spare.push_back(std::move(image));
    }

private:
    // Guards the fields below, which the worker's thread and the window's both use.
    std::mutex m_lock;
    CRecordingViewGallery* m_view;
    std::vector<Tile> m_ready;
    bool m_callPosted = false;
    std::vector<QImage> m_spare;
    qsizetype m_spareBytes = 0;
};

namespace {

// One paint's tiles as the worker draws them: a copy of the window's painter taken at the
// paint, from which the worker makes its own on its thread, and the container, held while the
// worker may draw.
class CGalleryPaintRenderer final : public IGalleryTileRenderer {
public:
    CGalleryPaintRenderer(std::unique_ptr<CImagePainter> painter, CImageContainer* container,
                          GalleryShape shape, int preset, std::vector<QSize> sizes,
                          std::shared_ptr<CGalleryTileInbox> inbox)
        : m_shown(std::move(painter)), m_container(container), m_shape(shape), m_preset(preset),
          m_sizes(std::move(sizes)), m_inbox(std::move(inbox)) {
        m_container->AddRef();
    }
    ~CGalleryPaintRenderer() override { m_container->Release(); }
    // A copied renderer would release the container a second time without having added a
    // reference.
    CGalleryPaintRenderer(const CGalleryPaintRenderer&) = delete;
    CGalleryPaintRenderer& operator=(const CGalleryPaintRenderer&) = delete;

    void RenderTile(std::uint32_t index, std::uint64_t generation,
                    const std::function<bool()>& stopRequested) override {
        // One tile at a time: the painter and the indices set on it below are shared by all calls
        // on this renderer.
        const std::scoped_lock lock(m_lock);
        // An empty tile has nothing to draw, and a QImage of that size would be null anyway.
        if (index >= m_sizes.size() || m_sizes[index].isEmpty())
            return;
        // A painter draws on the thread that made it: the worker's own, made from the copy and
        // set to the gallery's display kind once for the paint; each tile sets its indices.
        if (!m_painter) {
            auto own = std::make_unique<CImagePainter>();
            if (!own->CopyFrom(*m_shown))
                return;
            IPainterDisplayKind kind;
            kind.Bind(own.get());
            (void)kind.SetPreset(m_preset);
            // Stored only once the copy has succeeded, so after a failure the next tile tries
            // again instead of drawing with a half-made painter.
            m_painter = std::move(own);
        }
        IPainterIndices indices;
        indices.Bind(m_painter.get());
        const GalleryTileSource shows = GalleryTileShows(m_shape, index);
        // Column and line go back to 0 and plane and time to what the tile shows, the same indices
        // SelectTile sets on the window's painter, so both threads draw the same picture.
        indices.SetColumnIndex(0);
        indices.SetLineIndex(0);
        indices.SetPlaneIndex(static_cast<std::int32_t>(shows.plane));
        indices.SetTimeIndex(static_cast<std::int32_t>(shows.time));
        const QSize size = m_sizes[index];
        // The painter draws every pixel of a tile of its picture's size.
        QImage image = m_inbox->TakeImage(size);
        if (image.isNull())
            return;
        {
            // The inner block ends the QPainter before the image is moved to the inbox; an image
            // must not be handed on while a painter is still active on it.
            QPainter qp(&image);
            QtPainterDevice device(qp);
            // The image holds this one tile, so it is drawn at 0,0 and not at its place in the
            // window.
            const ClipRect rect{0, 0, size.width(), size.height()};
            if (!m_painter->Draw(m_container, &device, false, rect, rect, true))
                return;
        }
        // A stop asked for during the drawing discards the finished tile. The generation goes
        // along unchanged for the window to check.
        if (!stopRequested())
            m_inbox->Post(generation, index, std::move(image));
    }

private:
    std::mutex m_lock;
    std::unique_ptr<CImagePainter> m_shown;   // the window's painter at the paint
    std::unique_ptr<CImagePainter> m_painter; // the worker's, made on its thread
    CImageContainer* m_container;
    GalleryShape m_shape;
    int m_preset;
    // Sizes copied at the paint, indexed like the window's tiles, so the worker never reads the
    // layout while the window changes it.
    std::vector<QSize> m_sizes;
    std::shared_ptr<CGalleryTileInbox> m_inbox;
};

// A steady clock doesn't jump when the system time is set, so the differences the paint measures
// hold.
std::int64_t GallerySteadyNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Content sizes are computed in 64 bits but rectangles hold 32: 3,000,000,000 becomes
// 2,147,483,647 instead of wrapping to a negative number, and negative values become 0.
std::int32_t GalleryClamp32(std::int64_t v) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(v, 0, std::numeric_limits<std::int32_t>::max()));
}

} // namespace

// Has to run before a gallery window is asked for; until then the factory returns null for this
// type.
void RegisterGalleryView() {
    CRecordingViewFactory::Instance().Register(
        kGalleryWindowType, [](std::int32_t, QWidget* parent) -> CRecordingView* {
            return new CRecordingViewGallery(parent);
        });
}

// The clock is stored as a function and called during each paint. The inbox is shared with the
// renderers, so it can outlive the window it points to.
CRecordingViewGallery::CRecordingViewGallery(QWidget* parent)
    : CRecordingImageView(kGalleryWindowType, parent), m_clock(GallerySteadyNowMs),
      m_inbox(std::make_shared<CGalleryTileInbox>(this)) {
    SetSeparators(true);
}

CRecordingViewGallery::~CRecordingViewGallery() {
    // Detached before the worker is stopped, so a tile finished while the stop is waited for is
    // dropped instead of posting a call to a window being destroyed.
    m_inbox->Detach();
    if (m_worker) {
        (void)m_worker->RequestStop();
        (void)m_worker->Stop(CWorkerThread::kDefaultStopTimeoutMs);
        m_worker->Release();
    }
}

GalleryKind CRecordingViewGallery::Kind() {
    IViewImageInfo& info = Links().ImageInfo();
    return ClassifyGallery(info.GetScanKind(), info.GetLines(), info.GetPlanes(),
                           info.GetTimePoints());
}

// Worked out anew on each call from the image, the bar's mode and m_current. Whoever changes one
// of these gets the new shape at the next call, but the tile layout follows only after
// RecalcLayout.
GalleryShape CRecordingViewGallery::Shape() {
    const GalleryKind kind = Kind();
    IViewImageInfo& info = Links().ImageInfo();
    return MakeGalleryShape(kind, GalleryModeForKind(kind, BarStandIn().GalleryKind()),
                            info.GetPlanes(), info.GetTimePoints(), m_current.plane,
                            m_current.time);
}

void CRecordingViewGallery::TakeCurrentOfPosition() {
    const CRecordingViewState::Position& at = State().GetPosition();
    // Negative positions are raised to 0 before the cast, since -1 would turn into 4,294,967,295.
    m_current = {static_cast<std::uint32_t>(std::max(at.plane, 0)),
                 static_cast<std::uint32_t>(std::max(at.time, 0))};
}

std::uint32_t CRecordingViewGallery::GetTileCount() {
    if (!Links().GetImageContainer())
        return 0;
    return GalleryTileCount(Shape());
}

// Points the window's one painter at a tile. Drawing, measuring and mapping a point all read those
// indices, so each of them must be preceded by this call for its tile. The index isn't checked
// here; callers keep it within the layout.
bool CRecordingViewGallery::SelectTile(std::uint32_t index) {
    const GalleryShape shape = Shape();
    (void)Links().DisplayKind().SetPreset(GalleryFormatPreset(Kind(), shape.mode));
    const GalleryTileSource shows = GalleryTileShows(shape, index);
    const IPainterIndices& painter = Links().Indices();
    // The setters are called only for an index that differs, so selecting the same tile again
    // changes nothing.
    if (painter.GetColumnIndex() != 0)
        SetColumnIndex(0);
    if (painter.GetLineIndex() != 0)
        SetLineIndex(0);
    if (painter.GetPlaneIndex() != static_cast<std::int32_t>(shows.plane))
        SetPlaneIndex(static_cast<std::int32_t>(shows.plane));
    if (painter.GetTimeIndex() != static_cast<std::int32_t>(shows.time))
        SetTimeIndex(static_cast<std::int32_t>(shows.time));
    return true;
}

bool CRecordingViewGallery::RecalcLayout(bool quiet, const QRect* target) {
    // Images the worker delivered were drawn for the old tile sizes and fit none of the new ones.
    m_arrived.clear();
    const GalleryShape shape = Shape();
    // The grid is fixed here: a column per time point and a row per plane, so 5 time points of 3
    // planes give 5 columns and 3 rows. Other cases leave the grid to the base class.
    if (HasStrips() && shape.mode == kGalleryTimeAndZ)
        return LayoutTiles(shape.times, shape.planes, quiet, target);
    return CRecordingImageView::RecalcLayout(quiet, target);
}

bool CRecordingViewGallery::LayoutTiles(std::uint32_t columns, std::uint32_t rows, bool quiet,
                                        const QRect* target) {
    m_arrived.clear();
    const GalleryShape shape = Shape();
    if (!HasStrips() || shape.mode == kGalleryTime)
        return CRecordingImageView::LayoutTiles(columns, rows, quiet, target);
    const std::uint32_t n = GetTileCount();
    ClipRect one;
    // The size of tile 0 at the current zoom stands for all tiles, so tile 0 has to be selected
    // before the extent is asked for. Without tiles or an extent the layout fails and the old one
    // stays.
    if (n == 0 || !SelectTile(0) || !Links().Draw().GetZoomedExtent(one)) {
        ReportError(QuietIf(quiet, MultipleImageError::kNoScreenSize));
        return false;
    }
    GalleryLayoutInput in{shape.mode, n, columns, rows, one.right, one.bottom, StripWidth()};
    const ContentSize content = GalleryContentSize(in);
    const ClipRect area = target ? ToClip(*target) : ClipRect{};
    // The content is placed twice: the scroll sizes are updated from the first placement, and the
    // second places it again with them known. The size is filled in afresh so that the second call
    // starts from the full content whatever the first left in it.
    ClipRect size{0, 0, GalleryClamp32(content.width), GalleryClamp32(content.height)};
    (void)PlaceImage(size, target ? &area : nullptr);
    UpdateScrollSizes();
    size = {0, 0, GalleryClamp32(content.width), GalleryClamp32(content.height)};
    const ClipRect image = PlaceImage(size, target ? &area : nullptr);
    try {
        TileLayout layout = LayoutGalleryRects(in, image, Links().DisplayKind().GetFitFlag() != 0);
        SetExtraBackground(ToQRect(layout.extraBackground));
        SetTileLayout(std::move(layout));
    } catch (const std::bad_alloc&) {
        // With an empty layout OnDraw just fills the client white instead of drawing into
        // rectangles that no longer hold.
        SetTileLayout({});
        ReportError(QuietIf(quiet, MultipleImageError::kLowMemory));
        return false;
    }
    return true;
}

void CRecordingViewGallery::OnInitialUpdate() {
    // Set before the base class runs, because the layout asks HasStrips. A single time point gets
    // no strips.
    SetStrips(GetTimeCount() > 1);
    CRecordingImageView::OnInitialUpdate();
    // The layout depends on m_current through Shape, so the position is taken over first and the
    // layout is computed after it.
    TakeCurrentOfPosition();
    (void)RecalcLayout(true, nullptr);
    UpdateScrollSizes();
}

void CRecordingViewGallery::RefreshDisplayState() {
    SetStrips(GetTimeCount() > 1);
    CRecordingImageView::RefreshDisplayState();
    TakeCurrentOfPosition();
    if (CSliceDialogBar* slice = Links().Refs().sliceBar) {
        IViewImageInfo& info = Links().ImageInfo();
        // The sliders count from 1, and the upper end is never below 1, so an image without time
        // points or planes still gives the valid range 1 to 1.
        slice->SetTimeRange(1, std::max(info.GetTimePoints(), 1));
        slice->SetPlaneRange(1, std::max(GetPlaneSliderCount(), 1));
    }
    EnableSubsetButton();
    (void)RecalcLayout(true, nullptr);
    UpdateScrollSizes();
}

// A null flow is allowed and disables the subset button.
void CRecordingViewGallery::SetSubsetFlow(std::shared_ptr<IGallerySubsetFlow> flow) {
    m_subset = std::move(flow);
    EnableSubsetButton();
}

void CRecordingViewGallery::EnableSubsetButton() {
    // Enabled only with a flow to run and no operation in progress; a view without an owner counts
    // as having none.
    if (CGalleryDialogBar* bar = Links().Refs().galleryBar)
        (void)bar->EnableSubset(m_subset &&
                                !(Links().Owner() && Links().Owner()->GetCurrentOperation()));
}

void CRecordingViewGallery::AfterBarsShown() {
    CRecordingImageView::AfterBarsShown();
    EnableSubsetButton();
    // Making the worker may fail and leave it null. The gallery then works without one, which is
    // why each use tests the pointer.
    EnsureWorker();
    if (m_worker)
        (void)m_worker->StartWorker();
}

void CRecordingViewGallery::HideDisplayBars() {
    CRecordingImageView::HideDisplayBars();
    // The wait happens only when the stop request was accepted. The worker object is kept, so
    // AfterBarsShown can start it again.
    if (m_worker && m_worker->RequestStop())
        (void)m_worker->Stop(CWorkerThread::kDefaultStopTimeoutMs);
}

bool CRecordingViewGallery::OnCommand(std::int32_t id, std::int32_t notification) {
    if (id == SliceBarControl::kTimeSlider || id == SliceBarControl::kPlaneSlider) {
        OnSliceBarMoved();
        return true;
    }
    if (id == GalleryBarButton::kSubset) {
        OnSubset();
        return true;
    }
    const bool modeCommand = id == GalleryBarButton::kZ || id == GalleryBarButton::kTime ||
                             id == GalleryBarButton::kZAndTime;
    // The base class handles the command first, so that the layout below already sees the new
    // mode.
    const bool taken = CRecordingImageView::OnCommand(id, notification);
    // The captions switched or coloured anew: drawn again, no new layout.
    if (taken &&
        (id == GalleryBarButton::kDataLabels || id == GalleryBarButton::kLabelColorChanged))
        update();
    if (taken && modeCommand) {
        (void)RecalcLayout(true, nullptr);
        UpdateScrollSizes();
        // Takes over the slider positions for the new mode. It returns early when the shared index
        // hasn't moved, hence the update() after it: a changed mode needs a repaint either way.
        OnSliceBarMoved();
        update();
    }
    return taken;
}

void CRecordingViewGallery::OnSliceBarMoved() {
    const CSliceDialogBar* slice = Links().Refs().sliceBar;
    if (!slice)
        return;
    // Turns a slider position into an index within the image: 3 of 5 gives 2, 9 of 5 gives 4, and
    // 0 or an image with no planes gives 0.
    const auto index = [](std::int32_t oneBased, std::int32_t count) {
        return static_cast<std::uint32_t>(std::clamp(oneBased - 1, 0, std::max(count - 1, 0)));
    };
    IViewImageInfo& info = Links().ImageInfo();
    const GalleryTileSource bar{index(slice->GetPlaneIndex(), info.GetPlanes()),
                                index(slice->GetTimeIndex(), info.GetTimePoints())};
    const GalleryTileSource was = m_current;
    // Stored even when the picture stays the same, since OnSubset hands the current plane and time
    // to the dialog.
    m_current = bar;
    // Only the index every tile shares changes the picture: the time of a z gallery, the plane
    // of a time gallery. A time-and-z gallery shows every plane and time point already.
    const std::int32_t mode = Shape().mode;
    const bool shown = (mode == kGalleryZ && bar.time != was.time) ||
                       (mode == kGalleryTime && bar.plane != was.plane);
    if (!shown)
        return;
    (void)RecalcLayout(true, nullptr);
    UpdateScrollSizes();
    InvalidateClient(true);
}

void CRecordingViewGallery::OnSubset() {
    if (!m_subset)
        return;
    IViewImageInfo& info = Links().ImageInfo();
    GallerySubsetAsk ask;
    const std::int32_t mode = Shape().mode;
    ask.dialogTemplate = GallerySubsetTemplate(mode);
    // The stored parameters come first and this image's counts and current indices overwrite them;
    // the other way round, values of an earlier image would win.
    LoadParameters(ask.block);
    ask.block.NumberTimePoints = std::max(info.GetTimePoints(), 1);
    ask.block.NumberPlanes = std::max(info.GetPlanes(), 1);
    ask.block.CurrentTime = static_cast<std::int32_t>(m_current.time);
    ask.block.CurrentZ = static_cast<std::int32_t>(m_current.plane);
    // Lets the dialog ask which tile lies under a point on the screen. The function holds `this`,
    // so it must not be called once the window is gone.
    ask.tileAt = [this](const QPoint& global) { return GetTileAtScreenPoint(global); };
    // A false answer ends the command with nothing extracted.
    if (!m_subset->AskSubset(ask))
        return;
    // Runs after the dialog, so options that don't apply to this mode can't reach the extraction.
    ClearInapplicableSubsetOptions(mode, ask.block);
    (void)m_subset->ExtractSubset(ask.block);
}

// ---- following a scan ------------------------------------------------------------------------

void CRecordingViewGallery::OnScanProgress(const void* scanJob) {
    // A null job means the scan has ended. Otherwise the new progress is compared with the
    // previous one and only the bands in between are redrawn.
    if (!CheckThread() || !FollowsScans())
        return;
    LockDocument();
    if (!scanJob) {
        // Resets the follower and the event count, so the next scan is compared with nothing left
        // over from this one.
        ++m_notices.scanEnds;
        (void)m_follower.Follow({}, nullptr);
        m_eventsDrawn = 0;
        // The lines after the last notice: every tile rendered once more.
        MarkLinesArrived();
        update();
        UnlockDocument();
        return;
    }
    ++m_notices.scanUpdates;
    const ScanProgressSnapshot progress =
        ReadScanProgress(static_cast<const CSharedObjectThread*>(scanJob));
    const ScanProgressImage image = ScanImage();
    // Read into a local before the next statement, where Follow is given the new progress. Reading
    // it among the arguments there would leave the order of the two calls open.
    const ScanProgressSnapshot previous = m_follower.Previous();
    const std::vector<RedrawBand> bands = GalleryBandsOfProgress(
        Kind(), Shape().mode, image, previous, progress, m_follower.Follow(image, &progress));
    for (const RedrawBand& band : bands)
        RedrawScanBand(band);
    if (progress.kind == kScanProgressPlain || progress.kind == kScanProgressTrackSequential)
        RedrawNewEventStrips();
    UnlockDocument();
}

ScanProgressImage CRecordingViewGallery::ScanImage() {
    IViewImageInfo& info = Links().ImageInfo();
    // Negative counts become 0 before the cast to unsigned, so they can't turn into huge ones.
    const auto count = [](std::int32_t v) { return static_cast<std::uint32_t>(std::max(v, 0)); };
    return {count(info.GetLines()), count(info.GetPlanes()), count(info.GetTimePoints()),
            count(info.GetChannels()),
            Kind() == GalleryKind::kXzImage || Kind() == GalleryKind::kXzTimeSeries};
}

void CRecordingViewGallery::RedrawScanBand(const RedrawBand& band) {
    // The band's plane and time point become the gallery's current ones.
    m_current.time = band.time;
    // A band of lines lies in one plane. In the other kind `first` and `last` are planes
    // themselves, so there is no single plane to take over and the current one stays.
    if (band.kind == RedrawBand::Kind::kLines)
        m_current.plane = band.plane;
    const std::vector<ClipRect>& tiles = Tiles();
    for (const GalleryTileRedraw& redraw : GalleryRedrawsOfBands(Shape(), {&band, 1})) {
        if (redraw.tile >= tiles.size() || !SelectTile(redraw.tile))
            continue;
        const QRect rect = BandRectInTile(band, ToQRect(tiles[redraw.tile]));
        if (rect.isEmpty())
            continue;
        // repaint() paints before it returns, so OnDraw finds the request and draws just this
        // band. With update() the paint would come after the reset below and redraw the region as
        // an ordinary paint.
        m_scanRedraw = ScanRedraw{redraw.tile, false, band};
        repaint(rect);
        m_scanRedraw.reset();
    }
}

QRect CRecordingViewGallery::BandRectInTile(const RedrawBand& band, const QRect& rect) {
    if (rect.isEmpty())
        return {};
    // Cut to the tile and to the visible client area; an empty result means the band is scrolled
    // out of view and the caller skips it.
    return BandRectIn(band, ToClip(rect)).intersected(rect).intersected(ClientRect());
}

void CRecordingViewGallery::RedrawNewEventStrips() {
    CImageContainer* container = Links().GetImageContainer();
    const std::vector<ClipRect>& strips = Strips();
    if (!container || strips.empty() || Tiles().empty())
        return;
    const CTimeStampsAndEvents& events = container->GetTimeStamps();
    std::vector<std::uint32_t> times;
    for (std::int32_t i = 0; i < events.GetEventCount(); ++i) {
        // An event without a time point is kept in the list with the largest value as its mark, so
        // list positions still match event numbers.
        const std::int32_t t = events.FindTimeIndex(events.GetEventTime(i));
        times.push_back(t < 0 ? std::numeric_limits<std::uint32_t>::max()
                              : static_cast<std::uint32_t>(t));
    }
    const GalleryShape shape = Shape();
    const std::optional<GalleryStripRange> range =
        GalleryStripsOfNewEvents(times, m_eventsDrawn, std::max(shape.times, 1U));
    // The count of the previous notice is needed by the call above, so it is replaced only now,
    // and also when no strip has to be redrawn. With 3 events seen before and 5 now, the next
    // notice starts from 5.
    m_eventsDrawn = times.size();
    if (!range)
        return;
    // A z gallery has one strip, of the current time point; the others one per time point.
    const std::uint32_t first = shape.mode == kGalleryZ ? 0 : range->first;
    const std::uint32_t last = shape.mode == kGalleryZ ? 0 : range->last;
    for (std::uint32_t i = first; i <= last; ++i)
        RedrawStrip(i);
}

void CRecordingViewGallery::RedrawStrip(std::uint32_t time) {
    const std::vector<ClipRect>& strips = Strips();
    if (!HasStrips() || strips.empty() || Tiles().empty())
        return;
    // A z gallery's one strip shows the current time point; the others one strip per time point.
    const GalleryShape shape = Shape();
    // In a z gallery only index 0 passes, as there is one strip; otherwise the index must be below
    // the number of time points, taken as at least 1.
    if (shape.mode == kGalleryZ ? time != 0 : time >= std::max(shape.times, 1U))
        return;
    if (time >= strips.size())
        return;
    const QRect strip = ToQRect(strips[time]).intersected(ClientRect());
    if (strip.isEmpty())
        return;
    // For a strip the `tile` field carries the strip's index, and the band stays unused. As with
    // bands, the request lives only during the immediate repaint.
    m_scanRedraw = ScanRedraw{time, true, {}};
    repaint(strip);
    m_scanRedraw.reset();
}

void CRecordingViewGallery::OnImageDataReset() {
    CRecordingImageView::OnImageDataReset();
    const GalleryKind kind = Kind();
    const bool timeSeries = kind == GalleryKind::kPlaneTimeSeries ||
                            kind == GalleryKind::kXzTimeSeries ||
                            kind == GalleryKind::kStackTimeSeries;
    if (!timeSeries || !HasStrips())
        return;
    LockDocument();
    // Loops over the time points in each mode; RedrawStrip itself turns away indices that have no
    // strip, so a z gallery redraws its one strip.
    for (std::uint32_t t = 0; t < Shape().times; ++t)
        RedrawStrip(t);
    UnlockDocument();
}

// Draws one band or one strip on top of what is already on screen, without erasing the background
// or involving the worker.
void CRecordingViewGallery::DrawScanRedraw(QPainter& painter, const ScanRedraw& redraw) {
    const std::vector<ClipRect>& tiles = Tiles();
    if (redraw.tile >= tiles.size() || !SelectTile(redraw.tile))
        return;
    if (redraw.stripOnly) {
        if (redraw.tile < Strips().size())
            DrawEventStrip(painter, ToQRect(Strips()[redraw.tile]), ToQRect(tiles[redraw.tile]),
                           ClientRect() & ToQRect(ImageRect()));
        return;
    }
    const RedrawBand& band = redraw.band;
    IPainterDraw& draw = Links().Draw();
    const std::int32_t samples = Links().ImageInfo().GetSamples();
    const auto first = static_cast<std::int32_t>(band.first);
    const auto last = static_cast<std::int32_t>(band.last);
    const auto time = static_cast<std::int32_t>(band.time);
    if (band.kind == RedrawBand::Kind::kLines) {
        const auto plane = static_cast<std::int32_t>(band.plane);
        draw.SetClipRegion(0, samples, first, last, plane, plane, time, time);
    } else {
        draw.SetClipRegion(0, samples, 0, 1, first, last, time, time);
    }
    const QRect rect = ToQRect(tiles[redraw.tile]);
    (void)DrawImage(painter, ClientRect(), rect, true);
    // The painter is shared by all tiles; a region left set would confine every later draw to this
    // band.
    draw.ClearClipRegion();
    // The band may have been painted over the caption's text, so the caption goes on top again.
    DrawCaption(painter, redraw.tile, rect);
}

void CRecordingViewGallery::EnsureWorker() {
    if (!m_worker)
        m_worker = new (std::nothrow) CGalleryTileThread;
}

// Takes a snapshot on the window's thread of what the worker needs: a copy of the painter, the
// shape, the preset and the tile sizes. Returns null without a painter or a container, or when the
// copy fails.
std::shared_ptr<IGalleryTileRenderer> CRecordingViewGallery::MakeRenderer(std::uint64_t) {
    CImagePainter* painter = Links().Painter();
    CImageContainer* container = Links().GetImageContainer();
    if (!painter || !container)
        return nullptr;
    auto copy = std::make_unique<CImagePainter>();
    if (!copy->CopyFrom(*painter))
        return nullptr;
    std::vector<QSize> sizes;
    // One entry for each tile, even an empty one, so that indices match the layout. Negative sizes
    // become 0, which RenderTile skips.
    for (const ClipRect& tile : Tiles())
        sizes.emplace_back(std::max(RectWidth(tile), 0), std::max(RectHeight(tile), 0));
    return std::make_shared<CGalleryPaintRenderer>(std::move(copy), container, Shape(),
                                                   GalleryFormatPreset(Kind(), Shape().mode),
                                                   std::move(sizes), m_inbox);
}

// The queued call from the inbox, run on the window's thread. Accepted tiles are joined into one
// region and painted together.
void CRecordingViewGallery::TakeWorkerTiles() {
    // Painted at once: the paint hands the images back for the worker's next tiles.
    std::vector<std::uint32_t> taken;
    {
        std::vector<CGalleryTileInbox::Tile> ready = m_inbox->TakeReady();
        for (CGalleryTileInbox::Tile& tile : ready)
            if (AcceptWorkerTile(tile.generation, tile.index, std::move(tile.image)))
                taken.push_back(tile.index);
    }
    QRegion region;
    for (const std::uint32_t index : taken)
        if (m_arrived.contains(index) && index < Tiles().size())
            region += ToQRect(Tiles()[index]);
    if (!region.isEmpty())
        repaint(region);
}

// The form for a single tile: it schedules a repaint with update(), where the batch paints at
// once.
void CRecordingViewGallery::TakeWorkerTile(std::uint64_t generation, std::uint32_t index,
                                           const QImage& image) {
    if (const std::optional<QRect> rect = AcceptWorkerTile(generation, index, image))
        update(*rect);
}

std::optional<QRect> CRecordingViewGallery::AcceptWorkerTile(std::uint64_t generation,
                                                             std::uint32_t index, QImage image) {
    // A tile drawn for another layout (a zoom or size changed since its paint) fits no tile.
    if (!m_worker || !m_worker->IsCurrentGeneration(generation) || index >= Tiles().size() ||
        Tiles() != m_paintTiles)
        return std::nullopt;
    // The image waits here until the next paint copies it in, and the tile no longer counts as
    // pending.
    m_arrived[index] = std::move(image);
    ++m_workerTilesTaken;
    m_pending.erase(index);
    return ToQRect(Tiles()[index]);
}

void CRecordingViewGallery::DrawSeparator(QPainter& painter, const QRect& tile) {
    painter.save();
    painter.setPen(QPen(Qt::white, 0));
    // One pixel past the tile's last column: a tile at 10 with width 100 ends at 109 and its line
    // is at 110. QRect::right() would give 109 and draw over the image. OnDraw widens its region
    // test by one pixel for these lines.
    const int right = tile.left() + tile.width();
    const int bottom = tile.top() + tile.height();
    painter.drawLine(right, tile.top(), right, bottom);
    painter.drawLine(right, bottom, tile.left() - 1, bottom);
    painter.restore();
}

// `visible` is the area the caption placement takes as shown. The window leaves it null and uses
// the client area; copies pass their own rectangle, which has nothing to do with the window's.
void CRecordingViewGallery::DrawCaption(QPainter& painter, std::uint32_t tile, const QRect& rect,
                                        const QRect* visible) {
    const CGalleryDialogBar* bar = Links().Refs().galleryBar;
    if (!bar || bar->IsLabelsOn() == 0)
        return;
    const GalleryShape shape = Shape();
    const GalleryCaptionParts parts =
        GalleryCaptionsOfTile(shape, Tiles(), shape.mode == kGalleryTimeAndZ ? shape.times : 0,
                              ToClip(visible ? *visible : ClientRect()), tile);
    GalleryCaptionSource source;
    IViewImageInfo& info = Links().ImageInfo();
    source.totalSeconds = info.GetDuration();
    source.planeSpacingMetres = info.GetVoxelSizeZ();
    // Holds `info` by reference, which is fine because the source is used only within this method.
    source.stampOf = [&info](std::uint32_t time) {
        return info.GetStackTime(static_cast<std::int32_t>(time));
    };
    const std::string text = GalleryCaptionText(shape, parts, source, tile);
    if (text.empty())
        return;
    // 16 pixels high on screen at any zoom.
    const std::int32_t color = bar->GetLabelColor();
    painter.save();
    QFont font = painter.font();
    font.setPixelSize(16);
    painter.setFont(font);
    // Red sits in the lowest byte: 0x0000FF gives red 255, and 0xFF0000 gives blue 255.
    painter.setPen(QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
    painter.setClipRect(rect);
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(text));
    painter.restore();
}

void CRecordingViewGallery::paintEvent(QPaintEvent* e) {
    // Set only while Qt's paint event runs. OnDraw called from elsewhere, as for the bitmap of the
    // view, finds an empty region and takes it as the whole client area.
    m_updateRegion = e->region();
    CRecordingImageView::paintEvent(e);
    m_updateRegion = QRegion();
}

void CRecordingViewGallery::OnDraw(QPainter& painter) {
    LockDocument();
    const QRect client = ClientRect();
    const QRect image = ToQRect(ImageRect());
    CImageContainer* container = Links().GetImageContainer();
    if (!container || Tiles().empty()) {
        painter.fillRect(client, Qt::white);
        UnlockDocument();
        return;
    }
    // Handled before the background is erased, since the rest of the picture has to stay as it is.
    if (m_scanRedraw) {
        DrawScanRedraw(painter, *m_scanRedraw);
        UnlockDocument();
        return;
    }
    (void)EraseBackground(painter, image, &client);
    // The colours must be in the window's painter before tiles are drawn and before MakeRenderer
    // copies it, or the worker's tiles would differ from those drawn here.
    if (CImagePainter* imagePainter = Links().Painter())
        TakeContainerChannelColors(imagePainter->GetFormat(), *container);
    const QRegion region = m_updateRegion;
    // (QRegion::contains of a rectangle only says that they overlap.)
    const bool wholeClient = region.isEmpty() || QRegion(client).subtracted(region).isEmpty();
    const std::vector<ClipRect> tiles = Tiles();
    const std::vector<ClipRect> strips = Strips();
    // Stays empty until a tile turns out to need drawing, so a paint that only copies delivered
    // tiles begins no new generation.
    std::optional<std::uint64_t> generation;
    EnsureWorker();
    // A paint of tiles the worker has delivered copies them in and leaves the worker's requests
    // alone: it is no new paint of the gallery. Its region may take in other tiles (Qt merges
    // the regions of several updates): those still waiting stay black, the others are drawn.
    // Once the tiles are laid out anew, the worker's tiles fit none of them: a new paint.
    if (tiles != m_paintTiles) {
        for (auto& [index, picture] : m_arrived)
            m_inbox->GiveBack(std::move(picture));
        m_arrived.clear();
    }
    QRegion delivered;
    for (const auto& [index, picture] : m_arrived)
        if (index < tiles.size())
            delivered += ToQRect(tiles[index]);
    const bool deliveryPaint =
        !delivered.isEmpty() && (wholeClient || region.intersects(delivered));
    GalleryPaintSteps steps;
    steps.nowMs = m_clock;
    // The tile is widened by a pixel to the right and below, where its separator runs. A tile also
    // counts when only its event strip is touched.
    const auto inRegion = [&](std::uint32_t i) {
        const QRect rect = ToQRect(tiles[i]).adjusted(0, 0, 1, 1);
        const bool stripIn = i < strips.size() && !ToQRect(strips[i]).isEmpty() &&
                             region.intersects(ToQRect(strips[i]));
        return wholeClient || region.intersects(rect) || stripIn;
    };
    // Not a plain question: it also copies in a delivered tile, blackens one still waiting, or
    // begins the worker's new paint. False means the tile needs no further drawing in this paint.
    steps.inUpdate = [&](std::uint32_t i) {
        if (!inRegion(i))
            return false;
        // A tile the worker drew for the latest paint is copied in; it asks for no new paint.
        if (const auto arrived = m_arrived.find(i); arrived != m_arrived.end()) {
            painter.drawImage(ToQRect(tiles[i]), arrived->second);
            DrawCaption(painter, i, ToQRect(tiles[i]));
            // Given back once it has been copied to the screen. The entry is erased last because
            // the iterator is used up to here.
            m_inbox->GiveBack(std::move(arrived->second));
            m_arrived.erase(arrived);
            return false;
        }
        if (deliveryPaint && m_pending.contains(i)) {
            painter.fillRect(ToQRect(tiles[i]), Qt::black);
            return false;
        }
        if (!deliveryPaint && !generation && m_worker) {
            // Begun at most once for each paint, at the first tile to be drawn. Tiles of earlier
            // generations are refused from now on, and the renderer is set before `defer` can
            // request a tile.
            generation = m_worker->BeginPaint();
            m_worker->SetGallery(MakeRenderer(*generation));
        }
        return true;
    };
    // A tile of no size counts as drawn. A false result means the tile couldn't be selected or
    // drawn.
    steps.draw = [&](std::uint32_t i) {
        if (!SelectTile(i))
            return false;
        const QRect rect = ToQRect(tiles[i]);
        if (!rect.isEmpty() && !DrawImage(painter, client, rect, false))
            return false;
        DrawCaption(painter, i, rect);
        if (i < strips.size())
            DrawEventStrip(painter, ToQRect(strips[i]), rect, client & ToQRect(ImageRect()));
        return true;
    };
    // The tile and its strip are black for now, and the worker is asked for the image.
    steps.defer = [&](std::uint32_t i) {
        painter.fillRect(ToQRect(tiles[i]), Qt::black);
        if (i < strips.size() && !ToQRect(strips[i]).isEmpty())
            painter.fillRect(ToQRect(strips[i]), Qt::black);
        if (m_worker)
            (void)m_worker->RequestTile(i);
    };
    steps.separator = [&](std::uint32_t i) {
        DrawSeparator(painter, ToQRect(tiles[i]));
        return true;
    };
    GalleryPaintResult result =
        PaintGalleryTiles(static_cast<std::uint32_t>(tiles.size()), true, steps);
    if (generation) {
        // The tiles of the previous paint still black outside this paint's region wait on for
        // the worker: no other paint would fill them.
        std::set<std::uint32_t> waiting;
        // Beginning a new generation made the old requests stale, so waiting tiles this paint
        // didn't touch are requested again. This holds only if the layout is the same; otherwise
        // the old indices mean other tiles.
        if (m_worker && tiles == m_paintTiles)
            for (const std::uint32_t i : m_pending)
                if (i < tiles.size() && !inRegion(i) && m_worker->RequestTile(i))
                    waiting.insert(i);
        // Replaced only after the comparison above, which needs the layout of the previous paint.
        m_paintTiles = tiles;
        m_pending = std::move(waiting);
        // The deferred tiles are read before the next line moves the result away.
        m_pending.insert(result.deferred.begin(), result.deferred.end());
        m_lastPaint = std::move(result);
        m_workerTilesTaken = 0;
    } else {
        // No new paint was begun, so the waiting tiles remain and any deferred ones join them.
        m_pending.insert(result.deferred.begin(), result.deferred.end());
    }
    if (m_worker && generation)
        (void)m_worker->StartWorker();
    UnlockDocument();
}

// ---- copies ----------------------------------------------------------------------------------

bool CRecordingViewGallery::DrawTilesInto(QPainter& painter, const QRect& rect) {
    if (rect.isEmpty() || !Links().GetImageContainer())
        return false;
    IPainterDisplayKind& kind = Links().DisplayKind();
    const std::int32_t fit = kind.GetFitFlag();
    // The fit flag is set before the layout so that the tiles are sized to the target and not to
    // the window's zoom.
    kind.SetFitFlag(1);
    bool drawn = RecalcLayout(true, &rect);
    UpdateScrollSizes();
    const std::vector<ClipRect> tiles = Tiles();
    painter.fillRect(rect, Qt::white);
    for (std::uint32_t i = 0; drawn && i < tiles.size(); ++i) {
        const QRect tile = ToQRect(tiles[i]);
        if (!SelectTile(i) || (!tile.isEmpty() && !DrawImage(painter, rect, tile, false))) {
            drawn = false;
            // Leaves the loop rather than the method, so that the fit flag and the window's layout
            // are restored after a failure too.
            break;
        }
        DrawCaption(painter, i, tile, &rect);
        DrawSeparator(painter, tile);
    }
    kind.SetFitFlag(fit);
    (void)RecalcLayout(true, nullptr);
    UpdateScrollSizes();
    return drawn;
}

bool CRecordingViewGallery::DrawIntoDC(QPainter& painter, const QRect& rect) {
    LockDocument();
    painter.save();
    painter.setClipRect(rect);
    const bool drawn = DrawTilesInto(painter, rect);
    painter.restore();
    UnlockDocument();
    return drawn;
}

QImage CRecordingViewGallery::CreateThumbnailBitmap(std::int32_t cx, std::int32_t cy) {
    // Sizes below 1 give a null image, as does a tile that fails to draw.
    if (cx < 1 || cy < 1)
        return {};
    QImage bitmap(cx, cy, QImage::Format_RGB32);
    if (bitmap.isNull())
        return {};
    bitmap.fill(Qt::white);
    LockDocument();
    bool drawn = false;
    {
        // The block ends the painter before the bitmap is converted and returned.
        QPainter painter(&bitmap);
        drawn = DrawTilesInto(painter, QRect(0, 0, cx, cy));
    }
    UnlockDocument();
    return drawn ? bitmap.convertToFormat(QImage::Format_RGB888) : QImage();
}

QSize CRecordingViewGallery::GetThumbnailSize() {
    ClipRect natural;
    // At least 1 x 1 even without a natural size, so the result can be passed to
    // CreateThumbnailBitmap.
    if (!GetNaturalImageRect(natural))
        return {1, 1};
    return {std::max(RectWidth(natural), 1), std::max(RectHeight(natural), 1)};
}

bool CRecordingViewGallery::GetVoxelAtPoint(const QPoint& point,
                                            CRecordingViewState::Position& voxel) {
    TileLayout layout;
    layout.tiles = Tiles();
    const std::optional<std::uint32_t> tile = GalleryTileAtPoint(layout, point.x(), point.y());
    // The painter maps the point with the indices currently set, so the tile under it is selected
    // first. A point outside the tiles has no voxel.
    if (!tile || !SelectTile(*tile))
        return false;
    // The point within its tile, as the painter maps it for that tile's rectangle.
    CImagePainter* painter = Links().Painter();
    CImageContainer* container = Links().GetImageContainer();
    IPainterIndices& indices = Links().Indices();
    std::int32_t column = 0;
    std::int32_t line = 0;
    std::int32_t plane = indices.GetPlaneIndex();
    std::int32_t time = indices.GetTimeIndex();
    if (!painter || !container ||
        !painter->WindowPointToIndices(&column, &line, &plane, &time, {point.x(), point.y()},
                                       container, layout.tiles[*tile], true))
        return false;
    // Column and line come from the painter, but plane and time are taken from the tile itself,
    // whatever the mapping wrote to its own copies.
    const GalleryTileSource shows = GalleryTileShows(Shape(), *tile);
    voxel = {column, line, static_cast<std::int32_t>(shows.plane),
             static_cast<std::int32_t>(shows.time)};
    return true;
}

std::optional<std::string> CRecordingViewGallery::AppendIntensityText() {
    QPoint client;
    if (!IsPointOverView(&client))
        return std::nullopt;
    return IntensityTextAt(client, GalleryIntensityPosition(Kind(), Shape().mode));
}

std::optional<GalleryPickedTile> CRecordingViewGallery::GetTileAtScreenPoint(const QPoint& global) {
    LockDocument();
    std::optional<GalleryPickedTile> picked;
    QWidget* under = QApplication::widgetAt(global);
    // Climbs from the widget under the point until it reaches this view or its top-level window.
    // If it runs out of parents first, the point belongs to something else and no tile is picked,
    // even where the coordinates fall inside the client area.
    while (under && under != this && under != window())
        under = under->parentWidget();
    const QPoint local = mapFromGlobal(global);
    if (under && ClientRect().contains(local)) {
        TileLayout layout;
        layout.tiles = Tiles();
        if (const auto tile = GalleryTileAtPoint(layout, local.x(), local.y()))
            picked = GalleryPickOfTile(Shape(), *tile);
    }
    UnlockDocument();
    return picked;
}

} // namespace ostra
