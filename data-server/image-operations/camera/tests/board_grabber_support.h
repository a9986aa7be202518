// What the tests of the board drivers share: a counted object held for a test, an image of
// 8-bit camera channels, and its samples.
#pragma once

#include <data-server/image-operations/camera/camera_channel_plan.h>
#include <data-server/recording/image_container.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace ostra::testing {

template <class T>
struct BoardHeld {
    explicit BoardHeld(T* object) : p(object) {}
    ~BoardHeld() {
        if (p != nullptr)
            (void)p->Release();
    }
    BoardHeld(const BoardHeld&) = delete;
    BoardHeld& operator=(const BoardHeld&) = delete;
    T* operator->() const { return p; }
    T* p;
};

// `channels` 8-bit channels of width x height; one channel is the TV channel, three are TV R,
// TV G and TV B.
inline CImageContainer* CameraImage(std::uint32_t width, std::uint32_t height,
                                    std::uint32_t channels = 1) {
    auto* image = new CImageContainer;
    const std::vector<std::int32_t> types(channels, SampleType::k8Bit);
    EXPECT_TRUE(
        image->Allocate(channels, 1, 1, height, width, types, AllocationKind::kCommitted, nullptr));
    if (channels == 1)
        image->SetDerivedChannel(CameraSlot::kTv, 0);
    else
        for (std::int32_t band = 0; band < 3; ++band)
            image->SetDerivedChannel(CameraSlot::kRed + band, band);
    return image;
}

inline std::uint32_t Sample(CImageContainer& image, std::int32_t channel, std::int32_t x,
                            std::int32_t y) {
    std::uint32_t value = 0xFFFFFFFF;
    EXPECT_TRUE(image.GetPixelValue(value, channel, 0, 0, y, x));
    return value;
}

} // namespace ostra::testing
