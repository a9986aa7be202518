// CRecordingViewTimeImages: the base of the time-image windows, which show how one line of the
// specimen changes over time: each time point's line at the painter's current line and plane
// becomes one row (x-t, time down) or one column (t-x, time across). The split forms show one
// tile per channel beside (x-t) or above (t-x) the mixed one, separated by background lines.
//
// It follows a running scan time point by time point: a notice of a later time point redraws
// only the time points added since the previous one, and, while the user watches the newest
// time point, moves the image so that it stays at half the client (FollowScanPosition). Copies
// and prints take the visible part of the image. The concrete windows are those of window types
// 3 (x-t), 4 (t-x), 5 (split x-t) and 6 (split t-x).
//
// User-interface thread only; a notice from another thread is counted, never acted on.
#pragma once

#include <data-server/views/split_tile_words.h>
#include <data-server/views/time_image_follow.h>
#include <data-server/views/ui/recording_view_with_overlay.h>

#include <cstdint>
#include <optional>
#include <string>

namespace ostra {

namespace TimeImageCommand {
// Posted after the view followed the scan: the scroll sizes are updated once, after the redraw.
inline constexpr std::int32_t kUpdateScrollSizes = 1266;
} // namespace TimeImageCommand

class CRecordingViewTimeImages : public CRecordingViewWithOverlay {
public:
    void OnInitialUpdate() override;
    bool RecalcLayout(bool quiet, const QRect* target) override;
    // Redraws the time points the running scan added since the previous notice; null (the scan
    // ended) forgets the previous position and draws the whole picture once more.
    void OnScanProgress(const void* scanJob) override;
    void ResetMouseModeAndRefresh() override { RefreshDisplayState(); }
    void RefreshDisplayState() override;
    std::optional<ViewKind> BarKind() const override { return ViewKind::TimeImages; }
    void OnImageChanged() override;
    std::optional<ZoomStepResult> ChooseZoomStep(std::int32_t step, std::int32_t exponent) override;
    std::int32_t GetMinimumWindowSize() const override;
    bool SelectTile(std::uint32_t index) override;
    std::uint32_t GetTileCount() override;
    bool OnCommand(std::int32_t id, std::int32_t notification) override;

    // ---- copy and print: the visible part V of the image ----
    bool DrawIntoDC(QPainter& painter, const QRect& rect) override;
    std::optional<PrintTileInfo> GetPrintTile(std::int32_t index, const ClipRect& page) override;
    std::optional<ClipRect> GetBitmapTile(std::int32_t index) override;
    bool PrintTile(QPainter& painter, std::int32_t tile, const QPoint& origin, double scaleX,
                   double scaleY) override;

    // ", Intensity (column,time)" and the values of the mixed tile's shown channels, or of the
    // one channel of a channel tile.
    std::optional<std::string> AppendIntensityText() override;
    bool GetVoxelAtPoint(const QPoint& point, CRecordingViewState::Position& voxel) override;

    // Moves the image so that the newest time point sits at half the client along the time
    // axis; false when the window does not follow (see FollowedImageStart).
    virtual bool FollowScanPosition(const ScanProgressSnapshot& progress);
    // Redraws time points first ... last (lowered as LowerRedrawBounds says) at once.
    void RedrawTimeRange(std::uint32_t first, std::uint32_t last);

    TileForm Form() const { return m_form; }
    // Time runs down (x-t forms) rather than across.
    bool TimeRunsDown() const { return m_form == TileForm::kXt || m_form == TileForm::kSplitXt; }
    const CTimeImageProgress& Progress() const { return m_progress; }
    // The window rectangle that time points first ... last cover in every tile, clipped to the
    // client; empty when none.
    QRect TimeBandRect(std::uint32_t first, std::uint32_t last);
    // The visible part V of the image rectangle.
    QRect VisiblePart() const;

protected:
    CRecordingViewTimeImages(std::int32_t windowType, TileForm form, QWidget* parent);

    void OnDraw(QPainter& painter) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    // The overlay bar's Measure button: the voxel size along x, none along time.
    void SetUpMeasure();
    // The aspect-ratio bar's t:x value into the image and the display format.
    void ApplyAspectRatio();
    void UpdateCursor(const QPoint& point);
    // The window point of column 0 at a line, plane and time point, along the time axis.
    std::optional<std::int64_t> TimeAxisPoint(std::uint32_t line, std::uint32_t plane,
                                              std::uint32_t time);

    TileForm m_form;
    CTimeImageProgress m_progress;
};

// Registers the views of window types 3 ... 6.
void RegisterTimeImageViews();

} // namespace ostra
