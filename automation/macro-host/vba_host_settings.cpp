// Loading and writing the macro host's options.
#include <automation/macro-host/vba_host_settings.h>

#include <algorithm>

namespace kyr7vba {

namespace {
// Load copies the stored options into members, and the setters that have a member change it and
// write the value through to the store at once, so the two agree without a separate save. The logo
// option has no member and is read from the store when asked for. These names are the keys of
// stored values: changing one makes the values already saved under it unreachable.
constexpr const char* kAutoStart = "AutoStart";
constexpr const char* kProjectFilePath = "ProjectFilePath";
constexpr const char* kDontShowLogo = "DontShowLogo";
constexpr const char* kAutoColor = "AutoColor";
constexpr const char* kTrackDataForAll = "TrackDataForAll";
constexpr const char* kFastTrackSwitch = "FastTrackSwitch";
constexpr const char* kDialogDisplayTime = "DialogDisplayTime";
constexpr const char* kNoAutoBeamSplitter = "NoAutoBeamSplitter";
constexpr const char* kDisableStopThread = "DisableStopThread";
constexpr const char* kMacroMemoryLimit = "MacroMemoryLimit";
// Seconds a timed message stays when nothing (or 0) is stored.
constexpr std::int32_t kDefaultDialogDisplayTime = 3;
} // namespace

CVbaHostSettings::CVbaHostSettings(const CTools& tools) : m_tools(tools) {}

bool CVbaHostSettings::Load() {
    m_autoStart = m_tools.GetLong(kHostSettingsKey, kAutoStart);
    m_autoColor = m_tools.GetLong(kHostSettingsKey, kAutoColor);
    m_noAutoBeamSplitter = m_tools.GetLong(kHostSettingsKey, kNoAutoBeamSplitter);
    m_trackDataForAll = m_tools.GetLong(kHostSettingsKey, kTrackDataForAll);
    m_fastTrackSwitch = m_tools.GetLong(kHostSettingsKey, kFastTrackSwitch);
    m_disableStopThread = m_tools.GetLong(kHostSettingsKey, kDisableStopThread);
    // A negative limit is raised to 0, so -5 loads as 0; the stored value is left as it is.
    m_macroMemoryLimit = std::max(0, m_tools.GetLong(kHostSettingsKey, kMacroMemoryLimit));
    m_projectFilePath = m_tools.GetString(kHostSettingsKey, kProjectFilePath);
    m_dialogDisplayTime = m_tools.GetLong(kHostSettingsKey, kDialogDisplayTime);
    // Loading can write: a 0 is replaced by 3 in the member and in the store, so the next Load
    // reads 3.
    if (m_dialogDisplayTime == 0)
        SetDialogDisplayTime(kDefaultDialogDisplayTime);
    return true;
}

// The two setters run after Load, so they replace whatever was stored. An AutoColor saved as 1 is
// back to 0 after each start, in the store as well.
void CVbaHostSettings::Start() {
    Load();
    SetTrackDataForAll(1);
    SetAutoColor(0);
}

std::int32_t CVbaHostSettings::GetDontShowLogo() const {
    return m_tools.GetLong(kHostSettingsKey, kDontShowLogo);
}

// The result of the write is dropped, so a caller does not learn of a failure and the member keeps
// the new value.
void CVbaHostSettings::Store(std::string_view name, std::int32_t value) const {
    (void)m_tools.SetLong(kHostSettingsKey, name, value);
}

void CVbaHostSettings::SetAutoStart(std::int32_t value) {
    m_autoStart = value;
    Store(kAutoStart, value);
}
void CVbaHostSettings::SetDontShowLogo(std::int32_t value) {
    Store(kDontShowLogo, value);
}
void CVbaHostSettings::SetDialogDisplayTime(std::int32_t seconds) {
    m_dialogDisplayTime = seconds;
    Store(kDialogDisplayTime, seconds);
}
void CVbaHostSettings::SetTrackDataForAll(std::int32_t value) {
    m_trackDataForAll = value;
    Store(kTrackDataForAll, value);
}
void CVbaHostSettings::SetFastTrackSwitch(std::int32_t value) {
    m_fastTrackSwitch = value;
    Store(kFastTrackSwitch, value);
}
void CVbaHostSettings::SetAutoColor(std::int32_t value) {
    m_autoColor = value;
    Store(kAutoColor, value);
}
void CVbaHostSettings::SetProjectFilePath(std::string_view path) {
    // The text is copied, so the member does not depend on the caller's buffer.
    m_projectFilePath = std::string(path);
    (void)m_tools.SetString(kHostSettingsKey, kProjectFilePath, path);
}

} // namespace kyr7vba
