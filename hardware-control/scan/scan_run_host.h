// What the scan controller's parts (the time series, the automatic adjustments) ask of the scan
// run that owns them.
#pragma once

namespace mavik {

class ScanRunHost {
public:
    virtual ~ScanRunHost() = default;
    // Stops the processor's scan, closes the main shutters and reports the scan state.
    virtual void Halt() = 0;
    // Bleaches the track a trigger asked for, if one did; true when it did.
    virtual bool ServeBleachRequest() = 0;
    // Opens (`force`: whatever lines are on) or closes the main shutters.
    virtual bool SetMainShutters(bool open, bool force) = 0;
    // Starts the grab thread on the grab buffers with the run's callbacks.
    virtual bool StartGrab(bool continuous) = 0;
};

} // namespace mavik
