// CRecordingViewSections: the view of window type 8: an oblique cut through the image stack,
// through a centre voxel and tilted and rotated by the angles of the cut bar (which shows them
// negated), optionally with trilinear interpolation. The view only carries the cut's parameters
// between the cut bar and the painter's display format; the oblique-section renderer draws the
// one tile. The parameters belong to the format, so they survive switching displays.
//
// User-interface thread only.
#pragma once

#include <data-server/core/error_code.h>
#include <data-server/views/ui/recording_view_multiple_image.h>

namespace ostra {

namespace CutViewError {
// "Can not initialize the scrollbars for the new Window.  "
inline constexpr ErrorCodeWord kFirstLayout = 0x1400701D;
} // namespace CutViewError

class CRecordingViewSections : public CRecordingViewMultipleImage {
public:
    static constexpr std::int32_t kWindowType = 8;

    CRecordingViewSections(std::int32_t windowType, QWidget* parent);

    std::uint32_t GetTileCount() override { return 1; }
    // The oblique cut with the format's current angles.
    bool SelectTile(std::uint32_t index) override;

    void OnInitialUpdate() override;
    void RefreshDisplayState() override;
    void ResetMouseModeAndRefresh() override;
    std::optional<ViewKind> BarKind() const override { return ViewKind::Sections; }
    bool OnCommand(std::int32_t id, std::int32_t notification) override;
    bool DrawIntoDC(QPainter& painter, const QRect& rect) override;
    bool GetVoxelAtPoint(const QPoint& point, CRecordingViewState::Position& voxel) override;
    bool VoxelAt(const QPoint& point, ImageVoxel& voxel) const override;
    std::optional<std::string> AppendIntensityText() override;
    void SetPosition(std::int32_t channel, std::int32_t time, std::int32_t plane, std::int32_t line,
                     std::int32_t column) override;

protected:
    void OnDraw(QPainter& painter) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void AfterBarsShown() override;

private:
    // Gives the cut bar the image's voxel sizes and ranges and the cut's centre and angles; false
    // for a scan kind without a cut.
    bool FillCutBar();
    struct Command {
        std::int32_t id;
        void (CRecordingViewSections::*handler)(std::int32_t id);
    };
    static const Command kCommands[];

    void OnCutValue(std::int32_t id);
    void OnInterpolation(std::int32_t);
    void OnTimeSlider(std::int32_t);
    void ApplyCutPlane();

    bool m_initialised = false;
};

// Registers the cut view for window type 8.
void RegisterSectionsView();

} // namespace ostra
