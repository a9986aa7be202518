// The angle reduction the image operations and the 3-D window's series share.
#pragma once

#include <cmath>

namespace ostra {

// An angle in degrees reduced to 0 ... 360: fmod for an angle of 0 or more, fmod + 360 below 0,
// so that -360 gives 360.
inline double NormalizeAngle360(double degrees) {
    const double reduced = std::fmod(degrees, 360.0);
    return degrees >= 0.0 ? reduced : reduced + 360.0;
}

} // namespace ostra
