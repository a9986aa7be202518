// The topography and 3-D windows' stand-in views and their bars.
#include <data-server/recording/ui/bar_stand_in_views.h>

#include <data-server/panels/bars/display_dialog_bar.h>
#include <data-server/panels/bars/render3d_dialog_bar.h>
#include <data-server/panels/bars/topography_dialog_bar.h>
#include <data-server/views/ui/recording_view_factory.h>
#include <data-server/views/view_display_dialogs.h>

#include <algorithm>
#include <array>

namespace ostra {

namespace {

// The commands of the topography bar's buttons, drop-downs and fields.
constexpr std::array<std::int32_t, 43> kTopographyCommands{
    1326, 1471, 1472, 1499, 1473, 1328, 1304, 1331, 1384, 1385, 1386, 1338, 1308, 1337, 1387,
    6191, 6192, 1399, 1400, 1398, 1312, 1313, 1314, 1396, 1397, 1344, 1345, 1346, 1392, 1393,
    1353, 1319, 1321, 1323, 1325, 1333, 1395, 1077, 1075, 1076, 1343, 1315, 1388};
constexpr std::array<std::int32_t, 11> kRender3dCommands{1500, 1502, 1505, 1498, 1507, 1510,
                                                         1538, 1540, 1542, 1496, 1515};

} // namespace

void RegisterTopographyStandInView() {
    CRecordingViewFactory::Instance().Register(
        CTopographyStandInView::kWindowType, [](std::int32_t, QWidget* parent) -> CRecordingView* {
            return new CTopographyStandInView(parent);
        });
}

void RegisterBarStandInViews() {
    CRecordingViewFactory& factory = CRecordingViewFactory::Instance();
    RegisterTopographyStandInView();
    factory.Register(CRender3dStandInView::kWindowType,
                     [](std::int32_t, QWidget* parent) -> CRecordingView* {
                         return new CRender3dStandInView(parent);
                     });
}

CBarStandInView::CBarStandInView(std::int32_t windowType, QWidget* parent,
                                 std::span<const std::int32_t> commands)
    : CRecordingStandInView(windowType, parent), m_barCommands(commands) {}

void CBarStandInView::ShowDisplayBars() {
    CRecordingViewBarControl& bars = Bars();
    bars.UpdateDisplayBar();
    bars.ShowSelectBar(true);
    bars.ShowDisplayBar(true);
    PushToBar();
    ShowBar(true);
    for (const DisplayModeButton& mode : DisplayModeButtons())
        if (mode.windowType == WindowType())
            bars.SelectDisplayButton(mode.button.id);
}

void CBarStandInView::HideDisplayBars() {
    ShowBar(false);
}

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
    if (planes > 1)
        bar->SetZExtent((planes - 1) * image.GetVoxelSizeZ());
    bar->SetRowProfileCount(std::max(1, image.GetLines()));
    bar->SetColumnProfileCount(std::max(1, image.GetSamples()));
    (void)bar->SetChannels(image.GetChannels());
}

CRender3dStandInView::CRender3dStandInView(QWidget* parent)
    : CBarStandInView(kWindowType, parent, kRender3dCommands) {}

void CRender3dStandInView::ShowBar(bool show) {
    CRecordingViewBarControl& bars = Bars();
    bars.ShowRender3dBar(show);
    bars.EnableRenderDefineDialog(show);
    bars.EnableRenderThresholdDialog(show);
    bars.EnableRenderSeriesDialog(show);
    if (!show)
        return;
    const std::int32_t channels = Links().ImageInfo().GetChannels();
    const RecordingViewReferences& refs = Links().Refs();
    if (refs.renderDefine)
        refs.renderDefine->SetChannelCount(channels);
    if (refs.renderThreshold)
        (void)refs.renderThreshold->LoadThresholds(channels);
}

bool CRender3dStandInView::OnCommand(std::int32_t id, std::int32_t notification) {
    const bool handled = CBarStandInView::OnCommand(id, notification);
    const RecordingViewReferences& refs = Links().Refs();
    switch (id) {
    case Render3dBarId::kAppearance:
        (void)Links().ShowDisplayDialog(RecordingDisplayDialog::RenderDefine, true);
        break;
    case Render3dBarId::kThreshold:
        (void)Links().ShowDisplayDialog(RecordingDisplayDialog::RenderThreshold, true);
        break;
    case Render3dBarId::kSeries:
        if (refs.renderSeries)
            refs.renderSeries->SetTimeSeriesAllowed(GetTimeCount() > 1);
        (void)Links().ShowDisplayDialog(RecordingDisplayDialog::RenderSeries, true);
        break;
    default:
        break;
    }
    return handled;
}

} // namespace ostra
