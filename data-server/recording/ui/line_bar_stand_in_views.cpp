// The mean-of-line and intensity profile windows' stand-in views and their bars.
#include <data-server/recording/ui/line_bar_stand_in_views.h>

#include <data-server/panels/bars/intensity_profile_dialog_bar.h>
#include <data-server/panels/bars/mean_of_line_dialog_bar.h>
#include <data-server/recording/image_container.h>
#include <data-server/views/ui/recording_view_factory.h>

#include <algorithm>
#include <array>

namespace ostra {

namespace {

// The commands the mean-of-line display handles: the bar's own notices, then its buttons and
// fields.
constexpr std::array<std::int32_t, 23> kMeanOfLineCommands{
    1071, 1072, 1156, 1159, 1016, 1018, 1054, 1055, 1056, 1057, 1058, 1067,
    1068, 1069, 1120, 1149, 1151, 1059, 1061, 1063, 1065, 1073, 1050};
// The intensity profile display's: the bar's notices, then its buttons and fields.
constexpr std::array<std::int32_t, 29> kIntensityProfileCommands{
    1136, 1137, 1138, 1139, 1016, 1018, 1074, 1075, 1076, 1195, 1196, 1197, 1122, 1123, 1124,
    1125, 1141, 1142, 1143, 1118, 1119, 1194, 1127, 1128, 1130, 1132, 1134, 1153, 1265};

} // namespace

// Each lambda is registered for one window type, 19 or 13, so it ignores the type argument and
// builds its own class.
void RegisterLineBarStandInViews() {
    CRecordingViewFactory& factory = CRecordingViewFactory::Instance();
    factory.Register(CMeanOfLineStandInView::kWindowType,
                     [](std::int32_t, QWidget* parent) -> CRecordingView* {
                         return new CMeanOfLineStandInView(parent);
                     });
    factory.Register(CIntensityProfileStandInView::kWindowType,
                     [](std::int32_t, QWidget* parent) -> CRecordingView* {
                         return new CIntensityProfileStandInView(parent);
                     });
}

// The command array has static storage, so it outlives the view however the base class holds it.
CMeanOfLineStandInView::CMeanOfLineStandInView(QWidget* parent)
    : CBarStandInView(kWindowType, parent, kMeanOfLineCommands) {}

void CMeanOfLineStandInView::OnImageChanged() {
    CBarStandInView::OnImageChanged();
    PushToBar();
}

// Does nothing while the window has no such bar. A negative channel count is clamped to 0 before
// the cast: -1 would otherwise become 4294967295 channels. The samples per line go in as the line
// length, beside the time points.
void CMeanOfLineStandInView::PushToBar() {
    CMeanOfLineDialogBar* bar = Links().Refs().meanOfLineBar;
    if (!bar)
        return;
    const IViewImageInfo& image = Links().ImageInfo();
    (void)bar->SetChannels(std::uint32_t(std::max(0, image.GetChannels())),
                           Links().GetImageContainer());
    bar->SetLineLength(image.GetSamples());
    bar->SetTimeCount(image.GetTimePoints());
}

CIntensityProfileStandInView::CIntensityProfileStandInView(QWidget* parent)
    : CBarStandInView(kWindowType, parent, kIntensityProfileCommands) {}

// The base update runs first; the push then reads the channels, samples and time points from the
// image anew, so the bar follows a changed image.
void CIntensityProfileStandInView::OnImageChanged() {
    CBarStandInView::OnImageChanged();
    PushToBar();
}

void CIntensityProfileStandInView::PushToBar() {
    CIntensityProfileDialogBar* bar = Links().Refs().intensityProfileBar;
    if (!bar)
        return;
    const IViewImageInfo& image = Links().ImageInfo();
    CImageContainer* container = Links().GetImageContainer();
    // The dimensions are copied into a local whose address is valid only until this method
    // returns. Without a container the bar gets a null pointer instead of the address of the empty
    // default, so a missing container differs from empty dimensions.
    const ImageDimensions dimensions = container ? container->GetDimensions() : ImageDimensions{};
    (void)bar->SetChannels(std::uint32_t(std::max(0, image.GetChannels())),
                           container ? &dimensions : nullptr);
    bar->SetLineCount(image.GetSamples());
    bar->SetTimeCount(image.GetTimePoints());
}

} // namespace ostra
