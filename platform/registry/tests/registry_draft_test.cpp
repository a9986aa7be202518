// Keys made in memory and put in place in one change: what the target holds afterwards, what a
// draft refuses, and a reader that never sees half of one.
#include <platform/registry/registry_draft.h>

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace platform {
namespace {

// Builds keys in memory as a RegistryDraft and puts them into a store, either with replaceKeyTree,
// which drops what the target held, or with mergeKeyTree, which keeps what the draft does not
// name. Results are read back through key(), which creates a missing key, and exists(), which does
// not. Two tests run a reader thread with a store of its own on the same folder while the main
// thread replaces a key over and over, and count each read that mixes versions; readKeyTree is the
// way to read values and subkeys together.
class RegistryDraftTest : public ::testing::Test {
protected:
    RegistryKey key(std::string_view path) {
        auto opened = RegistryKey::open(m_store, Hive::CurrentUser, path, true);
        EXPECT_TRUE(opened.ok());
        return std::move(opened).value();
    }
    bool exists(std::string_view path) {
        return RegistryKey::open(m_store, Hive::CurrentUser, path, false).ok();
    }

    testing::TempFolder m_folder;
    std::shared_ptr<RegistryStore> m_store =
        std::make_shared<RegistryStore>(m_folder.path() / "registry");
};

TEST_F(RegistryDraftTest, TheDraftTakesTheKeysPlaceAndTheRestStays) {
    ASSERT_TRUE(key("B\\Cells").setString("Name", "old").ok());
    ASSERT_TRUE(key("B\\Cells\\1_R").setString("Gone", "x").ok());
    ASSERT_TRUE(key("B\\Other").setDword("Kept", 7).ok());

    RegistryDraft draft;
    ASSERT_TRUE(draft.setString("", "Name", "new").ok());
    // Paths in a draft are relative to the key it will replace, and missing parents are made on
    // the way: this also creates "0", before that key has values of its own.
    ASSERT_TRUE(draft.setDword("0\\DCh1", "Color", 255).ok());
    ASSERT_TRUE(draft.setString("0", "First", "1").ok());
    ASSERT_TRUE(draft.setString("0", "Second", "2").ok());
    // Setting a value again changes its data but not its place, so the names below still read
    // First, Second.
    ASSERT_TRUE(draft.setString("0", "First", "again").ok());
    ASSERT_TRUE(draft.setString("0", "Dropped", "3").ok());
    ASSERT_TRUE(draft.deleteValue("0", "Dropped").ok());
    ASSERT_TRUE(draft.createKey("Empty").ok());
    // B\Other lies beside the target, not under it, and so has to survive the replacement.
    ASSERT_TRUE(replaceKeyTree(*m_store, Hive::CurrentUser, "B\\Cells", draft).ok());

    EXPECT_FALSE(exists("B\\Cells\\1_R"));
    EXPECT_TRUE(exists("B\\Cells\\Empty"));
    EXPECT_EQ(key("B\\Cells").queryString("Name").valueOr(""), "new");
    EXPECT_EQ(key("B\\Cells\\0\\DCh1").queryDword("Color").valueOr(0), 255u);
    EXPECT_EQ(key("B\\Cells\\0").valueNames().valueOr({}),
              (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(key("B\\Cells\\0").queryString("First").valueOr(""), "again");
    EXPECT_EQ(key("B\\Other").queryDword("Kept").valueOr(0), 7u);
}

TEST_F(RegistryDraftTest, RefusedNamesAndTextsNeverReachTheFile) {
    ASSERT_TRUE(key("B").setString("v", "kept").ok());
    RegistryDraft draft;
    EXPECT_FALSE(draft.setString("..", "v", "x").ok());
    EXPECT_FALSE(draft.setString("a\\\\b", "v", "x").ok());
    EXPECT_FALSE(draft.setString("", "bell\x07", "x").ok());
    // The length 3 keeps the zero inside the string; without it the text would be a plain "a" and
    // nothing would be refused.
    EXPECT_FALSE(draft.setString("", "v", std::string("a\0b", 3)).ok());
    EXPECT_FALSE(draft.setString("", "v", "\xE2\x82\xAC\xE4\xB8\x80").ok())
        << "outside the code page";
    // The root cannot be replaced as a whole, although a draft may be merged into it.
    EXPECT_FALSE(replaceKeyTree(*m_store, Hive::CurrentUser, "", draft).ok());
    EXPECT_FALSE(replaceKeyTree(*m_store, Hive::CurrentUser, "B\\..", draft).ok());
    EXPECT_EQ(key("B").queryString("v").valueOr(""), "kept");
    EXPECT_EQ(key("B").valueNames().valueOr({}).size(), 1u);
}

TEST_F(RegistryDraftTest, AReaderElsewhereSeesTheOldOrTheNewKeyNeverAPart) {
    // Two complete versions of one key, put in place by turns while another store (as another
    // process would) reads it.
    RegistryDraft versions[2];
    // Version 0 has 20 names starting with "v0_", version 1 has 40 starting with "v1_". The prefix
    // exposes a mix of both, and the count exposes a version that is only partly there.
    for (int v = 0; v < 2; ++v) {
        for (int i = 0; i < 20 * (v + 1); ++i) {
            ASSERT_TRUE(versions[v]
                            .setDword("Sub", "v" + std::to_string(v) + "_" + std::to_string(i), 1)
                            .ok());
        }
    }
    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    std::thread reader([&] {
        // A separate store object shares nothing with m_store in memory except through the folder,
        // so the reader depends on what was written there.
        auto other = std::make_shared<RegistryStore>(m_folder.path() / "registry");
        while (!done.load()) {
            auto sub = RegistryKey::open(other, Hive::CurrentUser, "Shared\\Sub", false);
            // Failed opens are not counted, because the key does not exist until the first
            // replacement.
            if (!sub) {
                continue;
            }
            // One read: the names tell the version and whether all of it is there.
            const auto names = sub->valueNames();
            if (!names || names->empty()) {
                ++torn;
                continue;
            }
            // The first name decides which version is expected: "v1_17" gives "v1_" and so 40
            // names, all of which must start the same way.
            const std::string version = names->front().substr(0, 3);
            const std::size_t expected = version == "v0_" ? 20 : 40;
            for (const std::string& name : *names) {
                torn += name.substr(0, 3) != version ? 1 : 0;
            }
            torn += names->size() != expected ? 1 : 0;
        }
    });
    for (int round = 0; round < 100; ++round) {
        ASSERT_TRUE(
            replaceKeyTree(*m_store, Hive::CurrentUser, "Shared", versions[round % 2]).ok());
    }
    // Must come before the join, since the reader's loop ends only when it sees this flag. After
    // the join the count is final.
    done = true;
    reader.join();
    EXPECT_EQ(torn.load(), 0);
}

TEST_F(RegistryDraftTest, AMergedDraftAddsItsKeysAndValuesAndKeepsTheRest) {
    ASSERT_TRUE(key("B\\Cells").setString("Name", "old").ok());
    ASSERT_TRUE(key("B\\Cells").setDword("Kept", 7).ok());
    ASSERT_TRUE(key("B\\Cells\\Sub").setString("Also", "kept").ok());

    const std::vector<std::uint8_t> expand = {'%', 'P', '%', 0};
    const std::vector<std::uint8_t> raw = {1, 2, 3};
    RegistryDraft draft;
    // Both names differ in case from the stored ones, yet they address the existing key and value.
    // The stored spelling "Name" and its first place in the order are kept.
    ASSERT_TRUE(draft.setString("cells", "NAME", "new").ok());
    ASSERT_TRUE(draft.setMultiString("Cells\\New", "List", {"a", "b"}).ok());
    ASSERT_TRUE(
        draft.setTypedBytes("Cells", "Expand", RegistryValueType::ExpandString, expand).ok());
    // A type given as a bare number must come back as the same number, with the merge leaving it
    // alone.
    ASSERT_TRUE(draft.setTypedBytes("Cells", "Raw", RegistryValueType{11}, raw).ok());
    ASSERT_TRUE(draft.createKey("Empty").ok());
    // Three bytes cannot form a dword, which takes four.
    EXPECT_FALSE(draft.setTypedBytes("", "v", RegistryValueType::Dword, raw).ok());
    // An empty string inside a list would read as the end of the list, so it is refused rather
    // than cutting the list short.
    EXPECT_FALSE(draft.setMultiString("", "v", {"a", ""}).ok());
    ASSERT_TRUE(mergeKeyTree(*m_store, Hive::CurrentUser, "B", draft).ok());

    // Existing values come first in their old order, then the new ones in the order the draft set
    // them.
    EXPECT_EQ(key("B\\Cells").valueNames().valueOr({}),
              (std::vector<std::string>{"Name", "Kept", "Expand", "Raw"}));
    EXPECT_EQ(key("B\\Cells").queryString("Name").valueOr(""), "new");
    EXPECT_EQ(key("B\\Cells").queryDword("Kept").valueOr(0), 7u);
    EXPECT_EQ(key("B\\Cells").valueType("Expand").valueOr({}), RegistryValueType::ExpandString);
    EXPECT_EQ(key("B\\Cells").valueType("Raw").valueOr({}), RegistryValueType{11});
    EXPECT_EQ(key("B\\Cells\\Sub").queryString("Also").valueOr(""), "kept");
    EXPECT_EQ(key("B\\Cells\\New").queryMultiString("List").valueOr({}),
              (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(exists("B\\Empty"));
    // Merged into the root itself, a draft's top values land there.
    RegistryDraft top;
    ASSERT_TRUE(top.setDword("", "AtRoot", 1).ok());
    ASSERT_TRUE(mergeKeyTree(*m_store, Hive::CurrentUser, "", top).ok());
    EXPECT_EQ(key("").queryDword("AtRoot").valueOr(0), 1u);
}

TEST_F(RegistryDraftTest, AKeyReadWholeHoldsOneVersionOfItsValuesAndSubkeys) {
    ASSERT_TRUE(key("B\\List").setDword("First", 1).ok());
    ASSERT_TRUE(key("B\\List\\Sub").setDword("Second", 2).ok());
    ASSERT_TRUE(key("B\\List").setString("Text", "t").ok());
    const auto read = readKeyTree(*m_store, Hive::CurrentUser, "B\\List");
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read->queryDword("", "First").valueOr(0), 1u);
    EXPECT_EQ(read->queryDword("Sub", "Second").valueOr(0), 2u);
    // A value of another type and a missing value give different codes, so a caller can tell them
    // apart.
    EXPECT_EQ(read->queryDword("", "Text").status().code(), registry_error::unsupportedType);
    EXPECT_EQ(read->queryDword("", "None").status().code(), registry_error::fileNotFound);
    EXPECT_EQ(readKeyTree(*m_store, Hive::CurrentUser, "B\\Missing").status().code(),
              registry_error::fileNotFound);

    // Values in the key and in a subkey, each version's alike, replaced by turns while another
    // store reads the key whole: every read holds one version.
    RegistryDraft versions[2];
    // Both versions use the same names and differ only in the data, 0 or 1, so a mixed read shows
    // up as unequal numbers and not as a wrong count.
    for (std::uint32_t v = 0; v < 2; ++v)
        for (int i = 0; i < 10; ++i) {
            ASSERT_TRUE(versions[v].setDword("", "a" + std::to_string(i), v).ok());
            ASSERT_TRUE(versions[v].setDword("Sub", "b" + std::to_string(i), v).ok());
        }
    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    std::atomic<int> reads{0};
    std::thread reader([&] {
        auto other = std::make_shared<RegistryStore>(m_folder.path() / "registry");
        while (!done.load()) {
            const auto whole = readKeyTree(*other, Hive::CurrentUser, "Shared");
            if (!whole)
                continue;
            ++reads;
            // The fallback 9 is neither version's number, so a single missing value counts as torn
            // instead of passing for 0 or 1.
            const std::uint32_t version = whole->queryDword("", "a0").valueOr(9);
            for (int i = 0; i < 10; ++i) {
                // The comparison is made before the addition, so each value that differs from a0
                // adds one. All 20 queries go to the tree already read, which is what lets them be
                // compared across the key and its subkey.
                torn += whole->queryDword("", "a" + std::to_string(i)).valueOr(9) != version;
                torn += whole->queryDword("Sub", "b" + std::to_string(i)).valueOr(9) != version;
            }
        }
    });
    for (int round = 0; round < 100; ++round)
        ASSERT_TRUE(
            replaceKeyTree(*m_store, Hive::CurrentUser, "Shared", versions[round % 2]).ok());
    done = true;
    reader.join();
    EXPECT_EQ(torn.load(), 0) << "of " << reads.load() << " reads";
}

} // namespace
} // namespace platform
