// The pinhole panel without its window, on fake hardware and a fake recording: the pinhole
// records its initialisation builds, the servo events and slider rules, the optics fields, the
// track and channel lookups, the guards of its up-downs and of its busy wait, the error box, and
// the paths of the automatic adjustment with a fake library document.
#include <user-interface/hardware-admin/err_msg.h>
#include <user-interface/hardware-admin/tests/pinhole_panel_fixture.h>

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace kyr710 {
namespace {

using Strings = std::vector<std::string>;
using test_support::V;

// The empty derivation gives the suites here a short local name that PinholeAdjustmentTest can
// extend. The fakes and helpers used without qualification below, such as host, panel, log, Servo,
// Event and Writes, are inherited.
class PinholePanelTest : public test_support::PinholePanelFixture {};

// ---- ErrMsg -----------------------------------------------------------------------------------

TEST(ErrMsgText, CaptionTextAndTheAutomationNumbers) {
    struct Row {
        platform::HResult code;
        const char* caption;
    };
    const platform::DispatchException noMember(platform::DISP_E_UNKNOWNNAME, "no such member");
    // Without an exception an empty caption becomes "Error", yet the text still ends in two
    // carriage returns. Those two separate the message from the exception's text, so the expected
    // box texts in this document that carry no exception text end in "\r\r".
    EXPECT_EQ(ErrMsgText("lValue", "", nullptr), (ErrorBoxText{"Error", "lValue\r\r"}));
    // For this error code the caller's caption "Pinhole 1" is replaced, not extended, and the
    // exception's text follows the two carriage returns.
    EXPECT_EQ(ErrMsgText("lValue", "Pinhole 1", &noMember),
              (ErrorBoxText{"OLE Automation Error", "lValue\r\rno such member"}));
    // The number in the low word decides the caption: 0x1C1 is 449 and still counts as automation,
    // 0x1C4 is 452 and does not. Codes that do not count leave the caller's caption "C" in place.
    for (const Row& row : {Row{platform::REGDB_E_CLASSNOTREG, "OLE Automation Error"},
                           Row{platform::hresult(0x800A01C1u), "OLE Automation Error"}, // 449
                           Row{platform::hresult(0x800A01C4u), "C"},                    // 452
                           Row{platform::RPC_E_DISCONNECTED, "C"}, Row{platform::E_POINTER, "C"}}) {
        const platform::DispatchException error(row.code, "text");
        EXPECT_EQ(ErrMsgText("m", "C", &error).caption, row.caption) << row.code;
    }
    // Lines are joined, not terminated: the empty middle line shows as two adjacent returns and
    // nothing follows "b".
    EXPECT_EQ(CrLines({"a", "", "b"}), "a\r\rb");
}

// ---- pinhole records --------------------------------------------------------------------------

TEST_F(PinholePanelTest, ServoCountsAndAvailability) {
    // The states are arranged before Choose because the first choice builds the records of all
    // four pinholes, which is why Record(2) to Record(4) can be read after choosing pinhole 1
    // alone.
    Servo("PH2")->values["bIsBusy"] = V(std::int16_t{1});
    Servo("PH2X")->values["bIsBusy"] = V(std::int16_t{1});
    RemoveServos("PH3");
    Servo("PH4")->values["strStatus"] = V(std::string("not connected"));
    Choose(1);
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_EQ(panel.Record(1).servoCount, 4);
    EXPECT_FALSE(panel.Record(1).unavailable);
    // Two busy, two idle: the idle two are usable, so the pinhole is.
    EXPECT_EQ(panel.Record(2).servoCount, 2);
    // The count holds usable servos and not known ones: PH2 and PH2X are busy, so 4 becomes 2, and
    // the pinhole becomes unavailable when the count reaches 0, as for pinhole 3 below.
    EXPECT_FALSE(panel.Record(2).unavailable);
    // The records index servos from 0 in the order diameter, X, Y, Z, so entry 0 is the busy PH2
    // and entry 2 the idle PH2Y.
    EXPECT_TRUE(panel.Record(2).servos[0].notUsable);
    EXPECT_FALSE(panel.Record(2).servos[2].notUsable);
    // No servo known, or the diameter servo not connected and the rest idle.
    EXPECT_EQ(panel.Record(3).servoCount, 0);
    EXPECT_TRUE(panel.Record(3).unavailable);
    // A servo that is not connected is left out like a busy one, so 4 becomes 3. Losing the
    // diameter servo alone does not make the pinhole unavailable.
    EXPECT_EQ(panel.Record(4).servoCount, 3);
    EXPECT_FALSE(panel.Record(4).unavailable);
}

TEST_F(PinholePanelTest, NoUsableServoAnywhereIsSaidOnceAndTheInitialisationDoesNotRunAgain) {
    RemoveServos("PH");
    Choose(1);
    Choose(2);
    // The second choice would add another box if it ran the initialisation again.
    ASSERT_EQ(host.boxes.size(), 1U);
    EXPECT_EQ(host.boxes[0], (ErrorBoxText{"Pinholes", "Initialization:\rNo servo available\r\r"}));
    // The flag is set even though no servo was found. That is what keeps the message from
    // returning with each choice, so it must not be made to depend on success.
    EXPECT_TRUE(panel.Initialised());
}

TEST_F(PinholePanelTest, VeltanShowsThreeSlidersAndDrivesPinholeTwoWithPinholeOnesServos) {
    // The flag and the removed servos must be in place before the first Choose, which reads both
    // while building the records.
    info->values["IsVeltan"] = V(true);
    RemoveServos("PH2");
    Choose(2);
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_EQ(panel.Record(2).servoCount, 3);
    // The pointers are compared, so pinhole 2 must hold the very servo objects of pinhole 1, not
    // others with equal values. Its own were removed above, so a lookup under PH2 would find none.
    EXPECT_EQ(panel.Record(2).servos[0].servo.get(), Servo("PH1").get());
    EXPECT_EQ(panel.Record(2).servos[2].servo.get(), Servo("PH1Y").get());
    const auto& z = panel.Shown().servos[3];
    // The Z slider goes together with its indicator and its label, in step with the count of 3
    // above.
    EXPECT_FALSE(z.sliderVisible || z.indicatorVisible || z.labelVisible);
    EXPECT_TRUE(panel.Shown().servos[2].sliderVisible);
}

TEST_F(PinholePanelTest, SliderRangesStayThoseOfTheFirstPinholeChosen) {
    // The two changed maxima tell the sources apart: 300 belongs to pinhole 2 and must not appear
    // after Choose(2), while 800 belongs to pinhole 1 and must survive it.
    pinholes[1]->values["lMaxValue"] = V(std::int32_t{300});
    pinholes[0]->values["lMaxXPosition"] = V(std::int32_t{800});
    Choose(1);
    Choose(2);
    EXPECT_EQ(panel.Shown().servos[0].max, 1000);
    EXPECT_EQ(panel.Shown().servos[1].max, 800);
}

// ---- events and sliders -----------------------------------------------------------------------

TEST(PinholeServoNames, TheServoIndexOfAnEventName) {
    // The letter after the pinhole's digit picks the servo: none or D gives 1, X 2, Y 3, Z 4. A
    // name with another letter, without a digit or without the prefix gives 0, which stands for no
    // servo.
    const std::vector<std::pair<std::string, int>> rows{{"PH1", 1},  {"PH1D", 1}, {"PH1X", 2},
                                                        {"PH3Y", 3}, {"PH2Z", 4}, {"PH1Q", 0},
                                                        {"PH", 0},   {"A_VIS", 0}};
    for (const auto& [name, k] : rows)
        EXPECT_EQ(PinholePanelModel::ServoIndexOfName(name), k) << name;
    // The arguments are pinhole, servo and the Veltan case. With the last one true, pinhole 2 is
    // named as pinhole 1, so servo 3 is PH1Y; with it false, servo 1 of pinhole 2 is plain PH2.
    EXPECT_EQ(PinholePanelModel::ServoName(2, 3, true), "PH1Y");
    EXPECT_EQ(PinholePanelModel::ServoName(2, 1, false), "PH2");
}

TEST_F(PinholePanelTest, APersonsMoveSendsTheMemberOfItsSliderAndItsEventEndsIt) {
    Choose(1);
    struct Row {
        int slider;
        const char* eventName;
        const char* write;
    };
    // Sliders count from 1 and the records from 0, hence the "slider - 1" below. The position
    // 640.4 is sent as the whole number 640.
    for (const Row& row : {Row{1, "PH1", "lValue=640"}, Row{2, "PH1X", "lXPosition=640"},
                           Row{3, "PH1Y", "lYPosition=640"}, Row{4, "PH1Z", "lZPosition=640"}}) {
        log->clear();
        panel.SliderChanged(row.slider, 640.4);
        EXPECT_EQ(Writes(pinholes[0]), Strings{row.write});
        EXPECT_TRUE(panel.Record(1).servos.at(row.slider - 1).moving);
        EXPECT_EQ(panel.Shown().servos.at(row.slider - 1).indicator, BusyState::Busy);
        // Another pinhole's event is not this one's.
        Event(std::string("PH2") + (row.eventName + 3), 600);
        // The name sent was "PH2" plus whatever follows the first three characters of eventName:
        // PH1X gave PH2X, and PH1, with nothing after them, gave PH2.
        EXPECT_TRUE(panel.Record(1).servos.at(row.slider - 1).moving);
        Event(row.eventName, 600);
        EXPECT_FALSE(panel.Record(1).servos.at(row.slider - 1).moving) << row.eventName;
        EXPECT_EQ(panel.Shown().servos.at(row.slider - 1).indicator, BusyState::Ready);
        // The event reports 600 while 640 was asked for, so a match here proves that the slider
        // follows the servo and not the request.
        EXPECT_EQ(panel.Shown().servos.at(row.slider - 1).value, 600);
        // Showing the reported position sent nothing back.
        EXPECT_EQ(Writes(pinholes[0]), Strings{row.write});
    }
}

TEST_F(PinholePanelTest, ACompletionOutsideTheServosRangeShowsTheClampedValue) {
    // This limit belongs to the X servo and is below the slider's own range, so the reported 950
    // is cut to 700 by the servo's maximum.
    Servo("PH1X")->values["lMaxValue"] = V(std::int32_t{700});
    Choose(1);
    panel.SliderChanged(2, 650);
    Event("PH1X", 950);
    EXPECT_EQ(panel.Shown().servos[1].value, 700);
    // The record must hold the clamped value as well, because later slider changes are compared
    // with the held value to decide whether anything is sent.
    EXPECT_EQ(panel.Record(1).servos[1].value, 700);
    // The next move of a person is a person's again.
    log->clear();
    // This write would be absent if showing the clamped 700 had left the panel still ignoring
    // slider changes.
    panel.SliderChanged(2, 100);
    EXPECT_EQ(Writes(pinholes[0]), Strings{"lXPosition=100"});
}

TEST_F(PinholePanelTest, AReleaseAtTheHeldValueOrOfABusyServoSendsNothing) {
    Choose(1);
    log->clear();
    // Nothing was moved since the choice, so the slider stands at the value held and there is
    // nothing to send.
    panel.SliderReleased(1);
    panel.SliderChanged(3, 300.2); // rounds to the value held
    EXPECT_TRUE(Writes(pinholes[0]).empty());
    // An event that is no completion moves the slider without sending it back.
    Event("PH1Y", 222);
    EXPECT_EQ(panel.Shown().servos[2].value, 222);
    EXPECT_TRUE(Writes(pinholes[0]).empty());
    Servo("PH1Y")->values["bIsBusy"] = V(std::int16_t{1});
    panel.SliderReleased(3);
    EXPECT_TRUE(Writes(pinholes[0]).empty());
}

TEST_F(PinholePanelTest, MoveToStoredPositionMarksTheBusyPositionServosMoving) {
    Choose(1);
    // The busy flags are raised after Choose. Raised earlier, they would mark these servos as not
    // usable in the record instead of as moving.
    Servo("PH1")->values["bIsBusy"] = V(std::int16_t{1});
    Servo("PH1Y")->values["bIsBusy"] = V(std::int16_t{1});
    panel.MoveToStoredPosition();
    // The log was not cleared after Choose(1), so this also shows that choosing a pinhole writes
    // nothing to it.
    EXPECT_EQ(Writes(pinholes[0]), Strings{"bMoveToStoredPosition"});
    EXPECT_FALSE(panel.Record(1).servos[0].moving); // the diameter is not waited for
    EXPECT_FALSE(panel.Record(1).servos[1].moving);
    EXPECT_TRUE(panel.Record(1).servos[2].moving);
    panel.SavePosition();
    EXPECT_EQ(Writes(pinholes[0]).back(), "bStoreCurrentPosition");
}

// ---- optics -----------------------------------------------------------------------------------

TEST_F(PinholePanelTest, TheEmissionWavelengthOfTheFilterKindsAndTheOpticsTexts) {
    struct Row {
        const char* filter;
        std::int32_t wavelength;
    };
    // Other names: the mean of the acquiring lines 488 and 633, 560.5 rounded to even.
    for (const Row& row :
         {Row{"LP505", 525}, Row{"KP700", 680}, Row{"BP600-650", 600}, Row{"NT80/20", 560}}) {
        filters[0]->values["strName"] = V(std::string(row.filter));
        // Emptying the list first makes the last entry one that this row's Choose asked for.
        airyWavelengths.clear();
        Choose(1);
        ASSERT_FALSE(airyWavelengths.empty());
        EXPECT_EQ(airyWavelengths.back(), row.wavelength) << row.filter;
    }
    // These texts come from the last row's choice. The number of decimals differs by field: one
    // for diameter and slice, two for Airy units, three for the focus and four in the gain's
    // exponent form.
    EXPECT_EQ(panel.Shown().filter, "NT80/20");
    EXPECT_EQ(panel.Shown().diameter, "75.0");
    EXPECT_EQ(panel.Shown().airy, "1.23");
    EXPECT_EQ(panel.Shown().slice, "2.5");
    EXPECT_EQ(panel.Shown().gain, "1.2300E-04");
    EXPECT_EQ(panel.Shown().gainStep, 512);
    EXPECT_EQ(panel.Shown().focus, "100.000");
}

// The field names the objective in place, whose values the optics show; an objective without a
// numerical aperture has no Airy units, and says so once.
TEST_F(PinholePanelTest, TheObjectiveInPlaceIsNamedAndOneWithoutApertureSaysSo) {
    Choose(1);
    EXPECT_EQ(panel.Shown().objective, "63x/1.40");
    EXPECT_EQ(panel.Shown().airy, "1.23");
    EXPECT_TRUE(host.boxes.empty());

    // An aperture that is no number replaces that part of the objective's name with question
    // marks, as it does the Airy field, while the magnification stays.
    objective->values["dAperture"] = V(std::numeric_limits<double>::quiet_NaN());
    Choose(1);
    EXPECT_EQ(panel.Shown().objective, "63x/???");
    EXPECT_EQ(panel.Shown().airy, "???");
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_NE(host.boxes.back().text.find("Plan-Apo 63x/1.40 Oil"), std::string::npos)
        << host.boxes.back().text;
    Choose(1);
    EXPECT_EQ(host.boxes.size(), 1u) << "once for the objective";
    // Zero is refused like NaN, so a test for NaN alone would not be enough to protect the Airy
    // calculation.
    objective->values["dAperture"] = V(0.0);
    Choose(1);
    EXPECT_EQ(panel.Shown().airy, "???");
}

// ---- track and channel ------------------------------------------------------------------------

TEST_F(PinholePanelTest, TheTrackLookupsRefusals) {
    struct Row {
        int ordinary;
        int acquiring;
        const char* firstLine;
    };
    // The rows separate three causes: no track at all, a track that is not acquiring, and two
    // acquiring at once. Each gives its own message along with an empty result.
    for (const Row& row : {Row{0, 0, "No active track found."}, Row{1, 0, "Select a track."},
                           Row{2, 2, "Select only 1 track."}}) {
        Tracks(row.ordinary, row.acquiring);
        host.boxes.clear();
        EXPECT_FALSE(panel.GetCurrentTrack());
        ASSERT_FALSE(host.boxes.empty());
        EXPECT_EQ(FirstLineOfBox(0), row.firstLine);
    }
    // The loop clears the boxes before each row and not after it, so the box of the last row is
    // still here.
    EXPECT_EQ(host.boxes[0].text, "Select only 1 track.\rDelete or deactivate all others.\r\r");
    // Three ordinary tracks are no obstacle as long as one is acquiring: the lookup counts
    // acquiring tracks, not tracks.
    Tracks(3, 1);
    host.boxes.clear();
    EXPECT_EQ(panel.GetCurrentTrack().get(), tracks[0].get());
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(PinholePanelTest, NoPinholeOrNoChannelStopsChooseBeforeTheControls) {
    panel.Choose(Object());
    ASSERT_EQ(host.boxes.size(), 1U);
    EXPECT_EQ(host.boxes[0],
              (ErrorBoxText{"Pinhole Choose", "Pinhole Dispatch\r(Matching Mavik version ?)\r\r"}));
    // Both refusals leave the flag down, unlike a search that finds no servo, which sets it.
    EXPECT_FALSE(panel.Initialised());
    Tracks(2, 0);
    host.boxes.clear();
    Choose(1);
    // One refusal passes through several levels and each adds its own box, so the order matters:
    // the third is the one about the channel.
    EXPECT_EQ(BoxCaptions(), (Strings{"Error", "Pinhole Adjustment for Channel 1", "Error"}));
    EXPECT_EQ(FirstLineOfBox(2), "got no valid channel");
    EXPECT_FALSE(panel.Initialised());
}

// ---- guards -----------------------------------------------------------------------------------

TEST_F(PinholePanelTest, TheFocusUpDownStaysWithinTheDrivesLimitsAndTheGainWithinTheVoltages) {
    Choose(1);
    log->clear();
    panel.FocusStepped(3); // 100 + 2 x 3
    EXPECT_EQ(Writes(focus), Strings{"dPosition=106"});
    panel.FocusStepped(6); // 112, above the upper limit 110
    // A step past the limit is refused whole and not cut to 110, so the write list stays as it was
    // and the beep is the sign of it.
    EXPECT_EQ(Writes(focus), Strings{"dPosition=106"});
    EXPECT_EQ(ui.shown, Strings{"beep"});
    zAtZero = 10; // 0.1 x 10 x -100 below zero
    panel.FocusStepped(-101);
    EXPECT_EQ(Writes(focus), Strings{"dPosition=106"});
    panel.GainStepped(5000);
    // The gain is treated differently from the focus: the excessive step is cut to the highest
    // voltage and still sent, 5000 becoming 900.
    EXPECT_EQ(Writes(hardware->collections["pPhotoDetectors"]->items[0]), Strings{"dVoltage=900"});
}

TEST_F(PinholePanelTest, HardwareBusyForMoreThanThirtySecondsIsSaidOnceAndChooseGoesOn) {
    // The answer is busy on each call, so the wait can end only through its time limit.
    hardware->anyHardwareBusy = [] { return std::int16_t{1}; };
    Choose(1);
    ASSERT_EQ(host.boxes.size(), 1U);
    EXPECT_EQ(host.boxes[0].caption, "Check Busy");
    EXPECT_EQ(host.boxes[0].text, "Something is rotten :\r\nhardware is busy for more than 30 "
                                  "seconds.\r\n\r\nBad things will happen soon ...\r\r");
    // After the message the choice carries on to the end, with the servos recorded and the sliders
    // filled.
    EXPECT_EQ(panel.Record(1).servoCount, 4);
    EXPECT_EQ(panel.Shown().servos[0].value, 500);
}

TEST_F(PinholePanelTest, TheExcitationFrameOpensOnTheTrackAndGetsTheEventsWhileOpen) {
    Choose(1);
    panel.Excitation();
    Event("PH1", 500);
    panel.CloseLines();
    Event("PH1", 500);
    // The frame is hidden before Init and shown after it. The one Update belongs to the first
    // event; the second came after CloseLines and is not passed on.
    EXPECT_EQ(host.lines, (Strings{"SetVisible(0)", "Init", "SetVisible(1)", "Update(0 PH1)",
                                   "SetVisible(0)"}));
}

// ---- the automatic adjustment -----------------------------------------------------------------

class PinholeAdjustmentTest : public PinholePanelTest {
protected:
    // Each adjustment test starts from an initialised panel with empty boxes and log. The snapshot
    // comes after Choose, so later comparisons are with the recording as the adjustment meets it.
    PinholeAdjustmentTest() {
        Choose(1);
        host.boxes.clear();
        log->clear();
        before = ScanSetUp();
    }
    // Every way out of Adjust has to pass this check, whether success, failure, cancel or
    // exception: controls enabled, caption and weight restored, closing allowed again, and the
    // recording equal to the snapshot.
    void ExpectAllEnabledAndTheRecordingAsBefore() {
        const auto& v = panel.Shown();
        EXPECT_TRUE(v.adjustEnabled && v.savePosEnabled && v.movePosEnabled &&
                    v.excitationEnabled && v.fastAdjustEnabled && v.upDownFocusEnabled &&
                    v.upDownGainEnabled && host.hostCloseEnabled);
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(v.servos.at(i).sliderEnabled && v.servos.at(i).indicatorVisible) << i;
        EXPECT_EQ(v.adjustCaption, kAdjustCaption);
        EXPECT_FALSE(v.adjustBold);
        EXPECT_FALSE(panel.Running());
        EXPECT_EQ(ScanSetUp(), before);
    }
    Strings before;
};

TEST_F(PinholeAdjustmentTest, ASuccessStoresAndMovesToThePositionOnALineScanAndPutsAllBack) {
    Strings during;
    // The hook runs inside the fake library's call, the one moment at which the changed recording
    // and the locked panel can be seen. The set-up is copied out because Adjust has put it back by
    // the time it returns.
    duringAdjust = [&] {
        during = ScanSetUp();
        EXPECT_EQ(panel.Shown().adjustCaption, kStopCaption);
        EXPECT_FALSE(panel.Shown().savePosEnabled || panel.Shown().servos[0].sliderEnabled ||
                     panel.Shown().upDownFocusEnabled);
    };
    panel.Adjust();
    EXPECT_EQ(during, (Strings{"Line", "NoSpecialMode", "1", "0", "False"}));
    EXPECT_EQ(Writes(adjuster), Strings{"AdjustPinhole"});
    // Last the diameter servo as it stood: the recording's copy back may have sent its own.
    EXPECT_EQ(Writes(pinholes[0]),
              (Strings{"bStoreCurrentPosition", "bMoveToStoredPosition", "lValue=500"}));
    EXPECT_TRUE(host.boxes.empty());
    ExpectAllEnabledAndTheRecordingAsBefore();
}

TEST_F(PinholeAdjustmentTest, FastModeCallsTheFastMemberAndAFailureMovesNothing) {
    panel.SetFastAdjust(true);
    // A result of 0 means failure. Storing and moving are then skipped, but the diameter servo is
    // still returned to 500, since that belongs to the clean-up and not to success.
    adjustResult = 0;
    panel.Adjust();
    EXPECT_EQ(Writes(adjuster), Strings{"AdjustPinholeFast"});
    EXPECT_EQ(Writes(pinholes[0]), Strings{"lValue=500"});
    ExpectAllEnabledAndTheRecordingAsBefore();
}

TEST_F(PinholeAdjustmentTest, StopCallsCancelOncePerClick) {
    adjustResult = 0;
    // Clicking from inside the library call re-enters Adjust while it is running. In that state
    // the same button cancels instead of starting a second adjustment.
    duringAdjust = [&] {
        panel.Adjust();
        panel.Adjust();
    };
    panel.Adjust();
    EXPECT_EQ(Writes(adjuster), (Strings{"AdjustPinhole", "CancelAdjust", "CancelAdjust"}));
    // The question about prerequisites was put for the first click alone; the two clicks inside
    // the call went straight to the cancel.
    EXPECT_EQ(host.asked, 1);
    ExpectAllEnabledAndTheRecordingAsBefore();
}

TEST_F(PinholeAdjustmentTest, TheWaysOutBeforeTheLibraryRuns) {
    struct Row {
        const char* what;
        std::function<void()> arrange;
        Strings boxes; // the first lines
        bool backupTaken;
    };
    // The rows show how far Adjust gets. A running scan stops it before the question, a refused
    // question stops it before the recording is copied, and the later failures happen after the
    // copy, which then has to be undone.
    const std::vector<Row> rows{
        {"Cancel", [&] { host.answer = PrerequisitesAnswer::Cancelled; }, {}, false},
        {"form already shown", [&] { host.answer = PrerequisitesAnswer::NotAsked; }, {}, false},
        {"scan running",
         [&] { scancontrol->values["IsScanning"] = V(true); },
         {"Scan is running,\rplease stop it"},
         false},
        {"not registered",
         [&] { host.adjuster = nullptr; },
         {"Error by call for adjust DLL\r(Tolven.DLL not registered ?)"},
         true},
        {"no data server",
         [&] { kyr7->values["ExternalOstraObject"] = V(Object()); },
         {"Can't adjust : call for data server dispatch failed\r(Ostra.DLL not registered ?)"},
         true},
        {"no track",
         [&] { Tracks(1, 0); },
         {"Select a track.", "Can't adjust : no track got."},
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The new host drops the boxes, the answer and the count of questions of the row before,
        // and the adjuster too, which is why that is set again below.
        host = {};
        panel.SetHost(&host);
        host.adjuster = Object(adjuster);
        // Cleared so that a copy found after the run can only be this row's.
        backup = nullptr;
        scancontrol->values["IsScanning"] = V(false);
        kyr7->values["ExternalOstraObject"] = V(Object(ostra));
        Tracks(1, 1);
        // The row's change comes after the defaults, which would otherwise overwrite it.
        row.arrange();
        panel.Adjust();
        Strings shown;
        for (const ErrorBoxText& box : host.boxes)
            shown.push_back(box.text.substr(0, box.text.size() - 2));
        // The last two characters, the returns that end a box without exception text, were cut
        // off, so the rows can list the bare messages.
        EXPECT_EQ(shown, row.boxes);
        EXPECT_EQ(static_cast<bool>(backup), row.backupTaken);
        EXPECT_TRUE(Writes(adjuster).empty());
        EXPECT_EQ(host.asked, std::string(row.what) == "scan running" ? 0 : 1);
        ExpectAllEnabledAndTheRecordingAsBefore();
    }
}

TEST_F(PinholeAdjustmentTest, AnAutomationErrorInTheCallPutsTheRecordingBackAndFreesThePanel) {
    // The fake raises an automation error for a member named in this set, so Adjust leaves the
    // library call by exception and not by result.
    adjuster->failing.insert("AdjustPinhole");
    panel.Adjust();
    ASSERT_EQ(host.boxes.size(), 1U);
    EXPECT_EQ(host.boxes[0].caption, "Pinhole Adjustment for Channel 1");
    EXPECT_EQ(FirstLineOfBox(0), "Error by call for: Adjust Pinhole");
    ExpectAllEnabledAndTheRecordingAsBefore();
    // And the panel can adjust again.
    adjuster->failing.clear();
    panel.Adjust();
    EXPECT_EQ(Writes(adjuster).back(), "AdjustPinhole");
    // The log covers both runs: the first 500 is the clean-up after the error, and the other three
    // are the complete sequence of the second, successful run.
    EXPECT_EQ(Writes(pinholes[0]), (Strings{"lValue=500", "bStoreCurrentPosition",
                                            "bMoveToStoredPosition", "lValue=500"}));
}

} // namespace
} // namespace kyr710
