// The print's wait cursor and error report.
#include <data-server/printing/preview/print_job_report.h>

#include <data-server/core/error_report.h>
#include <data-server/printing/print_texts.h>

#include <QCursor>
#include <QGuiApplication>

namespace ostra {

// Shows the print error text with the reason on a new line, and always returns false so that a
// failing step can return the call itself.
bool ReportPrintError(const std::string& reason) {
    const char* text = PrintText(PrintStringId::kPrintError);
    std::string message = text ? text : "";
    if (!reason.empty())
        message += "\n" + reason;
    (void)ShowErrorText(kPrintErrorCode, message);
    return false;
}

PrintWaitCursor::PrintWaitCursor() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

// Qt keeps override cursors on a stack, so each one set needs its own restore.
PrintWaitCursor::~PrintWaitCursor() {
    QGuiApplication::restoreOverrideCursor();
}

} // namespace ostra
