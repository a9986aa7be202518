// The transfer thread with the simulated grabber: the set-up of the image (channels, names and
// colours, voxel size), single frames equal to the simulated pattern, live series delivered by
// redirection one frame behind the grab, the stop, and what the image holds afterwards.
#include <data-server/image-operations/camera/camera_frame_transfer.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/display/channel_color_table.h>
#include <data-server/image-operations/camera/simulated_frame_grabber.h>
#include <data-server/recording/image_container.h>

#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace ostra {
namespace {

using platform::testing::kWaitDeadlineMs;

// Counts the grabs started, and how many had started when a frame was first delivered.
class CountingGrabber : public CSimulatedFrameGrabber {
public:
    using CSimulatedFrameGrabber::CSimulatedFrameGrabber;
    bool GrabNext(CWorkerThread* stop) override {
        // Counted before the grab is handed on, so the number means grabs started, including one
        // that is still running or fails.
        ++grabs;
        return CSimulatedFrameGrabber::GrabNext(stop);
    }
    bool CopyFrame(CImageContainer* container, bool live) override {
        // Zero means that no frame has been delivered yet. Later copies leave the number alone, so
        // it keeps the state at the first delivery.
        if (grabsAtFirstCopy == 0)
            grabsAtFirstCopy = grabs.load();
        return CSimulatedFrameGrabber::CopyFrame(container, live);
    }
    // Atomic because the transfer thread counts while the test's thread may read.
    std::atomic<std::int32_t> grabs{0};
    std::atomic<std::int32_t> grabsAtFirstCopy{0};
};

// Owns one reference to a counted object and gives it back at the end of the scope. Locals go in
// reverse order, so a transfer declared last is released before the image and the grabber it works
// on.
template <class T>
struct Held {
    explicit Held(T* object) : p(object) {}
    ~Held() { Drop(); }
    // Can be called early to let go in a chosen order. The pointer is cleared, so the destructor
    // does not release a second time.
    void Drop() {
        if (p != nullptr)
            (void)p->Release();
        p = nullptr;
    }
    T* operator->() const { return p; }
    T* p;
};

class CameraFrameTransferTest : public ::testing::Test {
protected:
    // Sensor 64 x 48; region 32 x 16 moved by (3, -2); binning 2 x 1: frames of 16 x 16.
    static SimulatedGrabberKnobs Knobs(std::int32_t bits = 8, bool colour = false) {
        SimulatedGrabberKnobs knobs;
        knobs.sensorWidth = 64;
        knobs.sensorHeight = 48;
        knobs.bits = bits;
        knobs.colour = colour;
        knobs.frameMilliseconds = 2;
        return knobs;
    }
    static void Configure(CSimulatedFrameGrabber& grabber) {
        // A failed assertion leaves only this helper and not the test that called it.
        ASSERT_TRUE(grabber.Open("Test pattern camera A"));
        // The sizes go in before the offsets, whose range depends on them: (64 - 32) / 2 = 16 to
        // either side and (48 - 16) / 2 = 16 up and down, while the full sensor would leave no
        // room to move.
        grabber.SetSizeX(32);
        grabber.SetSizeY(16);
        grabber.SetOffsetX(3);
        grabber.SetOffsetY(-2);
        grabber.SetBinningX(2);
        grabber.SetBinningY(1);
    }
    // The left sensor column of the region: 16 + 3 = 19. The top row below is 16 - 2 = 14.
    static constexpr std::int32_t kLeft = (64 - 32) / 2 + 3;
    static constexpr std::int32_t kTop = (48 - 16) / 2 - 2;

