// Drawing popup menu entries offscreen, checked by regions against the palette's system colours:
// marks in their squares, icons, highlights that spare the icon column, disabled items reached
// by mouse or keys, gradients, background pictures, owner-drawn items and the 8-bit pattern.
#include <support-library/controls/owner_draw_records.h>
#include <support-library/controls/ui/img_list.h>
#include <support-library/controls/ui/menu_item_painter.h>
#include <support-library/controls/ui/popup_menu.h>
#include <support-library/interface/popup_menu_rows.h>
#include <support-library/testing/popup_menu_sink.h>
#include <support-library/windows/handle_table.h>
#include <support-library/windows/ui/device_context.h>
#include <support-library/windows/ui/picture.h>
#include <support-library/windows/ui/pixmaps.h>
#include <support-library/windows/ui/window_handles.h>

#include <gtest/gtest.h>

#include <QPixmap>
#include <QWidget>

namespace calivox {
namespace {

using namespace menu_message;
using platform::makeCom;

// Builds the system colour reference from its index, 13 becoming 0x8000000D, and takes it through
// the translation, so the expected colours follow the running palette instead of fixed values.
QColor sys(int index) {
    return colourOfRef(
        translateColour(static_cast<std::int32_t>(0x80000000u | static_cast<unsigned>(index))));
}
constexpr int kMenu = 4;
constexpr int kMenuText = 7;
constexpr int kHighlight = 13;
constexpr int kFace = 15;
constexpr int kShadow = 16;
constexpr int kLight = 20;

class MenuPainting : public ::testing::Test {
protected:
    static constexpr int kWidth = 160;
    QWidget owner;
    platform::ComPtr<cPopupMenu> menu = makeCom<cPopupMenu>();
    platform::ComPtr<cImgList> images = makeCom<cImgList>();
    std::int32_t context = 0;
    std::int32_t standard = 0;

