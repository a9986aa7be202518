// The fake automation server as the scan procedures and forms meet it: a recording whose track
// of multiplex order 0 is `track`, scans that start with `document` as their image window, a
// stop that ends at once, and the shell state holding the root, its objects and the scan
// control's and the focus drive's proxies. A double of the windows the scan procedures use
// comes with it.
#pragma once

#include <user-interface/scan/scan_fkt.h>
#include <user-interface/shell/tests/fake_kyr7.h>

#include <automation/interface/kyr7_hardware_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

namespace kyr710::test_support {

class FakeScanServer : public FakeKyr7 {
public:
    explicit FakeScanServer(ShellState& state) {
        using V = platform::Variant;
        using kyr7vba::IKyr7;
        using kyr7vba::IOstraRecording;
        state.kyr7 = root;
        state.kyr7Tools = tools;
        state.kyr7Info = info;
        state.recording = recording;
        state.proxy(HardwareProxy::ObjectiveRevolver) =
            proxies.at(kyr7vba::IKyr7Hardware::MavikObjectiveRevolver.id);
        state.proxy(HardwareProxy::Scancontrol) =
            proxies.at(kyr7vba::IKyr7Hardware::MavikScancontrol.id);
        state.proxy(HardwareProxy::Focus) = proxies.at(kyr7vba::IKyr7Hardware::MavikFocus.id);
        tools->values[kyr7vba::IKyr7Tools::WaitForScanEnd.id] = V(std::int32_t{1});
        for (const platform::MemberInfo* start : {&IKyr7::StartScan, &IKyr7::StartContinuousScan})
            root->values[start->id] = V(platform::ComPtr<platform::IDispatch>(document));
        recording->values[IOstraRecording::TrackObjectByMultiplexOrder.id] =
            V(platform::ComPtr<platform::IDispatch>(track));
        recording->outputs[IOstraRecording::TrackObjectByMultiplexOrder.id] = {V(),
                                                                               V(std::int16_t{1})};
        recording->values[IOstraRecording::GetActiveTrackCount.id] = V(std::int32_t{1});
    }

    ComPtr<FakeServerObject> document =
        platform::makeCom<FakeServerObject>(log, "IOstraRecordingDoc");
    ComPtr<FakeServerObject> track = platform::makeCom<FakeServerObject>(log, "IOstraTrack");
};

// Counts the passes of the event loop and the scan form's page refreshes.
class CountingScanWindows final : public IScanWindows {
public:
    void DoEvents() override { ++passes; }
    void UpdataDisplayMode() override { ++displayModes; }
    int passes = 0;
    int displayModes = 0;
};

} // namespace kyr710::test_support
