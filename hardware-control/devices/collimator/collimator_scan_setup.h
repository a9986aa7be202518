// What the collimator optimisation reads of the scan controller's current recording: per
// track, its detection channels with their emission filters and its excitation lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mavik {

struct CollimatorTrack {
    struct Detection {
        std::string name; // "Ch1" .. "Ch4" (any case)
        bool active = false;
        // The filter the channel names for its emission filter wheel ("EF<n>").
        std::string emissionFilter;
    };
    struct Illumination {
        bool active = false;
        double wavelength = 0.0; // nm
    };
    std::vector<Detection> detection;
    std::vector<Illumination> illumination;
};

// Implemented by the scan controller; found through the root when a computation starts.
class ICollimatorScanSetup {
public:
    virtual ~ICollimatorScanSetup() = default;
    // The tracks of the current recording in the controller's order; false without one.
    virtual bool CurrentTracks(std::vector<CollimatorTrack>& tracks) = 0;
};

} // namespace mavik
