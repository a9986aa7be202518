// The component reboot window and the administration window's status and interface tabs on the
// real servers, offscreen: the data server and the automation server in this process, mavik in its
// own on the offline instrument. The expert window's reboot command asks the access password and
// opens nothing for a wrong word; with the right one "Reboot Components" opens, its reset comes
// back from mavik's link, a zoom typed with the keys is what the recording reads back; the
// "Interfaces" tab shows the offline CAN link's firmware version without the command fields, and
// the "Status" tab the offline status byte as two hex digits and the names of its signals.
// KYR_UI_KEEP_PNG names a folder for the windows' pictures.
#include <user-interface/hardware-admin/ui/boot_com.h>
#include <user-interface/hardware-admin/ui/hardware_admin_form.h>
#include <user-interface/hardware-admin/ui/interfaces_panel.h>
#include <user-interface/hardware-admin/ui/status_panel.h>
#include <user-interface/hardware-admin/ui/tab_rows.h>
#include <user-interface/tests/program_process_fixture.h>

#include <hardware-control/testing/simulated_instrument_setup.h>

#include <automation/interface/ostra_recording_object_rows.h>
#include <automation/macro-host/dialogs/ui/password_dialog.h>
#include <automation/macro-host/dialogs/ui/tests/dialog_test_support.h>

#include <platform/automation/dispatch_client.h>
#include <platform/testing/qt_wait_until.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <string>
#include <utility>

namespace kyr710 {
namespace {

using V = platform::Variant;

class BootComProcessTest : public test_support::ProgramProcessFixture {
protected:
    BootComProcessTest() { m_useServerDialogs = true; }

