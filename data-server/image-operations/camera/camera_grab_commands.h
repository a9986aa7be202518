// ICameraGrabCommands: what the camera window asks of its session to grab: one frame or a live
// series of a driver into a recording, and the end of a running grab.
#pragma once

#include <cstdint>

namespace ostra {

class CFrameGrabber;
class CRecordingDocument;

class ICameraGrabCommands {
public:
    virtual ~ICameraGrabCommands() = default;
    // The document the frames go to, or null after a report.
    virtual CRecordingDocument* GrabSingle(CFrameGrabber* grabber) = 0;
    virtual CRecordingDocument* GrabContinuous(CFrameGrabber* grabber) = 0;
    // Ends a running grab, waiting a few seconds for it; 0 when none ran.
    virtual std::int32_t StopGrab() = 0;
};

} // namespace ostra
