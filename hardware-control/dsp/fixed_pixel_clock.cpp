// The fixed pixel clock of the next grab and the detectors it holds still.
#include <hardware-control/dsp/fixed_pixel_clock.h>

#include <hardware-control/core/kyr.h>

#include <algorithm>

namespace mavik {

namespace {
// Collects the items of one collection of the root that really are of type Family. A missing
// collection gives an empty list, and items of another type are passed over, so callers never meet
// a null entry.
template <class Family>
std::vector<platform::ComPtr<Family>> itemsOf(CKyr& root) {
    std::vector<platform::ComPtr<Family>> items;
    auto* collection = dynamic_cast<CKyrObject*>(root.GetCollectionDispatch(Family::kTable).get());
    if (!collection)
        return items;
    const std::int32_t count = collection->ReadNumOfObjects();
    for (std::int32_t i = 0; i < count; ++i) {
        CKyrObject* item = nullptr;
        if (collection->ReturnObject(i, item))
            if (auto* member = dynamic_cast<Family*>(item))
                items.emplace_back(member);
    }
    return items;
}
} // namespace

double SimulatedIntegratorResponse(double microseconds, std::int32_t mode) {
    constexpr std::int32_t kLowestRangeMode = 9;
    constexpr double kFullScale[] = {3.3, 9.0, 32.0, 100.0};
    // Modes outside 9 to 12 go to the nearest range, which keeps the index inside the table. Mode
    // 10 gives range 1, so 4.5 us of its 9 us full scale answers 0.5.
    const auto range = static_cast<std::size_t>(std::clamp(mode - kLowestRangeMode, 0, 3));
    // The negated test makes NaN answer 0 as well.
    if (!(microseconds > 0.0))
        return 0.0;
    return std::min(microseconds / kFullScale[range], 1.0);
}

FixedClockDetectors FixedClockDetectorsOfRoot() {
    CKyr* root = CKyr::Current();
    if (!root)
        return {};
    return {itemsOf<CIntegratorsColl>(*root), itemsOf<CAmplifierColl>(*root)};
}

void FixedPixelClock::Request(double pixelClock, std::int32_t integratorMode,
                              FixedClockDetectors detectors) {
    std::lock_guard lock(m_mutex);
    m_requested = true;
    m_pixelClock = pixelClock;
    m_integratorMode = integratorMode;
    m_detectors = std::move(detectors);
}

std::int32_t FixedPixelClock::GetIntegratorMode() const {
    std::lock_guard lock(m_mutex);
    return m_integratorMode;
}

bool FixedPixelClock::IsRequested() const {
    std::lock_guard lock(m_mutex);
    return m_requested;
}

double FixedPixelClock::GetPixelClock() const {
    std::lock_guard lock(m_mutex);
    return m_pixelClock;
}

bool FixedPixelClock::PrepareDetectors() {
    std::lock_guard lock(m_mutex);
    if (!m_requested)
        return false;
    for (const auto& integrator : m_detectors.integrators)
        (void)integrator->WriteMode(m_integratorMode);
    for (const auto& amplifier : m_detectors.amplifiers) {
        // The correction has to be read before 1.0 overwrites it. It is kept apart from
        // m_detectors, so a Request that replaces the detectors during the grab does not lose it.
        m_held.emplace_back(amplifier, amplifier->ReadGainCorrection());
        (void)amplifier->WriteGainCorrection(1.0);
    }
    return true;
}

void FixedPixelClock::RestoreDetectors() {
    std::lock_guard lock(m_mutex);
    for (const auto& [amplifier, correction] : m_held)
        (void)amplifier->WriteGainCorrection(correction);
    m_held.clear();
    m_detectors = {};
    // The clock and the mode keep their last values, so they count only while IsRequested is true.
    m_requested = false;
}

} // namespace mavik
