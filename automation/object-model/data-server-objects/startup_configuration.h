// The set-up the recording starts with at each login: the default recording, then the track
// configuration that the option StartupConfiguration names loaded into the first track.
#pragma once

#include <automation/object-model/data-server-objects/configuration_store.h>

#include <string>

namespace kyr7vba {

class COptions;

// The option's value that names no configuration (as does the empty text).
inline constexpr const char* kNoStartupConfiguration = "None";

// The option StartupConfiguration; empty while the options are unbound.
std::string StartupConfigurationOf(const COptions& options);

// With no configuration named, resets the recording (true); otherwise loads the named track
// configuration into the first track (by index) and answers the load's result, or resets and
// answers false when there is no first track.
bool LoadStartupConfiguration(const ConfigurationContext& context, const std::string& startupName);

// What a login does and the Tools object's LoadDefaultConfiguration: the recording reset to the
// default, then the start-up configuration.
bool LoadDefaultConfiguration(const ConfigurationContext& context, const std::string& startupName);

} // namespace kyr7vba
