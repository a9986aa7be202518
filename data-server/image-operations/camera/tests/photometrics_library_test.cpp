// The cooled camera's library binding and set-up against the fake camera library: which files
// load, what a missing name or a refusing camera leaves, the guard around every call, and what
// the set-up sends.
#include <data-server/image-operations/camera/camera_feedback.h>
#include <data-server/image-operations/camera/photometrics_camera_setup.h>
#include <data-server/image-operations/camera/photometrics_library.h>
#include <data-server/image-operations/camera/quantix_parameters.h>
#include <data-server/image-operations/camera/tests/camera_folder_fixture.h>
#include <data-server/image-operations/camera/tests/fake_photometrics_camera.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace ostra::testing {
namespace {

const std::filesystem::path kFakes = KYR_TEST_FAKES_DIR;

// Adds the platform's own library prefix and suffix to the base name, so the tests name a fake the
// same way on each system.
inline std::filesystem::path FakeFile(const char* base) {
    return kFakes / platform::SharedLibrary::fileNameFor(base);
}

// Counts the beeps and wait cursors the camera code gives.
class CountingFeedback final : public ICameraFeedback {
public:
    void Beep() override { ++beeps; }
    void BeginWait() override { ++waits; }
    // Takes back what BeginWait added, so waits is the number of wait cursors still open and 0
    // means that each one begun was ended.
    void EndWait() override { --waits; }
    int beeps = 0;
    int waits = 0;
};

class PhotometricsLibraryTest : public CameraFolderTest {
protected:
    // A fake that does not open stops the test here, before the feedback is installed. The reset
    // drops calls logged earlier, which the exact log comparisons below would otherwise see.
    void SetUp() override {
        ASSERT_TRUE(fake.IsOpen());
        fake.Reset();
        SetCameraFeedback(&feedback);
    }
    void TearDown() override {
        // The feedback is a member of the fixture, so the camera code must let go of the pointer
        // before the fixture is destroyed.
        SetCameraFeedback(nullptr);
        fake.Reset();
    }

