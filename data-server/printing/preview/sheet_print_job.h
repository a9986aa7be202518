// A sheet's print on the platform's print targets: the printer's page as the sheet's geometry
// takes it, the start of the job, the wait cursor while it runs and the print error when it does
// not complete.
#pragma once

#include <data-server/printing/preview/print_page_geometry.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class QString;
class QWidget;

namespace platform {
class PrintSurface;
class PrintTarget;
} // namespace platform

namespace ostra {

inline constexpr std::uint32_t kPrintErrorCode = 0x14107076;

// The page `target` prints on, in its device pixels; none when the printer cannot tell it.
std::optional<PrinterPage> PrinterPageOf(const platform::PrintTarget& target);

// Reports kPrintErrorCode, "Print error!" followed by `reason` on a line of its own when there is
// one; returns false, what the print then answers.
bool ReportPrintError(const std::string& reason);

// Starts the print of a sheet named `documentName` on `target`, asking over `parent` where a PDF
// goes. Null when the user cancels, or, reported as the print error, when the job cannot start
// or the printer does not tell its printing offset (where the sheet's printable corner lies);
// such a job is aborted.
std::unique_ptr<platform::PrintSurface>
StartSheetPrint(platform::PrintTarget& target, const QString& documentName, QWidget* parent);

// The wait cursor over the application for its lifetime.
class PrintWaitCursor {
public:
    PrintWaitCursor();
    ~PrintWaitCursor();
    PrintWaitCursor(const PrintWaitCursor&) = delete;
    PrintWaitCursor& operator=(const PrintWaitCursor&) = delete;
};

} // namespace ostra
