// CRecordingImageView: the plain image view of the window types whose own views are still to
// come (xy, the time images, split, sections, gallery and the selection views): it places the
// painter's picture of the current plane at its zoom step, or fitted, in its client area,
// scrolls over it, clears the margins and draws the picture there.
#pragma once

#include <data-server/views/ui/recording_view.h>

namespace ostra {

class CRecordingImageView : public CRecordingView {
public:
    CRecordingImageView(std::int32_t windowType, QWidget* parent);

    bool RecalcLayout(bool quiet, const QRect* target) override;
    void UpdateScrollSizes() override;
    // The rendered extent at the current zoom step.
    bool GetContentRect(ClipRect& content) override;
    // The fitted width over the unzoomed width, else 2^step.
    std::optional<double> GetZoomFactor() override;
    bool DrawIntoDC(QPainter& painter, const QRect& rect) override;
    bool VoxelAt(const QPoint& point, ImageVoxel& voxel) const override;
    // The bars of an image window: select and display, the toggled zoom, channels and overlay
    // bars, the slice bar, the scan-information bar and the aspect ratios; every select-bar
    // button as the image allows.
    void ShowDisplayBars() override;
    void HideDisplayBars() override;

protected:
    void OnDraw(QPainter& painter) override;
};

// Registers the plain image view for its window types.
void RegisterRecordingImageViews();

} // namespace ostra
