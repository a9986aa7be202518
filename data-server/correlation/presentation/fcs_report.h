// CFcsReport: the correlation report of a document window in its documentation editor. It
// composes the report (which curves, in which order, what a block holds for each report type,
// where pages break, the compressed report's table pieces), lays it out for the window's printer
// and prints it: the whole report on request, or page by page while a measurement series runs
// (a block's completed pages at once, the rest when the series ends).
//
// Report types: 1 full (every diagram and result, a page per curve), 2 standard (the correlation
// diagram and the results the table shows, two curves a page), 3 compressed (the result table).
//
// User-interface thread only: the window hands the measurement's automatic steps over to it.
#pragma once

#include <QPicture>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>

namespace ostra {

class CDocuEditor;
class CFcsDataContainer;
class CFcsPrintDialogBar;
class CFcsResultGrid;
class CFcsTableDialogBar;
class DocuPrinter;

namespace FcsReportType {
inline constexpr std::int32_t kNone = 0;
inline constexpr std::int32_t kFull = 1;
inline constexpr std::int32_t kStandard = 2;
inline constexpr std::int32_t kCompressed = 3;
} // namespace FcsReportType

inline constexpr const char* kFcsReportDocumentName = "Mirovane 2 Report";

// What the report reads: the curves, the table bar (which result lines the standard report
// keeps), the print bar (report type and which curves; none: a full report of all), the result
// grid (the compressed table) and whether the window has a correlation bar (curve colours).
struct FcsReportSources {
    CFcsDataContainer* data = nullptr;
    const CFcsTableDialogBar* tableBar = nullptr;
    const CFcsPrintDialogBar* printBar = nullptr;
    CFcsResultGrid* grid = nullptr;
    bool hasCorrelationBar = false;
};

// The report type the print bar chooses: compressed, else standard, else full.
std::int32_t FcsReportTypeOf(const CFcsPrintDialogBar* bar);

class CFcsReport {
public:
    explicit CFcsReport(CDocuEditor* editor) : m_editor(editor) {}

    void SetSources(const FcsReportSources& sources);
    const FcsReportSources& Sources() const { return m_sources; }
    // The printer the report is laid out for and printed on; null: none set up.
    void SetPrinter(DocuPrinter* printer) { m_printer = printer; }
    DocuPrinter* Printer() const { return m_printer; }
    CDocuEditor* Editor() const { return m_editor; }

    // Index -1 rebuilds the whole report; an index of 0 or more appends the block of that one
    // curve. The page shown stays. False only without an editor.
    bool Build(std::int32_t index, std::int32_t repeat, std::int32_t type, bool automatic);
    // The whole report as the print bar says.
    bool Rebuild();
    // The n-th curve (from 0) the report takes: every curve with data (correlations in order,
    // each with its repeats and then, with two or more, their average), only the selected ones,
    // or only the current one, as the print bar says; every curve in an automatic report.
    bool NextItem(std::int32_t n, bool automatic, std::int32_t& index, std::int32_t& repeat) const;

    // An interactive rebuild draws a curve's pictures once and takes them again until the data
    // changes: the window calls this then. Automatic printing always draws afresh.
    void ForgetPictures() { m_pictures.clear(); }

    // Every page as one job; the editor's error code (0: printed).
    std::int32_t Print();

    // Automatic printing: an empty report; then each curve's block, printing the pages no later
    // block can change (the last page waits); then the pages not yet printed. False without an
    // editor or a printer, or when building, counting or printing fails.
    bool AutoPrintStart();
    bool AutoPrintMeasurement(std::int32_t index, std::int32_t repeat, std::int32_t type);
    // `type`: the series' report type, for a series that added no curve.
    bool AutoPrintFinish(std::int32_t type = FcsReportType::kNone);

    std::int32_t PagesPrinted() const { return m_pagesPrinted; }
    std::int32_t ReportItems() const { return m_reportItems; }
    std::int32_t AutoReportType() const { return m_autoType; }
    // The error code of the last print job (0: none failed).
    std::int32_t LastPrintError() const { return m_lastPrintError; }

private:
    void Insert(const std::string& text);
    void WriteBlock(std::int32_t index, std::int32_t repeat, bool full, bool automatic);
    // The correlation (or deviation) picture of a curve.
    const std::optional<QPicture>& Picture(std::int32_t index, std::int32_t repeat, bool deviation,
                                           bool automatic);
    void WriteCompressed(bool currentOnly, bool selectedOnly);
    bool PrintPagesAfter(std::int32_t afterFirst, std::int32_t last);

    CDocuEditor* m_editor;
    FcsReportSources m_sources;
    DocuPrinter* m_printer = nullptr;
    std::int32_t m_pagesPrinted = 0;
    std::int32_t m_reportItems = 0;
    std::int32_t m_autoType = FcsReportType::kNone;
    std::int32_t m_lastPrintError = 0;
    // (index, repeat, deviation) -> picture, of the interactive rebuilds since the data changed.
    std::map<std::tuple<std::int32_t, std::int32_t, bool>, std::optional<QPicture>> m_pictures;
    std::optional<QPicture> m_fresh;
};

} // namespace ostra
