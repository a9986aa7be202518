// The process's file numbers: the lowest free number, reads and writes at the position, and
// the errors of numbers that name no file.
#include <support-library/core/file_table.h>
#include <support-library/testing/temp_folder.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace calivox {
namespace {

// Runs each test on a FileTable of its own, not the process's shared one, with files in a fresh
// temporary folder, so numbering starts at 1 every time. TearDown removes the folder while m_files
// may still hold descriptors, which POSIX allows; the table's destructor closes them afterwards.
class FileTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "calivox-files-XXXXXX").string();
        m_dir = ::mkdtemp(pattern.data());
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    std::filesystem::path m_dir;
    FileTable m_files;
};

TEST_F(FileTableTest, NumbersStartAtOneAndAFreedNumberIsGivenAgain) {
    auto a = m_files.open(m_dir / "a", FileMode::Write);
    auto b = m_files.open(m_dir / "b", FileMode::ReadWrite);
    ASSERT_TRUE(a.ok() && b.ok());
    EXPECT_EQ(*a, 1);
    EXPECT_EQ(*b, 2);
    ASSERT_TRUE(m_files.close(1).ok());
    // Number 2 is still taken, so getting 1 shows that the search starts from the bottom and does
    // not continue after the last number.
    EXPECT_EQ(m_files.open(m_dir / "c", FileMode::Write).valueOr(0), 1);
}

TEST_F(FileTableTest, ReadsAndWritesMoveThePositionAndWritesKeepWhatFollows) {
    auto n = m_files.open(m_dir / "data", FileMode::ReadWrite);
    ASSERT_TRUE(n.ok());
    const std::vector<std::uint8_t> bytes{1, 2, 3, 4, 5};
    ASSERT_TRUE(m_files.write(*n, bytes).ok());
    EXPECT_EQ(m_files.position(*n).valueOr(-1), 5);
    ASSERT_TRUE(m_files.seek(*n, 1).ok());
    // One byte at position 1 replaces the 2 and must leave 3, 4, 5 in place.
    const std::vector<std::uint8_t> patch{9};
    ASSERT_TRUE(m_files.write(*n, patch).ok());
    ASSERT_TRUE(m_files.seek(*n, 0).ok());
    std::vector<std::uint8_t> back(8, 0);
    // The buffer asks for 8 bytes: the file yields 5, then a step of 0 ends the read without an
    // error.
    EXPECT_EQ(m_files.read(*n, back).valueOr(99), 5U); // the end comes first
    EXPECT_EQ(back, (std::vector<std::uint8_t>{1, 9, 3, 4, 5, 0, 0, 0}));
    EXPECT_EQ(m_files.position(*n).valueOr(-1), 5);
    EXPECT_EQ(m_files.size(*n).valueOr(-1), 5);
}

TEST_F(FileTableTest, UnknownNumbersAndMissingFilesFailWithTheRunTimesNumbers) {
    std::vector<std::uint8_t> buffer(4);
    EXPECT_EQ(m_files.read(7, buffer).error().code, 52);
    // 0, 512 and -1 lie outside the range and 7 is merely unused, yet all fail alike because none
    // is in the map.
    EXPECT_EQ(m_files.write(0, buffer).code(), 52);
    EXPECT_EQ(m_files.close(512).code(), 52);
    EXPECT_EQ(m_files.position(-1).error().code, 52);
    EXPECT_EQ(m_files.open(m_dir / "missing", FileMode::Read).error().code, 53);
    // Opening to write creates a missing file but not its folder, hence 53 here as well.
    EXPECT_EQ(m_files.open(m_dir / "no" / "folder", FileMode::Write).error().code, 53);
}

TEST_F(FileTableTest, At511OpenFilesTheTableIsFull) {
    // Numbers count opens, not files, so one shared file fills the table. The process must be
    // allowed more than 511 descriptors, or ::open fails before the table is full.
    for (int i = 0; i < FileTable::kLastNumber; ++i)
        ASSERT_TRUE(m_files.open(m_dir / "shared", FileMode::Write).ok()) << i;
    EXPECT_EQ(m_files.open(m_dir / "shared", FileMode::Write).error().code, 67);
}

} // namespace
} // namespace calivox
