// The session root's objects as clients reach them: the live recording, the recording
// documents, the active document and the recently used databases.
#include <data-server/session/session_root.h>

#include <data-server/acquisition/ole_recording.h>
#include <data-server/overlay/vector_overlay_model.h>
#include <data-server/session/ole_mru_list.h>
#include <data-server/session/session_roi_files.h>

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

platform::ComPtr<platform::IDispatch> COstraSessionRoot::RoiList() {
    COleRecording* recording = m_scanSetup ? m_scanSetup->LiveRecording() : nullptr;
    if (!recording)
        return nullptr;
    const platform::ComPtr<CVectorOverlayModel> list = recording->GetRoiList();
    return list ? list->GetAutomationObject() : nullptr;
}

platform::ComPtr<platform::IDispatch> COstraSessionRoot::RoiFiles() {
    if (!m_roiFiles)
        m_roiFiles = std::make_unique<CSessionRoiFiles>(*this);
    return m_roiFiles->GetAutomationObject();
}

std::int16_t COstraSessionRoot::CloseAllImageWindows(std::int16_t askForSaveModified) {
    const bool withoutAsking = askForSaveModified == 0;
    ISessionDocuments* documents = Documents();
    const bool closed = !documents || documents->CloseImageDocuments(withoutAsking);
    // The correlation windows go with the image windows; a Cancel keeps the rest open.
    return closed && CloseFcsDocuments(withoutAsking) ? -1 : 0;
}

void COstraSessionRoot::UpdateRoiDialog() {
    CSessionRoiPipe& pipe = m_rootPipes.RoiPipe();
    (void)pipe.RefreshRoiDisplay();
    pipe.UpdateRoiValidStates();
}

void COstraSessionRoot::DetachObjects() {
    if (m_mruDatabases) {
        m_mruDatabases->Detach();
        m_mruDatabases.reset();
    }
    m_roiFiles.reset();
}

} // namespace ostra
