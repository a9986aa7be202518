/*
 * Produces numbered test pattern frames in memory and hands them to an image container as a real
 * grabber would. Open takes the sensor size from the knobs, PrepareAcquisition fixes the frame's
 * shape in m_frame and sizes the buffers, then GrabSingle or GrabNext fills a buffer and CopyFrame
 * delivers the one in m_completed. In a live series the container's lines may point straight into
 * a buffer, so CopyFrame has to follow each GrabNext, and the redirection is restored before
 * buffers are replaced or freed. m_knobLock guards the knobs and the open flag; the buffers and
 * the grab state have no lock of their own.
 */
#include <data-server/image-operations/camera/simulated_frame_grabber.h>

#include <data-server/core/worker_thread.h>
#include <data-server/recording/image_container.h>

#include <chrono>
#include <cstring>
#include <new>
#include <thread>

namespace ostra {

namespace {

constexpr CameraListRow kSimulatedFrameGrabberCameras[] = {
    {"SIMA", "Test pattern camera A"},
    {"SIMB", "Test pattern camera B"},
};

// Container cameraSlots of the camera channels: TV, then TV R, TV G, TV B.
constexpr std::int32_t kSlotTv = 0;
// The first of three consecutive slots: cameraChannel adds the band, so bands 0, 1 and 2 use slots
// 1, 2 and 3.
constexpr std::int32_t kSlotRed = 1;

} // namespace

CSimulatedFrameGrabber::CSimulatedFrameGrabber(SimulatedGrabberKnobs knobs)
    : m_knobs(std::move(knobs)) {}

CSimulatedFrameGrabber::~CSimulatedFrameGrabber() {
    // Puts redirected lines back before the buffers they point into are destroyed with this
    // object.
    Close();
}

std::uint32_t CSimulatedFrameGrabber::PatternValue(std::uint32_t frame, std::int32_t x,
                                                   std::int32_t y, std::int32_t band,
                                                   std::int32_t bits) {
    const std::uint32_t mask = bits > 8 ? 0xFFFu : 0xFFu;
    // Example with 8 bits: frame 5, x 10, y 3, band 1 gives 5 + 10 + 6 + 64 = 85. Frame 250 at the
    // same place gives 330, which the mask wraps to 74. The sum is unsigned, so overflow and
    // negative coordinates wrap in a defined way.
    return (frame + static_cast<std::uint32_t>(x) + 2u * static_cast<std::uint32_t>(y) +
            64u * static_cast<std::uint32_t>(band)) &
           mask;
}

void CSimulatedFrameGrabber::SetKnobs(SimulatedGrabberKnobs knobs) {
    std::lock_guard guard(m_knobLock);
    m_knobs = std::move(knobs);
}

SimulatedGrabberKnobs CSimulatedFrameGrabber::GetKnobs() const {
    std::lock_guard guard(m_knobLock);
    // Returns a copy, so a caller that reads several knobs from it sees one consistent set even if
    // SetKnobs runs meanwhile.
    return m_knobs;
}

bool CSimulatedFrameGrabber::IsOpen() const {
    std::lock_guard guard(m_knobLock);
    return m_open;
}

std::vector<std::pair<const std::byte*, const std::byte*>>
CSimulatedFrameGrabber::BufferRanges() const {
    // Each pair is first byte and one past the last. The addresses hold only until
    // PrepareAcquisition or Close replaces the buffers.
    std::vector<std::pair<const std::byte*, const std::byte*>> ranges;
    for (const auto& buffer : m_buffers)
        if (!buffer.empty())
            ranges.emplace_back(buffer.data(), buffer.data() + buffer.size());
    return ranges;
}

std::span<const CameraListRow> CSimulatedFrameGrabber::CameraRows() const {
    return kSimulatedFrameGrabberCameras;
}

bool CSimulatedFrameGrabber::Open(const char* cameraName) {
    // A null name skips the selection and keeps the current camera.
    if (cameraName != nullptr && !SelectCamera(cameraName))
        return false;
    const SimulatedGrabberKnobs knobs = GetKnobs();
    if (knobs.failOpen)
        return false;
    SetSensor(knobs.sensorWidth, knobs.sensorHeight);
    // Locked only now because GetKnobs above takes the same mutex, which is not recursive.
    std::lock_guard guard(m_knobLock);
    m_open = true;
    return true;
}

void CSimulatedFrameGrabber::Close() {
    // Must come before the buffers are freed, or container lines would point into released memory.
    m_redirection.Restore();
    // Swapping with an empty vector releases the memory; clear() would keep the capacity.
    for (auto& buffer : m_buffers)
        std::vector<std::byte>().swap(buffer);
    m_grabbing = m_completed = -1;
    std::lock_guard guard(m_knobLock);
    m_open = false;
}

std::int32_t CSimulatedFrameGrabber::GetSensorWidth() {
    // Read from the settings and not from the knobs, so a changed sensorWidth shows only after the
    // next Open.
    return Settings().sensorWidth;
}

std::int32_t CSimulatedFrameGrabber::GetSensorHeight() {
    return Settings().sensorHeight;
}

bool CSimulatedFrameGrabber::GetDeviceName(CSafeString& name) {
    return name.Assign(kDeviceName);
}

std::int32_t CSimulatedFrameGrabber::GetBitsPerPixel() {
    // Any depth above 8 counts as 12, the same split that PrepareAcquisition and PatternValue use:
    // a knob of 10 reports 12.
    return GetKnobs().bits > 8 ? 12 : 8;
}

std::int32_t CSimulatedFrameGrabber::IsColour() {
    return GetKnobs().colour ? 1 : 0;
}

std::int32_t CSimulatedFrameGrabber::GetExposureStepCount() {
    return static_cast<std::int32_t>(GetKnobs().exposureSteps.size());
}

double CSimulatedFrameGrabber::GetExposureStep(std::int32_t index) {
    const SimulatedGrabberKnobs knobs = GetKnobs();
    // The negative test comes first because the cast would turn -1 into a huge index. Size and
    // value come from one copy of the knobs.
    if (index < 0 || static_cast<std::size_t>(index) >= knobs.exposureSteps.size())
        return 0;
    return knobs.exposureSteps[static_cast<std::size_t>(index)];
}

void CSimulatedFrameGrabber::SetExposureTime(double seconds) {
    // Negative values are ignored, and so is NaN, for which the comparison is false.
    if (seconds >= 0)
        SetExposure(seconds);
}

bool CSimulatedFrameGrabber::HasBrightnessContrast() {
    return GetKnobs().brightnessContrast;
}
bool CSimulatedFrameGrabber::HasColourBalance() {
    return GetKnobs().colourBalance;
}
bool CSimulatedFrameGrabber::HasHueSaturation() {
    return GetKnobs().hueSaturation;
}
bool CSimulatedFrameGrabber::HasLevels() {
    return GetKnobs().levels;
}
bool CSimulatedFrameGrabber::HasBinning() {
    return GetKnobs().binning;
}
bool CSimulatedFrameGrabber::HasInputGain() {
    return GetKnobs().inputGain;
}
bool CSimulatedFrameGrabber::HasAutoInputGain() {
    return GetKnobs().autoInputGain;
}
bool CSimulatedFrameGrabber::HasSim() {
    return GetKnobs().sim;
}

bool CSimulatedFrameGrabber::PrepareAcquisition(CImageContainer* /*container*/, bool continuous) {
    const SimulatedGrabberKnobs knobs = GetKnobs();
    if (!IsOpen() || knobs.failPrepare)
        return false;
    // The buffers are replaced: nothing may point into them any more.
    m_redirection.Restore();
    // Built locally and stored in m_frame only once the buffers have been allocated.
    Frame frame;
    frame.settings = Settings();
    frame.width = frame.settings.FrameWidth();
    frame.height = frame.settings.FrameHeight();
    frame.bands = knobs.colour ? 3 : 1;
    frame.bytes = knobs.bits > 8 ? 2 : 1;
    if (frame.width <= 0 || frame.height <= 0)
        return false;
    // The bands lie one after another. A 768 x 576 colour frame at 12 bits has rows of 1536 bytes,
    // bands of 884736 and 2654208 bytes in all.
    const std::size_t bytes = frame.BandBytes() * static_cast<std::size_t>(frame.bands);
    try {
        // A single grab needs only buffer 0. Buffer 1 is left empty then, which makes GrabNext
        // refuse to run.
        m_buffers[0].assign(bytes, std::byte{0});
        if (continuous)
            m_buffers[1].assign(bytes, std::byte{0});
        else
            std::vector<std::byte>().swap(m_buffers[1]);
    } catch (const std::bad_alloc&) {
        for (auto& buffer : m_buffers)
            std::vector<std::byte>().swap(buffer);
        return false;
    }
    m_frame = frame;
    // No frame is complete any more, so CopyFrame fails until a new one is. m_nextFrame is not
    // reset: frame numbers run on across acquisitions.
    m_grabbing = m_completed = -1;
    m_grabsSincePrepare = 0;
    return true;
}

bool CSimulatedFrameGrabber::waitFrame(CWorkerThread* stop) const {
    const std::int32_t milliseconds = GetKnobs().frameMilliseconds;
    if (stop == nullptr) {
        if (milliseconds > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        return true;
    }
    // The knob may be negative; the wait is then 0 and only asks whether a stop is requested.
    return !stop->WaitForStopRequest(std::max(milliseconds, 0));
}

bool CSimulatedFrameGrabber::nextGrabFails() {
    // The count goes up after the comparison: failGrabAt 0 fails the first grab, 2 the third, and
    // -1 never matches in practice because counting starts at 0.
    return GetKnobs().failGrabAt == m_grabsSincePrepare++;
}

void CSimulatedFrameGrabber::fill(std::size_t buffer, std::uint32_t number) {
    const Frame& f = m_frame;
    // Offsets may move during a live series (the frame keeps its size): each frame takes the
    // offsets set when it starts, read once under the settings' lock so that it is never torn.
    GrabSettings now = f.settings;
    const GrabSettings current = Settings();
    now.offsetX = current.offsetX;
    now.offsetY = current.offsetY;
    const std::int32_t left = now.Left();
    const std::int32_t top = now.Top();
    const std::int32_t bits = f.bytes > 1 ? 12 : 8;
    std::byte* band = m_buffers[buffer].data();
    for (std::int32_t b = 0; b < f.bands; ++b, band += f.BandBytes())
        for (std::int32_t y = 0; y < f.height; ++y) {
            // Binning skips sensor rows and does not average them: with top 100 and binningY 2,
            // row 3 shows sensor row 106.
            const std::int32_t sy = top + y * f.settings.binningY;
            std::byte* row = band + static_cast<std::size_t>(y) * f.RowBytes();
            for (std::int32_t x = 0; x < f.width; ++x) {
                const std::uint32_t v =
                    PatternValue(number, left + x * f.settings.binningX, sy, b, bits);
                if (f.bytes == 1) {
                    row[x] = static_cast<std::byte>(v);
                } else {
                    const auto sample = static_cast<std::uint16_t>(v);
                    // The buffer holds plain bytes, so the sample is copied in, in the machine's
                    // own byte order.
                    std::memcpy(row + 2 * x, &sample, 2);
                }
            }
        }
}

bool CSimulatedFrameGrabber::GrabSingle(CWorkerThread* stop) {
    // The order counts: a grab refused for lack of a buffer is not counted, and one made to fail
    // returns without waiting. In both cases m_completed stays as it was.
    if (m_buffers[0].empty() || nextGrabFails() || !waitFrame(stop))
        return false;
    fill(0, m_nextFrame++);
    m_completed = 0;
    return true;
}

bool CSimulatedFrameGrabber::GrabNext(CWorkerThread* stop) {
    if (m_buffers[0].empty() || m_buffers[1].empty() || nextGrabFails())
        return false;
    // The first call of a series finds nothing running, so it only starts buffer 0 and returns at
    // once with no frame completed.
    if (m_grabbing >= 0) {
        if (!waitFrame(stop))
            return false;
        // The frame arrives in the buffer the container does not show.
        fill(static_cast<std::size_t>(m_grabbing), m_grabbingFrame);
        m_completed = m_grabbing;
    }
    // Alternates the buffers: the first call starts 0, the second completes 0 and starts 1, the
    // third completes 1 and starts 0.
    m_grabbing = m_completed >= 0 ? 1 - m_completed : 0;
    m_grabbingFrame = m_nextFrame++;
    return true;
}

void CSimulatedFrameGrabber::AbortGrab() {
    // m_completed is kept, so the last finished frame can still be copied.
    m_grabbing = -1;
}

std::int32_t CSimulatedFrameGrabber::cameraChannel(const CImageContainer& container,
                                                   std::int32_t band) const {
    return m_frame.bands == 3 ? container.GetDerivedChannel(kSlotRed + band)
                              : container.GetDerivedChannel(kSlotTv);
}

bool CSimulatedFrameGrabber::copyRows(CImageContainer& container, std::int32_t channel,
                                      const std::byte* band) {
    const std::int32_t type = m_frame.bytes > 1 ? SampleType::k12Bit : SampleType::k8Bit;
    // Stops at the first line that is refused; rows written before it stay in the container.
    for (std::int32_t y = 0; y < m_frame.height; ++y)
        if (!container.WriteLine(channel, 0, 0, y, m_frame.width, type,
                                 band + static_cast<std::size_t>(y) * m_frame.RowBytes()))
            return false;
    return true;
}

bool CSimulatedFrameGrabber::CopyFrame(CImageContainer* container, bool live) {
    // m_completed is negative until a grab has finished, for instance after the first GrabNext of
    // a series.
    if (container == nullptr || m_completed < 0)
        return false;
    // Restored before the container's lock is taken: never two container locks at once.
    if (!live || (m_redirection.IsActive() && m_redirection.GetContainer() != container))
        m_redirection.Restore();
    ImageDimensions dimensions;
    if (container->LockData(&dimensions) == nullptr)
        return false;
    // The size must match exactly; nothing is scaled or cropped. From here on failures only clear
    // delivered, so that UnlockData below is always reached.
    bool delivered = dimensions.lines == static_cast<std::uint32_t>(m_frame.height) &&
                     dimensions.samples == static_cast<std::uint32_t>(m_frame.width) &&
                     dimensions.stacks >= 1 && dimensions.planes >= 1;
    if (m_frame.bands == 3) { // three bands into one channel would leave two of them lost
        const std::int32_t r = cameraChannel(*container, 0);
        const std::int32_t g = cameraChannel(*container, 1);
        const std::int32_t b = cameraChannel(*container, 2);
        delivered = delivered && r != g && g != b && r != b;
    }
    const std::byte* band = m_buffers[static_cast<std::size_t>(m_completed)].data();
    for (std::int32_t b = 0; b < m_frame.bands && delivered; ++b, band += m_frame.BandBytes()) {
        const std::int32_t channel = cameraChannel(*container, b);
        // The sign is tested before the cast and before the channel is used to ask for its sample
        // type.
        delivered = channel >= 0 && static_cast<std::uint32_t>(channel) < dimensions.channels &&
                    dimensions.GetSampleType(channel) ==
                        (m_frame.bytes > 1 ? SampleType::k12Bit : SampleType::k8Bit);
        if (!delivered)
            break;
        // If the lines cannot be redirected, the band is copied instead, so a live frame is still
        // delivered.
        if (live && m_redirection.Redirect(*container, channel, band, m_frame.RowBytes(),
                                           static_cast<std::uint32_t>(m_frame.height)))
            continue;
        delivered = copyRows(*container, channel, band);
    }
    container->UnlockData();
    return delivered;
}

bool CSimulatedFrameGrabber::EndAcquisition(CWorkerThread* /*stop*/, CImageContainer* /*container*/,
                                            bool /*continuous*/) {
    // The lines shown last are copied into the container's own and its tables put back.
    m_redirection.Restore();
    // Buffers and m_completed stay, so CopyFrame can still deliver the last frame.
    m_grabbing = -1;
    return true;
}

} // namespace ostra
