// Bringing the current recording in line with the hardware and filling in what it lacks (the
// full record check), and checking it before a scan (the scan check). Both tell the user what
// they changed or found in the self-closing message window; their refusals show an error box.
// User-interface thread only.
#pragma once

#include <automation/object-model/data-server-objects/kyr_root.h>
#include <automation/object-model/data-server-objects/ostra_recording.h>

#include <memory>
#include <string>

namespace kyr7vba {

inline constexpr const char* kRecordingHasNoDataText =
    "Recording has no data.\nReset all data to default.";
inline constexpr const char* kCheckRecordingFailedText = " CheckRecording failed!";
inline constexpr const char* kNoTracksText = "No tracks exists.\n";
inline constexpr const char* kNoActiveTracksText = "No active tracks exists.\n";
inline constexpr const char* kPixelTimeTooShortText =
    "The pixel time of %0.3lf \xC2\xB5s is too short for %ld samples per line:\na line there and "
    "back would take %0.3lf ms, the scanners need at least %0.4lf ms.\nChoose a pixel time of at "
    "least %0.3lf \xC2\xB5s.";

// The full record check: multiplex orders, objective, lasers (those the hardware lacks go, those
// it has are added, their powers passed to it), default markers, timers, bleach and ratio
// tracks, each track's own check and the scan triggers; then the track harmonisations. A
// recording without tracks is reset and answers false; a step that fails ends the check with an
// error box and false, keeping what was changed before. A track whose pixel time is too short
// for a line of the recording's samples (the rule the start of a scan applies) fails it too.
bool CheckRecordData(const std::shared_ptr<IKyrRoot>& root);

// Unique multiplex orders (a second track of an order moves one up), then gaps of one order
// closed from the first. False when a track cannot be had.
bool NormalizeMultiplexOrders(COstraRecording& recording);

// The check before a scan: every acquired track other than the ratio track has active channels
// and its switched-on illumination lasers on; the recording's lasers take the hardware's state
// and power. False, after an error box, when a track fails or none is acquired.
bool CheckTracksForScan(const std::shared_ptr<IKyrRoot>& root);

// One track of the scan check; its lines appended to `report`.
bool CheckTrackForScan(IKyrRoot& root, const TrackDriver& track, std::string& report);

// Shows the scan controller's note when the pinholes are not adjusted. Always true.
bool ReportPinholeAdjustment(IKyrRoot& root);

} // namespace kyr7vba
