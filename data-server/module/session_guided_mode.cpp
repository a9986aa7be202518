// A session's guided mode.
#include <data-server/module/session_guided_mode.h>

#include <data-server/core/safe_string.h>
#include <data-server/database/guided/guided_mode_reuse.h>
#include <data-server/module/session_recording_set.h>

namespace ostra {

// Forwards a session's guided-mode calls to one shared support object, handing databases out as
// IDispatch pointers and reporting failure as false. Reuse and export are done by free functions
// of the same names, which receive that support object or its database.
platform::ComPtr<platform::IDispatch> CSessionGuidedMode::GuidedModeDatabase() {
    return platform::ComPtr<platform::IDispatch>(m_support.GetGuidedModeDatabase());
}

bool CSessionGuidedMode::ReuseFromGuidedMode(COleRecording& live, std::int32_t id) {
    const platform::ComPtr<CGuidedModeDatabase> database = m_support.GetGuidedModeDatabase();
    // The ostra:: prefix is required: inside the member, the plain name would find the member
    // itself. Without a database the result is false and nothing is reused.
    return database && ostra::ReuseFromGuidedMode(*database, live, id);
}

platform::ComPtr<platform::IDispatch>
CSessionGuidedMode::OpenFluorescenceDatabase(const std::string& path, const std::string& sql) {
    return platform::ComPtr<platform::IDispatch>(
        m_support.OpenFluorescenceDatabase(path.c_str(), sql.c_str()));
}

platform::ComPtr<platform::IDispatch>
CSessionGuidedMode::ImageDatabaseForReadAccess(const std::string& file) {
    return platform::ComPtr<platform::IDispatch>(
        m_support.OpenImageDatabaseForReadAccess(file.c_str()));
}

bool CSessionGuidedMode::ExportToGuidedMode(ISessionDocuments* documents) {
    // Null documents, or a set of another type, give a null cast; the export then gets a null
    // document and returns false.
    const auto* set = dynamic_cast<const CSessionRecordingSet*>(documents);
    return ostra::ExportToGuidedMode(m_support, set ? set->GetActiveDocument() : nullptr,
                                     m_askMethod);
}

bool CSessionGuidedMode::GetGuidedModeDatabasePath(std::string& path) {
    // The path goes into a local first, so the caller's string is unchanged on failure.
    CSafeString checked;
    if (!m_support.GetGuidedModeDatabasePathChecked(checked))
        return false;
    path = checked.GetString();
    return true;
}

} // namespace ostra
