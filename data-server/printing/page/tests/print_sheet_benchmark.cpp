// print_sheet_benchmark: a print window's sheet of nine items (five pictures and four tables)
// printed to a PDF file, beside the same items drawn onto an image of the page's size in the
// same run (the drawing alone, without a file). The goal: the PDF within 2x of the image.
//
//   print_sheet_benchmark [rounds]   (default 20)
#include <data-server/core/text_table.h>
#include <data-server/files/image-file/image_clipboard_data.h>
#include <data-server/printing/page/print_sheet.h>
#include <data-server/printing/page/print_sheet_drawing.h>
#include <data-server/printing/page/print_sheet_placement.h>
#include <data-server/printing/preview/sheet_print_job.h>

#include <platform/ui/print_surface.h>
#include <platform/ui/print_target.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

using BenchClock = std::chrono::steady_clock;

// Reads the steady clock, which never runs backwards, so a change of the system time during a run
// cannot distort a measurement.
double SecondsSince(BenchClock::time_point start) {
    return std::chrono::duration<double>(BenchClock::now() - start).count();
}

// A picture of a grid of coloured cells, as an image window's picture holds many shapes.
QByteArray GridSvg() {
    QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" "
                     "viewBox=\"0 0 64 64\">";
    // Steps of 4 over 0 to 60 on both axes give 16 x 16 = 256 rectangles. Red is 0x10 + 3x and
    // green 0x20 + 3y, so the cell at (4, 0) is #1c2030 and the last one #c4d430. No channel
    // carries into the next, and the number has six hex digits throughout.
    for (int y = 0; y < 64; y += 4)
        for (int x = 0; x < 64; x += 4)
            svg += "<rect x=\"" + QByteArray::number(x) + "\" y=\"" + QByteArray::number(y) +
                   "\" width=\"4\" height=\"4\" fill=\"#" +
                   QByteArray::number(0x102030 + x * 0x30000 + y * 0x300, 16).right(6) + "\"/>";
    return svg + "</svg>";
}

// The results of the single additions are dropped here. A failed one shows up in main, which
// insists on a complete insertion of nine items.
ostra::ImageClipboardBlock NineItems() {
    ostra::CImageClipboardData data;
    const QByteArray svg = GridSvg();
    for (int i = 0; i < 5; ++i)
        (void)data.AddEnhMetaFile({reinterpret_cast<const std::uint8_t*>(svg.constData()),
                                   static_cast<std::size_t>(svg.size())},
                                  {640, 640, -1, -1, 1});
    // Each table has 8 rows of 4 columns, numbered row by row from "cell 0" to "cell 31" (7 * 4 +
    // 3).
    for (int i = 0; i < 4; ++i) {
        ostra::CTextTable table;
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 4; ++c)
                (void)table.SetCell(r, c, ("cell " + std::to_string(r * 4 + c)).c_str());
        (void)data.AddText(table, {});
    }
    // When nothing can be detached, an empty block goes back in its place.
    auto block = data.Detach();
    return block ? *block : ostra::ImageClipboardBlock{};
}

} // namespace

// Exit codes: 0 when the goal is met, 1 when setup, drawing or printing fails, 2 when the run
// finishes but the ratio is above 2.
int main(int argc, char** argv) {
    // Must come before the QGuiApplication, which picks its platform plugin while it is
    // constructed. A platform already set in the environment is kept; otherwise no display is
    // needed.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    // atoi gives 0 for text that is no number, so "abc" and "-5" both mean one round, and the
    // divisions by rounds below never see zero.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const QString path = QDir::temp().filePath("print_sheet_benchmark.pdf");
    auto target = platform::PrintTarget::pdf(path, QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                             300, {5, 5, 5, 5});
    const auto page = target->geometry();
    const std::optional<ostra::PrinterPage> printer = ostra::PrinterPageOf(*target);
    if (!page || !printer) {
        std::fprintf(stderr, "the PDF target has no page\n");
        return 1;
    }
    ostra::CPrintSheet sheet;
    sheet.SetGeometry(ostra::CalcSheetGeometry(*printer, 600, 800, 96, 96));
    const ostra::SheetInsertion inserted = sheet.InsertFromData(NineItems(), std::nullopt);
    if (!inserted.complete || sheet.Count() != 9) {
        std::fprintf(stderr, "the sheet holds %d items\n", sheet.Count());
        return 1;
    }

    // The same drawing onto an image of the page's size.
    const auto imageStart = BenchClock::now();
    // The surface is created and finished inside the timed loop, as the job is in the PDF loop, so
    // both averages include setup and endDoc.
    for (int i = 0; i < rounds; ++i) {
        auto surface = platform::createImageSurface(page->printable.size(), page->resolutionX);
        if (!surface || !ostra::DrawSheetPage((*surface)->painter(), sheet).ok() ||
            !(*surface)->endDoc().ok()) {
            std::fprintf(stderr, "drawing onto an image failed\n");
            return 1;
        }
    }
    const double imageSeconds = SecondsSince(imageStart) / rounds;

    const auto pdfStart = BenchClock::now();
    for (int i = 0; i < rounds; ++i) {
        auto job = target->startJob("Print");
        if (!job || !ostra::DrawSheetPage((*job)->painter(), sheet).ok() ||
            !(*job)->endDoc().ok()) {
            std::fprintf(stderr, "printing to %s failed\n", qPrintable(path));
            return 1;
        }
    }
    const double pdfSeconds = SecondsSince(pdfStart) / rounds;
    // The size has to be read before the file is removed, and outside the timed stretch.
    const qint64 bytes = QFile(path).size();
    QFile::remove(path);

    std::printf("sheet of 9 items (5 pictures, 4 tables), A4 at 300 dpi, %d rounds\n", rounds);
    std::printf("  drawn onto a page image: %8.2f ms a page\n", imageSeconds * 1e3);
    std::printf("  printed to a PDF file:   %8.2f ms a page (%lld bytes)\n", pdfSeconds * 1e3,
                static_cast<long long>(bytes));
    // For example, 30 ms against 20 ms gives 1.50 and exit code 0; 50 ms against 20 ms gives 2.50
    // and exit code 2.
    const double ratio = pdfSeconds / imageSeconds;
    std::printf("  ratio PDF / image: %.2f (goal: at most 2.0) %s\n", ratio,
                ratio <= 2.0 ? "met" : "NOT MET");
    return ratio <= 2.0 ? 0 : 2;
}
