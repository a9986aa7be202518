// Tests of CFilePath, the directory functions and the data server's current folder.
#include <data-server/core/directories.h>
#include <data-server/core/file_path.h>
#include <data-server/core/working_folder.h>

#include "fake_error_box_host.h"
#include "temp_folder.h"

#include <platform/base/version.h>

#include <gtest/gtest.h>

#include <fstream>

namespace ostra {
namespace {

namespace fs = std::filesystem;
using testing::RegisteredFakeHost;
using testing::TempFolder;

// Runs the directory functions and CFilePath against real temporary folders and checks both the
// result on disk and the folders left behind. Two notions of a current folder are kept apart: the
// process's own, which must not move, and the data server's, which ChangeToDirectory moves and
// relative paths start from. Failures are watched through a registered fake host that records the
// error boxes.
TEST(CreateDirectoryPath, CreatesTheLevelsOfTheDirectoryPartOnly) {
    struct Case {
        const char* path;
        bool run1Created;
    };
    // What follows the last separator counts as a file name and is not created, so "data/run1"
    // yields only data. Both kinds of slash separate.
    const Case cases[] = {{"data/run1/", true},
                          {"data/run1/image.kyr", true},
                          {"data/run1", false},
                          {"data\\run1\\", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A new folder for each case, so that run1 from an earlier case cannot satisfy a later
        // one.
        TempFolder temp;
        EXPECT_TRUE(CreateDirectoryPath(testing::pathIn(temp, c.path).c_str(), false));
        EXPECT_TRUE(fs::is_directory(temp.path() / "data"));
        EXPECT_EQ(fs::is_directory(temp.path() / "data" / "run1"), c.run1Created);
        EXPECT_FALSE(fs::exists(temp.path() / "data" / "run1" / "image.kyr"));
    }
}

TEST(CreateDirectoryPath, ReportsAFailureUnlessQuietAndLeavesTheCurrentDirectory) {
    RegisteredFakeHost app;
    TempFolder temp;
    // A regular file stands where a folder is needed, so creating anything below it has to fail.
    std::ofstream(testing::pathIn(temp, "file")) << "x";
    const fs::path processFolder = fs::current_path();
    const std::string folderBefore = GetWorkingFolder();

    const std::string blocked = testing::pathIn(temp, "file/sub/");
    EXPECT_FALSE(CreateDirectoryPath(blocked.c_str(), true));
    EXPECT_TRUE(app.host.boxes().empty());
    EXPECT_FALSE(CreateDirectoryPath(blocked.c_str(), false));
    EXPECT_FALSE(CreateDirectoryForPath(blocked.c_str(), false));

    const auto boxes = app.host.boxes();
    // Three failures but two boxes: the quiet call adds none. The text names the path without its
    // trailing separator.
    ASSERT_EQ(boxes.size(), 2u);
    for (const auto& box : boxes) {
        EXPECT_EQ(box.text,
                  "Can not create directory \"" + testing::pathIn(temp, "file/sub") + "\".");
        EXPECT_EQ(box.type, platform::MB_OK);
    }
    EXPECT_EQ(fs::current_path(), processFolder);
    EXPECT_EQ(GetWorkingFolder(), folderBefore);
}

TEST(ChangeToDirectory, MovesOnlyTheDataServersCurrentFolder) {
    TempFolder temp;
    fs::create_directories(temp.path() / "a" / "b");
    const fs::path processFolder = fs::current_path();
    // Put back at the end, because the data server's folder would otherwise stay changed after
    // this test.
    const std::string before = GetWorkingFolder();

    EXPECT_TRUE(ChangeToDirectory(testing::pathIn(temp, "a").c_str()));
    EXPECT_EQ(GetWorkingFolder(), testing::pathIn(temp, "a"));
    // Relative, so it is resolved from folder a, which the call before made current.
    EXPECT_TRUE(ChangeToDirectory("b\\"));
    EXPECT_EQ(GetWorkingFolder(), testing::pathIn(temp, "a/b"));
    EXPECT_TRUE(ChangeToDirectory("C:")); // a drive alone keeps the folder
    EXPECT_EQ(GetWorkingFolder(), testing::pathIn(temp, "a/b"));
    EXPECT_FALSE(ChangeToDirectory(testing::pathIn(temp, "missing").c_str()));
    EXPECT_FALSE(ChangeToDirectory(""));
    EXPECT_FALSE(ChangeToDirectory(nullptr));
    EXPECT_EQ(GetWorkingFolder(), testing::pathIn(temp, "a/b"));

    // From a/b, ".." leads to a and "." drops out, giving a/x/y.kyr. Folder x was not created, so
    // the path need not exist.
    CSafeString path("../x/./y.kyr");
    EXPECT_TRUE(MakeFullPath(path));
    EXPECT_EQ(path.View(), testing::pathIn(temp, "a/x/y.kyr"));
    CSafeString empty;
    EXPECT_FALSE(MakeFullPath(empty));

    EXPECT_EQ(fs::current_path(), processFolder);
    EXPECT_TRUE(SetWorkingFolder(before));
}

TEST(FilePath, SplitsRebuildsAndFindsModuleFiles) {
    CFilePath path;
    EXPECT_TRUE(path.SetPath("C:\\data\\image.kyr"));
    EXPECT_TRUE(path.SplitPath());
    EXPECT_STREQ(path.m_drive, "C:");
    EXPECT_STREQ(path.m_directory, "\\data\\");
    EXPECT_STREQ(path.m_name, "image");
    EXPECT_STREQ(path.m_extension, ".kyr");
    // Changes one part only; m_fullPath follows when MakePath joins the parts again.
    path.m_name.Assign("other");
    EXPECT_TRUE(path.MakePath());
    EXPECT_STREQ(path.m_fullPath, "C:\\data\\other.kyr");

    EXPECT_TRUE(path.SetModuleFileName());
    EXPECT_EQ(fs::path(path.m_fullPath.GetString()).filename(), "ostra_core_tests");
    // With an address, the module containing it is named: the function lives in a shared library,
    // not in the test program.
    EXPECT_TRUE(path.SetModuleFileName(reinterpret_cast<const void*>(&platform::suiteVersion)));
    EXPECT_EQ(fs::path(path.m_fullPath.GetString()).filename(), "libplatform_base.so");

    EXPECT_TRUE(path.GetCurrentDirectory());
    EXPECT_EQ(path.m_fullPath.View(), GetWorkingFolder());
    path.SetPath("/no/such/folder");
    EXPECT_FALSE(path.SetCurrentDirectory());
}

} // namespace
} // namespace ostra
