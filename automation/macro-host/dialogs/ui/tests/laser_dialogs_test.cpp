// The laser dialogs on a fake laser set: what the window shows for each kind of laser, the modify
// dialog's every way out, and the entry points making one window at a time.
#include <automation/macro-host/dialogs/ui/laser_dialog.h>
#include <automation/macro-host/dialogs/ui/laser_modify_dialog.h>
#include <automation/macro-host/dialogs/ui/qt_server_dialogs.h>
#include <automation/macro-host/dialogs/ui/tests/dialog_test_support.h>
#include <automation/macro-host/dialogs/ui/veltan_laser_dialog.h>

#include <automation/interface/kyr7_tools_rows.h>
#include <automation/interface/kyr7vba_event_numbers.h>
#include <automation/macro-host/dialogs/tests/fake_laser_hardware.h>
#include <automation/macro-host/dialogs/ui/kyr_controls.h>
#include <automation/macro-host/dialogs/ui/tabbed_list.h>
#include <automation/macro-host/kyr7vba_app.h>
#include <automation/object-model/data-server-objects/tests/scan_setup_root.h>
#include <automation/object-model/system-objects/dialog_entries.h>

#include <platform/testing/qt_wait_until.h>

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

namespace kyr7vba {
namespace {

using platform::testing::WaitProcessingEvents;
using test_support::LaserValues;
using test_support::Writes;

// The Tools object's recording check, counted.
class CountingTools : public platform::DispatchObject<CountingTools> {
public:
    // The map is built on the first call and shared by all objects of the class. It answers one
    // method, which counts the call and returns 1.
    static const platform::DispatchMap& dispatchMap() {
        static const platform::DispatchMap map(
            "CountingTools", {platform::bind<IKyr7Tools::CheckRecordData>([](CountingTools& t) {
                ++t.checks;
                return std::int32_t{1};
            })});
        return map;
    }
    int checks = 0;
};

// A laser with everything the window can show: its power can be changed in percent from 5 up and
// stands at 40, it has a tube current, and it is on standby. The texts and slider values expected
// below come from these numbers.
LaserValues Tunable() {
    LaserValues v;
    v.name = "Tunable";
    v.lines = {800};
    v.powerBits = laser_power::kChangeablePercent;
    v.minPowerPercent = 5;
    v.totalPowerPerc = 40;
    v.maximumPower = 900;
    v.wavelengthChangeable = 1;
    v.tubeCurrent = 1.5;
    v.state = eLaserStandby;
    return v;
}

// The opposite case: no power bits, tube current or state are set here, so the window has to hide
// the controls for them and show the laser as off.
LaserValues Plain() {
    LaserValues v;
    v.name = "Plain";
    v.lines = {543};
    v.maximumPower = 1.2;
    v.wavelengthChangeable = 1;
    return v;
}

// The tests work on the fake hardware, which records each write as text such as "Plain.lState=1",
// so both the values and their order can be compared.
class LaserDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The dialogs reach the fake hardware through the root, and the recording check through
        // the tools object; both are hung into the services before a dialog is built.
        root->hardware = &driver;
        services.scanSetup = root;
        services.tools = tools;
        services.ui = &boxes;
        // The order matters: Tunable becomes index 0 and Plain index 1, in the hardware as in the
        // list.
        hardware->AddLaser(Tunable());
        hardware->AddLaser(Plain());
        hardware->AddDriver({});
    }
    void TearDown() override {
        // The window has no owner, so the fixture deletes it. If it is already gone, the QPointer
        // is null and the delete does nothing.
        delete laser.data();
        platform::testing::ProcessPostedEvents();
    }
    CLaserDialog& OpenLaserDialog() {
        laser = new CLaserDialog(services, nullptr);
        EXPECT_TRUE(laser->Create());
        laser->show();
        return *laser;
    }
    // Needs an open laser window, since it clicks that window's Modify button. The dialog returned
    // belongs to the laser window and can be deleted with it.
    CLaserModifyDialog& OpenModify() {
        Control<CKyrButtonCtrl>(*laser, kLaserModifyId)->click();
        EXPECT_NE(laser->ModifyDialog(), nullptr);
        return *laser->ModifyDialog();
    }

