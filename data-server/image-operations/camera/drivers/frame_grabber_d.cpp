// The "Frame grabber D" driver: binding, board, built-in frames, acquisition and delivery.
#include <data-server/image-operations/camera/drivers/frame_grabber_d.h>

#include <data-server/core/worker_thread.h>
#include <data-server/image-operations/camera/camera_channel_plan.h>
#include <data-server/image-operations/camera/camera_library_names.h>
#include <data-server/image-operations/camera/drivers/centred_frame_copy.h>
#include <data-server/recording/image_container.h>
#include <platform/base/paths.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace ostra {

namespace {

using namespace GrabberDCalls;

// Drives the board through function pointers bound at run time: Open loads both libraries, opens
// the first board and sets the sensor size, and PrepareAcquisition maps two built-in frames.
// GrabSingle fills frame 0 synchronously, while GrabNext waits for the pending job, marks its
// frame for delivery and starts the next job in the other frame. CopyFrame then hands the marked
// frame to the container, live by pointing rows into board memory, otherwise by copying. Because
// of those borrowed rows, m_replacement is put back before a frame is unmapped. Board state is
// shared under m_lock, which is not recursive, so the methods ending in Locked expect it to be
// held already.
constexpr std::array<CameraListRow, 2> kFrameGrabberDCameras{
    {{"RS170", "RS170"}, {"CCIR", "CCIR"}}};

// The names come from the same macro list as the DeviceEntry enum, so the pointer loaded for name
// i sits at the index deviceEntry is asked for. A hand-written list in another order would call
// one function through another's signature.
constexpr std::array<const char*, kDeviceEntryCount> kDeviceNames{
#define GRABBER_D_NAME(name, arguments) #name,
    GRABBER_D_DEVICE_ENTRIES(GRABBER_D_NAME)};
constexpr std::array<const char*, kFrameEntryCount> kFrameNames{
    GRABBER_D_FRAME_ENTRIES(GRABBER_D_NAME)};
#undef GRABBER_D_NAME

} // namespace

CFrameGrabberD::CFrameGrabberD() : m_libraryFolder(platform::programFolder()) {}

// The class is final, so this virtual call from the destructor runs the Close below, which returns
// rows, frames, device and libraries.
CFrameGrabberD::~CFrameGrabberD() {
    Close();
}

std::span<const CameraListRow> CFrameGrabberD::CameraRows() const {
    return kFrameGrabberDCameras;
}

bool CFrameGrabberD::GetDeviceName(CSafeString& name) {
    return name.Assign(kDeviceName);
}

// Takes effect at the next loadLocked; libraries already bound stay as they are.
void CFrameGrabberD::SetLibraryFolder(std::filesystem::path folder) {
    std::lock_guard guard(m_lock);
    m_libraryFolder = std::move(folder);
}

bool CFrameGrabberD::IsLoaded() const {
    std::lock_guard guard(m_lock);
    return m_device != 0;
}

std::int32_t CFrameGrabberD::GetRowTableBuildCount() const {
    std::lock_guard guard(m_lock);
    return m_rowTableBuilds;
}

std::int32_t CFrameGrabberD::GetSensorWidth() {
    return Settings().sensorWidth;
}

std::int32_t CFrameGrabberD::GetSensorHeight() {
    return Settings().sensorHeight;
}

// ---- libraries and board ----

bool CFrameGrabberD::loadLocked() {
    // Loading starts from nothing, so a second Open gives back the old device and frames before
    // the entry pointers are overwritten.
    unloadLocked();
    const std::string frameLibrary = CameraLibraryBaseName(camera_library::kGrabberDFrames);
    const std::string deviceLibrary = CameraLibraryBaseName(camera_library::kGrabberDDevice);
    if (!m_libraries.Load(m_libraryFolder, {frameLibrary.c_str(), kFrameNames, m_frameEntries},
                          {deviceLibrary.c_str(), kDeviceNames, m_deviceEntries}))
        return false;
    DeviceInfo info{};
    info.size = sizeof info;
    // The size field is filled in before the call, as the record requires. On failure m_device is
    // still 0, so unloadLocked releases the libraries without calling the close function.
    if (deviceEntry<Fn::OlImgGetDeviceInfo>(kOlImgGetDeviceInfo)(&info, sizeof info) == 0) {
        unloadLocked();
        return false;
    }
    info.alias[sizeof info.alias - 1] = '\0'; // the board's text, never read past its record
    Handle device = 0;
    if (deviceEntry<Fn::OlImgOpenDevice>(kOlImgOpenDevice)(info.alias, &device) == 0 ||
        device == 0) {
        unloadLocked();
        return false;
    }
    // Set only after the open succeeded with a handle other than 0; the rest of the class takes
    // m_device != 0 to mean that board and entry points are usable.
    m_device = device;
    return true;
}

