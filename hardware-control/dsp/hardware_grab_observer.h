// Who is told of the processor's hardware grabs: a board that simulates its scans learns from it
// how many bytes a unit, a plane and a channel's plane hold and how long a unit takes. Process-
// wide; none by default.
#pragma once

#include <cstdint>
#include <functional>

namespace mavik {

struct HardwareGrabGeometry {
    std::int64_t unitBytes = 0;      // one line of every channel the store takes
    std::int64_t planeBytes = 0;     // a plane of every channel
    std::int64_t samplesPerLine = 0; // of one channel
    double unitSeconds = 0.0;
};

// Called on the grab thread with the geometry when a hardware grab begins and with null when it
// ends. Must not call back into the processor.
using HardwareGrabObserver = std::function<void(const HardwareGrabGeometry* geometry)>;

void SetHardwareGrabObserver(HardwareGrabObserver observer);
void NotifyHardwareGrab(const HardwareGrabGeometry* geometry);

} // namespace mavik
