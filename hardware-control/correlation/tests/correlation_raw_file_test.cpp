// Raw data files: rotation of the names, the folder they may go to, and files that are not ours.
#include <hardware-control/correlation/correlation_raw_file.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace mavik {
namespace {

namespace fs = std::filesystem;

// Drives FcsRawDataFile against real files in a temporary tree and reads the results back as
// bytes. SetUp builds an empty tree named after the running test and allows files below its raw/
// folder; a test then sets file count, base name and directory, and repeat() runs one open, write
// and close. The outcome shows in three places: the files on disk, the rotating index and the
// texts the report callback gathers in m_reports.
class RawDataFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = fs::temp_directory_path() /
                 ("fcs_raw_" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that ended before TearDown leaves its tree behind, and a leftover .001 would
        // change what the next open finds.
        fs::remove_all(m_root);
        fs::create_directories(m_root / "raw");
        m_file.SetAllowedFolder((m_root / "raw").string());
    }
    void TearDown() override { fs::remove_all(m_root); }

    static std::string contents(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // One repeat: open, write two words, close.
    void repeat() {
        m_file.OpenRawDataFile();
        // The bytes on disk are little-endian, so these words must appear as 05 01 00 FF.
        const std::uint16_t words[] = {0x0105, 0xFF00};
        m_file.WriteRawData(words, sizeof words);
        m_file.CloseRawDataFile();
    }

    fs::path m_root;
    platform::CriticalSection m_lock;
    std::vector<std::string> m_reports;
    // Declared after the lock and the report list because it is built with a reference to the one
    // and its callback appends to the other; reverse destruction then ends the file object first.
    FcsRawDataFile m_file{m_lock, [this](const std::string& text) { m_reports.push_back(text); }};
};

TEST_F(RawDataFileTest, ThreeFilesRotateThroughTheirExtensionsAcrossMeasurements) {
    m_file.SetRawDataSaveParams(3, "Sample", (m_root / "raw").string());
    // Three names and four repeats: indices 0, 1 and 2 give .001 to .003, and the fourth repeat
    // starts again at index 0 and leaves the index at 1.
    for (int i = 0; i < 4; ++i) {
        repeat();
    }
    // The length 4 is needed because the literal contains a zero byte, at which a plain C string
    // would end. For .001 the exact match also shows that the fourth repeat replaced the first
    // one's words; appending would leave the header or the words twice.
    const std::string expected =
        std::string(platform::kRawPhotonFileId) + std::string("\x05\x01\x00\xFF", 4);
    for (const char* name : {"Sample.001", "Sample.002", "Sample.003"}) {
        EXPECT_EQ(contents(m_root / "raw" / name), expected) << name;
    }
    EXPECT_FALSE(fs::exists(m_root / "raw" / "Sample.004"));
    EXPECT_EQ(m_file.RotatingIndex(), 1); // the fourth repeat rewrote .001
    EXPECT_TRUE(m_reports.empty());
}

TEST_F(RawDataFileTest, NamesFollowTheIndexAndASingleBackslash) {
    m_file.SetRawDataSaveParams(20, "Run", "C:\\Data");
    EXPECT_EQ(m_file.FileName(0), "C:\\Data\\Run.001");
    // The extension is the index plus one, padded to three digits: 11 gives .012. Nothing is
    // opened here, so the directory need not exist.
    EXPECT_EQ(m_file.FileName(11), "C:\\Data\\Run.012");
    const std::string withSlash = m_file.FileName(0);
    m_file.SetRawDataSaveParams(20, "Run", "C:\\Data\\");
    EXPECT_EQ(m_file.FileName(0), withSlash);
    m_file.SetRawDataSaveParams(20, "Run", "");
    // An empty directory still gets the separator in front of the name.
    EXPECT_EQ(m_file.FileName(0), "\\Run.001");
}

TEST_F(RawDataFileTest, FewerFilesWrapTheKeptIndexToTheFirstName) {
    m_file.SetRawDataSaveParams(3, "S", (m_root / "raw").string());
    repeat();
    repeat();
    ASSERT_EQ(m_file.RotatingIndex(), 2);
    m_file.SetRawDataSaveParams(2, "S", (m_root / "raw").string());
    EXPECT_EQ(m_file.RotatingIndex(), 2); // kept across the call
    // With .001 gone, finding it again after the next repeat proves that index 2, out of range for
    // two files, was taken back to 0 and not used for a .003.
    fs::remove(m_root / "raw" / "S.001");
    repeat();
    EXPECT_TRUE(fs::exists(m_root / "raw" / "S.001"));
    EXPECT_EQ(m_file.RotatingIndex(), 1);
}

TEST_F(RawDataFileTest, AForeignFileIsLeftAloneAndTheSameNameIsTriedAgain) {
    const fs::path foreign = m_root / "raw" / "S.001";
    // The temporary stream is destroyed at the end of this statement, so the digits are on disk
    // before the open looks at them.
    std::ofstream(foreign, std::ios::binary) << "0123456789";
    m_file.SetRawDataSaveParams(3, "S", (m_root / "raw").string());
    // The write and the close still run after the refused open; the single report below shows that
    // they add none of their own.
    repeat();
    EXPECT_EQ(contents(foreign), "0123456789");
    EXPECT_EQ(m_reports, std::vector<std::string>{"Open raw data file exists but has wrong ID"});
    EXPECT_EQ(m_file.RotatingIndex(), 0);
    EXPECT_FALSE(m_file.IsOpen());
    repeat();
    EXPECT_EQ(m_reports.size(), 2u);
}

TEST_F(RawDataFileTest, AnEarlierRawFileIsTruncatedAndRewritten) {
    const fs::path earlier = m_root / "raw" / "S.001";
    // Header plus 16 more bytes; after an open and close without a write just the header may
    // remain.
    std::ofstream(earlier, std::ios::binary) << platform::kRawPhotonFileId << "0123456789abcdef";
    m_file.SetRawDataSaveParams(1, "S", (m_root / "raw").string());
    m_file.OpenRawDataFile();
    m_file.CloseRawDataFile();
    EXPECT_EQ(contents(earlier), std::string(platform::kRawPhotonFileId));
    EXPECT_TRUE(m_reports.empty());
}

TEST_F(RawDataFileTest, FilesOutsideTheRawDataFolderAreRefused) {
    struct Case {
        const char* base;
        std::string directory;
    };
    const std::string raw = (m_root / "raw").string();
    // The second directory begins with the allowed path as text but leaves it through "..", so
    // comparing prefixes would not catch it. The base names fail for a parent step, a separator
    // and being empty, although their directory is allowed.
    for (const Case& c : {Case{"S", m_root.string()}, Case{"S", raw + "/../elsewhere"},
                          Case{"..\\S", raw}, Case{"a/b", raw}, Case{"", raw}}) {
        SCOPED_TRACE(c.directory + " " + c.base);
        m_reports.clear();
        m_file.SetRawDataSaveParams(1, c.base, c.directory);
        m_file.OpenRawDataFile();
        EXPECT_FALSE(m_file.IsOpen());
        EXPECT_EQ(m_reports, std::vector<std::string>{"Can not open the raw data file"});
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(m_root), fs::directory_iterator()),
              1); // only raw/
    // A sub-folder of the raw data folder, also given relative to it, is fine.
    fs::create_directories(m_root / "raw" / "sub");
    m_reports.clear();
    m_file.SetRawDataSaveParams(1, "S", "sub");
    m_file.OpenRawDataFile();
    EXPECT_TRUE(m_file.IsOpen());
    EXPECT_TRUE(fs::exists(m_root / "raw" / "sub" / "S.001"));
}

TEST_F(RawDataFileTest, NoRawDataFolderSetRefusesEveryFileAndZeroFilesDisable) {
    // A fresh object, since SetUp has already given m_file its allowed folder.
    FcsRawDataFile file(m_lock, [this](const std::string& text) { m_reports.push_back(text); });
    file.SetRawDataSaveParams(1, "S", (m_root / "raw").string());
    file.OpenRawDataFile();
    EXPECT_FALSE(file.IsOpen());
    m_reports.clear();
    // Here the folder is allowed, so the count of 0 alone keeps the file closed, and this is no
    // error: nothing is reported.
    m_file.SetRawDataSaveParams(0, "S", (m_root / "raw").string());
    m_file.OpenRawDataFile();
    EXPECT_FALSE(m_file.IsOpen());
    EXPECT_TRUE(m_reports.empty());
}

} // namespace
} // namespace mavik
