// The collimator panel on fake collimators, servos and tracks: what a choice shows and refuses,
// the slider's track writes, the default and preadjust moves with their events, the red PH1Z
// mark, and the panel's error box.
#include <user-interface/hardware-admin/tests/collimator_panel_fixture.h>

#include <platform/automation/hresult.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kyr710 {
namespace {

using Strings = std::vector<std::string>;
using test_support::FakeHardware;
using V = platform::Variant;

class CollimatorPanelTest : public test_support::CollimatorPanelFixture {
protected:
    // Two tracks use "A_VIS" (as first and as second collimator), one uses only "A_UV".
    void ThreeTracks() {
        AddTrack("A_VIS", "A_UV");
        AddTrack("A_UV", "A_VIS");
        AddTrack("A_UV", "");
    }
    bool AllDisabled() const {
        const auto& v = panel.Shown();
        return !v.sliderEnabled && !v.defaultEnabled && !v.preadjustEnabled;
    }
};

TEST_F(CollimatorPanelTest, WithoutCollimatorsTheSliderAndBothMovesStayDisabled) {
    // No collection at all, and an empty one.
    for (const bool emptyCollection : {false, true}) {
        auto bare = platform::makeCom<FakeHardware>(log);
        if (emptyCollection)
            bare->Kind(mavik::kCollimatorInterface);
        state.hardwareObjects = Object(bare);
        CollimatorPanelModel fresh(state, shared);
        fresh.InitCollimators();
        EXPECT_TRUE(fresh.Initialised());
        const auto& v = fresh.Shown();
        EXPECT_FALSE(v.sliderEnabled || v.defaultEnabled || v.preadjustEnabled) << emptyCollection;
        EXPECT_TRUE(fresh.Records().empty());
    }
}

TEST_F(CollimatorPanelTest, AnUnavailableVisibleServoRefusesItsMovesWhileTheUvIsJudgedByItsOwn) {
    ThreeTracks();
    for (const bool missing : {true, false}) {
        ultraviolet->values["lValue"] = V(std::int32_t{600});
        if (missing)
            RemoveServo("A_VIS");
        else
            AddServo("A_VIS")->values["bIsBusy"] = V(std::int16_t{1});
        CollimatorPanelModel fresh(state, shared);
        fresh.SetHost(&host);
        fresh.InitCollimators();
        fresh.Choose(Object(visible));
        EXPECT_EQ(fresh.Shown().indicator, BusyState::Busy) << missing;
        EXPECT_FALSE(fresh.Shown().sliderEnabled);
        log->clear();
        fresh.SliderChanged(900);
        fresh.MoveToDefault();
        fresh.MoveToPreadjust();
        EXPECT_EQ(Writes(visible), Strings{});
        EXPECT_EQ(Writes(ph1z), Strings{});
        EXPECT_EQ(TrackWrites(), Strings{});

        fresh.Choose(Object(ultraviolet));
        EXPECT_EQ(fresh.Shown().indicator, BusyState::Ready);
        EXPECT_TRUE(fresh.Shown().sliderEnabled);
        log->clear();
        fresh.MoveToDefault();
        EXPECT_EQ(Writes(ultraviolet), Strings{"lValue=300"});
        RemoveServo("A_VIS");
    }
}

TEST_F(CollimatorPanelTest, ASliderMoveWritesTheTracksThatUseTheCollimatorAndNothingToIt) {
    ThreeTracks();
    Choose(visible);
    EXPECT_EQ(panel.Shown().minText, "0");
    EXPECT_EQ(panel.Shown().maxText, "2000");
    EXPECT_EQ(panel.Shown().value, 400);
    log->clear();
    panel.SliderChanged(1234.4);
    EXPECT_EQ(TrackWrites(),
              (Strings{"Track0.Collimator1Position=1234", "Track1.Collimator2Position=1234"}));
    EXPECT_EQ(Writes(visible), Strings{});
    EXPECT_EQ(panel.Shown().indicator, BusyState::Busy);
    // The same position again sends nothing.
    log->clear();
    panel.SliderChanged(1234);
    EXPECT_EQ(TrackWrites(), Strings{});
    // The event of its servo with both idle ends the move.
    Event("A_VIS", 400);
    EXPECT_EQ(panel.Shown().indicator, BusyState::Ready);
}

TEST_F(CollimatorPanelTest, PositionsOutsideTheRangeAreHeldWithinItBeforeAnyTrackIsWritten) {
    AddTrack("A_VIS", "");
    Choose(visible);
    struct Case {
        double slider;
        const char* written;
    };
    const Case cases[] = {{5000, "Collimator1Position=2000"},
                          {-7, "Collimator1Position=0"},
                          {1000.5, "Collimator1Position=1000"}, // halves go to even
                          {1001.5, "Collimator1Position=1002"}};
    for (const Case& c : cases) {
        log->clear();
        panel.SliderChanged(c.slider);
        EXPECT_EQ(Writes(tracks[0]), Strings{c.written}) << c.slider;
    }
    log->clear();
    panel.UpdateTrackList("A_VIS", 99999);
    EXPECT_EQ(Writes(tracks[0]), Strings{"Collimator1Position=2000"});
}

TEST_F(CollimatorPanelTest, MoveToDefaultSendsPh1zTo7AndTheCollimatorOnlyWhenAwayFromItsDefault) {
    struct Case {
        std::int32_t standsAt;
        Strings collimatorWrites;
        BusyState indicator;
    };
    const Case cases[] = {{500, {}, BusyState::Ready}, {400, {"lValue=500"}, BusyState::Busy}};
    for (const Case& c : cases) {
        visible->values["lValue"] = V(c.standsAt);
        Choose(visible);
        log->clear();
        panel.MoveToDefault();
        EXPECT_EQ(Writes(ph1z), Strings{"lValue=7"}) << c.standsAt;
        EXPECT_EQ(Writes(visible), c.collimatorWrites);
        EXPECT_EQ(panel.Shown().defaultCollimator, "500");
        EXPECT_EQ(panel.Shown().defaultPh1z, "7");
        EXPECT_EQ(panel.Shown().indicator, c.indicator);
    }
    // Busy until the event of its servo finds the collimator and PH1Z idle.
    visible->values["bIsBusy"] = V(std::int16_t{1});
    Event("A_VIS", 450);
    EXPECT_EQ(panel.Shown().indicator, BusyState::Busy);
    visible->values["bIsBusy"] = V(std::int16_t{0});
    Event("A_VIS", 500);
    EXPECT_EQ(panel.Shown().indicator, BusyState::Ready);
    EXPECT_EQ(panel.Shown().value, 500);
}

TEST_F(CollimatorPanelTest, TheDefaultMoveWaitsForABusyCollimatorAtMostThirtySeconds) {
    Choose(visible);
    visible->values["bIsBusy"] = V(std::int16_t{1});
    log->clear();
    const auto start = host.now;
    panel.MoveToDefault();
    EXPECT_EQ(host.now - start, kCollimatorBusyLimit);
    ASSERT_EQ(host.boxes.size(), 1U);
    EXPECT_EQ(host.boxes[0], (ErrorBoxText{"Collimator", "Collimator is busy"}));
    EXPECT_EQ(Writes(visible), Strings{});
    EXPECT_EQ(Writes(ph1z), Strings{});

    // Idle after three seconds: the move goes on; a second click meanwhile does nothing.
    host.boxes.clear();
    int passes = 0;
    host.duringEvents = [&] {
        if (++passes == 1)
            panel.MoveToDefault();
        if (passes == 3)
            visible->values["bIsBusy"] = V(std::int16_t{0});
    };
    panel.MoveToDefault();
    EXPECT_EQ(passes, 3);
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_EQ(Writes(visible), Strings{"lValue=500"});
    EXPECT_EQ(Writes(ph1z), Strings{"lValue=7"});
}

TEST_F(CollimatorPanelTest, PreadjustWhileAServoRunsBeepsWithTheMessageAndMovesNothing) {
    for (const bool collimatorBusy : {true, false}) {
        Choose(visible);
        (collimatorBusy ? visible : ph1z)->values["bIsBusy"] = V(std::int16_t{1});
        log->clear();
        ui.shown.clear();
        host.messages.clear();
        panel.MoveToPreadjust();
        EXPECT_EQ(ui.shown, Strings{"beep"});
        EXPECT_EQ(host.messages, Strings{"A servo is running :\rplease wait and try it again"});
        EXPECT_EQ(Writes(visible), Strings{"AllowOptimalPos"}) << collimatorBusy;
        EXPECT_EQ(Writes(ph1z), Strings{});
        visible->values["bIsBusy"] = V(std::int16_t{0});
        ph1z->values["bIsBusy"] = V(std::int16_t{0});
    }
}

TEST_F(CollimatorPanelTest, PreadjustShowsItsValuesAndWritesTheTracksExceptOnTheOfflineDummy) {
    AddTrack("A_VIS", "");
    visible->handlers["bGoToOptimalPos"] = [this](std::span<V>) {
        visible->values["lValue"] = V(std::int32_t{777});
        ph1z->values["lValue"] = V(std::int32_t{33});
        return V(std::int16_t{1});
    };
    struct Case {
        std::int32_t bootMode;
        Strings trackWrites;
    };
    const Case cases[] = {{1, {"Track0.Collimator1Position=777"}}, {2, {}}};
    for (const Case& c : cases) {
        document->values["lBootMode"] = V(c.bootMode);
        Choose(visible);
        log->clear();
        panel.MoveToPreadjust();
        EXPECT_EQ(panel.Shown().preadjustCollimator, "777") << c.bootMode;
        EXPECT_EQ(panel.Shown().preadjustPh1z, "33");
        EXPECT_EQ(TrackWrites(), c.trackWrites);
        EXPECT_EQ(panel.Shown().indicator, BusyState::Ready);
        EXPECT_FALSE(panel.Optimizing());
    }
}

TEST_F(CollimatorPanelTest, ABusyPreadjustShowsItsResultAtTheEventThatEndsIt) {
    AddTrack("A_VIS", "");
    visible->handlers["bGoToOptimalPos"] = [this](std::span<V>) {
        visible->values["bIsBusy"] = V(std::int16_t{1});
        return V(std::int16_t{1});
    };
    struct Case {
        std::int32_t bootMode;
        bool pmt1On;
        BusyState whileMoving;
        Strings trackWrites;
        const char* ph1zShown;
    };
    const Case cases[] = {
        {1, true, BusyState::Busy, {"Track0.Collimator1Position=650"}, "12"},
        {1, false, BusyState::Busy, {"Track0.Collimator1Position=650"}, "off"},
        {2, true, BusyState::Ready, {}, "12"},
    };
    for (const Case& c : cases) {
        document->values["lBootMode"] = V(c.bootMode);
        pmt1->values["bOn"] = V(static_cast<std::int16_t>(c.pmt1On ? 1 : 0));
        visible->values["lValue"] = V(std::int32_t{400});
        Choose(visible);
        EXPECT_EQ(panel.Shown().ph1zRed, !c.pmt1On);
        log->clear();
        panel.MoveToPreadjust();
        EXPECT_TRUE(panel.Optimizing()) << c.bootMode << c.pmt1On;
        EXPECT_EQ(panel.Shown().indicator, c.whileMoving);
        visible->values["bIsBusy"] = V(std::int16_t{0});
        visible->values["lValue"] = V(std::int32_t{650});
        Event("A_VIS", 650);
        EXPECT_FALSE(panel.Optimizing());
        EXPECT_EQ(panel.Shown().indicator, BusyState::Ready);
        EXPECT_EQ(panel.Shown().value, 650);
        EXPECT_EQ(panel.Shown().preadjustCollimator, "650");
        EXPECT_EQ(panel.Shown().preadjustPh1z, c.ph1zShown);
        EXPECT_EQ(TrackWrites(), c.trackWrites);
    }
}

TEST_F(CollimatorPanelTest, TheRedPh1zMarkFollowsPmt1AndThePh1zServoAtEachChoiceAndEvent) {
    pmt1->values["bOn"] = V(std::int16_t{0});
    Choose(visible);
    EXPECT_TRUE(panel.Shown().ph1zRed);
    EXPECT_EQ(panel.Shown().preadjustPh1z, "");
    pmt1->values["bOn"] = V(std::int16_t{1});
    Choose(visible);
    EXPECT_FALSE(panel.Shown().ph1zRed);
    ph1z->values["bIsBusy"] = V(std::int16_t{1});
    Event(kPh1zName, 12);
    EXPECT_TRUE(panel.Shown().ph1zRed);
    ph1z->values["bIsBusy"] = V(std::int16_t{0});
    Event(kPh1zName, 12);
    EXPECT_FALSE(panel.Shown().ph1zRed);
    RemoveServo(kPh1zName);
    Choose(visible);
    EXPECT_EQ(panel.Shown().preadjustPh1z, "???");
}

TEST_F(CollimatorPanelTest, EventsOfMovesThePanelDidNotStartLeaveThePersonsNextMoveItsOwn) {
    AddTrack("A_VIS", "");
    Choose(visible);
    // A PH1Z event with no move open changes nothing; the next move is a person's and shows busy.
    Event(kPh1zName, 12);
    log->clear();
    panel.SliderChanged(900);
    EXPECT_EQ(panel.Shown().indicator, BusyState::Busy);
    EXPECT_EQ(TrackWrites(), Strings{"Track0.Collimator1Position=900"});
    Event("A_VIS", 400);
    ASSERT_EQ(panel.Shown().indicator, BusyState::Ready);
    // Its own servo moved by someone else: the slider follows and the tracks take the position.
    log->clear();
    Event("A_VIS", 1500);
    EXPECT_EQ(panel.Shown().value, 1500);
    EXPECT_EQ(TrackWrites(), Strings{"Track0.Collimator1Position=1500"});
    // Other sub-codes and other names are not the panel's.
    log->clear();
    Event("A_VIS", 100, 2);
    Event("A_UV", 100);
    EXPECT_EQ(panel.Shown().value, 1500);
    EXPECT_EQ(TrackWrites(), Strings{});
    EXPECT_TRUE(panel.ListensTo("A_VIS"));
    EXPECT_TRUE(panel.ListensTo(kPh1zName));
    EXPECT_FALSE(panel.ListensTo("A_UV"));
}

TEST_F(CollimatorPanelTest, AFailedChooseShowsItsStepAndKeepsThePreviousCollimator) {
    Choose(visible);
    panel.Choose(Object());
    ASSERT_EQ(host.boxes.size(), 1U);
    EXPECT_EQ(host.boxes[0].caption, "Collimator Choose");
    EXPECT_EQ(host.boxes[0].text, "Error by Collimator Dispatch\r(Matching Mavik version ?)\r\r");
    ultraviolet->failing.insert("lMaxValue");
    Choose(ultraviolet);
    ASSERT_EQ(host.boxes.size(), 2U);
    EXPECT_EQ(host.boxes[1].caption, "Collimator Choose");
    EXPECT_TRUE(host.boxes[1].text.starts_with("Error by Extrema\r\r")) << host.boxes[1].text;
    EXPECT_EQ(panel.ChosenRecord()->collimatorName, "A_VIS");
}

TEST(CollimatorErrMsg, CaptionsAndTextsFollowThePendingError) {
    struct Case {
        const char* message;
        const char* caption;
        platform::HResult code; // 0: none pending
        ErrorBoxText shown;
    };
    const Case cases[] = {
        {"Default", "Collimator", 0, {"Collimator", "Error by Default\r\r"}},
        {"Name", "", 0, {"Admin", "Error by Name\r\r"}},
        {"", "Collimator Init", 0, {"Collimator Init", "\r\r"}},
        {"Name",
         "Collimator Choose",
         static_cast<platform::HResult>(0x800A01B8), // 440
         {"OLE Automation Error", "Error by Name\r\rgone"}},
        {"Name",
         "Collimator Choose",
         static_cast<platform::HResult>(0x800A01C4), // 452
         {"Collimator Choose", "Error by Name\r\rgone"}},
    };
    for (const Case& c : cases) {
        const platform::DispatchException pending(c.code, "gone");
        EXPECT_EQ(CollimatorErrMsgText(c.message, c.caption, c.code != 0 ? &pending : nullptr),
                  c.shown)
            << c.message << "/" << c.caption;
    }
}

} // namespace
} // namespace kyr710
