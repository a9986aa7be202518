// The report on paper: the layout's margins and cells, jobs of page ranges on printers of fixed
// metrics, a lost page, the preview's pages, and a multi-page PDF read back by the PDF tools.
#include <data-server/printing/documentation/docu_editor.h>

#include <data-server/printing/documentation/docu_print_layout.h>
#include <data-server/printing/documentation/docu_printer.h>
#include <data-server/printing/documentation/docu_screen.h>
#include <data-server/printing/documentation/docu_table.h>
#include <data-server/printing/documentation/tests/docu_test_printers.h>

#include <platform/ui/print_target.h>

#include <QDir>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPicture>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace ostra {
namespace {

using testing::FixedPrinter;

// The smallest rectangle holding every pixel that is not white; empty for a blank image.
QRect InkBounds(const QImage& image, const QRect& within = {}) {
    // A null `within` means the whole image. Any other rectangle is clipped to the image, so
    // callers may pass one that reaches past the page and no scan line outside is read.
    const QRect area = within.isNull() ? image.rect() : within.intersected(image.rect());
    int left = INT32_MAX, top = INT32_MAX, right = -1, bottom = -1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        // The cast holds only for 32-bit pixels; the images measured in these tests are
        // Format_RGB32.
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            // Light greys above 200 count as blank, so the faint edge pixels of smoothed glyphs do
            // not widen the bounds.
            if (qGray(row[x]) > 200)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // `right` is still -1 when no pixel counted as ink. The corners are inclusive, so ink in
    // columns 3 to 5 gives a width of 3.
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// An editor with a fixed screen font and `lines` text lines numbered from 1.
struct Report {
    CDocuEditor editor;
    explicit Report(int lines = 0) {
        QFont font(QStringLiteral("Liberation Mono"));
        font.setPixelSize(12);
        // The pixel size is fixed because the printed line height follows the proportions of the
        // screen cell.
        editor.Attach(nullptr, font);
        std::string text;
        for (int i = 1; i <= lines; ++i)
            text += "Line " + std::to_string(i) + "\r\n";
        // A constructor cannot use ASSERT_*, which returns from a void function, so a failure here
        // is recorded and the test goes on. With 0 lines this replaces nothing by nothing, which
        // must also succeed.
        EXPECT_EQ(editor.ReplaceSelection(text), kEditorOk);
    }
};

PrinterMetrics Metrics(QSize cell, QSize printable, std::optional<QSize> sheet = {},
                       QPoint offset = {}) {
    return {cell, printable, sheet, offset};
}

TEST(DocuPrintLayout, MarginsInPrinterCellsAndWholeColumns) {
    struct Case {
        const char* name;
        PrinterMetrics printer;
        int columns, columnWidth, bodyLeft, printableTop;
    };
    // The margins are 8 cells left, 5 right, 3 at the top and 3 at the bottom. In the sheet case
    // the left margin of 160 is raised to the printable offset of 300 and the top one of 120 to
    // 200; the right edge is 5000 - 100 = 4900, which leaves 4600 / 20 = 230 columns. In the
    // uneven case 4010 pixels over 200 columns give 20.05, cut to 20.
    const Case cases[] = {
        // 4260 - 8 x 20 - 5 x 20 = 4000 printable pixels after the margins.
        {"no sheet: margins from the printable edge", Metrics({20, 40}, {4260, 6000}), 200, 20, 160,
         120},
        {"sheet: margins from the sheet, not below the printable area",
         Metrics({20, 40}, {4800, 6800}, QSize(5000, 7000), {300, 200}), 230, 20, 300, 200},
        {"uneven width: column width cut", Metrics({20, 40}, {4270, 6000}), 200, 20, 160, 120},
        // 2000 - 13 x 33 = 1571 pixels: 47 columns of 33.
        {"wide cell", Metrics({33, 60}, {2000, 3000}), 47, 33, 264, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<PrintLayout> l = ComputePrintLayout({8, 16}, c.printer);
        ASSERT_TRUE(l);
        EXPECT_EQ(l->columns, c.columns);
        EXPECT_EQ(l->columnWidth, c.columnWidth);
        EXPECT_EQ(l->bodyLeft, c.bodyLeft);
        EXPECT_EQ(l->bodyRight, l->bodyLeft + l->columns * l->columnWidth);
        EXPECT_EQ(l->printable.y(), c.printableTop);
        // A printed cell keeps the screen cell's proportions (8 x 16).
        EXPECT_EQ(l->lineHeight, l->columnWidth * 2);
        // The body starts one line above the printable rectangle, so the first text row stands at
        // bodyTop + lineHeight. The other tests here compute their rows that way.
        EXPECT_EQ(l->bodyTop, l->printable.y() - l->lineHeight);
        // The first case in numbers: the rectangle starts at 120 and holds 144 lines of 40, so it
        // ends at 5880, which equals 80 + 40 x 145. The extra line is the one above the first row.
        EXPECT_EQ(l->printable.y() + l->printable.height(),
                  l->bodyTop + l->lineHeight * (l->linesPerPage + 1));
    }
    // 6000 - 3 x 40 at the bottom, body top 120 - 40: (5880 - 80 - 40) / 40 lines.
    EXPECT_EQ(ComputePrintLayout({8, 16}, Metrics({20, 40}, {4260, 6000}))->linesPerPage, 144);
    // A header of 1000 x 100 takes a tenth of the body's 4000 pixels of width above the body.
    EXPECT_EQ(
        ComputePrintLayout({8, 16}, Metrics({20, 40}, {4260, 6000}), PrintHeaderSize{1000, 100})
            ->bodyTop,
        120 + 400);
    // The side margins alone take 13 x 20 = 260 of the 250 pixels.
    EXPECT_FALSE(ComputePrintLayout({8, 16}, Metrics({20, 40}, {250, 6000})))
        << "a page narrower than its margins holds no column";
    // A default QSize is invalid, so there is no cell to measure margins or columns with, and no
    // layout comes back.
    EXPECT_FALSE(ComputePrintLayout({8, 16}, Metrics({}, {4260, 6000})));
}

TEST(DocuPrintLayout, PreviewPagesKeepThePagesProportionsInAtLeast400By300) {
    const PreviewPages small = PreviewPageRects({0, 0, 200, 100}, {2100, 2970}, 1.0, 1.0, false);
    const PreviewPages least = PreviewPageRects({0, 0, 400, 300}, {2100, 2970}, 1.0, 1.0, false);
    EXPECT_EQ(small.first, least.first);
    // 260 high in an area of 360 x 260: 260 x 2100 / 2970 = 183 wide, centred.
    EXPECT_EQ(least.first, QRect(20 + (360 - 183) / 2, 20, 183, 260));
    // Without the two-page flag the second rectangle stays null.
    EXPECT_TRUE(least.second.isNull());
    // A wide page in an area of 960 x 260: 960 x 500 / 3000 = 160 high.
    const PreviewPages wide = PreviewPageRects({0, 0, 1000, 300}, {3000, 500}, 1.0, 1.0, false);
    EXPECT_EQ(wide.first, QRect(20, 20 + (260 - 160) / 2, 960, 160));
    const PreviewPages two = PreviewPageRects({0, 0, 1020, 500}, {2100, 2970}, 1.0, 1.0, true);
    // Both bounds work out to 500, the middle of the client without its borders: the first page
    // must end by there and the second may not start before it.
    EXPECT_LE(two.first.x() + two.first.width(), (20 + 1000 - 20) / 2);
    EXPECT_GE(two.second.x(), (20 + 1000 - 20) / 2);
    EXPECT_EQ(two.first.size(), two.second.size());
}

TEST(DocuPrinting, APrinterWithoutTheSheetPrintsInsideItsPrintableAreaAfterEightCells) {
    Report report;
    ASSERT_EQ(report.editor.ReplaceSelection("WWWW\r\nWWWW\r\n"), kEditorOk);
    // Without a sheet size FixedPrinter makes its page images as large as the printable area, so
    // image pixels and layout coordinates agree and no offset has to be added.
    FixedPrinter printer(Metrics({20, 40}, {1260, 1800}));
    ASSERT_EQ(report.editor.PreparePrinting(&printer), kEditorOk);
    ASSERT_EQ(report.editor.Print(printer, "Cell report"), kEditorOk);
    EXPECT_EQ(printer.m_documentName, "Cell report");
    // The record is filled in by the surface's destructor, so these checks also require that Print
    // has released the surface before it returns.
    ASSERT_TRUE(printer.m_job.ended);
    ASSERT_EQ(printer.m_job.pages.size(), 1u);
    const QRect ink = InkBounds(printer.m_job.pages[0]);
    ASSERT_FALSE(ink.isEmpty());
    const PrintLayout& layout = *report.editor.GetPrintLayout();
    // The left margin of 8 cells is 160 pixels and the top margin of 3 cells is 120. The four
    // characters and two lines must stay within that many layout cells from there.
    EXPECT_GE(ink.left(), 8 * 20);
    EXPECT_LT(ink.left(), 9 * 20) << "the first character stands in the first cell";
    EXPECT_GE(ink.top(), 3 * 40);
    EXPECT_LT(ink.right(), 160 + 4 * layout.columnWidth);
    EXPECT_LT(ink.bottom(), 120 + 2 * layout.lineHeight);
}

TEST(DocuPrinting, PageRangesPrintTheirPagesAsOneJob) {
    Report report(3);
    // Three pages of one line each: page breaks end pages 1 and 2.
    ASSERT_EQ(report.editor.ReplaceSelection(""), kEditorOk);
    // The end position -1, -1 stands for the end of the text, so this selects everything and the
    // next replacement drops the numbered lines.
    report.editor.SetSelection(0, 0, -1, -1);
    // The literals are split after \x0c because a hex escape takes every hex digit that follows:
    // written in one piece, the B's would become part of the character's number.
    ASSERT_EQ(report.editor.ReplaceSelection("AAAA\r\n\x0c"
                                             "BBBB\r\n\x0c"
                                             "CCCC\r\n"),
              kEditorOk);
    FixedPrinter printer(Metrics({20, 40}, {1260, 1800}));
    report.editor.PreparePrinting(&printer);
    ASSERT_EQ(report.editor.GetPageCount(), 3);

    // The first page is counted from 0 and the end is exclusive: 1, 3 prints the second and third
    // pages, which makes two images.
    ASSERT_EQ(report.editor.PrintPages(printer, "Range", 1, 3), kEditorOk);
    EXPECT_EQ(printer.m_job.pages.size(), 2u);
    EXPECT_TRUE(printer.m_job.ended);

    ASSERT_EQ(report.editor.PrintPages(printer, "Backwards", 2, 2), kEditorOk) << "pages 3 to 2";
    // m_jobs counts calls of StartDoc, so an empty range still opens a job and ends it normally.
    EXPECT_EQ(printer.m_jobs, 2);
    EXPECT_TRUE(printer.m_job.ended);
    // FailingImageSurface adds its first page in its constructor, so even a job that prints
    // nothing leaves one white image.
    ASSERT_EQ(printer.m_job.pages.size(), 1u) << "the surface's own first page";
    EXPECT_TRUE(InkBounds(printer.m_job.pages[0]).isEmpty()) << "nothing printed";

    // An end past the last page is cut to the page count, here from 9 to 3.
    ASSERT_EQ(report.editor.PrintPages(printer, "Past the end", 0, 9), kEditorOk);
    EXPECT_EQ(printer.m_job.pages.size(), 3u);
}

TEST(DocuPrinting, APageBreakTakesARowAndPrintsNothing) {
    Report report;
    ASSERT_EQ(report.editor.ReplaceSelection("AAAA\r\n\x0c"
                                             "BBBB\r\n"),
              kEditorOk);
    FixedPrinter printer(Metrics({20, 40}, {1260, 1800}));
    report.editor.PreparePrinting(&printer);
    ASSERT_EQ(report.editor.Print(printer, "Breaks"), kEditorOk);
    ASSERT_EQ(printer.m_job.pages.size(), 2u);
    const PrintLayout& layout = *report.editor.GetPrintLayout();
    // The layout's body top lies one line above the first text row.
    const int top = layout.bodyTop + layout.lineHeight;
    const QRect firstRow(0, top, 1260, layout.lineHeight);
    const QRect breakRow(0, top + layout.lineHeight, 1260, layout.lineHeight);
    EXPECT_FALSE(InkBounds(printer.m_job.pages[0], firstRow).isEmpty());
    EXPECT_TRUE(InkBounds(printer.m_job.pages[0], breakRow).isEmpty());
    // From the break's row down, the whole rest of the page must be blank. The height of 2000 runs
    // past the 1800 pixel page and InkBounds clips it.
    EXPECT_TRUE(
        InkBounds(printer.m_job.pages[0], QRect(0, top + layout.lineHeight, 1260, 2000)).isEmpty());
    EXPECT_FALSE(InkBounds(printer.m_job.pages[1], firstRow).isEmpty()) << "BBBB on page 2";
}

TEST(DocuPrinting, ALostPageAbortsTheJobWithAGeneralPrinterError) {
    Report report;
    ASSERT_EQ(report.editor.ReplaceSelection("One\r\n\x0cTwo\r\n\x0cThree\r\n"), kEditorOk);
    // The surface starts with one page and grants a second; the third is refused because two
    // already exist. The report therefore needs at least three pages for the failure to be
    // reached, which the page count below makes sure of.
    FixedPrinter printer(Metrics({20, 40}, {1260, 1800}), /*failAt=*/2);
    report.editor.PreparePrinting(&printer);
    ASSERT_EQ(report.editor.GetPageCount(), 3);
    const std::int32_t result = report.editor.Print(printer, "Lost page");
    EXPECT_EQ(result, kEditorPrinter);
    EXPECT_EQ(EditorErrorText(result), "General printer error!");
    EXPECT_TRUE(printer.m_job.aborted);

    FixedPrinter off(Metrics({20, 40}, {1260, 1800}));
    // Here StartDoc fails before there is any surface, which has an error code of its own, apart
    // from that of a page lost in a running job.
    off.m_refuseStart = true;
    EXPECT_EQ(report.editor.Print(off, "Off"), kEditorPrinterInit);
}

TEST(DocuPreview, PagingStopsAtTheLastPageAndTheBarFollows) {
    Report report;
    ASSERT_EQ(report.editor.ReplaceSelection("1\r\n\x0c"
                                             "2\r\n\x0c"
                                             "3\r\n\x0c"
                                             "4\r\n\x0c"
                                             "5\r\n"),
              kEditorOk);
    FixedPrinter printer(Metrics({20, 40}, {1260, 1800}));
    report.editor.PreparePrinting(&printer);
    ASSERT_EQ(report.editor.GetPageCount(), 5);
    EXPECT_EQ(report.editor.GetPreviewPage(), 4) << "the anchor stands at the end";
    CDocuScreen window;
    // Pages are counted from 0, so 4 is the last of five. A request of 7 is held at 4 and one of
    // -3 at 0.
    for (const auto& [asked, shown] : {std::pair{4, 4}, {7, 4}, {2, 2}, {-3, 0}}) {
        report.editor.SetPreviewPage(asked);
        EXPECT_EQ(report.editor.GetPreviewPage(), shown) << "asked " << asked;
        report.editor.UpdatePreviewScrollBar(window);
        // The 4 is the index of the last page, not the page count, and the bar shows the page
        // after clamping, not the one asked for.
        EXPECT_EQ(window.VerticalBar(), (DocuScrollBar{0, 4, 1, shown, true}));
    }
    const int sets = window.ScrollBarSets();
    report.editor.UpdatePreviewScrollBar(window);
    EXPECT_EQ(window.ScrollBarSets(), sets) << "an unchanged bar is not set again";
}

TEST(DocuPreview, PaintDrawsThePrintedPageScaledIntoThePreviewPage) {
    Report report;
    ASSERT_EQ(report.editor.ReplaceSelection("MMMMMMMMMMMMMMMMMMMM\r\n\x0cWWW\r\n"), kEditorOk);
    FixedPrinter printer(Metrics({20, 40}, {1260, 1800}));
    report.editor.PreparePrinting(&printer);
    // The caret stands at the end after the insertion, so without this the preview would show the
    // second page.
    report.editor.SetPreviewPage(0);
    for (const QSize client : {QSize(200, 150), QSize(400, 300)}) {
        // The image is 400 x 300 for both clients, because the preview lays out a smaller client
        // as if it had that size and the page reaches past 200 x 150.
        QImage image(QSize(400, 300), QImage::Format_RGB32);
        // Red has a grey value of about 87, so any part of the page that Paint leaves untouched
        // would count as ink and spoil the bounds below.
        image.fill(Qt::red);
        QPainter painter(&image);
        ASSERT_EQ(report.editor.Paint(painter, QRect(QPoint(), client)), kEditorOk);
        painter.end();
        const QRect page =
            PreviewPageRects(QRect(QPoint(), client), {1260, 1800}, 1.0, 1.0, false).first;
        // Paint points the editor's layout at the inside of the preview page, so GetPrintLayout
        // describes the preview after it, not the printer's page.
        EXPECT_EQ(report.editor.GetPrintLayout()->target, PreviewInnerRect(page));
        EXPECT_EQ(image.pixel(5, 5), QColor(128, 128, 128).rgb()) << "the work space";
        // The printed line of 20 cells, scaled: it starts after 8 cells of 20 of 1260 pixels.
        const QRect ink = InkBounds(image, PreviewInnerRect(page).adjusted(2, 2, -2, -2));
        ASSERT_FALSE(ink.isEmpty());
        // A page of 1260 x 1800 in an area 260 high is 182 wide, a scale of roughly 0.144: the
        // line starts about 23 pixels in and is about 58 wide. The tolerances take up rounding and
        // the blank space beside the glyphs.
        const double scale = PreviewInnerRect(page).width() / 1260.0;
        EXPECT_NEAR(ink.left(), PreviewInnerRect(page).x() + 160 * scale, 3);
        EXPECT_NEAR(ink.width(), 20 * 20 * scale, 4);
    }
}

// A report of 150 lines, a page break, a table of three columns and 40 rows, and a picture.
void FillLongReport(CDocuEditor& editor) {
    std::string text;
    for (int i = 1; i <= 150; ++i)
        text += "Report line " + std::to_string(i) + "\r\n";
    text += "\x0c";
    // A failed ASSERT_* leaves only this function, not the test that called it; that test goes on
    // to its own checks.
    ASSERT_EQ(editor.ReplaceSelection(text), kEditorOk);
    CDocuTable table;
    table.SetSize(40, 3);
    table.SetHeading(0, "Channel");
    table.SetHeading(1, "Rate kHz");
    table.SetHeading(2, "Quality");
    for (int r = 0; r < 40; ++r) {
        table.SetCell(r, 0, std::to_string(r + 1).c_str());
        // The last row, r = 39, gets 1000 + 7 x 39 = 1273, the value the PDF test looks for to see
        // that the table was printed to its end.
        table.SetCell(r, 1, std::to_string(1000 + 7 * r).c_str());
        table.SetCell(r, 2, r % 2 ? "good" : "fair");
    }
    editor.MoveCaretToEnd();
    ASSERT_EQ(editor.InsertTable(&table), kEditorOk);
    ASSERT_EQ(editor.ReplaceSelection("\r\n"), kEditorOk);
    QPicture picture;
    {
        // The inner block destroys the painter, which completes the recording, before the picture
        // is handed to the editor.
        QPainter painter(&picture);
        painter.fillRect(QRect(0, 0, 400, 200), Qt::darkBlue);
    }
    ASSERT_EQ(editor.InsertPicture(30, 12, picture), kEditorOk);
    ASSERT_EQ(editor.ReplaceSelection("\r\nClosing line of the report\r\n"), kEditorOk);
}

QString RunTool(const QString& tool, const QStringList& arguments, bool* ran) {
    QProcess process;
    // A tool that is not installed, runs longer than 30 seconds, crashes or returns an exit code
    // other than 0 leaves `ran` false. Output is returned in those cases too, so callers look at
    // `ran` first.
    process.start(tool, arguments);
    *ran = process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
    return QString::fromUtf8(process.readAllStandardOutput());
}

TEST(DocuPrinting, AMultiPageReportPrintsToAnA4PdfWithTheEditorsPageCount) {
    // The directory and the PDF in it are removed with this object, so the tools have to run
    // inside the test.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("report.pdf");
    std::unique_ptr<platform::PrintTarget> target =
        platform::PrintTarget::pdf(path, QPageSize(QPageSize::A4), QPageLayout::Portrait, 300);
    TargetDocuPrinter printer(*target);
    Report report;
    FillLongReport(report.editor);
    report.editor.PreparePrinting(&printer);
    const std::int32_t pages = report.editor.GetPageCount();
    ASSERT_GE(pages, 3);
    ASSERT_EQ(report.editor.Print(printer, "Long report"), kEditorOk);

    bool ran = false;
    const QString info = RunTool("pdfinfo", {path}, &ran);
    // Only the reading back is skipped; the checks of preparing and printing above have already
    // run.
    if (!ran)
        GTEST_SKIP() << "pdfinfo is not available";
    // The line end in the pattern keeps a count of 3 from matching 30.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages))))
        << info.toStdString();
    EXPECT_TRUE(info.contains("(A4)")) << info.toStdString();
    EXPECT_TRUE(info.contains("Long report")) << "the job's title";

    // Equal -f and -l values limit the text to the last page, and "-" sends it to standard output,
    // where RunTool reads it.
    const QString last = RunTool(
        "pdftotext", {"-f", QString::number(pages), "-l", QString::number(pages), path, "-"}, &ran);
    ASSERT_TRUE(ran);
    EXPECT_TRUE(last.contains("Closing line of the report")) << last.toStdString();
    const QString all = RunTool("pdftotext", {path, "-"}, &ran);
    // The last text line and the last table row are among these, so text lost at a page end would
    // show.
    for (const char* heading : {"Channel", "Rate kHz", "Quality", "Report line 150", "1273"})
        EXPECT_TRUE(all.contains(heading)) << heading;
    const QString first = RunTool("pdftotext", {"-f", "1", "-l", "1", path, "-"}, &ran);
    EXPECT_TRUE(first.contains("Report line 1\n")) << first.toStdString();
    EXPECT_FALSE(first.contains("Channel"));
}

} // namespace
} // namespace ostra
