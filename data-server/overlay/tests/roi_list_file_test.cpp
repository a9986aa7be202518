// Region list files: their layout, hostile files, safe rewriting, error reports and the folder
// listing.
#include <data-server/overlay/roi_list_file.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/tests/scoped_env.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/overlay/vector_overlay_model.h>

#include <hardware-control/interface/little_endian.h>
#include <platform/base/paths.h>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>

namespace ostra {
namespace {

using Bytes = std::vector<std::byte>;
// The other offsets count from it: a zero byte at 38, the name length at 39 to 42, the name from
// 43, then another zero and the block.
constexpr std::size_t kH = 38; // length of the header text

Bytes fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration. A file that cannot be opened gives an empty result.
    std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Bytes(reinterpret_cast<const std::byte*>(s.data()),
                 reinterpret_cast<const std::byte*>(s.data()) + s.size());
}

void writeBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Overwrites four bytes in place and does not grow the buffer, so `at` + 4 must not pass its end.
void putU32(Bytes& b, std::size_t at, std::uint32_t v) {
    mavik::wire::storeLittleEndian(b.data() + at, v);
}

// The block of a model with `lines` lines.
Bytes blockOf(std::int32_t lines) {
    // Each line is an element of its own, so a larger count gives a larger block. At least one is
    // needed: an empty model saves to a null pointer and size -1, from which no byte range can be
    // built.
    CVectorOverlayModel m;
    for (std::int32_t i = 0; i < lines; ++i) {
        const OverlayPoint points[] = {{1, double(i)}, {20, double(i)}};
        EXPECT_TRUE(m.AddElement(OverlayMode::kLine, 2, points));
    }
    std::int64_t size = 0;
    auto block = m.SaveToMemory(size);
    return Bytes(block.get(), block.get() + size);
}

class RoiListFileTest : public ::testing::Test {
protected:
    std::string path(const char* name) const { return testing::pathIn(folder, name); }

    testing::TempFolder folder;
    testing::RegisteredFakeHost app;
};

TEST_F(RoiListFileTest, FileIsHeaderNameAndBlock) {
    const Bytes block = blockOf(2);
    // The name is passed as UTF-8, where it takes 11 bytes. The file holds it in Windows-1252, so
    // the stored length is 10.
    CRoiListFile file(path("a.rls"), "Zellkern \xc3\xa4"); // one non-ASCII character
    ASSERT_TRUE(file.Write(block));

    const Bytes bytes = fileBytes(file.Path());
    const std::string header = "Orvil - KYR710 ROI List , Version 1.00";
    ASSERT_EQ(header.size(), kH);
    ASSERT_EQ(bytes.size(), kH + 1 + 4 + 10 + 1 + block.size());
    EXPECT_EQ(std::memcmp(bytes.data(), header.data(), kH), 0);
    EXPECT_EQ(bytes[kH], std::byte{0});
    EXPECT_EQ(mavik::wire::loadLittleEndian<std::uint32_t>(bytes.data() + kH + 1), 10u);
    EXPECT_EQ(std::memcmp(bytes.data() + kH + 5, "Zellkern \xe4", 10), 0); // Windows-1252
    EXPECT_EQ(bytes[kH + 15], std::byte{0});
    EXPECT_TRUE(std::equal(block.begin(), block.end(), bytes.begin() + kH + 16));

    CRoiListFile read;
    ASSERT_TRUE(read.OpenListFile(file.Path()));
    EXPECT_EQ(read.Name(), "Zellkern \xc3\xa4");
    // Opening fetches the name but not the block; the block comes only with ReloadBlock().
    EXPECT_TRUE(read.Block().empty());
    ASSERT_TRUE(read.ReloadBlock());
    EXPECT_EQ(read.Block(), block);
    EXPECT_TRUE(app.host.boxes().empty());
}

TEST_F(RoiListFileTest, UnnamedListAndTrailingBytesRead) {
    const Bytes block = blockOf(1);
    CRoiListFile file(path("b.rls"), "");
    ASSERT_TRUE(file.Write(block));
    Bytes bytes = fileBytes(file.Path());
    EXPECT_EQ(mavik::wire::loadLittleEndian<std::uint32_t>(bytes.data() + kH + 1), 0u);
    // The block carries its own size, so the reader must stop there and not take everything up to
    // the end of the file.
    bytes.insert(bytes.end(), 50, std::byte{0x5A});
    writeBytes(file.Path(), bytes);

    // An empty stored name is still a name: it has to replace "old".
    CRoiListFile read(file.Path(), "old");
    Bytes got;
    ASSERT_TRUE(read.Read(&got, false));
    EXPECT_EQ(read.Name(), "");
    EXPECT_EQ(got, block);
}

TEST_F(RoiListFileTest, HostileFilesAreNotValid) {
    const Bytes block = blockOf(1);
    CRoiListFile good(path("good.rls"), "abc");
    ASSERT_TRUE(good.Write(block));
    const Bytes valid = fileBytes(good.Path());
    // The length field is at 39. With the three letters of "abc" and the closing zero the block
    // starts at 47, and its size field is 4 bytes into it, at 51.
    const std::size_t nameLength = kH + 1, blockSize = kH + 5 + 3 + 1 + 4;

    struct Case {
        const char* what;
        void (*corrupt)(Bytes&, std::size_t, std::size_t);
    };
    // The first case leaves 42 bytes where header, zero and length need 43. The wrapping values
    // look small once added in 32 bits: 43 + 0xFFFFFFFF gives 42, and 47 + 0xFFFFFFF0 gives 31, so
    // a plain sum would pass a check against the file size.
    const Case cases[] = {
        {"shorter than the header and name length",
         [](Bytes& b, std::size_t, std::size_t) { b.resize(kH + 4); }},
        {"no zero after the header",
         [](Bytes& b, std::size_t, std::size_t) { b[kH] = std::byte{'x'}; }},
        {"name length beyond the file",
         [](Bytes& b, std::size_t n, std::size_t) { putU32(b, n, 1000); }},
        {"name length that wraps 32 bits",
         [](Bytes& b, std::size_t n, std::size_t) { putU32(b, n, 0xFFFFFFFF); }},
        {"file ends after the block's first 8 bytes",
         [](Bytes& b, std::size_t, std::size_t s) { b.resize(s + 4); }},
        {"block size beyond the file",
         [](Bytes& b, std::size_t, std::size_t s) { putU32(b, s, std::uint32_t(b.size())); }},
        {"block size that wraps 32 bits",
         [](Bytes& b, std::size_t, std::size_t s) { putU32(b, s, 0xFFFFFFF0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so that each file has just one defect.
        Bytes bytes = valid;
        c.corrupt(bytes, nameLength, blockSize);
        writeBytes(path("bad.rls"), bytes);
        CRoiListFile file(path("bad.rls"), "kept");
        Bytes got;
        EXPECT_FALSE(file.Read(&got, true));
        EXPECT_EQ(file.Name(), "kept");
    }
    EXPECT_TRUE(app.host.boxes().empty()); // quiet reads report nothing
}

TEST_F(RoiListFileTest, ErrorsNameTheFileUnlessQuiet) {
    Bytes bytes(kH + 2, std::byte{0});
    writeBytes(path("short.rls"), bytes);
    CRoiListFile file(path("short.rls"), "");
    EXPECT_FALSE(file.Read(nullptr, false));
    CRoiListFile missing(path("missing.rls"), "");
    EXPECT_FALSE(missing.Read(nullptr, false));
    CRoiListFile noPath;
    EXPECT_FALSE(noPath.Read(nullptr, false));
    EXPECT_FALSE(noPath.Write(blockOf(1)));

    const auto boxes = app.host.boxes();
    // The boxes come in the order of the four failed calls above; the count must hold before they
    // are indexed.
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0].text, "\"" + path("short.rls") + "\" is not a valid Kyr ROI list file.");
    EXPECT_EQ(boxes[1].text, path("missing.rls") + "\nCan not open file.");
    EXPECT_EQ(boxes[2].text, "Invalid parameters for read ROI list.");
    EXPECT_EQ(boxes[3].text, "Invalid parameters for write ROI list.");
}

TEST_F(RoiListFileTest, ShorterListReplacesTheWholeFile) {
    CRoiListFile file(path("c.rls"), "n");
    ASSERT_TRUE(file.Write(blockOf(5)));
    const Bytes shorter = blockOf(1);
    ASSERT_TRUE(file.Write(shorter));
    // Checked on the raw file because a read would not notice an old tail: bytes after the block
    // are accepted.
    EXPECT_EQ(fileBytes(file.Path()).size(), kH + 1 + 4 + 1 + 1 + shorter.size());
    ASSERT_TRUE(file.ReloadBlock());
    EXPECT_EQ(file.Block(), shorter);
}

// Lets no file grow beyond `bytes` while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        // By default the signal sent for passing the limit ends the process. Ignored, it lets the
        // write fail with an error that the code under test can report.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        // Only the soft limit is lowered. The hard one stays, so the destructor may raise the soft
        // limit again without privileges.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        // Restored after the limit, so that the low limit is never in force together with the
        // default action.
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int);
};

