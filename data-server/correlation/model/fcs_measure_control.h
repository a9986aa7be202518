// What the current measurement settings ask of the correlation control that owns them
// (IFcsMeasureControl) and of the windows around a hardware operation (IFcsHardwareUi).
//
// The control is the correlation part of the session root: it holds the correlation device and,
// while the hardware control program is connected, the driver of its correlation controller.
// The measure parameters attached to it (AttachController) send every hardware-relevant change
// through that driver and run their hardware operations on it.
#pragma once

#include <data-server/hardware/mavik_proxy.h>

#include <cstdint>

namespace ostra {

class CFcsDevice;
class CFcsMeasureParameters;

// The windows' part of the hardware operations. A program with windows gives its own; without
// one the operations use FcsHeadlessHardwareUi (fcs_headless_hardware_ui.h).
class IFcsHardwareUi {
public:
    // The stage and focus warning: shown modally while the needed drives are initialised
    // (`parameters` starts and watches them); TRUE when the user chose to continue.
    virtual bool ConfirmDriveInitialisation(CFcsMeasureParameters& parameters, bool stage,
                                            bool focus) = 0;
    // A pause of one poll of a hardware wait on the calling thread; the windows stay responsive
    // meanwhile, as under a modal dialog.
    virtual void PauseForHardware(std::int32_t milliseconds) = 0;
    // Drops the mouse input that waits for the calling thread's windows (clicks made while the
    // lighting changed must not reach them afterwards).
    virtual void DiscardPendingMouseInput() = 0;

protected:
    ~IFcsHardwareUi() = default;
};

class IFcsMeasureControl {
public:
    // The correlation device; null when the control has none yet.
    virtual CFcsDevice* GetFcsDevice() = 0;
    // The correlation controller's driver; empty while no hardware is connected.
    virtual CMavikFcsControllerDriver GetFcsController() = 0;
    // The windows' part; null for the headless answers.
    virtual IFcsHardwareUi* GetHardwareUi() = 0;

protected:
    ~IFcsMeasureControl() = default;
};

} // namespace ostra
