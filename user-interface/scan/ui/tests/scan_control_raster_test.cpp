// Tests of the Scan Control form's raster page, offscreen, on the fake recording: sizes typed and
// chosen, what a running scan refuses, averaging through its three controls, the speed with its
// pixel and scan times, the data depth, the scan direction and the scan correction.
#include <user-interface/scan/ui/tests/scan_control_fixture.h>

#include <QTest>

namespace kyr710 {
namespace {

using kyr7vba::IOstraRecording;
using kyr7vba::IOstraTrack;
using test_support::ScanControlTest;
using test_support::V;
using Scancontrol = kyr7vba::IMavikScancontrol;

// Adds typing and track helpers to the common fixture. The tests put values straight into the
// fakes or act on the form, then read the result back from the fakes or from the server's call
// log.
class RasterPageTest : public ScanControlTest {
protected:
    // Selecting all first makes the typed keys replace the old text instead of joining it. The
    // keys arrive one by one, so a handler that reacts to every key runs before Return ends the
    // entry.
    void Type(platform::TextBox& box, const char* text) {
        box.selectAll();
        QTest::keyClicks(&box, text);
        QTest::keyClick(&box, Qt::Key_Return);
    }
    // Writes the track behind the form's back: call it before Form(), or follow it with a refresh
    // such as DisplayTimeMode(). Mode 1 is line averaging and 2 frame averaging; the number 0
    // stands for continuous averaging.
    void Averaging(std::int32_t mode, std::int32_t number) {
        track->values[IOstraTrack::SamplingMode.id] = V(mode);
        track->values[IOstraTrack::SamplingNumber.id] = V(number);
    }
    // The pixel times written to the track, in order.
    std::vector<double> WrittenTimes() const {
        // Other kinds of call to the same member are passed over. The value of a put is its last
        // argument, and one that is not a number is kept as -1, so a bad write fails a comparison
        // instead of vanishing.
        std::vector<double> times;
        for (const auto& call : server.CallsTo(*track, IOstraTrack::SampleObservationTime.id))
            if (call.kind == platform::InvokeKind::PropertyPut)
                times.push_back(call.args.back().toR8().valueOr(-1));
        return times;
    }
    std::vector<std::string> ListOf(const platform::ComboBox& combo) const {
        std::vector<std::string> entries;
        for (int i = 0; i < combo.listCount(); ++i)
            entries.push_back(combo.list(i).toStdString());
        return entries;
    }
};

TEST_F(RasterPageTest, TypedSizesAreRoundedOrSetBackAndOnlyTheWidthIsMadeAMultipleOfFour) {
    struct Case {
        const char* box;
        const char* typed;
        const platform::MemberInfo* member;
        const char* recorded;
    };
    // The order matters, as the cases share one form and one recording. A refused entry is
    // expected to show what the case before it left: "0" falls back to the 2048 that 2049 was cut
    // to, and "junk" to the 513 typed just before.
    const Case cases[] = {
        {"width", "513", &IOstraRecording::SamplesPerLine, "512"},
        {"width", "3", &IOstraRecording::SamplesPerLine, "4"},
        {"width", "2048", &IOstraRecording::SamplesPerLine, "2048"},
        {"width", "2049", &IOstraRecording::SamplesPerLine, "2048"},
        {"width", "0", &IOstraRecording::SamplesPerLine, "2048"},
        {"height", "513", &IOstraRecording::LinesPerFrame, "513"},
        {"height", "junk", &IOstraRecording::LinesPerFrame, "513"},
        {"line", "513", &IOstraRecording::SamplesPerLine, "513"},
    };
    ScanControl& form = Form();
    for (const Case& c : cases) {
        const std::string box(c.box);
        platform::TextBox& edit = box == "width"    ? *form.EdFrameXSize
                                  : box == "height" ? *form.EdFrameYSize
                                                    : *form.EdLineLength;
        Type(edit, c.typed);
        EXPECT_EQ(Recorded(*c.member), c.recorded) << c.box << " " << c.typed;
        EXPECT_EQ(edit.text().toStdString(), c.recorded) << "shows what the recording holds";
    }
    EXPECT_EQ(Recorded(IOstraRecording::LinesPerFrame), "513") << "the line length alone";
}

// The line mode is set before the form is loaded, so loading alone has to choose the line's size
// controls over the frame's.
TEST_F(RasterPageTest, ALineLengthButtonSetsBothSidesAndTheTypedLengthOnlyTheLine) {
    Mode("Line");
    ScanControl& form = Form();
    EXPECT_FALSE(form.FrameSizeLine->isHidden());
    EXPECT_TRUE(form.FrameSizeFrame->isHidden());
    Button("M256").click();
    EXPECT_EQ(Recorded(IOstraRecording::SamplesPerLine), "256");
    EXPECT_EQ(Recorded(IOstraRecording::LinesPerFrame), "256");
    EXPECT_EQ(form.EdLineLength->text(), "256");
    // 128 differs from the 256 the button gave both sides, so a typed length that also reached the
    // frame's height would show in the last check.
    Type(*form.EdLineLength, "128");
    EXPECT_EQ(Recorded(IOstraRecording::SamplesPerLine), "128");
    EXPECT_EQ(Recorded(IOstraRecording::LinesPerFrame), "256");
}

TEST_F(RasterPageTest, ARunningScanKeepsItsRasterAndTheBoxShowsItAtEveryKey) {
    state.beepEnabled = true;
    ScanControl& form = Form();
    Scanning(true);
    // Drops what loading and the start of the scan may have put there, so that the count at the
    // end covers the refused actions alone.
    ui.shown.clear();
    form.EdFrameXSize->selectAll();
    QTest::keyClicks(form.EdFrameXSize, "64");
    EXPECT_EQ(form.EdFrameXSize->text(), "512");
    QTest::keyClick(form.EdFrameXSize, Qt::Key_Return);
    Button("M1024x").click();
    EXPECT_EQ(Recorded(IOstraRecording::SamplesPerLine), "512");
    EXPECT_EQ(Recorded(IOstraRecording::LinesPerFrame), "512");
    // Four refusals: the keys "6" and "4", the Return, and the size button. Each key beeps by
    // itself because the box is set back at every key, not at the end of the entry.
    EXPECT_EQ(ui.shown, std::vector<std::string>(4, "beep"));
}

TEST_F(RasterPageTest, ANewRasterKeepsTheSpeedIndexAndLetsThePixelTimeFollowIt) {
    ScanControl& form = Form();
    // 5.4 µs is nearest to index 6, whose time is 5 µs.
    track->values[IOstraTrack::SampleObservationTime.id] = V(5.4e-6);
    // Writes made while the form was loading must not pass for the button's.
    server.log->clear();
    Button("M256x").click();
    // The first write is the one that counts here, since further writes may follow it. 5.4 lies
    // 0.4 from the 5 µs of index 6 but 1.4 from the 4 µs of index 7, so the kept index turns the
    // odd time into exactly 5 µs.
    const std::vector<double> times = WrittenTimes();
    ASSERT_FALSE(times.empty());
    EXPECT_DOUBLE_EQ(times.front(), 5e-6);
    EXPECT_EQ(form.SlIntTime->value(), 6);
    EXPECT_EQ(Recorded(IOstraRecording::SamplesPerLine), "256");
    EXPECT_EQ(Recorded(IOstraRecording::LinesPerFrame), "256");
}

TEST_F(RasterPageTest, ContinuousFrameAveragingOfAPlaneShowsFinishAndAStackEndsIt) {
    // The number 0 appears in the list as "Continuous". Such a run has no end to calculate, so the
    // scan time stays blank and Finish takes the place of Run.
    Averaging(2, 0);
    ScanControl& form = Form();
    EXPECT_EQ(ListOf(*form.CbAverageNumber),
              (std::vector<std::string>{"1", "2", "4", "8", "16", "Continuous"}));
    EXPECT_EQ(form.CbAverageNumber->text(), "Continuous");
    EXPECT_FALSE(Button("CmdFinish").isHidden());
    EXPECT_TRUE(Button("CmdRun").isHidden());
    EXPECT_TRUE(form.LScanTimeText->isHidden());
    EXPECT_EQ(form.LScanTime->text(), "");

    // The recording becomes a stack without the form being told; the refresh has to notice it. It
    // then corrects the track itself, from 0 to 1, and takes the sixth entry off the list.
    Mode("Stack");
    form.DisplayAllData();
    EXPECT_EQ(OnTrack(IOstraTrack::SamplingNumber), "1");
    EXPECT_TRUE(Button("CmdFinish").isHidden());
    EXPECT_EQ(ListOf(*form.CbAverageNumber).size(), 5U) << "no continuous stack";
    EXPECT_FALSE(form.LScanTimeText->isHidden());
}

TEST_F(RasterPageTest, FrameAveragingOfALineBecomesLineAveragingAtTheNextRefresh) {
    // Frame averaging is on the track and the line mode in the recording before the form exists,
    // so loading is the refresh that settles the conflict. The mode goes from 2 to 1, and the
    // number 4 survives.
    Averaging(2, 4);
    Mode("Line");
    ScanControl& form = Form();
    EXPECT_EQ(OnTrack(IOstraTrack::SamplingMode), "1");
    EXPECT_EQ(form.AvMode->text(), "Line");
    EXPECT_EQ(form.CbAverageNumber->text(), "4");
}

TEST_F(RasterPageTest, WhileScanningOnlyLineAveragingTakesANumberFromTheList) {
    ScanControl& form = Form();
    Scanning(true);
    (void)form.CbAverageNumber->setListIndex(3); // "8", by line averaging
    EXPECT_EQ(OnTrack(IOstraTrack::SamplingNumber), "8");

    // The fake now holds frame averaging by 2, and DisplayTimeMode lets the form take it up before
    // the next pick. The pick of "16" must then leave the track alone and also turn the box back
    // to "2".
    Averaging(2, 2);
    form.DisplayTimeMode();
    server.log->clear();
    (void)form.CbAverageNumber->setListIndex(4); // "16", by frame averaging
    EXPECT_EQ(OnTrack(IOstraTrack::SamplingNumber), "2");
    EXPECT_EQ(form.CbAverageNumber->text(), "2") << "the number of the running scan again";
    EXPECT_TRUE(ui.shown.empty()) << "refused without a beep";

    form.AvMode->setListIndex(0);
    EXPECT_EQ(OnTrack(IOstraTrack::SamplingMode), "2") << "nor the mode";
}

TEST_F(RasterPageTest, TypedNumbersIncludeTheirLastKeyAndAreTakenWithFrameAveragingAlone) {
    Averaging(2, 1);
    ScanControl& form = Form();
    QLineEdit* edit = form.CbAverageNumber->lineEdit();
    edit->selectAll();
    // The number has to be read after the key has entered the text. A handler that read it before
    // would be one key behind, and would still have 3 where 32 is expected.
    QTest::keyClicks(edit, "3");
    EXPECT_EQ(OnTrack(IOstraTrack::SamplingNumber), "3") << "the text with its key";
    QTest::keyClicks(edit, "2");
    EXPECT_EQ(OnTrack(IOstraTrack::SamplingNumber), "32");
    EXPECT_EQ(form.CbAverageNumber->text(), "32");

    // With line averaging the same edit box refuses typing: the 7 does not reach the track, and
    // the text returns to the 4 that the track holds.
    Averaging(1, 4);
    form.DisplayTimeMode();
    edit->selectAll();
    QTest::keyClicks(edit, "7");
    EXPECT_EQ(OnTrack(IOstraTrack::SamplingNumber), "4");
    EXPECT_EQ(form.CbAverageNumber->text(), "4") << "line averaging shows its entry again";
}

TEST_F(RasterPageTest, TheSpeedSliderAndMaxSetTheRoundedIndexAndTheTimesFollow) {
    ScanControl& form = Form();
    // The format has up to two decimals and keeps its point when there are none, hence "5." here
    // and "12.76" below.
    EXPECT_EQ(form.LIntTime->text(), "5. \u00b5s") << "five microseconds, as VB writes it";
    EXPECT_EQ(form.LScanTime->text(), "1.2 sec");
    // 7.4 is rounded to index 7, whose time is 4 µs. Index 6 stands for 5 µs, so a slower index
    // would show in the written time.
    form.SlIntTime->simulateDrag({7.4});
    ASSERT_FALSE(WrittenTimes().empty());
    EXPECT_DOUBLE_EQ(WrittenTimes().back(), 4e-6) << "index 7";
    Button("CmdMaxSpeed").click();
    // The index is the first argument of the calculation. The last call is taken, as loading and
    // the drag may have made calls of their own.
    const auto calls = server.CallsTo(*scancontrol, Scancontrol::CalculateSampleObservationTime.id);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().args.at(0).toI4().valueOr(0), 10);
    EXPECT_EQ(form.SlIntTime->value(), 10);

