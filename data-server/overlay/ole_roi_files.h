// COleRoiFiles: the automation object that lists the region list files of the folder "ROIS"
// and loads one into the scan or bleach region list of the session's recording
// (IID_IOleRoiFiles).
//
// The session root makes it on first use and sets itself as the owner each time it hands the
// object out; it clears the owner when it goes. Without an owner the loads fail.
// User-interface thread only.
#pragma once

#include <data-server/interface/ole_roi_files_interface.h>
#include <data-server/overlay/roi_list_file.h>

#include <platform/automation/dispatch_map.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ostra {

class CVectorOverlayModel;

// What the region list files object needs of its session.
class IRoiListOwner {
public:
    // The recording's scan or bleach region list, made when missing; null without a recording.
    virtual CVectorOverlayModel* GetRoiList(bool bleach) = 0;
    // A list was loaded: an open region editor shows it, and clients learn whether the presence
    // of enabled regions changed.
    virtual void RoiListChanged(bool bleach) = 0;

protected:
    ~IRoiListOwner() = default;
};

class COleRoiFiles final : public platform::DispatchObject<COleRoiFiles> {
public:
    // Scans the folder once.
    COleRoiFiles();

    static const platform::DispatchMap& dispatchMap();

    void SetOwner(IRoiListOwner* owner) { m_owner = owner; }

    std::int32_t GetNumberFiles();
    std::string GetROIsName(std::int32_t index);
    std::int16_t LoadScanROI(std::int32_t index);
    std::int16_t LoadBleachROI(std::int32_t index);
    std::int16_t Reload();

private:
    std::int16_t Load(std::int32_t index, bool bleach);

    IRoiListOwner* m_owner = nullptr;
    std::vector<CRoiListFile> m_files;
};

} // namespace ostra
