// Tests of the REGEDIT4 reader and writer and of the key tree it fills.
#include <platform/registry/reg_text.h>

#include <platform/registry/key_path.h>
#include <platform/registry/registry_errors.h>

#include <gtest/gtest.h>

namespace platform::internal {
namespace {

// Checks the path from registry text to a key tree and back: parseRegText turns text into a list
// of operations, applyOperations plays those of one root key into a RegTree, and writeRegText
// turns a tree into text again. RegChanges with writeOperations covers the second way to produce
// such text, from a list of changes instead of a whole tree. Malformed and damaged input must end
// in an error that names its source, or in a usable tree. The path splitting and name folding that
// keys rely on are tested here as well.
RegValue text(std::string name, std::string value) {
    RegValue v;
    v.name = std::move(name);
    v.type = RegistryValueType::String;
    v.text = std::move(value);
    return v;
}

// A parse error is reported as a test failure and gives an empty tree, so the caller's own checks
// still run. Operations for a root other than the given hive leave no mark on the tree.
RegTree parseTree(std::string_view regText, Hive hive = Hive::CurrentUser) {
    auto ops = parseRegText(regText, "test.reg");
    EXPECT_TRUE(ops.ok()) << (ops.ok() ? "" : ops.error().message);
    RegTree tree;
    if (ops.ok()) {
        applyOperations(tree, hive, *ops);
    }
    return tree;
}

TEST(RegText, WritesEachValueTypeInTheRegedit4Layout) {
    RegTree tree;
    RegKeyEntry& key = tree.create({"Software", "Maker"});
    key.setValue(text("Path", "C:\\Data\\\"x\""));
    key.setValue(text("", "default"));
    RegValue dword;
    dword.name = "Count";
    dword.type = RegistryValueType::Dword;
    dword.dword = 30;
    key.setValue(dword);
    RegValue binary;
    binary.name = "Data";
    binary.type = RegistryValueType::Binary;
    binary.bytes = {0x01, 0x02, 0xff};
    key.setValue(binary);
    RegValue multi;
    multi.name = "List";
    multi.type = RegistryValueType::MultiString;
    multi.strings = {"a", "\xC3\xA9"}; // "a", "é"
    key.setValue(multi);

    // Software gets a section of its own although only Software\Maker was created, because
    // creating a key creates its parents too. Values follow in the order they were set. The dword
    // 30 becomes eight hex digits, 0000001e. In the list each string is UTF-16 with the low byte
    // first and ends in a two-byte zero: 61,00,00,00 for "a", e9,00,00,00 for "é", then 00,00
    // closes the list.
    EXPECT_EQ(writeRegText(Hive::CurrentUser, tree, {}),
              "REGEDIT4\r\n\r\n"
              "[HKEY_CURRENT_USER\\Software]\r\n\r\n"
              "[HKEY_CURRENT_USER\\Software\\Maker]\r\n"
              "\"Path\"=\"C:\\\\Data\\\\\\\"x\\\"\"\r\n"
              "@=\"default\"\r\n"
              "\"Count\"=dword:0000001e\r\n"
              "\"Data\"=hex:01,02,ff\r\n"
              "\"List\"=hex(7):61,00,00,00,e9,00,00,00,00,00\r\n"
              "\r\n");
}

TEST(RegText, ReadsBackWhatItWrites) {
    RegTree tree;
    RegKeyEntry& key = tree.create({"Software", "M\xC3\xA9"
                                                "ker"});
    key.setValue(text("Quote\"And\\Slash", "line1\r\nline2 \xC2\xB5m")); // needs hex(1)
    // The explicit length 5 is needed: built from the literal alone, the string would stop at the
    // zero and hold just "a".
    key.setValue(text("Zero", std::string("a\0b\r\n", 5))); // a 0 inside a hex(1) text stays
    RegValue big;
    big.name = "Big";
    big.type = RegistryValueType::Binary;
    // The cast wraps after 255, so the bytes run 0 to 255 and then 0 to 43, which puts each
    // possible byte value through the hex form.
    for (int i = 0; i < 300; ++i) {
        big.bytes.push_back(static_cast<std::uint8_t>(i));
    }
    key.setValue(big); // wraps over continuation lines
    RegValue raw;
    raw.name = "Expand";
    raw.type = RegistryValueType::ExpandString;
    raw.bytes = {0x25, 0x00};
    key.setValue(raw);
    RegValue emptyList;
    emptyList.name = "Empty";
    emptyList.type = RegistryValueType::MultiString;
    // A list without strings has to come back as no strings, not as one empty string.
    key.setValue(emptyList);
    // A key without values must still get a section, or it would be lost on the way back.
    tree.create({"Software", "Empty key"});

    const std::string written = writeRegText(Hive::CurrentUser, tree, {});
    EXPECT_NE(written.find("\\\r\n  "), std::string::npos) << "long hex lists are continued";
    EXPECT_EQ(parseTree(written), tree);
}

TEST(RegText, AppliesDeletionsAndCreatesParentsOfSections) {
    // Names match without regard to case throughout: A\b\c opens the existing A\B\C, "Y" deletes
    // the value "y", and a\d deletes A\D. What remains is A\B\C with the single value x.
    const RegTree tree = parseTree("REGEDIT4\n"
                                   "; comment\n"
                                   "[HKEY_CURRENT_USER\\A\\B\\C]\n"
                                   "\"x\"=dword:1\n"
                                   "\"y\"=\"1\"\n"
                                   "[HKEY_CURRENT_USER\\A\\D]\n"
                                   "[HKEY_CURRENT_USER\\A\\b\\c]\n"
                                   "\"Y\"=-\n"
                                   "[-HKEY_CURRENT_USER\\a\\d]\n"
                                   "[HKEY_LOCAL_MACHINE\\Other]\n");
    const RegKeyEntry* c = tree.find({"a", "b", "c"});
    ASSERT_NE(c, nullptr);
    // The spelling from the first creation stays; opening the key again as b\c does not rename it.
    EXPECT_EQ(c->components, (std::vector<std::string>{"A", "B", "C"}));
    ASSERT_EQ(c->values.size(), 1u);
    EXPECT_EQ(c->values[0].dword, 1u);
    EXPECT_EQ(tree.subKeyNames({"A"}), std::vector<std::string>{"B"});
    EXPECT_EQ(tree.subKeyNames({}), std::vector<std::string>{"A"}) << "other root ignored";
}

TEST(RegText, DecodesMultiStringsFromUtf16WithSurrogates) {
    // "µ", U+1F600, end of string, end of list.
    const std::vector<std::uint8_t> bytes = {0xB5, 0x00, 0x3D, 0xD8, 0x00,
                                             0xDE, 0x00, 0x00, 0x00, 0x00};
    // The pair D83D, DE00 joins to 10000 + (3D << 10) + 200 = 1F600 in hex, which is four bytes in
    // UTF-8. Encoding must split it into the same pair again.
    auto strings = decodeMultiString(bytes);
    ASSERT_TRUE(strings.ok());
    EXPECT_EQ(*strings, std::vector<std::string>{"\xC2\xB5\xF0\x9F\x98\x80"});
    EXPECT_EQ(encodeMultiString(*strings), bytes);
    EXPECT_FALSE(decodeMultiString({0x61, 0x00, 0x00}).ok()) << "odd byte count";
}

TEST(RegText, MalformedTextNamesSourceLineAndFault) {
    struct Case {
        const char* text;
        int line;
        const char* fault;
    };
    const Case cases[] = {
        {"REGEDIT5\n", 1, "REGEDIT4"},
        {"REGEDIT4\n\"x\"=\"1\"\n", 2, "outside a key section"},
        {"REGEDIT4\n[HKEY_CURRENT_USER\\A\n", 2, "does not end in ']'"},
        {"REGEDIT4\n[HKEY_CLASSES_ROOT\\A]\n", 2, "unknown root key"},
        {"REGEDIT4\n[HKEY_CURRENT_USER\\A\\..\\B]\n", 2, "\"..\""},
        {"REGEDIT4\n[HKEY_CURRENT_USER\\A\\\\B]\n", 2, "empty component"},
        {"REGEDIT4\n[-HKEY_CURRENT_USER]\n", 2, "root key cannot be deleted"},
        {"REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\n\"x\"=\"open\n", 4, "not closed"},
        {"REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"x\"=\"a\\b\"\n", 3, "backslash"},
        {"REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"x\"=\"a\" junk\n", 3, "after the closing"},
        {"REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"x\"=dword:123456789\n", 3, "1 to 8"},
        {"REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"x\"=hex:01,\\\n  zz\n", 3, "byte 2"},
        {"REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"x\"=hex(4):01,02\n", 3, "4 bytes"},
        {"REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"x\"=hex(7):61\n", 3, "odd number"},
        {"REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"x\"\n", 3, "'='"},
        {"REGEDIT4\n[HKEY_CURRENT_USER\\A]\ngarbage\n", 3, "unexpected line"},
    };
    for (const Case& c : cases) {
        auto ops = parseRegText(c.text, "/x/HKEY_CURRENT_USER.reg");
        ASSERT_FALSE(ops.ok()) << c.text;
        EXPECT_EQ(ops.error().code, registry_error::badDatabase);
        const std::string& message = ops.error().message;
        EXPECT_NE(message.find("/x/HKEY_CURRENT_USER.reg, line " + std::to_string(c.line) + ":"),
                  std::string::npos)
            << message;
        EXPECT_NE(message.find(c.fault), std::string::npos) << message;
    }
}

TEST(RegText, OverwrittenBytesGiveAnErrorWithALineOrAValidTree) {
    RegTree tree;
    RegKeyEntry& key = tree.create({"Software", "Maker"});
    key.setValue(text("Name", "a \\ \"b\""));
    RegValue multi;
    multi.name = "List";
    multi.type = RegistryValueType::MultiString;
    multi.strings = {"x", std::string(40, 'y')};
    key.setValue(multi);
    const std::string good = writeRegText(Hive::CurrentUser, tree, {});
    // Each byte of a valid text is replaced in turn by each of these characters, one at a time.
    // Some results still parse, for example when a letter inside a quoted text becomes '(', so
    // success is allowed as well as an error.
    for (std::size_t offset = 0; offset < good.size(); ++offset) {
        for (char hostile : {'\0', '"', '\\', '[', ']', '\n', '(', ',', '\xff'}) {
            std::string damaged = good;
            damaged[offset] = hostile;
            auto ops = parseRegText(damaged, "f.reg");
            if (!ops.ok()) {
                EXPECT_NE(ops.error().message.find("f.reg"), std::string::npos);
                continue;
            }
            RegTree parsed;
            applyOperations(parsed, Hive::CurrentUser, *ops);
            // The empty path is the root, which must be found even if the damage changed the keys
            // below it.
            EXPECT_NE(parsed.find({}), nullptr);
        }
    }
}

TEST(KeyPath, SplitsValidPathsAndRefusesUnsafeOnes) {
    // One trailing backslash is accepted, while a leading or doubled one is refused below. The
    // empty path is valid and means the root, but a lone backslash is not.
    EXPECT_EQ(*splitKeyPath("Software\\Maker\\"), (std::vector<std::string>{"Software", "Maker"}));
    EXPECT_TRUE(splitKeyPath("")->empty());
    for (const char* bad : {"\\A", "A\\\\B", "A\\..", ".", "A\\\x01", "\xCE\xB1", "\\"}) {
        auto parts = splitKeyPath(bad);
        ASSERT_FALSE(parts.ok()) << bad;
        EXPECT_EQ(parts.error().code, registry_error::invalidParameter);
    }
    EXPECT_FALSE(splitKeyPath(std::string(256, 'k')).ok());
}

TEST(KeyPath, FoldsLettersOfTheFileCodePage) {
    // The pairs are é/É, š/Š and ÿ/Ÿ. Their code points lie 32, 1 and 121 apart, so folding by one
    // fixed distance would fail here; ÷ and × are exactly 32 apart and must still stay different.
    EXPECT_EQ(foldName("abc\xC3\xA9\xC5\xA1\xC3\xBF"), foldName("ABC\xC3\x89\xC5\xA0\xC5\xB8"));
    EXPECT_NE(foldName("\xC3\xB7"), foldName("\xC3\x97")) << "÷ and × are not letters";
}

TEST(RegText, ChangesWrittenAsTextReadBackAsTheSameOperations) {
    RegValue lines = text("Notes", "first\r\nsecond\n");
    RegValue binary;
    binary.name = "Data";
    binary.type = RegistryValueType::Binary;
    binary.bytes.assign(40, 0xab); // wraps onto continued lines
    RegChanges changes(Hive::LocalMachine);
    changes.deleteKey({"Software", "Old"});
    changes.setValue({"Software", "Maker"}, text("Path", "C:\\\"x\" "));
    changes.setValue({"Software", "Maker"}, lines);
    changes.deleteValue({"Software", "Maker"}, "Gone");
    // The empty key path is the root itself, and the empty value name is the default value, which
    // the text writes as '@'.
    changes.setValue({}, text("", "at the root"));
    changes.deleteValue({"Software"}, "");
    changes.createKey({"Software", "Empty"});
    changes.setValue({"Software", "Maker"}, binary); // the section is opened again
    // This operation belongs to another root than the list. It must be left out of the list as
    // well as the text, since the count of operations read back is compared with the list itself.
    RegOperation other;
    other.hive = Hive::CurrentUser;
    changes.add(other);

    auto read = parseRegText(writeOperations(changes), "changes");
    ASSERT_TRUE(read.ok()) << read.error().message;
    const std::vector<RegOperation>& written = changes.operations();
    // An ASSERT, because the loop below indexes both lists with one counter.
    ASSERT_EQ(read->size(), written.size()) << "no operation of another root, a section per key";
    for (std::size_t i = 0; i < written.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ((*read)[i].kind, written[i].kind);
        EXPECT_EQ((*read)[i].hive, Hive::LocalMachine);
        EXPECT_EQ((*read)[i].key, written[i].key);
        EXPECT_EQ((*read)[i].value, written[i].value);
    }
    EXPECT_EQ(written[0].kind, RegOperation::Kind::DeleteKey);
    EXPECT_EQ(written[1].kind, RegOperation::Kind::CreateKey) << "a value's key opens a section";

    // Equal operations should also have equal effects, so both lists are played into empty trees
    // and the results compared.
    RegTree fromList;
    RegTree fromText;
    applyOperations(fromList, Hive::LocalMachine, written);
    applyOperations(fromText, Hive::LocalMachine, *read);
    EXPECT_EQ(fromList, fromText);
}

} // namespace
} // namespace platform::internal
