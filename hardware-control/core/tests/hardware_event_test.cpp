// Tests of hardware events and posted errors: worker threads hand them to the user-interface
// thread, which delivers events to the documents that want them and logs errors in order.
#include "root_test_support.h"

#include <hardware-control/core/hardware_event.h>
#include <hardware-control/core/kyr.h>
#include <hardware-control/core/main_frame_events.h>

#include <platform/sync/message_queue.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

namespace mavik {
namespace {

using platform::ComPtr;
using platform::Variant;
using test_support::FakeDocument;

class HardwareEvents : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::RegisterAllFakeFamilies(order, log);
        root = ComPtr<CKyr>(new CKyr(true, env.Options(&order)));
        ASSERT_TRUE(root->Boot(2, ""));
        dsp = dynamic_cast<test_support::CFakeDsp*>(root->FindObject("Mavik Dsps", "Dsp1"));
        ASSERT_NE(dsp, nullptr);
    }
    void TearDown() override {
        Drain();
        root.reset();
    }

    // Fires from a thread of its own, as devices do.
    bool FireFromWorker(std::int32_t code, std::string name, std::int32_t value, Variant data) {
        bool filed = false;
        std::thread([&] { filed = root->FireEvent(code, name, value, data); }).join();
        return filed;
    }
    static void Drain() {
        while (platform::uiQueue().processPending() > 0) {
        }
    }
    std::string LogText() const {
        std::ifstream file(env.LogFile());
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    test_support::RootEnvironment env;
    CBootOrder order;
    test_support::BootLog log;
    ComPtr<CKyr> root;
    test_support::CFakeDsp* dsp = nullptr;
};

TEST_F(HardwareEvents, WorkerEventReachesSinksOfDocumentsWithEventsOnOnTheUiThread) {
    CMainFrameEvents frame;
    FakeDocument listening;
    FakeDocument eventsOff;
    eventsOff.eventsOff = true;
    FakeDocument noSink;
    noSink.sink.reset();
    for (FakeDocument* document : {&listening, &eventsOff, &noSink})
        frame.AddDocument(*document);

    ASSERT_TRUE(FireFromWorker(eEventFocus, "Focus", 3, Variant(2.5)));
    EXPECT_TRUE(listening.sink->calls.empty()) << "delivered before the UI thread ran";
    Drain();

    ASSERT_EQ(listening.sink->calls.size(), 1u);
    const auto& call = listening.sink->calls.front();
    EXPECT_EQ(call.id, 2);
    EXPECT_EQ(call.thread, std::this_thread::get_id());
    EXPECT_EQ(call.args, (std::vector<Variant>{Variant(std::int32_t{5}), Variant("Focus"),
                                               Variant(std::int32_t{3}), Variant(2.5)}));
    EXPECT_TRUE(eventsOff.sink->calls.empty());
}

TEST_F(HardwareEvents, EventsKeepTheOrderTheyWereFiredIn) {
    CMainFrameEvents frame;
    FakeDocument document;
    frame.AddDocument(document);
    std::thread([&] {
        for (std::int32_t i = 0; i < 20; ++i)
            EXPECT_TRUE(root->FireEvent(eEventStage, "Stage", i, Variant()));
    }).join();
    Drain();
    ASSERT_EQ(document.sink->calls.size(), 20u);
    for (std::int32_t i = 0; i < 20; ++i)
        EXPECT_EQ(document.sink->calls[i].args[2], Variant(i));
}

TEST_F(HardwareEvents, ProcessorStopEventStopsTheScanAndNeverReachesASink) {
    CMainFrameEvents frame;
    FakeDocument first;
    FakeDocument second;
    frame.AddDocument(first);
    frame.AddDocument(second);
    ASSERT_TRUE(FireFromWorker(eEventDspStop, "Dsp1", 0, Variant()));
    Drain();
    EXPECT_TRUE(first.sink->calls.empty());
    EXPECT_TRUE(second.sink->calls.empty());
    EXPECT_EQ(dsp->stops, 1);
}

TEST_F(HardwareEvents, ScanEndClearsTheScanStateOnceWhetherOrNotAnyoneListens) {
    struct Case {
        const char* what;
        int documents;
        bool eventsOff;
        std::size_t sinkCalls;
    };
    for (const Case& c : {Case{"no document", 0, false, 0}, Case{"events off", 1, true, 0},
                          Case{"two listeners", 2, false, 1}}) {
        SCOPED_TRACE(c.what);
        CMainFrameEvents frame;
        std::vector<FakeDocument> documents(c.documents);
        for (FakeDocument& document : documents) {
            document.eventsOff = c.eventsOff;
            frame.AddDocument(document);
        }
        dsp->clears = 0;
        ASSERT_TRUE(FireFromWorker(eEventScanEnd, "Dsp1", 0, Variant()));
        Drain();
        EXPECT_EQ(dsp->clears, 1);
        for (FakeDocument& document : documents)
            EXPECT_EQ(document.sink->calls.size(), c.sinkCalls);
    }
}

TEST_F(HardwareEvents, DocumentClosedDuringDeliveryIsSkippedAndOthersStillGetTheEvent) {
    CMainFrameEvents frame;
    FakeDocument closer;
    FakeDocument closed;
    FakeDocument last;
    for (FakeDocument* document : {&closer, &closed, &last})
        frame.AddDocument(*document);
    closer.sink->onCall = [&] { frame.RemoveDocument(closed); };
    ASSERT_TRUE(FireFromWorker(eEventLamp, "Halogen", 1, Variant()));
    Drain();
    EXPECT_EQ(closer.sink->calls.size(), 1u);
    EXPECT_TRUE(closed.sink->calls.empty());
    EXPECT_EQ(last.sink->calls.size(), 1u);
}

TEST_F(HardwareEvents, EventsAreDroppedWithoutMainWindowAndOnceShuttingDown) {
    EXPECT_FALSE(FireFromWorker(eEventLaser, "Laser", 1, Variant()));
    CMainFrameEvents frame;
    FakeDocument document;
    frame.AddDocument(document);
    root->ShutDown();
    EXPECT_FALSE(FireFromWorker(eEventLaser, "Laser", 1, Variant()));
    Drain();
    EXPECT_TRUE(document.sink->calls.empty());
}

TEST_F(HardwareEvents, RecordsStillQueuedWhenTheFrameGoesAwayAreFreed) {
    {
        CMainFrameEvents frame;
        ASSERT_TRUE(FireFromWorker(eEventServo, "Servo", 1, Variant("payload")));
    }
    Drain(); // nothing to deliver; the leak checker sees the record freed with the frame
}

TEST_F(HardwareEvents, ErrorsPostedFromWorkerThreadsReachTheLogInOrder) {
    for (bool withFrame : {true, false}) {
        SCOPED_TRACE(withFrame ? "through the main frame" : "without a main frame");
        std::optional<CMainFrameEvents> frame;
        if (withFrame)
            frame.emplace();
        const std::string tag = withFrame ? "framed" : "headless";
        std::thread([&] {
            for (int i = 0; i < 10; ++i)
                dsp->ReportError(tag + " error " + std::to_string(i));
        }).join();
        EXPECT_EQ(LogText().find(tag), std::string::npos) << "logged off the UI thread";
        Drain();
        const std::string text = LogText();
        std::size_t previous = 0;
        for (int i = 0; i < 10; ++i) {
            const std::size_t at = text.find(tag + " error " + std::to_string(i));
            ASSERT_NE(at, std::string::npos) << i;
            EXPECT_GT(at, previous) << i;
            previous = at;
        }
        EXPECT_NE(text.find("Object: Dsp1"), std::string::npos);
    }
}

TEST_F(HardwareEvents, ErrorsPostedWhileShuttingDownAreDropped) {
    CMainFrameEvents frame;
    root->ShutDown();
    std::thread([&] { root->PostError(nullptr, 0, "too late"); }).join();
    Drain();
    EXPECT_EQ(LogText().find("too late"), std::string::npos);
}

} // namespace
} // namespace mavik
