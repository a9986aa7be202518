// What the controller links need of the periodic update list: holding the polling off around
// commands that must not be interleaved with it.
#pragma once

namespace mavik {

// Implemented by the root over its update list. Called on the user-interface thread.
class IUpdateControl {
public:
    virtual ~IUpdateControl() = default;
    virtual bool IsUpdateSuspended() const = 0;
    // Stops the polling before its next object and waits for the running pass to end.
    virtual void SuspendUpdate() = 0;
    virtual void ResumeUpdate() = 0;
};

} // namespace mavik
