// The shared driver machinery, through the simulated grabber: offset ranges and clamps, size
// and binning clamps, adjustments and levels, the camera and channel lists, the reference count.
#include <data-server/image-operations/camera/simulated_frame_grabber.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <vector>

namespace ostra {
namespace {

// A grabber that tells when it is deleted.
class WatchedGrabber : public CSimulatedFrameGrabber {
public:
    // The flag is held by reference and only ever set to true, so the caller starts it at false
    // and keeps it alive longer than the grabber.
    WatchedGrabber(SimulatedGrabberKnobs knobs, bool& deleted)
        : CSimulatedFrameGrabber(std::move(knobs)), m_deleted(deleted) {}

protected:
    // Protected, so a test cannot delete the grabber directly: the destructor runs only through
    // Release, which is what the flag is there to prove.
    ~WatchedGrabber() override { m_deleted = true; }

private:
    bool& m_deleted;
};

// Owns the one reference a new grabber starts with and gives it back when the scope ends, also
// when an ASSERT leaves the test early.
struct GrabberHold {
    explicit GrabberHold(SimulatedGrabberKnobs knobs = {})
        : grabber(new CSimulatedFrameGrabber(std::move(knobs))) {}
    ~GrabberHold() { (void)grabber->Release(); }
    CSimulatedFrameGrabber* operator->() const { return grabber; }
    CSimulatedFrameGrabber* grabber;
};

// Sets only the two sensor sizes; the other knobs keep their defaults.
SimulatedGrabberKnobs Sensor(std::int32_t width, std::int32_t height) {
    SimulatedGrabberKnobs knobs;
    knobs.sensorWidth = width;
    knobs.sensorHeight = height;
    return knobs;
}

TEST(FrameGrabberBase, OffsetRangeCentresTheRegionOnTheSensor) {
    struct Case {
        std::int32_t sensor, size, min, max;
    };
    // The range spans sensor minus size, split around the centre. 768 - 640 = 128 gives -64 .. 64.
    // An odd remainder puts the extra pixel on the positive side: 768 - 641 = 127 gives -63 .. 64,
    // and 768 - 1 = 767 gives -383 .. 384. A region as large as the sensor cannot move at all.
    for (const Case c : {Case{768, 640, -64, 64}, Case{768, 641, -63, 64}, Case{768, 768, 0, 0},
                         Case{768, 1, -383, 384}}) {
        // A square sensor, so one pair of limits holds for both axes.
        GrabberHold g(Sensor(c.sensor, c.sensor));
        ASSERT_TRUE(g->Open(nullptr));
        g->SetSizeX(c.size);
        g->SetSizeY(c.size);
        EXPECT_EQ(g->GetOffsetXMin(), c.min) << c.size;
        EXPECT_EQ(g->GetOffsetXMax(), c.max) << c.size;
        EXPECT_EQ(g->GetOffsetYMin(), c.min) << c.size;
        EXPECT_EQ(g->GetOffsetYMax(), c.max) << c.size;
        // Both values lie outside each of the ranges, so X has to stop at the upper limit and Y at
        // the lower one.
        g->SetOffsetX(1000);
        g->SetOffsetY(-1000);
        EXPECT_EQ(g->GetOffsetX(), c.max);
        EXPECT_EQ(g->GetOffsetY(), c.min);
    }
}

TEST(FrameGrabberBase, SizeAboveTheSensorStoresTheSensorAndReclampsTheOffset) {
    GrabberHold g(Sensor(768, 576));
    ASSERT_TRUE(g->Open(nullptr));
    g->SetSizeX(640);
    g->SetOffsetX(64);
    // The offset of 64 was valid for a width of 640. Growing the region to the full 768 shrinks
    // the range to nothing, so the size setter itself must pull the offset back; no offset setter
    // is called here.
    g->SetSizeX(5000);
    EXPECT_EQ(g->GetSizeX(), 768);
    EXPECT_EQ(g->GetOffsetX(), 0); // the range is 0 .. 0 now
    // A size never falls below one pixel, even for negative input.
    g->SetSizeY(-3);
    EXPECT_EQ(g->GetSizeY(), 1);
}

TEST(FrameGrabberBase, BinningIsClampedToOneToSixteenOnBothAxes) {
    GrabberHold g;
    // The values lie below, inside and just above the limits. The grabber is not opened here: the
    // clamp needs no camera.
    for (const auto& [given, stored] : {std::pair{0, 1}, {-5, 1}, {4, 4}, {17, 16}}) {
        g->SetBinningX(given);
        g->SetBinningY(given);
        EXPECT_EQ(g->GetBinningX(), stored) << given;
        EXPECT_EQ(g->GetBinningY(), stored) << given;
    }
}

TEST(FrameGrabberBase, AdjustmentsAreClampedToZeroToOneAndNanGivesZero) {
    GrabberHold g;
    // NaN compares false with either limit, so a clamp built from comparisons alone could let it
    // through. A stored NaN would also fail the check below, as it equals nothing, not even
    // itself.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const auto& [given, stored] : {std::pair{-0.1, 0.0},
                                        {1.7, 1.0},
                                        {nan, 0.0},
                                        {0.25, 0.25},
                                        {std::numeric_limits<double>::infinity(), 1.0}}) {
        g->SetContrast(given);
        g->SetBrightness(given);
        EXPECT_EQ(g->GetContrast(), stored) << given;
        EXPECT_EQ(g->GetBrightness(), stored) << given;
    }
}