void CFrameGrabberD::unloadLocked() {
    // The order matters: container rows stop pointing into board memory, then the pending job is
    // cancelled so that nothing is still being acquired into a frame, then the frames are unmapped
    // and destroyed. All of this needs the device and the entry points, so closing and unloading
    // come last.
    m_replacement.PutBack();
    cancelJobLocked();
    for (BoardFrame& frame : m_frames)
        releaseFrameLocked(frame);
    if (m_device != 0 && m_libraries.IsLoaded())
        (void)deviceEntry<Fn::OlImgCloseDevice>(kOlImgCloseDevice)(m_device);
    m_device = 0;
    m_libraries.Unload();
}

bool CFrameGrabberD::configureBoardLocked() {
    if (m_device == 0 && !loadLocked())
        return false;
    const CSafeString requested = GetRequestedCamera();
    const bool rs170 = requested.View() == "RS170";
    // Taken before SetSensor, because the region has to be set again afterwards. Only a region
    // with both sizes above 0 is put back; otherwise what SetSensor left stands.
    const GrabSettings before = Settings();
    SetSensor(rs170 ? 640 : 768, rs170 ? 480 : 576);
    if (before.sizeX > 0 && before.sizeY > 0) { // the region survives, cut to the sensor
        CFrameGrabberBase::SetSizeX(before.sizeX);
        CFrameGrabberBase::SetSizeY(before.sizeY);
        CFrameGrabberBase::SetOffsetX(before.offsetX);
        CFrameGrabberBase::SetOffsetY(before.offsetY);
    }
    m_currentChannel = GetSelectedChannel();
    return true;
}

bool CFrameGrabberD::Open(const char* cameraName) {
    // A null name keeps the camera chosen earlier. The choice is made before m_lock is taken, and
    // a refused name leaves an open board untouched.
    if (cameraName != nullptr && !SelectCamera(cameraName))
        return false;
    std::lock_guard guard(m_lock);
    return loadLocked() && configureBoardLocked();
}

void CFrameGrabberD::Close() {
    std::lock_guard guard(m_lock);
    unloadLocked();
}

bool CFrameGrabberD::SelectChannel(const char* name) {
    if (!CFrameGrabberBase::SelectChannel(name))
        return false;
    std::lock_guard guard(m_lock);
    // Without a board the channel is kept for the next Open.
    return m_device == 0 || configureBoardLocked();
}

// ---- frames ----

void CFrameGrabberD::releaseFrameLocked(BoardFrame& frame) {
    // Unmapping comes before destroying, and each is skipped when its step was never reached, so a
    // frame that was allocated but not mapped can be passed in too.
    if (m_libraries.IsLoaded() && m_device != 0) {
        if (frame.info.base != nullptr)
            (void)frameEntry<Fn::OlFgUnmapFrame>(kOlFgUnmapFrame)(m_device, frame.info.base);
        if (frame.id != 0)
            (void)frameEntry<Fn::OlFgDestroyFrame>(kOlFgDestroyFrame)(m_device, frame.id);
    }
    // The reset also drops the row table, whose addresses point into the memory just unmapped, so
    // the next live delivery has to build a new one.
    frame = BoardFrame{};
}

bool CFrameGrabberD::readyFrameLocked(BoardFrame& frame, std::int32_t width, std::int32_t height) {
    // A mapped frame of the right size is kept across acquisitions together with its row table,
    // which saves allocating, mapping and building again.
    if (frame.id != 0 && frame.info.base != nullptr &&
        frame.info.width == static_cast<std::uint32_t>(width) &&
        frame.info.height == static_cast<std::uint32_t>(height))
        return true;
    releaseFrameLocked(frame);
    Handle id = 0;
    if (frameEntry<Fn::OlFgAllocateBuiltInFrame>(kOlFgAllocateBuiltInFrame)(m_device, kBuiltInFrame,
                                                                            kAnyFrame, &id) == 0 ||
        id == 0)
        return false;
    // Stored before mapping so that releaseFrameLocked can destroy the frame if the mapping is
    // refused.
    frame.id = id;
    FrameInfo info{};
    // A row pitch below the width would make rows overlap, so such a layout is refused. The mapped
    // size is kept as reported, and Inside checks each region against it.
    if (frameEntry<Fn::OlFgMapFrame>(kOlFgMapFrame)(m_device, id, &info) == 0 ||
        info.base == nullptr || info.bytesPerRow < info.width) {
        releaseFrameLocked(frame);
        return false;
    }
    frame.info = info;
    return true;
}

