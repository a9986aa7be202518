// Raw photon files: new files, reuse of our own files, foreign files left alone.
#include <platform/correlator/raw_photon_file.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace platform {
namespace {

namespace fs = std::filesystem;

class RawPhotonFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = fs::temp_directory_path() /
                   ("raw_photon_" +
                    std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    static std::string contents(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void put(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    fs::path m_folder;
};

TEST_F(RawPhotonFileTest, NewFileHoldsTheIdThenTheWords) {
    const fs::path path = m_folder / "run.001";
    RawPhotonFile file;
    ASSERT_TRUE(file.open(path).ok());
    const std::uint16_t words[] = {0x0105, 0xFF00};
    ASSERT_TRUE(file.append(std::as_bytes(std::span(words))).ok());
    file.close();
    EXPECT_EQ(contents(path), std::string(kRawPhotonFileId) + std::string("\x05\x01\x00\xFF", 4));
}

TEST_F(RawPhotonFileTest, OurOwnFileIsTruncatedAndRewritten) {
    const fs::path path = m_folder / "run.001";
    std::string earlier(kRawPhotonFileId);
    earlier.append("old words of an earlier run");
    put(path, earlier);
    RawPhotonFile file;
    ASSERT_TRUE(file.open(path).ok());
    file.close();
    EXPECT_EQ(contents(path), std::string(kRawPhotonFileId));
}

TEST_F(RawPhotonFileTest, ForeignOrShortFilesAreRefusedAndLeftUnchanged) {
    for (const std::string& foreign :
         {std::string("0123456789"), std::string(40, 'x'), std::string()}) {
        SCOPED_TRACE(foreign.size());
        const fs::path path = m_folder / "other.001";
        put(path, foreign);
        RawPhotonFile file;
        const Status status = file.open(path);
        ASSERT_FALSE(status.ok());
        EXPECT_EQ(status.code(), static_cast<int>(RawPhotonFileError::WrongId));
        EXPECT_FALSE(file.isOpen());
        EXPECT_EQ(contents(path), foreign);
    }
}

TEST_F(RawPhotonFileTest, SymbolicLinksAndMissingFoldersCannotBeOpened) {
    const fs::path target = m_folder / "target";
    put(target, std::string(kRawPhotonFileId));
    fs::create_symlink(target, m_folder / "link.001");
    RawPhotonFile file;
    EXPECT_EQ(file.open(m_folder / "link.001").code(),
              static_cast<int>(RawPhotonFileError::CannotOpen));
    EXPECT_EQ(file.open(m_folder / "missing" / "x.001").code(),
              static_cast<int>(RawPhotonFileError::CannotOpen));
    EXPECT_EQ(contents(target), std::string(kRawPhotonFileId));
}

TEST_F(RawPhotonFileTest, AFileHeldByOneRecorderCannotBeOpenedByAnother) {
    const fs::path path = m_folder / "run.001";
    RawPhotonFile first;
    ASSERT_TRUE(first.open(path).ok());
    RawPhotonFile second;
    EXPECT_EQ(second.open(path).code(), static_cast<int>(RawPhotonFileError::CannotOpen));
}

} // namespace
} // namespace platform
