// The macro host's persistent options: kept under "Kyr7Vba\Settings" of the settings root,
// loaded once into a cache that is the authority while the server runs; every setter writes
// through at once. Registry failures show nowhere: a failed read gives 0 or the empty text, a
// failed write leaves the cache updated.
#pragma once

#include <automation/object-model/tools/tools.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace kyr7vba {

inline constexpr std::string_view kHostSettingsKey = "Kyr7Vba\\Settings";

class CVbaHostSettings {
public:
    explicit CVbaHostSettings(const CTools& tools);
    virtual ~CVbaHostSettings() = default;

    // Reads every cached value; a DialogDisplayTime of 0 (or missing) becomes 3 and is written.
    bool Load();
    // What the application does at start: load, then store TrackDataForAll 1 and AutoColor 0.
    void Start();

    std::int32_t GetAutoStart() const { return m_autoStart; }
    std::int32_t GetTrackDataForAll() const { return m_trackDataForAll; }
    std::int32_t GetFastTrackSwitch() const { return m_fastTrackSwitch; }
    std::string GetProjectFilePath() const { return m_projectFilePath; }
    std::int32_t GetAutoColor() const { return m_autoColor; }
    std::int32_t GetDialogDisplayTime() const { return m_dialogDisplayTime; }
    std::int32_t GetNoAutoBeamSplitter() const { return m_noAutoBeamSplitter; }
    std::int32_t GetDisableStopThread() const { return m_disableStopThread; }
    // The megabytes of texts and arrays a macro may hold at once; 0 (or nothing stored, or a
    // value below 1) leaves the macro engine's default.
    std::int32_t GetMacroMemoryLimit() const { return m_macroMemoryLimit; }
    // Not cached: read from the registry each time.
    std::int32_t GetDontShowLogo() const;

    void SetAutoStart(std::int32_t value);
    void SetDontShowLogo(std::int32_t value);
    void SetDialogDisplayTime(std::int32_t seconds);
    void SetTrackDataForAll(std::int32_t value);
    void SetFastTrackSwitch(std::int32_t value);
    void SetAutoColor(std::int32_t value);
    // The empty path deletes the value.
    void SetProjectFilePath(std::string_view path);

private:
    void Store(std::string_view name, std::int32_t value) const;

    const CTools& m_tools;
    std::int32_t m_autoStart = 0;
    std::int32_t m_trackDataForAll = 0;
    std::int32_t m_fastTrackSwitch = 0;
    std::string m_projectFilePath;
    std::int32_t m_autoColor = 0;
    std::int32_t m_dialogDisplayTime = 0;
    std::int32_t m_noAutoBeamSplitter = 0;
    std::int32_t m_disableStopThread = 0;
    std::int32_t m_macroMemoryLimit = 0;
};

} // namespace kyr7vba
