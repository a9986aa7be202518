// ImportFile: what each kind of line writes, files that are refused whole and leave the store as
// it was, hostile files, and a tree of every kind of value that comes back equal after an export
// and an import into an empty store.
#include "registry_fixture.h"

#include <tools/backup/reg_import_text.h>
#include <tools/backup/registry_errors.h>

#include <random>
#include <variant>

namespace resquire {
namespace {

using platform::Hive;
using platform::RegistryValueType;
using platform::internal::RegValue;

constexpr std::string_view kFile = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\T]\r\n";

class ImportTest : public test_support::RegistryTest {
protected:
    bool import(std::string_view bytes) { return m_registry.ImportFile(file("in.reg", bytes)); }
    platform::Expected<RegValue> valueOf(Hive hive, std::string_view path, std::string_view name) {
        auto tree = platform::readKeyTree(*m_store, hive, path);
        if (!tree) {
            return tree.error();
        }
        const auto* entry = tree->content().find({});
        const RegValue* value = entry ? entry->findValue(name) : nullptr;
        if (value == nullptr) {
            return platform::Error{2, "no value"};
        }
        return *value;
    }
};

RegValue text(std::string s) {
    RegValue v;
    v.type = RegistryValueType::String;
    v.text = std::move(s);
    return v;
}
RegValue dword(std::uint32_t n) {
    RegValue v;
    v.type = RegistryValueType::Dword;
    v.dword = n;
    return v;
}
RegValue bytes(RegistryValueType type, std::vector<std::uint8_t> b) {
    RegValue v;
    v.type = type;
    v.bytes = std::move(b);
    return v;
}

TEST_F(ImportTest, EachKindOfLineWritesItsValue) {
    struct Row {
        std::string lines; // after the key line of HKEY_CURRENT_USER\T
        std::string name;
        RegValue expected;
    };
    std::vector<std::uint8_t> sixty(60);
    std::string sixtyLines = "\"v\"=hex:";
    for (std::size_t i = 0; i < 60; ++i) {
        sixty[i] = static_cast<std::uint8_t>(i);
        char piece[8];
        std::snprintf(piece, sizeof piece, "%02x%s", static_cast<unsigned>(i),
                      i + 1 < 60 ? "," : "");
        sixtyLines += piece;
        if (i == 22 || i == 48) {
            sixtyLines += "\\\r\n  ";
        }
    }
    RegValue multi;
    multi.type = RegistryValueType::MultiString;
    multi.strings = {"a", "b"};
    const Row rows[] = {
        {"\"v\"=\"C:\\\\Data\"", "v", text("C:\\Data")},
        {"\"v\"=\"he said \"hi\" twice\"", "v", text("he said \"hi\" twice")},
        {"\"v\"=\"a \\\"b\\\"\"", "v", text("a \"b\"")},
        {"\"v\"=\"unclosed", "v", text("")},
        {"\"v\"=\"\"", "v", text("")},
        {"\"v\"=dword:0000002a", "v", dword(42)},
        {"\"v\"=dword:2A", "v", dword(42)},
        {sixtyLines, "v", bytes(RegistryValueType::Binary, sixty)},
        {"\"v\"=hex:", "v", bytes(RegistryValueType::Binary, {})},
        {"\"v\"=hex:abc", "v", bytes(RegistryValueType::Binary, {0xab, 0x0c})},
        {"\"v\"=hex(2):25,54,25,00", "v",
         bytes(RegistryValueType::ExpandString, {'%', 'T', '%', 0})},
        {"\"v\"=hex(7):61,00,00,00,62,00,00,00,00,00", "v", multi},
        {"\"v\"=hex(1):31,0d,0a,32,00", "v", text("1\r\n2")},
        {"\"v\"=hex(b):01", "v", bytes(RegistryValueType{11}, {1})},
        {"@=\"default\"", "", text("default")},
        {"@=dword:00000007", "", dword(7)},
        {"@=hex:01,02", "", bytes(RegistryValueType::Binary, {1, 2})},
        {"\"a\\\"b\\\\c\"=\"x\"", "a\"b\\c", text("x")},
        {"\"a=b\"=\"x\"", "a=b", text("x")},
        {"\"C:\\x\"=\"unescaped\"", "C:\\x", text("unescaped")},
        {"\"caf\xE9\"=\"\x80\"", "caf\xC3\xA9", text("\xE2\x82\xAC")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.lines);
        ASSERT_TRUE(import(std::string(kFile) + row.lines + "\r\n"))
            << m_registry.GetLastErrorDetail();
        auto value = valueOf(Hive::CurrentUser, "T", row.name);
        ASSERT_TRUE(value.ok());
        RegValue expected = row.expected;
        expected.name = value->name;
        EXPECT_EQ(*value, expected);
        ASSERT_TRUE(platform::deleteKeyTree(*m_store, Hive::CurrentUser, "T").ok());
    }
}

TEST_F(ImportTest, ARefusedFileChangesNothing) {
    struct Row {
        std::string bytes;
        std::uint32_t code;
    };
    const std::string good = "REGEDIT4\r\n[HKEY_CURRENT_USER\\Written]\r\n\"v\"=\"1\"\r\n";
    const Row rows[] = {
        {good + "\"w\"=hex:01,\\\r\n", registry_code::invalidData},
        {good + "[HKEY_NOWHERE\\X]\r\n", registry_code::invalidHandle},
        {good + "[HKEY_USERS\\X]\r\n", registry_code::invalidHandle},
        {good + "[HKEY_CURRENT_USER]\r\n", registry_code::invalidData},
        {good + "[HKEY_CURRENT_USER\\]\r\n", registry_code::invalidParameter},
        {good + "[HKEY_CURRENT_USER\\a\\\\b]\r\n", registry_code::invalidParameter},
        {good + "[hkey_current_user\\X]\r\n", registry_code::invalidHandle},
        {good + "\"w\"=dword:0000002g\r\n", registry_code::invalidData},
        {good + "\"w\"=dword:\r\n", registry_code::invalidData},
        {good + "\"w\"=dword0000002a\r\n", registry_code::invalidData},
        {good + "\"w\"=hex:01,zz\r\n", registry_code::invalidData},
        {good + "\"w\"=hex(4):01,02\r\n", registry_code::invalidData},
        {good + "\"w\"=hex(7):61\r\n", registry_code::invalidData},
        {good + "\"w\"=hex(x):01\r\n", registry_code::invalidData},
        {good + "\"bell\x07\"=\"x\"\r\n", registry_code::invalidParameter},
        {good + "@=\r\n", registry_code::invalidData},
        {good + "@\r\n", registry_code::invalidData},
        {good + "\"w\"\r\n", registry_code::invalidData},
        {"regedit4\r\n[HKEY_CURRENT_USER\\Written]\r\n", registry_code::invalidData},
        {"\r\nREGEDIT4\r\n", registry_code::invalidData},
        {"REGEDIT4\r\n\"lead\"=\"no key open\"\r\n", registry_code::invalidHandle},
    };
    const auto before = everything();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.bytes);
        EXPECT_FALSE(import(row.bytes));
        EXPECT_EQ(m_registry.GetLastErrorCode(), row.code) << m_registry.GetLastErrorDetail();
        EXPECT_TRUE(everything() == before);
    }
}