    // A run to its end: its exit code, or -1 when it did not end.
    static std::int64_t RunToEnd(CCameraFrameTransfer& transfer) {
        // The run has to end by itself within the deadline. `Stop` then just fetches the exit
        // code, so it cannot hide a run that hangs.
        if (!transfer.WaitUntilEnded(kWaitDeadlineMs))
            return -1;
        return transfer.Stop(kWaitDeadlineMs);
    }
    static std::uint32_t Pixel(CImageContainer& image, std::int32_t channel, std::int32_t x,
                               std::int32_t y) {
        // Stays in place when the read fails. No 8-bit or 12-bit sample can have this value, so a
        // failed read never passes for a pixel.
        std::uint32_t value = 0xFFFFFFFF;
        (void)image.GetPixelValue(value, channel, 0, 0, y, x);
        return value;
    }
    // Whether the image equals frame `frame` of the pattern in every camera band.
    static bool HoldsFrame(CImageContainer& image, std::uint32_t frame, std::int32_t bits,
                           bool colour) {
        for (std::int32_t band = 0; band < (colour ? 3 : 1); ++band) {
            // Camera bands are looked up by their slot, because their channel numbers depend on
            // what the image held before.
            const std::int32_t channel =
                image.GetDerivedChannel(colour ? CameraSlot::kRed + band : CameraSlot::kTv);
            // Binning is 2 x 1, so one image pixel stands for two sensor columns and one row.
            // Pixel (5, 3) is compared with the pattern at column 19 + 10 = 29 and row 14 + 3 =
            // 17.
            for (std::int32_t y = 0; y < 16; ++y)
                for (std::int32_t x = 0; x < 16; ++x)
                    if (Pixel(image, channel, x, y) !=
                        CSimulatedFrameGrabber::PatternValue(frame, kLeft + 2 * x, kTop + y, band,
                                                             bits))
                        return false;
        }
        return true;
    }
    static CImageContainer* ImageOf(std::uint32_t channels, std::int32_t type = SampleType::k8Bit) {
        auto* image = new CImageContainer;
        // Zero channels leave the image unallocated, and the transfer has to lay it out itself.
        // Otherwise it gets the 16 x 16 of the configured frame, so its size already fits.
        if (channels > 0) {
            const std::vector<std::int32_t> types(channels, type);
            EXPECT_TRUE(image->Allocate(channels, 1, 1, 16, 16, types, AllocationKind::kCommitted,
                                        nullptr));
        }
        return image;
    }

