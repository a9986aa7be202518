// Tests of the program's forms behind the dispatch and the expert window, offscreen, on a fake
// automation server: the Scan Control form loads hidden for the events sent whether or not it is
// open, shows for its display event and the "Scan" command, and hides at the close-down.
#include <user-interface/program_shell.h>

#include <user-interface/shell/expert_commands.h>
#include <user-interface/shell/tests/fake_kyr7.h>

#include <automation/interface/mavik_z_object_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>

namespace kyr710 {
namespace {

using test_support::FakeKyr7;
using test_support::MenusDouble;
using V = platform::Variant;

class NoWindow final : public IExpertCommandWindow {
public:
    void ExitWindow() override {}
    void OpenDocument(const std::filesystem::path&) override {}
};

class ProgramFormsTest : public testing::Test {
protected:
    ProgramFormsTest() {
        platform::setNonInteractive(true);
        ShellState& state = shell->state;
        state.kyr7 = server.root;
        state.kyr7Tools = server.tools;
        state.kyr7Info = server.info;
        state.kyr7Options = server.options;
        state.recording = server.recording;
        state.eventsReady = true;
        state.expertMode = true;
        server.root->loggedIn = true;
        server.recording->values[kyr7vba::IOstraRecording::ScanMode.id] = V("Plane");
        server.tools->values[kyr7vba::IKyr7Tools::WaitForScanEnd.id] = V(std::int32_t{1});
    }
    ~ProgramFormsTest() override {
        shell.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    const ScanControl* Scan() const { return shell->programForms.scanControl.ifLoaded(); }

    FakeKyr7 server;
    std::unique_ptr<ProgramShell> shell = std::make_unique<ProgramShell>("", [](int) {});
};

TEST_F(ProgramFormsTest, EventsSentWhetherOrNotTheScanFormIsOpenLoadItHidden) {
    struct Case {
        FullEvent event;
        const char* name;
    };
    const Case cases[] = {
        {{2, "OBJREV", 1, V(std::int32_t{2})}, "objective revolver"},
        {{33, "BitsPerSample", 0, V(std::int16_t{12})}, "bits per sample"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Scan(), nullptr) << c.name;
        shell->events.OnFullSystemEvent(c.event);
        ASSERT_NE(Scan(), nullptr) << c.name;
        EXPECT_FALSE(Scan()->isVisible()) << c.name;
        EXPECT_TRUE(shell->state.open.scanControl) << c.name;
        ASSERT_TRUE(shell->programForms.scanControl.unload());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(shell->state.open.scanControl);
    }
    EXPECT_EQ(shell->state.scan.bitsPerSample, 12) << "told before the forms";
    // Events for the open form only leave a closed one closed.
    shell->events.OnFullSystemEvent({5, "Focus", 1, V(10.0)});
    EXPECT_EQ(Scan(), nullptr);
}

TEST_F(ProgramFormsTest, TheDisplayEventAndTheScanCommandShowTheFormAndTheCloseDownHidesIt) {
    shell->events.OnSystemEvent(1014, V());
    ASSERT_NE(Scan(), nullptr);
    EXPECT_TRUE(Scan()->isVisible());
    const_cast<ScanControl*>(Scan())->hide();

    NoWindow window;
    ExpertCommands commands(shell->functions, shell->programForms, window);
    commands.Run(*FindExpertCommand("SSScan"));
    EXPECT_TRUE(Scan()->isVisible());

    MenusDouble menus;
    shell->forms.ExpertMainModel().CloseDown(menus, shell->forms.ChildForms());
    ASSERT_NE(Scan(), nullptr) << "hidden, not unloaded";
    EXPECT_FALSE(Scan()->isVisible());
}

} // namespace
} // namespace kyr710