TEST_F(ImportTest, TheHeaderMayGoOnAndAnEmptyFileHoldsNothing) {
    EXPECT_TRUE(import(""));
    EXPECT_TRUE(import("REGEDIT4 anything\r\n[HKEY_CURRENT_USER\\A]\r\n\"v\"=\"1\"\r\n"));
    EXPECT_EQ(user("A").queryString("v").valueOr(""), "1");
    // Lines that are no key or value are passed over, and so are kinds of data this form lacks.
    EXPECT_TRUE(
        import("REGEDIT4\n ; comment\nnoise\n[HKEY_CURRENT_USER\\B]\n\"v\"=x:1\n\"w\"=-\n"));
    EXPECT_TRUE(user("B").valueNames().valueOr({"?"}).empty());
}

TEST_F(ImportTest, KeysLandInTheirRootsAndLeadingValuesInTheOpenKey) {
    ASSERT_TRUE(m_registry.ConnectRoot(RootKey::ClassesRoot));
    ASSERT_TRUE(m_registry.OpenKey("Open.Kind", KEY_ALL_ACCESS));
    ASSERT_TRUE(import("REGEDIT4\r\n\"Lead\"=\"1\"\r\n"
                       "[HKEY_CLASSES_ROOT\\Kind\\CLSID]\r\n@=\"{2}\"\r\n"
                       "[HKEY_LOCAL_MACHINE\\Software\\M]\r\n\"m\"=dword:00000003\r\n"
                       "[HKEY_CURRENT_USER\\Software\\U]\r\n\"u\"=\"4\"\r\n"));
    EXPECT_EQ(machine("Software\\Classes\\Open.Kind").queryString("Lead").valueOr(""), "1");
    EXPECT_EQ(machine("Software\\Classes\\Kind\\CLSID").queryString("").valueOr(""), "{2}");
    EXPECT_EQ(machine("Software\\M").queryDword("m").valueOr(0), 3u);
    EXPECT_EQ(user("Software\\U").queryString("u").valueOr(""), "4");
    // A completed import leaves the object disconnected.
    EXPECT_FALSE(m_registry.OpenKey("Open.Kind", KEY_READ));
    EXPECT_EQ(m_registry.GetLastErrorCode(), registry_code::invalidHandle);
}

