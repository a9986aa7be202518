// The recording's tracks as the collimator optimisation reads them.
#pragma once

#include <hardware-control/devices/collimator/collimator_scan_setup.h>

#include <vector>

namespace mavik {

class CScanRecording;

// One entry per track in the recording's order: each detection channel with its acquire flag
// and the filter it names for its emission wheel, each illumination channel with its acquire
// flag and wavelength.
std::vector<CollimatorTrack> CollimatorTracksOf(const CScanRecording& recording);

} // namespace mavik
