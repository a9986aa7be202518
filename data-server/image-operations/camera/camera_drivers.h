// CCameraDrivers: the frame-grabber drivers a camera window offers, in the order it lists them,
// each made once and held by one reference. The boards' own drivers need their makers' libraries,
// which do not exist on this system, so none of them is offered; with the offline instrument the
// simulated grabber is offered in the place behind theirs, so that the camera window works end
// to end without hardware.
#pragma once

#include <cstdint>
#include <vector>

namespace ostra {

class CFrameGrabber;
class CSafeString;

class CCameraDrivers {
public:
    explicit CCameraDrivers(bool offlineInstrument);
    ~CCameraDrivers();
    CCameraDrivers(const CCameraDrivers&) = delete;
    CCameraDrivers& operator=(const CCameraDrivers&) = delete;

    std::int32_t GetDriverCount() const { return static_cast<std::int32_t>(m_drivers.size()); }
    // Null when `index` is not below the count.
    CFrameGrabber* GetDriver(std::int32_t index) const;
    // The driver's device name; false when `index` is not below the count.
    bool GetDriverName(CSafeString& name, std::int32_t index) const;
    // The first driver whose device name is `name` (exact, case-sensitive); null when none.
    CFrameGrabber* FindDriver(const char* name) const;

private:
    std::vector<CFrameGrabber*> m_drivers;
};

} // namespace ostra
