// Tests of creating, opening, viewing and closing named mappings, within one process and
// across processes.
#include <platform/mapping/named_mapping.h>

#include "private_runtime_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {
namespace {

using NamedMappingTest = testing::PrivateRuntimeFolderTest;

// Byte i is (i * 31 + seed) mod 256, so seed 7 gives 7, 38, 69 and so on. As 31 is odd, the values
// repeat only after 256 bytes: data that lands a few bytes off, or comes from a call with another
// seed, does not compare equal.
std::vector<std::byte> pattern(std::size_t size, unsigned seed) {
    std::vector<std::byte> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::byte>((i * 31 + seed) & 0xFF);
    }
    return bytes;
}

// Reads through the file and not through a view, so a match with bytes stored through a view shows
// that both reach the same pages. A failed read is recorded without ending the test, as ASSERT
// macros need a void function; the caller then compares what the buffer holds.
std::vector<std::byte> readBack(const NamedMapping& mapping, std::uint64_t offset,
                                std::size_t size) {
    std::vector<std::byte> bytes(size);
    EXPECT_TRUE(mapping.read(offset, bytes).ok());
    return bytes;
}

TEST_F(NamedMappingTest, OwnerAndOpenerShareTheBytesUnderBothSpellingsOfTheName) {
    auto owner = NamedMapping::create("C:\\Temp\\~KYR0001.tmp", 8192);
    ASSERT_TRUE(owner.ok()) << owner.error().message;
    auto opener = NamedMapping::open("/Temp/~KYR0001.tmp");
    ASSERT_TRUE(opener.ok()) << opener.error().message;
    EXPECT_EQ((*opener)->size(), 8192u);
    EXPECT_TRUE((*owner)->isOwner());
    EXPECT_FALSE((*opener)->isOwner());

    auto view = (*opener)->wholeView();
    ASSERT_TRUE(view.ok()) << view.error().message;
    ASSERT_EQ(view->bytes().size(), 8192u);
    // Goes in through the opener's view and comes out through the owner's file descriptor, with no
    // flush between: a shared mapping and the file use the same pages.
    const auto line = pattern(1000, 7);
    std::memcpy(view->data() + 5000, line.data(), line.size());
    EXPECT_EQ(readBack(**owner, 5000, line.size()), line);

    // The opposite direction: written through the file, seen in a view made earlier. The range
    // 8128 to 8191 ends exactly on the last byte, which must still be accepted.
    const auto other = pattern(64, 99);
    ASSERT_TRUE((*owner)->write(8192 - 64, other).ok());
    EXPECT_EQ(std::memcmp(view->data() + 8192 - 64, other.data(), other.size()), 0);
}

