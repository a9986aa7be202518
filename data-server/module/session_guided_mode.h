// CSessionGuidedMode: a session's guided mode over the guided-mode databases: the session's
// method database browser, the dye list it opened last and browsers of image databases opened
// for reading.
#pragma once

#include <data-server/database/guided/guided_mode_support.h>
#include <data-server/module/session_guided_export.h>
#include <data-server/session/session_parts.h>

namespace ostra {

class CSessionGuidedMode final : public IGuidedMode {
public:
    // `askMethod` asks for a new method's texts; without it every export is cancelled.
    // Without `makeMavik` the hardware control program is reached through the class registry.
    explicit CSessionGuidedMode(MavikFactory makeMavik, RoutineModeMethodPrompt askMethod = {})
        : m_support(makeMavik ? std::move(makeMavik) : DefaultMavikFactory()),
          m_askMethod(std::move(askMethod)) {}

    platform::ComPtr<platform::IDispatch> GuidedModeDatabase() override;
    bool ReuseFromGuidedMode(COleRecording& live, std::int32_t id) override;
    platform::ComPtr<platform::IDispatch> OpenFluorescenceDatabase(const std::string& path,
                                                                   const std::string& sql) override;
    platform::ComPtr<platform::IDispatch>
    ImageDatabaseForReadAccess(const std::string& file) override;
    bool ExportToGuidedMode(ISessionDocuments* documents) override;
    bool GetGuidedModeDatabasePath(std::string& path) override;

private:
    CGuidedModeSupport m_support;
    RoutineModeMethodPrompt m_askMethod;
};

} // namespace ostra
