// The component reboot window offscreen, on a fake recording and fake hardware, used with the keys
// and the mouse: a zoom typed and left without Enter, Enter in both fields, a refused text, the
// "1" and "0" buttons, the reset and the reload, and the open flag and caption.
#include <user-interface/hardware-admin/ui/boot_com.h>

#include <user-interface/hardware-admin/tests/fake_hardware_tree.h>
#include <user-interface/shell/tests/shell_doubles.h>
#include <user-interface/shell/ui/shell_forms.h>

#include <automation/interface/ostra_recording_object_rows.h>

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

using test_support::FakeDevice;
using V = platform::Variant;
using Strings = std::vector<std::string>;

// Drives the reboot window with key and mouse events and reads the outcome from the fake
// recording's values, the fakes' call log and the messages kept by `ui`. The constructor seeds
// zoom 2 and rotation 0 and fetches the two devices that the buttons send to. Each test takes the
// form from the slot, shows it and works on its public controls.
class BootComTest : public testing::Test {
protected:
    // The seeds are in place before a test calls Form(), so the shown window starts with "2" and
    // "0" in its fields.
    BootComTest() {
        platform::setNonInteractive(true);
        state.hardwareObjects = Object(hardware);
        state.recording = Object(recording);
        recording->values["ZoomX"] = V(2.0);
        recording->values["ZoomY"] = V(2.0);
        recording->values["Rotation"] = V(0.0);
        can = hardware->Item(mavik::kInterfacesInterface, "CANI");
        revolver = hardware->Item(mavik::kObjRevInterface, "Revolver");
    }
    // The slot goes first because its window was built with a reference to *forms. Deletions that
    // Qt has put off are then run by hand, while the state and the fakes still exist; no event
    // loop would do it here.
    ~BootComTest() override {
        slot.reset();
        forms.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        log->clear();
    }
    BootCom& Form() { return slot->get(); }
    static void TypeInto(platform::TextBox& box, const char* text) {
        // Selecting everything makes the typed text replace the old one. No Enter is sent, so
        // taking the value is left to the test.
        box.setFocus();
        box.selectAll();
        QTest::keyClicks(&box, text);
    }
    // An unreadable value becomes -1, which no test here expects, so it can't pass for a good one.
    double Stored(const char* member) { return recording->values[member].toR8().valueOr(-1); }

    std::shared_ptr<test_support::FakeCallLog> log = std::make_shared<test_support::FakeCallLog>();
    platform::ComPtr<test_support::FakeHardware> hardware =
        platform::makeCom<test_support::FakeHardware>(log);
    platform::ComPtr<FakeDevice> recording =
        platform::makeCom<FakeDevice>(log, "Recording", kyr7vba::IOstraRecording::kRows);
    platform::ComPtr<FakeDevice> can;
    platform::ComPtr<FakeDevice> revolver;
    ShellState state;
    test_support::RecordingUi ui;
    // Declaration order matters: `functions` refers to `state` and `ui`, `forms` to `functions`,
    // and the slot's factory to `forms` and `shared`. Each is built after what it uses and
    // destroyed before it.
    InitFunctionsModul functions{state, ui, [](int) {}};
    std::unique_ptr<ShellForms> forms = std::make_unique<ShellForms>(functions, "", [](int) {});
    AdminPanelShared shared{functions.ToolsModule()};
    std::unique_ptr<platform::FormSlot<BootCom>> slot =
        std::make_unique<platform::FormSlot<BootCom>>(
            [this] { return std::make_unique<BootCom>(*forms, shared); }, &state.open.bootCom);
};

TEST_F(BootComTest, TheWindowShowsTheRecordingAndItsFlagFollowsLoadAndUnload) {
    BootCom& form = Form();
    form.showForm();
    EXPECT_TRUE(state.open.bootCom);
    EXPECT_EQ(form.caption(), "Reboot Components");
    EXPECT_EQ(form.EdZoom->text(), "2");
    EXPECT_EQ(form.EdRotation->text(), "0");
    EXPECT_TRUE(form.ResetSCA->isVisible() && form.ObjBoot->isVisible());
    EXPECT_EQ(platform::testing::CutTexts(form), Strings{});
    // After this click the slot no longer holds the form, so the checks below ask the slot and the
    // flag, not `form`.
    QTest::mouseClick(form.Close, Qt::LeftButton);
    EXPECT_FALSE(slot->isLoaded());
    EXPECT_FALSE(state.open.bootCom);
}

