// The correlation members of a session root on its correlation control, called by DISPID as a
// client calls them, with an in-process correlation controller that records every call: what
// each member answers in every state, what the z-scan asks of its dialogs, the collimator
// settings and the write-to-method notice. The count-rate display is the real window.
#include <data-server/correlation/control/fcs_control.h>
#include <data-server/correlation/dialogs/ui/count_rate_display_dialog.h>
#include <data-server/correlation/dialogs/ui/fcs_control_windows.h>

#include "../../../model/tests/fake_fcs_control.h"
#include "../../../model/tests/fcs_data_test_support.h"
#include "../../tests/dialog_profile_fixture.h"
#include "../../tests/fake_fcs_dialog_controller.h"

#include <data-server/core/profile.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/correlation/model/fcs_data_container.h>
#include <data-server/correlation/model/fcs_windowless_window_manager.h>
#include <data-server/interface/iostra_interface.h>
#include <data-server/session/session_root.h>

#include <platform/automation/dispatch_client.h>
#include <platform/sync/message_queue.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace ostra {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;
using testing::RecordingFcsController;

// Automation's true has all bits set, so it is -1 and not 1. The checks below pass valueOr the
// opposite of the expected answer, so a call that fails outright cannot look like a match.
constexpr std::int16_t kTrue = -1;
constexpr std::int16_t kFalse = 0;

// A correlation controller that answers the focus position it is given and records the rest.
class FocusController final : public IDispatch {
public:
    platform::Expected<platform::DispId> GetIDsOfNames(std::string_view name) override {
        return recorder->GetIDsOfNames(name);
    }
    platform::Status Invoke(platform::DispId id, platform::InvokeKind kind, std::span<Variant> args,
                            Variant* result) override {
        // The position goes back through the by-reference argument, which the plain recorder's
        // fixed answers do not cover. This call returns before the recorder, so it is missing from
        // the recorded calls that tests compare.
        if (id == IFcsController::GetCurrentFocusPosition.id && !args.empty()) {
            args[0].deref() = Variant(focus);
            // A caller that wants no return value may pass null.
            if (result)
                *result = Variant(std::int16_t{1});
            return {};
        }
        return recorder->Invoke(id, kind, args, result);
    }
    double focus = 0.0;
    ComPtr<RecordingFcsController> recorder = platform::makeCom<RecordingFcsController>();
};

// The hardware control program as far as the control walks it: document, hardware, controller.
class ControllerHardware : public platform::DispatchObject<ControllerHardware> {
public:
    static const platform::DispatchMap& dispatchMap() {
        // Built once and shared by every instance; the bound functions receive the object they act
        // on, so the map itself holds no state of a test.
        static const platform::DispatchMap map(
            "IHardware",
            {platform::bind<mavik::IHardware::pFcsController>(
                 [](ControllerHardware& h) { return ComPtr<IDispatch>(h.controller); }),
             // A motorised slider: the controller then reports the state selected.
             platform::bind<mavik::IHardware::bSetSystemState>(
                 [](ControllerHardware& h, std::int32_t state) {
                     h.selected.push_back(state);
                     // Closes the loop between selecting and reading: after state 2 is selected,
                     // the next GetSystemState answers 2, and code that checks the slider again
                     // finds it in place.
                     h.controller->recorder->answers["GetSystemState"] = Variant(state);
                     return std::int16_t{1};
                 })});
        return map;
    }
    ComPtr<FocusController> controller = platform::makeCom<FocusController>();
    std::vector<std::int32_t> selected;
};

class ControllerDocument : public platform::DispatchObject<ControllerDocument> {
public:
    static const platform::DispatchMap& dispatchMap() {
        // The first step of the walk: the document gives the hardware object, and that gives the
        // correlation controller.
        static const platform::DispatchMap map(
            "IMavik", {platform::bind<mavik::IMavik::pHardwareObjects>(
                          [](ControllerDocument& d) { return ComPtr<IDispatch>(d.hardware); })});
        return map;
    }
    ComPtr<ControllerHardware> hardware = platform::makeCom<ControllerHardware>();
};

// The control's dialogs: the real count-rate display and drive prompt, and the rest answered
// as the test says, with what they were asked kept.
class ScriptedDialogs final : public IFcsControlDialogs {
public:
    explicit ScriptedDialogs(MavikDocumentFactory documents) : windows(std::move(documents)) {}

