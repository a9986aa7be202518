// The print window's sheet without its window: clipboard blocks inserted as items (placement,
// scales, drop points, damaged entries), the order of the items and the bar's state, and the
// mouse: resizing by the handles, and item 0 dragged out and back.
#include <data-server/printing/page/print_sheet.h>

#include <data-server/printing/page/print_sheet_placement.h>
#include <data-server/printing/page/tests/print_sheet_blocks.h>

#include <gtest/gtest.h>

#include <QImage>

#include <cstring>

namespace ostra {
namespace {

using test_support::SheetBlock;
using test_support::SheetEntryKind;

constexpr ClipboardItemExtent kNoPrintSize{200, 100, -1, -1, 0};

// A4 at 300 dpi with 100 pixels unprintable all round, in a window of 600 x 800 at 96 dpi.
class PrintSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        const PrinterPage a4{2480, 3508, 2280, 3308, 100, 100, 300, 300};
        sheet.SetGeometry(CalcSheetGeometry(a4, 600, 800, 96, 96));
        ASSERT_TRUE(sheet.Geometry());
    }
    SheetInsertion Insert(const ImageClipboardBlock& block,
                          std::optional<QPoint> drop = std::nullopt) {
        return sheet.InsertFromData(block, drop);
    }
    QPoint ScreenOf(const QPoint& page) const {
        const PagePoint p = PageToScreen(*sheet.Geometry(), page.x(), page.y());
        return {p.x, p.y};
    }
    QPointF ScaledCentre(std::int32_t i) const {
        const CPrintPageItem& item = sheet.Item(i);
        return {item.rect.x() + item.rect.width() * item.scaleX / 2,
                item.rect.y() + item.rect.height() * item.scaleY / 2};
    }
    QRect Printable() const { return ToQRect(sheet.Geometry()->printable); }

    CPrintSheet sheet;
};

TEST_F(PrintSheetTest, ABlockOfAPictureAReliefAndATableGivesThreeItemsTheTableOnTop) {
    const auto done = Insert(SheetBlock({{SheetEntryKind::Picture, kNoPrintSize},
                                         {SheetEntryKind::Relief, {4, 2, -1, -1, 1}},
                                         {SheetEntryKind::Table, {}}}));
    EXPECT_TRUE(done.complete);
    EXPECT_EQ(done.placed, 3);
    ASSERT_EQ(sheet.Count(), 3);
    EXPECT_EQ(sheet.Item(0).Kind(), PageItemKind::Table);
    EXPECT_EQ(sheet.Item(1).Kind(), PageItemKind::Relief);
    EXPECT_EQ(sheet.Item(2).Kind(), PageItemKind::Picture);

    // The picture took the first place at 5 % of the printable area, at scale 1.0.
    QRect first;
    ASSERT_TRUE(FindFreePlace(Printable(), {}, 200, 100, first));
    EXPECT_EQ(sheet.Item(2).rect, first);
    EXPECT_EQ(sheet.Item(2).scaleX, 1.0);
    // The relief keeps its natural size, scaled to the place found for it.
    EXPECT_EQ(sheet.Item(1).rect.size(), QSize(4, 2));
    EXPECT_GT(sheet.Item(1).scaleX, 1.0);
    EXPECT_EQ(sheet.Item(1).scaleX, sheet.Item(1).scaleY);
    // The table: equal scales, keeps its aspect.
    EXPECT_TRUE(sheet.Item(0).keepsAspect);
    EXPECT_EQ(sheet.Item(0).scaleX, sheet.Item(0).scaleY);
    // Each new item found room beside the ones before.
    for (std::int32_t i = 0; i < 3; ++i)
        for (std::int32_t j = i + 1; j < 3; ++j)
            EXPECT_FALSE(sheet.Item(i).ScaledRect().intersects(sheet.Item(j).ScaledRect()))
                << i << " and " << j;
}

