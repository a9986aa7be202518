// Guided mode's microscope setup step on fake stand parts (the stand model's own rules are tested
// with the expert stand windows): what the step adds to the stand window, what load and the
// events write to the stand and to the recording, and the rows of the upright and the inverted
// stand.
#include <user-interface/guided/microscope_setup_model.h>

#include <user-interface/configuration/tests/stand_model_fixture.h>
#include <user-interface/shell/tests/shell_doubles.h>

#include <automation/interface/kyr7_application_rows.h>
#include <automation/interface/kyr7_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace kyr710 {
namespace {

using Ctl = StandControl;
using kyr7vba::IOstraRecording;
using kyr7vba::test_support::FakeServerObject;
using test_support::Lamps;
using test_support::Sets;

// Selecting a system state sets it and lands in the stand's write log, so that a test sees it in
// order with the writes.
class RecordingSystemState final : public ISystemStateSelection {
public:
    RecordingSystemState(ShellState& state, std::vector<std::string>& log)
        : m_state(state), m_log(log) {}
    void SelectSystemStateKyr() override { Select(1, "state Kyr"); }
    void SelectSystemStateFcs() override { Select(2, "state Fcs"); }
    void SelectSystemStateVis() override { Select(3, "state Vis"); }
    void SelectSystemStateTv() override { Select(4, "state Tv"); }

private:
    // Sets the number in the shell state and logs the text, so a test can check either: "state
    // Vis" in the order of the writes after a load, or systemState 1 after Next.
    void Select(std::int16_t target, const char* entry) {
        m_state.systemState = target;
        m_log.emplace_back(entry);
    }
    ShellState& m_state;
    std::vector<std::string>& m_log;
};

class MicroscopeSetupTest : public test_support::StandModelFixture {
protected:
    // The recording gets a log of its own, so what the step writes there does not appear among the
    // stand's writes. The trace sink collects the failures that the step catches, and the lamp's
    // 50 percent is the value the slider has to show after a load.
    MicroscopeSetupTest() {
        recording = platform::makeCom<FakeServerObject>(log, "IOstraRecording");
        state.recording = recording;
        tools.SetTraceSink([this](const std::string& text) { traced.push_back(text); });
        lamps->parts["HAL"].values[Lamps::IntensityPercent.id] = platform::Variant(50.0);
    }

    // An objective that was not recorded and one without a readable text both give an empty
    // string.
    std::string RecordedObjective() {
        const auto found = recording->values.find(IOstraRecording::Objective.id);
        return found == recording->values.end() ? std::string()
                                                : found->second.toString().valueOr("");
    }

