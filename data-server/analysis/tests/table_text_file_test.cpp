// The table's text file: Windows-1252 bytes with one zero byte after the last CR LF, written
// beside the chosen file and renamed over it, so that a failure while writing (here a file size
// limit the new file exceeds) keeps the old file and leaves nothing behind.
#include <data-server/analysis/table_text_file.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/tests/temp_folder.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>

namespace ostra {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::size_t EntriesIn(const std::filesystem::path& folder) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                  std::filesystem::directory_iterator()));
}

void WriteAll(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(TableTextFile, HoldsTheTextInWindows1252AndOneZeroByte) {
    testing::TempFolder folder;
    const std::filesystem::path file = folder.path() / "profile.txt";
    ASSERT_TRUE(SaveTableTextFile(file.string(), "Distance  (\xC2\xB5m)\r\n1.00\r\n"));
    EXPECT_EQ(ReadAll(file), std::string("Distance  (\xB5m)\r\n1.00\r\n\0", 23));
    EXPECT_EQ(EntriesIn(folder.path()), 1u);
}

TEST(TableTextFile, ReplacesAnExistingLongerFileWhole) {
    testing::TempFolder folder;
    const std::filesystem::path file = folder.path() / "table.txt";
    WriteAll(file, std::string(5000, 'x'));
    ASSERT_TRUE(SaveTableTextFile(file.string(), "Time \r\n"));
    EXPECT_EQ(ReadAll(file), std::string("Time \r\n\0", 8));
    EXPECT_EQ(EntriesIn(folder.path()), 1u);
}

// Files may grow only to `bytes` while it lives; the signal of a write past it is ignored, so
// that the write fails instead.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_handler)(int) = nullptr;
};

TEST(TableTextFile, AFailedWriteKeepsTheOldFileAndShowsTheMappingsError) {
    testing::RegisteredFakeHost app;
    testing::TempFolder folder;
    const std::filesystem::path file = folder.path() / "table.txt";
    WriteAll(file, "the table saved before\r\n");
    {
        const FileSizeLimit limit(16);
        EXPECT_FALSE(SaveTableTextFile(file.string(), std::string(4096, '7')));
    }
    EXPECT_EQ(ReadAll(file), "the table saved before\r\n");
    EXPECT_EQ(EntriesIn(folder.path()), 1u) << "the new file beside it is gone";
    EXPECT_EQ(app.host.boxes().size(), 1u) << "reported once";
}

TEST(TableTextFile, AFolderThatDoesNotExistIsReported) {
    testing::RegisteredFakeHost app;
    testing::TempFolder folder;
    EXPECT_FALSE(SaveTableTextFile((folder.path() / "missing" / "table.txt").string(), "x\r\n"));
    EXPECT_EQ(app.host.boxes().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "missing"));
}

} // namespace
} // namespace ostra
