// The block copy of one file: content and times of a complete copy, and nothing left behind by
// a stopped copy or one that finds no room.
#include <data-server/files/transfer/file_copy_job.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/tests/temp_folder.h>

#include <platform/base/paths.h>
#include <platform/testing/wait_until.h>

#include <algorithm>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ostra {
namespace {

namespace fs = std::filesystem;

// Runs copy jobs on real files in a temporary folder and checks three things after each: the job's
// result, the names left in the folder and the error texts that reached the fake host. The fixture
// writes a source of computed bytes, starts the job and works off the host's queue until the job
// has finished. Two job subclasses force a stop or a hang by overriding one virtual method each,
// so no test depends on timing a stop. Finish gives up one reference, so a test that reads the job
// afterwards must take its own first.
std::vector<char> Pattern(std::size_t size) {
    std::vector<char> bytes(size);
    // The i / 251 term keeps the bytes from repeating every 256: byte 0 is 0, but byte 256 is
    // (1792 + 1) & 0xFF = 1. A copy with a shifted or repeated stretch is therefore likely to
    // differ.
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 251) & 0xFF);
    return bytes;
}

class StoppedCopyJob : public CFileCopyJob {
public:
    using CFileCopyJob::CFileCopyJob;
    // Ignores the time given and reports a stop at the first check, so the copy ends early however
    // fast the disk is.
    bool WaitForStopRequest(std::int64_t) override { return true; }
};

class FileCopyJobTest : public ::testing::Test {
protected:
    std::string PathOf(const char* name) const { return testing::pathIn(m_folder, name); }
    std::string WriteSource(std::size_t size) {
        const std::string path = PathOf("source.kyr");
        const std::vector<char> bytes = Pattern(size);
        // The stream is a temporary, destroyed at the end of this statement; the file is flushed
        // and closed before the path is returned.
        std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(size));
        return path;
    }
    // Runs the job to its end and shows what it reported; its result.
    int RunToEnd(CFileCopyJob* job) {
        // EXPECT, because the fatal ASSERT macros can only be used in functions that return void.
        EXPECT_TRUE(job->Start());
        return Finish(job);
    }
    int Finish(CFileCopyJob* job) {
        // The queue is worked off while waiting, so that anything the job posts to it is handled
        // in the meantime.
        EXPECT_TRUE(m_app.host.queue.runUntil([&] { return job->IsFinished(); },
                                              platform::testing::kWaitDeadline.count()));
        // A report may be queued just before the job finishes; handling it here makes Messages()
        // complete for the caller.
        m_app.host.queue.processPending();
        // Read before Release, which may destroy the job.
        const int result = job->GetResult();
        job->Release();
        return result;
    }
    std::vector<std::string> FolderNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_folder.path()))
            names.push_back(entry.path().filename().string());
        // A directory is listed in no fixed order; sorted names can be compared with a literal
        // list.
        std::sort(names.begin(), names.end());
        return names;
    }
    std::vector<std::string> Messages() const { return m_app.host.texts(); }

    testing::TempFolder m_folder;
    testing::RegisteredFakeHost m_app;
};

TEST_F(FileCopyJobTest, CopiesEveryBlockAndKeepsTheSourceTimes) {
    // Two full blocks and a short one of 17 bytes, so both the loop over blocks and the remainder
    // are covered.
    const std::size_t size = 2 * CFileCopyJob::kBlockBytes + 17;
    const std::string source = WriteSource(size);
    // Access time first, then modification time, each as seconds and nanoseconds. The two differ
    // so that swapped times would show.
    const struct timespec times[2] = {{1'000'000'000, 250}, {1'200'000'000, 500}};
    ASSERT_EQ(::utimensat(AT_FDCWD, source.c_str(), times, 0), 0);
    const std::string target = PathOf("copy.kyr");

    auto* job = new CFileCopyJob(source, target);
    // Finish releases one reference; this second one keeps the job alive for the GetProgress call.
    job->AddRef();
    EXPECT_EQ(RunToEnd(job), 1);
    EXPECT_NEAR(job->GetProgress(), 1.0, 1e-9);
    job->Release();

    // Times first: reading the copy may change its access time.
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_atim.tv_sec, times[0].tv_sec);
    EXPECT_EQ(info.st_mtim.tv_sec, times[1].tv_sec);
    EXPECT_EQ(info.st_mtim.tv_nsec, times[1].tv_nsec);
    const auto copied = platform::readWholeFile(target);
    ASSERT_TRUE(copied);
    const std::vector<char> expected = Pattern(size);
    EXPECT_EQ(*copied, std::string(expected.begin(), expected.end()));
    // The exact list also shows that no temporary file stays beside the copy.
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"copy.kyr", "source.kyr"}));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(FileCopyJobTest, StoppedCopyLeavesNoDestination) {
    const std::string source = WriteSource(3 * CFileCopyJob::kBlockBytes);
    // The result tells the ends apart: 1 for a complete copy, 0 for a failed one and -1 for a
    // stopped one.
    EXPECT_EQ(RunToEnd(new StoppedCopyJob(source, PathOf("copy.kyr"))), -1);
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"source.kyr"});
    EXPECT_TRUE(Messages().empty());
}

