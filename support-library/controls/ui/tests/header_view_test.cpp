// The header control on a real header view, offscreen: QTest's mouse on the view's viewport
// becomes the notifications and the object's events, the columns drive the sections, and the
// parent's resize asks the header where it goes.
#include <support-library/controls/header_ctrl.h>
#include <support-library/controls/ui/header_view.h>
#include <support-library/controls/ui/img_list.h>
#include <support-library/controls/ui/qt_header_host.h>
#include <support-library/testing/header_sink.h>
#include <support-library/windows/ui/pixmaps.h>
#include <support-library/windows/ui/window_handles.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>

namespace calivox {
namespace {

using namespace header;
using platform::makeCom;
using Lines = std::vector<std::string>;

// The members are initialized in the order they are declared: h uses both parent and sink, so it
// must stay after them. The constructor's body shows the parent last, with the header already on
// it. On the way out h goes first, while its parent and sink still exist.
class HeaderViewTest : public ::testing::Test {
protected:
    HeaderViewTest() { parent.show(); }

    platform::ComPtr<cHeaderCtrl> makeHeader(const platform::ComPtr<testing::HeaderSink>& to,
                                             bool userMode = true) {
        auto made = makeCom<cHeaderCtrl>(qtHeaderHost());
        (void)made->eventPoint().Advise(platform::ComPtr<platform::IDispatch>(to));
        made->Init(windowHandle(&parent), userMode);
        made->SetVisible(true);
        return made;
    }
    // Three columns of 100 pixels put the sections at 0 to 99, 100 to 199 and 200 to 299. The
    // mouse positions in the tests rest on this: 99 and 199 take the dividers of columns 0 and 1,
    // and 150 is the middle of column 1.
    void addThree(const platform::ComPtr<cHeaderCtrl>& to) {
        for (const char* name : {"Name", "Size", "Date"})
            (void)to->AddColumn(name, 100, HdrTextALignLeft, 0, -1, -1);
    }
    // The cast holds because makeHeader and the tests give their headers qtHeaderHost, whose
    // windows are QtHeaderWindow. The object must still have its window.
    static HeaderView* viewOf(const platform::ComPtr<cHeaderCtrl>& of) {
        return static_cast<QtHeaderWindow*>(of->window())->view();
    }
    // Asked for anew at each use, as the control can re-create its window, after which an older
    // pointer would name the former view.
    QWidget* viewport() { return viewOf(h)->viewport(); }

