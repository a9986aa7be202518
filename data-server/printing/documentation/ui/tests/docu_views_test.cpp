// The report view and the page preview offscreen: what they show, their scroll bars and keys,
// and a failed print reported to the person.
#include <data-server/printing/documentation/ui/docu_editor_view.h>
#include <data-server/printing/documentation/ui/docu_preview_view.h>

#include <data-server/printing/documentation/docu_editor.h>
#include <data-server/printing/documentation/docu_table.h>
#include <data-server/printing/documentation/tests/docu_test_printers.h>

#include <platform/ui/noninteractive.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace ostra {
namespace {

// Where screenshots go for a person to look at: KYR_SHOT_DIR, else the temporary folder.
void KeepShot(const QImage& image, const char* name) {
    const QByteArray dir = qgetenv("KYR_SHOT_DIR");
    image.save(QDir(dir.isEmpty() ? QDir::tempPath() : QString::fromLocal8Bit(dir))
                   .filePath(QString::fromLatin1(name)));
}

bool IsDarkPixel(QRgb pixel) {
    return qGray(pixel) < 100;
}

QPicture BluePicture() {
    QPicture picture;
    QPainter painter(&picture);
    painter.fillRect(QRect(0, 0, 100, 60), QColor(0, 0, 255));
    painter.drawEllipse(QRect(20, 10, 60, 40));
    painter.end();
    return picture;
}

// "Summary" text, a picture at column 2, and a two-column table below it.
void FillReport(CDocuEditor& editor) {
    ASSERT_EQ(editor.ReplaceSelection("Summary of the measurement\r\nSecond line of text\r\n"),
              kEditorOk);
    editor.SetSelection(2, 2, 2, 2);
    ASSERT_EQ(editor.InsertPicture(16, 6, BluePicture()), kEditorOk);
    CDocuTable table;
    table.SetSize(3, 2);
    table.SetHeading(0, "Channel");
    table.SetHeading(1, "Counts");
    for (int r = 0; r < 3; ++r) {
        table.SetCell(r, 0, std::to_string(r + 1).c_str());
        table.SetCell(r, 1, std::to_string(100 * (r + 1)).c_str());
    }
    editor.MoveCaretToEnd();
    ASSERT_EQ(editor.InsertTable(&table), kEditorOk);
}

TEST(DocuEditorView, ShowsTextAFramedSelectedPictureAndATable) {
    CDocuEditor editor;
    CDocuEditorView view(editor);
    view.resize(520, 360);
    view.show();
    FillReport(editor);
    const QSize cell = editor.GetCellSize();
    editor.SetSelection(2, 2, 2, 18, /*redraw=*/true); // exactly the picture
    editor.PaintText();
    const QImage shot = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    KeepShot(shot, "docu_editor_view.png");

    bool text = false;
    for (int x = 0; x < 20 * cell.width(); ++x)
        text = text || IsDarkPixel(shot.pixel(x, cell.height() / 2));
    EXPECT_TRUE(text) << "the first line's characters";
    const QRect item = editor.GetSelectedItemRect();
    ASSERT_EQ(item,
              QRect(2 * cell.width(), 2 * cell.height(), 16 * cell.width(), 6 * cell.height()));
    // The frame reverses the picture's blue to yellow; the handles sit inside it.
    EXPECT_EQ(shot.pixelColor(item.topLeft() + QPoint(1, 1)), QColor(255, 255, 0));
    EXPECT_EQ(shot.pixelColor(item.topLeft() + QPoint(4, 4)), QColor(255, 255, 0));
    EXPECT_EQ(shot.pixelColor(item.bottomRight() - QPoint(4, 4)), QColor(255, 255, 0));
    EXPECT_EQ(shot.pixelColor(QPoint(item.center().x(), item.top() + 12)), QColor(0, 0, 255))
        << "inside the frame the picture keeps its colours";
    // The table stands beside the picture (items share a row), its borders drawn.
    const QPoint table(18 * cell.width(), 2 * cell.height());
    EXPECT_TRUE(IsDarkPixel(shot.pixel(table + QPoint(cell.width(), 0)))) << "top border";
    EXPECT_TRUE(IsDarkPixel(shot.pixel(table + QPoint(0, 2 * cell.height())))) << "left border";
    EXPECT_TRUE(IsDarkPixel(shot.pixel(table + QPoint(cell.width(), 4 * cell.height() - 1))))
        << "bottom border";
    for (const int dy : {-1, 0, 1})
        EXPECT_FALSE(IsDarkPixel(shot.pixel(table + QPoint(cell.width() / 2, cell.height() + dy))))
            << "no line under the headings";
}

TEST(DocuEditorView, ScrollBarsAndPageKeysScrollTheReport) {
    CDocuEditor editor;
    CDocuEditorView view(editor);
    view.resize(400, 300);
    view.show();
    std::string text;
    for (int i = 0; i < 300; ++i)
        text += "Row " + std::to_string(i) + "\r\n";
    ASSERT_EQ(editor.ReplaceSelection(text, {}, true), kEditorOk);
    EXPECT_TRUE(view.verticalScrollBar()->isVisibleTo(&view));
    EXPECT_EQ(view.verticalScrollBar()->value(), editor.GetFirstVisibleLine());
    view.verticalScrollBar()->setValue(120);
    EXPECT_EQ(editor.GetFirstVisibleLine(), 120);
    const std::int32_t rows = editor.GetVisibleRows();
    QTest::keyClick(&view, Qt::Key_PageDown);
    EXPECT_EQ(editor.GetFirstVisibleLine(), 120 + rows - 1);
    EXPECT_EQ(view.verticalScrollBar()->value(), 120 + rows - 1);
    QTest::keyClick(&view, Qt::Key_Home);
    EXPECT_EQ(editor.GetFirstVisibleLine(), 0);
}

TEST(DocuEditorView, AFailedPrintIsShownWithTheEditorsMessage) {
    platform::setNonInteractive(true);
    platform::clearDialogLog();
    CDocuEditor editor;
    CDocuEditorView view(editor);
    ASSERT_EQ(editor.ReplaceSelection("One\r\n\x0cTwo\r\n"), kEditorOk);
    testing::FixedPrinter printer({{20, 40}, {1260, 1800}, {}, {}}, /*failAt=*/1);
    editor.PreparePrinting(&printer);
    EXPECT_EQ(view.PrintReport(printer, "Report"), kEditorPrinter);
    const auto log = platform::dialogLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].text, "General printer error!");
    platform::clearDialogLog();
    platform::setNonInteractive(false);
}

