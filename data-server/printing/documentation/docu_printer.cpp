// The print service's printers and PDF files as the editor's printer.
#include <data-server/printing/documentation/docu_printer.h>

#include <platform/ui/print_target.h>

#include <QFont>
#include <QFontMetrics>

#include <cmath>

namespace ostra {

// Turns a print target's page geometry into the metrics the page layout works from, and passes the
// start of a job on to the same target. Metrics gets its cell from PrintFaceCell at the target's
// resolution, and gives nothing when the target has no geometry. The target is held by reference,
// so it must outlive the printer.
DocuPrinter::~DocuPrinter() = default;

QSize PrintFaceCell(int dpi, double points) {
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    // Points are 1/72 inch: 10 points at 300 dpi are 41.67, so 42 pixels.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * dpi / 72.0))));
    const QFontMetrics metrics(font);
    return {metrics.horizontalAdvance(QLatin1Char('C')), metrics.height()};
}

std::optional<PrinterMetrics> TargetDocuPrinter::Metrics() const {
    const std::optional<platform::PageGeometry> geometry = m_target.geometry();
    if (!geometry)
        return std::nullopt;
    PrinterMetrics metrics;
    metrics.cell = PrintFaceCell(geometry->resolutionX);
    metrics.printable = geometry->printable.size();
    metrics.physicalPage = geometry->fullPage.size();
    metrics.physicalOffset = geometry->printable.topLeft() - geometry->fullPage.topLeft();
    return metrics;
}

platform::Expected<std::unique_ptr<platform::PrintSurface>>
TargetDocuPrinter::StartDoc(const QString& documentName) {
    return m_target.startJob(documentName);
}

} // namespace ostra
