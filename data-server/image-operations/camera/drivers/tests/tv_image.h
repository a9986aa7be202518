// An image of one 12-bit channel, the camera's TV channel, for driver P's tests.
#pragma once

#include <data-server/image-operations/camera/camera_channel_plan.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/image_dimensions.h>

#include <cstdint>
#include <vector>

namespace ostra::testing {

// Allocates a one-channel, 12-bit image of a single stack and plane and maps the camera's TV slot
// to channel 0, so a driver can deliver a frame into it and a test can read pixels back through
// At. Check ok before relying on the pixels. The struct holds the container's creation reference
// and drops it on destruction, hence no copying.
struct TvImage {
    TvImage(std::int32_t width, std::int32_t height) : image(new CImageContainer) {
        const std::vector<std::int32_t> types{SampleType::k12Bit};
        ok = image->Allocate(1, 1, 1, static_cast<std::uint32_t>(height),
                             static_cast<std::uint32_t>(width), types, AllocationKind::kCommitted,
                             nullptr);
        image->SetDerivedChannel(CameraSlot::kTv, 0);
    }
    ~TvImage() { (void)image->Release(); }
    TvImage(const TvImage&) = delete;
    TvImage& operator=(const TvImage&) = delete;
    std::uint16_t At(std::int32_t x, std::int32_t y) const {
        // Starts with all bits set, so a read that leaves value untouched gives 65535, beyond the
        // 12-bit maximum of 4095.
        std::uint32_t value = 0xFFFFFFFF;
        (void)image->GetPixelValue(value, 0, 0, 0, y, x);
        return static_cast<std::uint16_t>(value);
    }
    CImageContainer* image;
    bool ok = false;
};

} // namespace ostra::testing
