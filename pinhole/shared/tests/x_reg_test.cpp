// xReg on a registry store of the test's own.
#include <pinhole/shared/x_reg.h>

#include <hardware-control/testing/temp_folder.h>

#include <platform/registry/registry.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace pinhole {
namespace {

// Runs xReg against a registry store that belongs to the fixture. SetUp fills one key under the
// local machine's classes with values of chosen length and type; the tests then connect to a root,
// open or create a key, and read, write, enumerate, delete or save through it. That order matters,
// because without a connection no key opens and without an open key nothing reads. Success shows
// in the returned bool and the reason for a failure in GetErrorCode, which has to be read before
// another call replaces it. Two derived classes override virtual primitives to count calls and
// force failures.
class XRegTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The key lies under Software\Classes of the local machine, which the tests also reach as
        // plain Test.Values once connected to the classes root.
        auto key = platform::RegistryKey::open(platform::Hive::LocalMachine,
                                               "Software\\Classes\\Test.Values", true);
        ASSERT_TRUE(key.ok());
        ASSERT_TRUE(key->setString("", "the default").ok());
        // 2047 and 2048 characters sit on the two sides of ReadString's limit: the first must come
        // back whole, the second must fail with kMoreData.
        ASSERT_TRUE(key->setString("Fits", std::string(2047, 'a')).ok());
        ASSERT_TRUE(key->setString("TooLong", std::string(2048, 'b')).ok());
        // Stored low byte first, the number is the bytes 0x31 0x32 0x33 0x34, the characters 1234
        // that a text read of it must give.
        ASSERT_TRUE(key->setDword("Number", 0x34333231u).ok());
    }

    // Being a member, the store is constructed before SetUp writes into it and destroyed after the
    // test body. Its path also serves as the folder for the files of the save test.
    mavik::test_support::ScopedRegistry m_registry;
};

TEST_F(XRegTest, WithoutAConnectionNoKeyOpensAndNoValueReads) {
    xReg reg;
    EXPECT_EQ(reg.GetErrorCode(), 0);
    EXPECT_FALSE(reg.OpenKey("Test.Values", KEY_ALL_ACCESS));
    EXPECT_EQ(reg.GetErrorCode(), reg_error::kInvalidHandle);
    // The text starts filled so that the check can tell a read that empties it from one that
    // leaves it alone.
    std::string text = "left over";
    EXPECT_FALSE(reg.ReadString("", text));
    EXPECT_EQ(text, "");

    // A machine name for the classes root or the current user connects nothing.
    EXPECT_FALSE(reg.Connect(RootKey::CurrentUser, "elsewhere"));
    EXPECT_EQ(reg.GetErrorCode(), reg_error::kInvalidHandle);
    EXPECT_FALSE(reg.OpenKey("Software", KEY_READ));
    // Closing succeeds although nothing was ever connected or opened, so a caller need not track
    // the state before it closes.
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

    // One ReadString call: the value name, the expected result, the text left afterwards and the
    // error code left afterwards.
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
        // The trace needs a printable string, so the row with the null name is spelled out.
        SCOPED_TRACE(row.name ? row.name : "(null)");
        // Filled anew for each row, so an empty text after a failed read is the work of that read
        // and not of the row before.
        std::string text = "left over";
        EXPECT_EQ(reg.ReadString(row.name, text), row.ok);
        EXPECT_EQ(text, row.text);
        // The row order matters here: Number succeeds right after TooLong has failed, so its
        // expected 0 shows that a success clears the earlier error.
        EXPECT_EQ(reg.GetErrorCode(), row.error);
    }
}