    // A click on the expert window's button, answered in the password dialog with `word`; a
    // wrong word gets the server's box, which answers by itself, and the dialog is cancelled.
    void ClickWithPassword(ExpertMainFrm& expert, const char* button, const std::string& word) {
        platform::setNonInteractive(false);
        kyr7vba::test_support::OnceOpen<kyr7vba::CPasswordDialog>(
            [word](kyr7vba::CPasswordDialog& open) {
                kyr7vba::Control<QLineEdit>(open, kyr7vba::kPasswordEditId)
                    ->setText(QString::fromStdString(word));
                platform::setNonInteractive(true);
                kyr7vba::Control<QPushButton>(open, kyr7vba::kPasswordOkId)->click();
                if (open.isVisible())
                    kyr7vba::Control<QPushButton>(open, kyr7vba::kPasswordCancelId)->click();
            });
        qobject_cast<platform::PackButton*>(expert.Control(button))->click();
        platform::setNonInteractive(true);
    }
    platform::ComPtr<platform::IDispatch> Device(const char* kind, const std::string& item) {
        auto collection = platform::callByName(m_shell->state.hardwareObjects, kind);
        if (!collection)
            return nullptr;
        auto object =
            platform::callByName(collection->toDispatch().valueOr(nullptr), "pItem", V(item));
        return object ? object->toDispatch().valueOr(nullptr) : nullptr;
    }
    template <class... A>
    V Read(const char* kind, const std::string& item, const char* member, A&&... args) {
        return platform::callByName(Device(kind, item), member, std::forward<A>(args)...)
            .valueOr(V());
    }
    double Recording(const platform::MemberInfo& row) {
        return platform::callByName(m_shell->state.recording, row.name)
            .valueOr(V())
            .toR8()
            .valueOr(NAN);
    }
    static void Keep(QWidget& widget, const char* name) {
        if (const char* folder = std::getenv("KYR_UI_KEEP_PNG"))
            widget.grab().toImage().save(QString::fromUtf8(folder) + "/" + name);
    }
    static void ClickTab(HardwareAdminForm& form, AdminTab tab) {
        QTest::mouseClick(form.TabRow, Qt::LeftButton, {},
                          form.TabRow->TabRect(TabIndex(tab)).center());
        ASSERT_EQ(form.SSTab1->tab(), TabIndex(tab));
    }
};

TEST_F(BootComProcessTest, TheRebootWindowOpensBehindThePasswordAndSetsTheRecording) {
    ExpertMainFrm& expert = OpenExpertMode();
    ClickWithPassword(expert, "CmdReboot", "not the word");
    EXPECT_FALSE(m_shell->programForms.bootCom.isLoaded()) << "a wrong word opened the window";
    EXPECT_FALSE(m_shell->state.open.bootCom);

    ClickWithPassword(expert, "CmdReboot", "thimble");
    BootCom* form = m_shell->programForms.bootCom.ifLoaded();
    ASSERT_NE(form, nullptr) << "the window did not open";
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(m_shell->state.open.bootCom);
    EXPECT_EQ(form->EdZoom->text().toDouble(), Recording(kyr7vba::IOstraRecording::ZoomX));

    // The reset goes to mavik's CAN link and comes back; a click that is posted meanwhile is
    // served, and the window takes keys afterwards.
    bool secondServed = false;
    QTimer::singleShot(0, form, [&] {
        secondServed = true;
        QTest::mouseClick(form->CmdZeroRotation, Qt::LeftButton);
    });
    QTest::mouseClick(form->ResetSCA, Qt::LeftButton);
    EXPECT_FALSE(form->Model().Resetting());
    EXPECT_TRUE(platform::testing::WaitProcessingEvents([&] { return secondServed; }));
    EXPECT_EQ(Read("pInterfaces", "CANI", "lGetLastErrorCode").toI4().valueOr(-1), 0);

    form->EdZoom->setFocus();
    form->EdZoom->selectAll();
    QTest::keyClicks(form->EdZoom, "3");
    QTest::keyClick(form->EdZoom, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(Recording(kyr7vba::IOstraRecording::ZoomX), 3.0);
    EXPECT_DOUBLE_EQ(Recording(kyr7vba::IOstraRecording::ZoomY), 3.0);
    EXPECT_EQ(form->EdZoom->text(), "3");
    form->EdRotation->setFocus();
    form->EdRotation->selectAll();
    QTest::keyClicks(form->EdRotation, "12.5");
    QTest::keyClick(form->EdRotation, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(Recording(kyr7vba::IOstraRecording::Rotation), 12.5);
    Keep(*form, "boot_com.png");

    QTest::mouseClick(form->Close, Qt::LeftButton);
    EXPECT_FALSE(m_shell->programForms.bootCom.isLoaded());
    EXPECT_FALSE(m_shell->state.open.bootCom);
}

TEST_F(BootComProcessTest, TheStatusAndInterfacesTabsShowTheOfflineController) {
    ExpertMainFrm& expert = OpenExpertMode();
    ClickWithPassword(expert, "SSHWAdmin", "thimble");
    HardwareAdminForm* form = m_shell->programForms.hardwareAdminForm.ifLoaded();
    ASSERT_NE(form, nullptr) << "the window did not open";

    ClickTab(*form, AdminTab::Interfaces);
    InterfacesPanel& links = *form->User_Interfaces1;
    const std::string link = "CANI";
    bool picked = false;
    for (int i = 0; i < form->NameCmb->listCount() && !picked; ++i)
        if (form->NameCmb->list(i).toStdString() == link)
            picked = form->NameCmb->setListIndex(i);
    ASSERT_TRUE(picked) << "no entry " << link;
    const std::string version =
        Read("pInterfaces", link, "strFirmwareVersion").toString().valueOr("");
    EXPECT_FALSE(version.empty());
    EXPECT_EQ(links.Version->text().toStdString(), version);
    EXPECT_TRUE(links.Version->isVisible());
    EXPECT_FALSE(links.Command->isVisible() || links.Send->isVisible() ||
                 links.check_answer->isVisible() || links.Answer->isVisible() ||
                 links.ReadError->isVisible());
    Keep(*form, "interfaces_panel.png");

    ClickTab(*form, AdminTab::Status);
    StatusPanel& status = *form->User_Status1;
    const std::string item = form->NameCmb->text().toStdString();
    EXPECT_TRUE(
        QRegularExpression("^[0-9A-F]{2}$").match(status.Status_StatusByte->text()).hasMatch())
        << status.Status_StatusByte->text().toStdString();
    // The offline controller counts its status byte up with every read: "Read" shows the next.
    const QString first = status.Status_StatusByte->text();
    QTest::mouseClick(status.Status_ReadAll, Qt::LeftButton);
    EXPECT_NE(status.Status_StatusByte->text(), first);
    EXPECT_EQ(status.Status_StatusByte->text().size(), 2);
    EXPECT_EQ(
        status.Status_Characteristic[0]->text().toStdString(),
        Read("pStatus", item, "strAvailableStatus", V(std::int32_t{0})).toString().valueOr("?"));
    Keep(*form, "status_panel.png");
}

// After a login that booted the hardware (mode 1, the simulated instrument) the CAN link's page
// sends what is typed, and a pasted command holding a tab is refused with the program's box.
class BootComBootedProcessTest : public BootComProcessTest {
protected:
    void SetUp() override {
        ASSERT_FALSE(mavik::test_support::ConfigureSimulatedInstrument(m_sandbox).empty());
        BootComProcessTest::SetUp();
    }
};

TEST_F(BootComBootedProcessTest, TheInterfacesTabSendsTypedCommandsAfterAHardwareBoot) {
    IntroDialog& intro = m_shell->forms.introDialog.get();
    intro.showForm();
    QTest::mouseClick(intro.LoginMode[1], Qt::LeftButton);
    ExpertMainFrm& expert = OpenExpertMode();
    ASSERT_EQ(m_shell->state.bootMode, 1);
    ClickWithPassword(expert, "SSHWAdmin", "thimble");
    HardwareAdminForm* form = m_shell->programForms.hardwareAdminForm.ifLoaded();
    ASSERT_NE(form, nullptr) << "the window did not open";
    ClickTab(*form, AdminTab::Interfaces);
    bool picked = false;
    for (int i = 0; i < form->NameCmb->listCount() && !picked; ++i)
        if (form->NameCmb->list(i) == "CANI")
            picked = form->NameCmb->setListIndex(i);
    ASSERT_TRUE(picked);
    InterfacesPanel& links = *form->User_Interfaces1;
    for (QWidget* shown :
         std::initializer_list<QWidget*>{links.Command, links.Send, links.check_answer,
                                         links.Answer, links.ReadError, links.Version})
        EXPECT_TRUE(shown->isVisible()) << shown->objectName().toStdString();

    links.Command->setFocus();
    QTest::keyClicks(links.Command, "XY1");
    QTest::mouseClick(links.check_answer, Qt::LeftButton, {},
                      QPoint(7, links.check_answer->height() / 2));
    QTest::mouseClick(links.Send, Qt::LeftButton);
    QTest::mouseClick(links.ReadError, Qt::LeftButton);
    // The simulated link takes every command and answers nothing.
    EXPECT_EQ(links.Answer->text(), "");
    EXPECT_EQ(Read("pInterfaces", "CANI", "lGetLastErrorCode").toI4().valueOr(-1), 0);
    Keep(*form, "interfaces_panel_booted.png");

    platform::clearDialogLog();
    QApplication::clipboard()->setText("XY1\tXY2");
    links.Command->selectAll();
    QTest::keyClick(links.Command, Qt::Key_V, Qt::ControlModifier);
    QTest::mouseClick(links.Send, Qt::LeftButton);
    bool refused = false;
    for (const auto& entry : platform::dialogLog())
        refused = refused || entry.text.find("Command not sent") != std::string::npos;
    EXPECT_TRUE(refused);
}

} // namespace
} // namespace kyr710
