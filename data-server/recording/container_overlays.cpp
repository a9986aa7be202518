// The vector overlay models an image container keeps, one per overlay slot.
#include <data-server/recording/image_container.h>

#include <data-server/overlay/vector_overlay_model.h>

#include <new>

namespace ostra {
namespace {

// Creates overlay models on first request and returns plain pointers to them, while the container
// keeps the owning reference. GetVectorOverlay and GetMeasurementOverlay create and style a
// missing model; FindVectorOverlay only looks.
constexpr OverlayColor kRed = 0x0000FF;
constexpr OverlayColor kWhite = 0xFFFFFF;

} // namespace

CVectorOverlayModel* CImageContainer::GetVectorOverlay(std::int32_t number) {
    if (number < 1 || number > kOverlaySlots)
        return nullptr;
    // Held through creation and styling, so two callers cannot create the same slot twice or see a
    // model that is not yet styled.
    platform::CriticalSectionLock guard(m_lock);
    auto& slot = m_overlays[std::size_t(number - 1)];
    if (!slot) {
        try {
            slot = platform::ComPtr<CVectorOverlayModel>::adopt(new CVectorOverlayModel());
        } catch (const std::bad_alloc&) {
            // The slot stays empty, so a later request tries again.
            return nullptr;
        }
        const bool last = number == kOverlaySlots;
        slot->SetColor(last ? kWhite : kRed, true);
        slot->SetLineWidth(last ? 1 : 3, true);
    }
    return slot.get();
}

// Null means either a number outside 1 to kOverlaySlots or a slot that nobody has requested yet.
CVectorOverlayModel* CImageContainer::FindVectorOverlay(std::int32_t number) const {
    if (number < 1 || number > kOverlaySlots)
        return nullptr;
    platform::CriticalSectionLock guard(m_lock);
    return m_overlays[std::size_t(number - 1)].get();
}

CVectorOverlayModel* CImageContainer::GetMeasurementOverlay() {
    platform::CriticalSectionLock guard(m_lock);
    if (!m_measurementOverlay) {
        try {
            m_measurementOverlay =
                platform::ComPtr<CVectorOverlayModel>::adopt(new CVectorOverlayModel());
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
        m_measurementOverlay->SetColor(kRed, true);
        m_measurementOverlay->SetLineWidth(3, true);
        m_measurementOverlay->SetMeasureMode(true);
    }
    return m_measurementOverlay.get();
}

} // namespace ostra