TEST_F(XRegTest, TheClassesRootIsTheClassesKeyOfTheLocalMachine) {
    xReg reg;
    ASSERT_TRUE(reg.Connect(RootKey::LocalMachine));
    EXPECT_TRUE(reg.OpenKey("Software\\Classes\\Test.Values", KEY_READ));
    // Under the local machine the path has to be given in full; the short name is found only from
    // the classes root.
    EXPECT_FALSE(reg.OpenKey("Test.Values", KEY_READ));
    EXPECT_EQ(reg.GetErrorCode(), reg_error::kFileNotFound);
    // A failed open leaves no key open.
    std::string text;
    EXPECT_FALSE(reg.ReadString("", text));

    // Connecting again switches the same object to another root, with no Close in between.
    ASSERT_TRUE(reg.Connect(RootKey::ClassesRoot));
    ASSERT_TRUE(reg.OpenKey("Test.Values", KEY_READ));
    std::string name;
    reg.GetKeyName(name);
    EXPECT_EQ(name, "Test.Values");
    EXPECT_TRUE(reg.Close());
    EXPECT_FALSE(reg.ReadString("", text));
}

TEST_F(XRegTest, TheLocalMachineConnectsUnderThisMachinesName) {
    xReg reg;
    ASSERT_TRUE(reg.Connect(RootKey::LocalMachine));
    // The array is zeroed and its last byte is withheld from gethostname, so the name stays
    // terminated even if it is cut to fit.
    char host[260] = {};
    ASSERT_EQ(::gethostname(host, sizeof host - 1), 0);
    std::string machine, root;
    reg.GetMachineName(machine);
    reg.GetRootName(root);
    EXPECT_EQ(machine, host);
    EXPECT_EQ(root, "HKEY_LOCAL_MACHINE");
    EXPECT_EQ(reg.GetErrorCode(), 0);
}

TEST_F(XRegTest, TypedValuesGoThroughTheirPrimitivesAndANullNameLeavesTheOutValue) {
    xReg reg;
    ASSERT_TRUE(reg.Connect(RootKey::CurrentUser));
    // CreateKey leaves the new key open, with its missing parents created on the way, so the
    // writes below land in it.
    ASSERT_TRUE(reg.CreateKey("Software\\Test\\Typed"));
    ASSERT_TRUE(reg.Write("Text", std::string("plain")));
    // The type of the argument picks the overload of Write and with it the registry type, hence
    // the explicit std::uint32_t here and std::string above.
    ASSERT_TRUE(reg.Write("Word", std::uint32_t{0xCAFE}));
    ASSERT_TRUE(reg.Write("Bytes", std::vector<std::uint8_t>{1, 0, 255}));
    ASSERT_TRUE(reg.Write("List", std::vector<std::string>{"one", "two"}));
    // The named method is used because bare braces would not tell the overloads of Write that a
    // list of strings is meant.
    ASSERT_TRUE(reg.WriteMultiString("Empty", {}));
    // The query follows the writes so that the count covers all five: Text, Word, Bytes, List and
    // Empty.
    ASSERT_TRUE(reg.QueryInfo());
    EXPECT_EQ(reg.GetValueCount(), 5u);

    std::string text;
    std::uint32_t word = 0;
    std::vector<std::uint8_t> bytes;
    std::vector<std::string> list;
    EXPECT_TRUE(reg.Read("Text", text));
    EXPECT_TRUE(reg.Read("Word", word));
    EXPECT_TRUE(reg.Read("Bytes", bytes));
    EXPECT_TRUE(reg.Read("List", list));
    EXPECT_EQ(text, "plain");
    EXPECT_EQ(word, 0xCAFEu);
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{1, 0, 255}));
    EXPECT_EQ(list, (std::vector<std::string>{"one", "two"}));
    // An empty list is one zero byte.
    std::uint32_t type = 0, size = 0;
    // With a null data pointer the call reports type and size without copying the value.
    EXPECT_TRUE(reg.QueryValue("Empty", &type, nullptr, &size));
    EXPECT_EQ(type, REG_MULTI_SZ);
    EXPECT_EQ(size, 1u);
    // The list still holds one and two from the read above, so finding it empty shows that Read
    // replaces the old contents.
    EXPECT_TRUE(reg.Read("Empty", list));
    EXPECT_TRUE(list.empty());

    // Read refuses a null name before it touches the out value. ReadString differs: it empties the
    // text for a null name too, as the row table above shows.
    text = "kept";
    word = 7;
    bytes = {9};
    list = {"kept"};
    EXPECT_FALSE(reg.Read(nullptr, text));
    EXPECT_EQ(reg.GetErrorCode(), reg_error::kInvalidParameter);
    EXPECT_FALSE(reg.Read(nullptr, word));
    EXPECT_FALSE(reg.Read(nullptr, bytes));
    EXPECT_FALSE(reg.Read(nullptr, list));
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(word, 7u);
    EXPECT_EQ(bytes, std::vector<std::uint8_t>{9});
    EXPECT_EQ(list, std::vector<std::string>{"kept"});
    // Two separate refusals: a null name for WriteString, and null data for SetValue even though
    // the size is 0.
    for (const bool written :
         {reg.WriteString(nullptr, "x"), reg.SetValue("x", REG_SZ, nullptr, 0)})
        EXPECT_FALSE(written);

    // A value longer than the text buffer reads as nothing.
    ASSERT_TRUE(reg.Write("Long", std::string(3000, 'x')));
    text = "kept";
    EXPECT_FALSE(reg.ReadString("Long", text));
    EXPECT_EQ(text, "");
    EXPECT_EQ(reg.GetErrorCode(), reg_error::kMoreData);
}