    std::shared_ptr<FakeServerObject::Log> log = std::make_shared<FakeServerObject::Log>();
    platform::ComPtr<FakeServerObject> recording;
    // Writes into the stand fixture's log, the one that Writes() hands out and empties. Tests call
    // Writes() and drop the result to clear what a load has written.
    RecordingSystemState systemState{state, *writes};
    test_support::RecordingUi ui;
    Tools tools{state, ui};
    std::vector<std::string> traced;
};

class UprightSetupTest : public MicroscopeSetupTest {
protected:
    // Built after the base fixture's constructor has run, so the recording and the trace sink are
    // in place before the step exists.
    MicroscopeSetupModel step{state, systemState, tools, GuidedBrevantoStand(), 5};
    // Refers into step and therefore has to be declared after it; it shows the model's current
    // state without another call.
    const StandFormModel& stand = step.Stand();
};

class InvertedSetupTest : public MicroscopeSetupTest {
protected:
    // The same step on the other stand description; what differs between the two fixtures is the
    // rows of the stand.
    MicroscopeSetupModel step{state, systemState, tools, GuidedTallorinStand(), 5};
    const StandFormModel& stand = step.Stand();
};

// Looks for a whole entry anywhere in the log; tests that care about the order compare the
// complete list or its front.
bool Has(const std::vector<std::string>& written, const std::string& entry) {
    return std::find(written.begin(), written.end(), entry) != written.end();
}

TEST_F(UprightSetupTest, TheFirstLoadWritesNothingButSelectsTheEyepiecesAndRecordsTheObjective) {
    // States remembered from earlier, which a load resends once formReady is set. It is not set
    // yet, so they must not reach the stand.
    state.stand.halogenRemote = -1;
    state.stand.reflectedShutterState = 1;
    step.Load();
    EXPECT_EQ(Writes(), std::vector<std::string>{"state Vis"});
    // Load itself sets the flag, and from then on a change in the window is written to the stand.
    EXPECT_TRUE(state.stand.formReady);
    EXPECT_EQ(RecordedObjective(), "Obj B") << "also on a system that is not a scanning one";
    // List positions count from 0, so "Obj B" is the second entry.
    EXPECT_EQ(stand.List(Ctl::ObjectivesCmb).index, 1);
    EXPECT_DOUBLE_EQ(stand.Slider(Ctl::TransIntens).value, 50) << "the lamp's IntensityPercent";
}

TEST_F(UprightSetupTest, ALaterLoadResendsTheRememberedStatesAtTheEyepieces) {
    state.stand.formReady = true; // a stand window has loaded before
    state.stand.halogenRemote = -1;
    state.stand.reflectedShutterState = 1;
    Lamp(1, -1, false);
    step.Load();
    // Kept in a variable because Writes() empties the log and the checks below need the same
    // entries.
    const std::vector<std::string> written = Writes();
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.front(), "state Vis") << "the eyepieces first: the shutter acts only there";
    EXPECT_TRUE(Has(written, "HAL.Remote=True")) << ::testing::PrintToString(written);
    EXPECT_TRUE(Has(written, "Shutter Auflicht.Position=1")) << ::testing::PrintToString(written);
    // The stand's own state is only shown: the lamp stays remote in the window, nothing more goes.
    EXPECT_TRUE(stand.Switch(Ctl::DigitalRemoteSwitch).checked);
    // rfind with position 0 tests whether the entry begins with "HAL.". The count of one means
    // that the resent remote state is the lamp's sole write: neither its intensity nor its on/off
    // state goes out.
    EXPECT_EQ(std::count_if(written.begin(), written.end(),
                            [](const std::string& w) { return w.rfind("HAL.", 0) == 0; }),
              1);
}

TEST_F(UprightSetupTest, AnObjectiveChoiceGoesToTheRecordingAlsoWithTheStandNotReady) {
    step.Load();
    (void)Writes();
    // Load has set the flag, so it is cleared again to show that the path to the recording does
    // not depend on it while the path to the stand does.
    state.stand.formReady = false;
    step.Stand().ClickList(Ctl::ObjectivesCmb, 0);
    EXPECT_EQ(RecordedObjective(), "Obj A");
    EXPECT_TRUE(Writes().empty()) << "the revolver is left to the recording";
}

TEST_F(UprightSetupTest, ACallFailingInsideLoadLeavesTheStandReadyAndTheNextChangeWrites) {
    // The stand type raises in the middle of Load. The step has to catch that, trace it and still
    // set formReady, because with the flag unset the later choices would not be written.
    info->raising.insert(kyr7vba::IKyr7Info::StandType.id);
    step.Load();
    EXPECT_TRUE(state.stand.formReady);
    ASSERT_EQ(traced.size(), 1U);
    // rfind with position 0 tests for the prefix, so the text of the failure behind it is left
    // open.
    EXPECT_EQ(traced.front().rfind("Microscope setup: ", 0), 0U) << traced.front();
    EXPECT_EQ(stand.List(Ctl::TurretCmb).entries.size(), 3U) << "what it filled stays";
    (void)Writes();
    step.Stand().ClickList(Ctl::TurretCmb, 2);
    // The list counts from 0 and the turret from 1, so entry 2 is written as position 3.
    EXPECT_EQ(Writes(), std::vector<std::string>{"FW1.FilterSetPosition=3"});
    // An event that fails is traced too, and the stand stays ready.
    revolver->parts["0"].values[test_support::Revolver::RevolverPositionName.id] =
        platform::Variant(std::string("Obj A"));
    // An event of the objective revolver passes the objective on to the recording, so a recording
    // that raises makes the whole event fail. The number of traces then grows from one to two.
    recording->raising.insert(IOstraRecording::Objective.id);
    step.Update(2, "OBJREV", 1, platform::Variant(std::int32_t{1}));
    EXPECT_EQ(traced.size(), 2U);
    EXPECT_TRUE(state.stand.formReady);
}

