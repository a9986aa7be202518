// The module `tool`'s registry and window-position routines on a registry store of the test's own.
#include <tools/filter/tests/filter_fixture.h>

#include <tools/filter/form_position.h>
#include <tools/filter/registry_routines.h>

namespace filterdb::testing {
namespace {

using RegistryRoutines = FilterFixture;

platform::RegistryKey Key(platform::Hive hive, std::string_view path) {
    auto key = platform::RegistryKey::open(hive, path, true);
    EXPECT_TRUE(key.ok());
    return std::move(key).value();
}

TEST_F(RegistryRoutines, StringsReadWholeUpTo248WindowsBytesAndEmptyBeyond) {
    platform::RegistryKey key = Key(platform::Hive::LocalMachine, kDatabaseKey);
    struct Case {
        std::string stored;
        std::string read;
    };
    const std::string longest(248, 'x');
    // "é" is two bytes in memory and one in Windows-1252: 248 of them still fit.
    std::string accented;
    for (int i = 0; i < 248; ++i)
        accented += "\xC3\xA9";
    for (const Case& c :
         {Case{longest, longest}, Case{std::string(249, 'x'), ""}, Case{accented, accented},
          Case{"C:\\Kyr710\\a.mdb", "C:\\Kyr710\\a.mdb"}}) {
        ASSERT_TRUE(key.setString("Path", c.stored).ok());
        EXPECT_EQ(ReadRegStringLM(kDatabaseKey, "Path"), c.read) << c.stored.size();
    }
    // The two spellings of the maker's key name one key; a missing value or key reads empty.
    EXPECT_EQ(ReadRegStringLM("Software\\Vebo Halmo Moru GmbH\\Mavik\\Database", "Path"),
              "C:\\Kyr710\\a.mdb");
    EXPECT_EQ(ReadRegStringLM(kDatabaseKey, "Other"), "");
    EXPECT_EQ(ReadRegStringCU(kDatabaseKey, "Path"), "");
    // Any type is read as bytes up to the first zero.
    ASSERT_TRUE(key.setDword("Number", 0x00434241).ok());
    EXPECT_EQ(ReadRegStringLM(kDatabaseKey, "Number"), "ABC");
}

TEST_F(RegistryRoutines, WrittenValuesReadBackExactlyOnlyIntoKeysThatExist) {
    EXPECT_FALSE(EnsureRegKeyCU("\\Filter\\Files"));
    EXPECT_TRUE(EnsureRegKeyCU("\\Filter\\Files"));
    WriteRegStringCU("\\Filter\\Files", "Browse", "/data/wheels.xls");
    EXPECT_EQ(ReadRegStringCU(kFilesKey, "Browse"), "/data/wheels.xls");
    WriteRegStringCU("\\Filter\\Files", "Browse", "a");
    EXPECT_EQ(ReadRegStringCU(kFilesKey, "Browse"), "a");

    WriteRegLongCU("\\Filter\\Files", "Count", -7);
    EXPECT_EQ(ReadRegLongCU("\\Filter\\Files", "Count"), -7);
    // A key that does not exist is not created by a writer.
    WriteRegLongCU("\\Filter\\Nowhere", "Left", 5);
    WriteRegStringCU("\\Filter\\Nowhere", "Text", "x");
    EXPECT_FALSE(platform::RegistryKey::open(platform::Hive::CurrentUser,
                                             std::string(kMakerKey) + "\\Filter\\Nowhere", false)
                     .ok());
}

TEST_F(RegistryRoutines, NumbersAreTheFirstFourBytesOfAnyType) {
    platform::RegistryKey key =
        Key(platform::Hive::CurrentUser, std::string(kMakerKey) + "\\Filter\\Numbers");
    const std::vector<std::uint8_t> five{0x78, 0x56, 0x34, 0x12, 0xFF};
    const std::vector<std::uint8_t> three{1, 2, 3};
    ASSERT_TRUE(key.setBinary("Five", five).ok());
    ASSERT_TRUE(key.setBinary("Three", three).ok());
    ASSERT_TRUE(key.setString("Text", "ABCD").ok());
    EXPECT_EQ(ReadRegLongCU("\\Filter\\Numbers", "Five"), 0x12345678);
    EXPECT_EQ(ReadRegLongCU("\\Filter\\Numbers", "Three"), 0);
    EXPECT_EQ(ReadRegLongCU("\\Filter\\Numbers", "Text"), 0x44434241);
    EXPECT_EQ(ReadRegLongCU("\\Filter\\Numbers", "Missing"), 0);
    EXPECT_EQ(ReadRegLongCU("\\Filter\\Missing", "Left"), 0);
}

TEST_F(RegistryRoutines, FormsComeBackOnTheScreenWhereTheyWereSaved) {
    FakeHost form; // 19200 by 15360 twips
    struct Case {
        std::optional<std::pair<std::int32_t, std::int32_t>> stored;
        double left;
        double top;
    };
    for (const Case& c : {
             Case{std::nullopt, 0, 0},
             Case{std::pair{-500, 0}, 0, 0},
             Case{std::pair{1, 1}, 1, 1},
             Case{std::pair{0, 40000}, 0, 15360 - 1000},
             Case{std::pair{99999, 300}, 19200 - 1000, 300},
         }) {
        (void)platform::deleteKeyTree(platform::Hive::CurrentUser,
                                      std::string(kMakerKey) + "\\Filter");
        if (c.stored) {
            platform::RegistryKey key = Key(platform::Hive::CurrentUser,
                                            std::string(kMakerKey) + "\\Filter\\FilterControlForm");
            ASSERT_TRUE(key.setDword("Left", static_cast<std::uint32_t>(c.stored->first)).ok());
            ASSERT_TRUE(key.setDword("Top", static_cast<std::uint32_t>(c.stored->second)).ok());
        }
        form.left = 777;
        form.top = 777;
        RestoreFormPosition(form);
        EXPECT_EQ(form.left, c.left);
        EXPECT_EQ(form.top, c.top);
    }

    form.left = 1234.6;
    form.top = 20.4;
    SaveFormPosition(form);
    EXPECT_EQ(ReadRegLongCU("\\Filter\\FilterControlForm", "Left"), 1235);
    EXPECT_EQ(ReadRegLongCU("\\Filter\\FilterControlForm", "Top"), 20);
    FakeHost other;
    RestoreFormPosition(other);
    EXPECT_EQ(other.left, 1235);
    EXPECT_EQ(other.top, 20);
}

} // namespace
} // namespace filterdb::testing
