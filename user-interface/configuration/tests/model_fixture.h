// The configuration window's model on the fake track server: a logged-in scanning system with
// three normal detectors, a monitor and a transmission detector, the beep on, no scan running,
// and a recording with the ordinary tracks a test adds. ServerFixture holds the server and the
// shell; ModelFixture adds the model with a recorder of its drawing steps.
#pragma once

#include <user-interface/configuration/beam_path_control_model.h>
#include <user-interface/configuration/tests/fake_track_server.h>
#include <user-interface/scan/tests/fake_scan_server.h>
#include <user-interface/shell/tests/shell_doubles.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kyr710::test_support {

class ServerFixture : public testing::Test {
protected:
    ServerFixture() {
        using Info = kyr7vba::IKyr7Info;
        state.recording = recording;
        state.kyr7Tools = tools;
        state.kyr7Info = info;
        state.kyr7App = app;
        state.kyr7 = root;
        state.proxy(HardwareProxy::Scancontrol) = scancontrol;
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

    void SetScanning(bool on) {
        scancontrol->values[kyr7vba::IMavikScancontrol::IsScanning.id] = Variant(on);
    }
    int Beeps() const {
        return static_cast<int>(std::count(ui.shown.begin(), ui.shown.end(), "beep"));
    }

    std::shared_ptr<FakeServerObject::Log> log = std::make_shared<FakeServerObject::Log>();
    ComPtr<FakeTrackRecording> recording = platform::makeCom<FakeTrackRecording>(log);
    ComPtr<FakeTrackTools> tools = platform::makeCom<FakeTrackTools>(log, *recording);
    ComPtr<FakeServerObject> info = platform::makeCom<FakeServerObject>(log, "IKyr7Info");
    ComPtr<FakeServerObject> app = platform::makeCom<FakeServerObject>(log, "IKyr7Application");
    ComPtr<FakeServerObject> root = platform::makeCom<FakeServerObject>(log, "IKyr7");
    ComPtr<FakeServerObject> scancontrol =
        platform::makeCom<FakeServerObject>(log, "IMavikScancontrol");

    ShellState state;
    RecordingUi ui;
    Tools shellTools{state, ui};
    FakeSelection selection{state};
    CountingScanWindows windows;
    ScanFkt scanFkt{state, shellTools, selection, windows};
};

class ModelFixture : public ServerFixture {
protected:
    // Load and the first mode, as the window opens.
    void Open() {
        model.Load();
        model.Opened();
    }
    std::vector<std::string> RowNames() const {
        std::vector<std::string> names;
        for (const TrackRow& row : model.TrackRows())
            names.push_back(row.name);
        return names;
    }
    std::vector<bool> RowsActive() const {
        std::vector<bool> active;
        for (const TrackRow& row : model.TrackRows())
            active.push_back(row.active);
        return active;
    }
    // The server reports a property change of its own.
    void ServerEvent(const std::string& name) { model.Update({33, name, 1, Variant()}); }

    DrawingLog drawing;
    BeamPathControlModel model{state, shellTools, scanFkt, drawing};
};

} // namespace kyr710::test_support
