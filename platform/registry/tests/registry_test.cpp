// Tests of keys and values through the public registry interface, on a store of its own.
#include <platform/registry/registry.h>

#include "temp_folder.h"

#include <platform/base/paths.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

namespace platform {
namespace {

// Exercises registry keys and values against real files in a temporary folder that each test gets
// for itself. Tests write through keys opened on the fixture's store, then check the result
// through the same key, through a second store on the same folder, or in the raw bytes on disk.
// The stores share nothing but that folder, so whatever a second store reports must have passed
// through the files. Strings cross the interface as UTF-8 but lie in the files as Windows-1252,
// which is why many expectations spell out bytes.
class RegistryTest : public ::testing::Test {
protected:
    // Each call gives a separate store object over the same "registry" folder, so a test can play
    // a second user of the files m_store works on.
    std::shared_ptr<RegistryStore> newStore() const {
        return std::make_shared<RegistryStore>(m_folder.path() / "registry");
    }

    // Opens with the create flag set, so merely calling this adds the key and any parents that do
    // not exist yet. Tests that must not create anything call RegistryKey::open with false
    // instead.
    RegistryKey key(std::string_view path, Hive hive = Hive::CurrentUser) {
        auto opened = RegistryKey::open(m_store, hive, path, true);
        EXPECT_TRUE(opened.ok()) << (opened.ok() ? "" : opened.error().message);
        return std::move(opened).value();
    }

    std::filesystem::path hiveFile(Hive hive = Hive::CurrentUser) const {
        return m_store->folder() / (std::string(hiveName(hive)) + ".reg");
    }
    // A change may be in this log rather than in the hive file, so a check of the raw bytes has to
    // look at both.
    std::filesystem::path changeLog(Hive hive = Hive::CurrentUser) const {
        return m_store->folder() / (std::string(hiveName(hive)) + ".reg.changes");
    }

