// Database windows offscreen: where they open, what their bars show and send, the navigation
// strips with one record and with several, the look of the bars, and records dropped on a view.
#include <data-server/database/document/ui/database_frame_window.h>

#include <data-server/core/profile.h>
#include <data-server/database/document/record_drop_block.h>
#include <data-server/database/document/tests/database_fixture.h>
#include <data-server/database/document/ui/database_dialog_bar.h>
#include <data-server/database/document/ui/database_form_view.h>
#include <data-server/database/document/ui/database_gallery_view.h>
#include <data-server/database/document/ui/database_list_view.h>
#include <data-server/database/document/ui/database_record_drag.h>
#include <data-server/database/document/ui/database_recordset_dialog_bar.h>
#include <data-server/database/document/ui/database_view_status_bar.h>
#include <data-server/options/options_store.h>
#include <data-server/panels/controls/ui/kyr_toolbar_control.h>

#include <platform/ui/tests/classic_palette.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QSlider>
#include <QStyle>
#include <QTest>

#include <cstdlib>

namespace ostra {
namespace {

namespace Cmd = DatabaseCommand;

// Opens real database windows on the offscreen platform and drives them with synthetic clicks,
// keys and drops, then checks the document, the session, the stored options and grabbed pixels.
// OpenWindow builds a document, its frame and the session link, and the fixture keeps both
// document and frame until the test ends. Commands from the strips arrive as posted events, so
// Click runs the event loop before a test looks at the result. Windows opened in one test share
// the session and the options, which is how changes in one are seen in another.
class DatabaseWindow : public testing::DatabaseFixture {
protected:
    void TearDown() override {
        // The frames go before the documents they were opened on, which live until the fixture
        // itself is destroyed. Deleting a pointer that has become null does nothing.
        for (QPointer<CDatabaseFrameWindow>& frame : m_frames)
            delete frame.data();
        m_frames.clear();
        DatabaseFixture::TearDown();
    }
    // The document of the database opened in a window of its own, attached to the session.
    CDatabaseFrameWindow* OpenWindow(const std::string& path) {
        // Held by pointer so that the document's address stays valid when the vector grows; the
        // frame and the session both refer to it.
        m_documents.push_back(std::make_unique<CDatabaseDocument>());
        CDatabaseDocument& document = *m_documents.back();
        EXPECT_TRUE(document.OnOpenDocument(path.c_str()));
        // The new frame joins m_frames only further down, so if the callback runs during this call
        // it counts just the earlier windows: false for the first, true for the second. It
        // captures the fixture, which therefore has to outlive the frames.
        auto* frame =
            OpenDatabaseFrame(document, nullptr, {[this] { return OpenFrames() > 0; }, [] {}, {}});
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this function has
        // to return the frame.
        EXPECT_NE(frame, nullptr);
        document.AttachToSession(&m_session);
        m_session.documents.push_back(&document);
        m_frames.emplace_back(frame);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(frame));
        return frame;
    }
    int OpenFrames() const {
        int open = 0;
        // A window that is closed but not deleted does not count, nor does one already deleted,
        // whose pointer is null.
        for (const QPointer<CDatabaseFrameWindow>& frame : m_frames)
            open += frame && frame->isVisible() ? 1 : 0;
        return open;
    }
    static FramePoint StoredCentre(const char* section) {
        return {GetProfileLong(section, "WindowCenterX", -30000, -100000, 100000),
                GetProfileLong(section, "WindowCenterY", -30000, -100000, 100000)};
    }
    // The centre of the window's rectangle, its frame included.
    static FramePoint Centre(const QWidget& w) {
        const QRect r = w.frameGeometry();
        // Not QRect::center(), which is one less for an even size: a width of 100 from 0 gives 50
        // here and 49 there.
        return {r.x() + r.width() / 2, r.y() + r.height() / 2};
    }
    // Clicks a strip button and lets the posted commands arrive.
    static void Click(CKyrToolbarControl& strip, std::int32_t command) {
        QRect button;
        // A failed ASSERT leaves only this function; the calling test carries on with the failure
        // recorded.
        ASSERT_TRUE(strip.GetButtonRectById(command, button));
        QTest::mouseClick(&strip, Qt::LeftButton, {}, button.center());
        // Several rounds, because handling one posted event can post another.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    platform::testing::ClassicPalette m_palette;
    std::vector<std::unique_ptr<CDatabaseDocument>> m_documents;
    // QPointer becomes null when a window is deleted elsewhere, so TearDown cannot delete it
    // twice.
    std::vector<QPointer<CDatabaseFrameWindow>> m_frames;
};

TEST_F(DatabaseWindow, TheFirstWindowOpensOnTheMovedCentreAndASecondCascadesFromTheLastOpened) {
    // The offscreen desktop of 800 x 600 holds the window (its tool bar makes it some 600 pixels
    // high; the form would make it wider than the desktop, which it never is).
    ASSERT_TRUE(WriteProfileLong(kMovedDatabaseWindowSection, "WindowCenterX", 390));
    ASSERT_TRUE(WriteProfileLong(kMovedDatabaseWindowSection, "WindowCenterY", 360));
    CDatabaseFrameWindow* first = OpenWindow(MakeDatabase("a/Images.mdb", {1, 2}));
    EXPECT_EQ(Centre(*first), (FramePoint{390, 360}));
    // Opening records the centre in a section of its own, apart from the one holding the centre of
    // a moved window.
    EXPECT_EQ(StoredCentre(kOpenedDatabaseWindowSection), (FramePoint{390, 360}));

    // The first window is still open, so this one is placed from the last opened centre and not
    // from the moved one. With a caption of 20 pixels it would be centred on (410, 380).
    CDatabaseFrameWindow* second = OpenWindow(MakeDatabase("b/Images.mdb", {3}));
    const int caption = second->style()->pixelMetric(QStyle::PM_TitleBarHeight);
    // With a caption height of 0 the next check would pass without any cascade.
    ASSERT_GT(caption, 0);
    EXPECT_EQ(Centre(*second), (FramePoint{390 + caption, 360 + caption}));
    EXPECT_EQ(StoredCentre(kOpenedDatabaseWindowSection), Centre(*second));

    // The user moves the first one: where it goes is where the next first window opens.
    first->move(first->pos() + QPoint(-30, 15));
    // 390 - 30 gives 360 and 360 + 15 gives 375.
    EXPECT_EQ(StoredCentre(kMovedDatabaseWindowSection), (FramePoint{360, 375}));
}

TEST_F(DatabaseWindow, AWindowWhoseCentreLiesOffTheDesktopIsPushedBack) {
    // One centre lies far to the right and the other far above, so a single window tests two
    // edges.
    ASSERT_TRUE(WriteProfileLong(kMovedDatabaseWindowSection, "WindowCenterX", 90000));
    ASSERT_TRUE(WriteProfileLong(kMovedDatabaseWindowSection, "WindowCenterY", -5000));
    CDatabaseFrameWindow* frame = OpenWindow(MakeDatabase("Images.mdb", {1}));
    const QRect desktop = frame->screen()->virtualGeometry();
    // QRect::right() is the last column inside the rectangle on both sides of the comparison, so
    // the frame has to end exactly at the desktop's edge.
    EXPECT_EQ(frame->frameGeometry().right(), desktop.right());
    EXPECT_EQ(frame->frameGeometry().top(), desktop.top());
}

TEST_F(DatabaseWindow, TheNavigationStripsShowOnlyInTheFormViewWithMoreThanOneRecord) {
    CDatabaseFrameWindow* one = OpenWindow(MakeDatabase("one/Images.mdb", {5}));
    CDatabaseRecordsetDialogBar& oneBar = *one->NavigationBar();
    EXPECT_FALSE(oneBar.FirstStrip().isVisible());
    EXPECT_FALSE(oneBar.Slider()->isVisible());
    EXPECT_FALSE(oneBar.SecondStrip().isVisible());
    // The position field stays even with a single record; only the strips and the slider go.
    EXPECT_TRUE(oneBar.Edit()->isVisible());

    CDatabaseFrameWindow* three = OpenWindow(MakeDatabase("three/Images.mdb", {1, 2, 3}));
    CDatabaseRecordsetDialogBar& bar = *three->NavigationBar();
    EXPECT_TRUE(bar.FirstStrip().isVisible());
    EXPECT_TRUE(bar.Slider()->isVisible());
    EXPECT_TRUE(bar.SecondStrip().isVisible());

    // "Table" on the tool bar shows the list and takes the strips away.
    Click(three->ToolBar()->Strip(), Cmd::kTable);
    EXPECT_EQ(three->CurrentView(), three->ListView());
    EXPECT_EQ(three->Document().GetViewType(), DatabaseViewType::kTable);
    EXPECT_FALSE(bar.FirstStrip().isVisible());
    EXPECT_FALSE(bar.Slider()->isVisible());
    // Going back to the form must bring the strips back, which shows that they were hidden and not
    // removed.
    Click(three->ToolBar()->Strip(), Cmd::kForm);
    EXPECT_EQ(three->CurrentView(), three->FormView());
    EXPECT_TRUE(bar.SecondStrip().isVisible());
}

TEST_F(DatabaseWindow, TheNavigationBarMovesThroughTheRecordsAndNextStopsAtTheLast) {
    // The ids differ from the positions 1 to 3, so a mix-up of the two shows in the checks.
    CDatabaseFrameWindow* frame = OpenWindow(MakeDatabase("Images.mdb", {10, 20, 30}));
    CDatabaseRecordsetDialogBar& bar = *frame->NavigationBar();
    Click(bar.SecondStrip(), Cmd::kLast);
    EXPECT_EQ(frame->Document().GetCurrentId(), 30);
    EXPECT_EQ(bar.Edit()->text(), "3");
    EXPECT_EQ(frame->FormView()->NameEdit()->text(), "rec 30");
    Click(bar.SecondStrip(), Cmd::kNext);
    EXPECT_EQ(bar.Position(), 3) << "Next on the last record keeps the count";
    // Previous goes from position 3 to 2. Had Next moved past the end, this step would not land on
    // record 20.
    Click(bar.FirstStrip(), Cmd::kPrevious);
    EXPECT_EQ(frame->Document().GetCurrentId(), 20);
    EXPECT_EQ(bar.Slider()->value(), 2);

    // A position typed into the edit field.
    bar.Edit()->setText("1");
    // setText does not emit editingFinished, which normally comes with Return or the loss of
    // focus, so the signal is raised by hand.
    QMetaObject::invokeMethod(bar.Edit(), "editingFinished");
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(frame->Document().GetCurrentId(), 10);
    EXPECT_EQ(frame->FormView()->NameEdit()->text(), "rec 10");
}

TEST_F(DatabaseWindow, TheFormWritesANameTheUserChangedAndTheListShowsItAfterASwitch) {
    CDatabaseFrameWindow* frame = OpenWindow(MakeDatabase("Images.mdb", {1, 2}));
    // Only an active window has keyboard focus, and without focus the edit field would never see
    // itself being left.
    QApplication::setActiveWindow(frame);
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    QLineEdit* name = frame->FormView()->NameEdit();
    name->setFocus();
    // setFocus does not select the text as tabbing into the field would, so the X is added at the
    // end: "rec 1" becomes "rec 1X".
    QTest::keyClicks(name, "X");
    frame->FormView()->DescriptionEdit()->setFocus(); // leaving the field writes it
    Click(frame->ToolBar()->Strip(), Cmd::kTable);
    // Stops the test before a cell is read from an empty table.
    ASSERT_GE(frame->ListView()->Table().DataRowCount(), 1);
    EXPECT_STREQ(frame->ListView()->Table().GetCell(0, 1), "rec 1X");
}

TEST_F(DatabaseWindow, TheBarsShowTheirStatesTextsAndFrames) {
    CDatabaseFrameWindow* frame = OpenWindow(MakeDatabase("Images.mdb", {1, 2, 3}));
    frame->resize(700, frame->height());
    QCoreApplication::processEvents();
    CDatabaseRecordsetDialogBar& nav = *frame->NavigationBar();
    // Three separate texts joined, so one comparison covers the label, the position and the count.
    EXPECT_EQ(nav.RecordsetText() + " " + nav.Edit()->text() + " " + nav.CountText(),
              "Recordset 1 of 3");
    CDatabaseDialogBar& tools = *frame->ToolBar();
    EXPECT_TRUE(tools.Strip().IsEnabled(Cmd::kLoad));
    EXPECT_FALSE(tools.Strip().IsEnabled(Cmd::kPaste));
    EXPECT_EQ(tools.Strip().GetCheck(Cmd::kForm), 1);
    // Index 2 is the Current field, so the size of the shown record has reached the status bar.
    EXPECT_EQ(frame->StatusBar()->FieldText(2).toStdString(), "Current :  100 Bytes");

    // The picture's origin is the frame's own, so positions inside child widgets are mapped to the
    // frame before a pixel is read.
    const QImage shot = frame->grab().toImage();
    // The picture is written only when the variable names a folder; the checks do not depend on
    // it.
    if (const char* keep = std::getenv("KYR_KEEP_SCREENSHOTS"))
        shot.save(QString(keep) + "/database_window.png");
    using platform::testing::ClassicPalette;
    const QRgb shadow = ClassicPalette::rgb(platform::SysColor::BtnShadow);
    const QRgb highlight = ClassicPalette::rgb(platform::SysColor::BtnHighlight);
    const QRgb face = ClassicPalette::rgb(platform::SysColor::BtnFace);
    // Each status field is sunken: shadow at its top-left, highlight at its bottom-right.
    const QPoint status = frame->StatusBar()->mapTo(frame, QPoint(0, 0));
    for (int i = 0; i < 4; ++i) {
        const QRect field = frame->StatusBar()->FieldRect(i).translated(status);
        EXPECT_EQ(shot.pixel(field.topLeft()), shadow) << i;
        EXPECT_EQ(shot.pixel(field.bottomRight()), highlight) << i;
    }
    // The labels of the navigation bar and the pictures of the tool bar are drawn.
    const auto inked = [&](QRect area) {
        int dark = 0;
        // bottom() and right() are the last row and column inside a QRect, so both loops include
        // them.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                dark += qGray(shot.pixel(x, y)) < 100 ? 1 : 0;
        return dark;
    };
    const QPoint navAt = nav.mapTo(frame, QPoint(0, 0));
    const NavigationBarLayout layout = nav.Layout(nav.width());
    const FrameRect label = layout.items.label;
    // Asks only for some dark pixels, so the check does not depend on the exact shape of the font.
    EXPECT_GT(inked(QRect(label.left, label.top, label.Width(), label.Height()).translated(navAt)),
              10);
    const QPoint stripAt = tools.Strip().mapTo(frame, QPoint(0, 0));
    QRect load;
    ASSERT_TRUE(tools.Strip().GetButtonRectById(Cmd::kLoad, load));
    EXPECT_GT(inked(load.translated(stripAt)), 10);
    EXPECT_EQ(shot.pixel(tools.mapTo(frame, QPoint(1, 1))), face);
}

TEST_F(DatabaseWindow, RecordsDroppedOnAViewAreCopiedWithCtrlAndMovedWithout) {
    CDatabaseFrameWindow* frame = OpenWindow(MakeDatabase("a/Images.mdb", {1}));
    const std::string source = MakeDatabase("b/Images.mdb", {7, 8});
    const std::int32_t ids[] = {7, 8};
    const std::unique_ptr<QMimeData> data = MakeRecordMimeData(source, ids);
    ASSERT_TRUE(data);
    // Straight to the view: the application passes drag events only during a drag.
    QObject* view = frame->FormView();
    // Ctrl comes first and no key second, which fixes the order of the results expected after the
    // loop.
    for (Qt::KeyboardModifiers keys :
         {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::KeyboardModifiers(Qt::NoModifier)}) {
        const QPoint at(5, 5);
        // The events only borrow the data, so its owner has to live through both rounds. Both
        // actions are offered, which leaves the choice to the keys.
        QDragMoveEvent over(at, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::NoButton, keys);
        view->event(&over);
        EXPECT_TRUE(over.isAccepted());
        EXPECT_EQ(over.dropAction(), keys & Qt::ControlModifier ? Qt::CopyAction : Qt::MoveAction);
        QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::NoButton, keys);
        view->event(&drop);
    }
    // One entry for each drop: the copy gives false and the move gives true.
    EXPECT_EQ(m_session.moves, (std::vector<bool>{false, true}));
    // Two records in each of two drops.
    EXPECT_EQ(m_session.transferred, 4);
    EXPECT_TRUE(frame->ListView()->acceptDrops());