TEST_F(FileCopyJobTest, NoRoomIsReportedBeforeAnyByteAndLeavesNoDestination) {
    const std::string source = WriteSource(CFileCopyJob::kBlockBytes);
    const std::string target = PathOf("copy.kyr");
    // A file size limit below the source's size stands in for a full disk.
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Growing a file past the limit raises SIGXFSZ, which by default ends the process. When it is
    // ignored, the call fails with an error that the job can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit is lowered; the hard limit stays, so the old value can be set again
    // without privileges.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    auto* job = new CFileCopyJob(source, target);
    EXPECT_TRUE(job->Start());
    // The limit holds for the whole process, so the job must have finished before it is lifted,
    // and it is lifted before the test goes on.
    EXPECT_TRUE(platform::testing::WaitUntil([&] { return job->IsFinished(); }));
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    // The job has already finished; this handles its queued report, reads the result and releases
    // it.
    EXPECT_EQ(Finish(job), 0);

    EXPECT_EQ(FolderNames(), std::vector<std::string>{"source.kyr"});
    ASSERT_EQ(Messages().size(), 1u);
    // rfind with position 0 matches only at the start, so this compares the beginning of the
    // message and leaves the rest open.
    EXPECT_EQ(Messages()[0].rfind(target + "\nOut of disk space.", 0), 0u) << Messages()[0];
}

TEST_F(FileCopyJobTest, MissingSourceIsReportedWithBothPaths) {
    const std::string source = PathOf("missing.kyr");
    const std::string target = PathOf("copy.kyr");
    EXPECT_EQ(RunToEnd(new CFileCopyJob(source, target)), 0);
    EXPECT_TRUE(FolderNames().empty());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].rfind(
                  "Can not copy data file from \n\"" + source + "\" to \"" + target + "\".", 0),
              0u)
        << Messages()[0];
}

TEST_F(FileCopyJobTest, SourcesThatAreNoRegularFileAreRefusedAtOnce) {
    const std::string fifo = PathOf("fifo.kyr");
    // Opening a FIFO for reading normally blocks until a writer opens it, so a copy that simply
    // opened its source would hang here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(PathOf("folder.kyr"));
    const std::string target = PathOf("copy.kyr");
    for (const std::string& source : {fifo, PathOf("folder.kyr")}) {
        SCOPED_TRACE(source);
        // The host keeps its texts from one source to the next, so the check below counts from
        // here.
        const std::size_t shown = Messages().size();
        // As a transfer without a window copies: the caller waits for the copy.
        auto copied = std::async(std::launch::async, [&] {
            return CopyFileWithoutDialog(source.c_str(), target.c_str(), "");
        });
        // The 20 seconds only bound a failing run; a refusal ends the wait as soon as it comes.
        const bool ended = copied.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
        if (!ended) {
            // A reader waiting for a writer of the FIFO is let go, so that the test can end.
            const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            // Without a reader the non-blocking open fails with -1, and there is nothing to close.
            if (writer >= 0)
                ::close(writer);
        }
        // A failure leaves the loop and destroys the future, whose destructor waits for the
        // thread. That is why a blocked reader is let go first.
        ASSERT_TRUE(ended) << "the caller still waits";
        EXPECT_FALSE(copied.get());
        m_app.host.queue.processPending();
        ASSERT_EQ(Messages().size(), shown + 1);
        EXPECT_EQ(Messages().back().rfind("Can not copy data file from \n\"" + source, 0), 0u)
            << Messages().back();
        EXPECT_FALSE(fs::exists(target));
    }
}

// A copy that stops moving, as a read from a server that no longer answers does.
class StuckCopyJob : public CFileCopyJob {
public:
    using CFileCopyJob::CFileCopyJob;

protected:
    // Copies nothing and waits until it is stopped, so the end must come from the caller's side.
    std::uint32_t Run() override {
        (void)WaitForStopRequest(-1);
        return 0;
    }
};

TEST_F(FileCopyJobTest, AWaitForACopyThatStopsMovingIsBounded) {
    auto* job = new StuckCopyJob(WriteSource(16), PathOf("copy.kyr"));
    ASSERT_TRUE(job->Start());
    // The job would never end by itself: the wait gives up after its limit, stops the job and
    // returns the result of a failed copy.
    EXPECT_EQ(job->WaitForEnd(100), 0);
    EXPECT_FALSE(job->IsRunning()) << "stopped";
    job->Release();
    m_app.host.queue.processPending();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].rfind("Can not copy data file from", 0), 0u) << Messages()[0];
}

} // namespace
} // namespace ostra
