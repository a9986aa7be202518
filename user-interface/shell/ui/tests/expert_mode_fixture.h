// The expert main window as expert mode opens it from the switchboard, offscreen, on a fake
// automation server: what the tests of the expert window and of the windows it opens share.
#pragma once

#include <user-interface/shell/tests/fake_kyr7.h>
#include <user-interface/shell/ui/expert_main_frm.h>
#include <user-interface/shell/ui/shell_forms.h>

#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>

namespace kyr710::test_support {

class ExpertModeTest : public testing::Test {
protected:
    void SetUp() override { platform::setNonInteractive(true); }
    void TearDown() override {
        forms.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The window as expert mode opens it from the switchboard.
    ExpertMainFrm& Open() {
        forms = std::make_unique<ShellForms>(functions, "", [](int) {});
        IntroDialog& intro = forms->introDialog.get();
        intro.showForm();
        intro.CmdIntroSelect[2]->click();
        ExpertMainFrm* expert = forms->expertMainFrm.ifLoaded();
        EXPECT_NE(expert, nullptr);
        EXPECT_TRUE(ui.shown.empty()) << ui.shown.front();
        return *expert;
    }

    FakeKyr7 server;
    ShellState state;
    RecordingUi ui;
    InitFunctionsModul functions{state, ui, [](int) {}};
    std::unique_ptr<ShellForms> forms;
};

} // namespace kyr710::test_support
