// The region rows of the bars and the region editor: which regions the rows show, how the first
// row follows the current region and the count, the scroll codes, and the type pictures.
#include <data-server/panels/bars/roi_row_table.h>

#include <data-server/overlay/vector_overlay_model.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

// Rectangle i runs from (10i, 0) to (10i + 4, 6), so each is 4 wide with its centre at y = 3,
// which a later test relies on. A failed ASSERT leaves this helper but not the calling test.
void addRectangles(CVectorOverlayModel& model, int count) {
    for (int i = 0; i < count; ++i) {
        const OverlayPoint points[] = {{10.0 * i, 0}, {10.0 * i + 4, 6}};
        ASSERT_TRUE(model.AddElement(OverlayMode::kRectangle, 2, points));
    }
}

// The regions in the test's name count from 1, the indices in the code from 0. To bring element 6
// into five rows the first row must be 6 - 5 + 1 = 2, so the rows hold elements 2 to 6.
TEST(RoiRowTable, CurrentRegionSixOfSevenShowsRegionsThreeToSeven) {
    CVectorOverlayModel model;
    addRectangles(model, 7);
    CRoiRowTable rows(5);
    rows.Build(&model, CRoiRowTable::Source::kAllElements);
    EXPECT_TRUE(rows.EnsureVisible(6));
    EXPECT_EQ(rows.FirstVisible(), 2);
    // Visible returns a pointer, which is tested once before the following lines read through it.
    ASSERT_NE(rows.Visible(0), nullptr);
    EXPECT_EQ(rows.Visible(0)->element, 2);
    EXPECT_EQ(rows.Visible(4)->element, 6);
    const RoiScrollBarState bar = rows.ScrollBar();
    EXPECT_TRUE(bar.shown);
    // The maximum is the last index, 7 - 1, not the count. With a page of 5 the furthest position
    // is then 6 - 5 + 1 = 2, which equals the last possible first row.
    EXPECT_EQ(bar.maximum, 6);
    EXPECT_EQ(bar.page, 5);
    EXPECT_EQ(bar.position, 2);

    // A current region above the rows brings them up to it.
    EXPECT_TRUE(rows.EnsureVisible(1));
    EXPECT_EQ(rows.FirstVisible(), 1);
    EXPECT_FALSE(rows.EnsureVisible(-1)) << "no current region: the rows stay";
}

TEST(RoiRowTable, FewerRegionsBringTheFirstRowBack) {
    struct Case {
        int regions;
        int shownRows;
        bool scrollBar;
    };
    // Five regions exactly fill the rows and need no scroll bar; the sixth brings it. With no
    // region the maximum is held at 0, where count - 1 would give -1.
    for (const Case c : {Case{0, 0, false}, Case{5, 5, false}, Case{6, 5, true}}) {
        SCOPED_TRACE(c.regions);
        CVectorOverlayModel model;
        addRectangles(model, c.regions);
        CRoiRowTable rows(5);
        rows.Build(&model, CRoiRowTable::Source::kAllElements);
        int shown = 0;
        for (int r = 0; r < rows.Rows(); ++r)
            shown += rows.IsRowUsed(r) ? 1 : 0;
        EXPECT_EQ(shown, c.shownRows);
        EXPECT_EQ(rows.ScrollBar().shown, c.scrollBar);
        EXPECT_EQ(rows.ScrollBar().maximum, c.regions > 0 ? c.regions - 1 : 0);
    }

    CVectorOverlayModel model;
    addRectangles(model, 9);
    CRoiRowTable rows(5);
    rows.Build(&model, CRoiRowTable::Source::kAllElements);
    // Element 8 of nine puts the first row at 8 - 5 + 1 = 4, the furthest it can go.
    rows.EnsureVisible(8);
    ASSERT_EQ(rows.FirstVisible(), 4);
    // Elements are removed from the highest index down, so the index used next still names the
    // intended one.
    ASSERT_TRUE(model.RemoveElement(8));
    ASSERT_TRUE(model.RemoveElement(7));
    // Seven regions allow a first row of at most 7 - 5 = 2, so Build itself must pull the old 4
    // back; otherwise the lower rows would stand empty. With five left, all fit and the first row
    // returns to 0.
    EXPECT_TRUE(rows.Build(&model, CRoiRowTable::Source::kAllElements));
    EXPECT_EQ(rows.FirstVisible(), 2) << "n - 5";
    ASSERT_TRUE(model.RemoveElement(6));
    ASSERT_TRUE(model.RemoveElement(5));
    rows.Build(&model, CRoiRowTable::Source::kAllElements);
    EXPECT_EQ(rows.FirstVisible(), 0);
}