    // Opened on the same file the tests load, so both share one copy of the library's state: knobs
    // set here steer the library under test, and its calls show up in this log.
    FakePhotometricsControl fake{FakeFile(CPhotometricsLibrary::kBaseName)};
    CountingFeedback feedback;
};

TEST_F(PhotometricsLibraryTest, ALibraryLoadsOnlyWhenWholeAndReady) {
    {
        // No file in the program folder nor on the search path: nothing loads.
        CPhotometricsLibrary library;
        EXPECT_FALSE(library.Load(nullptr));
        EXPECT_FALSE(library.IsLoaded());
        EXPECT_NE(library.GetLoadError().find("PhotomDll.so"), std::string::npos)
            << library.GetLoadError();
    }
    {
        // One name missing: not bound, the camera never called.
        const std::filesystem::path incomplete = FakeFile("PhotomDllIncomplete");
        // The incomplete library is a different file with a log of its own, so it needs its own
        // control object; the fixture's fake would not see calls made to it.
        FakePhotometricsControl lacking(incomplete);
        ASSERT_TRUE(lacking.IsOpen());
        lacking.Reset();
        CPhotometricsLibrary library;
        EXPECT_FALSE(library.Load(incomplete.c_str()));
        EXPECT_FALSE(library.IsLoaded());
        EXPECT_NE(library.GetLoadError().find("PhotometricsCancelAcquiring"), std::string::npos)
            << library.GetLoadError();
        // An empty log shows that the missing name is found out before the camera is initialised.
        EXPECT_EQ(lacking.Log(), "");
    }
    {
        // A camera that does not initialise leaves the library unloaded.
        fake.SetKnob("FailInit", 1);
        // The knob has to be set before Load, because Load itself calls PhotometricsInitCamera().
        CPhotometricsLibrary library;
        EXPECT_FALSE(library.Load(FakeFile("PhotomDll").c_str()));
        EXPECT_FALSE(library.IsLoaded());
        EXPECT_EQ(fake.Count("PhotometricsInitCamera()"), 1u);
        EXPECT_EQ(library.PhotometricsGetImageCounter(), 0) << "no call once unloaded";
        EXPECT_EQ(fake.Count("PhotometricsGetImageCounter()"), 0u);
    }
}

TEST_F(PhotometricsLibraryTest, TheLibraryIsFoundInTheProgramFolderAndUnloadsOnce) {
    // A copy under another path is loaded as a separate library with separate state, so the
    // fixture's fake cannot stand in for it.
    std::filesystem::copy_file(FakeFile("PhotomDll"), Program() / "PhotomDll.so");
    CPhotometricsLibrary library;
    // The path given does not exist, so this load can succeed only through the copy in the program
    // folder.
    ASSERT_TRUE(library.Load("/no/such/folder/PhotomDll.so")) << library.GetLoadError();
    EXPECT_TRUE(library.IsLoaded());
    // The copy in the program folder is its own library: the test's fake has seen nothing.
    EXPECT_EQ(fake.Log(), "");
    // Opened after the load, it still finds the init call in the log, which shows that it shares
    // the loaded copy's state. It also lets the exit call be counted after the library is
    // unloaded.
    FakePhotometricsControl loaded(Program() / "PhotomDll.so");
    ASSERT_TRUE(loaded.IsOpen());
    EXPECT_EQ(loaded.Log(), "PhotometricsInitCamera()\n");
    library.Unload();
    // The second call must do nothing: the exit count below stays at 1.
    library.Unload();
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_EQ(loaded.Count("PhotometricsExitCamera()"), 1u);
    loaded.Reset();
}

TEST_F(PhotometricsLibraryTest, AnExceptionFromTheLibraryIsSwallowedAndGivesZero) {
    CPhotometricsLibrary library;
    ASSERT_TRUE(library.Load(FakeFile("PhotomDll").c_str()));
    fake.SetKnob("ThrowFromCounters", 1);
    // The fake throws from inside the call, so the 0 here comes from the guard. The log count
    // below tells this case from the unloaded one, where 0 is given without a call.
    EXPECT_EQ(library.PhotometricsGetImageCounter(), 0);
    EXPECT_EQ(library.PhotometricsGetPixelCounter(), 0);
    EXPECT_EQ(fake.Count("PhotometricsGetImageCounter()"), 1u) << "the call was made";
    fake.SetKnob("ThrowFromCounters", 0);
    EXPECT_TRUE(library.IsLoaded()) << "the library stays usable";
}

TEST_F(PhotometricsLibraryTest, SetUpSendsTheBinnedFrameAndIsRefusedWhileAcquiring) {
    CPhotometricsLibrary library;
    ASSERT_TRUE(library.Load(FakeFile("PhotomDll").c_str()));
    CQuantixParameters parameters;
    parameters.BinningFactor = 2;
    parameters.ExposureTimeMs = 75;
    parameters.MinimumLevel = 100;
    parameters.MaximumLevel = 4000;
    // Drops the init call logged by Load, so the comparison below starts at the first call of the
    // set-up.
    fake.Reset();
    EXPECT_EQ(SetUpPhotometricsCamera(&library, &parameters), 1) << "the clear snap's answer";
    // The whole text is compared, so an added, dropped or reordered call fails the test. The busy
    // query comes first and the clear snap last, after every setting. Exposure 75 and levels 100
    // and 4000 arrive unchanged, and binning 2 goes to both axes along with a size of 658 x 517.
    EXPECT_EQ(fake.Log(), "PhotometricsGetEnableAcquireImage()\n"
                          "PhotometricsSetImageOffsetX(0)\n"
                          "PhotometricsSetImageOffsetY(0)\n"
                          "PhotometricsSetImageSizeX(658)\n"
                          "PhotometricsSetImageSizeY(517)\n"
                          "PhotometricsSetImageBinX(2)\n"
                          "PhotometricsSetImageBinY(2)\n"
                          "PhotometricsSetImageMax(4000)\n"
                          "PhotometricsSetImageMin(100)\n"
                          "PhotometricsSetExpoTime(75)\n"
                          "PhotometricsSetImageResolution(12)\n"
                          "PhotometricsSetEnableImageWait(1)\n"
                          "PhotometricsSnapSingleClearImage(0)\n");
    EXPECT_EQ(feedback.beeps, 0);
    EXPECT_EQ(feedback.waits, 0) << "the wait cursor went again";

    // An acquisition running: a beep, 0, nothing sent.
    fake.Reset();
    fake.SetKnob("ReportBusy", 1);
    EXPECT_EQ(SetUpPhotometricsCamera(&library, &parameters), 0);
    EXPECT_EQ(feedback.beeps, 1);
    // The busy query is the sole entry, so the refusal comes before any setting reaches the
    // camera.
    EXPECT_EQ(fake.Log(), "PhotometricsGetEnableAcquireImage()\n");
    // A null library is refused with a message text, where the busy camera gave a beep.
    EXPECT_EQ(SetUpPhotometricsCamera(nullptr, &parameters), 0);
    EXPECT_EQ(Texts().back(), "Invalid parameter for camera grab");
}

} // namespace
} // namespace ostra::testing
