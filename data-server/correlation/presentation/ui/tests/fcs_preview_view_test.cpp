// The print preview of a correlation window offscreen: its pages with both report pictures, page
// scrolling at the ends, the paper orientation, a failed print job shown to the user, and a
// measurement series' report steps handed over from a worker thread and printed into a PDF.
#include <data-server/correlation/presentation/ui/fcs_preview_view.h>

#include <data-server/core/tests/temp_folder.h>
#include <data-server/correlation/presentation/fcs_print_dialog_bar.h>
#include <data-server/correlation/presentation/tests/fcs_curve_fixture.h>
#include <data-server/correlation/presentation/ui/tests/fcs_document_window_test.h>
#include <data-server/interface/ole_fcs_measure_parameters_interface.h>
#include <data-server/printing/documentation/docu_editor.h>
#include <data-server/printing/documentation/ui/docu_preview_view.h>

#include <platform/ui/noninteractive.h>
#include <platform/ui/print_target.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPageSize>
#include <QRegularExpression>
#include <QScrollBar>

#include <cstdlib>
#include <future>
#include <thread>

namespace ostra {
namespace {

// Opens a document with fitted curves on its print preview, builds a report for a PDF target and
// checks the pages on screen, the scrolling, the paper and the printed file. The print target
// comes before the report, because the paper decides the line width and the page breaks. Dialogs
// are logged instead of shown, which lets a test read the message of a failed job. Report steps
// from a worker thread need this thread to work off its queues, so waiting is done by pumping
// here, with a limit of 30 seconds, rather than by blocking.
bool PumpUntil(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > 30000)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        (void)platform::uiQueue().processPending();
    }
    return true;
}

