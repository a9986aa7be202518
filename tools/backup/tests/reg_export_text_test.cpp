// ExportKey's bytes: the REGEDIT4 layout, the wrapping of byte lists, and every value of the
// store written in a form that reads back (texts with quotes and line breaks, expandable and
// multi-string values, long names and data), and exports that fail instead of writing a header.
#include "registry_fixture.h"

#include <tools/backup/registry_errors.h>

#include <platform/base/strings.h>

namespace resquire {
namespace {

using platform::Hive;
using platform::RegistryValueType;

constexpr std::string_view kHeader = "REGEDIT4\r\n\r\n // *** Exported with Resquire ***\r\n\r\n";

class ExportTest : public test_support::RegistryTest {
protected:
    // The export of `path` below `root`, or the failure's code.
    std::string exported(RootKey root, std::string_view path) {
        EXPECT_TRUE(m_registry.ConnectRoot(root));
        EXPECT_TRUE(m_registry.OpenKey(path, KEY_READ));
        const std::filesystem::path out = m_folder / "out.reg";
        std::filesystem::remove(out);
        if (!m_registry.ExportKey(out)) {
            return "failed with " + std::to_string(m_registry.GetLastErrorCode());
        }
        return tools_testing::readFile(out);
    }
    // The lines of a byte list as the file holds them, for a value alone in its key.
    std::vector<std::string> valueLines(std::size_t bytes) {
        std::vector<std::uint8_t> data(bytes);
        for (std::size_t i = 0; i < bytes; ++i) {
            data[i] = static_cast<std::uint8_t>(i);
        }
        platform::RegistryKey k = user("Wrap" + std::to_string(bytes));
        EXPECT_TRUE(k.setBinary("Data", data).ok());
        std::string text = exported(RootKey::CurrentUser, "Wrap" + std::to_string(bytes));
        const std::size_t start = text.find("\"Data\"");
        std::vector<std::string> lines;
        for (const std::string& line : platform::splitString(text.substr(start), '\n')) {
            if (!line.empty()) {
                lines.push_back(line.substr(0, line.size() - (line.back() == '\r' ? 1 : 0)));
            }
        }
        return lines;
    }
};

TEST_F(ExportTest, KeysAndValuesAreWrittenInTheRegedit4Layout) {
    ASSERT_TRUE(machine("Software\\Example").setString("Path", "C:\\Data").ok());
    ASSERT_TRUE(machine("Software\\Example\\Sub").setDword("Count", 42).ok());
    EXPECT_EQ(exported(RootKey::LocalMachine, "Software\\Example"),
              std::string(kHeader) + "\r\n[HKEY_LOCAL_MACHINE\\Software\\Example]\r\n"
                                     "\"Path\"=\"C:\\\\Data\"\r\n"
                                     "\r\n[HKEY_LOCAL_MACHINE\\Software\\Example\\Sub]\r\n"
                                     "\"Count\"=dword:0000002a\r\n");

    // A key with nothing in it: the header and its key header.
    EXPECT_EQ(exported(RootKey::CurrentUser, "Empty"),
              std::string(kHeader) + "\r\n[HKEY_CURRENT_USER\\Empty]\r\n");

    // The root itself: its values right after the header, its sub keys named below the root.
    ASSERT_TRUE(user("").setDword("Top", 1).ok());
    ASSERT_TRUE(platform::deleteKeyTree(*m_store, Hive::CurrentUser, "Empty").ok());
    ASSERT_TRUE(user("Sub").setString("v", "x").ok());
    EXPECT_EQ(exported(RootKey::CurrentUser, ""), std::string(kHeader) +
                                                      "\"Top\"=dword:00000001\r\n"
                                                      "\r\n[HKEY_CURRENT_USER\\Sub]\r\n"
                                                      "\"v\"=\"x\"\r\n");

    // The classes root is the local machine's Software\Classes, under its own name.
    ASSERT_TRUE(machine("Software\\Classes\\Kind.Document\\CLSID").setString("", "{1}").ok());
    EXPECT_EQ(exported(RootKey::ClassesRoot, "Kind.Document\\"),
              std::string(kHeader) + "\r\n[HKEY_CLASSES_ROOT\\Kind.Document]\r\n"
                                     "\r\n[HKEY_CLASSES_ROOT\\Kind.Document\\CLSID]\r\n"
                                     "@=\"{1}\"\r\n");
}

TEST_F(ExportTest, ByteListsWrapAfterTheFirstCommaPastColumn77) {
    // "Data"=hex: takes 11 characters, each byte 3: 23 fit on the first line, 26 on the others.
    const std::vector<std::string> sixty = valueLines(60);
    ASSERT_EQ(sixty.size(), 3u);
    EXPECT_EQ(sixty[0].size(), 11 + 23 * 3 + 1u);
    EXPECT_TRUE(sixty[0].ends_with(",\\"));
    EXPECT_EQ(sixty[1], "  " + sixty[1].substr(2));
    EXPECT_EQ(sixty[1].size(), 2 + 26 * 3 + 1u);
    EXPECT_EQ(sixty[2].size(), 2 + 11 * 3 - 1u);
    EXPECT_EQ(sixty[0].substr(0, 20), "\"Data\"=hex:00,01,02,");
    EXPECT_TRUE(sixty[2].ends_with("3a,3b"));

    const std::vector<std::string> fits = valueLines(23);
    ASSERT_EQ(fits.size(), 1u);
    EXPECT_EQ(fits[0].find('\\'), std::string::npos);
    const std::vector<std::string> wraps = valueLines(24);
    ASSERT_EQ(wraps.size(), 2u);
    EXPECT_TRUE(wraps[0].ends_with("16,\\"));
    EXPECT_EQ(wraps[1], "  17");
    EXPECT_EQ(valueLines(0), std::vector<std::string>{"\"Data\"=hex:"});
}

TEST_F(ExportTest, EveryValueIsWrittenWholeInAFormThatKeepsItsType) {
    platform::RegistryKey k = user("All");
    const std::vector<std::uint8_t> expand = {'%', 'T', '%', 0};
    ASSERT_TRUE(k.setTypedBytes("Expand", RegistryValueType::ExpandString, expand).ok());
    ASSERT_TRUE(k.setMultiString("List", {"a", "b"}).ok());
    ASSERT_TRUE(k.setString("Lines", "1\r\n2").ok());
    ASSERT_TRUE(k.setString("Quote \"q\" \\ back", "say \"hi\" \\").ok());
    ASSERT_TRUE(k.setTypedBytes("Raw", RegistryValueType{11}, expand).ok());
    ASSERT_TRUE(k.setString(std::string(300, 'n'), std::string(3000, 't')).ok());
    ASSERT_TRUE(k.setDword("", 7).ok());

    const std::string text = exported(RootKey::CurrentUser, "All");
    const auto has = [&](const std::string& line) {
        return text.find("\r\n" + line + "\r\n") != std::string::npos;
    };
    EXPECT_TRUE(has("\"Expand\"=hex(2):25,54,25,00"));
    EXPECT_TRUE(has("\"List\"=hex(7):61,00,00,00,62,00,00,00,00,00"));
    EXPECT_TRUE(has("\"Lines\"=hex(1):31,0d,0a,32,00"));
    EXPECT_TRUE(has("\"Quote \\\"q\\\" \\\\ back\"=\"say \\\"hi\\\" \\\\\""));
    EXPECT_TRUE(has("\"Raw\"=hex(b):25,54,25,00"));
    EXPECT_TRUE(has("\"" + std::string(300, 'n') + "\"=\"" + std::string(3000, 't') + "\""));
    EXPECT_TRUE(has("@=dword:00000007"));
}

TEST_F(ExportTest, AnExportThatCannotReadItsKeyOrWriteItsFileFails) {
    ASSERT_TRUE(user("Gone\\Sub").setDword("v", 1).ok());
    ASSERT_TRUE(m_registry.ConnectRoot(RootKey::CurrentUser));
    ASSERT_TRUE(m_registry.OpenKey("Gone", KEY_READ));
    const std::filesystem::path out = m_folder / "gone.reg";

    // Into a folder that does not exist: nothing is made there.
    EXPECT_FALSE(m_registry.ExportKey(m_folder / "no" / "such.reg"));
    EXPECT_EQ(m_registry.GetLastErrorCode(), registry_code::pathNotFound);
    EXPECT_FALSE(std::filesystem::exists(m_folder / "no"));

    // The key deleted meanwhile by another program.
    platform::RegistryStore other(m_folder / "registry");
    ASSERT_TRUE(platform::deleteKeyTree(other, Hive::CurrentUser, "Gone").ok());
    EXPECT_FALSE(m_registry.ExportKey(out));
    EXPECT_EQ(m_registry.GetLastErrorCode(), registry_code::fileNotFound);
    EXPECT_FALSE(std::filesystem::exists(out));

    // The root's file damaged.
    ASSERT_TRUE(m_registry.OpenKey("Again", KEY_READ));
    tools_testing::writeFile(m_folder / "registry" / "HKEY_CURRENT_USER.reg", "not a registry\r\n");
    std::filesystem::remove(m_folder / "registry" / "HKEY_CURRENT_USER.reg.changes");
    EXPECT_FALSE(m_registry.ExportKey(out));
    EXPECT_EQ(m_registry.GetLastErrorCode(), registry_code::badDatabase);
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(ExportTest, AnExportWithoutAnOpenKeyFailsWithAnInvalidHandle) {
    EXPECT_FALSE(m_registry.ExportKey(m_folder / "x.reg"));
    EXPECT_EQ(m_registry.GetLastErrorCode(), registry_code::invalidHandle);
    ASSERT_TRUE(m_registry.ConnectRoot(RootKey::LocalMachine));
    EXPECT_FALSE(m_registry.ExportKey(m_folder / "x.reg"));
    EXPECT_EQ(m_registry.GetLastErrorCode(), registry_code::invalidHandle);
}

} // namespace
} // namespace resquire
