// CRecordingViewGallery: the gallery window (type 10). Its tiles show the planes (z gallery),
// the time points (time gallery) or both (time-and-z gallery) of a recording, laid out with one
// strip column (z) or row (time and z) for the events, and captioned with depth and time. A
// paint draws tiles for at most 200 ms; the others are filled black and drawn by the tile worker
// into images of their own through a copy of the painter, which the window copies in as they
// arrive while their paint is still the latest.
//
// User-interface thread only; the worker touches nothing of the window.
#pragma once

#include <data-server/views/gallery_model.h>
#include <data-server/views/gallery_paint_budget.h>
#include <data-server/views/gallery_tile_thread.h>
#include <data-server/views/ui/recording_image_view.h>

#include <QImage>
#include <QRegion>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace ostra {

inline constexpr std::int32_t kGalleryWindowType = 10;

class CGalleryTileInbox;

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
    void ShowDisplayBars() override;
    void HideDisplayBars() override;
    bool OnCommand(std::int32_t id, std::int32_t notification) override;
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
    // latest.
    void TakeWorkerTile(std::uint64_t generation, std::uint32_t index, const QImage& image);
    // What the last paint drew at once and deferred, and the worker's tiles taken since.
    const GalleryPaintResult& LastPaint() const { return m_lastPaint; }
    std::uint32_t WorkerTilesTaken() const { return m_workerTilesTaken; }

protected:
    void OnDraw(QPainter& painter) override;
    // Keeps the paint's update region for OnDraw, which draws only the tiles in it.
    void paintEvent(QPaintEvent* e) override;

private:
    void EnsureWorker();
    std::shared_ptr<IGalleryTileRenderer> MakeRenderer(std::uint64_t generation);
    void DrawCaption(QPainter& painter, std::uint32_t tile, const QRect& rect);
    void DrawSeparator(QPainter& painter, const QRect& tile);

    std::function<std::int64_t()> m_clock;
    CGalleryTileThread* m_worker = nullptr;
    std::shared_ptr<CGalleryTileInbox> m_inbox;
    std::map<std::uint32_t, QImage> m_arrived; // tiles of the latest paint from the worker
    std::set<std::uint32_t> m_pending;         // tiles the worker has still to deliver
    QRegion m_updateRegion;                    // of the paint under way; empty: the whole client
    GalleryPaintResult m_lastPaint;
    std::uint32_t m_workerTilesTaken = 0;
};

// Registers the gallery for window type 10, in place of the plain image view.
void RegisterGalleryView();

} // namespace ostra