TEST_F(NamedMappingTest, BackingFileIsPrivateAndHasItsBlocksReserved) {
    auto mapping = NamedMapping::create("C:\\Temp\\~KYR0002.tmp", 1 << 20);
    ASSERT_TRUE(mapping.ok()) << mapping.error().message;
    struct stat folder {};
    struct stat file {};
    ASSERT_EQ(::stat(mappingFolder().c_str(), &folder), 0);
    ASSERT_EQ(::stat((*mapping)->backingFile().c_str(), &file), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    EXPECT_EQ(file.st_mode & 0777, 0600u);
    EXPECT_EQ(file.st_size, 1 << 20);
    // st_blocks counts units of 512 bytes, so 1 MiB needs at least 2048 of them. A sparse file
    // would pass the st_size check above but fail here.
    EXPECT_GE(static_cast<std::uint64_t>(file.st_blocks) * 512, 1u << 20);
}

TEST_F(NamedMappingTest, MappingWrittenByAChildProcessIsReadByTheParent) {
    auto owner = NamedMapping::create("C:\\Temp\\~KYR0003.tmp", 3 * 4096 + 100);
    ASSERT_TRUE(owner.ok()) << owner.error().message;
    const auto line = pattern(3000, 3);

    // The child reports by its return value, because a failed expectation there would not reach
    // the parent's test result: 10 means that the open failed, 11 that the view, its write or its
    // flush did.
    const int status = runInChild([&line] {
        auto mapping = NamedMapping::open("C:\\Temp\\~KYR0003.tmp");
        if (!mapping) {
            return 10;
        }
        // A window at an unaligned offset, as a writer of scan lines uses it.
        auto window = (*mapping)->view(4097, line.size());
        if (!window || !window->write(0, line).ok() || !window->flush().ok()) {
            return 11;
        }
        return 0;
    });
    ASSERT_EQ(status, 0);
    EXPECT_EQ(readBack(**owner, 4097, line.size()), line);
    // The window covers bytes 4097 to 7096. mmap itself takes only page-aligned file offsets, so a
    // view that forgot to add the remainder would begin at 4096; this byte must still hold the
    // zero of a new file.
    EXPECT_EQ(readBack(**owner, 4096, 1), std::vector<std::byte>(1));
}

TEST_F(NamedMappingTest, WindowsAtUnalignedOffsetsBeyondFourGiBReachTheRightBytes) {
    // The size is 5368721465 bytes, above what 32 bits can hold and no multiple of the page size.
    // An offset cut to 32 bits anywhere on the way would turn 4 GiB + 1 into 1.
    constexpr std::uint64_t kFourGiB = std::uint64_t{1} << 32;
    constexpr std::uint64_t kSize = kFourGiB + (std::uint64_t{1} << 30) + 12345;
    struct statvfs space {};
    ASSERT_EQ(::statvfs(m_root.c_str(), &space), 0);
    // Reserving the size must leave room for everyone else on the machine.
    if (static_cast<std::uint64_t>(space.f_bavail) * space.f_frsize < 4 * kSize) {
        GTEST_SKIP() << "not enough free space for a " << kSize << "-byte mapping";
    }
    auto owner = NamedMapping::create("C:\\Temp\\~KYRBIG.tmp", kSize);
    // These codes mean that the file system lacks the room, does not take files this large or
    // cannot reserve blocks. That is a limit of the machine, so the test is skipped; another error
    // still fails at the next assertion.
    if (!owner && (owner.error().code == ENOSPC || owner.error().code == EFBIG ||
                   owner.error().code == EOPNOTSUPP)) {
        GTEST_SKIP() << owner.error().message;
    }
    ASSERT_TRUE(owner.ok()) << owner.error().message;
    auto opener = NamedMapping::open("C:\\Temp\\~KYRBIG.tmp");
    ASSERT_TRUE(opener.ok()) << opener.error().message;

    struct Window {
        std::uint64_t offset;
        std::size_t length;
    };
    const Window windows[] = {{kFourGiB + 1, 100},
                              {kFourGiB + 65535, 70000},
                              {kFourGiB - 3, 10}, // straddles the 4 GiB line
                              {kSize - 17, 17}};  // ends on the last byte
    unsigned seed = 1;
    for (const auto& w : windows) {
        SCOPED_TRACE(w.offset);
        auto view = (*opener)->view(w.offset, w.length);
        ASSERT_TRUE(view.ok()) << view.error().message;
        EXPECT_EQ(view->offset(), w.offset);
        EXPECT_EQ(view->bytes().size(), w.length);
        // The windows get seeds 2, 3, 4 and 5 in turn. The third overwrites the first six bytes of
        // the first, so each is read back before the next one is written.
        const auto bytes = pattern(w.length, ++seed);
        ASSERT_TRUE(view->write(0, bytes).ok());
        EXPECT_EQ(readBack(**owner, w.offset, w.length), bytes);
        // One byte further on, the same length ends one byte past the view.
        EXPECT_FALSE(view->write(1, bytes).ok());
    }
    // The window across the 4 GiB line, seen through a view of the owner's object, and the
    // tail of the first window that it did not overwrite.
    auto wide = (*owner)->view(kFourGiB - 3, 104);
    ASSERT_TRUE(wide.ok()) << wide.error().message;
    // Seed 4 belongs to the third window, whose 10 bytes run from 4 GiB - 3 to 4 GiB + 6. The
    // remaining 94 begin at 4 GiB + 7, which is index 6 of the first window (seed 2, from 4 GiB +
    // 1). Changing the order or number of the windows changes these seeds.
    EXPECT_EQ(std::memcmp(wide->data(), pattern(10, 4).data(), 10), 0);
    EXPECT_EQ(std::memcmp(wide->data() + 10, pattern(100, 2).data() + 6, 94), 0);
}

TEST_F(NamedMappingTest, AccessPastTheEndIsRefusedWithTheRangeInTheMessage) {
    auto mapping = NamedMapping::create("C:\\Temp\\~KYR0004.tmp", 4096);
    ASSERT_TRUE(mapping.ok()) << mapping.error().message;
    auto& m = **mapping;
    std::vector<std::byte> sixteen(16);
    std::vector<std::byte> two(2);

    // 4090 + 16 = 4106, ten bytes too far. The write is refused as a whole, not shortened to the
    // six bytes that would fit.
    const Status past = m.write(4090, sixteen);
    ASSERT_FALSE(past.ok());
    EXPECT_EQ(past.message(), "write of 16 bytes at offset 4090 passes the end of the "
                              "4096-byte mapping");
    EXPECT_FALSE(m.write(std::numeric_limits<std::uint64_t>::max(), two).ok()); // wraps round
    EXPECT_FALSE(m.read(4096, std::span<std::byte>(two).first(1)).ok());
    EXPECT_TRUE(m.write(4080, sixteen).ok());
    // A write through a descriptor past the end would make the file grow, so the unchanged size
    // shows that the refused ones never reached it.
    EXPECT_EQ(std::filesystem::file_size(m.backingFile()), 4096u);

    // 4000 + 97 is one past the end, while 96 bytes from there fit exactly, as the view below
    // shows. An empty view is refused too, and the last range would wrap round to 9 if offset and
    // length were simply added.
    EXPECT_FALSE(m.view(4000, 97).ok());
    EXPECT_FALSE(m.view(0, 0).ok());
    EXPECT_FALSE(m.view(std::numeric_limits<std::uint64_t>::max() - 10, 20).ok());

    auto view = m.view(4000, 96);
    ASSERT_TRUE(view.ok()) << view.error().message;
    // Offsets of a view count from its own start and are checked against its own length: 90 + 16
    // passes 96, whereas 80 + 16 just fits.
    const Status viewPast = view->write(90, sixteen);
    ASSERT_FALSE(viewPast.ok());
    EXPECT_EQ(viewPast.message(), "write of 16 bytes at offset 90 passes the end of the "
                                  "96-byte view");
    EXPECT_FALSE(view->read(96, std::span<std::byte>(two).first(1)).ok());
    EXPECT_TRUE(view->write(80, sixteen).ok());
}

TEST_F(NamedMappingTest, WriteIntoAFileCutBySomeoneElseIsRefusedRatherThanFaulting) {
    auto mapping = NamedMapping::create("C:\\Temp\\~KYR0005.tmp", 3 * 4096);
    ASSERT_TRUE(mapping.ok()) << mapping.error().message;
    ASSERT_EQ(::truncate((*mapping)->backingFile().c_str(), 100), 0);

    // Bytes 200 to 207 lie within the 12288 bytes the mapping was created with, but past the 100
    // left. Only a check against the file's present size can refuse them; touching a mapped page
    // wholly past the end of a file raises SIGBUS.
    const Status write = (*mapping)->write(200, pattern(8, 1));
    ASSERT_FALSE(write.ok());
    EXPECT_NE(write.message().find("cut to 100 bytes"), std::string::npos) << write.message();
    EXPECT_EQ(std::filesystem::file_size((*mapping)->backingFile()), 100u);
    EXPECT_FALSE((*mapping)->view(0, 4096).ok());
    // What is left of the file stays usable up to its last byte.
    EXPECT_TRUE((*mapping)->write(0, pattern(100, 1)).ok());
}

TEST_F(NamedMappingTest, ClosingTheOwnerRemovesTheNameButOpenersKeepTheirPages) {
    auto owner = NamedMapping::create("C:\\Temp\\~KYR0006.tmp", 4096);
    ASSERT_TRUE(owner.ok()) << owner.error().message;
    // A copy of the path, since the mapping that holds the original is destroyed below.
    const auto file = (*owner)->backingFile();
    auto opener = NamedMapping::open("C:\\Temp\\~KYR0006.tmp");
    ASSERT_TRUE(opener.ok()) << opener.error().message;
    auto view = (*opener)->view(10, 50);
    ASSERT_TRUE(view.ok()) << view.error().message;
    const auto bytes = pattern(50, 5);
    ASSERT_TRUE((*owner)->write(10, bytes).ok());

    // The arrow on the Expected reaches the unique_ptr, so this destroys the owner's NamedMapping;
    // a call on the mapping itself is written (*owner)->.
    owner->reset();

    EXPECT_FALSE(pathExists(file));
    // Empty means that the owner's side file has gone along with the data file.
    EXPECT_TRUE(std::filesystem::is_empty(mappingFolder()));
    EXPECT_EQ(std::memcmp(view->data(), bytes.data(), bytes.size()), 0);
    EXPECT_TRUE(view->write(0, bytes).ok());
    EXPECT_EQ(readBack(**opener, 10, 50), bytes);
    auto again = NamedMapping::open("C:\\Temp\\~KYR0006.tmp");
    ASSERT_FALSE(again.ok());
    EXPECT_EQ(again.error().code, ENOENT);

    // A view does not depend on the object that made it: mapped pages stay until they are
    // unmapped, even when the descriptor is closed and the file has no name.
    opener->reset();
    EXPECT_EQ(std::memcmp(view->data(), bytes.data(), bytes.size()), 0);
}

TEST_F(NamedMappingTest, OpeningAnUnknownNameFailsNamingIt) {
    auto mapping = NamedMapping::open("C:\\Temp\\~KYR9999.tmp");
    ASSERT_FALSE(mapping.ok());
    EXPECT_EQ(mapping.error().code, ENOENT);
    // The message carries the caller's spelling, not the normalised "/Temp/~KYR9999.tmp".
    EXPECT_NE(mapping.error().message.find("C:\\Temp\\~KYR9999.tmp"), std::string::npos);
}

TEST_F(NamedMappingTest, NameWithParentStepsStaysInsideTheMappingFolder) {
    auto mapping = NamedMapping::create("..\\..\\..\\escape.tmp", 4096);
    ASSERT_TRUE(mapping.ok()) << mapping.error().message;
    EXPECT_EQ((*mapping)->backingFile().parent_path(), mappingFolder());
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_root)) {
        SCOPED_TRACE(entry.path().string());
        if (entry.is_regular_file()) {
            EXPECT_EQ(entry.path().parent_path(), mappingFolder());
        }
    }
    // Parent steps are kept as part of the name and not resolved, so the slash spelling finds the
    // mapping while the bare file name is a different one.
    EXPECT_TRUE(NamedMapping::open("../../../escape.tmp").ok());
    EXPECT_FALSE(NamedMapping::open("escape.tmp").ok());
}

