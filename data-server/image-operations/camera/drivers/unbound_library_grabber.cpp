// The shared part of the board drivers whose library is not bound.
#include <data-server/image-operations/camera/drivers/unbound_library_grabber.h>

namespace ostra {

bool CUnboundLibraryGrabber::Open(const char* cameraName) {
    if (cameraName != nullptr)
        (void)SelectCamera(cameraName);
    return false;
}

} // namespace ostra
