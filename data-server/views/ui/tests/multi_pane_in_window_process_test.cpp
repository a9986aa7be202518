// The multi-pane view as a scanned document's window, the offline instrument in a separate mavik:
// a test display shows the scanned plane in its image pane beside its diagram and table panes, a
// drag of the splitter resizes the panes by the weight rule, and the Copy command puts one SVG of
// all panes with the aggregate on the clipboard. The acquisition headers name members "slots",
// which Qt's headers make a keyword: they come first.
#include <data-server/views/ui/tests/views_in_area_process_fixture.h>

#include <data-server/files/image-file/image_clipboard_data.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/ui/qt_recording_window_manager.h>
#include <data-server/recording/ui/recording_frame.h>
#include <data-server/recording/ui/recording_views_registration.h>
#include <data-server/recording/ui/tests/fake_recording_window_host.h>
#include <data-server/views/ui/recording_view_factory.h>
#include <data-server/views/ui/svg_picture.h>
#include <data-server/views/ui/tests/pane_display_fixture.h>

#include <platform/testing/qt_wait_until.h>

#include <QMdiArea>
#include <QSvgRenderer>
#include <QTest>

namespace ostra {
namespace {

using platform::testing::WaitProcessingEvents;
using test_support::TestDisplay;

constexpr std::int32_t kScanSide = 256;
constexpr std::int32_t kDisplayType = RecordingWindowType::kHistogram;

class MultiPaneViewOfScans : public test_support::ViewsInAreaProcessTest {
protected:
    void SetUp() override {
        ViewsInAreaProcessTest::SetUp();
        if (HasFatalFailure())
            return;
        OpenWindowsInArea(1000, 800);
        CRecordingViewFactory::Instance().Register(
            kDisplayType, [](std::int32_t type, QWidget* parent) -> CRecordingView* {
                return new TestDisplay(type, parent);
            });
        ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels("Plane", kScanSide, kScanSide));
    }
    void TearDown() override {
        // The program's own view of the type again, for the tests that follow.
        RegisterRecordingViews();
        ScanJobProcessTest::TearDown();
    }

    test_support::PanesClipboard m_clipboard;
};

TEST_F(MultiPaneViewOfScans, TheSplitterDragResizesThePanesAndCopyPutsOneSvgOfThemAll) {
    CRecordingDocument* doc = NewJob().Start(nullptr, m_recording.get(), true);
    ASSERT_TRUE(doc);
    ASSERT_TRUE(WaitForScanEnd(1, 1));
    auto* windows = dynamic_cast<CRecordingWindowManager*>(&doc->GetWindowManager());
    ASSERT_TRUE(windows);
    ASSERT_TRUE(windows->SwitchToWindowType(kDisplayType, true, false));
    auto* display = dynamic_cast<TestDisplay*>(windows->GetActiveWindow());
    ASSERT_TRUE(display);
    windows->Frame()->Outer()->resize(800, 600);
    ASSERT_TRUE(WaitProcessingEvents([&] {
        return display->width() > 400 && display->image->isVisible() &&
               display->image->geometry().width() > 100;
    })) << "the panes are laid out in the frame";

    // The image pane shows the scanned plane: not only its white background.
    const QImage before = display->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect image = display->image->geometry();
    bool scanned = false;
    for (int y = image.top(); y < image.bottom() && !scanned; y += 4)
        for (int x = image.left(); x < image.right() && !scanned; x += 4)
            scanned = before.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_TRUE(scanned);

    const int barStart = image.left() + image.width();
    const int width = display->image->geometry().width();
    const int y = display->height() / 3;
    QTest::mouseMove(display, QPoint(barStart + 4, y));
    EXPECT_EQ(display->cursor().shape(), Qt::SplitHCursor);
    QTest::mousePress(display, Qt::LeftButton, {}, QPoint(barStart + 4, y));
    QTest::mouseMove(display, QPoint(barStart + 64, y));
    ASSERT_TRUE(display->DragBar());
    EXPECT_EQ(display->DragBar()->geometry().left(), barStart + 60);
    QTest::mouseRelease(display, Qt::LeftButton, {}, QPoint(barStart + 64, y));
    EXPECT_FALSE(display->DragBar());
    EXPECT_EQ(display->image->geometry().width(), width + 60)
        << "both weights 1: 60 pixels move 120 / free of a weight";
    EXPECT_EQ(display->diagram->geometry().left(), barStart + 68);
    ASSERT_TRUE(WaitProcessingEvents([&] {
        const QImage shot = display->grab().toImage().convertToFormat(QImage::Format_RGB32);
        return shot.pixel(barStart + 60, y) == qRgb(0, 0, 0) &&
               shot.pixel(barStart + 67, y) == qRgb(0, 0, 0) &&
               shot.pixel(barStart + 70, y) == qRgb(255, 0, 0);
    })) << "the bar is drawn at its new place beside the diagram";

    ASSERT_TRUE(display->OnCommand(RecordingViewCommand::kCopyToClipboard, 0));
    ASSERT_TRUE(m_clipboard.published);
    const QMimeData& data = *m_clipboard.published;
    ASSERT_TRUE(data.hasFormat(QString::fromLatin1(kSvgMimeType)));
    EXPECT_TRUE(data.hasFormat(QString::fromLatin1(kImageClipboardMimeType)));
    QSvgRenderer renderer(data.data(QString::fromLatin1(kSvgMimeType)));
    ASSERT_TRUE(renderer.isValid());
    QImage picture(display->size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    renderer.render(&painter);
    painter.end();
    const QPoint inDiagram = display->diagram->geometry().center();
    EXPECT_EQ(picture.pixel(inDiagram), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(display->table->geometry().center()), qRgb(0, 0, 255));
}

} // namespace
} // namespace ostra
