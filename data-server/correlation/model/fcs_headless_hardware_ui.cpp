// The windowless answers of the hardware operations.
#include <data-server/correlation/model/fcs_headless_hardware_ui.h>

#include <data-server/core/ui_message_pause.h>
#include <data-server/correlation/model/fcs_measure_parameters.h>

namespace ostra {

bool CFcsHeadlessHardwareUi::ConfirmDriveInitialisation(CFcsMeasureParameters& parameters,
                                                        bool stage, bool focus) {
    // One drive after the other: the controller runs one initialisation at a time.
    if (stage && !(parameters.StartInitializeStage() != 0 &&
                   parameters.WaitFor(kDriveInitialisationTimeoutMs,
                                      [&] { return parameters.IsStageInitialized() != 0; })))
        return false;
    return !focus || (parameters.StartInitializeFocus() != 0 &&
                      parameters.WaitFor(kDriveInitialisationTimeoutMs,
                                         [&] { return parameters.IsFocusInitialized() != 0; }));
}

void CFcsHeadlessHardwareUi::PauseForHardware(std::int32_t milliseconds) {
    PauseHandlingUiMessages(milliseconds);
}

IFcsHardwareUi& FcsHeadlessHardwareUi() {
    static CFcsHeadlessHardwareUi ui;
    return ui;
}

} // namespace ostra
