// "Tolven.Document" created by its registration and called with the session root of the data
// server in this process over a real mavik booted in mode 1 on the simulated instrument, whose
// board's pinhole light model makes the line scans: the adjustment converges on the model's
// optimum.
#include <pinhole/library/interface/tolven_interface.h>
#include <pinhole/library/tests/tolven_simulated_session_fixture.h>

#include <platform/automation/class_registry.h>
#include <platform/automation/dispatch_client.h>
#include <platform/ui/noninteractive.h>

#include <QCoreApplication>
#include <QTimer>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace tolven {
namespace {

int RunRegsvr(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), KYR_REGSVR);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

class TolvenRegisteredSimulatedTest : public test_support::TolvenSimulatedSessionTest {
protected:
    void TearDown() override {
        // The program's end ends the started library.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        (void)QCoreApplication::exec();
        TolvenSimulatedSessionTest::TearDown();
    }
};

TEST_F(TolvenRegisteredSimulatedTest, TheFullAdjustmentConvergesOnTheModelsOptimumAndPutsTheRestBack) {
    ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels(256, 256));
    ASSERT_NO_FATAL_FAILURE(SwitchLasersOn());
    platform::setNonInteractive(true);
    platform::clearDialogLog();
    const test_support::Readings before = Read();

    ASSERT_EQ(RunRegsvr({TOLVEN_LIBRARY}), 0);
    auto document = platform::createObject(kTolvenDocumentProgId);
    ASSERT_TRUE(document.ok()) << document.error().message;
    EXPECT_EQ(
        platform::call<ITolven::AdjustPinhole>(*document, std::int32_t{1}, m_session).valueOr(-1),
        1);
    EXPECT_EQ(platform::call<ITolven::ErrorStatus>(*document).valueOr(-1), 0);
    EXPECT_TRUE(platform::dialogLog().empty());
    EXPECT_NEAR(PinholeX(), test_support::kOptimumX1, 2);
    EXPECT_NEAR(PinholeY(), test_support::kOptimumY1, 2);
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_EQ(Read(), before);
}

} // namespace
} // namespace tolven