    testing::RegisteredFakeHost app;
    CCameraFrameTransfer::Optics optics{40.0, 0.5};
};

TEST_F(CameraFrameTransferTest, BinningAboveTheRegionIsRefusedAndStartsNothing) {
    SimulatedGrabberKnobs knobs = Knobs();
    knobs.sensorWidth = 1024;
    knobs.sensorHeight = 1024;
    Held grabber(new CSimulatedFrameGrabber(knobs));
    ASSERT_TRUE(grabber->Open(nullptr));
    // Two columns binned by 4 give 2 / 4 = 0 pixels, while 1024 / 4 = 256 lines would be fine: one
    // axis that is too small is enough to refuse the start.
    grabber->SetSizeX(2);
    grabber->SetSizeY(1024);
    grabber->SetBinningX(4);
    grabber->SetBinningY(4);
    Held image(ImageOf(0));
    Held transfer(new CCameraFrameTransfer);
    EXPECT_FALSE(transfer->StartSingle(image.p, grabber.p, optics));
    EXPECT_TRUE(transfer->IsFinished());
    EXPECT_FALSE(transfer->IsRunning());
    EXPECT_EQ(image->GetDimensions().channels, 0u);
    // The refused start keeps no reference to the grabber, and the image above is still without
    // channels.
    EXPECT_EQ(grabber->GetReferenceCount(), 1);
    ASSERT_FALSE(app.host.texts().empty());
    EXPECT_EQ(app.host.texts().back(), "Binning factor is too big!");
}

TEST_F(CameraFrameTransferTest, SingleFrameEqualsThePatternWithItsGeometry) {
    struct Case {
        std::int32_t bits;
        bool colour;
        std::int32_t type;
    };
    for (const Case c : {Case{8, false, SampleType::k8Bit}, Case{12, true, SampleType::k12Bit}}) {
        Held grabber(new CSimulatedFrameGrabber(Knobs(c.bits, c.colour)));
        Configure(*grabber.p);
        Held image(ImageOf(0));
        Held transfer(new CCameraFrameTransfer);
        ASSERT_TRUE(transfer->StartSingle(image.p, grabber.p, optics));
        // A single frame ends with exit code 1, in contrast to the 0 of a stopped live series or a
        // failed run.
        EXPECT_EQ(RunToEnd(*transfer.p), 1);
        const ImageDimensions d = image->GetDimensions();
        EXPECT_EQ(d.channels, c.colour ? 3u : 1u);
        EXPECT_EQ(d.samples, 16u);
        EXPECT_EQ(d.lines, 16u);
        EXPECT_EQ(d.GetSampleType(0), c.type);
        EXPECT_TRUE(HoldsFrame(*image.p, 0, c.bits, c.colour)) << c.bits;
        // Sample spacing: binning x pixel width / magnification, in µm; voxels in metres.
        EXPECT_DOUBLE_EQ(transfer->GetSampleSpacingMicrons(), 2 * 1e-6 / 40 * 1e6);
        EXPECT_DOUBLE_EQ(transfer->GetLineSpacingMicrons(), 1 * 1e-6 / 40 * 1e6);
        // The same spacing in metres: two sensor pixels of 1 µm at 40 times magnification make
        // 0.05 µm, or 5e-8 m. A line has no binning and comes to half of that.
        EXPECT_DOUBLE_EQ(image->GetVoxelSizeX(), 2 * 1e-6 / 40);
        EXPECT_DOUBLE_EQ(image->GetVoxelSizeY(), 1e-6 / 40);
        EXPECT_DOUBLE_EQ(image->GetVoxelSizeZ(), 0.5e-6);
        CSafeString name;
        ASSERT_TRUE(image->GetChannelColorTable()->GetChannelName(name, 0));
        EXPECT_STREQ(name.GetString(), c.colour ? "TV R" : "TV");
        // Red is the lowest byte of a colour value, so the first colour band is 0x0000FF. A mono
        // camera is shown in white.
        EXPECT_EQ(image->GetChannelColorTable()->GetChannelColor(0),
                  c.colour ? 0x0000FFu : 0xFFFFFFu);
        EXPECT_EQ(grabber->GetReferenceCount(), 1); // the run's reference went with it
    }
}

TEST_F(CameraFrameTransferTest, ColourBesideOtherChannelsKeepsThemAndASecondGrabKeepsColours) {
    Held grabber(new CSimulatedFrameGrabber(Knobs(8, true)));
    Configure(*grabber.p);
    Held image(ImageOf(2, SampleType::k12Bit));
    // 777 does not fit into 8 bits, so it survives only if the channel keeps both its content and
    // its 12-bit type while the 8-bit camera channels are added.
    ASSERT_TRUE(image->WriteLine(1, 0, 0, 0, 1, SampleType::k12Bit,
                                 std::array<std::uint16_t, 1>{777}.data()));
    {
        Held transfer(new CCameraFrameTransfer);
        ASSERT_TRUE(transfer->StartSingle(image.p, grabber.p, optics));
        EXPECT_EQ(RunToEnd(*transfer.p), 1);
    }
    ImageDimensions d = image->GetDimensions();
    // The two channels already there stay in front, and the three colour bands are appended as 2,
    // 3 and 4.
    ASSERT_EQ(d.channels, 5u);
    EXPECT_EQ(d.GetSampleType(1), SampleType::k12Bit);
    EXPECT_EQ(d.GetSampleType(2), SampleType::k8Bit);
    EXPECT_EQ(Pixel(*image.p, 1, 0, 0), 777u);
    CChannelColorTable* colours = image->GetChannelColorTable();
    CSafeString name;
    for (const auto& [channel, text, colour] :
         {std::tuple{2, "TV R", 0x0000FFu}, {3, "TV G", 0x00FF00u}, {4, "TV B", 0xFF0000u}}) {
        ASSERT_TRUE(colours->GetChannelName(name, channel));
        EXPECT_STREQ(name.GetString(), text);
        EXPECT_EQ(colours->GetChannelColor(channel), colour);
    }
    // Stands for a colour picked by the user. The second grab finds the camera channels in place,
    // so its plan changes nothing and the picked colour has to survive.
    ASSERT_TRUE(colours->SetChannelColor(3, 0x123456));
    {
        Held transfer(new CCameraFrameTransfer);
        ASSERT_TRUE(transfer->StartSingle(image.p, grabber.p, optics));
        EXPECT_EQ(RunToEnd(*transfer.p), 1);
        EXPECT_FALSE(transfer->GetChannelPlan().changed);
    }
    d = image->GetDimensions();
    EXPECT_EQ(d.channels, 5u);
    EXPECT_EQ(colours->GetChannelColor(3), 0x123456u);
    EXPECT_TRUE(HoldsFrame(*image.p, 1, 8, true)); // the grabber's second frame
}

// One more channel beside the seven is accepted, three more are not. The check needs no open
// grabber, so it can be made before a run is started.
TEST_F(CameraFrameTransferTest, SevenChannelsCannotTakeAColourFrame) {
    Held grabber(new CSimulatedFrameGrabber(Knobs(8, true)));
    Held image(ImageOf(7));
    EXPECT_FALSE(CCameraFrameTransfer::IsUsableForCamera(*image.p, *grabber.p));
    Held mono(new CSimulatedFrameGrabber(Knobs(8, false)));
    EXPECT_TRUE(CCameraFrameTransfer::IsUsableForCamera(*image.p, *mono.p));
}

TEST_F(CameraFrameTransferTest, LiveFramesArriveOneBehindTheGrabAndStopLeavesAnOwnCopy) {
    Held grabber(new CountingGrabber(Knobs()));
    Configure(*grabber.p);
    Held image(ImageOf(0));
    Held transfer(new CCameraFrameTransfer);
    // The listener appends on the transfer thread while the test owns the list, so both sides take
    // this lock.
    std::mutex lock;
    std::vector<std::pair<std::int32_t, std::uint32_t>> shown; // frame count, pixel (0, 0)
    transfer->SetFrameListener([&](std::int32_t frames) {
        // Read inside the listener, while the frame being announced is still the one in the image.
        const std::uint32_t pixel = Pixel(*image.p, 0, 0, 0);
        std::lock_guard guard(lock);
        shown.emplace_back(frames, pixel);
    });
    ASSERT_TRUE(transfer->StartContinuous(image.p, grabber.p, optics));
    // Meanwhile the window reads the image and the user moves the sliders.
    std::uint32_t drawn = 0;
    ASSERT_TRUE(platform::testing::WaitUntil([&] { return transfer->GetFrameCount() >= 5; },
                                             [&] {
                                                 drawn += Pixel(*image.p, 0, 1, 1) & 1u;
                                                 // Contrast moves between 0 and 0.75 and exposure is
                                                 // set during the series. Neither may alter the
                                                 // samples, since every frame is compared with the
                                                 // plain pattern afterwards.
                                                 grabber->SetContrast(0.25 * (drawn & 3u));
                                                 grabber->SetExposureTime(0.01);
                                                 std::this_thread::yield();
                                             }));
    const auto asked = std::chrono::steady_clock::now();
    // This merely asks for the stop; the thread ends on its own and is waited for next.
    ASSERT_TRUE(transfer->RequestStop());
    ASSERT_TRUE(transfer->WaitUntilEnded(kWaitDeadlineMs));
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(5));
    EXPECT_EQ(transfer->Stop(kWaitDeadlineMs), 0u); // a live series ends by a stop: FALSE
    EXPECT_TRUE(transfer->IsFinished());

