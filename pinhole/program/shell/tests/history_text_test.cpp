// The history's text: the reader's rules on small files, the writer byte for byte, and the round
// trips through the program's own files, the library's files and a plain Python reader.
#include <pinhole/program/shell/history_text.h>
#include <pinhole/program/shell/tests/history_test_support.h>

#include <pinhole/shared/history_line.h>

#include <platform/base/codepage.h>
#include <platform/testing/command_output.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace irisett {
namespace {

using test_support::Adjusted;
using test_support::BytesOf;
using test_support::PinnedTimeZone;
using test_support::Placement;

const std::string kHeader =
    pinhole::HistoryHeaderLine1() + "\r\n" + pinhole::HistoryHeaderLine2() + "\r\n";

// The key comes with its trailing spaces, because they matter to the sort key. The default rest is
// X 7, Y 125.
std::string LineOf(const char* key,
                   const char* rest = " | 7   | 125 | 0.541 | 15.03.1999 | 14:05 | ok") {
    return std::string(key) + rest;
}

// Keys from 1111 to 4999 become entries. Whatever else isn't empty has to survive as a kept line,
// so that rewriting a file loses nothing.
TEST(HistoryText, TheReaderTakesKeysOfItsRangeAndKeepsEveryOtherLine) {
    PinnedTimeZone tz;
    EXPECT_TRUE(ParseHistoryText(kHeader).entries.empty());
    EXPECT_TRUE(ParseHistoryText(kHeader).keptLines.empty());

    // 1000 and 5000 lie just outside the range and 4999 on its upper edge. The blank key and the
    // free text have no number at all.
    const std::string lines[] = {LineOf("1000 "), LineOf("1111 "), LineOf("4999 "),
                                 LineOf("5000 "), LineOf(" "),     "not a history line",
                                 LineOf("2213 ")};
    std::string crlf = kHeader,
                lf = pinhole::HistoryHeaderLine1() + "\n" + pinhole::HistoryHeaderLine2() + "\n";
    for (const std::string& line : lines) {
        // Only this variant has empty lines, yet both must give the same result: an empty line is
        // neither an entry nor kept.
        crlf += line + "\r\n\r\n"; // empty lines between
        lf += line + "\n";
    }
    for (const std::string& text : {crlf, lf}) {
        const HistoryText read = ParseHistoryText(text);
        ASSERT_EQ(read.entries.size(), 3u);
        EXPECT_EQ(read.entries[0]->m_lKey, 1111);
        EXPECT_EQ(read.entries[1]->m_lKey, 4999);
        EXPECT_EQ(read.entries[2]->m_lKey, 2213);
        // Kept lines stay in file order and come without their line ends, for the CR LF text as
        // well as for the LF one.
        EXPECT_EQ(read.keptLines,
                  (std::vector<std::string>{lines[0], lines[3], lines[4], lines[5]}));
        const CChannelEntry& e = *read.entries[2];
        // The text has no field for the channel or the path index, so an entry that was read
        // carries -1 in both, even though its key was accepted.
        EXPECT_EQ(e.m_lChannel, -1);
        EXPECT_EQ(e.m_lPathIndex, -1);
        EXPECT_EQ(e.m_lX, 7);
        EXPECT_EQ(e.m_lY, 125);
        EXPECT_DOUBLE_EQ(e.m_dIntensity, 0.541);
        EXPECT_EQ(e.m_strDate, "15.03.1999");
        EXPECT_EQ(e.m_strRemark, "ok");
    }
    // A first line without "Key" is a line like the others.
    EXPECT_EQ(ParseHistoryText(LineOf("3111 ") + "\r\n").entries.size(), 1u);
    // An intensity written under another locale reads back.
    EXPECT_DOUBLE_EQ(
        ParseHistoryText(kHeader + LineOf("2213 ", " | 7 | 9 | 0,875 | 1.1.2000 | 10:00 | x"))
            .entries[0]
            ->m_dIntensity,
        0.875);
}

TEST(HistoryText, TimesAreLocalWithTheirSecondsAndTheSortKeyFollowsTheKeyField) {
    PinnedTimeZone tz;
    // The space after the minutes does no harm; the text comes out of a padded field.
    EXPECT_EQ(ParseHistoryTime("12.05.1999 14:30 "), 926512200); // 12:30 UTC, summer time
    EXPECT_EQ(ParseHistoryTime("0.05.1999 14:30"), DefaultHistoryTime());
    EXPECT_EQ(DefaultHistoryTime(), 82800); // 2 January 1970, 00:00 CET
    EXPECT_EQ(ParseHistoryTime("garbage"), DefaultHistoryTime());
    // mktime would accept several of these and roll them over, 32.05. into 1 June and 25:00 into
    // the next day. The reader has to refuse them by its own range checks and fall back to the
    // default time.
    for (const char* impossible : {"12.05. 19 14:30", "32.05.1999 14:30", "12.13.1999 14:30",
                                   "12.05.1999 25:00", "12.05.1969 10:00"})
        EXPECT_EQ(ParseHistoryTime(impossible), DefaultHistoryTime()) << impossible;
    const HistoryText read =
        ParseHistoryText(kHeader + LineOf("1111  ", " | 7 | 9 | 0.5 | 12.05.1999 | 14:30 | ok"));
    ASSERT_EQ(read.entries.size(), 1u);
    EXPECT_EQ(read.entries[0]->m_Time, 926512200);
    // The spaces of the key field pass into the sort key: three stand before the bar in this line,
    // and three before the time here. A line from the writer has one space there, which gives the
    // form that Adjusted makes.
    EXPECT_EQ(read.entries[0]->m_strSortKey, "1111   926512200");
}

// Every minute of the days around both changes of daylight saving, and a few hours of other
// days, read as the system's mktime makes them (the reader only skips its look at the zone).
TEST(HistoryText, TimesNearTheChangesOfDaylightSavingAreTheSystemsOwn) {
    PinnedTimeZone tz;
    struct Day {
        int day, month, year;
    };
    // 28.3. and 31.10.1999 are the changes themselves, with a day on either side. 31.2.2001
    // doesn't exist but is rolled into March as mktime does it, unlike a day 32, which is refused.
    // 2040 and 2099 lie beyond the range of 32-bit seconds. Steps of seven minutes give 206 times
    // a day.
    for (const Day d : {Day{27, 3, 1999}, Day{28, 3, 1999}, Day{29, 3, 1999}, Day{30, 10, 1999},
                        Day{31, 10, 1999}, Day{1, 11, 1999}, Day{29, 2, 2000}, Day{31, 2, 2001},
                        Day{31, 12, 2099}, Day{25, 3, 2040}})
        for (int minute = 0; minute < 24 * 60; minute += 7) {
            // Filled afresh for each time, since mktime normalises the structure in place.
            std::tm local{};
            local.tm_mday = d.day;
            local.tm_mon = d.month - 1;
            local.tm_year = d.year - 1900;
            local.tm_hour = minute / 60;
            local.tm_min = minute % 60;
            local.tm_isdst = -1;
            // A time that comes twice is settled by mktime's previous call: the reader's has
            // always been the one of 2 January 1970.
            (void)DefaultHistoryTime();
            const std::time_t expected = std::mktime(&local);
            char text[32] = {};
            // The text is made from the day and minute of the loop, not from local, which mktime
            // has changed by now: 31.02.2001 would already read 03.03.2001.
            std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d", d.day, d.month, d.year,
                          minute / 60, minute % 60);
            EXPECT_EQ(ParseHistoryTime(text), expected) << text;
        }
    // The hour from 02:00 to 03:00 comes twice on this day. 02:30 could also be 00:30 UTC in
    // summer time; the reader has to settle on the later one.
    EXPECT_EQ(ParseHistoryTime("31.10.1999 02:30"), 941333400); // 01:30 UTC, standard time
    // The clock jumps from 02:00 to 03:00, so 02:30 doesn't exist. Counted in standard time it is
    // 01:30 UTC, which the clock shows as 03:30.
    EXPECT_EQ(ParseHistoryTime("28.03.1999 02:30"), ParseHistoryTime("28.03.1999 03:30"));
}

