// The signal-processor load poller against a separate mavik process on the offline instrument:
// it connects through its own walk and reads the three loads.
#include <data-server/recording/dsp_load_poller.h>
#include <data-server/recording/mavik_dsp_load_source.h>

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

class DspLoadProcessTest : public mavik::test_support::ServerProcessFixture {
protected:
    void SetUp() override {
        m_document = startBootedServer(MAVIK_PROGRAM);
        ASSERT_TRUE(m_document);
    }
    void TearDown() override {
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

} // namespace
} // namespace ostra