TEST_F(UprightSetupTest, MissingOrFixedPartsDisableTheirControlsAndNothingIsWritten) {
    // Each case breaks one part and names the slider that has to go out of use for it.
    struct Case {
        const char* what;
        std::function<void()> change;
        Ctl disabled; // a slider with "n.a."
    };
    const Case cases[] = {
        {"no lamp", [this] { lamps->parts.erase("HAL"); }, Ctl::TransIntens},
        {"FW4 manual",
         [this] { sets->parts["FW4"].values[Sets::FilterSetKind.id] = platform::Variant(kManual); },
         Ctl::FilterTrans},
        {"FW4 coded",
         [this] { sets->parts["FW4"].values[Sets::FilterSetKind.id] = platform::Variant(kCoded); },
         Ctl::FilterTrans},
        {"LFB1 without range", [this] { Servo("LFB1", 150, 100, 100, 0, 1000); }, Ctl::TransField},
    };
    for (const Case& c : cases) {
        // The part is changed before the model is built and loaded, since the load decides which
        // controls can be used. A new model for each case keeps the results of the one before out
        // of it.
        c.change();
        MicroscopeSetupModel fresh(state, systemState, tools, GuidedBrevantoStand(), 1);
        fresh.Load();
        const StandFormModel& shown = fresh.Stand();
        EXPECT_FALSE(shown.Slider(c.disabled).enabled) << c.what;
        EXPECT_EQ(shown.Slider(c.disabled).label, "n.a.") << c.what;
        // A filter wheel that is not motorized also takes the field slider out of use, although
        // LFB1 still has its range.
        if (c.disabled == Ctl::FilterTrans) {
            EXPECT_FALSE(shown.Slider(Ctl::TransField).enabled) << c.what;
        }
        // A missing or fixed part is an ordinary state of a stand and is shown as such, so it must
        // not be reported like a failed call.
        EXPECT_TRUE(traced.empty()) << c.what;
        // Puts back the three parts the cases change, so that the next case has one fault and not
        // two. The servo's limits are apart again, 100 and 300 instead of twice 100.
        Lamp(1, -1, false);
        Wheel("FW4", kMotorized, {1, 0.5, 0.25, 0.1}, 2);
        Servo("LFB1", 150, 100, 300, 0, 1000);
    }
}

TEST_F(UprightSetupTest, WithoutALampTheSwitchesStayUsableButWriteNothing) {
    lamps->parts.erase("HAL");
    state.systemState = StandFormModel::kEyepieceState;
    step.Load();
    (void)Writes();
    // The clicks still change what the window shows; what falls away without a lamp is the
    // writing.
    step.Stand().ClickSwitch(Ctl::DigitalRemoteSwitch, false);
    step.Stand().ClickSwitch(Ctl::KelvinSwitch, true);
    step.Stand().ClickSwitch(Ctl::TransmittedSwitch, true);
    EXPECT_TRUE(stand.Switch(Ctl::KelvinSwitch).checked);
    EXPECT_TRUE(stand.Switch(Ctl::TransmittedSwitch).checked);
    EXPECT_TRUE(Writes().empty());
    // The choice is remembered in the shell state even though no lamp could take it.
    EXPECT_EQ(state.stand.transmittedLightOn, 1);
}

TEST_F(UprightSetupTest, WithoutNumericTransmissionsAnyMoveShowsZeroAndTheFirstFilters) {
    // Removed before the load, so the list of the back wheel stays without entries and has no
    // selection, which is index -1.
    sets->parts.erase("FW3"); // the front wheel usable, the back one missing
    step.Load();
    EXPECT_DOUBLE_EQ(stand.Slider(Ctl::FilterTrans).value, 0);
    (void)Writes();
    // The slider falls back to 0 wherever it is released. The first move brings the front wheel to
    // its first filter, entry 0 and position 1; the other two find it there, so a single write
    // remains.
    for (const double move : {70.0, 5.0, 0.0}) {
        step.Stand().ReleaseSlider(Ctl::FilterTrans, move);
        EXPECT_DOUBLE_EQ(stand.Slider(Ctl::FilterTrans).value, 0) << move;
        EXPECT_EQ(stand.List(Ctl::FilterFrontCmb).index, 0) << move;
        EXPECT_EQ(stand.List(Ctl::FilterBackCmb).index, -1) << "a list without entries stays";
    }
    EXPECT_EQ(Writes(), std::vector<std::string>{"FW4.FilterSetPosition=1"}) << "once";
}

