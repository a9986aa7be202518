// A recording's region list over an overlay model.
#include <data-server/acquisition/recording_region_list.h>

#include <algorithm>

namespace ostra {

namespace {

// The model starts with one reference, which the list adopts.
platform::ComPtr<CVectorOverlayModel> NewNumberedModel() {
    auto model = platform::ComPtr<CVectorOverlayModel>::adopt(new CVectorOverlayModel());
    (void)model->ShowNumbers(true);
    return model;
}

OverlayRect ToOverlay(const RegionRect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

} // namespace

CRecordingRegionList::CRecordingRegionList() : m_model(NewNumberedModel()) {}

CRecordingRegionList::CRecordingRegionList(platform::ComPtr<CVectorOverlayModel> model)
    : m_model(std::move(model)) {}

std::int32_t CRecordingRegionList::EnabledCount() const {
    return m_model->GetNumberEnabledElements();
}

// The count in n goes down only on enabled elements, because the && leaves n-- alone when an
// element is disabled. With elements enabled, disabled, enabled and n = 1, element 0 lowers n to
// 0, element 1 is skipped and element 2 is returned.
std::int32_t CRecordingRegionList::EnabledElementIndex(std::int32_t n) const {
    for (std::int32_t i = 0, count = m_model->GetNumberElements(); i < count; ++i)
        if (m_model->IsElementEnabled(i) && n-- == 0)
            return i;
    return -1;
}

bool CRecordingRegionList::MakeMask(std::int32_t element, const RegionRect& frame, double scaleY,
                                    bool withBits, RegionMask& out) const {
    out = {};
    // A negative `element` leaves index at -1, which is how callers ask for one mask over the
    // enabled regions together.
    std::int32_t index = -1;
    if (element >= 0) {
        index = EnabledElementIndex(element);
        if (index < 0)
            return false;
    }
    std::vector<std::uint8_t> bits;
    OverlayRect rect;
    // The scan set-up never counts a region's outline as inside.
    if (!m_model->MakeMask(withBits ? &bits : nullptr, rect, ToOverlay(frame), index, scaleY,
                           false))
        return false;
    // An empty rectangle is a success with empty bounds and no bits, so callers must test the
    // bounds as well as the result. False is kept for an ordinal past the last enabled region or a
    // mask the model could not make.
    if (rect.IsEmpty())
        return true;
    out.bounds = {rect.left, rect.top, rect.right, rect.bottom};
    if (withBits) {
        out.bits.resize(bits.size());
        std::transform(bits.begin(), bits.end(), out.bits.begin(),
                       [](std::uint8_t b) { return std::byte{b}; });
    }
    return true;
}

std::vector<std::byte> CRecordingRegionList::SaveToMemory() const {
    std::int64_t size = 0;
    const std::unique_ptr<std::byte[]> block = m_model->SaveToMemory(size);
    if (!block || size <= 0)
        return {};
    // The two pointers select the vector's range constructor, which copies the bytes before
    // `block` frees them.
    return {block.get(), block.get() + size};
}

bool CRecordingRegionList::LoadFromMemory(std::span<const std::byte> block, double scaleX,
                                          double scaleY) {
    if (block.empty()) {
        m_model->RemoveAll();
        return true;
    }
    return m_model->LoadFromMemory(block, scaleX, scaleY);
}

void CRecordingRegionList::DeleteAll() {
    m_model->RemoveAll();
}

std::shared_ptr<IScanRegionList> CRecordingRegionList::Clone() const {
    // The copy starts with a model of its own instead of a second reference to this one, so the
    // two lists do not share a model.
    auto copy = std::make_shared<CRecordingRegionList>();
    if (!copy->m_model->CopyFrom(m_model.get()))
        return nullptr;
    return copy;
}

} // namespace ostra
