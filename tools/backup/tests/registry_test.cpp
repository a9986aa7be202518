// CRegistry's connection, keys and values: the look-up of the hardware control program's
// registration, roots that do not exist here, values in their Windows byte form, enumeration,
// deletion, and the operations the store has no counterpart for.
#include "registry_fixture.h"

#include <tools/backup/registry_errors.h>

namespace resquire {
namespace {

using platform::Hive;
using platform::RegistryValueType;

// Google Test builds a new fixture object for every test, so each one starts with an empty store
// folder and with m_registry neither connected to a root nor holding an open key.
class RegistryClassTest : public test_support::RegistryTest {};

TEST_F(RegistryClassTest, TheClassesRootGivesWhatTheHardwareProgramRegistered) {
    // The child process finds the registry through KYR_REGISTRY_DIR. It has to name the folder
    // m_store was built on, or the keys registered there would not be seen below.
    const auto run = tools_testing::runProgram(
        MAVIK_EXECUTABLE, {"/register"},
        {{"KYR_REGISTRY_DIR", (m_folder / "registry").string()}, {"QT_QPA_PLATFORM", "offscreen"}});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    std::string classId;
    std::string server;
    ASSERT_TRUE(m_registry.ConnectRoot(RootKey::ClassesRoot));
    EXPECT_EQ(m_registry.GetRootName(), "Reg ERROR") << "no key open yet";
    ASSERT_TRUE(m_registry.OpenKey("Mavik.Document\\CLSID", KEY_READ));
    EXPECT_EQ(m_registry.GetRootName(), "HKEY_CLASSES_ROOT");
    EXPECT_EQ(m_registry.GetKeyPath(), "Mavik.Document\\CLSID");
    // An empty value name stands for the key's default value. The class id read here becomes part
    // of the next path, so this read has to succeed first.
    ASSERT_TRUE(m_registry.ReadString("", classId));
    m_registry.CloseKey();
    // No second ConnectRoot is needed: closing a key leaves the root connected, and this path
    // starts from that root again.
    ASSERT_TRUE(m_registry.OpenKey("CLSID\\" + classId + "\\LocalServer32", KEY_READ));
    ASSERT_TRUE(m_registry.ReadString("", server));
    m_registry.CloseKey();
    EXPECT_TRUE(m_registry.Disconnect());
    EXPECT_EQ(classId.front(), '{');
    // The two paths are compared as files on disk, so a different spelling of the same path
    // passes. The value must be a bare path, without quotes or arguments.
    EXPECT_TRUE(std::filesystem::equivalent(server, MAVIK_EXECUTABLE)) << server;

    // A key that is missing is created empty by opening it.
    ASSERT_TRUE(m_registry.ConnectRoot(RootKey::ClassesRoot));
    ASSERT_TRUE(m_registry.OpenKey("Missing.Document\\CLSID", KEY_READ));
    EXPECT_EQ(m_registry.GetValueCount(), 0u);
    // server still holds the program path from the first half, so the check for "" below shows
    // that a failed read clears its output.
    EXPECT_FALSE(m_registry.ReadString("", server));
    EXPECT_EQ(m_registry.GetLastErrorCode(), registry_code::fileNotFound);
    EXPECT_EQ(server, "");
    // The last argument keeps this open from creating the key. It succeeds only because the
    // classes root is kept under Software\Classes of the local machine root, where OpenKey made
    // the key.
    EXPECT_TRUE(platform::RegistryKey::open(m_store, Hive::LocalMachine,
                                            "Software\\Classes\\Missing.Document\\CLSID", false)
                    .ok());
}

TEST_F(RegistryClassTest, OnlyTheRootsOfThisComputerThatTheStoreKeepsConnect) {
    for (RootKey root : {RootKey::Users, RootKey::PerformanceData, RootKey::CurrentConfig,
                         RootKey::DynData, RootKey{0x1234}}) {
        EXPECT_FALSE(m_registry.ConnectRoot(root));
        EXPECT_EQ(m_registry.GetLastErrorCode(), registry_code::invalidHandle);
    }
    EXPECT_FALSE(m_registry.ConnectRoot(RootKey::LocalMachine, "\\\\another-computer"));
    EXPECT_EQ(m_registry.GetLastErrorCode(), registry_code::badNetPath);
    EXPECT_EQ(m_registry.GetErrorText(), "The registry of another computer cannot be reached.");
    // The computer's own name is accepted as a local connection. The error text of the refused one
    // must be gone after the calls that succeed.
    ASSERT_TRUE(m_registry.ConnectRoot(RootKey::LocalMachine, localComputerName()));
    ASSERT_TRUE(m_registry.OpenKey("Software", KEY_READ));
    EXPECT_EQ(m_registry.GetMachineName(), localComputerName());
    EXPECT_EQ(m_registry.GetErrorText(), "");
    EXPECT_EQ(rootKeyName(RootKey{0x1234}), "HKEY Unknown");
}

TEST_F(RegistryClassTest, ValuesGoInAndOutInTheirWindowsByteForm) {
    ASSERT_TRUE(m_registry.ConnectRoot(RootKey::CurrentUser));
    ASSERT_TRUE(m_registry.OpenKey("Values", KEY_ALL_ACCESS));
    struct Row {
        std::string name;
        std::uint32_t type;
        std::vector<std::uint8_t> data;
    };
    // Strings carry their closing zero, and the list has one more zero to end it. Text is one byte
    // per character here, so 0xE9 comes back as the two UTF-8 bytes C3 A9 below. Numbers have the
    // low byte first: 2a 00 00 01 reads as 0x0100002a.
    const Row rows[] = {
        {"Text", 1, {'a', 0xE9, 0}},
        {"Expand", 2, {'%', 'P', '%', 0}},
        {"Binary", 3, {1, 2, 3}},
        {"Number", 4, {0x2a, 0, 0, 1}},
        {"List", 7, {'a', 0, 'b', 'c', 0, 0}},
        {"Other", 11, {9}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(m_registry.WriteValue(row.name, row.type, row.data.data(),
                                          static_cast<std::uint32_t>(row.data.size())));
        std::uint32_t type = 0;
        std::uint32_t size = 0;
        // A null buffer asks for the type and size alone, and succeeds.
        ASSERT_TRUE(m_registry.QueryValue(row.name, type, nullptr, size));
        EXPECT_EQ(type, row.type);
        EXPECT_EQ(size, row.data.size());
        std::vector<std::uint8_t> small(size);
        // No row is empty, so size - 1 cannot wrap around. For "Other" it gives 0 with a buffer
        // that is not null, which must still fail and report the 1 byte needed.
        std::uint32_t smallSize = size - 1;
        EXPECT_FALSE(m_registry.QueryValue(row.name, type, small.data(), smallSize));
        EXPECT_EQ(m_registry.GetLastErrorCode(), registry_code::moreData);
        EXPECT_EQ(smallSize, size);
        std::vector<std::uint8_t> read;
        // Reading into a byte vector works for every type in the table and gives the raw bytes,
        // closing zeros included.
        ASSERT_TRUE(m_registry.Read(row.name, read));
        EXPECT_EQ(read, row.data);
    }
    std::string text;
    std::uint32_t number = 0;
    std::vector<std::string> strings;
    EXPECT_TRUE(m_registry.Read("Text", text));
    EXPECT_EQ(text, "a\xC3\xA9");
    EXPECT_TRUE(m_registry.ReadString("Expand", text));
    EXPECT_EQ(text, "%P%");
    EXPECT_TRUE(m_registry.Read("Number", number));
    EXPECT_EQ(number, 0x0100002au);
    EXPECT_TRUE(m_registry.Read("List", strings));
    EXPECT_EQ(strings, (std::vector<std::string>{"a", "bc"}));
    EXPECT_FALSE(m_registry.ReadDword("Text", number));
    EXPECT_EQ(m_registry.GetLastErrorCode(), registry_code::unsupportedType);
    // text holds "%P%" from the read above, so a wrong type must also clear the output.
    EXPECT_FALSE(m_registry.ReadString("Number", text));
    EXPECT_EQ(text, "");
    // A type 4 value takes four bytes, as in the "Number" row; two are refused. The next write
    // shows that null data is refused even with a size of 0.
    EXPECT_FALSE(m_registry.WriteValue("Short", 4, rows[0].data.data(), 2));
    EXPECT_EQ(m_registry.GetLastErrorCode(), registry_code::invalidParameter);
    EXPECT_FALSE(m_registry.WriteValue("None", 3, nullptr, 0));

    EXPECT_TRUE(m_registry.Write("T", std::string_view("t")));
    EXPECT_TRUE(m_registry.Write("D", std::uint32_t{5}));
    EXPECT_TRUE(m_registry.Write("B", std::vector<std::uint8_t>{1}));
    EXPECT_TRUE(m_registry.Write("L", std::vector<std::string>{"x", "y"}));
    // Read back through the platform's own key, so that matching mistakes in Write and Read could
    // not hide each other.
    EXPECT_EQ(user("Values").queryMultiString("L").valueOr({}),
              (std::vector<std::string>{"x", "y"}));
    EXPECT_TRUE(m_registry.DeleteValue("T"));
    EXPECT_FALSE(m_registry.DeleteValue("T"));
    EXPECT_EQ(m_registry.GetLastErrorCode(), registry_code::fileNotFound);
}

TEST_F(RegistryClassTest, EnumerationAndDeletionWalkTheOpenKey) {
    // "b" is made before "a", yet the enumeration below must give "a" first. Opening "Tree\a\deep"
    // also makes "a", and only direct sub keys count, hence 2.
    ASSERT_TRUE(user("Tree\\b").setDword("v", 1).ok());
    ASSERT_TRUE(user("Tree\\a\\deep").setDword("v", 2).ok());
    ASSERT_TRUE(user("Tree").setString("first", "1").ok());
    ASSERT_TRUE(user("Tree").setDword("second", 2).ok());
    ASSERT_TRUE(m_registry.ConnectRoot(RootKey::CurrentUser));
    ASSERT_TRUE(m_registry.OpenKey("Tree", KEY_ALL_ACCESS));
    EXPECT_EQ(m_registry.GetSubKeyCount(), 2u);
    EXPECT_EQ(m_registry.GetValueCount(), 2u);
    EXPECT_TRUE(m_registry.GetLastWriteTime().valid);
    EXPECT_GT(m_registry.GetLastWriteTime().date.value, 40000.0);

    std::vector<std::string> keys;
    std::string name;
    std::string keyClass;
    // The loop ends at the first false, which a real failure would also give; the noMoreItems
    // check after it tells the two apart.
    for (std::uint32_t i = 0; m_registry.EnumKey(i, name, keyClass); ++i) {
        keys.push_back(name);
    }
    EXPECT_EQ(m_registry.GetLastErrorCode(), registry_code::noMoreItems);
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b"}));
    std::vector<std::string> values;
    std::uint32_t type = 0;
    std::uint32_t size = 0;
    // With a null buffer only the size comes back: "1" and its closing zero make 2 bytes, the
    // number 4.
    for (std::uint32_t i = 0; m_registry.EnumValue(i, name, type, nullptr, size); ++i) {
        values.push_back(name + ":" + std::to_string(type) + ":" + std::to_string(size));
    }
    EXPECT_EQ(m_registry.GetLastErrorCode(), registry_code::noMoreItems);
    EXPECT_EQ(values, (std::vector<std::string>{"first:1:2", "second:4:4"}));

    // A name alone is deleted below the open key; a path opens its parent first.
    EXPECT_TRUE(m_registry.DeleteKeyTree("a"));
    EXPECT_FALSE(
        platform::RegistryKey::open(m_store, Hive::CurrentUser, "Tree\\a\\deep", false).ok());
    // This path is taken from the root, not from the open key, which would make it Tree\Tree\b.
    // "Tree" stays the open key afterwards.
    EXPECT_TRUE(m_registry.DeleteKeyTree("Tree\\b"));
    EXPECT_EQ(m_registry.GetKeyPath(), "Tree");
    EXPECT_FALSE(m_registry.DeleteKeyTree("Tree\\b"));
    EXPECT_EQ(m_registry.GetLastErrorCode(), registry_code::fileNotFound);
    EXPECT_FALSE(m_registry.DeleteKeyTree(""));
    EXPECT_EQ(m_registry.GetLastErrorCode(), registry_code::invalidParameter);

    std::uint32_t disposition = 0;
    EXPECT_TRUE(m_registry.CreateKey("Made", {}, 0, KEY_ALL_ACCESS, nullptr, &disposition));
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    // Key names ignore case, so "made" finds "Made". It also shows that the first call did not
    // move the starting point into the new key.
    EXPECT_TRUE(m_registry.CreateKey("made", {}, 0, KEY_ALL_ACCESS, nullptr, &disposition));
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    EXPECT_FALSE(m_registry.CreateKey(""));
    EXPECT_EQ(m_registry.GetLastErrorCode(), registry_code::invalidParameter);
    // The doubled backslash leaves an empty name in the path. That is an error, not a missing key
    // to create.
    EXPECT_FALSE(m_registry.OpenKey("bad\\\\path", KEY_READ));
    EXPECT_EQ(m_registry.GetLastErrorCode(), registry_code::invalidParameter);
}

TEST_F(RegistryClassTest, SecurityAndHiveFilesAreNotSupported) {
    ASSERT_TRUE(m_registry.ConnectRoot(RootKey::CurrentUser));
    // Opening "K" creates it, so the calls below fail for want of support and not for want of a
    // key.
    ASSERT_TRUE(m_registry.OpenKey("K", KEY_ALL_ACCESS));
    std::uint32_t size = 0;
    // The initialisers run from left to right, so the error code checked after the loop is that of
    // ReplaceHive; the others are checked by their result alone.
    const bool results[] = {m_registry.GetKeySecurity(4, nullptr, size),
                            m_registry.SetKeySecurity(4, nullptr),
                            m_registry.LoadHive("k", "f"),
                            m_registry.SaveHive("f"),
                            m_registry.UnloadHive("k"),
                            m_registry.RestoreHive("f", 0),
                            m_registry.ReplaceHive("k", "n", "o")};
    for (bool result : results) {
        EXPECT_FALSE(result);
    }
    EXPECT_EQ(m_registry.GetLastErrorCode(), registry_code::notSupported);
    EXPECT_EQ(m_registry.GetErrorText(), "The request is not supported.");
    // SaveHive was given a relative name, so a file would have appeared in the working directory.
    EXPECT_FALSE(std::filesystem::exists("f"));
}

TEST_F(RegistryClassTest, WithoutAnOpenKeyTheKeyOperationsFailWithAnInvalidHandle) {
    std::string text;
    EXPECT_FALSE(m_registry.OpenKey("K", KEY_READ));
    EXPECT_EQ(m_registry.GetLastErrorCode(), registry_code::invalidHandle);
    ASSERT_TRUE(m_registry.ConnectRoot(RootKey::CurrentUser));
    // Connecting a root does not open a key, so values stay out of reach until OpenKey.
    EXPECT_FALSE(m_registry.ReadString("v", text));
    EXPECT_EQ(m_registry.GetLastErrorCode(), registry_code::invalidHandle);
    EXPECT_FALSE(m_registry.WriteDword("v", 1));
    EXPECT_EQ(m_registry.GetKeyPath(), "Reg ERROR");
    EXPECT_EQ(m_registry.GetSubKeyCount(), 0u);
    // Without a key the time is still marked valid but is zero, so valid alone does not show that
    // a key was read. The getters return no status; the failure shows only in the last error code.
    const RegistryTime none = m_registry.GetLastWriteTime();
    EXPECT_TRUE(none.valid);
    EXPECT_EQ(none.date.value, 0.0);
    EXPECT_EQ(m_registry.GetLastErrorCode(), registry_code::invalidHandle);
}

} // namespace
} // namespace resquire
