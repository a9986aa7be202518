// Tests of splitting paths into their four parts and joining them again.
#include <data-server/core/path_parts.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

// Splits paths in Windows and Unix style into four parts, then joins parts back together, using
// tables of worked examples. Splitting keeps the colon, the closing separator and the full stop
// inside their parts, and joining adds them only where they are missing.
TEST(PathParts, SplitsDriveDirectoryNameAndExtension) {
    struct Case {
        const char* path;
        const char* drive;
        const char* directory;
        const char* name;
        const char* extension;
    };
    // The last full stop starts the extension, so "a.b.c" gives "a.b" and ".c". A full stop in a
    // folder name does not count: "dir.d/name" has no extension.
    const Case cases[] = {
        {"C:\\data\\image.kyr", "C:", "\\data\\", "image", ".kyr"},
        {"/data/run1/a.b.c", "", "/data/run1/", "a.b", ".c"},
        {"/data/run1/", "", "/data/run1/", "", ""},
        {"C:", "C:", "", "", ""},
        {"name", "", "", "name", ""},
        {"dir.d/name", "", "dir.d/", "name", ""},
        {"", "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const PathParts parts = SplitPathParts(c.path);
        EXPECT_EQ(parts.drive, c.drive);
        EXPECT_EQ(parts.directory, c.directory);
        EXPECT_EQ(parts.name, c.name);
        EXPECT_EQ(parts.extension, c.extension);
    }
}

TEST(PathParts, JoinsWithTheMissingSeparatorsAndFullStop) {
    EXPECT_EQ(MakePathParts("C:", "\\data", "image", "kyr"), "C:\\data\\image.kyr");
    EXPECT_EQ(MakePathParts("C", "\\data\\", "image", ".kyr"), "C:\\data\\image.kyr");
    EXPECT_EQ(MakePathParts(nullptr, "/data", "image", ".kyr"), "/data/image.kyr");
    EXPECT_EQ(MakePathParts(nullptr, "/data/", nullptr, nullptr), "/data/");
    // Null and empty parts add nothing, not even a separator or a full stop, so the result is just
    // "a".
    EXPECT_EQ(MakePathParts("", "", "a", ""), "a");
    EXPECT_EQ(MakePathParts(nullptr, nullptr, nullptr, nullptr), "");
}

} // namespace
} // namespace ostra
