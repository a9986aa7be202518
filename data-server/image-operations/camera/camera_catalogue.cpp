// CGrabberListCatalogue: the driver, camera and channel names of a list of grabbers.
#include <data-server/image-operations/camera/camera_catalogue.h>

#include <data-server/image-operations/camera/frame_grabber.h>

#include <data-server/core/safe_string.h>

namespace ostra {

// Entries that are null or can't give their device name are skipped, so one bad entry doesn't hide
// a grabber behind it. The first match wins, and a null `driver` matches nothing.
CFrameGrabber* CGrabberListCatalogue::find(const char* driver) const {
    if (driver == nullptr)
        return nullptr;
    for (CFrameGrabber* grabber : m_grabbers) {
        CSafeString name;
        if (grabber != nullptr && grabber->GetDeviceName(name) && name.Compare(driver) == 0)
            return grabber;
    }
    return nullptr;
}

bool CGrabberListCatalogue::GetDriverName(std::int32_t index, CSafeString& name) {
    // An index out of range and a null entry both answer false, before any grabber is called.
    if (index < 0 || static_cast<std::size_t>(index) >= m_grabbers.size() ||
        m_grabbers[static_cast<std::size_t>(index)] == nullptr)
        return false;
    return m_grabbers[static_cast<std::size_t>(index)]->GetDeviceName(name);
}

bool CGrabberListCatalogue::GetCameraNameOf(const char* driver, std::int32_t index,
                                            CSafeString& name) {
    CFrameGrabber* grabber = find(driver);
    // An unknown or null driver ends here as false. Only the lower bound of `index` is tested; the
    // upper one is left to the grabber's answer.
    return grabber != nullptr && index >= 0 && grabber->GetCameraName(index, name);
}

bool CGrabberListCatalogue::GetChannelNameOf(const char* driver, const char* camera,
                                             std::int32_t index, CSafeString& name) {
    CFrameGrabber* grabber = find(driver);
    return grabber != nullptr && camera != nullptr && index >= 0 &&
           grabber->GetChannelName(index, camera, name);
}

} // namespace ostra
