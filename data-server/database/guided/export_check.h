// Which recordings can become guided-mode methods. A refusal is reported with its reason.
#pragma once

#include <cstdint>

namespace ostra {

class COleCollectionCommandTarget;

// What the check needs of a recording.
struct ExportedRecording {
    const char* scanMode = "";
    std::int32_t scanDirection = 0; // 1: bidirectional
    bool hasEnabledBleachRegion = false;
    COleCollectionCommandTarget* tracks = nullptr; // of COleTrack
};

// False, after reporting why, for a recording without scan parameters ("TV", or no track of
// multiplex order 1), a "MeanOfRoi" scan, acquiring ratio channels, a bleach set-up or a
// bidirectional scan. Tracks count when they are reached by multiplex orders 1, 2, 3, ...
bool CheckExportableToGuidedMode(const ExportedRecording& recording);

} // namespace ostra
