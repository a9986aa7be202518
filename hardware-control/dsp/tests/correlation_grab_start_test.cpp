// A correlation measurement started while the processor's correlation grab still runs: the
// start is refused with the string-table error "Grab is already running", whose code the
// correlation controller reads back from the processor.
#include <hardware-control/dsp/dsp.h>
#include <hardware-control/dsp/tests/dsp_test_support.h>

#include <hardware-control/core/kyr_codes.h>
#include <hardware-control/testing/fake_root.h>
#include <hardware-control/testing/temp_folder.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

namespace mavik {
namespace {

class StreamReceiver : public ICorrelationReceiver {
public:
    bool OnAcquisitionStart() override { return true; }
    bool OnAcquisitionData(const std::uint16_t*, std::int32_t count) override {
        words += count;
        return true;
    }
    void OnAcquisitionEnd() override {}
    void ResetOperationFlags() override {}
    std::atomic<std::int64_t> words{0};
};

TEST(CorrelationGrabStartTest, AStartWhileTheGrabRunsIsRefusedWithError237) {
    test_support::ScopedRegistry registry;
    test_support::FakeRoot root;
    DspRow row;
    row.name = "Dsp1";
    row.status = "Dummy";
    row.clockMhz = 40.0;
    StreamReceiver receiver; // outlives the processor, whose end waits for the grab
    auto dsp = platform::makeCom<CDsp>(row);
    ASSERT_TRUE(dsp->StartFcsGrab(receiver));
    ASSERT_TRUE(dsp_test::eventually([&] { return receiver.words.load() > 0; }));

    EXPECT_FALSE(dsp->StartFcsGrab(receiver));
    EXPECT_EQ(dsp->GetLastErrorCode(), 30); // the grab-already-running error code
    const auto reports = root.reports();
    EXPECT_EQ(std::count(reports.begin(), reports.end(), "Grab is already running"), 1);
}

} // namespace
} // namespace mavik
