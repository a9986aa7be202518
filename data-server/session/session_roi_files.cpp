// The session's side of the region list files object.
#include <data-server/session/session_roi_files.h>

#include <data-server/acquisition/ole_recording.h>
#include <data-server/overlay/vector_overlay_model.h>
#include <data-server/session/session_root.h>

namespace ostra {

CSessionRoiFiles::~CSessionRoiFiles() {
    if (m_files)
        m_files->SetOwner(nullptr);
}

platform::ComPtr<platform::IDispatch> CSessionRoiFiles::GetAutomationObject() {
    if (!m_files)
        m_files = platform::makeCom<COleRoiFiles>();
    m_files->SetOwner(this);
    return platform::ComPtr<platform::IDispatch>(m_files);
}

CVectorOverlayModel* CSessionRoiFiles::GetRoiList(bool bleach) {
    IScanSetup* setup = m_root.GetScanSetup();
    COleRecording* recording = setup ? setup->LiveRecording() : nullptr;
    if (!recording)
        return nullptr;
    // The recording keeps the list: the pointer stays good while the session lives.
    return (bleach ? recording->GetBleachRoiList() : recording->GetRoiList()).get();
}

void CSessionRoiFiles::RoiListChanged(bool) {
    m_root.UpdateRoiDialog();
}

} // namespace ostra
