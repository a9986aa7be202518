// The hardware administration window offscreen, on a fake hardware tree, driven as a person
// drives it: the tabs in rows with the empty kinds greyed, a click on a tab, the chooser, a drag
// of the servo's slider, the laser's state options, the busy indicator after a tick, and what the
// window draws.
#include <user-interface/hardware-admin/ui/hardware_admin_form.h>

#include <user-interface/hardware-admin/tests/fake_hardware_tree.h>
#include <user-interface/hardware-admin/ui/busy_indicator.h>
#include <user-interface/hardware-admin/ui/filter_set_panel.h>
#include <user-interface/hardware-admin/ui/laser_panel.h>
#include <user-interface/hardware-admin/ui/servo_panel.h>
#include <user-interface/hardware-admin/ui/tab_rows.h>
#include <user-interface/hardware-admin/ui/tests/slider_drag.h>
#include <user-interface/shell/tests/shell_doubles.h>
#include <user-interface/shell/ui/shell_forms.h>

#include <platform/testing/qt_wait_until.h>
#include <platform/ui/forms/form_slot.h>
#include <platform/ui/noninteractive.h>
#include <platform/ui/tests/cut_texts.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace kyr710 {
namespace {

using test_support::DragThumb;
using test_support::FakeDevice;
using V = platform::Variant;
using Strings = std::vector<std::string>;

// Drives the administration window with clicks, keys, drags and device events, and compares its
// controls with the fake devices' values and log. The tree holds one servo, one laser and one
// firmware parameter, so just these three kinds have enabled tabs. A test calls Form(), shows the
// window and goes to a page with ClickTab before it uses that page's panel. Messages arrive in
// ui.shown.
class HardwareAdminFormTest : public testing::Test {
protected:
    HardwareAdminFormTest() {
        platform::setNonInteractive(true);
        state.hardwareObjects = Object(hardware);
        servo = hardware->Item(mavik::kServoInterface, "PH1X");
        // Value and position describe the same place: 1000 of 4000 and 100 of 400 are both a
        // quarter of the range.
        servo->values["lMaxValue"] = V(std::int32_t{4000});
        servo->values["lValue"] = V(std::int32_t{1000});
        servo->values["dMaxPosition"] = V(400.0);
        servo->values["dPosition"] = V(100.0);
        servo->values["strSummary"] = V("Pinhole 1, X");
        laser = hardware->Item(mavik::kLaserInterface, "Argon");
        laser->values["bIsPowerChangeable"] = V(std::int16_t{1});
        // With two lines, Laser_Wavelength[2], the third field, has none and shows kNoLine in the
        // laser test.
        laser->values["lLineCount"] = V(std::int32_t{2});
        laser->values["lState"] = V(std::int32_t{1});
        // The returned device isn't kept; asking for the item is enough to put it in the tree and
        // enable the firmware tab.
        hardware->Item(mavik::kFirmwareParameterInterface, "Wheel Factor 1");
    }
    // Takes down the window, then the forms it refers to, then what Qt has marked for later
    // deletion, all while `state`, `ui` and the fake tree still exist.
    ~HardwareAdminFormTest() override {
        slot.reset();
        forms.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Creates the slot on the first call and not with the fixture, so a test can change the tree
    // beforehand, as the one without hardware does. Later calls use the same slot.
    HardwareAdminForm& Form() {
        if (!slot)
            slot = std::make_unique<platform::FormSlot<HardwareAdminForm>>(
                [this] { return std::make_unique<HardwareAdminForm>(*forms, shared); },
                &state.open.hardwareAdminForm);
        return slot->get();
    }
    void ClickTab(HardwareAdminForm& form, AdminTab tab) {
        // The rows trade places when the current tab changes, so the rectangle is asked for at
        // each click; one kept from before could point at another tab.
        QTest::mouseClick(form.TabRow, Qt::LeftButton, {},
                          form.TabRow->TabRect(TabIndex(tab)).center());
    }

    std::shared_ptr<test_support::FakeCallLog> log = std::make_shared<test_support::FakeCallLog>();
    platform::ComPtr<test_support::FakeHardware> hardware =
        platform::makeCom<test_support::FakeHardware>(log);
    platform::ComPtr<FakeDevice> servo;
    platform::ComPtr<FakeDevice> laser;
    ShellState state;
    test_support::RecordingUi ui;
    // Refers to `state` and `ui`, so it has to stay below them; `forms` and `shared` are built
    // from it in turn.
    InitFunctionsModul functions{state, ui, [](int) {}};
    std::unique_ptr<ShellForms> forms = std::make_unique<ShellForms>(functions, "", [](int) {});
    AdminPanelShared shared{functions.ToolsModule()};
    std::unique_ptr<platform::FormSlot<HardwareAdminForm>> slot;
};

TEST_F(HardwareAdminFormTest, TheWindowOpensOnFirmwareWithTheEmptyKindsGreyedInRowsOfFive) {
    HardwareAdminForm& form = Form();
    ASSERT_TRUE(form.HasHardware());
    form.showForm();
    EXPECT_EQ(form.caption(), "HardwareAdmin");
    EXPECT_TRUE(state.open.hardwareAdminForm);
    EXPECT_EQ(form.SSTab1->count(), 20);
    // Twenty tabs at five per row: (20 + 4) / 5 = 4.
    EXPECT_EQ(form.TabRow->Rows(), 4);
    EXPECT_EQ(form.SSTab1->tab(), TabIndex(AdminTab::Firmware));
    EXPECT_EQ(form.NameCmb->text().toStdString(), "Wheel Factor 1");
    // The current tab's row lies next to the pages, the others above it.
    EXPECT_GT(form.TabRow->TabRect(TabIndex(AdminTab::Firmware)).top(),
              form.TabRow->TabRect(TabIndex(AdminTab::Servo)).top());
    // Goes through all twenty tabs, so one that is wrongly enabled fails as well as one wrongly
    // greyed; the index is printed on failure.
    for (int tab = 0; tab < 20; ++tab)
        EXPECT_EQ(form.SSTab1->isTabEnabled(tab), tab == TabIndex(AdminTab::Servo) ||
                                                      tab == TabIndex(AdminTab::Laser) ||
                                                      tab == TabIndex(AdminTab::Firmware))
            << tab;

    // A click on a greyed tab changes nothing; one on "Servo" shows the servo.
    ClickTab(form, AdminTab::Pinhole);
    EXPECT_EQ(form.SSTab1->tab(), TabIndex(AdminTab::Firmware));
    ClickTab(form, AdminTab::Servo);
    EXPECT_EQ(form.SSTab1->tab(), TabIndex(AdminTab::Servo));
    // The tab control and the model each report a current tab, so both are checked after the
    // click.
    EXPECT_EQ(form.Model().CurrentTab(), TabIndex(AdminTab::Servo));
    EXPECT_EQ(form.NameCmb->text().toStdString(), "PH1X");
    EXPECT_EQ(form.Summary->text().toStdString(), "Pinhole 1, X");
    EXPECT_TRUE(form.User_Servo1->isVisible());
    EXPECT_EQ(form.User_Servo1->AktPosServo->text(), "1000");
    EXPECT_EQ(platform::testing::CutTexts(form), Strings{});
}

TEST_F(HardwareAdminFormTest, DraggingTheServosSliderMovesItAndATickShowsItReady) {
    HardwareAdminForm& form = Form();
    form.showForm();
    ClickTab(form, AdminTab::Servo);
    ServoPanel& panel = *form.User_Servo1;
    // The page opens as busy; it turns to ready only through the timer awaited below.
    EXPECT_EQ(panel.StatusBar3->Text(), kBusyText);
    EXPECT_EQ(panel.ServoValue->value(), 1000);
    // Drops what opening the page logged, so that the count below covers the drag alone.
    log->clear();
    // 0.75 of 4000 is 3000. The checks allow 500 on either side, because the thumb lands on a
    // pixel and not on an exact value.
    DragThumb(*panel.ServoValue, 0.75);
    // A missing or unreadable value becomes -1 and fails the lower bound.
    const std::int32_t moved = servo->values["lValue"].toI4().valueOr(-1);
    EXPECT_GT(moved, 2500);
    EXPECT_LT(moved, 3500);
    // One write, when the thumb was let go.
    EXPECT_EQ(std::count_if(log->begin(), log->end(), test_support::IsWrite), 1);

    // Timer1's tick.
    EXPECT_TRUE(form.Timer1->isActive());
    // Processes events until the indicator changes; a Qt timer fires only while events are being
    // processed.
    EXPECT_TRUE(platform::testing::WaitProcessingEvents(
        [&] { return panel.StatusBar3->Shown() == BusyState::Ready; }));
    EXPECT_EQ(panel.StatusBar3->Text(), kReadyText);
    // The servo's event moves the value slider; nothing goes back.
    log->clear();
    // Hands the event to the form directly. Moving the slider from code could be taken for a
    // person's move and written back to the servo; the count of zero writes below rules that out.
    form.Update("PH1X", 1, V(std::int32_t{500}));
    EXPECT_EQ(panel.ServoValue->value(), 500);
    EXPECT_EQ(panel.AktPosServo->text(), "500");
    EXPECT_EQ(std::count_if(log->begin(), log->end(), test_support::IsWrite), 0);
}

TEST_F(HardwareAdminFormTest, TheLasersOptionsSwitchItsStateAndTheServoRefusesCrossedLimits) {
    HardwareAdminForm& form = Form();
    form.showForm();
    ClickTab(form, AdminTab::Laser);
    LaserPanel& panel = *form.User_Laser1;
    // The option's index is the state's value: the seeded lState of 1 turns on option 1, and the
    // click on option 2 has to store 2.
    EXPECT_TRUE(panel.Laser_State[1]->value());
    EXPECT_EQ(panel.Laser_Wavelength[2]->text().toStdString(), kNoLine);
    QTest::mouseClick(panel.Laser_State[2], Qt::LeftButton);
    EXPECT_EQ(laser->values["lState"], V(std::int32_t{2}));
    // Called with 4 and a text, the update lands in the status field; called with 1 and a number
    // in the servo test, it moved the slider.
    form.Update("Argon", 4, V("standby"));
    EXPECT_EQ(form.Status->text(), "standby");
    EXPECT_EQ(platform::testing::CutTexts(form), Strings{});

    ClickTab(form, AdminTab::Servo);
    ServoPanel& servoPanel = *form.User_Servo1;
    // The old limit is removed first, since keyClicks only adds characters to what the field
    // holds.
    servoPanel.Servos_UpperLimit->clear();
    // Upper limit 10 lies below lower limit 20, while each alone is within 0 to 400, so it is
    // their order that gets them refused.
    QTest::keyClicks(servoPanel.Servos_UpperLimit, "10");
    servoPanel.Servos_LowerLimit->clear();
    QTest::keyClicks(servoPanel.Servos_LowerLimit, "20");
    log->clear();
    QTest::mouseClick(servoPanel.Servos_SetLimits, Qt::LeftButton);
    EXPECT_EQ(std::count_if(log->begin(), log->end(), test_support::IsWrite), 0);
    // Stops here if no message came, because back() on an empty list is undefined.
    ASSERT_FALSE(ui.shown.empty());
    // Looks for a part of the message only; 400 is the dMaxPosition seeded in the constructor.
    EXPECT_NE(ui.shown.back().find("from 0 to 400"), std::string::npos) << ui.shown.back();
}

TEST_F(HardwareAdminFormTest, WithoutHardwareTheWindowIsNotOffered) {
    // Has to come before Form(), which builds the window over the tree. The fixture still holds
    // the servo and the laser, but the tree no longer lists them.
    hardware->collections.clear();
    HardwareAdminForm& form = Form();
    // The form object exists even without hardware, so a caller has to ask HasHardware() before
    // showing it.
    EXPECT_FALSE(form.HasHardware());
    EXPECT_FALSE(form.isVisible());
    // Comparing the whole list also proves that the message came once and that no other joined it.
    EXPECT_EQ(ui.shown, Strings{"box: There isn't any Hardware !"});
}

} // namespace
} // namespace kyr710
