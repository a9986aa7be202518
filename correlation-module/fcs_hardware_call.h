// How the module's dialogs take a hardware call of the data server's root (stage, focus, camera
// mirror, light, pinhole adjustment): by its boolean result alone, a call that fails counting as
// FALSE, so that a server that raises never leaves a dialog between two states.
#pragma once

#include <correlation-module/fcs_faces.h>

#include <platform/automation/dispatch.h>

#include <cmath>

namespace fluctor {

template <class Call>
bool HardwareSays(Call&& call) {
    try {
        return call() != 0;
    } catch (const platform::DispatchException&) {
        return false;
    }
}

// Where the stage is, in metres; false when the root says it cannot tell or answers a value
// that is not a finite number (the position is then left as it was).
inline bool ReadStagePosition(const COstraDriver& ostra, double& x, double& y) {
    platform::Variant vx(0.0), vy(0.0);
    if (!HardwareSays([&] {
            return ostra.Call<ostra::IOstra::FcsGetCurrentStagePosition>(
                platform::Variant::byRef(vx), platform::Variant::byRef(vy));
        }))
        return false;
    const double mx = vx.toR8().valueOr(NAN);
    const double my = vy.toR8().valueOr(NAN);
    if (!std::isfinite(mx) || !std::isfinite(my))
        return false;
    x = mx;
    y = my;
    return true;
}

} // namespace fluctor
