// The Macros window and the macro buttons on the real macro host, offscreen: the data server and
// the automation server in this process, mavik in its own on the offline instrument. A macro
// recorded while the Scan Control form sets the zoom is saved, assigned to a button and run by
// the button's click, also by a new shell after the first one closed its projects; once its file
// is gone, the click deletes the assignment. The automation server starts as the program starts
// it, with its windows around the program's boxes, so that the save prompt is the program's.
#include <user-interface/program_shell.h>
#include <user-interface/server_ui.h>
#include <user-interface/server_windows.h>
#include <user-interface/shell/late_call.h>
#include <user-interface/shell/ui/expert_main_frm.h>
#include <user-interface/shell/ui/macros_form.h>

#include <automation/interface/kyr7_tools_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>
#include <automation/macro-host/kyr7vba_app.h>
#include <automation/object-model/application/kyr7vba_server.h>
#include <automation/object-model/common/macro.h>
#include <automation/object-model/root/kyr.h>

#include <data-server/module/data_server_app.h>
#include <data-server/module/message_dialog_host.h>

#include <hardware-control/testing/server_process_fixture.h>

#include <platform/base/answers.h>
#include <platform/base/paths.h>
#include <platform/registry/tests/temp_folder.h>
#include <platform/testing/qt_wait_until.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kyr710 {
namespace {

using kyr7vba::IOstraRecording;
using platform::testing::WaitProcessingEvents;

constexpr int kButton = 3;

class MacroButtonsProcessTest : public mavik::test_support::ServerProcessFixture {
protected:
    void SetUp() override {
        platform::setNonInteractive(true);
        platform::clearPresets();
        ASSERT_TRUE(registerServer(MAVIK_PROGRAM));
        ASSERT_TRUE(m_dataServer.InitInstance(&m_dataServerHost));
        ASSERT_TRUE(m_serverWindows.Start(
            std::make_shared<platform::RegistryStore>(m_folder.path() / "registry")));
    }
    void TearDown() override {
        CloseShell();
        m_server.ExitInstance();
        (void)m_dataServer.ExitInstance();
        platform::clearPresets();
        ServerProcessFixture::TearDown();
    }
    // A shell in expert mode, offline, which hears the system events.
    ExpertMainFrm& OpenShell() {
        m_shell = std::make_unique<ProgramShell>("", [](int) {});
        m_shell->functions.ToolsModule().SetTraceSink(
            [this](const std::string& text) { m_traced.push_back(text); });
        IntroDialog& intro = m_shell->forms.introDialog.get();
        intro.showForm();
        intro.CmdIntroSelect[2]->click();
        ExpertMainFrm* expert = m_shell->forms.expertMainFrm.ifLoaded();
        EXPECT_NE(expert, nullptr);
        return *expert;
    }
    // Leaves expert mode (its projects closed) and lets the shell go, the servers staying.
    void CloseShell() {
        if (!m_shell)
            return;
        (void)m_shell->forms.expertMainFrm.unload();
        m_shell.reset();
        platform::testing::ProcessPostedEvents();
    }
    double Zoom() const { return Call<IOstraRecording::ZoomX>(m_shell->state.recording); }
    // The zoom as a person sets it with the Scan Control form's slider.
    void ChooseZoom(ExpertMainFrm& expert, double zoom) {
        qobject_cast<platform::PackButton*>(expert.Control("SSScan"))->click();
        ScanControl* scan = m_shell->programForms.scanControl.ifLoaded();
        ASSERT_NE(scan, nullptr);
        scan->SlZoom->setValue(zoom);
    }
    bool Recording() const { return m_server.Root()->Links()->GetMacro()->IsRecording(); }
    // Clicks the button and waits for the end of its macro.
    bool ClickAndWaitForTheMacrosEnd(ExpertMainFrm& expert) {
        m_traced.clear();
        qobject_cast<platform::PackButton*>(expert.Control("CmdMacro(3)"))->click();
        return WaitProcessingEvents([&] {
            return std::find(m_traced.begin(), m_traced.end(), "System event 1000") !=
                   m_traced.end();
        });
    }

