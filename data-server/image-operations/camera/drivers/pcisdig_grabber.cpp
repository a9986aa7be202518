// The "Matrix Vision PCISDIG" driver without its library.
#include <data-server/image-operations/camera/drivers/pcisdig_grabber.h>

#include <algorithm>

namespace ostra {

namespace {

constexpr std::array<CameraListRow, 1> kCameras{{{"Hamamatsu C4742-95", "Hamamatsu C4742-95"}}};

} // namespace

std::span<const CameraListRow> CPcisdigGrabber::CameraRows() const {
    return kCameras;
}

bool CPcisdigGrabber::GetDeviceName(CSafeString& name) {
    return name.Assign(kDeviceName);
}

double CPcisdigGrabber::GetExposureStep(std::int32_t index) {
    const auto last = static_cast<std::int32_t>(kExposureSteps.size()) - 1;
    return kExposureSteps[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

void CPcisdigGrabber::SetExposureTime(double seconds) {
    std::lock_guard guard(m_lock);
    m_exposure = seconds;
}

double CPcisdigGrabber::GetExposureTime() const {
    std::lock_guard guard(m_lock);
    return m_exposure;
}

void CPcisdigGrabber::SetSimMode(std::int32_t mode) {
    std::lock_guard guard(m_lock);
    m_simMode = mode;
}

std::int32_t CPcisdigGrabber::GetSimMode() {
    std::lock_guard guard(m_lock);
    return m_simMode;
}

void CPcisdigGrabber::SetSimOffset(std::int32_t position) {
    std::lock_guard guard(m_lock);
    m_simOffset = position;
}

void CPcisdigGrabber::SetSimLinearity(std::int32_t correction) {
    std::lock_guard guard(m_lock);
    m_simLinearity = correction;
}

void CPcisdigGrabber::SetSimStep(std::int32_t step) {
    std::lock_guard guard(m_lock);
    m_simStep = step;
}

} // namespace ostra
