// Registry access on a store of the test's own: roots, conversion between registry types and
// variants, listings, deletes and their error texts, and file-type associations as the store's
// export shows them.
#include <support-library/interface/calivox_errors.h>
#include <support-library/testing/expect_error.h>
#include <support-library/testing/temp_folder.h>
#include <support-library/windows/registry.h>

#include <platform/automation/safe_array.h>
#include <platform/registry/registry.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace calivox {
namespace {

using platform::Hive;
using platform::RegistryKey;
using platform::Variant;
using testing::raisedBy;

// The key and set failures use different conversions, so a test that mixed up the two kinds of
// error would fail on the code.
const std::int32_t kKeyError = runTimeErrorCode(cRegistry::kKeyError);
const std::int32_t kSetError = libraryErrorCode(cRegistry::kSetValueError);

// Gives the tests two views of one store: the platform's own key functions, and cRegistry objects
// created on the same store. One side prepares or checks what the other reads or writes.
class RegistryAccess : public ::testing::Test {
protected:
    RegistryAccess() : m_store(std::make_shared<platform::RegistryStore>(m_folder.path())) {}

    // Creates the key when it is missing, so calling it and dropping the result is enough to set
    // up a path.
    RegistryKey key(Hive hive, const std::string& path) {
        auto key = RegistryKey::open(m_store, hive, path, true);
        EXPECT_TRUE(key.ok());
        return std::move(*key);
    }
    // Passes the test's store explicitly, so the environment's store is not used. The value type
    // stays REG_NONE until a read or the test sets it.
    cRegistry at(std::int32_t root, const std::string& section, const std::string& value = {}) {
        cRegistry reg(m_store);
        reg.SetClassKey(root);
        reg.SetSectionKey(section);
        reg.SetValueKey(value);
        return reg;
    }
    // Each export goes to the same file name and is read at once, so the returned text, not the
    // file, is what a test may keep for a later comparison.
    std::string exported(Hive hive, const std::string& path) {
        const auto file = m_folder.path() / "export.reg";
        EXPECT_TRUE(platform::exportKey(*m_store, hive, path, file).ok());
        return testing::slurp(file);
    }

