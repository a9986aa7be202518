// CCameraFrameTransfer: brings camera frames from a frame grabber into a recording's image on a
// worker thread of its own: one frame (single) or a live series that ends only by a stop
// request. Start shapes the image for the frame (one channel "TV", or "TV R", "TV G", "TV B"
// for a colour camera, placed beside what else the image holds), names and colours new camera
// channels and sets the voxel size, then starts the thread; Run drives the grabber.
//
// Lifetime: the transfer holds the image (object slot 0) and the grabber by counted reference
// for its run. Every path out of Run ends the acquisition, which puts back any line table the
// grabber had pointed into its buffers, under the image's lock, before those references go; so
// no image keeps a row of a grabber's buffer after the run, and a document closing mid-series
// (which lets its image go and stops the transfer) ends it cleanly.
//
// States: built --Start--> running --stop request or single frame--> ended (work marked done)
//         built --Start fails--> ended without a run (reported; stop requested, work done)
#pragma once

#include <data-server/core/worker_thread.h>
#include <data-server/image-operations/camera/camera_channel_plan.h>

#include <atomic>
#include <cstdint>
#include <functional>

namespace ostra {

class CFrameGrabber;
class CImageContainer;

class CCameraFrameTransfer final : public CSharedObjectThread {
public:
    static constexpr std::int32_t kModeSingle = 2;
    static constexpr std::int32_t kModeLive = 3;
    static constexpr int kContainerSlot = 0;
    // The progress fields the image views read: acquisition state 2 lets them redraw from the
    // thread; counter 0 counts the frames of a live series delivered so far.
    static constexpr std::int32_t kAcquiring = 2;
    static constexpr int kFrameCounter = 0;
    static constexpr std::uint32_t kGrabbingCaption = 442;

    CCameraFrameTransfer();

    // The image's optics: the objective's magnification (below 0.001 taken as 1) and the plane
    // spacing in micrometres.
    struct Optics {
        double magnification = 1.0;
        double planeSpacingMicrons = 1.0;
    };

    // Mode 2 or 3, then the set-up and the thread. False (reported) with nothing started; the
    // thread is then told to stop and its work marked done.
    bool StartSingle(CImageContainer* image, CFrameGrabber* grabber, Optics optics);
    bool StartContinuous(CImageContainer* image, CFrameGrabber* grabber, Optics optics);

    // Called on the transfer thread after each live frame was delivered, with the frame count:
    // how the window showing the image learns to redraw. Set before the start.
    void SetFrameListener(std::function<void(std::int32_t frames)> listener) {
        m_frameListener = std::move(listener);
    }

    // Called on the transfer thread once its run has ended, every acquisition ended: how the
    // session learns that the acquisition stopped. Set before the start.
    void SetRunEndListener(std::function<void()> listener) {
        m_runEndListener = std::move(listener);
    }

    // Whether an image can take the grabber's frame: one plane of one stack at most, and what it
    // holds plus the camera channels it still misses is at most 8.
    static bool IsUsableForCamera(CImageContainer& image, CFrameGrabber& grabber);

    std::int32_t GetMode() const { return m_mode; }
    bool IsLive() const { return m_mode == kModeLive; }
    std::int32_t GetFrameCount() const { return GetCounter(kFrameCounter); }
    // What Start decided for the image's channels.
    const CameraChannelPlan& GetChannelPlan() const { return m_plan; }
    // Sample spacing (µm) and zoom as the recording's parameters take them.
    double GetSampleSpacingMicrons() const { return m_sampleSpacing; }
    double GetLineSpacingMicrons() const { return m_lineSpacing; }

protected:
    ~CCameraFrameTransfer() override;
    std::uint32_t Run() override;
    // The grabber's reference goes with the image's.
    void OnRunEnd() override;

private:
    std::uint32_t run();
    bool start(CImageContainer* image, CFrameGrabber* grabber, Optics optics);
    bool fail();
    void nameNewChannels(CImageContainer& image) const;

    std::int32_t m_mode = kModeSingle;
    std::function<void(std::int32_t)> m_frameListener;
    std::function<void()> m_runEndListener;
    std::atomic<CFrameGrabber*> m_grabber{nullptr}; // one reference from Start to the run's end
    CameraChannelPlan m_plan;
    double m_sampleSpacing = 0;
    double m_lineSpacing = 0;
};

} // namespace ostra