    // The first frame is delivered after the second grab has started, so the copy runs while the
    // camera already fills the next buffer.
    EXPECT_EQ(grabber->grabsAtFirstCopy.load(), 2);
    std::lock_guard guard(lock);
    ASSERT_GE(shown.size(), 5u);
    // Entry i must carry the count i + 1 and the pattern of frame i, so a frame that was lost,
    // repeated or swapped would show here.
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].first, static_cast<std::int32_t>(i) + 1);
        EXPECT_EQ(shown[i].second, CSimulatedFrameGrabber::PatternValue(
                                       static_cast<std::uint32_t>(i), kLeft, kTop, 0, 8));
    }
    // During the series the image's lines may point straight into the grabber's buffers. After the
    // stop none may, or closing the grabber would leave them dangling.
    for (const auto& [begin, end] : grabber->BufferRanges())
        EXPECT_FALSE(CLineTableRedirection::HasLineInside(*image.p, begin, end));
    // The image keeps the last frame that was announced: with n frames shown this is frame n - 1.
    EXPECT_TRUE(HoldsFrame(*image.p, static_cast<std::uint32_t>(shown.size() - 1), 8, false));
    // The grabber's buffers may go now without the image noticing.
    grabber->Close();
    EXPECT_TRUE(HoldsFrame(*image.p, static_cast<std::uint32_t>(shown.size() - 1), 8, false));
}

