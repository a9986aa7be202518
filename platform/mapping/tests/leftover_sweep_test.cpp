// Tests of owner records and of the sweep that removes mappings left behind by ended
// processes.
#include <platform/mapping/mapping_files_p.h>
#include <platform/mapping/mapping_name.h>
#include <platform/mapping/named_mapping.h>
#include <platform/mapping/owner_record_p.h>

#include "private_runtime_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <optional>

namespace platform {
namespace {

using internal::OwnerRecord;
using LeftoverSweepTest = testing::PrivateRuntimeFolderTest;

void writeText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

// A child that has ended and been reaped: its id names no process.
pid_t endedProcessId() {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::_exit(0);
    }
    ::waitpid(pid, nullptr, 0);
    return pid;
}

TEST(OwnerRecordTest, OnlyWellFormedRecordsParse) {
    struct Case {
        const char* text;
        std::optional<OwnerRecord> expected;
    };
    const Case cases[] = {
        {"12 34\n", OwnerRecord{12, 34}},  {"12 0\n", OwnerRecord{12, 0}},
        {"12 34", std::nullopt},           {"12\n", std::nullopt},
        {"-1 34\n", std::nullopt},         {"0 34\n", std::nullopt},
        {"12 34\ntrailing", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(internal::parseOwnerRecord(c.text), c.expected);
    }
    const OwnerRecord self = internal::currentProcessRecord();
    EXPECT_EQ(internal::parseOwnerRecord(internal::formatOwnerRecord(self)), self);
}

TEST(OwnerRecordTest, OnlyTheRunningProcessWithTheRecordedStartTimeIsAlive) {
    const OwnerRecord self = internal::currentProcessRecord();
    ASSERT_NE(self.startTime, 0u);
    EXPECT_TRUE(internal::ownerIsAlive(self));
    // Another process that was later given the same id.
    EXPECT_FALSE(internal::ownerIsAlive(OwnerRecord{self.pid, self.startTime + 1}));
    EXPECT_FALSE(internal::ownerIsAlive(OwnerRecord{endedProcessId(), 0}));

    // A child that has exited but is not yet reaped has ended as well.
    const pid_t zombie = ::fork();
    if (zombie == 0) {
        ::_exit(0);
    }
    siginfo_t info{};
    ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(zombie), &info, WEXITED | WNOWAIT), 0);
    EXPECT_FALSE(internal::ownerIsAlive(OwnerRecord{zombie, 0}));
    ::waitpid(zombie, nullptr, 0);
}

TEST_F(LeftoverSweepTest, SweepRemovesLeftoversOfEndedProcessesAndKeepsLiveOnes) {
    // A leftover of a process that ended without closing.
    ASSERT_EQ(runInChild([] {
                  auto mapping = NamedMapping::create("C:\\Temp\\dead.tmp", 4096);
                  return mapping ? (mapping->release(), 0) : 10;
              }),
              0);
    // A mapping of a process that still runs, held open until it is told to end.
    int go[2];
    int ready[2];
    ASSERT_EQ(::pipe(go), 0);
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t busy = ::fork();
    if (busy == 0) {
        // Its own copy of the write end would keep it from ever seeing the end of the pipe.
        ::close(go[1]);
        auto mapping = NamedMapping::create("C:\\Temp\\busy.tmp", 4096);
        char c = mapping ? 'y' : 'n';
        (void)!::write(ready[1], &c, 1);
        (void)!::read(go[0], &c, 1);
        ::_exit(0);
    }
    char answer = 0;
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    ASSERT_EQ(answer, 'y');
    auto live = NamedMapping::create("C:\\Temp\\live.tmp", 4096);
    ASSERT_TRUE(live.ok()) << live.error().message;

    // Files that only a crash leaves: a name whose owner id was reused by a later process, a
    // data file without owner file and an owner record never linked in.
    const auto folder = mappingFolder();
    const OwnerRecord self = internal::currentProcessRecord();
    const auto reused = internal::mappingFiles(folder, *mappingFileStem("reused.tmp"));
    writeText(reused.map, "x");
    writeText(reused.owner, internal::formatOwnerRecord({self.pid, self.startTime + 1}));
    const auto orphan = internal::mappingFiles(folder, *mappingFileStem("orphan.tmp"));
    writeText(orphan.map, "x");
    const auto pending = folder / (std::to_string(endedProcessId()) + "-0.pending");
    writeText(pending, "1 1\n");

    NamedMapping::sweepLeftovers();

    EXPECT_FALSE(NamedMapping::open("C:\\Temp\\dead.tmp").ok());
    const auto dead = internal::mappingFiles(folder, *mappingFileStem("C:\\Temp\\dead.tmp"));
    EXPECT_FALSE(pathExists(dead.map));
    EXPECT_FALSE(pathExists(dead.owner));
    EXPECT_FALSE(pathExists(reused.map));
    EXPECT_FALSE(pathExists(reused.owner));
    EXPECT_FALSE(pathExists(orphan.map));
    EXPECT_FALSE(pathExists(pending));

    EXPECT_TRUE(pathExists((*live)->backingFile()));
    EXPECT_TRUE(NamedMapping::open("C:\\Temp\\live.tmp").ok());
    EXPECT_TRUE(NamedMapping::open("C:\\Temp\\busy.tmp").ok());

    ::close(go[0]);
    ::close(go[1]);
    ::close(ready[0]);
    ::close(ready[1]);
    ::waitpid(busy, nullptr, 0);
    EXPECT_EQ(internal::sweepFolder(folder), 2u); // busy's data and owner files
}

} // namespace
} // namespace platform