    void PromptTubeSlider(CFcsMeasureParameters&, const std::string& text) override {
        // Returns at once and leaves the slider state alone, like a person who confirms the prompt
        // without moving anything.
        prompts.push_back(text);
    }
    bool AskSaveMethod(CFcsMeasureParameters&) override { return false; }
    std::optional<std::array<double, 3>> AdjustPinhole(CFcsDevice*, std::int32_t, const char*,
                                                       bool) override {
        return std::nullopt;
    }
    bool ShowCountRateChannel(std::int32_t channel, bool show, bool activate) override {
        // Count-rate calls pass straight to the real windows, so the tests see the actual window
        // open and close.
        return windows.ShowCountRateChannel(channel, show, activate);
    }
    bool IsCountRateChannelShown(std::int32_t channel) const override {
        return windows.IsCountRateChannelShown(channel);
    }
    void CloseCountRateDisplay() override { windows.CloseCountRateDisplay(); }
    bool AskZScanRange(ZScanRequest& request) override {
        // Kept before the answer overwrites the request, so `asked` shows what the control offered
        // and not what the user entered. With no answer set, the offered range is accepted
        // unchanged.
        asked = request;
        if (answer)
            request = *answer;
        return startZScan;
    }
    bool ConfirmZScanWarning(double start, double end) override {
        warnings.push_back({start, end});
        // The warning is always accepted, so a warned range still reaches RunZScan.
        return true;
    }
    bool RunZScan(CFcsMeasureParameters&, std::int32_t channel, std::int32_t points, double start,
                  double end) override {
        // Run's fields are in another order than the parameters, with start and end first; keep
        // the two in step when changing either. No scan is carried out.
        runs.push_back({start, end, points, channel});
        return true;
    }
    bool EditCollimatorDefaults(CollimatorSettings& settings) override {
        collimators = settings;
        // Both positions are changed, though the unit has one collimator; this lets a test see
        // that the absent one's 42 is not written.
        settings.positions = {41, 42};
        return true;
    }
    IFcsHardwareUi& HardwareUi() override { return windows.HardwareUi(); }

    struct Run {
        double start, end;
        std::int32_t points, channel;
    };
    CFcsControlWindows windows;
    std::vector<std::string> prompts;
    std::optional<ZScanRequest> asked;
    std::optional<ZScanRequest> answer;
    bool startZScan = true;
    std::vector<std::pair<double, double>> warnings;
    std::vector<Run> runs;
    std::optional<CollimatorSettings> collimators;
};

// Calls go in at the session root, which makes its correlation control through the factory given
// in SetUp. The control gets scripted dialogs and, after Connect, a fake hardware tree ending in
// the recording controller, so both ends of a call can be checked.
class FcsControlMembers : public testing::DialogProfileTest {
protected:
    void SetUp() override {
        DialogProfileTest::SetUp();
        (void)platform::uiQueue().attachToCurrentThread();
        // The visible-light collimator is the one present, with a range from 0 to 500; the
        // settings test relies on both facts.
        unit->collimatorItems["FCS_COLL_VIS"] = {0, 500};
        SessionServices services;
        // Runs when the root first needs a control, not here, so `dialogs` and `control` stay null
        // until then. Both are borrowed pointers: the control owns the dialogs and the root owns
        // the control.
        services.makeFcsControl = [this]() -> std::unique_ptr<IFcsControl> {
            auto dialogs = std::make_unique<ScriptedDialogs>(testing::FakeDialogDocuments(m_state));
            // Taken before the move, after which the local pointer is empty.
            this->dialogs = dialogs.get();
            auto control =
                std::make_unique<CFcsControl>(std::move(dialogs), testing::FakeDocuments(unit));
            this->control = control.get();
            ++made;
            return control;
        };
        // The services are shared by the whole class, so they are set before the root is made and
        // put back in TearDown.
        COstraSessionRoot::SetServices(std::move(services));
        root = platform::makeCom<COstraSessionRoot>();
    }
    void TearDown() override {
        // The root goes first, and with it the control that uses this fixture's objects. Then the
        // factory is replaced, since it holds a pointer to this fixture and must not be left for a
        // later test.
        root.reset();
        COstraSessionRoot::SetServices(DefaultSessionServices());
    }

