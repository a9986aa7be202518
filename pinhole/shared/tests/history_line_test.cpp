// The adjustment history's lines against files written by hand, its number format, the head
// check and the append's choice of headers, its folder and its failures.
#include <pinhole/shared/history_line.h>

#include <platform/base/paths.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace pinhole {
namespace {

const std::filesystem::path kFixtures =
    std::filesystem::path(KYR_TEST_SOURCE_DIR) / "pinhole/shared/tests/fixtures";

std::string BytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::filesystem::path Scratch(const std::string& name) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("pinhole_history_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto file = folder / name;
    std::filesystem::remove_all(file);
    return file;
}

std::tm March15() {
    std::tm when{};
    when.tm_year = 99;
    when.tm_mon = 2;
    when.tm_mday = 15;
    when.tm_hour = 14;
    when.tm_min = 5;
    return when;
}

WheelFilters Filters(std::int32_t ht, std::int32_t nt1, std::int32_t nt2, std::int32_t nt3) {
    WheelFilters f;
    f.strFilterHT = "HT 488/543";
    f.strFilterNT1 = "NT1 Plate";
    f.strFilterNT2 = "Blau 505–530";
    f.strFilterNT3 = "NT3 Mirror";
    f.lPositionHT = ht;
    f.lPositionNT1 = nt1;
    f.lPositionNT2 = nt2;
    f.lPositionNT3 = nt3;
    return f;
}

TEST(HistoryLine, FormatFixedCutsTheDigitsItDoesNotKeep) {
    struct Row {
        double value;
        int decimals;
        const char* text;
    };
    const Row rows[] = {{0.8129, 3, "0.812"},    {1.0, 0, "1"},       {1.0, 3, "1.000"},
                        {0.5416666, 3, "0.541"}, {0.9999, 2, "0.99"}, {-2.75, 1, "-2.7"},
                        {123456.5, 0, "123456"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(FormatFixed(row.value, row.decimals), row.text);
    }
}

TEST(HistoryLine, NewFilesGetBothHeadersAndTheEntryAsTheFixturesHaveThem) {
    struct Row {
        const char* fixture;
        std::int32_t channel;
        bool veltan;
        WheelFilters filters;
        std::int32_t x, y;
        double ratio;
        const char* remark;
        std::int32_t key;
    };
    const Row rows[] = {
        {"history_2213.adj", 2, false, Filters(3, 1, 2, 5), 7, 125, 0.5416666, "ok", 2213},
        {"history_4312.adj", 4, false, Filters(2, 1, 6, 3), 131, 96, 1.0, "50 % check failed",
         4312},
        {"history_1222.adj", 1, true, Filters(2, 4, 5, 6), 250, 1, 0.4583333, "ok", 1222},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.fixture);
        HistoryEntry entry;
        entry.channel = row.channel;
        entry.veltanEdition = row.veltan;
        entry.filters = row.filters;
        entry.x = row.x;
        entry.y = row.y;
        entry.ratio = row.ratio;
        entry.remark = row.remark;
        entry.when = March15();
        EXPECT_EQ(HistoryKey(entry), row.key);
        const auto file = Scratch(std::string("new_") + row.fixture);
        ASSERT_TRUE(AppendHistoryEntry(file, entry, IntensDigits::Cut));
        EXPECT_EQ(BytesOf(file), BytesOf(kFixtures / row.fixture));
    }
    EXPECT_EQ(HistoryHeaderLine1().size(), 170u);
    EXPECT_EQ(HistoryHeaderLine2().size(), 170u);
}

TEST(HistoryLine, AFileWhoseFirstLineHasKeyGetsOnlyTheEntry) {
    HistoryEntry entry;
    entry.channel = 2;
    entry.filters = Filters(3, 1, 2, 5);
    entry.x = 7;
    entry.y = 125;
    entry.ratio = 0.5416666;
    entry.remark = "ok";
    entry.when = March15();
    const std::string fixture = BytesOf(kFixtures / "history_2213.adj");
    const auto file = Scratch("existing.adj");
    {
        std::ofstream out(file, std::ios::binary);
        out << fixture;
    }
    ASSERT_TRUE(AppendHistoryEntry(file, entry, IntensDigits::Cut));
    const std::string entryLine = fixture.substr(2 * 172);
    EXPECT_EQ(BytesOf(file), fixture + entryLine);

    // A file without the header (or an empty one) gets the headers first, at its end.
    const auto headless = Scratch("headless.adj");
    {
        std::ofstream out(headless, std::ios::binary);
        out << "2213 | 9   | 9   | 0.700 | 01.01.1999 | 10:00 | ok\r\n";
    }
    ASSERT_TRUE(AppendHistoryEntry(headless, entry, IntensDigits::Cut));
    EXPECT_EQ(BytesOf(headless),
              "2213 | 9   | 9   | 0.700 | 01.01.1999 | 10:00 | ok\r\n" + fixture);
}

TEST(HistoryLine, TheProgramsRewriteRoundsTheRatio) {
    HistoryEntry entry;
    entry.ratio = 0.8129;
    entry.when = March15();
    EXPECT_NE(FormatHistoryEntry(entry, IntensDigits::Cut).find(" | 0.812 | "), std::string::npos);
    EXPECT_NE(FormatHistoryEntry(entry, IntensDigits::Rounded).find(" | 0.813 | "),
              std::string::npos);
}

TEST(HistoryLine, TheHeadCheckReadsOnlyTheFirstLineOfAtMostFourKilobytes) {
    struct Row {
        std::string start;
        bool key;
    };
    const Row rows[] = {
        {"", false},
        {"Key  | X", true},
        {"2213 | 1\r\nKey", false},
        {"2213 | 1\rKey", false},
        {std::string(4093, ' ') + "Key", true},
        {std::string(4094, ' ') + "Key", false},
        {std::string("\0Key", 4), true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.start.size());
        EXPECT_EQ(HistoryHeadHasKey(std::as_bytes(std::span(row.start.data(), row.start.size()))),
                  row.key);
    }
}

TEST(HistoryLine, AFolderThatCannotBeWrittenGivesThePerUserCopyAndAFileThatCannotBeOpenedNothing) {
    const auto user = platform::userDataFolder() / "bin/PINHOLE.ADJ";
    EXPECT_EQ(HistoryFilePath(""), user);
    // A "folder" that is a file can hold nothing.
    const auto plainFile = Scratch("plain_file");
    std::ofstream(plainFile) << "x";
    EXPECT_EQ(HistoryFilePath(plainFile.string() + "/"), user);
    HistoryEntry nowhere;
    EXPECT_FALSE(AppendHistoryEntry(plainFile / "bin/PINHOLE.ADJ", nowhere, IntensDigits::Cut));
    EXPECT_EQ(BytesOf(plainFile), "x");
    const auto own = Scratch("mavik_folder");
    std::filesystem::create_directories(own);
    EXPECT_EQ(HistoryFilePath(own.string() + "/"), own / "bin/PINHOLE.ADJ");
    EXPECT_EQ(HistoryFilePath(own.string() + "\\"), own / "bin/PINHOLE.ADJ");

    if (::geteuid() != 0) {
        const auto locked = Scratch("locked");
        std::filesystem::create_directories(locked);
        ::chmod(locked.c_str(), 0500);
        EXPECT_EQ(HistoryFilePath(locked.string() + "/"), user);
        HistoryEntry entry;
        EXPECT_FALSE(AppendHistoryEntry(locked / "PINHOLE.ADJ", entry, IntensDigits::Cut));
        EXPECT_FALSE(std::filesystem::exists(locked / "PINHOLE.ADJ"));
        ::chmod(locked.c_str(), 0700);
    }
}

} // namespace
} // namespace pinhole
