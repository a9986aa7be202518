// The drivers a camera window offers: the three board drivers in their order, the simulated
// grabber behind them with the offline instrument only, looked up by exact device name; the
// board drivers without their libraries fail to open but answer their capabilities.
#include <data-server/image-operations/camera/camera_drivers.h>

#include <data-server/core/safe_string.h>
#include <data-server/image-operations/camera/drivers/frame_grabber_d.h>
#include <data-server/image-operations/camera/drivers/frame_grabber_m.h>
#include <data-server/image-operations/camera/drivers/frame_grabber_p.h>
#include <data-server/image-operations/camera/simulated_frame_grabber.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostra {
namespace {

// Reads names by rising index until the first refusal, so the list needs no separate count. Each
// name is copied into a string because the next call writes into the same buffer.
std::vector<std::string> DriverNames(const CCameraDrivers& drivers) {
    std::vector<std::string> names;
    CSafeString name;
    for (std::int32_t i = 0; drivers.GetDriverName(name, i); ++i)
        names.emplace_back(name.View());
    return names;
}

TEST(CameraDrivers, BoardDriversComeFirstAndTheOfflineInstrumentAddsTheSimulatedGrabber) {
    const std::vector<std::string> boards{CFrameGrabberM::kDeviceName, CFrameGrabberD::kDeviceName,
                                          CFrameGrabberP::kDeviceName};
    const CCameraDrivers withHardware(false);
    EXPECT_EQ(DriverNames(withHardware), boards);
    // Without the offline instrument the simulated grabber cannot be found by name either, so a
    // stored choice of it cannot be used by accident.
    EXPECT_EQ(withHardware.FindDriver(CSimulatedFrameGrabber::kDeviceName), nullptr);

    const CCameraDrivers offline(true);
    std::vector<std::string> all = boards;
    all.emplace_back(CSimulatedFrameGrabber::kDeviceName);
    EXPECT_EQ(DriverNames(offline), all);
    // The three boards take the indices 0 to 2, which puts the simulated grabber at 3. Comparing
    // pointers shows that both lookups return the same driver object.
    EXPECT_EQ(offline.FindDriver(CSimulatedFrameGrabber::kDeviceName), offline.GetDriver(3));
    EXPECT_EQ(offline.FindDriver(CFrameGrabberP::kDeviceName), offline.GetDriver(2));
}

TEST(CameraDrivers, LookupsOutsideTheListFindNothing) {
    const CCameraDrivers drivers(true);
    CSafeString name;
    ASSERT_TRUE(name.Assign("kept"));
    // Four drivers are listed, so 4 is the first index past the end and -1 the last one before it.
    for (const std::int32_t index : {-1, 4, 1000}) {
        EXPECT_EQ(drivers.GetDriver(index), nullptr) << index;
        EXPECT_FALSE(drivers.GetDriverName(name, index)) << index;
    }
    // A failed lookup must not touch the caller's text, so the earlier value is still there after
    // three refusals.
    EXPECT_EQ(name.View(), "kept");
    EXPECT_EQ(drivers.FindDriver("simulated frame grabber"), nullptr) << "names match exactly";
    EXPECT_EQ(drivers.FindDriver(nullptr), nullptr);
}

// What each board driver answers before its board is reached.
struct BoardRow {
    const char* name;
    // `channels` and `exposureSteps` are counts, so the last valid index is one less: with 28
    // steps it is 27.
    std::int32_t cameras, channels, bits, exposureSteps;
    bool inputGain, autoInputGain, sim;
    const char* firstCamera;
};

TEST(CameraDrivers, BoardDriversWithoutLibrariesFailToOpenAndTellTheirCapabilities) {
    const BoardRow rows[] = {
        {CFrameGrabberM::kDeviceName, 6, 4, 8, 1, true, true, false, "RS170"},
        {CFrameGrabberD::kDeviceName, 2, 4, 8, 1, false, false, false, "RS170"},
        {CFrameGrabberP::kDeviceName, 1, 1, 12, 28, false, false, true, "Camera P-1280"},
    };
    const CCameraDrivers drivers(false);
    for (const BoardRow& row : rows) {
        SCOPED_TRACE(row.name);
        // No driver is opened before its answers are read, so the checks below show that names,
        // counts and capabilities are available without a board.
        CFrameGrabber* driver = drivers.FindDriver(row.name);
        ASSERT_NE(driver, nullptr);
        EXPECT_EQ(driver->GetCameraCount(), row.cameras);
        CSafeString text;
        ASSERT_TRUE(driver->GetCameraName(0, text));
        EXPECT_EQ(text.View(), row.firstCamera);
        // The pair of calls brackets the channel count: the index `channels - 1` still has a name
        // and `channels` has none.
        EXPECT_TRUE(driver->GetChannelName(row.channels - 1, row.firstCamera, text));
        EXPECT_FALSE(driver->GetChannelName(row.channels, row.firstCamera, text));
        EXPECT_EQ(driver->GetBitsPerPixel(), row.bits);
        EXPECT_EQ(driver->GetExposureStepCount(), row.exposureSteps);
        EXPECT_EQ(driver->HasInputGain(), row.inputGain);
        EXPECT_EQ(driver->HasAutoInputGain(), row.autoInputGain);
        EXPECT_EQ(driver->HasSim(), row.sim);
        EXPECT_TRUE(driver->HasBrightnessContrast());
        EXPECT_TRUE(driver->HasBinning());
        EXPECT_FALSE(driver->HasLevels());
        EXPECT_FALSE(driver->HasColourBalance());
        EXPECT_FALSE(driver->Open(row.firstCamera)) << "no library is bound";
        EXPECT_FALSE(driver->Open(nullptr));
        // Preparing without an open board is refused by the return value, even with null
        // arguments.
        EXPECT_FALSE(driver->PrepareAcquisition(nullptr, false));
    }
}

// Indices are clamped to the table instead of being refused. 27 is the last real step, and 28, the
// first one past it, must give the same 10 s; -5 gives the first step, 0.0001 s. The slider in the
// camera dialog relies on these ends when a position lies outside.
TEST(CameraDrivers, TheGrabberPExposureTableHoldsItsEndsOutsideTheIndexRange) {
    const CCameraDrivers drivers(false);
    CFrameGrabber* p = drivers.FindDriver(CFrameGrabberP::kDeviceName);
    ASSERT_NE(p, nullptr);
    EXPECT_DOUBLE_EQ(p->GetExposureStep(-5), 0.0001);
    EXPECT_DOUBLE_EQ(p->GetExposureStep(3), 0.001);
    EXPECT_DOUBLE_EQ(p->GetExposureStep(27), 10.0);
    EXPECT_DOUBLE_EQ(p->GetExposureStep(28), 10.0);
    EXPECT_DOUBLE_EQ(p->GetExposureStep(40), 10.0);
}

} // namespace
} // namespace ostra
