// The walks through the hardware control program's tree that the data server makes in more
// than one place. Each ends with the first step that yields nothing; the temporary proxies of a
// walk are released when it ends.
#pragma once

#include <data-server/hardware/mavik_proxy.h>

#include <cstdint>
#include <optional>

namespace ostra {

// The name under which the hardware control program keeps the objective revolver.
inline constexpr const char* kObjectiveRevolverName = "OBJREV";

// The magnification of the objective in the beam path; 0 when any step yields nothing.
double CurrentObjectiveMagnification(const CMavikDriver& mavik);

// The scan controller's 64-bit count of grabbed bytes (sent as low and high 32-bit halves) and
// whether grabbing is still active; nothing when the call failed.
struct GrabbedBytes {
    std::uint64_t count = 0;
    bool grabbing = false;
};
std::optional<GrabbedBytes> TotalNumberBytesGrabbed(const CMavikScanControllerDriver& controller);

} // namespace ostra
