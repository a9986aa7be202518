// The objective windows on the real servers, offscreen: a user objective added in "New
// Objective", made a favourite in "Favourite Objectives" and put on position 2 in "Objective
// Control" is what mavik's revolver has there after its reboot and what the configuration
// database holds; removing it gives the position back to the empty-position objective. Writes
// the database refuses (a trigger stands in for a file that turned read-only) leave no half
// entry and no half position row. A focus speed written for a position outlives mavik.
#include <user-interface/configuration/ui/favourite_objectives.h>
#include <user-interface/configuration/ui/new_objective.h>
#include <user-interface/configuration/ui/objective_control_form.h>

#include <user-interface/program_shell.h>
#include <user-interface/shell/ui/expert_main_frm.h>
#include <user-interface/tests/program_process_fixture.h>

#include <hardware-control/interface/hardware_interface.h>
#include <hardware-control/interface/mavik_interface.h>
#include <hardware-control/interface/objective_revolver_interface.h>
#include <hardware-control/interface/potential_objective_interface.h>

#include <platform/automation/dispatch_client.h>
#include <platform/database/database.h>
#include <platform/testing/qt_wait_until.h>
#include <platform/ui/noninteractive.h>
#include <platform/ui/pack_slider.h>

#include <gtest/gtest.h>

#include <QSlider>
#include <QTest>

#include <cmath>