TEST(DocuPreviewView, ShowsOnePageOnTheWorkSpaceAndTurnsPages) {
    CDocuEditor editor;
    editor.Attach(nullptr);
    std::string text;
    for (int page = 1; page <= 5; ++page)
        text += "Page " + std::to_string(page) + "\r\n" + (page < 5 ? "\x0c" : "");
    ASSERT_EQ(editor.ReplaceSelection(text), kEditorOk);
    CDocuPreviewView preview(editor);
    preview.resize(300, 200);
    preview.show();
    testing::FixedPrinter printer({{20, 40}, {1260, 1800}, {}, {}});
    preview.SetPrinter(&printer);
    ASSERT_EQ(editor.GetPageCount(), 5);
    preview.ShowPage(0);
    QTest::keyClick(&preview, Qt::Key_PageDown);
    EXPECT_EQ(editor.GetPreviewPage(), 1);
    EXPECT_EQ(preview.verticalScrollBar()->value(), 1);
    preview.verticalScrollBar()->setValue(4);
    EXPECT_EQ(editor.GetPreviewPage(), 4);
    QTest::keyClick(&preview, Qt::Key_PageDown);
    EXPECT_EQ(editor.GetPreviewPage(), 4) << "page 5 is the last";

    const QImage shot = preview.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    KeepShot(shot, "docu_preview_view.png");
    const QRect page = editor.GetPrintLayout()->target;
    EXPECT_EQ(shot.pixelColor(2, 2), QColor(128, 128, 128));
    EXPECT_EQ(shot.pixelColor(page.center()), QColor(Qt::white));
    // The viewport is smaller than 400 x 300: the page is laid out as in 400 x 300.
    EXPECT_EQ(page.height(), 300 - 40 - 3);
}

} // namespace
} // namespace ostra
