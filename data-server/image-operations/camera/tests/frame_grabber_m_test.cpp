// The video board's driver against its fake library: what reaches the board on opening and on
// every setting, the channel and gain rules, the digitizer kept or re-allocated, live delivery
// by row tables into the buffer set not being grabbed, the centred copy of a single frame, colour
// bands, and the container's own rows after the series and after Close.
#include <data-server/image-operations/camera/drivers/frame_grabber_m.h>

#include <data-server/image-operations/camera/line_table_redirection.h>
#include <data-server/image-operations/camera/tests/board_grabber_support.h>
#include <data-server/image-operations/camera/tests/fake_board_control.h>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

namespace ostra {
namespace {

using testing::BoardHeld;
using testing::CameraImage;
using testing::FakeBoardPattern;
using testing::Sample;

// The control and the driver load the same fake from here, so knobs and counters belong to the
// board the driver is using.
const std::filesystem::path kGrabberMFakes = KYR_TEST_FAKES_DIR;

class FrameGrabberMTest : public ::testing::Test {
protected:
    // Knobs, log and counters live in the fake library, so they are put back before each test.
    void SetUp() override {
        ASSERT_TRUE(board.IsOpen());
        board.Reset();
        grabber->SetLibraryFolder(kGrabberMFakes);
    }
    // Opens `camera` and forgets the calls of the opening.
    void OpenQuietly(const char* camera = "RS170") {
        ASSERT_TRUE(grabber->Open(camera));
        board.SetKnob("ClearLog", 0);
    }
    // True if at least one row of the container points into one of the set's address ranges. A set
    // without ranges gives false.
    bool RowsInside(CImageContainer& image, int set) {
        bool inside = false;
        for (const auto& [begin, end] : grabber->BufferSetRanges(set))
            inside = inside || CLineTableRedirection::HasLineInside(image, begin, end);
        return inside;
    }