    // Plain text carries no records, so the view has to refuse it although it takes drops.
    QMimeData other;
    other.setText("not records");
    QDragMoveEvent over(QPoint(5, 5), Qt::CopyAction, &other, Qt::NoButton, Qt::NoModifier);
    view->event(&over);
    EXPECT_FALSE(over.isAccepted());
}

TEST_F(DatabaseWindow, AColumnDraggedInOneWindowIsStoredAndEveryWindowTakesIt) {
    m_options->SetFlag(OptionId::DatabaseListAutoArrange, false);
    CDatabaseFrameWindow* first = OpenWindow(MakeDatabase("a/Images.mdb", {1, 2}));
    CDatabaseFrameWindow* second = OpenWindow(MakeDatabase("b/Images.mdb", {3}));
    for (CDatabaseFrameWindow* frame : {first, second})
        Click(frame->ToolBar()->Strip(), Cmd::kTable);
    CDataBaseListView& list = *first->ListView();
    ASSERT_TRUE(list.isVisible());
    const CDatabaseListTable& table = list.Table();
    // The shown columns in display order.
    const auto shown = [](const CDatabaseListTable& t) {
        // Descriptors stand in display order while the column number stays with its column, so the
        // result shows both order and visibility.
        std::vector<std::int32_t> columns;
        for (std::int32_t p = 0; p < t.DescriptorCount(); ++p)
            if (t.Descriptor(p).visible)
                columns.push_back(t.Descriptor(p).column);
        return columns;
    };
    // Positions and column numbers still agree here, and columns 1, 2 and 8 are hidden. The
    // positions passed to RightBorderAt count hidden columns too.
    ASSERT_EQ(shown(table), (std::vector<std::int32_t>{0, 3, 4, 5, 6, 7, 9, 10}));
    const int header = table.HeaderHeight() / 2;

    // The Name header dropped on the left half of the third shown column goes in front of it.
    const int third = table.RightBorderAt(3) + 10; // inside Scan Mode, left of its middle
    QTest::mousePress(&list, Qt::LeftButton, {}, QPoint(20, header));
    QTest::mouseMove(&list, QPoint(third, header));
    // Checked before the release, while the drag is still going on.
    EXPECT_EQ(list.cursor().shape(), Qt::BitmapCursor) << "the header-drag cursor";
    QTest::mouseRelease(&list, Qt::LeftButton, {}, QPoint(third, header));
    const std::vector<std::int32_t> moved{3, 0, 4, 5, 6, 7, 9, 10};
    EXPECT_EQ(shown(table), moved);
    EXPECT_EQ(shown(second->ListView()->Table()), moved) << "the other window too";
    std::vector<std::int32_t> stored;
    for (std::int32_t p = 0; p < 19; ++p) {
        // Starts at -1, which is no column, so a value left unset would show up in the comparison.
        std::int32_t column = -1;
        ASSERT_TRUE(m_options->GetColumnOrder(column, p));
        stored.push_back(column);
    }
    // Column 0 has left the front, so the hidden 1 and 2 now lead, and it stands directly before
    // 4, on which it was dropped.
    EXPECT_EQ(stored, (std::vector<std::int32_t>{1, 2, 3, 0, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14,
                                                 15, 16, 17, 18}))
        << "the options keep the order of all nineteen";

    // The first shown column's border dragged 30 pixels right widens it in both windows.
    const int border = table.RightBorderAt(2); // Date / Time, shown first now
    QTest::mousePress(&list, Qt::LeftButton, {}, QPoint(border, header));
    QTest::mouseMove(&list, QPoint(border + 30, header));
    EXPECT_EQ(list.cursor().shape(), Qt::SizeHorCursor);
    QTest::mouseRelease(&list, Qt::LeftButton, {}, QPoint(border + 30, header));
    // A width of 100 plus the 30 pixels dragged.
    EXPECT_EQ(table.GetColumnWidth(3), 130);
    EXPECT_EQ(second->ListView()->Table().GetColumnWidth(3), 130);
    // There were two changes, the new order and the new width; more rebuilds than that are
    // allowed.
    EXPECT_GE(m_session.rebuilds, 2);
}

TEST_F(DatabaseWindow, TheListDrawsFramedHeadersGridLinesTheCurrentRowAndTheSelection) {
    CDatabaseFrameWindow* frame = OpenWindow(MakeDatabase("Images.mdb", {1, 2, 3, 4, 5, 6}));
    Click(frame->ToolBar()->Strip(), Cmd::kTable);
    CDataBaseListView& list = *frame->ListView();
    // Two pixels below the header is inside the first row, so the click makes that row the current
    // one.
    QTest::mouseClick(&list, Qt::LeftButton, {}, QPoint(20, list.Table().HeaderHeight() + 2));
    // The argument counts from zero and means the fourth row. Selecting it keeps the current row
    // and the selected row apart, so each look can be checked alone.
    frame->Document().SelectRecord(3); // with a selection, the selected rows are highlighted
    QCoreApplication::processEvents();
    const QImage shot = list.grab().toImage();
    if (const char* keep = std::getenv("KYR_KEEP_SCREENSHOTS"))
        shot.save(QString(keep) + "/database_list.png");

    const CDatabaseListTable& table = list.Table();
    using platform::testing::ClassicPalette;
    const int width0 = table.Descriptor(0).width;
    const int rowHeight = table.RowHeight();
    const int top = table.HeaderHeight();
    // A raised frame around each header cell.
    EXPECT_EQ(shot.pixel(0, 0), ClassicPalette::rgb(platform::SysColor::BtnHighlight));
    EXPECT_EQ(shot.pixel(width0 - 1, top - 1), ClassicPalette::rgb(platform::SysColor::BtnShadow));
    // Grid lines along the bottom and right edge of every cell.
    EXPECT_EQ(shot.pixel(width0 - 1, top + 3 * rowHeight + 2), qRgb(127, 127, 127));
    // The line is the last pixel row of the cell. With a header of 20 and rows of 16, row 3 covers
    // 68 to 83 and its line lies at 83.
    EXPECT_EQ(shot.pixel(5, top + 4 * rowHeight - 1), qRgb(127, 127, 127));
    // The current row (the first, clicked) has its dotted frame; the selected row is drawn in
    // the highlight colour, the others white.
    int dotted = 0;
    for (int x = 1; x < width0 - 2; ++x)
        dotted += shot.pixel(x, top) == qRgb(0, 0, 0) ? 1 : 0;
    // A dotted line sets about every second pixel, so more than a quarter leaves room for the ends
    // while a missing frame still fails.
    EXPECT_GT(dotted, width0 / 4);
    const QRgb highlight =
        QApplication::palette().color(QPalette::Active, QPalette::Highlight).rgb();
    // Three pixels in from the right edge stays clear of the grid line at width0 - 1.
    EXPECT_EQ(shot.pixel(width0 - 3, top + 3 * rowHeight + 5), highlight);
    EXPECT_EQ(shot.pixel(width0 - 3, top + 4 * rowHeight + 5), qRgb(255, 255, 255));
    // White below the last row.
    EXPECT_EQ(shot.pixel(5, list.ClientRect().bottom()), qRgb(255, 255, 255));
}

} // namespace
} // namespace ostra
