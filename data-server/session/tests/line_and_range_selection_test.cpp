// The session's line and range selections: client micrometres against the range window's
// fields on normal and inverted stands, and the window's reports raising their events.
#include "fake_root_pipe_host.h"

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/session/line_and_range_selection.h>

#include <gtest/gtest.h>

#include <limits>

namespace ostra {
namespace {

using test_support::Document;
using test_support::FakeRootPipeHost;

// The fixture joins the selection to a fake host with one live document that has both a range
// window and a line window. Clients speak in micrometres around the centre of the stack; the
// window fields hold metres, counted from the bottom of the stack.
class LineAndRangeSelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // 21 planes of 2 µm: the stack is 40 µm high, its centre 20 µm.
        host.setup.field.planesPerVolume = 21;
        // The spacing is in micrometres, unlike the window fields.
        host.setup.field.planeSpacing = 2.0;
        // This is the document the scans hand back, so the scan calls below are expected to return
        // it.
        host.scans.document = Document(0);
        host.links.live[Document(0)] = true;
        host.links.rangeViews[Document(0)] = &range;
        host.links.lineViews[Document(0)] = &line;
        selection.SetLineSelectionDocument(Document(0));
    }

    // The host comes first because the selection is built from it; members are destroyed in
    // reverse order, so the selection also goes before the host and the views.
    FakeRootPipeHost host;
    test_support::RangeView range;
    test_support::LineView line;
    CLineAndRangeSelection selection{host};
};

