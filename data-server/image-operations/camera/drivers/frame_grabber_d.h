// CFrameGrabberD: the driver of the "Frame grabber D" frame grabber over its two outside
// libraries (frame_grabber_d_calls.h), bound at run time: two monochrome video standards ("RS170"
// 640 x 480, "CCIR" and anything else 768 x 576), four input channels, 8-bit frames, region and
// binning, brightness and contrast kept only. It works on two of the board's built-in frames mapped
// into memory.
//
// A single frame is acquired synchronously into the first frame and copied centred into the
// container. A live series acquires asynchronously into one frame while the container's row table
// points at the region in the other; GrabNext waits for the frame being acquired (at most 50
// polls 5 ms apart, a stop request ends the wait) and fails when it does not arrive, so that a
// frame that never came is never delivered as one.
//
// Without the libraries (not in the program folder nor on the search path, or lacking an entry
// point) or without a board Open fails quietly and the settings are still kept.
// Thread safety: the transfer thread grabs while the user-interface thread sets the region and
// adjustments, which the base keeps under its lock; the board state is under m_lock.
#pragma once

#include <data-server/image-operations/camera/drivers/board_library_pair.h>
#include <data-server/image-operations/camera/drivers/frame_grabber_d_calls.h>
#include <data-server/image-operations/camera/drivers/row_table_replacement.h>
#include <data-server/image-operations/camera/frame_grabber_base.h>

#include <array>
#include <filesystem>
#include <mutex>
#include <vector>

namespace ostra {

class CFrameGrabberD final : public CFrameGrabberBase {
public:
    static constexpr const char* kDeviceName = "Frame grabber D";
    static constexpr std::int32_t kChannels = 4;
    static constexpr std::int32_t kPolls = 50;
    static constexpr std::int32_t kPollMilliseconds = 5;

    CFrameGrabberD();

    // Where the libraries are looked for first; the program folder unless set.
    void SetLibraryFolder(std::filesystem::path folder);
    bool IsLoaded() const;
    // How often a live row table was built since construction, for checks that it is reused.
    std::int32_t GetRowTableBuildCount() const;

    bool Open(const char* cameraName) override;
    void Close() override;
    std::int32_t GetSensorWidth() override;
    std::int32_t GetSensorHeight() override;
    bool GetDeviceName(CSafeString& name) override;
    bool SelectChannel(const char* name) override;
    std::int32_t GetBitsPerPixel() override { return 8; }
    std::int32_t IsColour() override { return 0; }

    bool GrabSingle(CWorkerThread* stop) override;
    bool GrabNext(CWorkerThread* stop) override;
    bool CopyFrame(CImageContainer* container, bool live) override;
    bool PrepareAcquisition(CImageContainer* container, bool continuous) override;
    bool EndAcquisition(CWorkerThread* stop, CImageContainer* container, bool continuous) override;

protected:
    ~CFrameGrabberD() override;
    std::span<const CameraListRow> CameraRows() const override;
    std::int32_t ChannelCount() const override { return kChannels; }

private:
    using Handle = GrabberDCalls::Handle;
    struct BoardFrame {
        Handle id = 0;
        GrabberDCalls::FrameInfo info{};
        // The live row table and what it was built for (origin -1: none).
        std::vector<TableWord> rows;
        std::int32_t originX = -1;
        std::int32_t originY = -1;
        std::int32_t containerRows = 0;
        std::int32_t containerSamples = 0;
    };
    // The region of the frame a delivery takes, in frame pixels.
    struct Region {
        std::int32_t left, top, width, height;
    };

    template <class Function>
    Function deviceEntry(GrabberDCalls::DeviceEntry index) const {
        return reinterpret_cast<Function>(m_deviceEntries[static_cast<std::size_t>(index)]);
    }
    template <class Function>
    Function frameEntry(GrabberDCalls::FrameEntry index) const {
        return reinterpret_cast<Function>(m_frameEntries[static_cast<std::size_t>(index)]);
    }
    bool loadLocked();
    void unloadLocked();
    bool configureBoardLocked();
    void releaseFrameLocked(BoardFrame& frame);
    bool readyFrameLocked(BoardFrame& frame, std::int32_t width, std::int32_t height);
    void cancelJobLocked();
    // Waits for the pending job; false when it did not complete in time or a stop came.
    bool waitJobLocked(CWorkerThread* stop);
    static bool Inside(const Region& region, const BoardFrame& frame);

    mutable std::mutex m_lock;
    CBoardLibraryPair m_libraries;                                         // guarded by m_lock
    std::array<void*, GrabberDCalls::kFrameEntryCount> m_frameEntries{};   // guarded by m_lock
    std::array<void*, GrabberDCalls::kDeviceEntryCount> m_deviceEntries{}; // guarded by m_lock
    std::filesystem::path m_libraryFolder;                                 // guarded by m_lock
    Handle m_device = 0;                                                   // guarded by m_lock
    std::array<BoardFrame, 2> m_frames;                                    // guarded by m_lock
    std::int32_t m_currentChannel = 0;                                     // guarded by m_lock
    std::int32_t m_bufferIndex = 0;     // frame delivered; guarded by m_lock
    std::int32_t m_acquiring = -1;      // frame of the pending job; guarded by m_lock
    Handle m_pendingJob = 0;            // guarded by m_lock
    bool m_jobPending = false;          // guarded by m_lock
    bool m_frameReady = false;          // a frame arrived since; guarded by m_lock
    std::int32_t m_grabCount = 0;       // guarded by m_lock
    std::int32_t m_rowTableBuilds = 0;  // guarded by m_lock
    CRowTableReplacement m_replacement; // guarded by m_lock
};

} // namespace ostra