// The camera window moves the region while a series runs: each frame is taken whole at one
// offset, and the frames after the change at the new one.
TEST_F(CameraFrameTransferTest, AnOffsetSetDuringALiveSeriesMovesTheLaterFramesWhole) {
    Held grabber(new CountingGrabber(Knobs()));
    Configure(*grabber.p);
    Held image(ImageOf(0));
    Held transfer(new CCameraFrameTransfer);
    // Column 29, ten to the right of the first position. The region still fits the sensor, as its
    // last sampled column is 29 + 2 x 15 = 59 of 64.
    constexpr std::int32_t kMoved = kLeft + 10;
    std::mutex lock;
    std::vector<std::int32_t> lefts; // per frame shown: the left edge it was taken at, -1 torn
    transfer->SetFrameListener([&](std::int32_t frames) {
        // The listener counts frames from 1, the pattern from 0.
        const auto frame = static_cast<std::uint32_t>(frames - 1);
        std::int32_t left = -1;
        // The whole frame is compared with the pattern at both positions. Rows from different
        // positions match neither, and `left` stays -1.
        for (const std::int32_t candidate : {kLeft, kMoved}) {
            bool whole = true;
            for (std::int32_t y = 0; y < 16 && whole; ++y)
                for (std::int32_t x = 0; x < 16 && whole; ++x)
                    whole = Pixel(*image.p, 0, x, y) ==
                            CSimulatedFrameGrabber::PatternValue(frame, candidate + 2 * x, kTop + y,
                                                                 0, 8);
            if (whole)
                left = candidate;
        }
        std::lock_guard guard(lock);
        lefts.push_back(left);
    });
    ASSERT_TRUE(transfer->StartContinuous(image.p, grabber.p, optics));
    ASSERT_TRUE(platform::testing::WaitUntil([&] { return transfer->GetFrameCount() >= 3; }));
    grabber->SetOffsetX(3 + 10);
    // Taken after the change. Frames grabbed earlier can still arrive at the old offset, so the
    // test waits for four more before it stops.
    const std::int32_t atChange = transfer->GetFrameCount();
    ASSERT_TRUE(
        platform::testing::WaitUntil([&] { return transfer->GetFrameCount() >= atChange + 4; }));
    ASSERT_TRUE(transfer->RequestStop());
    ASSERT_TRUE(transfer->WaitUntilEnded(kWaitDeadlineMs));
    (void)transfer->Stop(kWaitDeadlineMs);

    std::lock_guard guard(lock);
    // At least three frames came before the change and four more after it was noted.
    ASSERT_GE(lefts.size(), 7u);
    EXPECT_EQ(lefts.front(), kLeft);
    EXPECT_EQ(lefts.back(), kMoved);
    // Splits the list at the first moved frame. Everything before must be old and everything from
    // there on new; a torn frame, marked -1, fails whichever half it falls into.
    const auto moved = std::find(lefts.begin(), lefts.end(), kMoved);
    EXPECT_TRUE(std::all_of(lefts.begin(), moved, [](std::int32_t l) { return l == kLeft; }));
    EXPECT_TRUE(std::all_of(moved, lefts.end(), [](std::int32_t l) { return l == kMoved; }))
        << "no frame torn or taken back at the old offset";
}