    // Must stay declared before m_store: members are initialized in this order and newStore()
    // reads the folder's path. Destruction runs the other way round, so the fixture lets go of its
    // store before the folder is removed.
    testing::TempFolder m_folder;
    std::shared_ptr<RegistryStore> m_store = newStore();
};

TEST_F(RegistryTest, EachValueTypeSurvivesAReloadFromTheFile) {
    // Puts a backslash directly before a quote, where wrong escaping would end the string early,
    // and adds two characters that take two bytes in UTF-8 but one in the file.
    const std::string tricky = "\"C:\\Program Files\\\" \xC3\xA9t\xC3\xA9 5 \xC2\xB5m";
    const std::vector<std::uint8_t> bytes = {0x00, 0x7f, 0x80, 0xff};
    // The third string starts with a Greek alpha, which Windows-1252 lacks. A multi-string has to
    // carry it unchanged, whereas setString refuses the same character.
    const std::vector<std::string> list = {"one", "\xC2\xB5s", "\xCE\xB1\\\"", "x y"};
    {
        RegistryKey k = key("Software\\Maker\\Program");
        ASSERT_TRUE(k.setString("Text", tricky).ok());
        ASSERT_TRUE(k.setString("Lines", "a\r\nb\n").ok());
        ASSERT_TRUE(k.setString("", "default").ok());
        // The top bit is set, so a detour through a signed 32-bit number would show up.
        ASSERT_TRUE(k.setDword("Count", 0xfedcba98).ok());
        ASSERT_TRUE(k.setBinary("Data", bytes).ok());
        ASSERT_TRUE(k.setMultiString("List", list).ok());
        ASSERT_TRUE(k.setMultiString("NoStrings", {}).ok());
    }
    // A second store sees only what reached the file.
    auto reopened =
        RegistryKey::open(newStore(), Hive::CurrentUser, "Software\\Maker\\Program", false);
    // The open did not ask for creation, so it succeeds only if the key itself was found on disk.
    ASSERT_TRUE(reopened.ok());
    EXPECT_EQ(*reopened->queryString("Text"), tricky);
    EXPECT_EQ(*reopened->queryString("Lines"), "a\r\nb\n");
    EXPECT_EQ(*reopened->queryString(""), "default");
    EXPECT_EQ(*reopened->queryDword("Count"), 0xfedcba98u);
    EXPECT_EQ(*reopened->queryBinary("Data"), bytes);
    EXPECT_EQ(*reopened->queryMultiString("List"), list);
    EXPECT_TRUE(reopened->queryMultiString("NoStrings")->empty());
    EXPECT_EQ(*reopened->valueType("Count"), RegistryValueType::Dword);

    // The files are Windows-1252: "é" is one byte there.
    const std::string raw =
        readWholeFile(hiveFile()).valueOr("") + readWholeFile(changeLog()).valueOr("");
    // In the file each quote and each backslash of the text gets a backslash before it, so the
    // text's backslash and quote after "Files" become four characters. A file that does not exist
    // counted as empty above, since the value may be in either of the two.
    EXPECT_NE(raw.find("\"Text\"=\"\\\"C:\\\\Program Files\\\\\\\" \xE9t\xE9 5 \xB5m\""),
              std::string::npos)
        << raw;
}

TEST_F(RegistryTest, NamesAreCaseInsensitiveAndKeepTheirFirstSpelling) {
    RegistryKey k = key("Software\\Maker");
    ASSERT_TRUE(k.setDword("Value", 1).ok());
    // Replaces the data of "Value" and adds no second value; the name list below therefore has two
    // entries, not three.
    ASSERT_TRUE(k.setDword("VALUE", 2).ok());
    ASSERT_TRUE(k.setString("\xC3\xA9t\xC3\xA9", "x").ok());
    EXPECT_EQ(*k.queryDword("vAlUe"), 2u);
    // Upper-case É (C3 89) has to find lower-case é (C3 A9), so folding only A to Z would not be
    // enough.
    EXPECT_EQ(*k.queryString("\xC3\x89T\xC3\x89"), "x");
    EXPECT_EQ(*k.valueNames(), (std::vector<std::string>{"Value", "\xC3\xA9t\xC3\xA9"}));

    auto same = RegistryKey::open(m_store, Hive::CurrentUser, "SOFTWARE\\maker\\New", true);
    ASSERT_TRUE(same.ok());
    // The two existing parts come back as first created, although the path asked for
    // "SOFTWARE\maker"; only "New" takes its spelling from this call.
    EXPECT_EQ(same->path(), "Software\\Maker\\New");
    EXPECT_EQ(*key("software").subKeys(), std::vector<std::string>{"Maker"});
}

TEST_F(RegistryTest, EnumeratesSubKeysSortedAndValuesInWrittenOrder) {
    RegistryKey root = key("Software\\Maker");
    // Created out of order on purpose. "Alpha\Deep" is a grandchild of root and must not turn up
    // in root's list.
    for (const char* name : {"beta", "Alpha", "gamma", "Alpha\\Deep"}) {
        key(std::string("Software\\Maker\\") + name);
    }
    ASSERT_TRUE(root.setDword("z", 1).ok());
    ASSERT_TRUE(root.setDword("a", 2).ok());
    ASSERT_TRUE(root.setDword("m", 3).ok());
    EXPECT_EQ(*root.subKeys(), (std::vector<std::string>{"Alpha", "beta", "gamma"}));
    EXPECT_EQ(*root.valueNames(), (std::vector<std::string>{"z", "a", "m"}));
    EXPECT_TRUE(key("Software\\Maker\\gamma").subKeys()->empty());
}

TEST_F(RegistryTest, DeleteKeyTreeRemovesEverythingBelowAndNothingBeside) {
    RegistryKey kept = key("Software\\Maker\\Keep");
    ASSERT_TRUE(kept.setDword("v", 1).ok());
    RegistryKey deep = key("Software\\Maker\\Gone\\Level1\\Level2");
    ASSERT_TRUE(deep.setString("v", "x").ok());
    key("Software\\Maker\\Gone\\Other");
    key("Software\\Maker\\Gone2"); // shares the prefix "Gone"

    ASSERT_TRUE(deleteKeyTree(*m_store, Hive::CurrentUser, "software\\maker\\GONE").ok());
    // "Gone2" is still there, so deletion has to match whole path components and not just a
    // leading string.
    EXPECT_EQ(*key("Software\\Maker").subKeys(), (std::vector<std::string>{"Gone2", "Keep"}));
    EXPECT_EQ(*kept.queryDword("v"), 1u);

    // The handle outlives its key. It reports keyDeleted, which differs from the fileNotFound that
    // a fresh open of the missing path gives.
    auto stale = deep.queryString("v");
    ASSERT_FALSE(stale.ok());
    EXPECT_EQ(stale.error().code, registry_error::keyDeleted);
    EXPECT_EQ(deep.setDword("v", 2).code(), registry_error::keyDeleted) << "no silent recreate";

    // Also shows that the refused setDword above did not bring the key back.
    auto missing = RegistryKey::open(m_store, Hive::CurrentUser, "Software\\Maker\\Gone", false);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().code, registry_error::fileNotFound);
    EXPECT_NE(missing.error().message.find("Software\\Maker\\Gone"), std::string::npos);
    EXPECT_EQ(deleteKeyTree(*m_store, Hive::CurrentUser, "Software\\Maker\\Gone").code(),
              registry_error::fileNotFound);
    // The empty path stands for the root of the hive, which can be opened but not deleted.
    EXPECT_EQ(deleteKeyTree(*m_store, Hive::CurrentUser, "").code(),
              registry_error::invalidParameter);
}

TEST_F(RegistryTest, ErrorsNameTheValueAndTheTypes) {
    RegistryKey k = key("Software\\Maker");
    ASSERT_TRUE(k.setDword("Number", 5).ok());

    // A value of the wrong type and an absent value have different codes, so a caller can tell
    // them apart.
    auto wrong = k.queryString("Number");
    ASSERT_FALSE(wrong.ok());
    EXPECT_EQ(wrong.error().code, registry_error::unsupportedType);
    EXPECT_NE(wrong.error().message.find("\"Number\""), std::string::npos);
    EXPECT_NE(wrong.error().message.find("is REG_DWORD, expected REG_SZ"), std::string::npos)
        << wrong.error().message;

    auto missing = k.queryDword("Absent");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().code, registry_error::fileNotFound);
    EXPECT_NE(missing.error().message.find("\"Absent\""), std::string::npos);

