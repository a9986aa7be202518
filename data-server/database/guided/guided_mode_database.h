// CGuidedModeDatabase (IGuidedModeDatabase): browses the methods of a guided-mode database, or
// of any image database opened for reading. A selection (IDRecording, name, description) lasts
// until the next move; every move opens and closes its own database access, so nothing stays
// open between calls.
//
// A missing guided-mode database is made from the compiled-in database that fits the
// instrument; a damaged one (empty, no database, no Recordings table) is kept aside under a new
// name and made afresh, and the user is told once. An image database opened for reading is only
// read: a missing one is reported, never made.
#pragma once

#include <data-server/core/safe_string.h>
#include <data-server/database/guided/hardware_configuration.h>

#include <platform/automation/dispatch_map.h>

#include <cstdint>
#include <optional>
#include <string>

namespace ostra {

class COleRecording;

class CGuidedModeDatabase : public platform::DispatchObject<CGuidedModeDatabase> {
public:
    static const platform::DispatchMap& dispatchMap();

    // An empty path means the guided-mode database. Holds the server lock while it exists.
    explicit CGuidedModeDatabase(const char* path = "", bool emptyUserDatabase = false,
                                 MavikFactory makeMavik = DefaultMavikFactory());
    ~CGuidedModeDatabase() override;
    CGuidedModeDatabase(const CGuidedModeDatabase&) = delete;
    CGuidedModeDatabase& operator=(const CGuidedModeDatabase&) = delete;

    // Select the method in the zero-based row `index` of the Recordings table, or the one with
    // that IDRecording; false (and no selection) when there is none.
    bool MoveIndex(std::int32_t index);
    bool MoveID(std::int32_t id);
    std::int32_t GetIDRecording() const { return m_idRecording; }
    const CSafeString& GetRecordingName() const { return m_recordingName; }
    const CSafeString& GetRecordingDescription() const { return m_description; }
    // The database's path once its file can be read (made when missing or damaged, for the
    // guided-mode database); "" when that fails.
    std::string GetDatabaseName();
    // Deletes the selected method's Recordings row (its tracks and other rows go with it).
    bool DeleteRecording();
    // The selected method's parameters, loaded on first request and the same object until the
    // selection changes; null without a selection or when the method cannot be loaded.
    platform::ComPtr<COleRecording> Recording();
    // Selects method `id` and copies its parameters wholly into `target`; false when there is
    // no such method or it cannot be loaded.
    bool LoadRecordingInto(COleRecording& target, std::int32_t id);

    // The path this object works on, the default one filled in; false when none can be had
    // (reported as low memory).
    bool ResolvePath(CSafeString& path) const;
    bool EnsureDatabaseFile(const char* path);
    // The compiled-in database a missing file is made from.
    std::string ResourceName() const;

private:
    void ClearSelection();
    // Disconnects and drops the loaded method.
    void DropRecording();
    // Selects row `index` of the statement, whose one parameter is `id` where given.
    bool SelectRow(const char* sql, std::int32_t index, std::optional<std::int32_t> id);

    std::int32_t m_idRecording = 0;
    platform::ComPtr<COleRecording> m_recording; // the selected method's, once loaded
    CSafeString m_recordingName;
    CSafeString m_description;
    CSafeString m_path;
    bool m_emptyUserDatabase = false;
    MavikFactory m_makeMavik;
};

} // namespace ostra