    QWidget parent;
    platform::ComPtr<testing::HeaderSink> sink = makeCom<testing::HeaderSink>();
    platform::ComPtr<cHeaderCtrl> h = [this] {
        parent.resize(480, 300); // before the header takes the parent's width
        return makeHeader(sink);
    }();
};

TEST_F(HeaderViewTest, TheHeaderLiesAcrossTheParentsTopAndItsSectionsFollowTheColumns) {
    HeaderView* view = viewOf(h);
    EXPECT_EQ(view->parentWidget(), &parent);
    EXPECT_EQ(view->geometry(), QRect(0, 0, 480, 20));
    EXPECT_TRUE(view->isVisible());
    addThree(h);
    h->SetColumnWidth(1, 60);
    // Moves the third column to the front. The section keeps its logical number, so the model
    // still gives "Date" for 2 while its visual index is 0.
    h->SetColumnIndex(2, 0);
    EXPECT_EQ(view->count(), 3);
    EXPECT_EQ(view->sectionSize(1), 60);
    EXPECT_EQ(view->visualIndex(2), 0);
    EXPECT_EQ(view->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Date"));
    h->SetEnabled(false);
    EXPECT_FALSE(view->sectionsClickable());
    EXPECT_FALSE(view->isEnabled());
    h->SetEnabled(true);
    EXPECT_TRUE(view->sectionsClickable());
}

TEST_F(HeaderViewTest, ADividerDragRaisesTheTrackEventsAndSetsTheWidthAfterTheLast) {
    addThree(h);
    std::vector<std::int32_t> inside;
    // The sink has already added the current event to seen when it calls this, so back() is the
    // event being handled. The width read here proves that the column has its new width before
    // ColumnWidthChanged is raised, not just after the release.
    sink->inside = [&] {
        if (sink->seen.back().rfind("ColumnWidthChanged", 0) == 0)
            inside.push_back(h->ColumnWidth(0));
    };
    // The width follows the distance from the press: 99 to 119 gives 100 + 20 = 120, and 139 gives
    // 140. The release at the same place adds no further ColumnWidthChanging.
    QTest::mousePress(viewport(), Qt::LeftButton, {}, QPoint(99, 10));
    QTest::mouseMove(viewport(), QPoint(119, 10));
    QTest::mouseMove(viewport(), QPoint(139, 10));
    QTest::mouseRelease(viewport(), Qt::LeftButton, {}, QPoint(139, 10));
    EXPECT_EQ(sink->seen, (Lines{"StartColumnWidthChange 0 100", "ColumnWidthChanging 0 120",
                                 "ColumnWidthChanging 0 140", "ColumnWidthChanged 0 140"}));
    EXPECT_EQ(inside, std::vector<std::int32_t>{140});
    EXPECT_EQ(h->ColumnWidth(0), 140);
    EXPECT_EQ(viewOf(h)->sectionSize(0), 140);
}

TEST_F(HeaderViewTest, OnlyFullDragResizesTheSectionWhileTheDividerMoves) {
    for (const bool fullDrag : {false, true}) {
        h->SetFullDrag(fullDrag);
        // The columns are added in each round after SetFullDrag, because a change of that setting
        // re-creates the window without its columns. Each round thus starts from a width of 100
        // and ends at 100 + 30 = 130.
        addThree(h);
        QTest::mousePress(viewport(), Qt::LeftButton, {}, QPoint(99, 10));
        QTest::mouseMove(viewport(), QPoint(129, 10));
        EXPECT_EQ(viewOf(h)->sectionSize(0), fullDrag ? 130 : 100) << fullDrag;
        // With full drag the line may be absent or merely hidden; either counts as not shown.
        const auto* line = viewOf(h)->findChild<QWidget*>(QStringLiteral("HeaderTrackLine"));
        EXPECT_EQ(line != nullptr && line->isVisible(), !fullDrag) << fullDrag;
        QTest::mouseRelease(viewport(), Qt::LeftButton, {}, QPoint(129, 10));
        EXPECT_EQ(viewOf(h)->sectionSize(0), 130) << fullDrag;
    }
}

TEST_F(HeaderViewTest, AHeaderWhoseParentWasDestroyedAnswersAndClearsUp) {
    auto* doomed = new QWidget;
    doomed->resize(300, 100);
    auto other = makeCom<cHeaderCtrl>(qtHeaderHost());
    other->Init(windowHandle(doomed), true);
    (void)other->AddColumn("A", 64, HdrTextALignLeft, 0, -1, -1);
    // Qt deletes child widgets with their parent, so the header's view ends here while the object
    // lives on. Each call below must then answer without a window: 0 for the counts and widths, -1
    // for a new column.
    delete doomed;
    EXPECT_EQ(other->hwnd(), 0);
    EXPECT_EQ(other->ColumnCount(), 0) << "the window went with its parent";
    other->SetColumnWidth(0, 80);
    EXPECT_EQ(other->ColumnWidth(0), 0);
    EXPECT_EQ(other->AddColumn("B", 64, HdrTextALignLeft, 0, -1, -1), -1);
    other->SetVisible(true);
    other->ClearUp();
    EXPECT_EQ(other->window(), nullptr);
}

TEST_F(HeaderViewTest, ACancelledStartOrMoveLeavesTheWidth) {
    addThree(h);
    sink->cancelStart = true;
    QTest::mousePress(viewport(), Qt::LeftButton, {}, QPoint(199, 10));
    QTest::mouseMove(viewport(), QPoint(240, 10));
    QTest::mouseRelease(viewport(), Qt::LeftButton, {}, QPoint(240, 10));
    EXPECT_EQ(h->ColumnWidth(1), 100);
    EXPECT_EQ(sink->seen, Lines{"StartColumnWidthChange 1 100"});
    sink->cancelStart = false;
    // A cancelled start ends the drag before any move is reported, but a cancelled move comes
    // later: the handler is still told the width asked for, 100 + 240 - 199 = 141, and the closing
    // event reports the kept 100.
    sink->cancelTrack = true;
    sink->seen.clear();
    QTest::mousePress(viewport(), Qt::LeftButton, {}, QPoint(199, 10));
    QTest::mouseMove(viewport(), QPoint(240, 10));
    QTest::mouseRelease(viewport(), Qt::LeftButton, {}, QPoint(240, 10));
    EXPECT_EQ(sink->seen, (Lines{"StartColumnWidthChange 1 100", "ColumnWidthChanging 1 141",
                                 "ColumnWidthChanged 1 100"}));
    EXPECT_EQ(viewOf(h)->sectionSize(1), 100);
}

TEST_F(HeaderViewTest, ClicksAndDoubleClicksOnSectionsAndDividersRaiseTheirEvents) {
    addThree(h);
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, QPoint(150, 10));
    QTest::mouseDClick(viewport(), Qt::LeftButton, {}, QPoint(250, 10));
    // 200 is the first pixel of the third section, yet so near the boundary that it counts as the
    // divider of column 1, on its left.
    QTest::mouseDClick(viewport(), Qt::LeftButton, {}, QPoint(200, 10));
    // Guards the front() below, which is undefined on an empty list. The list is not compared
    // whole, as the presses of the double clicks may add clicks of their own.
    ASSERT_FALSE(sink->named("ColumnClick").empty());
    EXPECT_EQ(sink->named("ColumnClick").front(), "ColumnClick 1");
    EXPECT_EQ(sink->named("ColumnDblClick"), Lines{"ColumnDblClick 2"});
    EXPECT_EQ(sink->named("DividerDblClick"), Lines{"DividerDblClick 1"});
    QTest::mouseClick(viewport(), Qt::RightButton, {}, QPoint(30, 10));
    // The position is given in twips, 15 to a pixel at 96 dots per inch: 30 * 15 = 450 and 10 * 15
    // = 150.
    EXPECT_EQ(sink->seen.back(), "RightClick 450 150");
}

TEST_F(HeaderViewTest, DraggingTheFirstColumnBehindTheThirdReordersThem) {
    addThree(h);
    std::vector<std::int32_t> inside;
    sink->inside = [&] {
        if (sink->seen.back().rfind("ColumnEndDrag", 0) == 0)
            inside.push_back(h->ColumnIndex(0));
    };
    QTest::mousePress(viewport(), Qt::LeftButton, {}, QPoint(50, 10));
    // Small steps carry the pointer over both other sections; 290 lies in the third, so column 0
    // gets place 2 and the other two move up by one.
    for (int x = 60; x <= 290; x += 10)
        QTest::mouseMove(viewport(), QPoint(x, 10));
    QTest::mouseRelease(viewport(), Qt::LeftButton, {}, QPoint(290, 10));
    EXPECT_EQ(sink->seen, (Lines{"ColumnBeginDrag 0", "ColumnEndDrag 0 2"}));
    EXPECT_EQ(inside, std::vector<std::int32_t>{2});
    EXPECT_EQ(h->ColumnIndex(0), 2);
    EXPECT_EQ(h->ColumnIndex(1), 0);
}

TEST_F(HeaderViewTest, TwoHeadersOnOneParentRaiseOnlyTheirOwnEvents) {
    auto secondSink = makeCom<testing::HeaderSink>();
    auto second = makeHeader(secondSink);
    // Puts the second header below the first one's 20 rows.
    second->Move(0, 40, -1, -1);
    addThree(h);
    addThree(second);
    QTest::mouseClick(viewOf(second)->viewport(), Qt::LeftButton, {}, QPoint(150, 10));
    EXPECT_EQ(secondSink->seen, Lines{"ColumnClick 1"});
    EXPECT_TRUE(sink->seen.empty());
}

TEST_F(HeaderViewTest, ADesignTimeHeaderRaisesNothing) {
    auto designSink = makeCom<testing::HeaderSink>();
    auto design = makeHeader(designSink, false);
    QWidget* port = viewOf(design)->viewport();
    QTest::mouseClick(port, Qt::LeftButton, {}, QPoint(50, 10));
    QTest::mousePress(port, Qt::LeftButton, {}, QPoint(127, 10));
    QTest::mouseMove(port, QPoint(160, 10));
    QTest::mouseRelease(port, Qt::LeftButton, {}, QPoint(160, 10));
    EXPECT_TRUE(designSink->seen.empty());
    // This header was given no column by the test, so the caption comes from the control itself.
    EXPECT_EQ(design->ColumnHeader(0), "Header Control");
}

TEST_F(HeaderViewTest, AnEventHandlerThatEndsTheHeaderEndsTheNotificationSafely) {
    addThree(h);
    sink->inside = [&] { h->SetFullDrag(true); }; // re-creates the window inside the click
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, QPoint(150, 10));
    sink->inside = nullptr;
    EXPECT_EQ(sink->seen, (Lines{"ColumnClick 1", "RecreateControl"}));
    EXPECT_EQ(h->ColumnCount(), 0);
    // Carries out the deletions put off with deleteLater while the fixture still stands, so that
    // trouble from a late destruction would show in this test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(HeaderViewTest, AResizedParentPlacesTheHeaderWhereTheObjectAnswers) {
    h->Move(10, 5, 200, 24);
    parent.resize(600, 300);
    QCoreApplication::processEvents();
    // The width stays 200 although the parent is now 600 wide: a header that was given a place
    // keeps it and does not stretch.
    EXPECT_EQ(viewOf(h)->geometry(), QRect(10, 5, 200, 24));
}

TEST_F(HeaderViewTest, HotTrackingHighlightsTheSectionUnderThePointer) {
    addThree(h);
    // The pixel compared must show background only; on a letter the colour could differ for other
    // reasons than the highlight.
    const QPoint spot(150, 17); // below the text of the second section
    const QColor plain = viewOf(h)->grab().toImage().pixelColor(spot);
    QTest::mouseMove(viewport(), QPoint(150, 10));
    EXPECT_EQ(viewOf(h)->hotSection(), 1);
    EXPECT_NE(viewOf(h)->grab().toImage().pixelColor(spot), plain);
    h->SetHotTrack(false);
    // Switching hot tracking off clears the highlighted section at once, without waiting for the
    // next mouse move.
    EXPECT_EQ(viewOf(h)->hotSection(), -1);
    QTest::mouseMove(viewport(), QPoint(160, 10));
    EXPECT_EQ(viewOf(h)->grab().toImage().pixelColor(spot), plain);
}

TEST_F(HeaderViewTest, AColumnsImageFromTheListShowsInItsSection) {
    auto list = makeCom<cImgList>();
    ASSERT_TRUE(list->model().Create());
    QPixmap red(16, 16);
    red.fill(Qt::red);
    ASSERT_TRUE(list->model().AddFromHandle(addPixmap(HandleKind::Icon, red), IMG_ICON,
                                            platform::Variant(), -1, platform::Variant()));
    platform::Variant handle(list->model().hIml());
    h->SetImageList(0, handle);
    (void)h->AddColumn("Gain", 100, HdrTextALignLeft, 0, 0, -1);
    (void)h->AddColumn("Offset", 100, HdrTextALignLeft, 0, -1, -1);
    const QImage shot = viewOf(h)->grab().toImage();
    // Counts pure red pixels in a range of columns. The image has 16 * 16 = 256 of them, so asking
    // for more than 50 leaves room for a smaller or partly covered drawing. The second section,
    // whose image is -1, must have none.
    const auto reds = [&](int from, int to) {
        int n = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = from; x < to; ++x)
                n += shot.pixelColor(x, y) == QColor(Qt::red) ? 1 : 0;
        return n;
    };
    EXPECT_GT(reds(0, 100), 50) << "the image shows in the first section";
    EXPECT_EQ(reds(100, 200), 0);
    EXPECT_EQ(h->ColumnImage(0), 0);
}

} // namespace
} // namespace calivox
