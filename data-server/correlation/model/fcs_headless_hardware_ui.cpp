// The windowless answers of the hardware operations.
#include <data-server/correlation/model/fcs_headless_hardware_ui.h>

#include <data-server/core/ui_message_pause.h>
#include <data-server/correlation/model/fcs_measure_parameters.h>

namespace ostra {

bool CFcsHeadlessHardwareUi::ConfirmDriveInitialisation(CFcsMeasureParameters& parameters,
                                                        bool stage, bool focus) {
    if (stage)
        (void)parameters.StartInitializeStage();
    if (focus)
        (void)parameters.StartInitializeFocus();
    const auto ready = [&] {
        return (!stage || parameters.IsStageInitialized() != 0) &&
               (!focus || parameters.IsFocusInitialized() != 0);
    };
    return parameters.WaitFor(kDriveInitialisationTimeoutMs, ready);
}

void CFcsHeadlessHardwareUi::PauseForHardware(std::int32_t milliseconds) {
    PauseHandlingUiMessages(milliseconds);
}

IFcsHardwareUi& FcsHeadlessHardwareUi() {
    static CFcsHeadlessHardwareUi ui;
    return ui;
}

} // namespace ostra