    void SetUp() override {
        // The regions below tell these colours apart.
        for (const int a : {kMenu, kMenuText, kHighlight, kFace, kShadow, kLight})
            for (const int b : {kMenu, kMenuText, kHighlight, kFace, kShadow, kLight}) {
                // Compares each pair once, by a < b. Menu and button face are let through, as a
                // palette may give both the same colour. A failed ASSERT in SetUp keeps the test
                // body from running, so no region is judged by colours that look alike.
                if (a < b && !(a == kMenu && b == kFace)) {
                    ASSERT_NE(sys(a), sys(b)) << a << " " << b;
                }
            }
        menu->SetHWndOwner(windowHandle(&owner));
        standard = menu->model().standardHeight();
        // The context is exactly one entry high, so standard - 1 is its last row and kWidth - 1
        // its last column.
        context = createMemoryContext(QImage(kWidth, standard, QImage::Format_ARGB32));
        images->model().Create();
        QPixmap red(16, 16);
        red.fill(QColor(250, 0, 0));
        ASSERT_TRUE(images->model().AddFromHandle(addPixmap(HandleKind::Bitmap, red), 0,
                                                  platform::Variant(), 0x00FFFFFF,
                                                  platform::Variant()));
        menu->SetImageList(platform::Variant(images->model().hIml()));
    }
    void TearDown() override {
        (void)handleTable().free(context);
        // The forced display setting isn't held by the fixture and would carry over into the next
        // test. TearDown runs after a failed assertion as well, so it is reset here and not in the
        // test that sets it.
        forceTrueColourDisplay(std::nullopt);
    }
    QImage& image() { return *deviceContextOf(context)->image(); }
    QColor at(int x, int y) { return image().pixelColor(x, y); }
    // Draws item `index` with the states; the context starts filled with `under`.
    bool draw(std::int32_t index, int state, int action = ODA_DRAWENTIRE,
              QColor under = QColor(1, 2, 3)) {
        // The default fill is a colour the tests don't expect from the painter, so pixels left
        // alone can be told from painted ones.
        image().fill(under);
        DrawItemStruct d;
        d.CtlType = ODT_MENU;
        // The record carries the menu ID of the entry, not its index, so the index is translated
        // first.
        d.itemID = menu->model().IDForItem(index);
        d.itemAction = action;
        d.itemState = state;
        d.hDC = context;
        d.right = kWidth;
        d.bottom = standard;
        return drawMenuItem(*menu, d);
    }
    // The bottom and right of a QRect are its last pixels, not one past them, so both loops
    // include them.
    int countOf(const QRect& area, const QColor& colour) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += at(x, y) == colour ? 1 : 0;
        return n;
    }
    // The arguments are x, y, width and height. With a standard height of 22 this is 21 x 20
    // pixels from (0, 2), so its last pixel is (20, 21), which is (standard - 2, standard - 1).
    QRect square() const { return {0, 2, standard - 1, standard - 2}; }
};

TEST_F(MenuPainting, ACheckedItemShowsTheTickInASunkenSquareOrItsIcon) {
    const auto tick = menu->model().AddItem("Tick", "", 0, 0, -1, true);
    const auto icon = menu->model().AddItem("Icon", "", 0, 0, 0, true);
    ASSERT_TRUE(draw(tick, ODS_CHECKED));
    EXPECT_EQ(at(0, 2), sys(kShadow));                      // the square's top-left edge
    EXPECT_EQ(at(standard - 2, standard - 1), sys(kLight)); // and its bottom-right
    // Leaves out the one-pixel edge, so the shadow and light lines of the frame aren't counted
    // with the mark.
    const QRect inside = square().adjusted(1, 1, -1, -1);
    EXPECT_GT(countOf(inside, sys(kMenuText)), 4); // the tick
    ASSERT_TRUE(draw(icon, ODS_CHECKED));
    EXPECT_EQ(countOf(inside, sys(kMenuText)), 0);
    // The icon with a one-pixel margin is 18 wide and centred in the entry's height: for 22 this
    // gives (22 - 18) / 2 + 1 = 3, so the sample is at (11, 12), the middle of the icon.
    const int x0 = (standard - 18) / 2 + 1;
    EXPECT_EQ(at(x0 + 8, 4 + 8), QColor(250, 0, 0)); // the icon instead
    EXPECT_EQ(at(0, 2), sys(kShadow));
}

TEST_F(MenuPainting, ASelectedIconGetsARaisedSquareAndTheHighlightSparesItsColumn) {
    const auto item = menu->model().AddItem("Open", "", 0, 0, 0);
    ASSERT_TRUE(draw(item, ODS_SELECTED));
    // The edges are the reverse of the checked square's, light at the top left and shadow at the
    // bottom right. This square also starts at row 0, where the checked one starts at row 2.
    EXPECT_EQ(at(0, 0), sys(kLight));
    EXPECT_EQ(at(standard - 2, standard - 1), sys(kShadow));
    EXPECT_EQ(at(2, standard - 3), sys(kMenu));      // the icon column stays menu-coloured
    EXPECT_EQ(at(standard + 1, 1), sys(kHighlight)); // the rest is highlighted
    EXPECT_EQ(at(kWidth - 1, standard - 1), sys(kHighlight));
}

TEST_F(MenuPainting, ADisabledItemIsHighlightedOnlyWhileTheArrowKeysAreOnIt) {
    // The last two arguments add the item unchecked and disabled.
    const auto item = menu->model().AddItem("Gone", "", 0, 0, -1, false, false);
    ASSERT_TRUE(draw(item, ODS_SELECTED | ODS_DISABLED));
    EXPECT_EQ(countOf(image().rect(), sys(kHighlight)), 0);
    EXPECT_GT(countOf(image().rect(), sys(kLight)), 0); // embossed text
    EXPECT_GT(countOf(image().rect(), sys(kShadow)), 0);
    // The item state is the same as before; this flag alone tells the painter that the arrow keys,
    // not the mouse, reached the item.
    menu->setSelectionByKeys(true);
    ASSERT_TRUE(draw(item, ODS_SELECTED | ODS_DISABLED, ODA_SELECT));
    EXPECT_EQ(at(kWidth - 2, 1), sys(kHighlight));
    menu->setSelectionByKeys(false);
    // Starts from a context full of highlight, as if the item had just been left. A count of 0
    // then proves that the whole entry was painted over and not only its text.
    ASSERT_TRUE(draw(item, ODS_DISABLED, ODA_SELECT, sys(kHighlight)));
    EXPECT_EQ(countOf(image().rect(), sys(kHighlight)), 0); // the highlight left with it
}

TEST_F(MenuPainting, AGradientRunsFromTheHighlightAtTheLeftToTheMenuColourAtTheRight) {
    const auto item = menu->model().AddItem("Fade");
    menu->setGradientHighlight(true);
    ASSERT_TRUE(draw(item, ODS_SELECTED));
    const auto distance = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
               std::abs(a.blue() - b.blue());
    };
    // The distance adds up three channels, so 12 allows a few steps of rounding at either end. The
    // sample in the middle must be further off, which a plain highlight would fail.
    EXPECT_LT(distance(at(0, 1), sys(kHighlight)), 12);
    EXPECT_LT(distance(at(kWidth - 1, 1), sys(kMenu)), 12);
    EXPECT_GT(distance(at(kWidth / 2, 1), sys(kHighlight)), 12);
}

