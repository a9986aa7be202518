// The scan monitor's calls on a scan controller: the byte count joined from its halves, the
// end of grabbing, and a controller that cannot answer ending the monitor instead of stalling it.
#include <data-server/recording/scan_controller_monitor_hardware.h>

#include <platform/automation/dispatch_map.h>
#include <platform/automation/variant.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

using platform::ComPtr;
using IScan = IScanController;

// Stands in for the scan controller: the bound calls answer from plain fields that a test sets,
// and they note the requested event range and the number of halts for the test to read back.
class MonitoredController : public platform::DispatchObject<MonitoredController> {
public:
    static const platform::DispatchMap& dispatchMap() {
        using C = MonitoredController;
        static const platform::DispatchMap map(
            "IScanController",
            {platform::bind<IScan::GetTotalNumberBytesGrabbed>(
                 [](C& c, std::int32_t& low, std::int32_t& high) {
                     low = c.low;
                     high = c.high;
                     // The grabbing flag travels as the call's return value, apart from the two
                     // halves of the count, which are filled in either case.
                     return static_cast<std::int16_t>(c.grabbing ? 1 : 0);
                 }),
             platform::bind<IScan::GetReadBackState>([](C& c) { return c.readBack; }),
             platform::bind<IScan::GetNumberEvents>([](C& c) { return c.events; }),
             platform::bind<IScan::GetEvents>([](C& c, std::int32_t first, std::int32_t last) {
                 c.asked = {first, last};
                 // The answer is the size of the range with both ends included, so 2 to 6 gives 5.
                 return platform::Variant(std::int32_t{last - first + 1});
             }),
             platform::bind<IScan::Halt>([](C& c) { ++c.halts; })});
        return map;
    }
    std::int32_t low = 0, high = 0;
    bool grabbing = true;
    std::int32_t readBack = 0, events = 0, halts = 0;
    // No test asks for the range -1 to -1, so these values mean that no events were requested.
    std::pair<std::int32_t, std::int32_t> asked{-1, -1};
};

TEST(ScanControllerMonitorHardware, PassesTheMonitorsCallsToTheController) {
    const auto fake = platform::makeCom<MonitoredController>();
    CScanControllerMonitorHardware hardware{
        CMavikScanControllerDriver(ComPtr<platform::IDispatch>(fake))};
    // As unsigned bits, -2 is 0xFFFFFFFE, and with a high half of 1 the count is 0x1FFFFFFFE.
    // Sign-extending the low half while joining would overwrite the high half with ones.
    fake->low = -2;
    fake->high = 1;
    fake->readBack = 3;
    fake->events = 7;
    std::uint64_t count = 0;
    EXPECT_TRUE(hardware.GetTotalNumberBytesGrabbed(count));
    EXPECT_EQ(count, 0x1FFFFFFFEu);
    EXPECT_EQ(hardware.GetReadBackState(), 3);
    EXPECT_EQ(hardware.GetNumberEvents(), 7);
    EXPECT_EQ(hardware.GetEvents(2, 6).toI4().valueOr(0), 5);
    EXPECT_EQ(fake->asked, (std::pair<std::int32_t, std::int32_t>{2, 6}));
    hardware.Halt();
    EXPECT_EQ(fake->halts, 1);

    // Only the flag changes; the halves still hold a count, so the false result can come from
    // nothing but the controller's return value.
    fake->grabbing = false;
    EXPECT_FALSE(hardware.GetTotalNumberBytesGrabbed(count));
}

TEST(ScanControllerMonitorHardware, AControllerThatCannotAnswerEndsGrabbing) {
    CScanControllerMonitorHardware hardware{CMavikScanControllerDriver()};
    // Starts at 1 so that the 0 expected below proves the failed call wrote to it.
    std::uint64_t count = 1;
    EXPECT_FALSE(hardware.GetTotalNumberBytesGrabbed(count));
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(hardware.GetReadBackState(), 0);
    EXPECT_EQ(hardware.GetNumberEvents(), 0);
    // Nothing is left to check after this: halting without a controller just has to return.
    hardware.Halt();
}

} // namespace
} // namespace ostra
