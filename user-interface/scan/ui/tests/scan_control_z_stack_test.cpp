// Tests of the Scan Control form's z-stack page and of the Optical Slice form, offscreen, on the
// fake recording: the sliders' values shown beside them, a tab refused while scanning, the move
// buttons, the range scan's refusals, the on-the-fly option, and the optical slices drawn for the
// acquired channels.
#include <user-interface/scan/ui/tests/scan_control_fixture.h>
#include <user-interface/scan/ui/z_interval_display.h>

#include <automation/interface/kyr7_tools_rows.h>
#include <automation/interface/mavik_objective_object_rows.h>

#include <platform/ui/forms/tab_pages.h>

#include <QImage>
#include <QLabel>

#include <cstdlib>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7;
using kyr7vba::IOstraDataChannel;
using kyr7vba::IOstraDetectionChannel;
using kyr7vba::IOstraRecording;
using kyr7vba::IOstraTrack;
using test_support::FakeServerObject;
using test_support::FakeTrack;
using test_support::FakeTracks;
using test_support::ScanControlTest;
using test_support::V;
using Focus = kyr7vba::IMavikFocus;
using Revolver = kyr7vba::IMavikObjectiveRevolver;

// Starts from a stack of 11 slices 1 µm apart, which is 10 µm from the first to the last, with the
// current slice 2 µm above the first and the focus at 100.
class ZPageTest : public ScanControlTest {
protected:
    // Runs before any test calls Form(), so the form finds these values when it loads. A test that
    // needs others must set them before ZPage() or refresh the form.
    ZPageTest() {
        Mode("Stack");
        server.recording->values[IOstraRecording::FramesPerStack.id] = V(std::int32_t{11});
        server.recording->values[IOstraRecording::FrameSpacing.id] = V(1.0);
        server.recording->values[IOstraRecording::Sample0Z.id] = V(2.0);
        server.recording->values[IOstraRecording::SpecialScanMode.id] = V("FocusStep");
        // A reference, so the values land in the fake that the form will ask and not in a copy.
        auto& focus = server.Proxy(kyr7vba::IKyr7Hardware::MavikFocus);
        focus.values[Focus::Position.id] = V(100.0);
        focus.values[Focus::MinStackStep.id] = V(0.05);
        revolver->values[Revolver::RevolverPosition.id] = V(std::int32_t{2});
        // In millimetres: the range test below meets it as a limit of 200 µm.
        revolver->values[Revolver::FreeWorkingDistance.id] = V(0.2);
        // The tube slider stands at the scanning head already.
        server.info->outputs[kyr7vba::IKyr7Info::GetSystemState.id] = {V(std::int32_t{1}),
                                                                       V(std::int32_t{2})};
    }
    ScanControl& ZPage() {
        ScanControl& form = Form();
        form.RbDisplayMode[3]->click();
        return form;
    }
    // Reads the position the fake holds now, whether the constructor or the form wrote it last.
    double FocusAt() {
        return server.Proxy(kyr7vba::IKyr7Hardware::MavikFocus)
            .values.at(Focus::Position.id)
            .toR8()
            .valueOr(-1);
    }
};

TEST_F(ZPageTest, ThePageShowsTheStackAndATabClickWhileScanningSnapsBack) {
    state.beepEnabled = true;
    ScanControl& form = ZPage();
    ASSERT_EQ(form.DisplayMode(), 3);
    EXPECT_EQ(form.SlNumberZ[0]->value(), 11);
    // The offset of 2 µm at 1 µm a slice is two steps above the first, which makes slice 3. The
    // size counts the gaps, not the slices: (11 - 1) x 1 = 10 µm.
    EXPECT_EQ(form.SlCurrentZ->value(), 3);
    EXPECT_EQ(form.LScanSize->text(), "10.000 \u00b5m");
    Scanning(true);
    // Both logs are emptied after the scan has started, so the one beep and the absence of writes
    // belong to the tab click.
    ui.shown.clear();
    server.log->clear();
    (void)form.ZTab->setTab(1);
    EXPECT_EQ(form.ZTab->tab(), 0);
    EXPECT_EQ(state.scan.zTabIndex, 0);
    EXPECT_EQ(ui.shown, std::vector<std::string>{"beep"});
    for (const auto& call : server.recording->callsTo())
        EXPECT_NE(call.kind, platform::InvokeKind::PropertyPut) << call.id;
}

