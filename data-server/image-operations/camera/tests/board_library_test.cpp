// The board drivers find their libraries in the program folder: a complete pair opens the board,
// a library lacking one entry point leaves the driver unloaded without a word to the user, and
// the camera window goes on with its other drivers.
#include <data-server/image-operations/camera/camera_dialog.h>
#include <data-server/image-operations/camera/drivers/frame_grabber_d.h>
#include <data-server/image-operations/camera/drivers/frame_grabber_m.h>
#include <data-server/image-operations/camera/simulated_frame_grabber.h>

#include "camera_folder_fixture.h"
#include "logging_grab_commands.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace ostra {
namespace {

const std::filesystem::path kBoardFakes = KYR_TEST_FAKES_DIR;

struct BoardPair {
    const char* driver;
    const char* main;   // the main library's base name
    const char* broken; // the fake of it that lacks an entry point
    const char* second;
};

constexpr BoardPair kBoards[] = {
    {CFrameGrabberM::kDeviceName, "grabberm", "grabberm_incomplete", "grabberm_system"},
    {CFrameGrabberD::kDeviceName, "grabberd_frames", "grabberd_frames_incomplete",
     "grabberd_device"},
};

class BoardLibraryTest : public testing::CameraFolderTest {
protected:
    // The fakes `main` and `second` copied into the program folder under the real names.
    void Install(const char* main, const char* asMain, const char* second) {
        namespace fs = std::filesystem;
        const auto file = [](const char* base) {
            return platform::SharedLibrary::fileNameFor(base);
        };
        fs::copy_file(kBoardFakes / file(main), Program() / file(asMain),
                      fs::copy_options::overwrite_existing);
        fs::copy_file(kBoardFakes / file(second), Program() / file(second),
                      fs::copy_options::overwrite_existing);
    }
    // Whether the camera window opens the driver `name` with its first camera.
    bool Choose(CCameraDialog& dialog, const char* name) {
        CSafeString camera;
        EXPECT_TRUE(dialog.FrameGrabberName().Assign(name));
        EXPECT_TRUE(dialog.FindDriver(name) != nullptr &&
                    dialog.FindDriver(name)->GetCameraName(0, camera));
        EXPECT_TRUE(dialog.CameraName().Assign(camera.View()));
        EXPECT_TRUE(dialog.ChannelName().Assign("Channel 1"));
        return dialog.SelectDriver();
    }

    testing::LoggingGrabCommands m_commands;
};

TEST_F(BoardLibraryTest, ACompletePairInTheProgramFolderOpensTheBoard) {
    for (const BoardPair& board : kBoards)
        Install(board.main, board.main, board.second);
    CCameraDialog dialog(&m_commands, true);
    ASSERT_TRUE(dialog.CreateDrivers());
    for (const BoardPair& board : kBoards)
        EXPECT_TRUE(Choose(dialog, board.driver)) << board.driver;
    EXPECT_TRUE(Texts().empty());
}

TEST_F(BoardLibraryTest, ALibraryLackingAnEntryPointLeavesItsDriverUnloadedAndSilent) {
    for (const BoardPair& board : kBoards)
        Install(board.broken, board.main, board.second);
    CCameraDialog dialog(&m_commands, true);
    ASSERT_TRUE(dialog.CreateDrivers());
    for (const BoardPair& board : kBoards) {
        EXPECT_FALSE(Choose(dialog, board.driver)) << board.driver;
        EXPECT_FALSE(dialog.FindDriver(board.driver)->Open(nullptr)) << board.driver;
    }
    EXPECT_TRUE(Texts().empty());
    EXPECT_TRUE(Choose(dialog, CSimulatedFrameGrabber::kDeviceName)); // the window goes on
}

} // namespace
} // namespace ostra
