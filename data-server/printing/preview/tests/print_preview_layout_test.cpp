// The preview sheet's layout: building it from the view's items, the information block's place
// and scale, the selection, the bar's scale, the mouse editing and the item mappings.
#include <data-server/printing/preview/print_preview_layout.h>

#include <gtest/gtest.h>

#include <vector>

namespace ostra {
namespace {

// A view with `tiles` print items of 1000 x 500 at (400, 600), or at the area's corner.
class TiledView final : public IPrintPaneSource {
public:
    explicit TiledView(std::int32_t tiles, bool keepsAspect = true)
        : m_tiles(tiles), m_keepsAspect(keepsAspect) {}
    bool LayoutPrintPane(std::int32_t item, const ClipRect& available, ClipRect& rect,
                         double* scaleX, double* scaleY, bool* keepsAspect,
                         bool* drawsScaled) override {
        asked.push_back(item);
        areas.push_back(available);
        EXPECT_EQ(*scaleX, 1.0);
        EXPECT_TRUE(*keepsAspect);
        EXPECT_FALSE(*drawsScaled);
        if (item >= m_tiles)
            return false;
        rect = item == 0
                   ? ClipRect{400, 600, 1400, 1100}
                   : ClipRect{available.left, available.top, available.left + 100, available.top};
        *keepsAspect = m_keepsAspect;
        *scaleX = *scaleY = 1.0;
        return true;
    }
    std::vector<std::int32_t> asked;
    std::vector<ClipRect> areas;

private:
    std::int32_t m_tiles;
    bool m_keepsAspect;
};

class PreviewLayout : public ::testing::Test {
protected:
    // A4 at 300 dpi in an 816 x 616 client: the sheet at (8, 8, 435, 611) on the screen.
    const PrintPageGeometry m_page =
        *CalcPrintPageGeometry({2480, 3508, 2400, 3388, 40, 60, 300, 300}, 816, 616, 96, 96);
    const ClipRect m_infoSize{0, 0, 300, 200};
    CPrintPreviewLayout m_layout;

