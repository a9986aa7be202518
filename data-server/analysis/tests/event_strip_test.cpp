// The event strip on a recording canvas: lines by image mode (rows for 2, 5, 8, columns for 9,
// 10, 11) in the event's colour, events beyond the visible area skipped, triggers left out,
// squares for the single-time-point modes stepping along the strip, and the strips that draw
// nothing: empty, outside the device's reach, without a table.
#include <data-server/analysis/event_strip.h>

#include <data-server/display/time_stamps_and_events.h>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace ostra {
namespace {

// One recorded drawing call. The defaulted comparison covers every member, so comparing two
// vectors of shapes checks the kind, place, width, colour and order of the calls together.
struct Shape {
    enum Kind { kFill, kLine } kind;
    std::int32_t a, b, c, d; // fill: the rectangle; line: the end points
    std::int32_t width;
    std::uint32_t color;
    bool operator==(const Shape&) const = default;
};

// Stands in for a device by keeping the calls in the order they arrive. The shapes pile up until a
// test clears them, which the tests that draw more than once do before each drawing.
class RecordingCanvas final : public IEventStripCanvas {
public:
    // Without a value, which is the default, the canvas names no limit. Only the test of strips
    // that show nothing sets one.
    std::optional<ClipRect> ReachableArea() const override { return reach; }
    void Fill(const ClipRect& r, std::uint32_t color) override {
        // A fill has no line width, so 0 is stored and expected shapes must have 0 there too.
        shapes.push_back({Shape::kFill, r.left, r.top, r.right, r.bottom, 0, color});
    }
    void Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
              std::int32_t width, std::uint32_t color) override {
        shapes.push_back({Shape::kLine, x1, y1, x2, y2, width, color});
    }
    std::optional<ClipRect> reach;
    std::vector<Shape> shapes;
};

// The low byte is red, so 0x0000FF is red and 0xFF0000 is blue.
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kBlue = 0xFF0000;
constexpr std::uint32_t kGreen = 0x008000;

// Seconds and index differ on purpose: index 5 lies at 2.5 s. The expected places follow the
// index, so a strip placed by seconds would fail.
MarkerEvent At(std::int32_t type, std::int32_t timeIndex) {
    return {type, timeIndex * 0.5, timeIndex, "e"};
}

// A tile at (10, 20) of 100 x 100 pixels, time point t at 10 + t pixels along the time axis.
class EventStrip : public ::testing::Test {
protected:
    // m_events must be filled before this call. The strip's right edge, 10, is the tile's left
    // edge, so the two touch without overlapping.
    EventStripInput Input(std::int32_t mode) {
        EventStripInput in;
        in.image = {10, 20, 110, 120};
        in.visible = {10, 20, 110, 120};
        in.strip = {3, 20, 10, 120}; // left of the tile
        in.planeMode = mode;
        in.events = m_events;
        // Both coordinates move with the time point, x = 20 + t and y = 30 + t, so one function
        // serves rows and columns. Time point 5 gives row 35 or column 25.
        in.pointOfTime = [](std::int32_t t) -> std::optional<IntPoint> {
            return IntPoint{10 + 10 + t, 20 + 10 + t};
        };
        return in;
    }
    std::vector<MarkerEvent> m_events;
    RecordingCanvas m_canvas;
};

// The white ground comes first, or it would cover the lines. Each line crosses the whole strip,
// here from x = 3 to 10. The bleach start and stop lie one pixel apart, yet both are drawn
// although lines three pixels wide overlap.
TEST_F(EventStrip, RowsAndColumnsAreThreePixelLinesInTheColoursOfTheirTypes) {
    m_events = {At(EventType::kMarker, 5), At(EventType::kTimerChange, 12),
                At(EventType::kBleachStart, 30), At(EventType::kBleachStop, 31),
                At(EventType::kTrigger, 40)};
    for (const std::int32_t mode : {2, 5, 8}) {
        m_canvas.shapes.clear();
        const EventStripInput in = Input(mode);
        ASSERT_TRUE(DrawEventStrip(in, m_canvas)) << mode;
        const std::vector<Shape> expected{
            {Shape::kFill, 3, 20, 10, 120, 0, 0xFFFFFF}, {Shape::kLine, 3, 35, 10, 35, 3, kRed},
            {Shape::kLine, 3, 42, 10, 42, 3, kBlue},     {Shape::kLine, 3, 60, 10, 60, 3, kGreen},
            {Shape::kLine, 3, 61, 10, 61, 3, kGreen},
        };
        EXPECT_EQ(m_canvas.shapes, expected) << mode << ": the trigger left out";
    }
    for (const std::int32_t mode : {9, 10, 11}) {
        m_canvas.shapes.clear();
        EventStripInput in = Input(mode);
        // The strip now lies along the tile's lower edge, so the lines run down from 120 to 127 at
        // x = 20 + t.
        in.strip = {10, 120, 110, 127}; // below the tile
        ASSERT_TRUE(DrawEventStrip(in, m_canvas)) << mode;
        // The count must hold before the shapes are read by index. It is the ground and four
        // lines, as the trigger adds none.
        ASSERT_EQ(m_canvas.shapes.size(), 5u) << mode;
        EXPECT_EQ(m_canvas.shapes[1], (Shape{Shape::kLine, 25, 120, 25, 127, 3, kRed})) << mode;
        EXPECT_EQ(m_canvas.shapes[4], (Shape{Shape::kLine, 51, 120, 51, 127, 3, kGreen})) << mode;
    }
}

