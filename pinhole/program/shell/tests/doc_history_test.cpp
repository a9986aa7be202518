// The document's history on files of the test's own: sorting and newest flags, the messages of
// a missing or unwritable file, and the rewrite under the lock that the library appends with, so
// that neither the library's lines nor lines the reader skips are lost.
#include <pinhole/program/shell/doc.h>
#include <pinhole/program/shell/tests/history_test_support.h>
#include <pinhole/program/shell/tests/recording_doc_view.h>

#include <pinhole/shared/history_line.h>

#include <hardware-control/testing/temp_folder.h>

#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace irisett {
namespace {

using test_support::Adjusted;
using test_support::BytesOf;
using test_support::PinnedTimeZone;
using test_support::RecordingDocView;

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

class DocHistoryTest : public ::testing::Test {
protected:
    DocHistoryTest() {
        ::setenv("XDG_DATA_HOME", (m_folder.path() / "user").c_str(), 1);
        m_doc.m_strHardwareFolder = (m_folder.path() / "Mavik").string() + "/";
        m_doc.m_pPlacement = std::make_unique<CPlacementTable>(test_support::Placement());
        m_doc.m_nWavelength = 543;
    }
    ~DocHistoryTest() override { ::unsetenv("XDG_DATA_HOME"); }

    std::filesystem::path File() const { return m_folder.path() / "Mavik/bin/PINHOLE.ADJ"; }
    void Write(const std::string& bytes) {
        std::filesystem::create_directories(File().parent_path());
        std::ofstream(File(), std::ios::binary) << bytes;
    }
    // A line as the library appends it.
    static pinhole::HistoryEntry LibraryEntry(std::int32_t channel, int minute) {
        pinhole::HistoryEntry entry;
        entry.channel = channel;
        entry.filters.lPositionHT = 2;
        entry.filters.lPositionNT1 = 1;
        entry.filters.lPositionNT2 = 3;
        entry.filters.strFilterHT = "HT Vornix 488/543";
        entry.x = 99;
        entry.y = 98;
        entry.ratio = 0.6789;
        entry.remark = "ok (library)";
        entry.when.tm_year = 99;
        entry.when.tm_mon = 4;
        entry.when.tm_mday = 20;
        entry.when.tm_hour = 8;
        entry.when.tm_min = minute;
        return entry;
    }