TEST_F(PrintSheetTest, GivenPrintSizesBecomeScalesAndATableTakesTheSmaller) {
    const auto done = Insert(SheetBlock({{SheetEntryKind::Picture, {200, 100, 400, 50, 0}},
                                         {SheetEntryKind::Table, {300, 100, 600, 150, 0}}}));
    ASSERT_TRUE(done.complete);
    ASSERT_EQ(sheet.Count(), 2);
    const CPrintPageItem& table = sheet.Item(0);
    EXPECT_EQ(table.rect.size(), QSize(300, 100));
    EXPECT_EQ(table.scaleX, 1.5);
    EXPECT_EQ(table.scaleY, 1.5);
    const CPrintPageItem& picture = sheet.Item(1);
    EXPECT_EQ(picture.rect.size(), QSize(200, 100));
    EXPECT_EQ(picture.scaleX, 2.0);
    EXPECT_EQ(picture.scaleY, 0.5);
    EXPECT_FALSE(picture.keepsAspect);
    // Both came from (0, 0) and were brought onto the printable area.
    for (std::int32_t i = 0; i < 2; ++i)
        EXPECT_TRUE(Printable().contains(ScaledCentre(i).toPoint())) << i;
}

TEST_F(PrintSheetTest, TheItemIsCentredOnTheDropPointClampedToTheSheet) {
    const struct {
        const char* what;
        QPoint page;   // where the point lies on the sheet's scale
        QPoint centre; // where the item's scaled centre ends up
    } cases[] = {
        {"inside", {1200, 1500}, {1200, 1500}},
        // Off the sheet the point is clamped to its corner, which lies off the printable area:
        // the item comes back to the printable area's corner.
        {"beyond the bottom right", {9000, 9000}, {2380, 3408}},
        {"before the top left", {-4000, -4000}, {100, 100}},
    };
    for (const auto& c : cases) {
        while (sheet.Count() > 0)
            ASSERT_TRUE(sheet.DeleteFirstItem());
        const QPoint drop = ScreenOf(c.page);
        ASSERT_EQ(
            Insert(SheetBlock({{SheetEntryKind::Picture, {200, 100, 400, 200, 0}}}), drop).placed,
            1);
        // The screen's pixel covers about three of the sheet's.
        EXPECT_NEAR(ScaledCentre(0).x(), c.centre.x(), 4) << c.what;
        EXPECT_NEAR(ScaledCentre(0).y(), c.centre.y(), 4) << c.what;
    }
}

TEST_F(PrintSheetTest, AnEntryThatCannotBeReadStopsTheInsertionAndKeepsTheItemsBefore) {
    const ImageClipboardBlock good = SheetBlock({{SheetEntryKind::Picture, kNoPrintSize},
                                                 {SheetEntryKind::Relief, {4, 2, -1, -1, 0}},
                                                 {SheetEntryKind::Table, {}}});
    const std::size_t second = test_support::SheetEntryOffset(good, 1);
    const auto patched = [&](std::size_t at, std::uint32_t value) {
        ImageClipboardBlock block = good;
        std::memcpy(block.data() + at, &value, sizeof value);
        return block;
    };
    const struct {
        const char* what;
        ImageClipboardBlock block;
        std::int32_t placed;
        bool complete;
    } cases[] = {
        {"the second entry's size runs past the block", patched(second, 0x7FFFFFF0), 1, false},
        {"the second entry's relief is damaged", patched(second + 48 + 4, 0xFFFFFFFF), 1, false},
        // The first entry needs room for a header behind it: a block cut there reads as nothing.
        {"the block ends inside the second header",
         ImageClipboardBlock(good.begin(), good.begin() + std::ptrdiff_t(second) + 20), 0, false},
        {"an entry of another type is skipped", patched(second + 4, 9), 2, true},
        // Offset 16: the print width, far beyond any sheet.
        {"a print size no sheet can hold", patched(second + 16, 0x7FFFFFFF), 1, false},
        {"an empty block", {}, 0, false},
        // Placed taller than the printable area, then one that cannot be placed: the first is
        // still brought back onto the area.
        {"an entry that cannot be placed",
         SheetBlock({{SheetEntryKind::Picture, {200, 32868, -1, -1, 0}},
                     {SheetEntryKind::Picture, {0, 100, -1, -1, 0}}}),
         1, false},
    };
    for (const auto& c : cases) {
        while (sheet.Count() > 0)
            ASSERT_TRUE(sheet.DeleteFirstItem());
        const auto done = Insert(c.block);
        EXPECT_EQ(done.placed, c.placed) << c.what;
        EXPECT_EQ(done.complete, c.complete) << c.what;
        EXPECT_EQ(sheet.Count(), c.placed) << c.what;
        EXPECT_FALSE(sheet.KeepItemsOnPage()) << c.what << ": left off the printable area";
        if (c.placed > 0) {
            EXPECT_EQ(sheet.Item(c.placed - 1).Kind(), PageItemKind::Picture) << c.what;
        }
    }
}

