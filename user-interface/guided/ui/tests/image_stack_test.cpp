// Step 3's rules on the fake automation server: the refusals of "Range ", the marks and "Fast Z
// Line", the drags of the xz image's range, the optical-slice display's geometry against numbers
// computed here from the channels' z-resolutions, and what a running scan refuses.
#include <user-interface/guided/image_stack_model.h>

#include <user-interface/guided/ui/tests/guided_step_fixture.h>

#include <automation/interface/kyr7vba_event_numbers.h>
#include <automation/interface/mavik_objective_object_rows.h>
#include <automation/interface/mavik_z_object_rows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7;
using kyr7vba::IOstraDetectionChannel;
using kyr7vba::IOstraRecording;
using test_support::FakeServerObject;
using V = platform::Variant;
using Focus = kyr7vba::IMavikFocus;
using Zdr = kyr7vba::IMavikZdr;
using R = IOstraRecording;
using Revolver = kyr7vba::IMavikObjectiveRevolver;

// Runs the stack model against the fake server. The constructor describes one plain stack, each
// test changes the few values it is about, and Loaded() then makes the model read them. At loading
// the slice count comes from guide.method and the interval from the recording, so a test that
// changes the stack has to set the right one of the two.
class ImageStackTest : public test_support::GuidedStepFixture {
protected:
    // The members below, the model among them, are built before this body runs. What is set here
    // reaches the model only through Load() or a later call that reads the server.
    ImageStackTest() {
        state.proxy(HardwareProxy::Zdr) = zdr;
        state.pmtCount = 4;
        focus->values[Focus::IsSelected.id] = V(true);
        focus->values[Focus::Position.id] = V(50.0);
        focus->values[Focus::MoveRelative.id] = V(true);
        zdr->values[Zdr::IsSelected.id] = V(false);
        zdr->values[Zdr::GetMaxScanSize.id] = V(15.0);
        revolver->values[Revolver::FreeWorkingDistance.id] = V(1.0);
        Set(R::ScanMode, V("Stack"));
        Set(R::SpecialScanMode, V("FocusStep"));
        Set(R::FrameSpacing, V(1.0));
        // Eleven slices at 1 µm span (11 - 1) x 1 = 10 µm, the StackDepth below, and Sample0Z at 5
        // is its middle.
        Set(R::FramesPerStack, V(std::int32_t{11}));
        Set(R::Sample0Z, V(5.0));
        Set(R::StackDepth, V(10.0));
        Set(R::TimeSeries, V(false));
        guide.method.scanMode = "Stack";
        guide.method.specialScanMode = "FocusStep";
        guide.method.framesPerStack = 11;
        guide.stepList = "0123*5*";
        Selection(0, 10, 5);
    }
    // The xz image's range selection as the image window holds it.
    void Selection(double lower, double upper, double current) {
        server.root->values[IKyr7::SelectedLowerPosition.id] = V(lower);
        server.root->values[IKyr7::SelectedUpperPosition.id] = V(upper);
        server.root->values[IKyr7::SelectedCurrentPosition.id] = V(current);
    }
    // A missing or unreadable value becomes NAN, which equals nothing, so the comparison in the
    // test fails instead of passing by chance.
    double Selected(const platform::MemberInfo& row) {
        return server.root->values[row.id].toR8().valueOr(NAN);
    }
    // Switches the guide to the fine z-drive. Call it before Loaded(). The recording's
    // FramesPerStack keeps its 11, since the count is taken from guide.method.
    void Hyperfine(double slices, double interval) {
        guide.method.specialScanMode = "ZScanner";
        guide.method.framesPerStack = static_cast<std::int32_t>(slices);
        zdr->values[Zdr::IsSelected.id] = V(true);
        Set(R::FrameSpacing, V(interval));
    }
    // Loading is left to the test, so that it can first change the values the model is to find.
    ImageStackModel& Loaded() {
        model.Load();
        return model;
    }
    std::int32_t Frames() { return Get(R::FramesPerStack).toI4().valueOr(-1); }
    // A track whose channels (named Ch1, Ch2 ...) acquire with these z-resolutions.
    void ChannelsOfResolution(std::int32_t order, const std::vector<double>& resolutions) {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < resolutions.size(); ++i)
            names.push_back("Ch" + std::to_string(i + 1));
        // The names start again at Ch1 on every track, and so do the colours below: 0x10 for the
        // first channel, 0x20 for the second.
        auto track = AddTrack(order, "T", names);
        for (std::size_t i = 0; i < resolutions.size(); ++i) {
            track->detection[i]->values[IOstraDetectionChannel::Acquire.id] = V(true);
            track->detection[i]->values[IOstraDetectionChannel::CalculateZResolution.id] =
                V(resolutions[i]);
            track->data[i]->values[kyr7vba::IOstraDataChannel::ColorRef.id] =
                V(static_cast<std::int32_t>(0x10 * (i + 1)));
        }
    }

    platform::ComPtr<FakeServerObject> focus =
        server.proxies.at(kyr7vba::IKyr7Hardware::MavikFocus.id);
    platform::ComPtr<FakeServerObject> zdr = server.proxies.at(kyr7vba::IKyr7Hardware::MavikZdr.id);
    // Declared before the model, which receives it at construction; members are built in the order
    // of declaration.
    test_support::LoggingSelection systemState{state, log};
    ImageStackModel model{state, guide, tools, scan, blende, systemState};
};

