// The print preview of a scanned document, with the data server in the test and the offline
// instrument in a separate mavik: the display bar's Print Preview button shows the sheet of the
// image window, Info puts the recording's information beside the image, and Print writes one A4
// page holding them, the block's texts outside the picture.
#include <data-server/views/ui/tests/scanned_document_fixture.h>

#include <data-server/panels/bars/print_dialog_bar.h>
#include <data-server/printing/preview/ui/recording_view_print_preview.h>
#include <data-server/recording/ui/recording_dialog_bar.h>
#include <data-server/recording/ui/tests/bar_window_access.h>
#include <platform/testing/command_output.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace ostra {
namespace {

using platform::testing::CommandOutput;
using platform::testing::WaitProcessingEvents;

// Whether the screen rectangle holds a pixel that is neither white nor the paper's background.
bool HoldsInk(const QImage& shot, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (shot.valid(x, y) && shot.pixelColor(x, y) != QColor(Qt::white))
                return true;
    return false;
}

// The picture on a page rendered at 72 dots per inch (one dot a PDF point): the bounding box of
// the rows' runs of ink longer than any word; empty when there is none.
QRect PictureOnPage(const QImage& page) {
    constexpr int kLongerThanAWord = 120;
    QRect picture;
    for (int y = 0; y < page.height(); ++y) {
        int run = 0;
        for (int x = 0; x <= page.width(); ++x) {
            const bool ink = x < page.width() && page.pixelColor(x, y).lightness() < 240;
            if (ink) {
                ++run;
                continue;
            }
            if (run >= kLongerThanAWord)
                picture |= QRect(x - run, y, run, 1);
            run = 0;
        }
    }
    return picture;
}

// The boxes of the words pdftotext finds on the page, in PDF points.
std::vector<std::pair<std::string, QRectF>> WordBoxes(const std::string& bboxHtml) {
    std::vector<std::pair<std::string, QRectF>> words;
    const QRegularExpression word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" )re"
                                  R"re(yMax="([\d.]+)">([^<]*)</word>)re");
    for (const auto& m : word.globalMatch(QString::fromStdString(bboxHtml))) {
        const QPointF from(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF to(m.captured(3).toDouble(), m.captured(4).toDouble());
        words.emplace_back(m.captured(5).toStdString(), QRectF(from, to));
    }
    return words;
}

QRect OnScreen(const PrintPageGeometry& g, const PrintLayoutEntry& e) {
    const ClipRect r = PageRectToScreen(g, e.Scaled());
    return {r.left + 1, r.top + 1, r.right - r.left - 2, r.bottom - r.top - 2};
}

class PrintPreviewOnScan : public test_support::ScannedDocumentFixture {};

TEST_F(PrintPreviewOnScan, TheSheetOfAScannedImagePrintsWithItsInformation) {
    platform::setNonInteractive(true);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("scan-sheet.pdf");
    platform::presetFilePath("Print", pdf.toStdString());
    ASSERT_NO_FATAL_FAILURE(SetUpScan("Plane", 512, 512));
    CRecordingDocument* document = ScanOnce();
    ASSERT_TRUE(document);
    ASSERT_EQ(document->GetImageContainer()->GetDimensions().channels, 2U);
    CRecordingWindowManager* windows = WindowsOf(document);
    ASSERT_TRUE(windows);
    ASSERT_TRUE(windows->ShowDialogBar(RecordingDialogBar::Display, true));
    CDialogBarWithPipesWindow* display =
        test_support::BarWindow(*windows, RecordingDialogBar::Display);
    ASSERT_TRUE(display);
    // A late notice of the scan's end would switch the preview back to the image: the switch
    // waits until the scan's end has been taken in.
    constexpr std::int32_t kPrintPreviewMode = 12;
    ASSERT_TRUE(
        WaitProcessingEvents([&] { return windows->CanSwitchToDisplayMode(kPrintPreviewMode); }));
    test_support::ClickBarButton(display, 1104); // "Print Preview"
    ASSERT_TRUE(WaitProcessingEvents([&] { return windows->GetCurrentWindowType() == 22; }));
    auto* preview = dynamic_cast<CRecordingViewPrintPreview*>(windows->GetActiveWindow());
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->PreviewedView()->WindowType(), 2);
    ASSERT_EQ(preview->Layout().Count(), 2);

