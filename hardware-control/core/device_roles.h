// Roles the root asks of objects that device families build: each family implements the ones
// that fit its items, and the root finds them with dynamic_cast.
#pragma once

#include <hardware-control/core/roles/hardware_role.h>

#include <cstdint>
#include <string>

namespace mavik {

// The signal processor of the scan-controller board, the one item of "Mavik Dsps" that the
// links and the signal-side families look up by name.
inline constexpr const char* kSignalProcessorName = "Dsp1";

// A slider of "Mavik Shutters" whose position decides the system state.
class ISlider {
public:
    virtual ~ISlider() = default;
    virtual bool ReadPosition(std::int32_t& position) = 0;
    virtual bool SelectPosition(std::int32_t position) = 0;
    // enumKind: 0 manual, 1 coded, 2 motorized, 3 fixed.
    virtual std::int32_t ReadKind() = 0;
};

// A device that can be in the middle of a move.
class IBusyDevice {
public:
    virtual ~IBusyDevice() = default;
    virtual bool IsBusy() = 0;
};

// A link or device that reports its firmware version text.
class IFirmwareVersion {
public:
    virtual ~IFirmwareVersion() = default;
    virtual std::string GetFirmwareVersion() = 0;
};

// The SCSI board link's identification texts.
class IBoardTexts {
public:
    virtual ~IBoardTexts() = default;
    virtual std::string GetBoardText(std::int32_t index) = 0;
};

// The signal processor's part in event delivery: the stop request of event 18 and the
// follow-up of a scan end, both on the user-interface thread.
class IScanFollowUp {
public:
    virtual ~IScanFollowUp() = default;
    virtual void StopScan() = 0;
    // Clears the grab's running state so that the next scan can start.
    virtual void ClearScanActive() = 0;
};

// The correlation controller's reaction to a slider move.
class ILaserModuleMirror {
public:
    virtual ~ILaserModuleMirror() = default;
    virtual void UpdateLaserModuleMirror() = 0;
};

// The correlation controller's current absolute stage x, y and focus z (m), as other
// controllers report it; false when it cannot read them.
class ICorrelationPosition {
public:
    virtual ~ICorrelationPosition() = default;
    virtual bool GetCurrentAbsolutePosition(double& x, double& y, double& z) = 0;
};

// A controller that may be acquiring with a laser line: the laser lines ask it before they
// switch a line off or put it on standby.
class ILaserLineUser {
public:
    virtual ~ILaserLineUser() = default;
    virtual bool UsesLaserLine(std::int32_t nm) = 0;
};

// The scan controller's part in a correlation acquisition: the correlation controller brackets
// its measurement with these, so that no scan runs while it measures. Found through the root's
// device directory like a device's role.
class IFcsScanActivity : public virtual IHardwareRole {
public:
    virtual void BeginFcsAcquisition() = 0;
    virtual void EndFcsAcquisition() = 0;
};

// Objects outside the collection map (laser lines, controllers) that must let go of the
// devices they bound to before the collections are deleted.
class IDetachable {
public:
    virtual ~IDetachable() = default;
    virtual void Detach() = 0;
};

} // namespace mavik
