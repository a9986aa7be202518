// The multi-pane view offscreen on a test display: an image pane (the plain image view of a real
// image through the painter) beside a stacked diagram pane and table pane. Print and picture
// tiles numbered across the visible panes, hidden panes left out of pictures but asked for the
// readout, the aspect kept when drawn into another device, the overlay commands reaching the
// image pane only when the display names it, the splitter drag with its bar, cursors and the
// weight rule, and the Copy command's one SVG picture with the aggregate.
#include <data-server/views/ui/multi_pane_recording_view.h>
#include <data-server/views/ui/recording_image_view.h>
#include <data-server/views/ui/recording_view_factory.h>
#include <data-server/views/ui/svg_picture.h>
#include <data-server/views/ui/tests/pane_display_fixture.h>
#include <data-server/views/ui/view_frame.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/files/image-file/image_clipboard_data.h>
#include <data-server/panels/bars/overlay_dialog_bar.h>
#include <data-server/views/tests/fake_view_owner.h>
#include <data-server/views/ui/tests/fake_view_frame.h>
#include <platform/ui/clipboard.h>

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <platform/testing/qt_wait_until.h>

#include <QTest>

#include <string>
#include <vector>

namespace ostra {
namespace {

using test_support::ColourPane;
using test_support::FakeViewOwner;
using test_support::PanesClipboard;
using test_support::TestDisplay;

using PanesFrame = test_support::FakeViewFrame;

// 408 x 308: free lengths of 400 and 300 between the 8-pixel bars.
constexpr int kPaneFrameWidth = 408;
constexpr int kPaneFrameHeight = 308;

// Each test starts from the same layout: the image pane at the left, the diagram above the table
// at the right. The view is created with m_owner, which is declared before the frame and so
// outlives it.
class MultiPaneView : public ::testing::Test {
protected:
    void SetUp() override {
        // 40 lines of 60 samples, as the loop below writes them.
        ASSERT_TRUE(m_owner.image.MakeImage(1, 1, 1, 40, 60));
        CDisplayFormat& format = m_owner.painter.GetFormat();
        // With white as the channel's colour a sample of 128 comes out as neutral grey, so the
        // tests need to compare only its red part.
        format.SetChannelValue(0, 0xFFFFFF);
        // A mid-grey image, so that it shows against the white of pictures.
        std::vector<std::uint8_t> grey(60, 128);
        for (std::int32_t y = 0; y < 40; ++y)
            ASSERT_TRUE(
                m_owner.image.container->WriteLine(0, 0, 0, y, 60, SampleType::k8Bit, grey.data()));
        // The factory is the fixture's own, so the type registered here does not outlast the test.
        m_factory.Register(14, [](std::int32_t type, QWidget* parent) -> CRecordingView* {
            return new TestDisplay(type, parent);
        });
        m_frame.resize(kPaneFrameWidth, kPaneFrameHeight);
        m_view = dynamic_cast<TestDisplay*>(m_factory.Create(14, m_owner, &m_frame));
        ASSERT_TRUE(m_view);
        m_view->setGeometry(0, 0, kPaneFrameWidth, kPaneFrameHeight);
        m_frame.active = m_view;
        m_frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_frame));
        m_view->LayoutPanes();
        // Equal weights halve the free lengths: 408 - 8 = 400 gives two widths of 200 with the
        // second column at 208, and 308 - 8 = 300 gives two heights of 150 with the table at 158.
        // The image pane has no split across it and keeps all 308.
        ASSERT_EQ(m_view->image->geometry(), QRect(0, 0, 200, 308));
        ASSERT_EQ(m_view->diagram->geometry(), QRect(208, 0, 200, 150));
        ASSERT_EQ(m_view->table->geometry(), QRect(208, 158, 200, 150));
    }

