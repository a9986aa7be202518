// The session's grab commands for tests of the camera window: each call logged in order,
// nothing grabbed.
#pragma once

#include <data-server/image-operations/camera/camera_grab_commands.h>

#include <string>
#include <vector>

namespace ostra::testing {

class LoggingGrabCommands final : public ICameraGrabCommands {
public:
    CRecordingDocument* GrabSingle(CFrameGrabber*) override {
        log.push_back("single");
        return nullptr;
    }
    CRecordingDocument* GrabContinuous(CFrameGrabber*) override {
        log.push_back("live");
        return nullptr;
    }
    std::int32_t StopGrab() override {
        log.push_back("stop");
        return 0;
    }
    std::vector<std::string> log;
};

} // namespace ostra::testing