// A registry whose primitives count their calls and can fail.
class CountingReg : public xReg {
public:
    bool QueryValue(const char* name, std::uint32_t* type, std::uint8_t* data,
                    std::uint32_t* size) override {
        // Counted before forwarding, so a query that fails in the base class counts as well.
        ++queries;
        return xReg::QueryValue(name, type, data, size);
    }
    bool SetValue(const char* name, std::uint32_t type, const std::uint8_t* data,
                  std::uint32_t size) override {
        ++writes;
        return xReg::SetValue(name, type, data, size);
    }
    bool QueryInfo() override {
        // With the switch set, the base query is skipped and 1016 becomes the error code that
        // GetErrorCode reports afterwards.
        if (failInfo)
            return Fail(1016);
        return xReg::QueryInfo();
    }
    int queries = 0;
    int writes = 0;
    bool failInfo = false;
};

TEST_F(XRegTest, ADerivedPrimitiveSeesEveryTypedReadAndWrite) {
    CountingReg reg;
    ASSERT_TRUE(reg.Connect(RootKey::ClassesRoot));
    ASSERT_TRUE(reg.OpenKey("Test.Values", KEY_ALL_ACCESS));
    std::string text;
    std::uint32_t word = 0;
    std::vector<std::uint8_t> bytes;
    std::vector<std::string> list;
    // This write is counted too; it is the 1 in the total of writes checked below.
    ASSERT_TRUE(reg.WriteMultiString("List", {"a"}));
    (void)reg.ReadString("", text);
    (void)reg.ReadDword("Number", word);
    (void)reg.ReadBinary("Number", bytes);
    (void)reg.ReadMultiString("List", list);
    (void)reg.Read("", text);
    (void)reg.Read("Number", word);
    (void)reg.Read("Number", bytes);
    (void)reg.Read("List", list);
    // Eight typed reads give eight queries, so each one calls the virtual QueryValue exactly once.
    // A read that first asked for the size would raise the count.
    EXPECT_EQ(reg.queries, 8);
    (void)reg.WriteString("S", "x");
    (void)reg.WriteDword("D", 1);
    (void)reg.WriteBinary("B", {1});
    (void)reg.Write("S", std::string("y"));
    (void)reg.Write("D", std::uint32_t{2});
    (void)reg.Write("B", std::vector<std::uint8_t>{2});
    (void)reg.Write("M", std::vector<std::string>{"z"});
    // The counters are not reset between the blocks: one write of the list before the reads, then
    // the seven above.
    EXPECT_EQ(reg.writes, 1 + 7);
    EXPECT_EQ(word, 0x34333231u);

    // A failing information read after an open: the open stands, the error code tells.
    reg.failInfo = true;
    EXPECT_TRUE(reg.OpenKey("Test.Values", KEY_READ));
    EXPECT_EQ(reg.GetErrorCode(), 1016);
    // The key is still usable after the failed information read, so a caller must not take a
    // nonzero error code after OpenKey for a closed key.
    EXPECT_TRUE(reg.ReadString("", text));
}

