// "Tolven.Document" created by its registration and called with the session root of the data
// server in this process over a real mavik booted in mode 1 on the simulated instrument, whose
// board's pinhole light model makes the line scans: the adjustment converges on the model's
// optimum.
#include <pinhole/library/interface/tolven_interface.h>
#include <pinhole/library/tests/tolven_session_fixture.h>

#include <hardware-control/testing/simulated_instrument_setup.h>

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

// The model's optimum of PH1 (the "Simulated X0" and "Simulated Y0" of the simulated database).
constexpr std::int32_t kOptimumX = 131;
constexpr std::int32_t kOptimumY = 117;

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

class TolvenSimulatedSessionTest : public test_support::TolvenSessionTest {
protected:
    void SetUp() override {
        ASSERT_FALSE(mavik::test_support::ConfigureSimulatedInstrument(m_sandbox).empty());
        test_support::TolvenSessionTest::SetUp();
        if (HasFatalFailure())
            return;
        // The fixture connects the offline instrument; the hardware boot replaces it.
        m_root->DisconnectHardware();
        ASSERT_TRUE(m_root->ConnectHardware(false));
        ASSERT_EQ(pinhole::CMavikDriver(m_mavik).Call<mavik::IMavik::lBootMode>(), 1);
    }
    void TearDown() override {
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        (void)QCoreApplication::exec();
        TolvenSessionTest::TearDown();
    }
    std::int32_t PinholeX() {
        return Device<pinhole::PinholeFace, mavik::IHardware::pPinholes>("PH1")
            .Call<mavik::IPinhole::lXPosition>();
    }
    std::int32_t PinholeY() {
        return Device<pinhole::PinholeFace, mavik::IHardware::pPinholes>("PH1")
            .Call<mavik::IPinhole::lYPosition>();
    }
};

TEST_F(TolvenSimulatedSessionTest, TheFullAdjustmentConvergesOnTheModelsOptimumAndPutsTheRestBack) {
    ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels(256, 256));
    ASSERT_NO_FATAL_FAILURE(SwitchLasersOn());
    platform::setNonInteractive(true);
    platform::clearDialogLog();
    const test_support::Readings before = Read();
    std::fprintf(stderr, "before: X %d Y %d\n", PinholeX(), PinholeY());

    ASSERT_EQ(RunRegsvr({TOLVEN_LIBRARY}), 0);
    auto document = platform::createObject(kTolvenDocumentProgId);
    ASSERT_TRUE(document.ok()) << document.error().message;
    EXPECT_EQ(
        platform::call<ITolven::AdjustPinhole>(*document, std::int32_t{1}, m_session).valueOr(-1),
        1);
    EXPECT_EQ(platform::call<ITolven::ErrorStatus>(*document).valueOr(-1), 0);
    for (const auto& box : platform::dialogLog())
        std::fprintf(stderr, "box: %s\n", box.text.c_str());
    EXPECT_NEAR(PinholeX(), kOptimumX, 2);
    EXPECT_NEAR(PinholeY(), kOptimumY, 2);
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_EQ(Read(), before);
}

} // namespace
} // namespace tolven
