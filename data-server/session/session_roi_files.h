// CSessionRoiFiles: the session's side of the region list files object (IOstra.RoiFiles): it
// loads lists into the regions of the session's live recording and tells the region pipe.
//
// The files object is made on first use and handed out with this owner set; a client may keep it
// after the session went, so the owner is cleared when this object goes and loads then fail.
// User-interface thread only.
#pragma once

#include <data-server/overlay/ole_roi_files.h>

#include <platform/automation/dispatch.h>

namespace ostra {

class COstraSessionRoot;

class CSessionRoiFiles final : public IRoiListOwner {
public:
    explicit CSessionRoiFiles(COstraSessionRoot& root) : m_root(root) {}
    ~CSessionRoiFiles();
    CSessionRoiFiles(const CSessionRoiFiles&) = delete;
    CSessionRoiFiles& operator=(const CSessionRoiFiles&) = delete;

    platform::ComPtr<platform::IDispatch> GetAutomationObject();

    // IRoiListOwner
    CVectorOverlayModel* GetRoiList(bool bleach) override;
    void RoiListChanged(bool bleach) override;

private:
    COstraSessionRoot& m_root;
    platform::ComPtr<COleRoiFiles> m_files;
};

} // namespace ostra