TEST_F(PrintSheetTest, APictureFromAnotherProgramBecomesAPackedBitmapItem) {
    QImage image(64, 32, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(sheet.InsertImage(image, std::nullopt));
    ASSERT_EQ(sheet.Count(), 1);
    EXPECT_EQ(sheet.Item(0).Kind(), PageItemKind::PackedBitmap);
    QRect place;
    ASSERT_TRUE(FindFreePlace(Printable(), {}, 64, 32, place));
    EXPECT_EQ(sheet.Item(0).rect, place);
    EXPECT_FALSE(sheet.InsertImage(QImage(), std::nullopt));
}

TEST_F(PrintSheetTest, OrderDeleteAndTheBarFollowItemZero) {
    ASSERT_TRUE(Insert(SheetBlock({{SheetEntryKind::Table, {}},
                                   {SheetEntryKind::Picture, kNoPrintSize},
                                   {SheetEntryKind::Relief, {4, 2, -1, -1, 1}}}))
                    .complete);
    // Order: relief, picture, table.
    EXPECT_FALSE(sheet.CanDelete()) << "nothing selected";
    sheet.BringToFront(2);
    EXPECT_EQ(sheet.Item(0).Kind(), PageItemKind::Table);
    EXPECT_EQ(sheet.Item(1).Kind(), PageItemKind::Relief);
    EXPECT_EQ(sheet.Item(2).Kind(), PageItemKind::Picture);
    ASSERT_TRUE(sheet.BarScale());
    EXPECT_EQ(*sheet.BarScale(), sheet.Item(0).scaleX) << "shown while not selected";
    EXPECT_TRUE(sheet.ApplyBarScale(2.5));
    EXPECT_EQ(sheet.Item(0).scaleY, 2.5);

    sheet.SetSelected(true);
    EXPECT_TRUE(sheet.CanDelete());
    ASSERT_TRUE(sheet.DeleteFirstItem());
    EXPECT_FALSE(sheet.CanDelete());
    sheet.BringToFront(1); // the picture, which does not keep its aspect
    EXPECT_FALSE(sheet.BarScale());
    EXPECT_FALSE(sheet.ApplyBarScale(3.0));
    EXPECT_EQ(sheet.Item(0).scaleX, 1.0);
}

TEST_F(PrintSheetTest, HandlesResizeWithTheAspectRuleAndNoScaleBelowAQuarter) {
    ASSERT_TRUE(Insert(SheetBlock({{SheetEntryKind::Picture, {400, 200, 400, 200, 0}},
                                   {SheetEntryKind::Table, {400, 200, 400, 200, 0}}}))
                    .complete);
    // The table (item 0) keeps its aspect: only corner handles.
    const auto HandleCentre = [&](std::int32_t h) {
        const auto frame = sheet.SelectionFrame();
        const ClipRect& r = frame->at(std::size_t(h));
        return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    };
    const auto PageOf = [&](const QPoint& p) {
        const PagePoint q = ScreenToPage(*sheet.Geometry(), p.x(), p.y());
        return QPoint(q.x, q.y);
    };
    const QRect table = sheet.Item(0).rect;
    ASSERT_EQ(sheet.LeftDown(ScreenOf(table.topLeft() + QPoint(10, 10))), CPrintSheet::Press::Item);
    ASSERT_TRUE(sheet.SelectionFrame());
    EXPECT_TRUE(RectIsEmpty(sheet.SelectionFrame()->at(5))) << "no edge handles";

    const struct {
        const char* what;
        QPoint by;        // screen pixels from the bottom-right handle
        bool widthCounts; // both scales follow the width, else the height
    } cases[] = {
        {"mostly wider: the width's scale", {60, 5}, true},
        {"mostly taller: the height's scale", {5, 60}, false},
    };
    for (const auto& c : cases) {
        sheet.Item(0).rect = table;
        sheet.Item(0).scaleX = sheet.Item(0).scaleY = 1.0;
        const QPoint handle = HandleCentre(2);
        ASSERT_EQ(sheet.LeftDown(handle), CPrintSheet::Press::Resize) << c.what;
        const QPoint to = handle + c.by;
        ASSERT_TRUE(sheet.MouseMove(to));
        // The pointer is taken 5 pixels back towards the frame.
        const QPoint at = PageOf(to - QPoint(5, 5));
        const double sx = double(at.x() - table.x()) / table.width();
        const double sy = double(at.y() - table.y()) / table.height();
        EXPECT_EQ(sheet.Item(0).scaleX, sheet.Item(0).scaleY) << c.what;
        EXPECT_DOUBLE_EQ(sheet.Item(0).scaleX, c.widthCounts ? sx : sy) << c.what;
        EXPECT_EQ(sheet.Item(0).rect.topLeft(), table.topLeft()) << "the opposite corner stays";
        EXPECT_TRUE(sheet.LeftUp());
    }

    // The picture does not keep its aspect: its right edge handle changes the width's scale
    // only, and never below 0.25.
    sheet.BringToFront(1);
    sheet.SetSelected(true);
    const QRect picture = sheet.Item(0).rect;
    ASSERT_FALSE(RectIsEmpty(sheet.SelectionFrame()->at(5)));
    ASSERT_EQ(sheet.LeftDown(HandleCentre(5)), CPrintSheet::Press::Resize);
    ASSERT_TRUE(sheet.MouseMove(ScreenOf(picture.topLeft()) - QPoint(50, 0)));
    EXPECT_EQ(sheet.Item(0).scaleX, CPrintSheet::kSmallestScale);
    EXPECT_EQ(sheet.Item(0).scaleY, 1.0);
    EXPECT_TRUE(sheet.LeftUp());
}

TEST_F(PrintSheetTest, AnItemMovedOffThePrintableAreaComesBackWhenTheButtonGoesUp) {
    ASSERT_TRUE(Insert(SheetBlock({{SheetEntryKind::Picture, {200, 100, 400, 200, 0}}})).complete);
    const QPoint down = ScreenOf(sheet.Item(0).rect.topLeft() + QPoint(20, 20));
    ASSERT_EQ(sheet.LeftDown(down), CPrintSheet::Press::Item);
    sheet.StartMoving(); // as for an item that offers nothing to drag
    ASSERT_TRUE(sheet.MouseMove(down - QPoint(300, 0)));
    EXPECT_LT(ScaledCentre(0).x(), Printable().left()) << "the centre follows off the area";
    EXPECT_TRUE(sheet.LeftUp());
    EXPECT_EQ(sheet.DragMode(), -1);
    EXPECT_NEAR(ScaledCentre(0).x(), Printable().left(), 1);
    EXPECT_FALSE(sheet.MouseMove(down)) << "nothing follows once the button is up";
}

TEST_F(PrintSheetTest, ADragOutEndsAsTheDropTargetTookIt) {
    const struct {
        const char* what;
        bool droppedHere; // the drag was dropped on its own window
        SheetDragResult result;
        std::int32_t count;
        bool moved; // item 0 stays where the drag left it
        bool selected;
    } cases[] = {
        {"copied elsewhere: put back", false, SheetDragResult::Copy, 2, false, false},
        {"moved elsewhere: deleted here", false, SheetDragResult::Move, 1, false, false},
        {"dropped nowhere: put back", false, SheetDragResult::None, 2, false, true},
        // On its own window the item moves; a platform that answers "move" deletes nothing.
        {"dropped on its own window", true, SheetDragResult::Move, 2, true, true},
    };
    for (const auto& c : cases) {
        while (sheet.Count() > 0)
            ASSERT_TRUE(sheet.DeleteFirstItem());
        ASSERT_TRUE(Insert(SheetBlock({{SheetEntryKind::Picture, kNoPrintSize},
                                       {SheetEntryKind::Table, {}}}))
                        .complete);
        const QRect before = sheet.Item(1).rect;
        const QPoint down = ScreenOf(before.center());
        ASSERT_EQ(sheet.LeftDown(down), CPrintSheet::Press::Item) << c.what;
        ASSERT_EQ(sheet.Item(0).Kind(), PageItemKind::Picture);
        sheet.BeginDragOut();
        ASSERT_TRUE(sheet.FollowOwnDrag(down + QPoint(40, 30)));
        const QRect followed = sheet.Item(0).rect;
        EXPECT_NE(followed, before);
        if (c.droppedHere)
            sheet.DropOnOwn();
        sheet.EndDragOut(c.result);
        EXPECT_FALSE(sheet.IsDraggingOut());
        ASSERT_EQ(sheet.Count(), c.count) << c.what;
        if (c.count == 2) {
            EXPECT_EQ(sheet.Item(0).rect, c.moved ? followed : before) << c.what;
        }
        EXPECT_EQ(sheet.IsSelected(), c.selected) << c.what;
    }
}

} // namespace
} // namespace ostra