    CDialogBarWithPipesWindow* printBar =
        test_support::BarWindow(*windows, RecordingDialogBar::Print);
    ASSERT_TRUE(printBar);
    ASSERT_TRUE(WaitProcessingEvents([&] { return printBar->isVisible(); }));
    CPrintDialogBar& bar = *windows->GetViewReferences().printBar;
    ASSERT_FALSE(bar.IsInfoChecked()) << "a new user's sheet starts without the block";
    ASSERT_TRUE(preview->Layout().ItemsCoverInfoBlock()) << "laid out over the whole page";
    // Info alone puts the block beside the image.
    test_support::ClickBarButton(printBar, PrintBarControl::kInfo);
    ASSERT_TRUE(WaitProcessingEvents([&] { return bar.IsInfoChecked() != 0; }));
    EXPECT_TRUE(WaitProcessingEvents([&] {
        return preview->Layout().Entry(1).Scaled().right <= preview->Layout().Entry(0).rect.left;
    })) << "the image stands left of the block";

    ASSERT_TRUE(WaitProcessingEvents([&] { return preview->isVisible(); }));
    const QImage shot = preview->grab().toImage();
    if (const char* dump = std::getenv("KYR_PREVIEW_SHOT"))
        shot.save(dump);
    const PrintPageGeometry& g = *preview->Geometry();
    const ClipRect& sheet = g.pageScreen;
    EXPECT_EQ(shot.pixelColor((sheet.left + sheet.right) / 2, sheet.top + 20), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(sheet.right + 1, (sheet.top + sheet.bottom) / 2),
              QColor(160, 160, 160))
        << "the shadow";
    EXPECT_NE(shot.pixelColor(sheet.right + 12, sheet.top + 40), QColor(Qt::white))
        << "the workspace beside the sheet";
    EXPECT_TRUE(HoldsInk(shot, OnScreen(g, preview->Layout().Entry(1)))) << "the image";
    EXPECT_TRUE(HoldsInk(shot, OnScreen(g, preview->Layout().Entry(0)))) << "the block's texts";

    test_support::ClickBarButton(printBar, PrintBarControl::kPrint);
    ASSERT_TRUE(WaitProcessingEvents([&] { return QFile(pdf).size() > 0; }));
    const std::string info = CommandOutput("pdfinfo '" + pdf.toStdString() + "'");
    if (!info.empty()) {
        EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
        EXPECT_NE(info.find("(A4)"), std::string::npos) << info;
        // pdftotext gives the label's two blanks as one.
        const std::string text = CommandOutput("pdftotext -raw '" + pdf.toStdString() + "' -");
        EXPECT_NE(text.find("Scan Mode :"), std::string::npos) << text;
        EXPECT_NE(text.find("Plane"), std::string::npos) << text;
        // On the page itself: every word of the block lies outside the picture.
        const QString png = dir.filePath("page");
        (void)CommandOutput("pdftoppm -r 72 -singlefile -png '" + pdf.toStdString() + "' '" +
                            png.toStdString() + "'");
        const QImage page(png + ".png");
        if (const char* keep = std::getenv("KYR_PREVIEW_PAGE"))
            page.save(keep);
        ASSERT_FALSE(page.isNull()) << "pdftoppm rendered no page";
        const QRect picture = PictureOnPage(page);
        ASSERT_GT(picture.width(), 150) << "no picture on the page";
        const auto words =
            WordBoxes(CommandOutput("pdftotext -bbox '" + pdf.toStdString() + "' /dev/stdout"));
        ASSERT_GT(words.size(), 4u);
        for (const auto& [text, box] : words)
            EXPECT_FALSE(box.intersects(QRectF(picture)))
                << "\"" << text << "\" at " << box.x() << ", " << box.y() << " on the picture";
    }
}

} // namespace
} // namespace ostra