    void Build(TiledView& view, bool infoShown) {
        m_layout.Build(m_page, m_infoSize, infoShown, view);
    }
};

TEST_F(PreviewLayout, TheBlockComesFirstAndAtMostNineViewItemsFollow) {
    struct Case {
        std::int32_t tiles;
        std::int32_t entries;
        std::size_t asked;
    };
    for (const Case c : {Case{0, 1, 1}, Case{1, 2, 2}, Case{11, 10, 9}}) {
        TiledView view(c.tiles);
        Build(view, true);
        EXPECT_EQ(m_layout.Count(), c.entries) << c.tiles << " tiles";
        EXPECT_EQ(view.asked.size(), c.asked) << c.tiles << " tiles";
        EXPECT_EQ(m_layout.Entry(0).item, -1);
        for (std::int32_t i = 1; i < m_layout.Count(); ++i)
            EXPECT_EQ(m_layout.Entry(i).item, i - 1);
    }
    TiledView view(3);
    Build(view, true);
    // An item whose layout gives an empty rectangle still has a pixel.
    EXPECT_EQ(RectHeight(m_layout.Entry(2).rect), 1);
}

TEST_F(PreviewLayout, TheBlockStandsScaledOnThePrintableRightEdgeCentredDown) {
    TiledView view(1);
    Build(view, false);
    const PrintLayoutEntry& info = m_layout.Entry(0);
    // (2400 + 3388) × 0.0001
    EXPECT_DOUBLE_EQ(info.scaleX, 0.5788);
    EXPECT_DOUBLE_EQ(info.scaleY, 0.5788);
    EXPECT_TRUE(info.keepsAspect);
    EXPECT_FALSE(info.drawsScaled);
    EXPECT_EQ(info.rect.left, 2266); // 2440 - 300 × 0.5788
    EXPECT_EQ(info.rect.top, 1696);  // (60 + 3448 - 0.5788 × 200) / 2
    EXPECT_EQ(RectWidth(info.rect), 300);
    EXPECT_EQ(RectHeight(info.rect), 200);
    // Info up: the items have the whole printable area; Info down: the area left of the block.
    EXPECT_EQ(view.areas.back().right, 2440);
    TiledView beside(1);
    Build(beside, true);
    EXPECT_EQ(beside.areas.back().right, 2266);
    EXPECT_EQ(m_layout.ItemArea().right, 2266);
}

TEST_F(PreviewLayout, TheSelectionStaysOffAHiddenBlock) {
    TiledView two(2);
    Build(two, true);
    EXPECT_EQ(m_layout.Selected(), 0) << "the block, first";
    m_layout.OnInfoHidden();
    EXPECT_EQ(m_layout.Selected(), 1) << "the first view item";
    TiledView none(0);
    Build(none, true);
    EXPECT_EQ(m_layout.Selected(), 0);
    m_layout.OnInfoHidden();
    EXPECT_EQ(m_layout.Selected(), -1) << "no view item to select";
    Build(none, false);
    EXPECT_EQ(m_layout.Selected(), -1);
    // A selection beyond the new entries becomes the last one.
    Build(two, true);
    EXPECT_EQ(m_layout.RightClick(m_page, 150, 150, true), 1);
    Build(none, true);
    EXPECT_EQ(m_layout.Selected(), 0);
}

TEST_F(PreviewLayout, TheBarsScaleFollowsOnlyItemsThatKeepTheirAspect) {
    TiledView keeping(1);
    Build(keeping, false);
    ASSERT_EQ(m_layout.Selected(), 1);
    EXPECT_EQ(m_layout.BarScale(), 1.0);
    EXPECT_TRUE(m_layout.ApplyBarScale(2.5));
    EXPECT_EQ(m_layout.Entry(1).scaleX, 2.5);
    EXPECT_EQ(m_layout.Entry(1).scaleY, 2.5);
    TiledView free(1, false);
    Build(free, false);
    EXPECT_FALSE(m_layout.BarScale());
    EXPECT_FALSE(m_layout.ApplyBarScale(2.0));
    EXPECT_EQ(m_layout.Entry(1).scaleX, 1.0);
}

TEST_F(PreviewLayout, AMoveShiftsTheItemByThePageDistance) {
    TiledView view(1);
    Build(view, false);
    // The item lies at (76, 111, 249, 197) on the screen.
    ASSERT_TRUE(m_layout.LeftDown(m_page, 150, 150, false));
    EXPECT_EQ(m_layout.DragMode(), CPrintPreviewLayout::kMove);
    ASSERT_TRUE(m_layout.MouseMove(m_page, 160, 170));
    const ClipRect& r = m_layout.Entry(1).rect;
    EXPECT_EQ(r.left, 458);
    EXPECT_EQ(r.top, 716);
    EXPECT_EQ(RectWidth(r), 1000);
    EXPECT_TRUE(m_layout.LeftUp());
    EXPECT_FALSE(m_layout.MouseMove(m_page, 200, 200)) << "no drag after the button went up";
    EXPECT_FALSE(m_layout.LeftUp());
    EXPECT_FALSE(m_layout.LeftDown(m_page, 5, 5, false)) << "beside the sheet";
}

TEST_F(PreviewLayout, CornerHandlesScaleKeepingTheAspectAndNeverBelowAQuarter) {
    TiledView view(1);
    Build(view, false);
    // The bottom-right handle of the frame (75, 110, 250, 198) is at (251, 199, 259, 207).
    ASSERT_TRUE(m_layout.LeftDown(m_page, 253, 201, false));
    EXPECT_EQ(m_layout.DragMode(), 2);
    ASSERT_TRUE(m_layout.MouseMove(m_page, 20, 20));
    EXPECT_EQ(m_layout.Entry(1).scaleX, 0.25);
    EXPECT_EQ(m_layout.Entry(1).scaleY, 0.25);
    EXPECT_EQ(m_layout.Entry(1).rect.left, 400) << "the top-left corner stays";
    // Wider than high: the width decides both scales. (395, 245) is page point (2247, 1378).
    ASSERT_TRUE(m_layout.MouseMove(m_page, 400, 250));
    EXPECT_DOUBLE_EQ(m_layout.Entry(1).scaleX, 1.847);
    EXPECT_DOUBLE_EQ(m_layout.Entry(1).scaleY, 1.847);
    EXPECT_TRUE(m_layout.LeftUp());

    // The top-left handle keeps the bottom-right corner where it was.
    const ClipRect before = m_layout.Entry(1).Scaled();
    const auto frame = m_layout.SelectionFrame(m_page, false);
    ASSERT_TRUE(frame);
    ASSERT_TRUE(m_layout.LeftDown(m_page, (*frame)[0].left + 2, (*frame)[0].top + 2, false));
    EXPECT_EQ(m_layout.DragMode(), 0);
    ASSERT_TRUE(m_layout.MouseMove(m_page, 150, 150));
    const ClipRect after = m_layout.Entry(1).Scaled();
    EXPECT_NEAR(after.right, before.right, 1);
    EXPECT_NEAR(after.bottom, before.bottom, 1);
    EXPECT_LT(m_layout.Entry(1).scaleX, 1.847);
}

TEST_F(PreviewLayout, EdgeHandlesExistOnlyForItemsThatDoNotKeepTheirAspect) {
    TiledView keeping(1);
    Build(keeping, false);
    const auto kept = m_layout.SelectionFrame(m_page, false);
    ASSERT_TRUE(kept);
    for (std::size_t h = 4; h < 8; ++h)
        EXPECT_TRUE(RectIsEmpty((*kept)[h])) << "handle " << h;
    // Where the right handle would be, the frame is hit: a move.
    ASSERT_TRUE(m_layout.LeftDown(m_page, 250, 154, false));
    EXPECT_EQ(m_layout.DragMode(), CPrintPreviewLayout::kMove);
    (void)m_layout.LeftUp();

    TiledView free(1, false);
    Build(free, false);
    const auto frame = m_layout.SelectionFrame(m_page, false);
    ASSERT_TRUE(frame);
    const ClipRect right = (*frame)[5];
    EXPECT_EQ(right.left, 251);
    EXPECT_EQ(right.top, 150);
    ASSERT_TRUE(m_layout.LeftDown(m_page, 253, 152, false));
    EXPECT_EQ(m_layout.DragMode(), 5);
    ASSERT_TRUE(m_layout.MouseMove(m_page, 300, 400)); // page x 1666
    EXPECT_DOUBLE_EQ(m_layout.Entry(1).scaleX, 1.266);
    EXPECT_EQ(m_layout.Entry(1).scaleY, 1.0) << "the right edge changes the width only";
}

TEST_F(PreviewLayout, TheBlockIsHitOnlyWhileItIsShown) {
    TiledView view(1);
    Build(view, true);
    // The block lies from (398, 299) on the screen.
    EXPECT_EQ(m_layout.RightClick(m_page, 405, 310, true), 0);
    EXPECT_EQ(m_layout.Selected(), 0);
    EXPECT_EQ(m_layout.RightClick(m_page, 405, 310, false), -1);
    EXPECT_FALSE(m_layout.SelectionFrame(m_page, false)) << "no frame on a hidden block";
    EXPECT_EQ(m_layout.RightClick(m_page, 150, 150, false), 1);
    EXPECT_EQ(m_layout.Selected(), 1);
}

TEST_F(PreviewLayout, ItemsAreScaledAboutTheirCornerOnScreenAndPage) {
    TiledView view(1);
    Build(view, false);
    PrintLayoutEntry& e = m_layout.Entry(1);
    e.scaleX = e.scaleY = 2.0;
    const ItemMapping screen = CPrintPreviewLayout::ScreenMapping(m_page, e);
    ASSERT_TRUE(screen.valid);
    const PagePoint corner = PageToScreen(m_page, e.rect.left, e.rect.top);
    const PagePoint far = PageToScreen(m_page, e.rect.left + 2000, e.rect.top + 1000);
    EXPECT_NEAR(e.rect.left * screen.scaleX + screen.dx, corner.x, 1);
    EXPECT_NEAR(e.rect.top * screen.scaleY + screen.dy, corner.y, 1);
    EXPECT_NEAR(e.rect.right * screen.scaleX + screen.dx, far.x, 1);
    EXPECT_NEAR(e.rect.bottom * screen.scaleY + screen.dy, far.y, 1);
    // On paper the printing offset (40, 60) is the painter's origin.
    const ItemMapping paper = CPrintPreviewLayout::PrintMapping(m_page, e);
    ASSERT_TRUE(paper.valid);
    EXPECT_NEAR(e.rect.left * paper.scaleX + paper.dx, 400 - 40, 1);
    EXPECT_NEAR(e.rect.right * paper.scaleX + paper.dx, 2400 - 40, 2);
    EXPECT_NEAR(e.rect.bottom * paper.scaleY + paper.dy, 1600 - 60, 2);
    e.drawsScaled = true;
    const ItemMapping own = CPrintPreviewLayout::PrintMapping(m_page, e);
    EXPECT_EQ(own.scaleX, 1.0);
    EXPECT_EQ(own.dx, -40);
    // A scale larger than the page leaves no whole window extent: no mapping, which the print
    // job reports instead of printing a wrong page.
    e.drawsScaled = false;
    e.scaleX = 5000.0;
    EXPECT_FALSE(CPrintPreviewLayout::PrintMapping(m_page, e).valid);
    EXPECT_FALSE(CPrintPreviewLayout::ScreenMapping(m_page, e).valid);
}

} // namespace
} // namespace ostra
