// The session's camera grabs with the simulated grabber: what is refused before a document is
// touched, the choice between the active document and a new one with its title, the frame and its
// parameters in the document, the colours a second grab keeps, and live series that end by
// StopGrab, by a new grab and by their document closing.
#include <data-server/module/tests/session_file_commands_fixture.h>

#include <data-server/acquisition/ole_recording.h>
#include <data-server/display/channel_color_table.h>
#include <data-server/image-operations/camera/camera_frame_transfer.h>
#include <data-server/image-operations/camera/line_table_redirection.h>
#include <data-server/image-operations/camera/simulated_frame_grabber.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/image_dimensions.h>
#include <data-server/session/scan_setup_binding.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>

namespace ostra {
namespace {

using platform::testing::kWaitDeadlineMs;

// Sensor 64 x 48, region 32 x 16 in its middle, binning 2 x 1: frames of 16 x 16.
constexpr std::int32_t kLeft = (64 - 32) / 2;
// Both offsets come to 16: (64 - 32) / 2 and (48 - 16) / 2. HoldsFrame adds them to get from image
// positions to sensor positions, so they must agree with the sizes set in Grabber.
constexpr std::int32_t kTop = (48 - 16) / 2;

// Gives each test a session root with templates and a scan setup, and one opened monochrome
// grabber. Tests that need colour make a second grabber and release it themselves.
class SessionCameraCommandsTest : public testing::SessionFileCommandsFixture {
protected:
    void SetUp() override {
        SessionFileCommandsFixture::SetUp();
        // The session's current recording settings, unbound.
        SessionServices services = COstraSessionRoot::Services();
        // Only this factory is replaced in the copied services; the others stay as the base
        // fixture left them. It has to be in place before the session root is made and asked for
        // its scan setup.
        services.makeScanSetup = [] { return std::make_unique<CScanSetupBinding>(); };
        COstraSessionRoot::SetServices(std::move(services));
        m_root = platform::makeCom<COstraSessionRoot>();
        ASSERT_TRUE(m_root->CreateTemplates(false));
        ASSERT_NE(m_root->EnsureScanSetup(), nullptr);
        grabber = Grabber(false);
    }
    // The order matters: a grab still running after a failed test is stopped before the grabber it
    // reads from is released, and the base fixture comes down last.
    void TearDown() override {
        (void)Commands().StopGrab();
        // Still null if an ASSERT in SetUp ended it early.
        if (grabber)
            (void)grabber->Release();
        SessionFileCommandsFixture::TearDown();
    }
    // The caller owns the returned reference and gives it back with Release. The open is checked
    // with EXPECT because a fatal ASSERT can only be used in a function that returns void.
    static CSimulatedFrameGrabber* Grabber(bool colour) {
        SimulatedGrabberKnobs knobs;
        knobs.sensorWidth = 64;
        knobs.sensorHeight = 48;
        knobs.colour = colour;
        knobs.frameMilliseconds = 2;
        auto* made = new CSimulatedFrameGrabber(knobs);
        EXPECT_TRUE(made->Open("Test pattern camera A"));
        made->SetSizeX(32);
        made->SetSizeY(16);
        made->SetBinningX(2);
        made->SetBinningY(1);
        return made;
    }
    // An active document of `channels` 8-bit channels of 16 x 16 (and `planes` planes).
    CRecordingDocument& ActiveDocument(std::int32_t channels, std::int32_t planes = 1) {
        // The new document is taken from the end of the list, so nothing else may add one in
        // between. It is then activated explicitly, since the grab commands choose by the active
        // document.
        EXPECT_NE(m_root->MakeNewImageDocument(16, 16, planes, 1, channels, SampleType::k8Bit, 0),
                  nullptr);
        CRecordingDocument& document = *Documents().back();
        // The cast is to a reference, so a set of another type throws instead of giving a null
        // pointer.
        dynamic_cast<CSessionRecordingSet&>(*m_root->GetSessionDocuments())
            .ActivateDocument(document);
        return document;
    }
    // The single grab into `document` has ended.
    bool Grabbed(CRecordingDocument* document) { return document && Finished(*document); }
    // Whether the camera channels of the document's image hold frame `frame` of the pattern.
    static bool HoldsFrame(CRecordingDocument& document, std::uint32_t frame, bool colour) {
        CImageContainer& image = *document.GetImageContainer();
        // A colour frame has three bands, found by adding 0, 1 and 2 to the red slot, so the red,
        // green and blue slots must be consecutive. A monochrome frame uses the single TV slot.
        for (std::int32_t band = 0; band < (colour ? 3 : 1); ++band) {
            const std::int32_t channel =
                image.GetDerivedChannel(colour ? CameraSlot::kRed + band : CameraSlot::kTv);
            for (std::int32_t y = 0; y < 16; ++y)
                for (std::int32_t x = 0; x < 16; ++x) {
                    // The result of the read is ignored. If the read leaves this value untouched,
                    // it cannot equal an 8-bit pattern value, and the frame counts as not
                    // matching.
                    std::uint32_t value = 0xFFFFFFFF;
                    (void)image.GetPixelValue(value, channel, 0, 0, y, x);
                    if (value != CSimulatedFrameGrabber::PatternValue(frame, kLeft + 2 * x,
                                                                      kTop + y, band, 8))
                        return false;
                }
        }
        return true;
    }
    // Drops a trailing " *", so "Unnamed0 *" and "Unnamed0" compare alike whether or not the
    // document is marked.
    static std::string TitleOf(const CRecordingDocument& document) {
        std::string title = document.GetTitle();
        if (title.ends_with(" *"))
            title.resize(title.size() - 2);
        return title;
    }

