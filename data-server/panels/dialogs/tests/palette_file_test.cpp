// Palette files: the layout byte for byte, hostile and bare files, the tail of older files, the
// built-in tables, and the names typed for new files.
#include <data-server/panels/dialogs/builtin_palettes.h>
#include <data-server/panels/dialogs/display_dialog_files.h>
#include <data-server/panels/dialogs/palette_file.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/tests/scoped_env.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/display/channel_display_table.h>

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace ostra {
namespace fuzz {
// Defined in palette_file_fuzz.cpp and declared here by hand, with no shared header, so a changed
// signature has to be changed in both places. A mismatch in the parameters shows up only when
// linking.
int PaletteFileOneInput(const std::uint8_t* data, std::size_t size);
} // namespace fuzz
namespace {

using PaletteBytes = std::vector<std::uint8_t>;
// Length of kPaletteFileHeader without its terminating zero; the offsets below count from it. A
// zero byte stands at kH, the name's length in four bytes from kH + 1, the name from kH + 5, then
// one zero byte and the three tables. For the four letters of "Fire" the tables start at kH + 10 =
// 53.
constexpr std::size_t kH = 43;

// A file that cannot be opened gives an empty vector and no error, so callers notice it only
// through the size or content they expect.
PaletteBytes ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return PaletteBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Truncating matters because bad.lut and long.lut are written more than once: a shorter version
// must not keep the end of a longer one. The stream closes on return, so a reader opened
// afterwards sees the bytes.
void WriteAll(const std::string& path, const PaletteBytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Low byte first: 0xFF followed by 0x0F gives 4095. There is no range check, so at + 1 must lie
// inside b.
std::uint16_t EntryAt(const PaletteBytes& b, std::size_t at) {
    return std::uint16_t(b[at] | b[at + 1] << 8);
}

// A table whose three channels hold different ramps.
void FillTable(CChannelDisplayTable& table) {
    // A failed ASSERT leaves only this helper, not the test that called it; callers therefore wrap
    // the call in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(table.SetChannelCount(3));
    std::vector<std::uint16_t> t(4096);
    for (std::int32_t c = 0; c < 3; ++c) {
        // Input 1 gives 1, 4094 and 7 in the three channels. The third ramp wraps: input 585 gives
        // 4095 and input 586 gives 4102 - 4096 = 6, so a table that was smoothed or sorted on its
        // way would not match.
        for (std::size_t i = 0; i < t.size(); ++i)
            t[i] = std::uint16_t(c == 0 ? i : c == 1 ? 4095 - i : (i * 7) % 4096);
        ASSERT_TRUE(table.SetDirectTable12(c, t.data()));
    }
}

std::vector<std::uint16_t> Table12(CChannelDisplayTable& table, std::int32_t c) {
    std::vector<std::uint16_t> t(4096);
    // EXPECT rather than ASSERT, because ASSERT needs a function that returns void. After a
    // failure the caller still gets 4096 entries to compare.
    EXPECT_TRUE(table.GetInputLut12(c, t.data()));
    return t;
}

// Each test gets its own temporary folder and its own fake error box host, so neither files nor
// messages carry over from one test to the next.
class PaletteFileTest : public ::testing::Test {
protected:
    std::string Path(const char* name) const { return testing::pathIn(m_folder, name); }
    // Messages pile up during a test, so checks look at the last one or compare the count before
    // and after a step.
    std::vector<std::string> Shown() const { return m_app.host.texts(); }

    testing::TempFolder m_folder;
    testing::RegisteredFakeHost m_app;
};

TEST_F(PaletteFileTest, IsWrittenByteForByteAndReadBackToTheSameTables) {
    CChannelDisplayTable table;
    ASSERT_NO_FATAL_FAILURE(FillTable(table));
    CPaletteFile file(Path("fire.lut"), "Fire");
    ASSERT_TRUE(file.Write(&table));

    const PaletteBytes bytes = ReadAll(file.GetPath());
    ASSERT_EQ(std::strlen(kPaletteFileHeader), kH);
    // 43 + 1 + 4 + 4 + 1 + 24576 = 24629 bytes, where 24576 is three tables of 4096 entries with
    // two bytes each.
    ASSERT_EQ(bytes.size(), kH + 1 + 4 + 4 + 1 + 24576);
    EXPECT_EQ(std::memcmp(bytes.data(), kPaletteFileHeader, kH), 0);
    EXPECT_EQ(bytes[kH], 0);
    EXPECT_EQ(bytes[kH + 1], 4);
    // The length is stored low byte first, so for 4 the three upper bytes are zero; or-ing them
    // checks all three at once.
    EXPECT_EQ(bytes[kH + 2] | bytes[kH + 3] | bytes[kH + 4], 0);
    EXPECT_EQ(std::memcmp(bytes.data() + kH + 5, "Fire", 4), 0);
    EXPECT_EQ(bytes[kH + 9], 0);
    // Red, green and blue, each the table's 12-bit output for the 4096 inputs.
    for (std::int32_t c = 0; c < 3; ++c) {
        const std::vector<std::uint16_t> expected = Table12(table, c);
        std::size_t differing = 0;
        // Mismatches are counted so that a wrong table gives one failure per channel rather than
        // thousands.
        for (std::size_t i = 0; i < 4096; ++i)
            differing += EntryAt(bytes, kH + 10 + 8192 * std::size_t(c) + 2 * i) != expected[i];
        EXPECT_EQ(differing, 0U) << "channel " << c;
    }
    // With equal channels the loop above would also pass for tables written in the wrong order.
    EXPECT_NE(Table12(table, 0), Table12(table, 1)) << "the channels differ";

    CChannelDisplayTable other;
    ASSERT_TRUE(other.SetChannelCount(3));
    // Created with an empty name, so "Fire" below can only come from the file.
    CPaletteFile again(file.GetPath(), "");
    ASSERT_TRUE(again.Read(&other, false));
    EXPECT_EQ(again.GetName(), "Fire");
    for (std::int32_t c = 0; c < 3; ++c)
        EXPECT_EQ(Table12(other, c), Table12(table, c)) << "channel " << c;
    CPaletteFile copy(Path("copy.lut"), "Fire");
    ASSERT_TRUE(copy.Write(&other));
    // Comparing whole files shows that reading into a table and writing it out again loses
    // nothing, neither in the entries nor in the name.
    EXPECT_EQ(ReadAll(copy.GetPath()), bytes);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(PaletteFileTest, InvalidFilesAreRefusedWithTheirPathAndTheNameStays) {
    CChannelDisplayTable table;
    ASSERT_NO_FATAL_FAILURE(FillTable(table));
    ASSERT_TRUE(CPaletteFile(Path("good.lut"), "Fire").Write(&table));
    const PaletteBytes good = ReadAll(Path("good.lut"));
    // Each case damages one thing in a good file. Entry 100 of the first table is 100, and a high
    // byte of 0x10 makes it 0x1064 = 4196. A name length of 200 would need 43 + 1 + 4 + 200 + 1 +
    // 24576 = 24825 bytes where the file has 24629. Setting the length's top byte gives
    // 0xFF000004, which tests that adding it to the other sizes does not wrap round to something
    // that fits.
    const struct {
        const char* what;
        void (*spoil)(PaletteBytes&);
    } cases[] = {
        {"a non-zero byte after the header", [](PaletteBytes& b) { b[kH] = 1; }},
        {"an entry of 4096", [](PaletteBytes& b) { b[kH + 10 + 2 * 100 + 1] = 0x10; }},
        {"a name running past the end", [](PaletteBytes& b) { b[kH + 1] = 200; }},
        {"a name length of 4 GiB", [](PaletteBytes& b) { b[kH + 4] = 0xFF; }},
        {"the last table cut short", [](PaletteBytes& b) { b.pop_back(); }},
        {"a 767-byte bare palette", [](PaletteBytes& b) { b.assign(767, 7); }},
    };
    for (const auto& c : cases) {
        // A fresh copy each time, so the damage of one case does not hide that of the next.
        PaletteBytes bytes = good;
        c.spoil(bytes);
        const std::string path = Path("bad.lut");
        WriteAll(path, bytes);
        CPaletteFile file(path, "kept");
        EXPECT_FALSE(file.Read(&table, false)) << c.what;
        // A refused read must leave the object as it was, not with a name taken from the damaged
        // file.
        EXPECT_EQ(file.GetName(), "kept") << c.what;
        // ASSERT, since back() on an empty list below would be undefined.
        ASSERT_FALSE(Shown().empty()) << c.what;
        EXPECT_EQ(Shown().back(), "\"" + path + "\" is not a valid KYR color palette file.")
            << c.what;
        EXPECT_FALSE(ParsePaletteFile(bytes)) << c.what;
        // Nor does the listing, which reads the name alone, take such a file.
        EXPECT_FALSE(CPaletteFile(path, "kept").Read(nullptr, true)) << c.what;
    }
    // Quiet reads report nothing.
    const std::size_t shown = Shown().size();
    EXPECT_FALSE(CPaletteFile(Path("missing.lut"), "").Read(nullptr, true));
    // bad.lut still holds the last case, the 767 bytes, so this read fails on its content and not
    // on a missing file.
    EXPECT_FALSE(CPaletteFile(Path("bad.lut"), "").SetPathAndRead(Path("bad.lut")));
    EXPECT_EQ(Shown().size(), shown);
}

// Each entry's high byte is checked wherever the tables start after the name: any entry above
// 4095 is refused, first, inside or last, and a file of entries up to 4095 is taken.
TEST(PaletteFileParse, AnEntryAbove4095IsRefusedWhereverTheTablesStartAndWhereverItStands) {
    // 4095 is the largest entry allowed, 0x0FFF, so the unspoiled file also tests the upper limit
    // itself.
    std::vector<std::uint16_t> table(kPaletteTableEntries, 4095);
    const std::array<const std::uint16_t*, 3> tables = {table.data(), table.data(), table.data()};
    // Names of 0 to 7 bytes put the start of the tables at offsets 49 to 56, which covers every
    // remainder of a division by 8. A check that takes several bytes at a time has to work for
    // each of these alignments.
    for (const std::string name : {"", "A", "Ab", "Abc", "Abcd", "Abcde", "Abcdef", "Abcdefg"}) {
        const std::vector<std::uint8_t> good = FormatPaletteFile(name, tables);
        ASSERT_TRUE(ParsePaletteFile(good)) << "name \"" << name << "\"";
        // Counted back from the end, because the tables come last and their start moves with the
        // name.
        const std::size_t first = good.size() - kPaletteTablesBytes;
        // Entries 0 to 3 are the start of the first table, 4097 and 5000 lie in the second, and 3
        // * 4096 - 1 = 12287 is the last entry of the third.
        for (const std::size_t entry :
             {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{4097},
              std::size_t{5000}, 3 * kPaletteTableEntries - 1}) {
            // 0x10 sets the lowest bit above the twelve allowed, 0x80 the highest; an entry with
            // the latter would look negative, and so small, to a signed comparison.
            for (const std::uint8_t high : {std::uint8_t{0x10}, std::uint8_t{0x80}}) {
                std::vector<std::uint8_t> bytes = good;
                bytes[first + 2 * entry + 1] = high;
                EXPECT_FALSE(ParsePaletteFile(bytes))
                    << "name \"" << name << "\", entry " << entry << ", high byte " << int(high);
            }
            std::vector<std::uint8_t> low = good;
            // The entry becomes 0x0FF0 = 4080, still within range, so a check that looked at the
            // wrong byte of the pair would fail here.
            low[first + 2 * entry] = 0xF0; // a low byte is any value
            EXPECT_TRUE(ParsePaletteFile(low)) << "name \"" << name << "\", entry " << entry;
        }
    }
}

TEST_F(PaletteFileTest, ANameTheFilesTextCannotHoldIsRefusedAndOneItCanIsKeptWhole) {
    CChannelDisplayTable table;
    ASSERT_NO_FATAL_FAILURE(FillTable(table));
    // The snowman has no place in code page 1252, in which names are stored. The refusal must
    // leave no file behind, as the next check shows.
    EXPECT_FALSE(CPaletteFile(Path("snow.lut"), "Snow \u2603").Write(&table));
    EXPECT_FALSE(std::filesystem::exists(Path("snow.lut")));
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0], "The palette name \"Snow \u2603\" holds characters that a palette file "
                          "cannot store.");

    // Both characters exist in code page 1252, as 0xE9 and 0x80, although they take two and three
    // bytes in UTF-8.
    ASSERT_TRUE(CPaletteFile(Path("cafe.lut"), "Caf\u00e9 \u20ac").Write(&table));
    CPaletteFile read(Path("cafe.lut"), "");
    // With no table given, the read still checks the file and takes its name.
    ASSERT_TRUE(read.Read(nullptr, false));
    EXPECT_EQ(read.GetName(), "Caf\u00e9 \u20ac");
}

TEST_F(PaletteFileTest, ABarePaletteIsNamedAfterItsFileAndAnOlderFilesTailIsIgnored) {
    // A bare palette is 3 * 256 bytes with no header or name: all the red values, then all the
    // green, then all the blue.
    PaletteBytes bare(768);
    for (std::size_t i = 0; i < 256; ++i) {
        bare[i] = std::uint8_t(i);
        bare[256 + i] = std::uint8_t(255 - i);
        bare[512 + i] = 17;
    }
    WriteAll(Path("Sunset Glow.lut"), bare);
    CChannelDisplayTable table;
    ASSERT_TRUE(table.SetChannelCount(3));
    CPaletteFile file(Path("Sunset Glow.lut"), "");
    ASSERT_TRUE(file.Read(&table, false));
    EXPECT_EQ(file.GetName(), "Sunset Glow");
    // Red is a rising ramp, green a falling one and blue constant, so input 200 gives 200 in red
    // and 255 - 200 = 55 in green, and input 3 gives 17 in blue. Planes read in the wrong order
    // would not match.
    EXPECT_EQ(table.LookupOutput(0, 200), 200);
    EXPECT_EQ(table.LookupOutput(1, 200), 55);
    EXPECT_EQ(table.LookupOutput(2, 3), 17);

    // A file longer than its layout (written over by an older writer) is read to its layout.
    ASSERT_NO_FATAL_FAILURE(FillTable(table));
    ASSERT_TRUE(CPaletteFile(Path("long.lut"), "Ember").Write(&table));
    PaletteBytes longer = ReadAll(Path("long.lut"));
    longer.insert(longer.end(), 5000, 0xEE);
    WriteAll(Path("long.lut"), longer);
    CPaletteFile old(Path("long.lut"), "");
    ASSERT_TRUE(old.Read(nullptr, false));
    EXPECT_EQ(old.GetName(), "Ember");
    // Written again, the file holds exactly the layout: the tail is gone.
    ASSERT_TRUE(old.Write(&table));
    // 43 for the header, 5 for the zero byte and the length, 5 for "Ember", 1 for the zero after
    // it and 24576 for the tables.
    EXPECT_EQ(ReadAll(Path("long.lut")).size(), kH + 5 + 5 + 1 + 24576);
}

TEST(BuiltinPalettes, RangeIndicatorAndGlowScaleTables) {
    const Palette8 range = RangeIndicatorPalette();
    // Widened to int so that a failure prints numbers and not characters.
    auto rgb = [](const Palette8& p, int i) {
        return std::array<int, 3>{p.red[i], p.green[i], p.blue[i]};
    };
    EXPECT_EQ(rgb(range, 0), (std::array<int, 3>{0, 0, 255}));
    EXPECT_EQ(rgb(range, 255), (std::array<int, 3>{255, 0, 0}));
    // Between the two marked ends the palette is grey, with each channel equal to the input.
    EXPECT_EQ(rgb(range, 128), (std::array<int, 3>{128, 128, 128}));

    const Palette8 glow = GlowScalePalette();
    // Red climbs to 255 over 102 steps of 2.5, with halves rounded up: 2.5 gives 3, 7.5 gives 8
    // and 12.5 gives 13.
    const int red[] = {0, 3, 5, 8, 10, 13};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(glow.red[i], red[i]) << i;
    EXPECT_EQ(glow.red[101], 253);
    EXPECT_EQ(glow.red[102], 255);
    // The channels rise one after another. Green starts once red is full at 102 and is full itself
    // at 204; blue then has 51 steps of 5 left, from 205 to 255.
    EXPECT_EQ(glow.green[102], 0);
    EXPECT_EQ(glow.green[103], 3);
    EXPECT_EQ(glow.green[204], 255);
    EXPECT_EQ(glow.blue[204], 0);
    EXPECT_EQ(glow.blue[205], 5);
    EXPECT_EQ(glow.blue[255], 255);

    const Palette8 rainbow = RainbowPalette();
    EXPECT_EQ(rgb(rainbow, 0), (std::array<int, 3>{0, 0, 175}));
    EXPECT_EQ(rgb(rainbow, 16), (std::array<int, 3>{0, 0, 215})) << "half way to (0, 0, 255)";
    EXPECT_EQ(rgb(rainbow, 224), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(rgb(rainbow, 255), (std::array<int, 3>{177, 0, 0}));
}

TEST_F(PaletteFileTest, TypedNamesThatLeaveTheFolderAreRefusedAndTakenOnesNumbered) {
    const std::filesystem::path program = m_folder.path() / "program";
    const std::filesystem::path user = m_folder.path() / "data" / "kyr710" / "PALETTE";
    std::filesystem::create_directories(program);
    // Both variables must be set before the first call that looks for a palette folder, so that
    // the test works inside its temporary folder.
    const testing::ScopedEnv home("KYR_HOME", program.c_str());
    const testing::ScopedEnv data("XDG_DATA_HOME", (m_folder.path() / "data").c_str());
    constexpr ErrorCodeWord kFailure = 0x13007092;
    for (const char* name : {"../x", "a/b", ""}) {
        std::string path;
        EXPECT_FALSE(
            MakeNewDialogFileName(kPaletteFolderName, kPaletteFileExtension, name, kFailure, path))
            << name;
        // A refusal must not hand back a path that a caller might go on to write to.
        EXPECT_TRUE(path.empty());
    }
    EXPECT_EQ(Shown().size(), 3U) << "each refusal says why";
    EXPECT_FALSE(std::filesystem::exists(m_folder.path() / "x.lut"));

    // The program folder is writable: new palettes go there, a taken name gets a number.
    CChannelDisplayTable table;
    ASSERT_NO_FATAL_FAILURE(FillTable(table));
    std::string first, second;
    ASSERT_TRUE(
        MakeNewDialogFileName(kPaletteFolderName, kPaletteFileExtension, "Mine", kFailure, first));
    EXPECT_EQ(std::filesystem::path(first), program / "PALETTE" / "Mine.lut");
    // The file has to exist before the same name is asked for again, since the number is added
    // only when the name is taken.
    ASSERT_TRUE(CPaletteFile(first, "Mine").Write(&table));
    ASSERT_TRUE(
        MakeNewDialogFileName(kPaletteFolderName, kPaletteFileExtension, "Mine", kFailure, second));
    EXPECT_EQ(std::filesystem::path(second), program / "PALETTE" / "Mine1.lut");
    // Only the file name gets the number; the palette stored inside is still called "Mine".
    ASSERT_TRUE(CPaletteFile(second, "Mine").Write(&table));
    ASSERT_TRUE(CPaletteFile((program / "PALETTE" / "Alpha.lut").string(), "A").Write(&table));

    // The list: the user folder's files by name, then the program folder's other names.
    std::filesystem::create_directories(user);
    // Zed is written before Mine, so the expected order comes from sorting and not from the order
    // of creation.
    ASSERT_TRUE(CPaletteFile((user / "Zed.lut").string(), "Z").Write(&table));
    ASSERT_TRUE(CPaletteFile((user / "Mine.lut").string(), "M").Write(&table));
    WriteAll((user / "notes.txt").string(), {1, 2, 3});
    const std::vector<std::string> expected{
        (user / "Mine.lut").string(), (user / "Zed.lut").string(),
        (program / "PALETTE" / "Alpha.lut").string(), (program / "PALETTE" / "Mine1.lut").string()};
    // The program folder's own Mine.lut is left out because the user folder has a file of that
    // name, and notes.txt because of its extension.
    EXPECT_EQ(ListDialogFolderFiles(kPaletteFolderName, kPaletteFileExtension), expected);
}

TEST(PaletteFileFuzz, ReplaysCutsOfANamedAndABarePalette) {
    const std::array<std::vector<std::uint16_t>, 3> tables{std::vector<std::uint16_t>(4096, 4095),
                                                           std::vector<std::uint16_t>(4096, 16),
                                                           std::vector<std::uint16_t>(4096, 0)};
    PaletteBytes named =
        FormatPaletteFile("Fire", {tables[0].data(), tables[1].data(), tables[2].data()});
    named.insert(named.end(), 3, 0xEE);
    // Every length up to 60 cuts through the header, the name's length, the name and the first
    // entries, which start at 53. After that the odd step of 4093 makes cuts fall both inside and
    // between the two-byte entries.
    for (std::size_t n = 0; n <= named.size(); n += n < 60 ? 1 : 4093)
        EXPECT_EQ(fuzz::PaletteFileOneInput(named.data(), n), 0);
    const PaletteBytes bare(770, 0x41);
    // Lengths from 760 to 770 lie on both sides of the 768 bytes of a bare palette. The function
    // returns 0 on every path, so the real checks are the FUZZ_CHECK lines inside it.
    for (std::size_t n = 760; n <= bare.size(); ++n)
        EXPECT_EQ(fuzz::PaletteFileOneInput(bare.data(), n), 0);
}

} // namespace
} // namespace ostra