namespace kyr710 {
namespace {

using platform::testing::WaitProcessingEvents;

// The SQL texts in the tests spell this id out as 'USER-25', so a change here has to be made in
// those queries too.
constexpr const char* kUserId = "USER-25";
// Once the objective is mounted, this name is also what the position's row holds as [ID
// Available]; the id goes into [ID Potential].
constexpr const char* kUserName = "Test 25x/0.80 W";

// The helpers look at one objective from three sides: the widgets a person uses, mavik's
// automation objects, and the rows in the database file. A test that changes something through the
// widgets can so check that the other two agree.
class ObjectiveWindowsProcessTest : public test_support::ProgramProcessFixture {
protected:
    void SetUp() override {
        ProgramProcessFixture::SetUp();
        // A failed ASSERT in the base SetUp leaves just that function, so without this check the
        // expert window would be opened on a program that never started.
        if (HasFatalFailure())
            return;
        ASSERT_NE(OpenExpertWindow(), nullptr);
        // Boxes that came up during the start are dropped here, so that Boxes() holds what the
        // test itself caused.
        platform::clearDialogLog();
    }
    // Works through the expert window that SetUp opened, and expects the form to be loaded when
    // the click returns, without waiting.
    ObjectiveControlForm& OpenObjectiveControl() {
        ExpertMainFrm* expert = m_shell->forms.expertMainFrm.ifLoaded();
        QTest::mouseClick(expert->Control("CmdObjective"), Qt::LeftButton);
        ObjectiveControlForm* form = m_shell->programForms.objectiveControlForm.ifLoaded();
        EXPECT_NE(form, nullptr);
        return *form;
    }
    // The rows of a query on the configuration database as mavik wrote it, as texts.
    std::vector<std::vector<std::string>> Rows(const std::string& sql) {
        std::vector<std::vector<std::string>> rows;
        // Opened anew for each query, so the answer is what the file holds at that moment. A
        // failed open or a refused query gives the same empty list as a query without matches.
        auto database =
            platform::Database::open(m_sandbox.offlineDatabase(), platform::OpenMode::ReadOnly);
        if (!database)
            return rows;
        auto read = database->query(sql);
        if (!read)
            return rows;
        for (const auto& row : *read) {
            std::vector<std::string> texts;
            for (const auto& value : row)
                texts.push_back(value.toText().valueOr(""));
            rows.push_back(texts);
        }
        return rows;
    }
    // The ASSERTs end this helper and mark the test as failed, but the test body itself runs on
    // after the call.
    void Execute(const std::string& sql) {
        auto database =
            platform::Database::open(m_sandbox.offlineDatabase(), platform::OpenMode::ReadWrite);
        ASSERT_TRUE(database);
        ASSERT_TRUE(database->execute(sql));
    }
    // Walks down from the hardware objects at each call and keeps nothing, so a caller that polls
    // across the revolver's reboot asks for the current object again each time.
    Object Revolver() { return Revolver(m_shell->state.hardwareObjects); }
    // Takes the hardware objects as an argument so that the restart test can ask a second mavik,
    // which does not belong to m_shell.
    static Object Revolver(const Object& hardware) {
        const Object revolvers =
            platform::callByName(hardware, "pObjectiveRevolvers")->toDispatch().valueOr(nullptr);
        return platform::callByName(revolvers, "pItem", platform::Variant("OBJREV"))
            ->toDispatch()
            .valueOr(nullptr);
    }
    // Positions count from 1 here, while the control arrays of the window count from 0: position 2
    // is CmbIDPotential[1]. An empty string means that no objective or no id was answered; the
    // empty position has an id of its own, "0".
    std::string MountedId(std::int32_t position) {
        const Object mounted =
            platform::call<mavik::IObjRev::pObjectiveByPosition>(Revolver(), position)
                .valueOr(nullptr);
        return mounted ? platform::call<mavik::IObjective::strIDPotential>(mounted).valueOr("")
                       : std::string();
    }
    // A count that cannot be read gives -1, which no catalogue can have, so it is not mistaken for
    // an empty one.
    std::int32_t CatalogueCount() {
        const Object catalogue =
            platform::callByName(m_shell->state.hardwareObjects, "pPotentialObjectives")
                ->toDispatch()
                .valueOr(nullptr);
        return platform::callByName(catalogue, "lCount")->toI4().valueOr(-1);
    }
    // Types into a field as a person does: click, select all, type.
    static void TypeInto(QLineEdit* field, const char* text) {
        QWidget* window = field->window();
        // Several windows are open at once in these tests, and a field gets the keyboard focus
        // only in the active one.
        if (!window->isActiveWindow()) {
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        }
        // The click also takes the focus from the field typed in before, which is what sets off
        // that field's check on leaving.
        QTest::mouseClick(field, Qt::LeftButton);
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    // Walks a list with the arrow keys to the entry `text`; false when it is not there.
    static bool ChooseByKeys(platform::ComboBox* list, const std::string& text) {
        list->setFocus();
        // The text is compared before each key, and the last key's result by the return below.
        // With three entries and none chosen, Home and two Downs reach entries 0, 1 and 2,
        // compared at k = 1, 2 and 3. From an entry already chosen the walk sends Down alone, so
        // it does not go back to entries above.
        for (int k = 0; k <= list->listCount(); ++k) {
            if (list->text().toStdString() == text)
                return true;
            QTest::keyClick(list, k == 0 && list->listIndex() < 0 ? Qt::Key_Home : Qt::Key_Down);
        }
        return list->text().toStdString() == text;
    }
    // Reads the entries without moving the selection, so it can be polled while a list is being
    // refilled.
    static bool Lists(const platform::ComboBox* list, const std::string& text) {
        for (int k = 0; k < list->listCount(); ++k)
            if (list->list(k).toStdString() == text)
                return true;
        return false;
    }
    // Reading does not empty the log: the result covers all boxes since SetUp, not those since the
    // last look.
    std::vector<std::string> Boxes() const {
        std::vector<std::string> texts;
        for (const platform::DialogLogEntry& entry : platform::dialogLog())
            texts.push_back(entry.text);
        return texts;
    }
    void FillNewObjective(NewObjective& entries) {
        TypeInto(entries.TbId, kUserId);
        TypeInto(entries.TbName, kUserName);
        TypeInto(entries.TbMagnification, "25");
        TypeInto(entries.TbAperture, "0.8");
        TypeInto(entries.TbRefraction, "1.33");
        TypeInto(entries.TbWorkingDistance, "0.5");
    }
};

// The three windows stay open together, and each step needs the one before: the catalogue entry
// must exist before it can be a favourite, and be a favourite before it goes onto a position. The
// waits between them let the windows follow mavik's changes.
TEST_F(ObjectiveWindowsProcessTest, AUserObjectiveGoesFromTheCatalogueOntoPositionTwoAndBack) {
    ObjectiveControlForm& control = OpenObjectiveControl();
    ASSERT_TRUE(control.isVisible());
    EXPECT_EQ(control.windowTitle(), "Objective Control");
    // The offline turret has five positions.
    EXPECT_TRUE(control.FrmObjective[4]->isVisibleTo(&control));
    EXPECT_FALSE(control.FrmObjective[5]->isVisibleTo(&control));
    // Position 2 starts with another objective, so the id found there later can only come from
    // this test's write.
    EXPECT_EQ(control.CmbIDPotential[1]->text().toStdString(), "OBJ-0020-050");

    QTest::mouseClick(control.BEditList, Qt::LeftButton);
    FavouriteObjectives* favourites = m_shell->programForms.favouriteObjectives.ifLoaded();
    ASSERT_NE(favourites, nullptr);
    ASSERT_TRUE(favourites->isVisible());
    // The empty position is never listed.
    for (int k = 0; k < favourites->FavouriteList->listCount(); ++k)
        EXPECT_NE(favourites->FavouriteList->list(k).toStdString(), "no objective");
    EXPECT_FALSE(Lists(favourites->Potential, "0"));

    QTest::mouseClick(favourites->BAddNew, Qt::LeftButton);
    NewObjective* entries = m_shell->programForms.newObjective.ifLoaded();
    ASSERT_NE(entries, nullptr);
    ASSERT_TRUE(entries->isVisible());
    // Only user entries are listed: the offline catalogue has none.
    EXPECT_EQ(entries->LvObjective->topLevelItemCount(), 0);
    FillNewObjective(*entries);
    // Leaving the field bounds it.
    TypeInto(entries->TbAperture, "0.05");
    // Clicking another field makes the aperture lose the focus: 0.05 lies below the lower bound
    // and becomes 0.1. The 0.8 is then typed again, because the database is expected to hold that
    // value further down.
    QTest::mouseClick(entries->TbRefraction, Qt::LeftButton);
    EXPECT_EQ(entries->TbAperture->text().toStdString(), "0.1");
    TypeInto(entries->TbAperture, "0.8");
    QTest::mouseClick(entries->TbRefraction, Qt::LeftButton);
    ASSERT_TRUE(entries->CmdApply->isEnabled());
    QTest::mouseClick(entries->CmdApply, Qt::LeftButton);
    // gtest evaluates the streamed part only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(Boxes().empty()) << Boxes().front();
    ASSERT_TRUE(
        WaitProcessingEvents([&] { return entries->LvObjective->topLevelItemCount() == 1; }));
    EXPECT_EQ(entries->LvObjective->topLevelItem(0)->text(1).toStdString(), kUserId);

    // The favourites' catalogue lists follow the catalogue's reread.
    ASSERT_TRUE(WaitProcessingEvents([&] { return Lists(favourites->Potential, kUserId); }));
    ASSERT_TRUE(ChooseByKeys(favourites->Potential, kUserId));
    EXPECT_EQ(favourites->ObName->text().toStdString(), kUserName);
    ASSERT_TRUE(favourites->CmdApply->isEnabled());
    QTest::mouseClick(favourites->CmdApply, Qt::LeftButton);
    ASSERT_TRUE(WaitProcessingEvents([&] {
        for (int k = 0; k < favourites->FavouriteList->listCount(); ++k)
            if (favourites->FavouriteList->list(k).toStdString() == kUserName)
                return true;
        return false;
    }));

    // Onto position 2 in the control window, which the revolver's reboot refilled.
    ASSERT_TRUE(WaitProcessingEvents([&] { return Lists(control.CmbIDPotential[1], kUserId); }));
    // ChooseByKeys sets the focus but, unlike TypeInto, does not activate the window, and the two
    // windows opened later lie in front.
    control.activateWindow();
    ASSERT_TRUE(ChooseByKeys(control.CmbIDPotential[1], kUserId));
    EXPECT_EQ(control.CmbObjective[1]->text().toStdString(), kUserName);
    ASSERT_TRUE(control.BWriteSpeed->isEnabled());
    // This button writes the objective chosen for the position as well as the speeds.
    QTest::mouseClick(control.BWriteSpeed, Qt::LeftButton);
    EXPECT_TRUE(Boxes().empty()) << Boxes().front();
    ASSERT_TRUE(WaitProcessingEvents([&] { return MountedId(2) == kUserId; }));
    EXPECT_TRUE(control.Model().Records()[1].ObjectiveReplaced);

    // What the database holds.
    EXPECT_EQ(
        Rows("SELECT [Summary], [Magnification], [Numerical Aperture], [Immersion Medium "
             "Refractive Index], [Free Working Distance], [Customer Added] FROM [Potential "
             "Objective Lenses] WHERE [ID Potential] = 'USER-25';"),
        (std::vector<std::vector<std::string>>{{kUserName, "25", "0.8", "1.33", "0.5", "True"}}));
    EXPECT_EQ(Rows("SELECT [ID Potential] FROM [Favourite Objective Lenses] WHERE [ID Potential] "
                   "= 'USER-25';")
                  .size(),
              1u);
    // The position's row has its own magnification and aperture beside the objective's id, so
    // mounting has to change several columns together.
    EXPECT_EQ(Rows("SELECT [ID Available], [ID Potential], [Magnification], [Numerical Aperture] "
                   "FROM [Available Objective Lenses] WHERE [Revolver Position] = 2;"),
              (std::vector<std::vector<std::string>>{{kUserName, kUserId, "25", "0.8"}}));

    // Removed in "New Objective": position 2 holds the empty position again.
    QTreeWidgetItem* item = entries->LvObjective->topLevelItem(0);
    // A tree widget takes its mouse events on the viewport, and visualItemRect answers in the
    // viewport's coordinates.
    QTest::mouseClick(entries->LvObjective->viewport(), Qt::LeftButton, {},
                      entries->LvObjective->visualItemRect(item).center());
    ASSERT_TRUE(entries->CmdRemove->isEnabled());
    QTest::mouseClick(entries->CmdRemove, Qt::LeftButton);
    // The queries below do not wait, so they must come after mavik shows the removal. The
    // position's row stays and changes to id "0"; the catalogue and favourite rows go.
    ASSERT_TRUE(WaitProcessingEvents([&] { return MountedId(2) == "0"; }));
    EXPECT_EQ(Rows("SELECT [ID Potential] FROM [Available Objective Lenses] WHERE [Revolver "
                   "Position] = 2;"),
              (std::vector<std::vector<std::string>>{{"0"}}));
    EXPECT_TRUE(Rows("SELECT * FROM [Potential Objective Lenses] WHERE [ID Potential] = "
                     "'USER-25';")
                    .empty());
    EXPECT_TRUE(Rows("SELECT * FROM [Favourite Objective Lenses] WHERE [ID Potential] = "
                     "'USER-25';")
                    .empty());
    EXPECT_TRUE(
        WaitProcessingEvents([&] { return entries->LvObjective->topLevelItemCount() == 0; }));
}

// The offline stand would forget a focus speed when mavik ends: one a person gives position 2
// with the slider's keys and Write is the stand's again in the next mavik.
TEST_F(ObjectiveWindowsProcessTest, AFocusSpeedWrittenForAPositionIsTheStandsAfterARestart) {
    ObjectiveControlForm& control = OpenObjectiveControl();
    platform::PackSlider* slider = control.SlSpeed[1];
    ASSERT_TRUE(slider->isVisible());
    EXPECT_EQ(slider->value(), 128); // the stand's default
    auto* track = slider->findChild<QSlider*>();
    ASSERT_NE(track, nullptr);
    control.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&control));
    // The keys are handled by the QSlider inside the PackSlider, so the focus goes to that child.
    // Two page steps and one single step make 11 together: 128 becomes 139.
    track->setFocus();
    QTest::keyClick(track, Qt::Key_PageUp);
    QTest::keyClick(track, Qt::Key_PageUp);
    QTest::keyClick(track, Qt::Key_Right);
    const std::int32_t speed = static_cast<std::int32_t>(std::lround(slider->value()));
    ASSERT_EQ(speed, 139);
    EXPECT_EQ(control.LbSteps[1]->text().toStdString(), "Steps 139");
    ASSERT_TRUE(control.BWriteSpeed->isEnabled());
    QTest::mouseClick(control.BWriteSpeed, Qt::LeftButton);
    EXPECT_TRUE(Boxes().empty()) << Boxes().front();
    EXPECT_EQ(Rows("SELECT [Focus Speed] FROM [Available Objective Lenses] WHERE [Revolver "
                   "Position] = 2;"),
              (std::vector<std::vector<std::string>>{{"139"}}));

