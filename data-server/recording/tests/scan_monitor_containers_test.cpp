// The scan monitor's findings in the document's containers: events go to the container that
// receives the scan, a scan of region means shows its list in the primary container without
// repeating it poll after poll, and progress asks the UI thread for a redraw.
#include <data-server/display/time_stamps_and_events.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/scan_monitor_containers.h>

#include <hardware-control/interface/scan_event_record.h>

#include <platform/automation/safe_array.h>
#include <platform/automation/variant.h>
#include <platform/sync/message_queue.h>

#include <gtest/gtest.h>

#include <vector>

namespace ostra {
namespace {

struct MonitorContainer {
    CImageContainer* c = new CImageContainer;
    ~MonitorContainer() { c->Release(); }
};

platform::Variant ZeroedEventRecords(std::int32_t count) {
    return platform::Variant(platform::SafeArray::fromBytes(std::vector<std::uint8_t>(
        static_cast<std::size_t>(count) * mavik::wire::kScanEventRecordSize, 0)));
}

std::int32_t EventsOf(CImageContainer& container) {
    return container.GetTimeStamps().GetEventCount();
}

TEST(ScanMonitorContainers, ARegionMeanScanShowsItsEventsInThePrimaryOnceHoweverOftenPolled) {
    MonitorContainer primary, secondary;
    CScanMonitorContainers target(*primary.c, secondary.c, true, CScanProgressNotices({}));
    target.AddEvents(ZeroedEventRecords(2), 2);
    EXPECT_EQ(EventsOf(*secondary.c), 2);
    EXPECT_EQ(EventsOf(*primary.c), 0);
    for (int poll = 0; poll < 3; ++poll)
        target.MirrorMeanOfRoiEvents();
    EXPECT_EQ(EventsOf(*primary.c), 2);
}

TEST(ScanMonitorContainers, AnyOtherScanKeepsItsEventsInThePrimary) {
    MonitorContainer primary, secondary;
    CScanMonitorContainers target(*primary.c, secondary.c, false, CScanProgressNotices({}));
    target.AddEvents(ZeroedEventRecords(1), 1);
    target.MirrorMeanOfRoiEvents();
    EXPECT_EQ(EventsOf(*primary.c), 1);
    EXPECT_EQ(EventsOf(*secondary.c), 0);
}

TEST(ScanMonitorContainers, HoldTheirContainersAndAskForRedrawsOnTheUiThread) {
    ASSERT_TRUE(platform::uiQueue().attachToCurrentThread());
    (void)platform::uiQueue().processPending();
    int redraws = 0;
    auto* primary = new CImageContainer;
    {
        CScanMonitorContainers target(*primary, nullptr, true,
                                      CScanProgressNotices([&](bool) { ++redraws; }));
        EXPECT_EQ(primary->Release(), 1) << "the monitor keeps its own reference";
        target.AddEvents(ZeroedEventRecords(1), 1); // no secondary: the primary receives
        EXPECT_EQ(EventsOf(*primary), 1);
        target.OnProgress();
        primary->AddRef();
    }
    EXPECT_EQ(redraws, 0) << "posted, not drawn on the monitor's thread";
    (void)platform::uiQueue().processPending();
    EXPECT_EQ(redraws, 1);
    primary->Release();
}

} // namespace
} // namespace ostra
