// The menu store stream: its bytes against a fixture spelled from the layout, read back by
// Python's struct module and by the store itself, through files by name and open file numbers,
// and hostile counts and lengths.
#include <support-library/controls/menu_store_stream.h>
#include <support-library/controls/popup_menu_model.h>
#include <support-library/core/file_table.h>
#include <support-library/interface/calivox_errors.h>
#include <support-library/testing/expect_error.h>
#include <support-library/testing/recording_menu_tree.h>
#include <support-library/testing/temp_folder.h>

#include <platform/testing/command_output.h>

#include <gtest/gtest.h>

#include <fstream>
#include <limits>

namespace calivox {
namespace {

using testing::raisedBy;
using testing::RecordingMenuTree;
using testing::slurp;

// Bad tags, refused counts, missing file arguments and overlong texts share this code, so the
// tests below tell them apart by the description.
constexpr std::int32_t kStreamSubscript = runTimeErrorCode(runtime_error::kSubscript);

// The fixture's writer, one call per row of the layout tables.
struct Bytes {
    // Each writer appends here and returns the object, so a chain of calls reads in file order.
    std::string out;
    // No length goes out with the bytes. The tags are written this way, and a text with a 32-bit
    // length needs its own i32 call first, as in i32(1).raw("k").
    Bytes& raw(std::string_view text) {
        out += text;
        return *this;
    }
    // Low byte first, whatever the byte order of the host: 79 gives 4F 00, and -1 gives FF FF.
    Bytes& i16(std::int16_t v) {
        out.push_back(static_cast<char>(v & 0xFF));
        out.push_back(static_cast<char>((v >> 8) & 0xFF));
        return *this;
    }
    Bytes& i32(std::int32_t v) {
        // Shifting the unsigned value brings down one byte per round, lowest first, so 2049
        // (0x0801) becomes 01 08 00 00.
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF));
        return *this;
    }
    // The length counts bytes, not characters, and no terminator follows: "Open" is 04 00 and four
    // bytes. The text must fit the signed 16-bit word, so at most 32767 bytes.
    Bytes& str(std::string_view text) {
        i16(static_cast<std::int16_t>(text.size()));
        return raw(text);
    }
};

// One menu item's values in the order record writes them, which lets the brace lists below follow
// the file. Words that record writes as constants have no field here. Texts must already be in
// Windows-1252, since nothing converts them on the way out.
struct Row {
    const char* help;
    const char* raw;
    const char* caption;
    const char* access;
    const char* shortcut;
    std::int16_t shift, key;
    std::int32_t command, menuId, data, parentMenu, icon;
    // Flags are whole words, -1 for true and 0 for false.
    std::int16_t checked, radio, enabled;
    std::int32_t owner, height, width;
    const char* itemKey;
    std::int32_t parentIndex;
    std::int16_t header;
};

// The order of these calls is the layout, so moving one shifts everything behind it. An item whose
// six texts are empty takes 82 bytes: 12 for the length words and 70 for the numbers.
void record(Bytes& b, const Row& r) {
    b.str(r.help).str(r.raw).str(r.caption).str(r.access).str(r.shortcut);
    b.i16(r.shift).i16(r.key);
    // The constant 0 between data and parentMenu is a word of the layout that Row does not carry.
    b.i32(r.command).i32(r.menuId).i32(r.data).i32(0).i32(r.parentMenu).i32(r.icon);
    b.i16(r.checked).i16(r.radio).i16(r.enabled);
    b.i32(r.owner).i32(r.height).i32(r.width);
    b.i16(-1).i16(0); // flag words
    b.i32(0);         // ShortcutLeft
    b.i16(0);         // Deleted
    b.str(r.itemKey).i32(r.parentIndex);
    b.i16(r.header).i16(0).i16(0).i16(0).i16(0);
}