TEST_F(MenuPainting, ABackgroundPictureShowsBehindUnselectedItemsOnly) {
    const auto item = menu->model().AddItem("Tiled");
    QPixmap tile(8, 8);
    tile.fill(QColor(0, 200, 0));
    menu->SetBackgroundPicture(pictureOfPixmap(tile));
    ASSERT_TRUE(draw(item, 0));
    // The last pixel lies far outside the first 8 x 8 tile, so finding the tile's colour here
    // shows that the picture covers the whole entry.
    EXPECT_EQ(at(kWidth - 1, standard - 1), QColor(0, 200, 0));
    ASSERT_TRUE(draw(item, ODS_SELECTED));
    EXPECT_EQ(at(kWidth - 1, standard - 1), sys(kHighlight));
}

TEST_F(MenuPainting, AnOwnerDrawItemIsDrawnOnlyWhenItsHandlerAsks) {
    const auto item = menu->model().AddItem("Mine");
    menu->model().SetOwnerDraw(item, true);
    auto sink = makeCom<testing::PopupMenuSink>();
    (void)menu->eventPoint().Advise(platform::ComPtr<platform::IDispatch>(sink));
    // The draw counts as handled even though the handler didn't ask for the default drawing: one
    // event is raised, and all kWidth * standard pixels keep the fill colour.
    ASSERT_TRUE(draw(item, ODS_SELECTED));
    EXPECT_EQ(sink->events, std::vector<std::string>{"DrawItem 1"});
    EXPECT_EQ(countOf(image().rect(), QColor(1, 2, 3)), kWidth * standard);
    sink->drawDefault = true;
    ASSERT_TRUE(draw(item, ODS_SELECTED));
    EXPECT_EQ(at(kWidth - 1, 1), sys(kHighlight));
}

TEST_F(MenuPainting, OnAPaletteDisplayTheMarkSquareShowsTheCheckerboard) {
    const auto item = menu->model().AddItem("Old", "", 0, 0, -1, true);
    forceTrueColourDisplay(false);
    ASSERT_TRUE(draw(item, ODS_CHECKED));
    // Along the square's inside top row, white and the button face take turns.
    const QColor a = at(1, 3);
    const QColor b = at(2, 3);
    EXPECT_NE(a, b);
    EXPECT_TRUE((a == Qt::white && b == sys(kFace)) || (a == sys(kFace) && b == Qt::white));
    forceTrueColourDisplay(true);
    ASSERT_TRUE(draw(item, ODS_CHECKED));
    // With true colour the square has a plain fill, so the same two neighbours must now be equal.
    EXPECT_EQ(at(1, 3), at(2, 3));
}

TEST_F(MenuPainting, AnEntryOfNoItemIsNotHandled) {
    // No entry has index 99, so the painter returns false and leaves the drawing to others.
    EXPECT_FALSE(draw(99, 0));
}

} // namespace
} // namespace calivox
