// CConfigurationsModel: what the configurations dialog does with the stored configurations of
// the current recording (recording mode) or of one track (track mode), through the Tools object:
// their names (the subkeys of "UI\RecordSettings" or "UI\Settings", in the order the Tools object
// gives them), Store (then the event 1005, or the track renamed to the configuration and 1004),
// Apply and Delete (after a question).
//
// A name becomes a registry key: an empty one, or one with "\", "/", ".." or a control character,
// is refused with a message before anything is asked or changed, so that a name can never reach
// past its own configuration (an empty one would be the whole key).
#pragma once

#include <platform/automation/dispatch.h>
#include <platform/automation/unknown.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kyr7vba {

class CEventInferface;
class IServerUi;

inline constexpr const char* kTrackConfigurationsCaption = "Track Configurations";
inline constexpr const char* kRecordingConfigurationsCaption = "Recording Configurations";
inline constexpr const char* kDeleteConfigurationQuestion = "Delete this Configuration:\n";
inline constexpr const char* kConfigurationNameRefusal =
    "Please give the configuration a name without \\, /, .. and control characters.";

// The refusal for a name that cannot be a configuration's; none for a good name.
std::optional<std::string> RefusalOfConfigurationName(std::string_view name);

class CConfigurationsModel {
public:
    // `tools`: a Tools object (IKyr7Tools); `track`: the track object (IOstraTrack) of track mode,
    // null for recording mode. `ui` shows the messages and the question (owned by
    // `ownerWindow`); `events` announces stores (both may be null: nothing shown or announced).
    CConfigurationsModel(platform::ComPtr<platform::IDispatch> tools,
                         platform::ComPtr<platform::IDispatch> track, IServerUi* ui,
                         CEventInferface* events, std::int32_t ownerWindow = 0);

    bool TrackMode() const { return static_cast<bool>(m_track); }
    const char* Caption() const;
    // The registry key of the mode, below the settings root.
    std::string Key() const;
    std::vector<std::string> Names() const;

    // Store and Apply answer false for a refused name, which shows why first; what the Tools
    // object made of a name it was given shows in the list.
    bool Store(const std::string& name) const;
    bool Apply(const std::string& name) const;
    // True when the configuration was deleted: not refused, not answered No.
    bool Delete(const std::string& name) const;

private:
    bool Refused(std::string_view name) const;

    platform::ComPtr<platform::IDispatch> m_tools;
    platform::ComPtr<platform::IDispatch> m_track;
    IServerUi* m_ui;
    CEventInferface* m_events;
    std::int32_t m_ownerWindow;
};

} // namespace kyr7vba