TEST_F(NamedMappingTest, ImpossibleSizesFailCleanlyAndLeaveNoFile) {
    // 2^64 - 1 does not fit a signed 64-bit file offset, whereas 2^62 does and has to be turned
    // down for its sheer size.
    const std::uint64_t sizes[] = {0, std::numeric_limits<std::uint64_t>::max(),
                                   std::uint64_t{1} << 62};
    for (const auto size : sizes) {
        SCOPED_TRACE(size);
        auto mapping = NamedMapping::create("C:\\Temp\\~KYRHUGE.tmp", size);
        ASSERT_FALSE(mapping.ok());
        EXPECT_NE(mapping.error().message.find("~KYRHUGE.tmp"), std::string::npos);
        std::error_code ec;
        // The folder may not exist yet if the size was refused before it was needed. It is tested
        // first because is_empty() throws on a missing path.
        EXPECT_TRUE(!std::filesystem::exists(mappingFolder(), ec) ||
                    std::filesystem::is_empty(mappingFolder()));
    }
    EXPECT_TRUE(NamedMapping::create("C:\\Temp\\~KYRHUGE.tmp", 4096).ok());
}

TEST_F(NamedMappingTest, ALiveNameCannotBeCreatedTwice) {
    auto first = NamedMapping::create("C:\\Temp\\~KYR0007.tmp", 4096);
    ASSERT_TRUE(first.ok()) << first.error().message;
    // The other spelling normalises to the same name, so it has to collide as well.
    auto second = NamedMapping::create("/Temp/~KYR0007.tmp", 8192);
    ASSERT_FALSE(second.ok());
    EXPECT_EQ(second.error().code, EEXIST);
    // The refused attempt must not have taken the first one's file away.
    EXPECT_TRUE(pathExists((*first)->backingFile()));
    EXPECT_TRUE(NamedMapping::open("C:\\Temp\\~KYR0007.tmp").ok());
}

