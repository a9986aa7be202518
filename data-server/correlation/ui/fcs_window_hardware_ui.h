// CFcsWindowHardwareUi: the windows' part of the correlation hardware operations in a program
// with windows. A pause of a hardware wait runs a nested event loop for its length, as a modal
// dialog does, so that the windows keep painting and answering while the wait polls; the mouse
// drain drops the mouse events that wait for the calling thread's windows. The stage-and-focus
// warning is the prompt given (the drive initialisation dialog); without one, the headless
// answer.
//
// UI thread only: the nested loop may run any handler of the program, as under a modal dialog.
#pragma once

#include <data-server/correlation/model/fcs_measure_control.h>

#include <functional>

namespace ostra {

class CFcsWindowHardwareUi final : public IFcsHardwareUi {
public:
    using DrivePrompt = std::function<bool(CFcsMeasureParameters&, bool stage, bool focus)>;

    explicit CFcsWindowHardwareUi(DrivePrompt prompt = {});

    bool ConfirmDriveInitialisation(CFcsMeasureParameters& parameters, bool stage,
                                    bool focus) override;
    // Returns after `milliseconds` (at once for 0 or less), having handled the events meanwhile.
    void PauseForHardware(std::int32_t milliseconds) override;
    // The mouse button and move events already waiting (posted or from the window system) are
    // dropped; every other waiting event is handled.
    void DiscardPendingMouseInput() override;

private:
    DrivePrompt m_prompt;
};

} // namespace ostra