// The text shown beside a slider of the page, on its row.
QString Readout(const platform::PackSlider& slider) {
    // Goes by position, since the labels share one object name: the label must span the height of
    // the slider's middle and begin at or beyond its right edge. A label moved to another row
    // therefore yields "(none)" and fails the test, even if its text is right.
    for (const QLabel* label : slider.parentWidget()->findChildren<QLabel*>("Readout"))
        if (label->geometry().top() <= slider.geometry().center().y() &&
            label->geometry().bottom() >= slider.geometry().center().y() &&
            label->geometry().left() >= slider.geometry().right())
            return label->text();
    return "(none)";
}

TEST_F(ZPageTest, EverySliderShowsItsValueBesideItAlsoWhileItIsDragged) {
    ScanControl& form = ZPage();
    const struct {
        const platform::PackSlider* slider;
        const char* shown;
    } cases[] = {
        {form.SlNumberZ[0], "11"},
        {form.SlIntervallZ[0], "1.000 \u00b5m"},
        {form.SlCurrentZ, "3"},
        {form.SlNumberZ[1], "11"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Readout(*c.slider).toStdString(), c.shown);
    // A drag shows each value it passes, not only the last.
    std::vector<std::string> passed;
    // Reads the label from within the signal, when a later value cannot have replaced it yet. Qt
    // calls slots in the order of their connection, so those the form connected to this signal
    // while loading have run before this one.
    QObject::connect(form.SlNumberZ[0], &platform::PackSlider::scrolled,
                     [&] { passed.push_back(Readout(*form.SlNumberZ[0]).toStdString()); });
    form.SlNumberZ[0]->simulateDrag({20, 40});
    EXPECT_EQ(passed, (std::vector<std::string>{"20", "40"}));
    EXPECT_EQ(Readout(*form.SlNumberZ[0]).toStdString(), "40");
}

TEST_F(ZPageTest, TheMoveButtonsSendTheFocusAndTakeALookAtTheSlice) {
    ScanControl& form = ZPage();
    // Slice 3 lies at 100, so slice 1 lies at 98 and slice k at 98 + (k - 1). That gives 108 for
    // the last, 98 for the first and 103 for the middle one, slice 6, regardless of the slice a
    // move starts from.
    Button("CmdMoveLast").click();
    EXPECT_DOUBLE_EQ(FocusAt(), 108) << "100 + 10 x 1 - 2";
    EXPECT_EQ(form.SlCurrentZ->value(), 11);
    EXPECT_EQ(server.CallsTo(*server.root, IKyr7::StartScan.id).size(), 1U) << "one XY scan";
    Button("CmdMoveFirst").click();
    EXPECT_DOUBLE_EQ(FocusAt(), 98);
    EXPECT_EQ(form.SlCurrentZ->value(), 1);
    // A running scan does not hold back the focus, but the look at the slice is left out: the
    // count stays at the two scans of the moves before.
    Scanning(true);
    Button("CmdMoveMid").click();
    EXPECT_DOUBLE_EQ(FocusAt(), 103);
    EXPECT_EQ(server.CallsTo(*server.root, IKyr7::StartScan.id).size(), 2U)
        << "none while scanning";
}

TEST_F(ZPageTest, ARangeDeeperThanTheWorkingDistanceIsRefusedAndTheParametersComeBack) {
    // Just above the limit of 200 µm, while the 200.0 set further down is exactly on it and must
    // pass. The pair pins the comparison to "greater than".
    server.recording->values[IOstraRecording::StackDepth.id] = V(200.001);
    // The test sets the zoom in X alone, yet after the refusal the zoom in Y is expected to be 2
    // as well.
    server.recording->values[IOstraRecording::ZoomX.id] = V(2.0);
    ZPage();
    ui.shown.clear();
    Button("CmdRange").click();
    ASSERT_EQ(ui.shown.size(), 1U);
    // rfind with position 0 asks whether the text begins with these words; the rest of the message
    // is checked in part below.
    EXPECT_EQ(ui.shown[0].rfind("error: Range exceeds the limit of  200 \u00b5m\r\nfor ", 0), 0U)
        << ui.shown[0];
    EXPECT_NE(ui.shown[0].find("to the half of  200 \u00b5m"), std::string::npos);
    EXPECT_FALSE(server.root->wasCalled(IKyr7::ScanVerticalFrameAndSelectRange.id));
    EXPECT_EQ(Recorded(IOstraRecording::ScanMode), "Stack");
    EXPECT_EQ(Recorded(IOstraRecording::SpecialScanMode), "FocusStep");
    EXPECT_EQ(server.recording->values[IOstraRecording::ZoomY.id].toR8().valueOr(0), 2);

    server.recording->values[IOstraRecording::StackDepth.id] = V(200.0);
    Button("CmdRange").click();
    const auto calls = server.CallsTo(*server.root, IKyr7::ScanVerticalFrameAndSelectRange.id);
    ASSERT_EQ(calls.size(), 1U);
    // The size comes from the slices, (11 - 1) x 1 µm, and not from the stack depth of 200 set
    // above, which serves for the limit.
    EXPECT_DOUBLE_EQ(calls[0].args.at(0).toR8().valueOr(0), 10) << "the stack's size";
    EXPECT_DOUBLE_EQ(calls[0].args.at(2).toR8().valueOr(0), 2) << "the current slice's offset";
    // The range scan may change the mode for its own run, so the stack has to be back once the
    // call returns.
    EXPECT_EQ(Recorded(IOstraRecording::ScanMode), "Stack");
}

TEST_F(ZPageTest, AFineZRangeBeyondHalfTheDriveIsRefusedWithItsLimit) {
    auto zdr = platform::makeCom<FakeServerObject>(server.log, "Zdr");
    // The drive has to be in place before the form loads, as the form finds out then whether fine
    // z can be used. The tab index below likewise decides which tab the page opens on.
    state.proxy(HardwareProxy::Zdr) = zdr;
    zdr->values[kyr7vba::IMavikZdr::IsSelected.id] = V(true);
    zdr->values[kyr7vba::IMavikZdr::GetMaxScanSize.id] = V(15.0);
    zdr->values[kyr7vba::IMavikZdr::GetMinPosition.id] = V(0.0);
    zdr->values[kyr7vba::IMavikZdr::GetMaxPosition.id] = V(30.0);
    zdr->values[kyr7vba::IMavikZdr::GetIsManuellCalibratable.id] = V(true);
    state.scan.zTabIndex = 2;
    ScanControl& form = ZPage();
    EXPECT_TRUE(state.scan.zStackWithFineZ);
    EXPECT_LE((form.SlNumberZ[2]->value() - 1) * form.SlIntervallZ[2]->value(), 15 + 1e-9)
        << "the interval clamped to the drive";
    ui.shown.clear();
    Button("CmdRange").click();
    // The 11 slices of 1 µm make 10 µm. That fits the drive's 15 µm, so the stack itself is
    // possible, but it is more than half of it, 7.50, which is the limit for the range scan.
    EXPECT_EQ(ui.shown, std::vector<std::string>{"info: Range exceed !|Stack size must be less "
                                                 "than 7.50 \u00b5m."});
    EXPECT_FALSE(server.root->wasCalled(IKyr7::ScanVerticalFrameAndSelectRange.id));
}

TEST_F(ZPageTest, TheOnTheFlyOptionLowersTheIntervalAndRunsOnceThoughItIsReentered) {
    Mode("ZScan");
    ScanControl& form = ZPage();
    form.ObOnTheFly->click();
    EXPECT_TRUE(state.scan.onTheFlyMode);
    EXPECT_TRUE(form.ObOnTheFly2->value());
    // The lower end is 0.0001 while on the fly and returns to 0.05, the focus drive's smallest
    // stack step, when the option goes off.
    EXPECT_DOUBLE_EQ(form.SlIntervallZ[0]->min(), 0.0001);
    EXPECT_EQ(Recorded(IOstraRecording::SpecialScanMode), "OnTheFly");
    // A refresh of the averaging runs the option's handler again: it sets nothing new.
    server.log->clear();
    form.DisplayTimeMode();
    EXPECT_TRUE(state.scan.onTheFlyMode);
    // The two option buttons mirror each other: the first was clicked to switch on and the second
    // is clicked to switch off, and both must follow either time.
    form.ObOnTheFly2->click();
    EXPECT_FALSE(state.scan.onTheFlyMode);
    EXPECT_FALSE(form.ObOnTheFly->value());
    EXPECT_DOUBLE_EQ(form.SlIntervallZ[0]->min(), 0.05);
}

// The Optical Slice form on tracks whose channels have their own slice thickness.
class OpticalSliceTest : public ZPageTest {
protected:
    OpticalSliceTest() {
        // Runs after the base constructor, so the stack's values are there to be copied. From here
        // on the form reads `tracks`; a test that changed server.recording instead would not reach
        // it.
        tracks->values = server.recording->values;
        state.recording = tracks;
        state.pmtCount = 11;
        zOn = true;
    }
    // A track of `count` acquired channels of the given thickness, green then red.
    void AddTrack(std::vector<double> thickness) {
        // Call it before Slice(), which reads the channels when it displays them. The data channel
        // and the detection channel of a pair carry the same name, so the colour of the one can be
        // matched to the thickness of the other.
        auto track = platform::makeCom<FakeTrack>(server.log, "Track");
        track->values[IOstraTrack::Acquire.id] = V(true);
        track->values[IOstraTrack::IsBleachTrack.id] = V(false);
        track->values[IOstraTrack::IsRatioTrack.id] = V(false);
        for (std::size_t i = 0; i < thickness.size(); ++i) {
            const std::string name = "Ch" + std::to_string(i + 1);
            auto detection = platform::makeCom<FakeServerObject>(server.log, name);
            detection->values[IOstraDetectionChannel::Name.id] = V(name);
            detection->values[IOstraDetectionChannel::Acquire.id] = V(true);
            detection->values[IOstraDetectionChannel::CalculateZResolution.id] = V(thickness[i]);
            track->detection.push_back(detection);
            auto data = platform::makeCom<FakeServerObject>(server.log, name);
            data->values[IOstraDataChannel::Name.id] = V(name);
            // Colours have blue in the high byte and red in the low one, so 0x0000FF is red.
            data->values[IOstraDataChannel::ColorRef.id] =
                V(std::int32_t{i % 2 == 0 ? 0x00C000 : 0x0000FF});
            track->data.push_back(data);
        }
        tracks->tracks.push_back(track);
    }
    // The slot is made at the first call and kept, so later calls return the same form, refreshed.
    // The z option is passed as a function that reads `zOn` whenever it is asked, not as the value
    // at creation.
    ZIntervalDisplay& Slice() {
        if (!slice) {
            slice = std::make_unique<platform::FormSlot<ZIntervalDisplay>>(
                [this] {
                    return std::make_unique<ZIntervalDisplay>(*forms, [this] { return zOn; });
                },
                &state.open.zIntervalDisplay);
        }
        ZIntervalDisplay& form = slice->get();
        form.DisplayAllData();
        return form;
    }
    // The form goes while the fixture is still whole, because it holds references to the fixture's
    // forms and state.
    void TearDown() override { slice.reset(); }

    platform::ComPtr<FakeTracks> tracks = platform::makeCom<FakeTracks>(server.log, "Recording");
    std::unique_ptr<platform::FormSlot<ZIntervalDisplay>> slice;
    bool zOn = false;
};

TEST_F(OpticalSliceTest, EachChannelGetsItsSlotWithItsThicknessInItsColour) {
    AddTrack({0.16, 0.9});
    ZIntervalDisplay& form = Slice();
    EXPECT_TRUE(state.open.zIntervalDisplay);
    EXPECT_EQ(form.caption(), "Optical Slice");
    // The thickness is shown with one decimal, so 0.16 reads 0.2.
    EXPECT_EQ(form.ZResDescription[0]->text(), "0.2 \u00b5m");
    EXPECT_EQ(form.ZResDescription[1]->text(), "0.9 \u00b5m");
    EXPECT_EQ(form.ZResDescription[1]->foreColor(), 0x0000FFU);
    EXPECT_EQ(form.ShapeTop[1]->borderColor(), 0x0000FFU);
    EXPECT_FALSE(form.ShapeBottom[1]->isHidden());
    EXPECT_TRUE(form.ShapeTop[2]->isHidden());
    // Half of the thinnest slice would be 0.08, and the caption gives 0.10. The click below has to
    // write that same 0.1 to the recording, so what is offered is what is set.
    EXPECT_EQ(form.CmdOptimalIntervall->caption(), "Optimal Interval: 0.10 \u00b5m");
    EXPECT_EQ(form.LScale->text(), "05 \u00b5m");
    EXPECT_EQ(form.LScanSize->text(), "10.00 \u00b5m");

    form.CmdOptimalIntervall->click();
    EXPECT_DOUBLE_EQ(tracks->values[IOstraRecording::FrameSpacing.id].toR8().valueOr(0), 0.1);
    state.beepEnabled = true;
    Scanning(true);
    ui.shown.clear();
    // Moved away from the optimum that the first click wrote. Had it stayed at 0.1, a second click
    // that was wrongly accepted would leave no trace.
    tracks->values[IOstraRecording::FrameSpacing.id] = V(1.0);
    form.CmdOptimalIntervall->click();
    form.CmdOptimalPinholes->click();
    EXPECT_EQ(ui.shown, (std::vector<std::string>{"beep", "beep"}));
    EXPECT_DOUBLE_EQ(tracks->values[IOstraRecording::FrameSpacing.id].toR8().valueOr(0), 1.0);
    EXPECT_FALSE(server.tools->wasCalled(kyr7vba::IKyr7Tools::CalculateOptimalPinholes.id));
}

TEST_F(OpticalSliceTest, ElevenChannelsDrawTenSlotsAndStillShowTheTexts) {
    // One channel more than there are slots. The eleventh must be left out without ending the
    // refresh early: the scale, the interval and the size are still expected, with 0.6 / 2 = 0.30
    // as the interval.
    AddTrack(std::vector<double>(11, 0.6));
    ZIntervalDisplay& form = Slice();
    for (int k = 0; k < 10; ++k)
        EXPECT_FALSE(form.ShapeTop[k]->isHidden()) << k;
    EXPECT_EQ(form.ZResDescription[9]->text(), "0.6 \u00b5m");
    EXPECT_EQ(form.LScale->text(), "04 \u00b5m");
    EXPECT_EQ(form.CmdOptimalIntervall->caption(), "Optimal Interval: 0.30 \u00b5m");
    EXPECT_EQ(form.LScanSize->text(), "10.00 \u00b5m");
}

TEST_F(OpticalSliceTest, OnlyASliceCountCrossingOneRecalculates) {
    AddTrack({0.5});
    ZIntervalDisplay& form = Slice();
    tracks->values[IOstraRecording::FramesPerStack.id] = V(std::int32_t{6});
    // Displaying the form has already read the tracks, and those calls would hide the difference
    // this test looks for.
    server.log->clear();
    form.Update({33, "FramesPerStack", 0, V(std::int32_t{6})});
    EXPECT_EQ(form.LScanSize->text(), "5.00 \u00b5m");
    // Asking for the number of tracks is the sign of a full recalculation. The form was loaded
    // with 11 slices, so going to 6 stays above one and changes just the size, (6 - 1) x 1 = 5 µm.
    EXPECT_FALSE(tracks->wasCalled(IOstraRecording::TrackCount.id)) << "5 to 6: the size only";
    // Falling to 1 and rising to 6 both cross the border between a single slice and a stack. The
    // check that follows is met if either of them recalculates.
    form.Update({33, "FramesPerStack", 0, V(std::int32_t{1})});
    form.Update({33, "FramesPerStack", 0, V(std::int32_t{6})});
    EXPECT_TRUE(tracks->wasCalled(IOstraRecording::TrackCount.id)) << "1 to 6: all again";
}

TEST_F(OpticalSliceTest, SlicesThickerThanTheIntervalOverlapInThePicture) {
    // Slices 2 µm thick at an interval of 1 µm share half their thickness, so the two shapes must
    // overlap on the form.
    AddTrack({2.0});
    ZIntervalDisplay& form = Slice();
    form.show();
    // Lets Qt handle the pending layout and paint events, so that the picture and the geometries
    // read below belong to the finished form.
    QCoreApplication::processEvents();
    const QImage picture = form.ZDisplayFrame->grab().toImage();
    // Saves the picture for looking at when the variable names a directory; the checks do not
    // depend on it.
    if (const char* keep = std::getenv("KYR_UI_KEEP_PNG"))
        picture.save(QString::fromUtf8(keep) + "/optical_slice.png");
    const QRect top = form.ShapeTop[0]->geometry();
    const QRect bottom = form.ShapeBottom[0]->geometry();
    ASSERT_TRUE(top.intersects(bottom));
    // Where both hatchings lie the two diagonals cross: more of the slot's green than in one.
    const auto greenIn = [&](QRect area) {
        // Counts pixels near the channel's 0x00C000, which has green 192 and red 0. The bound on
        // red keeps out white and light grey, whose green is high too. The result is a share of
        // the area, so areas of different size can be compared; the area must not be empty.
        int green = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (qGreen(picture.pixel(x, y)) > 150 && qRed(picture.pixel(x, y)) < 100)
                    ++green;
        return static_cast<double>(green) / (area.width() * area.height());
    };
    // Three pixels are taken off at every side because the outlines have the slot's colour too and
    // would count as hatching.
    const QRect both = top.intersected(bottom).adjusted(3, 3, -3, -3);
    // The strip of the upper shape above the lower one, drawn in by the same margin. The minimum
    // of 2 keeps its height positive when the shapes begin close together.
    const QRect onlyTop(top.left() + 3, top.top() + 3, top.width() - 6,
                        std::max(2, bottom.top() - top.top() - 6));
    // Crossed diagonals share the pixels where they meet, so twice the green cannot be expected;
    // 1.3 leaves room for that.
    EXPECT_GT(greenIn(both), greenIn(onlyTop) * 1.3) << "crossed hatching where they overlap";
    // Without this a strip with no hatching at all would satisfy the comparison above, as any
    // green exceeds zero.
    EXPECT_GT(greenIn(onlyTop), 0.05);
}

} // namespace
} // namespace kyr710
