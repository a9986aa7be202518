// CRecordingRegionList: a recording's scan or bleach region list, an overlay model served to the
// scan set-up as an IScanRegionList. The list holds one counted reference on its model, so the
// ROI editor, the session root and automation clients may share the model and keep it past the
// recording.
#pragma once

#include <data-server/acquisition/scan_region_list.h>
#include <data-server/overlay/vector_overlay_model.h>

#include <platform/automation/unknown.h>

namespace ostra {

class CRecordingRegionList final : public IScanRegionList {
public:
    // A new empty list whose elements are numbered 1, 2, 3 ... as the region editor shows them.
    CRecordingRegionList();
    explicit CRecordingRegionList(platform::ComPtr<CVectorOverlayModel> model);

    const platform::ComPtr<CVectorOverlayModel>& Model() const { return m_model; }

    std::int32_t EnabledCount() const override;
    // `element` counts the enabled regions only: region i is the i-th enabled element.
    bool MakeMask(std::int32_t element, const RegionRect& frame, double scaleY, bool withBits,
                  RegionMask& out) const override;
    std::vector<std::byte> SaveToMemory() const override;
    // An empty block empties the list.
    bool LoadFromMemory(std::span<const std::byte> block, double scaleX, double scaleY) override;
    void DeleteAll() override;
    std::shared_ptr<IScanRegionList> Clone() const override;

private:
    // Element index of the `n`-th enabled element; -1 when there are fewer.
    std::int32_t EnabledElementIndex(std::int32_t n) const;

    platform::ComPtr<CVectorOverlayModel> m_model;
};

} // namespace ostra
