// The answers of the hardware operations without windows (tests, headless runs): the drive
// warning answers as a person who presses "Continue" once the drives are initialised would,
// pauses handle the UI thread's messages, and there is no mouse input to drop.
#pragma once

#include <data-server/correlation/model/fcs_measure_control.h>

#include <cstdint>

namespace ostra {

class CFcsHeadlessHardwareUi final : public IFcsHardwareUi {
public:
    // How long the drives may take to initialise before the answer is "Cancel".
    static constexpr std::int32_t kDriveInitialisationTimeoutMs = 60000;

    // Initialises the needed drives, the stage first, each started and then waited for (polls
    // every 100 ms up to kDriveInitialisationTimeoutMs on the parameters' tick clock); TRUE once
    // all are initialised.
    bool ConfirmDriveInitialisation(CFcsMeasureParameters& parameters, bool stage,
                                    bool focus) override;
    void PauseForHardware(std::int32_t milliseconds) override;
    void DiscardPendingMouseInput() override {}
};

// The one instance the operations use when their control gives none.
IFcsHardwareUi& FcsHeadlessHardwareUi();

} // namespace ostra
