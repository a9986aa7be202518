// The frame-grabber drivers a camera window offers.
#include <data-server/image-operations/camera/camera_drivers.h>

#include <data-server/core/safe_string.h>
#include <data-server/image-operations/camera/drivers/frame_grabber_d.h>
#include <data-server/image-operations/camera/drivers/frame_grabber_m.h>
#include <data-server/image-operations/camera/drivers/frame_grabber_p.h>
#include <data-server/image-operations/camera/drivers/simulated_sim_positioner.h>
#include <data-server/image-operations/camera/simulated_frame_grabber.h>

#include <memory>
#include <new>
#include <string_view>

namespace ostra {

CCameraDrivers::CCameraDrivers(bool offlineInstrument) {
    // At most four drivers are added, so push_back never has to allocate and cannot throw while a
    // new driver is held by a bare pointer.
    m_drivers.reserve(4);
    const auto add = [this](CFrameGrabber* driver) {
        if (driver != nullptr)
            m_drivers.push_back(driver);
    };
    add(new (std::nothrow) CFrameGrabberM);
    add(new (std::nothrow) CFrameGrabberD);
    // The SIM positioner has no device on this platform: the offline instrument simulates it,
    // elsewhere driver P cannot open.
    std::unique_ptr<CSimPositioner> positioner;
    // If this allocation fails, driver P gets no positioner, just as without the offline
    // instrument.
    if (offlineInstrument)
        positioner.reset(new (std::nothrow) CSimulatedSimPositioner);
    add(new (std::nothrow) CFrameGrabberP(std::move(positioner)));
    if (offlineInstrument)
        add(new (std::nothrow) CSimulatedFrameGrabber);
}

CCameraDrivers::~CCameraDrivers() {
    // Released, not deleted: a frame transfer takes its own reference, so a driver can outlive
    // this list.
    for (CFrameGrabber* driver : m_drivers)
        (void)driver->Release();
}

// The pointer is borrowed and no reference is added; whoever keeps it beyond this object's life
// needs one of its own. Negative indexes give null too.
CFrameGrabber* CCameraDrivers::GetDriver(std::int32_t index) const {
    if (index < 0 || index >= GetDriverCount())
        return nullptr;
    return m_drivers[static_cast<std::size_t>(index)];
}

bool CCameraDrivers::GetDriverName(CSafeString& name, std::int32_t index) const {
    CFrameGrabber* driver = GetDriver(index);
    return driver != nullptr && driver->GetDeviceName(name);
}

// A driver that cannot tell its name is passed over. The null check comes first because a
// string_view cannot be made from a null pointer.
CFrameGrabber* CCameraDrivers::FindDriver(const char* name) const {
    if (name == nullptr)
        return nullptr;
    for (CFrameGrabber* driver : m_drivers) {
        CSafeString deviceName;
        if (driver->GetDeviceName(deviceName) && deviceName.View() == std::string_view(name))
            return driver;
    }
    return nullptr;
}

} // namespace ostra
