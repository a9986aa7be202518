// The table pane base offscreen with a pane that builds three columns: layout and the row bar on
// every size, scrolling by rows from the bar's codes, keys and wheel within the table, the top row
// kept across rebuilds of the same shape, a column border dragged with the mouse and its line,
// and "Copy Table" and "Save Table" with what they hand on.
#include <data-server/analysis/table_columns.h>
#include <data-server/analysis/tests/table_fixture.h>
#include <data-server/analysis/ui/analysis_table_view.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/views/scroll_model.h>
#include <data-server/views/tests/fake_view_owner.h>
#include <data-server/views/ui/recording_view_factory.h>
#include <data-server/views/ui/tests/fake_view_frame.h>

#include <platform/testing/qt_wait_until.h>
#include <platform/ui/clipboard.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace ostra {
namespace {

using test_support::Doubles;
using test_support::MakeAxis;
using test_support::Steps;

// The histogram table's window type, as a table pane would be made.
constexpr std::int32_t kPaneType = 13;

// Time in seconds and two channels of `rows` values.
class NumbersPane final : public AnalysisTableView {
public:
    using AnalysisTableView::AnalysisTableView;
    // A change shows only after the next RebuildTable, which calls BuildColumns again.
    std::int32_t rows = 100;
    int builds = 0;

protected:
    // One channel counts up from 10 and the other down from 1000 while the time advances by 0.5,
    // so a row can be told by its values: row 0 is 0, 10, 1000 and row 2 is 1, 12, 998.
    bool BuildColumns(CTableRenderer& table, bool quiet) override {
        ++builds;
        std::vector<double> a(static_cast<std::size_t>(rows));
        std::vector<double> b(static_cast<std::size_t>(rows));
        for (std::int32_t i = 0; i < rows; ++i) {
            a[static_cast<std::size_t>(i)] = 10 + i;
            b[static_cast<std::size_t>(i)] = 1000 - i;
        }
        std::unique_ptr<CDiagramData> time = Steps(0, 0.5, rows);
        // The low byte is red here, so 0x0000FF draws red; the paint test looks for that colour.
        std::unique_ptr<CDiagramData> first = Doubles(a, 0x0000FF);
        std::unique_ptr<CDiagramData> second = Doubles(b, 0x008000);
        return table.AddColumn(time, MakeAxis("Time", 0, rows, 3), quiet) &&
               table.AddColumn(first, MakeAxis("Intensity\nCh1", 0, 4096, 1), quiet) &&
               table.AddColumn(second, MakeAxis("Intensity\nCh2", 0, 4096, 1), quiet);
    }
};

// The clipboard the commands see; it keeps what a session published and can refuse to open.
class TableClipboard final : public platform::CClipboard {
public:
    // Becomes the current clipboard for as long as the object lives, so a test only has to declare
    // one.
    TableClipboard() { SetCurrent(this); }
    ~TableClipboard() override { SetCurrent(nullptr); }
    // A refusal is decided before the base class is asked.
    bool Open(QWidget* owner) override { return !refuse && CClipboard::Open(owner); }
    void Publish(std::unique_ptr<QMimeData> data) override { published = std::move(data); }
    bool refuse = false;
    std::unique_ptr<QMimeData> published;
};

// Each test starts with a shown pane of 400 by 300 whose table of 100 rows has been built once.
class TablePane : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_owner.image.MakeImage(1, 1, 1, 8, 8));
        m_factory.Register(kPaneType, [](std::int32_t type, QWidget* parent) -> CRecordingView* {
            return new NumbersPane(type, parent);
        });
        m_frame.resize(400, 300);
        m_view = dynamic_cast<NumbersPane*>(m_factory.Create(kPaneType, m_owner, &m_frame));
        ASSERT_TRUE(m_view);
        m_view->setGeometry(0, 0, 400, 300);
        m_frame.active = m_view;
        m_frame.show();
        // The tests ask isVisible and grab pixels, so the frame must really be on screen first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_frame));
        m_view->OnInitialUpdate();
        ASSERT_TRUE(m_view->Table());
    }
    CTableRenderer& Table() { return *m_view->Table(); }
    // Sends the event straight to the pane and returns when it has been handled, so the next line
    // can check the effect.
    void Send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(at), m_view->mapToGlobal(QPointF(at)), button, buttons,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(m_view, &event);
    }
    std::string Exported() {
        std::string text;
        EXPECT_TRUE(Table().ExportText(text));
        return text;
    }

    // Members are destroyed in reverse order: the frame, with the pane as its child, goes before
    // the owner the pane was created with, and this one goes last.
    testing::RegisteredFakeHost m_app;
    test_support::FakeViewOwner m_owner;
    test_support::FakeViewFrame m_frame;
    CRecordingViewFactory m_factory;
    // Not owned here: the pane is a child of m_frame, which deletes it.
    NumbersPane* m_view = nullptr;
};