TEST(HistoryText, TheWriterRoundsPadsAndNamesTheSplittersByteForByte) {
    PinnedTimeZone tz;
    const CPlacementTable table = Placement();
    struct Row {
        double intensity;
        const char* text;
    };
    // The intensity has three decimals and no fixed width: -0.500 takes six characters where the
    // others take five, and the fields after it move along.
    for (const Row& row :
         {Row{0.12345, " | 0.123 | "}, Row{0.1235, " | 0.124 | "}, Row{-0.5, " | -0.500 | "}}) {
        CChannelEntry e = Adjusted(1, 2312, 12, 14, 30, row.intensity, "ok");
        // Adjusted would give X 121. A single digit shows that the field is padded to three
        // characters.
        e.m_lX = 7;
        const std::string line = FormatHistoryEntryLine(e, &table);
        // rfind from position 0 compares the start of the line only, so the remark and the names
        // don't matter here.
        EXPECT_EQ(line.rfind("2312 | 7   | 7  " + std::string(row.text), 0), 0u) << line;
    }

    // Channel 2 (index 1): the NT2 name from the hundreds digit, NT3 not used; the first line
    // carries the wavelength.
    HistoryList entries;
    // How a key is read: the thousands digit is the channel, the units digit the HT position, the
    // tens digit the NT1 position. The hundreds digit is the NT2 position on channel 2 and the NT3
    // position on channels 1 and 4. So 2312 is HT 2 (HT Vornix 488/543), NT1 1 (NT1 Plate) and NT2
    // 3 (Grün 505–530).
    entries.push_back(std::make_unique<CChannelEntry>(Adjusted(1, 2312, 12, 14, 30, 0.5, "ok")));
    CChannelEntry long35 = Adjusted(0, 1221, 12, 15, 0, 0.25, std::string(35, 'r'));
    entries.push_back(std::make_unique<CChannelEntry>(long35));
    entries.push_back(std::make_unique<CChannelEntry>(Adjusted(3, 4011, 12, 16, 0, 0.25, "x")));
    const std::string bytes = FormatHistoryText(entries, &table, 488, {"kept as it stood"});
    // The remark is padded to 30 characters and each splitter name to 20; the wavelength follows
    // the padded NT3 name with no bar between. The names leave as single bytes of code page 1252,
    // FC for the ü and 96 for the dash, and the padding counts those bytes: 12 for "Grün 505–530",
    // then 8 spaces. The literal is split after \x96 because the digits 530 would otherwise be
    // taken into the hex escape.
    const std::string expected =
        kHeader +
        "2312 | 121 | 7   | 0.500 | 12.05.1999 | 14:30 | ok                             | "
        "HT Vornix 488/543    | NT1 Plate            | Gr\xFCn 505\x96"
        "530         | Not Used"
        "            488\r\n"
        "1221 | 120 | 7   | 0.250 | 12.05.1999 | 15:00 | " +
        std::string(35, 'r') +
        " | HT Vornix 488        | NT1 Mirror           | Not Used             | NT3 Mirror"
        "          \r\n"
        "4011 | 123 | 7   | 0.250 | 12.05.1999 | 16:00 | x                              | "
        "HT Vornix 488        | NT1 Plate            | Not Used             | ???"
        "                 \r\n"
        "kept as it stood\r\n";
    EXPECT_EQ(bytes, expected);
    // A 35-character remark is written whole and pushes the HT field 5 characters on.
    CChannelEntry short30 = long35;
    short30.m_strRemark = std::string(30, 'r');
    EXPECT_EQ(FormatHistoryEntryLine(long35, &table).find("HT Vornix"),
              FormatHistoryEntryLine(short30, &table).find("HT Vornix") + 5);
    // Without a placement table every splitter is unknown.
    EXPECT_NE(FormatHistoryEntryLine(*entries[0], nullptr).find("| ???                  | ???"),
              std::string::npos);
}

