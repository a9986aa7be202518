// The child processes of a test: ended children waiting to be reaped are not counted as running,
// and ending them all leaves none behind.
#include <hardware-control/testing/child_processes.h>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace mavik::test_support {
namespace {

TEST(ChildProcessesTest, AnEndedChildIsNotRunningAndEndingAllReapsEveryChild) {
    const pid_t ended = ::fork();
    if (ended == 0) {
        ::_exit(0);
    }
    ASSERT_GT(ended, 0);
    // Wait until it has ended, without reaping it: it stays a zombie.
    siginfo_t info{};
    ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(ended), &info, WEXITED | WNOWAIT), 0);

    const pid_t running = ::fork();
    if (running == 0) {
        ::pause();
        ::_exit(0);
    }
    ASSERT_GT(running, 0);

    EXPECT_EQ(unreapedChildren(), (std::set<pid_t>{ended, running}));
    EXPECT_EQ(childrenOfThisProcess(), std::set<pid_t>{running});

    endChildProcesses(10000);
    EXPECT_TRUE(unreapedChildren().empty());
    EXPECT_TRUE(childrenOfThisProcess().empty());
}

} // namespace
} // namespace mavik::test_support
