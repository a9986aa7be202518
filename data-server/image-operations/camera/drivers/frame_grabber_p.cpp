// The "Frame grabber P" driver.
#include <data-server/image-operations/camera/drivers/frame_grabber_p.h>

#include <data-server/core/error_report.h>
#include <data-server/core/safe_string.h>
#include <data-server/core/string_table.h>
#include <data-server/core/worker_thread.h>
#include <data-server/image-operations/camera/camera_channel_plan.h>
#include <data-server/image-operations/camera/drivers/camera_commands.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/image_dimensions.h>

#include <platform/base/paths.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace ostra {

namespace {

// Runs one 12-bit camera through a command link, a board library that fills its own frame memory,
// and a positioner that shifts the pattern between SIM phases. OpenDevices brings up positioner,
// link and library in that order, and ConfigureCamera then allocates frame memory and sends the
// camera and board setup. PrepareAcquisition lays one or two frames over that memory, a grab
// points the board at one of them and starts it, and CopyFrame hands over the frame chosen by
// m_bufferIndex. In live use the image's rows may point straight into frame memory, so they are
// restored before that memory goes. m_linkLock guards the link and m_simLock the SIM settings and
// phase buffer; where both are needed, m_linkLock is taken first.
constexpr std::array<CameraListRow, 1> kFrameGrabberPCameras{
    {{CFrameGrabberP::kCameraCode, CFrameGrabberP::kCameraCode}}};

// The timing entries of a binning change, for the line length d, the line count e and the
// board's horizontal factor rx.
std::array<std::array<std::int32_t, 6>, 8> TimingEntries(std::int32_t d, std::int32_t e,
                                                         std::int32_t rx) {
    // Only the second and fourth rows depend on the arguments: d = 640 and rx = 2 put 1278 and 2
    // in the second, e = 512 puts 511 in the fourth. SendBinning sends the rows in this order.
    return {{{0, 0, 4095, 1, 32, 0},
             {0, 0, (d - 1) * rx, rx, 32, 1},
             {1, 0, 4095, 1, 32, 0},
             {1, 0, e - 1, 1, 32, 1},
             {1, 0, 4095, 1, 128, 0},
             {0, 0, 4095, 1, 2, 0},
             {0, 0, 4095, 1, 1, 0},
             {0, 0, 4095, 1, 8, 0}}};
}

void PauseMs(std::int32_t ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// True when `stop` asks to stop within `ms`; a plain pause without one.
bool StopWithin(CWorkerThread* stop, std::int32_t ms) {
    // Without a worker thread nothing can interrupt the pause, so a polling caller runs until its
    // own limit.
    if (stop == nullptr) {
        PauseMs(ms);
        return false;
    }
    return stop->WaitForStopRequest(ms);
}

} // namespace

// A null positioner is accepted here, but OpenDevices then fails, so the driver can hold settings
// without ever opening.
CFrameGrabberP::CFrameGrabberP(std::unique_ptr<CSimPositioner> positioner)
    : m_libraryFolder(platform::programFolder()), m_positioner(std::move(positioner)) {
    SetExposure(0.032);
}

CFrameGrabberP::~CFrameGrabberP() {
    Close();
}

// Takes effect at the next loadLibrary; a library already loaded stays as it is.
void CFrameGrabberP::SetLibraryFolder(std::filesystem::path folder) {
    m_libraryFolder = std::move(folder);
}

std::span<const CameraListRow> CFrameGrabberP::CameraRows() const {
    return kFrameGrabberPCameras;
}

bool CFrameGrabberP::GetDeviceName(CSafeString& name) {
    return name.Assign(kDeviceName);
}

std::int32_t CFrameGrabberP::GetSensorWidth() {
    return Settings().sensorWidth;
}

std::int32_t CFrameGrabberP::GetSensorHeight() {
    return Settings().sensorHeight;
}

// Out-of-range indices are pulled to the ends: -1 gives the first step, anything past the table
// the last.
double CFrameGrabberP::GetExposureStep(std::int32_t index) {
    const auto last = static_cast<std::int32_t>(kExposureSteps.size()) - 1;
    return kExposureSteps[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

double CFrameGrabberP::GetExposureTime() const {
    return Settings().exposure;
}

// The setting is kept even while the link is closed; ConfigureCamera and PrepareAcquisition send
// it later. simKind() takes m_simLock while m_linkLock is held, so code holding m_simLock must not
// go on to take m_linkLock.
void CFrameGrabberP::SetExposureTime(double seconds) {
    SetExposure(seconds);
    std::lock_guard guard(m_linkLock);
    if (m_link.IsOpen())
        (void)m_link.SendExposure(seconds, m_cameraBinning, simKind());
}

// ---- SIM settings ----

void CFrameGrabberP::SetSimMode(std::int32_t mode) {
    // A change from one SIM kind to another reaches the phase buffer at once. A change into or out
    // of SIM is only remembered until PrepareAcquisition, because the grab and copy paths branch
    // on the buffer's kind and would otherwise switch in mid-run.
    std::lock_guard guard(m_simLock);
    const std::int32_t kind = m_simBuffer.Kind();
    if (camera_commands::IsSimKind(kind) && camera_commands::IsSimKind(mode) && mode != kind)
        m_simBuffer.SetKind(mode);
    m_simMode = mode;
}

std::int32_t CFrameGrabberP::GetSimMode() {
    std::lock_guard guard(m_simLock);
    return m_simMode;
}

// Read afresh for each phase position, so a change during a run applies from the next phase on.
void CFrameGrabberP::SetSimOffset(std::int32_t position) {
    std::lock_guard guard(m_simLock);
    m_simOffset = position;
}

void CFrameGrabberP::SetSimLinearity(std::int32_t correction) {
    std::lock_guard guard(m_simLock);
    m_simLinearity = correction;
}

void CFrameGrabberP::SetSimStep(std::int32_t step) {
    std::lock_guard guard(m_simLock);
    m_simStep = step;
}

std::int32_t CFrameGrabberP::GetSimPhaseIndex() const {
    std::lock_guard guard(m_simLock);
    return m_simBuffer.PhaseIndex();
}

// The grab loops stop here and leave the last phase unstored, for the caller's CopyFrame to
// deliver with a real container.
bool CFrameGrabberP::atLastPhase() const {
    return GetSimPhaseIndex() >= SimPhaseBuffer::kPhases - 1;
}

std::int32_t CFrameGrabberP::simKind() {
    std::lock_guard guard(m_simLock);
    return m_simBuffer.Kind();
}

// ---- opening ----

std::optional<std::string> CFrameGrabberP::StatusText(std::uint16_t status,
                                                      const std::string& message) {
    // The top two bits choose the text: 0x0005 is an error, 0x8005 a warning, and 0xC005 gives no
    // text.
    std::uint32_t id = 0;
    if ((status & 0x8000) == 0)
        id = StringId::kCameraDeviceError;
    else if ((status & 0x4000) == 0)
        id = StringId::kCameraDeviceWarning;
    else
        return std::nullopt;
    CSafeString text;
    if (!text.FormatResource(id, message.c_str()))
        return std::nullopt;
    return std::string(text.GetString());
}

// A null name keeps the camera already selected. The steps run left to right and the first failure
// ends them.
bool CFrameGrabberP::Open(const char* cameraName) {
    if (cameraName != nullptr && !SelectCamera(cameraName))
        return false;
    return OpenDevices() && ConfigureCamera() && GetCameraCount() > 0;
}

void CFrameGrabberP::Close() {
    // Image rows may still point into frame memory, so they are put back before the library that
    // supplied it is unloaded.
    m_redirection.Restore();
    clearFrameBuffers();
    if (m_positioner)
        m_positioner->Close(); // the stop goes out first
    {
        std::lock_guard guard(m_linkLock);
        m_link.CloseCameraPort();
    }
    m_library.Unload();
    m_frameMemory = nullptr;
    m_twoFrames = false;
}

void CFrameGrabberP::clearFrameBuffers() {
    m_frame1 = GrabberPFrame{};
    m_frame2 = GrabberPFrame{};
}

bool CFrameGrabberP::OpenDevices() {
    // No image may keep a row of the memory a new opening replaces.
    m_redirection.Restore();
    clearFrameBuffers();
    if (!m_positioner || !m_positioner->Open())
        return false;
    {
        std::lock_guard guard(m_linkLock);
        if (!m_link.OpenCameraPort(kCameraPort))
            return false;
    }
    return loadLibrary();
}

// Succeeds only with the library loaded, the device open and the low 12 status bits zero; on any
// other outcome the library is unloaded again.
bool CFrameGrabberP::loadLibrary() {
    m_library.Unload();
    if (!m_library.Load(m_libraryFolder) || !m_library.OpenDevice()) {
        m_library.Unload();
        return false;
    }
    // Status and message are both fetched before ClearStatus resets them.
    const std::uint16_t status = m_library.Status();
    const std::string message = m_library.Message();
    m_library.ClearStatus();
    // 0x8000 passes, as its low 12 bits are zero. 0x8005 is only a warning to StatusText, yet it
    // still makes the opening fail.
    if ((status & 0x0FFF) == 0)
        return true;
    if (const auto text = StatusText(status, message))
        (void)ReportSystemResourceError(ErrorCode::kBoxOk | StringId::kFcsFileErrorText,
                                        text->c_str());
    m_library.Unload();
    return false;
}

// The lock covers one command at a time, so SetExposureTime from another thread may fall between
// two commands but not inside one.
bool CFrameGrabberP::sendCommand(const char* command, std::int32_t timeoutMs) {
    std::lock_guard guard(m_linkLock);
    return m_link.Command(command, timeoutMs);
}

// Uses the current camera binning and SIM kind, so it has to follow SendBinning and any change of
// kind.
bool CFrameGrabberP::sendExposure() {
    std::lock_guard guard(m_linkLock);
    return m_link.SendExposure(Settings().exposure, m_cameraBinning, simKind());
}

bool CFrameGrabberP::ConfigureCamera() {
    if (!m_library.HasDevice() && !OpenDevices())
        return false;
    // Taken before SetSensor is called, so that the region asked for earlier can be applied again
    // at the end.
    const GrabSettings before = Settings();
    SetSensor(0, 0);
    if (GetRequestedCamera().View() != kCameraCode)
        return false;
    SetSensor(kSensorWidth, kSensorHeight);
    // Differs from any real binning, so SendBinning sends the camera its binning command even if
    // the value is the same as before.
    m_cameraBinning = -1;

    // Memory for two frames is tried first, then for one. m_twoFrames records the result and
    // decides whether GrabNext alternates.
    if (m_library.Call(grabber_p::kAllocateFrames, kTwoFrameBytes) != 0) {
        m_twoFrames = true;
    } else if (m_library.Call(grabber_p::kAllocateFrames,
                              kSensorWidth * kSensorHeight * kBytesPerPixel) != 0) {
        m_twoFrames = false;
    } else {
        return false;
    }
    m_frameMemory = m_library.FrameMemory();
    if (m_frameMemory == nullptr)
        return false;

    namespace cc = camera_commands;
    // Initialising comes first, with its own timeout. The exposure follows the binning because it
    // is sent together with m_cameraBinning, which SendBinning sets.
    if (!sendCommand(cc::kInitialise, cc::kInitialiseTimeoutMs) ||
        !sendCommand(cc::kNormalMode, cc::kDefaultTimeoutMs) ||
        !sendCommand(cc::kShadingOff, cc::kDefaultTimeoutMs) || !SendBinning() || !sendExposure() ||
        !sendCommand(cc::kFastDelayOff, cc::kDefaultTimeoutMs))
        return false;

    // 16-bit input words to 12-bit samples.
    std::vector<std::uint16_t> lookup(65536);
    // Dividing by 16 drops the low four bits: 32 becomes 2 and 65535 becomes 4095. The table is
    // loaded in two halves of 0x8000 entries.
    for (std::size_t i = 0; i < lookup.size(); ++i)
        lookup[i] = static_cast<std::uint16_t>(i / 16);
    (void)m_library.LoadLookup(0, 0x8000, lookup.data());
    (void)m_library.LoadLookup(0x8000, 0x8000, lookup.data() + 0x8000);

    // The region asked for before, cut to the sensor.
    if (before.sizeX > 0)
        SetSizeX(before.sizeX);
    if (before.sizeY > 0)
        SetSizeY(before.sizeY);
    SetOffsetX(before.offsetX);
    SetOffsetY(before.offsetY);
    return true;
}

// Splits the requested binning into a part done by the camera (c) and factors for the board (rx,
// ry), then sets up both. The board is written on each call, the camera only when its part
// changes.
bool CFrameGrabberP::SendBinning() {
    const GrabSettings s = Settings();
    const camera_commands::CameraBinning split =
        camera_commands::SplitBinning(s.binningX, s.binningY);
    if (split.c != m_cameraBinning) {
        const auto command = camera_commands::BinningCommand(split.c);
        if (!command || !sendCommand(command->c_str(), camera_commands::kDefaultTimeoutMs))
            return false;
    }
    // A zero width would make d zero and the division 1024 / d below fail.
    if (s.sensorWidth <= 0 || s.sensorHeight <= 0)
        return false;
    // Size of what the camera sends after its own binning: a width of 1280 with c = 2 gives d =
    // 640.
    const std::int32_t d = s.sensorWidth / split.c;
    const std::int32_t e = s.sensorHeight / split.c;
    CSafeString pitch;
    if (!pitch.Format("SetInputPitch %ldL", static_cast<long>(d)))
        return false;
    (void)m_library.Interpret(pitch.GetString());
    (void)m_library.Call(grabber_p::kSelectInput, grabber_p::kSelectInputValue);
    (void)m_library.Call(grabber_p::kSelectTiming, grabber_p::kSelectTimingValue);
    // The record is read, altered and written back, so fields not named here keep the board's
    // values.
    grabber_p::AcquisitionRecord record{};
    if (!m_library.ReadRecord(record))
        return false;
    record[grabber_p::field::kMode] |= grabber_p::kModeBits;
    record[grabber_p::field::kLineLength] = static_cast<std::uint32_t>(d);
    record[grabber_p::field::kLineCount] = static_cast<std::uint32_t>(e);
    record[grabber_p::field::kLineFactor] = static_cast<std::uint32_t>(split.ry);
    // Whole-number division: d = 640 gives 3, d = 320 gives 5, and any d above 1024 gives 2.
    record[grabber_p::field::kLinePitch] = static_cast<std::uint32_t>(1024 / d + 2);
    // Replaces the low half with 1 and keeps the high half: 0xABCD1234 becomes 0xABCD0001.
    record[grabber_p::field::kEnable] = (record[grabber_p::field::kEnable] & 0xFFFF0000u) | 1u;
    record[grabber_p::field::kReservedA] = 0;
    record[grabber_p::field::kReservedB] = 0;
    if (!m_library.WriteRecord(record))
        return false;
    for (const auto& t : TimingEntries(d, e, split.rx))
        (void)m_library.SetTiming(t[0], t[1], t[2], t[3], t[4], t[5]);
    (void)m_library.Call(grabber_p::kApplyTiming);
    (void)m_library.Call(grabber_p::kCommitSetup, 1);
    // Stored only at the end, so after a failure on the way the next call sends the camera command
    // again.
    m_cameraBinning = split.c;
    return true;
}

// ---- acquisition ----

void CFrameGrabberP::AbortGrab() {
    (void)m_library.Call(grabber_p::kAbort, 0, 0);
}

// Returns true once the board reports idle. False means either a stop request, which leaves the
// grab running for the caller to end, or the poll limit, after which the grab is aborted here.
bool CFrameGrabberP::WaitAcquisitionDone(CWorkerThread* stop) {
    if (m_library.Call(grabber_p::kAcquireStatus, grabber_p::kBusyQuestion) == 0)
        return true;
    const double exposure = std::clamp(Settings().exposure, 0.0, 3600.0);
    // The limit grows with the exposure: 0.032 s gives 240 * 0.032 + 40 = 47.68, cut to 47, plus 1
    // = 48 polls of kPollMs each. The clamp keeps the count bounded for extreme settings.
    const auto polls = 1 + static_cast<std::int64_t>(std::trunc(240.0 * exposure + 40.0));
    for (std::int64_t i = 0; i < polls; ++i) {
        if (StopWithin(stop, kPollMs))
            return false;
        if (m_library.Call(grabber_p::kAcquireStatus, grabber_p::kBusyQuestion) == 0)
            return true;
    }
    AbortGrab();
    return false;
}

bool CFrameGrabberP::PrepareAcquisition(CImageContainer* /*container*/, bool /*live*/) {
    std::int32_t kind = 0;
    {
        std::lock_guard guard(m_simLock);
        // The requested mode becomes the active kind here, before the exposure is sent, since the
        // exposure command depends on it.
        m_simBuffer.SetKind(m_simMode);
        kind = m_simBuffer.Kind();
    }
    if (m_frameMemory == nullptr || !SendBinning() || !sendExposure())
        return false;
    const GrabSettings s = Settings();
    const std::int32_t w = s.sensorWidth / s.binningX;
    const std::int32_t h = s.sensorHeight / s.binningY;
    m_frame1 = {m_frameMemory, w, h, w, kBytesPerPixel};
    // The second frame starts right behind the first, so its place depends on the binning: 640 x
    // 512 at 2 bytes a pixel puts it 655360 bytes in. With one frame its address stays null.
    if (m_twoFrames)
        m_frame2 = {m_frameMemory + static_cast<std::size_t>(w) * h * kBytesPerPixel, w, h, w,
                    kBytesPerPixel};
    else
        m_frame2 = GrabberPFrame{};
    if (camera_commands::IsSimKind(kind)) {
        std::int32_t position = 0;
        {
            std::lock_guard guard(m_simLock);
            const std::int32_t format = kBytesPerPixel == 2 ? SimPhaseBuffer::kTwelveBitFormat : 8;
            if (!m_simBuffer.Make(w, h, SimPhaseBuffer::kPhases, format))
                return false;
            position = m_simOffset + m_simStep;
        }
        // The output is set to its starting position and given 10 ms before the first phase is
        // grabbed.
        if (!m_positioner || !m_positioner->SetOutput(CSimPositioner::Shifted(position)))
            return false;
        PauseMs(10);
    }
    m_grabCount = 0;
    // With two frames the first GrabNext therefore fills m_frame2, as it switches before it grabs.
    m_bufferIndex = 0;
    return true;
}

bool CFrameGrabberP::setTarget(const GrabberPFrame& frame) {
    grabber_p::AcquisitionRecord record{};
    if (frame.address == nullptr || !m_library.ReadRecord(record))
        return false;
    // The board takes a byte offset from the start of frame memory, not an address: 0 for the
    // first frame. The null check above rejects m_frame2 when only one frame was allocated.
    record[grabber_p::field::kTarget] = static_cast<std::uint32_t>(frame.address - m_frameMemory);
    return m_library.WriteRecord(record);
}

// The board is started before the positioner moves, so it is already acquiring when MoveAndExpose
// begins the exposure. The move is worked out under m_simLock from the current phase, but carried
// out after the lock is released.
bool CFrameGrabberP::startSimPhase(CWorkerThread* stop) {
    (void)m_library.Call(grabber_p::kStartAcquire, 0);
    PauseMs(2);
    if (!m_positioner || !m_positioner->WaitUntilIdle(stop))
        return false;
    SimMoveRecord move;
    {
        std::lock_guard guard(m_simLock);
        move = CSimPositioner::MoveRecord(CSimPositioner::PhasePosition(m_simBuffer.PhaseIndex(),
                                                                        m_simOffset, m_simStep,
                                                                        m_simLinearity),
                                          Settings().exposure);
    }
    return m_positioner->MoveAndExpose(move);
}

// Always uses the first frame. In SIM each phase is awaited and stored with a null container,
// except the last, which stays in frame memory for the caller; the loop relies on that storing to
// move the phase index on. Outside SIM it returns without waiting for the acquisition to end.
bool CFrameGrabberP::GrabSingle(CWorkerThread* stop) {
    m_bufferIndex = 0;
    if (m_frame1.address == nullptr || !setTarget(m_frame1))
        return false;
    if (!camera_commands::IsSimKind(simKind())) {
        (void)m_library.Call(grabber_p::kStartAcquire, 1000);
    } else {
        for (;;) {
            if (!startSimPhase(stop) || !WaitAcquisitionDone(stop))
                return false;
            if (atLastPhase())
                break;
            if (!CopyFrame(nullptr, false))
                return false;
        }
    }
    ++m_grabCount;
    return true;
}

bool CFrameGrabberP::GrabNext(CWorkerThread* stop) {
    for (;;) {
        // With two frames the index runs 1, 0, 1, 0, one step per pass and so per SIM phase; with
        // one frame it stays 0. CopyFrame reads the same index and so takes the frame targeted
        // last.
        const bool second = m_twoFrames && m_bufferIndex == 0;
        m_bufferIndex = second ? 1 : 0;
        if (!setTarget(second ? m_frame2 : m_frame1))
            return false;
        if (!camera_commands::IsSimKind(simKind())) {
            (void)m_library.Call(grabber_p::kStartAcquire, 0);
            break;
        }
        if (!startSimPhase(stop))
            return false;
        // The last phase is left without waiting for its exposure to end; that wait falls to the
        // caller.
        if (atLastPhase())
            break;
        // The phase is stored once its exposure has ended, not while the camera still exposes.
        if (!m_positioner->WaitUntilIdle(stop) || !CopyFrame(nullptr, false))
            return false;
    }
    ++m_grabCount;
    return true;
}

// A null container is passed on only in SIM, where the grab loops use it to store a phase; outside
// SIM it makes the copy fail.
bool CFrameGrabberP::CopyFrame(CImageContainer* container, bool live) {
    const GrabberPFrame& source = m_bufferIndex == 1 ? m_frame2 : m_frame1;
    if (source.address == nullptr)
        return false;
    {
        std::lock_guard guard(m_simLock);
        if (camera_commands::IsSimKind(m_simBuffer.Kind())) {
            const SimFrame frame{reinterpret_cast<const std::uint16_t*>(source.address),
                                 source.width, source.height, source.rowLength};
            return m_simBuffer.Deliver(container, frame);
        }
    }
    return container != nullptr && copyRegion(*container, live, source);
}

bool CFrameGrabberP::copyRegion(CImageContainer& container, bool live,
                                const GrabberPFrame& source) {
    // Restored before the container's lock is taken: never two container locks at once.
    if (!live || (m_redirection.IsActive() && m_redirection.GetContainer() != &container))
        m_redirection.Restore();
    const GrabSettings s = Settings();
    // Offsets count from the centred position, in unbinned pixels: sensor 1280, size 640, offset 0
    // and binning 2 give (0 + 320) / 2 = 160, with a width of 320.
    const std::int32_t left = (s.offsetX + (s.sensorWidth - s.sizeX) / 2) / s.binningX;
    const std::int32_t top = (s.offsetY + (s.sensorHeight - s.sizeY) / 2) / s.binningY;
    const std::int32_t width = s.sizeX / s.binningX;
    const std::int32_t height = s.sizeY / s.binningY;
    if (left < 0 || top < 0 || width <= 0 || height <= 0 || left + width > source.width ||
        top + height > source.height)
        return false;
    ImageDimensions dimensions;
    if (container.LockData(&dimensions) == nullptr)
        return false;
    const std::int32_t channel = container.GetDerivedChannel(CameraSlot::kTv);
    // The image must match the binned region exactly, in 12-bit samples; nothing is scaled or
    // cropped to fit.
    bool delivered = channel >= 0 && static_cast<std::uint32_t>(channel) < dimensions.channels &&
                     dimensions.GetSampleType(channel) == SampleType::k12Bit &&
                     dimensions.samples == static_cast<std::uint32_t>(width) &&
                     dimensions.lines == static_cast<std::uint32_t>(height) &&
                     dimensions.stacks >= 1 && dimensions.planes >= 1;
    const std::size_t rowBytes = static_cast<std::size_t>(source.rowLength) * kBytesPerPixel;
    const std::byte* first = source.address + static_cast<std::size_t>(top) * rowBytes +
                             static_cast<std::size_t>(left) * kBytesPerPixel;
    // Rows are redirected only for a live frame whose region spans the full frame row. In other
    // cases, or if Redirect declines, the lines are copied one by one.
    if (delivered && !(live && width == source.rowLength &&
                       m_redirection.Redirect(container, channel, first, rowBytes,
                                              static_cast<std::uint32_t>(height))))
        for (std::int32_t y = 0; y < height && delivered; ++y)
            delivered = container.WriteLine(channel, 0, 0, y, width, SampleType::k12Bit,
                                            first + static_cast<std::size_t>(y) * rowBytes);
    // Failures after LockData only clear the flag, so that control reaches this unlock.
    container.UnlockData();
    return delivered;
}

// The grab is aborted and the positioner stopped before the wait, so no new data should arrive
// during the last copy. The result is true whatever the single steps return.
bool CFrameGrabberP::EndAcquisition(CWorkerThread* stop, CImageContainer* container, bool live) {
    AbortGrab();
    if (m_positioner && m_positioner->IsOpen())
        (void)m_positioner->Stop();
    (void)WaitAcquisitionDone(stop);
    // With live false, copyRegion first puts the image's own rows back and then writes the pixels
    // into them, so the last picture outlives the frame memory. The Restore that follows covers
    // the cases where no copy is made.
    if (live && !camera_commands::IsSimKind(simKind()) && container != nullptr)
        (void)CopyFrame(container, false);
    m_redirection.Restore();
    return true;
}

} // namespace ostra
