// How the module's dialogs take a hardware call of the data server's root (stage, focus, camera
// mirror, light, pinhole adjustment): by its boolean result alone, a call that fails counting as
// FALSE, so that a server that raises never leaves a dialog between two states.
#pragma once

#include <platform/automation/dispatch.h>

namespace fluctor {

template <class Call>
bool HardwareSays(Call&& call) {
    try {
        return call() != 0;
    } catch (const platform::DispatchException&) {
        return false;
    }
}

} // namespace fluctor