    EXPECT_TRUE(k.deleteValue("NUMBER").ok());
    EXPECT_EQ(k.deleteValue("Number").code(), registry_error::fileNotFound);
}

TEST_F(RegistryTest, DataOfAnyTypeComesAsTheAnsiFunctionsHandItOut) {
    RegistryKey k = key("Software\\Maker");
    const std::string text = "Gr\u00FC\u00DFe"; // five bytes in Windows-1252
    ASSERT_TRUE(k.setString("Text", text).ok());
    ASSERT_TRUE(k.setDword("Number", 0x01020304).ok());
    ASSERT_TRUE(k.setMultiString("List", {"a", "\xC3\xA9"}).ok());
    const std::vector<std::uint8_t> blob{9, 0, 7};
    ASSERT_TRUE(k.setBinary("Blob", blob).ok());

    struct Case {
        const char* name;
        RegistryValueType type;
        std::vector<std::uint8_t> bytes;
    };
    // Text ends with one zero byte, so the five characters give six bytes. The number is
    // little-endian: 0x01020304 becomes 4, 3, 2, 1. In a list each string has its own zero and one
    // more closes the list: a, 0, E9, 0, 0.
    for (const Case& c : {
             Case{"Text", RegistryValueType::String, {'G', 'r', 0xFC, 0xDF, 'e', 0}},
             Case{"Number", RegistryValueType::Dword, {4, 3, 2, 1}},
             Case{"List", RegistryValueType::MultiString, {'a', 0, 0xE9, 0, 0}},
             Case{"Blob", RegistryValueType::Binary, blob},
         }) {
        auto data = k.queryData(c.name);
        ASSERT_TRUE(data.ok()) << c.name;
        EXPECT_EQ(data->type, c.type) << c.name;
        EXPECT_EQ(data->bytes, c.bytes) << c.name;
    }
    EXPECT_EQ(k.queryData("Absent").error().code, registry_error::fileNotFound);
}

