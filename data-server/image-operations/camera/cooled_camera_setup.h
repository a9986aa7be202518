// SetUpCooledCamera: the cooled camera set to a parameter set's frame, levels and exposure
// without grabbing (what a pressed "Exp\n&Light" asks for).
#pragma once

#include <cstdint>

namespace ostra {

class CCooledCameraLibrary;
class CCooledCameraParameters;

// Missing library or parameters: reported as an internal error, 0. A running acquisition: a
// beep, 0, and nothing sent to the camera. Otherwise, under the wait cursor: offsets 0, the
// binned size, the binning, the levels, the exposure, resolution 12 and image wait 1; the result
// of the camera's clear snap.
std::int32_t SetUpCooledCamera(CCooledCameraLibrary* library,
                               const CCooledCameraParameters* parameters);

} // namespace ostra
