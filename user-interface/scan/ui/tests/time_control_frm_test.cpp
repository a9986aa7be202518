// Tests of the time-series form, offscreen, on a fake recording with timers, markers and tracks:
// the interval units and what a unit change writes, the six timer buttons, the time-interval
// event, the cycle limit, the marker text, the setting lists, the starts with and without
// bleaching (refused before anything changes), the pause, and the status line.
#include <user-interface/scan/ui/time_control_frm.h>

#include <platform/ui/tests/cut_texts.h>
#include <user-interface/scan/tests/fake_series_recording.h>
#include <user-interface/shell/event_forms.h>
#include <user-interface/shell/ui/shell_forms.h>

#include <automation/interface/kyr7_constants_rows.h>
#include <automation/interface/kyr7_hardware_rows.h>
#include <automation/interface/kyr7_info_rows.h>
#include <automation/interface/kyr7_rows.h>
#include <automation/interface/kyr7_tools_rows.h>
#include <automation/interface/mavik_scancontrol_object_rows.h>
#include <automation/interface/ostra_item_object_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

#include <platform/ui/forms/form_slot.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7;
using kyr7vba::IOstraMarkers;
using kyr7vba::IOstraRecording;
using kyr7vba::IOstraTimers;
using kyr7vba::IOstraTrack;
using test_support::FakeServerObject;
using test_support::RecordingUi;
using V = platform::Variant;

