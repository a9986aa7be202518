// CRecordingImageView: the plain image view of the window types whose own views are still to
// come (xy, the time images, split, sections, gallery and the selection views): an overlay
// view of one tile, on which the user draws, the painter's picture of the current plane at its zoom
// step, or fitted, in its client area.
#pragma once

#include <data-server/views/analysis_bar_stand_in.h>
#include <data-server/views/ui/recording_view_with_overlay.h>

namespace ostra {

struct RedrawBand;

class CRecordingImageView : public CRecordingViewWithOverlay {
public:
    CRecordingImageView(std::int32_t windowType, QWidget* parent);

    std::uint32_t GetTileCount() override { return 1; }
    bool DrawIntoDC(QPainter& painter, const QRect& rect) override;
    bool VoxelAt(const QPoint& point, ImageVoxel& voxel) const override;
    // The bars of an image window (calculated images' included): select and display, the
    // toggled zoom, channels and overlay bars, the slice bar, the scan-information bar and the
    // aspect ratios; every select-bar button as the image allows. A window type whose own view
    // is still to come has its bar stand-in beside them.
    std::optional<ViewKind> BarKind() const override { return ViewKind::Image; }
    void HideDisplayBars() override;
    // The gallery window's bar commands are taken here until the gallery view exists.
    bool OnCommand(std::int32_t id, std::int32_t notification) override;
    const CAnalysisBarStandIn& BarStandIn() const { return m_barStandIn; }

protected:
    void AfterBarsShown() override;
    // The window rectangle of a scan band's samples in the picture placed at `image`, a pixel
    // wider on each side (the band's edges round either way on a zoomed picture); empty when
    // the painter cannot map them.
    QRect BandRectIn(const RedrawBand& band, const ClipRect& image);

private:
    CAnalysisBarStandIn m_barStandIn;
    // The rendered extent at the current zoom step.
    bool GetContentSize(ClipRect& content);
};

// Registers the plain image view for its window types.
void RegisterRecordingImageViews();

} // namespace ostra
