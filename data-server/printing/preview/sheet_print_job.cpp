// A sheet's print on the platform's print targets.
#include <data-server/printing/preview/sheet_print_job.h>

#include <data-server/core/error_report.h>
#include <data-server/printing/print_texts.h>

#include <platform/ui/print_surface.h>
#include <platform/ui/print_target.h>

#include <QCursor>
#include <QGuiApplication>

namespace ostra {

// Turns a print target's geometry into the sheet's page and opens the print job. StartSheetPrint
// hands back a surface only once its printable rectangle is known, so the caller can paint at once
// and then has to end or abort it. A job that cannot start or complete is told to the user through
// ReportPrintError.
std::optional<PrinterPage> PrinterPageOf(const platform::PrintTarget& target) {
    const std::optional<platform::PageGeometry> page = target.geometry();
    if (!page)
        return std::nullopt;
    return PrinterPage{page->fullPage.width(),   page->fullPage.height(), page->printable.width(),
                       page->printable.height(), page->printable.left(),  page->printable.top(),
                       page->resolutionX,        page->resolutionY};
}

bool ReportPrintError(const std::string& reason) {
    const char* text = PrintText(PrintStringId::kPrintError);
    std::string message = text ? text : "";
    if (!reason.empty())
        message += "\n" + reason;
    (void)ShowErrorText(kPrintErrorCode, message);
    return false;
}

std::unique_ptr<platform::PrintSurface>
StartSheetPrint(platform::PrintTarget& target, const QString& documentName, QWidget* parent) {
    auto job = target.startJob(documentName, parent);
    if (!job.ok()) {
        // A cancel by the user is no error: null comes back without a message.
        if (job.error().code != platform::kPrintCancelled)
            (void)ReportPrintError(job.error().message);
        return nullptr;
    }
    std::unique_ptr<platform::PrintSurface> surface = std::move(*job);
    // The job is already open here, so it is aborted before the message is shown.
    if (surface->printableRect().isEmpty()) {
        (void)surface->abort();
        (void)ReportPrintError("the printer does not tell its printing offset");
        return nullptr;
    }
    return surface;
}

PrintWaitCursor::PrintWaitCursor() {
    // Qt stacks override cursors, so this set needs exactly one restore, which the destructor
    // makes.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

PrintWaitCursor::~PrintWaitCursor() {
    QGuiApplication::restoreOverrideCursor();
}

} // namespace ostra