    // Looks for the text anywhere in the messages shown so far, so wording around it does not
    // matter.
    bool Reported(const char* text) const {
        for (const std::string& shown : m_app.host.texts())
            if (shown.find(text) != std::string::npos)
                return true;
        return false;
    }
    // RGB32 pixels read back as opaque, which makes them comparable with qRgb values.
    QImage Shot() { return m_view->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    testing::RegisteredFakeHost m_app;
    PanesClipboard m_clipboard;
    FakeViewOwner m_owner;
    PanesFrame m_frame;
    CRecordingViewFactory m_factory;
    TestDisplay* m_view = nullptr;
};

TEST_F(MultiPaneView, PrintTilesAreNumberedAcrossTheVisiblePanesInLeafOrder) {
    // Twice the view's 408 x 308, so every pane coordinate doubles: the diagram's left 208 becomes
    // 416, its right edge 408 becomes 816 and its bottom 150 becomes 300.
    const ClipRect page{0, 0, 816, 616};
    // The image pane has one tile: the view's tile 1 is the diagram's tile 0.
    const std::optional<PrintTileInfo> tile = m_view->GetPrintTile(1, page);
    ASSERT_TRUE(tile);
    ASSERT_FALSE(m_view->diagram->pages.empty());
    const ClipRect asked = m_view->diagram->pages.back();
    EXPECT_EQ(asked.left, 416) << "the pane's place in the panes' union, mapped into the page";
    EXPECT_EQ(asked.right, 816);
    EXPECT_EQ(asked.bottom, 300);
    EXPECT_EQ(tile->tile.left, 416);

    QImage picture(50, 50, QImage::Format_RGB32);
    QPainter painter(&picture);
    // The image pane holds tile 0, the diagram 1 and 2, the table 3. Each row gives the view's
    // number and the pane-local numbers that the two recording panes should have been asked for.
    const struct {
        std::int32_t k;
        std::vector<std::int32_t> diagram;
        std::vector<std::int32_t> table;
    } rows[] = {{1, {0}, {}}, {2, {1}, {}}, {3, {}, {0}}};
    for (const auto& row : rows) {
        // Both lists are emptied in each round, so a call to the wrong pane shows up as well as a
        // missing one.
        m_view->diagram->printed.clear();
        m_view->table->printed.clear();
        EXPECT_TRUE(m_view->PrintTile(painter, row.k, QPoint(), 1.0, 1.0)) << row.k;
        EXPECT_EQ(m_view->diagram->printed, row.diagram) << row.k;
        EXPECT_EQ(m_view->table->printed, row.table) << row.k;
    }
    EXPECT_FALSE(m_view->PrintTile(painter, 4, QPoint(), 1.0, 1.0)) << "beyond the last pair";
    EXPECT_FALSE(m_view->GetPrintTile(4, page));
    // Bitmap tiles follow the same count: 1 + 2 + 1 = 4 tiles, of which 3 is the last.
    EXPECT_TRUE(m_view->GetBitmapTile(3));
    EXPECT_FALSE(m_view->GetBitmapTile(4));
}

TEST_F(MultiPaneView, AHiddenPaneIsLeftOutOfPicturesButStillAnswersTheReadout) {
    m_view->diagram->readout = "diagram at 3, 4";
    // Hiding the diagram takes its two tiles out of the numbering, and the table's tile moves up
    // from 3 to 1.
    m_view->diagram->hide();
    m_view->table->printed.clear();
    QImage picture(50, 50, QImage::Format_RGB32);
    QPainter painter(&picture);
    EXPECT_TRUE(m_view->PrintTile(painter, 1, QPoint(), 1.0, 1.0));
    EXPECT_EQ(m_view->table->printed, std::vector<std::int32_t>{0}) << "tile 1 is the table's";
    EXPECT_TRUE(m_view->diagram->printed.empty());
    // The readout goes by what a pane has to say and not by whether it is visible.
    EXPECT_EQ(m_view->AppendIntensityText(), std::optional<std::string>("diagram at 3, 4"));

    const QImage bitmap = m_view->CreateViewBitmap(false);
    // The bitmap keeps the whole view's size: the hidden pane leaves a gap, and the others do not
    // move into it.
    ASSERT_EQ(bitmap.size(), QSize(kPaneFrameWidth, kPaneFrameHeight));
    EXPECT_EQ(bitmap.pixel(300, 70), qRgb(255, 255, 255)) << "the hidden diagram's place";
    EXPECT_EQ(bitmap.pixel(300, 230), qRgb(0, 0, 255)) << "the table";
    // The image pane's bitmap (its visible image) at the pane's corner.
    EXPECT_EQ(qRed(bitmap.pixel(10, 10)), 128) << "the image pane's grey";
}

TEST_F(MultiPaneView, DrawnIntoAWiderRectangleThePanesKeepTheirAspectWithEqualMargins) {
    // 1632 x 616: the height allows a scale of 2 and the width would allow 4. The smaller one
    // holds, so 816 pixels are left over for the margins.
    QImage target(2 * kPaneFrameWidth * 2, kPaneFrameHeight * 2, QImage::Format_RGB32);
    target.fill(Qt::white);
    QPainter painter(&target);
    ASSERT_TRUE(m_view->DrawIntoDC(painter, target.rect()));
    // 816 x 616 of the union's aspect, centred in 1632 x 616: 408 on either side.
    ASSERT_EQ(m_view->table->drawnInto.size(), 1u);
    const QRect table = m_view->table->drawnInto[0];
    const QRect diagram = m_view->diagram->drawnInto[0];
    // The table's right edge, 408 in the view, doubles to 816 and moves by the margin of 408. Left
    // plus width is used because QRect::right() would be one less.
    EXPECT_EQ(table.left() + table.width(), 408 + 816);
    // The diagram starts at 208 in the view: 2 x 208 = 416, plus the margin.
    EXPECT_EQ(diagram.left(), 408 + 416);
    EXPECT_EQ(diagram.top(), 0);
    EXPECT_EQ(table.top() + table.height(), 616);
    m_view->diagram->hide();
    m_view->table->hide();
    m_view->image->hide();
    EXPECT_FALSE(m_view->DrawIntoDC(painter, target.rect())) << "no visible pane";
}

TEST_F(MultiPaneView, OverlayCommandsReachTheOverlayPaneOnlyWhenTheDisplayNamesOne) {
    COverlayDialogBar& bar = m_owner.bars.overlay;
    m_view->withOverlay = false;
    // A click that returns false is accepted if the button is already down; what matters is that
    // the rectangle tool is chosen before the command is sent.
    ASSERT_TRUE(bar.Click(OverlayBarButton::kRectangle) ||
                bar.IsChecked(OverlayBarButton::kRectangle));
    // The command counts as handled even when there is no pane to pass it to, so only the mouse
    // mode tells the two cases apart.
    EXPECT_TRUE(m_view->OnCommand(OverlayBarButton::kRectangle, 0));
    EXPECT_EQ(m_view->image->GetMouseMode(), 0) << "no overlay pane: nothing";

    m_view->withOverlay = true;
    EXPECT_TRUE(m_view->OnCommand(OverlayBarButton::kRectangle, 0));
    EXPECT_EQ(m_view->image->GetMouseMode(), MouseMode::kTools);
}

TEST_F(MultiPaneView, DraggingTheSplitterShowsItsBarAndResizesThePanesOnRelease) {
    // Without a button the cursor follows the split under the pointer.
    QTest::mouseMove(m_view, QPoint(204, 100));
    EXPECT_EQ(m_view->cursor().shape(), Qt::SplitHCursor) << "side by side: west-east";
    // The split between diagram and table covers y 150 to 157.
    QTest::mouseMove(m_view, QPoint(300, 154));
    EXPECT_EQ(m_view->cursor().shape(), Qt::SplitVCursor) << "stacked: north-south";

    QTest::mousePress(m_view, Qt::LeftButton, {}, QPoint(204, 100));
    ASSERT_TRUE(m_view->IsDraggingSplitter());
    QTest::mouseMove(m_view, QPoint(304, 100));
    ASSERT_TRUE(m_view->DragBar());
    EXPECT_TRUE(m_view->DragBar()->isVisible());
    // The bar was gripped 4 pixels from its left edge and keeps that offset: 304 - 4 = 300. It
    // spans the full height because this split divides the whole view.
    EXPECT_EQ(m_view->DragBar()->geometry(), QRect(300, 0, 8, kPaneFrameHeight));
    EXPECT_EQ(m_view->cursor().shape(), Qt::SplitHCursor);
    // The halftone inverts every other pixel of the red diagram beneath it.
    const QImage during = Shot();
    // The inverse of red is cyan. The pattern alternates in both directions: (300, 10) and (301,
    // 11) are inverted, their neighbour (301, 10) is not.
    EXPECT_EQ(during.pixel(300, 10), qRgb(0, 255, 255));
    EXPECT_EQ(during.pixel(301, 10), qRgb(255, 0, 0));
    EXPECT_EQ(during.pixel(301, 11), qRgb(0, 255, 255));
    // Until the release only the drag bar moves, and the panes keep their old widths.
    EXPECT_EQ(m_view->image->geometry().width(), 200) << "nothing moves before the release";

    QTest::mouseRelease(m_view, Qt::LeftButton, {}, QPoint(304, 100));
    EXPECT_FALSE(m_view->IsDraggingSplitter());
    EXPECT_FALSE(m_view->DragBar());
    // 100 pixels of 400 move half a weight: 1.5 to 0.5.
    EXPECT_EQ(m_view->image->geometry(), QRect(0, 0, 300, kPaneFrameHeight));
    // Weights of 1.5 and 0.5 share the 400 free pixels as 300 and 100, and the diagram begins
    // after the 8-pixel bar at 308. Its height stays 150, since the other split was not touched.
    EXPECT_EQ(m_view->diagram->geometry(), QRect(308, 0, 100, 150));
    // Events still waiting are handled before the grab, so the picture shows the view after the
    // drag has settled.
    platform::testing::ProcessPostedEvents();
    const QImage after = Shot();
    // The bar now covers x 300 to 307: black at both outer columns, the button colour between
    // them.
    EXPECT_EQ(after.pixel(300, 60), qRgb(0, 0, 0)) << "the bar's outer column";
    EXPECT_EQ(after.pixel(303, 60), m_view->palette().color(QPalette::Button).rgb());
    EXPECT_EQ(after.pixel(307, 60), qRgb(0, 0, 0));
    EXPECT_EQ(after.pixel(320, 60), qRgb(255, 0, 0)) << "the diagram, no halftone left";
}

TEST_F(MultiPaneView, CopyPutsOneSvgOfAllPanesAndTheAggregateOnTheClipboard) {
    ASSERT_TRUE(m_view->OnCommand(RecordingViewCommand::kCopyToClipboard, 0));
    ASSERT_TRUE(m_clipboard.published);
    // The clipboard has to be closed again after a copy that worked, as well as after one that
    // failed.
    EXPECT_FALSE(m_clipboard.IsOpen());
    const QMimeData& data = *m_clipboard.published;
    ASSERT_TRUE(data.hasFormat(QString::fromLatin1(kSvgMimeType)));
    EXPECT_TRUE(data.hasFormat(QString::fromLatin1(kImageClipboardMimeType)))
        << "the view's own clipboard data follow the picture";

    QSvgRenderer renderer(data.data(QString::fromLatin1(kSvgMimeType)));
    ASSERT_TRUE(renderer.isValid());
    // The picture is recorded at ten units to a pixel, which gives a view box of 4080 x 3080.
    EXPECT_EQ(renderer.viewBox(), QRect(0, 0, kPaneFrameWidth * 10, kPaneFrameHeight * 10));
    QImage picture(kPaneFrameWidth, kPaneFrameHeight, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    // Rendering stretches the view box over the whole image. As the image has the view's size, the
    // tenfold units cancel out and the points below are plain view coordinates.
    renderer.render(&painter);
    painter.end();
    EXPECT_EQ(picture.pixel(300, 70), qRgb(255, 0, 0)) << "the diagram";
    EXPECT_EQ(picture.pixel(300, 230), qRgb(0, 0, 255)) << "the table";
    // The middle of the image pane, which spans 0 to 199 by 0 to 307.
    EXPECT_EQ(qRed(picture.pixel(100, 150)), 128) << "the image pane";
}

// The clipboard is made to refuse, so the copy fails before there is anything to publish.
TEST_F(MultiPaneView, ACopyThatCannotOpenTheClipboardIsReportedAndLeavesItClosed) {
    m_clipboard.refuse = true;
    // The command is still reported as handled: the failure reaches the user through the message
    // and not through the return value.
    ASSERT_TRUE(m_view->OnCommand(RecordingViewCommand::kCopyToClipboard, 0));
    EXPECT_TRUE(Reported("System is low on memory."));
    EXPECT_FALSE(m_clipboard.IsOpen());
    EXPECT_FALSE(m_clipboard.published);
}

} // namespace
} // namespace ostra
