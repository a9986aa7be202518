// The start of a sheet's print and what the print shows its user: the wait cursor while the page
// is drawn and, when the print does not complete, the print error with its reason.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class QString;
class QWidget;

namespace platform {
class PrintSurface;
class PrintTarget;
} // namespace platform

namespace ostra {

inline constexpr std::uint32_t kPrintErrorCode = 0x14107076;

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