TEST(FrameGrabberBase, LevelsTakenUnsignedStayWithinAByte) {
    // The value is read as unsigned, so -1 becomes a very large number and ends at 255, not at 0.
    for (const auto& [given, stored] : {std::pair{0, 0}, {255, 255}, {256, 255}, {-1, 255}})
        EXPECT_EQ(GrabberClamp::Level(given), stored) << given;
}

TEST(FrameGrabberBase, CameraNamesOutsideTheListLeaveTheOutputAlone) {
    GrabberHold g;
    // With two cameras, -1 and 2 are the indices just outside the list on either side.
    ASSERT_EQ(g->GetCameraCount(), 2);
    CSafeString name;
    // A known text beforehand shows that a refused index neither clears nor overwrites the output.
    ASSERT_TRUE(name.Assign("before"));
    EXPECT_FALSE(g->GetCameraName(-1, name));
    EXPECT_FALSE(g->GetCameraName(2, name));
    EXPECT_STREQ(name.GetString(), "before");
    ASSERT_TRUE(g->GetCameraName(1, name));
    EXPECT_STREQ(name.GetString(), "Test pattern camera B");
}

TEST(FrameGrabberBase, SelectingAnUnknownCameraKeepsThePreviousRequest) {
    GrabberHold g;
    // The camera is selected by the name shown to the user, but the request is kept as its short
    // code, "SIMB".
    ASSERT_TRUE(g->SelectCamera("Test pattern camera B"));
    EXPECT_STREQ(g->GetRequestedCamera().GetString(), "SIMB");
    EXPECT_FALSE(g->SelectCamera("No such camera"));
    // A null name is refused like an unknown one and does not reset the request.
    EXPECT_FALSE(g->SelectCamera(nullptr));
    EXPECT_STREQ(g->GetRequestedCamera().GetString(), "SIMB");
    EXPECT_FALSE(g->Open("No such camera"));
}

TEST(FrameGrabberBase, ChannelNamesCountFromOneAndEndAtTheChannelCount) {
    GrabberHold g;
    CSafeString name;
    // The index counts from zero while the name counts from one: index 1 is "Channel 2".
    ASSERT_TRUE(g->GetChannelName(1, nullptr, name));
    EXPECT_STREQ(name.GetString(), "Channel 2");
    // The channel count itself is the first index past the end.
    EXPECT_FALSE(g->GetChannelName(CSimulatedFrameGrabber::kChannels, nullptr, name));
    EXPECT_FALSE(g->GetChannelName(-1, nullptr, name));
    EXPECT_TRUE(g->SelectChannel("Channel 2"));
    EXPECT_EQ(g->GetSelectedChannel(), 1);
    // A refused name leaves the earlier selection, index 1, in place.
    EXPECT_FALSE(g->SelectChannel("Channel 3"));
    EXPECT_EQ(g->GetSelectedChannel(), 1);
}

