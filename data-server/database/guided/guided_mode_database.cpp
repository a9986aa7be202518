// The guided-mode database browser.
#include <data-server/database/guided/guided_mode_database.h>

#include <data-server/acquisition/ole_recording.h>
#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>
#include <data-server/database/dao_record_access.h>
#include <data-server/database/guided/guided_files.h>
#include <data-server/database/image-database/empty_databases.h>
#include <data-server/database/image-database/image_database_upgrade.h>
#include <data-server/interface/guided_mode_interfaces.h>

#include <platform/automation/class_registry.h>

#include <limits>
#include <optional>

namespace ostra {

namespace {

// A move resolves the path, makes sure the database file is usable, opens it, copies one row's id,
// name and description into the object and lets the access go again. Automation clients reach the
// same methods through the dispatch map. The selected id is the state the rest depends on: 0 means
// nothing is selected, and both deleting and loading a recording start from it.
constexpr ErrorCodeWord kCannotOpenDatabase =
    ErrorCode::kBoxOk | ErrorCode::kSystemResources | StringId::kUnableToOpenDatabase;
constexpr const char* kAllRecordings = "SELECT * FROM [Recordings];";
constexpr const char* kOneRecording = "SELECT * FROM [Recordings] WHERE [IDRecording] = ?;";

// VARIANT_BOOL's true is -1 (all 16 bits set), not 1.
std::int16_t VariantBool(bool value) {
    return value ? std::int16_t{-1} : std::int16_t{0};
}

} // namespace

const platform::DispatchMap& CGuidedModeDatabase::dispatchMap() {
    using I = IGuidedModeDatabase;
    using D = CGuidedModeDatabase;
    // Built on the first call and shared by all objects of the class; each lambda gets the object
    // it works on as d.
    static const platform::DispatchMap map(
        "IGuidedModeDatabase",
        {platform::bind<I::Recording>(
             [](D& d) { return platform::ComPtr<platform::IDispatch>(d.Recording()); }),
         platform::bind<I::MoveIndex>(
             [](D& d, std::int32_t index) { return VariantBool(d.MoveIndex(index)); }),
         platform::bind<I::MoveID>([](D& d, std::int32_t id) { return VariantBool(d.MoveID(id)); }),
         platform::bind<I::GetIDRecording>([](D& d) { return d.GetIDRecording(); }),
         platform::bind<I::GetRecordingName>(
             [](D& d) { return std::string(d.GetRecordingName().View()); }),
         platform::bind<I::GetRecordingDescription>(
             [](D& d) { return std::string(d.GetRecordingDescription().View()); }),
         platform::bind<I::GetDatabaseName>([](D& d) { return d.GetDatabaseName(); }),
         platform::bind<I::DeleteRecording>(
             [](D& d) { return VariantBool(d.DeleteRecording()); })});
    return map;
}

// A null path is stored as empty, so it also means the default database, which ResolvePath fills
// in later.
CGuidedModeDatabase::CGuidedModeDatabase(const char* path, bool emptyUserDatabase,
                                         MavikFactory makeMavik)
    : m_emptyUserDatabase(emptyUserDatabase), m_makeMavik(std::move(makeMavik)) {
    (void)m_path.Assign(path ? path : "");
    // Paired with unlockServer in the destructor; the deleted copy operations keep the two calls
    // one to one.
    platform::classRegistry().lockServer();
}

CGuidedModeDatabase::~CGuidedModeDatabase() {
    DropRecording();
    platform::classRegistry().unlockServer();
}

// The loaded recording must go together with the id, because Recording() hands out the cached
// object without comparing ids.
void CGuidedModeDatabase::ClearSelection() {
    DropRecording();
    m_recordingName.Empty();
    m_description.Empty();
    m_idRecording = 0;
}

// The default location is looked up on each call and not remembered, so the result can change once
// a file appears in the other folder.
bool CGuidedModeDatabase::ResolvePath(CSafeString& path) const {
    const bool resolved =
        m_path.IsEmpty() ? GetGuidedModeDatabaseLocation(path) : path.Assign(m_path.GetString());
    if (!resolved)
        ReportLowMemory();
    return resolved;
}

// Without the image-database flag each call asks the hardware for its configuration number; with
// it the hardware is not touched.
std::string CGuidedModeDatabase::ResourceName() const {
    if (m_emptyUserDatabase)
        return kEmptyUserDatabase;
    CSafeString name;
    (void)GuidedModeDatabaseName(name, GetHardwareConfigurationNumber(m_makeMavik));
    return std::string(name.View());
}

bool CGuidedModeDatabase::EnsureDatabaseFile(const char* path) {
    // A browser of another image database only reads it: what is not there is not made.
    if (m_emptyUserDatabase)
        return EnsureExistingDatabase(path);
    // The name goes in as a callback, so the hardware is asked only if EnsureRoutineModeDatabase
    // calls it.
    return EnsureRoutineModeDatabase(path, [this] { return ResourceName(); });
}

// Clears the old selection before the first step that can fail, so whichever way this returns
// false, nothing is selected.
bool CGuidedModeDatabase::SelectRow(const char* sql, std::int32_t index,
                                    std::optional<std::int32_t> id) {
    ClearSelection();
    CSafeString path;
    if (!ResolvePath(path) || !EnsureDatabaseFile(path))
        return false;
    CDaoRecordAccess records;
    // The id is bound to the statement's parameter and not written into the SQL text. No recordset
    // is opened when opening the database has failed.
    const bool opened =
        records.OpenDatabase(path, true) &&
        (id ? records.OpenRecordset(sql, {platform::Value(*id)}) : records.OpenRecordset(sql));
    if (!opened) {
        ReportError(kCannotOpenDatabase, path.GetString());
        return false;
    }
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    std::int32_t found = 0;
    // The tests are chained: a negative index never reaches MoveTo, and no column is read unless
    // the move succeeded. The limits given to GetLong span all of int32, so they exclude no id.
    const bool selected = index >= 0 && records.MoveTo(index, true) &&
                          records.GetLong(found, "IDRecording", 0, kMin, kMax) &&
                          records.GetString(m_recordingName, "RecordingName", "") &&
                          records.GetString(m_description, "Description", "");
    if (!selected) {
        // When reading the description fails, the name is already filled in; clearing drops such a
        // half-read row.
        ClearSelection();
        return false;
    }
    // Set last, so a nonzero id implies that name and description were read from the same row.
    m_idRecording = found;
    return true;
}

// The index is a position in the order the query returns, not an id: in the test database row 1
// holds IDRecording 9.
bool CGuidedModeDatabase::MoveIndex(std::int32_t index) {
    return SelectRow(kAllRecordings, index, std::nullopt);
}

// The WHERE clause picks the row, so the match is expected at index 0.
bool CGuidedModeDatabase::MoveID(std::int32_t id) {
    return SelectRow(kOneRecording, 0, id);
}

// Leaves the selection alone, but may create the file on the way, as a move does.
std::string CGuidedModeDatabase::GetDatabaseName() {
    CSafeString path;
    if (!ResolvePath(path) || !EnsureDatabaseFile(path))
        return {};
    return std::string(path.View());
}

bool CGuidedModeDatabase::DeleteRecording() {
    const std::int32_t id = m_idRecording;
    // Selecting the id again confirms that the row still exists and drops the loaded recording
    // before its row is deleted. When the row has gone, the selection ends up empty.
    if (id == 0 || !MoveID(id))
        return false;
    CSafeString path;
    // If the delete fails, the method stays selected, because the MoveID above has succeeded.
    if (!ResolvePath(path) || !DeleteRecordingRow(path, id))
        return false;
    ClearSelection(); // the method is gone
    return true;
}

} // namespace ostra
