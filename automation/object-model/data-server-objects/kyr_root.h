// What the scan set-up objects reach through the root that hands them out: the macro recorder
// that takes their settings, the event object that announces their changes and the macro
// host's settings that steer them, the hardware program's device tree and the data server's
// current recording. The root outlives none of
// its objects' calls: they hold it by counted reference.
#pragma once

#include <automation/object-model/client-wrappers/dispatch_driver.h>
#include <automation/object-model/client-wrappers/mavik_faces.h>

#include <cstdint>

namespace kyr7vba {

class CMacro;
class CEventInferface;
class IServerUi;

class IKyrRoot {
public:
    virtual ~IKyrRoot() = default;
    // Null: nothing is recorded.
    virtual CMacro* GetMacro() = 0;
    // Null: nothing is announced.
    virtual CEventInferface* GetEvents() = 0;
    // Where messages are shown.
    virtual IServerUi& GetUi() = 0;
    // The macro host's setting that spreads a filter to every ordinary track (non-zero: on).
    virtual std::int32_t GetFastTrackSwitch() const = 0;
    // The macro host's setting that gives every track the same sampling and bit depth.
    virtual std::int32_t GetTrackDataForAll() const = 0;
    // Whether the hardware program's scan controller scans or bleaches now.
    virtual bool IsScanOrBleachRunning() const = 0;
    // Whether the instrument is a Veltan system, whose pinholes move together.
    virtual bool IsVeltan() const = 0;
    // The hardware program's device tree; null while none is connected.
    virtual const CDispatchDriver<HardwareFace>* GetHardware() const = 0;
    // The data server's current recording (IOleRecording); null while none is bound.
    virtual platform::ComPtr<platform::IDispatch> GetRecording() const = 0;
    // The macro host's setting that leaves the beam splitters NT1 and NT3 as they are set.
    virtual std::int32_t GetNoAutoBeamSplitter() const { return 0; }
    // While a time series is paused its tracks keep their time between stacks.
    virtual bool IsTimeSeriesPaused() const { return false; }
    // How long, in seconds, the self-closing message window stays open.
    virtual std::int32_t GetDialogDisplayTime() const { return 3; }
};

} // namespace kyr7vba