TEST_F(RegistryTest, RefusesPathsAndTextsThatCannotBeStoredSafely) {
    // In turn: a parent step, an empty component, a leading backslash, a bare "..", a "."
    // component and a line break.
    for (const char* path : {"Software\\..\\Other", "Software\\\\Maker", "\\Software", "..",
                             "a\\.\\b", "Soft\nware"}) {
        auto opened = RegistryKey::open(m_store, Hive::CurrentUser, path, true);
        ASSERT_FALSE(opened.ok()) << path;
        EXPECT_EQ(opened.error().code, registry_error::invalidParameter);
    }
    RegistryKey k = key("Software");
    // The explicit length 3 is needed, because a plain literal would stop at the zero byte and
    // store just "a".
    EXPECT_EQ(k.setString("x", std::string("a\0b", 3)).code(), registry_error::invalidParameter);
    EXPECT_EQ(k.setString("x", "\xCE\xB1").code(), registry_error::invalidParameter)
        << "not in Windows-1252: would come back as '?'";
    // Line breaks are refused in a name but allowed in string data, as the "Lines" value of the
    // first test shows.
    EXPECT_EQ(k.setString("line\nbreak", "x").code(), registry_error::invalidParameter);
    EXPECT_EQ(k.setMultiString("x", {"a", "", "b"}).code(), registry_error::invalidParameter)
        << "an empty string would end the list";
    // None of the refused writes may leave a value behind, not even an empty one.
    EXPECT_TRUE(k.valueNames()->empty());
}

TEST_F(RegistryTest, ExportThenImportIntoAnEmptyRegistryGivesTheSameContent) {
    RegistryKey k = key("Software\\Maker\\Program");
    ASSERT_TRUE(k.setString("Text", "\xC3\xA9\"\\").ok());
    ASSERT_TRUE(k.setString("", "default").ok());
    ASSERT_TRUE(k.setDword("Count", 30).ok());
    ASSERT_TRUE(k.setBinary("Data", std::vector<std::uint8_t>(100, 0xab)).ok());
    ASSERT_TRUE(k.setMultiString("List", {"a", "\xC2\xB5"}).ok());
    // A key without values or subkeys must survive the round trip too.
    key("Software\\Maker\\Program\\Empty");
    ASSERT_TRUE(key("Software\\Unrelated").setDword("x", 1).ok());

    const auto exported = m_folder.path() / "export.reg";
    ASSERT_TRUE(exportKey(*m_store, Hive::CurrentUser, "Software\\Maker", exported).ok());

    auto empty = std::make_shared<RegistryStore>(m_folder.path() / "other");
    ASSERT_TRUE(importFile(*empty, exported).ok());
    const auto again = m_folder.path() / "again.reg";
    ASSERT_TRUE(exportKey(*empty, Hive::CurrentUser, "Software\\Maker", again).ok());
    // Comparing whole files covers the order of keys and values as well as their content.
    EXPECT_EQ(*readWholeFile(exported), *readWholeFile(again));

    auto imported = RegistryKey::open(empty, Hive::CurrentUser, "Software\\Maker\\Program", false);
    ASSERT_TRUE(imported.ok());
    EXPECT_EQ(*imported->queryString("Text"), "\xC3\xA9\"\\");
    EXPECT_EQ(*imported->subKeys(), std::vector<std::string>{"Empty"});
    EXPECT_FALSE(RegistryKey::open(empty, Hive::CurrentUser, "Software\\Unrelated", false).ok());
}

