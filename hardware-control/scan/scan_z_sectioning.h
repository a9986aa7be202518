// The z-sectioning of a scan run: the focus drive stepping between planes, moving during the
// plane (on the fly), or the fine z drive stepped by the controller, as the run's flags say.
#pragma once

#include <atomic>
#include <cstdint>

namespace mavik {

class CScanRecording;
class ScanControllerServices;
class ScanDevices;
class ScanFrameGeometry;
class ScannerOutputs;
struct ScanRunState;

// Threads: the start on the user-interface thread, then the grab thread.
class ScanZSectioning {
public:
    // All outlive the z-sectioning.
    ScanZSectioning(ScanDevices& devices, CScanRecording& recording, const ScanRunState& run,
                    ScannerOutputs& outputs, ScanFrameGeometry& frame,
                    ScanControllerServices& services);

    // Arms the drive the run's flags name for the stack (`first`: the run's first stack).
    bool Start(bool first);
    void Step();
    bool Stop();
    // At the end of the run: the drives finish their sections and the focus stops moving.
    void Finish();
    // On the fly, before the hardware starts a stack: the focus moves one plane per frame
    // ("GoWithSpeed Error" when it refuses), and the start waits what the focus set-up still
    // needs beyond the first 1.5 lines.
    void StartMovingForStack();
    // On the fly: the focus stops moving.
    void StopMoving();

private:
    ScanDevices* m_devices;
    CScanRecording* m_recording;
    const ScanRunState* m_run;
    ScannerOutputs* m_outputs;
    ScanFrameGeometry* m_frame;
    ScanControllerServices* m_services;
    std::atomic<std::int32_t> m_focusSetupMs{0}; // the on-the-fly start's set-up time
};

} // namespace mavik