TEST_F(TablePane, EverySizeLaysTheTableOutBesideTheRowBar) {
    const auto check = [&](int width, int height) {
        m_view->resize(width, height);
        const QRect client = m_view->TableRect();
        EXPECT_EQ(client.height(), height);
        QScrollBar* bar = m_view->RowBar();
        EXPECT_TRUE(bar->isVisible());
        // The bar takes exactly the width the table leaves, over the full height.
        EXPECT_EQ(bar->geometry(), QRect(client.width(), 0, width - client.width(), height));
        const std::vector<std::int32_t>& widths = Table().DisplayedWidths();
        EXPECT_EQ(widths, FitColumnWidths(Table().NaturalWidths(), client.width()));
        const std::int32_t visible =
            VisibleRowCount(height, Table().HeaderHeight(), Table().RowHeight());
        EXPECT_EQ(Table().VisibleRows(), visible);
        EXPECT_EQ(bar->minimum(), 0);
        // With 12 visible rows the maximum is 100 - 11 = 89: rows 89 to 99 fill eleven places and
        // one stays empty below the last row.
        EXPECT_EQ(bar->maximum(), 100 - (visible - 1)) << "the last page starts there";
        EXPECT_EQ(bar->pageStep(), visible);
        EXPECT_TRUE(bar->isEnabled());
    };
    check(400, 300);
    // Narrower and taller than the first size, so both the fitted widths and the visible rows must
    // be worked out again.
    check(250, 500);
    // All rows in sight: nothing to scroll.
    m_view->rows = 3;
    ASSERT_TRUE(m_view->RebuildTable(false));
    EXPECT_FALSE(m_view->RowBar()->isEnabled());
}

