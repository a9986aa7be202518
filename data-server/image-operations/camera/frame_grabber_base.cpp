/*
 * Holds the camera list, the selection and the acquisition settings behind one lock. Region,
 * binning and adjustment setters clamp on entry, so a snapshot from Settings() can be used for a
 * frame without checking those values again. SetSensor must come first for a usable region: until
 * then the sensor is 0 x 0 and sizes and offsets clamp to 0. The lock is not recursive, so the
 * private helpers expect it to be held already and no method calls a locking one while holding it.
 */
#include <data-server/image-operations/camera/frame_grabber_base.h>

#include <algorithm>
#include <cstring>

namespace ostra {

namespace GrabberClamp {

double Adjustment(double value) {
    // Comparisons with NaN are false, so the negated test catches it; value < 0 would let it
    // through.
    if (!(value >= 0))
        return 0;
    return std::min(value, 1.0);
}

std::int32_t Level(std::int32_t level) {
    // One unsigned comparison covers both ends: -1 turns into 4294967295 and so gives 255.
    return static_cast<std::uint32_t>(level) > 255u ? 255 : level;
}

// With a sensor of 101 and a size of 50 the centred left edge is 51 / 2 = 25, so -25 moves the
// region to edge 0.
std::int32_t OffsetMin(std::int32_t sensor, std::int32_t size) {
    return -((sensor - size) / 2);
}

// Takes up the odd pixel that the halving drops: for 101 and 50 it gives 101 - 25 - 50 = 26, one
// more than the way left, and the region then ends exactly at the sensor's edge.
std::int32_t OffsetMax(std::int32_t sensor, std::int32_t size) {
    return sensor - (sensor - size) / 2 - size;
}

} // namespace GrabberClamp

namespace {

std::int32_t ClampBinning(std::int32_t binning) {
    return std::clamp(binning, 1, CFrameGrabberBase::kMaxBinning);
}

std::int32_t ClampSize(std::int32_t size, std::int32_t sensor) {
    // The lower bound drops to 0 along with a sensor of 0, because std::clamp requires its low
    // bound not to exceed the high one.
    return std::clamp(size, std::min(1, sensor), sensor);
}

} // namespace

// Call with m_lock held. The flag is set only after every string is stored, so a failed build is
// tried again on the next call.
bool CFrameGrabberBase::ensureCameraList() {
    if (m_cameraListBuilt)
        return true;
    const std::span<const CameraListRow> rows = CameraRows();
    auto** table =
        static_cast<CSafeString***>(m_cameras.Create(2, 2, static_cast<std::int32_t>(rows.size())));
    if (table == nullptr)
        return false;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!table[0][i]->Assign(rows[i].code) || !table[1][i]->Assign(rows[i].name))
            return false;
    m_cameraListBuilt = true;
    return true;
}

std::int32_t CFrameGrabberBase::GetCameraCount() {
    std::lock_guard guard(m_lock);
    // A list that could not be built reads as no cameras rather than as an error.
    return ensureCameraList() ? m_cameras.GetDimension(0) : 0;
}

bool CFrameGrabberBase::GetCameraName(std::int32_t index, CSafeString& name) {
    std::lock_guard guard(m_lock);
    if (!ensureCameraList() || index < 0 || index >= m_cameras.GetDimension(0))
        return false;
    auto** table = static_cast<CSafeString***>(m_cameras.GetTop());
    return name.Assign(table[1][index]->GetString());
}

bool CFrameGrabberBase::GetChannelName(std::int32_t index, const char* /*cameraName*/,
                                       CSafeString& name) {
    if (index < 0 || index >= ChannelCount())
        return false;
    // Index 0 gives "Channel 1". No lock is taken here, since no guarded member is read.
    return name.Format("Channel %ld", static_cast<long>(index) + 1);
}

bool CFrameGrabberBase::SelectCamera(const char* name) {
    if (name == nullptr)
        return false;
    std::lock_guard guard(m_lock);
    if (!ensureCameraList())
        return false;
    auto** table = static_cast<CSafeString***>(m_cameras.GetTop());
    // The match is exact, case included, and the first of two equal names wins. What is kept is
    // the row-0 code, not the name shown; with no match the earlier request stays.
    for (std::int32_t i = 0; i < m_cameras.GetDimension(0); ++i)
        if (std::strcmp(table[1][i]->GetString(), name) == 0)
            return m_requestedCamera.Assign(table[0][i]->GetString());
    return false;
}

bool CFrameGrabberBase::SelectChannel(const char* name) {
    if (name == nullptr)
        return false;
    // Compares against the text GetChannelName produces, so the accepted names are the ones
    // listed. The lock is needed only to store the index; an unknown name leaves the channel as it
    // was.
    CSafeString text;
    for (std::int32_t i = 0; i < ChannelCount(); ++i)
        if (GetChannelName(i, nullptr, text) && std::strcmp(text.GetString(), name) == 0) {
            std::lock_guard guard(m_lock);
            m_channel = i;
            return true;
        }
    return false;
}

CSafeString CFrameGrabberBase::GetRequestedCamera() const {
    std::lock_guard guard(m_lock);
    // Copied while the lock is held, so a SelectCamera on another thread cannot change the string
    // halfway.
    CSafeString copy;
    copy.Assign(m_requestedCamera.GetString());
    return copy;
}

std::int32_t CFrameGrabberBase::GetSelectedChannel() const {
    std::lock_guard guard(m_lock);
    return m_channel;
}

