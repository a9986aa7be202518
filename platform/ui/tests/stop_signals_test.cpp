// SIGINT and SIGTERM reach the program's own stop request on its user-interface thread, once, and
// no other library's handler can take the place of its own.
#include <platform/ui/stop_signals.h>

#include <platform/testing/qt_wait_until.h>

#include <gtest/gtest.h>

#include <csignal>
#include <dlfcn.h>

namespace platform {
namespace {

TEST(StopSignals, ASignalCallsTheStopRequestOnTheUiThreadOnce) {
    int stops = 0;
    {
        StopSignals stop([&stops] { ++stops; });
        ASSERT_TRUE(stop.IsInstalled());
        ASSERT_EQ(std::raise(SIGTERM), 0);
        EXPECT_TRUE(testing::WaitProcessingEvents([&] { return stops > 0; }));
        EXPECT_EQ(stops, 1);
    }
    struct sigaction restored {};
    ASSERT_EQ(::sigaction(SIGTERM, nullptr, &restored), 0);
    EXPECT_EQ(restored.sa_handler, SIG_DFL);
}

// A handler exported under its name would be bound, through the dynamic linker, to the first
// library of the process that exports the same name (the macro tools have one).
TEST(StopSignals, TheHandlerIsNoExportedNameThatAnotherLibraryCouldBindInstead) {
    EXPECT_EQ(::dlsym(RTLD_DEFAULT, "onProgramStopSignal"), nullptr);
}

} // namespace
} // namespace platform
