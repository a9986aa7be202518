// CSimulatedFrameGrabber: a frame grabber without a board, for tests and the offline system.
// Its knobs give the sensor, bits (8 or 12), colour, exposure steps, which groups of controls
// the camera window shows, the time a frame takes, and failure switches. A frame is a pattern
// that encodes its number (PatternValue), taken in sensor coordinates so that region, offsets
// and binning show in it. Live series are double buffered: GrabNext waits for the frame being
// grabbed, then starts the next into the other buffer, and CopyFrame redirects the container's
// lines into the completed buffer. Waits poll the stop source.
#pragma once

#include <data-server/image-operations/camera/frame_grabber_base.h>
#include <data-server/image-operations/camera/line_table_redirection.h>

#include <array>
#include <cstddef>
#include <mutex>
#include <vector>

namespace ostra {

struct SimulatedGrabberKnobs {
    std::int32_t sensorWidth = 768;
    std::int32_t sensorHeight = 576;
    std::int32_t bits = 8; // 8 or 12
    bool colour = false;
    std::vector<double> exposureSteps{0.04};
    std::int32_t frameMilliseconds = 10;
    bool brightnessContrast = true;
    bool colourBalance = false;
    bool hueSaturation = false;
    bool levels = false;
    bool binning = true;
    bool inputGain = false;
    bool autoInputGain = false;
    bool sim = false;
    bool failOpen = false;
    bool failPrepare = false;
    // The grab (counted from 0 since the last PrepareAcquisition) that fails; -1 none.
    std::int32_t failGrabAt = -1;
};

class CSimulatedFrameGrabber : public CFrameGrabberBase {
public:
    static constexpr const char* kDeviceName = "Simulated frame grabber";
    static constexpr std::int32_t kChannels = 2;

    explicit CSimulatedFrameGrabber(SimulatedGrabberKnobs knobs = {});

    // The sample of frame `frame` at sensor position (x, y) in band 0 .. 2.
    static std::uint32_t PatternValue(std::uint32_t frame, std::int32_t x, std::int32_t y,
                                      std::int32_t band, std::int32_t bits);

    // Knobs take effect at the next Open or PrepareAcquisition.
    void SetKnobs(SimulatedGrabberKnobs knobs);
    SimulatedGrabberKnobs GetKnobs() const;
    // The grab buffers' bytes, for checks that no container line points into them.
    std::vector<std::pair<const std::byte*, const std::byte*>> BufferRanges() const;
    bool IsOpen() const;

    bool Open(const char* cameraName) override;
    void Close() override;
    std::int32_t GetSensorWidth() override;
    std::int32_t GetSensorHeight() override;
    bool GetDeviceName(CSafeString& name) override;
    std::int32_t GetBitsPerPixel() override;
    std::int32_t IsColour() override;
    std::int32_t GetExposureStepCount() override;
    double GetExposureStep(std::int32_t index) override;
    void SetExposureTime(double seconds) override;

    bool GrabSingle(CWorkerThread* stop) override;
    bool GrabNext(CWorkerThread* stop) override;
    bool CopyFrame(CImageContainer* container, bool live) override;
    void AbortGrab() override;
    bool PrepareAcquisition(CImageContainer* container, bool continuous) override;
    bool EndAcquisition(CWorkerThread* stop, CImageContainer* container, bool continuous) override;

    bool HasBrightnessContrast() override;
    bool HasColourBalance() override;
    bool HasHueSaturation() override;
    bool HasLevels() override;
    bool HasBinning() override;
    bool HasInputGain() override;
    bool HasAutoInputGain() override;
    bool HasSim() override;

protected:
    ~CSimulatedFrameGrabber() override;
    std::span<const CameraListRow> CameraRows() const override;
    std::int32_t ChannelCount() const override { return kChannels; }

private:
    // The frame as PrepareAcquisition fixed it.
    struct Frame {
        GrabSettings settings;
        std::int32_t width = 0;
        std::int32_t height = 0;
        std::int32_t bands = 1;
        std::int32_t bytes = 1; // per sample
        std::size_t RowBytes() const { return static_cast<std::size_t>(width) * bytes; }
        std::size_t BandBytes() const { return RowBytes() * static_cast<std::size_t>(height); }
    };
    // Waits one frame time; false when the stop source asks to stop.
    bool waitFrame(CWorkerThread* stop) const;
    bool nextGrabFails();
    void fill(std::size_t buffer, std::uint32_t frame);
    bool copyRows(CImageContainer& container, std::int32_t channel, const std::byte* band);
    std::int32_t cameraChannel(const CImageContainer& container, std::int32_t band) const;

    mutable std::mutex m_knobLock;
    SimulatedGrabberKnobs m_knobs; // guarded by m_knobLock
    bool m_open = false;           // guarded by m_knobLock

    // Transfer thread only (and Close once the transfer has ended).
    Frame m_frame;
    std::array<std::vector<std::byte>, 2> m_buffers;
    std::int32_t m_grabbing = -1; // buffer a live grab runs into
    std::int32_t m_completed = -1;
    std::uint32_t m_grabbingFrame = 0;
    std::uint32_t m_nextFrame = 0;
    std::int32_t m_grabsSincePrepare = 0;
    CLineTableRedirection m_redirection;
};

} // namespace ostra