    // The control made and connected to the recording controller.
    void Connect() {
        // Sets `control` through the factory; the pointer is used just below and would be null
        // without this.
        ASSERT_TRUE(root->EnsureFcsControl());
        CMavikDriver mavik;
        mavik.Attach(ComPtr<IDispatch>(hardware));
        ASSERT_TRUE(control->ConnectHardware(mavik));
    }
    FocusController& controller() { return *hardware->hardware->controller; }
    RecordingFcsController& recorder() { return *controller().recorder; }

    template <const platform::MemberInfo& Row, class... A>
    auto Call(A&&... args) {
        // Calls through the root's automation interface, with the DISPID taken from the member's
        // row, so the argument conversion a client meets is exercised too.
        return platform::call<Row>(ComPtr<IDispatch>(root), std::forward<A>(args)...);
    }
    // A method of two correlations with the given channels (A, B).
    void Correlations(std::vector<std::pair<std::int32_t, std::int32_t>> channels) {
        // The parameters must exist already, so call FcsMeasureParameters first; this dereferences
        // the pointer unchecked.
        CFcsMeasureParameters& p = *control->CurrentMeasureParameters();
        // The count comes first so that the entries written below exist. An empty list leaves a
        // method without correlations.
        p.PutEntryCount<CFcsCorrelationEntry>(static_cast<std::int32_t>(channels.size()));
        for (std::size_t i = 0; i < channels.size(); ++i) {
            // Field 0 is channel A and field 1 channel B. B is 0 for an auto-correlation, so {1,
            // 0} is channel 1 with itself and {1, 2} a cross-correlation.
            p.PutEntryInteger<CFcsCorrelationEntry>(static_cast<std::int32_t>(i), 0,
                                                    channels[i].first);
            p.PutEntryInteger<CFcsCorrelationEntry>(static_cast<std::int32_t>(i), 1,
                                                    channels[i].second);
        }
    }

    ::ostra::testing::FakeErrorBoxHost m_host;
    CErrorHostRegistration m_registration{m_host, platform::uiQueue()};
    testing::FakeDialogState m_state = std::make_shared<testing::FakeDialogControllerState>();
    testing::FakeState unit = testing::TwoChannelUnit();
    ComPtr<ControllerDocument> hardware = platform::makeCom<ControllerDocument>();
    // Null until the factory has run, and dangling once the root is released.
    ScriptedDialogs* dialogs = nullptr;
    CFcsControl* control = nullptr;
    int made = 0;
    ComPtr<COstraSessionRoot> root;
};

TEST_F(FcsControlMembers, StopAndWaitBeforeAnyMemberMakesNoControlAndAStartNeedsTheParameters) {
    // Nothing can be measuring before there is a control, so the wait succeeds at once and does
    // not create one just to ask it.
    EXPECT_EQ(Call<IOstra::FcsStopMeasureAndWait>().valueOr(0), kTrue);
    EXPECT_EQ(made, 0);
    EXPECT_EQ(root->GetFcsControl(), nullptr);

    // A start never makes the parameters: without FcsMeasureParameters there is nothing to start.
    const auto started = Call<IOstra::FcsStartMeasure>();
    ASSERT_TRUE(started.ok()) << started.error().message;
    // The call itself succeeds and the value says no. The start has made the control, which is why
    // the next line may use it, but no parameters.
    EXPECT_FALSE(*started);
    EXPECT_EQ(control->CurrentMeasureParameters(), nullptr);
    EXPECT_TRUE(Call<IOstra::FcsMeasureParameters>().valueOr(nullptr));
    EXPECT_NE(control->CurrentMeasureParameters(), nullptr);
    EXPECT_EQ(made, 1) << "one control for every member";
}