// One pixel of tolerance on each side admits rows 39 to 61. Time points 9 and 31 lie exactly on
// these limits and are drawn, while 8 and 32, at rows 38 and 62, are not.
TEST_F(EventStrip, EventsMoreThanAPixelOutsideTheVisibleAreaAreSkipped) {
    // Time point t lies at y = 30 + t; the visible rows are 40 ... 60 (bottom exclusive).
    m_events = {At(EventType::kMarker, 8), At(EventType::kMarker, 9), At(EventType::kMarker, 31),
                At(EventType::kMarker, 32)};
    EventStripInput in = Input(2);
    in.visible = {10, 40, 110, 60};
    ASSERT_TRUE(DrawEventStrip(in, m_canvas));
    // The white ground is a fill, so only the starting rows of the lines are collected.
    std::vector<std::int32_t> rows;
    for (const Shape& s : m_canvas.shapes)
        if (s.kind == Shape::kLine)
            rows.push_back(s.b);
    EXPECT_EQ(rows, (std::vector<std::int32_t>{39, 61}));
}

// The missing place comes back to the caller as false, unlike the strips below that have nothing
// to show and still return true.
TEST_F(EventStrip, APlaceThatCannotBeHadFailsTheStrip) {
    m_events = {At(EventType::kMarker, 1)};
    EventStripInput in = Input(2);
    in.pointOfTime = [](std::int32_t) -> std::optional<IntPoint> { return std::nullopt; };
    EXPECT_FALSE(DrawEventStrip(in, m_canvas));
}

TEST_F(EventStrip, OneTimePointShowsItsEventsAsSquaresAlongTheStrip) {
    // Time point 3 has a marker, a trigger and a bleach start; others do not count.
    m_events = {At(EventType::kTimerChange, 2), At(EventType::kMarker, 3),
                At(EventType::kTrigger, 3), At(EventType::kBleachStart, 3),
                At(EventType::kMarker, 4)};
    for (const std::int32_t mode : {0, 1, 3, 4, 6, 7}) {
        m_canvas.shapes.clear();
        EventStripInput in = Input(mode);
        in.shownTime = 3;
        // The trigger keeps its slot: the squares start at 20, 28 and 36, and the one at 28 stays
        // unpainted, so the bleach start is at 36 and not at 28.
        ASSERT_TRUE(DrawEventStrip(in, m_canvas)) << mode;
        // A strip 7 wide: squares of 7 going down by 8, the trigger's left white.
        const std::vector<Shape> down{
            {Shape::kFill, 3, 20, 10, 120, 0, 0xFFFFFF},
            {Shape::kFill, 3, 20, 10, 27, 0, kRed},
            {Shape::kFill, 3, 36, 10, 43, 0, kGreen},
        };
        EXPECT_EQ(m_canvas.shapes, down) << mode;
    }
    m_canvas.shapes.clear();
    EventStripInput in = Input(0);
    in.shownTime = 3;
    // The mode is still 0, so the strip's own shape sets the direction. With 100 x 7 pixels the
    // side is the height, and the squares start at x = 10, 18 and 26, the middle one left out.
    in.strip = {10, 120, 110, 127}; // 7 high: across
    ASSERT_TRUE(DrawEventStrip(in, m_canvas));
    ASSERT_EQ(m_canvas.shapes.size(), 3u);
    EXPECT_EQ(m_canvas.shapes[1], (Shape{Shape::kFill, 10, 120, 17, 127, 0, kRed}));
    EXPECT_EQ(m_canvas.shapes[2], (Shape{Shape::kFill, 26, 120, 33, 127, 0, kGreen}));
}

// The reach decides only between drawing all and nothing: the strip partly inside is filled whole,
// and its line at row 35 is drawn although the reach begins at row 100. A strip without width
// gives one white line, and a missing table or mode 12 leaves the bare ground.
TEST_F(EventStrip, StripsThatShowNothingStillSucceed) {
    m_events = {At(EventType::kMarker, 5)};
    const struct {
        const char* what;
        ClipRect strip;
        std::optional<ClipRect> reach;
        std::int32_t mode;
        bool table;
        std::vector<Shape> shapes;
    } rows[] = {
        {"empty",
         {3, 20, 3, 120},
         std::nullopt,
         2,
         true,
         {{Shape::kLine, 3, 20, 3, 120, 1, 0xFFFFFF}}},
        {"scrolled out of the clip", {3, 20, 10, 120}, ClipRect{200, 0, 400, 300}, 2, true, {}},
        {"partly in the clip",
         {3, 20, 10, 120},
         ClipRect{0, 100, 400, 300},
         2,
         true,
         {{Shape::kFill, 3, 20, 10, 120, 0, 0xFFFFFF}, {Shape::kLine, 3, 35, 10, 35, 3, kRed}}},
        {"without a table",
         {3, 20, 10, 120},
         std::nullopt,
         2,
         false,
         {{Shape::kFill, 3, 20, 10, 120, 0, 0xFFFFFF}}},
        {"the cut plane",
         {3, 20, 10, 120},
         std::nullopt,
         12,
         true,
         {{Shape::kFill, 3, 20, 10, 120, 0, 0xFFFFFF}}},
    };
    for (const auto& row : rows) {
        m_canvas.shapes.clear();
        // Set anew for every row, so that no limit carries over from the row before.
        m_canvas.reach = row.reach;
        EventStripInput in = Input(row.mode);
        in.strip = row.strip;
        in.hasTable = row.table;
        EXPECT_TRUE(DrawEventStrip(in, m_canvas)) << row.what;
        EXPECT_EQ(m_canvas.shapes, row.shapes) << row.what;
    }
}

} // namespace
} // namespace ostra