TEST_F(CameraFrameTransferTest, ImageLetGoDuringALiveSeriesEndsCleanly) {
    Held grabber(new CSimulatedFrameGrabber(Knobs()));
    Configure(*grabber.p);
    Held image(ImageOf(0));
    Held transfer(new CCameraFrameTransfer);
    ASSERT_TRUE(transfer->StartContinuous(image.p, grabber.p, optics));
    ASSERT_TRUE(platform::testing::WaitUntil([&] { return transfer->GetFrameCount() >= 2; }));
    image.Drop(); // the document closes: the transfer's reference keeps the image
    ASSERT_TRUE(transfer->RequestStop());
    ASSERT_TRUE(transfer->WaitUntilEnded(kWaitDeadlineMs));
    // The reference to the grabber is given back when the run ends, although the transfer object
    // itself still exists.
    EXPECT_EQ(grabber->GetReferenceCount(), 1);
    // The order matters: the transfer holds the last reference to the image, so it goes before the
    // grabber whose buffers the image's lines could point into.
    transfer.Drop();
    grabber.Drop(); // closes the buffers: nothing may point into them
}

TEST_F(CameraFrameTransferTest, GrabberFailuresEndTheRunWithFalse) {
    struct Case {
        const char* what;
        bool failPrepare;
        // Counted from zero, with -1 for no failure: 0 fails the first grab and 3 the fourth, when
        // a live series is already under way.
        std::int32_t failGrabAt;
        bool live;
        const char* text;
    };
    for (const Case c :
         {Case{"prepare", true, -1, false, "Can not allocate the requested grab memory."},
          Case{"first grab", false, 0, false, "The camera grab could not be started."},
          Case{"a later live grab", false, 3, true, "The camera grab could not be started."}}) {
        SimulatedGrabberKnobs knobs = Knobs();
        knobs.failPrepare = c.failPrepare;
        knobs.failGrabAt = c.failGrabAt;
        Held grabber(new CSimulatedFrameGrabber(knobs));
        Configure(*grabber.p);
        Held image(ImageOf(0));
        Held transfer(new CCameraFrameTransfer);
        // The start succeeds in all three cases, because preparing and grabbing happen on the
        // transfer thread. The failure shows later, as exit code 0 and an error text.
        ASSERT_TRUE(c.live ? transfer->StartContinuous(image.p, grabber.p, optics)
                           : transfer->StartSingle(image.p, grabber.p, optics));
        EXPECT_EQ(RunToEnd(*transfer.p), 0) << c.what;
        // The error text comes through the application's queue, so the queue has to be run until
        // it appears. Only its beginning is compared.
        ASSERT_TRUE(app.host.queue.runUntil(
            [&] {
                for (const std::string& text : app.host.texts())
                    if (text.starts_with(c.text))
                        return true;
                return false;
            },
            kWaitDeadlineMs))
            << c.what;
        // A run that fails must also leave the image without lines in the grabber's buffers, just
        // as a regular stop does.
        for (const auto& [begin, end] : grabber->BufferRanges())
            EXPECT_FALSE(CLineTableRedirection::HasLineInside(*image.p, begin, end)) << c.what;
    }
}

} // namespace
} // namespace ostra
