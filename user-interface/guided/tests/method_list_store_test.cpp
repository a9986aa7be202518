// The stored method list: what is read back for the values in the registry, a write that puts the
// whole list in place, a write that fails keeping the old list, and a reader in another process
// that sees the old or the new list while a writer replaces it.
#include <user-interface/guided/method_list_store.h>

#include <platform/registry/registry.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kyr710 {
namespace {

using platform::Hive;
using platform::RegistryKey;
using platform::RegistryStore;

// Exercises the stored method list on a registry kept in a temporary folder, which each test gets
// anew. Set and ValueNames reach the raw values under kKey past the list store, so that tests can
// plant values and see what a write leaves behind. Replace has to put a whole list in place or
// change nothing, which is tried on a folder that refuses changes and with two forked writers
// beside a reading parent. Helpers and list stores open the folder through separate RegistryStore
// objects.
constexpr const char* kKey = "Software\\Test Maker\\GM";

class MethodListStoreTest : public testing::Test {
protected:
    // mkdtemp writes the unique name over the X characters in the string's own buffer, so pattern
    // holds the created folder's path afterwards.
    MethodListStoreTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gm-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr)
            m_folder = pattern;
    }
    ~MethodListStoreTest() override {
        // One test takes the write permission from the folder; without it back, the entries inside
        // could not be deleted.
        std::filesystem::permissions(m_folder, std::filesystem::perms::owner_all);
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    std::shared_ptr<RegistryStore> Store() { return std::make_shared<RegistryStore>(m_folder); }
    // The first Set of a test meets no key yet, so opening with true has to create it. A failed
    // ASSERT leaves this helper but not the calling test.
    void Set(const char* name, std::uint32_t value) {
        auto key = RegistryKey::open(Store(), Hive::CurrentUser, kKey, true);
        ASSERT_TRUE(key.ok());
        ASSERT_TRUE(key->setDword(name, value).ok());
    }
    // A key that cannot be opened gives an empty list of names, the same as a key without values.
    std::vector<std::string> ValueNames() {
        auto key = RegistryKey::open(Store(), Hive::CurrentUser, kKey, false);
        return key ? key->valueNames().valueOr({}) : std::vector<std::string>{};
    }

    std::filesystem::path m_folder;
};

TEST_F(MethodListStoreTest, ThePoolEndsAtItsFirstZeroAndIdsAreThirtyTwoBits) {
    RegistryMethodListStore store(Store(), kKey);
    EXPECT_EQ(store.Read(), MethodSelection{}) << "no key: no methods";
    Set("Standard2", 4);
    Set("Free1", 7);
    Set("Free2", 0);
    Set("Free3", 9);
    // Standard values that are absent read as 0 and keep their places, while the 0 in Free2 ends
    // the pool and hides the 9 behind it.
    EXPECT_EQ(store.Read().standard, (std::array<std::int32_t, 5>{0, 4, 0, 0, 0}));
    EXPECT_EQ(store.Read().pool, (std::vector<std::int32_t>{7}));
    Set("Free1", 40000);
    Set("Free2", 70000);
    // Once Free2 is no longer 0, the 9 in Free3 shows again. 40000 exceeds a signed and 70000 an
    // unsigned 16-bit number.
    EXPECT_EQ(store.Read().pool, (std::vector<std::int32_t>{40000, 70000, 9}));
}

TEST_F(MethodListStoreTest, AWriteLeavesExactlyTheNewList) {
    RegistryMethodListStore store(Store(), kKey);
    MethodSelection five{{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}};
    ASSERT_TRUE(store.Replace(five));
    EXPECT_EQ(store.Read(), five);
    // Shorter than the list before, so Free3 to Free5 have to disappear; left in place, they would
    // be read as part of the new pool. The standard values stay present even when they are 0.
    MethodSelection two{{1, 0, 0, 0, 0}, {6, 40000}};
    ASSERT_TRUE(store.Replace(two));
    EXPECT_EQ(store.Read(), two);
    EXPECT_EQ(ValueNames(), (std::vector<std::string>{"Standard1", "Standard2", "Standard3",
                                                      "Standard4", "Standard5", "Free1", "Free2"}));
}

