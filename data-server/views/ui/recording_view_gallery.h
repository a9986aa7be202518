// CRecordingViewGallery: the gallery window (type 10). Its tiles show the planes (z gallery),
// the time points (time gallery) or both (time-and-z gallery) of a recording, laid out with one
// strip column (z) or row (time and z) for the events, and captioned with depth and time. A
// paint draws tiles for at most 200 ms; the others are filled black and drawn by the tile worker
// into images of their own through a copy of the painter, which the window copies in as they
// arrive while their paint is still the latest.
//
// While a scan runs the gallery redraws, in the tile that shows them, only the lines (or planes)
// that arrived since the previous progress notice, and the event strips new events fall on. The
// slice bar (1298, 1299) chooses the time point of a z gallery and the plane of a time gallery.
// The size reduction (1256) asks its dialog which planes and time points to keep.
//
// User-interface thread only; the worker touches nothing of the window.
#pragma once

#include <data-server/views/gallery_model.h>
#include <data-server/views/gallery_paint_budget.h>
#include <data-server/views/gallery_tile_thread.h>
#include <data-server/views/scan_progress_redraw.h>
#include <data-server/views/ui/recording_image_view.h>

#include <QImage>
#include <QRegion>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace ostra {

inline constexpr std::int32_t kGalleryWindowType = 10;

class CGalleryTileInbox;

// What the size reduction asks of its dialog: the template of the mode; the block the dialog
// edits and the extraction takes, as last stored in the profile, with the recording's time
// points and planes (NumberTimePoints, NumberPlanes) and the current time point and plane
// (CurrentTime, CurrentZ, from 0) filled in; and the tile under a screen point for the dialog's
// "Click" buttons.
struct GallerySubsetAsk {
    std::int32_t dialogTemplate = 0;
    GalleryExtractParameters block;
    std::function<std::optional<GalleryPickedTile>(const QPoint& global)> tileAt;
};

// The subset dialog and the document's extraction of the reduced recording.
class IGallerySubsetFlow {
public:
    virtual ~IGallerySubsetFlow() = default;
    // Runs the dialog on `ask.block`: true after OK, the block then holding the choice.
    virtual bool AskSubset(GallerySubsetAsk& ask) = 0;
    // Makes the reduced recording of `block`; false when it cannot (reported by the session).
    virtual bool ExtractSubset(const GalleryExtractParameters& block) = 0;
};

class CRecordingViewGallery final : public CRecordingImageView {
public:
    explicit CRecordingViewGallery(QWidget* parent);
    ~CRecordingViewGallery() override;
    CRecordingViewGallery(const CRecordingViewGallery&) = delete;
    CRecordingViewGallery& operator=(const CRecordingViewGallery&) = delete;

    std::uint32_t GetTileCount() override;
    bool SelectTile(std::uint32_t index) override;
    bool RecalcLayout(bool quiet, const QRect* target) override;
    bool LayoutTiles(std::uint32_t columns, std::uint32_t rows, bool quiet,
                     const QRect* target) override;
    void OnInitialUpdate() override;
    void RefreshDisplayState() override;
    void HideDisplayBars() override;
    bool OnCommand(std::int32_t id, std::int32_t notification) override;
    // Redraws the lines (or planes) the running scan added since the previous notice in the
    // tiles that show them, with the painter's clip region set, and the strips of new events;
    // null (the scan ended) forgets the previous position and the events drawn.
    void OnScanProgress(const void* scanJob) override;
    // New data in the recording: the strip of every time point of a time series is redrawn.
    void OnImageDataReset() override;
    // Every tile, captioned, fitted into `rect` of another device; false when a tile cannot be
    // drawn. The window's layout is restored after.
    bool DrawIntoDC(QPainter& painter, const QRect& rect) override;
    // The gallery drawn as in DrawIntoDC into a white cx x cy bitmap; null when a tile cannot be
    // drawn (a partly drawn gallery is no copy of it) or the bitmap cannot be made.
    QImage CreateThumbnailBitmap(std::int32_t cx, std::int32_t cy);
    // The natural image rectangle's size, at least 1 x 1.
    QSize GetThumbnailSize();
    // The voxel under a client point: the painter maps the point within its tile, whose plane
    // and time the gallery's mode gives.
    bool GetVoxelAtPoint(const QPoint& point, CRecordingViewState::Position& voxel) override;
    std::optional<std::string> AppendIntensityText() override;

