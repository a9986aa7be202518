// The "Data Translation DT3152" driver without its libraries.
#include <data-server/image-operations/camera/drivers/dt3152_grabber.h>

#include <array>

namespace ostra {

namespace {

constexpr std::array<CameraListRow, 2> kCameras{{{"RS170", "RS170"}, {"CCIR", "CCIR"}}};

} // namespace

std::span<const CameraListRow> CDt3152Grabber::CameraRows() const {
    return kCameras;
}

bool CDt3152Grabber::GetDeviceName(CSafeString& name) {
    return name.Assign(kDeviceName);
}

} // namespace ostra
