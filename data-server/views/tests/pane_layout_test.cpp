// The pane tree: shares of the free length by weight and fixed size, the bars between visible
// children, hit tests, splitter moves that never leave a weight below zero, addressing errors,
// and the leaf windows it shows, hides and destroys.
#include <data-server/views/pane_layout.h>

#include <data-server/core/tests/fake_error_box_host.h>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace ostra {
namespace {

// Records what the layout asks of a window. The rectangle starts at -1 on each side so that a pane
// never moved is not mistaken for one placed at the origin, and exists can be cleared by a test to
// play a window that is already gone.
class FakePane final : public IPaneWindow {
public:
    void ShowPane(bool show) override { shown = show; }
    void MovePane(const ClipRect& r) override { rect = r; }
    bool HasPaneWindow() const override { return exists; }
    void DestroyPane() override {
        exists = false;
        ++destroyed;
    }
    bool shown = true;
    ClipRect rect{-1, -1, -1, -1};
    bool exists = true;
    int destroyed = 0;
};

struct Strip {
    ClipRect rect;
    SplitterShade shade;
};

// Keeps the strips in the order they are drawn, since the order is part of what is tested, and
// reports success so that drawing goes on.
class StripLog final : public ISplitterCanvas {
public:
    bool FillStrip(const ClipRect& r, SplitterShade shade) override {
        strips.push_back({r, shade});
        return true;
    }
    std::vector<Strip> strips;
};

// Left, top, right, bottom, comparable and printable.
using Box = std::array<std::int32_t, 4>;
Box BoxOf(const ClipRect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

// Three children have two bars of 8 between them, which leaves 400 of the 416 to share; two
// children have one bar and share 408.
constexpr ClipRect kRow{0, 0, 416, 50};

class PaneLayout : public ::testing::Test {
protected:
    // A side-by-side root of `n` visible leaves with windows.
    void Row(std::int32_t n) {
        // The children are made first, since a path to a child is valid only then, and each must
        // be made visible because a new one starts hidden. The panes are sized before their
        // addresses are handed out, as a later resize could move them.
        ASSERT_TRUE(m_root.SplitHorizontal(n, 0));
        m_panes.resize(static_cast<std::size_t>(n));
        for (std::int32_t i = 0; i < n; ++i) {
            ASSERT_TRUE(m_root.SetVisible(true, 1, {i}));
            ASSERT_TRUE(m_root.SetWindow(&m_panes[static_cast<std::size_t>(i)], 1, {i}));
        }
    }
    Box Child(std::int32_t i, const ClipRect& area = kRow) {
        ClipRect r;
        EXPECT_TRUE(m_root.GetChildRect(i, area, r)) << i;
        return BoxOf(r);
    }
    Box Bar(std::int32_t i, const ClipRect& area = kRow) {
        ClipRect r;
        EXPECT_TRUE(m_root.GetSplitterRect(i, area, r)) << i;
        return BoxOf(r);
    }
    double Weight(std::int32_t i) {
        // A value that no weight takes, so a failed call cannot pass for a real result.
        double w = -99;
        EXPECT_TRUE(m_root.GetProportion(w, 1, {i}));
        return w;
    }
    bool ReportedBadPath() const {
        for (const std::string& text : m_app.host.texts())
            if (text.find("building splitter windows") != std::string::npos)
                return true;
        return false;
    }

    testing::RegisteredFakeHost m_app;
    CPaneLayout m_root;
    std::vector<FakePane> m_panes;
};

TEST_F(PaneLayout, ThreeChildrenShareTheFreeWidthByWeightWithBarsBetween) {
    // An ASSERT inside Row only ends Row. This wrapper also ends the test, which could not go on
    // with a half-built tree.
    ASSERT_NO_FATAL_FAILURE(Row(3));
    // The weights are now 1, 1 and 2. Of 400 free pixels a quarter is 100, so the widths are 100,
    // 100 and 200, with starts at 0, 108 and 216 once the bars are added.
    ASSERT_TRUE(m_root.SetProportion(2.0, 1, {2}));
    EXPECT_EQ(Child(0), (Box{0, 0, 100, 50}));
    EXPECT_EQ(Child(1), (Box{108, 0, 208, 50}));
    EXPECT_EQ(Child(2), (Box{216, 0, 416, 50}));
    EXPECT_EQ(Bar(0), (Box{100, 0, 108, 50}));
    EXPECT_EQ(Bar(1), (Box{208, 0, 216, 50}));
    ClipRect none;
    EXPECT_FALSE(m_root.GetSplitterRect(2, kRow, none)) << "nothing follows the last child";

    // Truncation remainders go to the last visible child, which reaches the end.
    const ClipRect odd{0, 0, 419, 50};
    // Here 403 pixels are free and a quarter is 100.75, cut to 100. The last child runs from 216
    // to 419 and is 203 wide.
    EXPECT_EQ(Child(0, odd)[2], 100);
    EXPECT_EQ(Child(2, odd), (Box{216, 0, 419, 50}));

    m_root.ShowWindows(kRow, true);
    EXPECT_EQ(BoxOf(m_panes[1].rect), (Box{108, 0, 208, 50}));
    EXPECT_TRUE(m_panes[1].shown);
}

TEST_F(PaneLayout, AStackedNodeLaysOutDownwardsInsideASideBySideOne) {
    ASSERT_NO_FATAL_FAILURE(Row(2));
    // Depth 1 with path {1} names the root's second child, which turns from a leaf into a node
    // with two children of its own. Windows are then set at depth 2.
    ASSERT_TRUE(m_root.SplitVertical(2, 1, {1}));
    FakePane upper, lower;
    ASSERT_TRUE(m_root.SetWindow(&upper, 2, {1, 0}));
    ASSERT_TRUE(m_root.SetWindow(&lower, 2, {1, 1}));
    ASSERT_TRUE(m_root.SetVisible(true, 2, {1, 0}));
    ASSERT_TRUE(m_root.SetVisible(true, 2, {1, 1}));
    const ClipRect area{0, 0, 208, 108};
    m_root.ShowWindows(area, true);
    // Across, 208 less one bar gives 100 for each side, so the stack starts at 108. Downwards, 108
    // less one bar gives 50 for each, with the bar from 50 to 58.
    EXPECT_EQ(BoxOf(upper.rect), (Box{108, 0, 208, 50}));
    EXPECT_EQ(BoxOf(lower.rect), (Box{108, 58, 208, 108}));
    std::int32_t direction = -1;
    IPaneWindow* leaf = nullptr;
    ASSERT_TRUE(m_root.GetWindow(leaf, 2, {1, 0}));
    // The hit test descends into the nested node: (150, 54) lies on the bar of the stack and (103,
    // 10) on that of the root. Each result carries its own node's direction.
    EXPECT_TRUE(m_root.GetSplitterDirection(direction, m_root.HitTestSplitter({150, 54}, area)));
    EXPECT_EQ(direction, CPaneLayout::kStacked);
    EXPECT_TRUE(m_root.GetSplitterDirection(direction, m_root.HitTestSplitter({103, 10}, area)));
    EXPECT_EQ(direction, CPaneLayout::kSideBySide);
    // This point is level with the inner bar but lies in the left pane, so a bar must be confined
    // to its own node's area.
    EXPECT_EQ(m_root.HitTestSplitter({50, 54}, area), nullptr) << "inside a pane";
    // Leaves are counted depth first: the left pane is 0, upper is 1 and lower is 2.
    EXPECT_EQ(m_root.GetNthWindow(2), &lower);
}

TEST_F(PaneLayout, InvisibleChildrenTakeNoRoomAndLeaveNoBar) {
    ASSERT_NO_FATAL_FAILURE(Row(3));
    ClipRect r;
    StripLog log;

    ASSERT_TRUE(m_root.SetVisible(false, 1, {0}));
    ASSERT_TRUE(m_root.SetVisible(false, 1, {2}));
    EXPECT_EQ(Child(1), BoxOf(kRow)) << "one visible child takes the whole area";
    EXPECT_FALSE(m_root.GetSplitterRect(1, kRow, r));
    ASSERT_TRUE(m_root.DrawSplitters(kRow, log));
    EXPECT_TRUE(log.strips.empty());

    ASSERT_TRUE(m_root.SetVisible(false, 1, {1}));
    EXPECT_FALSE(m_root.HasVisible());
    for (std::int32_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(m_root.GetChildRect(i, kRow, r));
        EXPECT_FALSE(m_root.GetSplitterRect(i, kRow, r));
    }
    ASSERT_TRUE(m_root.DrawSplitters(kRow, log));
    EXPECT_TRUE(log.strips.empty());
    // Asked to show, the layout still hides panes whose nodes are invisible. The fakes start as
    // shown, so false proves that the call reached each one.
    m_root.ShowWindows(kRow, true);
    for (const FakePane& pane : m_panes)
        EXPECT_FALSE(pane.shown);
}

TEST_F(PaneLayout, ZeroWeightsAreResetToEqualShares) {
    ASSERT_NO_FATAL_FAILURE(Row(2));
    ASSERT_TRUE(m_root.SetProportion(0.0, 1, {0}));
    ASSERT_TRUE(m_root.SetProportion(0.0, 1, {1}));
    // A sum of 0 cannot be divided by. The layout sets both weights to 1 and stores them, as the
    // checks below read back, and each child gets 408 / 2 = 204.
    EXPECT_EQ(Child(0), (Box{0, 0, 204, 50}));
    EXPECT_EQ(Weight(0), 1.0);
    EXPECT_EQ(Weight(1), 1.0);
}

TEST_F(PaneLayout, FixedChildrenKeepTheirSizeAndTheOthersShareWhatIsLeft) {
    ASSERT_NO_FATAL_FAILURE(Row(3));
    ASSERT_TRUE(m_root.SetFixedSize(120, 30, 1, {0}));
    // 416 - (120 + 2 bars) = 280 shared by children 1 and 2.
    EXPECT_EQ(Child(0), (Box{0, 0, 120, 50}));
    EXPECT_EQ(Child(1), (Box{128, 0, 268, 50}));
    EXPECT_EQ(Child(2), (Box{276, 0, 416, 50}));
    std::int32_t w = 0, h = 0;
    ASSERT_TRUE(m_root.GetFixedSize(w, h, -1));
    // Asked about itself, the root adds its two bars to the fixed child: 120 + 2 * 8 = 136. Across
    // the direction of the split the bars add nothing and 30 remains.
    EXPECT_EQ(w, 136);
    EXPECT_EQ(h, 30);

    ASSERT_TRUE(m_root.SetFixedSize(500, 30, 1, {0}));
    // 500 and two bars exceed 416, and the negative remainder must count as 0 or the child would
    // get a right edge left of its left one.
    EXPECT_EQ(Child(1)[2] - Child(1)[0], 0) << "fixed sizes beyond the area leave nothing";

    // Every visible child fixed: nothing proportional, no division by zero.
    ASSERT_TRUE(m_root.SetFixedSize(100, 30, 1, {0}));
    ASSERT_TRUE(m_root.SetFixedSize(90, 30, 1, {1}));
    ASSERT_TRUE(m_root.SetFixedSize(80, 30, 1, {2}));
    EXPECT_EQ(Child(0), (Box{0, 0, 100, 50}));
    EXPECT_EQ(Child(1), (Box{108, 0, 198, 50}));
    // The last visible child reaches the end even when it is fixed: it asked for 80 and gets 416 -
    // 206 = 210.
    EXPECT_EQ(Child(2), (Box{206, 0, 416, 50}));
    // The second identical call finds the child already proportional and must change nothing. What
    // is free is 416 - (100 + 80 + 16) = 220, so child 1 runs from 108 to 328.
    ASSERT_TRUE(m_root.SetFixedSize(0, 30, 1, {1}));
    ASSERT_TRUE(m_root.SetFixedSize(0, 30, 1, {1}));
    EXPECT_EQ(Child(1), (Box{108, 0, 328, 50})) << "width 0 makes it proportional again";
}

TEST_F(PaneLayout, DraggingABarMovesWeightBetweenItsNeighbours) {
    ASSERT_NO_FATAL_FAILURE(Row(3));
    // A third of 400 is 133 after truncation, so bar 0 covers 133 to 141 and the point 136 hits
    // it.
    CPaneLayout* splitter = m_root.HitTestSplitter({136, 20}, kRow);
    ASSERT_NE(splitter, nullptr);
    // Bar 0 from 133 to 200 (centred: 196): 63 px of 400 free, S = 3.
    ASSERT_TRUE(m_root.MoveSplitter(splitter, {200, 20}, kRow));
    // The pixels moved are turned into weight: 63 / 400 * 3 = 0.4725. One neighbour gains it and
    // the other loses it, so the sum stays 3 and the third child is untouched.
    EXPECT_DOUBLE_EQ(Weight(0), 1.0 + 63.0 / 400 * 3);
    EXPECT_DOUBLE_EQ(Weight(1), 1.0 - 63.0 / 400 * 3);
    EXPECT_DOUBLE_EQ(Weight(2), 1.0);
    EXPECT_EQ(Bar(0)[0], 196) << "the bar lands where it was dropped";
}

TEST_F(PaneLayout, DraggingABarPastItsNeighbourHandsOnTheNegativeWeight) {
    ASSERT_NO_FATAL_FAILURE(Row(3));
    CPaneLayout* splitter = m_root.HitTestSplitter({136, 20}, kRow);
    ASSERT_NE(splitter, nullptr);
    // Centred on 400, the bar starts at 396, a move of 263 pixels or 1.9725 of weight. Child 1 has
    // only 1 to give, so it drops to 0 and the missing 0.9725 is taken from child 2, which keeps
    // 0.0275.
    ASSERT_TRUE(m_root.MoveSplitter(splitter, {400, 20}, kRow));
    const double total = Weight(0) + Weight(1) + Weight(2);
    EXPECT_DOUBLE_EQ(total, 3.0) << "the weight is handed on, not lost";
    for (std::int32_t i = 0; i < 3; ++i)
        EXPECT_GE(Weight(i), 0.0) << i;
    EXPECT_EQ(Weight(1), 0.0);

    // And back past the first child: its weight goes negative and is handed on.
    CPaneLayout* last = m_root.HitTestSplitter({Bar(1)[0] + 1, 20}, kRow);
    ASSERT_NE(last, nullptr);
    ASSERT_TRUE(m_root.MoveSplitter(last, {0, 20}, kRow));
    for (std::int32_t i = 0; i < 3; ++i)
        EXPECT_GE(Weight(i), 0.0) << i;
}

TEST_F(PaneLayout, TheDragBarIsCentredOnThePointAndKeptInsideTheArea) {
    ASSERT_NO_FATAL_FAILURE(Row(2));
    CPaneLayout* splitter = m_root.HitTestSplitter({206, 20}, kRow);
    ASSERT_NE(splitter, nullptr);
    const struct {
        PanePoint point;
        ClipRect bar;
    } rows[] = {
        {{150, 20}, {146, 0, 154, 50}},
        {{414, 20}, {408, 0, 416, 50}},
        {{-30, 20}, {0, 0, 8, 50}},
    };
    for (const auto& row : rows) {
        ClipRect bar;
        ASSERT_TRUE(m_root.GetSplitterRectAt(splitter, bar, &row.point, kRow));
        EXPECT_EQ(BoxOf(bar), BoxOf(row.bar)) << row.point.x;
    }
    ClipRect bar;
    ASSERT_TRUE(m_root.GetSplitterRectAt(splitter, bar, nullptr, kRow));
    EXPECT_EQ(BoxOf(bar), (Box{204, 0, 212, 50})) << "without a point: where it lies";
    // An empty area has no room for a bar, so the call fails instead of giving a rectangle.
    EXPECT_FALSE(m_root.GetSplitterRectAt(splitter, bar, nullptr, ClipRect{}));
}

TEST_F(PaneLayout, BarsAreDrawnAsFiveStrips) {
    StripLog log;
    // The flag true stands for an upright bar, cut from left to right into widths of 1, 1, 4, 1
    // and 1. With false, further down, the same widths are stacked downwards, which puts the face
    // from 22 to 26.
    ASSERT_TRUE(CPaneLayout::DrawSplitter(log, {100, 0, 108, 50}, true));
    ASSERT_EQ(log.strips.size(), 5u);
    const SplitterShade shades[] = {SplitterShade::kBlack, SplitterShade::kLight,
                                    SplitterShade::kFace, SplitterShade::kDark,
                                    SplitterShade::kBlack};
    const ClipRect rects[] = {{100, 0, 101, 50},
                              {101, 0, 102, 50},
                              {102, 0, 106, 50},
                              {106, 0, 107, 50},
                              {107, 0, 108, 50}};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(log.strips[i].shade, shades[i]) << i;
        EXPECT_EQ(BoxOf(log.strips[i].rect), BoxOf(rects[i])) << i;
    }
    log.strips.clear();
    ASSERT_TRUE(CPaneLayout::DrawSplitter(log, {0, 20, 60, 28}, false));
    EXPECT_EQ(BoxOf(log.strips[2].rect), (Box{0, 22, 60, 26}));
}

TEST_F(PaneLayout, BadPathsAndDepthsAreReported) {
    ASSERT_NO_FATAL_FAILURE(Row(2));
    double w = 0;
    std::int32_t size = 0;
    IPaneWindow* window = nullptr;
    FakePane pane;
    // The calls run while the table is being filled, in the order written, so every report has
    // been made before the loop starts.
    const struct {
        const char* what;
        bool ok;
    } rows[] = {
        {"index beyond the count", m_root.SetVisible(true, 1, {2})},
        {"negative index", m_root.GetProportion(w, 1, {-1})},
        {"depth 0 for a child", m_root.SetProportion(1.0, 0, {})},
        {"path shorter than the depth", m_root.SetFixedSize(1, 1, 2, {0})},
        {"descending into a leaf", m_root.SetVisible(true, 2, {0, 0})},
        {"window of an inner node", m_root.SetWindow(&pane, 0)},
        {"split of no children", m_root.SplitHorizontal(0, 0)},
        {"negative depth", m_root.SplitVertical(2, -1)},
        {"bar size at depth 0", m_root.GetBarSize(size, 0, {})},
        {"window beyond the count", m_root.GetWindow(window, 1, {5})},
    };
    for (const auto& row : rows) {
        EXPECT_FALSE(row.ok) << row.what;
    }
    // Exactly one report for each bad call. Row must not have produced any, or the count would be
    // off.
    EXPECT_EQ(m_app.host.texts().size(), std::size(rows));
    EXPECT_TRUE(ReportedBadPath());
    ASSERT_TRUE(m_root.GetBarSize(size, 1, {0}));
    EXPECT_EQ(size, 8);
}

TEST_F(PaneLayout, SplittingToFewerChildrenDropsTheirNodesButNotTheirWindows) {
    ASSERT_NO_FATAL_FAILURE(Row(3));
    ASSERT_TRUE(m_root.SplitHorizontal(1, 0));
    EXPECT_EQ(m_root.ChildCount(), 1);
    // The first child survives the smaller split along with its window. The other two nodes go,
    // but their windows are neither found nor destroyed, since the tree does not own them.
    EXPECT_EQ(m_root.GetNthWindow(0), &m_panes[0]);
    EXPECT_EQ(m_root.GetNthWindow(1), nullptr);
    EXPECT_EQ(m_panes[1].destroyed + m_panes[2].destroyed, 0);

    ASSERT_TRUE(m_root.SplitHorizontal(3, 0));
    bool visible = true;
    ASSERT_TRUE(m_root.GetVisible(visible, 1, {2}));
    EXPECT_FALSE(visible) << "a new child starts invisible";
    // The third child is a new node and not the old one returned: it has the default weight and is
    // hidden.
    EXPECT_EQ(Weight(2), 1.0);
}

TEST_F(PaneLayout, TheNthWindowSkipsLeavesWithoutOneAndDestroyReachesEveryLiving) {
    ASSERT_NO_FATAL_FAILURE(Row(3));
    // Setting a null window detaches the pane, so the leaf stays in the tree but is left out of
    // the count and out of DestroyWindows.
    ASSERT_TRUE(m_root.SetWindow(nullptr, 1, {1}));
    EXPECT_EQ(m_root.GetNthWindow(0), &m_panes[0]);
    EXPECT_EQ(m_root.GetNthWindow(1), &m_panes[2]);
    EXPECT_EQ(m_root.GetNthWindow(2), nullptr);
    EXPECT_EQ(m_root.GetNthWindow(-1), nullptr);

    // DestroyWindows must ask HasPaneWindow before it destroys; this pane is still attached but
    // says its window is gone.
    m_panes[2].exists = false;
    m_root.DestroyWindows();
    EXPECT_EQ(m_panes[0].destroyed, 1);
    EXPECT_EQ(m_panes[1].destroyed, 0);
    EXPECT_EQ(m_panes[2].destroyed, 0) << "a window already gone is left alone";
}

} // namespace
} // namespace ostra