    GalleryKind Kind();
    GalleryShape Shape();
    // The plane and time of the tile under a point of the screen (-1 where the mode's tiles do
    // not tell one); none outside the window or its tiles.
    std::optional<GalleryPickedTile> GetTileAtScreenPoint(const QPoint& global);

    // The paint's millisecond clock (the steady clock unless a test sets its own).
    void SetPaintClock(std::function<std::int64_t()> clock) { m_clock = std::move(clock); }
    CGalleryTileThread* Worker() const { return m_worker; }
    // A tile the worker drew for the paint of `generation`; dropped unless that paint is the
    // latest and the tiles are still laid out as it found them.
    void TakeWorkerTile(std::uint64_t generation, std::uint32_t index, const QImage& image);
    // Every tile the worker posted since the last call.
    void TakeWorkerTiles();
    // What the last paint drew at once and deferred, and the worker's tiles taken since.
    const GalleryPaintResult& LastPaint() const { return m_lastPaint; }
    std::uint32_t WorkerTilesTaken() const { return m_workerTilesTaken; }
    // The size reduction's dialog and extraction; without them "Subset" (1256) stays disabled.
    void SetSubsetFlow(std::shared_ptr<IGallerySubsetFlow> flow);
    // The plane of a time gallery and the time point of a z gallery.
    GalleryTileSource Current() const { return m_current; }

protected:
    void OnDraw(QPainter& painter) override;
    // Keeps the paint's update region for OnDraw, which draws only the tiles in it.
    void paintEvent(QPaintEvent* e) override;
    // The image window's bars, then the gallery's Subset and its tile worker.
    void AfterBarsShown() override;

private:
    // A redraw during a scan: the lines of one tile under the clip region, or its strip alone.
    struct ScanRedraw {
        std::uint32_t tile = 0;
        bool stripOnly = false;
        RedrawBand band;
    };

    void EnsureWorker();
    // Keeps a worker's tile of the latest paint for the next paint; its rectangle, none when
    // the tile is dropped.
    std::optional<QRect> AcceptWorkerTile(std::uint64_t generation, std::uint32_t index,
                                          QImage image);
    void OnSliceBarMoved();
    void OnSubset();
    // "Subset" can be used while the window has the size reduction and no operation runs.
    void EnableSubsetButton();
    void TakeCurrentOfPosition();
    ScanProgressImage ScanImage();
    void RedrawScanBand(const RedrawBand& band);
    void RedrawNewEventStrips();
    // The events of a time point drawn again into its strip (a z gallery's one strip, of the
    // current time point, for time 0).
    void RedrawStrip(std::uint32_t time);
    // The window rectangle of a band within tile `rect`, for the tile selected.
    QRect BandRectInTile(const RedrawBand& band, const QRect& rect);
    void DrawScanRedraw(QPainter& painter, const ScanRedraw& redraw);
    // Every tile fitted into `rect` (DrawIntoDC and the thumbnail); false at the first tile that
    // cannot be drawn. Layout, fit and scroll sizes are restored.
    bool DrawTilesInto(QPainter& painter, const QRect& rect);
    std::shared_ptr<IGalleryTileRenderer> MakeRenderer(std::uint64_t generation);
    // The caption of a tile drawn at `rect`; in a time-and-z gallery only the tiles first visible
    // in `visible` (the client area when none) carry one.
    void DrawCaption(QPainter& painter, std::uint32_t tile, const QRect& rect,
                     const QRect* visible = nullptr);
    void DrawSeparator(QPainter& painter, const QRect& tile);

    std::function<std::int64_t()> m_clock;
    CGalleryTileThread* m_worker = nullptr;
    std::shared_ptr<CGalleryTileInbox> m_inbox;
    std::map<std::uint32_t, QImage> m_arrived; // tiles of the latest paint from the worker
    std::set<std::uint32_t> m_pending;         // tiles the worker has still to deliver
    std::vector<ClipRect> m_paintTiles;        // the layout the worker draws the tiles for
    QRegion m_updateRegion;                    // of the paint under way; empty: the whole client
    GalleryPaintResult m_lastPaint;
    std::uint32_t m_workerTilesTaken = 0;
    GalleryTileSource m_current;
    CScanProgressFollower m_follower;
    std::size_t m_eventsDrawn = 0;
    std::optional<ScanRedraw> m_scanRedraw;
    std::shared_ptr<IGallerySubsetFlow> m_subset;
};

// Registers the gallery for window type 10, in place of the plain image view.
void RegisterGalleryView();

} // namespace ostra