// Stopping is also asked for by work that merely needs the correlation out of the way, so a
// missing connection must count as "not measuring". Answering false would block that work, and an
// error text would appear for users who have no correlation hardware.
TEST_F(FcsControlMembers, WithoutAConnectionNothingMeasuresSoStopAndWaitSucceedsQuietly) {
    ASSERT_TRUE(Call<IOstra::FcsMeasureParameters>().valueOr(nullptr));
    EXPECT_EQ(Call<IOstra::FcsStopMeasureAndWait>().valueOr(0), kTrue);
    EXPECT_TRUE(root->StopCorrelationMeasurement(10000)) << "a bleach or scan may go on";
    platform::uiQueue().runFor(0);
    EXPECT_TRUE(m_host.texts().empty());

    Connect();
    // Both members say idle, so the success below comes from asking the connected controller and
    // not from a missing connection.
    recorder().answers["IsMeasureRunning"] = Variant(std::int16_t{0});
    recorder().answers["GetMeasureState"] = Variant(std::int32_t{0});
    EXPECT_EQ(Call<IOstra::FcsStopMeasureAndWait>().valueOr(0), kTrue);
    EXPECT_EQ(recorder().CountOf("StopMeasure"), 0u) << "an idle controller is not stopped";
}

TEST_F(FcsControlMembers, TheKeptMembersAnswerFalseInEveryState) {
    const auto kept = [this] {
        return std::vector<std::int16_t>{
            Call<IOstra::FcsIsStageOrFocusBusy>().valueOr(1),
            Call<IOstra::FcsIsValidKyrImagePositionSelected>().valueOr(1),
            Call<IOstra::FcsAddCurrentKyrImagePosToList>().valueOr(1),
            Call<IOstra::FcsDeleteKyrImagePos>(std::int32_t{0}).valueOr(1)};
    };
    // Failing calls fall back to 1 in the lambda, so four zeros mean four calls that really
    // answered.
    const std::vector<std::int16_t> none(4, kFalse);
    EXPECT_EQ(kept(), none) << "before the control";
    Connect();
    EXPECT_EQ(kept(), none) << "connected";
    ASSERT_TRUE(Call<IOstra::FcsMeasureParameters>().valueOr(nullptr));
    EXPECT_EQ(kept(), none) << "with parameters";
    recorder().calls.clear();
    (void)kept();
    EXPECT_TRUE(recorder().calls.empty()) << "nothing reaches the controller";
}

TEST_F(FcsControlMembers, CountRateDisplayChannelsOpenAndCloseTheWindow) {
    Connect();
    // Channel 2 is not shown: hiding channel 0 further down is enough to close the window. The
    // answer alone does not tell this, because showing channel 0 also gives kFalse and the window
    // opens all the same.
    EXPECT_EQ(Call<IOstra::FcsCountRateDisplay>(std::int32_t{2}, kTrue, kTrue).valueOr(1), kFalse);
    EXPECT_EQ(Call<IOstra::FcsCountRateDisplay>(std::int32_t{0}, kTrue, kFalse).valueOr(1), kFalse)
        << "shown without activate";
    ASSERT_NE(dialogs->windows.CountRateDisplay(), nullptr);
    EXPECT_TRUE(dialogs->windows.CountRateDisplay()->IsOpen());
    EXPECT_EQ(Call<IOstra::FcsIsCountRateDisplayChannel>(std::int32_t{0}).valueOr(0), kTrue);
    EXPECT_EQ(Call<IOstra::FcsIsCountRateDisplayChannel>(std::int32_t{1}).valueOr(1), kFalse);
    EXPECT_EQ(Call<IOstra::FcsCountRateDisplay>(std::int32_t{0}, kFalse, kFalse).valueOr(0), kTrue)
        << "hiding the last channel";
    // The window object outlives its closing, so it can still be asked whether it is open.
    EXPECT_FALSE(dialogs->windows.CountRateDisplay()->IsOpen());
    EXPECT_EQ(Call<IOstra::FcsIsCountRateDisplayChannel>(std::int32_t{0}).valueOr(1), kFalse);
}

