// The printer the documentation editor prints on: what it tells before a job (its cell, its
// printable area, its sheet) and the start of a job on a print surface.
#pragma once

#include <data-server/printing/documentation/docu_print_layout.h>

#include <platform/base/result.h>
#include <platform/ui/print_surface.h>

#include <QString>

#include <memory>
#include <optional>

namespace platform {
class PrintTarget;
}

namespace ostra {

class DocuPrinter {
public:
    DocuPrinter() = default;
    DocuPrinter(const DocuPrinter&) = delete;
    DocuPrinter& operator=(const DocuPrinter&) = delete;
    virtual ~DocuPrinter();

    // Nothing when the printer cannot measure its font or tell its printable area.
    virtual std::optional<PrinterMetrics> Metrics() const = 0;
    // Begins a job of that name on its first page.
    virtual platform::Expected<std::unique_ptr<platform::PrintSurface>>
    StartDoc(const QString& documentName) = 0;
};

// A printer or PDF file of the print service; its cell is the extent of "C" in the print face
// at 10 points at the printer's resolution.
class TargetDocuPrinter final : public DocuPrinter {
public:
    explicit TargetDocuPrinter(platform::PrintTarget& target) : m_target(target) {}
    std::optional<PrinterMetrics> Metrics() const override;
    platform::Expected<std::unique_ptr<platform::PrintSurface>>
    StartDoc(const QString& documentName) override;

private:
    platform::PrintTarget& m_target;
};

// The extent of "C" in the print face at `points` and `dpi`.
QSize PrintFaceCell(int dpi, double points = 10.0);

} // namespace ostra
