// The stored recording, track and bleach configurations of the current recording: a recording
// configuration under "UI\RecordSettings\<name>" (recording values and one track key per track,
// named by its multiplex order with "_R" for the ratio and "_B" for the bleach track), a track
// configuration under "UI\Settings\<name>" and the bleach track's settings under
// "UI\BleachSettings\<name>". Loads switch the property announcements off, raise one data change
// at the end on every path and answer through their result and message boxes only.
#pragma once

#include <automation/object-model/data-server-objects/configuration_store.h>
#include <automation/object-model/data-server-objects/ostra_track.h>

#include <string>

namespace kyr7vba {

// The recording values and the tracks, after asking before overwriting; false when the
// recording has no track.
bool SaveRecording(const ConfigurationContext& context, const std::string& name);
// Replaces every track of the current recording with the stored ones and applies the recording
// values the options select; the record check runs at the end, also after a failure (which may
// have removed the tracks already).
bool LoadRecording(const ConfigurationContext& context, const std::string& name);

bool SaveConfigurationSetting(const ConfigurationContext& context, const COstraTrack& track,
                              const std::string& name);
// Loads the track configuration into the track as a normal track, whatever it was saved from.
bool LoadConfigurationSetting(const ConfigurationContext& context, COstraTrack& track,
                              const std::string& name);

// False, without a message, when the recording has no bleach track.
bool SaveBleachSetting(const ConfigurationContext& context, const std::string& name);
bool LoadBleachSetting(const ConfigurationContext& context, const std::string& name);
// True also when there is no such setting; false when the user keeps it.
bool DeleteBleachSetting(const ConfigurationContext& context, const std::string& name);

} // namespace kyr7vba
