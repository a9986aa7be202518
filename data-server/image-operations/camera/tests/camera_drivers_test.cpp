// The drivers a camera window offers: the simulated grabber with the offline instrument only,
// looked up by its exact device name.
#include <data-server/image-operations/camera/camera_drivers.h>

#include <data-server/core/safe_string.h>
#include <data-server/image-operations/camera/simulated_frame_grabber.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

TEST(CameraDrivers, TheOfflineInstrumentOffersTheSimulatedGrabber) {
    const CCameraDrivers offline(true);
    ASSERT_EQ(offline.GetDriverCount(), 1);
    CSafeString name;
    ASSERT_TRUE(offline.GetDriverName(name, 0));
    EXPECT_EQ(name.View(), CSimulatedFrameGrabber::kDeviceName);
    EXPECT_EQ(offline.FindDriver(CSimulatedFrameGrabber::kDeviceName), offline.GetDriver(0));

    const CCameraDrivers withHardware(false);
    EXPECT_EQ(withHardware.GetDriverCount(), 0) << "no maker library exists here";
    EXPECT_EQ(withHardware.FindDriver(CSimulatedFrameGrabber::kDeviceName), nullptr);
}

TEST(CameraDrivers, LookupsOutsideTheListFindNothing) {
    const CCameraDrivers drivers(true);
    CSafeString name;
    ASSERT_TRUE(name.Assign("kept"));
    for (const std::int32_t index : {-1, 1, 1000}) {
        EXPECT_EQ(drivers.GetDriver(index), nullptr) << index;
        EXPECT_FALSE(drivers.GetDriverName(name, index)) << index;
    }
    EXPECT_EQ(name.View(), "kept");
    EXPECT_EQ(drivers.FindDriver("simulated frame grabber"), nullptr) << "names match exactly";
    EXPECT_EQ(drivers.FindDriver(nullptr), nullptr);
}

} // namespace
} // namespace ostra