    // Holds one reference from the end of SetUp until TearDown.
    CSimulatedFrameGrabber* grabber = nullptr;
};

TEST_F(SessionCameraCommandsTest, RefusalsComeBeforeAnyDocumentIsMade) {
    // Binning 4 fits the 48 lines but not the 2 columns, so not even one binned sample per line is
    // left and the width alone causes the refusal.
    grabber->SetBinningY(4);
    grabber->SetSizeX(2);
    grabber->SetSizeY(1024); // the sensor's height is 48: the region is 2 x 48
    grabber->SetBinningX(4);
    EXPECT_EQ(Commands().GrabSingle(grabber), nullptr);
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back(), "Binning factor is too big!");
    EXPECT_EQ(Commands().GrabSingle(nullptr), nullptr);
    EXPECT_EQ(Messages().back(), "Invalid parameter for camera grab");
    // Checked after both refusals: neither may leave an empty document or a grab behind.
    EXPECT_TRUE(Documents().empty());
    EXPECT_EQ(Commands().RunningGrab(), nullptr);
}

TEST_F(SessionCameraCommandsTest, AFrameGoesIntoANewDocumentTitledByTheCameraCounter) {
    CRecordingDocument* first = Commands().GrabSingle(grabber);
    ASSERT_TRUE(Grabbed(first));
    EXPECT_EQ(TitleOf(*first), "Unnamed0");
    EXPECT_TRUE(first->IsModified());
    EXPECT_TRUE(HoldsFrame(*first, 0, false));
    EXPECT_EQ(first->GetWindowManager().GetCurrentWindowType(), 2) << "the XY window";

    COleRecording& recording = *first->GetAcquisitionParameters();
    using R = COleRecording;
    EXPECT_EQ(recording.Read(&R::m_scanMode).View(), "TV");
    EXPECT_EQ(recording.Read(&R::m_samplesPerLine), 16);
    EXPECT_EQ(recording.Read(&R::m_linesPerPlane), 16);
    EXPECT_EQ(recording.Read(&R::m_imagesNumberChannels), 1);
    EXPECT_EQ(recording.Read(&R::m_zoomX), 2.0) << "zoom is the binning";
    EXPECT_EQ(recording.Read(&R::m_zoomY), 1.0);
    // Without an objective the magnification is 1: binning x 1 µm pixels.
    EXPECT_DOUBLE_EQ(recording.Read(&R::m_sampleSpacing), 2.0);
    EXPECT_DOUBLE_EQ(recording.Read(&R::m_lineSpacing), 1.0);
    double x = 0, y = 0, z = 0;
    // The image holds its spacing in metres while the recording holds micrometres, so 2.0 there is
    // 2e-6 here.
    first->GetImageContainer()->GetVoxelSize(x, y, z);
    EXPECT_DOUBLE_EQ(x, 2e-6);
    EXPECT_DOUBLE_EQ(y, 1e-6);

    // The camera document is active and can take the next frame: it is titled anew.
    EXPECT_EQ(Commands().GrabSingle(grabber), first);
    // The second frame goes into the same document, so the title counter moves on while the number
    // of documents stays at one.
    ASSERT_TRUE(Grabbed(first));
    EXPECT_EQ(TitleOf(*first), "Unnamed1");
    EXPECT_EQ(Documents().size(), 1u);
}

TEST_F(SessionCameraCommandsTest, DocumentsThatCannotTakeTheFrameGiveWayToANewOne) {
    struct Case {
        const char* what;
        std::int32_t channels;
        std::int32_t planes;
        bool colour;
    };
    // The first case would need 7 + 3 = 10 channels; the second would put a single plane into a
    // stack of three. Two channels and three colour bands do fit, as the colour test below shows.
    const Case cases[] = {
        {"seven channels and three colour bands", 7, 1, true},
        {"a stack of planes", 1, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has its own camera, because colour is fixed when the grabber is made. A new
        // camera also starts its pattern at frame 0, which HoldsFrame expects below.
        CSimulatedFrameGrabber* camera = Grabber(c.colour);
        CRecordingDocument& active = ActiveDocument(c.channels, c.planes);
        CRecordingDocument* grabbed = Commands().GrabSingle(camera);
        ASSERT_TRUE(Grabbed(grabbed));
        EXPECT_NE(grabbed, &active);
        // The document passed over must not have been extended before the choice fell on a new
        // one.
        EXPECT_EQ(active.GetImageContainer()->GetDimensions().channels,
                  static_cast<std::uint32_t>(c.channels))
            << "left as it was";
        EXPECT_TRUE(HoldsFrame(*grabbed, 0, c.colour));
        (void)camera->Release();
    }
}

TEST_F(SessionCameraCommandsTest, AColourFrameJoinsTheActiveDocumentAndKeepsChosenColours) {
    CSimulatedFrameGrabber* camera = Grabber(true);
    CRecordingDocument& active = ActiveDocument(2);
    ASSERT_EQ(Commands().GrabSingle(camera), &active);
    ASSERT_TRUE(Grabbed(&active));
    CImageContainer& image = *active.GetImageContainer();
    // The two existing channels keep 0 and 1, and the camera adds red, green and blue as 2, 3 and
    // 4, which makes five.
    EXPECT_EQ(image.GetDimensions().channels, 5u);
    EXPECT_EQ(image.GetDerivedChannel(CameraSlot::kRed), 2);
    EXPECT_EQ(image.GetDerivedChannel(CameraSlot::kBlue), 4);
    CChannelColorTable& colours = *image.GetChannelColorTable();
    CSafeString name;
    ASSERT_TRUE(colours.GetChannelName(name, 3));
    EXPECT_EQ(name.View(), "TV G");
    EXPECT_TRUE(HoldsFrame(active, 0, true));

    ASSERT_TRUE(colours.SetChannelColor(3, 0x123456)); // the user's choice
    ASSERT_EQ(Commands().GrabSingle(camera), &active);
    ASSERT_TRUE(Grabbed(&active));
    // The second frame reuses the three camera channels; adding them again would give eight.
    // Channel 3, the green one, must keep the colour set above instead of getting its default
    // back.
    EXPECT_EQ(image.GetDimensions().channels, 5u);
    EXPECT_EQ(colours.GetChannelColor(3), 0x123456u);
    (void)camera->Release();
}

TEST_F(SessionCameraCommandsTest, ALiveSeriesRunsUntilStoppedAndLeavesItsLastFrame) {
    CRecordingDocument* document = Commands().GrabContinuous(grabber);
    ASSERT_NE(document, nullptr);
    // A borrowed pointer, used only while the series runs; after StopGrab the test looks at the
    // document and the grabber instead.
    CCameraFrameTransfer* grab = Commands().RunningGrab();
    ASSERT_NE(grab, nullptr);
    // Three frames show that the series goes on after its first one. Running the queue lets posted
    // work proceed during the wait.
    ASSERT_TRUE(
        m_app.host.queue.runUntil([&] { return grab->GetFrameCount() >= 3; }, kWaitDeadlineMs));
    EXPECT_TRUE(document->IsOperationRunning());

    // Stopping must come back within a bounded time; the limit is far above the 2 ms a frame
    // takes.
    const auto before = std::chrono::steady_clock::now();
    (void)Commands().StopGrab();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
    EXPECT_EQ(Commands().RunningGrab(), nullptr);
    ASSERT_TRUE(Finished(*document));
    // The image holds a copy of a frame of the series in its own lines.
    CImageContainer& image = *document->GetImageContainer();
    bool found = false;
    // Which frame came last depends on timing, so the first 1000 are tried, about two seconds of
    // frames at 2 ms each. A match needs all 256 pixels from one frame, so a picture mixed from
    // two different frames does not pass.
    for (std::uint32_t frame = 0; frame < 1000 && !found; ++frame)
        found = HoldsFrame(*document, frame, false);
    EXPECT_TRUE(found);
    // No line of the image may still point into the grabber's buffers, or the picture would depend
    // on memory that belongs to the camera and could go with it.
    for (const auto& [begin, end] : grabber->BufferRanges())
        EXPECT_FALSE(CLineTableRedirection::HasLineInside(image, begin, end));
}

TEST_F(SessionCameraCommandsTest, ANewGrabEndsTheLiveSeriesFirst) {
    CRecordingDocument* document = Commands().GrabContinuous(grabber);
    ASSERT_NE(document, nullptr);
    CCameraFrameTransfer* live = Commands().RunningGrab();
    // The extra reference keeps the old grab alive after the new one replaces it, so that its
    // state can still be read; the Release below balances it.
    live->AddRef();
    ASSERT_EQ(Commands().GrabSingle(grabber), document);
    // Checked before waiting for the new frame, so it shows that the series had ended by the time
    // GrabSingle returned.
    EXPECT_TRUE(live->IsFinished()) << "ended before the single grab began";
    (void)live->Release();
    ASSERT_TRUE(Grabbed(document));
    // The live series took number 0 and the single grab took 1, both in the same document.
    EXPECT_EQ(TitleOf(*document), "Unnamed1");
}

TEST_F(SessionCameraCommandsTest, ClosingTheDocumentEndsItsLiveSeries) {
    CRecordingDocument* document = Commands().GrabContinuous(grabber);
    ASSERT_NE(document, nullptr);
    CCameraFrameTransfer* grab = Commands().RunningGrab();
    ASSERT_TRUE(
        m_app.host.queue.runUntil([&] { return grab->GetFrameCount() >= 2; }, kWaitDeadlineMs));
    // The document is deleted in mid-series, so its pointer must not be used after this line.
    dynamic_cast<CSessionRecordingSet&>(*m_root->GetSessionDocuments()).DeleteDocument(*document);
    EXPECT_TRUE(grab->IsFinished());
    EXPECT_TRUE(Documents().empty());
    const auto before = std::chrono::steady_clock::now();
    (void)Commands().StopGrab();
    // With no series left to end, StopGrab has nothing to wait for and must return almost at once.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(500));
}

} // namespace
} // namespace ostra