    // The track changes first and the event then announces it. Both hold the same time, so the
    // text is right whichever of them the form reads.
    track->values[IOstraTrack::SampleObservationTime.id] = V(12.76e-6);
    form.Update({33, "SampleObservationTime", 1, V(12.76e-6)});
    EXPECT_EQ(form.LIntTime->text(), "12.76 \u00b5s");
}

TEST_F(RasterPageTest, ThePixelTimeAnnouncedByTheRecordingIsNotWrittenBackAgain) {
    ScanControl& form = Form();
    // Starts the count at zero. The first event must add no write, so the single write found after
    // the second event belongs to that one.
    server.log->clear();
    form.Update({33, "SampleObservationTime", 1, V(5e-6)});
    EXPECT_TRUE(WrittenTimes().empty());
    form.Update({33, "MultiplexType", 1, V(std::int32_t{0})});
    EXPECT_EQ(WrittenTimes().size(), 1U) << "other refreshes have the recording check it";
}

TEST_F(RasterPageTest, TwelveBitsGoToTheFirstDataChannelUnlessAScanRuns) {
    ScanControl& form = Form();
    EXPECT_TRUE(form.Ob12Bit[0]->value());
    form.Ob12Bit[1]->click();
    EXPECT_EQ(state.scan.bitsPerSample, 12);
    EXPECT_EQ(Writes(*dataChannel, kyr7vba::IOstraDataChannel::BitsPerSample),
              std::vector<std::string>{"12"});

    state.beepEnabled = true;
    Scanning(true);
    // The click has already moved the option to the other button, so a refusal must also put the
    // mark back on twelve bits, besides leaving the state alone.
    form.Ob12Bit[0]->click();
    EXPECT_EQ(ui.shown, std::vector<std::string>{"beep"});
    EXPECT_TRUE(form.Ob12Bit[1]->value());
    EXPECT_EQ(state.scan.bitsPerSample, 12);
}

TEST_F(RasterPageTest, ALineScanKeepsItsDirectionAndAFrameScanTakesANewOne) {
    state.beepEnabled = true;
    Mode("Line");
    ScanControl& form = Form();
    Scanning(true);
    form.ScanDirection[1]->click();
    EXPECT_EQ(ui.shown, std::vector<std::string>{"beep"});
    EXPECT_TRUE(form.ScanDirection[0]->value());
    EXPECT_EQ(Recorded(IOstraRecording::ScanDirection), "0");

    // A frame scan runs instead.
    Scanning(false);
    Mode("Plane");
    // Makes the form take up the plane before the scan starts, because the answer to the same
    // click depends on whether a line or a frame is scanned.
    form.DisplayAllData();
    Scanning(true);
    // The phases stand in the signal processor before the click that brings up the sliders, which
    // must fetch them. Two different values, one negative, would reveal swapped axes or a lost
    // sign.
    dsp->phaseX = 1.25;
    dsp->phaseY = -0.5;
    form.ScanDirection[1]->click();
    EXPECT_EQ(Recorded(IOstraRecording::ScanDirection), "1");
    EXPECT_FALSE(form.SlDDSKorrX->isHidden());
    EXPECT_FALSE(Button("CmdDDSAuto").isHidden());
    EXPECT_DOUBLE_EQ(form.SlDDSKorrX->value(), 1.25) << "read by name";
    EXPECT_DOUBLE_EQ(form.SlDDSKorrY->value(), -0.5);
}

TEST_F(RasterPageTest, ScanCorrectionGoesToTheSignalProcessorAndIsSentAgainWhenAutoFails) {
    // Set before loading, so the form comes up with the direction for which the correction sliders
    // are shown.
    server.recording->values[IOstraRecording::ScanDirection.id] = V(std::int32_t{1});
    ScanControl& form = Form();
    Scanning(true);
    form.SlDDSKorrX->simulateDrag({0.75});
    EXPECT_DOUBLE_EQ(dsp->phaseX, 0.75) << "not refused while scanning";
    EXPECT_DOUBLE_EQ(dsp->phaseY, 0);

    Button("CmdDDSAuto").click();
    EXPECT_TRUE(scancontrol->wasCalled(Scancontrol::AutoDdsCorrection.id));
    // Stands for a phase left behind by the automatic run. Event 16 reports failure, so the slider
    // wins and 0.75 is written over the 2; event 15 reports success, so the 2 wins and the slider
    // moves to it.
    dsp->phaseX = 2;
    form.Update({16, "Dsp1", 0, V()});
    EXPECT_DOUBLE_EQ(dsp->phaseX, 0.75) << "the slider's phase sent again";
    dsp->phaseX = 2;
    form.Update({15, "Dsp1", 0, V()});
    EXPECT_DOUBLE_EQ(form.SlDDSKorrX->value(), 2) << "the phase found shown";
}

} // namespace
} // namespace kyr710
