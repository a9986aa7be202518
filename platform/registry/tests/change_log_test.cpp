// The change log beside a root's file: changes cut short by a crash, damaged records, a log
// left over from before the root's file was written whole, and the file written whole once the
// log outgrows it.
#include <platform/registry/change_log.h>
#include <platform/registry/registry.h>

#include "temp_folder.h"

#include <platform/base/paths.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace platform {
namespace {

class ChangeLogTest : public ::testing::Test {
protected:
    std::shared_ptr<RegistryStore> newStore() const {
        return std::make_shared<RegistryStore>(m_folder.path() / "registry");
    }
    RegistryKey key(std::string_view path, const std::shared_ptr<RegistryStore>& store) {
        auto opened = RegistryKey::open(store, Hive::CurrentUser, path, true);
        EXPECT_TRUE(opened.ok()) << (opened.ok() ? "" : opened.error().message);
        return std::move(opened).value();
    }
    std::filesystem::path hiveFile() const {
        return m_folder.path() / "registry" / "HKEY_CURRENT_USER.reg";
    }
    std::filesystem::path changeLog() const {
        return m_folder.path() / "registry" / "HKEY_CURRENT_USER.reg.changes";
    }
    std::string bytesOf(const std::filesystem::path& file) const {
        return readWholeFile(file).valueOr("");
    }
    void putBytes(const std::filesystem::path& file, const std::string& bytes) const {
        ASSERT_TRUE(writeFileAtomically(file, bytes).ok());
    }
    // The value as a fresh store reads it from the files, or its error code.
    std::string freshRead(std::string_view name) const {
        auto opened = RegistryKey::open(newStore(), Hive::CurrentUser, "Software", false);
        if (!opened) {
            return "error " + std::to_string(opened.error().code);
        }
        auto value = opened->queryString(name);
        return value ? *value : "error " + std::to_string(value.error().code);
    }

    testing::TempFolder m_folder;
};

TEST_F(ChangeLogTest, AChangeCutShortByACrashIsNoPartOfTheRootAndTheNextIsWrittenOverIt) {
    struct Cut {
        const char* what;
        // The log's bytes from the interrupted record's offset on, given the whole record.
        std::string (*tail)(const std::string& record);
    };
    const Cut cuts[] = {
        {"one byte of the head", [](const std::string& r) { return r.substr(0, 1); }},
        {"the head without its line end",
         [](const std::string& r) { return r.substr(0, r.find('\n')); }},
        {"the head and a part of the body",
         [](const std::string& r) { return r.substr(0, r.find('\n') + 5); }},
        {"all but the last byte", [](const std::string& r) { return r.substr(0, r.size() - 1); }},
        {"its length in zero bytes", [](const std::string& r) { return std::string(r.size(), 0); }},
        {"a wrong last byte",
         [](const std::string& r) { return r.substr(0, r.size() - 1) + std::string(1, '#'); }},
    };
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(cut.what);
        std::filesystem::remove_all(m_folder.path() / "registry");
        auto store = newStore();
        RegistryKey k = key("Software", store);
        ASSERT_TRUE(k.setString("Kept", "before").ok());
        const std::string before = bytesOf(changeLog());
        ASSERT_TRUE(k.setString("Lost", "interrupted").ok());
        const std::string record = bytesOf(changeLog()).substr(before.size());
        ASSERT_FALSE(record.empty()) << "the change went to the log";
        putBytes(changeLog(), before + cut.tail(record));

        EXPECT_EQ(freshRead("Kept"), "before");
        EXPECT_EQ(freshRead("Lost"), "error 2");
        // The next change, from a store that never saw the interrupted one, takes its place.
        ASSERT_TRUE(key("Software", newStore()).setString("Next", "after").ok());
        EXPECT_EQ(freshRead("Next"), "after");
        EXPECT_EQ(freshRead("Kept"), "before");
        EXPECT_EQ(freshRead("Lost"), "error 2");
        EXPECT_EQ(bytesOf(changeLog()).substr(0, before.size()), before);
    }
}

