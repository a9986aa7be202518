// The cooled camera's grab thread against the fake camera library: a single image into a new
// document with its geometry, pixel size, title and progress; a focus series; a grab refused
// while one runs; stops that cancel the camera; and a document closing under a running series
// (run under the address sanitizer: the camera must not write into a freed image).
#include <data-server/acquisition/ole_recording.h>
#include <data-server/display/channel_color_table.h>
#include <data-server/image-operations/camera/camera_feedback.h>
#include <data-server/image-operations/camera/cooled_camera_grab_thread.h>
#include <data-server/image-operations/camera/cooled_camera_library.h>
#include <data-server/image-operations/camera/cooled_camera_parameters.h>
#include <data-server/image-operations/camera/tests/camera_folder_fixture.h>
#include <data-server/image-operations/camera/tests/fake_cooled_camera.h>
#include <data-server/recording/document_session.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/image_dimensions.h>
#include <data-server/recording/recording_document.h>

#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <vector>

namespace ostra::testing {
namespace {

using platform::testing::WaitUntil;

// The fixture uses this one path twice, for the control that sets knobs and reads the log and for
// the library under test, so both address the same fake.
const std::filesystem::path kFake = std::filesystem::path(KYR_TEST_FAKES_DIR) /
                                    platform::SharedLibrary::fileNameFor("cooledcamera");

// A session of windowless documents, each held once by the session.
class FakeGrabSession final : public ICooledCameraGrabSession, public IDocumentSession {
public:
    // IDocumentSession: what showing a window asks of the session.
    bool ConfirmBeforeClose() const override { return false; }
    std::int32_t HostingMode() const override { return 0; }
    bool SaveImageAndParametersToDatabase(CRecordingDocument&, bool) override { return false; }
    void ActivateDocument(CRecordingDocument&) override {}
    bool MayReuseParameters() override { return false; }
    bool CheckReuseOf(COleRecording&) override { return false; }
    bool ReuseParameters(COleRecording&) override { return false; }

    // Close takes the document out of the vector, so the loop ends, and taking the last one each
    // time keeps no iterator across the erase.
    ~FakeGrabSession() override {
        while (!documents.empty())
            Close(*documents.back());
    }
    // Compares addresses, so a document made outside NewRecordingDocument is not the session's,
    // however alike it is.
    bool IsSessionDocument(CRecordingDocument& document) override {
        return std::find(documents.begin(), documents.end(), &document) != documents.end();
    }
    // Hands out a document with two references: the one from its construction belongs to the
    // session and is given up in Close, the added one belongs to the caller. The session is set
    // before the document is listed.
    CRecordingDocument* NewRecordingDocument() override {
        auto* document = new CRecordingDocument();
        document->SetSession(this);
        document->AddRef(); // the caller's
        documents.push_back(document);
        return document;
    }
    void DiscardDocument(CRecordingDocument& document) override { Close(document); }
    double GetObjectiveMagnification() override { return magnification; }
    // Gives the current number and then advances: starting from 7, the title gets 7 and the next
    // grab would get 8.
    std::int32_t TakeCameraTitleNumber() override { return titleNumber++; }
    // The lambda holds its own share of the counter, so it may still be called after the session
    // is gone.
    std::function<void()> AcquisitionStoppedNotifier() override {
        return [count = stopped] { ++*count; };
    }
    // As a document closes: its operations stopped, its windows gone, the session's reference.
    void Close(CRecordingDocument& document) {
        // The document must be one of the session's, because erasing end() is undefined. From here
        // on IsSessionDocument denies it, so no new grab takes it as its target while it closes.
        documents.erase(std::find(documents.begin(), documents.end(), &document));
        // Must come before the reference is dropped: a running grab still writes into the image,
        // which may go with the last Release.
        document.FinishPendingOperations();
        document.CloseWindows();
        (void)document.Release();
    }