TEST_F(FcsControlMembers, ZScanRangeChannelChoiceAndWarning) {
    Connect();
    ASSERT_TRUE(Call<IOstra::FcsMeasureParameters>().valueOr(nullptr));
    // The scan moves the focus drive, so the drive is reported as initialised here to let the
    // dialog get as far as its range.
    recorder().answers["IsFocusInitialized"] = Variant(std::int16_t{1});

    struct Case {
        const char* name;
        std::vector<std::pair<std::int32_t, std::int32_t>> correlations;
        double focus;
        double difference;
        std::optional<std::pair<double, double>> entered; // the user's range, else as offered
        double start, end;
        bool selectable;
        std::int32_t channel;
        bool warned;
    };
    // The range is centred on the focus. At 0.0002 with a width of 0.001 it would start at
    // -0.0003, so it is moved up to 0 to 0.001 instead of being cut. At 0.005 with 0.002 it is
    // 0.004 to 0.006. The channel can be chosen when the correlations use both: {1, 2} alone is
    // enough, while {2, 0} fixes index 1 whatever is stored. The warning looks at the distance
    // from the focus to the end: 0.003 lies 0.001 above 0.002 and passes, 0.0031 does not.
    const Case cases[] = {
        {"below 0 keeps the width", {{1, 0}}, 0.0002, 0.001, {}, 0.0, 0.001, false, 0, false},
        {"around the focus", {{2, 0}}, 0.005, 0.002, {}, 0.004, 0.006, false, 1, false},
        {"both channels", {{1, 0}, {2, 1}}, 0.005, 0.002, {}, 0.004, 0.006, true, 0, false},
        {"1 mm above", {{1, 2}}, 0.002, 0.002, {{0.002, 0.003}}, 0.002, 0.003, true, 0, false},
        {"more than 1 mm above",
         {},
         0.002,
         0.002,
         {{0.002, 0.0031}},
         0.002,
         0.0031,
         false,
         0,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Correlations(c.correlations);
        ASSERT_TRUE(WriteProfileDouble(kZScanSection, "Difference", c.difference, 7));
        ASSERT_TRUE(WriteProfileLong(kZScanSection, "Channel", 0)); // proposed when free
        controller().focus = c.focus;
        dialogs->warnings.clear();
        dialogs->runs.clear();
        // A range entered in an earlier case would otherwise be answered again.
        dialogs->answer.reset();
        if (c.entered) {
            ZScanRequest entered;
            entered.start = c.entered->first;
            entered.end = c.entered->second;
            dialogs->answer = entered;
        }
        EXPECT_EQ(Call<IOstra::FcsZScanDialog>().valueOr(0), kTrue);
        ASSERT_TRUE(dialogs->asked);
        EXPECT_NEAR(dialogs->asked->focus, c.focus, 1e-12);
        EXPECT_EQ(dialogs->asked->channelSelectable, c.selectable);
        if (!c.entered) {
            EXPECT_NEAR(dialogs->asked->start, c.start, 1e-12);
            EXPECT_NEAR(dialogs->asked->end, c.end, 1e-12);
            EXPECT_EQ(dialogs->asked->channel, c.channel);
        }
        EXPECT_EQ(dialogs->warnings.size(), c.warned ? 1u : 0u);
        // One run in every case, the warned one included, because the scripted warning is
        // confirmed.
        ASSERT_EQ(dialogs->runs.size(), 1u);
        EXPECT_NEAR(dialogs->runs[0].start, c.start, 1e-12);
        EXPECT_NEAR(dialogs->runs[0].end, c.end, 1e-12);
        // The width that was run is stored and becomes the next proposal: 0.0011 in the last case,
        // not the 0.002 written before it. The tolerance is wider because the value has been
        // through the profile.
        EXPECT_NEAR(GetProfileDouble(kZScanSection, "Difference", 0, 0, 1), c.end - c.start, 1e-9);
    }
}

TEST_F(FcsControlMembers, ZScanRefusesAFocusThatIsNoNumberAndHoldsStoredKeysToTheirRanges) {
    Connect();
    ASSERT_TRUE(Call<IOstra::FcsMeasureParameters>().valueOr(nullptr));
    recorder().answers["IsFocusInitialized"] = Variant(std::int16_t{1});
    // Written as raw text, as a hand-edited profile could hold it. The 5000 positions come back as
    // 100, channel -3 as 0, and the difference of 7 as the largest allowed range.
    ASSERT_TRUE(WriteProfileStringValue(kZScanSection, "NumberPositions", "5000"));
    ASSERT_TRUE(WriteProfileStringValue(kZScanSection, "Difference", "7"));
    ASSERT_TRUE(WriteProfileStringValue(kZScanSection, "Channel", "-3"));
    controller().focus = 0.004;
    EXPECT_EQ(Call<IOstra::FcsZScanDialog>().valueOr(0), kTrue);
    ASSERT_TRUE(dialogs->asked);
    EXPECT_EQ(dialogs->asked->positions, 100);
    EXPECT_EQ(dialogs->asked->channel, 0);
    EXPECT_NEAR(dialogs->asked->end - dialogs->asked->start, kZScanLargestRange, 1e-12);

    // Emptied so that the request of the first call cannot be taken for one made by the second.
    dialogs->asked.reset();
    // Comparisons with NaN are false, so limits checked by "less than" or "greater than" would let
    // it through; it has to be refused explicitly, before a range is worked out from it.
    controller().focus = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(Call<IOstra::FcsZScanDialog>().valueOr(1), kFalse);
    EXPECT_FALSE(dialogs->asked) << "no range from no number";
    platform::uiQueue().runFor(0);
    EXPECT_FALSE(m_host.texts().empty());
}

TEST_F(FcsControlMembers, TubeSliderIsAskedForOnlyOutsideTheCorrelationPosition) {
    Connect();
    ASSERT_TRUE(Call<IOstra::FcsMeasureParameters>().valueOr(nullptr));
    // State 2 is the correlation position, so there is nothing to ask for.
    recorder().answers["GetSystemState"] = Variant(std::int32_t{2});
    EXPECT_EQ(Call<IOstra::FcsSwitchCameraMirror>(std::int16_t{1}).valueOr(0), kTrue);
    EXPECT_TRUE(dialogs->prompts.empty());
    recorder().answers["GetSystemState"] = Variant(std::int32_t{1});
    // The scripted prompt leaves the state at 1, and the call still succeeds: the confirmed prompt
    // is enough.
    EXPECT_EQ(Call<IOstra::FcsSwitchCameraMirror>(std::int16_t{1}).valueOr(0), kTrue);
    EXPECT_EQ(dialogs->prompts,
              std::vector<std::string>{"Move the Tubus slider to position 'TCV'"});
    // The slider is still outside the correlation position here, so it is the requested mirror
    // position 0 that keeps the prompt away.
    EXPECT_EQ(Call<IOstra::FcsSwitchCameraMirror>(std::int16_t{0}).valueOr(0), kTrue);
    EXPECT_EQ(dialogs->prompts.size(), 1u) << "no prompt for the camera position 0";
}

TEST_F(FcsControlMembers, OnTheOfflineInstrumentTheAnsweredPromptLeavesTheSliderInPlace) {
    for (const bool offline : {false, true}) {
        SCOPED_TRACE(offline ? "offline" : "hardware");
        Connect();
        control->SetOfflineInstrument(offline);
        ASSERT_TRUE(Call<IOstra::FcsMeasureParameters>().valueOr(nullptr));
        // Put back in each round. With hardware the state stays at 3, so both starts prompt and
        // nothing is selected. Offline the first answer selects state 2, the controller then
        // reports 2, and the second start finds the slider in place.
        recorder().answers["GetSystemState"] = Variant(std::int32_t{3});
        dialogs->prompts.clear();
        hardware->hardware->selected.clear();
        for (int start = 0; start < 2; ++start)
            EXPECT_TRUE(control->ConfirmTubeSlider());
        // By hand the person moves it; offline the answer puts it where the prompt asked.
        EXPECT_EQ(dialogs->prompts.size(), offline ? 1U : 2U);
        EXPECT_EQ(hardware->hardware->selected,
                  offline ? std::vector<std::int32_t>{2} : std::vector<std::int32_t>{});
    }
}

TEST_F(FcsControlMembers, CollimatorSettingsShowThePresentCollimatorAndStoreItsPosition) {
    Connect();
    recorder().answers["GetCollimatorDefaultPosition"] = Variant(std::int32_t{17});
    // Leaves out the calls made while connecting, since the list below is compared exactly.
    recorder().calls.clear();
    EXPECT_EQ(Call<IOstra::FcsHardwareSettingDialog>().valueOr(0), kTrue);
    ASSERT_TRUE(dialogs->collimators);
    EXPECT_EQ(dialogs->collimators->labels[0], "Collimator");
    EXPECT_EQ(dialogs->collimators->labels[1], "") << "no ultraviolet collimator";
    EXPECT_EQ(dialogs->collimators->positions[0], 17);
    EXPECT_EQ(dialogs->collimators->maximum[0], 500);
    // One read and one write, both for the collimator that is present; the edited 42 of the absent
    // one goes nowhere.
    EXPECT_EQ(recorder().calls,
              (std::vector<std::string>{"GetCollimatorDefaultPosition(FCS_COLL_VIS)",
                                        "SetCollimatorDefaultPosition(FCS_COLL_VIS,41)"}));
}

TEST_F(FcsControlMembers, StageAndFocusMembersReachTheController) {
    Connect();
    recorder().calls.clear();
    EXPECT_EQ(Call<IOstra::FcsMoveStageToPosition>(0.01, 0.02).valueOr(0), kTrue);
    EXPECT_EQ(Call<IOstra::FcsMoveFocusToPosition>(0.003).valueOr(0), kTrue);
    controller().focus = 0.003;
    // Receives the position by reference; the member's return value just says whether the reading
    // succeeded.
    Variant z(0.0);
    EXPECT_EQ(Call<IOstra::FcsGetCurrentFocusPosition>(Variant::byRef(z)).valueOr(0), kTrue);
    EXPECT_DOUBLE_EQ(z.toR8().valueOr(0.0), 0.003);
    // The focus reading is not listed, because FocusController answers it before the recorder sees
    // it.
    EXPECT_EQ(recorder().calls, (std::vector<std::string>{"MoveStageToPosition(0.01,0.02)",
                                                          "MoveFocusToPosition(0.003)"}));

    // Without a connection each call reports and fails.
    control->DisconnectHardware();
    // The control and its parameters may remain after a disconnect, so the connection has to be
    // checked per call.
    EXPECT_EQ(Call<IOstra::FcsMoveStageToPosition>(0.01, 0.02).valueOr(1), kFalse);
    platform::uiQueue().runFor(0);
    ASSERT_FALSE(m_host.texts().empty());
    EXPECT_EQ(m_host.texts().back(), "No connection to hardware !");
}

TEST_F(FcsControlMembers, WriteToMethodPermissionReachesTheViewsOfOpenDocuments) {
    // Sent before any document exists: the call makes the control, and no view is there to be
    // told. The later change to kTrue is thus the one notice the document sees.
    EXPECT_EQ(Call<IOstra::SetWriteToMethodAllowed>(kFalse).valueOr(0), kTrue);
    EXPECT_FALSE(control->IsWriteToMethodAllowed());

    // The document templates have to exist before a document can be made from them.
    ASSERT_TRUE(root->CreateTemplates(false));
    CFcsDocument* document = root->NewFcsDocument();
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(document->OpenWindow(eFcsViewFit, true));
    // An unchecked cast that holds as long as documents here use the windowless manager, which
    // records commands instead of routing them to a window.
    auto& windows = static_cast<CFcsWindowlessWindowManager&>(document->GetWindowManager());
    EXPECT_EQ(Call<IOstra::SetWriteToMethodAllowed>(kTrue).valueOr(0), kTrue);
    EXPECT_TRUE(control->IsWriteToMethodAllowed());
    // The notice reaches the views through the queue and not within the call, so the queue is run
    // until it arrives; the limit keeps a lost notice from hanging the test.
    ASSERT_TRUE(
        platform::uiQueue().runUntil([&] { return !windows.RoutedCommands().empty(); }, 20000));
    EXPECT_EQ(windows.RoutedCommands(),
              std::vector<std::uint32_t>{CFcsDocument::kCommandWriteToMethodChanged});
}

// The session's client: the events it is told of.
class EventClient : public platform::DispatchObject<EventClient> {
public:
    static const platform::DispatchMap& dispatchMap() {
        // Property changes are accepted and dropped, so the root's calls to its client succeed
        // without adding to the events compared below.
        static const platform::DispatchMap map(
            "IEventInferface",
            {platform::bind<IEventInferface::ThrowEvent>(
                 [](EventClient& c, std::int32_t number, const Variant& data) {
                     // Data that is no number is kept as -1, which cannot be mistaken for an
                     // expected value.
                     c.events.emplace_back(number, data.toI4().valueOr(-1));
                 }),
             platform::bind<IEventInferface::ThrowObjectPropertyChanged>(
                 [](EventClient&, std::int32_t, std::string, std::int32_t, const Variant&) {})});
        return map;
    }
    std::vector<std::pair<std::int32_t, std::int32_t>> events;
};

TEST_F(FcsControlMembers, ACurvesFitSettingsGoIntoTheMethodsCorrelationOfItsChannels) {
    auto client = platform::makeCom<EventClient>();
    ASSERT_TRUE(root->SetEventHandlerImpl(ComPtr<IDispatch>(client)));
    ASSERT_TRUE(root->CreateTemplates(false));
    CFcsDocument* document = root->NewFcsDocument();
    ASSERT_NE(document, nullptr);
    CFcsDataContainer* container = document->GetDataContainer();
    ASSERT_TRUE(container->AddDataSet(1, 1, 1, 2, 2));
    // The helper's own assertions would end just the helper; the macro ends this test as well.
    ASSERT_NO_FATAL_FAILURE(testing::SetCorrelations(*container->GetDataSet(0), {{1, 0}, {1, 2}}));
    // Curve 1, the cross-correlation: a diffusion time held, the first three channels left out.
    ASSERT_TRUE(container->SetDesignFitDiffusionTime1(1, 0, 50e-6));
    ASSERT_TRUE(container->SetDesignFitDiffusionTime1Type(1, 0, 0));
    ASSERT_TRUE(container->SetDesignSkipStart(1, 0, 3));

    // As the document's fit view asks its session.
    IFcsDocumentSession& session = root->GetFcsDocumentSession();
    // Without a method there is nothing to write into.
    EXPECT_FALSE(session.WriteFcsFitToMethod(*document, 1, 0));
    ASSERT_TRUE(Call<IOstra::FcsMeasureParameters>().valueOr(nullptr));
    // The method now has a correlation, but of channel 2 with itself, while curve 1 is channel 1
    // with 2. The match goes by channels, not by position in the list.
    Correlations({{2, 0}});
    EXPECT_FALSE(session.WriteFcsFitToMethod(*document, 1, 0))
        << "the method has no such correlation";
    platform::uiQueue().runFor(0);
    // One report for each of the two refusals; neither of them sends an event.
    ASSERT_GE(m_host.texts().size(), 2u);
    EXPECT_EQ(m_host.texts().back(), "The correlation type could not be found in the method.");
    EXPECT_TRUE(client->events.empty());

    Correlations({{1, 0}, {1, 2}});
    ASSERT_TRUE(session.WriteFcsFitToMethod(*document, 1, 0));
    // A reference into the method's list, so it is read before Correlations() rebuilds the entries
    // further down.
    const CFcsCorrelationEntry& written =
        *control->CurrentMeasureParameters()->Correlations().GetAt(1);
    EXPECT_DOUBLE_EQ(written.diffusionTime1, 50e-6);
    EXPECT_EQ(written.diffusionTime1Type, 0);
    EXPECT_EQ(written.skipStartChannels, 3);
    // The fit belongs to entry 1, so entry 0 must keep its skip count of 6 and not take over the
    // 3.
    EXPECT_EQ(control->CurrentMeasureParameters()->Correlations().GetAt(0)->skipStartChannels, 6)
        << "the auto-correlation keeps its own";
    // The data names the channels of the correlation written: 3 for channels 1 and 2 together.
    EXPECT_EQ(client->events, (std::vector<std::pair<std::int32_t, std::int32_t>>{{16, 3}}));

    // An auto-correlation of channel 2 is told as 2.
    ASSERT_TRUE(container->AddDataSet(1, 1, 1, 1, 2));
    // The first data set has curves 0 and 1, so this single correlation becomes curve 2, the index
    // used below.
    ASSERT_NO_FATAL_FAILURE(testing::SetCorrelations(*container->GetDataSet(1), {{2, 0}}));
    // In the method the same correlation sits at entry 1, so curve index and entry index differ,
    // and again the channels have to decide.
    Correlations({{1, 0}, {2, 0}});
    ASSERT_TRUE(session.WriteFcsFitToMethod(*document, 2, 0));
    EXPECT_EQ(client->events,
              (std::vector<std::pair<std::int32_t, std::int32_t>>{{16, 3}, {16, 2}}));
}

} // namespace
} // namespace ostra
