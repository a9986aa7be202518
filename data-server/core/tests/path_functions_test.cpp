// Tests of the default file locations, the bounded path functions and the file and folder
// questions.
#include <data-server/core/file_queries.h>
#include <data-server/core/heap_strings.h>
#include <data-server/core/path_functions.h>
#include <data-server/core/safe_string.h>
#include <data-server/core/working_folder.h>

#include "scoped_env.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ostra {
namespace {

namespace fs = std::filesystem;
using testing::ScopedEnv;
using testing::TempFolder;

// Checks the path functions from fixed default locations up to questions put to a real file
// system. Environment variables are replaced through ScopedEnv and files are made in a TempFolder,
// so the expected paths are built from values the test controls or from the current working
// folder. The bounded functions fill the caller's buffers and return false when a part was cut,
// while the Alloc functions hand out a char* that the caller releases with FreeString. The last
// tests cover unique names, file properties and opening regular files.
TEST(DefaultFileSpecs, LieBelowTheProgramFolder) {
    ScopedEnv home("KYR_HOME", "/prog/bin");
    using Getter = bool (*)(CSafeString&);
    const std::pair<Getter, const char*> cases[] = {
        {GetDefaultFilterKernelFileSpec, "/prog/bin/FILTER/*.krn"},
        {GetDefaultPaletteFileSpec, "/prog/bin/PALETTE/*.lut"},
        {GetDefaultRenderFileSpec, "/prog/bin/GLRENDER/*.rnd"},
        {GetDefaultRoiFileSpec, "/prog/bin/ROIS/*.rls"},
        {GetDefaultCameraFileSpec, "/prog/bin/CAMERA/*.ccf"},
        {GetDefaultDatabaseFilterFileSpec, "/prog/bin/DBFILTER/*.dfl"},
        {GetGuidedModeDatabasePath, "/prog/bin/GUIDED/Guided.mdb"},
        {GetFluorescenceDatabasePath, "/prog/bin/GUIDED/Fluor.mdb"},
        {GetMethodsDatabasePath, "/prog/bin/METHODS/Methods.mdb"},
    };
    for (const auto& [get, expected] : cases) {
        CSafeString spec;
        EXPECT_TRUE(get(spec));
        EXPECT_STREQ(spec, expected);
    }
    // The separators follow the style of the program folder: with backslashes in KYR_HOME the rest
    // of the path is joined with backslashes too.
    ScopedEnv windowsStyle("KYR_HOME", "C:\\Prog\\Bin");
    CSafeString spec;
    EXPECT_TRUE(GetDefaultRoiFileSpec(spec));
    EXPECT_STREQ(spec, "C:\\Prog\\Bin\\ROIS\\*.rls");
}

TEST(BoundedPaths, JoinAndSplitWithinTheirBuffers) {
    char path[kMaxPathBuffer];
    EXPECT_TRUE(MakePathBounded(path, "C:", "\\data\\", "image", ".kyr"));
    EXPECT_STREQ(path, "C:\\data\\image.kyr");
    const std::string longDirectory(300, 'd');
    // No buffer size is passed, so the caller must supply a buffer of kMaxPathBuffer bytes. The
    // 300 letters are cut to 259 characters and a terminator.
    EXPECT_FALSE(MakePathBounded(path, nullptr, longDirectory.c_str(), "x", ".y"));
    EXPECT_EQ(std::strlen(path), 259u);
    EXPECT_FALSE(MakePathBounded(nullptr, "C:", "x", nullptr, nullptr));

    char drive[kDriveBuffer], directory[kPathPartBuffer], name[kPathPartBuffer],
        extension[kPathPartBuffer];
    EXPECT_TRUE(SplitPathBounded("C:\\data\\image.kyr", drive, directory, name, extension));
    EXPECT_STREQ(drive, "C:");
    EXPECT_STREQ(directory, "\\data\\");
    EXPECT_STREQ(name, "image");
    EXPECT_STREQ(extension, ".kyr");
    // A null output pointer means that the part is not wanted, and it does not make the call fail.
    EXPECT_TRUE(SplitPathBounded("/a/b.c", nullptr, directory, nullptr, nullptr));
    EXPECT_STREQ(directory, "/a/");
    const std::string longName = "/a/" + std::string(300, 'n') + ".e";
    // Each part is cut on its own: the 300-letter name shrinks to 255 characters, yet the
    // extension after it is still delivered whole.
    EXPECT_FALSE(SplitPathBounded(longName.c_str(), drive, directory, name, extension));
    EXPECT_EQ(std::strlen(name), 255u);
    EXPECT_STREQ(extension, ".e");
    EXPECT_FALSE(SplitPathBounded(nullptr, drive, directory, name, extension));
    EXPECT_STREQ(drive, "");
}

TEST(HomeAndCurrentFolders, ComeFromTheEnvironmentAndTheWorkingFolder) {
    {
        ScopedEnv drive("HOMEDRIVE", "C:"), path("HOMEPATH", "\\Users\\me");
        char* home = GetHomeDirectory();
        // The Windows pair is joined and gets a closing backslash. HOME, used below once HOMEDRIVE
        // is unset, is returned as it stands, without a closing separator.
        EXPECT_STREQ(home, "C:\\Users\\me\\");
        FreeString(home);
    }
    {
        ScopedEnv drive("HOMEDRIVE", nullptr), unixHome("HOME", "/home/me");
        char* home = GetHomeDirectory();
        EXPECT_STREQ(home, "/home/me");
        FreeString(home);
        ScopedEnv noHome("HOME", nullptr);
        EXPECT_EQ(GetHomeDirectory(), nullptr);
    }
    char* current = GetCurrentDirectoryAlloc();
    EXPECT_EQ(std::string(current), GetWorkingFolder());
    FreeString(current);
    char* images = GetImagesDirectory();
    EXPECT_EQ(std::string(images), GetWorkingFolder() + "/IMAGES");
    FreeString(images);

    char* relative = DuplicateString("a/../b.kyr");
    // The variable is replaced by the full path, so the caller frees the new text through the same
    // variable. "a/.." cancels out, which leaves the working folder followed by "/b.kyr".
    EXPECT_TRUE(MakeFullPathAlloc(relative));
    EXPECT_EQ(std::string(relative), GetWorkingFolder() + "/b.kyr");
    FreeString(relative);
    char* empty = nullptr;
    EXPECT_FALSE(MakeFullPathAlloc(empty));
}

TEST(UniqueFileNames, CountUpFromTheBaseName) {
    TempFolder temp;
    const std::string pattern = testing::pathIn(temp, "scans/*.rls");
    CSafeString name;
    // Only the folder is taken from the pattern. The extension comes from the third argument, so
    // "*.rls" still yields "Scan.kyr".
    ASSERT_TRUE(MakeUniqueFileName(name, pattern.c_str(), ".kyr", "Scan"));
    EXPECT_STREQ(name, testing::pathIn(temp, "scans/Scan.kyr").c_str()) << "the folder is created";
    std::ofstream(testing::pathIn(temp, "scans/Scan.kyr")) << "x";
    std::ofstream(testing::pathIn(temp, "scans/Scan1.kyr")) << "x";
    // The first candidate has no number. With Scan.kyr and Scan1.kyr taken, the count moves on to
    // 2.
    ASSERT_TRUE(MakeUniqueFileName(name, pattern.c_str(), ".kyr", "Scan"));
    EXPECT_STREQ(name, testing::pathIn(temp, "scans/Scan2.kyr").c_str());
    // The blank, the slashes and the dots are dropped and the letters close up: "my scan/../x"
    // becomes "myscanx".
    ASSERT_TRUE(MakeUniqueFileName(name, pattern.c_str(), ".kyr", "my scan/../x"));
    EXPECT_STREQ(name, testing::pathIn(temp, "scans/myscanx.kyr").c_str())
        << "no separators or dots reach the name";
    EXPECT_FALSE(MakeUniqueFileName(name, nullptr, ".kyr", "Scan"));
    // The name is not reserved. A caller has to create the file before asking again, or the same
    // name can be returned twice.
    EXPECT_FALSE(fs::exists(testing::pathIn(temp, "scans/Scan2.kyr"))) << "probing leaves no file";
}

TEST(UniqueFileNames, AllNumbersTakenFallBackToTheFirstFourCharacters) {
    TempFolder temp;
    std::filesystem::create_directories(temp.path() / "full");
    // Takes the plain name and the numbers 1 to 32766, 32767 files in all, so that no numbered
    // "Scans" is left to find.
    for (int n = 0; n <= 32766; ++n) {
        const std::string name = n == 0 ? "Scans.kyr" : "Scans" + std::to_string(n) + ".kyr";
        std::ofstream(temp.path() / "full" / name);
    }
    const std::string pattern = testing::pathIn(temp, "full/*.kyr");
    CSafeString name;
    ASSERT_TRUE(MakeUniqueFileName(name, pattern.c_str(), ".kyr", "Scans"));
    // The base is shortened to "Scan" and counting starts at 1 straight away, although "Scan.kyr"
    // without a number is free as well.
    EXPECT_STREQ(name, testing::pathIn(temp, "full/Scan1.kyr").c_str());
}

TEST(FileQueries, AnswerAboutFilesFoldersAndDrives) {
    TempFolder temp;
    std::ofstream(testing::pathIn(temp, "five")) << "12345";
    std::ofstream(testing::pathIn(temp, "locked")) << "x";
    fs::permissions(testing::pathIn(temp, "locked"), fs::perms::owner_read | fs::perms::group_read);

    EXPECT_FALSE(IsNewFileName(testing::pathIn(temp, "five").c_str()));
    EXPECT_TRUE(IsNewFileName(testing::pathIn(temp, "new.kyr").c_str()));
    EXPECT_FALSE(fs::exists(testing::pathIn(temp, "new.kyr")));
    EXPECT_FALSE(IsNewFileName(testing::pathIn(temp, "sub/").c_str())) << "no name part";
    // False therefore does not prove that a file exists. It also covers a path without a name and
    // a folder in which nothing can be created.
    EXPECT_FALSE(IsNewFileName(testing::pathIn(temp, "missing/x.kyr").c_str()))
        << "cannot be created there";

    EXPECT_TRUE(DirectoryExists(temp.path().c_str()));
    EXPECT_TRUE(DirectoryExists(testing::pathIn(temp, "").c_str()));
    EXPECT_FALSE(DirectoryExists(testing::pathIn(temp, "five").c_str()));
    EXPECT_FALSE(DirectoryExists(testing::pathIn(temp, "missing").c_str()));
    EXPECT_FALSE(DirectoryExists(nullptr));

    EXPECT_TRUE(IsReadOnlyFile(testing::pathIn(temp, "locked").c_str()));
    EXPECT_FALSE(IsReadOnlyFile(testing::pathIn(temp, "five").c_str()));
    EXPECT_FALSE(IsReadOnlyFile(testing::pathIn(temp, "missing").c_str()));
    EXPECT_EQ(GetFileSizeByName(testing::pathIn(temp, "five").c_str()), 5u);
    // A missing file gives 0, the same as an empty one, so the size alone cannot tell the two
    // apart.
    EXPECT_EQ(GetFileSizeByName(testing::pathIn(temp, "missing").c_str()), 0u);

    // The path does not exist, yet a drive type must still be found for it. Which of the three it
    // is depends on the machine running the test.
    const std::uint32_t kind = GetPathDriveType(testing::pathIn(temp, "not/yet/there").c_str());
    EXPECT_TRUE(kind == DRIVE_FIXED || kind == DRIVE_RAMDISK || kind == DRIVE_REMOTE) << kind;
    EXPECT_EQ(GetPathDriveType(""), DRIVE_UNKNOWN);
    EXPECT_GT(GetPathFreeSpace(temp.path().c_str()), 0u);
    EXPECT_EQ(GetPathFreeSpace(nullptr), 0u);
}

// Only regular files open, a pipe without waiting for a writer; what opens reads blocking
// and comes with its size.
TEST(FileQueries, OpenRegularFileForReadingRefusesAllButRegularFiles) {
    TempFolder temp;
    std::ofstream(testing::pathIn(temp, "five")) << "12345";
    // Nothing ever opens this pipe for writing. A plain blocking open for reading would wait for a
    // writer, and the test would hang instead of failing.
    ASSERT_EQ(::mkfifo(testing::pathIn(temp, "pipe").c_str(), 0600), 0);

    std::uint64_t size = 0;
    const int fd = OpenRegularFileForReading(testing::pathIn(temp, "five").c_str(), &size);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(size, 5u);
    // O_NONBLOCK must be off in the descriptor handed out, whatever was needed to open it without
    // waiting.
    EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0) << "reads block as for any file";
    char bytes[8] = {};
    EXPECT_EQ(::read(fd, bytes, sizeof bytes), 5);
    ::close(fd);

    // The empty name stands for the temporary folder itself, so a directory is refused with EINVAL
    // just like the pipe. A missing file keeps its own error, ENOENT.
    const std::pair<const char*, int> refused[] = {
        {"pipe", EINVAL}, {"", EINVAL}, {"missing", ENOENT}};
    for (const auto& [name, error] : refused) {
        // Cleared so that an error left by an earlier call cannot satisfy the check below.
        errno = 0;
        EXPECT_EQ(OpenRegularFileForReading(testing::pathIn(temp, name).c_str(), &size), -1)
            << name;
        EXPECT_EQ(errno, error) << name;
    }
}

} // namespace
} // namespace ostra