    platform::testing::TempFolder m_folder;
    ostra::CMessageDialogHost m_dataServerHost;
    ostra::CDataServerApp m_dataServer;
    ServerUi m_serverUi;
    kyr7vba::CKyr7VbaServer m_server;
    ServerWindows m_serverWindows{m_server, m_serverUi};
    std::unique_ptr<ProgramShell> m_shell;
    std::vector<std::string> m_traced;
};

TEST_F(MacroButtonsProcessTest, AMacroRecordedThroughTheScanFormRunsFromItsButtonAlsoAfterReload) {
    ExpertMainFrm& expert = OpenShell();
    constexpr double kRecorded = 2.5;
    constexpr double kOther = 1.0;
    ChooseZoom(expert, kOther);
    m_shell->forms.ShowMacrosForm();
    MacrosForm& form = *m_shell->forms.macrosForm.ifLoaded();

    // A new project; a macro recorded while the Scan Control form changes the zoom.
    form.CmdNewFile->click();
    ASSERT_EQ(form.cbLoadedTitles->listCount(), 1);
    form.EdMacroName->setText("SetZoom");
    form.CmdStart->click();
    ASSERT_TRUE(WaitProcessingEvents([&] { return Recording(); })) << "the recording began";
    ChooseZoom(expert, kRecorded);
    ASSERT_DOUBLE_EQ(Zoom(), kRecorded);
    form.CmdStop->click();
    ASSERT_TRUE(WaitProcessingEvents([&] { return !Recording(); }));
    form.cbLoadedTitles->setListIndex(0);
    ASSERT_EQ(form.LbMacros->listCount(), 1);
    EXPECT_EQ(form.LbMacros->list(0), "SetZoom");

    const std::string file = platform::pathToStored(m_folder.path() / "Zooms.kvb");
    platform::presetFilePath("Save As", file, 1);
    form.CmdSaveAs->click();
    EXPECT_EQ(form.cbLoadedTitles->text(), "Zooms");
    // Unloaded and loaded again from the file: the macro is there.
    form.CmdUnload->click();
    ASSERT_EQ(form.cbLoadedTitles->listCount(), 0);
    platform::presetFilePath("*.kvb", file, 1);
    form.CmdLoad->click();
    EXPECT_EQ(form.cbLoadedTitles->text(), "Zooms");
    ASSERT_EQ(form.LbMacros->listCount(), 1);
    EXPECT_EQ(form.LbMacros->list(0), "SetZoom");

    // Button 4 (index 3) gets the project, its one macro and a caption.
    form.CmdMode[1]->setValue(true);
    form.CbButtonSelect->setListIndex(kButton);
    platform::presetFilePath("*.kvb", file, 1);
    form.CmdButtonFileSelect->click();
    EXPECT_EQ(form.EdButtonMacroFile->text(), "Zooms");
    EXPECT_EQ(form.CbButtonMacroName->text(), "SetZoom");
    form.EdButtonMacroText->setText("Zoom");
    form.CmdApply->click();
    auto* button = qobject_cast<platform::PackButton*>(expert.Control("CmdMacro(3)"));
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->caption(), "Zoom");
    if (const char* keep = std::getenv("KYR_UI_KEEP_PNG")) {
        expert.DisplayButtons(8);
        expert.grab().toImage().save(QString::fromUtf8(keep) + "/expert_macro_page.png");
    }

    // The click runs the macro: the zoom comes back as recorded, and the run's end is heard.
    ChooseZoom(expert, kOther);
    ASSERT_DOUBLE_EQ(Zoom(), kOther);
    ASSERT_TRUE(ClickAndWaitForTheMacrosEnd(expert)) << "no event 1000";
    EXPECT_DOUBLE_EQ(Zoom(), kRecorded);