TEST_F(LineAndRangeSelectionTest, RangeReadsBackOnEveryStand) {
    struct Case {
        const char* what;
        bool inverted;
        const char* zDevice;
        // Upright, client 10 is 20 + 10 = 30 from the bottom. Mirrored, client 10 becomes 60 - 10
        // = 50 and client -10 becomes 70, so the client's upper position ends up in the window's
        // lower field.
        double upperField, lowerField, currentField; // µm from the bottom, as the window has them
    };
    const Case cases[] = {
        {"upright stand", false, "ZScanner", 30.0, 10.0, 20.0},
        {"inverted stand with the focus drive", true, "Focus", 30.0, 10.0, 20.0},
        // Mirrored: a client position v lies at 3 x centre - v in the window.
        {"inverted stand with the z-scanner", true, "ZScanner", 70.0, 50.0, 60.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.setup.inverted = c.inverted;
        // Inversion alone does not mirror: with "Focus" as the z device the expected fields equal
        // those of the upright stand.
        host.setup.zDevice = c.zDevice;
        range.written.clear();
        ASSERT_EQ(selection.ScanVerticalPlaneAndSelectRange(10.0, -10.0, 0.0), Document(0));
        // Whatever the stand, the client must get back the numbers it gave, so the getters have to
        // undo the mirroring.
        EXPECT_NEAR(selection.GetSelectedUpperPosition(), 10.0, 1e-9);
        EXPECT_NEAR(selection.GetSelectedLowerPosition(), -10.0, 1e-9);
        EXPECT_NEAR(selection.GetSelectedCurrentPosition(), 0.0, 1e-9);
        EXPECT_NEAR(range.upper * 1e6, c.upperField, 1e-9);
        EXPECT_NEAR(range.lower * 1e6, c.lowerField, 1e-9);
        EXPECT_NEAR(range.current * 1e6, c.currentField, 1e-9);
    }
    // One refresh for each of the three successful range scans.
    EXPECT_EQ(host.links.refreshes, 3);
}

TEST_F(LineAndRangeSelectionTest, SettersHandTheWindowTheFieldTheyWrote) {
    struct Case {
        bool inverted;
        const char* field; // the window field that moves with the client's upper position
    };
    // On the mirrored stand the client's upper position 5 is written as 60 - 5 = 55 into the lower
    // field, and its lower position -4 as 64 into the upper field.
    for (const Case& c : {Case{false, "upper"}, Case{true, "lower"}}) {
        SCOPED_TRACE(c.inverted ? "inverted" : "upright");
        host.setup.inverted = c.inverted;
        host.setup.zDevice = "ZScanner";
        // The scan comes before the setters because it gives the selection its stack centre; until
        // then the centre counts as 0.
        ASSERT_NE(selection.ScanVerticalPlaneAndSelectRange(10.0, -10.0, 0.0), nullptr);
        // Drops the writes made by the scan, so that the log holds just those of the three
        // setters.
        range.written.clear();

        selection.SetSelectedUpperPosition(5.0);
        selection.SetSelectedLowerPosition(-4.0);
        selection.SetSelectedCurrentPosition(1.0);
        EXPECT_NEAR(selection.GetSelectedUpperPosition(), 5.0, 1e-9);
        EXPECT_NEAR(selection.GetSelectedLowerPosition(), -4.0, 1e-9);
        EXPECT_NEAR(selection.GetSelectedCurrentPosition(), 1.0, 1e-9);
        // One write per setter: a setter passes on the field it changed and leaves the other two
        // alone.
        ASSERT_EQ(range.written.size(), 3u);
        EXPECT_EQ(range.written[0].first, c.field);

        // The window's report reads its fields back: the client still sees its own values.
        ASSERT_TRUE(selection.RangePipe().OnRangeSelectionChanged());
        // The report must map back by the same rule as the setters: on the inverted stand a lower
        // field of 55 reads as client upper 60 - 55 = 5.
        EXPECT_NEAR(selection.GetSelectedUpperPosition(), 5.0, 1e-9);
        EXPECT_NEAR(selection.GetSelectedLowerPosition(), -4.0, 1e-9);
    }
}

// The client reads back what the window shows: a value beyond the axis is the axis end, on the
// client's side too, and without a window to ask the value stays as given.
TEST_F(LineAndRangeSelectionTest, TheClientReadsTheRangeAsTheWindowLimitedIt) {
    range.axisEnd = 40e-6; // the stack's top
    // The huge upper position is finite, so it is accepted and then limited: the window stops at
    // 40, which the client reads as 40 - 20 = 20.
    ASSERT_EQ(selection.ScanVerticalPlaneAndSelectRange(1e300, -10.0, 0.0), Document(0));
    EXPECT_NEAR(selection.GetSelectedUpperPosition(), 20.0, 1e-9);
    selection.SetSelectedCurrentPosition(1e300);
    EXPECT_NEAR(selection.GetSelectedCurrentPosition(), 20.0, 1e-9);
    // Limiting one position leaves the others as they were.
    EXPECT_NEAR(selection.GetSelectedLowerPosition(), -10.0, 1e-9);

    range.readable = false;
    // 25 lies above the top of the stack at 20; it is kept because an unreadable window cannot
    // give back a limited value.
    selection.SetSelectedUpperPosition(25.0);
    EXPECT_NEAR(selection.GetSelectedUpperPosition(), 25.0, 1e-9);
}

TEST_F(LineAndRangeSelectionTest, WindowReportsRaiseTheirEventsOnlyWhenReadable) {
    range.upper = 30e-6;
    range.lower = 25e-6;
    range.current = 27e-6;
    ASSERT_TRUE(selection.RangePipe().OnRangeSelectionChanged());
    // No range scan has run, so the window's 25e-6 metres become 25 micrometres with no centre
    // taken off, although the fixture has already set up a field.
    EXPECT_NEAR(selection.GetSelectedLowerPosition(), 25.0, 1e-9) << "no stack yet: centre 0";

    range.readable = false;
    // The field changes while the window is unreadable; the failed report must not let this 1
    // replace the 25 read before.
    range.lower = 1e-6;
    EXPECT_FALSE(selection.RangePipe().OnRangeSelectionChanged());
    EXPECT_NEAR(selection.GetSelectedLowerPosition(), 25.0, 1e-9);

    line.x = 3e-6;
    line.y = 4e-6;
    ASSERT_TRUE(selection.LinePipe().OnLineSelectionChanged());
    EXPECT_NEAR(selection.GetSelectedHorizontalLineX(), 3.0, 1e-9);
    EXPECT_NEAR(selection.GetSelectedHorizontalLineY(), 4.0, 1e-9);

    using Event = std::pair<std::int32_t, std::int32_t>;
    // The range report raised the first event and the line report the second; the unreadable range
    // report in between raised none.
    EXPECT_EQ(host.events.events, (std::vector<Event>{{7, 0}, {6, 0}}));

    // Without a selection document no line window can be found, so the report fails.
    selection.SetLineSelectionDocument(nullptr);
    EXPECT_FALSE(selection.LinePipe().OnLineSelectionChanged()) << "no window to ask";
}

TEST_F(LineAndRangeSelectionTest, PlaneScanStoresTheLineAndShowsItInTheNewDocument) {
    ASSERT_EQ(selection.ScanPlaneAndSelectHorizontal(12.0, -6.0), Document(0));
    // The line is given in micrometres and reaches the window in metres.
    EXPECT_NEAR(line.x, 12e-6, 1e-15);
    EXPECT_NEAR(line.y, -6e-6, 1e-15);
    EXPECT_NEAR(selection.GetSelectedHorizontalLineX(), 12.0, 1e-9);

    // With this flag false both scan calls give up and return null before a scan starts.
    host.correlationStops = false;
    EXPECT_EQ(selection.ScanPlaneAndSelectHorizontal(1.0, 1.0), nullptr);
    EXPECT_EQ(selection.ScanVerticalPlaneAndSelectRange(1.0, 1.0, 1.0), nullptr);
    // The log still holds just the first scan, and the line window was moved once, so the two
    // refused calls touched neither.
    EXPECT_EQ(host.scans.log, (std::vector<std::string>{"scan plane"}));
    EXPECT_EQ(line.moves, 1);
}

// Positions that are not numbers never reach a window: each is reported, no scan starts and the
// selection keeps what it had.
TEST_F(LineAndRangeSelectionTest, PositionsThatAreNotFiniteAreRefusedAndChangeNothing) {
    // Catches the error messages so that they can be counted at the end.
    testing::RegisteredFakeHost errors;
    ASSERT_EQ(selection.ScanVerticalPlaneAndSelectRange(10.0, -10.0, 0.0), Document(0));
    ASSERT_EQ(selection.ScanPlaneAndSelectHorizontal(12.0, -6.0), Document(0));
    // The two valid scans above set the values that must survive; their traces are cleared so that
    // any later entry comes from a refused call.
    host.scans.log.clear();
    range.written.clear();

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(selection.ScanPlaneAndSelectHorizontal(nan, 1.0), nullptr);
    // One bad value refuses the whole call: the finite 1.0 beside it must not replace the stored
    // 12, just as the 1.0 in the next call must not replace the upper position 10.
    EXPECT_EQ(selection.ScanPlaneAndSelectHorizontal(1.0, -inf), nullptr);
    EXPECT_EQ(selection.ScanVerticalPlaneAndSelectRange(1.0, inf, 0.0), nullptr);
    selection.SetSelectedUpperPosition(nan);
    selection.SetSelectedLowerPosition(inf);
    selection.SetSelectedCurrentPosition(-inf);

    EXPECT_TRUE(host.scans.log.empty());
    EXPECT_TRUE(range.written.empty());
    EXPECT_NEAR(selection.GetSelectedHorizontalLineX(), 12.0, 1e-9);
    EXPECT_NEAR(selection.GetSelectedUpperPosition(), 10.0, 1e-9);
    EXPECT_NEAR(selection.GetSelectedLowerPosition(), -10.0, 1e-9);
    EXPECT_NEAR(selection.GetSelectedCurrentPosition(), 0.0, 1e-9);
    const std::vector<std::string> texts = errors.host.texts();
    // One message for each of the six refused calls, setters included.
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts[0], "Invalid Parameter for scan operation.");
}

TEST_F(LineAndRangeSelectionTest, ANewSelectionDocumentReleasesTheLiveOldOne) {
    host.links.live[Document(1)] = true;
    // SetUp already chose this document, so choosing it again is no change and must not drop its
    // selection.
    selection.SetLineSelectionDocument(Document(0));
    EXPECT_TRUE(host.links.dropped.empty()) << "the same document keeps its selection";
    selection.SetLineSelectionDocument(Document(1));
    EXPECT_EQ(host.links.dropped, (std::vector<CRecordingDocument*>{Document(0)}));

    // Document 1 is still the selected one but no longer live, so the next change must not call
    // into it.
    host.links.live.erase(Document(1));
    // Nothing here marks document 2 as live, yet it is accepted: the check concerns the document
    // being left.
    selection.SetLineSelectionDocument(Document(2));
    EXPECT_EQ(host.links.dropped.size(), 1u) << "a closed document is not told";
    EXPECT_EQ(selection.LineSelectionDocument(), Document(2));
}

} // namespace
} // namespace ostra
