// A stop-and-wait stops only what runs, and gives up when the operation outlasts the time.
#include <data-server/session/stop_and_wait.h>

#include <platform/sync/message_queue.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

TEST(StopAndWait, StopsWhatRunsAndWaitsOnlyAsLongAsAllowed) {
    struct Case {
        bool runningAtFirst;
        bool endsWhenStopped;
        bool expected;
        int expectedStops;
    };
    for (const Case c :
         {Case{false, true, true, 0}, Case{true, true, true, 1}, Case{true, false, false, 1}}) {
        bool running = c.runningAtFirst;
        int stops = 0;
        const bool ended = StopAndWait([&] { return running; },
                                       [&] {
                                           ++stops;
                                           running = !c.endsWhenStopped;
                                       },
                                       60);
        EXPECT_EQ(ended, c.expected);
        EXPECT_EQ(stops, c.expectedStops);
    }
}

// The hardware's end of an operation reaches the UI thread as a message: a wait there must let
// it in, or it can only time out.
TEST(StopAndWait, OnTheUiThreadSeesAnEndThatArrivesAsAMessage) {
    ASSERT_TRUE(platform::uiQueue().attachToCurrentThread());
    bool running = true;
    const bool ended = StopAndWait(
        [&] { return running; }, [&] { platform::uiQueue().post([&] { running = false; }); }, 2000);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(running);
}

} // namespace
} // namespace ostra