// The xz scan needs a stack that passes two limits. Twice its depth must fit the fine z-drive, and
// its depth must fit the free working distance. A refusal shows one box and starts no scan.
TEST_F(ImageStackTest, RangeRefusesWhatTheFineZDriveOrTheObjectiveCannotReach) {
    struct Row {
        const char* what;
        double zdrMaximum;
        double stackDepth;
        std::string shown; // empty: the xz scan starts
    };
    // Row one: 2 x 10 = 20 µm is more than 15, and the box names half the drive's range, 7.50. Row
    // two: 300 µm fits the drive, but 150 is more than the objective's 100. Row three: 40 and 20
    // µm pass both.
    const Row rows[] = {
        {"twice the stack beyond the fine z-drive", 15, 10,
         "info: Range exceed !|Stack size must be less than 7.50 \u00b5m."},
        {"deeper than the objective reaches", 1000, 150,
         "error: Range exceeds the limit of  100 objective\r\nReduce number of slices and "
         "interval to the half of  100 \u00b5m|"},
        {"within both", 1000, 20, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The model and the server serve all three rows, so messages and calls of the row before
        // must not be counted again.
        ui.shown.clear();
        server.log->clear();
        Hyperfine(21, 0.5);
        zdr->values[Zdr::GetMaxScanSize.id] = V(row.zdrMaximum);
        // The working distance is in millimetres: 0.1 gives the 100 µm of the second message.
        revolver->values[Revolver::FreeWorkingDistance.id] = V(0.1);
        Set(R::StackDepth, V(row.stackDepth));
        server.root->values[IKyr7::ScanVerticalFrameAndSelectRange.id] = V(Object(server.document));
        // The recording's position differs from the guide's cut position, 30 and 40, so a value
        // left behind by the xz scan would show in the checks at the end.
        Set(R::Sample0X, V(1.5));
        Set(R::Sample0Y, V(2.5));
        guide.method.sample0X = 30;
        guide.method.sample0Y = 40;
        ImageStackModel& step = Loaded();
        ASSERT_TRUE(step.View().hyperfine);
        // Set after loading and unlike the guide's "Stack", so the check below can tell the
        // recording's own mode from the guide's.
        Set(R::ScanMode, V("Plane"));
        // Read after loading, because the value to be found again is the one that stood just
        // before Range().
        const V special = Get(R::SpecialScanMode);
        step.Range();
        std::vector<std::string> boxes;
        // Beeps are logged in the same list; only the boxes with text are compared.
        for (const std::string& shown : ui.shown)
            if (shown != "beep")
                boxes.push_back(shown);
        EXPECT_EQ(boxes, row.shown.empty() ? std::vector<std::string>{}
                                           : std::vector<std::string>{row.shown});
        const bool scanned = server.root->wasCalled(IKyr7::ScanVerticalFrameAndSelectRange.id);
        EXPECT_EQ(scanned, row.shown.empty());
        if (scanned) {
            // A local copy keeps the iterator from find_if valid for the checks that follow.
            const auto calls = server.root->callsTo();
            const auto call = std::find_if(calls.begin(), calls.end(), [](const auto& c) {
                return c.id == IKyr7::ScanVerticalFrameAndSelectRange.id;
            });
            ASSERT_EQ(call->args.size(), 3u);
            // The range comes from slices and interval, (21 - 1) x 0.5 = 10 µm, not from the
            // StackDepth of 20 that this row sets.
            EXPECT_DOUBLE_EQ(call->args[0].toR8().valueOr(0), 10.0) << "upper: the stack";
            EXPECT_DOUBLE_EQ(call->args[1].toR8().valueOr(-1), 0.0);
            EXPECT_DOUBLE_EQ(call->args[2].toR8().valueOr(0), step.RangeCurrentPosition());
        }
        EXPECT_EQ(Get(R::ScanMode).toString().valueOr(""), "Plane");
        // The two fallbacks differ, so a value missing on both sides does not count as equal.
        EXPECT_EQ(Get(R::SpecialScanMode).toString().valueOr(""), special.toString().valueOr("?"));
        EXPECT_EQ(Get(R::Sample0X).toR8().valueOr(0), 1.5);
        EXPECT_EQ(Get(R::Sample0Y).toR8().valueOr(0), 2.5);
    }
}

// A mark takes the focus position at the moment of the click, so the focus is moved before each
// one.
TEST_F(ImageStackTest, MarksSetTheStackAndOneSliceKeepsTheRest) {
    ImageStackModel& step = Loaded();
    ASSERT_FALSE(step.View().hyperfine);
    EXPECT_EQ(step.View().frameCaption, "Mark First/Last");

    // The last mark below the first: swapped before the stack starts, Sample0Z from the lower.
    focus->values[Focus::Position.id] = V(60.0);
    step.MarkFirstClicked();
    focus->values[Focus::Position.id] = V(40.0);
    step.MarkLastClicked();
    EXPECT_EQ(step.View().slices.value, 21) << "20 µm in 1 µm steps";
    // The focus stands between the marks when the stack starts: 45 - 40 = 5 µm above the lower
    // mark is the Sample0Z expected below. Measured from the upper mark it would be 15.
    focus->values[Focus::Position.id] = V(45.0);
    step.Start();
    EXPECT_EQ(step.MarkFirst(), 40.0);
    EXPECT_EQ(step.MarkLast(), 60.0);
    EXPECT_DOUBLE_EQ(Get(R::Sample0Z).toR8().valueOr(0), 5.0);
    EXPECT_EQ(Frames(), 21);
    EXPECT_EQ(Get(R::SpecialScanMode).toString().valueOr(""), "FocusStep");

    // One slice: the count is taken, interval, marks and display stay.
    const ImageStackView before = step.View();
    // One slice spans no depth, (1 - 1) x interval = 0, so neither an interval nor marks can be
    // worked out from it. The old ones have to survive for the next larger count.
    step.SliceCountChanged(1);
    EXPECT_EQ(Frames(), 1);
    EXPECT_EQ(step.View().interval.value, before.interval.value);
    EXPECT_EQ(step.View().intervalText, before.intervalText);
    EXPECT_EQ(step.View().markFirst, before.markFirst);
    EXPECT_EQ(step.View().markLast, before.markLast);
    EXPECT_EQ(step.View().bars.size(), before.bars.size());
}

// The marks must lie at least (slices + 1) intervals apart. When a click brings them closer, the
// other mark moves away and the slice count is worked out again from the new distance.
TEST_F(ImageStackTest, MarksCloserThanTheSlicesNeedAreWidenedAndTheCountFollows) {
    guide.method.framesPerStack = 10;
    Set(R::FrameSpacing, V(0.1));
    ImageStackModel& step = Loaded();
    ASSERT_EQ(step.View().slices.value, 10);
    // Ten slices have nine intervals, and the focus at 50.0 lies on a slice, not halfway: four
    // intervals are above it, 50.0 + 4 x 0.1 = 50.4.
    ASSERT_NEAR(step.MarkLast(), 50.4, 1e-9);
    focus->values[Focus::Position.id] = V(50.1); // 0.3 µm below the last mark
    step.MarkFirstClicked();
    EXPECT_NEAR(step.MarkLast() - step.MarkFirst(), 1.1, 1e-9) << "(10 + 1) x 0.1 µm";
    EXPECT_GT(step.MarkLast(), step.MarkFirst());
    // The count grows from 10 to 12, as 1.1 µm holds eleven intervals and one more slice.
    EXPECT_EQ(step.View().slices.value, std::nearbyint(1.1 / 0.1 + 1));
    // The clicked mark stays at 50.1 and the last one gives way: 50.1 + 1.1 = 51.2.
    EXPECT_EQ(step.View().markLast, "51.20 \u00b5m");
}

// Switching to the on-the-fly scan replaces interval and count for the same marks; switching back
// must return the earlier pair unchanged.
TEST_F(ImageStackTest, FastZLineOnAndOffRestoresIntervalAndCountExactly) {
    guide.method.scanMode = "Line";
    Set(R::FrameSpacing, V(0.35));
    ImageStackModel& step = Loaded();
    ASSERT_TRUE(step.View().fastZEnabled);
    step.MarkFirstClicked();
    focus->values[Focus::Position.id] = V(53.0);
    step.MarkLastClicked();
    step.PrepareForMarkFirstLastScan();
    // Taken after the marks are settled, since this is the pair that switching off has to bring
    // back.
    const double interval = step.View().interval.value;
    const double slices = step.View().slices.value;
    ASSERT_EQ(slices, 10); // 3 / 0.35 + 1, rounded

    // The on-the-fly scan has an interval of its own.
    Set(R::FrameSpacing, V(0.0123));
    // The marks stay 3 µm apart, so the finer interval gives 3 / 0.0123 + 1 = 244.9, rounded to
    // 245 slices.
    step.FastZLine(true);
    EXPECT_TRUE(state.scan.onTheFlyMode);
    EXPECT_EQ(Get(R::SpecialScanMode).toString().valueOr(""), "OnTheFly");
    EXPECT_EQ(step.View().interval.value, 0.0123);
    // This small interval is shown with four decimals; with two it would read 0.01.
    EXPECT_EQ(step.View().intervalText, "0.0123 \u00b5m");
    EXPECT_EQ(Frames(), std::lround(3 / 0.0123 + 1));

    step.FastZLine(false);
    EXPECT_FALSE(state.scan.onTheFlyMode);
    EXPECT_EQ(Get(R::SpecialScanMode).toString().valueOr(""), "FocusStep");
    // Compared exactly, not within a tolerance, so an interval worked back from the 245 slices
    // would not pass unnoticed.
    EXPECT_EQ(step.View().interval.value, interval);
    EXPECT_EQ(Get(R::FrameSpacing).toR8().valueOr(0), interval);
    EXPECT_EQ(step.View().slices.value, slices);
    EXPECT_EQ(Frames(), 10);
}

TEST_F(ImageStackTest, AnIntervalBelowANanometreAtLoadGivesReferenceSliceOne) {
    guide.method.scanMode = "Line";
    guide.method.specialScanMode = "OnTheFly";
    // Half a nanometre, as the spacing is in micrometres. Loading falls back to the first slice
    // but leaves the interval in the recording as it is.
    Set(R::FrameSpacing, V(0.0005));
    EXPECT_EQ(Loaded().ReferenceSlice(), 1);
    EXPECT_EQ(Get(R::FrameSpacing).toR8().valueOr(0), 0.0005);
}

// Each drag is played by writing the new selection and calling CalculateNewZRange(), which
// compares it with the range it knew. The steps build on one another, so their order matters.
TEST_F(ImageStackTest, TheXzRangeFollowsItsDraggedEdgesAndMarker) {
    Hyperfine(11, 1.0);
    zdr->values[Zdr::GetMaxScanSize.id] = V(100.0);
    server.root->values[IKyr7::ScanVerticalFrameAndSelectRange.id] = V(Object(server.document));
    ImageStackModel& step = Loaded();
    // The middle of eleven slices is the sixth, and its marker lies (6 - 1) x 1 = 5 µm above the
    // lower edge.
    ASSERT_EQ(step.ReferenceSlice(), 6);
    step.Range(); // the xz scan: the whole stack, the marker at the reference slice
    ASSERT_EQ(step.RangeCurrentPosition(), 5);
    Selection(0, 10, 5);

    // The lower edge down by five intervals: four more slices; upper edge and marker stay.
    Selection(-5, 10, 5);
    step.CalculateNewZRange();
    // Fifteen slices span 14 µm, so with the upper edge held at 10 the lower edge comes to rest at
    // -4, not at the -5 where it was dropped.
    EXPECT_EQ(Frames(), 15);
    EXPECT_EQ(Selected(IKyr7::SelectedUpperPosition), 10);
    EXPECT_EQ(Selected(IKyr7::SelectedCurrentPosition), 5);
    EXPECT_EQ(Selected(IKyr7::SelectedLowerPosition), -4) << "one interval inside the drop";
    // Counted from the new lower edge, the unmoved marker is at (5 + 4) / 1 + 1 = slice 10, and
    // Sample0Z is the same distance in micrometres, 9.
    EXPECT_EQ(step.ReferenceSlice(), 10);
    EXPECT_DOUBLE_EQ(Get(R::Sample0Z).toR8().valueOr(0), 9.0);

    // The marker 3 µm up: the focus drive follows and the whole range shifts.
    server.log->clear();
    Selection(-4, 10, 8);
    step.CalculateNewZRange();
    bool moved = false;
    // The last MoveRelative call decides, so a second move by another distance would fail the
    // check.
    for (const auto& call : focus->callsTo())
        if (call.id == Focus::MoveRelative.id)
            moved = call.args.at(0).toR8().valueOr(0) == 3.0;
    EXPECT_TRUE(moved) << "the focus moves by 3 µm";
    // Both edges go up by the marker's 3 µm, -4 to -1 and 10 to 13, so the span and with it the
    // count stay.
    EXPECT_EQ(Selected(IKyr7::SelectedLowerPosition), -1);
    EXPECT_EQ(Selected(IKyr7::SelectedUpperPosition), 13);
    EXPECT_EQ(Frames(), 15);

    // What no image can send: refused, nothing written.
    server.log->clear();
    // Every ordered comparison with NAN is false, so an edge like this needs a check of its own to
    // be refused.
    Selection(NAN, 13, 8);
    step.CalculateNewZRange();
    EXPECT_FALSE(recording->wasCalled(R::FramesPerStack.id));
    Selection(13, -1, 8); // an upper edge below the lower one
    step.CalculateNewZRange();
    EXPECT_EQ(Frames(), 15);
    // A span of a thousand intervals: bounded, here by the fine z-drive's 100 µm.
    Selection(-995, 13, 8);
    // The edges lie 1008 µm apart, but 100 µm at 1 µm an interval allow 100 / 1 + 1 = 101 slices.
    step.CalculateNewZRange();
    EXPECT_EQ(Frames(), 101);
}

// Each channel is drawn as two bars as thick as its z-resolution, their centres one interval apart
// around the middle of the display. The expected numbers are worked out here from the same inputs,
// independently of the model.
TEST_F(ImageStackTest, TheOpticalSliceDisplayDrawsEachChannelsResolutionOneIntervalApart) {
    const double width = kSliceDisplayWidth;
    const double height = kSliceDisplayHeight;
    const std::vector<double> all = {1.2, 0.8, 2.0, 1.5};
    for (const std::size_t channels : {1u, 2u, 4u}) {
        // One spacing below and one above six times the thickest slice, for each number of
        // channels, so both ways of choosing the range are run.
        for (const double spacing : {0.5, 20.0}) {
            SCOPED_TRACE(std::to_string(channels) + " channels, " + std::to_string(spacing));
            // Tracks pile up in the recording; without this the channels of the round before would
            // be drawn too.
            recording->tracks.clear();
            // The first channels on one track, the rest on a second: read in multiplex order.
            const std::size_t first = channels > 2 ? 2 : channels;
            ChannelsOfResolution(0, {all.begin(), all.begin() + static_cast<long>(first)});
            if (channels > first)
                ChannelsOfResolution(1, {all.begin() + static_cast<long>(first),
                                         all.begin() + static_cast<long>(channels)});
            Set(R::FrameSpacing, V(spacing));
            model.CalculateZDisplay();
            const ImageStackView& view = model.View();
            ASSERT_EQ(view.bars.size(), channels);
            double thickest = 0;
            for (std::size_t j = 0; j < channels; ++j)
                thickest = std::max(thickest, all[j]);
            // The display covers six times the thickest slice, or the interval if that is larger.
            // With four channels the thickest is 2.0: spacing 0.5 gives 12 µm, spacing 20 gives 20
            // µm.
            const double range = spacing >= 6 * thickest ? spacing : 6 * thickest;
            const double perMicron = (height - 2 * range / 6) / range;
            const double k = static_cast<double>(channels);
            for (std::size_t j = 0; j < channels; ++j) {
                const StackBarView& bar = view.bars[j];
                const double h = all[j] * perMicron;
                // Each channel gets an equal share of the width less 50. The first bar starts at
                // 50, and each bar ends 50 before its share does, which leaves the gap to the
                // next.
                EXPECT_NEAR(bar.left, static_cast<double>(j) * (width - 50) / k + 50, 0.5);
                EXPECT_NEAR(bar.width, (width - 50) / k - 50, 0.5);
                EXPECT_NEAR(bar.height, h, 0.5);
                // Half the bar's height turns its centre into its top edge; half the interval then
                // moves it up, or down for the lower bar.
                EXPECT_NEAR(bar.upperTop, height / 2 - h / 2 - perMicron * spacing / 2, 0.5);
                EXPECT_NEAR(bar.lowerTop, height / 2 - h / 2 + perMicron * spacing / 2, 0.5);
                // Colours count from the start of each track: with four channels the third is the
                // first of its track and has 0x10 again.
                EXPECT_EQ(bar.colour, j < first ? 0x10 * (j + 1) : 0x10 * (j - first + 1));
            }
            char scale[16];
            // At least two digits without decimals: a range of 7.2 is shown as 07.
            std::snprintf(scale, sizeof scale, "%02.0f", range);
            EXPECT_EQ(view.scale, std::string(scale) + " \u00b5m");
        }
    }
    // Twelve channels: the first ten, and the scale says so.
    recording->tracks.clear();
    ChannelsOfResolution(0, std::vector<double>(4, 1.0));
    ChannelsOfResolution(1, std::vector<double>(4, 1.0));
    ChannelsOfResolution(2, std::vector<double>(4, 1.0));
    model.CalculateZDisplay();
    EXPECT_EQ(model.View().bars.size(), 10u);
    EXPECT_NE(model.View().scale.find("10 of 12"), std::string::npos) << model.View().scale;
    // One slice: no bars, no scale.
    Set(R::FramesPerStack, V(std::int32_t{1}));
    // The twelve channels are still there, so it is the single slice alone that empties the
    // display.
    model.CalculateZDisplay();
    EXPECT_TRUE(model.View().bars.empty());
    EXPECT_TRUE(model.View().scale.empty());
}

// The same calls are made during and after a scan, so that only IsScanning makes the difference.
TEST_F(ImageStackTest, ARunningScanRefusesTheSliderAndKeepsTheCutLine) {
    ImageStackModel& step = Loaded();
    guide.method.sample0X = 3;
    server.root->values[IKyr7::SelectedHorizontalLineX.id] = V(70.0);
    server.root->values[IKyr7::SelectedHorizontalLineY.id] = V(80.0);
    scancontrol->values[kyr7vba::IMavikScancontrol::IsScanning.id] = V(true);
    // The refusal must also put the slider back, or the view would show 40 while the recording
    // holds 11.
    step.SliceCountChanged(40);
    EXPECT_TRUE(Said("beep"));
    EXPECT_EQ(step.View().slices.value, 11) << "back to FramesPerStack";
    EXPECT_EQ(Frames(), 11);
    const FullEvent stage{kyr7vba::enumPropertyEvent::ePropertyEventStage, "Stage", 0, V()};
    step.Update(stage);
    EXPECT_EQ(guide.method.sample0X, 3) << "the cut line stays during a scan";

    scancontrol->values[kyr7vba::IMavikScancontrol::IsScanning.id] = V(false);
    step.Update(stage);
    // With the scan over, the same stage event takes the cut line from the image's selected
    // position, 70 and 80.
    EXPECT_EQ(guide.method.sample0X, 70);
    EXPECT_EQ(guide.method.sample0Y, 80);
    // A change at the objective revolver writes the name of the objective in place into the
    // recording.
    step.Update({kyr7vba::enumPropertyEvent::ePropertyEventObjectives, "OBJREV", 1, V()});
    EXPECT_EQ(Get(R::Objective).toString().valueOr(""), "Plan-Apo 63x/1.4 Oil");
}

} // namespace
} // namespace kyr710
