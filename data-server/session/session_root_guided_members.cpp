// The session root's guided-mode members: the method database, reuse of a stored method as the
// live recording, the dye database and image databases opened for reading.
#include <data-server/session/session_root.h>

#include <data-server/session/session_member_guard.h>

namespace ostra {

using Object = platform::ComPtr<platform::IDispatch>;

IGuidedMode* COstraSessionRoot::GuidedMode() {
    if (!m_guidedMode && m_services.makeGuidedMode)
        m_guidedMode = m_services.makeGuidedMode(m_services.createHardwareDocument);
    return m_guidedMode.get();
}

Object COstraSessionRoot::GuidedModeDatabase() {
    return Guarded(Object(), [&]() -> Object {
        IGuidedMode* guided = GuidedMode();
        return guided ? guided->GuidedModeDatabase() : nullptr;
    });
}

std::int16_t COstraSessionRoot::ReuseFromGuidedMode(std::int32_t id) {
    return Guarded(std::int16_t{0}, [&]() -> std::int16_t {
        IGuidedMode* guided = GuidedMode();
        COleRecording* live = m_scanSetup ? m_scanSetup->LiveRecording() : nullptr;
        return guided && live && guided->ReuseFromGuidedMode(*live, id) ? -1 : 0;
    });
}

Object COstraSessionRoot::OpenFluorescenceDatabase(std::string path, std::string sql) {
    return Guarded(Object(), [&]() -> Object {
        IGuidedMode* guided = GuidedMode();
        return guided ? guided->OpenFluorescenceDatabase(path, sql) : nullptr;
    });
}

// The database opened joins the recently used ones, which the client hears of (event 9).
Object COstraSessionRoot::ImageDatabaseForReadAccess(std::string file) {
    return Guarded(Object(), [&]() -> Object {
        IGuidedMode* guided = GuidedMode();
        Object database = guided ? guided->ImageDatabaseForReadAccess(file) : nullptr;
        if (database)
            AddRecentDatabase(file);
        return database;
    });
}

// The active recording document becomes a method of the session's method database.
std::int16_t COstraSessionRoot::ExportToGuidedMode() {
    return Guarded(std::int16_t{0}, [&]() -> std::int16_t {
        IGuidedMode* guided = GuidedMode();
        return guided && guided->ExportToGuidedMode(Documents()) ? -1 : 0;
    });
}

} // namespace ostra
