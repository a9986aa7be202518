// Whole-file mappings: the mapping-name rule, temporary image memory in the private mapping
// folder shared by name, full disks, and files at a path.
#include <data-server/recording/temp_file_mapping.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/recording/temp_file_placement.h>

#include <platform/mapping/named_mapping.h>
#include <platform/mapping/tests/private_runtime_folder.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include <sys/stat.h>

namespace ostra {
namespace {

// Exercises the naming rule on its own, then CTempFileMapping through its whole life: open, use
// under a shared name, reopen and close. The fixture supplies a private folder for the temporary
// files, and the tests replace the free-space probe and register a fake host that collects error
// boxes, so disk shortage and messages can be checked without a full disk or a real window. Cases
// within a test build on each other, since the same object or file is reopened with other
// arguments.
TEST(MappingNameOfPath, BackslashesBecomeSlashesAndNothingElseChanges) {
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\A\\B.TMP", "C:/A/B.TMP"},
        {"kyr1A.TMP", "kyr1A.TMP"},
        {"/run/user/1/kyr1.TMP", "/run/user/1/kyr1.TMP"},
        {"\\\\server\\x", "//server/x"},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(MappingNameOfPath(path), name) << path;
}

class TempFileMappingTest : public platform::testing::PrivateRuntimeFolderTest {
protected:
    // The probe is set outside the fixture object, so it's reset here, which also runs when an
    // ASSERT ends a test early. Otherwise the fake free space would leak into the next test.
    void TearDown() override {
        SetFreeSpaceProbeForTesting({});
        PrivateRuntimeFolderTest::TearDown();
    }
};

TEST_F(TempFileMappingTest, TemporaryMemoryLivesPrivatelyUnderItsNameUntilClosed) {
    CTempFileMapping mapping;
    std::byte* data = mapping.Open(nullptr, true, true, true, true, 0, 10000, false);
    ASSERT_NE(data, nullptr);
    std::string name;
    ASSERT_TRUE(mapping.GetMappingName(name));
    // rfind with start position 0 matches at the beginning or not at all, so this is a prefix
    // test.
    EXPECT_EQ(name.rfind(mappingFolder().string() + "/kyr", 0), 0u) << name;
    EXPECT_EQ(name.substr(name.size() - 4), ".TMP");
    struct stat info {};
    ASSERT_EQ(::stat(mapping.GetFilePath().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // st_blocks counts units of 512 bytes. A sparse file would have the right length but too few
    // blocks, and a later write to the memory could then fault on a full disk.
    EXPECT_GE(static_cast<std::uint64_t>(info.st_blocks) * 512, 10000u)
        << "every block is reserved at creation";

    std::memcpy(data + 9990, "0123456789", 10);
    // Bytes 9990 to 9999 are the last ten of 10000, so a length of 10 just fits and 11 crosses the
    // end.
    EXPECT_TRUE(mapping.Contains(data + 9990, 10));
    EXPECT_FALSE(mapping.Contains(data + 9990, 11));
    // Opening by name gives a second view of the same memory, which is how another process would
    // reach it.
    auto other = platform::NamedMapping::open(name);
    ASSERT_TRUE(other.ok()) << other.error().message;
    char read[10];
    ASSERT_TRUE((*other)->read(9990, std::as_writable_bytes(std::span(read))).ok());
    EXPECT_EQ(std::string(read, 10), "0123456789");

    // A second mapping open at the same time needs its own name, and must survive the deletion of
    // the first.
    CTempFileMapping second;
    ASSERT_NE(second.Open(nullptr, true, true, true, true, 0, 10, false), nullptr);
    std::string secondName;
    ASSERT_TRUE(second.GetMappingName(secondName));
    EXPECT_NE(secondName, name);

    mapping.CloseAndDelete();
    EXPECT_FALSE(mapping.IsOpen());
    EXPECT_FALSE(mapping.GetMappingName(name));
    EXPECT_FALSE(platform::NamedMapping::open(name).ok()) << "the name goes with the memory";
    EXPECT_TRUE(platform::NamedMapping::open(secondName).ok());
}

TEST_F(TempFileMappingTest, AFullDiskIsAnErrorAtCreationNotAFaultLater) {
    testing::RegisteredFakeHost app;
    CTempFileMapping mapping;
    SetFreeSpaceProbeForTesting([](const std::filesystem::path&) { return std::uint64_t{10000}; });
    EXPECT_EQ(mapping.Open(nullptr, true, true, true, true, 0, 10000, false), nullptr)
        << "free space equal to the size is not enough";
    // The free space must exceed the size: 10000 free refuses 10000 and accepts 9999.
    EXPECT_NE(mapping.Open(nullptr, true, true, true, true, 0, 9999, false), nullptr);
    // The last argument silences the error box, so of the two refusals so far just the first one
    // leaves a box.
    EXPECT_EQ(mapping.Open(nullptr, true, true, true, true, 0, 20000, true), nullptr);
    const auto boxes = app.host.boxes();
    ASSERT_EQ(boxes.size(), 1u) << "the quiet call shows nothing";
    EXPECT_EQ(boxes[0].text.rfind("No drive found with enough free disk space.", 0), 0u);

    // A file system that cannot reserve the blocks refuses at creation too.
    SetFreeSpaceProbeForTesting({});
    EXPECT_EQ(mapping.Open(nullptr, true, true, true, true, 0, std::uint64_t{1} << 62, true),
              nullptr);
}

TEST_F(TempFileMappingTest, FilesAtAPathMapTheAskedRange) {
    const auto path = (m_root / "image.bin").string();
    { std::ofstream(path, std::ios::binary) << std::string(100, 'x'); }
    // The stream's own block has closed the file by now, so its 100 bytes are written before the
    // mapping opens it.
    CTempFileMapping mapping;
    // Beyond the end of the file: the writer's file grows to offset + size.
    std::byte* data = mapping.Open(path.c_str(), true, true, false, false, 5000, 20, false);
    ASSERT_NE(data, nullptr);
    // The length covers the mapped range alone, 20 bytes, while the file grows to 5000 + 20 =
    // 5020.
    EXPECT_EQ(mapping.GetDataLength(), 20u);
    std::memcpy(data, "tail", 4);
    mapping.Close();
    EXPECT_EQ(std::filesystem::file_size(path), 5020u);

    // A larger size than the file maps that size; a smaller one maps the rest after the offset.
    ASSERT_NE(mapping.Open(path.c_str(), true, true, false, false, 0, 6000, false), nullptr);
    EXPECT_EQ(mapping.GetDataLength(), 6000u);
    // The file is 6000 bytes since the previous open, so from offset 10 the mapping holds 6000 -
    // 10 = 5990 bytes, although 5 were asked for. The text written at file offset 5000 is then
    // found at 5000 - 10 = 4990.
    ASSERT_NE(mapping.Open(path.c_str(), true, false, false, false, 10, 5, false), nullptr);
    EXPECT_EQ(mapping.GetDataLength(), 5990u);
    EXPECT_EQ(std::memcmp(mapping.GetData() + 4990, "tail", 4), 0);
    std::string name;
    ASSERT_TRUE(mapping.GetMappingName(name));
    EXPECT_EQ(name, path);

    // A reader is never handed pages past the end of the file.
    testing::RegisteredFakeHost app;
    // Read-only opening can't grow the file, so 7000 bytes of a 6000-byte file are refused.
    EXPECT_EQ(mapping.Open(path.c_str(), true, false, false, false, 0, 7000, false), nullptr);
    EXPECT_EQ(mapping.Open((m_root / "missing").c_str(), true, false, false, false, 0, 0, false),
              nullptr);
    // Both refusals were loud, one box each; the second belongs to the missing file.
    ASSERT_EQ(app.host.boxes().size(), 2u);
    EXPECT_NE(app.host.boxes()[1].text.find("Can not open file."), std::string::npos);
}

} // namespace
} // namespace ostra
