// The recording's scan and bleach region lists as the overlay models that the region editor,
// the session root and automation clients draw into.
#include <data-server/acquisition/ole_recording.h>
#include <data-server/acquisition/recording_region_list.h>

#include <new>

namespace ostra {

namespace {

// The model behind `slot`, made when the slot is empty.
platform::ComPtr<CVectorOverlayModel> EnsureModel(std::shared_ptr<IScanRegionList>& slot) {
    if (!slot) {
        try {
            slot = std::make_shared<CRecordingRegionList>();
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }
    const auto* list = dynamic_cast<const CRecordingRegionList*>(slot.get());
    return list ? list->Model() : nullptr;
}

} // namespace

platform::ComPtr<CVectorOverlayModel> COleRecording::GetRoiList() {
    CTreeLock lock(GetTreeLockTarget());
    return EnsureModel(m_roiList);
}

platform::ComPtr<CVectorOverlayModel> COleRecording::GetBleachRoiList() {
    CTreeLock lock(GetTreeLockTarget());
    return EnsureModel(m_bleachRoiList);
}

} // namespace ostra
