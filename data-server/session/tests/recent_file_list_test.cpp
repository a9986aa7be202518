// The recent-file lists: order, duplicates and length, and the round trip through the profile.
#include <data-server/core/profile.h>
#include <data-server/core/safe_string.h>
#include <data-server/session/recent_file_list.h>

#include <platform/registry/registry.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace ostra {
namespace {

// Gives each test an empty profile in a folder of its own, so lists written by one test are not
// read by another.
class RecentFileListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the Xs, so the string must be modifiable and holds
        // the real path afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "ostramru-XXXXXX").string();
        ASSERT_TRUE(::mkdtemp(pattern.data()));
        m_folder = pattern;
        SetProfileStore(std::make_shared<platform::RegistryStore>(m_folder));
    }
    void TearDown() override {
        // The store is detached before its folder is deleted.
        SetProfileStore(nullptr);
        std::filesystem::remove_all(m_folder);
    }
    std::filesystem::path m_folder;
};

TEST_F(RecentFileListTest, NewestFirstWithoutDuplicatesAndNoLongerThanItsSize) {
    // Step by step: b a; the empty path is ignored; a b; c a b; d c a, where b falls off the end.
    CRecentFileList list("Recent Test List", "Entry%d", 3);
    for (const char* path : {"/a.mdb", "/b.mdb", "", "/a.mdb", "/c.mdb", "/d.mdb"})
        list.Add(path);
    EXPECT_EQ(list.Entries(), (std::vector<std::string>{"/d.mdb", "/c.mdb", "/a.mdb"}));
}

TEST_F(RecentFileListTest, AWrittenListReadsBackAndAShorterOneClearsTheRest) {
    CRecentFileList written("Recent Database File List", "Database%d", 5);
    written.Add("/one.mdb");
    written.Add("/two.mdb");
    ASSERT_TRUE(written.WriteList());
    CSafeString stored;
    // Entries are numbered from 1 with the newest first, so the path added last is "Database1".
    ASSERT_TRUE(GetProfileStringValue(stored, "Recent Database File List", "Database1"));
    EXPECT_EQ(stored.View(), "/two.mdb");

    CRecentFileList read("Recent Database File List", "Database%d", 5);
    read.ReadList();
    EXPECT_EQ(read.Entries(), written.Entries());
    EXPECT_FALSE(read.IsModified());

    read.Remove(0);
    // One path is left, now as "Database1". The former "Database2" has to go too, or the next
    // reader would find the old entry.
    ASSERT_TRUE(read.WriteList());
    CRecentFileList again("Recent Database File List", "Database%d", 5);
    again.ReadList();
    EXPECT_EQ(again.Entries(), std::vector<std::string>{"/one.mdb"});
}

} // namespace
} // namespace ostra
