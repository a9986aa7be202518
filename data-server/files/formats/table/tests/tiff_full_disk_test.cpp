// The TIFF-family writers on a file system too small for their file: "Out of disk space." with
// the path, and nothing left behind. The small file system is a tmpfs mounted for the test; where
// mounting is not permitted the test is skipped.
#include <data-server/core/tests/small_file_system.h>
#include <data-server/files/formats/table/kyr6_tiff_format.h>
#include <data-server/files/formats/table/tests/format_table_test_support.h>
#include <data-server/files/formats/table/tiff16_format.h>

#include <filesystem>
#include <functional>

namespace ostra {
namespace {

using testing::Container;
using testing::MakeContainer;
using testing::SmallFileSystem;

class TiffFullDiskTest : public testing::FormatFolder {};

TEST_F(TiffFullDiskTest, FileLargerThanTheDiskGivesOutOfDiskSpaceAndLeavesNothing) {
    const std::filesystem::path folder = File("small");
    SmallFileSystem disk(folder, "64k");
    if (!disk.Mounted())
        GTEST_SKIP() << "a small file system cannot be mounted here (" << disk.Error()
                     << "); the full-disk path needs one";
    Container c;
    MakeContainer(*c.c, 3, 1, 1, 256, 256); // 196 kB as 8-bit RGB, 393 kB as 16-bit
    CKyr6TiffFormat kyr6(CKyr6TiffFormat::Role::kPlanarExport);
    CTiff16Format sixteen(false);
    const std::string path = (folder / "big.tif").string();
    const std::function<int()> writers[] = {
        [&] {
            return kyr6.WriteImage(c.c, 0, {0, 1, 2}, path.c_str(), {}, nullptr, false, false);
        },
        [&] {
            return sixteen.WriteImage(c.c, 0, {0, 1, 2}, path.c_str(), nullptr, true, false);
        },
    };
    for (const auto& write : writers) {
        EXPECT_EQ(write(), 0);
        ASSERT_FALSE(Messages().empty());
        EXPECT_EQ(Messages().back(), path + "\nOut of disk space.");
        EXPECT_TRUE(std::filesystem::is_empty(folder)) << "a partial file is left";
    }
    EXPECT_EQ(Messages().size(), 2u);
}

} // namespace
} // namespace ostra