    PinnedTimeZone m_tz;
    mavik::test_support::TempFolder m_folder;
    RecordingDocView m_view;
    test_support::RecordingLines& m_lines = m_view.lines;
    CDoc m_doc{m_view};
};

TEST_F(DocHistoryTest, SortingPutsKeysTogetherOldestFirstAndFlagsTheNewestOfEach) {
    int refills = 0;
    m_doc.onHistoryChanged = [&] { ++refills; };
    ASSERT_TRUE(m_doc.AddHistoryEntry(Adjusted(1, 2123, 14, 10, 0, 0.5, "ok")));
    ASSERT_EQ(m_doc.History().size(), 1u);
    EXPECT_TRUE(m_doc.History()[0]->m_bNewest); // a single entry
    ASSERT_TRUE(m_doc.AddHistoryEntry(Adjusted(0, 1111, 12, 10, 0, 0.5, "ok")));
    ASSERT_TRUE(m_doc.AddHistoryEntry(Adjusted(1, 2123, 15, 10, 0, 0.5, "ok")));
    const HistoryList& history = m_doc.History();
    ASSERT_EQ(history.size(), 3u);
    EXPECT_EQ(history[0]->m_lKey, 1111);
    EXPECT_TRUE(history[0]->m_bNewest);
    EXPECT_EQ(history[1]->m_lKey, 2123);
    EXPECT_FALSE(history[1]->m_bNewest);
    EXPECT_EQ(history[2]->m_lKey, 2123);
    EXPECT_TRUE(history[2]->m_bNewest);
    EXPECT_GT(history[2]->m_Time, history[1]->m_Time);
    EXPECT_EQ(refills, 3);
}

TEST_F(DocHistoryTest, AMissingFileIsNoHistoryAndTheFirstEntryMakesIt) {
    EXPECT_FALSE(m_doc.ReadHistory());
    EXPECT_TRUE(m_lines.Has(LineList::Protocol, kReadHistoryText, kNavy));
    EXPECT_TRUE(m_lines.Has(LineList::Error, kNoHistoryText, kPurple));
    ASSERT_TRUE(m_doc.AddHistoryEntry(Adjusted(1, 2312, 12, 14, 30, 0.5, "ok")));
    const std::string bytes = BytesOf(File());
    EXPECT_EQ(bytes.rfind(pinhole::HistoryHeaderLine1() + "\r\n" + pinhole::HistoryHeaderLine2() +
                              "\r\n2312 | 121 ",
                          0),
              0u);
    EXPECT_EQ(Count(bytes, "\r\n"), 3u);
    EXPECT_EQ(bytes.substr(bytes.size() - 5), "543\r\n");

    // A file of only the two header lines is an empty history.
    Write(pinhole::HistoryHeaderLine1() + "\r\n" + pinhole::HistoryHeaderLine2() + "\r\n");
    CDoc other(m_view);
    other.m_strHardwareFolder = m_doc.m_strHardwareFolder;
    EXPECT_TRUE(other.ReadHistory());
    EXPECT_TRUE(other.History().empty());
}

TEST_F(DocHistoryTest, AFileThatCannotBeWrittenKeepsTheEntryInTheList) {
    std::filesystem::create_directories(File()); // a folder where the file would be
    int refills = 0;
    m_doc.onHistoryChanged = [&] { ++refills; };
    EXPECT_TRUE(m_doc.AddHistoryEntry(Adjusted(1, 2312, 12, 14, 30, 0.5, "ok")));
    EXPECT_TRUE(m_lines.Has(LineList::Error, kCannotWriteHistoryText, kPurple));
    EXPECT_EQ(m_doc.History().size(), 1u);
    EXPECT_EQ(refills, 1);
}

TEST_F(DocHistoryTest, LinesTheLibraryAppendedAndLinesTheReaderSkipsSurviveARewrite) {
    Write(pinhole::HistoryHeaderLine1() + "\r\n" + pinhole::HistoryHeaderLine2() + "\r\n" +
          "5000 | a line of some other writer\r\n");
    ASSERT_TRUE(m_doc.ReadHistory());
    EXPECT_TRUE(m_doc.History().empty());
    // The library appends while the program runs.
    ASSERT_TRUE(
        pinhole::AppendHistoryEntry(File(), LibraryEntry(2, 15), pinhole::IntensDigits::Cut));
    ASSERT_TRUE(m_doc.AddHistoryEntry(Adjusted(0, 1221, 12, 14, 30, 0.5, "ok")));
    const std::string bytes = BytesOf(File());
    EXPECT_EQ(Count(bytes, "2312 | 99  | 98  | 0.678 | 20.05.1999 | 08:15 | ok (library)"), 1u)
        << bytes;
    EXPECT_EQ(Count(bytes, "1221 | 120 | 7   | 0.500 | 12.05.1999 | 14:30 | ok "), 1u) << bytes;
    EXPECT_EQ(Count(bytes, "5000 | a line of some other writer\r\n"), 1u) << bytes;
    ASSERT_EQ(m_doc.History().size(), 2u); // the library's entry is in the list too

    // The next rewrite takes in nothing twice.
    ASSERT_TRUE(m_doc.WriteHistory());
    EXPECT_EQ(BytesOf(File()), bytes);
}

// The rewrite of a file of every kind of line (Windows-1252 text, LF-only ends, times in and
// around the changes of daylight saving, foreign and unreadable lines, the library's lines and
// one it appends meanwhile) gives the bytes it gave before the rewrite was made fast.
TEST_F(DocHistoryTest, AMixedFileIsRewrittenToTheSameBytesAsBefore) {
    const std::filesystem::path fixtures =
        std::filesystem::path(KYR_TEST_SOURCE_DIR) / "pinhole/program/shell/tests/fixtures";
    Write(BytesOf(fixtures / "history_mixed.adj"));
    ASSERT_TRUE(m_doc.ReadHistory());
    ASSERT_TRUE(
        pinhole::AppendHistoryEntry(File(), LibraryEntry(2, 15), pinhole::IntensDigits::Cut));
    ASSERT_TRUE(m_doc.AddHistoryEntry(Adjusted(3, 4121, 14, 9, 5, 0.4375, "Grün µ")));
    EXPECT_EQ(BytesOf(File()), BytesOf(fixtures / "history_mixed_rewritten.adj"));
}

// Whether `pid` waits for a lock (/proc/locks lists a blocked waiter as "-> ").
bool WaitsForALock(pid_t pid) {
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line))
        if (line.find("->") != std::string::npos &&
            line.find(" " + std::to_string(pid) + " ") != std::string::npos)
            return true;
    return false;
}

TEST_F(DocHistoryTest, AnAppendWaitsWhileTheProgramRewritesAndBothLinesEndInTheFile) {
    ASSERT_TRUE(m_doc.AddHistoryEntry(Adjusted(0, 1221, 12, 14, 30, 0.5, "ok")));
    pid_t child = -1;
    bool waited = false;
    m_doc.onHistoryLocked = [&] {
        if (child != -1)
            return;
        child = ::fork();
        if (child == 0) {
            const bool appended = pinhole::AppendHistoryEntry(File(), LibraryEntry(2, 40),
                                                              pinhole::IntensDigits::Cut);
            ::_exit(appended ? 0 : 1);
        }
        waited = platform::testing::WaitUntil([&] { return WaitsForALock(child); });
    };
    ASSERT_TRUE(m_doc.AddHistoryEntry(Adjusted(1, 2312, 12, 14, 45, 0.5, "ok")));
    ASSERT_GT(child, 0);
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(waited) << "the child's append did not wait for the program's lock";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::string bytes = BytesOf(File());
    EXPECT_EQ(Count(bytes, "2312 | 121 | 7   | 0.500 | 12.05.1999 | 14:45"), 1u) << bytes;
    EXPECT_EQ(Count(bytes, "1221 | 120 | 7   | 0.500 | 12.05.1999 | 14:30"), 1u) << bytes;
    // The library's line came after the rewrite, at the end of the new content.
    EXPECT_EQ(Count(bytes, "| 08:40 | ok (library)"), 1u) << bytes;
    EXPECT_GT(bytes.find("08:40"), bytes.find("14:45"));
}

} // namespace
} // namespace irisett
