// The stored timer and marker settings of a recording: under "UI\Timer\<name>" and
// "UI\Marker\<name>" one subkey per timer or marker, named by it. Loading fills only the timers
// Timer1, Timer2, ... (markers Marker1, ...) up to the recording's count and adds or removes
// none; every changed value raises its own announcement.
#pragma once

#include <automation/object-model/data-server-objects/configuration_store.h>
#include <automation/object-model/data-server-objects/ostra_recording.h>

#include <string>

namespace kyr7vba {

// False, without a message, for an unbound recording.
bool SaveTimerSetting(const ConfigurationContext& context, const COstraRecording& recording,
                      const std::string& name);
bool LoadTimerSetting(const ConfigurationContext& context, const COstraRecording& recording,
                      const std::string& name);
bool DeleteTimerSetting(const ConfigurationContext& context, const std::string& name);

bool SaveMarkerSetting(const ConfigurationContext& context, const COstraRecording& recording,
                       const std::string& name);
bool LoadMarkerSetting(const ConfigurationContext& context, const COstraRecording& recording,
                       const std::string& name);
bool DeleteMarkerSetting(const ConfigurationContext& context, const std::string& name);

} // namespace kyr7vba
