// The print window end to end, with the data server in the test and the offline instrument in a
// separate mavik: a scanned image window is copied (its Copy command), a client opens a print
// window (MultiImagePrintWindow) and pastes it, a second print window receives a copy dragged
// with Ctrl, the first is turned to landscape with a table pasted beside the scan, and Print
// writes one landscape page holding the table's cells.
#include <data-server/views/ui/tests/scanned_document_fixture.h>

#include <data-server/interface/iostra_interface.h>
#include <data-server/panels/controls/ui/kyr_toolbar_control.h>
#include <data-server/printing/page/print_bar_layout.h>
#include <data-server/printing/page/tests/print_sheet_blocks.h>
#include <data-server/printing/page/ui/print_bar.h>
#include <data-server/printing/page/ui/print_frame_window.h>
#include <data-server/printing/page/ui/print_view.h>
#include <data-server/printing/page/ui/tests/landscape_page_check.h>
#include <data-server/views/ui/recording_view.h>

#include <platform/ui/clipboard.h>

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QTemporaryDir>

#include <cstdlib>
#include <string>

namespace ostra {
namespace {

using platform::testing::WaitProcessingEvents;
namespace WindowCmd = PrintBarCommand;

std::vector<CPrintVbFrameWindow*> OpenPrintWindows() {
    std::vector<CPrintVbFrameWindow*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = dynamic_cast<CPrintVbFrameWindow*>(widget))
            windows.push_back(window);
    return windows;
}

// Pixels of the rectangle darker than the paper's white by a quarter (the scan's ramp).
int InkedPixels(const QImage& shot, const ClipRect& r) {
    int inked = 0;
    for (int y = r.top + 1; y < r.bottom - 1; ++y)
        for (int x = r.left + 1; x < r.right - 1; ++x)
            if (qGray(shot.pixel(x, y)) < 192)
                ++inked;
    return inked;
}

QPoint Middle(const ClipRect& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

class PrintWindowOnScan : public test_support::ScannedDocumentFixture {
protected:
    void TearDown() override {
        platform::SetDragRunner(nullptr);
        for (CPrintVbFrameWindow* window : OpenPrintWindows())
            delete window;
        ScannedDocumentFixture::TearDown();
    }
};

TEST_F(PrintWindowOnScan, AScanCopiedPastedDraggedTurnedAndPrinted) {
    platform::setNonInteractive(true);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("print-window.pdf");
    platform::presetFilePath("Print", pdf.toStdString());
    QGuiApplication::clipboard()->clear();
    ASSERT_NO_FATAL_FAILURE(SetUpScan("Plane", 128, 128));
    CRecordingDocument* document = ScanOnce();
    ASSERT_TRUE(document);
    CRecordingWindowManager* windows = WindowsOf(document);
    ASSERT_TRUE(windows);
    CRecordingView* image = windows->GetActiveWindow();
    ASSERT_TRUE(image);
    ASSERT_TRUE(WaitProcessingEvents([&] { return image->isVisible(); }));
    ASSERT_TRUE(image->OnCommand(RecordingViewCommand::kCopyToClipboard, 0));
    ASSERT_TRUE(WaitProcessingEvents(
        [] { return platform::ClipboardHolds(QString::fromLatin1(kImageClipboardMimeType)); }));

    ASSERT_TRUE(platform::call<IOstra::MultiImagePrintWindow>(m_session).ok());
    ASSERT_EQ(OpenPrintWindows().size(), 1U);
    QPointer<CPrintVbFrameWindow> first = OpenPrintWindows().front();
    CPrintView& view = *first->View();
    ASSERT_TRUE(WaitProcessingEvents([&] {
        return first->Bar()->Strip().IsEnabled(WindowCmd::kPaste) != 0;
    })) << "Paste follows the clipboard";
    ASSERT_TRUE(view.OnCommand(WindowCmd::kPaste));
    ASSERT_GE(view.Sheet().Count(), 1);
    EXPECT_EQ(view.Sheet().Item(0).Kind(), PageItemKind::Picture);
    ASSERT_TRUE(WaitProcessingEvents([&] { return view.isVisible(); }));
    const QImage shot = view.grab().toImage();
    if (const char* path = std::getenv("KYR_PRINT_WINDOW_SCAN_SHOT"))
        shot.save(QString::fromLocal8Bit(path));
    const ClipRect item = view.Sheet().ScreenRectOf(0);
    const ClipRect& sheet = view.Sheet().Geometry()->pageScreen;
    EXPECT_TRUE(item.left > sheet.left && item.right < sheet.right && item.top > sheet.top &&
                item.bottom < sheet.bottom)
        << "the picture lies inside the sheet";
    // The offline instrument's ramp fills a triangle of the picture.
    EXPECT_GT(InkedPixels(shot, item), RectWidth(item) * RectHeight(item) / 8)
        << "the scan's pixels";

    // A second print window takes a copy dragged with Ctrl.
    ASSERT_TRUE(platform::call<IOstra::MultiImagePrintWindow>(m_session).ok());
    ASSERT_EQ(OpenPrintWindows().size(), 2U);
    CPrintView* second = nullptr;
    for (CPrintVbFrameWindow* window : OpenPrintWindows())
        if (window != first.data())
            second = window->View();
    ASSERT_TRUE(second);
    platform::SetDragRunner([second](const QMimeData& data, Qt::DropActions allowed) {
        const QPoint at = Middle(second->Sheet().Geometry()->printableScreen);
        // Qt delivers a drop to the widget that accepted the drag's entry.
        QDragEnterEvent enter(at, allowed, &data, Qt::LeftButton, Qt::ControlModifier);
        QApplication::sendEvent(second, &enter);
        QDropEvent drop(QPointF(at), allowed, &data, Qt::LeftButton, Qt::ControlModifier);
        QApplication::sendEvent(second, &drop);
        return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    });
    const QPoint down = Middle(item);
    QMouseEvent press(QEvent::MouseButtonPress, down, view.mapToGlobal(down), Qt::LeftButton,
                      Qt::LeftButton, Qt::ControlModifier);
    QApplication::sendEvent(&view, &press);
    EXPECT_EQ(view.Sheet().Count(), 1) << "copied: kept here";
    ASSERT_EQ(second->Sheet().Count(), 1);
    EXPECT_EQ(second->Sheet().Item(0).Kind(), PageItemKind::Picture);

    // A table beside the scan, the sheet turned, and printed.
    ASSERT_TRUE(view.InsertFromData(test_support::SheetBytes(test_support::SheetBlock(
                                        {{test_support::SheetEntryKind::Table, {}}}, "Omicron")),
                                    std::nullopt));
    first->Bar()->SetLandscape(true);
    ASSERT_TRUE(view.OnCommand(WindowCmd::kLandscape));
    if (const char* path = std::getenv("KYR_PRINT_WINDOW_TURNED_SHOT")) {
        ASSERT_TRUE(WaitProcessingEvents([&] { return first->width() > first->height(); }));
        first->grab().toImage().save(QString::fromLocal8Bit(path));
    }
    ASSERT_TRUE(view.OnCommand(WindowCmd::kPrint));
    ASSERT_TRUE(WaitProcessingEvents([&] { return QFile(pdf).size() > 0; }));
    test_support::ExpectOneLandscapePageHolding(pdf, {"Omicron", "Beta", "Gamma", "Delta"});
}

} // namespace
} // namespace ostra
