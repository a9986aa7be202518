// Kernel files: the bytes written, the reader's table of cases, hostile files (cut, overwritten,
// too large) and the fuzz corpus replayed, the writer's reports, and the FILTER folders that
// kernels are listed from and saved into.
#include <data-server/image-operations/kernel_file.h>

#include <data-server/core/safe_string.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/tests/scoped_env.h>
#include <data-server/core/tests/temp_folder.h>

#include <platform/base/paths.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace ostra {

namespace fuzz {
// Writes, reads and lists filter kernel files in a temporary folder and compares bytes, fields and
// messages. Most tests start from one block and its golden bytes, which are written, read back,
// cut, overwritten or padded. A fake message host collects the reports, so a test notes their
// number before a call and checks how many came after it. The folder tests first point the
// environment at their own user and program folders, as the file names and the listing depend on
// them. The fuzz entry declared here takes raw bytes and has to return 0 for each input replayed.
int KernelFileOneInput(const std::uint8_t* data, std::size_t size);
}

namespace {

namespace fs = std::filesystem;

// Read in binary, so line ends and the NUL arrive unchanged. A file that cannot be opened gives an
// empty string.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces what the file held. The stream is closed on return, so a reader called next sees all
// the bytes.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

// A 3 x 3 user kernel with every field set.
FilterParameters Smooth() {
    FilterParameters p;
    p.FilterKernelKind = kKernelUser;
    std::strcpy(p.KernelName.data(), "Smooth");
    std::strcpy(p.KernelComment.data(), "Soft edges");
    p.Divisor = 2;
    p.Factor = 3;
    p.Offset = -4;
    p.Subtract = 1;
    const std::int32_t rows[3][3] = {{1, -2, 3}, {40, 500, -999}, {0, 7, 8}};
    // The grid has 7 x 7 places and smaller kernels lie around its centre [3][3], so a 3 x 3
    // kernel begins at [2][2]. Here 500 lands in the centre and -999 in [3][4].
    for (std::size_t r = 0; r < 3; ++r)
        for (std::size_t c = 0; c < 3; ++c)
            p.UserKernel[r + 2][c + 2] = rows[r][c];
    return p;
}

// The keywords differ from the field names: "div" holds Divisor, "norm" holds Factor and "abs"
// holds Subtract. The closing NUL is added as a character of its own, because a string built from
// a literal would end before it.
const std::string kGolden = std::string("name        Smooth\r\n"
                                        "comment     Soft edges\r\n"
                                        "xsize       3\r\n"
                                        "ysize       3\r\n"
                                        "div         2\r\n"
                                        "norm        3\r\n"
                                        "offset      -4\r\n"
                                        "abs         1\r\n"
                                        "coefficients"
                                        "\r\n                1    -2     3 "
                                        "\r\n               40   500  -999 "
                                        "\r\n                0     7     8 "
                                        "\r\n") +
                            '\0';

// Each test gets a folder and a message host of its own, so files and message counts never carry
// over from another test.
class KernelFileTest : public ::testing::Test {
protected:
    fs::path Path(const char* name) const { return m_folder.path() / name; }
    std::vector<std::string> Texts() const { return m_app.host.texts(); }