TEST_F(TablePane, ScrollsByRowsWithinTheTable) {
    // Row heights depend on the font, so the expected rows are written in terms of the page
    // instead of fixed numbers.
    const std::int32_t page = Table().VisibleRows();
    const std::int32_t last = 100 - (page - 1);
    // The steps run in sequence, each from the row the one before it left: 0, 1, 1 + page, 50, 49
    // and so on. Line up at row 0, line down at the last row and a thumb of 100000 check that the
    // top row stays within its limits.
    const struct {
        std::int32_t code;
        std::int32_t thumb;
        std::int32_t top;
    } rows[] = {
        {ScrollCode::kLineDown, 0, 1},       {ScrollCode::kPageDown, 0, 1 + page},
        {ScrollCode::kThumbTrack, 50, 50},   {ScrollCode::kLineUp, 0, 49},
        {ScrollCode::kPageUp, 0, 49 - page}, {ScrollCode::kTop, 0, 0},
        {ScrollCode::kLineUp, 0, 0},         {ScrollCode::kBottom, 0, last},
        {ScrollCode::kLineDown, 0, last},    {ScrollCode::kThumbPosition, 100000, last},
        {ScrollCode::kEndScroll, 0, last},
    };
    for (const auto& row : rows) {
        m_view->ScrollRows(row.code, row.thumb);
        EXPECT_EQ(Table().TopRow(), row.top) << row.code;
        EXPECT_EQ(m_view->RowBar()->value(), row.top) << row.code;
    }
    // Keys and the wheel take the same ways.
    const struct {
        int key;
        std::int32_t top;
    } keys[] = {{Qt::Key_Home, 0},
                {Qt::Key_Down, 1},
                {Qt::Key_PageDown, 1 + page},
                {Qt::Key_Up, page},
                {Qt::Key_End, last}};
    for (const auto& key : keys) {
        QTest::keyClick(m_view, static_cast<Qt::Key>(key.key));
        EXPECT_EQ(Table().TopRow(), key.top) << key.key;
    }
    m_view->ScrollRows(ScrollCode::kTop);
    // An angle of -120 is one notch towards the user.
    QWheelEvent wheel(QPointF(50, 50), m_view->mapToGlobal(QPointF(50, 50)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(m_view, &wheel);
    EXPECT_EQ(Table().TopRow(), 3) << "three rows a notch";
    // The bar's own arrow.
    m_view->RowBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // One row on from the 3 where the wheel stopped.
    EXPECT_EQ(Table().TopRow(), 4);
}

TEST_F(TablePane, ARebuildKeepsTheTopRowWhileTheRowsStayTheSame) {
    m_view->ScrollRows(ScrollCode::kThumbTrack, 20);
    ASSERT_TRUE(m_view->RebuildTable(true));
    // One build by OnInitialUpdate and one by this call.
    EXPECT_EQ(m_view->builds, 2);
    EXPECT_EQ(Table().TopRow(), 20);
    EXPECT_EQ(m_view->RowBar()->value(), 20);
    // A different row count makes it another table, so the kept row 20 is given up.
    m_view->rows = 120;
    ASSERT_TRUE(m_view->RebuildTable(true));
    EXPECT_EQ(Table().TopRow(), 0) << "another table";
    // Equal counts show that each lock was released. The least number is 3: the initial build and
    // the two rebuilds.
    EXPECT_EQ(m_owner.locks, m_owner.unlocks);
    EXPECT_GE(m_owner.locks, 3) << "every build under the document lock";
}

TEST_F(TablePane, AColumnBorderIsDraggedWithTheMouseAndALineFollowsIt) {
    const std::vector<std::int32_t> before = Table().DisplayedWidths();
    // The first column starts at x = 0, so its width is also the position of its right border.
    const int border = before[0];
    // The border can be taken from 2 pixels away, but no longer from 3, as the next move shows.
    Send(QEvent::MouseMove, {border + 2, 100}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(m_view->cursor().shape(), Qt::SizeHorCursor);
    Send(QEvent::MouseMove, {border + 3, 100}, Qt::NoButton, Qt::NoButton);
    EXPECT_NE(m_view->cursor().shape(), Qt::SizeHorCursor);

    Send(QEvent::MouseButtonPress, {border, 100}, Qt::LeftButton, Qt::LeftButton);
    QWidget* line = m_view->DragLine();
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(line->geometry(), QRect(border - 1, 0, 3, m_view->height())) << "centred on it";
    Send(QEvent::MouseMove, {border + 20, 100}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(m_view->cursor().shape(), Qt::SizeHorCursor);
    // The line is 3 pixels wide, so centred on border + 20 it starts at border + 19.
    EXPECT_EQ(line->geometry(), QRect(border + 19, 0, 3, m_view->height()));
    const QImage shot = m_view->grab().toImage();
    EXPECT_EQ(shot.pixel(border + 20, 150), qRgb(0, 0, 0)) << "the line shows over the table";
    // During the drag only the line moves; the columns change on release.
    EXPECT_EQ(Table().DisplayedWidths(), before);

    Send(QEvent::MouseButtonRelease, {border + 20, 100}, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(line->isVisible());
    std::vector<std::int32_t> after = before;
    // The expected widths come from the same rule the pane should apply; the check of the first
    // column against a plain + 20 does not depend on it.
    ApplyBorderDrag(after, 1, border + 20, 0, m_view->TableRect().width());
    EXPECT_EQ(Table().DisplayedWidths(), after);
    EXPECT_EQ(Table().DisplayedWidths()[0], before[0] + 20);
    // A click away from the borders starts nothing.
    Send(QEvent::MouseButtonPress, {5, 100}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_FALSE(line->isVisible());
    Send(QEvent::MouseButtonRelease, {5, 100}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(Table().DisplayedWidths(), after);
}

TEST_F(TablePane, CopyTablePutsTheExportOnTheClipboard) {
    TableClipboard clipboard;
    m_view->CopyAnalysisTable();
    ASSERT_TRUE(clipboard.published);
    EXPECT_EQ(clipboard.published->text().toStdString(), Exported());
    // The line break inside a title becomes a space, and the first row shows the time with three
    // decimals and the channels with one.
    EXPECT_TRUE(clipboard.published->text().startsWith("Time \tIntensity Ch1 \tIntensity Ch2 "
                                                       "\r\n0.000\t10.0\t1000.0\r\n"));
    EXPECT_TRUE(m_app.host.texts().empty());
    // Now the clipboard cannot be opened, and the failure must reach the user as exactly one
    // message.
    clipboard.refuse = true;
    CopyTableToClipboard(*m_view);
    ASSERT_EQ(m_app.host.texts().size(), 1u);
    EXPECT_EQ(m_app.host.texts()[0], "System is low on memory.");
}

// Binary mode keeps the line ends and the final zero byte as they are in the file.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(TablePane, SaveTableWritesTheChosenTextFile) {
    testing::TempFolder folder;
    const std::filesystem::path file = folder.path() / "means.txt";
    const bool wasNonInteractive = platform::isNonInteractive();
    // No dialog opens in this mode; the preset path answers the first save, and the second, with
    // no preset left, counts as cancelled.
    platform::setNonInteractive(true);
    platform::clearPresets();
    platform::clearDialogLog();
    platform::presetFilePath("Text - Files", file.string(), 1);
    m_view->SaveAnalysisTable();
    // Taken while the table still has 100 rows. After the change to two rows an overwritten file
    // would differ from it.
    const std::string expected = Exported() + std::string(1, '\0');
    EXPECT_EQ(ReadAll(file), expected) << "the text and one zero byte";
    ASSERT_FALSE(platform::dialogLog().empty());
    EXPECT_EQ(platform::dialogLog().back().kind, "save");
    EXPECT_EQ(platform::dialogLog().back().caption, "Save As");
    // Cancelled: nothing happens.
    m_view->rows = 2;
    ASSERT_TRUE(m_view->RebuildTable(true));
    m_view->SaveAnalysisTable();
    EXPECT_EQ(ReadAll(file), expected);
    EXPECT_TRUE(m_app.host.texts().empty());
    platform::clearPresets();
    platform::setNonInteractive(wasNonInteractive);
}

TEST_F(TablePane, PaintsTheHeaderAndAWhiteBodyLeftOfTheBar) {
    m_view->rows = 2;
    ASSERT_TRUE(m_view->RebuildTable(true));
    // In this format each pixel reads as opaque, so it can be compared directly with qRgb values.
    const QImage shot = m_view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect client = m_view->TableRect();
    // The first line below the two rows; from here to the bottom nothing but white may appear.
    const int body = Table().HeaderHeight() + 2 * Table().RowHeight();
    int other = 0;
    for (int y = body; y < client.height(); ++y)
        for (int x = 0; x < client.width(); ++x)
            other += shot.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_EQ(other, 0) << "white below the two rows";
    int red = 0;
    const QRect title(1, 1, Table().DisplayedWidths()[0] - 2, Table().HeaderHeight() - 2);
    // Looks only at the rows' height and starts at the second column, where the first channel
    // stands. Red above 160 with green below 120 accepts softened edges of red digits but neither
    // the white ground nor black text.
    for (int y = Table().HeaderHeight(); y < body; ++y)
        for (int x = Table().DisplayedWidths()[0]; x < Table().DisplayedWidths()[0] * 2; ++x)
            red += qRed(shot.pixel(x, y)) > 160 && qGreen(shot.pixel(x, y)) < 120;
    EXPECT_GT(red, 0) << "the first channel's values in its colour";
    EXPECT_FALSE(title.isEmpty());
}

} // namespace
} // namespace ostra