TEST_F(BootComTest, OnlyEnterTakesATypedZoomOrRotation) {
    BootCom& form = Form();
    form.showForm();
    TypeInto(*form.EdZoom, "3.5");
    // Leaving the field keeps the recording as it was.
    form.EdRotation->setFocus();
    // The zoom field lost the focus through setFocus; Tab now leaves the rotation field by key.
    // Neither may store anything.
    QTest::keyClick(form.EdRotation, Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(Stored("ZoomX"), 2.0);
    EXPECT_EQ(form.EdZoom->text(), "3.5");
    form.EdZoom->setFocus();
    QTest::keyClick(form.EdZoom, Qt::Key_Return);
    // One typed zoom goes to both axes, so they are checked as a pair.
    EXPECT_DOUBLE_EQ(Stored("ZoomX"), 3.5);
    EXPECT_DOUBLE_EQ(Stored("ZoomY"), 3.5);
    TypeInto(*form.EdRotation, "45");
    // Key_Enter is the keypad's key, Key_Return the main one used for the zoom above; both have to
    // take the text.
    QTest::keyClick(form.EdRotation, Qt::Key_Enter);
    EXPECT_DOUBLE_EQ(Stored("Rotation"), 45.0);
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(BootComTest, ARefusedTextShowsTheBoxAndTheStoredValueAgain) {
    BootCom& form = Form();
    form.showForm();
    TypeInto(*form.EdZoom, "abc");
    QTest::keyClick(form.EdZoom, Qt::Key_Return);
    EXPECT_EQ(form.EdZoom->text(), "2");
    // Stops the test if there is no message, since the next line indexes the list.
    ASSERT_EQ(ui.shown.size(), 1u);
    // Compares only the part up to the bar, so the rest of the entry may change without failing
    // the test.
    EXPECT_TRUE(ui.shown[0].starts_with("info: Zoom must be a number|")) << ui.shown[0];
    // Common number parsers read "inf" as a floating-point value, so this input tests that a
    // rotation has to be finite, not merely readable.
    TypeInto(*form.EdRotation, "inf");
    QTest::keyClick(form.EdRotation, Qt::Key_Return);
    EXPECT_EQ(form.EdRotation->text(), "0");
    EXPECT_DOUBLE_EQ(Stored("ZoomX"), 2.0);
    EXPECT_DOUBLE_EQ(Stored("Rotation"), 0.0);
}

TEST_F(BootComTest, TheButtonsSetTheRecordingAndSendToTheLinkAndTheRevolver) {
    BootCom& form = Form();
    form.showForm();
    // Changed after the window was drawn with 2 and 0. The "1" button sets only the zoom, yet the
    // rotation field then reads 12, which shows that a click reloads both fields.
    recording->values["ZoomX"] = V(5.0);
    recording->values["Rotation"] = V(12.0);
    QTest::mouseClick(form.Cmd1to1, Qt::LeftButton);
    EXPECT_EQ(form.EdZoom->text(), "1");
    EXPECT_EQ(form.EdRotation->text(), "12");
    QTest::mouseClick(form.CmdZeroRotation, Qt::LeftButton);
    EXPECT_EQ(form.EdRotation->text(), "0");
    QTest::mouseClick(form.ResetSCA, Qt::LeftButton);
    QTest::mouseClick(form.ObjBoot, Qt::LeftButton);
    EXPECT_EQ(can->Calls(), (Strings{"bSendCmd"}));
    // Looks up the command's argument in the shared log. The loop alone would pass with no such
    // call; the check on the link's calls above proves that there was one.
    for (const auto& call : *log) {
        if (call.member == "bSendCmd") {
            EXPECT_EQ(call.args.at(0).toString().valueOr(""), "CI68,0");
        }
    }
    EXPECT_EQ(revolver->Calls(), (Strings{"bRebootAll"}));
}

} // namespace
} // namespace kyr710