bool CFrameGrabberD::PrepareAcquisition(CImageContainer* /*container*/, bool /*continuous*/) {
    std::lock_guard guard(m_lock);
    // Rows go back and the job ends before readyFrameLocked, which may release the very frames
    // they use.
    m_replacement.PutBack();
    cancelJobLocked();
    if (m_device == 0)
        return false;
    const GrabSettings s = Settings();
    // The frames cover the whole binned sensor, not just the region: 768 x 576 with binning 2 asks
    // for 384 x 288. The region can therefore move during a live series without new frames.
    const std::int32_t width = s.sensorWidth / s.binningX;
    const std::int32_t height = s.sensorHeight / s.binningY;
    m_bufferIndex = 0;
    m_grabCount = 0;
    m_frameReady = false;
    return readyFrameLocked(m_frames[0], width, height) &&
           readyFrameLocked(m_frames[1], width, height);
}

// ---- acquisition ----

void CFrameGrabberD::cancelJobLocked() {
    // The cancel call is made only for a job that is really pending; the bookkeeping is cleared in
    // any case, so this may be called at any time under the lock.
    if (m_jobPending && m_libraries.IsLoaded() && m_device != 0) {
        std::uint32_t status = 0;
        (void)frameEntry<Fn::OlFgCancelAsyncAcquireJob>(kOlFgCancelAsyncAcquireJob)(
            m_device, m_pendingJob, &status);
    }
    m_jobPending = false;
    m_pendingJob = 0;
    m_acquiring = -1;
}

bool CFrameGrabberD::waitJobLocked(CWorkerThread* stop) {
    const auto isDone = frameEntry<Fn::OlFgIsAsyncAcquireJobDone>(kOlFgIsAsyncAcquireJobDone);
    // 50 polls with 5 ms between them give a frame roughly 250 ms to arrive. m_lock is held
    // throughout, so Close or SelectChannel on another thread waits as long.
    for (std::int32_t poll = 0; poll < kPolls; ++poll) {
        std::uint32_t done = 0, status = 0, bytes = 0;
        if (isDone(m_device, m_pendingJob, &done, &status, &bytes) != 0 && done != 0)
            return true;
        if (stop != nullptr) {
            // Serves as the pause between polls as well, and ends it early when a stop is
            // requested.
            if (stop->WaitForStopRequest(kPollMilliseconds))
                return false;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(kPollMilliseconds));
        }
    }
    return false;
}

bool CFrameGrabberD::GrabSingle(CWorkerThread* stop) {
    std::lock_guard guard(m_lock);
    cancelJobLocked();
    if (m_device == 0 || m_frames[0].id == 0 || (stop != nullptr && stop->WaitForStopRequest(0)))
        return false;
    m_bufferIndex = 0;
    // Cleared before the board is asked, so a failed acquisition leaves nothing for CopyFrame to
    // deliver.
    m_frameReady = false;
    if (frameEntry<Fn::OlFgAcquireFrameToDevice>(kOlFgAcquireFrameToDevice)(m_device,
                                                                            m_frames[0].id) == 0)
        return false;
    m_frameReady = true;
    ++m_grabCount;
    return true;
}

bool CFrameGrabberD::GrabNext(CWorkerThread* stop) {
    std::lock_guard guard(m_lock);
    if (m_device == 0 || m_frames[0].id == 0 || m_frames[1].id == 0)
        return false;
    std::int32_t next = 0;
    // Traced from the start: call 1 finds no job and starts one in frame 0. Call 2 waits for it,
    // marks frame 0 for delivery and starts frame 1. Call 3 waits for frame 1, marks it and goes
    // back to frame 0. The frame being shown is thus not the one being filled.
    if (m_jobPending) {
        if (!waitJobLocked(stop)) {
            cancelJobLocked();
            return false;
        }
        m_bufferIndex = m_acquiring; // the frame that arrived is the one delivered
        m_frameReady = true;
        m_jobPending = false;
        next = 1 - m_acquiring;
    }
    Handle job = 0;
    if (frameEntry<Fn::OlFgAsyncAcquireFrameToDevice>(kOlFgAsyncAcquireFrameToDevice)(
            m_device, m_frames[static_cast<std::size_t>(next)].id, &job) == 0) {
        m_acquiring = -1;
        return false;
    }
    m_pendingJob = job;
    m_jobPending = true;
    m_acquiring = next;
    ++m_grabCount;
    return true;
}