TEST(FrameGrabberBase, ReleaseOfTheLastReferenceDeletes) {
    bool deleted = false;
    // A plain pointer on purpose: the test gives up the references itself, and a GrabberHold would
    // release once more after the deletion.
    auto* grabber = new WatchedGrabber({}, deleted);
    EXPECT_EQ(grabber->AddRef(), 2);
    EXPECT_EQ(grabber->Release(), 1);
    // One reference is still held here, so the grabber must be alive; only the Release that
    // returns 0 deletes it.
    EXPECT_FALSE(deleted);
    EXPECT_EQ(grabber->Release(), 0);
    EXPECT_TRUE(deleted);
}

TEST(SimulatedFrameGrabber, KnobsSetTheCapabilitiesAndExposureSteps) {
    SimulatedGrabberKnobs knobs;
    knobs.bits = 12;
    knobs.colour = true;
    knobs.levels = true;
    knobs.exposureSteps = {0.01, 0.02, 0.5};
    GrabberHold g(knobs);
    EXPECT_EQ(g->GetBitsPerPixel(), 12);
    EXPECT_EQ(g->IsColour(), 1);
    EXPECT_TRUE(g->HasLevels());
    // This knob was left at its default, so the capability stays off while the ones set above are
    // on.
    EXPECT_FALSE(g->HasSim());
    EXPECT_EQ(g->GetExposureStepCount(), 3);
    EXPECT_EQ(g->GetExposureStep(2), 0.5);
    // Index 3 is one past the last of the three steps and gives 0.0, not an error.
    EXPECT_EQ(g->GetExposureStep(3), 0.0);
    CSafeString name;
    ASSERT_TRUE(g->GetDeviceName(name));
    EXPECT_STREQ(name.GetString(), CSimulatedFrameGrabber::kDeviceName);
}

} // namespace
} // namespace ostra

namespace ostra::fuzz {
// Declared outside the unnamed namespace: inside it, this would name a different function, local
// to this file.
int CameraGrabOneInput(const std::uint8_t* data, std::size_t size);
}

namespace ostra {
namespace {

// The fuzz entry over a spread of generated inputs: settings and image shapes of every kind.
TEST(CameraGrabFuzzReplay, GeneratedInputsHoldTheEntrysChecks) {
    // A fixed start value makes the same 300 inputs on each run, so the input number printed on a
    // failure identifies the bytes. The state runs on from one input to the next; input 7 can only
    // be rebuilt by generating the ones before it.
    std::uint32_t state = 12345;
    for (int input = 0; input < 300; ++input) {
        std::vector<std::uint8_t> bytes(40);
        for (auto& b : bytes) {
            // Unsigned arithmetic wraps at 32 bits by definition, which the generator relies on.
            state = state * 1664525u + 1013904223u;
            // The top byte is used because the low bits of such a generator repeat quickly; the
            // lowest one merely alternates.
            b = static_cast<std::uint8_t>(state >> 24);
        }
        EXPECT_EQ(fuzz::CameraGrabOneInput(bytes.data(), bytes.size()), 0) << input;
    }
}

// The kept seeds, among them a colour frame into an image whose R, G and B name one channel.
TEST(CameraGrabFuzzReplay, KeptSeedsHoldTheEntrysChecks) {
    // The folder is found from the source directory the build passes in, so the test does not
    // depend on the working directory.
    const std::filesystem::path corpus =
        std::filesystem::path(KYR_TEST_SOURCE_DIR) / "fuzz/corpus/camera_grab";
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        std::ifstream file(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
        EXPECT_EQ(fuzz::CameraGrabOneInput(bytes.data(), bytes.size()), 0) << entry.path();
        ++seeds;
    }
    // An empty folder would otherwise pass without having checked anything.
    EXPECT_GT(seeds, 0);
}

} // namespace
} // namespace ostra