    testing::TempFolder m_folder;
    testing::RegisteredFakeHost m_app;
};

TEST_F(KernelFileTest, AUserKernelIsWrittenAsTheGoldenBytesAndReadsBack) {
    FilterParameters written = Smooth();
    const fs::path file = Path("smooth.krn");
    // A longer file in its place: no stale tail follows the NUL.
    WriteBytes(file, std::string(600, 'x'));
    ASSERT_TRUE(written.WriteKernelFile(file.c_str(), false));
    EXPECT_EQ(ReadBytes(file), kGolden);

    FilterParameters read;
    ASSERT_TRUE(read.ReadKernelFile(file.c_str(), false));
    EXPECT_EQ(std::string(read.KernelPath.data()), file.string());
    // Reading notes where the kernel came from, while the written block has no path. It is cleared
    // so that the blocks can be compared as a whole.
    read.KernelPath.fill('\0');
    written.FilterKernelKind = read.FilterKernelKind; // the kind is not part of the file
    EXPECT_EQ(read, written);
    EXPECT_TRUE(Texts().empty());
}

TEST_F(KernelFileTest, TheReaderTakesWhatTheFormatSaysAndRefusesTheRest) {
    const std::string head = "name        K\r\ncomment     C\r\n";
    struct Case {
        const char* name;
        // The file's whole content. Most cases put the name and the comment in front by way of
        // "head".
        std::string text;
        bool read;
        // Both KernelSizeX and KernelSizeY are compared with this one number, as the kernels that
        // are read end up square.
        std::int32_t sizeX;
        // Checked when read: grid row 3 (or the row named), Factor, Divisor, Offset, Subtract.
        std::vector<std::int32_t> row;
        std::size_t rowIndex = 3;
        // These are also the values expected when the file lacks the line in question.
        std::int32_t factor = 1, divisor = 1, offset = 0, subtract = 0;
        const char* kernelName = "K";
    };
    // An even size goes up to the next odd one: the 4 x 4 kernel fills columns 1 to 4, its second
    // line becomes grid row 2 as 0 5 6 7 8 0 0, and column 5 stays 0. Size 1 becomes 3 with its
    // number in the centre. Coefficients are held within -999 and 999, norm, div and offset within
    // -1000 and 1000, and abs 7 becomes 1. Keywords are found anywhere in the text, which is why a
    // "name" inside the comment wins over the real line.
    const Case cases[] = {
        {"xsize 3 with ysize 5",
         head + "xsize 3\r\nysize 5\r\ncoefficients\r\n1 2 3\r\n",
         false,
         3,
         {}},
        {"no xsize", head + "ysize 3\r\ncoefficients\r\n1 2 3\r\n", false, 3, {}},
        {"no number behind ysize", head + "xsize 3\r\nysize x\r\ncoefficients\r\n", false, 3, {}},
        {"no coefficients", head + "xsize 1\r\nysize 1\r\n", false, 3, {}},
        {"4 x 4: columns 1 .. 4, raised to 5",
         head + "xsize 4\r\nysize 4\r\ncoefficients\r\n1 2 3 4\r\n5 6 7 8\r\n9 10 11 12\r\n"
                "13 14 15 16\r\n",
         true,
         5,
         {0, 5, 6, 7, 8, 0, 0},
         2},
        {"a short row",
         head + "xsize 3\r\nysize 3\r\ncoefficients\r\n1 2 3\r\n4 5\r\n6 7 8\r\n",
         false,
         3,
         {}},
        {"extra numbers are ignored, empty lines skipped",
         head + "xsize 3\r\nysize 3\r\ncoefficients 99\r\n1 2 3\r\n\r\n\n4 5 6 77 88\r\n7 8 9",
         true,
         3,
         {0, 0, 4, 5, 6, 0, 0}},
        {"clamped: 1500, norm 5000, div -2000, offset 3000, abs 7",
         head + "xsize 3\r\nysize 3\r\nnorm 5000\r\ndiv -2000\r\noffset 3000\r\nabs 7\r\n"
                "coefficients\r\n0 0 0\r\n-1500 1500 2\r\n0 0 0\r\n",
         true,
         3,
         {0, 0, -999, 999, 2, 0, 0},
         3,
         1000,
         -1000,
         1000,
         1},
        {"no div, norm, offset, abs",
         head + "xsize 3\r\nysize 3\r\ncoefficients\r\n1 1 1\r\n1 1 1\r\n1 1 1\r\n",
         true,
         3,
         {0, 0, 1, 1, 1, 0, 0}},
        {"the first occurrence of name counts, in the comment",
         "comment a name\tgiven late\r\nname        K\r\nxsize 3\r\nysize 3\r\ncoefficients\r\n"
         "1 1 1\r\n1 1 1\r\n1 1 1\r\n",
         true,
         3,
         {0, 0, 1, 1, 1, 0, 0},
         3,
         1,
         1,
         0,
         0,
         "given late"},
        {"a name without a line end stays empty",
         "xsize 1 ysize 1 coefficients\n5 name Never",
         true,
         3,
         {0, 0, 0, 5, 0, 0, 0},
         3,
         1,
         1,
         0,
         0,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = Path("case.krn");
        WriteBytes(file, c.text);
        FilterParameters p;
        // Starting from 7 shows that a refused read really sets the size back to 3 instead of
        // leaving it alone.
        p.KernelSizeX = p.KernelSizeY = 7;
        const std::size_t shown = Texts().size();
        ASSERT_EQ(p.ReadKernelFile(file.c_str(), false), c.read);
        EXPECT_EQ(p.KernelSizeX, c.sizeX);
        EXPECT_EQ(p.KernelSizeY, c.sizeX);
        if (!c.read) {
            ASSERT_EQ(Texts().size(), shown + 1);
            // The message ends with a blank behind the path, which the comparison includes.
            EXPECT_EQ(Texts().back(),
                      "Can not interprete all informations in filter kernel file\n" +
                          file.string() + " ");
            // After a refusal only the sizes and the message are laid down here, not the grid.
            continue;
        }
        const auto& row = p.UserKernel[c.rowIndex];
        EXPECT_EQ(std::vector<std::int32_t>(row.begin(), row.end()), c.row);
        EXPECT_EQ(p.Factor, c.factor);
        EXPECT_EQ(p.Divisor, c.divisor);
        EXPECT_EQ(p.Offset, c.offset);
        EXPECT_EQ(p.Subtract, c.subtract);
        EXPECT_STREQ(p.KernelName.data(), c.kernelName);
    }
}

TEST_F(KernelFileTest, CutOrOverwrittenFilesReadOrAreRefusedNeverMore) {
    // Every cut of the golden file, and bytes overwritten at the start of each line, at each
    // number and at the NUL, with characters that break a number, a line or a keyword.
    std::vector<std::string> hostile;
    // Starts with the empty file and stops one byte short of the full one.
    for (std::size_t n = 0; n < kGolden.size(); ++n)
        hostile.push_back(kGolden.substr(0, n));
    for (std::size_t at = 0; at < kGolden.size(); ++at) {
        // The test for the first position has to come first: at 0 there is no character before it
        // to look at. A run of blanks counts at each position after its first blank, so the
        // padding in front of numbers is overwritten too.
        const bool place =
            at == 0 || kGolden[at - 1] == '\n' || kGolden[at - 1] == ' ' || kGolden[at] == '\0';
        if (!place)
            continue;
        for (const char c : {'\0', '\n', '-', '9', 'x'}) {
            std::string text = kGolden;
            text[at] = c;
            hostile.push_back(text);
        }
    }
    const fs::path file = Path("hostile.krn");
    for (const std::string& text : hostile) {
        SCOPED_TRACE(::testing::PrintToString(text));
        WriteBytes(file, text);
        FilterParameters p;
        const std::size_t shown = Texts().size();
        // Either outcome is accepted, since some changes leave a readable kernel. What counts is
        // that success comes without a message, and refusal with exactly one and a size of 3.
        if (p.ReadKernelFile(file.c_str(), false)) {
            EXPECT_EQ(Texts().size(), shown);
            continue;
        }
        ASSERT_EQ(Texts().size(), shown + 1);
        // Searching backwards from position 0 can match only at the start, so this checks how the
        // message begins.
        EXPECT_EQ(Texts().back().rfind("Can not interprete all informations", 0), 0u);
        EXPECT_EQ(p.KernelSizeX, 3);
    }
}

TEST_F(KernelFileTest, AFileAbove64KiBIsRefusedAsMalformed) {
    const fs::path file = Path("huge.krn");
    std::string text = kGolden;
    // Without its NUL the text runs straight on into the padding, so the blanks count as part of
    // the file's text.
    text.pop_back();
    WriteBytes(file, text + std::string(kMostKernelFileBytes - text.size(), ' '));
    FilterParameters p;
    ASSERT_TRUE(p.ReadKernelFile(file.c_str(), false)) << "64 KiB are read";
    // One blank more than before is the only difference, so the size alone decides. The single
    // message expected below also shows that the first read reported nothing.
    WriteBytes(file, text + std::string(kMostKernelFileBytes + 1 - text.size(), ' '));
    EXPECT_FALSE(p.ReadKernelFile(file.c_str(), false));
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0],
              "Can not interprete all informations in filter kernel file\n" + file.string() + " ");
}