    std::vector<CRecordingDocument*> documents;
    double magnification = 1.0;
    std::int32_t titleNumber = 0;
    std::shared_ptr<std::atomic<int>> stopped = std::make_shared<std::atomic<int>>(0);
};

class Beeps final : public ICameraFeedback {
public:
    void Beep() override { ++beeps; }
    void BeginWait() override {}
    void EndWait() override {}
    // Atomic, so a beep may come from any thread while the test reads the count.
    std::atomic<int> beeps{0};
};

// Runs each grab with the real thread and library wrapper against the fake camera. Every thread
// made is kept in grabs until TearDown, so tests may fail or return early without leaving one
// running.
class CooledCameraGrabTest : public CameraFolderTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(fake.IsOpen());
        fake.Reset();
        ASSERT_TRUE(library->Load(kFake.c_str()));
        SetCameraFeedback(&beeps);
        parameters.BinningFactor = 2; // 1317 x 1035 -> 658 x 517
    }
    // Every thread is stopped before the library is unloaded, as a thread still calling into it
    // would run code no longer mapped. Stopping a thread that has already finished is part of the
    // normal path.
    void TearDown() override {
        for (CCooledCameraGrabThread* grab : grabs) {
            (void)grab->Stop(CWorkerThread::kDefaultStopTimeoutMs);
            (void)grab->Release();
        }
        // The feedback pointer refers to a member that is destroyed before the session closes its
        // documents, so it is cleared here first.
        SetCameraFeedback(nullptr);
        library->Unload();
    }
    // A new grab thread started into `target` (null: a new document); the document, or null.
    CRecordingDocument* Grab(bool continuous, CRecordingDocument* active = nullptr) {
        auto* grab = new CCooledCameraGrabThread;
        // Listed before Start, so that a refused thread is released in TearDown too and Last() can
        // inspect it.
        grabs.push_back(grab);
        CRecordingDocument* target = nullptr;
        if (!grab->Start(&session, target, active, library, &parameters, continuous))
            return nullptr;
        return target;
    }
    // Needs at least one earlier Grab, and means the newest thread even if its start was refused.
    // The vector holds pointers, so a reference taken here stays valid when more threads are
    // added.
    CCooledCameraGrabThread& Last() { return *grabs.back(); }
    bool Ended(CCooledCameraGrabThread& grab) {
        return WaitUntil([&] { return grab.IsFinished(); });
    }
    // GetPixelValue takes the line before the sample, the reverse of this helper's x, y order.
    static std::uint32_t Sample(CRecordingDocument& document, std::int32_t x, std::int32_t y) {
        // No 12-bit sample can exceed 4095, so this start value shows up as a mismatch if the read
        // fails and leaves it alone.
        std::uint32_t value = 0xFFFFFFFF;
        (void)document.GetImageContainer()->GetPixelValue(value, 0, 0, 0, y, x);
        return value;
    }
    // Checks the full width of a frame binned by 2, so the image must be 658 samples wide.
    static bool LineHoldsPattern(CRecordingDocument& document, std::int32_t y) {
        for (std::int32_t x = 0; x < 658; ++x)
            if (Sample(document, x, y) != FakeCooledCameraPattern(0, x, y))
                return false;
        return true;
    }

    FakeCooledCameraControl fake{kFake};
    std::shared_ptr<CCooledCameraLibrary> library = std::make_shared<CCooledCameraLibrary>();
    CCooledCameraParameters parameters;
    FakeGrabSession session;
    Beeps beeps;
    // Each pointer carries the reference from its construction, which TearDown releases.
    std::vector<CCooledCameraGrabThread*> grabs;
};

