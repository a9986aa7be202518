// CUnboundLibraryGrabber: the part every board driver shares while its maker's library is not
// bound: the camera list, region and adjustments of CFrameGrabberBase, an Open that selects the
// camera asked for and then fails quietly (no library, no board), and an acquisition that never
// starts. A driver adds its name, its cameras, channels, bits and capabilities.
#pragma once

#include <data-server/image-operations/camera/frame_grabber_base.h>

namespace ostra {

class CUnboundLibraryGrabber : public CFrameGrabberBase {
public:
    // Selects `cameraName` when one is given; false in every case, since the board cannot be
    // reached without its library.
    bool Open(const char* cameraName) override;
    void Close() override {}
    std::int32_t GetSensorWidth() override { return 0; }
    std::int32_t GetSensorHeight() override { return 0; }
    std::int32_t IsColour() override { return 0; }

    bool GrabSingle(CWorkerThread*) override { return false; }
    bool GrabNext(CWorkerThread*) override { return false; }
    bool CopyFrame(CImageContainer*, bool) override { return false; }
    bool PrepareAcquisition(CImageContainer*, bool) override { return false; }
    bool EndAcquisition(CWorkerThread*, CImageContainer*, bool) override { return true; }

protected:
    ~CUnboundLibraryGrabber() override = default;
};

} // namespace ostra