TEST_F(KernelFileTest, OpenFailuresAreReportedAndQuietOnesNot) {
    FilterParameters p = Smooth();
    // The folder does not exist, so opening fails for reading and for writing alike.
    const fs::path missing = Path("no-folder") / "k.krn";
    EXPECT_FALSE(p.ReadKernelFile(missing.c_str(), false));
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0].rfind(missing.string() + "\nCan not open file.", 0), 0u) << Texts()[0];
    // Set to 5 so that the fall back to 3 after the failed write can be seen.
    p.KernelSizeX = p.KernelSizeY = 5;
    EXPECT_FALSE(p.WriteKernelFile(missing.c_str(), false));
    ASSERT_EQ(Texts().size(), 2u);
    EXPECT_EQ(Texts()[1].rfind(missing.string() + "\nCan not open file.", 0), 0u) << Texts()[1];
    EXPECT_EQ(p.KernelSizeX, 3) << "a failed write leaves 3 x 3";
    // The writer must not create the folder it was pointed to.
    EXPECT_FALSE(fs::exists(missing.parent_path()));
    // The second argument is true here: the read still fails, but the count of messages stays at
    // 2.
    EXPECT_FALSE(p.ReadKernelFile(m_folder.path().c_str(), true)) << "a folder";
    EXPECT_EQ(Texts().size(), 2u) << "quiet";
}

