// The objective revolver and fine z-drive panels without their windows, on fake devices: the four
// lists that name the same places and what choosing in them sends, the events and the tick; the
// fine z-drive's negated target, its range, the sectioning sequence and its own pending command.
// The form clears the ready flag around Choose and Update; the tests do the same.
#include <user-interface/hardware-admin/fine_z_panel_model.h>
#include <user-interface/hardware-admin/objective_revolver_panel_model.h>
#include <user-interface/hardware-admin/tests/admin_fixture.h>

#include <hardware-control/interface/fine_z_interface.h>
#include <hardware-control/interface/objective_revolver_interface.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kyr710 {
namespace {

using test_support::FakeDevice;
using V = platform::Variant;
using Strings = std::vector<std::string>;

// Drives the panel models directly on fake devices and compares two things: the texts and
// selections in Shown(), and the acting calls that reached the shared log. A derived fixture fills
// its fake before a test calls Choose, because the panel takes its lists, limits and values from
// the device there. Choose and Update run with the ready flag clear, so what they select counts as
// the form's own doing; methods called straight on the panel run with the flag set and count as a
// person's action. Tests clear the log before an action so that the comparison holds just what
// that action sent.
class PanelTest : public test_support::AdminFixture {
protected:
    PanelTest() { shared.adminPanelReady = true; }
    template <class Panel>
    void Choose(Panel& panel, const platform::ComPtr<FakeDevice>& device) {
        // The guard lives to the end of the function, so it covers the whole Choose. Without it
        // the selections made while the lists fill would be sent to the device as if a person had
        // picked them.
        const FlagCleared refreshing(shared.adminPanelReady);
        panel.Choose({Object(device), device->name()});
    }
    template <class Panel>
    void Update(Panel& panel, std::int32_t subCode, const V& value) {
        const FlagCleared refreshing(shared.adminPanelReady);
        panel.Update(subCode, value);
    }
    // The acting calls on `device`, with their arguments: "bSetByPosition(2)".
    Strings Commands(const std::string& device) const {
        Strings commands;
        for (const test_support::FakeCall& call : *log) {
            // Reads are left out. The sectioning calls, SetPriorityPosition and Leveling are named
            // beside IsWrite so that they too appear in the result, in the order they were logged.
            if (call.object != device ||
                !(test_support::IsWrite(call) || call.member.starts_with("bZSect") ||
                  call.member == "SetPriorityPosition" || call.member == "Leveling"))
                continue;
            std::string text = call.member;
            // A property put carries its value as the last argument, so it reads "dPosition=12.5",
            // while a method reads "bZSectStart(0,10,50)". A value that has no text form shows as
            // "?".
            if (call.kind == platform::InvokeKind::PropertyPut) {
                text += "=" + call.args.back().toString().valueOr("?");
            } else {
                text += "(";
                // An argument passed by reference shows the value it points at. The comma goes
                // before each argument but the first, so an empty list gives "bReboot()".
                for (std::size_t i = 0; i < call.args.size(); ++i)
                    text += (i ? "," : "") + call.args[i].deref().toString().valueOr("?");
                text += ")";
            }
            commands.push_back(text);
        }
        return commands;
    }
};

// ---- objective revolver ------------------------------------------------------------------

class ObjectiveRevolverPanelTest : public PanelTest {
protected:
    // Six places, the revolver at 3; magnifications 5, 10, 20, 40, 63, 100.
    ObjectiveRevolverPanelTest() {
        revolver->values["lPositionCount"] = V(std::int32_t{6});
        revolver->values["lKind"] = V(std::int32_t{2});
        revolver->values["bUseLoadPosition"] = V(std::int16_t{0});
        revolver->values["bIsBusy"] = V(std::int16_t{0});
        revolver->values["lGetPosition"] = V(std::int32_t{3});
        const double magnifications[] = {5, 10, 20, 40, 63, 100};
        // The properties follow from the index: i = 2 gives "Lens 3" at place 3 with magnification
        // 20, ID P-102, aperture 0.1 * 3 = 0.3 and working distance 2.0 - 0.5 = 1.5. The tests
        // rely on these numbers.
        for (std::int32_t i = 0; i < 6; ++i) {
            auto objective = platform::makeCom<FakeDevice>(log, "Lens " + std::to_string(i + 1),
                                                           mavik::IObjective::kRows);
            objective->values["lPosition"] = V(i + 1);
            objective->values["dMagnification"] = V(magnifications[i]);
            objective->values["strIDPotential"] = V("P-" + std::to_string(100 + i));
            objective->values["dAperture"] = V(0.1 * (i + 1));
            objective->values["dFreeWorkingDistance"] = V(2.0 - 0.25 * i);
            objective->values["dImmersionRefraction"] = V(1.0);
            objective->values["strSummary"] = V("summary " + std::to_string(i + 1));
            objectives.push_back(objective);
        }
        // Places count from 1 and the vector from 0, so place 3 reads objectives[2]. Place 0 and
        // places above 6 answer with a null object. The vector is read at the time of the call, so
        // a test can empty a place after the fixture is built.
        revolver->handlers["pObjectiveByPosition"] = [this](std::span<V> args) {
            const std::int32_t p = args[0].toI4().valueOr(0);
            return V(
                Object(p >= 1 && p <= 6 ? objectives[static_cast<std::size_t>(p - 1)] : nullptr));
        };
    }
    platform::ComPtr<FakeDevice> revolver =
        platform::makeCom<FakeDevice>(log, "OR1", mavik::kObjRevInterface.rows);
    std::vector<platform::ComPtr<FakeDevice>> objectives;
    ObjectiveRevolverPanelModel panel{shared};
};

TEST_F(ObjectiveRevolverPanelTest, SixPlacesAtThreeListTheirObjectivesAndShowTheThirdsDetails) {
    Choose(panel, revolver);
    const auto& d = panel.Shown();
    EXPECT_EQ(d.names.size(), 6U);
    EXPECT_EQ(d.magnifications, (Strings{"5", "10", "20", "40", "63", "100"}));
    EXPECT_EQ(d.positions[5], "6");
    EXPECT_EQ(d.potentials[0], "P-100");
    // The lists count from 0, so place 3 is index 2 in the four of them.
    for (int index : {d.nameIndex, d.positionIndex, d.magnificationIndex, d.potentialIndex})
        EXPECT_EQ(index, 2);
    // 0.1 * 3 is slightly more than 0.3 in binary, so this also holds the panel to rounding the
    // aperture for display.
    EXPECT_EQ(d.aperture, "0.3");
    EXPECT_EQ(d.freeWorkingDistance, "1.5");
    EXPECT_EQ(d.description, "summary 3");
    EXPECT_EQ(d.kind, "motorized");
    EXPECT_EQ(d.positionCount, "6");
    EXPECT_TRUE(d.listsEnabled);
    EXPECT_TRUE(Commands("OR1").empty()) << "a choice of the form sends nothing";
    panel.Timer();
    EXPECT_EQ(panel.Shown().actual, "3");
    EXPECT_EQ(panel.Busy(), BusyState::Ready);
    // The busy state is polled: it changes with a tick and not with the device's property alone,
    // so a Timer call has to follow each change here.
    revolver->values["bIsBusy"] = V(std::int16_t{1});
    panel.Timer();
    EXPECT_EQ(panel.Busy(), BusyState::Busy);
    revolver->values["bIsBusy"] = V(std::int16_t{0});
    panel.Timer();
    EXPECT_EQ(panel.Busy(), BusyState::Ready) << "ready on the first tick after the move";
}

TEST_F(ObjectiveRevolverPanelTest, ACodedRevolverLocksItsListsAndPlaceZeroSelectsNothing) {
    revolver->values["lKind"] = V(std::int32_t{1});
    // Place 0 means that the revolver stands at no place. It maps to index -1, no selection, while
    // the actual place still shows as "0".
    revolver->values["lGetPosition"] = V(std::int32_t{0});
    Choose(panel, revolver);
    const auto& d = panel.Shown();
    EXPECT_FALSE(d.listsEnabled);
    EXPECT_EQ(d.kind, "coded");
    EXPECT_EQ(d.actual, "0");
    for (int index : {d.nameIndex, d.positionIndex, d.magnificationIndex, d.potentialIndex})
        EXPECT_EQ(index, -1);
    EXPECT_TRUE(Commands("OR1").empty());
}

TEST_F(ObjectiveRevolverPanelTest, ChoicesAskTheRevolverEventsFollowAndBootSendsThePresentPlace) {
    Choose(panel, revolver);
    // Choosing reads a great deal from the devices; the log is emptied so that the next comparison
    // starts at the person's choice.
    log->clear();
    // Index 3 is the fourth entry, 40, and the command carries the magnification itself.
    // PickPosition(1) below sends place 2, one more than its index.
    panel.PickMagnification(3);
    EXPECT_EQ(Commands("OR1"), (Strings{"bSetByMagnification(40)"}));
    log->clear();
    panel.PickPosition(1);
    EXPECT_EQ(Commands("OR1"), (Strings{"bSetByPosition(2)"}));
    EXPECT_EQ(panel.Shown().description, "summary 2");
    log->clear();
    // Sub-code 1 brings the new place in its value. The fixture still has lGetPosition at 3, so
    // index 3 can come just from the event's 4.
    Update(panel, 1, V(std::int32_t{4}));
    for (int index : {panel.Shown().nameIndex, panel.Shown().positionIndex,
                      panel.Shown().magnificationIndex, panel.Shown().potentialIndex})
        EXPECT_EQ(index, 3);
    EXPECT_EQ(panel.Shown().description, "summary 4");
    EXPECT_TRUE(Commands("OR1").empty()) << "an event's selections send nothing";
    objectives[4]->values["strSummary"] = V(std::string("replaced"));
    Update(panel, 2, V(std::int32_t{0}));
    EXPECT_EQ(panel.Shown().names.size(), 6U) << "rebuilt";

    revolver->values["lGetPosition"] = V(std::int32_t{2});
    log->clear();
    // Boot runs with the ready flag set, so restoring the four selections sends four commands
    // after the reboot. Place 2 is index 1, which gives Lens 2, place 2, magnification 10 and
    // P-101, in that order.
    panel.Boot();
    EXPECT_EQ(Commands("OR1"),
              (Strings{"bReboot()", "bSetByObjectiveID(Lens 2)", "bSetByPosition(2)",
                       "bSetByMagnification(10)", "bSetByPotentialID(P-101)"}));
    revolver->values["lGetPosition"] = V(std::int32_t{0});
    log->clear();
    panel.Boot();
    EXPECT_EQ(Commands("OR1"), (Strings{"bReboot()", "bSetByObjectiveID(Lens 1)"}))
        << "at place 0 the first entry's objective first, then nothing is selected";
}

TEST_F(ObjectiveRevolverPanelTest, APlaceWithoutAnObjectiveIsListedEmpty) {
    // The place has to be emptied before Choose, which builds the lists. The handler then returns
    // a null object for place 2, and the entry stays in the lists so that index and place keep in
    // step.
    objectives[1] = nullptr;
    Choose(panel, revolver);
    EXPECT_EQ(panel.Shown().names[1], ObjectiveRevolverPanelModel::kEmptyPlace);
    EXPECT_EQ(panel.Shown().magnifications[1], ObjectiveRevolverPanelModel::kEmptyPlace);
    log->clear();
    panel.PickName(1);
    EXPECT_TRUE(Commands("OR1").empty()) << "an empty place asks for nothing";
}

// ---- fine z-drive ------------------------------------------------------------------------

class FineZPanelTest : public PanelTest {
protected:
    FineZPanelTest() {
        drive->values["dPosition"] = V(12.5);
        drive->values["dMinPosition"] = V(-100.0);
        drive->values["dMaxPosition"] = V(100.0);
        drive->values["dCalibrate"] = V(1.25);
        drive->values["dMinCalibrate"] = V(0.5);
        drive->values["dMaxCalibrate"] = V(2.0);
        drive->values["bIsManuellCalibratable"] = V(std::int16_t{1});
        drive->values["bIsBusy"] = V(std::int16_t{0});
        // The value 1 is the drive's consent to a sectioning call; a test sets bZSectStart to 0 to
        // have the start refused.
        drive->values["bZSectStart"] = V(std::int16_t{1});
        drive->values["bZSectStep"] = V(std::int16_t{1});
        drive->values["bZSectFinish"] = V(std::int16_t{1});
        drive->handlers["dZdrStep"] = [](std::span<V>) { return V(0.05); };
    }
    platform::ComPtr<FakeDevice> drive =
        platform::makeCom<FakeDevice>(log, "ZDR", mavik::kFineZInterface.rows);
    // The panel asks for the time through the lambda, so a test lets time pass by adding to this
    // member, without waiting. It is declared before the panel and so has its value before the
    // panel is built.
    std::chrono::steady_clock::time_point now{};
    FineZPanelModel panel{shared, [this] { return now; }};
};

TEST_F(FineZPanelTest, TheTargetIsHeldNegatedAndGotoWritesIt) {
    Choose(panel, drive);
    EXPECT_EQ(panel.Shown().actualPosition, "12.50000");
    EXPECT_EQ(panel.Shown().step, "0.05000");
    EXPECT_EQ(panel.Shown().actualCaliber, "1.250");
    // The slider holds the target with its sign turned: the position 12.5 becomes -12.5 here, and
    // Goto turns it back and writes 12.5.
    panel.GetActual();
    EXPECT_EQ(panel.Shown().position.value, -12.5);
    panel.Goto();
    EXPECT_EQ(panel.Shown().targetPosition, "12.50000");
    EXPECT_EQ(Commands("ZDR"), (Strings{"dPosition=12.5"}));
    log->clear();
    // No position event has arrived and the clock has not moved, so the first move still counts as
    // pending; the panel beeps and writes nothing.
    panel.Goto();
    EXPECT_TRUE(Commands("ZDR").empty()) << "a second Goto while the first is pending";
    EXPECT_EQ(ui.shown, (Strings{"beep"}));
    // Sub-code 1 reports a position and ends the wait. The Goto that follows starts a new one,
    // which is the wait that the clock then runs out.
    Update(panel, 1, V(12.5));
    ui.shown.clear();
    panel.Goto();
    EXPECT_EQ(Commands("ZDR"), (Strings{"dPosition=12.5"})) << "the position event ended the wait";
    now += FineZPanelModel::kPendingTimeout + std::chrono::seconds(1);
    log->clear();
    panel.Goto();
    EXPECT_EQ(Commands("ZDR"), (Strings{"dPosition=12.5"})) << "so did ten seconds";
}

TEST_F(FineZPanelTest, ASliderOutsideTheRangeIsPulledBackAndATargetOutsideIsRefused) {
    Choose(panel, drive);
    // 250 lies beyond the drive's limit of 100. The slider is put back when the next event
    // refreshes the panel, here sub-code 7, and ends at 100.
    panel.MovePositionSlider(250);
    Update(panel, 7, V(0));
    EXPECT_EQ(panel.Shown().position.value, 100) << "pulled to the nearer limit";
    // A slider value of 100 stands for the target -100, which lies below the new minimum of -50.
    // No event announces the new limits, so Goto has to read them from the drive itself to refuse
    // the move.
    drive->values["dMinPosition"] = V(-50.0);
    drive->values["dMaxPosition"] = V(50.0);
    log->clear();
    panel.Goto(); // the slider still says -100: 100 is beyond the new range
    EXPECT_TRUE(Commands("ZDR").empty());
    // ASSERT stops the test here if an entry is lacking, since the next line reads index 1.
    ASSERT_EQ(ui.shown.size(), 2U);
    EXPECT_EQ(ui.shown[1],
              "error: The fine z-drive was not moved.|Give a position from -50.00000 to 50.00000.");
}

TEST_F(FineZPanelTest, SectioningStartsWithTheSlidersAndARefusedStartEndsAtOnce) {
    Choose(panel, drive);
    EXPECT_EQ(panel.Shown().sectionHeight, "50");
    EXPECT_EQ(panel.Shown().sectionStep, "10");
    // The step comes before the height in the call: 10 and then 50, as the panel shows them after
    // a choice.
    panel.StartSection();
    EXPECT_EQ(Commands("ZDR"), (Strings{"bZSectStart(0,10,50)"}));
    EXPECT_TRUE(panel.SectionActive());
    EXPECT_TRUE(panel.Shown().sectionControlsEnabled);
    EXPECT_FALSE(panel.Shown().idleControlsEnabled);
    EXPECT_FALSE(panel.Shown().caliberControlsEnabled) << "no calibration during a sequence";
    EXPECT_EQ(panel.Shown().targetCaliber, "Stage-Pos");
    panel.StepSection();
    panel.EndSection();
    EXPECT_FALSE(panel.SectionActive());
    EXPECT_TRUE(panel.Shown().caliberControlsEnabled);

    // With the start refused the panel sends bZSectFinish at once and gives the idle controls
    // back, so that neither drive nor panel is left inside a sequence.
    drive->values["bZSectStart"] = V(std::int16_t{0});
    log->clear();
    panel.StartSection();
    EXPECT_EQ(Commands("ZDR"), (Strings{"bZSectStart(0,10,50)", "bZSectFinish()"}));
    EXPECT_FALSE(panel.Shown().sectionControlsEnabled);
    EXPECT_TRUE(panel.Shown().idleControlsEnabled);
}

TEST_F(FineZPanelTest, EventsRangeLevelingAndADriveWithoutHandCalibration) {
    Choose(panel, drive);
    Update(panel, 3, V(0));
    // A box is recorded as its kind, its heading, a bar and its text; nothing after the bar means
    // that the text is empty.
    EXPECT_EQ(ui.shown.back(), std::string("info: ") + FineZPanelModel::kRangeExceeded + "|");
    // Sub-code 4 marks leveling as due, and the mark stays until a position event takes it back.
    Update(panel, 4, V(0));
    EXPECT_TRUE(panel.Shown().levelingDue);
    Update(panel, 1, V(3.0));
    EXPECT_FALSE(panel.Shown().levelingDue);
    // The event says 0.75 while the drive still holds 1.25, and the panel shows the drive's value.
    Update(panel, 2, V(0.75));
    EXPECT_EQ(panel.Shown().actualCaliber, "1.250") << "every event refreshes from the drive";

    // Whether the drive can be calibrated by hand is taken over on a choice, so the drive is
    // chosen again after the change.
    drive->values["bIsManuellCalibratable"] = V(std::int16_t{0});
    Choose(panel, drive);
    EXPECT_EQ(panel.Shown().targetCaliber, "Stage-Pos");
    EXPECT_FALSE(panel.Shown().caliberControlsEnabled);
}

TEST_F(FineZPanelTest, ACalibrationValueThatIsNoNumberIsRefused) {
    Choose(panel, drive);
    // NaN compares false with both limits, so a check that merely asks whether the value is below
    // or above the range would let it through. The value 1.5 afterwards lies within 0.5 to 2.0 and
    // is written, so the refusal leaves the panel usable.
    panel.MoveCaliberSlider(NAN);
    log->clear();
    panel.SetCaliber();
    EXPECT_TRUE(Commands("ZDR").empty());
    panel.MoveCaliberSlider(1.5);
    panel.SetCaliber();
    EXPECT_EQ(Commands("ZDR"), (Strings{"dCalibrate=1.5"}));
}

} // namespace
} // namespace kyr710