TEST_F(XRegTest, DeletingAPathOpensItsParentAndAnUnopenableParentKeepsTheName) {
    xReg reg;
    ASSERT_TRUE(reg.Connect(RootKey::CurrentUser));
    // Together the three calls build A with the children B and Other, where B holds C\D and E.
    ASSERT_TRUE(reg.CreateKey("A\\B\\C\\D"));
    ASSERT_TRUE(reg.CreateKey("A\\B\\E"));
    ASSERT_TRUE(reg.CreateKey("A\\Other"));
    std::uint32_t disposition = 0;
    // A already exists as the parent of the keys above, so the disposition reports an existing
    // key, and A becomes the open one.
    ASSERT_TRUE(reg.CreateKey("A", nullptr, 0, KEY_ALL_ACCESS, nullptr, &disposition));
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);

    // The path counts from the connected root and not from the open key A. B goes with everything
    // beneath it, and the object is left on the parent.
    ASSERT_TRUE(reg.DeleteKey("A\\B"));
    std::string name;
    reg.GetKeyName(name);
    EXPECT_EQ(name, "A");
    ASSERT_TRUE(reg.QueryInfo());
    EXPECT_EQ(reg.GetSubkeyCount(), 1u);
    std::string child, keyClass;
    ASSERT_TRUE(reg.EnumKey(0, child, keyClass));
    EXPECT_EQ(child, "Other");
    // Only index 0 is left, so index 1 is the end of the enumeration, which has an error code of
    // its own.
    EXPECT_FALSE(reg.EnumKey(1, child, keyClass));
    EXPECT_EQ(reg.GetErrorCode(), reg_error::kNoMoreItems);

    // Missing cannot be opened as the parent, so the call fails and the key name from before
    // stays.
    EXPECT_FALSE(reg.DeleteKey("Missing\\B"));
    reg.GetKeyName(name);
    EXPECT_EQ(name, "A");
    // An empty path names no key below the root, so it is refused as a bad parameter.
    EXPECT_FALSE(reg.DeleteKey(""));
    EXPECT_EQ(reg.GetErrorCode(), reg_error::kInvalidParameter);
}

// A tree whose key "Stuck" cannot be deleted.
class StuckTree : public RegistryTree {
public:
    using RegistryTree::RegistryTree;
    std::int32_t DeleteEmptyKey(const std::string& path) const override {
        ++deletions;
        // The length test comes first because size() - 5 is unsigned and would wrap for a path
        // shorter than Stuck.
        if (path.size() >= 5 && path.compare(path.size() - 5, 5, "Stuck") == 0)
            return 5; // access denied
        return RegistryTree::DeleteEmptyKey(path);
    }
    // Mutable because DeleteEmptyKey is const and the test holds a const tree.
    mutable int deletions = 0;
};

TEST_F(XRegTest, AnUndeletableChildEndsTheTreeDeletionWithItsError) {
    for (const char* path : {"Tree\\Stuck", "Tree\\Fine"})
        ASSERT_TRUE(platform::RegistryKey::open(platform::Hive::CurrentUser, path, true).ok());
    const StuckTree tree(platform::RegistryStore::defaultStore(), platform::Hive::CurrentUser);
    EXPECT_EQ(DeleteKeyTree(tree, "", "Tree"), 5);
    // The tree has three keys, so fewer than five attempts shows that the refused child is not
    // tried over and over.
    EXPECT_LT(tree.deletions, 5);
    EXPECT_TRUE(platform::RegistryKey::open(platform::Hive::CurrentUser, "Tree", false).ok());
    EXPECT_EQ(DeleteKeyTree(tree, "", "Nowhere"), reg_error::kFileNotFound);
}