TEST_F(RegistryTest, ImportAppliesDeletionsAndRefusesAMalformedFileWhole) {
    RegistryKey k = key("Software\\Maker");
    ASSERT_TRUE(k.setDword("Old", 1).ok());
    key("Software\\Maker\\Obsolete\\Child");
    const auto file = m_folder.path() / "changes.reg";
    // A minus before the key path deletes that key with its children, and "=-" deletes one value.
    // The single file changes two hives, and its \xB5 is one Windows-1252 byte that must be read
    // back as the UTF-8 pair C2 B5.
    ASSERT_TRUE(writeFileAtomically(file, "REGEDIT4\r\n\r\n"
                                          "[-HKEY_CURRENT_USER\\Software\\Maker\\Obsolete]\r\n"
                                          "[HKEY_CURRENT_USER\\Software\\Maker]\r\n"
                                          "\"Old\"=-\r\n"
                                          "\"New\"=\"\xB5\"\r\n"
                                          "[HKEY_LOCAL_MACHINE\\Software\\Maker]\r\n"
                                          "\"Machine\"=dword:00000002\r\n")
                    .ok());
    ASSERT_TRUE(importFile(*m_store, file).ok());
    EXPECT_EQ(*k.valueNames(), std::vector<std::string>{"New"});
    EXPECT_EQ(*k.queryString("New"), "\xC2\xB5");
    EXPECT_TRUE(k.subKeys()->empty());
    EXPECT_EQ(*key("Software\\Maker", Hive::LocalMachine).queryDword("Machine"), 2u);

    ASSERT_TRUE(writeFileAtomically(file, "REGEDIT4\r\n"
                                          "[HKEY_CURRENT_USER\\Software\\Maker]\r\n"
                                          "\"Good\"=dword:1\r\n"
                                          "\"Bad\"=dword:xyz\r\n")
                    .ok());
    Status bad = importFile(*m_store, file);
    ASSERT_FALSE(bad.ok());
    EXPECT_NE(bad.message().find("line 4"), std::string::npos) << bad.message();
    EXPECT_FALSE(k.queryDword("Good").ok()) << "nothing of a malformed file is applied";
}

TEST_F(RegistryTest, ADamagedFileGivesAnErrorAndIsNeverOverwritten) {
    ASSERT_TRUE(key("Software\\Maker").setDword("v", 1).ok());
    const std::string damaged = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software]\r\n"
                                "\"v\"=dword:00000001\r\n\"broken\r\n";
    // Replaces the file behind a store that has already used it, so the store has to notice the
    // change instead of answering from memory.
    ASSERT_TRUE(writeFileAtomically(hiveFile(), damaged).ok());

    auto opened = RegistryKey::open(m_store, Hive::CurrentUser, "Software", false);
    ASSERT_FALSE(opened.ok());
    EXPECT_EQ(opened.error().code, registry_error::badDatabase);
    EXPECT_NE(opened.error().message.find(hiveFile().string() + ", line 5:"), std::string::npos)
        << opened.error().message;

    // Creating and deleting must fail as well: either would write the hive out again and lose what
    // could still be rescued by hand.
    EXPECT_EQ(RegistryKey::open(m_store, Hive::CurrentUser, "New", true).error().code,
              registry_error::badDatabase);
    EXPECT_EQ(deleteKeyTree(*m_store, Hive::CurrentUser, "Software").code(),
              registry_error::badDatabase);
    EXPECT_EQ(*readWholeFile(hiveFile()), damaged);

    // The other root is unaffected, and repairing the file makes the root usable again.
    EXPECT_TRUE(key("Software", Hive::LocalMachine).setDword("x", 1).ok());
    ASSERT_TRUE(
        writeFileAtomically(hiveFile(), "REGEDIT4\r\n[HKEY_CURRENT_USER\\Software]\r\n").ok());
    EXPECT_TRUE(key("Software").setDword("v", 3).ok());
}

TEST_F(RegistryTest, AMissingFolderIsAnEmptyRegistryAndIsCreatedPrivateOnFirstChange) {
    auto missing = RegistryKey::open(m_store, Hive::LocalMachine, "Software", false);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().code, registry_error::fileNotFound);
    // The root of a hive opens even without the create flag and without a file.
    EXPECT_TRUE(RegistryKey::open(m_store, Hive::LocalMachine, "", false)->subKeys()->empty());
    // Reading alone must not create the folder.
    EXPECT_FALSE(std::filesystem::exists(m_store->folder()));

    ASSERT_TRUE(key("Software", Hive::LocalMachine).setDword("x", 1).ok());
    const auto perms = std::filesystem::status(m_store->folder()).permissions();
    // The mask keeps the nine read, write and execute bits, so a set-group-ID bit, for instance,
    // cannot upset the comparison. What remains must be 0700.
    EXPECT_EQ(perms & std::filesystem::perms::all, std::filesystem::perms::owner_all);
}

TEST_F(RegistryTest, AnEmptyFileIsAnEmptyRoot) {
    // Not even the REGEDIT4 line is present, yet this counts as empty and not as damaged.
    ASSERT_TRUE(writeFileAtomically(hiveFile(), "").ok());
    EXPECT_TRUE(RegistryKey::open(m_store, Hive::CurrentUser, "", false)->subKeys()->empty());
    EXPECT_TRUE(key("Software").setDword("v", 1).ok());
}

