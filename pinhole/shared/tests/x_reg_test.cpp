// xReg on a registry store of the test's own.
#include <pinhole/shared/x_reg.h>

#include <hardware-control/testing/temp_folder.h>

#include <platform/registry/registry.h>

#include <gtest/gtest.h>

#include <string>

namespace pinhole {
namespace {

class XRegTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto key = platform::RegistryKey::open(platform::Hive::LocalMachine,
                                               "Software\\Classes\\Test.Values", true);
        ASSERT_TRUE(key.ok());
        ASSERT_TRUE(key->setString("", "the default").ok());
        ASSERT_TRUE(key->setString("Fits", std::string(2047, 'a')).ok());
        ASSERT_TRUE(key->setString("TooLong", std::string(2048, 'b')).ok());
        ASSERT_TRUE(key->setDword("Number", 0x34333231u).ok());
    }

    mavik::test_support::ScopedRegistry m_registry;
};

TEST_F(XRegTest, WithoutAConnectionNoKeyOpensAndNoValueReads) {
    xReg reg;
    EXPECT_EQ(reg.GetErrorCode(), 0);
    EXPECT_FALSE(reg.OpenKey("Test.Values", KEY_ALL_ACCESS));
    EXPECT_EQ(reg.GetErrorCode(), reg_error::kInvalidHandle);
    std::string text = "left over";
    EXPECT_FALSE(reg.ReadString("", text));
    EXPECT_EQ(text, "");

    // A machine name for the classes root or the current user connects nothing.
    EXPECT_FALSE(reg.Connect(RootKey::CurrentUser, "elsewhere"));
    EXPECT_EQ(reg.GetErrorCode(), reg_error::kInvalidHandle);
    EXPECT_FALSE(reg.OpenKey("Software", KEY_READ));
    EXPECT_TRUE(reg.Close());
    // Nor is another machine's registry reached.
    EXPECT_FALSE(reg.Connect(RootKey::LocalMachine, "no-such-host.invalid"));
}

TEST_F(XRegTest, ValuesReadWholeUpToTheBufferAndEmptyTheTextBeyondIt) {
    xReg reg;
    ASSERT_TRUE(reg.Connect(RootKey::ClassesRoot));
    std::string root;
    reg.GetRootName(root);
    EXPECT_EQ(root, "HKEY_CLASSES_ROOT");
    ASSERT_TRUE(reg.OpenKey("Test.Values", KEY_ALL_ACCESS));

    struct Row {
        const char* name;
        bool ok;
        std::string text;
        std::int32_t error;
    };
    const Row rows[] = {
        {"", true, "the default", 0},
        {"Fits", true, std::string(2047, 'a'), 0},
        {"TooLong", false, "", reg_error::kMoreData},
        {"Number", true, "1234", 0}, // a double word, read as its bytes
        {"Missing", false, "", reg_error::kFileNotFound},
        {nullptr, false, "", reg_error::kInvalidParameter},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name ? row.name : "(null)");
        std::string text = "left over";
        EXPECT_EQ(reg.ReadString(row.name, text), row.ok);
        EXPECT_EQ(text, row.text);
        EXPECT_EQ(reg.GetErrorCode(), row.error);
    }
}

TEST_F(XRegTest, TheClassesRootIsTheClassesKeyOfTheLocalMachine) {
    xReg reg;
    ASSERT_TRUE(reg.Connect(RootKey::LocalMachine));
    EXPECT_TRUE(reg.OpenKey("Software\\Classes\\Test.Values", KEY_READ));
    EXPECT_FALSE(reg.OpenKey("Test.Values", KEY_READ));
    EXPECT_EQ(reg.GetErrorCode(), reg_error::kFileNotFound);
    // A failed open leaves no key open.
    std::string text;
    EXPECT_FALSE(reg.ReadString("", text));

    ASSERT_TRUE(reg.Connect(RootKey::ClassesRoot));
    ASSERT_TRUE(reg.OpenKey("Test.Values", KEY_READ));
    std::string name;
    reg.GetKeyName(name);
    EXPECT_EQ(name, "Test.Values");
    EXPECT_TRUE(reg.Close());
    EXPECT_FALSE(reg.ReadString("", text));
}

} // namespace
} // namespace pinhole