    // Must stay before m_store: the constructor opens the store in this folder's path, and members
    // are initialised in the order of their declaration.
    testing::TempFolder m_folder;
    std::shared_ptr<platform::RegistryStore> m_store;
};

TEST_F(RegistryAccess, WithoutARootKeyNothingOpensAndCreatingFails) {
    // No number, a known root that is not supported and an arbitrary number must all behave alike:
    // tests and reads fail quietly, only creating raises.
    for (const std::int32_t root : {0, cRegistry::HKEY_USERS, 17}) {
        SCOPED_TRACE(root);
        cRegistry reg = at(root, "Software\\Kyr");
        // Set so that the read shows it returned Default rather than an empty variant.
        reg.SetDefault(Variant("fallback"));
        EXPECT_FALSE(reg.KeyExists());
        EXPECT_EQ(reg.Value(), Variant("fallback"));
        const auto raised = raisedBy([&] { reg.CreateKey(); });
        EXPECT_EQ(raised.code, kKeyError);
        EXPECT_EQ(raised.description, "Failed to create registry Key: '// Software\\Kyr");
        EXPECT_EQ(raised.source, "Calivox.cRegistry");
    }
}

TEST_F(RegistryAccess, ReadingConvertsByTheStoredTypeAndSetsValueType) {
    // The values are written with the platform's functions, not with SetValue, so this test
    // depends on the reading side alone.
    RegistryKey k = key(Hive::CurrentUser, "Software\\Kyr\\Types");
    ASSERT_TRUE(k.setString("text", "Ä b"));
    ASSERT_TRUE(k.setString("empty", ""));
    // Above the largest signed 32-bit number, so it must come back as the same bits read as
    // signed: 0xFFFFFFFE gives -2.
    ASSERT_TRUE(k.setDword("dword", 0xFFFFFFFEu));
    ASSERT_TRUE(k.setMultiString("multi", {"a", "b"}));
    // Used under two types: as a big-endian word the bytes give 1 * 256 + 2 = 258, while under
    // type 11, which has no conversion of its own, they come back as a byte array.
    const std::vector<std::uint8_t> big{0, 0, 1, 2};
    ASSERT_TRUE(k.setTypedBytes("big", static_cast<platform::RegistryValueType>(5), big));
    const std::vector<std::uint8_t> ten{0, 1, 2, 3, 4, 5, 6, 7, 8, 255};
    ASSERT_TRUE(k.setBinary("binary", ten));
    ASSERT_TRUE(k.setTypedBytes("odd", static_cast<platform::RegistryValueType>(11), big));
    ::setenv("CALIVOX_TEST_PLACE", "/tmp/place", 1);
    // Three cases in one text: a name that is set is replaced, a name that is not set stays with
    // its percent signs, and a single percent sign is plain text.
    const std::string expand = "%CALIVOX_TEST_PLACE%\\x %NOT_SET_ANYWHERE% 5%";
    std::vector<std::uint8_t> expandBytes(expand.begin(), expand.end());
    // The bytes are stored raw, so the text's terminating zero has to be added by hand; the
    // expected variant does not contain it.
    expandBytes.push_back(0);
    ASSERT_TRUE(k.setTypedBytes("expand", platform::RegistryValueType::ExpandString, expandBytes));

    struct Case {
        const char* name;
        Variant expected;
        std::int32_t type;
    };
    // The multi-string is built with an explicit length of 4 because it contains zeros; from a
    // plain literal the text would end after "a".
    const Case cases[] = {
        {"text", Variant("Ä b"), cRegistry::REG_SZ},
        {"empty", Variant(""), cRegistry::REG_SZ},
        {"dword", Variant(std::int32_t{-2}), cRegistry::REG_DWORD},
        {"multi", Variant(std::string("a\0b\0", 4)), cRegistry::REG_MULTI_SZ},
        {"big", Variant(std::int32_t{258}), cRegistry::REG_DWORD_BIG_ENDIAN},
        {"binary", Variant(platform::SafeArray::fromBytes(ten)), cRegistry::REG_BINARY},
        {"odd", Variant(platform::SafeArray::fromBytes(big)), 11},
        {"expand", Variant("/tmp/place\\x %NOT_SET_ANYWHERE% 5%"), cRegistry::REG_EXPAND_SZ},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A new object for each row starts with REG_NONE, so the type checked below can only come
        // from this read.
        cRegistry reg = at(cRegistry::HKEY_CURRENT_USER, "Software\\Kyr\\Types", test.name);
        EXPECT_EQ(reg.Value(), test.expected);
        EXPECT_EQ(reg.ValueType(), test.type);
    }
    // A missing value gives Default and keeps the type.
    cRegistry missing = at(cRegistry::HKEY_CURRENT_USER, "Software\\Kyr\\Types", "none");
    // Any type other than the initial REG_NONE would do: it shows that a failed read leaves the
    // type as it was set, not reset.
    missing.SetValueType(cRegistry::REG_BINARY);
    EXPECT_TRUE(missing.Value().isEmpty());
    // No Default was given, so the value read above was the empty variant.
    EXPECT_EQ(missing.ValueType(), cRegistry::REG_BINARY);
    // The stored text keeps its references.
    EXPECT_EQ(k.queryBytes("expand").valueOr({}), expandBytes);
    // The first byte becomes the last: 01 02 03 04 turns into 04 03 02 01.
    EXPECT_EQ(cRegistry::ReverseBytes(0x01020304u), 0x04030201u);
}

TEST_F(RegistryAccess, WritingUsesValueTypeAndTheTextsReferences) {
    // Stays open during the test and sees what the cRegistry objects write to the same store.
    RegistryKey k = key(Hive::LocalMachine, "Software\\Kyr");
    struct Case {
        const char* name;
        std::int32_t valueType;
        Variant value;
        platform::RegistryValueType stored;
    };
    // For texts the content decides, not which of the two text types was asked for: "%TEMP%" makes
    // an expandable string even under REG_SZ, while "100%" and "%%" name nothing and become plain
    // strings under REG_EXPAND_SZ. The big-endian type is accepted for writing but stores an
    // ordinary double word.
    const Case cases[] = {
        {"ref", cRegistry::REG_SZ, Variant("%TEMP%\\x"), platform::RegistryValueType::ExpandString},
        {"percent", cRegistry::REG_EXPAND_SZ, Variant("100%"), platform::RegistryValueType::String},
        {"twice", cRegistry::REG_EXPAND_SZ, Variant("%%"), platform::RegistryValueType::String},
        {"number", cRegistry::REG_SZ, Variant(2.5), platform::RegistryValueType::String},
        {"short", cRegistry::REG_DWORD, Variant(std::int16_t{-1}),
         platform::RegistryValueType::Dword},
        {"big", cRegistry::REG_DWORD_BIG_ENDIAN, Variant(std::int32_t{258}),
         platform::RegistryValueType::Dword},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        cRegistry reg = at(cRegistry::HKEY_LOCAL_MACHINE, "Software\\Kyr", test.name);
        reg.SetValueType(test.valueType);
        reg.SetValue(test.value);
        // None is expected by no row, so a value that was not written shows up as a mismatch.
        EXPECT_EQ(k.valueType(test.name).valueOr(platform::RegistryValueType::None), test.stored);
        EXPECT_EQ(reg.lastWrittenValue(), test.value);
    }
    EXPECT_EQ(k.queryString("number").valueOr(""), "2.5");
    EXPECT_EQ(k.queryDword("big").valueOr(0), 258U);
    // The 16-bit -1 is widened with its sign, which fills all 32 bits; without the sign it would
    // be 0x0000FFFF.
    EXPECT_EQ(k.queryDword("short").valueOr(0), 0xFFFFFFFFU);

    // A binary value read and written back stays the same bytes.
    const std::vector<std::uint8_t> ten{9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    ASSERT_TRUE(k.setBinary("bin", ten));
    cRegistry bin = at(cRegistry::HKEY_LOCAL_MACHINE, "Software\\Kyr", "bin");
    const Variant read = bin.Value();
    ASSERT_TRUE(read.isArray());
    // Byte arrays count from 0, unlike the listings, which count from 1.
    EXPECT_EQ(read.array()->lowerBound(0), 0);
    EXPECT_EQ(read.array()->upperBound(0), 9);
    // Deleted first, so the bytes found afterwards can only come from the write. No type is set
    // before it: the read has already left REG_BINARY in the object.
    ASSERT_TRUE(k.deleteValue("bin"));
    bin.SetValue(read);
    EXPECT_EQ(k.queryBinary("bin").valueOr({}), ten);
    // A read of a big-endian word sets the type, and the write back stores a double word.
    ASSERT_TRUE(k.setTypedBytes("be", static_cast<platform::RegistryValueType>(5),
                                std::vector<std::uint8_t>{0, 0, 1, 2}));
    cRegistry be = at(cRegistry::HKEY_LOCAL_MACHINE, "Software\\Kyr", "be");
    // The argument is evaluated first, so the read sets the big-endian type before the write looks
    // at it. The number 258 is kept, but its stored type changes.
    be.SetValue(be.Value());
    EXPECT_EQ(k.queryDword("be").valueOr(0), 258U);
}

TEST_F(RegistryAccess, WritesThatCannotBeMadeFailWithTheSetFailureTextAndWriteNothing) {
    RegistryKey k = key(Hive::CurrentUser, "Software\\Kyr");
    struct Case {
        const char* what;
        std::int32_t valueType;
        Variant value;
        std::int32_t code;
        const char* text;
    };
    // The texts hold the root as a signed number, -2147483647 for 0x80000001, and the quote and
    // slash characters are part of the message. A byte array has no text form there and leaves the
    // place empty. Binary from text fails differently, with the key error code and the general
    // text.
    const Case cases[] = {
        {"ValueType 0", cRegistry::REG_NONE, Variant("abc"), kSetError,
         "Failed to set registry value Key: '// -2147483647'// ,Section: '// Software\\Kyr'// "
         ",Key: "
         "'// v'//  to value: '// abc'// "},
        {"ValueType 7", cRegistry::REG_MULTI_SZ, Variant(std::int32_t{5}), kSetError,
         "Failed to set registry value Key: '// -2147483647'// ,Section: '// Software\\Kyr'// "
         ",Key: "
         "'// v'//  to value: '// 5'// "},
        {"a double word from text", cRegistry::REG_DWORD, Variant("12"), kSetError,
         "Failed to set registry value Key: '// -2147483647'// ,Section: '// Software\\Kyr'// "
         ",Key: "
         "'// v'//  to value: '// 12'// "},
        {"a double word from a byte array", cRegistry::REG_DWORD,
         Variant(platform::SafeArray::fromBytes(std::vector<std::uint8_t>{1})), kSetError,
         "Failed to set registry value Key: '// -2147483647'// ,Section: '// Software\\Kyr'// "
         ",Key: "
         "'// v'//  to value: '// '// "},
        {"binary from text", cRegistry::REG_BINARY, Variant("x"), kKeyError,
         "Application-defined or object-defined error"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        cRegistry reg = at(cRegistry::HKEY_CURRENT_USER, "Software\\Kyr", "v");
        reg.SetValueType(cRegistry::REG_SZ);
        // A good write first, so that the failing one has a stored value and a last written value
        // it could damage.
        reg.SetValue(Variant("kept"));
        reg.SetValueType(test.valueType);
        const auto raised = raisedBy([&] { reg.SetValue(test.value); });
        EXPECT_EQ(raised.code, test.code);
        EXPECT_EQ(raised.description, test.text);
        // The last written value changes only when a write succeeds.
        EXPECT_EQ(reg.lastWrittenValue(), Variant("kept"));
        EXPECT_EQ(k.queryString("v").valueOr(""), "kept");
    }
}

TEST_F(RegistryAccess, ListingsStartAtOneInTheStoresOrder) {
    RegistryKey k = key(Hive::CurrentUser, "Software\\Kyr\\List");
    // Written in reverse alphabetical order, so a sorted listing would fail the check of the first
    // name.
    ASSERT_TRUE(k.setString("zeta", "1"));
    ASSERT_TRUE(k.setString("alpha", "2"));
    cRegistry reg = at(cRegistry::HKEY_CURRENT_USER, "Software\\Kyr\\List");
    Variant names;
    // Not a possible count, so it shows that the call sets the number itself.
    std::int32_t count = -1;
    EXPECT_TRUE(reg.EnumerateValues(names, count));
    EXPECT_EQ(count, 2);
    ASSERT_TRUE(names.isArray());
    EXPECT_EQ(names.array()->lowerBound(0), 1);
    EXPECT_EQ(names.array()->upperBound(0), 2);
    EXPECT_EQ(names.array()->get(1).valueOr({}), Variant("zeta"));

    cRegistry missing = at(cRegistry::HKEY_CURRENT_USER, "Software\\Kyr\\Nothing");
    // A missing key is not an error for either listing: both return true with a count of 0, which
    // must replace the 2 left from the call before.
    EXPECT_TRUE(missing.EnumerateValues(names, count));
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(missing.EnumerateSections(names, count));
    EXPECT_EQ(count, 0);

    // Sub-keys: a name of 254 characters is listed, one of 255 ends the listing.
    (void)key(Hive::CurrentUser, "Software\\Kyr\\Subs\\a");
    (void)key(Hive::CurrentUser, "Software\\Kyr\\Subs\\b" + std::string(253, 'x'));
    (void)key(Hive::CurrentUser, "Software\\Kyr\\Subs\\c" + std::string(254, 'x'));
    (void)key(Hive::CurrentUser, "Software\\Kyr\\Subs\\d");
    // The prefix letter counts too: "b" with 253 more is 254 characters and is listed, "c" with
    // 254 more is 255 and stops the listing. The short name "d" after it is therefore not reached,
    // which leaves a and b.
    cRegistry subs = at(cRegistry::HKEY_CURRENT_USER, "Software\\Kyr\\Subs");
    EXPECT_TRUE(subs.EnumerateSections(names, count));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(names.array()->get(2).valueOr({}), Variant("b" + std::string(253, 'x')));
}

TEST_F(RegistryAccess, DeletesNameWhatFailedAndNeverTakeARoot) {
    (void)key(Hive::CurrentUser, "Software\\Kyr\\Gone\\Child");
    // The object names a value that does not exist, so the same object serves for a failing key
    // delete and a failing value delete.
    cRegistry parent = at(cRegistry::HKEY_CURRENT_USER, "Software\\Kyr\\Gone", "v");
    // Refused because of the child key; the text names only the root and the section, although a
    // value name is set.
    EXPECT_EQ(
        raisedBy([&] { parent.DeleteKey(); }).description,
        "Failed to delete registry Key: '// -2147483647'// ,Section: '// Software\\Kyr\\Gone");
    // Here the key opens but the value is missing, so the text also names the value.
    EXPECT_EQ(
        raisedBy([&] { parent.DeleteValue(); }).description,
        "Failed to delete registry Key: '// -2147483647'// ,Section: '// Software\\Kyr\\Gone'// "
        ",Key: '// v");
    // The child has to go first; only then can the parent be deleted.
    cRegistry child = at(cRegistry::HKEY_CURRENT_USER, "Software\\Kyr\\Gone\\Child");
    EXPECT_TRUE(child.DeleteKey());
    EXPECT_FALSE(child.KeyExists());
    EXPECT_TRUE(parent.DeleteKey());
    // With the key itself gone, the same call fails one step earlier, on opening, and reports
    // another text.
    EXPECT_EQ(
        raisedBy([&] { parent.DeleteValue(); }).description,
        "Failed to open key '// -2147483647'// ,Section: '// Software\\Kyr\\Gone'//  for delete "
        "access");

    (void)key(Hive::CurrentUser, "Software\\Kyr\\Kept");
    // An empty section stands for the root itself. The refusal has the usual delete text, which
    // then ends right after the opening quote of the section.
    cRegistry root = at(cRegistry::HKEY_CURRENT_USER, "");
    const auto refused = raisedBy([&] { root.DeleteKey(); });
    EXPECT_EQ(refused.code, kKeyError);
    EXPECT_EQ(refused.description,
              "Failed to delete registry Key: '// -2147483647'// ,Section: '// ");
    // Shows that the refused delete took nothing below the root with it.
    EXPECT_TRUE(at(cRegistry::HKEY_CURRENT_USER, "Software\\Kyr\\Kept").KeyExists());
}

TEST_F(RegistryAccess, AFileAssociationWritesTheExtensionTheClassItsVerbsAndItsIcon) {
    cRegistry reg(m_store);
    // The blanks around the path must be cut off before it is quoted. The empty menu texts ask for
    // the defaults: "&Open", "&Print", "&New" and, with the extension in it, "&Install kvb".
    reg.CreateEXEAssociation("  /opt/k/kyr710  ", "kvbfile", "Macro project", "kvb", "", true, "",
                             true, "", true, "", 2);
    // The call changes the object it is made on: afterwards its root key is the classes root,
    // although none was set before.
    EXPECT_EQ(reg.ClassKey(), cRegistry::HKEY_CLASSES_ROOT);
    // The extension is passed without its dot and written with it, and its default value is the
    // class name that leads to the verbs.
    EXPECT_EQ(
        exported(Hive::LocalMachine, "Software\\Classes\\.kvb"),
        "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Classes\\.kvb]\r\n@=\"kvbfile\"\r\n\r\n");
    // The export escapes quotes, so the print command is stored as "/opt/k/kyr710" /p "%1". The
    // open command has no switch, and the icon value is the quoted path, a comma and the index 2.
    // The shell key has no value of its own.
    EXPECT_EQ(
        exported(Hive::LocalMachine, "Software\\Classes\\kvbfile"),
        "REGEDIT4\r\n\r\n"
        "[HKEY_LOCAL_MACHINE\\Software\\Classes\\kvbfile]\r\n@=\"Macro project\"\r\n\r\n"
        "[HKEY_LOCAL_MACHINE\\Software\\Classes\\kvbfile\\DefaultIcon]\r\n"
        "@=\"\\\"/opt/k/kyr710\\\",2\"\r\n\r\n"
        "[HKEY_LOCAL_MACHINE\\Software\\Classes\\kvbfile\\shell]\r\n\r\n"
        "[HKEY_LOCAL_MACHINE\\Software\\Classes\\kvbfile\\shell\\add]\r\n@=\"&Install kvb\"\r\n\r\n"
        "[HKEY_LOCAL_MACHINE\\Software\\Classes\\kvbfile\\shell\\add\\command]\r\n"
        "@=\"\\\"/opt/k/kyr710\\\" /a \\\"%1\\\"\"\r\n\r\n"
        "[HKEY_LOCAL_MACHINE\\Software\\Classes\\kvbfile\\shell\\new]\r\n@=\"&New\"\r\n\r\n"
        "[HKEY_LOCAL_MACHINE\\Software\\Classes\\kvbfile\\shell\\new\\command]\r\n"
        "@=\"\\\"/opt/k/kyr710\\\" /n \\\"%1\\\"\"\r\n\r\n"
        "[HKEY_LOCAL_MACHINE\\Software\\Classes\\kvbfile\\shell\\open]\r\n@=\"&Open\"\r\n\r\n"
        "[HKEY_LOCAL_MACHINE\\Software\\Classes\\kvbfile\\shell\\open\\command]\r\n"
        "@=\"\\\"/opt/k/kyr710\\\" \\\"%1\\\"\"\r\n\r\n"
        "[HKEY_LOCAL_MACHINE\\Software\\Classes\\kvbfile\\shell\\print]\r\n@=\"&Print\"\r\n\r\n"
        "[HKEY_LOCAL_MACHINE\\Software\\Classes\\kvbfile\\shell\\print\\command]\r\n"
        "@=\"\\\"/opt/k/kyr710\\\" /p \\\"%1\\\"\"\r\n\r\n");

    cRegistry plain(m_store);
    // The opposite choices: a path that is already quoted must not be quoted again, a given menu
    // text replaces the default, the optional verbs are off, and the index -1 means that no icon
    // key is written.
    plain.CreateEXEAssociation("\"/opt/k/kyr710\"", "plainfile", "Plain", "pln", "Open it", false,
                               "", false, "", false, "", -1);
    EXPECT_FALSE(at(cRegistry::HKEY_CLASSES_ROOT, "plainfile\\DefaultIcon").KeyExists());
    EXPECT_FALSE(at(cRegistry::HKEY_CLASSES_ROOT, "plainfile\\shell\\print").KeyExists());
    cRegistry open = at(cRegistry::HKEY_CLASSES_ROOT, "plainfile\\shell\\open\\command");
    // The single percent sign of %1 does not form a reference, so reading gives the command back
    // unchanged.
    EXPECT_EQ(open.Value(), Variant("\"/opt/k/kyr710\" \"%1\""));
    EXPECT_EQ(at(cRegistry::HKEY_CLASSES_ROOT, "plainfile\\shell\\open").Value(),
              Variant("Open it"));
}

TEST_F(RegistryAccess, AdditionalVerbsComeInTriplesForAClassWrittenBefore) {
    cRegistry reg(m_store);
    reg.CreateEXEAssociation("/opt/k/kyr710", "kvbfile", "Macro project", "kvb", "", false, "",
                             false, "", false, "", -1);
    // Compared again after the refused and the empty call, to show that neither wrote anything.
    const std::string before = exported(Hive::LocalMachine, "Software\\Classes\\kvbfile");
    // One complete triple and one item left over: the whole list is refused, so even the complete
    // "edit" triple is not written.
    const std::vector<Variant> four{Variant("edit"), Variant("&Edit"), Variant("x"), Variant("y")};
    const auto raised = raisedBy([&] { reg.CreateAdditionalEXEAssociations("kvbfile", four); });
    EXPECT_EQ(raised.code, libraryErrorCode(cRegistry::kItemListError));
    EXPECT_EQ(raised.description,
              "Invalid parameter list passed to CreateAdditionalEXEAssociations "
              "- expected Name/Text/Command");
    // An empty list is valid when the class exists and does nothing.
    reg.CreateAdditionalEXEAssociations("kvbfile", {});
    EXPECT_EQ(exported(Hive::LocalMachine, "Software\\Classes\\kvbfile"), before);
    // The class is looked for even when there is nothing to write, so an empty list still fails
    // for an unknown class.
    const auto missing = raisedBy([&] { reg.CreateAdditionalEXEAssociations("nofile", {}); });
    EXPECT_EQ(missing.code, libraryErrorCode(cRegistry::kNoClassError));
    EXPECT_EQ(missing.description,
              "Error - attempt to create additional associations before class defined.");

    // The name becomes the key under shell, the text its default value. The command is stored
    // exactly as given: no quotes and no "%1" are added, unlike the commands of the association
    // itself.
    const std::vector<Variant> edit{Variant("edit"), Variant("&Edit"), Variant("/opt/k/kyr710 /e")};
    reg.CreateAdditionalEXEAssociations("kvbfile", edit);
    EXPECT_EQ(at(cRegistry::HKEY_CLASSES_ROOT, "kvbfile\\shell\\edit").Value(), Variant("&Edit"));
    EXPECT_EQ(at(cRegistry::HKEY_CLASSES_ROOT, "kvbfile\\shell\\edit\\command").Value(),
              Variant("/opt/k/kyr710 /e"));
}

} // namespace
} // namespace calivox
