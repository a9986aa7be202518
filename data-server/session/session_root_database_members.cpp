// The session root's members for image database windows: open, create, the guided-mode database
// and closing them all.
#include <data-server/session/session_root.h>

#include <data-server/session/session_member_guard.h>

namespace ostra {

namespace {
// Automation's TRUE is -1, with all bits set, so clients should compare these answers with zero
// and not with 1.
constexpr std::int16_t kTrue = -1; // IOstra's short Booleans
constexpr std::int16_t kFalse = 0;
} // namespace

// FALSE stands for a session without databases, for a refused open and for an exception that
// Guarded catches, so the client can't tell these apart.
std::int16_t COstraSessionRoot::OpenDatabase(std::string path) {
    return Guarded(kFalse, [&] {
        ISessionDatabases* databases = GetSessionDatabases();
        return databases && databases->OpenDatabase(path) ? kTrue : kFalse;
    });
}

std::int16_t COstraSessionRoot::NewDatabase(std::string path) {
    return Guarded(kFalse, [&] {
        ISessionDatabases* databases = GetSessionDatabases();
        return databases && databases->NewDatabase(path) ? kTrue : kFalse;
    });
}

// The checks run left to right: the path is filled in by guided mode before OpenDatabase reads it,
// and if no path is given, nothing is opened.
std::int16_t COstraSessionRoot::OpenGuidedModeDatabase() {
    return Guarded(kFalse, [&] {
        IGuidedMode* guided = GuidedMode();
        ISessionDatabases* databases = GetSessionDatabases();
        std::string path;
        return guided && databases && guided->GetGuidedModeDatabasePath(path) &&
                       databases->OpenDatabase(path)
                   ? kTrue
                   : kFalse;
    });
}

std::int16_t COstraSessionRoot::CloseAllDatabaseWindows() {
    return Guarded(kFalse, [&] {
        // Reads the member directly, since with no databases object there is nothing to close;
        // that case still answers TRUE.
        if (m_databases)
            m_databases->CloseAll();
        return kTrue;
    });
}

} // namespace ostra
