// CCameraDrivers: the frame-grabber drivers a camera window offers, in the order it lists them,
// each made once and held by one reference: the "Frame grabber M", "Frame grabber D" and
// "Frame grabber P" drivers, and with the offline instrument the simulated grabber behind
// them, so that the camera window works end to end without hardware. A board driver whose
// library cannot be loaded is still listed; it fails to open. A driver that cannot be made (no
// memory) is left out and the next takes its place.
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
