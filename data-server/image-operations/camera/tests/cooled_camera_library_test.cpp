// The cooled camera's library binding and set-up against the fake camera library: which files
// load, what a missing name or a refusing camera leaves, the guard around every call, and what
// the set-up sends.
#include <data-server/image-operations/camera/camera_feedback.h>
#include <data-server/image-operations/camera/camera_library_names.h>
#include <data-server/image-operations/camera/cooled_camera_library.h>
#include <data-server/image-operations/camera/cooled_camera_parameters.h>
#include <data-server/image-operations/camera/cooled_camera_setup.h>
#include <data-server/image-operations/camera/tests/camera_folder_fixture.h>
#include <data-server/image-operations/camera/tests/fake_cooled_camera.h>

#include <data-server/core/profile.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace ostra::testing {
namespace {

// Runs CCooledCameraLibrary and SetUpCooledCamera against a loadable fake and judges them by the
// log of calls the fake keeps. The fixture's control object and the library under test open the
// same file, so they share one fake camera: a test sets a knob, makes its calls and then reads the
// log. A copy of the fake placed in the program folder is a separate library with its own log and
// needs its own control object. Logs and knobs outlive a single test, so the fixture resets them
// before and after.
const std::filesystem::path kFakes = KYR_TEST_FAKES_DIR;

inline std::filesystem::path FakeFile(const char* base) {
    return kFakes / platform::SharedLibrary::fileNameFor(base);
}

// Counts the beeps and wait cursors the camera code gives.
class CountingFeedback final : public ICameraFeedback {
public:
    // Beeps only add up, while waits is a balance: it returns to 0 when each BeginWait was met by
    // an EndWait.
    void Beep() override { ++beeps; }
    void BeginWait() override { ++waits; }
    void EndWait() override { --waits; }
    int beeps = 0;
    int waits = 0;
};

class CooledCameraLibraryTest : public CameraFolderTest {
protected:
    void SetUp() override {
        // Reset calls through a function pointer looked up in the fake, so the fake must have
        // opened first.
        ASSERT_TRUE(fake.IsOpen());
        fake.Reset();
        SetCameraFeedback(&feedback);
    }
    void TearDown() override {
        // The feedback object is a member of the fixture, so its pointer is withdrawn before the
        // fixture is destroyed.
        SetCameraFeedback(nullptr);
        fake.Reset();
    }

    // Holds the fake open for the whole test, so its log can still be read after the library under
    // test has let go of it.
    FakeCooledCameraControl fake{FakeFile(CCooledCameraLibrary::kBaseName)};
    CountingFeedback feedback;
};

TEST_F(CooledCameraLibraryTest, ALibraryLoadsOnlyWhenWholeAndReady) {
    {
        // No file in the program folder nor on the search path: nothing loads.
        CCooledCameraLibrary library;
        EXPECT_FALSE(library.Load(nullptr));
        EXPECT_FALSE(library.IsLoaded());
        EXPECT_NE(library.GetLoadError().find("cooledcamera.so"), std::string::npos)
            << library.GetLoadError();
    }
    {
        // One name missing: not bound, the camera never called.
        const std::filesystem::path incomplete = FakeFile("cooledcamera_incomplete");
        FakeCooledCameraControl lacking(incomplete);
        ASSERT_TRUE(lacking.IsOpen());
        lacking.Reset();
        CCooledCameraLibrary library;
        EXPECT_FALSE(library.Load(incomplete.c_str()));
        EXPECT_FALSE(library.IsLoaded());
        EXPECT_NE(library.GetLoadError().find("CamCancelAcquiring"), std::string::npos)
            << library.GetLoadError();
        // The empty log shows that the names are looked up before CamInitCamera is called.
        EXPECT_EQ(lacking.Log(), "");
    }
    {
        // A camera that does not initialise leaves the library unloaded.
        fake.SetKnob("FailInit", 1);
        CCooledCameraLibrary library;
        EXPECT_FALSE(library.Load(FakeFile("cooledcamera").c_str()));
        EXPECT_FALSE(library.IsLoaded());
        // The camera was asked once and answered 0; the counter call below must then stop at the
        // guard, giving 0 without reaching the fake.
        EXPECT_EQ(fake.Count("CamInitCamera()"), 1u);
        EXPECT_EQ(library.CamGetImageCounter(), 0) << "no call once unloaded";
        EXPECT_EQ(fake.Count("CamGetImageCounter()"), 0u);
    }
}

TEST_F(CooledCameraLibraryTest, TheLibraryIsFoundInTheProgramFolderAndUnloadsOnce) {
    std::filesystem::copy_file(FakeFile("cooledcamera"), Program() / "cooledcamera.so");
    CCooledCameraLibrary library;
    // The folder given does not exist, so the load can succeed only by falling back to the copy in
    // the program folder.
    ASSERT_TRUE(library.Load("/no/such/folder/cooledcamera.so")) << library.GetLoadError();
    EXPECT_TRUE(library.IsLoaded());
    // The copy in the program folder is its own library: the test's fake has seen nothing.
    EXPECT_EQ(fake.Log(), "");
    // Opened after the load and not reset, because the log must still hold the CamInitCamera call
    // that the load made.
    FakeCooledCameraControl loaded(Program() / "cooledcamera.so");
    ASSERT_TRUE(loaded.IsOpen());
    EXPECT_EQ(loaded.Log(), "CamInitCamera()\n");
    library.Unload();
    // The second call must do nothing: CamExitCamera is expected once in the log, not twice.
    library.Unload();
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_EQ(loaded.Count("CamExitCamera()"), 1u);
    loaded.Reset();
}

TEST_F(CooledCameraLibraryTest, TheLibrarysFileNameIsASettingWithItsDefault) {
    std::filesystem::copy_file(FakeFile("cooledcamera"), Program() / "labcamera.so");
    const auto& setting = camera_library::kCooledCamera;
    struct Case {
        const char* stored;
        bool loads;
        const char* named; // the name the library was looked for by
    };
    // Only labcamera.so lies in the program folder. A stored name with a path in it, or an empty
    // one, is replaced by the default, whose file is not there, so the load fails and the error
    // names cooledcamera.so.
    for (const Case c : {Case{"labcamera", true, "labcamera"},
                         Case{"../program/labcamera", false, "cooledcamera.so"},
                         Case{"", false, "cooledcamera.so"}}) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(WriteProfileStringValue(kCameraLibrariesSection, setting.key, c.stored));
        EXPECT_EQ(CameraLibraryBaseName(setting), c.loads ? c.stored : setting.defaultBase);
        CCooledCameraLibrary library;
        EXPECT_EQ(library.Load(nullptr), c.loads) << library.GetLoadError();
        if (!c.loads) {
            EXPECT_NE(library.GetLoadError().find(c.named), std::string::npos)
                << library.GetLoadError();
        }
    }
    FakeCooledCameraControl loaded(Program() / "labcamera.so");
    loaded.Reset();
}