TEST_F(KernelFileTest, NewKernelsGoToTheUserFolderWhenTheProgramFolderCannotTakeThem) {
    const fs::path user = Path("user");
    const fs::path program = Path("program");
    // Set before any path is asked for, as the user folder is taken from this variable.
    testing::ScopedEnv data("XDG_DATA_HOME", user.c_str());
    // A program folder that does not exist cannot be written into.
    testing::ScopedEnv home("KYR_HOME", (program / "missing").c_str());
    CSafeString first;
    // Nothing in this test creates the FILTER folder, and the writer does not create folders, so
    // it has to exist once the name has been made.
    ASSERT_TRUE(MakeKernelFileName(first, "Smooth"));
    EXPECT_EQ(fs::path(first.GetString()), platform::userDataFolder() / "FILTER" / "Smooth.krn");
    FilterParameters block = Smooth();
    // The file has to be there before the second name is asked for: it is what turns "Smooth" into
    // "Smooth1".
    ASSERT_TRUE(block.WriteKernelFile(first.GetString(), false));
    CSafeString second;
    ASSERT_TRUE(MakeKernelFileName(second, "Smooth"));
    EXPECT_EQ(fs::path(second.GetString()).filename(), "Smooth1.krn");

    // Names with a separator of either kind, the parent folder, an empty name and one with a
    // control character are refused, each with one message box.
    for (const char* name : {"a/b", "..", "x\\y", "", "tab\there"}) {
        SCOPED_TRACE(name);
        const std::size_t shown = m_app.host.boxes().size();
        CSafeString path;
        EXPECT_FALSE(MakeKernelFileName(path, name));
        EXPECT_EQ(m_app.host.boxes().size(), shown + 1);
    }
    // Only the file written above is there: making the second name and refusing the others created
    // none. The folder is spelled out here instead of being taken from userDataFolder().
    EXPECT_EQ(
        std::distance(fs::directory_iterator(user / "kyr710" / "FILTER"), fs::directory_iterator()),
        1);
}

