// The histogram window's stand-in view and its bar.
#include <data-server/recording/ui/histogram_stand_in_view.h>

#include <data-server/panels/bars/display_dialog_bar.h>
#include <data-server/panels/bars/histogram_dialog_bar.h>
#include <data-server/recording/image_dimensions.h>
#include <data-server/views/ui/recording_view_factory.h>

#include <algorithm>
#include <array>

namespace ostra {

namespace {

using namespace HistogramBarId;

// The commands the histogram display handles from its bar.
constexpr std::array<std::int32_t, 30> kBarCommands{
    kArea,      kSkipBlack,  kSkip4Percent, kSkipWhite, kShowTable, kCopyTable,
    kSaveTable, kCopyValues, kSelection,    kRectangle, 1019,       kCircle,
    1022,       kEllipse,    kDelete,       kFloodFill, kClearMask, kLineWidth,
    kColor,     kMaskMode,   kChannel,      kStepEdit,  kLowEdit,   kHighEdit,
    1239,       1240,        1241,          1242,       1243,       1244};

// Step given to the bar when channel 0 holds 12-bit samples; other sample types get 1.
constexpr std::int32_t kTwelveBitStep = 16;

} // namespace

// The lambda ignores the type it receives because it is registered for type 14 alone.
void RegisterHistogramStandInView() {
    CRecordingViewFactory::Instance().Register(
        CHistogramStandInView::kWindowType, [](std::int32_t, QWidget* parent) -> CRecordingView* {
            return new CHistogramStandInView(parent);
        });
}

CHistogramStandInView::CHistogramStandInView(QWidget* parent)
    : CRecordingStandInView(kWindowType, parent) {}

// Links() is reached through a const_cast so that a const method can look up the bar. The result
// can be null, and each caller tests it before use.
CHistogramDialogBar* CHistogramStandInView::Bar() const {
    return const_cast<CHistogramStandInView*>(this)->Links().Refs().histogramBar;
}

void CHistogramStandInView::OnInitialUpdate() {
    CRecordingStandInView::OnInitialUpdate();
    if (CHistogramDialogBar* bar = Bar())
        bar->SetStep(Links().ImageInfo().GetSampleType(0) == SampleType::k12Bit ? kTwelveBitStep
                                                                                : 1);
}

// The base update runs first; the channel buttons are then set from the image as it is now, since
// its channel count may have changed.
void CHistogramStandInView::OnImageChanged() {
    CRecordingStandInView::OnImageChanged();
    if (CHistogramDialogBar* bar = Bar()) {
        bar->DeselectTools();
        (void)bar->SetChannelCount(Links().ImageInfo().GetChannels());
    }
}

void CHistogramStandInView::ShowDisplayBars() {
    CRecordingViewBarControl& bars = Bars();
    bars.UpdateDisplayBar();
    bars.ShowSelectBar(true);
    bars.ShowDisplayBar(true);
    bars.ShowHistogramBar(true);
    for (const DisplayModeButton& mode : DisplayModeButtons())
        if (mode.windowType == WindowType())
            bars.SelectDisplayButton(mode.button.id);
    // A bar that still reports zero channels is filled here, so it has channel buttons even before
    // an image update; a count already set is left alone.
    if (CHistogramDialogBar* bar = Bar(); bar && bar->ChannelCount() == 0)
        (void)bar->SetChannelCount(Links().ImageInfo().GetChannels());
}

// Only the histogram bar is taken away; the select and display bars stay as they are.
void CHistogramStandInView::HideDisplayBars() {
    Bars().ShowHistogramBar(false);
}

// A listed id is recorded with the bar's values read at this moment and true is returned, so the
// base view does not see it. Other ids, and every id while there is no bar, go to the base. The
// notification code is not kept in the record.
bool CHistogramStandInView::OnCommand(std::int32_t id, std::int32_t notification) {
    CHistogramDialogBar* bar = Bar();
    if (!bar || std::find(kBarCommands.begin(), kBarCommands.end(), id) == kBarCommands.end())
        return CRecordingStandInView::OnCommand(id, notification);
    m_commands.push_back(
        {id, bar->Step(), bar->ThresholdLow(), bar->ThresholdHigh(), bar->SelectedChannel()});
    return true;
}

void CHistogramStandInView::SetAreaResults(double area, double deviation, double mean) {
    if (CHistogramDialogBar* bar = Bar())
        bar->SetAreaResults(area, deviation, mean);
}

} // namespace ostra