TEST(RoiRowTable, ScrollCodesMoveWithinTheLastFirstRow) {
    CVectorOverlayModel model;
    addRectangles(model, 12); // first rows 0 … 7
    CRoiRowTable rows(5);
    rows.Build(&model, CRoiRowTable::Source::kAllElements);
    struct Step {
        RoiScrollCode code;
        int thumb;
        int first;
    };
    // One table takes all the steps, so each result starts from the one before. A page is five
    // rows: 1 + 5 = 6, then 11 is held to 7, then 7 - 5 = 2 and -3 is held to 0. A thumb position
    // of 99 is held to 7 as well, and the last two codes leave the first row where it is.
    const Step steps[] = {
        {RoiScrollCode::kLineUp, 0, 0},         {RoiScrollCode::kLineDown, 0, 1},
        {RoiScrollCode::kPageDown, 0, 6},       {RoiScrollCode::kPageDown, 0, 7},
        {RoiScrollCode::kLineDown, 0, 7},       {RoiScrollCode::kPageUp, 0, 2},
        {RoiScrollCode::kPageUp, 0, 0},         {RoiScrollCode::kThumbTrack, 5, 5},
        {RoiScrollCode::kThumbPosition, 99, 7}, {RoiScrollCode::kTop, 0, 7},
        {RoiScrollCode::kEndScroll, 0, 7},
    };
    for (const Step& s : steps) {
        rows.Scroll(s.code, s.thumb);
        EXPECT_EQ(rows.FirstVisible(), s.first) << int(s.code) << " " << s.thumb;
    }
}

TEST(RoiRowTable, EnabledSourceSkipsDisabledRegionsAndKeepsTheirModelIndex) {
    CVectorOverlayModel model;
    addRectangles(model, 4);
    // With element 1 left out, the records hold elements 0, 2 and 3. A record's place and its
    // element index therefore differ from here on, and code that reaches into the model must use
    // the element index.
    model.SetElementEnabled(1, false);
    CRoiRowTable rows(5);
    rows.Build(&model, CRoiRowTable::Source::kEnabledElements);
    ASSERT_EQ(rows.Count(), 3);
    EXPECT_EQ(rows.Records()[1].element, 2);
    EXPECT_TRUE(rows.Records()[1].checked);
    EXPECT_EQ(rows.FindElement(1), nullptr);

    // The same table is built again from the other source, which lists the disabled region too, so
    // record and element indices agree once more.
    rows.Build(&model, CRoiRowTable::Source::kAllElements);
    ASSERT_EQ(rows.Count(), 4);
    EXPECT_FALSE(rows.Records()[1].checked) << "a disabled region's box is unchecked";
    EXPECT_TRUE(rows.Records()[0].geometryValid);
    EXPECT_DOUBLE_EQ(rows.Records()[0].width, 4);
    EXPECT_DOUBLE_EQ(rows.Records()[0].centerY, 3);
}

TEST(RoiRowTable, TypePicturesFollowTheTypeNameInAnyCase) {
    struct Case {
        const char* name;
        std::int32_t bitmap;
    };
    // Upper and lower case are mixed on purpose. A name without a picture gives 0, and so does an
    // empty one.
    for (const Case c :
         {Case{"Rectangle", 6124}, Case{"ELLIPSE", 6123}, Case{"circle", 6122},
          Case{"Polyline", 6125}, Case{"Bezier", 6121}, Case{"Line", 0}, Case{"", 0}})
        EXPECT_EQ(RoiTypeBitmapOf(c.name), c.bitmap) << c.name;

    CVectorOverlayModel model;
    const OverlayPoint line[] = {{0, 0}, {5, 5}};
    // The line is added first and becomes element 0. It has no picture but still takes a row, so
    // the rectangle after it must stay at record 1.
    ASSERT_TRUE(model.AddElement(OverlayMode::kLine, 2, line));
    addRectangles(model, 1);
    CRoiRowTable rows(5);
    rows.Build(&model, CRoiRowTable::Source::kAllElements);
    EXPECT_EQ(rows.Records()[0].typeBitmap, 0) << "a shape outside the five: empty cell";
    EXPECT_EQ(rows.Records()[1].typeBitmap, RoiTypeBitmap::kRectangle);
}

} // namespace
} // namespace ostra
