// CRecordingViewXY: the plain image window of a recording (window type 2): one plane at one time
// point, all channels mixed, with the overlay view's drawing tools, the event strips of time
// series and the crop tool with which the user draws the scan field of the next scan over the
// image. It follows a running scan band by band: each band of lines (or planes) that arrived
// since the previous progress notice is repainted at once in its own rectangle, with the
// painter's clip region set and its picture rendered again.
//
// The displayed plane and time point follow the slice bar (1298, 1299), the Animate dialog
// (4058) and the animation thread's steps; the crop rectangle follows the select bar's Crop
// button (1010), mouse drags on its handles and the scan parameters (the crop pipe).
//
// User-interface thread only; a notice from another thread is counted, never acted on.
#pragma once

#include <data-server/views/crop_tool.h>
#include <data-server/views/scan_progress_redraw.h>
#include <data-server/views/ui/recording_image_view.h>
#include <data-server/views/xy_slice_index.h>

#include <QImage>
#include <QRegion>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace ostra {

namespace XyViewCommand {
inline constexpr std::int32_t kAnimate = 59424;     // the Animate menu entry
inline constexpr std::int32_t kTestPattern = 59456; // in no menu
} // namespace XyViewCommand

class CRecordingViewXY : public CRecordingImageView {
public:
    explicit CRecordingViewXY(QWidget* parent);

    void OnInitialUpdate() override;
    // Repaints the bands the running scan added since the previous notice, at the plane and
    // time point being scanned; null (the scan ended) forgets the previous position and renders
    // the whole picture once more at the slice of the slice bar.
    void OnScanProgress(const void* scanJob) override;
    void ResetMouseModeAndRefresh() override;
    void RefreshDisplayState() override;
    void OnImageChanged() override;
    // The image's shape changed: the view shows the slice the new position names.
    void OnGeometryChanged() override;
    // The animation thread's step: plane n mod the plane-slider count, time n / that count.
    void ShowSliceByIndex(std::int32_t index) override;
    void SetPosition(std::int32_t channel, std::int32_t time, std::int32_t plane, std::int32_t line,
                     std::int32_t column) override;
    // ", Intensity (column,line)" (column and plane for images of one line per plane) and the
    // value of every channel shown in a colour, at the cursor.
    std::optional<std::string> AppendIntensityText() override;
    // The voxel under a point of the first tile.
    bool GetVoxelAtPoint(const QPoint& point, CRecordingViewState::Position& voxel) override;
    bool SelectTile(std::uint32_t index) override;
    // The image at zoom 1 (24-bit), with the event strips of a time series.
    QImage CreateImageBitmap() override;
    // CreateImageBitmap and CreateViewBitmap (24-bit) of another slice, kept inside the image;
    // the slice shown stays, and the window draws it anew.
    QImage CreateImageBitmapAt(std::int32_t time, std::int32_t plane) override;
    QImage RenderAt(std::int32_t time, std::int32_t plane) override;
    bool OnCommand(std::int32_t id, std::int32_t notification) override;
    // The displayed column, line, plane and time point into the painter.
    virtual void ApplyDisplayIndices();

    // ---- overlay-edit pipe B ----
    // The image column and line of a specimen position (for images of one line per plane the
    // plane scaled by voxel size z / x in place of the line) and the voxel size x.
    bool SpecimenToImage(double x, double y, double z, std::int32_t& sample, std::int32_t& line,
                         double& spacing) override;
    // The voxel under the cursor (the painter's indices where there is none) in specimen
    // coordinates.
    bool GetSpecimenPositionAtCursor(double& x, double& y, double& z) override;
    bool HasSpecimenGeometry() override;

    // ---- the crop pipe ----
    // The scan parameters changed: false (nothing changed) while Crop is up or for a size below
    // 1e-10 or a value that is not finite.
    bool SetCropArea(double angle, double offsetX, double offsetY, double width,
                     double height) override;
    // Forgets the rectangle and releases the Crop button.
    void ClearCropFrame() override;
    const CCropTool& CropTool() const { return m_crop; }
    // Whether the crop rectangle is drawn: Crop is down on the select bar.
    bool IsCropShown() const;

    // The displayed slice.
    XySlice Slice() const { return m_slice; }
    bool IsLinePerPlane() const;
    XySliceRange SliceRange() const;
    // The window rectangle a redrawn band covers (clipped to the client), empty when none.
    QRect BandRect(const RedrawBand& band);
    // What a redrawn band repaints: its rectangle in every tile that shows it.
    virtual QRegion BandRegion(const RedrawBand& band) { return BandRect(band); }

protected:
    // For the windows built on the plain image window (the selection windows).
    CRecordingViewXY(std::int32_t windowType, QWidget* parent);
    // For the selection windows: the picture alone, without the overlays the user drew, unless
    // the image is a mean of regions.
    void ShowPictureOnly();
    // For the selection windows: the painter's indices at the first sample, line and plane of
    // the shown time point.
    void ApplyFirstPlaneOfShownTime();

    void OnDraw(QPainter& painter) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void OnCropButton();
    void OnSliceBarMoved();
    void OnAnimateMoved();
    void OnAnimate();
    void OnTestPattern();
    // The image a scan fills, as the progress follower sees it.
    ScanProgressImage ScanImage();
    void RedrawBands(const std::vector<RedrawBand>& bands);
    void RedrawEventStrips(const ScanProgressSnapshot& progress);
    void SendCropArea(bool switchedOn, bool afterDrag);
    CropImageGeometry CropGeometry() const;
    // The image point (metres) under a window point; false outside a drawable image.
    bool ToImagePoint(const QPoint& point, CropPoint& m) const;
    double HitTolerance();
    void UpdateCursor(const QPoint& point);
    // The slice shown, kept inside the image: moves the slice bar, the Animate dialog and the
    // painter, and redraws at once.
    void ShowSlice(XySlice slice);
    // The displayed slice becomes the position's plane and time point.
    void TakeSliceOfPosition();
    // What `make` draws with the slice of `time` and `plane` in the painter, the slice shown
    // restored after.
    QImage DrawnAtSlice(std::int32_t time, std::int32_t plane, const std::function<QImage()>& make);

    CCropTool m_crop;
    CScanProgressFollower m_follower;
    XySlice m_slice;
};

// Registers the view for window type 2.
void RegisterXyView();

} // namespace ostra
