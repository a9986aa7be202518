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

    // Choose as the form calls it: with the ready flag cleared around it.
    void ChooseAsForm(IAdminPanel& panel, const platform::ComPtr<FakeDevice>& device) {
        const FlagCleared refreshing(shared.adminPanelReady);
        panel.Choose({Object(device), device->name()});
    }
    // An item of the family outside the hardware tree, logging into the test's log.
    platform::ComPtr<FakeDevice> NewItem(const mavik::FamilyInterface& family, const char* name) {
        return platform::makeCom<FakeDevice>(log, name, family.rows);
    }
    // The calls that act on a device since the log was last cleared, as "object.member(args)".
    std::vector<std::string> Acts() const {
        std::vector<std::string> acts;
        for (const auto& call : *log)
            if (IsWrite(call)) {
                std::string text = call.object + "." + call.member + "(";
                for (std::size_t i = 0; i < call.args.size(); ++i)
                    text += (i > 0 ? "," : "") + call.args[i].toString().valueOr("?");
                acts.push_back(text + ")");
            }
        return acts;
    }

    std::shared_ptr<FakeCallLog> log = std::make_shared<FakeCallLog>();
    platform::ComPtr<FakeHardware> hardware = platform::makeCom<FakeHardware>(log);
    ShellState state;
    RecordingUi ui;
    Tools tools{state, ui};
    AdminPanelShared shared{tools};
    RecordingAdminView view;
};

} // namespace kyr710::test_support
