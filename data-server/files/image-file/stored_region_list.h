// CStoredRegionList: a recording's ROI list or bleach ROI list as the image file stores it. A
// recording without the list gets one made when a file brings elements for it.
#pragma once

#include <data-server/files/image-file/container_file_parts.h>

#include <platform/automation/unknown.h>

#include <functional>
#include <memory>

namespace ostra {

class COleRecording;
class IScanRegionList;

using RegionListFactory = std::function<std::shared_ptr<IScanRegionList>()>;

class CStoredRegionList final : public IStoredOverlay {
public:
    // `makeList` may be empty: a recording without the list then takes none from a file.
    CStoredRegionList(platform::ComPtr<COleRecording> recording, bool bleach,
                      RegionListFactory makeList);
    ~CStoredRegionList() override;

    bool HasElements() const override;
    std::vector<std::byte> SaveToMemory() const override;
    bool LoadFromMemory(std::span<const std::byte> block, double scaleX, double scaleY) override;
    void RemoveAll() override;

private:
    std::shared_ptr<IScanRegionList> List() const;

    platform::ComPtr<COleRecording> m_recording;
    bool m_bleach;
    RegionListFactory m_makeList;
};

} // namespace ostra