TEST_F(ChangeLogTest, ADamagedRecordIsReportedAndNothingIsWrittenUntilTheLogIsRepaired) {
    struct Damage {
        const char* what;
        // The record that takes the place of the root's second change.
        std::string (*record)(const std::string& original);
        const char* message;
    };
    const Damage damages[] = {
        {"a changed byte of the body",
         [](const std::string& r) {
             std::string changed = r;
             changed[changed.size() / 2] ^= 0x20;
             return changed;
         },
         "the check sum does not match"},
        {"a change of the other root",
         [](const std::string&) {
             return internal::changeLogRecord("REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\Software]\r\n");
         },
         "a change of HKEY_LOCAL_MACHINE in the log of HKEY_CURRENT_USER"},
        {"a body that is no .reg text",
         [](const std::string&) { return internal::changeLogRecord("not a change"); },
         "\"REGEDIT4\" expected"},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        std::filesystem::remove_all(m_folder.path() / "registry");
        RegistryKey k = key("Software", newStore());
        ASSERT_TRUE(k.setString("First", "1").ok());
        const std::string before = bytesOf(changeLog());
        ASSERT_TRUE(k.setString("Second", "2").ok());
        const std::string record = bytesOf(changeLog()).substr(before.size());
        ASSERT_TRUE(k.setString("Third", "3").ok());
        const std::string after = bytesOf(changeLog()).substr(before.size() + record.size());
        std::string damaged = before;
        damaged += damage.record(record);
        damaged += after;
        putBytes(changeLog(), damaged);

        auto opened = RegistryKey::open(newStore(), Hive::CurrentUser, "Software", false);
        ASSERT_FALSE(opened.ok());
        EXPECT_EQ(opened.error().code, registry_error::badDatabase);
        const std::string& message = opened.error().message;
        EXPECT_NE(message.find(changeLog().string() + ", record at offset " +
                               std::to_string(before.size())),
                  std::string::npos)
            << message;
        EXPECT_NE(message.find(damage.message), std::string::npos) << message;

        const Status refused = deleteKeyTree(*newStore(), Hive::CurrentUser, "Software");
        EXPECT_EQ(refused.code(), registry_error::badDatabase);
        EXPECT_NE(refused.message().find("refused until the file is repaired"), std::string::npos);
        EXPECT_EQ(bytesOf(changeLog()), damaged);
    }
}

TEST_F(ChangeLogTest, ALogLeftOverFromBeforeTheFileWasWrittenWholeIsLeftOut) {
    auto store = newStore();
    RegistryKey k = key("Software", store);
    ASSERT_TRUE(k.setString("Big", "small").ok());
    ASSERT_TRUE(std::filesystem::exists(changeLog()));
    const std::string leftOver = bytesOf(changeLog());

    // A record larger than the file and the floor: the file is written whole, the log goes.
    struct stat before {};
    ASSERT_EQ(::stat(hiveFile().c_str(), &before), 0);
    const std::vector<std::uint8_t> big(100 * 1024, 0x5a);
    ASSERT_TRUE(k.setBinary("Big", big).ok());
    struct stat after {};
    ASSERT_EQ(::stat(hiveFile().c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino) << "the file was replaced";
    EXPECT_FALSE(std::filesystem::exists(changeLog()));

    // As if the writer had stopped before removing the log: its "Big" must not come back.
    putBytes(changeLog(), leftOver);
    auto value =
        RegistryKey::open(newStore(), Hive::CurrentUser, "Software", false)->queryBinary("Big");
    ASSERT_TRUE(value.ok()) << value.error().message;
    EXPECT_EQ(*value, big);

    // The next change starts a log of its own in the left-over one's place.
    ASSERT_TRUE(key("Software", newStore()).setDword("Later", 7).ok());
    auto reread = RegistryKey::open(newStore(), Hive::CurrentUser, "Software", false);
    ASSERT_TRUE(reread.ok());
    EXPECT_EQ(reread->queryBinary("Big").valueOr({}), big);
    EXPECT_EQ(reread->queryDword("Later").valueOr(0), 7u);
    EXPECT_EQ(*k.queryDword("Later"), 7u) << "the first store follows the new log";
}

TEST_F(ChangeLogTest, ChangesGoToTheLogUntilItOutgrowsTheFileWhichIsThenWrittenWhole) {
    auto store = newStore();
    RegistryKey k = key("Software\\Maker", store);
    ASSERT_TRUE(k.setBinary("Ballast", std::vector<std::uint8_t>(20 * 1024, 1)).ok());
    const auto fileSize = [&] { return std::filesystem::file_size(hiveFile()); };
    const auto logSize = [&] {
        return std::filesystem::exists(changeLog()) ? std::filesystem::file_size(changeLog()) : 0;
    };
    int wholeWrites = 0;
    std::uintmax_t largestLog = 0;
    for (int i = 0; i < 400; ++i) {
        struct stat before {};
        ASSERT_EQ(::stat(hiveFile().c_str(), &before), 0);
        ASSERT_TRUE(k.setString("Count", std::string(200, 'x') + std::to_string(i)).ok());
        struct stat after {};
        ASSERT_EQ(::stat(hiveFile().c_str(), &after), 0);
        wholeWrites += after.st_ino != before.st_ino ? 1 : 0;
        largestLog = std::max(largestLog, logSize());
    }
    EXPECT_GE(wholeWrites, 1);
    EXPECT_LE(wholeWrites, 3) << "changes of some 300 bytes beside a file of 60 kB";
    EXPECT_LE(largestLog, std::max<std::uintmax_t>(fileSize(), 64 * 1024));
    auto reread = RegistryKey::open(newStore(), Hive::CurrentUser, "Software\\Maker", false);
    ASSERT_TRUE(reread.ok());
    EXPECT_EQ(reread->queryString("Count").valueOr(""), std::string(200, 'x') + "399");
}

} // namespace
} // namespace platform
