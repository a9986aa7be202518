// kyr710 started as a program without a display, mavik on the offline instrument: a second copy
// ends at once, and the first ends on SIGTERM with code 0, leaving mavik without a document of it
// (mavik ends once its last client is gone).
#include <data-server/core/profile.h>

#include <hardware-control/testing/child_processes.h>
#include <hardware-control/testing/server_process_fixture.h>

#include <platform/base/clock.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

extern char** environ;

namespace kyr710 {
namespace {

using mavik::test_support::exitsWithin;

std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class Kyr710ProgramTest : public mavik::test_support::ServerProcessFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(registerServer(MAVIK_PROGRAM));
        // No splash in the program: its pauses are not the test's.
        ASSERT_TRUE(ostra::WriteProfileLong("StartupFlags", "DontShowLogo", 1));
        ::setenv("KYR_NONINTERACTIVE", "1", 1);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    void TearDown() override {
        ::unsetenv("KYR_NONINTERACTIVE");
        ::unsetenv("QT_QPA_PLATFORM");
        ServerProcessFixture::TearDown();
    }
    // Starts kyr710 with its standard error into `log`; -1 when it cannot start.
    pid_t Start(const std::filesystem::path& log) {
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                           0600);
        std::string program = KYR710_PROGRAM;
        char* argv[] = {program.data(), nullptr};
        pid_t pid = -1;
        if (::posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ) != 0)
            pid = -1;
        ::posix_spawn_file_actions_destroy(&actions);
        return pid;
    }
    // The socket through which later copies reach the running one.
    std::filesystem::path CopySocket() const {
        return m_sandbox.root() / "run" / "kyr710" / "kyr710.sock";
    }
    static bool WaitFor(const std::function<bool()>& done) {
        const std::int64_t deadline = platform::tickCountMilliseconds() + kServerWaitMs;
        while (!done()) {
            if (platform::tickCountMilliseconds() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }
};

TEST_F(Kyr710ProgramTest, SecondCopyEndsAtOnceAndTheFirstEndsOnSigtermLeavingMavikWithoutIt) {
    const auto firstLog = m_sandbox.root() / "first.log";
    const pid_t first = Start(firstLog);
    ASSERT_GT(first, 0);
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(CopySocket()); })) << Slurp(firstLog);

    const auto secondLog = m_sandbox.root() / "second.log";
    const pid_t second = Start(secondLog);
    ASSERT_GT(second, 0);
    int secondCode = -1;
    ASSERT_TRUE(exitsWithin(second, kServerWaitMs, &secondCode));
    EXPECT_EQ(secondCode, 0);
    EXPECT_NE(Slurp(secondLog).find("already running"), std::string::npos) << Slurp(secondLog);

    ASSERT_EQ(::kill(first, SIGTERM), 0);
    int firstCode = -1;
    ASSERT_TRUE(exitsWithin(first, kServerWaitMs, &firstCode)) << Slurp(firstLog);
    EXPECT_EQ(firstCode, 0) << Slurp(firstLog);
    EXPECT_FALSE(std::filesystem::exists(CopySocket()));

    // The hardware control program it started has no client left and ends by itself.
    for (pid_t server : mavik::test_support::unreapedChildren())
        EXPECT_TRUE(exitsWithin(server, kServerWaitMs)) << "mavik " << server << " keeps running";
}

} // namespace
} // namespace kyr710
