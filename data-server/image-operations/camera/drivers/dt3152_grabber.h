// CDt3152Grabber: the driver of the "Data Translation DT3152" frame grabber: two monochrome
// video standards, four input channels, 8-bit frames, brightness and contrast kept. Its maker's
// libraries are not bound yet, so Open fails and nothing is grabbed.
#pragma once

#include <data-server/image-operations/camera/drivers/unbound_library_grabber.h>

namespace ostra {

class CDt3152Grabber final : public CUnboundLibraryGrabber {
public:
    static constexpr const char* kDeviceName = "Data Translation DT3152";
    static constexpr std::int32_t kChannels = 4;

    bool GetDeviceName(CSafeString& name) override;
    std::int32_t GetBitsPerPixel() override { return 8; }

protected:
    ~CDt3152Grabber() override = default;
    std::span<const CameraListRow> CameraRows() const override;
    std::int32_t ChannelCount() const override { return kChannels; }
};

} // namespace ostra