TEST_F(CooledCameraLibraryTest, AnExceptionFromTheLibraryIsSwallowedAndGivesZero) {
    CCooledCameraLibrary library;
    ASSERT_TRUE(library.Load(FakeFile("cooledcamera").c_str()));
    // The fake records a counter call before it throws, so the log can prove that the exception
    // came from inside the library.
    fake.SetKnob("ThrowFromCounters", 1);
    EXPECT_EQ(library.CamGetImageCounter(), 0);
    EXPECT_EQ(library.CamGetPixelCounter(), 0);
    EXPECT_EQ(fake.Count("CamGetImageCounter()"), 1u) << "the call was made";
    fake.SetKnob("ThrowFromCounters", 0);
    EXPECT_TRUE(library.IsLoaded()) << "the library stays usable";
}

TEST_F(CooledCameraLibraryTest, SetUpSendsTheBinnedFrameAndIsRefusedWhileAcquiring) {
    CCooledCameraLibrary library;
    ASSERT_TRUE(library.Load(FakeFile("cooledcamera").c_str()));
    CCooledCameraParameters parameters;
    parameters.BinningFactor = 2;
    parameters.ExposureTimeMs = 75;
    parameters.MinimumLevel = 100;
    parameters.MaximumLevel = 4000;
    // Drops the CamInitCamera line of the load, so that the log compared below starts with the
    // set-up's first call.
    fake.Reset();
    EXPECT_EQ(SetUpCooledCamera(&library, &parameters), 1) << "the clear snap's answer";
    // Compares the whole text, so the order counts as well as the values. The sizes go out in
    // binned pixels: 1317, the upper limit of ImageSizeX, halved by binning 2 and rounded down
    // gives 658.
    EXPECT_EQ(fake.Log(), "CamGetEnableAcquireImage()\n"
                          "CamSetImageOffsetX(0)\n"
                          "CamSetImageOffsetY(0)\n"
                          "CamSetImageSizeX(658)\n"
                          "CamSetImageSizeY(517)\n"
                          "CamSetImageBinX(2)\n"
                          "CamSetImageBinY(2)\n"
                          "CamSetImageMax(4000)\n"
                          "CamSetImageMin(100)\n"
                          "CamSetExpoTime(75)\n"
                          "CamSetImageResolution(12)\n"
                          "CamSetEnableImageWait(1)\n"
                          "CamSnapSingleClearImage(0)\n");
    EXPECT_EQ(feedback.beeps, 0);
    EXPECT_EQ(feedback.waits, 0) << "the wait cursor went again";

    // An acquisition running: a beep, 0, nothing sent.
    fake.Reset();
    // Makes CamGetEnableAcquireImage answer 1 though no writer thread runs, so the refusal is
    // tested without timing.
    fake.SetKnob("ReportBusy", 1);
    EXPECT_EQ(SetUpCooledCamera(&library, &parameters), 0);
    EXPECT_EQ(feedback.beeps, 1);
    EXPECT_EQ(fake.Log(), "CamGetEnableAcquireImage()\n");
    EXPECT_EQ(SetUpCooledCamera(nullptr, &parameters), 0);
    EXPECT_EQ(Texts().back(), "Invalid parameter for camera grab");
}

} // namespace
} // namespace ostra::testing