// The model is built on the tree, so tree has to be declared before menu; members are destroyed in
// reverse, and the tree then outlives the model.
class MenuStream : public ::testing::Test {
protected:
    RecordingMenuTree tree;
    PopupMenuModel menu{tree};
    StoredMenus stored;
    testing::TempFolder folder;
    // The expected heights depend on this value: a plain item gets 22 and a header 22 * 3 / 4,
    // which integer division makes 16.
    void SetUp() override { menu.setStandardHeight(22); }
    std::string path(const char* name) const { return (folder.path() / name).string(); }
    void write(const char* name, const std::string& bytes) const {
        // The temporary stream closes at the end of the statement, so the bytes are on disk when
        // the caller opens the file. Binary mode keeps bytes that look like line ends unchanged,
        // and an existing file of that name is replaced.
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
};

TEST_F(MenuStream, TwoItemsUnderAKeyWriteTheLayoutsBytes) {
    menu.AddItem("&Open\tCtrl+O", "Opens", 5, 0, 2, true);
    // The two UTF-8 bytes of the accented letter become the single byte E9 in the file, so the
    // length word of the raw caption is 5 and that of the shown caption is 4.
    menu.AddItem("-Caf\xC3\xA9", "", 0, 0, -1, false, true, "hdr");
    stored.Store(menu, "k");

    Bytes expected;
    // The 11-byte tag puts the menu count at offset 11, and the 10-byte menu tag puts the
    // version's length at 25 and its text at 29. The Python reader below relies on these offsets.
    expected.raw("vbalNewMenu").i32(1).raw("cStoreMenu").i32(7).raw("1:0,100").i32(1).raw("k");
    expected.i32(2);
    // The owner word holds the handle of the root menu, which the tree hands out at run time, so
    // the fixture has to ask for it.
    const std::int32_t root = menu.rootMenu();
    // Neither item has a sub-menu, so the menu id repeats the command id, 2049 here and 2050 for
    // the next. Ctrl+O is stored as shift 2 and key 79, the code of the letter O.
    record(expected, {"Opens",  "&Open\tCtrl+O",
                      "&Open",  "O",
                      "Ctrl+O", 2,
                      79,       2049,
                      2049,     5,
                      0,        2,
                      -1,       0,
                      -1,       root,
                      22,       0,
                      "",       0,
                      0});
    record(expected, {"", "-Caf\xE9", "Caf\xE9", "", "",   0,  0, 2050,  2050, 0, 0,
                      -1, 0,          0,         -1, root, 16, 0, "hdr", 0,    -1});
    EXPECT_EQ(stored.streamBytes(), expected.out);

    // A file number of -1 makes the call use the name.
    stored.StoreToFile(-1, path("menus.bin"));
    EXPECT_EQ(slurp(path("menus.bin")), expected.out);
    // A second decoder, sharing no code with the store or the fixture, reads the counts and the
    // five leading texts of the first item. It prints the tab as TAB so that the comparison stays
    // readable.
    const std::string read = platform::testing::CommandOutput(
        "python3 -c \"import struct,sys; d=open(sys.argv[1],'rb').read(); "
        "n=struct.unpack_from('<i',d,11)[0]; v=struct.unpack_from('<i',d,25)[0]; "
        "ver=d[29:29+v].decode(); o=29+v; k=struct.unpack_from('<i',d,o)[0]; o+=4+k; "
        "c=struct.unpack_from('<i',d,o)[0]; o+=4; s=[]\n"
        "for i in range(5):\n l=struct.unpack_from('<h',d,o)[0]; s.append(d[o+2:o+2+l].decode()); "
        "o+=2+l\n"
        "print(n, ver, c, '|'.join(s).replace(chr(9),'TAB'))\" " +
        path("menus.bin"));
    EXPECT_EQ(read, "1 1:0,100 2 Opens|&OpenTABCtrl+O|&Open|O|Ctrl+O\n");
}

TEST_F(MenuStream, StoredMenusRoundTripWithEmptyMenusEmptyKeysAndSubMenus) {
    stored.Store(menu, ""); // an empty menu under an empty key
    // The items get indices 1 Recent, 2 a.kvb, 3 More, 4 Zoom and later 5, with 2 and 3 under 1
    // and 4 under 3. The checks after the restore use these numbers.
    const auto recent = menu.AddItem("Recent");
    menu.AddItem("a.kvb", "", 0, recent, -1, true);
    const auto more = menu.AddItem("More", "", 0, recent);
    menu.AddItem("Zoom\tCtrl+Z", "", 0, more);
    menu.SetDefault(recent, true);
    stored.Store(menu, "main");
    menu.AddItem("later");
    stored.Store(menu, "main"); // the same key keeps one entry with the later items
    ASSERT_EQ(stored.size(), 2U);
    stored.StoreToFile(-1, path("menus.bin"));

    RecordingMenuTree otherTree;
    // Handles from the first tree mean nothing in the second, so the restore has to make its own
    // sub-menus. Starting at 500 gives those a known lower bound.
    otherTree.nextHandle = 500;
    PopupMenuModel other(otherTree);
    StoredMenus restored;
    EXPECT_TRUE(restored.RestoreFromFile(other, -1, path("menus.bin")));
    ASSERT_EQ(restored.size(), 2U);
    // Entries come back in the order they were first stored, so the empty key is at 0 and "main"
    // at 1.
    EXPECT_EQ(restored.at(0)->Key(), "");
    EXPECT_TRUE(restored.at(0)->items().empty());
    EXPECT_EQ(restored.at(1)->items().size(), 5U);

    restored.Restore(other, "main");
    ASSERT_EQ(other.Count(), 5);
    EXPECT_EQ(other.ItemParentIndex(2), 1);
    EXPECT_EQ(other.ItemParentIndex(4), 3);
    EXPECT_EQ(other.Caption(4), "Zoom");
    EXPECT_TRUE(other.Default(1));
    EXPECT_TRUE(other.Checked(2));
    EXPECT_GE(other.IDForItem(1), 500); // a new sub-menu of the new tree
    // IDForItem gives the sub-menu's handle for an item that has one. Under More the new tree must
    // hold one entry, Zoom.
    EXPECT_EQ(otherTree.menuItemCount(other.IDForItem(3)), 1);
    // Restoring replaces the menu's items, so a stored menu without items leaves the menu empty.
    restored.Restore(other, "");
    EXPECT_EQ(other.Count(), 0);
}

TEST_F(MenuStream, RecordsLongerThanTheReadersBufferAndAcrossItsEdgesComeBackWhole) {
    // Texts near the longest a length word takes make records of 64 KiB and more, so records
    // start, end and span the reader's 64 KiB blocks at every offset; non-ASCII text is
    // Windows-1252 in the file.
    for (int i = 0; i < 12; ++i)
        menu.AddItem("caf\u00e9 " + std::to_string(i), std::string(32767 - 997 * i, 'h'), i, 0, -1,
                     false, true, std::string(32767 - 13 * i, 'k'));
    stored.Store(menu, "k\u00fc");
    stored.StoreToFile(-1, path("long.bin"));
    StoredMenus restored;
    ASSERT_TRUE(restored.RestoreFromFile(menu, -1, path("long.bin")));
    EXPECT_EQ(restored.at(0)->Key(), "k\u00fc");
    EXPECT_EQ(restored.at(0)->items(), stored.at(0)->items());

    // Cut inside the last record, inside the first and just before the end: 62, never a part.
    const std::string whole = slurp(path("long.bin"));
    // The first record is 65628 bytes (two texts of 32767, two captions of 6 and 82 fixed), so
    // 60000 falls inside it. The last is 54520 bytes, so dropping 40000 still cuts within it.
    // Dropping one byte splits the final word.
    for (const std::size_t keep : {whole.size() - 40000, std::size_t{60000}, whole.size() - 1}) {
        SCOPED_TRACE(keep);
        write("cut.bin", whole.substr(0, keep));
        StoredMenus cut;
        EXPECT_EQ(raisedBy([&] { cut.RestoreFromFile(menu, -1, path("cut.bin")); }).code,
                  runTimeErrorCode(runtime_error::kInputPastEnd));
    }
}

TEST_F(MenuStream, AStreamWithoutMenusAndAWrongTagChangeNothing) {
    menu.AddItem("kept");
    stored.Store(menu, "old");
    // A count of 0 is a valid stream: the call returns true and leaves both the menu and the
    // stored entries as they were.
    write("none.bin", Bytes().raw("vbalNewMenu").i32(0).out);
    EXPECT_TRUE(stored.RestoreFromFile(menu, -1, path("none.bin")));
    // The tag differs in its last letter alone, so a comparison of a shorter prefix would let it
    // through.
    write("wrong.bin", Bytes().raw("vbalNewMenX").i32(1).out);
    const auto wrong = raisedBy([&] { stored.RestoreFromFile(menu, -1, path("wrong.bin")); });
    EXPECT_EQ(wrong.code, kStreamSubscript);
    EXPECT_EQ(wrong.description, "invalid file format");
    EXPECT_EQ(wrong.source, "Calivox.cPopupMenu");
    EXPECT_EQ(menu.Count(), 1);
    ASSERT_EQ(stored.size(), 1U);
    EXPECT_EQ(stored.at(0)->Key(), "old");
}

TEST_F(MenuStream, ItemCountsAbove32766AreRefusedAnd32766IsRead) {
    // The version and key lengths are both 0 here, so the item count is the last thing in the
    // stream.
    const auto stream = [](std::int32_t count) {
        return Bytes().raw("vbalNewMenu").i32(1).raw("cStoreMenu").i32(0).i32(0).i32(count).out;
    };
    // No item bytes follow, yet the error names the number of items and not the end of the file.
    // The limit is therefore tested before the count is held against the bytes left.
    write("big.bin", stream(32767));
    const auto big = raisedBy([&] { stored.RestoreFromFile(menu, -1, path("big.bin")); });
    EXPECT_EQ(big.code, kStreamSubscript);
    EXPECT_EQ(big.description, "Invalid number of Menu items");

    // 32766 empty records: all strings empty, every number 0.
    std::string full = stream(32766);
    full.append(std::size_t{32766} * menu_stream::kMinRecordBytes, '\0');
    write("full.bin", full);
    EXPECT_TRUE(stored.RestoreFromFile(menu, -1, path("full.bin")));
    EXPECT_EQ(stored.at(0)->items().size(), 32766U);
}

TEST_F(MenuStream, CountsAndLengthsPastTheEndFailWith62BeforeAnythingIsMade) {
    const std::int32_t huge = std::numeric_limits<std::int32_t>::max();
    // In turn: a menu count, a version length and a key length far beyond the data, then 30000
    // items with no bytes, which is under the limit of 32766. The last case has 2 + 80 = 82 bytes,
    // enough for one item with empty texts, so the text length of -1 is what must be refused.
    const std::string cases[] = {
        Bytes().raw("vbalNewMenu").i32(huge).out,
        Bytes().raw("vbalNewMenu").i32(1).raw("cStoreMenu").i32(huge).i32(0).i32(0).out,
        Bytes().raw("vbalNewMenu").i32(1).raw("cStoreMenu").i32(0).i32(huge).i32(0).out,
        Bytes().raw("vbalNewMenu").i32(1).raw("cStoreMenu").i32(0).i32(0).i32(30000).out,
        Bytes().raw("vbalNewMenu").i32(1).raw("cStoreMenu").i32(0).i32(0).i32(1).i16(-1).out +
            std::string(80, '\0'),
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        // Each round puts an item in first, so that the count of 0 at the end shows this round's
        // failure emptied the menu.
        menu.AddItem("x");
        write("bad.bin", cases[i]);
        const auto bad = raisedBy([&] { stored.RestoreFromFile(menu, -1, path("bad.bin")); });
        EXPECT_EQ(bad.code, runTimeErrorCode(runtime_error::kInputPastEnd));
        EXPECT_EQ(bad.description, "Input past end of file");
        EXPECT_EQ(bad.source, "Calivox.cPopupMenu");
        EXPECT_EQ(menu.Count(), 0); // a failed read leaves an empty store
    }
}

TEST_F(MenuStream, AFailedReadKeepsTheMenusReadAndEmptyEntriesThatFailWith91) {
    Bytes b;
    b.raw("vbalNewMenu").i32(3).raw("cStoreMenu").i32(0).i32(1).raw("a").i32(0);
    // The zeros give the reader bytes to go on with after the wrong tag, so the tag is reported
    // and not the end of the file.
    b.raw("cStoreMenX").out.append(40, '\0');
    write("partial.bin", b.out);
    const auto failed = raisedBy([&] { stored.RestoreFromFile(menu, -1, path("partial.bin")); });
    EXPECT_EQ(failed.description, "Not a cNewMenu data stream");
    // The stream announces three menus and one is readable. The store already has all three
    // places, and the last holds a null pointer, so code that walks the entries after a failed
    // read must expect that.
    ASSERT_EQ(stored.size(), 3U);
    EXPECT_EQ(stored.at(0)->Key(), "a");
    EXPECT_EQ(stored.at(2), nullptr);
    // The key "b" is new to the store, and adding it fails on the places that were never filled.
    EXPECT_EQ(raisedBy([&] { stored.Store(menu, "b"); }).code,
              runTimeErrorCode(runtime_error::kObjectNotSet));
}

TEST_F(MenuStream, FileNumbersAreWrittenAndReadAtTheirPosition) {
    menu.AddItem("Open");
    stored.Store(menu, "k");
    FileTable& files = fileTable();
    const auto out = files.open(path("mixed.bin"), FileMode::Write);
    ASSERT_TRUE(out.ok());
    // Three bytes ahead of the stream show that writing starts at the file's current position and
    // not at 0.
    ASSERT_TRUE(files.write(*out, std::vector<std::uint8_t>{1, 2, 3}).ok());
    stored.StoreToFile(*out, "");
    const std::int64_t end = files.position(*out).valueOr(-1);
    // A byte behind the stream makes reading too far visible. Without it, a reader that fills its
    // buffer to the end of the file would stop at the right position by chance.
    ASSERT_TRUE(files.write(*out, std::vector<std::uint8_t>{9}).ok());
    ASSERT_TRUE(files.close(*out).ok());
    EXPECT_EQ(end, 3 + static_cast<std::int64_t>(stored.streamBytes().size()));

    const auto in = files.open(path("mixed.bin"), FileMode::Read);
    ASSERT_TRUE(in.ok());
    ASSERT_TRUE(files.seek(*in, 3).ok());
    StoredMenus restored;
    EXPECT_TRUE(restored.RestoreFromFile(menu, *in, ""));
    // The position must stand just behind the stream, whatever was read ahead, so that a caller
    // can go on with its own data.
    EXPECT_EQ(files.position(*in).valueOr(-1), end);
    ASSERT_TRUE(files.close(*in).ok());
    EXPECT_EQ(restored.at(0)->items().front().Caption, "Open");
}

TEST_F(MenuStream, CallsWithoutAFileAndBadFileNumbersFail) {
    // An empty store is reported even though the file name is usable.
    const auto noMenus = raisedBy([&] { stored.StoreToFile(-1, path("x.bin")); });
    EXPECT_EQ(noMenus.description, "No stored menus to save");
    stored.Store(menu, "k");
    const auto noFile = raisedBy([&] { stored.StoreToFile(-1, ""); });
    EXPECT_EQ(noFile.code, kStreamSubscript);
    EXPECT_EQ(noFile.description, "Invalid call to StoreToFile; specify file name or handle.");
    EXPECT_EQ(raisedBy([&] { stored.RestoreFromFile(menu, 0, ""); }).description,
              "Invalid call to RestoreFromFile; specify file name or handle.");
    // Any name is passed over once the number is not -1: 0 is taken as a file number and refused
    // as one.
    const auto zero = raisedBy([&] { stored.StoreToFile(0, path("x.bin")); });
    EXPECT_EQ(zero.code, runTimeErrorCode(runtime_error::kBadFileNumber));
    EXPECT_EQ(zero.source, "Calivox.cPopupMenu");
}

TEST_F(MenuStream, AWriteThatFailsHalfWayLeavesTheOldFile) {
    menu.AddItem("first");
    stored.Store(menu, "a");
    stored.StoreToFile(-1, path("menus.bin"));
    const std::string before = slurp(path("menus.bin"));
    // The second menu's help text is too long for its length word: the write fails after the
    // first menu's block.
    PopupMenuModel::Replacement change;
    // Storing this text succeeds. The length word ends at 32767, so the 40000 bytes fail later,
    // while the file is being written.
    menu.AddItem("long", std::string(40000, 'h'));
    stored.Store(menu, "b");
    const auto failed = raisedBy([&] { stored.StoreToFile(-1, path("menus.bin")); });
    EXPECT_EQ(failed.code, kStreamSubscript);
    EXPECT_EQ(failed.description, "Overflow");
    // Comparing every byte shows that the old file is replaced only by a complete stream; writing
    // into it directly would have left the new first block behind.
    EXPECT_EQ(slurp(path("menus.bin")), before);
}

} // namespace
} // namespace calivox
