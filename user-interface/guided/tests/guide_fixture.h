// The guided-mode engine on recording windows and the fake automation server: the shell state
// holding the server's objects, a scan procedure module whose stop ends at once, a system-state
// selection that logs into the windows' log, and the step table filled for an upright stand.
#pragma once

#include <user-interface/guided/glob_guide.h>
#include <user-interface/guided/tests/fake_guide_windows.h>

#include <user-interface/scan/scan_fkt.h>
#include <user-interface/scan/tests/fake_scan_server.h>

#include <automation/interface/kyr7_rows.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace kyr710::test_support {

class LoggingSelection final : public ISystemStateSelection {
public:
    LoggingSelection(ShellState& state, GuideLog& log) : m_state(state), m_log(log) {}
    void SelectSystemStateKyr() override { Select("Kyr", 1); }
    void SelectSystemStateFcs() override { Select("Fcs", 2); }
    void SelectSystemStateVis() override { Select("Vis", 3); }
    void SelectSystemStateTv() override { Select("Tv", 4); }

private:
    void Select(const char* name, std::int16_t target) {
        m_log.push_back(std::string("select ") + name);
        m_state.systemState = target;
    }
    ShellState& m_state;
    GuideLog& m_log;
};

class GuideFixture : public testing::Test {
protected:
    GuideFixture() {
        state.kyr7App = server.app;
        state.kyr7Constants = server.constants;
        state.kyr7Options = server.options;
        state.beepEnabled = true;
        server.root->values[kyr7vba::IKyr7::ShowStageControlDialog.id] = platform::Variant(true);
        server.root->values[kyr7vba::IKyr7::CloseAllDatabaseWindows.id] = platform::Variant(true);
        windows.Attach(glob);
        glob.InitGuideSteps();
        guide.stepList = "012345*";
    }
    FakeStep& Step(GuideWindow which) { return windows.Window(which); }
    void Activate(std::initializer_list<int> steps) {
        guide.stepActive.fill(false);
        for (int step : steps)
            guide.stepActive[step] = true;
    }
    // The log from here on.
    GuideLog Fresh() {
        GuideLog was;
        was.swap(log);
        return was;
    }

    GuideLog log;
    ShellState state;
    FakeScanServer server{state};
    RecordingUi ui;
    Tools tools{state, ui};
    LoggingSelection selection{state, log};
    CountingScanWindows scanWindows;
    ScanFkt scan{state, tools, selection, scanWindows};
    GuideState guide;
    FakeGuideWindows windows{log};
    GlobGuide glob{state, guide, tools, ui, selection, scan, windows};
};

} // namespace kyr710::test_support
