// The objective control form's rules on a pretend revolver: the table of positions, the focus
// speeds and what Write mounts, and the parfocal adjustment's states from Start to Write.
#include <user-interface/configuration/objective_control_model.h>
#include <user-interface/configuration/tests/objective_system_fixture.h>

#include <gtest/gtest.h>

namespace kyr710 {
namespace {

using test_support::ObjectiveSystemFixture;

class ObjectiveControlModelTest : public ObjectiveSystemFixture {
protected:
    ObjectiveControlModelTest() { steps = {{1, 4}, {2, 0}, {3, 9}, {4, 2}, {5, 2}}; }
    const ObjectiveControlModel::Row& Row(int r) const {
        return model.Shown().rows[static_cast<std::size_t>(r)];
    }
    // Runs the adjustment to its end: at each target the revolver stands there, the user
    // focuses to `focusAt`(target) and goes on. The targets in their order.
    std::vector<std::int32_t> RunToTheEnd(const std::map<std::int32_t, std::int32_t>& focusAt,
                                          std::size_t stopAfter = 99) {
        std::vector<std::int32_t> targets;
        while (model.Running() && targets.size() < stopAfter) {
            targets.push_back(model.Target());
            position = model.Target();
            model.Update(true, "OBJREV", 1);
            EXPECT_TRUE(model.Shown().nextEnabled);
            focusStepPosition = focusAt.at(position);
            model.NextStep();
        }
        return targets;
    }
    ParfocalRecords records{};
    ObjectiveControlModel model{state, names, tools, records};
};

TEST_F(ObjectiveControlModelTest, TheTableShowsEachPositionWithTheMountedObjectiveFirst) {
    model.Load();
    for (int r = 0; r < 5; ++r)
        EXPECT_TRUE(Row(r).visible) << r;
    EXPECT_FALSE(Row(5).visible);
    EXPECT_FALSE(Row(6).visible);
    EXPECT_FALSE(model.Shown().overflow);
    // The mounted objective once, then the other favourites in their order.
    EXPECT_EQ(Row(1).ids, (std::vector<std::string>{"OBJ-B20", "0", "OBJ-A10", "OBJ-C63"}));
    EXPECT_EQ(Row(1).names, (std::vector<std::string>{"Dry 20x", "0", "Dry 10x", "Oil 63x"}));
    EXPECT_EQ(Row(1).idIndex, 0);
    EXPECT_EQ(Row(3).ids, (std::vector<std::string>{"0", "OBJ-A10", "OBJ-B20", "OBJ-C63"}));
    // Speeds: the stored steps; 0 and a range from 0 show as 1.
    EXPECT_DOUBLE_EQ(Row(0).speed, 4);
    EXPECT_DOUBLE_EQ(Row(1).speed, 1);
    EXPECT_DOUBLE_EQ(Row(0).speedMin, 1);
    EXPECT_DOUBLE_EQ(Row(0).speedMax, 100);
    EXPECT_FALSE(model.Shown().writeSpeedEnabled);

    // Steps that cannot be read hide the row's speed; more than seven positions show seven.
    unreadableSteps = {3};
    extraPositions = 4;
    model.FillObjectiveTable();
    EXPECT_FALSE(Row(2).speedVisible);
    EXPECT_TRUE(Row(1).speedVisible);
    for (int r = 0; r < 7; ++r)
        EXPECT_TRUE(Row(r).visible) << r;
    EXPECT_TRUE(model.Shown().overflow);
}

TEST_F(ObjectiveControlModelTest, ChoosingInOneListSelectsTheTwinAndTheFavouritesSpeed) {
    model.Load();
    model.PickName(0, 3); // "Oil 63x" on position 1
    EXPECT_EQ(Row(0).idIndex, 3);
    EXPECT_EQ(Row(0).ids[3], "OBJ-C63");
    EXPECT_DOUBLE_EQ(Row(0).speed, 7);
    EXPECT_TRUE(model.Shown().writeSpeedEnabled);
    model.PickId(0, 0); // the mounted one again: the position's stored steps
    EXPECT_EQ(Row(0).nameIndex, 0);
    EXPECT_DOUBLE_EQ(Row(0).speed, 4);
}

TEST_F(ObjectiveControlModelTest, WriteStoresEverySpeedAndMountsOnlyChangedPositions) {
    model.Load();
    model.SlideSpeed(2, 11.6);
    model.WriteSpeed();
    EXPECT_EQ(CallsOf("bSetFocusStepsByPosition"),
              (std::vector<std::string>{
                  "OBJREV:bSetFocusStepsByPosition 1 4", "OBJREV:bSetFocusStepsByPosition 2 1",
                  "OBJREV:bSetFocusStepsByPosition 3 12", "OBJREV:bSetFocusStepsByPosition 4 2",
                  "OBJREV:bSetFocusStepsByPosition 5 2"}));
    EXPECT_TRUE(CallsOf("bSetOnPosition").empty());
    for (const ParfocalPositionRecord& record : model.Records())
        EXPECT_FALSE(record.ObjectiveReplaced);
    EXPECT_EQ(Sequence({"SuspendUpdate", "ResumeUpdate", "bReboot"}),
              (std::vector<std::string>{"SuspendUpdate", "ResumeUpdate", "bReboot"}));
    EXPECT_FALSE(model.Shown().writeSpeedEnabled);

    // Another favourite on 4: mounted after the reboot, the table shows it, the mark is set.
    model.PickId(3, 2); // "OBJ-B20"
    model.WriteSpeed();
    EXPECT_EQ(CallsOf("bSetOnPosition"),
              std::vector<std::string>{"favourite OBJ-B20:bSetOnPosition 4"});
    EXPECT_EQ(mounted[3], "OBJ-B20");
    EXPECT_EQ(Row(3).ids[0], "OBJ-B20");
    EXPECT_TRUE(model.Records()[3].ObjectiveReplaced);
    EXPECT_TRUE(ui.shown.empty());

    // A mount that fails is reported; the update is resumed all the same.
    failingMounts = {2};
    log->clear();
    model.PickId(1, 3); // "OBJ-C63" on 2
    model.WriteSpeed();
    EXPECT_EQ(ui.shown,
              std::vector<std::string>{
                  "error: Objective not mounted on position 2|The position keeps its objective."});
    EXPECT_EQ(mounted[1], "OBJ-B20");
    EXPECT_FALSE(model.Records()[1].ObjectiveReplaced);
    EXPECT_EQ(suspendDepth, 0);
}

TEST_F(ObjectiveControlModelTest, TheUpdateIsResumedWhenAWriteCallFails) {
    model.Load();
    revolver->failing.insert("bSetFocusStepsByPosition");
    model.WriteSpeed();
    EXPECT_EQ(Sequence({"SuspendUpdate", "ResumeUpdate"}),
              (std::vector<std::string>{"SuspendUpdate", "ResumeUpdate"}));
    revolver->failing = {"bSetParfocalActivation"};
    model.ClickParfocalActive(true);
    model.WriteParfocal();
    EXPECT_EQ(suspendDepth, 0);
}

TEST_F(ObjectiveControlModelTest, StartRefusesWithoutADryReferenceOrAnythingToAdjust) {
    struct Case {
        std::vector<std::string> mounted;
        std::string message;
    };
    for (const Case& c : std::vector<Case>{
             {{"OBJ-C63", "OBJ-D40", "0"},
              "No dry Objective available. Parfocal adjustment is not possible."},
             {{"OBJ-A10", "OBJ-B20", "OBJ-C63"}, "Parfocal adjustment is not possible."}}) {
        SetMounted(c.mounted);
        model.Load();
        EXPECT_EQ(model.Shown().message, "Continue with Start to begin parfocal correction.");
        model.StartStop();
        EXPECT_EQ(model.Shown().message, c.message);
        EXPECT_EQ(model.Shown().startCaption, "Start");
        EXPECT_FALSE(model.Running());
        EXPECT_TRUE(model.Shown().adjustAllEnabled);
    }
    // Without a parfocal activation only the table mode remains.
    hasParfocalActivation = false;
    model.Load();
    EXPECT_FALSE(model.Shown().modesVisible);
}

TEST_F(ObjectiveControlModelTest, AFullRunMeasuresFromTheReferenceOnAndWritesTheDifferences) {
    // Two dry 20x: the lower position (3) is the reference; 7 positions, so the search wraps.
    SetMounted({"OBJ-A10", "OBJ-C63", "OBJ-B20", "0", "OBJ-B20", "OBJ-D40", "OBJ-A10"});
    corrections = {{1, 55}, {4, 44}};
    model.Load();
    model.ClickAdjustAll(true);
    model.StartStop();
    ASSERT_TRUE(model.Running());
    EXPECT_EQ(model.Shown().startCaption, "Stop");
    EXPECT_TRUE(model.Records()[2].IsReference);
    // Motorised: the revolver is sent to the reference's objective.
    EXPECT_EQ(CallsOf("bSetByPotentialID"),
              std::vector<std::string>{"OBJREV:bSetByPotentialID OBJ-B20"});
    EXPECT_EQ(model.Shown().message,
              "Objective at position 3 will move to the light path. Get in focus with your slide "
              "object. Continue with next step.");
    const std::vector<std::int32_t> targets =
        RunToTheEnd({{1, 130}, {2, 90}, {3, 100}, {5, 100}, {6, 75}, {7, 140}});
    // The empty position 4 takes no part.
    EXPECT_EQ(targets, (std::vector<std::int32_t>{3, 5, 6, 7, 1, 2}));
    EXPECT_EQ(model.Shown().message,
              "Parfocal correction finished. Continue with write to save the new parameters.");
    EXPECT_TRUE(model.Shown().writeParfocalEnabled);
    EXPECT_EQ(model.Shown().startCaption, "Start");

    model.WriteParfocal();
    EXPECT_EQ(corrections, (std::map<std::int32_t, std::int32_t>{
                               {1, 30}, {2, -10}, {3, 0}, {4, 44}, {5, 0}, {6, -25}, {7, 40}}));
    EXPECT_EQ(CallsOf("bSetParfocalActivation"),
              std::vector<std::string>{"OBJREV:bSetParfocalActivation 0"});
    EXPECT_EQ(Sequence({"SuspendUpdate", "bSetParfocalCorrByPosition", "ResumeUpdate"}).front(),
              "SuspendUpdate");
    EXPECT_EQ(suspendDepth, 0);
    EXPECT_FALSE(model.Shown().writeParfocalEnabled);
}

TEST_F(ObjectiveControlModelTest, AManualRevolverWaitsForThePersonAndAStoppedRunKeepsTheRest) {
    kind = 0;
    model.Load();
    // A replaced reference takes every position in.
    model.PickId(1, 2); // "OBJ-A10" on 2, the dry 20x reference's position
    model.WriteSpeed();
    SetMounted({"OBJ-A10", "OBJ-B20", "OBJ-C63", "0", "0"});
    corrections = {{1, 55}, {2, 7}, {3, 66}};
    model.StartStop();
    ASSERT_TRUE(model.Running());
    EXPECT_EQ(model.Target(), 2);
    EXPECT_TRUE(CallsOf("bSetByPotentialID").empty());
    EXPECT_EQ(model.Shown().message,
              "Set objective at position 2 to the light path. Get in focus with your slide object. "
              "Continue with next step.");
    // "Next step" only at the target and at rest.
    position = 1;
    model.Update(true, "OBJREV", 1);
    EXPECT_FALSE(model.Shown().nextEnabled);
    position = 2;
    busy = true;
    model.Update(true, "OBJREV", 1);
    EXPECT_FALSE(model.Shown().nextEnabled);
    busy = false;
    model.Update(true, "OBJREV", 1);
    EXPECT_TRUE(model.Shown().nextEnabled);
    EXPECT_EQ(model.Shown().actualPosition, "2");

    // Measured 2 (the reference) and 3, then stopped: 1 keeps what it had.
    EXPECT_EQ(RunToTheEnd({{2, 500}, {3, 480}}, 2), (std::vector<std::int32_t>{2, 3}));
    EXPECT_EQ(model.Target(), 1);
    model.StartStop();
    EXPECT_FALSE(model.Running());
    model.ClickParfocalActive(true);
    model.WriteParfocal();
    EXPECT_EQ(corrections, (std::map<std::int32_t, std::int32_t>{{1, 55}, {2, 0}, {3, -20}}));
    EXPECT_TRUE(parfocalActive);
    for (const ParfocalPositionRecord& record : model.Records())
        EXPECT_FALSE(record.ObjectiveReplaced);
}

} // namespace
} // namespace kyr710