TEST_F(CooledCameraGrabTest, GrabNewFillsANewDocumentWithTheBinnedFrame) {
    parameters.PixelSize = 6.8;
    parameters.AdaptorMagnification = 0.5;
    session.magnification = 4.0;
    session.titleNumber = 7;
    // A long frame leaves time for the polling below to catch the progress between 0 and 1.
    fake.SetKnob("FrameMilliseconds", 700);
    CRecordingDocument* document = Grab(false);
    ASSERT_NE(document, nullptr) << (Texts().empty() ? "" : Texts().back());
    EXPECT_EQ(document->GetTitle(), "Unnamed7 *");
    EXPECT_EQ(session.titleNumber, 8);

    // The progress follows the camera's pixel counter while the image arrives.
    std::vector<double> seen;
    // Progress is sampled on every poll, before the finished check. The last sample may therefore
    // predate the end, which is why the value 1.0 is read afresh afterwards.
    ASSERT_TRUE(WaitUntil([&] {
        seen.push_back(Last().GetProgress());
        return Last().IsFinished();
    }));
    // Progress may stand still between two polls but must not fall back.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](double p) { return p > 0 && p < 1; }))
        << "no partial progress seen";
    EXPECT_DOUBLE_EQ(Last().GetProgress(), 1.0);

    const ImageDimensions shape = document->GetImageContainer()->GetDimensions();
    EXPECT_EQ(shape.channels, 1u);
    EXPECT_EQ(shape.samples, 658u);
    EXPECT_EQ(shape.lines, 517u);
    EXPECT_EQ(shape.GetSampleType(0), SampleType::k12Bit);
    // The first two lines, a middle one and the last of 517, so a wrong line stride or a cut-off
    // end shows.
    for (std::int32_t y : {0, 1, 258, 516})
        EXPECT_TRUE(LineHoldsPattern(*document, y)) << "line " << y;

    // 6.8 µm / 0.5 / 4 x 2 = 6.8 µm.
    COleRecording& recording = *document->GetAcquisitionParameters();
    using R = COleRecording;
    EXPECT_EQ(recording.Read(&R::m_samplesPerLine), 658);
    EXPECT_EQ(recording.Read(&R::m_linesPerPlane), 517);
    EXPECT_DOUBLE_EQ(recording.Read(&R::m_sampleSpacing), 6.8);
    EXPECT_DOUBLE_EQ(recording.Read(&R::m_zoomX), 2.0);
    EXPECT_EQ(recording.Read(&R::m_scanMode).View(), "TV");
    // The same spacing in two units: the recording holds 6.8 micrometres, the image 6.8e-6 metres.
    EXPECT_DOUBLE_EQ(document->GetImageContainer()->GetVoxelSizeX(), 6.8e-6);
    ASSERT_NE(document->GetImageContainer()->GetChannelColorTable(), nullptr);
    // The mask drops the top byte, leaving the three colour bytes to compare.
    EXPECT_EQ(document->GetImageContainer()->GetChannelColorTable()->GetChannelColor(0) & 0xFFFFFF,
              0xFFFFFFu)
        << "a new camera image is drawn white";
    EXPECT_EQ(*session.stopped, 1);

    const std::string log = fake.Log();
    for (const char* call :
         {"CamSetImageSizeX(658)", "CamSetImageSizeY(517)", "CamSetImageBinX(2)",
          "CamSetImageResolution(12)", "CamSetEnableImageWait(0)", "CamSnapSingleImage(@)"})
        EXPECT_EQ(fake.Count(call), 1u) << call << " in\n" << log;
    // A grab that runs to its end must not cancel the camera; only the stopped ones below do.
    EXPECT_EQ(fake.Count("CamCancelAcquiring()"), 0u);
    EXPECT_FALSE(document->GetImageContainer()->IsImageMemoryPinned());
}

TEST_F(CooledCameraGrabTest, FocusCountsImagesUntilStoppedAndASecondGrabOnlyBeeps) {
    fake.SetKnob("FrameMilliseconds", 60);
    CRecordingDocument* document = Grab(true);
    ASSERT_NE(document, nullptr);
    // Kept by reference because the refused grab further down adds a thread, after which Last()
    // means that one.
    CCooledCameraGrabThread& focus = Last();
    ASSERT_TRUE(WaitUntil([&] { return focus.GetImagesDone() >= 3; }));
    EXPECT_FALSE(focus.IsFinished());

    // While the series runs the image keeps its memory, and no second grab starts.
    CImageContainer& image = *document->GetImageContainer();
    const std::int32_t types[] = {SampleType::k8Bit};
    // The camera writes directly into the image memory, so moving or freeing it during the series
    // would leave the camera writing to memory the image no longer owns.
    EXPECT_FALSE(image.Reshape(1, 10, 10, types));
    EXPECT_FALSE(image.Allocate(1, 1, 1, 10, 10, types, AllocationKind::kCommitted, nullptr));
    const std::size_t before = session.documents.size();
    EXPECT_EQ(Grab(false), nullptr);
    EXPECT_EQ(beeps.beeps, 1);
    EXPECT_EQ(session.documents.size(), before) << "no document made for a refused grab";
    EXPECT_TRUE(Last().IsFinished()) << "the refused thread is marked done";

    (void)focus.Stop(CWorkerThread::kDefaultStopTimeoutMs);
    // The checks that follow hold only once the thread has ended, as the cancel, the end of the
    // series and the unpinning belong to its last steps.
    ASSERT_TRUE(Ended(focus));
    EXPECT_GE(focus.GetCounter(CCooledCameraGrabThread::kRedrawCounter), 3);
    EXPECT_EQ(fake.Count("CamSetEnableAcquireImage(1,@)"), 1u);
    EXPECT_EQ(fake.Count("CamCancelAcquiring()"), 1u);
    EXPECT_EQ(fake.Count("CamSetEnableAcquireImage(0,null)"), 1u);
    EXPECT_FALSE(fake.Writing());
    EXPECT_FALSE(image.IsImageMemoryPinned());
    // The same call that was refused during the series now succeeds, so the earlier refusal came
    // from the running grab and not from the shape.
    EXPECT_TRUE(image.Reshape(1, 10, 10, types)) << "free again after the series";
}

