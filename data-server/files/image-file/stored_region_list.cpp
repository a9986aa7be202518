// The recording's region list is looked up at each call, so that a list the recording
// replaces in between is the one stored.
#include <data-server/files/image-file/stored_region_list.h>

#include <data-server/acquisition/ole_recording.h>

namespace ostra {

// The bleach flag fixes for the object's lifetime which of the recording's two lists it stands
// for.
CStoredRegionList::CStoredRegionList(platform::ComPtr<COleRecording> recording, bool bleach,
                                     RegionListFactory makeList)
    : m_recording(std::move(recording)), m_bleach(bleach), m_makeList(std::move(makeList)) {}

CStoredRegionList::~CStoredRegionList() = default;

std::shared_ptr<IScanRegionList> CStoredRegionList::List() const {
    return m_bleach ? m_recording->GetBleachRoiListIfAny() : m_recording->GetRoiListIfAny();
}

bool CStoredRegionList::HasElements() const {
    const auto list = List();
    // Serializes the whole list just to test for emptiness; a list that yields no bytes counts as
    // having no elements.
    return list != nullptr && !list->SaveToMemory().empty();
}

std::vector<std::byte> CStoredRegionList::SaveToMemory() const {
    const auto list = List();
    return list != nullptr ? list->SaveToMemory() : std::vector<std::byte>{};
}

bool CStoredRegionList::LoadFromMemory(std::span<const std::byte> block, double scaleX,
                                       double scaleY) {
    // Held from the lookup through SetRoiLists, so finding no list and attaching a new one happen
    // under one lock.
    CTreeLock lock(m_recording->GetTreeLockTarget());
    std::shared_ptr<IScanRegionList> list = List();
    if (list != nullptr)
        return list->LoadFromMemory(block, scaleX, scaleY);
    // An empty factory gives null here, and the load then returns false with the recording
    // unchanged.
    list = m_makeList ? m_makeList() : nullptr;
    // The new list is filled before it is attached, so a failed load never leaves a partly read
    // list on the recording.
    if (list == nullptr || !list->LoadFromMemory(block, scaleX, scaleY))
        return false;
    // SetRoiLists takes both lists, ROI first and bleach second, so the one not being loaded is
    // passed back as it stands.
    if (m_bleach)
        m_recording->SetRoiLists(m_recording->GetRoiListIfAny(), std::move(list));
    else
        m_recording->SetRoiLists(std::move(list), m_recording->GetBleachRoiListIfAny());
    return true;
}

void CStoredRegionList::RemoveAll() {
    if (const auto list = List())
        list->DeleteAll();
}

} // namespace ostra