// ---- delivery ----

bool CFrameGrabberD::Inside(const Region& r, const BoardFrame& frame) {
    // The sums are widened to 64 bits so that a large left plus width cannot wrap round and pass.
    // With a 768 wide frame, left 200 and width 600 give 800 and are refused.
    return frame.info.base != nullptr && r.left >= 0 && r.top >= 0 && r.width > 0 && r.height > 0 &&
           static_cast<std::int64_t>(r.left) + r.width <= frame.info.width &&
           static_cast<std::int64_t>(r.top) + r.height <= frame.info.height;
}

bool CFrameGrabberD::CopyFrame(CImageContainer* container, bool live) {
    if (container == nullptr)
        return false;
    std::lock_guard guard(m_lock);
    if (!m_frameReady)
        return false;
    BoardFrame& frame = m_frames[m_bufferIndex == 1 ? 1 : 0];
    const GrabSettings s = Settings();
    // Left and Top are in sensor pixels and are divided by the binning to match the mapped frame:
    // left 100 with binning 2 starts at column 50.
    const Region region{s.Left() / s.binningX, s.Top() / s.binningY, s.FrameWidth(),
                        s.FrameHeight()};
    if (!Inside(region, frame))
        return false; // the container stays as it is
    if (container->LockData() == nullptr)
        return false;
    // A copy must write into the container's own rows; with rows still replaced it would write
    // into board memory. From LockData to UnlockData there is no return, so the lock is released
    // on each path.
    if (!live)
        m_replacement.PutBack();
    const std::int32_t channel = container->GetDerivedChannel(CameraSlot::kTv);
    const ImageDimensions& d = container->LockedDimensions();
    const auto rows = static_cast<std::int32_t>(d.lines);
    const auto samples = static_cast<std::int32_t>(d.samples);
    // One byte per sample, so left adds directly: top 10 and left 20 with 768 bytes per row start
    // at byte 7700.
    const std::uint8_t* first = frame.info.base +
                                static_cast<std::size_t>(region.top) * frame.info.bytesPerRow +
                                static_cast<std::size_t>(region.left);
    bool delivered = false;
    if (live && channel >= 0) {
        // Each frame keeps its own table, and with unchanged origin and container size it is
        // reused, so a steady live series builds one per frame.
        if (frame.originX != region.left || frame.originY != region.top ||
            frame.containerRows != rows || frame.containerSamples != samples ||
            frame.rows.empty()) {
            frame.originX = region.left;
            frame.originY = region.top;
            frame.containerRows = rows;
            frame.containerSamples = samples;
            (void)CentredRowTable(reinterpret_cast<const std::byte*>(first), frame.info.bytesPerRow,
                                  region.width, region.height, samples, rows, frame.rows);
            ++m_rowTableBuilds;
        }
        // If the rows cannot be replaced, those already replaced go back and the frame is copied
        // instead.
        delivered = !frame.rows.empty() && m_replacement.Replace(*container, channel, frame.rows);
        if (!delivered)
            m_replacement.PutBack();
    }
    if (!delivered)
        delivered = CopyFrameCentred(*container, channel, reinterpret_cast<const std::byte*>(first),
                                     frame.info.bytesPerRow, region.width, region.height);
    container->UnlockData();
    return delivered;
}

bool CFrameGrabberD::EndAcquisition(CWorkerThread* /*stop*/, CImageContainer* container,
                                    bool continuous) {
    {
        // This guard ends before CopyFrame, which locks m_lock itself; holding it across the call
        // would deadlock.
        std::lock_guard guard(m_lock);
        cancelJobLocked();
    }
    if (continuous && container != nullptr)
        (void)CopyFrame(container, false); // the container keeps its own copy of the last frame
    std::lock_guard guard(m_lock);
    // Needed even after the copy, since CopyFrame returns before its own PutBack when no frame is
    // ready or the container cannot be locked.
    m_replacement.PutBack();
    return true;
}

} // namespace ostra
