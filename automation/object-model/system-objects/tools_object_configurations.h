// The Tools object's members for the stored configurations and the checks of the current
// recording, and the root's start-up configuration at login. Each works on the root's scan
// set-up (the current recording) with a registry helper and the data server's options at the
// moment of the call; without a root or a scan set-up it answers FALSE and does nothing.
#pragma once

#include <automation/object-model/data-server-objects/configuration_store.h>

#include <platform/automation/dispatch.h>

#include <cstdint>
#include <string>

namespace kyr7vba {

class Tools;
class IRootServices;

// The store's context on the root's scan set-up, options and host settings, with `registry`.
ConfigurationContext ConfigurationContextOf(const IRootServices* root, const CTools& registry);
// The store's context for a call of the Tools object: with its own registry helper.
ConfigurationContext ConfigurationContextOf(const Tools& tools);

// What the root does at login: the recording reset to the default, then the track configuration
// that the option StartupConfiguration names loaded into the first track, with the
// application's registry helper. False without an application or a scan set-up.
bool LoadLoginConfiguration(const IRootServices& root);

std::int32_t ToolsResetRecordData(Tools& tools);
std::int32_t ToolsCheckRecordData(Tools& tools);
std::int32_t ToolsLoadDefaultConfiguration(Tools& tools);

// FALSE unless `track` is a track object of this server.
std::int32_t ToolsSaveConfigurationSetting(Tools& tools,
                                           const platform::ComPtr<platform::IDispatch>& track,
                                           const std::string& name);
std::int32_t ToolsLoadConfigurationSetting(Tools& tools,
                                           const platform::ComPtr<platform::IDispatch>& track,
                                           const std::string& name);

// FALSE unless `recording` is a recording object of this server.
std::int32_t ToolsSaveTimerSetting(Tools& tools,
                                   const platform::ComPtr<platform::IDispatch>& recording,
                                   const std::string& name);
std::int32_t ToolsLoadTimerSetting(Tools& tools,
                                   const platform::ComPtr<platform::IDispatch>& recording,
                                   const std::string& name);
std::int32_t ToolsSaveMarkerSetting(Tools& tools,
                                    const platform::ComPtr<platform::IDispatch>& recording,
                                    const std::string& name);
std::int32_t ToolsLoadMarkerSetting(Tools& tools,
                                    const platform::ComPtr<platform::IDispatch>& recording,
                                    const std::string& name);
std::int32_t ToolsDeleteTimerSetting(Tools& tools, const std::string& name);
std::int32_t ToolsDeleteMarkerSetting(Tools& tools, const std::string& name);

std::int32_t ToolsSaveRecording(Tools& tools, const std::string& name);
std::int32_t ToolsLoadRecording(Tools& tools, const std::string& name);
std::int32_t ToolsSaveBleachSetting(Tools& tools, const std::string& name);
std::int32_t ToolsLoadBleachSetting(Tools& tools, const std::string& name);
std::int32_t ToolsDeleteBleachSetting(Tools& tools, const std::string& name);

} // namespace kyr7vba