    // The driver and the writes reference further down are initialised from this object, so it has
    // to be declared before them.
    platform::ComPtr<test_support::FakeLaserHardware> hardware =
        platform::makeCom<test_support::FakeLaserHardware>();
    CDispatchDriver<HardwareFace> driver{hardware};
    std::shared_ptr<test_support::TestRoot> root = std::make_shared<test_support::TestRoot>();
    platform::ComPtr<CountingTools> tools = platform::makeCom<CountingTools>();
    test_support::RecordingUi boxes;
    test_support::TestDialogServices services;
    QPointer<CLaserDialog> laser;
    Writes& writes = hardware->writes;
    // The writes that give the driver back its former frequency, power and wavelength, in exactly
    // this order.
    const Writes restored{"AOM.DriverFrequency=80", "AOM.DriverPower=40",
                          "AOM.LaserWavelength=633"};
};

TEST_F(LaserDialogsTest, TheWindowShowsTheListAndTheSelectedLasersDetails) {
    CLaserDialog& dialog = OpenLaserDialog();
    auto* list = Control<CTabbedList>(dialog, kLaserListId);
    ASSERT_EQ(list->count(), 2);
    // A row holds the name, the laser line and the state, separated by tabs: 800 becomes "800 nm"
    // and the standby state "Stdby".
    EXPECT_EQ(list->item(0)->text(), " Tunable\t800 nm\tStdby");
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(Control<CKyrFrameCtrl>(dialog, kLaserFrameId)->GetCaption(), "Tunable");
    EXPECT_EQ(Control<CKyrStaticCtrl>(dialog, kLaserTubeCurrentId)->GetCaption(), "1.5 A");
    EXPECT_TRUE(Control<CKyrRadioCtrl>(dialog, kLaserStandbyId)->GetValue());
    auto* slider = Control<CKyrBSliderCtrl>(dialog, kLaserSliderId);
    EXPECT_TRUE(slider->isVisibleTo(&dialog));
    // The lower bound is the laser's minimum of 5 percent, the position its present 40.
    EXPECT_DOUBLE_EQ(slider->GetLowerBound(), 5);
    EXPECT_DOUBLE_EQ(slider->GetUpperBound(), 100);
    EXPECT_DOUBLE_EQ(slider->GetPosition(), 40);
    EXPECT_TRUE(Control<QWidget>(dialog, kLaserPercentLabelId)->isVisibleTo(&dialog));
    auto* modify = Control<CKyrButtonCtrl>(dialog, kLaserModifyId);
    auto* standby = Control<CKyrRadioCtrl>(dialog, kLaserStandbyId);
    // QRect::right() is the last pixel inside the button, so one more is the first pixel after it.
    EXPECT_EQ(modify->geometry().right() + 1, standby->x()); // ends where Standby starts

    // The second laser has no power control: no slider, no label, Modify in Standby's place.
    list->setCurrentRow(1);
    EXPECT_EQ(Control<CKyrFrameCtrl>(dialog, kLaserFrameId)->GetCaption(), "Plain");
    EXPECT_FALSE(slider->isVisibleTo(&dialog));
    for (const int id : {kLaserPercentLabelId, kLaserWattLabelId, kLaserMilliWattLabelId,
                         kLaserTubeCurrentId, kLaserPumpPowerId})
        EXPECT_FALSE(Control<QWidget>(dialog, id)->isVisibleTo(&dialog)) << id;
    EXPECT_FALSE(standby->isVisibleTo(&dialog));
    // With Standby hidden, Modify moves to its left edge and leaves no gap in the row.
    EXPECT_EQ(modify->x(), standby->x());
    EXPECT_TRUE(Control<CKyrRadioCtrl>(dialog, kLaserOffId)->GetValue());

    // A state button writes the selected laser's state.
    Control<CKyrRadioCtrl>(dialog, kLaserOnId)->click();
    // The last write names Plain, so the button followed the new selection and did not stay with
    // the first laser.
    EXPECT_EQ(writes.back(), "Plain.lState=1");
}