// Call with m_lock held, after any change to an offset or a size. The std::max keeps the upper
// bound from falling below the lower one, which std::clamp does not allow.
void CFrameGrabberBase::clampOffsetsLocked() {
    GrabSettings& s = m_settings;
    s.offsetX = std::clamp(s.offsetX, GrabberClamp::OffsetMin(s.sensorWidth, s.sizeX),
                           std::max(GrabberClamp::OffsetMin(s.sensorWidth, s.sizeX),
                                    GrabberClamp::OffsetMax(s.sensorWidth, s.sizeX)));
    s.offsetY = std::clamp(s.offsetY, GrabberClamp::OffsetMin(s.sensorHeight, s.sizeY),
                           std::max(GrabberClamp::OffsetMin(s.sensorHeight, s.sizeY),
                                    GrabberClamp::OffsetMax(s.sensorHeight, s.sizeY)));
}

std::int32_t CFrameGrabberBase::GetOffsetXMin() {
    std::lock_guard guard(m_lock);
    return GrabberClamp::OffsetMin(m_settings.sensorWidth, m_settings.sizeX);
}

std::int32_t CFrameGrabberBase::GetOffsetXMax() {
    std::lock_guard guard(m_lock);
    return GrabberClamp::OffsetMax(m_settings.sensorWidth, m_settings.sizeX);
}

std::int32_t CFrameGrabberBase::GetOffsetYMin() {
    std::lock_guard guard(m_lock);
    return GrabberClamp::OffsetMin(m_settings.sensorHeight, m_settings.sizeY);
}

std::int32_t CFrameGrabberBase::GetOffsetYMax() {
    std::lock_guard guard(m_lock);
    return GrabberClamp::OffsetMax(m_settings.sensorHeight, m_settings.sizeY);
}

std::int32_t CFrameGrabberBase::GetOffsetX() {
    std::lock_guard guard(m_lock);
    return m_settings.offsetX;
}

void CFrameGrabberBase::SetOffsetX(std::int32_t offset) {
    std::lock_guard guard(m_lock);
    // The raw value is stored first and clamped under the same lock, so no reader gets to see it
    // unclamped.
    m_settings.offsetX = offset;
    clampOffsetsLocked();
}

std::int32_t CFrameGrabberBase::GetOffsetY() {
    std::lock_guard guard(m_lock);
    return m_settings.offsetY;
}

void CFrameGrabberBase::SetOffsetY(std::int32_t offset) {
    std::lock_guard guard(m_lock);
    m_settings.offsetY = offset;
    clampOffsetsLocked();
}

std::int32_t CFrameGrabberBase::GetSizeX() {
    std::lock_guard guard(m_lock);
    return m_settings.sizeX;
}

void CFrameGrabberBase::SetSizeX(std::int32_t size) {
    std::lock_guard guard(m_lock);
    m_settings.sizeX = ClampSize(size, m_settings.sensorWidth);
    // A larger region leaves less room to move: on a 1000-pixel sensor, offset 250 fits size 500,
    // but size 800 allows only -100 .. 100 and the offset becomes 100.
    clampOffsetsLocked();
}

std::int32_t CFrameGrabberBase::GetSizeY() {
    std::lock_guard guard(m_lock);
    return m_settings.sizeY;
}

void CFrameGrabberBase::SetSizeY(std::int32_t size) {
    std::lock_guard guard(m_lock);
    m_settings.sizeY = ClampSize(size, m_settings.sensorHeight);
    clampOffsetsLocked();
}

std::int32_t CFrameGrabberBase::GetBinningX() {
    std::lock_guard guard(m_lock);
    return m_settings.binningX;
}

// Clamped for X as for Y: a binning of 0 would divide the frame size by zero.
void CFrameGrabberBase::SetBinningX(std::int32_t binning) {
    std::lock_guard guard(m_lock);
    m_settings.binningX = ClampBinning(binning);
}

std::int32_t CFrameGrabberBase::GetBinningY() {
    std::lock_guard guard(m_lock);
    return m_settings.binningY;
}

void CFrameGrabberBase::SetBinningY(std::int32_t binning) {
    std::lock_guard guard(m_lock);
    m_settings.binningY = ClampBinning(binning);
}

double CFrameGrabberBase::GetContrast() {
    std::lock_guard guard(m_lock);
    return m_settings.contrast;
}

void CFrameGrabberBase::SetContrast(double value) {
    std::lock_guard guard(m_lock);
    m_settings.contrast = GrabberClamp::Adjustment(value);
}

double CFrameGrabberBase::GetBrightness() {
    std::lock_guard guard(m_lock);
    return m_settings.brightness;
}

void CFrameGrabberBase::SetBrightness(double value) {
    std::lock_guard guard(m_lock);
    m_settings.brightness = GrabberClamp::Adjustment(value);
}

// Binning, exposure and the adjustments survive a change of sensor; only the region is reset.
// Negative dimensions count as 0.
void CFrameGrabberBase::SetSensor(std::int32_t width, std::int32_t height) {
    std::lock_guard guard(m_lock);
    m_settings.sensorWidth = std::max(width, 0);
    m_settings.sensorHeight = std::max(height, 0);
    m_settings.sizeX = m_settings.sensorWidth;
    m_settings.sizeY = m_settings.sensorHeight;
    m_settings.offsetX = 0;
    m_settings.offsetY = 0;
}

// Returns a copy, so size, offset and binning belong together even if a setter runs while the
// frame is being grabbed.
GrabSettings CFrameGrabberBase::Settings() const {
    std::lock_guard guard(m_lock);
    return m_settings;
}

// Stores the time unclamped. SetExposureTime does nothing in this class, so a driver with
// adjustable exposure has to override it and pass the value on here.
void CFrameGrabberBase::SetExposure(double seconds) {
    std::lock_guard guard(m_lock);
    m_settings.exposure = seconds;
}

} // namespace ostra