TEST_F(KernelFileTest, TheListingReadsBothFoldersAndDropsWhatDoesNotRead) {
    const fs::path user = Path("user");
    const fs::path program = Path("program");
    testing::ScopedEnv data("XDG_DATA_HOME", user.c_str());
    testing::ScopedEnv home("KYR_HOME", program.c_str());
    fs::create_directories(platform::userDataFolder() / "FILTER");
    fs::create_directories(program / "FILTER");
    FilterParameters block = Smooth();
    // The same file name goes into both folders under different kernel names, so the listing shows
    // which one wins: the user's copy.
    ASSERT_TRUE(block.WriteKernelFile((program / "FILTER" / "b.krn").c_str(), false));
    std::strcpy(block.KernelName.data(), "Users copy");
    ASSERT_TRUE(
        block.WriteKernelFile((platform::userDataFolder() / "FILTER" / "b.krn").c_str(), false));
    std::strcpy(block.KernelName.data(), "Sharp");
    // The extension in capitals has to be accepted, while the valid kernel in notes.txt has to be
    // passed over without a message.
    ASSERT_TRUE(block.WriteKernelFile((program / "FILTER" / "a.KRN").c_str(), false));
    WriteBytes(program / "FILTER" / "notes.txt", kGolden);

    // Each foreign file is left out with one message: the file, and where and what in it.
    const std::string head = "name        K\r\ncomment     C\r\nxsize 3\r\nysize 3\r\n";
    const struct {
        const char* file;
        std::string bytes;
        std::string said;
    } foreign[] = {
        {"c.krn", "not a kernel", "line 1: no \"xsize\" line"},
        {"cut.krn", kGolden.substr(0, kGolden.size() / 2), "line 8: no \"coefficients\" line"},
        {"huge.krn", head + "coefficients\r\n1 2 3\r\n1e400 1 1\r\n1 1 1\r\n",
         "line 7: row 2 holds 1 of 3 whole numbers, then \"e400\""},
        {"nan.krn", head + "coefficients\r\n1 2 3\r\n4 5 6\r\nnan inf 1\r\n",
         "line 8: row 3 holds 0 of 3 whole numbers, then \"nan\""},
        {"noise.krn", std::string("xsize \x01\xFF\x7F ysize\0", 16),
         "line 1: no whole number behind \"xsize\" but \"???\""},
        {"zero.krn", head + "div 0\r\ncoefficients\r\n1 2 3\r\n4 5 6\r\n7 8 9\r\n",
         "line 5: the divisor \"div\" is 0"},
        {"large.krn", std::string(kMostKernelFileBytes + 1, ' '), "the file is larger than 64 KiB"},
    };
    for (const auto& f : foreign)
        WriteBytes(program / "FILTER" / f.file, f.bytes);

    // Nine files with the extension lie in the program folder and one in the user folder, yet two
    // kernels remain: seven are malformed and one gives way to the user's file.
    const std::vector<FilterParameters> kernels = ReadKernelDirectory();
    ASSERT_EQ(kernels.size(), 2u);
    EXPECT_STREQ(kernels[0].KernelName.data(), "Sharp");
    EXPECT_STREQ(kernels[1].KernelName.data(), "Users copy");
    EXPECT_EQ(kernels[1].FilterKernelKind, kKernelUser);
    std::vector<std::string> expected;
    for (const auto& f : foreign)
        expected.push_back("The kernel file\n" + (program / "FILTER" / f.file).string() +
                           "\nis left out of the filter list:\n" + f.said + ".");
    // The messages differ first in the file name, so sorting them gives the order of the names;
    // "large.krn" stands last in the table but is reported before "nan.krn". The exact comparison
    // also shows that neither notes.txt nor the replaced b.krn causes a message.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Texts(), expected);
}

TEST(KernelFileFuzz, ReplaysTheCorpusAndTheCutsOfTheGoldenFile) {
    // Runs up to and including the full length, so the uncut file is replayed as well.
    for (std::size_t n = 0; n <= kGolden.size(); ++n)
        EXPECT_EQ(
            fuzz::KernelFileOneInput(reinterpret_cast<const std::uint8_t*>(kGolden.data()), n), 0);
    const fs::path corpus = fs::path(KYR_TEST_SOURCE_DIR) / "fuzz" / "corpus" / "krn_kernel_file";
    std::size_t replayed = 0;
    for (const auto& entry : fs::directory_iterator(corpus)) {
        const std::string bytes = ReadBytes(entry.path());
        SCOPED_TRACE(entry.path().string());
        EXPECT_EQ(fuzz::KernelFileOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                           bytes.size()),
                  0);
        ++replayed;
    }
    // An empty corpus folder would otherwise let the test pass without replaying anything.
    EXPECT_GT(replayed, 0u);
}

} // namespace
} // namespace ostra
