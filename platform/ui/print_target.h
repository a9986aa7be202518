// Where a print job goes before it starts: a printer of the system's print service or a PDF
// file, with its paper, orientation and resolution. Windows lay out their pages on its geometry
// (a preview is drawn before anything is printed) and open a PrintSurface on it to print.
#pragma once

#include <platform/base/result.h>
#include <platform/ui/print_surface.h>

#include <QPageLayout>
#include <QRect>
#include <QString>

#include <memory>
#include <optional>

class QPageSize;
class QPrinter;
class QWidget;

namespace platform {

// The sheet in device pixels: the whole page with origin (0, 0), and the printable area within
// it (its top-left corner is the printing offset). Pixels are square: one resolution for both
// directions.
struct PageGeometry {
    QRect fullPage;
    QRect printable;
    int resolutionX = 0;
    int resolutionY = 0;
};

class PrintTarget {
public:
    virtual ~PrintTarget();

    // A PDF file at `path` (no file is made until a job prints), its paper, orientation,
    // resolution and margins (millimetres, the unprintable border a printer would have).
    static std::unique_ptr<PrintTarget> pdf(const QString& path, const QPageSize& paper,
                                            QPageLayout::Orientation orientation, int dpi = 300,
                                            const QMarginsF& marginsMm = {});
    // The print service's default printer; none when the system has no printer.
    static std::unique_ptr<PrintTarget> systemDefault();

    // None when the printer cannot tell its page (no paper known, an empty page).
    virtual std::optional<PageGeometry> geometry() const;
    QPageLayout::Orientation orientation() const;
    bool setOrientation(QPageLayout::Orientation orientation);
    bool isPdf() const;
    // The printer's name or the PDF file's path.
    QString name() const;
    QPrinter& printer() { return *m_printer; }

    // Begins a job named `documentName` (the queue's job name, the PDF's title) on page 1. A
    // PDF target without a path asks for the file in a save dialog captioned "Print" over
    // `parent` (without a person at the screen: the path preset for it); cancelling fails with
    // kPrintCancelled.
    virtual Expected<std::unique_ptr<PrintSurface>> startJob(const QString& documentName,
                                                             QWidget* parent = nullptr);

protected:
    PrintTarget();

private:
    friend std::unique_ptr<PrintTarget> defaultPrintTarget();
    std::unique_ptr<QPrinter> m_printer;
    bool m_askPath = false; // each job asks for its PDF file
};

// The error code of a job whose file the user did not give.
inline constexpr int kPrintCancelled = 125;

// The target a window prints to unless the user chooses another: the system's default printer;
// without one, or without a person at the screen, a PDF file (A4, portrait, 300 dpi) whose path
// each job asks for.
std::unique_ptr<PrintTarget> defaultPrintTarget();

// The print and page set-up dialogs on the target; true when the user accepted (the target
// then holds the choice). Without a person at the screen the dialog is logged and answers with
// the preset reply for its caption ("Print Setup", "Page Setup"), cancel by default.
bool runPrintSetupDialog(PrintTarget& target, QWidget* parent = nullptr);
bool runPageSetupDialog(PrintTarget& target, QWidget* parent = nullptr);

} // namespace platform
