// The default recording: the current recording emptied and set up again as one normal, one
// bleach and one ratio track, every laser of the hardware in the hardware's order, seven markers,
// six timers and a single 512 x 512 frame. With the additions of hardware lasers, markers,
// timers and default tracks that the reset and the record checks share.
#pragma once

#include <automation/object-model/data-server-objects/kyr_root.h>
#include <automation/object-model/data-server-objects/ostra_recording.h>

#include <cstdint>
#include <memory>
#include <string>

namespace kyr7vba {

inline constexpr const char* kDefaultRecordingName = "Default";
inline constexpr const char* kDefaultTrackName = "Track";
inline constexpr const char* kDefaultBleachTrackName = "Bleach1";
inline constexpr const char* kDefaultRatioTrackName = "Ratio1";
inline constexpr std::int32_t kDefaultMarkerCount = 7;
inline constexpr std::int32_t kDefaultTimerCount = 6;
inline constexpr std::int32_t kDefaultFrameSize = 512;
inline constexpr double kDefaultSampleObservationTime = 1.76e-06;
inline constexpr const char* kUnusedScanType = "unused";

// The hardware laser at the 0-based index added to the recording by its name; false when the
// recording is unbound or the laser cannot be selected.
bool AddLaserByIndex(COstraRecording& recording, std::int32_t index);
// A laser entry for the hardware laser of that name, taking its state and power from the
// hardware; false when the recording is unbound or the hardware has no such laser.
bool AddLaserByName(COstraRecording& recording, const std::string& name);

// "Marker<n + 1>" and "Timer<n + 1>"; false when the recording is unbound or refuses.
bool AddDefaultMarker(COstraRecording& recording, std::int32_t n);
bool AddDefaultTimer(COstraRecording& recording, std::int32_t n);
// "Track", "Bleach1" and "Ratio1"; false when the recording is unbound or refuses.
bool AddDefaultTrack(COstraRecording& recording);
bool AddDefaultBleachTrack(COstraRecording& recording);
bool AddDefaultRatioTrack(COstraRecording& recording);

// Resets the root's current recording to the default; a failing step leaves the later ones to
// run. Announcements are off meanwhile; one data change is announced at the end. Always true.
bool ResetRecordData(const std::shared_ptr<IKyrRoot>& root);

} // namespace kyr7vba
