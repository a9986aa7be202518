// The small windows: laser-cooling warning, error log, boot progress and the control wrappers.
#include <hardware-control/app/boot_progress_dialog.h>
#include <hardware-control/app/button1.h>
#include <hardware-control/app/error_log_dialog.h>
#include <hardware-control/app/frame.h>
#include <hardware-control/app/laser_cooling_dialog.h>
#include <hardware-control/app/laser_notice_windows.h>
#include <hardware-control/app/radio.h>
#include <hardware-control/app/static1.h>
#include <hardware-control/devices/laser/laser_coll.h>

#include <platform/automation/hresult.h>
#include <platform/ui/noninteractive.h>
#include <platform/ui/pack_controls.h>

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace mavik {
namespace {

using platform::Variant;
using platform::VarType;

// Drives the small windows and the control wrappers directly, with fake lasers in place of
// devices. Child controls are found by object name, which holds the control's numeric id as text,
// and are then clicked or read. Windows opened through CLaserNoticeWindows are checked from the
// platform's dialog log, which is cleared first so that only the test's own entries count.
class FakeLaser : public ICoolingLaser {
public:
    explicit FakeLaser(bool mustCool) : m_mustCool(mustCool) {}
    bool SelectMode(std::int32_t mode) override {
        // Kept in call order, so a test can tell that no call was made as well as which modes were
        // passed.
        modes.push_back(mode);
        return true;
    }
    bool LaserMustCooling() override { return m_mustCool; }
    std::vector<std::int32_t> modes;

private:
    bool m_mustCool;
};

template <class T>
T* child(QWidget& parent, const char* id) {
    // Null unless a child has both this object name and the type T. Tests that dereference the
    // result at once rely on the control being there.
    return parent.findChild<T*>(QString::fromLatin1(id));
}

TEST(LaserCoolingDlg, CoolingOnlyHidesTheNameAndTheRadios) {
    FakeLaser laser(true);
    CLaserCoolingDlg dlg(laser, CLaserCoolingDlg::kCoolingMessage, "", true);
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "Warning");
    EXPECT_EQ(dlg.message(), CLaserCoolingDlg::kCoolingMessage);
    for (const char* id : {"1013", "1010", "1011"}) {
        // The controls have to exist although they are hidden; the ASSERT also stops the test
        // before a null pointer is dereferenced.
        ASSERT_TRUE(child<QWidget>(dlg, id)) << id;
        EXPECT_FALSE(child<QWidget>(dlg, id)->isVisible()) << id;
    }
    EXPECT_TRUE(child<QWidget>(dlg, "1000")->isVisible());
}

TEST(LaserCoolingDlg, SwitchingOffARunningLaserShowsTheCoolingMessageWhenItMustCool) {
    // Both answers of LaserMustCooling are run because the message after switching off depends on
    // it: true changes it to the cooling message, false leaves the running message.
    for (const bool mustCool : {true, false}) {
        FakeLaser laser(mustCool);
        CLaserCoolingDlg dlg(laser, CLaserCoolingDlg::kRunningMessage, "Argon 488", false);
        dlg.show();
        EXPECT_EQ(child<platform::PackStaticText>(dlg, "1013")->caption(), "Argon 488");
        child<platform::PackRadio>(dlg, "1010")->click(); // no action
        EXPECT_TRUE(laser.modes.empty());
        child<platform::PackRadio>(dlg, "1011")->click();
        // Comparing the whole vector demands exactly one call with mode 0, so a click that
        // switched the laser twice would fail too.
        EXPECT_EQ(laser.modes, std::vector<std::int32_t>{0});
        EXPECT_FALSE(child<QWidget>(dlg, "1010")->isEnabled());
        EXPECT_EQ(dlg.message(),
                  mustCool ? CLaserCoolingDlg::kCoolingMessage : CLaserCoolingDlg::kRunningMessage);
    }
}

// A laser of the family as the shut-down warning hands it over.
class WarnedLaser : public CLaserColl {
public:
    WarnedLaser() : CLaserColl("WarnedLaser") {}
    bool SelectMode(std::int32_t) override { return true; }
    bool LaserMustCooling() override { return true; }
};

TEST(LaserNoticeWindows, TheKeyMessageIsABoxAndTheWarningTheCoolingDialog) {
    platform::clearDialogLog();
    CLaserNoticeWindows windows;
    windows.ShowMessage("Turn the key switch");
    // The warning gets only the raw pointer, so this counted pointer has to outlive the
    // ShowLaserWarning call below.
    auto laser = platform::makeCom<WarnedLaser>();
    windows.ShowLaserWarning({laser.get(), CLaserCoolingDlg::kCoolingMessage, "", true});
    windows.ShowLaserWarning({nullptr, CLaserCoolingDlg::kRunningMessage, "Argon", false});

    const auto log = platform::dialogLog();
    // Three calls leave two entries: the key message and the first warning. The ASSERT also guards
    // the indexing below.
    ASSERT_EQ(log.size(), 2u) << "a warning without its laser shows nothing";
    EXPECT_EQ(log[0].kind, "box");
    EXPECT_EQ(log[0].text, "Turn the key switch");
    EXPECT_EQ(log[1].kind, "dialog");
}

TEST(ErrorLogDialog, ClearEmptiesTheListAndCancelOnlyHides) {
    CErrorLogDialog log;
    EXPECT_FALSE(log.isVisible());
    log.ShowWithoutActivating();
    // Thirty lines are more than the twelve asked for, so ScrollToLastLines has earlier lines to
    // pass over, and the count of 30 below shows that scrolling removes none.
    for (int i = 0; i < 30; ++i) {
        log.AddLine("line " + std::to_string(i));
    }
    log.ScrollToLastLines(12);
    EXPECT_TRUE(log.isVisible());
    EXPECT_EQ(log.windowTitle(), "Error Log");
    EXPECT_EQ(log.list().count(), 30);
    child<QPushButton>(log, "1003")->click();
    EXPECT_EQ(log.list().count(), 0);
    child<QPushButton>(log, "2")->click();
    EXPECT_FALSE(log.isVisible());
    log.ShowWithoutActivating(); // the next error shows it again
    EXPECT_TRUE(log.isVisible());
}

TEST(BootProgressDialog, EachStepShowsItsTextAndNeverRunsPastTheRange) {
    CBootProgressDialog progress("OFF LINE Initialization", 2);
    EXPECT_EQ(progress.windowTitle(), "OFF LINE Initialization");
    progress.Step("Mavik Interfaces");
    EXPECT_EQ(progress.position(), 1);
    EXPECT_EQ(progress.stepText(), "Mavik Interfaces");
    progress.Step("SystemInfo");
    // With a range of 2 the three steps give the positions 1, 2 and 2: the last one stops at the
    // end while its text is still shown.
    progress.Step("Laserlines");
    EXPECT_EQ(progress.position(), 2);
    EXPECT_EQ(progress.stepText(), "Laserlines");
}

TEST(ControlWrappers, EveryPropertyAnswersWithTheTypeOfItsTable) {
    CButton1 button;
    CFrame frame;
    CRadio radio;
    CStatic1 text;
    for (CControlWrapper* wrapper :
         std::initializer_list<CControlWrapper*>{&button, &frame, &radio, &text}) {
        // Each wrapper is checked against its own table before anything has been set, so a
        // property must already answer with its declared type in a fresh control.
        for (const ControlProperty& p : wrapper->properties()) {
            auto value = wrapper->GetProperty(p.id);
            ASSERT_TRUE(value.ok()) << p.id;
            EXPECT_EQ(value->type(), p.type) << p.id;
        }
        // 99 stands for an id that none of the four tables lists; reading and writing must both
        // report it as not found.
        EXPECT_EQ(wrapper->GetProperty(99).error().code, platform::DISP_E_MEMBERNOTFOUND);
        EXPECT_EQ(wrapper->SetProperty(99, Variant(1)).code(), platform::DISP_E_MEMBERNOTFOUND);
    }
    // The loop above goes by the tables themselves and would not notice a lost row, so the sizes
    // are fixed here. The static text, for example, has the ids 0 to 5 and five standard
    // properties, 11 in all.
    EXPECT_EQ(CButton1::PropertyTable().size(), 13u);
    EXPECT_EQ(CFrame::PropertyTable().size(), 14u);
    EXPECT_EQ(CRadio::PropertyTable().size(), 16u);
    EXPECT_EQ(CStatic1::PropertyTable().size(), 11u);
}

TEST(ControlWrappers, StandardPropertiesActOnTheControlAndValuesAreConverted) {
    CRadio radio;
    ASSERT_TRUE(radio.SetProperty(kDispCaption, Variant("Off")).ok());
    EXPECT_EQ(static_cast<platform::PackRadio&>(radio.control()).caption(), "Off");
    // The 16-bit zero has to be converted to a false Bool before it disables the control.
    ASSERT_TRUE(radio.SetProperty(kDispEnabled, Variant(std::int16_t{0})).ok());
    EXPECT_FALSE(radio.control().isEnabled());
    ASSERT_TRUE(radio.SetProperty(kDispBackColor, Variant(std::int32_t{0x0000FF})).ok());
    EXPECT_EQ(radio.GetBackColor(), 0x0000FFu);

    // The pack's own properties keep the value, converted to the declared type.
    ASSERT_TRUE(radio.SetProperty(1, Variant("42")).ok());
    EXPECT_EQ(radio.GetProperty(1)->toI4().valueOr(0), 42);
    // The integer 5 must not be stored as it came: property 0 is read back as a Bool.
    ASSERT_TRUE(radio.SetProperty(0, Variant(std::int32_t{5})).ok());
    EXPECT_EQ(radio.GetProperty(0)->type(), VarType::Bool);
    // A value that cannot be converted is refused and must leave the stored one alone, so property
    // 1 still reads 42 below.
    EXPECT_FALSE(radio.SetProperty(1, Variant("not a number")).ok());
    EXPECT_EQ(radio.GetProperty(1)->toI4().valueOr(0), 42);

    CFrame frame;
    ASSERT_TRUE(frame.SetProperty(kDispCaption, Variant("Spectra")).ok());
    EXPECT_EQ(static_cast<platform::PackFrame&>(frame.control()).caption(), "Spectra");
}

} // namespace
} // namespace mavik