TEST_F(RegistryTest, ReadersSeeChangesMadeThroughAnotherStore) {
    RegistryKey mine = key("Software\\Maker");
    ASSERT_TRUE(mine.setDword("v", 1).ok());
    EXPECT_EQ(*mine.queryDword("v"), 1u); // cached now
    auto other = RegistryKey::open(newStore(), Hive::CurrentUser, "Software\\Maker", false);
    ASSERT_TRUE(other.ok());
    ASSERT_TRUE(other->setDword("v", 2).ok());
    ASSERT_TRUE(other->setDword("w", 3).ok());
    EXPECT_EQ(*mine.queryDword("v"), 2u);
    // This store last wrote before "w" existed. It has to add "x" to the current content, since
    // writing out its older view would drop "w".
    ASSERT_TRUE(mine.setDword("x", 4).ok());
    EXPECT_EQ(*other->valueNames(), (std::vector<std::string>{"v", "w", "x"}));
}

TEST_F(RegistryTest, DefaultStoreFollowsKyrRegistryDir) {
    const char* previous = std::getenv("KYR_REGISTRY_DIR");
    // Copied at once, because the setenv below may invalidate the pointer that getenv returned.
    const std::string saved = previous != nullptr ? previous : "";
    const auto folder = m_folder.path() / "default";
    ::setenv("KYR_REGISTRY_DIR", folder.c_str(), 1);
    // This overload takes no store and finds its folder through the environment variable, so the
    // variable has to be set first.
    auto k = RegistryKey::open(Hive::CurrentUser, "Software\\Maker", true);
    ASSERT_TRUE(k.ok());
    ASSERT_TRUE(k->setDword("v", 7).ok());
    EXPECT_TRUE(std::filesystem::exists(folder / "HKEY_CURRENT_USER.reg"));
    EXPECT_TRUE(deleteKeyTree(Hive::CurrentUser, "Software\\Maker").ok());
    // A variable that was unset is removed again rather than left as an empty string.
    if (previous != nullptr) {
        ::setenv("KYR_REGISTRY_DIR", saved.c_str(), 1);
    } else {
        ::unsetenv("KYR_REGISTRY_DIR");
    }
}

TEST_F(RegistryTest, ThreadsWritingAndReadingAtOnceLoseNothing) {
    constexpr int threads = 4;
    constexpr int valuesPerThread = 50;
    std::vector<std::thread> workers;
    std::atomic<int> failures{0};
    for (int t = 0; t < threads; ++t) {
        // t is captured by value because the loop changes it while threads start. The other
        // captures are references to locals that live until the joins below.
        workers.emplace_back([&, t] {
            // Half the threads share one store object, half have their own.
            auto store = t % 2 == 0 ? m_store : newStore();
            // All four threads may race to create this one key, and each must end up with a usable
            // handle.
            auto k = RegistryKey::open(store, Hive::CurrentUser, "Software\\Threads", true);
            if (!k.ok()) {
                ++failures;
                return;
            }
            for (int i = 0; i < valuesPerThread; ++i) {
                const std::string name = "t" + std::to_string(t) + "_" + std::to_string(i);
                // The fallback ~0u can never equal an i below 50, so a failed read counts as a
                // failure.
                if (!k->setDword(name, static_cast<std::uint32_t>(i)).ok() ||
                    k->queryDword(name).valueOr(~0u) != static_cast<std::uint32_t>(i) ||
                    !k->valueNames().ok()) {
                    ++failures;
                }
            }
        });
    }
    for (auto& w : workers) {
        w.join();
    }
    EXPECT_EQ(failures.load(), 0);
    auto names =
        RegistryKey::open(newStore(), Hive::CurrentUser, "Software\\Threads", false)->valueNames();
    // The names, "t0_0" to "t3_49", are all different, so 4 × 50 = 200 must remain; a smaller
    // number means one writer overwrote another's change. The fresh store counts what is in the
    // files.
    EXPECT_EQ(names->size(), static_cast<std::size_t>(threads * valuesPerThread));
}

} // namespace
} // namespace platform