    // The program ends, and mavik is started and booted again.
    TearDown();
    // m_shell's objects belong to the ended program, so everything below starts from the new
    // document. gtest calls TearDown once more after the body, so the fixture's TearDown runs
    // twice in this test.
    const Object document = startBootedServer(MAVIK_PROGRAM);
    ASSERT_TRUE(document);
    const Object hardware =
        platform::call<mavik::IMavik::pHardwareObjects>(document).valueOr(nullptr);
    const Object revolver = Revolver(hardware);
    ASSERT_TRUE(revolver);
    // The steps come back through the by-reference argument, and the answer 1 reports success. The
    // start value 0 and the fallback -1 both differ from the speeds expected below.
    const auto stepsAt = [&](std::int32_t position) {
        platform::Variant steps(std::int32_t{0});
        EXPECT_EQ(platform::call<mavik::IObjRev::bGetFocusStepsByPosition>(
                      revolver, position, platform::Variant::byRef(steps))
                      .valueOr(0),
                  1);
        return steps.toI4().valueOr(-1);
    };
    EXPECT_EQ(stepsAt(2), 139);
    EXPECT_EQ(stepsAt(1), 128); // Write kept the others as they were
}

TEST_F(ObjectiveWindowsProcessTest, WritesTheDatabaseRefusesLeaveNoHalfEntryAndNoHalfRow) {
    m_shell->programForms.ShowFormNormal(EventForm::NewObjective);
    NewObjective* entries = m_shell->programForms.newObjective.ifLoaded();
    ASSERT_NE(entries, nullptr);
    // Two counts, because the entry could be left over in mavik's catalogue or in the table,
    // independently of each other.
    const std::int32_t countBefore = CatalogueCount();
    const std::size_t rowsBefore = Rows("SELECT * FROM [Potential Objective Lenses];").size();
    // The added row takes no name.
    Execute("CREATE TRIGGER refuse_catalogue BEFORE UPDATE ON [Potential Objective Lenses] WHEN "
            "NEW.[Summary] IS NOT OLD.[Summary] BEGIN SELECT RAISE(ABORT, 'read-only'); END;");
    // The trigger refuses updates of the name but not the insert, so the new row gets in first and
    // has to be taken out again when its name is refused.
    FillNewObjective(*entries);
    QTest::mouseClick(entries->CmdApply, Qt::LeftButton);
    EXPECT_EQ(Boxes(), std::vector<std::string>{
                           "Objective not stored: Objective Name\nNothing was changed."});
    EXPECT_EQ(CatalogueCount(), countBefore);
    EXPECT_EQ(Rows("SELECT * FROM [Potential Objective Lenses];").size(), rowsBefore);

    // A favourite put on a position whose row cannot be changed in full: nothing changes.
    const auto rowTwo = [&] {
        return Rows("SELECT * FROM [Available Objective Lenses] WHERE [Revolver Position] = 2;");
    };
    const auto before = rowTwo();
    // The trigger is part of the database file and so holds for mavik's connection too. It stops
    // just a change of the aperture: other columns written by earlier statements would stay unless
    // mavik takes them back. IS NOT also counts a change from or to NULL.
    Execute("CREATE TRIGGER refuse_aperture BEFORE UPDATE ON [Available Objective Lenses] WHEN "
            "NEW.[Numerical Aperture] IS NOT OLD.[Numerical Aperture] BEGIN SELECT RAISE(ABORT, "
            "'read-only'); END;");
    // The trigger fires only if this favourite's aperture differs from the one now on position 2.
    const Object favourite =
        platform::call<mavik::IObjRev::pSoldObjectiveByIndex>(Revolver(), 1).valueOr(nullptr);
    ASSERT_TRUE(favourite);
    // 0 is mavik's refusal; -1 would mean that the call itself failed, which does not pass as a
    // refusal.
    EXPECT_EQ(platform::call<mavik::ISalesObjectivOle::bSetOnPosition>(favourite, 2).valueOr(-1),
              0);
    EXPECT_EQ(rowTwo(), before);
}

} // namespace
} // namespace kyr710