TEST_F(UprightSetupTest, EventsOfPartsOrSubCodesTheStepDoesNotShowChangeNothing) {
    step.Load();
    const double field = stand.Slider(Ctl::TransField).value;
    (void)Writes();
    // The name fits but the sub-code does not: LFB1 moves the slider with sub-code 2, as the last
    // event shows. FW9 and XYZ1 are names the step does not show at all.
    step.Update(3, "LFB1", 1, platform::Variant(290.0));
    step.Update(1, "FW9", 1, platform::Variant(std::int32_t{1}));
    step.Update(3, "XYZ1", 2, platform::Variant(1.0));
    EXPECT_DOUBLE_EQ(stand.Slider(Ctl::TransField).value, field);
    EXPECT_TRUE(Writes().empty());
    // With a servo range of 100 to 300, the position 200 gives (200 - 100) / (300 - 100), which is
    // 50 percent.
    step.Update(3, "LFB1", 2, platform::Variant(200.0));
    EXPECT_DOUBLE_EQ(stand.Slider(Ctl::TransField).value, 50);
}

TEST_F(UprightSetupTest, LoadAndEventsWriteTheRecordingsObjectiveButNothingToTheStand) {
    // The load counts as a later one, so what it resends is dropped from the log before the events
    // begin.
    state.stand.formReady = true;
    step.Load();
    (void)Writes();
    // The fake revolver does not turn by itself, so the name at its position is changed first to
    // fit the event that reports position 1.
    revolver->parts["0"].values[test_support::Revolver::RevolverPositionName.id] =
        platform::Variant(std::string("Obj A"));
    step.Update(2, "OBJREV", 1, platform::Variant(std::int32_t{1}));
    EXPECT_EQ(stand.List(Ctl::ObjectivesCmb).index, 0);
    EXPECT_EQ(RecordedObjective(), "Obj A");
    // Each event reports a change that the stand has already made. Writing it back would send the
    // stand its own state again, so the window and the recording follow and the stand gets
    // nothing.
    step.Update(9, "HAL", 3, platform::Variant(std::int32_t{0}));
    step.Update(9, "HAL", 4, platform::Variant(std::int32_t{0}));
    step.Update(1, "FW1", 1, platform::Variant(std::int32_t{1}));
    step.Update(4, "Shutter Auflicht", 1, platform::Variant(std::int32_t{2}));
    EXPECT_TRUE(Writes().empty()) << "not even the lamp switch, unlike the expert windows";
    EXPECT_FALSE(stand.Switch(Ctl::TransmittedSwitch).checked);
    EXPECT_TRUE(state.stand.formReady);
}

TEST_F(UprightSetupTest, StageNeedsALoginAndNextSelectsTheScanningState) {
    auto root = platform::makeCom<FakeServerObject>(log, "IKyr7");
    auto app = platform::makeCom<FakeServerObject>(log, "IKyr7Application");
    // The application object hands out the same root that the state holds, so a call is seen on
    // root whichever way it takes.
    app->values[kyr7vba::IKyr7Application::Kyr7.id] =
        platform::Variant(platform::ComPtr<platform::IDispatch>(root));
    state.kyr7 = root;
    state.kyr7App = app;
    // Without a login the request has to end before it reaches the server; the same call after the
    // login shows that nothing else held it back.
    root->values[kyr7vba::IKyr7::IsLoggedIn.id] = platform::Variant(false);
    step.StageDialog();
    EXPECT_FALSE(root->wasCalled(kyr7vba::IKyr7::ShowStageControlDialog.id));
    root->values[kyr7vba::IKyr7::IsLoggedIn.id] = platform::Variant(true);
    step.StageDialog();
    EXPECT_TRUE(root->wasCalled(kyr7vba::IKyr7::ShowStageControlDialog.id));
    step.AfterNext();
    // 1 is the number that SelectSystemStateKyr sets, whereas a load selects the eyepieces with 3.
    EXPECT_EQ(state.systemState, 1);
    log->clear();
}