// The fixture runs the real form, with the real scan functions behind it, against a fake server,
// recording and triggers that share one call log. An object's value map, keyed by member id,
// serves both ways: a test puts in what the form will read, and finds there what the form has
// written. A test therefore prepares the recording, opens the form through the slot, works a
// control or sends an event, and then looks at the values, the logged calls and the messages
// shown.
class TimeControlFrmTest : public testing::Test {
protected:
    TimeControlFrmTest() {
        platform::setNonInteractive(true);
        server.root->loggedIn = true;
        state.recording = recording;
        state.kyr7Constants = server.constants;
        state.kyr7Options = server.options;
        state.proxy(HardwareProxy::Triggers) = triggers;
        // The word the trigger lists offer for no trigger; the list test expects it as their first
        // entry.
        server.constants->values[kyr7vba::IKyr7Constants::GetNothingString.id] = V("None");
        recording->values[IOstraRecording::ScanMode.id] = V("Plane");
        recording->values[IOstraRecording::StacksPerRecord.id] = V(std::int32_t{10});
        recording->values[IOstraRecording::GetActiveTrackCount.id] = V(std::int32_t{1});
        // The form writes its cycle delay to the recording's first track, so the tests read that
        // delay from the server's track.
        recording->firstTrack = server.track;
        server.root->values[IKyr7::GetIsTimeSeriesPause.id] = V(false);
        // The tube slider is at the scanning head already.
        server.info->outputs[kyr7vba::IKyr7Info::GetSystemState.id] = {V(std::int32_t{1}),
                                                                       V(std::int32_t{2})};
    }
    // The form refers to the shell forms, the scan functions and the callback's counter, so it
    // goes first. The deletions Qt has posted run here, while the members are still alive.
    ~TimeControlFrmTest() override {
        slot.reset();
        forms.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Loading reads the timers, markers and values of the recording, so a test adds them before
    // its first call. Later changes show only after a refresh or an event.
    TimeControlFrm& Form() {
        if (!slot)
            slot = std::make_unique<platform::FormSlot<TimeControlFrm>>(
                [this] {
                    return std::make_unique<TimeControlFrm>(*forms, scanFkt, blende,
                                                            [this] { ++prepared; });
                },
                &state.open.timeControlFrm);
        return slot->get();
    }
    // A sampling number of 0 stands for continuous averaging, which the starts refuse. The track
    // is returned so that a test can see what was written to it.
    platform::ComPtr<FakeServerObject> AddBleachTrack(std::int32_t samplingNumber,
                                                      bool afterScanNumber) {
        auto track = platform::makeCom<FakeServerObject>(server.log, "BleachTrack");
        track->values[IOstraTrack::SamplingNumber.id] = V(samplingNumber);
        track->values[IOstraTrack::IsBleachAfterScanNumber.id] = V(afterScanNumber);
        recording->bleachTrack = track;
        return track;
    }
    void ValidBleachRegion(bool valid) {
        server.root->values[IKyr7::IsValidBleachRoi.id] = V(valid);
    }
    // Gives -1 both for a member without a value and for one that is no number, which works
    // because the intervals and counts tested are not negative. A value the test itself put in is
    // returned as well, so a write shows only when it differs from that.
    double Written(const FakeServerObject& object, const platform::MemberInfo& member) const {
        const auto value = object.values.find(member.id);
        return value == object.values.end() ? -1 : value->second.toR8().valueOr(-1);
    }
    // Looks at property writes alone; method calls and reads do not count. The log also holds what
    // loading did, so a test that asks about one action clears it first.
    bool AnyWriteTo(const FakeServerObject& object) const {
        for (const auto& call : object.callsTo())
            if (call.kind == platform::InvokeKind::PropertyPut)
                return true;
        return false;
    }
    std::size_t Calls(const FakeServerObject& object, const platform::MemberInfo& member) const {
        return server.CallsTo(object, member.id).size();
    }

    // Declared in the order of use: the server takes the state, the fakes take the server's log,
    // the scan functions take the modules, and the slot, whose form refers to nearly all of them,
    // comes last.
    ShellState state;
    test_support::FakeScanServer server{state};
    platform::ComPtr<test_support::FakeSeriesRecording> recording =
        platform::makeCom<test_support::FakeSeriesRecording>(server.log);
    platform::ComPtr<test_support::FakeTriggers> triggers =
        platform::makeCom<test_support::FakeTriggers>(server.log, "Triggers");
    RecordingUi ui;
    InitFunctionsModul functions{state, ui, [](int) {}};
    std::unique_ptr<ShellForms> forms = std::make_unique<ShellForms>(functions, "", [](int) {});
    test_support::CountingScanWindows windows;
    ScanFkt scanFkt{state, functions.ToolsModule(), functions.SystemState(), windows};
    Blende blende{state, functions.ToolsModule(), scanFkt};
    std::unique_ptr<platform::FormSlot<TimeControlFrm>> slot;
    // Counts the runs of the preparation callback that a start calls before it scans.
    int prepared = 0;
};

TEST_F(TimeControlFrmTest, EveryCaptionFitsItsRoom) {
    TimeControlFrm& form = Form();
    form.showForm();
    EXPECT_EQ(platform::testing::CutTexts(form), std::vector<std::string>{});
}

TEST_F(TimeControlFrmTest, EachTimerIsShownInItsUnitAndItsIntervalBecomesTheCycleDelay) {
    // Half a second is shown in milliseconds, 0.5 / 0.001 = 500, and ninety seconds in minutes, 90
    // / 60 = 1.5. The unit is chosen from the size of the interval.
    recording->AddTimer(0.5);
    recording->AddTimer(90);
    TimeControlFrm& form = Form();
    EXPECT_EQ(form.caption(), "Time Series Control");
    EXPECT_EQ(form.twipsGeometry().size(), QSize(6600, 11490));
    EXPECT_TRUE(form.RbTimeUnit[2]->value()) << "ms";
    EXPECT_DOUBLE_EQ(form.SlSetupTimer->value(), 500);
    EXPECT_EQ(form.RbSetupTime[0]->caption(), "500.0 msec");
    EXPECT_DOUBLE_EQ(Written(*server.track, IOstraTrack::TimeBetweenStacks), 0.5);

    form.RbSetupTime[1]->setValue(true);
    EXPECT_EQ(form.CurrentTimerIndex(), 1);
    EXPECT_TRUE(form.RbTimeUnit[0]->value()) << "min";
    EXPECT_DOUBLE_EQ(form.SlSetupTimer->value(), 1.5);
    EXPECT_EQ(form.RbSetupTime[1]->caption(), "1 min 30 sec");
    EXPECT_DOUBLE_EQ(Written(*server.track, IOstraTrack::TimeBetweenStacks), 90);
    // Loading has already activated timer 0, so the last activation is the one to look at.
    const auto activated = server.CallsTo(*recording, IOstraRecording::TimeIntervalActivated.id);
    ASSERT_FALSE(activated.empty());
    EXPECT_EQ(activated.back().args.at(0).toI4().valueOr(-1), 1);
}

TEST_F(TimeControlFrmTest, AnotherUnitKeepsTheNumberAndWritesTheIntervalItNowMeans) {
    // Five seconds load as 5 with the unit "sec". Choosing "min" keeps the 5, which now means 5 *
    // 60 = 300 seconds, for the timer and for the track's delay alike.
    const auto timer = recording->AddTimer(5);
    TimeControlFrm& form = Form();
    ASSERT_TRUE(form.RbTimeUnit[1]->value());
    ASSERT_DOUBLE_EQ(form.SlSetupTimer->value(), 5);
    form.RbTimeUnit[0]->setValue(true);
    EXPECT_DOUBLE_EQ(form.SlSetupTimer->value(), 5);
    EXPECT_DOUBLE_EQ(Written(*timer, IOstraTimers::TimeInterval), 300);
    EXPECT_DOUBLE_EQ(Written(*server.track, IOstraTrack::TimeBetweenStacks), 300);
    EXPECT_EQ(form.RbSetupTime[0]->caption(), "5 min 0 sec");
    EXPECT_EQ(form.LSetupIntervall->caption(), "5 min 0 sec");
}

TEST_F(TimeControlFrmTest, OnlyTheFirstSixOfEightTimersAreShownOrAsked) {
    for (int i = 1; i <= 8; ++i)
        recording->AddTimer(i);
    TimeControlFrm& form = Form();
    EXPECT_EQ(form.RbSetupTime.indices().size(), 6U);
    EXPECT_EQ(form.RbSetupTime[5]->caption(), "6.0 sec");
    // An argument that is no number becomes 99 and fails the comparison, so it cannot pass unseen.
    for (const auto& call : server.CallsTo(*recording, IOstraRecording::TimersObjectByIndex.id))
        EXPECT_LT(call.args.at(0).toI4().valueOr(99), 6);
}

TEST_F(TimeControlFrmTest, ATimeIntervalEventMakesItsTimerCurrentAndOthersChangeNothing) {
    for (double seconds : {1.0, 2.0, 3.0})
        recording->AddTimer(seconds);
    TimeControlFrm& form = Form();
    form.showForm();
    // The event's property code counts from one, so 3 is the timer at index 2.
    form.Update({12, "", 3, V()});
    EXPECT_EQ(form.CurrentTimerIndex(), 2);
    EXPECT_TRUE(form.RbSetupTime[2]->value());
    EXPECT_DOUBLE_EQ(form.SlSetupTimer->value(), 3);
    // 7 is one past the six buttons and 0 lies before the first; both must leave the current timer
    // alone.
    for (std::int32_t ignored : {7, 0}) {
        form.Update({12, "", ignored, V()});
        EXPECT_EQ(form.CurrentTimerIndex(), 2) << ignored;
    }
    // A hidden form hears nothing.
    form.hide();
    form.Update({12, "", 1, V()});
    EXPECT_EQ(form.CurrentTimerIndex(), 2);
}

TEST_F(TimeControlFrmTest, WithoutATimerTheIntervalSliderShowsNothingAndWritesNothing) {
    TimeControlFrm& form = Form();
    EXPECT_DOUBLE_EQ(form.SlSetupTimer->value(), 0);
    EXPECT_EQ(form.LSetupIntervall->caption(), "0");
    // The slider still moves without a timer, but the change must reach neither the track nor the
    // recording.
    form.SlSetupTimer->setValue(7);
    EXPECT_FALSE(AnyWriteTo(*server.track));
    EXPECT_TRUE(server.CallsTo(*recording, IOstraRecording::TimeIntervalActivated.id).empty());
}

TEST_F(TimeControlFrmTest, LineScansReachAHundredThousandCyclesAndOtherModesTenThousand) {
    recording->values[IOstraRecording::ScanMode.id] = V("Line");
    // 50000 lies above the limit of the other modes, so it survives only if the slider's bound is
    // raised before the value is set.
    recording->values[IOstraRecording::StacksPerRecord.id] = V(std::int32_t{50000});
    TimeControlFrm& form = Form();
    EXPECT_EQ(form.SlTimeNumber->max(), 100000);
    EXPECT_EQ(form.SlTimeNumber->value(), 50000);
    recording->values[IOstraRecording::ScanMode.id] = V("Plane");
    recording->values[IOstraRecording::StacksPerRecord.id] = V(std::int32_t{5});
    // The recording changed behind the form's back, so the test asks for the refresh itself.
    form.DisplayNumberScans();
    EXPECT_EQ(form.SlTimeNumber->max(), 10000);

    // The count the user sets is the program's from now on; while scanning it snaps back.
    form.SlTimeNumber->setValue(12);
    EXPECT_EQ(Written(*recording, IOstraRecording::StacksPerRecord), 12);
    EXPECT_EQ(state.scan.timeSeriesCycles, 12);
    state.beepEnabled = true;
    // From here on the scan counts as running, and a new number must be turned down with a beep.
    server.Proxy(kyr7vba::IKyr7Hardware::MavikScancontrol)
        .values[kyr7vba::IMavikScancontrol::IsScanning.id] = V(true);
    form.SlTimeNumber->setValue(40);
    EXPECT_EQ(form.SlTimeNumber->value(), 12);
    EXPECT_EQ(ui.shown.back(), "beep");
}

TEST_F(TimeControlFrmTest, AMarkerKeepsTheFirstThirtyCharactersOfItsText) {
    recording->AddMarker("first");
    const auto second = recording->AddMarker("second");
    TimeControlFrm& form = Form();
    EXPECT_EQ(form.EdEventMark[1]->text(), "second");
    // Typed text is held to thirty by the field; text that arrives otherwise is cut on writing.
    form.EdEventMark[1]->setMaxLength(100);
    form.EdEventMark[1]->setText(QString(40, 'm'));
    // Setting the text by program does not send this signal in Qt, so the test sends it as the end
    // of typing would.
    emit form.EdEventMark[1]->editingFinished();
    EXPECT_EQ(second->values.at(IOstraMarkers::Description.id).toString().valueOr(""),
              std::string(30, 'm'));
    form.CmdSetEventMark[6]->click();
    const auto set = server.CallsTo(*server.root, IKyr7::SetMarker.id);
    ASSERT_EQ(set.size(), 1U);
    // The button captioned "Set 7" sends its row counted from zero, and it does so though the
    // recording has just two markers.
    EXPECT_EQ(set[0].args.at(0).toI4().valueOr(-1), 6);
}

TEST_F(TimeControlFrmTest, TheTimerSettingListStartsWithAnEmptyEntryAndTheMarkerListDoesNot) {
    using T = kyr7vba::IKyr7Tools;
    // Two stored settings answer with the same name. The timer list then holds 1 + 2 = 3 entries
    // and the marker list 2.
    server.tools->values[T::RegCountSubKeys.id] = V(std::int32_t{2});
    server.tools->values[T::RegSubkeyName.id] = V("Invented Setting");
    TimeControlFrm& form = Form();
    ASSERT_EQ(form.CbSetupTimeList->listCount(), 3);
    EXPECT_EQ(form.CbSetupTimeList->list(0), "");
    EXPECT_EQ(form.CbSetupTimeList->list(1), "Invented Setting");
    ASSERT_EQ(form.CbSetupMarkerList->listCount(), 2);
    EXPECT_EQ(form.CbSetupMarkerList->list(0), "Invented Setting");
}

TEST_F(TimeControlFrmTest, TriggerListsOfferNoneAndTheHardwaresInputOrOutputNames) {
    TimeControlFrm& form = Form();
    const std::vector<QString> inputs = {"None", "Invented In 1", "Invented In 2"};
    const std::vector<QString> outputs = {"None", "Invented Out 1"};
    const auto entries = [](const platform::ComboBox& list) {
        std::vector<QString> all;
        for (int i = 0; i < list.listCount(); ++i)
            all.push_back(list.list(i));
        return all;
    };
    EXPECT_EQ(entries(*form.CbTriggerStart), inputs);
    EXPECT_EQ(entries(*form.CbMArkTriggerIn[6]), inputs);
    EXPECT_EQ(entries(*form.CbStartTriggerOut), outputs);
    EXPECT_EQ(entries(*form.CbTimerSetupTriggerOut), outputs);
    // Index 2 is the third entry, counted with "None", and choosing it writes the entry's text
    // rather than its number.
    form.CbTriggerEnd->setListIndex(2);
    EXPECT_EQ(recording->values.at(IOstraRecording::StopScanTriggerIn.id).toString().valueOr(""),
              "Invented In 2");
}

TEST_F(TimeControlFrmTest, AStartTimeThatIsNoClockTimeGivesTheStoredTimeBack) {
    // An automation date counts days, so 0.5 is noon.
    recording->values[IOstraRecording::StartScanTime.id] = V::fromDate(0.5);
    // The start radios are keyed by the condition's own code, and 4 is the start at a clock time.
    // The time field is then open and the trigger input closed.
    recording->values[IOstraRecording::StartScanEvent.id] = V(std::int32_t{4});
    TimeControlFrm& form = Form();
    EXPECT_TRUE(form.RbStart[4]->value());
    EXPECT_TRUE(form.EdStartTime->isEnabled() && form.CmdDelStartTime->isEnabled());
    EXPECT_FALSE(form.CbTriggerStart->isEnabled());
    EXPECT_TRUE(form.CbStartTriggerOut->isEnabled());
    EXPECT_EQ(form.EdStartTime->text(), "12:0:0");
    form.EdStartTime->setText("9:05:07");
    emit form.EdStartTime->editingFinished();
    const auto written = recording->values.at(IOstraRecording::StartScanTime.id).toDate();
    ASSERT_TRUE(written.ok());
    // 9:05:07 is 32400 + 300 + 7 = 32707 seconds, divided by the 86400 of a day.
    EXPECT_NEAR(written->value, (9 * 3600 + 5 * 60 + 7) / 86400.0, 1e-9);
    EXPECT_EQ(form.EdStartTime->text(), "9:05:07") << "the typed text stays";

    form.EdStartTime->setText("half past nine");
    emit form.EdStartTime->editingFinished();
    // The text that was refused gives way to the stored time, which the form writes without
    // leading zeros.
    EXPECT_EQ(form.EdStartTime->text(), "9:5:7");
    form.CmdDelStartTime->click();
    // Clearing stores day fraction 0, which reads as midnight.
    EXPECT_EQ(form.EdStartTime->text(), "0:0:0");
}

TEST_F(TimeControlFrmTest, StartTWithoutABleachTrackStartsTheSeriesDirectly) {
    recording->AddTimer(2);
    TimeControlFrm& form = Form();
    form.CmdScan->click();
    EXPECT_EQ(Calls(*server.root, IKyr7::StartScan), 1U);
    EXPECT_TRUE(recording->values.at(IOstraRecording::TimeSeries.id).toBool().valueOr(false));
    EXPECT_EQ(prepared, 1);
    EXPECT_DOUBLE_EQ(Written(*server.track, IOstraTrack::TimeBetweenStacks), 2);
    // Nothing may be shown on this path; any message fails the test and is named in the failure.
    for (const std::string& shown : ui.shown)
        ADD_FAILURE() << shown;
}

TEST_F(TimeControlFrmTest,
       AContinuouslyAveragedBleachTrackRefusesBothStartsWithoutChangingAnything) {
    const auto bleach = AddBleachTrack(0, true);
    ValidBleachRegion(true);
    TimeControlFrm& form = Form();
    struct Case {
        platform::PackButton* button;
        const char* refusal;
    };
    // The two buttons have refusals of their own, spelled differently, so the table pairs each
    // button with its exact text.
    for (const Case& c : {Case{form.CmdScan, "error: Continue Average not allowed!|"},
                          Case{form.CmdStartB, "error: Continues Average not allowed!|"}}) {
        // Loading and the case before have left calls in the log; without clearing, they would
        // count as writes of this click.
        server.log->clear();
        recording->values.erase(IOstraRecording::TimeSeries.id);
        ui.shown.clear();
        c.button->click();
        EXPECT_EQ(ui.shown, std::vector<std::string>{c.refusal});
        EXPECT_FALSE(AnyWriteTo(*bleach));
        EXPECT_FALSE(AnyWriteTo(*recording));
        // Waiting for the scan's end belongs to stopping, so no such call shows that the refusal
        // came before the stop.
        EXPECT_EQ(Calls(*server.tools, kyr7vba::IKyr7Tools::WaitForScanEnd), 0U) << "no stop";
        EXPECT_EQ(Calls(*server.root, IKyr7::StartScan), 0U);
    }
}

TEST_F(TimeControlFrmTest, EachStartSetsTheBleachParametersItUses) {
    const auto bleach = AddBleachTrack(4, true);
    ValidBleachRegion(true);
    TimeControlFrm& form = Form();
    form.CmdStartB->click();
    // The fallback is the opposite of what is expected, here false and below true, so a value that
    // is no boolean fails too.
    EXPECT_TRUE(bleach->values.at(IOstraTrack::UseBleachParameters.id).toBool().valueOr(false));
    form.CmdScan->click();
    EXPECT_FALSE(bleach->values.at(IOstraTrack::UseBleachParameters.id).toBool().valueOr(true));
    EXPECT_EQ(Calls(*server.root, IKyr7::StartScan), 2U);
    // Without a bleach region "Start B" leaves the bleach track alone.
    ValidBleachRegion(false);
    // Erasing the value makes a new write visible: the member would be back in the map.
    bleach->values.erase(IOstraTrack::UseBleachParameters.id);
    form.CmdStartB->click();
    EXPECT_EQ(bleach->values.count(IOstraTrack::UseBleachParameters.id), 0U);
    EXPECT_EQ(Calls(*server.root, IKyr7::StartScan), 3U);
}

TEST_F(TimeControlFrmTest, StartBWaitsForBleachingAfterAScanNumberAndTheVeltanModuleHidesBoth) {
    // With bleaching not tied to a scan number, "Bleach" is offered but "Start B" is not.
    const auto bleach = AddBleachTrack(1, false);
    ValidBleachRegion(true);
    TimeControlFrm& form = Form();
    EXPECT_TRUE(form.CmdBleachNow->isEnabled());
    EXPECT_FALSE(form.CmdStartB->isEnabled());
    bleach->values[IOstraTrack::IsBleachAfterScanNumber.id] = V(true);
    form.DisplayBleachButton();
    EXPECT_TRUE(form.CmdStartB->isEnabled());

    server.info->values[kyr7vba::IKyr7Info::IsVeltanLaserModule.id] = V(true);
    form.DisplayBleachButton();
    // The form is not shown in this test, so it asks whether the button would be visible if the
    // form were.
    EXPECT_FALSE(form.CmdBleachNow->isVisibleTo(&form));
    EXPECT_FALSE(form.CmdStartB->isVisibleTo(&form));
}

TEST_F(TimeControlFrmTest, ResumeWritesTheIntervalOnTheSliderAsTheNewDelay) {
    recording->AddTimer(90);
    TimeControlFrm& form = Form();
    // The pause is set on the server after loading, and the refresh brings it to the button.
    // Showing it must not send a pause of its own.
    server.root->values[IKyr7::GetIsTimeSeriesPause.id] = V(true);
    form.DisplayPauseButton();
    EXPECT_TRUE(form.ObPause->value());
    EXPECT_EQ(form.ObPause->caption(), "Resume");
    EXPECT_EQ(Calls(*server.root, IKyr7::PauseTimeSeries), 0U) << "the look only";

    form.SlSetupTimer->setValue(2);
    // The button is down, so a click releases it and resumes. 90 seconds were loaded in minutes,
    // so the 2 on the slider means 120 seconds.
    form.ObPause->click();
    EXPECT_EQ(form.ObPause->caption(), "Pause");
    const auto resumed = server.CallsTo(*server.root, IKyr7::ResumeTimeSeries.id);
    ASSERT_EQ(resumed.size(), 1U);
    EXPECT_DOUBLE_EQ(resumed[0].args.at(0).toR8().valueOr(-1), 120);
    form.ObPause->click();
    EXPECT_EQ(Calls(*server.root, IKyr7::PauseTimeSeries), 1U);
    EXPECT_EQ(form.ObPause->caption(), "Resume");
}

TEST_F(TimeControlFrmTest, TheStatusLineShowsTheScanStateWhileTheFormIsShown) {
    TimeControlFrm& form = Form();
    form.showForm();
    // Event code 13 reports the scan state: the property code is the state and the value its wait
    // in seconds.
    form.Update({13, "", 3, V(0.0)});
    EXPECT_EQ(form.LScanState->caption(), "Waiting for Trigger");
    EXPECT_EQ(form.LScanState->backColor(), 0x80C0FFU);
    form.Update({13, "", 6, V(0.4)});
    EXPECT_EQ(form.LScanState->caption(), "Wait Interval: 0.4 sec");
    EXPECT_EQ(form.LScanState->backColor(), 0x404040U);
    EXPECT_EQ(form.LScanState->foreColor(), 0xFFFFFFU);
    // State 9 has no text of its own, so the line keeps what it showed.
    form.Update({13, "", 9, V(0.0)});
    EXPECT_EQ(form.LScanState->caption(), "Wait Interval: 0.4 sec") << "not a state";
    form.hide();
    form.Update({13, "", 1, V(0.0)});
    EXPECT_EQ(form.LScanState->caption(), "Wait Interval: 0.4 sec");
    form.showForm();
    // An event from "Dsp1" empties the line by its sender's name, whatever its code.
    form.Update({8, "Dsp1", 1, V()});
    EXPECT_EQ(form.LScanState->caption(), "");
}

TEST_F(TimeControlFrmTest, ActivationPutsTheRecordingIntoTimeSeriesModeWithTheProgramsCycles) {
    recording->values[IOstraRecording::TimeSeries.id] = V(false);
    // The program's count and the recording's count differ on purpose; on activation the program's
    // 10 must win over the stored 3.
    state.scan.timeSeriesCycles = 10;
    recording->values[IOstraRecording::StacksPerRecord.id] = V(std::int32_t{3});
    TimeControlFrm& form = Form();
    form.showForm();
    form.activateWindow();
    // The mode and the count are written by the activation handler, so the window must really have
    // become active before the checks.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_TRUE(recording->values.at(IOstraRecording::TimeSeries.id).toBool().valueOr(false));
    EXPECT_EQ(Written(*recording, IOstraRecording::StacksPerRecord), 10);
    EXPECT_EQ(form.SlTimeNumber->value(), 10);
}

} // namespace
} // namespace kyr710