TEST_F(XRegTest, ASavedKeyRestoresIntoAnEmptyKeyWithTheSameValues) {
    xReg reg;
    ASSERT_TRUE(reg.Connect(RootKey::CurrentUser));
    ASSERT_TRUE(reg.CreateKey("Saved\\Inner"));
    ASSERT_TRUE(reg.Write("Gain", std::uint32_t{650}));
    // Opens the parent again after the writes into Inner, so that SaveKey starts at Saved and
    // takes Inner along as a subkey.
    ASSERT_TRUE(reg.CreateKey("Saved"));
    // Bytes outside ASCII here and zero bytes in Raw check that both survive the way through the
    // file.
    ASSERT_TRUE(reg.Write("Name", std::string("Pfad f\xC3\xBCr Kanal 2")));
    ASSERT_TRUE(reg.Write("Raw", std::vector<std::uint8_t>{0, 7, 0}));
    const std::filesystem::path file = m_registry.path() / "saved.reg";
    ASSERT_TRUE(reg.SaveKey(file.c_str(), nullptr)) << reg.GetErrorCode();

    ASSERT_TRUE(reg.CreateKey("Restored"));
    // A value missing from the file: it must be gone after the restore, which replaces the key's
    // contents and does not merge.
    ASSERT_TRUE(reg.Write("Stale", std::string("goes")));
    ASSERT_TRUE(reg.RestoreKey(file.c_str(), 0)) << reg.GetErrorCode();
    std::string text;
    std::vector<std::uint8_t> bytes;
    std::uint32_t word = 0;
    EXPECT_TRUE(reg.Read("Name", text));
    EXPECT_EQ(text, "Pfad f\xC3\xBCr Kanal 2");
    EXPECT_TRUE(reg.Read("Raw", bytes));
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0, 7, 0}));
    EXPECT_FALSE(reg.Read("Stale", text));
    // The file names the section Saved\Inner; restoring moves it under the key that was open, so
    // it appears as Restored\Inner.
    ASSERT_TRUE(reg.OpenKey("Restored\\Inner", KEY_READ));
    EXPECT_TRUE(reg.Read("Gain", word));
    EXPECT_EQ(word, 650u);

    // Sections are held to the key saved first, up to their line's last bracket, so nothing
    // lands outside the key restored into; a file that names another key is refused whole.
    const std::filesystem::path tricky = m_registry.path() / "tricky.reg";
    { std::ofstream(tricky) << "REGEDIT4\n[HKEY_CURRENT_USER\\Saved]_X\\Outside]\n\"v\"=\"1\"\n"; }
    // Inner was the open key, and RestoreKey works on the open one, so Restored has to be opened
    // again.
    ASSERT_TRUE(reg.OpenKey("Restored", KEY_ALL_ACCESS));
    ASSERT_TRUE(reg.RestoreKey(tricky.c_str(), 0)) << reg.GetErrorCode();
    ASSERT_TRUE(reg.QueryInfo());
    // The first section counts as the saved key itself, odd name included, so its value lands
    // directly in Restored. Inner from the earlier restore is gone, and no key Outside has
    // appeared.
    EXPECT_EQ(reg.GetSubkeyCount(), 0u);
    EXPECT_TRUE(reg.Read("v", text));
    {
        // The stream is a temporary: it replaces the old contents and is closed at the semicolon,
        // before RestoreKey reads the file.
        std::ofstream(tricky)
            << "REGEDIT4\n[HKEY_CURRENT_USER\\Saved]\n[HKEY_CURRENT_USER\\Elsewhere]\n";
    }
    EXPECT_FALSE(reg.RestoreKey(tricky.c_str(), 0));
    EXPECT_EQ(reg.GetErrorCode(), reg_error::kInvalidParameter);
    EXPECT_TRUE(reg.Read("v", text)); // unchanged
    EXPECT_FALSE(platform::RegistryKey::open(platform::Hive::CurrentUser, "Elsewhere", false).ok());

    // What the store has no counterpart for checks its arguments, then is not supported.
    EXPECT_FALSE(reg.LoadHive(nullptr, "f"));
    EXPECT_EQ(reg.GetErrorCode(), reg_error::kInvalidParameter);
    EXPECT_FALSE(reg.LoadHive("k", "f"));
    EXPECT_EQ(reg.GetErrorCode(), reg_error::kNotSupported);
    EXPECT_FALSE(reg.SaveKey(nullptr, nullptr));
    EXPECT_EQ(reg.GetErrorCode(), reg_error::kInvalidParameter);
    EXPECT_FALSE(reg.NotifyChange(nullptr, 0, true, false));
    EXPECT_EQ(reg.GetErrorCode(), reg_error::kNotSupported);
}

} // namespace
} // namespace pinhole
