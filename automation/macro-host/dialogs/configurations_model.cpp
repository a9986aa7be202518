// The stored configurations through the Tools object.
#include <automation/macro-host/dialogs/configurations_model.h>

#include <automation/interface/kyr7_tools_rows.h>
#include <automation/interface/kyr7vba_event_numbers.h>
#include <automation/interface/ostra_recording_object_rows.h>
#include <automation/object-model/common/server_functions.h>
#include <automation/object-model/events/local_events.h>

#include <platform/automation/dispatch_client.h>
#include <platform/base/answers.h>

#include <algorithm>

namespace kyr7vba {

namespace {
using ToolsRows = IKyr7Tools;

bool Truth(const platform::Expected<std::int32_t>& answer) {
    return answer.valueOr(0) != 0;
}
} // namespace

std::optional<std::string> RefusalOfConfigurationName(std::string_view name) {
    const bool control = std::any_of(name.begin(), name.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    });
    if (name.empty() || control || name.find('\\') != std::string_view::npos ||
        name.find('/') != std::string_view::npos || name.find("..") != std::string_view::npos)
        return std::string(kConfigurationNameRefusal);
    return std::nullopt;
}

CConfigurationsModel::CConfigurationsModel(platform::ComPtr<platform::IDispatch> tools,
                                           platform::ComPtr<platform::IDispatch> track,
                                           IServerUi* ui, CEventInferface* events,
                                           std::int32_t ownerWindow)
    : m_tools(std::move(tools)), m_track(std::move(track)), m_ui(ui), m_events(events),
      m_ownerWindow(ownerWindow) {}

const char* CConfigurationsModel::Caption() const {
    return TrackMode() ? kTrackConfigurationsCaption : kRecordingConfigurationsCaption;
}

std::string CConfigurationsModel::Key() const {
    return (TrackMode() ? platform::call<ToolsRows::GetSettingKey>(m_tools)
                        : platform::call<ToolsRows::GetRecordConfigurationKey>(m_tools))
        .valueOr(std::string());
}

std::vector<std::string> CConfigurationsModel::Names() const {
    std::vector<std::string> names;
    const std::string key = Key();
    if (key.empty())
        return names;
    const std::int32_t count = platform::call<ToolsRows::RegCountSubKeys>(m_tools, key).valueOr(0);
    for (std::int32_t i = 0; i < count; ++i)
        names.push_back(
            platform::call<ToolsRows::RegSubkeyName>(m_tools, i, key).valueOr(std::string()));
    return names;
}

bool CConfigurationsModel::Refused(std::string_view name) const {
    const auto refusal = RefusalOfConfigurationName(name);
    if (refusal && m_ui != nullptr)
        ShowError(*m_ui, refusal->c_str(), m_ownerWindow);
    return refusal.has_value();
}

bool CConfigurationsModel::Store(const std::string& name) const {
    if (Refused(name))
        return false;
    if (!TrackMode()) {
        (void)platform::call<ToolsRows::SaveRecording>(m_tools, name);
        ThrowLocalEvent(m_events, enumEvent::eEventRecordingNameChanged);
        return true;
    }
    (void)platform::call<ToolsRows::SaveConfigurationSetting>(m_tools, m_track, name);
    if (platform::call<IOstraTrack::Name>(m_track).valueOr(name) != name)
        (void)platform::put<IOstraTrack::Name>(m_track, name);
    ThrowLocalEvent(m_events, enumEvent::eEventTrackNameChanged);
    return true;
}

bool CConfigurationsModel::Apply(const std::string& name) const {
    if (Refused(name))
        return false;
    if (!TrackMode())
        (void)platform::call<ToolsRows::LoadRecording>(m_tools, name);
    else
        (void)platform::call<ToolsRows::LoadConfigurationSetting>(m_tools, m_track, name);
    return true;
}

bool CConfigurationsModel::Delete(const std::string& name) const {
    if (Refused(name))
        return false;
    const std::string question = std::string(kDeleteConfigurationQuestion) + name;
    if (m_ui != nullptr && AskQuestion(*m_ui, question.c_str(), m_ownerWindow) == platform::IDNO)
        return false;
    const std::string key = Key();
    if (key.empty())
        return false;
    return Truth(platform::call<ToolsRows::RegDeleteKey>(m_tools, key + "\\" + name));
}

} // namespace kyr7vba
