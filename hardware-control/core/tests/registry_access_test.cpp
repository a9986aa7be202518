// Tests of the registry access class and the table of the program's settings.
#include <hardware-control/core/registry_access.h>
#include <hardware-control/core/registry_settings.h>

#include <hardware-control/testing/temp_folder.h>

#include <platform/base/strings.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace mavik {
namespace {

using platform::Hive;

// The test framework builds a new fixture object for each test, so the scoped registry in it keeps
// stored values from reaching the next test.
class RegistryAccessTest : public ::testing::Test {
protected:
    // The raw key below the maker key, to look at what was stored and how.
    platform::RegistryKey rawKey(Hive hive, const char* subKey) {
        auto key = platform::RegistryKey::open(hive, CRegistryAccess::GetBaseKey() + subKey, true);
        EXPECT_TRUE(key.ok());
        return std::move(key).value();
    }

    test_support::ScopedRegistry m_registry;
};

TEST_F(RegistryAccessTest, BaseKeyIsTheMakerKeyWithABackslash) {
    EXPECT_EQ(CRegistryAccess::GetBaseKey(), "Software\\Vebo Halmo Moru GmbH\\");
}

TEST_F(RegistryAccessTest, ValuesRoundTripWithTheirTypes) {
    const CRegistryAccess user; // HKCU, full access
    user.WriteString("Mavik", "Text", "hello");
    user.WriteDword("Mavik", "Number", -5);
    user.WriteDouble("Mavik", "Delay", 0.05);
    EXPECT_EQ(user.ReadString("Mavik", "Text"), "hello");
    EXPECT_EQ(user.ReadDword("Mavik", "Number"), -5);
    EXPECT_DOUBLE_EQ(user.ReadDouble("Mavik", "Delay"), 0.05);

    auto key = rawKey(Hive::CurrentUser, "Mavik");
    // Doubles are stored as text in exponent form with six decimals, so 0.05 becomes
    // "5.000000e-02" and digits beyond the seventh are lost.
    EXPECT_EQ(key.queryString("Delay").valueOr(""), "5.000000e-02");
    // The signed number keeps its bit pattern: -5 is stored as 2^32 - 5, which is 0xFFFFFFFB.
    EXPECT_EQ(key.queryDword("Number").valueOr(0), 0xFFFFFFFBu);
    // The machine root is a different place.
    EXPECT_FALSE(CRegistryAccess(Hive::LocalMachine).ValueExists("Mavik", "Text"));
}

TEST_F(RegistryAccessTest, ReadingAValueOfAnotherTypeGivesNothing) {
    const CRegistryAccess user;
    user.WriteString("Mavik", "Text", "12");
    user.WriteDword("Mavik", "Number", 7);
    // The text "12" is not converted to a number. A wrong type, a missing value and a stored 0 all
    // read as 0, so ValueExists is needed to tell a missing value from a stored 0.
    EXPECT_EQ(user.ReadDword("Mavik", "Text"), 0);
    EXPECT_EQ(user.ReadString("Mavik", "Number"), "");
    // Doubles are kept as text, so a DWORD is the wrong type for them too and 7 does not come back
    // as 7.0.
    EXPECT_EQ(user.ReadDouble("Mavik", "Number"), 0.0);
    EXPECT_EQ(user.ReadString("Mavik", "Missing"), "");
    EXPECT_EQ(user.ReadDword("No\\Such\\Key", "Missing"), 0);
}

TEST_F(RegistryAccessTest, ReadDoubleReadsTheLeadingNumberLikeScanf) {
    const CRegistryAccess user;
    struct Case {
        const char* stored;
        double expected;
    };
    // Leading blanks and a sign are accepted, and reading stops at the first character that does
    // not fit: "  1.5e2 ms" gives 150. Text without a leading number gives 0.
    const Case cases[] = {{"  1.5e2 ms", 150.0}, {"+2.25", 2.25}, {"-0.5", -0.5}, {"abc", 0.0}};
    for (const Case& c : cases) {
        user.WriteString("Mavik", "D", c.stored);
        EXPECT_DOUBLE_EQ(user.ReadDouble("Mavik", "D"), c.expected) << c.stored;
    }
}

TEST_F(RegistryAccessTest, WritingAnEmptyTextRemovesTheValue) {
    const CRegistryAccess user;
    user.WriteString("Mavik", "Text", "x");
    ASSERT_TRUE(user.ValueExists("Mavik", "Text"));
    // An empty text deletes the value instead of storing it, so an empty setting cannot be told
    // from a missing one.
    user.WriteString("Mavik", "Text", "");
    EXPECT_FALSE(user.ValueExists("Mavik", "Text"));
}

TEST_F(RegistryAccessTest, ValueExistsIgnoresLetterCaseAndLongNames) {
    const CRegistryAccess user;
    user.WriteDword("Mavik", "ErrorLog", 0);
    EXPECT_TRUE(user.ValueExists("Mavik", "errorlog"));
    EXPECT_TRUE(user.ValueExists("MAVIK", "ERRORLOG"));
    // The whole name has to match; a stored name that merely begins with the wanted one does not
    // count.
    EXPECT_FALSE(user.ValueExists("Mavik", "ErrorLo"));
    const std::string longName(60, 'n');
    user.WriteDword("Mavik", longName, 3);
    EXPECT_TRUE(user.ValueExists("Mavik", longName));
}

TEST_F(RegistryAccessTest, ReadingCreatesTheKeyButNoValue) {
    const CRegistryAccess user;
    EXPECT_EQ(user.ReadDword("Mavik\\Fresh", "Value"), 0);
    auto key = platform::RegistryKey::open(Hive::CurrentUser,
                                           CRegistryAccess::GetBaseKey() + "Mavik\\Fresh", false);
    ASSERT_TRUE(key.ok());
    // The key was created by the read, but the 0 it returned must not have been stored as a value.
    EXPECT_TRUE(key->valueNames().valueOr({}).empty());
}

TEST_F(RegistryAccessTest, ReadOnlyAccessWritesNothing) {
    const CRegistryAccess reader(Hive::LocalMachine, CRegistryAccess::Access::Read);
    reader.WriteDword("Mavik", "Value", 1);
    reader.WriteString("Mavik", "Text", "x");
    // Looks through a separate object with full access to the same root, so the answer does not
    // depend on the read-only one.
    EXPECT_FALSE(CRegistryAccess(Hive::LocalMachine).ValueExists("Mavik", "Value"));
    EXPECT_FALSE(CRegistryAccess(Hive::LocalMachine).ValueExists("Mavik", "Text"));
}

TEST_F(RegistryAccessTest, SettingsTableHasUniqueNamesAndMatchingDefaults) {
    std::set<std::string> seen;
    for (const RegistrySetting& s : AllRegistrySettings()) {
        // The identity joins root, sub key and name. Both texts are lower-cased because lookups
        // ignore case, so "ErrorLog" and "errorlog" would be one value; the root number keeps
        // equal names in different roots apart.
        const std::string id = std::to_string(static_cast<int>(s.root)) + "\\" +
                               platform::toLowerAscii(s.subKey) + "\\" +
                               platform::toLowerAscii(s.name);
        EXPECT_TRUE(seen.insert(id).second) << "duplicate " << id;
        EXPECT_TRUE(s.stringDefault != nullptr) << s.name;
        // Writing an empty text removes the value, so a setting with such a default would never be
        // stored and would be missing again at the next read.
        if (s.kind == SettingKind::String && s.missing == MissingSetting::WriteDefault) {
            EXPECT_NE(*s.stringDefault, '\0') << s.name << ": an empty text cannot be written";
        }
    }
}

TEST_F(RegistryAccessTest, MissingSettingsGetTheirDefaultsWrittenWhereTheySayTo) {
    struct Case {
        const RegistrySetting& setting;
        double expected;
        bool written;
    };
    // The last column tells whether the default is stored on the first read. The error log setting
    // answers 1 but leaves the registry unchanged.
    const Case cases[] = {
        {settings::kScannerShutterOffset, 600, true}, {settings::kScsiDelayMs, 0.05, true},
        {settings::kUvThreshold, 420, true},          {settings::kIrThreshold, 650, true},
        {settings::kAutoLaserStandby, 1, true},       {settings::kErrorLog, 1, false},
    };
    for (const Case& c : cases) {
        // This read is also what writes a missing default, so it has to come before the check for
        // the value. DWORD results widen to double exactly, which lets one table serve both kinds.
        const double value = c.setting.kind == SettingKind::Double ? ReadDoubleSetting(c.setting)
                                                                   : ReadDwordSetting(c.setting);
        EXPECT_DOUBLE_EQ(value, c.expected) << c.setting.name;
        const CRegistryAccess access(c.setting.root);
        EXPECT_EQ(access.ValueExists(c.setting.subKey, c.setting.name), c.written)
            << c.setting.name;
    }
    // Written into the root the table names: the shutter offset is machine-wide, the laser
    // standby per user.
    EXPECT_EQ(rawKey(Hive::LocalMachine, "Mavik").queryDword("ScannerShutterOffset").valueOr(0),
              600u);
    EXPECT_EQ(rawKey(Hive::CurrentUser, "Mavik").queryDword("AutoLaserStandby").valueOr(0), 1u);
    EXPECT_EQ(rawKey(Hive::LocalMachine, "Mavik").queryString("SCSIDelay_ms").valueOr(""),
              "5.000000e-02");
    // The path has an empty default: the read answers with an empty text and no value appears.
    EXPECT_EQ(ReadStringSetting(settings::kDatabasePath), "");
    EXPECT_FALSE(CRegistryAccess(Hive::LocalMachine).ValueExists("Mavik\\Database", "Path"));
}

TEST_F(RegistryAccessTest, StoredSettingsWinOverDefaults) {
    const CRegistryAccess machine(Hive::LocalMachine);
    const CRegistryAccess user(Hive::CurrentUser);
    // The names are spelled out here instead of taken from the settings table, so a changed name
    // in the table makes the test fail.
    machine.WriteDword("Mavik", "UVthreshold", 400);
    machine.WriteDouble("Mavik", "SCSIDelay_ms", 0.2);
    machine.WriteString("Mavik\\Database", "Path", "/data/System.mdb");
    // A stored 0 must win over the default of 1: what counts is whether the value exists, not
    // whether it is non-zero.
    user.WriteDword("Mavik", "ErrorLog", 0);
    user.WriteDword("Mavik", "AutoLaserStandby", 0);
    EXPECT_EQ(ReadDwordSetting(settings::kUvThreshold), 400);
    EXPECT_DOUBLE_EQ(ReadDoubleSetting(settings::kScsiDelayMs), 0.2);
    EXPECT_EQ(ReadStringSetting(settings::kDatabasePath), "/data/System.mdb");
    EXPECT_EQ(ReadDwordSetting(settings::kErrorLog), 0);
    EXPECT_EQ(ReadDwordSetting(settings::kAutoLaserStandby), 0);
}

} // namespace
} // namespace mavik
