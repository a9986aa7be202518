// Who is told, at the moment it changes, of a device state that the light of the simulated
// instrument depends on: where a servo stands, a detector's gain, the focus position, which laser
// lines are on, a new objective and a booted or ended tree. Process-wide; none by default.
//
// Each notice is given on the thread that made the change and before the change counts as done
// (a servo is told of before it counts as settled, a gain before its put returns), so whoever
// reads the light after seeing a move end sees the move. The observer is called from any thread,
// with no device lock it could wait for in reverse, and must not call back into the devices.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace mavik {

class CKyr;

class IDeviceStateObserver {
public:
    virtual ~IDeviceStateObserver() = default;
    // The servo `name` stands at device value `value`, position `position` (its calibration).
    virtual void OnServoMoved(std::string_view name, std::int32_t value, double position) = 0;
    // The detector `name` has gain `gain`.
    virtual void OnDetectorGain(std::string_view name, double gain) = 0;
    // The focus drive `name` stands at `position` (µm of the drive's own travel, fine z drive
    // included: a new zero of its automation position does not move it).
    virtual void OnFocusMoved(std::string_view name, double position) = 0;
    // The laser line of `nm` was switched; `on` whether any of its sets has it on now.
    virtual void OnLaserLine(std::int32_t nm, bool on) = 0;
    // Another objective is in the light path.
    virtual void OnObjectiveChanged() = 0;
    // `root` has booted its devices (on the user-interface thread, inside the boot), or a root is
    // about to delete them.
    virtual void OnTreeBooted(CKyr& root) = 0;
    virtual void OnTreeShutDown() = 0;
};

// Null: nobody is told. After this returns no call goes to an observer set before, except one
// already running on another thread, which holds the observer alive until it returns.
void SetDeviceStateObserver(std::shared_ptr<IDeviceStateObserver> observer);

void NotifyServoMoved(std::string_view name, std::int32_t value, double position);
void NotifyDetectorGain(std::string_view name, double gain);
void NotifyFocusMoved(std::string_view name, double position);
void NotifyLaserLine(std::int32_t nm, bool on);
void NotifyObjectiveChanged();
void NotifyTreeBooted(CKyr& root);
void NotifyTreeShutDown();

} // namespace mavik
