// The events as the markers read them: colours by type, times from the first stamp with their
// time points, and the diagram's labelled positions replaced by every event but the triggers.
#include <data-server/analysis/marker_events.h>

#include <data-server/display/time_stamps_and_events.h>
#include <data-server/printing/chart/diagram.h>
#include <data-server/recording/image_container.h>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace ostra {
namespace {

// Checks the colour lookup by itself, then stores five events in a real container and reads them
// back two ways. The fixture builds a fresh container for each of its tests, fills in the time
// stamps first and adds the events after them. One test takes the events as a plain list, trigger
// included. The other sends the same events into a diagram, where the trigger drops out and the
// labels already there are replaced.
TEST(MarkerEvents, EachTypeHasItsColourAndTriggersNone) {
    const struct {
        std::int32_t type;
        std::optional<std::uint32_t> color;
    } rows[] = {
        {EventType::kMarker, 0x0000FF},
        {EventType::kTimerChange, 0xFF0000},
        {EventType::kBleachStart, 0x008000},
        {EventType::kBleachStop, 0x008000},
        {EventType::kTrigger, std::nullopt},
        {EventType::kNone, std::nullopt},
        {99, std::nullopt},
    };
    for (const auto& row : rows)
        EXPECT_EQ(EventTypeColor(row.type), row.color) << row.type;
}

class EventsOfAContainer : public ::testing::Test {
protected:
    // A failed ASSERT in here makes GoogleTest skip the test body but still call TearDown, so the
    // container is released either way.
    void SetUp() override {
        // Four time points 0.5 s apart, starting at 100 s.
        double* stamps = m_container->GetTimeStamps().SetTimeStampCount(4, false);
        ASSERT_NE(stamps, nullptr);
        for (int t = 0; t < 4; ++t)
            stamps[t] = 100.0 + 0.5 * t;
        CTimeStampsAndEvents& events = m_container->GetTimeStamps();
        // AddEvent answers with a number, and a negative one counts as failure. The timer change
        // and the trigger below share the stamp 100.7, so the tests also fix the order of events
        // with equal times.
        ASSERT_GE(events.AddEvent(100.2, EventType::kMarker, "stimulus"), 0);
        ASSERT_GE(events.AddEvent(100.7, EventType::kTimerChange, "Time interval 1 s"), 0);
        ASSERT_GE(events.AddEvent(100.7, EventType::kTrigger, "TTL in"), 0);
        ASSERT_GE(events.AddEvent(101.1, EventType::kBleachStart, "Bleach Start"), 0);
        // A null description is accepted and reads back as empty text, which both tests expect for
        // the bleach stop.
        ASSERT_GE(events.AddEvent(101.4, EventType::kBleachStop, nullptr), 0);
    }
    void TearDown() override { m_container->Release(); }
    CImageContainer* m_container = new CImageContainer;
};

TEST_F(EventsOfAContainer, AreReadInOrderWithTimesFromTheFirstStampAndTheirTimePoints) {
    // The time index is that of the last stamp at or before the event, not of the nearest one:
    // 101.4 lies closer to 101.5 (index 3) but is expected at index 2, whose stamp is 101.0.
    const std::vector<MarkerEvent> events = ReadMarkerEvents(m_container->GetTimeStamps());
    ASSERT_EQ(events.size(), 5u);
    const struct {
        std::int32_t type;
        double time;
        std::int32_t index;
        const char* text;
    } expected[] = {
        {EventType::kMarker, 0.2, 0, "stimulus"},
        {EventType::kTimerChange, 0.7, 1, "Time interval 1 s"},
        {EventType::kTrigger, 0.7, 1, "TTL in"},
        {EventType::kBleachStart, 1.1, 2, "Bleach Start"},
        {EventType::kBleachStop, 1.4, 2, ""},
    };
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].type, expected[i].type) << i;
        // The difference 100.7 - 100.0 is not exactly 0.7 in binary, hence a tolerance instead of
        // equality.
        EXPECT_NEAR(events[i].time, expected[i].time, 1e-9) << i;
        EXPECT_EQ(events[i].timeIndex, expected[i].index) << i;
        EXPECT_EQ(events[i].description, expected[i].text) << i;
    }
}

TEST_F(EventsOfAContainer, ReplaceTheDiagramsLabelledPositionsButForTheTrigger) {
    CDiagram diagram;
    // A label that must vanish: five events less the trigger make four labels, and a fifth would
    // mean that this one was kept.
    ASSERT_TRUE(diagram.AddXLabel(9.0, 0, "left from before"));
    ASSERT_TRUE(AddEventsToDiagram(&diagram, m_container));
    ASSERT_EQ(diagram.XLabels.size(), 4u);
    const struct {
        double value;
        std::uint32_t color;
        const char* text;
    } expected[] = {
        {0.2, 0x0000FF, "stimulus"},
        {0.7, 0xFF0000, "Time interval 1 s"},
        {1.1, 0x008000, "Bleach Start"},
        {1.4, 0x008000, ""},
    };
    for (std::size_t i = 0; i < diagram.XLabels.size(); ++i) {
        EXPECT_NEAR(diagram.XLabels[i].value, expected[i].value, 1e-9) << i;
        EXPECT_EQ(diagram.XLabels[i].color, expected[i].color) << i;
        EXPECT_EQ(diagram.XLabels[i].text, expected[i].text) << i;
    }
    EXPECT_FALSE(AddEventsToDiagram(nullptr, m_container));
    EXPECT_FALSE(AddEventsToDiagram(&diagram, nullptr));
}

} // namespace
} // namespace ostra