    testing::FakeBoardControl board{kGrabberMFakes /
                                    platform::SharedLibrary::fileNameFor("grabberm")};
    // Declared after the control and so destroyed before it: the board's objects are freed while
    // the fake is still held open.
    BoardHeld<CFrameGrabberM> grabber{new CFrameGrabberM};
};

TEST_F(FrameGrabberMTest, OpeningConfiguresTheDigitizerAsListed) {
    // Set before opening, so the value has to be kept and sent with the opening. A binning of 2
    // goes out as the scale 1 / 2 = 0.5; the other axis stays at 1.
    grabber->SetBinningX(2);
    ASSERT_TRUE(grabber->Open("RS170"));
    EXPECT_EQ(grabber->GetSensorWidth(), 640); // 642 reported, rounded down to a multiple of 4
    EXPECT_EQ(grabber->GetSensorHeight(), 480);
    EXPECT_EQ(grabber->IsColour(), 0);
    // Each call is compared with its arguments as written in the log, and has to occur exactly
    // once.
    for (const char* call : {"MappAlloc 134217728 null", "MsysAlloc @ 0 0 null",
                             "MdigAlloc 2 0 M_RS170 0x10000000 null", "MdigChannel 10 0x20000000",
                             "MdigControl 4011 0.5", "MdigControl 4012 1", "MdigControl 4022 640",
                             "MdigControl 4023 480", "MdigControl 4024 0", "MdigControl 4025 0",
                             "MdigControl 4075 -9999", "MdigReference 4008 127",
                             "MdigReference 4009 127", "MdigControl 4242 -9997"})
        EXPECT_EQ(board.Count(call), 1u) << call;
    // CountCalls matches the beginning of a call, so this covers the reference at whatever value.
    EXPECT_EQ(board.CountCalls("MdigReference 4006"), 0u); // no hue for a monochrome camera
    EXPECT_EQ(board.CountCalls("MdigControl 4019"), 0u);   // the gain is automatic
}

TEST_F(FrameGrabberMTest, RegionSettersSendSizeAndCentredOffset) {
    OpenQuietly();
    grabber->SetSizeX(320);
    grabber->SetOffsetX(10);
    grabber->SetSizeY(100);
    grabber->SetOffsetY(-500); // clamped to -(480 - 100) / 2
    // Each setter of an axis sends size and offset together, so the width of 320 goes out twice:
    // once for the size and once for the offset.
    EXPECT_EQ(board.Count("MdigControl 4022 320"), 2u);
    // The board wants the left edge, not the offset from the centre: (640 - 320) / 2 = 160, then
    // 160 + 10 = 170.
    EXPECT_EQ(board.Count("MdigControl 4024 160"), 1u);
    EXPECT_EQ(board.Count("MdigControl 4024 170"), 1u);
    EXPECT_EQ(board.Count("MdigControl 4023 100"), 2u);
    EXPECT_EQ(board.Count("MdigControl 4025 0"), 1u);
    EXPECT_EQ(grabber->GetOffsetY(), -190);
}

TEST_F(FrameGrabberMTest, AdjustmentsReachTheBoardAsReferenceValues) {
    // Must be set before opening, where the driver learns whether the camera has colour; otherwise
    // hue and saturation would be refused.
    board.SetKnob("Bands", 3);
    OpenQuietly("PAL_YC");
    ASSERT_EQ(grabber->IsColour(), 1);
    struct Case {
        double value;
        const char* reference;
    } cases[] = {{0.0, "1"}, {0.5, "127"}, {1.0, "254"}, {1.7, "254"}, {-0.1, "1"}};
    for (const Case& c : cases) {
        // Several cases send the same value, so the log is emptied for each; otherwise the counts
        // of 1.0 and 1.7 would add up.
        board.SetKnob("ClearLog", 0);
        grabber->SetBrightness(c.value);
        grabber->SetContrast(c.value);
        EXPECT_TRUE(grabber->SetHue(c.value));
        EXPECT_TRUE(grabber->SetSaturation(c.value));
        for (const char* id : {"4006", "4007", "4008", "4009"})
            EXPECT_EQ(board.Count(std::string("MdigReference ") + id + " " + c.reference), 1u)
                << id << " at " << c.value;
    }
}

TEST_F(FrameGrabberMTest, HueNeedsADigitizerOfAColourCamera) {
    // The result tells whether the value reached the board. It is stored even when it did not, as
    // the next check shows.
    EXPECT_FALSE(grabber->SetHue(0.3)); // no digitizer yet
    EXPECT_DOUBLE_EQ(grabber->GetHue(), 0.3);
    OpenQuietly(); // monochrome
    EXPECT_FALSE(grabber->SetSaturation(0.2));
    // Neither refused setter sent anything.
    EXPECT_EQ(board.CountCalls("MdigReference"), 0u);
}

TEST_F(FrameGrabberMTest, AutomaticGainKeepsTheGainToItself) {
    OpenQuietly();
    // The gain is automatic after opening, so the value is only stored; sending it would interfere
    // with the automatic gain.
    grabber->SetInputGain(0.4);
    EXPECT_DOUBLE_EQ(grabber->GetInputGain(), 0.4);
    EXPECT_EQ(board.Log(), "");
    grabber->SetAutoInputGain(0);
    // The order matters: the automatic gain is switched off first, then the stored gain follows,
    // 0.4 x 255 = 102. The user's value takes effect without being set again.
    EXPECT_EQ(board.Log(), "MdigControl 4242 -9999\nMdigControl 4019 102\n");
    grabber->SetInputGain(1.0);
    EXPECT_EQ(board.Count("MdigControl 4019 255"), 1u);
}

TEST_F(FrameGrabberMTest, ChannelsAreCheckedAgainstTheDigitizer) {
    OpenQuietly();
    EXPECT_FALSE(grabber->SelectChannel("Channel 5"));
    EXPECT_FALSE(grabber->SelectChannel("Channel 0"));
    // The whole name has to match; a valid channel number followed by other text is refused.
    EXPECT_FALSE(grabber->SelectChannel("Channel 2x"));
    // Changed after opening and still obeyed: the digitizer's own channel count is looked up when
    // a channel is selected.
    board.SetKnob("Channels", 2);
    EXPECT_FALSE(grabber->SelectChannel("Channel 3"));
    // The refused names sent nothing; the channel call made by the opening was cleared from the
    // log.
    EXPECT_EQ(board.CountCalls("MdigChannel"), 0u);
    EXPECT_TRUE(grabber->SelectChannel("Channel 2"));
    // The value doubles with each channel: 0x20000000 for the first, 0x40000000 for the second.
    EXPECT_EQ(board.Count("MdigChannel 10 0x40000000"), 1u);
    EXPECT_TRUE(grabber->SelectChannel("Channel 2")); // unchanged: nothing sent
    EXPECT_EQ(board.CountCalls("MdigChannel"), 1u);
}

TEST_F(FrameGrabberMTest, AChannelChosenBeforeOpeningIsTheOneOpened) {
    // The limit of four channels holds without a digitizer too; whether the board has fewer can
    // only be checked once it is open.
    EXPECT_FALSE(grabber->SelectChannel("Channel 5"));
    EXPECT_TRUE(grabber->SelectChannel("Channel 4"));
    EXPECT_EQ(board.Log(), "");
    ASSERT_TRUE(grabber->Open("RS170"));
    // The value of the fourth channel needs 33 bits, so it must not pass through a 32-bit integer
    // on its way to the board.
    EXPECT_EQ(board.Count("MdigChannel 10 0x100000000"), 1u);
}

TEST_F(FrameGrabberMTest, OpeningAgainReallocatesWhileAChannelKeepsTheDigitizer) {
    ASSERT_TRUE(grabber->Open("CCIR"));
    ASSERT_TRUE(grabber->SelectChannel("Channel 3"));
    // Selecting a channel changes the digitizer in place. Only Open gives it up and allocates a
    // new one.
    EXPECT_EQ(board.CountCalls("MdigAlloc"), 1u);
    EXPECT_EQ(board.CountCalls("MdigFree"), 0u);
    ASSERT_TRUE(grabber->Open("CCIR"));
    EXPECT_EQ(board.CountCalls("MdigAlloc"), 2u);
    EXPECT_EQ(board.CountCalls("MdigFree"), 1u);
    // The old digitizer was freed, so one is alive and not two, although two were allocated.
    EXPECT_EQ(board.Counter("Digitizers"), 1);
    grabber->Close();
    EXPECT_EQ(board.Counter("Digitizers"), 0);
    EXPECT_EQ(board.Counter("Buffers"), 0);
}

TEST_F(FrameGrabberMTest, LiveRowsPointIntoTheSetNotBeingGrabbedAndAlternate) {
    OpenQuietly();
    BoardHeld<CImageContainer> image(CameraImage(640, 480));
    ASSERT_TRUE(grabber->PrepareAcquisition(image.p, true));
    ASSERT_TRUE(grabber->GrabNext(nullptr)); // frame 1 into set 0
    for (std::int64_t frame = 1; frame <= 4; ++frame) {
        // Delivers the frame the call before had started and sends the next grab into the other
        // set, so the set being shown is not written to.
        ASSERT_TRUE(grabber->GrabNext(nullptr)); // frame + 1 into the other set
        ASSERT_TRUE(grabber->CopyFrame(image.p, true));
        // Odd frames are in set 0 and even ones in set 1.
        const int shown = static_cast<int>((frame - 1) % 2);
        EXPECT_TRUE(RowsInside(*image.p, shown)) << frame;
        // A row left in the other set would show a picture that changes while it is being drawn.
        EXPECT_FALSE(RowsInside(*image.p, 1 - shown)) << frame;
        for (auto [x, y] : {std::pair{0, 0}, {639, 0}, {17, 333}, {639, 479}})
            EXPECT_EQ(Sample(*image.p, 0, x, y), FakeBoardPattern(frame, x, y)) << frame;
    }
    ASSERT_TRUE(grabber->EndAcquisition(nullptr, image.p, true));
    EXPECT_FALSE(RowsInside(*image.p, 0));
    EXPECT_FALSE(RowsInside(*image.p, 1));
    // Frame 4 was the last one shown. Its samples have to be copied into the container's own rows
    // before the buffers can be reused or freed.
    EXPECT_EQ(Sample(*image.p, 0, 17, 333), FakeBoardPattern(4, 17, 333)); // kept as its own
    // One for each grab started: the first call and the four of the loop.
    EXPECT_EQ(board.Count("MdigControl 4016 2"), 5u);
}

TEST_F(FrameGrabberMTest, CloseDuringASeriesPutsTheContainersRowsBack) {
    OpenQuietly();
    BoardHeld<CImageContainer> image(CameraImage(640, 480));
    ASSERT_TRUE(grabber->PrepareAcquisition(image.p, true));
    ASSERT_TRUE(grabber->GrabNext(nullptr));
    // Completes frame 1 in set 0, which is why the rows are expected there after the copy.
    ASSERT_TRUE(grabber->GrabNext(nullptr));
    ASSERT_TRUE(grabber->CopyFrame(image.p, true));
    ASSERT_TRUE(RowsInside(*image.p, 0));
    // Taken before Close, which frees these buffers. Afterwards the ranges serve only as addresses
    // to compare with and are never read through.
    const auto ranges = grabber->BufferSetRanges(0);
    // The series was not ended and Close is not given the container, so the driver itself has to
    // remember whose rows it redirected. Rows left behind would point into freed memory.
    grabber->Close();
    for (const auto& [begin, end] : ranges)
        EXPECT_FALSE(CLineTableRedirection::HasLineInside(*image.p, begin, end));
    EXPECT_EQ(board.Counter("Buffers"), 0);
}

// The window's settings arrive while the transfer thread runs the series.
TEST_F(FrameGrabberMTest, SettingsDuringASeriesReachTheBoardBetweenFrames) {
    OpenQuietly();
    BoardHeld<CImageContainer> image(CameraImage(640, 480));
    ASSERT_TRUE(grabber->PrepareAcquisition(image.p, true));
    // Written by the transfer thread; the results are gathered here and checked once that thread
    // has ended.
    std::atomic<bool> delivered{true};
    std::thread transfer([&] {
        // The first call only starts a frame, so there is nothing to copy in pass 0. The old value
        // of delivered comes last in the condition, so a failure is remembered but does not stop
        // the later grabs.
        for (int i = 0; i < 200; ++i)
            delivered = grabber->GrabNext(nullptr) &&
                        (i == 0 || grabber->CopyFrame(image.p, true)) && delivered;
        delivered = grabber->EndAcquisition(nullptr, image.p, true) && delivered;
    });
    for (int i = 0; i < 200; ++i) {
        // The region has the full width, so the range is 0 .. 0 and each of these values is
        // clamped to 0. The setter still sends it, which the count of 200 at the end relies on.
        grabber->SetOffsetX(i % 40 - 20);
        grabber->SetBrightness(i / 200.0);
        grabber->SetAutoInputGain(i % 2);
    }
    // The container's rows may be looked at only after the join; until then the transfer thread is
    // still changing them.
    transfer.join();
    EXPECT_TRUE(delivered);
    EXPECT_FALSE(RowsInside(*image.p, 0));
    EXPECT_FALSE(RowsInside(*image.p, 1));
    EXPECT_EQ(board.CountCalls("MdigControl 4024"), 200u);
}

// A single frame is copied centred: the middle of a larger frame, a smaller one in a zero border.
TEST_F(FrameGrabberMTest, SingleFrameIsCopiedCentred) {
    OpenQuietly(); // 640 x 480 frames
    // The shift is half the difference between frame and container, rounded toward zero: (640 -
    // 600) / 2 = 20, (640 - 660) / 2 = -10, (640 - 3) / 2 = 318. A container one line taller than
    // the frame gives -1 / 2 = 0, so its spare line is at the bottom.
    struct Case {
        std::uint32_t width, height;
        std::int32_t shiftX, shiftY; // frame position of container (0, 0)
    } cases[] = {{600, 460, 20, 10}, {660, 500, -10, -10}, {640, 480, 0, 0}, {3, 481, 318, 0}};
    // The fake numbers its frames from 1 and the pattern depends on the number, so it is counted
    // along with the grabs.
    std::int64_t frame = 0;
    for (const Case& c : cases) {
        BoardHeld<CImageContainer> image(CameraImage(c.width, c.height));
        ASSERT_TRUE(grabber->PrepareAcquisition(image.p, false));
        ASSERT_TRUE(grabber->GrabSingle(nullptr));
        ++frame;
        ASSERT_TRUE(grabber->CopyFrame(image.p, false));
        // A single frame is copied into the container's own rows; nothing points into the board's
        // buffer afterwards.
        EXPECT_FALSE(RowsInside(*image.p, 0));
        for (std::int32_t y = 0; y < static_cast<std::int32_t>(c.height); y += 7)
            for (std::int32_t x = 0; x < static_cast<std::int32_t>(c.width); x += 5) {
                const std::int32_t fx = x + c.shiftX, fy = y + c.shiftY;
                // A position outside the frame belongs to the border and has to be zero, not left
                // over from before.
                const bool inside = fx >= 0 && fx < 640 && fy >= 0 && fy < 480;
                ASSERT_EQ(Sample(*image.p, 0, x, y), inside ? FakeBoardPattern(frame, fx, fy) : 0u)
                    << c.width << " x " << c.height << " at " << x << ", " << y;
            }
    }
    // One for each of the four single grabs.
    EXPECT_EQ(board.Count("MdigControl 4016 1"), 4u);
}

TEST_F(FrameGrabberMTest, ColourCameraFillsTheThreeTvBands) {
    board.SetKnob("Bands", 3);
    board.SetKnob("Width", 64);
    board.SetKnob("Height", 32);
    OpenQuietly("NTSC");
    for (bool live : {false, true}) {
        BoardHeld<CImageContainer> image(CameraImage(64, 32, 3));
        ASSERT_TRUE(grabber->PrepareAcquisition(image.p, live));
        // The number of the next frame to be grabbed, read before the grab. In the live pass the
        // first GrabNext starts this frame and the second delivers it, while starting one more.
        const std::int64_t frame = board.Counter("Frames") + 1;
        if (live) {
            ASSERT_TRUE(grabber->GrabNext(nullptr));
            ASSERT_TRUE(grabber->GrabNext(nullptr));
        } else {
            ASSERT_TRUE(grabber->GrabSingle(nullptr));
        }
        ASSERT_TRUE(grabber->CopyFrame(image.p, live));
        // Only the live pass redirects rows into the buffers; the single one copies.
        EXPECT_EQ(RowsInside(*image.p, 0), live);
        // The pattern also depends on the band, so swapped or repeated bands are noticed.
        for (std::int32_t band = 0; band < 3; ++band)
            for (auto [x, y] : {std::pair{0, 0}, {63, 31}, {5, 9}})
                EXPECT_EQ(Sample(*image.p, band, x, y), FakeBoardPattern(frame, x, y, band))
                    << "band " << band << (live ? " live" : " single");
        ASSERT_TRUE(grabber->EndAcquisition(nullptr, image.p, live));
    }
    // Two over both passes together, as many as there are buffer sets, so the live pass uses again
    // what the single one had allocated.
    EXPECT_EQ(board.Count("MbufAllocColor 2 3 64 32 8 0x14080C"), 2u);
}

TEST_F(FrameGrabberMTest, FailedAllocationsFailQuietly) {
    board.SetKnob("FailDigitizer", 1);
    EXPECT_FALSE(grabber->Open("RS170"));
    // The same grabber opens once the fault is gone, so a failed opening leaves nothing in its
    // way.
    board.SetKnob("FailDigitizer", 0);
    OpenQuietly();
    board.SetKnob("FailBuffer", 1);
    BoardHeld<CImageContainer> image(CameraImage(640, 480));
    EXPECT_FALSE(grabber->PrepareAcquisition(image.p, true));
    // The failed preparation left no buffer to grab into, so the grab is refused as well.
    EXPECT_FALSE(grabber->GrabSingle(nullptr));
    // Nothing stays allocated after the failure.
    EXPECT_EQ(board.Counter("Buffers"), 0);
}

} // namespace
} // namespace ostra