TEST_F(NamedMappingTest, LeftoverOfAnEndedProcessCannotBeOpenedButItsNameCanBeReused) {
    const int status = runInChild([] {
        auto mapping = NamedMapping::create("C:\\Temp\\~KYR0008.tmp", 4096);
        if (!mapping) {
            return 10;
        }
        // Ends without closing, as a crashed data server would.
        (void)mapping->release();
        return 0;
    });
    ASSERT_EQ(status, 0);
    // Makes sure that there is a leftover; without one, the failing open below would prove
    // nothing.
    ASSERT_FALSE(std::filesystem::is_empty(mappingFolder()));

    auto opened = NamedMapping::open("C:\\Temp\\~KYR0008.tmp");
    ASSERT_FALSE(opened.ok());
    EXPECT_EQ(opened.error().code, ENOENT);

    auto created = NamedMapping::create("C:\\Temp\\~KYR0008.tmp", 8192);
    ASSERT_TRUE(created.ok()) << created.error().message;
    // The new size, not the leftover's 4096 bytes.
    EXPECT_EQ((*created)->size(), 8192u);
    EXPECT_TRUE(NamedMapping::open("C:\\Temp\\~KYR0008.tmp").ok());
}

} // namespace
} // namespace platform

namespace platform {
namespace {

TEST_F(NamedMappingTest, ProcessesRacingToReuseALeftoverNameEndWithExactlyOneOwner) {
    // Leaves a leftover behind for the racers to replace: the comma expression releases the
    // mapping, so its destructor does not run, and then yields 0.
    ASSERT_EQ(runInChild([] {
                  auto mapping = NamedMapping::create("C:\\Temp\\~KYRRACE.tmp", 4096);
                  return mapping ? (mapping->release(), 0) : 10;
              }),
              0);
    int start[2];
    int results[2];
    int finish[2];
    ASSERT_EQ(::pipe(start), 0);
    ASSERT_EQ(::pipe(results), 0);
    ASSERT_EQ(::pipe(finish), 0);
    constexpr int kRacers = 8;
    std::vector<pid_t> racers;
    for (int i = 0; i < kRacers; ++i) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            // Each waits for the end of the start pipe, so that all of them create at once,
            // and keeps its mapping until the end of the finish pipe.
            ::close(start[1]);
            ::close(finish[1]);
            char c;
            (void)!::read(start[0], &c, 1);
            auto mapping = NamedMapping::create("C:\\Temp\\~KYRRACE.tmp", 4096);
            c = mapping ? 'y' : 'n';
            (void)!::write(results[1], &c, 1);
            (void)!::read(finish[0], &c, 1);
            // _exit() runs no destructors, so the winner has to close its mapping explicitly or
            // its files would stay in the folder.
            if (mapping) {
                mapping->reset();
            }
            ::_exit(0);
        }
        racers.push_back(pid);
    }
    ::close(start[1]);
    // All eight answers are collected before the finish pipe is closed. The winner thus still
    // holds the name while the others try; had it closed early, a later racer could rightly have
    // become owner too, and the count would say nothing.
    int owners = 0;
    for (int i = 0; i < kRacers; ++i) {
        char c = 0;
        ASSERT_EQ(::read(results[0], &c, 1), 1);
        owners += c == 'y' ? 1 : 0;
    }
    EXPECT_EQ(owners, 1);
    EXPECT_TRUE(NamedMapping::open("C:\\Temp\\~KYRRACE.tmp").ok());
    ::close(finish[1]);
    for (const pid_t pid : racers) {
        ::waitpid(pid, nullptr, 0);
    }
    // The write ends of start and finish are already closed. Closing them twice could hit a
    // descriptor that has since been given the same number.
    for (const int fd : {start[0], results[0], results[1], finish[0]}) {
        ::close(fd);
    }
    // Checked only after every racer has been waited for. It covers the losers too: their refused
    // attempts may leave no file of any kind.
    EXPECT_TRUE(std::filesystem::is_empty(mappingFolder()));
}

} // namespace
} // namespace platform
