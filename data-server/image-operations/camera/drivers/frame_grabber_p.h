// CFrameGrabberP: the driver of the "Frame grabber P" digital frame grabber with its 12-bit
// camera (1280 x 1024): the board through its library (grabber_p_library.h), the camera set up over
// the serial line COM2 (camera_serial_link.h), binning split between camera and board, a table of
// 28 exposure times, and structured-illumination (SIM) acquisitions of three phases moved by the
// SIM positioner (sim_positioner.h) and combined into one image (sim_phase_buffer.h).
//
// The board memory holds two frames when it grants 5 MB (live grabs alternate between them),
// else one. Device errors after opening are shown with the library's own text ("Error: %s" or
// "Warning: %s"); every other failure makes the calling step false without a message, and the
// transfer thread reports it.
//
// Threads: settings come from the user-interface thread, grabs run on the transfer thread; the
// camera window stops the transfer before it changes binning or camera. The serial line is held
// by one lock (an exposure change may talk to the camera while a live series runs), the SIM
// state by another.
#pragma once

#include <data-server/image-operations/camera/drivers/camera_serial_link.h>
#include <data-server/image-operations/camera/drivers/grabber_p_library.h>
#include <data-server/image-operations/camera/drivers/sim_phase_buffer.h>
#include <data-server/image-operations/camera/drivers/sim_positioner.h>
#include <data-server/image-operations/camera/frame_grabber_base.h>
#include <data-server/image-operations/camera/line_table_redirection.h>

#include <array>
#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace ostra {

// One frame of the board memory.
struct GrabberPFrame {
    std::byte* address = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t rowLength = 0; // samples
    std::int32_t bytesPerPixel = 0;
};

class CFrameGrabberP final : public CFrameGrabberBase {
public:
    static constexpr const char* kDeviceName = "Frame grabber P";
    static constexpr const char* kCameraCode = "Camera P-1280";
    static constexpr std::int32_t kChannels = 1;
    static constexpr std::int32_t kCameraPort = 2;
    static constexpr std::int32_t kSensorWidth = 1280;
    static constexpr std::int32_t kSensorHeight = 1024;
    static constexpr std::int32_t kBytesPerPixel = 2;
    static constexpr std::int32_t kTwoFrameBytes = 0x500000;
    static constexpr std::int32_t kPollMs = 5;
    // Seconds, shortest first.
    static constexpr std::array<double, 28> kExposureSteps{
        0.0001, 0.0002, 0.0005, 0.001, 0.0015, 0.002, 0.003, 0.005, 0.0075, 0.01,
        0.015,  0.02,   0.03,   0.05,  0.075,  0.1,   0.15,  0.2,   0.3,    0.5,
        0.75,   1.0,    1.5,    2.0,   3.0,    5.0,   7.5,   10.0};

    // Without a positioner the driver cannot open (no device for it on this platform).
    explicit CFrameGrabberP(std::unique_ptr<CSimPositioner> positioner = nullptr);

    // The folder searched for the board library before the loader's own order; the program
    // folder unless set.
    void SetLibraryFolder(std::filesystem::path folder);

    bool Open(const char* cameraName) override;
    void Close() override;
    std::int32_t GetSensorWidth() override;
    std::int32_t GetSensorHeight() override;
    std::int32_t IsColour() override { return 0; }
    bool GetDeviceName(CSafeString& name) override;
    std::int32_t GetBitsPerPixel() override { return 12; }
    std::int32_t GetExposureStepCount() override {
        return static_cast<std::int32_t>(kExposureSteps.size());
    }
    // The first step below the table, the last above it.
    double GetExposureStep(std::int32_t index) override;
    // Stored, then sent to the camera when it is set up; the result of sending is not reported.
    void SetExposureTime(double seconds) override;
    double GetExposureTime() const;

    bool HasSim() override { return true; }
    void SetSimMode(std::int32_t mode) override;
    std::int32_t GetSimMode() override;
    void SetSimOffset(std::int32_t position) override;
    void SetSimLinearity(std::int32_t correction) override;
    void SetSimStep(std::int32_t step) override;

    void AbortGrab() override;
    bool PrepareAcquisition(CImageContainer* container, bool live) override;
    bool GrabSingle(CWorkerThread* stop) override;
    bool GrabNext(CWorkerThread* stop) override;
    bool CopyFrame(CImageContainer* container, bool live) override;
    bool EndAcquisition(CWorkerThread* stop, CImageContainer* container, bool live) override;
    // True as soon as the board reports it idle; false on a stop request, and after
    // 1 + trunc(240 x exposure + 40) polls 5 ms apart (the acquisition aborted).
    bool WaitAcquisitionDone(CWorkerThread* stop);

    // The steps of Open, public for the tests.
    bool OpenDevices();
    bool ConfigureCamera();
    bool SendBinning();

    // The text a status word shows with the device's message; none when it shows nothing.
    static std::optional<std::string> StatusText(std::uint16_t status, const std::string& message);

    // What the tests look at.
    bool HasTwoFrames() const { return m_twoFrames; }
    std::int32_t GetBufferIndex() const { return m_bufferIndex; }
    const GrabberPFrame& GetFrameBuffer(std::int32_t index) const {
        return index == 0 ? m_frame1 : m_frame2;
    }
    std::int32_t GetCameraBinning() const { return m_cameraBinning.load(); }
    std::int32_t GetGrabCount() const { return m_grabCount; }
    std::int32_t GetSimPhaseIndex() const;
    CSimPositioner* GetPositioner() const { return m_positioner.get(); }

protected:
    ~CFrameGrabberP() override;
    std::span<const CameraListRow> CameraRows() const override;
    std::int32_t ChannelCount() const override { return kChannels; }

private:
    bool loadLibrary();
    void clearFrameBuffers();
    bool sendCommand(const char* command, std::int32_t timeoutMs);
    bool sendExposure();
    std::int32_t simKind();
    // The phase in the sensor now is the third (phase index 2).
    bool atLastPhase() const;
    bool setTarget(const GrabberPFrame& frame);
    // One SIM pass: start, wait for the positioner, move for the phase and expose.
    bool startSimPhase(CWorkerThread* stop);
    bool copyRegion(CImageContainer& container, bool live, const GrabberPFrame& source);

    CGrabberPLibrary m_library;
    std::filesystem::path m_libraryFolder;
    std::unique_ptr<CSimPositioner> m_positioner;
    std::mutex m_linkLock;
    CCameraSerialLink m_link; // guarded by m_linkLock

    bool m_twoFrames = false;
    std::byte* m_frameMemory = nullptr;
    GrabberPFrame m_frame1;
    GrabberPFrame m_frame2;
    // Written by the binning set-up, read by an exposure change from the user-interface thread.
    std::atomic<std::int32_t> m_cameraBinning{-1};
    std::int32_t m_bufferIndex = 0;
    std::int32_t m_grabCount = 0;
    CLineTableRedirection m_redirection;

    mutable std::mutex m_simLock;
    SimPhaseBuffer m_simBuffer;      // guarded by m_simLock
    std::int32_t m_simMode = 0;      // guarded by m_simLock
    std::int32_t m_simOffset = 0;    // guarded by m_simLock
    std::int32_t m_simLinearity = 0; // guarded by m_simLock
    std::int32_t m_simStep = 0;      // guarded by m_simLock
};

} // namespace ostra
