// Where a camera frame goes in a recording's image: which channels are camera channels (the
// container's four cameraSlots TV, TV R, TV G, TV B; -1 for none), which of them are new, and the
// channel types the image is shaped to. A pure decision, applied by ApplyCameraChannelPlan.
//
// An image that holds nothing but camera channels (or nothing) is set up anew with the camera's
// channels; otherwise its other channels stay, the camera channels are reused from the lowest
// index up and appended behind the existing channels when more are needed.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace ostra {

class CImageContainer;

namespace CameraSlot {
inline constexpr std::int32_t kTv = 0;
inline constexpr std::int32_t kRed = 1;
inline constexpr std::int32_t kGreen = 2;
inline constexpr std::int32_t kBlue = 3;
} // namespace CameraSlot

inline constexpr std::int32_t kMaxCameraDocumentChannels = 8;

struct CameraChannelPlan {
    bool anew = false;               // the image is set up anew for the camera alone
    std::vector<std::int32_t> types; // every channel's sample type after the grab
    std::array<std::int32_t, 4> cameraSlots{-1, -1, -1, -1};
    std::array<bool, 3> newBand{false, false, false}; // per camera band (mono: band 0)
    bool changed = false;                             // an index moved or the frame size differs
};

// `types` are the image's channel types now, `cameraSlots` its camera cameraSlots, `lines` x
// `samples` its plane size; the camera gives colour, the sample type and the frame size.
CameraChannelPlan PlanCameraChannels(const std::vector<std::int32_t>& types,
                                     const std::array<std::int32_t, 4>& cameraSlots,
                                     std::uint32_t lines, std::uint32_t samples, bool colour,
                                     std::int32_t sampleType, std::uint32_t frameHeight,
                                     std::uint32_t frameWidth);

// Whether an image of `channels` channels and these cameraSlots can take a camera frame: what it
// holds plus the camera channels it still misses is at most 8.
bool HasRoomForCamera(std::uint32_t channels, const std::array<std::int32_t, 4>& cameraSlots,
                      bool colour);

// Shapes the container as planned (one plane of one stack) and sets its cameraSlots; a fresh set-up
// that changed the image marks every camera band new. False when the memory cannot be had.
bool ApplyCameraChannelPlan(CImageContainer& container, CameraChannelPlan& plan,
                            std::uint32_t frameHeight, std::uint32_t frameWidth);

} // namespace ostra
