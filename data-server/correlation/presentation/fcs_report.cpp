// Composing and printing the correlation report.
#include <data-server/correlation/presentation/fcs_report.h>

#include <data-server/correlation/model/fcs_data_container.h>
#include <data-server/correlation/presentation/fcs_print_dialog_bar.h>
#include <data-server/correlation/presentation/fcs_report_pictures.h>
#include <data-server/correlation/presentation/fcs_report_table.h>
#include <data-server/correlation/presentation/fcs_report_texts.h>
#include <data-server/correlation/presentation/fcs_table_curves.h>
#include <data-server/printing/documentation/docu_editor.h>
#include <data-server/printing/documentation/docu_stream.h>

#include <platform/base/codepage.h>

#include <algorithm>

namespace ostra {

namespace {

// Writes the correlation report into the document editor as text, pictures and tables, and prints
// it whole or page by page. Build is the centre: Rebuild calls it for the whole report, the
// automatic run for one measurement at a time, and NextItem picks the curves of a whole full or
// standard report. An automatic run goes AutoPrintStart, AutoPrintMeasurement per curve, then
// AutoPrintFinish, which prints the pages held back. The editor's text, m_reportItems and
// m_pagesPrinted carry over between these calls, and AutoPrintStart resets all three.
enum class Choice { All, Selected, Current, Nothing };

// An automatic run ignores the bar's selection and takes every curve. Nothing results when a bar
// exists but none of its three selection buttons is checked.
Choice ChoiceOf(const CFcsPrintDialogBar* bar, bool automatic) {
    if (automatic || !bar || bar->IsPrintAll())
        return Choice::All;
    if (bar->IsPrintSelection())
        return Choice::Selected;
    if (bar->IsPrintCurrent())
        return Choice::Current;
    return Choice::Nothing;
}

const std::string kPageBreak(1, static_cast<char>(kPageBreakByte));

} // namespace

std::int32_t FcsReportTypeOf(const CFcsPrintDialogBar* bar) {
    if (!bar)
        return FcsReportType::kFull;
    if (bar->IsCompressedReport())
        return FcsReportType::kCompressed;
    if (bar->IsStandardReport())
        return FcsReportType::kStandard;
    // Reached also when no report type button is checked.
    return FcsReportType::kFull;
}

// Keeps no position between calls: each call counts the matching curves from the start until it
// reaches number `n`. A caller passes 0, 1, 2 and so on until the result is false; `index` and
// `repeat` are set only on true.
bool CFcsReport::NextItem(std::int32_t n, bool automatic, std::int32_t& index,
                          std::int32_t& repeat) const {
    CFcsDataContainer* data = m_sources.data;
    if (!data || n < 0)
        return false;
    const FcsTableCurves curves(*data);
    const Choice choice = ChoiceOf(m_sources.printBar, automatic);
    if (choice == Choice::Nothing)
        return false;
    if (choice == Choice::Current) {
        std::int32_t gi = -1, r = 0;
        // The current curve is a list of one, so any `n` but 0 ends it.
        if (n != 0 || !curves.GetCurrentCurve(gi, r) || gi < 0 || !curves.IsCurvePresent(gi, r))
            return false;
        index = gi;
        repeat = r;
        return true;
    }
    std::int32_t counted = 0;
    const std::int32_t total = data->GetTotalNumberCorrelations();
    for (std::int32_t gi = 0; gi < total; ++gi) {
        // A data set that reports no repeats is still tried once, as repeat 0.
        const std::int32_t repeats = std::max(1, data->GetDataSetRepeatCount(gi));
        // Runs one step past the repeats, and that step stands for repeat -1. A set with three
        // repeats is tried as 0, 1, 2, -1; a set with one repeat only as 0.
        for (std::int32_t k = 0; k <= repeats; ++k) {
            const std::int32_t r = k < repeats ? k : -1;
            if (r == -1 && repeats < 2)
                break;
            if (!curves.IsCurvePresent(gi, r))
                continue;
            if (choice == Choice::Selected && !curves.IsCurveSelected(gi, r))
                continue;
            if (counted++ == n) {
                index = gi;
                repeat = r;
                return true;
            }
        }
    }
    return false;
}

// Moves the caret first so that text is appended wherever the caret was left.
void CFcsReport::Insert(const std::string& text) {
    m_editor->MoveCaretToEnd();
    // The editor keeps 8-bit text; the report's texts are UTF-8 like every text in memory.
    (void)m_editor->ReplaceSelection(platform::utf8ToCp1252(text));
}

void CFcsReport::SetSources(const FcsReportSources& sources) {
    // The cached pictures depend on the container and on the colour flag; a change of bar or grid
    // alone leaves them valid.
    if (sources.data != m_sources.data || sources.hasCorrelationBar != m_sources.hasCorrelationBar)
        ForgetPictures();
    m_sources = sources;
}

// Needs a container in m_sources. Outside an automatic run each picture is drawn once and kept
// under its curve and kind, and a failed attempt is kept too, so it is not repeated until
// ForgetPictures.
const std::optional<QPicture>& CFcsReport::Picture(std::int32_t index, std::int32_t repeat,
                                                   bool deviation, bool automatic) {
    const auto make = [&] {
        CFcsDataContainer& data = *m_sources.data;
        const bool colours = m_sources.hasCorrelationBar;
        return deviation ? CreateFcsDeviationPicture(data, index, repeat, colours)
                         : CreateFcsCorrelationPicture(data, index, repeat, colours);
    };
    // Automatic pictures are drawn anew each time into the single m_fresh, so the reference holds
    // only until the next such call. WriteBlock inserts each picture before it asks for the next.
    if (automatic) {
        m_fresh = make();
        return m_fresh;
    }
    const auto key = std::make_tuple(index, repeat, deviation);
    auto found = m_pictures.find(key);
    if (found == m_pictures.end())
        found = m_pictures.emplace(key, make()).first;
    return found->second;
}

void CFcsReport::WriteBlock(std::int32_t index, std::int32_t repeat, bool full, bool automatic) {
    CFcsDataContainer& data = *m_sources.data;
    std::string text;
    if (FormatMeasurementHeader(data, m_sources.tableBar, full, index, repeat, text))
        Insert(text);
    const double width = m_editor->GetColumnsPerPage();
    // A picture that could not be made is left out along with its line break. The height is a
    // fifth of the width: 80 columns give 80 and 16.
    const auto picture = [&](const std::optional<QPicture>& made) {
        if (!made)
            return;
        m_editor->MoveCaretToEnd();
        (void)m_editor->InsertPicture(width, width * 0.2, *made);
        Insert("\r\n");
    };
    picture(Picture(index, repeat, false, automatic));
    if (full)
        picture(Picture(index, repeat, true, automatic));
    if (FormatFitResults(data, m_sources.tableBar, full, index, repeat, text))
        Insert(text);
    // The standard report puts two curves on a page, the full report one.
    ++m_reportItems;
    // In a standard report the first block ends with blank lines and the second with a page break.
    // The count outlives a Build for a single curve, so the pairing also holds across the calls of
    // an automatic run.
    Insert(full || m_reportItems % 2 == 0 ? kPageBreak : std::string("\r\n\r\n\r\n"));
}

void CFcsReport::WriteCompressed(bool currentOnly, bool selectedOnly) {
    if (m_sources.data) {
        std::string header;
        if (FormatMeasurementHeader(*m_sources.data, m_sources.tableBar, false, 0, 0, header))
            Insert(header + "\r\n");
    }
    // Counted after the header is in, since these lines are taken off the table's rows below.
    const std::int32_t headerLines = m_editor->GetLineCount();
    CDocuTable table;
    if (!m_sources.grid ||
        !ExportGridToDocuTable(*m_sources.grid, table, currentOnly, selectedOnly))
        return;
    // Every band keeps the rows the first page leaves below the header, on later pages too.
    const std::int32_t rowsPerBand =
        m_editor->GetLinesPerPage() - headerLines - table.GetHeadingLines();
    for (const DocuTablePiece& piece :
         CutDocuTable(table, m_editor->GetColumnsPerPage(), rowsPerBand)) {
        CDocuTable part;
        if (!table.CopyRange(part, piece.firstColumn, piece.firstRow, piece.endColumn,
                             piece.endRow))
            return;
        m_editor->MoveCaretToEnd();
        (void)m_editor->InsertTable(&part);
        Insert("\r\n");
        // A piece that fills its band ends the page; a shorter one is followed only by a line
        // break. With 48 rows to a band, a piece of 4 rows gets no page break.
        Insert(piece.endRow - piece.firstRow == rowsPerBand ? kPageBreak : std::string("\r\n"));
    }
}

bool CFcsReport::Build(std::int32_t index, std::int32_t repeat, std::int32_t type, bool automatic) {
    if (!m_editor)
        return false;
    const std::int32_t firstShown = m_editor->GetPreviewPage();
    // Done before anything is composed, because the blocks and the table are sized by the editor's
    // columns and lines per page.
    if (m_printer)
        (void)m_editor->PreparePrinting(m_printer);
    const bool full = type == FcsReportType::kFull;
    const CFcsPrintDialogBar* bar = m_sources.printBar;
    const bool currentOnly = bar && !automatic && bar->IsPrintCurrent();
    const bool selectedOnly = bar && !automatic && bar->IsPrintSelection();
    // A negative index starts the report over, clearing the text and the block count. An index of
    // 0 or more appends one block to what is there, which is how an automatic run grows its
    // document.
    if (index < 0) {
        m_reportItems = 0;
        (void)m_editor->SetSelection(0, 0, -1, -1);
        (void)m_editor->ReplaceSelection({});
    }
    if (type == FcsReportType::kCompressed) {
        WriteCompressed(currentOnly, selectedOnly);
    } else if (m_sources.data) {
        if (index >= 0) {
            WriteBlock(index, repeat, full, automatic);
        } else {
            std::int32_t gi = -1, r = 0;
            for (std::int32_t n = 0; NextItem(n, automatic, gi, r); ++n)
                WriteBlock(gi, r, full, automatic);
        }
    }
    (void)m_editor->SetPreviewPage(firstShown);
    return true;
}

bool CFcsReport::Rebuild() {
    return Build(-1, -1, FcsReportTypeOf(m_sources.printBar), false);
}

std::int32_t CFcsReport::Print() {
    if (!m_editor)
        return kEditorInternal;
    if (!m_printer)
        return kEditorPrinterInit;
    // Only an actual print attempt updates m_lastPrintError; the two early returns leave it as it
    // was.
    return m_lastPrintError = m_editor->Print(*m_printer, kFcsReportDocumentName);
}

// The callers have checked the editor and the printer. `afterFirst` is the last page already
// printed: 2 and 5 stand for pages 3, 4 and 5.
bool CFcsReport::PrintPagesAfter(std::int32_t afterFirst, std::int32_t last) {
    m_lastPrintError = m_editor->PrintPages(*m_printer, kFcsReportDocumentName, afterFirst, last);
    return m_lastPrintError == kEditorOk;
}

bool CFcsReport::AutoPrintStart() {
    if (!m_editor)
        return false;
    (void)m_editor->SetSelection(0, 0, -1, -1);
    (void)m_editor->ReplaceSelection({});
    m_pagesPrinted = 0;
    m_reportItems = 0;
    // With no type set, AutoPrintFinish can tell that no measurement came before it.
    m_autoType = FcsReportType::kNone;
    m_lastPrintError = 0;
    ForgetPictures();
    return true;
}

bool CFcsReport::AutoPrintMeasurement(std::int32_t index, std::int32_t repeat, std::int32_t type) {
    if (!m_editor || !m_printer)
        return false;
    m_autoType = type;
    // A compressed report prints nothing per measurement; its type is only noted here for
    // AutoPrintFinish.
    if (type != FcsReportType::kFull && type != FcsReportType::kStandard)
        return true;
    if (!Build(index, repeat, type, true))
        return false;
    // The last page waits: the next block may still go on it.
    const std::int32_t pages = m_editor->GetPageCount();
    // With 3 pages after the first block, pages 1 and 2 are printed and page 3 waits. If the next
    // block brings the count to 5, pages 3 and 4 follow.
    if (m_pagesPrinted >= pages - 1)
        return true;
    if (!PrintPagesAfter(m_pagesPrinted, pages - 1))
        return false;
    m_pagesPrinted = pages - 1;
    return true;
}

bool CFcsReport::AutoPrintFinish(std::int32_t type) {
    if (!m_editor || !m_printer)
        return false;
    if (m_autoType == FcsReportType::kNone)
        m_autoType = type;
    // The compressed table covers all measurements at once, so it is composed only now, replacing
    // whatever text the editor holds.
    if (m_autoType == FcsReportType::kCompressed &&
        !Build(-1, -1, FcsReportType::kCompressed, true))
        return false;
    const std::int32_t pages = m_editor->GetPageCount();
    // Here the last page counts as well, since no further block can go on it.
    if (m_pagesPrinted >= pages)
        return true;
    if (!PrintPagesAfter(m_pagesPrinted, pages))
        return false;
    m_pagesPrinted = pages;
    return true;
}

} // namespace ostra