TEST(HistoryText, NumbersStayInTheCLocaleUnderAGermanOne) {
    PinnedTimeZone tz;
    // Needs the German locale on the machine; without it setlocale returns null and the test stops
    // here. In that locale printf would write 0,750.
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
    const CPlacementTable table = Placement();
    const std::string line =
        FormatHistoryEntryLine(Adjusted(1, 2312, 12, 14, 30, 0.75, "ok"), &table);
    // The locale belongs to the whole process, so it is put back before the check, and later tests
    // don't inherit the decimal comma.
    std::setlocale(LC_ALL, "C");
    EXPECT_NE(line.find(" | 0.750 | "), std::string::npos) << line;
}

// Entries that were read have channel -1, so the bytes can match only if the writer's choice
// between NT2 and NT3 doesn't rest on m_lChannel. The seconds are lost on reading as well, but the
// line doesn't show them.
TEST(HistoryText, TheProgramsFileReadsAndWritesBackByteIdentical) {
    PinnedTimeZone tz;
    const CPlacementTable table = Placement();
    HistoryList entries;
    for (const auto& e : {Adjusted(1, 2312, 12, 14, 30, 0.5, "ok"),
                          Adjusted(0, 1221, 13, 9, 5, 0.812, "Ratio too low"),
                          Adjusted(2, 3131, 14, 23, 59, 1.0, "ok (fast)")})
        entries.push_back(std::make_unique<CChannelEntry>(e));
    // The writer puts kept lines after the entries, so a file comes back unchanged when they
    // already stood at its end. 1000 is below the key range and is therefore kept. The wavelength
    // is handed over again for the second writing.
    const std::string first = FormatHistoryText(entries, &table, 633, {"1000 | an old line"});
    const HistoryText read = ParseHistoryText(first);
    EXPECT_EQ(FormatHistoryText(read.entries, &table, 633, read.keptLines), first);
}

