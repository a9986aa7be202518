// The fake track server with the shell over it, as the configuration window's models meet them:
// a logged-in scanning system with three normal detectors, a monitor and a transmission detector,
// the beep on, no scan running, the filter sets a user fills, and a recording with the ordinary
// tracks a user adds.
#pragma once

#include <user-interface/configuration/tests/fake_track_server.h>
#include <user-interface/scan/tests/fake_scan_server.h>
#include <user-interface/shell/tests/shell_doubles.h>

#include <memory>

namespace kyr710::test_support {

struct TrackServerShell {
    TrackServerShell() {
        using Info = kyr7vba::IKyr7Info;
        state.recording = recording;
        state.kyr7Tools = tools;
        state.kyr7Info = info;
        state.kyr7App = app;
        state.kyr7 = root;
        state.proxy(HardwareProxy::Scancontrol) = scancontrol;
        state.proxy(HardwareProxy::FilterSets) = filterSets;
        state.pmtCount = 3;
        state.monitorPmtCount = 1;
        state.transmissionPmtCount = 1;
        state.beepEnabled = true;
        info->values[Info::IsVeltanLaserModule.id] = Variant(false);
        app->values[kyr7vba::IKyr7Application::Kyr7.id] =
            Variant(ComPtr<platform::IDispatch>(root));
        root->values[kyr7vba::IKyr7::ShowLaserDialog.id] = Variant(true);
        SetScanning(false);
    }

    // The log keeps the objects a call was handed and every object keeps the log: emptying it
    // at the end lets the objects go.
    ~TrackServerShell() { log->clear(); }
    TrackServerShell(const TrackServerShell&) = delete;
    TrackServerShell& operator=(const TrackServerShell&) = delete;

    void SetScanning(bool on) {
        scancontrol->values[kyr7vba::IMavikScancontrol::IsScanning.id] = Variant(on);
    }

    std::shared_ptr<FakeServerObject::Log> log = std::make_shared<FakeServerObject::Log>();
    ComPtr<FakeTrackRecording> recording = platform::makeCom<FakeTrackRecording>(log);
    ComPtr<FakeTrackTools> tools = platform::makeCom<FakeTrackTools>(log, *recording);
    ComPtr<FakeServerObject> info = platform::makeCom<FakeServerObject>(log, "IKyr7Info");
    ComPtr<FakeServerObject> app = platform::makeCom<FakeServerObject>(log, "IKyr7Application");
    ComPtr<FakeServerObject> root = platform::makeCom<FakeServerObject>(log, "IKyr7");
    ComPtr<FakeServerObject> scancontrol =
        platform::makeCom<FakeServerObject>(log, "IMavikScancontrol");
    ComPtr<FakeFilterSets> filterSets = platform::makeCom<FakeFilterSets>(log);

    ShellState state;
    RecordingUi ui;
    Tools shellTools{state, ui};
    FakeSelection selection{state};
    CountingScanWindows windows;
    ScanFkt scanFkt{state, shellTools, selection, windows};
};

} // namespace kyr710::test_support
