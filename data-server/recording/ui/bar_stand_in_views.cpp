// The topography window's stand-in view and its bar.
#include <data-server/recording/ui/bar_stand_in_views.h>

#include <data-server/panels/bars/display_dialog_bar.h>
#include <data-server/panels/bars/topography_dialog_bar.h>
#include <data-server/views/ui/recording_view_factory.h>

#include <algorithm>
#include <array>

namespace ostra {

namespace {

// The commands of the topography bar's buttons, drop-downs and fields.
constexpr std::array<std::int32_t, 43> kTopographyCommands{
    1326, 1471, 1472, 1499, 1473, 1328, 1304, 1331, 1384, 1385, 1386, 1338, 1308, 1337, 1387,
    6191, 6192, 1399, 1400, 1398, 1312, 1313, 1314, 1396, 1397, 1344, 1345, 1346, 1392, 1393,
    1353, 1319, 1321, 1323, 1325, 1333, 1395, 1077, 1075, 1076, 1343, 1315, 1388};

} // namespace

// Supplies a test view that records its bar's commands and feeds the bar with image data.
// Registration hands the factory a creator for the window type, and the view made by it pushes
// extent, profile counts and channels before its bar is shown and again when the image changes.
void RegisterTopographyStandInView() {
    CRecordingViewFactory::Instance().Register(
        CTopographyStandInView::kWindowType, [](std::int32_t, QWidget* parent) -> CRecordingView* {
            return new CTopographyStandInView(parent);
        });
}

void RegisterBarStandInViews() {
    RegisterTopographyStandInView();
}

// The span is kept, not the ids, so the array passed in must outlive the view; the topography list
// is a constant with static lifetime.
CBarStandInView::CBarStandInView(std::int32_t windowType, QWidget* parent,
                                 std::span<const std::int32_t> commands)
    : CRecordingStandInView(windowType, parent), m_barCommands(commands) {}

// A listed id is recorded and reported as handled whatever its notification; others go to the base
// view.
bool CBarStandInView::OnCommand(std::int32_t id, std::int32_t notification) {
    if (std::find(m_barCommands.begin(), m_barCommands.end(), id) == m_barCommands.end())
        return CRecordingStandInView::OnCommand(id, notification);
    m_commands.push_back(id);
    return true;
}

CTopographyStandInView::CTopographyStandInView(QWidget* parent)
    : CBarStandInView(kWindowType, parent, kTopographyCommands) {}

void CTopographyStandInView::OnImageChanged() {
    CBarStandInView::OnImageChanged();
    PushToBar();
}

void CTopographyStandInView::PushToBar() {
    CTopographyDialogBar* bar = Links().Refs().topographyBar;
    if (!bar)
        return;
    const IViewImageInfo& image = Links().ImageInfo();
    const std::int32_t planes = image.GetPlanes();
    // The extent runs from the first plane to the last: 5 planes at 0.5 give 2.0. With a single
    // plane the bar keeps its former extent.
    if (planes > 1)
        bar->SetZExtent((planes - 1) * image.GetVoxelSizeZ());
    // An image without lines or samples still gives the bar a count of 1.
    bar->SetRowProfileCount(std::max(1, image.GetLines()));
    bar->SetColumnProfileCount(std::max(1, image.GetSamples()));
    (void)bar->SetChannels(image.GetChannels());
}

} // namespace ostra