TEST_F(LaserDialogsTest, TheWindowHearsLaserEventsWhileItExistsAndNoLonger) {
    CLaserDialog& dialog = OpenLaserDialog();
    CSystemEventListenerList& listeners = services.Application()->Listeners();
    // Changing the fake's value sends no event, so the window cannot know of it until the delivery
    // below.
    hardware->lasers->items[0]->values.state = eLaserOn; // switched elsewhere
    std::int32_t eventNr = enumPropertyEvent::ePropertyEventLaser;
    std::int32_t propertyNr = 3;
    platform::Variant value(std::int32_t{eLaserOn});
    EXPECT_TRUE(listeners.DeliverPropertyEvent(eventNr, "Tunable", propertyNr, value));
    // One event has to refresh both the row in the list and the radio of the selected laser.
    EXPECT_EQ(Control<CTabbedList>(dialog, kLaserListId)->item(0)->text(), " Tunable\t800 nm\tOn");
    EXPECT_TRUE(Control<CKyrRadioCtrl>(dialog, kLaserOnId)->GetValue());
    dialog.close();
    // The window must really be deleted, not just hidden, before the second delivery: a listener
    // still registered would then be called on a deleted object.
    ASSERT_TRUE(WaitProcessingEvents([&] { return laser.isNull(); }));
    // Nobody is left to hear it, and nothing reaches the deleted window.
    EXPECT_TRUE(listeners.DeliverPropertyEvent(eventNr, "Tunable", propertyNr, value));
}

TEST_F(LaserDialogsTest, AWavelengthOutsideTheRangeStopsTheSliderAndStoreSaysWhy) {
    OpenLaserDialog();
    CLaserModifyDialog& modify = OpenModify();
    EXPECT_EQ(modify.windowTitle(), "Laser Modify Control");
    auto* edit = Control<QLineEdit>(modify, kModifyWavelengthId);
    auto* slider = Control<CKyrBSliderCtrl>(modify, kModifySliderId);
    EXPECT_EQ(edit->text(), "633");
    edit->setText("1200");
    // QLineEdit emits textEdited for typing but not for setText, so the test sends the signal
    // itself; otherwise the dialog would not react to the new text.
    emit edit->textEdited(edit->text());
    // 1200 is above the limit of 1000, so there is no valid wavelength for the slider to work on.
    EXPECT_FALSE(slider->isEnabled());
    Control<QPushButton>(modify, kModifyStoreId)->click();
    EXPECT_EQ(boxes.boxes, (std::vector<std::string>{
                               "Error: Laser wavelength must greater than 500 and lower 1000."}));
    // A refused Store leaves the dialog open, so the entry can be corrected.
    EXPECT_TRUE(modify.isVisible());
    // Text that is no number is treated like a value outside the range.
    edit->setText("6x0");
    emit edit->textEdited(edit->text());
    EXPECT_FALSE(slider->isEnabled());
    edit->setText("700");
    emit edit->textEdited(edit->text());
    EXPECT_TRUE(slider->isEnabled());
    // A valid wavelength brings the slider back and gives a new frequency: 700 leads to 70, shown
    // with three decimals.
    EXPECT_EQ(Control<QLineEdit>(modify, kModifyFrequencyId)->text(), "70.000");
}

TEST_F(LaserDialogsTest, StoreKeepsTheWavelengthChecksTheRecordingAndRefillsTheList) {
    OpenLaserDialog();
    // Store ends in the dialog's deletion, so it is held by a QPointer that can be asked
    // afterwards.
    QPointer<CLaserModifyDialog> modify = &OpenModify();
    auto* edit = Control<QLineEdit>(*modify, kModifyWavelengthId);
    edit->setText("700");
    emit edit->textEdited(edit->text());
    hardware->lasers->items[0]->values.state = eLaserOn; // the list shows it once refilled
    // Typing the wavelength may already have written to the driver; clearing leaves just the
    // writes made by Store.
    writes.clear();
    Control<QPushButton>(*modify, kModifyStoreId)->click();
    // The store command comes last, after the wavelength and the power it is to keep have been
    // set.
    EXPECT_EQ(writes, (Writes{"AOM.LaserWavelength=700", "AOM.DriverPower=40", "AOM.bStore"}));
    EXPECT_EQ(tools->checks, 1);
    // No events are processed between the click and this check, so the list must be refilled
    // within the click itself.
    EXPECT_EQ(Control<CTabbedList>(*laser, kLaserListId)->item(0)->text(), " Tunable\t800 nm\tOn");
    EXPECT_TRUE(WaitProcessingEvents([&] { return modify.isNull(); }));
    // The count is taken again after the dialog has gone, because giving the driver back would
    // show as further writes.
    EXPECT_EQ(writes.size(), 3u); // nothing given back after Store
}

