// The "Matrox Meteor-II" driver without its library.
#include <data-server/image-operations/camera/drivers/matrox_meteor_grabber.h>

#include <array>

namespace ostra {

namespace {

constexpr std::array<CameraListRow, 6> kCameras{{
    {"M_RS170", "RS170"},
    {"M_CCIR", "CCIR"},
    {"M_NTSC", "NTSC"},
    {"M_NTSC_YC", "NTSC_YC"},
    {"PAL.DCF", "PAL"},
    {"M_PAL_YC", "PAL_YC"},
}};

} // namespace

std::span<const CameraListRow> CMatroxMeteorGrabber::CameraRows() const {
    return kCameras;
}

bool CMatroxMeteorGrabber::GetDeviceName(CSafeString& name) {
    return name.Assign(kDeviceName);
}

std::int32_t CMatroxMeteorGrabber::GetMinLevel() {
    std::lock_guard guard(m_lock);
    return m_minLevel;
}

void CMatroxMeteorGrabber::SetMinLevel(std::int32_t level) {
    std::lock_guard guard(m_lock);
    m_minLevel = GrabberClamp::Level(level);
}

std::int32_t CMatroxMeteorGrabber::GetMaxLevel() {
    std::lock_guard guard(m_lock);
    return m_maxLevel;
}

void CMatroxMeteorGrabber::SetMaxLevel(std::int32_t level) {
    std::lock_guard guard(m_lock);
    m_maxLevel = GrabberClamp::Level(level);
}

double CMatroxMeteorGrabber::GetHue() {
    std::lock_guard guard(m_lock);
    return m_hue;
}

bool CMatroxMeteorGrabber::SetHue(double value) {
    std::lock_guard guard(m_lock);
    m_hue = GrabberClamp::Adjustment(value);
    return true;
}

double CMatroxMeteorGrabber::GetSaturation() {
    std::lock_guard guard(m_lock);
    return m_saturation;
}

bool CMatroxMeteorGrabber::SetSaturation(double value) {
    std::lock_guard guard(m_lock);
    m_saturation = GrabberClamp::Adjustment(value);
    return true;
}

double CMatroxMeteorGrabber::GetInputGain() {
    std::lock_guard guard(m_lock);
    return m_inputGain;
}

void CMatroxMeteorGrabber::SetInputGain(double value) {
    std::lock_guard guard(m_lock);
    m_inputGain = GrabberClamp::Adjustment(value);
}

std::int32_t CMatroxMeteorGrabber::GetAutoInputGain() {
    std::lock_guard guard(m_lock);
    return m_autoInputGain ? 1 : 0;
}

void CMatroxMeteorGrabber::SetAutoInputGain(std::int32_t on) {
    std::lock_guard guard(m_lock);
    m_autoInputGain = on != 0;
}

} // namespace ostra