TEST_F(RoiListFileTest, FailedWriteLeavesTheOldListWhole) {
    CRoiListFile file(path("d.rls"), "n");
    ASSERT_TRUE(file.Write(blockOf(1)));
    const Bytes before = fileBytes(file.Path());
    {
        // The limit holds for the whole process, hence the narrow scope. It lies above the old
        // file's size, so writing can begin, and six lines must need more than the 100 bytes on
        // top for it to fail.
        FileSizeLimit limit(before.size() + 100);
        EXPECT_FALSE(file.Write(blockOf(6)));
    }
    EXPECT_EQ(fileBytes(file.Path()), before);
    ASSERT_EQ(app.host.boxes().size(), 1u);
    EXPECT_EQ(app.host.boxes()[0].text, file.Path() + "\nUnable to write to ROI list file.");
}

TEST_F(RoiListFileTest, FolderListsTheUserFolderFirstAndEachNameOnce) {
    const std::string user = path("user"), program = path("program");
    // Set before the first call of userDataFolder() below, so that both ROIS folders lie inside
    // the temporary folder.
    testing::ScopedEnv data("XDG_DATA_HOME", user.c_str());
    testing::ScopedEnv home("KYR_HOME", program.c_str());
    std::filesystem::create_directories(platform::userDataFolder() / "ROIS");
    std::filesystem::create_directories(std::filesystem::path(program) / "ROIS");
    writeBytes((platform::userDataFolder() / "ROIS" / "same.rls").string(), {});
    writeBytes(program + "/ROIS/same.rls", {});
    writeBytes(program + "/ROIS/other.RLS", {});
    writeBytes(program + "/ROIS/notes.txt", {});

    // Of the four files, notes.txt has the wrong ending and the program folder's same.rls is
    // hidden by the user's. The ending matches in capitals too, so other.RLS stays.
    std::vector<std::string> files = ListRoiListFiles();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0], (platform::userDataFolder() / "ROIS" / "same.rls").string());
    EXPECT_EQ(files[1], program + "/ROIS/other.RLS");
}

} // namespace
} // namespace ostra