TEST_F(LaserDialogsTest, EveryOtherWayOutOfTheModifyDialogGivesTheDriverBack) {
    // The first three ways end the modify dialog itself; the last two remove the laser window,
    // which has to take the modify dialog along.
    const std::function<void(CLaserModifyDialog&)> ways[] = {
        [](CLaserModifyDialog& m) { Control<QPushButton>(m, kModifyCancelId)->click(); },
        [](CLaserModifyDialog& m) { m.close(); },  // the title bar's close button
        [](CLaserModifyDialog& m) { m.reject(); }, // Escape
        [this](CLaserModifyDialog&) { laser->close(); },
        [this](CLaserModifyDialog&) { delete laser.data(); }, // the program goes
    };
    for (std::size_t i = 0; i < std::size(ways); ++i) {
        SCOPED_TRACE(i);
        // A way that takes the laser window along leaves the QPointer null, and the next round
        // then needs a new window.
        if (!laser)
            OpenLaserDialog();
        QPointer<CLaserModifyDialog> modify = &OpenModify();
        auto* edit = Control<QLineEdit>(*modify, kModifyWavelengthId);
        // 900 is inside the range, so the dialog accepts it and there is a change to be undone on
        // leaving.
        edit->setText("900");
        emit edit->textEdited(edit->text());
        writes.clear();
        ways[i](*modify);
        EXPECT_TRUE(WaitProcessingEvents([&] { return modify.isNull(); }));
        // Comparing the whole list also catches a driver given back twice, for example once on
        // closing and again on deletion.
        EXPECT_EQ(writes, restored);
    }
}

TEST_F(LaserDialogsTest, OneLaserWindowAtATimeAndANewOneOnceItHasGone) {
    using Host = test_support::EntriesHost;
    // Counts the visible windows with this title, so a window that is closed but not yet deleted
    // does not count.
    const auto windows = [](const char* title) {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            n += w->isVisible() && w->windowTitle() == title ? 1 : 0;
        return n;
    };
    CQtServerDialogs dialogs(services);
    CDialogEntries entries(std::make_shared<Host>(dialogs, services.Application(), false));
    // False means that a new window had to be made, true that one was already visible.
    EXPECT_FALSE(entries.ShowLaserDialog());
    EXPECT_TRUE(entries.ShowLaserDialog()); // visible already: the same window
    EXPECT_EQ(windows(kLaserCaption), 1);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowTitle() == kLaserCaption)
            w->close();
    // The old window must be gone from the screen first, or the next call would find it and answer
    // true.
    ASSERT_TRUE(WaitProcessingEvents([&] { return windows(kLaserCaption) == 0; }));
    EXPECT_FALSE(entries.ShowLaserDialog()); // a new one
    EXPECT_EQ(windows(kLaserCaption), 1);
    entries.DestroyLaserDialogs();
    EXPECT_TRUE(WaitProcessingEvents([&] { return windows(kLaserCaption) == 0; }));

    // The Veltan laser module's list: the maximum power without decimals.
    CDialogEntries veltan(std::make_shared<Host>(dialogs, services.Application(), true));
    EXPECT_FALSE(veltan.ShowLaserDialog());
    CVeltanLaserDialog* list = nullptr;
    // The entry point hands out no window, so it is looked for by its type among the visible ones.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = dynamic_cast<CVeltanLaserDialog*>(w); v != nullptr && v->isVisible())
            list = v;
    ASSERT_NE(list, nullptr);
    auto* lines = Control<CTabbedList>(*list, kVeltanLaserListId);
    ASSERT_EQ(lines->count(), 2);
    // The third column holds the maximum power here, where the other laser window shows the state.
    EXPECT_EQ(lines->item(0)->text(), " Tunable\t800 nm\t900 mW");
    EXPECT_EQ(lines->currentRow(), 0);
    veltan.DestroyLaserDialogs();
}

} // namespace
} // namespace kyr7vba