TEST_F(CooledCameraGrabTest, AStoppedSingleGrabCancelsAndLeavesThePartWritten) {
    fake.SetKnob("FrameMilliseconds", 4000);
    CRecordingDocument* document = Grab(false);
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return Last().GetProgress() > 0.05; }));
    (void)Last().Stop(CWorkerThread::kDefaultStopTimeoutMs);
    ASSERT_TRUE(Ended(Last()));
    EXPECT_EQ(fake.Count("CamCancelAcquiring()"), 1u);
    EXPECT_EQ(fake.Count("CamSetEnableAcquireImage(0,null)"), 0u) << "no series to end";
    EXPECT_TRUE(LineHoldsPattern(*document, 0));
    // The last sample of the 658 x 517 frame, still zero because the transfer was cut short.
    EXPECT_EQ(Sample(*document, 657, 516), 0u) << "the last line never came";
    EXPECT_LT(Last().GetProgress(), 1.0);
}

TEST_F(CooledCameraGrabTest, ClosingTheDocumentEndsARunningSeriesBeforeItsImageGoes) {
    fake.SetKnob("FrameMilliseconds", 40);
    CRecordingDocument* document = Grab(true);
    ASSERT_NE(document, nullptr);
    CCooledCameraGrabThread& focus = Last();
    ASSERT_TRUE(WaitUntil([&] { return focus.GetImagesDone() >= 1; }));
    // No Stop is called: closing alone has to end the series. The document pointer must not be
    // used after this, so the checks below ask only the thread and the fake.
    session.Close(*document); // the image goes with the document once the grab lets it go
    // Checked without waiting, since Close may return only when the thread is done.
    EXPECT_TRUE(focus.IsFinished());
    EXPECT_FALSE(fake.Writing()) << "the camera still writes after the close";
    EXPECT_EQ(fake.Count("CamCancelAcquiring()"), 1u);
    EXPECT_EQ(fake.Count("CamSetEnableAcquireImage(0,null)"), 1u);
}

TEST_F(CooledCameraGrabTest, AnUsableActiveDocumentTakesTheGrabAndOtherwiseANewOneIsMade) {
    fake.SetKnob("FrameMilliseconds", 20);
    CRecordingDocument* first = Grab(false);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(Ended(Last()));
    // Even an image kept on disk takes the camera's plane in committed memory in one block
    // (the camera writes it from its first sample on).
    first->GetImageContainer()->SetUseDisk(true);
    EXPECT_EQ(Grab(false, first), first) << "the camera's own document is usable";
    ASSERT_TRUE(Ended(Last()));
    // Reusing the document still takes a new title number: the first grab used 0, this one 1.
    EXPECT_EQ(first->GetTitle(), "Unnamed1 *");
    EXPECT_TRUE(LineHoldsPattern(*first, 516));

    // A document of another session is not used.
    auto* foreign = new CRecordingDocument();
    CRecordingDocument* made = Grab(false, foreign);
    EXPECT_NE(made, nullptr);
    EXPECT_NE(made, foreign);
    ASSERT_TRUE(Ended(Last()));
    foreign->CloseWindows();
    (void)foreign->Release();
}

TEST_F(CooledCameraGrabTest, ACameraThatRefusesToStartEndsTheGrabWithAReport) {
    fake.SetKnob("RefuseStart", 1);
    CRecordingDocument* document = Grab(false);
    ASSERT_NE(document, nullptr) << "the camera is asked only on the thread";
    ASSERT_TRUE(Ended(Last()));
    // The thread's report arrives through the application's queue, so a finished thread is not
    // enough: the queue has to run until the text appears.
    ASSERT_TRUE(m_app.host.queue.runUntil([&] { return !Texts().empty(); },
                                          platform::testing::kWaitDeadlineMs));
    EXPECT_EQ(Texts().back(), "Can not start the camera grab operation.");
    // The failed start must undo the pinning too, or the image could never be reshaped again.
    EXPECT_FALSE(document->GetImageContainer()->IsImageMemoryPinned());

    CRecordingDocument* target = nullptr;
    auto* refused = new CCooledCameraGrabThread;
    grabs.push_back(refused);
    // Null parameters are refused inside Start itself, so the message is there at once and the
    // queue need not run.
    EXPECT_FALSE(refused->Start(&session, target, nullptr, library, nullptr, false));
    EXPECT_EQ(Texts().back(), "Invalid parameter for camera grab");
}

} // namespace
} // namespace ostra::testing