// The pages of a PDF file as its page objects count them.
int PdfPages(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // Latin-1 maps each byte to one character, so the binary streams in the file can't upset the
    // conversion.
    const QString text = QString::fromLatin1(file.readAll());
    // The excluded "s" keeps the page tree out of the count: "/Type /Page" followed by a line
    // break counts, "/Type /Pages" does not.
    return int(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

// Non-white pixels of the image within the rectangle.
int Ink(const QImage& image, const QRect& rect) {
    // The right and bottom of a QRect are its last pixels, hence the inclusive loops. The mask
    // drops the alpha byte, so white counts as white whatever its opacity. The rectangle has to
    // lie within the image.
    int ink = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            ink += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return ink;
}

class FcsPreviewViewTest : public testing::FcsDocumentWindowTest {
protected:
    void SetUp() override {
        FcsDocumentWindowTest::SetUp();
        platform::setNonInteractive(true);
        platform::clearDialogLog();
    }
    // The switch back comes after the base has closed the document, so a message raised while
    // closing is still logged and can't wait for an answer.
    void TearDown() override {
        FcsDocumentWindowTest::TearDown();
        platform::setNonInteractive(false);
    }
    // `count` fitted auto-correlations of one repeat, a frame on the preview printing into a
    // PDF file.
    void OpenWithCurves(int count) {
        // The curves are put into the container before the frame opens. The curve fixture is
        // needed just for filling; the tests work with what it leaves in the document.
        CFcsDataContainer& data = *m_document->GetDataContainer();
        testing::FcsCurveFixture curves(data);
        curves.method->PutText(SettingIndex(IOleFcsMeasureParameters::MeasureTask), "Series 4");
        ASSERT_TRUE(curves.AddSet(std::vector<std::pair<int, int>>(std::size_t(count), {1, 0}), 1));
        for (int c = 0; c < count; ++c) {
            ASSERT_TRUE(curves.Curve(c, 0, 0.1 * c, 40));
            ASSERT_TRUE(curves.Fit(c, 0, 2.5, 150e-6, 2, 0));
        }
        Open();
        ASSERT_TRUE(Manager().SwitchToView(eFcsViewPreview));
        // The target is set before the button builds the report, as the lines are laid out for
        // this paper.
        Preview().SetPrintTarget(platform::PrintTarget::pdf(
            Pdf(), QPageSize(QPageSize::A4), QPageLayout::Portrait, 150, {10, 10, 10, 10}));
        ASSERT_TRUE(Manager().PrintBar()->Click(FcsPrintButton::kFull));
        QApplication::processEvents();
    }
    CFcsPreviewView& Preview() { return static_cast<CFcsPreviewView&>(View(eFcsViewPreview)); }
    CDocuEditor& Editor() { return *Manager().GetDocuEditor(); }
    // Print jobs of a test share this path, so a later job replaces the file of an earlier one.
    QString Pdf() const { return QString::fromStdString((m_pdfFolder.path() / "r.pdf").string()); }

    testing::TempFolder m_pdfFolder;
};

TEST_F(FcsPreviewViewTest, PagesShowBothPicturesOfACurve) {
    OpenWithCurves(2);
    ASSERT_EQ(Editor().GetItemCount(), 4) << "two pictures a curve in the full report";
    ASSERT_EQ(Editor().GetPageCount(), 2);
    CDocuPreviewView& pages = *Preview().Preview();
    pages.resize(600, 800);
    const QImage shot = pages.viewport()->grab().toImage();
    // Naming a file in this environment variable keeps the picture for a look by eye; a failed
    // save does not fail the test.
    if (const char* keep = std::getenv("KYR_PREVIEW_SHOT"))
        (void)shot.save(QString::fromLocal8Bit(keep));
    // The page's rectangle: white inside its frame; where the pictures lie (below the 15 header
    // lines, each a fifth of the page width high) there is ink, below the results none.
    const PrintLayout& layout = *Editor().GetPrintLayout();
    // Read after the resize and the grab, so that the rectangle belongs to the 600 by 800 picture
    // just taken.
    const QRect page = layout.target;
    ASSERT_FALSE(page.isEmpty());
    const double scale = double(page.height()) / layout.page.height();
    const auto lineY = [&](int line) {
        return page.top() + int((layout.bodyTop + (line + 1) * layout.lineHeight) * scale);
    };
    const int left = page.left() + int(layout.bodyLeft * scale);
    const int right = page.left() + int(layout.bodyRight * scale);
    for (int item = 0; item < 2; ++item) {
        const int first = Editor().GetItemFirstLine(item);
        // A curve from side to side inks about one pixel in each column at least; asking for half
        // the width leaves room for gaps.
        const QRect picture(QPoint(left, lineY(first)), QPoint(right, lineY(first + 14)));
        // A curve at least crosses the picture.
        EXPECT_GT(Ink(shot, picture), picture.width() / 2) << "picture " << item;
    }
    const QRect bottom(QPoint(left, lineY(layout.linesPerPage - 6)),
                       QPoint(right, lineY(layout.linesPerPage - 2)));
    EXPECT_EQ(Ink(shot, bottom), 0);
}

// Pages run from 0 to 4 with a page step of 2: PageUp from 1 would give -1 and stops at 0,
// PageDown from 1 gives 3. The position counts for the thumb codes alone, where 99 becomes 4 and
// -3 becomes 0. End marks the end of scrolling, not the last page, so it stays at 2.
TEST(FcsPreviewScroll, MovesStopAtTheEndsAndJumpsAreClamped) {
    struct Case {
        FcsPageScroll code;
        std::int32_t position, current, expected;
    } cases[] = {
        {FcsPageScroll::LineUp, 0, 0, 0},         {FcsPageScroll::LineDown, 0, 3, 4},
        {FcsPageScroll::LineDown, 0, 4, 4},       {FcsPageScroll::PageUp, 0, 1, 0},
        {FcsPageScroll::PageDown, 0, 1, 3},       {FcsPageScroll::ThumbTrack, 99, 0, 4},
        {FcsPageScroll::ThumbPosition, -3, 2, 0}, {FcsPageScroll::End, 1, 2, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FcsScrolledPage(c.code, c.position, c.current, 0, 4, 2), c.expected)
            << int(c.code) << " from " << c.current;
}

TEST_F(FcsPreviewViewTest, ThumbTrackingStopsAtTheLastPageAndLineUpAtTheFirst) {
    OpenWithCurves(3);
    ASSERT_EQ(Editor().GetPageCount(), 3);
    // Pages count from 0, so three pages end at 2, and both the editor and the scroll bar have to
    // show the clamped value.
    Preview().OnVScroll(FcsPageScroll::ThumbTrack, 50);
    EXPECT_EQ(Editor().GetPreviewPage(), 2);
    EXPECT_EQ(Preview().Preview()->verticalScrollBar()->value(), 2);
    Preview().OnVScroll(FcsPageScroll::ThumbTrack, 0);
    Preview().OnVScroll(FcsPageScroll::LineUp);
    EXPECT_EQ(Editor().GetPreviewPage(), 0);
}

TEST_F(FcsPreviewViewTest, TheLandscapeButtonTurnsThePaperAndWidensTheLines) {
    OpenWithCurves(1);
    const std::int32_t portrait = Editor().GetColumnsPerPage();
    ASSERT_TRUE(Manager().PrintBar()->Click(FcsPrintButton::kLandscape));
    QApplication::processEvents();
    EXPECT_EQ(Preview().PrintTarget()->orientation(), QPageLayout::Landscape);
    EXPECT_GT(Editor().GetColumnsPerPage(), portrait);
    // Starts as the opposite of the expected answer, so the true below must have been written by
    // the call.
    bool landscape = false;
    ASSERT_TRUE(Preview().PrinterOrientation(false, landscape));
    EXPECT_TRUE(landscape);
}

TEST_F(FcsPreviewViewTest, APrintWithoutPrinterIsReportedAndAPdfGetsEveryPage) {
    OpenWithCurves(2);
    Preview().SetPrintTarget(nullptr);
    EXPECT_EQ(Preview().PrintReport(), kEditorPrinterInit);
    const std::vector<platform::DialogLogEntry> shown = platform::dialogLog();
    ASSERT_FALSE(shown.empty()) << "the failure is shown";
    EXPECT_NE(shown.back().text.find("printer"), std::string::npos) << shown.back().text;
    Preview().SetPrintTarget(
        platform::PrintTarget::pdf(Pdf(), QPageSize(QPageSize::A4), QPageLayout::Portrait, 150));
    // The pages were laid out for the former target; they are rebuilt for the new one before
    // printing, and the PDF is compared with the page count of that new layout.
    ASSERT_TRUE(Preview().RebuildReport());
    ASSERT_EQ(Preview().PrintReport(), kEditorOk);
    EXPECT_EQ(PdfPages(Pdf()), Editor().GetPageCount());
}

TEST_F(FcsPreviewViewTest, AutomaticPrintingFromAWorkerRunsOnTheUiThreadInOrder) {
    OpenWithCurves(3);
    ASSERT_TRUE(Manager().PrintBar()->Click(FcsPrintButton::kStandard));
    std::promise<std::vector<bool>> results;
    // The worker's calls wait for the user-interface thread to carry them out, so this thread has
    // to pump until the results are there and join afterwards. Joining first would leave both
    // threads waiting for each other until the steps time out.
    std::thread worker([&] {
        std::vector<bool> r;
        r.push_back(Manager().BeginReport());
        for (int c = 0; c < 3; ++c)
            r.push_back(Manager().AddReportItem(c, 0, 1));
        r.push_back(Manager().EndReport(1));
        results.set_value(r);
    });
    std::future<std::vector<bool>> done = results.get_future();
    ASSERT_TRUE(PumpUntil(
        [&] { return done.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    worker.join();
    // Five steps: one begin, three items and one end.
    EXPECT_EQ(done.get(), std::vector<bool>(5, true));
    EXPECT_EQ(Preview().Report().ReportItems(), 3);
    // PagesPrinted adds up over the jobs of the series, whereas the file was replaced by the last
    // job and holds one page.
    EXPECT_EQ(Preview().Report().PagesPrinted(), Editor().GetPageCount());
    EXPECT_EQ(PdfPages(Pdf()), 1) << "the last job holds the last page";
}

TEST_F(FcsPreviewViewTest, AStepTheUiThreadDoesNotTakeInTimeFailsAndNeverRuns) {
    OpenWithCurves(1);
    ASSERT_TRUE(Manager().PrintBar()->Click(FcsPrintButton::kStandard));
    // The report needs items beforehand: beginning a new one would empty it, and that is how a
    // step run too late would show at the end.
    ASSERT_TRUE(Preview().Report().Build(-1, -1, FcsReportType::kStandard, false));
    ASSERT_GT(Preview().Report().ReportItems(), 0);
    Manager().SetReportStepTimeout(200);
    // The user-interface thread is busy (here: waiting for the worker) while the step waits.
    bool begun = true;
    std::thread worker([&] { begun = Manager().BeginReport(); });
    // Joining without pumping keeps the queue untouched, so BeginReport can return only through
    // its timeout. The join also makes the plain bool readable here without a lock.
    worker.join();
    EXPECT_FALSE(begun);
    ASSERT_TRUE(PumpUntil([] { return true; }));
    (void)platform::uiQueue().processPending();
    EXPECT_GT(Preview().Report().ReportItems(), 0) << "the withdrawn step did not empty the report";
}

TEST_F(FcsPreviewViewTest, WithoutAPrinterTheOrientationButtonsAreOffAndNothingTurns) {
    OpenWithCurves(1);
    Preview().SetPrintTarget(nullptr);
    bool landscape = true;
    // Turning the paper and merely asking for its orientation both fail without a target.
    EXPECT_FALSE(Preview().PrinterOrientation(true, landscape));
    EXPECT_FALSE(Preview().PrinterOrientation(false, landscape));
    EXPECT_FALSE(Manager().PrintBar()->IsEnabled(FcsPrintButton::kLandscape));
}

} // namespace
} // namespace ostra
