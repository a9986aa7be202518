// The profile display's line-drag step beside its kernels.
#include <data-server/analysis/ui/tests/profile_benchmark.h>

#include <data-server/analysis/tests/best_of.h>
#include <data-server/analysis/ui/profile_view_xy.h>
#include <data-server/analysis/ui/recording_view_profile.h>
#include <data-server/display/analysis/straight_profiles.h>
#include <data-server/overlay/vector_overlay_model.h>
#include <data-server/recording/image_container.h>
#include <data-server/views/tests/fake_image_overlays.h>
#include <data-server/views/tests/fake_view_owner.h>
#include <data-server/views/ui/recording_view_factory.h>
#include <data-server/views/ui/tests/fake_view_frame.h>

#include <memory>
#include <vector>

namespace ostra::test_support {

namespace {

constexpr int kProfileSide = 2048;
constexpr int kProfileChannels = 3;

} // namespace

// Sets up the whole display offscreen, then times two loops over the same moving line. If the
// image, the view or its overlay model cannot be had, the struct comes back with its zero
// defaults, so a side of 0 means that nothing was measured.
ProfileDragTimes MeasureProfileDragStep(int rounds) {
    ProfileDragTimes times;
    // Declared before the owner, whose painter is handed its address, so that it is destroyed
    // after the owner.
    FakeImageOverlays overlays;
    FakeViewOwner owner;
    owner.painter.SetContainerOverlaySource(&overlays);
    CImageContainer* image =
        owner.image.MakeImage(kProfileChannels, 1, 1, kProfileSide, kProfileSide);
    if (!image)
        return times;
    std::vector<std::uint8_t> row(kProfileSide);
    for (int c = 0; c < kProfileChannels; ++c)
        for (int y = 0; y < kProfileSide; ++y) {
            // Gives each channel its own slope, wrapped to a byte: channel 0 at x = 100, y = 10
            // holds 310 & 0xFF = 54.
            for (int x = 0; x < kProfileSide; ++x)
                row[std::size_t(x)] = static_cast<std::uint8_t>((x * (c + 3) + y * (c + 1)) & 0xFF);
            (void)image->WriteLine(c, 0, 0, y, kProfileSide, SampleType::k8Bit, row.data());
        }
    const std::uint32_t colours[kProfileChannels] = {0x0000FF, 0x00FF00, 0xFF0000};
    for (int c = 0; c < kProfileChannels; ++c)
        (void)owner.image.colors.SetChannelColor(c, colours[c]);
    owner.channelControl.SetChannelCount(kProfileChannels);
    owner.bars.profile.ImagePipe().SetPeer(&owner.image);
    CRecordingViewFactory factory;
    factory.Register(CRecordingViewProfile::kWindowType,
                     [](std::int32_t, QWidget* parent) -> CRecordingView* {
                         return new CRecordingViewProfile(parent);
                     });
    FakeViewFrame frame;
    frame.resize(900, 900);
    // Declared after the frame and so destroyed first; a Qt parent deletes the children it still
    // has, which would free the view twice.
    std::unique_ptr<CRecordingViewProfile> view(dynamic_cast<CRecordingViewProfile*>(
        factory.Create(CRecordingViewProfile::kWindowType, owner, &frame)));
    if (!view)
        return times;
    view->setGeometry(0, 0, 900, 900);
    frame.active = view.get();
    frame.show();
    view->OnInitialUpdate();
    view->ShowDisplayBars();
    view->OnSwitchComplete();

    // The diagonal, its end nudged a pixel at every step as a drag moves it.
    CProfileViewXY* pane = view->ImagePane();
    pane->ApplyDisplayKind();
    CVectorOverlayModel* model = owner.painter.GetOverlayModel(image, false);
    if (!model)
        return times;
    int nudge = 0;
    // The end's x runs 2046, 2045 and so on to 2040, then 2047, so consecutive rounds never repeat
    // a line. The old element is removed first, which keeps a single line in the model.
    const auto setLine = [&] {
        nudge = (nudge + 1) % 8;
        const OverlayPoint knots[2] = {{0, 0}, {2047.0 - nudge, 2047.0}};
        model->RemoveAll();
        (void)model->AddElement(7, 2, knots);
    };
    times.side = kProfileSide;
    times.step = BestOfMicroseconds(rounds, [&] {
        setLine();
        (void)view->OnCommand(RecordingViewProfileCommand::kLineChanged, 0);
    });
    std::vector<std::int32_t> values;
    // The line is replaced here too, so both times carry that cost and differ only in what follows
    // it. The nudge goes on from where the first loop stopped.
    times.kernels = BestOfMicroseconds(rounds, [&] {
        setLine();
        for (int c = 0; c < kProfileChannels; ++c) {
            double step = 0;
            (void)ExtractProfileInt(values, &step, image, c, {0, 0, 0, 0},
                                    {2047.0 - nudge, 2047.0, 0, 0}, true);
        }
    });
    // The length of the last channel's profile in the last round.
    times.samples = static_cast<int>(values.size());
    return times;
}

} // namespace ostra::test_support
