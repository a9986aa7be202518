// The version stamp read from files: the suite's deliverables as staged, small ELF files built
// here in both classes and byte orders, and files whose header, table or stamp is damaged; and a
// file's date in local time.
#include <tools/common/file_version.h>
#include <tools/testing/elf_fixture.h>
#include <tools/testing/tool_fixture.h>

#include <platform/base/version.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <ctime>

namespace tools_common {
namespace {

using tools_testing::Elf;
using tools_testing::stagedProgram;

// The comparisons in the loop only show that the files and the suite agree with each other. The
// literal at the end fixes the value itself.
TEST(FileVersionTest, EveryStagedDeliverableCarriesTheSuitesVersion) {
    for (const char* name : {"mavik", "libostra.so", "resquire", "libplatform_base.so"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(GetFileVersion(stagedProgram(name)), platform::suiteVersion());
    }
    // The pinhole library answers the same text through its automation member.
    EXPECT_EQ(GetFileVersion(stagedProgram("libtolven.so")), platform::suiteVersion());
    // Raising the suite's version means changing this text too.
    EXPECT_EQ(std::string(platform::suiteVersion()), "1.0.0");
}

TEST(FileVersionTest, TheStampIsReadFromTheSectionTableOfEveryKindOfElfFile) {
    struct Row {
        const char* what;
        Elf elf;
        std::string expected;
    };
    Elf narrow;
    narrow.wide = false;
    Elf big;
    big.bigEndian = true;
    // Copied after bigEndian is set, so this file differs from the default in both byte order and
    // class.
    Elf bigNarrow = big;
    bigNarrow.wide = false;
    Elf other;
    other.sectionName = "kyr_versions";
    Elf noPrefix;
    noPrefix.stamp = "VERSION 2.5.1";
    Elf noBits;
    // Type 8 is SHT_NOBITS in the ELF format: the section has a size but occupies no bytes in the
    // file, so there is no stamp to read at its offset.
    noBits.stampType = 8;
    Elf pastEnd;
    pastEnd.tableOffsetShift = 1000;
    Elf badNames;
    badNames.namesIndex = 7;
    Elf terminated;
    // The explicit length of 19 keeps the 0 and the "junk" behind it in the string. Without it the
    // text would end at "3.0" and the row would not test the terminator.
    terminated.stamp = std::string("KYRVERSION 3.0\0junk", 19);
    const Row rows[] = {
        {"64-bit", Elf{}, "2.5.1"},           {"32-bit", narrow, "2.5.1"},
        {"big-endian", big, "2.5.1"},         {"32-bit big-endian", bigNarrow, "2.5.1"},
        {"ends at its 0", terminated, "3.0"}, {"another section", other, ""},
        {"no prefix", noPrefix, ""},          {"no bytes in the file", noBits, ""},
        {"table past the end", pastEnd, ""},  {"names index outside the table", badNames, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(versionStampOf(row.elf.bytes()), row.expected);
    }
    // Cut anywhere, the file has no stamp: its section table comes last.
    const std::vector<std::uint8_t> whole = Elf{}.bytes();
    // The loop stops one byte short of the whole file, because the full length is the "64-bit" row
    // above and does have a stamp.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        EXPECT_EQ(versionStampOf(std::span(whole.data(), size)), "") << size;
    }
}

TEST(FileVersionTest, FilesWithoutAStampGiveAnEmptyVersion) {
    tools_testing::TempFolder folder;
    tools_testing::writeFile(folder / "notes.txt",
                             "KYRVERSION 1.0.0 is written here, but not as a section\n");
    EXPECT_EQ(GetFileVersion(folder / "notes.txt"), "");
    EXPECT_EQ(GetFileVersion(folder / "missing"), "");
    EXPECT_EQ(GetFileVersion(folder.path()), "");

    // A copy of a staged program, cut before its section table.
    const std::string program = tools_testing::readFile(stagedProgram("resquire"));
    // Half of more than 8192 bytes is at least 4096, so the cut copy keeps its ELF header and
    // loses only what lies further back.
    ASSERT_GT(program.size(), 8192u);
    tools_testing::writeFile(folder / "cut",
                             std::string_view(program).substr(0, program.size() / 2));
    EXPECT_EQ(GetFileVersion(folder / "cut"), "");
    // The uncut copy shows that the empty version above comes from the cut and not from the
    // copying.
    tools_testing::writeFile(folder / "whole", program);
    EXPECT_EQ(GetFileVersion(folder / "whole"), platform::suiteVersion());
}

TEST(FileVersionTest, TheDateIsTheModificationTimeInLocalTime) {
    tools_testing::TempFolder folder;
    tools_testing::writeFile(folder / "f", "x");
    std::tm local{};
    // tm_year counts from 1900 and tm_mon from 0, so month 2 is the March of the expected text.
    local.tm_year = 2005 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 3;
    local.tm_hour = 14;
    local.tm_min = 5;
    // -1 lets mktime find out whether summer time applies on that day. A 0 would claim standard
    // time and move the hour in zones where summer time is running.
    local.tm_isdst = -1;
    // utimensat takes the access time first and the modification time second. mktime reads the
    // fields as local time, so the expected text holds in whatever time zone the test runs.
    const timespec times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (folder / "f").c_str(), times, 0), 0);
    EXPECT_EQ(GetFileDate(folder / "f"), "03.03.2005 14:05");
    EXPECT_EQ(GetFileDate(folder / "missing"), "");
}

TEST(FileVersionTest, TheModulePathIsTheRunningProgram) {
    EXPECT_TRUE(GetModulePath().filename().string().starts_with("tools_common_tests"));
}

} // namespace
} // namespace tools_common
