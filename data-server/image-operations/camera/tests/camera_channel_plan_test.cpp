// Where camera frames go in an image: set up anew, placed beside other channels, reused by a
// second grab, and the room check of eight channels.
#include <data-server/image-operations/camera/camera_channel_plan.h>

#include <data-server/recording/image_dimensions.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

using Slots = std::array<std::int32_t, 4>;
// Slot 0 holds the index of the mono camera channel, slots 1 to 3 those of the colour channels; -1
// means the image has no such channel.
constexpr Slots kNone{-1, -1, -1, -1};
constexpr std::int32_t k8 = SampleType::k8Bit;
constexpr std::int32_t k12 = SampleType::k12Bit;

TEST(CameraChannelPlan, LayoutsForEveryKindOfImage) {
    struct Case {
        const char* what;
        std::vector<std::int32_t> types;
        Slots cameraSlots;
        bool colour;
        std::int32_t type;
        std::vector<std::int32_t> wantTypes;
        Slots wantSlots;
        // Counted by band of the frame, not by slot: a mono frame uses only the first flag, even
        // when it takes over a colour channel. A reused channel whose type changes counts as new.
        std::array<bool, 3> wantNew;
        // True when the image holds nothing but camera channels or is empty, so it is laid out
        // from scratch; newBand is not compared then.
        bool anew;
    };
    const Case cases[] = {
        {"empty, mono", {}, kNone, false, k8, {k8}, {0, -1, -1, -1}, {false, false, false}, true},
        {"empty, colour", {}, kNone, true, k12, {k12, k12, k12}, {-1, 0, 1, 2}, {}, true},
        {"only camera channels, colour again",
         {k8, k8, k8},
         {-1, 0, 1, 2},
         true,
         k8,
         {k8, k8, k8},
         {-1, 0, 1, 2},
         {},
         true},
        {"two others, colour",
         {k12, k8},
         kNone,
         true,
         k8,
         {k12, k8, k8, k8, k8},
         {-1, 2, 3, 4},
         {true, true, true},
         false},
        {"two others and colour, colour again",
         {k12, k8, k8, k8, k8},
         {-1, 2, 3, 4},
         true,
         k8,
         {k12, k8, k8, k8, k8},
         {-1, 2, 3, 4},
         {false, false, false},
         false},
        {"two others and TV, colour reuses TV",
         {k8, k8, k8},
         {2, -1, -1, -1},
         true,
         k12,
         {k8, k8, k12, k12, k12},
         {-1, 2, 3, 4},
         {true, true, true},
         false},
        {"two others and colour, mono takes R's channel",
         {k8, k8, k8, k8, k8},
         {-1, 2, 3, 4},
         false,
         k12,
         {k8, k8, k12, k8, k8},
         {2, -1, 3, 4},
         {true, false, false},
         false},
    };
    for (const Case& c : cases) {
        // Both sizes are 4 x 6, so a size difference plays no part in these cases.
        const CameraChannelPlan plan =
            PlanCameraChannels(c.types, c.cameraSlots, 4, 6, c.colour, c.type, 4, 6);
        EXPECT_EQ(plan.anew, c.anew) << c.what;
        EXPECT_EQ(plan.types, c.wantTypes) << c.what;
        EXPECT_EQ(plan.cameraSlots, c.wantSlots) << c.what;
        if (!c.anew) {
            EXPECT_EQ(plan.newBand, c.wantNew) << c.what;
        }
    }
}

TEST(CameraChannelPlan, ChangedWhenAnIndexMovesOrTheFrameSizeDiffers) {
    const std::vector<std::int32_t> two{k8, k8};
    // The mono slot goes from -1 to 2, behind the two other channels, and that alone counts as a
    // change.
    EXPECT_TRUE(PlanCameraChannels(two, kNone, 4, 6, false, k8, 4, 6).changed);
    const std::vector<std::int32_t> withTv{k8, k8, k8};
    const Slots tv{2, -1, -1, -1};
    // Channel 2 already is the mono channel with the same type and size, so nothing moves.
    EXPECT_FALSE(PlanCameraChannels(withTv, tv, 4, 6, false, k8, 4, 6).changed);
    EXPECT_TRUE(PlanCameraChannels(withTv, tv, 4, 6, false, k8, 8, 6).changed);
}

TEST(CameraChannelPlan, RoomForTheMissingCameraChannelsWithinEight) {
    EXPECT_FALSE(HasRoomForCamera(7, kNone, true)); // 7 + 3 > 8
    EXPECT_TRUE(HasRoomForCamera(7, kNone, false));
    // All three colour channels exist, so none has to be added and a full image still has room: 8
    // + 0.
    EXPECT_TRUE(HasRoomForCamera(8, {-1, 5, 6, 7}, true));
    // Colour channels do not stand in for the mono one here: its slot is empty, and 8 + 1 > 8.
    EXPECT_FALSE(HasRoomForCamera(8, {-1, 5, 6, 7}, false));
    // One of the three colour channels exists, so two are missing: 5 + 2 = 7.
    EXPECT_TRUE(HasRoomForCamera(5, {-1, 2, -1, -1}, true));
}

} // namespace
} // namespace ostra