    // A new shell after this one closed its projects: the button loads the saved file again.
    ChooseZoom(expert, kOther);
    (void)m_shell->forms.expertMainFrm.unload();
    EXPECT_FALSE(m_shell->state.open.macrosForm) << "leaving expert mode unloads the form";
    CloseShell();
    ASSERT_EQ(m_server.Application()->ProjectCount(), 0);
    ExpertMainFrm& again = OpenShell();
    ASSERT_DOUBLE_EQ(Zoom(), kOther);
    EXPECT_EQ(qobject_cast<platform::PackButton*>(again.Control("CmdMacro(3)"))->caption(), "Zoom");
    ASSERT_TRUE(ClickAndWaitForTheMacrosEnd(again)) << "no event 1000 after the reload";
    EXPECT_DOUBLE_EQ(Zoom(), kRecorded);
    EXPECT_EQ(m_server.Application()->ProjectCount(), 1);
    for (const platform::DialogLogEntry& box : platform::dialogLog())
        if (box.kind == "box")
            ADD_FAILURE() << box.caption << ": " << box.text;

    // Once the file is gone the click deletes the assignment, and the event that announces it
    // turns the button into "n.n".
    CloseShell();
    ASSERT_TRUE(std::filesystem::remove(m_folder.path() / "Zooms.kvb"));
    ExpertMainFrm& third = OpenShell();
    auto* gone = qobject_cast<platform::PackButton*>(third.Control("CmdMacro(3)"));
    ASSERT_TRUE(gone->isEnabled());
    platform::clearDialogLog();
    gone->click();
    EXPECT_TRUE(WaitProcessingEvents([&] { return gone->caption() == "n.n"; }))
        << "no refill after event 1003";
    for (const platform::DialogLogEntry& box : platform::dialogLog())
        ADD_FAILURE() << "the gone file told of in a box: " << box.caption << ": " << box.text;
    EXPECT_FALSE(gone->isEnabled());
    EXPECT_EQ(
        Call<kyr7vba::IKyr7Tools::MacroButtonPath>(m_shell->state.kyr7Tools, std::int32_t{kButton}),
        "");
}

// The question about a new project when expert mode ends: Yes opens the save prompt; a chosen
// file is written, a cancelled prompt says so once; either way nobody is asked again when the
// program ends.
TEST_F(MacroButtonsProcessTest, TheExitQuestionIsAnsweredOnceAndYesSavesANewProject) {
    const struct {
        const char* name;
        bool choose;
    } cases[] = {{"chosen", true}, {"cancelled", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::clearPresets();
        platform::clearDialogLog();
        OpenShell();
        m_shell->forms.ShowMacrosForm();
        MacrosForm& form = *m_shell->forms.macrosForm.ifLoaded();
        form.CmdNewFile->click();
        const std::string title = form.cbLoadedTitles->text().toStdString();
        const std::filesystem::path file = m_folder.path() / (std::string(c.name) + ".kvb");
        platform::presetAnswer("Save this project", platform::IDYES);
        if (c.choose)
            platform::presetFilePath("Save As", platform::pathToStored(file), 1);
        // Expert mode ends, then the program: the switchboard's Exit and the servers' end.
        EXPECT_TRUE(m_shell->forms.expertMainFrm.unload());
        (void)m_shell->forms.SwitchboardModel().Exit();
        CloseShell();
        m_server.ExitInstance();

        EXPECT_EQ(std::filesystem::exists(file), c.choose);
        int questions = 0;
        int notSaved = 0;
        for (const platform::DialogLogEntry& box : platform::dialogLog()) {
            questions += box.text == "Save this project:\n" + title;
            notSaved += box.text.starts_with("The project was not saved");
        }
        EXPECT_EQ(questions, 1);
        EXPECT_EQ(notSaved, c.choose ? 0 : 1);
        ASSERT_TRUE(m_serverWindows.Start(
            std::make_shared<platform::RegistryStore>(m_folder.path() / "registry")));
    }
}

} // namespace
} // namespace kyr710
