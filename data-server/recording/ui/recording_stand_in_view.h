// CRecordingStandInView: the plain view shown for the window types whose own views do not exist
// yet. It paints the painter's image of the current plane fitted into the view, scrolls over the
// image's natural size, reports that size as its preferred one, maps points to voxels and prints
// the plane.
#pragma once

#include <data-server/views/analysis_bar_stand_in.h>
#include <data-server/views/ui/recording_view.h>

class QPainter;

namespace platform {
class PrintSurface;
}

namespace ostra {

class CImageContainer;

class CRecordingStandInView : public CRecordingView {
public:
    CRecordingStandInView(std::int32_t windowType, QWidget* parent);

    QSize PreferredSize() override;
    void HideDisplayBars() override;
    bool DrawIntoDC(QPainter& painter, const QRect& target) override;
    bool VoxelAt(const QPoint& point, ImageVoxel& voxel) const override;
    void UpdateScrollSizes() override;
    // Prints the image of the current plane on the surface's current page, as large as the
    // page allows with its proportions kept, centred; false without an image.
    bool PrintPage(platform::PrintSurface& surface);
    // The select and display bars and the bar of an analysis window type (2.5-D, profile, print
    // preview), which the view drives until the type's own view exists; a window type without
    // such a bar shows none.
    std::optional<ViewKind> BarKind() const override {
        return m_barStandIn.Bar() ? std::optional(ViewKind::StandIn) : std::nullopt;
    }
    bool OnCommand(std::int32_t id, std::int32_t notification) override;
    const CAnalysisBarStandIn& BarStandIn() const { return m_barStandIn; }

protected:
    void OnDraw(QPainter& painter) override;
    void AfterBarsShown() override;

private:
    // Draws the image fitted into `image`, within `client` of the device painted on;
    // `forceRender` renders the picture again rather than take the painter's cached one.
    bool DrawFitted(CImageContainer& container, QPainter& painter, const QRect& client,
                    const QRect& image, bool forceRender = false);
    CImageContainer* Container() const;

    CAnalysisBarStandIn m_barStandIn;
};

// Makes stand-in views for every window type whose own view is not registered.
void RegisterStandInViews();

} // namespace ostra
