// The administration form's tests' common ground: the shell state with a fake hardware object,
// the shell's tools over a recording of its boxes, the shared panel flags, a window double that
// records the form's boxes and timer, and panels that log what the form calls on them.
#pragma once

#include <user-interface/hardware-admin/admin_panel.h>
#include <user-interface/hardware-admin/hardware_admin_form_model.h>
#include <user-interface/hardware-admin/tests/fake_hardware_tree.h>
#include <user-interface/shell/shell_state.h>
#include <user-interface/shell/tests/shell_doubles.h>
#include <user-interface/shell/tools.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kyr710::test_support {

class RecordingAdminView final : public IHardwareAdminView {
public:
    void SetTimerEnabled(bool enabled) override { timer = enabled; }
    void DoEvents() override {}
    void MessageBox(const std::string& text) override { boxes.push_back(text); }
    void Changed() override { ++changes; }
    bool timer = false;
    std::vector<std::string> boxes;
    int changes = 0;
};

// Logs "Choose <entry>", "Update <sub> <value>", "Timer", "Named <name> <sub>"; `during` runs
// inside each call of that kind, as an event or a click that arrives while the panel waits.
class LoggingPanel final : public IAdminPanel {
public:
    void Choose(const PanelChoice& choice) override {
        log.push_back("Choose " + choice.entryText);
        chosen = choice.object;
        if (duringChoose)
            duringChoose();
    }
    void Update(std::int32_t subCode, const platform::Variant& value) override {
        log.push_back("Update " + std::to_string(subCode) + " " + value.toString().valueOr("?"));
    }
    void Timer() override {
        log.push_back("Timer");
        if (duringTimer)
            duringTimer();
    }
    void UpdateNamed(std::int32_t subCode, const std::string& name,
                     const platform::Variant& /*value*/) override {
        log.push_back("Named " + name + " " + std::to_string(subCode));
    }
    bool ListensTo(const std::string& name) const override {
        return std::find(listensTo.begin(), listensTo.end(), name) != listensTo.end();
    }
    std::vector<std::string> log;
    std::vector<std::string> listensTo;
    Object chosen;
    std::function<void()> duringChoose;
    std::function<void()> duringTimer;
};

class AdminFixture : public ::testing::Test {
protected:
    AdminFixture() {
        state.hardwareObjects = Object(hardware);
        state.beepEnabled = true;
    }
    // The log keeps the objects a call was handed (a recording, a track) and every object keeps
    // the log: emptying it at the end lets the objects go.
    ~AdminFixture() override { log->clear(); }

    std::shared_ptr<FakeCallLog> log = std::make_shared<FakeCallLog>();
    platform::ComPtr<FakeHardware> hardware = platform::makeCom<FakeHardware>(log);
    ShellState state;
    RecordingUi ui;
    Tools tools{state, ui};
    AdminPanelShared shared{tools};
    RecordingAdminView view;
};

} // namespace kyr710::test_support
