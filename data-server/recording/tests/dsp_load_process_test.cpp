// The signal-processor load poller and the information window's source against a separate mavik
// process on the offline instrument: each connects through its own walk and reads.
#include <data-server/acquisition/ole_recording.h>
#include <data-server/interface/pipes/pipes.h>
#include <data-server/recording/dsp_load_poller.h>
#include <data-server/recording/mavik_dsp_load_source.h>
#include <data-server/recording/mavik_status_source.h>

#include <hardware-control/testing/server_process_fixture.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>

namespace ostra {
namespace {

using platform::ComPtr;
using platform::IDispatch;

// Starts a server process for each fixture test and keeps its automation document, which the tests
// hand to a source through a lambda that the source calls when it connects. Load readings travel
// from the source through the poller into the feed's sink, whereas the status source is called
// directly. The connection failures at the end need no server and so use no fixture.
class DspLoadProcessTest : public mavik::test_support::ServerProcessFixture {
protected:
    void SetUp() override {
        m_document = startBootedServer(MAVIK_PROGRAM);
        ASSERT_TRUE(m_document);
    }
    void TearDown() override {
        // The reference into the server is dropped before the base class tears down its part.
        m_document.reset();
        ServerProcessFixture::TearDown();
    }

    ComPtr<IDispatch> m_document;
};

TEST_F(DspLoadProcessTest, ThePollerReadsTheThreeLoads) {
    auto feed = std::make_shared<CDspLoadFeed>();
    std::mutex lock;
    std::condition_variable arrived;
    std::optional<DspLoads> reading;
    // The sink holds references to this test's locals, so it has to be cleared before they go out
    // of scope.
    feed->SetSink([&](DspLoads loads) {
        std::lock_guard guard(lock);
        reading = loads;
        arrived.notify_all();
    });
    feed->SetVisible(true);
    auto* poller = new CDspLoadPoller(
        feed, std::make_unique<CMavikDspLoadSource>(
                  [this]() -> platform::Expected<ComPtr<IDispatch>> { return m_document; }));
    ASSERT_TRUE(poller->Start());
    {
        // The predicate covers a reading that arrived before the wait began. The scope ends before
        // Stop, so a sink call waiting for the lock cannot hold up the shutdown.
        std::unique_lock guard(lock);
        ASSERT_TRUE(
            arrived.wait_for(guard, std::chrono::seconds(10), [&] { return reading.has_value(); }));
        for (double load : {reading->dsp, reading->inputQueue, reading->outputQueue}) {
            EXPECT_TRUE(std::isfinite(load));
            EXPECT_GE(load, 0.0);
        }
    }
    feed->SetSink({});
    EXPECT_EQ(poller->Stop(5000), 1u);
    poller->Release();
}

// The information window's source on the same instrument: its own walk, the positions, the scan
// time and the system's memory.
TEST_F(DspLoadProcessTest, TheStatusSourceReadsTheHardwareAndTheSystem) {
    CMavikStatusSource source(
        [this]() -> platform::Expected<ComPtr<IDispatch>> { return m_document; }, nullptr);
    ASSERT_TRUE(source.Connect());
    EXPECT_TRUE(source.ReadFocus().has_value());
    EXPECT_TRUE(source.ReadStage().has_value());
    const auto scanTime = source.ReadScanTime();
    ASSERT_TRUE(scanTime.has_value());
    EXPECT_GE(*scanTime, 0.0) << "nothing set up on the offline instrument: 0 s";
    // Three different positions show that the third one, and no other, ends up in z.
    const StatusFigures figures = source.ReadFigures(1.0, 2.0, 3.0, *scanTime);
    EXPECT_EQ(figures.z, 3.0);
    EXPECT_GT(figures.ram.freeMegabytes, 0.0);
}

TEST(MavikStatusSource, WithoutAHardwareProgramItDoesNotConnect) {
    CMavikStatusSource none({}, nullptr);
    EXPECT_FALSE(none.Connect());
    // Here the factory succeeds but delivers a null document, which Connect has to turn down as
    // well as the empty factory above.
    CMavikStatusSource failing(
        []() -> platform::Expected<ComPtr<IDispatch>> { return ComPtr<IDispatch>(); }, nullptr);
    EXPECT_FALSE(failing.Connect());
}

} // namespace
} // namespace ostra
