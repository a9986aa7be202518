// Doubles of what the shell's modules call around them: a recorder of the boxes they show, the
// expert main window's menus and the selections of the system state.
#pragma once

#include <user-interface/shell/glob_fkt.h>
#include <user-interface/shell/init_functions_modul.h>
#include <user-interface/shell/shell_ui.h>

#include <functional>
#include <string>
#include <vector>

namespace kyr710::test_support {

// What the shell showed, in order: "box: ...", "error: l1|l2", "info: l1|l2", "ask: l1|l2",
// "kill", "beep". Questions answer `answer`; `duringInfo` runs while an information box is open.
class RecordingUi : public IShellUi {
public:
    void MessageBox(const std::string& text) override { shown.push_back("box: " + text); }
    void ErrorBox(const std::string& l1, const std::string& l2) override {
        shown.push_back("error: " + l1 + "|" + l2);
    }
    void InfoBox(const std::string& l1, const std::string& l2) override {
        shown.push_back("info: " + l1 + "|" + l2);
        if (duringInfo)
            duringInfo();
    }
    bool AskBox(const std::string& l1, const std::string& l2) override {
        shown.push_back("ask: " + l1 + "|" + l2);
        return answer;
    }
    void KillInfoMessage() override { shown.push_back("kill"); }
    void Beep() override { shown.push_back("beep"); }
    std::vector<std::string> shown;
    bool answer = false;
    std::function<void()> duringInfo;
};

// The expert main window's menus as the display settings see them, ticked as at design.
class MenusDouble : public IExpertMainMenus {
public:
    bool IsStatusTicked() const override { return status; }
    bool IsToolBarTicked() const override { return toolBar; }
    void SetToolBarTicked(bool ticked) override { toolBar = ticked; }
    void DisplayStatus(bool show) override { status = show; }
    void CalculateMainWindow() override {}
    void ShowMruDatabases(const MruDatabaseMenu& shown) override { menu = shown; }
    bool status = true;
    bool toolBar = true;
    MruDatabaseMenu menu;
};

// The four selections of the system state: each logs itself ("Kyr", "Fcs", "Vis", "Tv") and
// selects its state, as the real ones do.
class FakeSelection final : public ISystemStateSelection {
public:
    explicit FakeSelection(ShellState& state) : m_state(state) {}
    void SelectSystemStateKyr() override { Select("Kyr", 1); }
    void SelectSystemStateFcs() override { Select("Fcs", 2); }
    void SelectSystemStateVis() override { Select("Vis", 3); }
    void SelectSystemStateTv() override { Select("Tv", 4); }
    std::vector<std::string> log;

private:
    void Select(const char* name, std::int16_t target) {
        log.emplace_back(name);
        m_state.systemState = target;
    }
    ShellState& m_state;
};

} // namespace kyr710::test_support
