// Print targets on QPrinter: the system's printers through QPrinterInfo, PDF files otherwise.
#include <platform/ui/print_target.h>

#include <platform/ui/file_dialog.h>
#include <platform/ui/noninteractive.h>

#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace platform {

namespace {

constexpr int kAccepted = 1; // IDOK
constexpr int kPdfResolution = 300;
constexpr char kPrintCaption[] = "Print";

// Stands in for a dialog when nobody can answer one. A caption without a preset answer gets 2,
// which is not kAccepted, so the dialog counts as declined. The answer is logged in both cases.
bool presetDialogAnswer(const char* caption) {
    const int answer = takePresetAnswer(caption, {}).value_or(2);
    logDialog({"dialog", caption, {}, answer, {}});
    return answer == kAccepted;
}

} // namespace

PrintTarget::PrintTarget() : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

// Defined where QPrinter is a complete type, as unique_ptr needs for deleting it.
PrintTarget::~PrintTarget() = default;

std::unique_ptr<PrintTarget> PrintTarget::pdf(const QString& path, const QPageSize& paper,
                                              QPageLayout::Orientation orientation, int dpi,
                                              const QMarginsF& marginsMm) {
    std::unique_ptr<PrintTarget> target(new PrintTarget);
    QPrinter& printer = *target->m_printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setResolution(dpi);
    printer.setPageLayout(QPageLayout(paper, orientation, marginsMm, QPageLayout::Millimeter));
    return target;
}

// Returns null when the system has no default printer, so callers must test the result.
std::unique_ptr<PrintTarget> PrintTarget::systemDefault() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return nullptr;
    std::unique_ptr<PrintTarget> target(new PrintTarget);
    target->m_printer->setPrinterName(info.printerName());
    return target;
}

// Gives no geometry rather than an unusable one: a value returned has a positive resolution and
// two non-empty rectangles, so callers may divide by them. With half-inch margins at 300 dpi the
// printable area starts at (150, 150).
std::optional<PageGeometry> PrintTarget::geometry() const {
    const int dpi = m_printer->resolution();
    const QPageLayout layout = m_printer->pageLayout();
    if (dpi <= 0 || !layout.isValid())
        return std::nullopt;
    PageGeometry g{layout.fullRectPixels(dpi), layout.paintRectPixels(dpi), dpi, dpi};
    if (g.fullPage.isEmpty() || g.printable.isEmpty())
        return std::nullopt;
    return g;
}

QPageLayout::Orientation PrintTarget::orientation() const {
    return m_printer->pageLayout().orientation();
}

bool PrintTarget::setOrientation(QPageLayout::Orientation orientation) {
    return m_printer->setPageOrientation(orientation);
}

bool PrintTarget::isPdf() const {
    return m_printer->outputFormat() == QPrinter::PdfFormat;
}

// For a PDF target this is the output path, which can be empty until startJob() has set one.
QString PrintTarget::name() const {
    return isPdf() ? m_printer->outputFileName() : m_printer->printerName();
}

Expected<std::unique_ptr<PrintSurface>> PrintTarget::startJob(const QString& documentName,
                                                              QWidget* parent) {
    // m_askPath stays set after a job, so such a target asks for a file at the start of each one.
    if (isPdf() && m_askPath) {
        FileDialogOptions options;
        options.caption = kPrintCaption;
        options.filter = "PDF - Files (*.pdf)|*.pdf||";
        options.defaultSuffix = "pdf";
        // A document called Report is offered as Report.pdf.
        options.initialPath = documentName.toStdString() + ".pdf";
        const std::optional<std::string> path = getSaveFileName(options, parent);
        // Cancelling has a code of its own, so callers can tell it from a failed job; the
        // printer's file name is left as it was.
        if (!path)
            return Error{kPrintCancelled, "no file was chosen for the print job"};
        m_printer->setOutputFileName(QString::fromStdString(*path));
    }
    // Reached by a PDF target that has no path and was not told to ask for one.
    if (isPdf() && m_printer->outputFileName().isEmpty())
        return Error{22, "no PDF file named for the print job"};
    // The surface refers to this target's printer, so the target must live until the surface is
    // destroyed.
    return createPrinterSurface(*m_printer, documentName);
}

std::unique_ptr<PrintTarget> defaultPrintTarget() {
    // A non-interactive run passes over the system's printer even if there is one. The fallback
    // below also serves interactive runs without a default printer.
    if (!isNonInteractive())
        if (std::unique_ptr<PrintTarget> printer = PrintTarget::systemDefault())
            return printer;
    std::unique_ptr<PrintTarget> pdf =
        PrintTarget::pdf({}, QPageSize(QPageSize::A4), QPageLayout::Portrait, kPdfResolution);
    pdf->m_askPath = true;
    return pdf;
}

// Returns true only if the user accepted. Without a user the preset answer under this caption
// decides, and the target's printer keeps its settings.
bool runPrintSetupDialog(PrintTarget& target, QWidget* parent) {
    if (isNonInteractive())
        return presetDialogAnswer("Print Setup");
    QPrintDialog dialog(&target.printer(), parent);
    return dialog.exec() == QDialog::Accepted;
}

bool runPageSetupDialog(PrintTarget& target, QWidget* parent) {
    if (isNonInteractive())
        return presetDialogAnswer("Page Setup");
    // The dialog edits the target's own printer, so accepted paper, margins and orientation show
    // in geometry() and apply to the next job.
    QPageSetupDialog dialog(&target.printer(), parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace platform
