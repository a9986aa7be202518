// The session root's objects as clients reach them: the live recording, the recording
// documents, the active document and the recently used databases.
#include <data-server/session/session_root.h>

#include <data-server/acquisition/ole_recording.h>
#include <data-server/session/ole_mru_list.h>

namespace ostra {

platform::ComPtr<platform::IDispatch> COstraSessionRoot::Recording() {
    // Before login there is no scan set-up, and so no recording.
    if (!m_scanSetup)
        return nullptr;
    return platform::ComPtr<platform::IDispatch>(m_scanSetup->LiveRecording());
}

platform::ComPtr<platform::IDispatch> COstraSessionRoot::RecordingDocuments() {
    ISessionDocuments* documents = Documents();
    return documents ? documents->RecordingDocumentsObject() : nullptr;
}

platform::ComPtr<platform::IDispatch> COstraSessionRoot::ActiveRecordingDocument() {
    ISessionDocuments* documents = Documents();
    return documents ? documents->ActiveDocumentObject() : nullptr;
}

platform::ComPtr<platform::IDispatch> COstraSessionRoot::MRUDatabases() {
    if (!m_recentDatabases)
        return nullptr;
    if (!m_mruDatabases)
        m_mruDatabases = platform::makeCom<COleMruList>(*m_recentDatabases);
    return platform::ComPtr<platform::IDispatch>(m_mruDatabases);
}

void COstraSessionRoot::DetachObjects() {
    if (m_mruDatabases) {
        m_mruDatabases->Detach();
        m_mruDatabases.reset();
    }
}

} // namespace ostra