TEST_F(InvertedSetupTest, EventsForPartsOfTheUprightStandChangeNothing) {
    step.Load();
    // Taken before the events, so that the check at the end does not depend on where the fake
    // turret stands.
    const std::int32_t turret = stand.List(Ctl::TurretCmb).index;
    (void)Writes();
    struct Event {
        std::int32_t code;
        const char* name;
        std::int32_t subCode;
    };
    // The fake stand has parts that this stand's window does not show, and their events must be
    // ignored by name. FW1 is absent from the list because this window does show the turret.
    for (const Event& e : {Event{1, "FW2", 1}, Event{1, "FW3", 1}, Event{1, "FW4", 1},
                           Event{3, "KAB1", 2}, Event{3, "LFB1", 2}, Event{3, "RAB1", 2},
                           Event{4, "Shutter Auflicht", 1}, Event{4, "Kondensor Frontlinse", 1}}) {
        step.Update(e.code, e.name, e.subCode, platform::Variant(std::int32_t{1}));
        EXPECT_TRUE(Writes().empty()) << e.name;
    }
    EXPECT_EQ(stand.List(Ctl::TurretCmb).index, turret);
    EXPECT_EQ(state.stand.reflectedShutterState, 0) << "never touched by this step";
    // The model still answers for controls the inverted stand does not have, with lists that stay
    // empty.
    EXPECT_TRUE(stand.List(Ctl::CondensorCmb).entries.empty());
    EXPECT_TRUE(stand.List(Ctl::FilterFrontCmb).entries.empty());
}

TEST_F(InvertedSetupTest, AManualOrCodedTurretIsFilledAndDisabledButFollowsTheTurret) {
    // Both kinds of turret are turned by hand, so the list cannot be used for a choice but still
    // has to tell which position is in place.
    for (const std::int32_t kind : {kManual, kCoded}) {
        sets->parts["FW1"].values[Sets::FilterSetKind.id] = platform::Variant(kind);
        MicroscopeSetupModel fresh(state, systemState, tools, GuidedTallorinStand(), 1);
        fresh.Load();
        // A reference into the model, so the index read after the event is the new one without
        // asking for the list again.
        const StandList& list = fresh.Stand().List(Ctl::TurretCmb);
        EXPECT_FALSE(list.enabled) << kind;
        EXPECT_EQ(list.entries.size(), 3U) << kind;
        EXPECT_EQ(list.index, 1) << kind;
        // Position 3 of the turret is entry 2 of the list.
        fresh.Update(1, "FW1", 1, platform::Variant(std::int32_t{3}));
        EXPECT_EQ(list.index, 2) << kind;
    }
}

TEST_F(MicroscopeSetupTest, TheIntensityTakesRemoteAndTheLampOnFirstOnBothStands) {
    for (const StandDescription* description : {&GuidedBrevantoStand(), &GuidedTallorinStand()}) {
        // The first round leaves the lamp remote and switched on, so each round starts from the
        // same lamp. The cleared stand state also makes the load a first one again.
        Lamp(0, 0, true);
        state.stand = {};
        MicroscopeSetupModel step(state, systemState, tools, *description, 1);
        step.Load();
        (void)Writes();
        // 42.6 is rounded to 43 and not cut to 42. The order is part of the rule: the 3200 K
        // setting goes off, the lamp becomes remote and is switched on, and the percentage comes
        // last.
        step.Stand().ReleaseSlider(Ctl::TransIntens, 42.6);
        EXPECT_EQ(Writes(), (std::vector<std::string>{"HAL.Lamp3200K=0", "HAL.Remote=True",
                                                      "HAL.OnOff=1", "HAL.IntensityPercent=43"}))
            << description->formName;
        const StandFormModel& stand = step.Stand();
        EXPECT_TRUE(stand.Switch(Ctl::DigitalRemoteSwitch).checked);
        EXPECT_FALSE(stand.Switch(Ctl::KelvinSwitch).checked);
        // Releasing the slider changes the other switches too, so the window has to agree with the
        // three writes before the intensity: remote and light are on, and the Kelvin switch is off
        // and disabled.
        EXPECT_FALSE(stand.Switch(Ctl::KelvinSwitch).enabled);
        EXPECT_TRUE(stand.Switch(Ctl::TransmittedSwitch).checked);
    }
}

} // namespace
} // namespace kyr710