TEST_F(MethodListStoreTest, AStoreThatCannotBeChangedKeepsTheOldListWhole) {
    RegistryMethodListStore store(Store(), kKey);
    const MethodSelection old{{3, 0, 0, 0, 0}, {5, 8}};
    ASSERT_TRUE(store.Replace(old));
    // Read and execute permission still let the list be read, but no entry of the folder can be
    // created, replaced or removed.
    std::filesystem::permissions(m_folder, std::filesystem::perms::owner_read |
                                               std::filesystem::perms::owner_exec);
    if (::geteuid() == 0) {
        // The folder's permissions do not hold the superuser back; a folder in the lock file's
        // place refuses every change alike.
        std::filesystem::permissions(m_folder, std::filesystem::perms::owner_all);
        const auto lock = m_folder / "HKEY_CURRENT_USER.reg.lock";
        // The lock file has to go first, because a directory cannot be created under a name that a
        // file holds.
        std::filesystem::remove(lock);
        std::filesystem::create_directory(lock);
    }
    RegistryMethodListStore again(Store(), kKey);
    EXPECT_FALSE(again.Replace(MethodSelection{{9, 9, 9, 9, 9}, {1, 2, 3}}));
    EXPECT_EQ(again.Read(), old);
}

// The two lists a writer puts in place by turns.
const MethodSelection kListA{{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10, 11}};
// The two lists share no nonzero ID and differ in pool length, so a standard part of one with a
// pool of the other equals neither.
const MethodSelection kListB{{12, 0, 13, 0, 0}, {14, 15}};

// Writes its list and the other one by turns, ending with its own; the exit code counts the
// refused writes.
[[noreturn]] void WriteByTurns(const std::filesystem::path& folder, const MethodSelection& own,
                               const MethodSelection& other, int rounds) {
    // Each child opens the folder through a store of its own, built after the fork.
    RegistryMethodListStore store(std::make_shared<RegistryStore>(folder), kKey);
    // An exit status keeps eight bits, so 256 refusals would read as success without the cap at
    // 255. Leaving through _exit keeps the child from returning into the test and deleting the
    // shared folder.
    int failures = 0;
    // Round 0 writes the other list, so an even number of rounds ends with the writer's own: with
    // 200 the last round is 199.
    for (int round = 0; round < rounds; ++round)
        failures += store.Replace(round % 2 == 0 ? other : own) ? 0 : 1;
    ::_exit(failures > 255 ? 255 : failures);
}

TEST_F(MethodListStoreTest, TwoWritingProcessesLeaveOnlyWholeListsForAReader) {
    // Stored before the fork, so that even the earliest read finds one of the two lists and not an
    // empty one.
    ASSERT_TRUE(RegistryMethodListStore(Store(), kKey).Replace(kListA));
    constexpr int kRounds = 200;
    pid_t writers[2];
    for (int writer = 0; writer < 2; ++writer) {
        writers[writer] = ::fork();
        ASSERT_GE(writers[writer], 0);
        if (writers[writer] == 0)
            WriteByTurns(m_folder, writer == 0 ? kListA : kListB, writer == 0 ? kListB : kListA,
                         kRounds);
    }
    RegistryMethodListStore reader(Store(), kKey);
    int mixed = 0;
    int reads = 0;
    int running = 2;
    while (running > 0) {
        for (pid_t& writer : writers) {
            int status = 0;
            // WNOHANG returns at once while the child still runs, which lets the reads overlap the
            // writes. A finished child's entry becomes 0 so that it is neither waited for nor
            // counted twice.
            if (writer != 0 && ::waitpid(writer, &status, WNOHANG) == writer) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "refused writes";
                writer = 0;
                --running;
            }
        }
        const MethodSelection seen = reader.Read();
        ++reads;
        mixed += seen == kListA || seen == kListB ? 0 : 1;
    }
    EXPECT_EQ(mixed, 0) << "of " << reads << " reads";
    const MethodSelection last = reader.Read();
    // Each writer ends with its own list, so the result depends on which of them wrote last;
    // either one is right if it is whole.
    EXPECT_TRUE(last == kListA || last == kListB) << "one complete list at the end";
}

} // namespace
} // namespace kyr710
