// Setupvet's check against its reference list, the size texts, and the recording of versions
// and sizes into the list.
#include "setupvet_fixture.h"

#include <tools/install-check/setupvet_strings.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace setupvet {
namespace {

using tools_testing::readFile;

// Checks the text that CheckFiles yields for a written reference list, the grouped size texts, and
// what InitializeIni writes back into the list. The tests put files in the fixture's folder, point
// the app at a list and compare whole report strings, so the order of sections, files and lines
// counts too. The recording test joins both halves: it runs the check on the list that
// InitializeIni has just filled in.
class CheckTest : public test_support::SetupvetTest {};

TEST_F(CheckTest, EachFileGivesTheLinesOfItsChecks) {
    stamped("good.so", "2.5.1");
    // The list records 2.4 for this file. The two differ only by the last zero and are still told
    // as wrong, so versions must match digit for digit.
    stamped("older.so", "2.40");
    // Eight bytes without a stamp: the size agrees with FileSize=8 while the version cannot be
    // read, so one file gives one good and one bad line.
    tools_testing::writeFile(m_folder / "plain.txt", "no stamp");
    const std::string good = path("good.so");
    const std::string size = groupedDigits(std::filesystem::file_size(good));
    // Number decides what a section yields. With 0 it gives no header, even though an entry 0 is
    // there; with -1 it gives the header and no files; with 6 it gives the entries 0 to 5.
    writeIni("[Installed System Files]\r\nNumber=0\r\n0=good.so\r\n"
             "[Installed VBA Files]\r\nNumber=-1\r\n"
             "[Installed Kyr Files]\r\nNumber=6\r\n0=good.so\r\n1=older.so\r\n2=plain.txt\r\n"
             "3=missing.so\r\n4=bare.so\r\n5=unrecorded.so\r\n"
             "[good.so]\r\nPath=.\r\nFileVersion=2.5.1\r\nFileSize=" +
             size +
             "\r\n"
             "[older.so]\r\nPath=" +
             m_folder.path().string() +
             "\r\nFileVersion=2.4\r\nFileSize=1234567\r\n"
             "[plain.txt]\r\nPath=.\r\nFileVersion=1.0.0\r\nFileSize=8\r\n"
             "[missing.so]\r\nPath=.\r\n"
             "[unrecorded.so]\r\nPath=.\r\n");
    // The file itself has a stamp and a size, so its two error lines come from the keys its
    // section lacks.
    stamped("unrecorded.so", "1.0.0");
    const std::string older = path("older.so");
    const std::string olderSize = groupedDigits(std::filesystem::file_size(older));
    // older.so is found through an absolute Path, the others through a Path of "." that stands for
    // the program folder. bare.so has no section and so no Path, which leaves "/bare.so" as its
    // name. The recorded 1234567 is shown as it stands in the list, without points, while the
    // measured size is grouped.
    EXPECT_EQ(
        check(),
        "--- Installed VBA Files ---\r\n"
        "--- Installed Kyr Files ---\r\n" +
            good + "\tFile Version OK.\r\n" + good + "\tFile Size OK.\r\n" + older +
            "\tFile Version Number is wrong. (Version Number is: 2.40 --- Should be: 2.4)\r\n" +
            older + "\tFile Size is wrong. (Size is: " + olderSize +
            " bytes --- Should be: 1234567 bytes)\r\n" + path("plain.txt") +
            "\tError. Version number could not be read.\r\n" + path("plain.txt") +
            "\tFile Size OK.\r\n" + path("missing.so") +
            "\tError. File could not be located.\r\n"
            "/bare.so\tError. File could not be located.\r\n" +
            path("unrecorded.so") + "\tError. No version information available in " + ini() +
            ".\r\n" + path("unrecorded.so") + "\tError. No size information available in " + ini() +
            ".\r\n");

    // With both checks off only the files that cannot be found are told.
    EXPECT_EQ(check(false, false),
              "--- Installed VBA Files ---\r\n--- Installed Kyr Files ---\r\n" +
                  path("missing.so") + "\tError. File could not be located.\r\n" +
                  "/bare.so\tError. File could not be located.\r\n");
}

TEST_F(CheckTest, WithoutItsReferenceListTheReportSaysSoAlone) {
    // No list has been written yet, so the path names a file that does not exist.
    m_app.SetIniPath(path("Setupvet.ini"));
    EXPECT_EQ(check(), path("Setupvet.ini") + "\tSetupvet Inifile could not be located.\r\n");
    // A list another program holds alone cannot be read either.
    writeIni("[Installed Kyr Files]\r\nNumber=0\r\n");
    const int fd = ::open(ini().c_str(), O_RDONLY);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    EXPECT_EQ(check(), ini() + "\tSetupvet Inifile could not be located.\r\n");
    ::close(fd);
    // Closing the descriptor released the lock. Now the list is read, and Number=0 gives not even
    // a header, so the report is empty.
    EXPECT_EQ(check(), "");
}

TEST_F(CheckTest, SizesAreDecimalWithAPointBeforeEachGroupOfThree) {
    // The rows stand on both sides of the first point, 999 and 1000, and go past 32 bits with
    // 4294967296.
    const std::pair<std::uint64_t, const char*> rows[] = {{0, "0"},
                                                          {999, "999"},
                                                          {1000, "1.000"},
                                                          {1234567, "1.234.567"},
                                                          {4294967296, "4.294.967.296"}};
    for (const auto& [value, text] : rows) {
        EXPECT_EQ(groupedDigits(value), text);
    }
    // A file of 5 GiB is measured whole (a sparse one takes no room).
    const std::filesystem::path big = m_folder / "big.bin";
    tools_testing::writeFile(big, "x");
    // 5 * 2^30 is 5368709120, more than 32 bits hold; the ull suffix keeps the shift from
    // overflowing an int.
    std::filesystem::resize_file(big, 5ull << 30);
    EXPECT_EQ(m_app.GetFileSizeText(big.string()), "5.368.709.120");
    // A missing file gives an empty text, which stays distinct from the "0" of an empty file.
    EXPECT_EQ(m_app.GetFileSizeText(path("missing")), "");
}

TEST_F(CheckTest, TheRecordingWritesVersionsAndSizesAndKeepsTheRestOfTheList) {
    stamped("a.so", "3.1.4");
    // The comments, the blank lines and the foreign section must come through unchanged. gone.so
    // does not exist, so its old FileVersion=0.1 has to stay as well.
    const std::string before = "; the reference list\r\n"
                               "[Installed Kyr Files]\r\nNumber=2\r\n0=a.so\r\n1=gone.so\r\n"
                               "\r\n[a.so]\r\nPath=.\r\n; kept\r\n"
                               "\r\n[gone.so]\r\nPath=.\r\nFileVersion=0.1\r\n"
                               "[Other]\r\nx=1\r\n";
    writeIni(before);
    EXPECT_TRUE(m_app.InitializeIni());
    const std::string size = groupedDigits(std::filesystem::file_size(m_folder / "a.so"));
    std::string expected = before;
    // "; kept" with CR LF is 8 characters, so the new keys are expected right behind it: after the
    // last filled line of the section and before the blank line that ends it.
    expected.replace(expected.find("; kept\r\n") + 8, 0,
                     "FileVersion=3.1.4\r\nFileSize=" + size + "\r\n");
    EXPECT_EQ(readFile(ini()), expected);
    EXPECT_EQ(check(), "--- Installed Kyr Files ---\r\n" + path("a.so") + "\tFile Version OK.\r\n" +
                           path("a.so") + "\tFile Size OK.\r\n" + path("gone.so") +
                           "\tError. File could not be located.\r\n");
}

} // namespace
} // namespace setupvet
