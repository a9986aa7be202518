/*
 * Decides which channels of an image take the next camera frame, then shapes the image to that
 * decision. PlanCameraChannels works on plain values and returns a plan, and
 * ApplyCameraChannelPlan carries it out on the container and records the slots there. Both calls
 * need the same frame size, because the plan's `changed` was worked out from it. HasRoomForCamera
 * is a separate check against the channel limit, which the planning does not make itself.
 */
#include <data-server/image-operations/camera/camera_channel_plan.h>

#include <data-server/recording/image_container.h>

#include <algorithm>

namespace ostra {

namespace {

// Unassigned slots (-1) and repeats drop out: {2, 0, 2, -1} gives {0, 2}. The ascending order is
// what lets `take` below stop at its first hit.
std::vector<std::int32_t> CameraChannels(const std::array<std::int32_t, 4>& cameraSlots) {
    std::vector<std::int32_t> channels;
    for (std::int32_t channel : cameraSlots)
        if (channel >= 0 && std::find(channels.begin(), channels.end(), channel) == channels.end())
            channels.push_back(channel);
    std::sort(channels.begin(), channels.end());
    return channels;
}

} // namespace

bool HasRoomForCamera(std::uint32_t channels, const std::array<std::int32_t, 4>& cameraSlots,
                      bool colour) {
    // Only the slots of the wanted mode count. Six channels without colour slots miss three, and 6
    // + 3 = 9 is refused, while a mono frame needs 6 + 1 = 7 and fits.
    std::uint32_t missing = 0;
    if (colour) {
        for (std::int32_t slot : {CameraSlot::kRed, CameraSlot::kGreen, CameraSlot::kBlue})
            missing += cameraSlots[static_cast<std::size_t>(slot)] < 0 ? 1 : 0;
    } else {
        missing = cameraSlots[CameraSlot::kTv] < 0 ? 1 : 0;
    }
    return channels + missing <= kMaxCameraDocumentChannels;
}

CameraChannelPlan PlanCameraChannels(const std::vector<std::int32_t>& types,
                                     const std::array<std::int32_t, 4>& cameraSlots,
                                     std::uint32_t lines, std::uint32_t samples, bool colour,
                                     std::int32_t sampleType, std::uint32_t frameHeight,
                                     std::uint32_t frameWidth) {
    CameraChannelPlan plan;
    const std::int32_t bands = colour ? 3 : 1;
    const std::vector<std::int32_t> camera = CameraChannels(cameraSlots);
    const auto assigned = static_cast<std::size_t>(std::count_if(
        cameraSlots.begin(), cameraSlots.end(), [](std::int32_t c) { return c >= 0; }));
    // With as many assigned slots as channels there is nothing else to keep, so three colour
    // channels followed by a mono grab shrink to one.
    if (types.empty() || types.size() == assigned) {
        plan.anew = true;
        plan.types.assign(static_cast<std::size_t>(bands), sampleType);
        plan.cameraSlots = colour ? std::array<std::int32_t, 4>{-1, 0, 1, 2}
                                  : std::array<std::int32_t, 4>{0, -1, -1, -1};
        plan.changed =
            plan.cameraSlots != cameraSlots || lines != frameHeight || samples != frameWidth;
        return plan;
    }
    plan.types = types;
    plan.cameraSlots = cameraSlots;
    auto next = static_cast<std::int32_t>(types.size());
    // The lowest camera channel above `after`, or a new one behind the image.
    const auto take = [&](std::int32_t after) {
        // The first hit is the lowest one, because `camera` is sorted.
        for (std::int32_t channel : camera)
            if (channel > after)
                return channel;
        return next++;
    };
    if (colour) {
        // With three channels and slots {1, -1, -1, -1}, red takes channel 1 from TV, and green
        // and blue get the new channels 3 and 4: {-1, 1, 3, 4}.
        std::int32_t after = -1;
        for (std::int32_t band = 0; band < 3; ++band) {
            const std::int32_t channel = take(after);
            plan.cameraSlots[static_cast<std::size_t>(CameraSlot::kRed + band)] = channel;
            if (plan.cameraSlots[CameraSlot::kTv] == channel)
                plan.cameraSlots[CameraSlot::kTv] = -1;
            // Moving `after` up keeps two bands from sharing a channel.
            after = channel;
        }
    } else {
        plan.cameraSlots[CameraSlot::kTv] = take(-1);
        if (plan.cameraSlots[CameraSlot::kRed] == plan.cameraSlots[CameraSlot::kTv])
            plan.cameraSlots[CameraSlot::kRed] = -1;
    }
    // Only appended channels get their type here; a reused camera channel is retyped in the loop
    // below.
    plan.types.resize(static_cast<std::size_t>(next), sampleType);
    for (std::int32_t band = 0; band < bands; ++band) {
        const std::size_t slot = colour ? static_cast<std::size_t>(CameraSlot::kRed + band)
                                        : static_cast<std::size_t>(CameraSlot::kTv);
        const std::int32_t channel = plan.cameraSlots[slot];
        plan.types[static_cast<std::size_t>(channel)] = sampleType;
        plan.newBand[static_cast<std::size_t>(band)] =
            channel != cameraSlots[slot] || channel >= static_cast<std::int32_t>(types.size());
    }
    plan.changed = plan.cameraSlots != cameraSlots || lines != frameHeight || samples != frameWidth;
    return plan;
}

bool ApplyCameraChannelPlan(CImageContainer& container, CameraChannelPlan& plan,
                            std::uint32_t frameHeight, std::uint32_t frameWidth) {
    if (plan.anew) {
        ImageDimensions dimensions;
        dimensions.channels = static_cast<std::uint32_t>(plan.types.size());
        dimensions.stacks = 1;
        dimensions.planes = 1;
        dimensions.lines = frameHeight;
        dimensions.samples = frameWidth;
        dimensions.sampleTypes = plan.types;
        bool changed = false;
        if (!container.AllocateForScan(dimensions, changed))
            return false;
        if (changed)
            plan.newBand = {true, true, true};
        // Kept as an "or", so a moved slot still counts when the allocation itself changed
        // nothing.
        plan.changed = plan.changed || changed;
    } else if (!container.Reshape(static_cast<std::uint32_t>(plan.types.size()), frameHeight,
                                  frameWidth, plan.types)) {
        return false;
    }
    // The slots are set after the shaping has succeeded, so a failure returns before they are
    // touched.
    for (std::int32_t slot = 0; slot < CImageContainer::kDerivedChannelSlots; ++slot)
        container.SetDerivedChannel(slot, plan.cameraSlots[static_cast<std::size_t>(slot)]);
    return true;
}

} // namespace ostra
