// Image file names: database-relative names both ways, and new names beside a database.
#include <data-server/core/safe_string.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/database/image-database/image_file_names.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace ostra {
namespace {

namespace fs = std::filesystem;

// The folder is matched with regard to case, so d:\data is not D:\Data and that name is stored
// whole. A backslash follows the marker even for a path with slashes, while the rest keeps its own
// separators: /data/IMAGES/a.kyr becomes %DatabasePath%\IMAGES/a.kyr.
TEST(DatabaseRelativePath, IsUsedOnlyBelowTheDatabaseFolderInTheSameCase) {
    struct Case {
        const char* database;
        const char* file;
        const char* stored;
    };
    const Case cases[] = {
        {"D:\\Data\\db.mdb", "D:\\Data\\IMAGES\\a.kyr", "%DatabasePath%\\IMAGES\\a.kyr"},
        {"D:\\Data\\db.mdb", "d:\\data\\IMAGES\\a.kyr", "d:\\data\\IMAGES\\a.kyr"},
        {"/data/db.mdb", "/data/IMAGES/a.kyr", "%DatabasePath%\\IMAGES/a.kyr"},
        {"/data/db.mdb", "/other/a.kyr", "/other/a.kyr"},
        {nullptr, "/data/a.kyr", "/data/a.kyr"},
        {"/data/db.mdb", "", ""},
    };
    for (const Case& c : cases) {
        CSafeString stored;
        // True does not mean that the name was shortened: a null database or an empty file name
        // also gives true, with the name unchanged.
        ASSERT_TRUE(MakeDatabaseRelativePath(stored, c.database, c.file)) << c.file;
        EXPECT_STREQ(stored, c.stored);
    }
}

TEST(DatabaseRelativePath, ExpandsIntoTheDatabaseFolder) {
    struct Case {
        const char* stored;
        const char* database;
        const char* path;
    };
    // The separator after the marker follows the database's own path, so a stored backslash
    // becomes a slash below /data. The marker is matched with regard to case, and without a
    // database it stays in the name.
    const Case cases[] = {
        {"%DatabasePath%\\IMAGES\\a.kyr", "D:\\Data\\db.mdb", "D:\\Data\\IMAGES\\a.kyr"},
        {"%DatabasePath%\\a.kyr", "/data/db.mdb", "/data/a.kyr"},
        {"%databasepath%\\a.kyr", "/data/db.mdb", "%databasepath%\\a.kyr"},
        {"%DatabasePath%\\a.kyr", "", "%DatabasePath%\\a.kyr"},
        {"/else/a.kyr", "/data/db.mdb", "/else/a.kyr"},
    };
    for (const Case& c : cases) {
        CSafeString path;
        ASSERT_TRUE(ExpandDatabasePath(path, c.stored, c.database)) << c.stored;
        EXPECT_STREQ(path, c.path);
    }
    CSafeString none;
    EXPECT_FALSE(ExpandDatabasePath(none, "", "/data/db.mdb"));
}

TEST(UniqueImageFileName, CountsUpAndThenShortensTheName) {
    testing::RegisteredFakeHost app;
    testing::TempFolder folder;
    const std::string database = testing::pathIn(folder, "db.mdb");
    const fs::path images = folder.path() / "IMAGES";
    // The lambda must return void for ASSERT_TRUE to compile, and a failure leaves only the
    // lambda, not the test.
    const auto take = [&](const std::string& name) {
        std::ofstream file(images / name);
        ASSERT_TRUE(file.good()) << name;
    };

    CSafeString name;
    // The characters ':' and '*' are dropped, not replaced.
    ASSERT_TRUE(MakeUniqueImageFileName(name, "Ce:ll*s", database.c_str(), true));
    EXPECT_EQ(std::string(name.View()), (images / "Cells.kyr").string());
    EXPECT_TRUE(fs::is_directory(images)); // made for the first name

    take("Cells.kyr");
    ASSERT_TRUE(MakeUniqueImageFileName(name, "Cells", database.c_str(), true));
    EXPECT_EQ(std::string(name.View()), (images / "Cells1.kyr").string());

    // Now Cells.kyr and Cells1.kyr to Cells2046.kyr all exist. The next name loses its last letter
    // and counts from 1 again, which gives Cell1.kyr and not a bare Cell.kyr.
    for (int i = 1; i <= 2046; ++i)
        take("Cells" + std::to_string(i) + ".kyr");
    ASSERT_TRUE(MakeUniqueImageFileName(name, "Cells", database.c_str(), true));
    EXPECT_EQ(std::string(name.View()), (images / "Cell1.kyr").string());

    // Without the image folder the name lies beside the database.
    ASSERT_TRUE(MakeUniqueImageFileName(name, "Cells", database.c_str(), false));
    // The taken names lie in IMAGES, so the bare name is still free here.
    EXPECT_EQ(std::string(name.View()), testing::pathIn(folder, "Cells.kyr"));
}

} // namespace
} // namespace ostra
