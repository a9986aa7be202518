// CCooledCameraGrabThread: one image, or a continuous focus series, of the cooled camera written
// by the camera's library straight into the image of a recording document, on a worker thread
// that sets the camera up, starts it, follows its counters and shows the progress.
//
// The camera writes at the address of the image's first line on its own. So that it never
// writes into memory that went away:
//   1. the image is one contiguous block of committed memory (never paged), one 12-bit plane;
//   2. the thread holds the image by counted reference (object slot 0) from Start to the end of
//      its run, and pins the image's memory for that time, so nothing reshapes or replaces it;
//   3. every way out of the run while the camera may still write first cancels the acquisition
//      (and switches a series off), then waits until the camera reports it idle, and only then
//      lets the image go; a camera that never reports idle keeps its image for ever.
// The document's closing stops the thread (its pending operation), which ends it that way.
//
// States: built --Start--> running --image complete / stop request--> ended (work done)
//         built --Start fails--> ended without a run (stop requested, work marked done)
#pragma once

#include <data-server/core/worker_thread.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace ostra {

class CImageContainer;
class CCooledCameraLibrary;
class CCooledCameraParameters;
class CRecordingDocument;

// What a grab needs of the session that runs it. User-interface thread, except where said.
class ICooledCameraGrabSession {
public:
    virtual ~ICooledCameraGrabSession() = default;
    // Whether the document is one of the session's recordings.
    virtual bool IsSessionDocument(CRecordingDocument& document) = 0;
    // A new empty recording document of the session with one reference for the caller, or null
    // after a report.
    virtual CRecordingDocument* NewRecordingDocument() = 0;
    // Closes a document made for a grab that then failed.
    virtual void DiscardDocument(CRecordingDocument& document) = 0;
    // The objective's magnification (values below 0.001 are taken as 1).
    virtual double GetObjectiveMagnification() = 0;
    // The running number of new camera images, taken (counts on).
    virtual std::int32_t TakeCameraTitleNumber() = 0;
    // Called on the grab thread once its run has ended: tells the session that the acquisition
    // stopped; must do nothing once the session is gone.
    virtual std::function<void()> AcquisitionStoppedNotifier() = 0;
};

class CCooledCameraGrabThread final : public CSharedObjectThread {
public:
    static constexpr int kContainerSlot = 0;
    // The progress fields the image views read: acquisition state 2 lets them follow the thread;
    // counter 0 moves each time the image should be drawn again (for a series: the images done).
    static constexpr std::int32_t kAcquiring = 2;
    static constexpr int kRedrawCounter = 0;
    static constexpr std::uint32_t kGrabbingCaption = 442;
    // How often the body looks at the camera, and how long a cancelled camera may take to go
    // idle.
    static constexpr std::int64_t kPollMs = 200;
    static constexpr std::int64_t kCancelWaitMs = 5000;

    CCooledCameraGrabThread();

    // Prepares the grab and starts the thread. `target` in: the document to grab into (null:
    // the active one, else a new one); out: the document the grab goes into. The active document
    // is used only when it can take the grab (one of the session's, idle, with an image, a frame
    // that is not minimised and a current window that can show the image); otherwise a new
    // document is made. False (reported, or a beep when the camera is busy) with nothing left
    // running; the thread is then told to stop and marked done.
    bool Start(ICooledCameraGrabSession* session, CRecordingDocument*& target,
               CRecordingDocument* active, std::shared_ptr<CCooledCameraLibrary> library,
               const CCooledCameraParameters* parameters, bool continuous);

    bool IsContinuous() const { return m_continuous; }
    // The images the camera completed in this run (a series' progress counter).
    std::int32_t GetImagesDone() const { return m_imagesDone.load(); }
    // The pixel size the grab gave the recording, in micrometres.
    double GetPixelSizeMicrons() const { return m_pixelSize; }

protected:
    ~CCooledCameraGrabThread() override;
    std::uint32_t Run() override;
    // The image's pin goes with its reference, the library's with it.
    void OnRunEnd() override;

private:
    bool prepare(ICooledCameraGrabSession* session, CRecordingDocument*& target,
                 CRecordingDocument* active, const std::shared_ptr<CCooledCameraLibrary>& library,
                 const CCooledCameraParameters* parameters, bool continuous);
    bool fail();
    bool isUsable(ICooledCameraGrabSession& session, CRecordingDocument& document);
    // The image of one 12-bit plane in committed memory; its first sample's address, or null
    // after a report.
    void* allocatePlane(CImageContainer& image, std::int32_t width, std::int32_t height,
                        bool& changed);
    std::uint32_t run();
    void setUpCamera(CCooledCameraLibrary& library);
    // Cancels the acquisition and waits until the camera is idle; false when it never was.
    bool cancelAcquisition(CCooledCameraLibrary& library);

    // What the run sends to the camera, taken from the parameter set before the start.
    struct CameraSettings {
        std::int32_t width = 0; // binned
        std::int32_t height = 0;
        std::int32_t binning = 1;
        std::int32_t minimumLevel = 0;
        std::int32_t maximumLevel = 4095;
        std::int32_t exposureMs = 500;
        std::int32_t darkReference = 0;
        std::int32_t whiteReference = 0;
    };
    CameraSettings m_settings;
    std::shared_ptr<CCooledCameraLibrary> m_library;
    bool m_continuous = false;
    void* m_address = nullptr; // the plane's first sample; valid while the image is pinned
    bool m_pinned = false;
    bool m_keepImage = false; // the camera never went idle: the image is never let go
    std::atomic<std::int32_t> m_imagesDone{0};
    double m_pixelSize = 0;
    std::function<void()> m_stopped;
};

} // namespace ostra
