// report_print_benchmark: a report of 100 A4 pages printed to a PDF file beside the same pages
// drawn onto recorded page images in the same run (the drawing alone, without a file); and the
// report view scrolled a page at a time beside full repaints of the same view.
//
//   report_print_benchmark [pdf path]   (default: a file in the temporary folder, removed)
#include <data-server/printing/documentation/docu_editor.h>
#include <data-server/printing/documentation/docu_printer.h>
#include <data-server/printing/documentation/docu_screen.h>
#include <data-server/printing/documentation/docu_table.h>

#include <platform/ui/print_surface.h>
#include <platform/ui/print_target.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPageSize>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The PDF target's metrics, but pages drawn onto images of the sheet.
class ImagePrinter final : public ostra::DocuPrinter {
public:
    ImagePrinter(const ostra::DocuPrinter& like, int dpi) : m_like(like), m_dpi(dpi) {}
    std::optional<ostra::PrinterMetrics> Metrics() const override { return m_like.Metrics(); }
    platform::Expected<std::unique_ptr<platform::PrintSurface>>
    StartDoc(const QString& /*documentName*/) override {
        const std::optional<ostra::PrinterMetrics> metrics = m_like.Metrics();
        auto surface =
            platform::createImageSurface(metrics->physicalPage.value_or(metrics->printable), m_dpi);
        if (!surface)
            return surface.error();
        return std::unique_ptr<platform::PrintSurface>(std::move(*surface));
    }

private:
    const ostra::DocuPrinter& m_like;
    int m_dpi;
};

// Text pages with a table every ten pages, until the report has `pages` pages.
bool FillReport(ostra::CDocuEditor& editor, int pages) {
    const int lines = editor.GetLinesPerPage();
    ostra::CDocuTable table;
    table.SetSize(12, 3);
    table.SetHeading(0, "Channel");
    table.SetHeading(1, "Rate kHz");
    table.SetHeading(2, "Quality");
    for (int r = 0; r < 12; ++r) {
        table.SetCell(r, 0, std::to_string(r + 1).c_str());
        table.SetCell(r, 1, std::to_string(1000 + 7 * r).c_str());
        table.SetCell(r, 2, "good");
    }
    for (int page = 1; editor.GetPageCount() < pages || page == 1; ++page) {
        std::string text;
        for (int i = 0; i < lines - (page % 10 == 0 ? 20 : 0); ++i)
            text += "Page " + std::to_string(page) + " line " + std::to_string(i) +
                    ": count rate 12345.678 kHz, correlation 0.9876\r\n";
        editor.MoveCaretToEnd();
        if (editor.ReplaceSelection(text) != ostra::kEditorOk)
            return false;
        if (page % 10 == 0) {
            editor.MoveCaretToEnd();
            if (editor.InsertTable(&table) != ostra::kEditorOk)
                return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                  : QDir::temp().filePath("report_print_benchmark.pdf");
    constexpr int kDpi = 300;
    constexpr int kPages = 100;
    std::unique_ptr<platform::PrintTarget> target =
        platform::PrintTarget::pdf(path, QPageSize(QPageSize::A4), QPageLayout::Portrait, kDpi);
    ostra::TargetDocuPrinter pdf(*target);
    ImagePrinter images(pdf, kDpi);

    ostra::CDocuEditor editor;
    editor.Attach(nullptr);
    editor.PreparePrinting(&pdf);
    if (!FillReport(editor, kPages)) {
        std::fprintf(stderr, "report_print_benchmark: the report could not be built\n");
        return 1;
    }
    const std::int32_t pages = std::min(editor.GetPageCount(), kPages);

    auto start = Clock::now();
    if (editor.PrintPages(images, "Benchmark", 0, pages) != ostra::kEditorOk)
        return 1;
    const double imageSeconds = Seconds(start);
    start = Clock::now();
    if (editor.PrintPages(pdf, "Benchmark", 0, pages) != ostra::kEditorOk)
        return 1;
    const double pdfSeconds = Seconds(start);
    if (argc <= 1)
        QFile::remove(path);

    std::printf("%d pages onto page images (baseline): %8.3f s\n", pages, imageSeconds);
    std::printf("%d pages to a PDF file:                %8.3f s  (%.2f x the baseline)\n", pages,
                pdfSeconds, pdfSeconds / imageSeconds);

    // The report view: 100 x 50 cells of 13-pixel text, scrolled a page at a time.
    ostra::CDocuScreen screen;
    ostra::CDocuEditor view;
    view.Attach(&screen);
    std::string text;
    for (int i = 0; i < 20000; ++i)
        text += "Line " + std::to_string(i) + " of the report view: 0123456789 abcdefghij\r\n";
    if (view.ReplaceSelection(text) != ostra::kEditorOk)
        return 1;
    const QSize cell = view.GetCellSize();
    view.SetSelection(0, 0, 0, 0);
    view.SetClientRect(QRect(0, 0, 100 * cell.width(), 50 * cell.height()));
    constexpr int kScrolls = 300;
    start = Clock::now();
    for (int i = 0; i < kScrolls; ++i)
        view.PaintText();
    const double paintSeconds = Seconds(start);
    start = Clock::now();
    for (int i = 1; i <= kScrolls; ++i)
        view.ScrollTo(i * view.GetVisibleRows(), 0);
    const double scrollSeconds = Seconds(start);
    std::printf("full repaints of the view (baseline):  %8.1f per second\n",
                kScrolls / paintSeconds);
    std::printf("scrolls of the view by a page:         %8.1f per second\n",
                kScrolls / scrollSeconds);
    return 0;
}