TEST_F(ImportTest, HostileFilesFailClearlyAndChangeNothing) {
    ASSERT_TRUE(user("Kept").setString("v", "1").ok());
    const auto before = everything();
    const auto refused = [&](const std::filesystem::path& path, std::optional<std::uint32_t> code) {
        SCOPED_TRACE(path.filename().string());
        EXPECT_FALSE(m_registry.ImportFile(path));
        if (code) {
            EXPECT_EQ(m_registry.GetLastErrorCode(), *code);
        }
        EXPECT_TRUE(everything() == before);
    };

    std::string longLine =
        std::string(kFile) + "\"v\"=\"" + std::string(kImportLineLimit, 'x') + "\"\r\n";
    refused(file("long.reg", longLine), registry_code::notEnoughMemory);
    EXPECT_NE(m_registry.GetLastErrorDetail().find("line 4"), std::string::npos)
        << m_registry.GetLastErrorDetail();

    std::mt19937 random(7);
    std::string noise(64 * 1024, '\0');
    for (char& c : noise) {
        c = static_cast<char>(random());
    }
    refused(file("noise.reg", noise), registry_code::invalidData);
    refused(file("noise-after-header.reg", "REGEDIT4\r\n[HKEY_CURRENT_USER\\N" + noise),
            std::nullopt);

    const std::filesystem::path huge = m_folder / "huge.reg";
    tools_testing::writeFile(huge, kFile);
    std::filesystem::resize_file(huge, 100ull * 1024 * 1024);
    refused(huge, registry_code::notEnoughMemory);

    refused(m_folder / "missing.reg", registry_code::fileNotFound);
    refused(m_folder.path(), registry_code::accessDenied);
    // Another computer's registry cannot be reached.
    EXPECT_FALSE(m_registry.ImportFile(file("ok.reg", kFile), "another-computer"));
    EXPECT_EQ(m_registry.GetLastErrorCode(), registry_code::badNetPath);
}

TEST_F(ImportTest, EveryKindOfValueComesBackEqualAfterAnExportAndAnImport) {
    platform::RegistryKey k = user("Software\\Round Trip");
    std::vector<std::uint8_t> large(10 * 1024);
    for (std::size_t i = 0; i < large.size(); ++i) {
        large[i] = static_cast<std::uint8_t>(i * 7);
    }
    const std::vector<std::uint8_t> expand = {'%', 'H', 'O', 'M', 'E', '%', '\\', 0};
    ASSERT_TRUE(k.setString("Text", "C:\\Data").ok());
    ASSERT_TRUE(k.setTypedBytes("Expand", RegistryValueType::ExpandString, expand).ok());
    ASSERT_TRUE(k.setDword("Count", 0xdeadbeef).ok());
    ASSERT_TRUE(k.setBinary("Large", large).ok());
    ASSERT_TRUE(k.setBinary("Empty", {}).ok());
    ASSERT_TRUE(k.setMultiString("List", {"one", "two \xE2\x82\xAC", "x\"y"}).ok());
    ASSERT_TRUE(k.setString(std::string(300, 'N'), "long name").ok());
    ASSERT_TRUE(k.setString("a=b \"c\"", "equals and quotes").ok());
    ASSERT_TRUE(k.setString("Lines", "first \"line\"\r\nsecond\\").ok());
    ASSERT_TRUE(k.setDword("", 5).ok());
    ASSERT_TRUE(user("Software\\Round Trip\\Sub\\Deeper").setString("d", "").ok());
    ASSERT_TRUE(user("Software\\Round Trip\\Empty Key").valueNames().ok());

    ASSERT_TRUE(m_registry.ConnectRoot(RootKey::CurrentUser));
    ASSERT_TRUE(m_registry.OpenKey("Software\\Round Trip", KEY_READ));
    const std::filesystem::path saved = m_folder / "saved.reg";
    ASSERT_TRUE(m_registry.ExportKey(saved));

    auto empty = std::make_shared<platform::RegistryStore>(m_folder / "other");
    CRegistry other(empty);
    ASSERT_TRUE(other.ImportFile(saved)) << other.GetLastErrorDetail();
    auto original = platform::readKeyTree(*m_store, Hive::CurrentUser, "Software\\Round Trip");
    auto restored = platform::readKeyTree(*empty, Hive::CurrentUser, "Software\\Round Trip");
    ASSERT_TRUE(original.ok() && restored.ok());
    EXPECT_TRUE(original->content() == restored->content());
}

} // namespace
} // namespace resquire
