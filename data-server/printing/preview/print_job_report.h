// What a print of a sheet shows its user: the wait cursor while the page is drawn and, when the
// print does not complete, the print error with its reason.
#pragma once

#include <cstdint>
#include <string>

namespace ostra {

inline constexpr std::uint32_t kPrintErrorCode = 0x14107076;

// Reports kPrintErrorCode, "Print error!" followed by `reason` on a line of its own when there is
// one; returns false, what the print then answers.
bool ReportPrintError(const std::string& reason);

// The wait cursor over the application for its lifetime.
class PrintWaitCursor {
public:
    PrintWaitCursor();
    ~PrintWaitCursor();
    PrintWaitCursor(const PrintWaitCursor&) = delete;
    PrintWaitCursor& operator=(const PrintWaitCursor&) = delete;
};

} // namespace ostra
