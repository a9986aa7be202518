// The intensity profile display's region change beside its kernels.
#include <data-server/analysis/ui/tests/intensity_profile_benchmark.h>

#include <data-server/analysis/intensity_profile_view_rules.h>
#include <data-server/analysis/tests/best_of.h>
#include <data-server/analysis/ui/intensity_profile_diagram_view.h>
#include <data-server/analysis/ui/intensity_profile_pseudo3d_view.h>
#include <data-server/analysis/ui/intensity_profile_table_view.h>
#include <data-server/analysis/ui/intensity_profile_view.h>
#include <data-server/analysis/ui/intensity_profile_view_xt.h>
#include <data-server/display/analysis/height_map.h>
#include <data-server/display/analysis/straight_profiles.h>
#include <data-server/display/render/image_painter.h>
#include <data-server/panels/bars/intensity_profile_dialog_bar.h>
#include <data-server/recording/image_container.h>
#include <data-server/views/tests/fake_image_overlays.h>
#include <data-server/views/tests/fake_view_owner.h>
#include <data-server/views/ui/recording_view_factory.h>
#include <data-server/views/ui/tests/fake_view_frame.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QWindow>

#include <array>
#include <memory>
#include <vector>

namespace ostra::test_support {

namespace {

constexpr int kRegionSamples = 1024;
// At x = 100 and t = 50 the pattern below gives 300 + 250 = 550, and the mask keeps 38. It runs as
// a sawtooth along both axes, so the profile and the relief have slopes to draw.
constexpr int kRegionTimes = 500;

} // namespace

// Builds the display on fakes, times whole region changes and then the two kernels alone over the
// same region. Every early return comes before a field is filled, so a setup that fails yields all
// zeros, and a caller can tell it by samples being 0.
IntensityProfileRegionTimes MeasureIntensityProfileRegionChange(int rounds) {
    IntensityProfileRegionTimes times;
    FakeImageOverlays overlays;
    FakeViewOwner owner;
    owner.painter.SetContainerOverlaySource(&overlays);
    CImageContainer* image = owner.image.MakeImage(1, kRegionTimes, 1, 1, kRegionSamples);
    if (!image)
        return times;
    std::vector<std::uint8_t> row(kRegionSamples);
    for (int t = 0; t < kRegionTimes; ++t) {
        for (int x = 0; x < kRegionSamples; ++x)
            row[std::size_t(x)] = static_cast<std::uint8_t>((x * 3 + t * 5) & 0xFF);
        (void)image->WriteLine(0, t, 0, 0, kRegionSamples, SampleType::k8Bit, row.data());
    }
    (void)owner.image.colors.SetChannelColor(0, 0x00FF00);
    owner.channelControl.SetChannelCount(1);
    CIntensityProfileDialogBar& bar = owner.bars.intensityProfile;
    bar.ImagePipe().SetPeer(&owner.image);
    (void)bar.OnCreated();
    CRecordingViewFactory factory;
    factory.Register(CIntensityProfileView::kWindowType,
                     [](std::int32_t, QWidget* parent) -> CRecordingView* {
                         return new CIntensityProfileView(parent);
                     });
    FakeViewFrame frame;
    frame.resize(1200, 900);
    // Declared after the frame, so the view is destroyed first and takes itself out of its
    // parent's children; the frame would otherwise delete it a second time.
    std::unique_ptr<CIntensityProfileView> view(dynamic_cast<CIntensityProfileView*>(
        factory.Create(CIntensityProfileView::kWindowType, owner, &frame)));
    if (!view)
        return times;
    view->setGeometry(0, 0, 1200, 900);
    frame.active = view.get();
    frame.show();
    // Painting needs the window on the screen.
    const QDeadlineTimer exposed(10000);
    // The window handle is null until the native window exists, hence the first test. After ten
    // seconds the loop gives up without returning, and the draw check after the timing has to
    // catch a window that does not paint.
    while (!(frame.windowHandle() && frame.windowHandle()->isExposed()) && !exposed.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    view->OnInitialUpdate();
    view->ShowDisplayBars();
    view->OnSwitchComplete();
    // Every pane shown: the image, the time slice's diagram and its table.
    for (const std::int32_t button :
         {IntensityProfileBarId::kShowImage, IntensityProfileBarId::kTimeSlice,
          IntensityProfileBarId::kShowTable})
        if (!bar.IsChecked(button))
            (void)bar.Click(button);
    (void)view->OnCommand(IntensityProfileBarId::kShowTable, 0);
    const std::array<QWidget*, 4> panes{
        static_cast<QWidget*>(view->GetXtPane()), static_cast<QWidget*>(view->GetPseudo3dPane()),
        static_cast<QWidget*>(view->GetDiagramPane()), static_cast<QWidget*>(view->GetTablePane())};
    // A missing, hidden or tiny pane would make the change look cheaper than it is, so nothing is
    // measured then.
    for (QWidget* pane : panes)
        if (!pane || !pane->isVisible() || pane->width() < 50 || pane->height() < 50)
            return times;

    // The region's end moved by a line at every change, as a typed range moves it.
    int nudge = 0;
    const auto setRegion = [&] {
        // Runs 1 to 7 and then 0, so the line end goes 899, 898 down to 893, then 900. Two
        // successive calls never set the same range.
        nudge = (nudge + 1) % 8;
        // The profile call in the kernel run repeats this 100 and the 900 - nudge as literals;
        // change them together, or the two timings cover different regions.
        bar.SetLineStart(100);
        bar.SetLineEnd(900 - nudge);
        bar.SetTimeStart(50);
        bar.SetTimeEnd(450);
    };
    // What the change invalidated is painted at once, as the next paint would: every pane's
    // content (the relief's scroll bars stay as they are).
    CIntensityProfilePseudo3dView* relief = view->GetPseudo3dPane();
    bool everyPaneDrawn = true;
    const auto repaint = [&] {
        const std::int32_t draws = relief->ScreenDraws();
        // Delivers the pending update requests now, inside the timed round. Left to the event
        // loop, the painting would fall outside the measurement.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        // One round in which the relief's draw count does not rise clears the flag for good.
        everyPaneDrawn = everyPaneDrawn && relief->ScreenDraws() > draws;
    };
    times.samples = kRegionSamples;
    times.timePoints = kRegionTimes;
    times.change = BestOfMicroseconds(rounds, [&] {
        setRegion();
        (void)view->OnCommand(IntensityProfileBarId::kRangeChanged, 0);
        repaint();
    });
    // Also discards the sizes and the time already stored.
    if (!everyPaneDrawn)
        return {};
    // Both results live outside the lambda, so the rounds work on the same objects.
    std::vector<std::int32_t> values;
    HeightMap reliefData;
    CImagePainter* painter = owner.GetPainter();
    times.kernels = BestOfMicroseconds(rounds, [&] {
        setRegion();
        double step = 0;
        // The bar counts slices from 1 and the profile's time coordinate from 0: slice 25 reads t
        // = 24.
        const double t = bar.IsTimeSlice() ? bar.Slice() - 1 : 0;
        (void)ExtractProfileInt(values, &step, image, 0, {100, 0, 0, t}, {900.0 - nudge, 0, 0, t},
                                true);
        if (painter)
            (void)ExtractHeightMap(reliefData, &painter->GetFormat(), image, 0, 0, 0, 0, 0, 0,
                                   true);
    });
    return times;
}

} // namespace ostra::test_support
