// The headless strip: natural sizes and button rectangles of the four arrangements, stretching,
// hidden buttons, radio groups and their queries, and the check operations' results.
#include <data-server/panels/controls/toolbar_strip_model.h>

#include "fake_buttons.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ostra {
namespace {

using testing::FixedButton;
using testing::kOn;
using testing::kOnChecked;
using testing::Push;
using testing::Radio;
using testing::RecordingHost;
using testing::Static;
using testing::Toggle;

class Strip {
public:
    ToolbarStripModel model{host};
    RecordingHost host;

    std::vector<ControlRect> Rects(ControlSize client) {
        model.SetClientSize(client);
        EXPECT_TRUE(model.RecalcLayout());
        std::vector<ControlRect> rects;
        for (int i = 0; i < model.Count(); ++i)
            rects.push_back(model.At(i).rect);
        return rects;
    }
    ControlSize Natural() {
        ControlRect size;
        EXPECT_TRUE(model.CalcLayoutSize(size));
        return {size.Width(), size.Height()};
    }
};

// Buttons are 30 x 20; a static cell measures 7 x 7.
struct LayoutCase {
    std::string name;
    StripArrangement arrangement;
    std::function<void(ToolbarStripModel&)> fill;
    ControlSize natural;
    std::vector<ControlRect> rects; // at the natural size
};

void Fill(ToolbarStripModel& model, int count) {
    for (int i = 0; i < count; ++i)
        model.Append(Push(100 + i));
}

TEST(StripLayout, NaturalSizesAndRectanglesOfTheFourArrangements) {
    const std::vector<LayoutCase> cases = {
        {"one column with a static cell",
         {0, 1, true},
         [](ToolbarStripModel& m) {
             m.Append(Push(1));
             m.Append(Push(2));
             m.Append(Static());
             m.Append(Push(3));
         },
         {30, 67},
         {{0, 0, 30, 20}, {0, 20, 30, 40}, {0, 40, 30, 47}, {0, 47, 30, 67}}},
        {"three columns of seven, filled by column",
         {0, 3, true},
         [](ToolbarStripModel& m) { Fill(m, 7); },
         {90, 60},
         {{0, 0, 30, 20},
          {0, 20, 30, 40},
          {0, 40, 30, 60},
          {30, 0, 60, 20},
          {30, 20, 60, 40},
          {30, 40, 60, 60},
          {60, 0, 90, 20}}},
        {"one row with a static cell",
         {1, 0, false},
         [](ToolbarStripModel& m) {
             m.Append(Push(1));
             m.Append(Static());
             m.Append(Push(2));
         },
         {67, 20},
         {{0, 0, 30, 20}, {30, 0, 37, 20}, {37, 0, 67, 20}}},
        {"two rows of three, filled by row",
         {2, 3, false},
         [](ToolbarStripModel& m) { Fill(m, 6); },
         {90, 40},
         {{0, 0, 30, 20},
          {30, 0, 60, 20},
          {60, 0, 90, 20},
          {0, 20, 30, 40},
          {30, 20, 60, 40},
          {60, 20, 90, 40}}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        Strip strip;
        strip.model.SetArrangement(c.arrangement);
        c.fill(strip.model);
        EXPECT_EQ(strip.Natural(), c.natural);
        EXPECT_EQ(strip.Rects(c.natural), c.rects);
    }
}

TEST(StripLayout, EmptyStripHasNoSize) {
    Strip strip;
    EXPECT_EQ(strip.Natural(), (ControlSize{0, 0}));
}

TEST(StripLayout, LargerWindowStretchesCellsAndLastRowAndColumnReachTheEdges) {
    Strip strip;
    strip.model.SetArrangement({2, 3, false});
    Fill(strip.model, 6);
    // 100 x 45 over a natural 90 x 40: x scaled by 10/9, y by 9/8, truncated.
    EXPECT_EQ(strip.Rects({100, 45}), (std::vector<ControlRect>{{0, 0, 33, 22},
                                                                {33, 0, 66, 22},
                                                                {66, 0, 100, 22},
                                                                {0, 22, 33, 45},
                                                                {33, 22, 66, 45},
                                                                {66, 22, 100, 45}}));
}

TEST(StripLayout, SmallerWindowKeepsTheCellSize) {
    Strip strip;
    strip.model.SetArrangement({1, 0, false});
    Fill(strip.model, 3);
    // Never shrunk: the cells keep 30 pixels; the last one still ends at the window's edge.
    EXPECT_EQ(strip.Rects({50, 10}),
              (std::vector<ControlRect>{{0, 0, 30, 10}, {30, 0, 60, 10}, {60, 0, 50, 10}}));
}

TEST(StripLayout, HiddenButtonsCloseTheGapAndShowButtonReportsChanges) {
    Strip strip;
    strip.model.SetArrangement({0, 1, true});
    Fill(strip.model, 3);
    strip.Rects({30, 60});
    strip.host.redrawn.clear();

    EXPECT_EQ(strip.model.ShowButton(101, false, true), 1);
    EXPECT_EQ(strip.model.ShowButton(101, false, true), 0); // already hidden
    EXPECT_EQ(strip.model.ShowButton(999, true, true), 0);  // unknown
    EXPECT_EQ(strip.model.At(1).rect, ControlRect{});
    // Two buttons left in the same window: 40 natural pixels stretched to 60.
    EXPECT_EQ(strip.model.At(0).rect, (ControlRect{0, 0, 30, 30}));
    EXPECT_EQ(strip.model.At(2).rect, (ControlRect{0, 30, 30, 60}));
    EXPECT_EQ(strip.Natural(), (ControlSize{30, 40}));
    EXPECT_TRUE(strip.host.redrawn.count(1));
    EXPECT_GT(strip.host.wholeRedraws, 0);

    EXPECT_EQ(strip.model.ShowButton(101, true, true), 1);
    EXPECT_EQ(strip.model.At(2).rect, (ControlRect{0, 40, 30, 60}));
}

TEST(StripLayout, OnlyMovedButtonsDropTheirLooks) {
    Strip strip;
    strip.model.SetArrangement({2, 3, false});
    Fill(strip.model, 6);
    strip.Rects({90, 40});
    std::vector<int> before;
    for (int i = 0; i < 6; ++i)
        before.push_back(static_cast<FixedButton&>(strip.model.At(i)).looksFreed);
    strip.Rects({90, 41}); // one pixel taller: only the last row grows
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(static_cast<FixedButton&>(strip.model.At(i)).looksFreed, before[i] + (i >= 3))
            << i;
}

// r1 r2* | S | r3 r4 | P | r5* r6 | P | r7 r8*
class Groups : public ::testing::Test {
protected:
    void SetUp() override {
        m.Append(Radio(1));
        m.Append(Radio(2, kOnChecked));
        m.Append(Static());
        m.Append(Radio(3));
        m.Append(Radio(4));
        m.Append(Push(50));
        m.Append(Radio(5, kOnChecked));
        m.Append(Radio(6));
        m.Append(Push(51));
        m.Append(Radio(7));
        m.Append(Radio(8, kOnChecked));
    }
    bool Checked(std::int32_t id) { return m.Find(id)->IsChecked(); }

    RecordingHost host;
    ToolbarStripModel m{host};
};

TEST_F(Groups, QueriesScanBackThenForwardAndStopAtSeparators) {
    struct Case {
        std::int32_t asked;
        std::int32_t checked;
        int index;
    };
    for (const Case& c : {
             Case{1, 2, 1},                 // found going forward
             Case{2, 2, 1},                 // itself
             Case{3, 0, -1},                // the static cell behind it ends the query
             Case{4, 0, -1}, Case{6, 5, 6}, // found going back
             Case{7, 8, 10},                // a push button ends only the backward scan
             Case{50, 0, -1}                // not a radio button
         }) {
        SCOPED_TRACE(c.asked);
        EXPECT_EQ(m.GetCheckedInGroup(c.asked), c.checked);
        EXPECT_EQ(m.GetCheckedIndexInGroup(c.asked), c.index);
    }
}

TEST_F(Groups, CheckingARadioButtonUnchecksOnlyItsOwnGroup) {
    EXPECT_EQ(m.SetCheck(6, true), 1);
    EXPECT_FALSE(Checked(5));
    EXPECT_TRUE(Checked(6));
    EXPECT_TRUE(Checked(2));
    EXPECT_TRUE(Checked(8));
    EXPECT_EQ(m.SetCheck(3, true), 1); // beyond the static cell: r2 is another group
    EXPECT_TRUE(Checked(2));
    EXPECT_TRUE(Checked(3));
    EXPECT_TRUE(host.redrawn.count(6) && host.redrawn.count(7));
}

TEST_F(Groups, RefusedCheckByIndexNextToAStaticCellChangesNothing) {
    // r1 r2* lie next to the static cell: checking r1 by index is refused and r2 stays checked.
    host.redrawn.clear();
    EXPECT_EQ(m.SetCheckByIndex(0, true), 0);
    EXPECT_TRUE(Checked(2));
    EXPECT_FALSE(Checked(1));
    EXPECT_TRUE(host.redrawn.empty());
    // r7 r8* have no static neighbour.
    EXPECT_EQ(m.SetCheckByIndex(9, true), 1);
    EXPECT_TRUE(Checked(7));
    EXPECT_FALSE(Checked(8));
}

TEST(StripChecks, ResultsOfTheCheckOperations) {
    RecordingHost host;
    ToolbarStripModel m{host};
    m.Append(Push(1));
    m.Append(Toggle(2));
    m.Append(Toggle(3, ButtonState::kChecked)); // checked but disabled
    m.Append(Toggle(4, kOnChecked | ButtonState::kHidden));

    EXPECT_EQ(m.SetCheck(1, true), 0);  // push button
    EXPECT_EQ(m.SetCheck(1, false), 1); // already so
    EXPECT_EQ(m.SetCheck(99, true), 0); // unknown
    EXPECT_EQ(m.SetCheck(2, true), 1);
    EXPECT_EQ(m.GetCheck(2), 1);
    EXPECT_EQ(m.IsChecked(2), 1);
    EXPECT_EQ(m.GetCheck(3), 1);
    EXPECT_EQ(m.IsChecked(3), 0); // checked, not usable
    EXPECT_EQ(m.IsChecked(4), 0); // checked, hidden
    EXPECT_EQ(m.IsEnabled(3), 0);
    EXPECT_EQ(m.SetCheckByIndex(7, true), 0);

    host.redrawn.clear();
    m.UncheckAll();
    for (std::int32_t id : {2, 3, 4})
        EXPECT_EQ(m.GetCheck(id), 0) << id;
    EXPECT_EQ(host.redrawn, (std::set<int>{1, 2, 3})); // only those that changed
}

} // namespace
} // namespace ostra