TEST(HistoryText, TheLibrarysFilesKeepEveryFieldAndAPlainReaderGetsThemAllBack) {
    PinnedTimeZone tz;
    const CPlacementTable table = Placement();
    const std::filesystem::path fixtures =
        std::filesystem::path(KYR_TEST_SOURCE_DIR) / "pinhole/shared/tests/fixtures";
    // The process id keeps test runs that go on at the same time out of each other's file.
    const std::filesystem::path out = std::filesystem::temp_directory_path() /
                                      ("irisett_history_" + std::to_string(::getpid()) + ".adj");
    for (const char* name : {"history_1222.adj", "history_2213.adj", "history_4312.adj"}) {
        SCOPED_TRACE(name);
        const std::string library = BytesOf(fixtures / name);
        const HistoryText read = ParseHistoryText(library);
        ASSERT_EQ(read.entries.size(), 1u);
        {
            // The stream is a temporary and closes at the end of this statement, so the file is
            // complete before Python opens it. Binary mode keeps the writer's line ends.
            std::ofstream(out, std::ios::binary)
                << FormatHistoryText(read.entries, &table, 488, read.keptLines);
        }
        // Both files go through the same script, so a difference in the output comes from the
        // files. KYR_TEST_SOURCE_DIR has to be a string literal for the pieces to join.
        const std::string python = platform::testing::CommandOutput(
            "/usr/bin/python3 '" KYR_TEST_SOURCE_DIR
            "/pinhole/program/shell/tests/reference/history_fields.py' '" +
            out.string() + "'");
        const std::string theirs = platform::testing::CommandOutput(
            "/usr/bin/python3 '" KYR_TEST_SOURCE_DIR
            "/pinhole/program/shell/tests/reference/history_fields.py' '" +
            (fixtures / name).string() + "'");
        // Key, X, Y, intensity, date, time and remark as the library wrote them.
        const auto fields = [](const std::string& text) {
            // Takes the first seven tab-separated cells of the first output line. The splitter
            // names aren't compared, since the rewritten file takes its names from the placement
            // table of this test.
            std::vector<std::string> kept;
            std::istringstream cells(text.substr(0, text.find('\n')));
            std::string cell;
            for (int i = 0; i < 7 && std::getline(cells, cell, '\t'); ++i)
                kept.push_back(cell);
            return kept;
        };
        // Without this check, a script that printed nothing for either file would make the
        // comparison pass.
        ASSERT_EQ(fields(theirs).size(), 7u) << theirs;
        EXPECT_EQ(fields(python), fields(theirs)) << python;
    }
    std::filesystem::remove(out);
}

} // namespace
} // namespace irisett
