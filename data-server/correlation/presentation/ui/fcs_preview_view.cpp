// The print preview of a correlation window.
#include <data-server/correlation/presentation/ui/fcs_preview_view.h>

#include <data-server/correlation/presentation/fcs_print_dialog_bar.h>
#include <data-server/correlation/presentation/fcs_result_table.h>
#include <data-server/correlation/presentation/fcs_table_dialog_bar.h>
#include <data-server/correlation/presentation/fcs_view_select_dialog_bar.h>
#include <data-server/correlation/presentation/fcs_window_manager.h>
#include <data-server/printing/documentation/docu_editor.h>
#include <data-server/printing/documentation/docu_printer.h>
#include <data-server/printing/documentation/ui/docu_preview_view.h>

#include <platform/ui/message_box.h>
#include <platform/ui/print_target.h>

#include <QScrollBar>

#include <algorithm>
#include <string_view>

namespace ostra {

// Works on the numbers it is given and touches no widget; OnVScroll supplies them from the editor
// and the scroll bar.
std::int32_t FcsScrolledPage(FcsPageScroll code, std::int32_t position, std::int32_t current,
                             std::int32_t minimum, std::int32_t maximum, std::int32_t pageSize) {
    switch (code) {
    case FcsPageScroll::LineUp:
        return std::max(current - 1, minimum);
    case FcsPageScroll::LineDown:
        return std::min(current + 1, maximum);
    case FcsPageScroll::PageUp:
        return std::max(current - pageSize, minimum);
    case FcsPageScroll::PageDown:
        // With page 3 shown, a page size of 2 and a maximum of 6 this gives 5; a second step would
        // reach 7 and stops at 6.
        return std::min(current + pageSize, maximum);
    case FcsPageScroll::ThumbPosition:
    case FcsPageScroll::ThumbTrack:
        // std::clamp needs its lower bound not above the upper one, so an empty range such as 0 to
        // -1 is read as 0 to 0 and gives 0.
        return std::clamp(position, minimum, std::max(minimum, maximum));
    case FcsPageScroll::End:
        break;
    }
    return current;
}

CFcsPreviewView::CFcsPreviewView(CFcsWindowManager& manager, QWidget* parent)
    : CFcsView(eFcsViewPreview, manager, parent), m_report(manager.GetDocuEditor()) {
    setObjectName(QStringLiteral("fcsView9"));
}

CFcsPreviewView::~CFcsPreviewView() = default;

// Checks the editor and print info before it makes anything, so a false return leaves m_preview
// null. The other methods test that pointer, because resize and layout calls can come before
// Create.
bool CFcsPreviewView::Create() {
    CDocuEditor* editor = Manager().GetDocuEditor();
    if (!editor || !Manager().GetPrintInfo())
        return false;
    // Owned by this view as its Qt child, which is why the member is a plain pointer.
    m_preview = new CDocuPreviewView(*editor, this);
    m_preview->setObjectName(QStringLiteral("fcsPreviewPages"));
    m_preview->setGeometry(rect());
    // Without a printer the view exists with white pages; the report is laid out once one is set.
    SetPrintTarget(platform::defaultPrintTarget());
    return true;
}

// Replaces the printer chain from the user's end to the owner's: the report drops its pointer,
// then the printer goes, and only then the target that the printer was built on. Another order
// would leave the report or the printer holding a destroyed object for a moment.
void CFcsPreviewView::SetPrintTarget(std::unique_ptr<platform::PrintTarget> target) {
    m_report.SetPrinter(nullptr);
    m_printer.reset();
    m_target = std::move(target);
    if (m_target) {
        m_printer = std::make_unique<TargetDocuPrinter>(*m_target);
        m_report.SetPrinter(m_printer.get());
    }
    // Runs with a null target too: the orientation buttons are then disabled and the preview gets
    // a null printer.
    RefreshOrientationButtons();
    LayOut();
}

void CFcsPreviewView::LayOut() {
    if (!m_preview)
        return;
    // A new layout keeps the page the preview shows.
    CDocuEditor* editor = m_report.Editor();
    // Read before the preview gets its printer, so the page asked for afterwards is the one shown
    // before the new layout.
    const std::int32_t shown = editor ? editor->GetPreviewPage() : 0;
    m_preview->SetPrinter(m_printer.get());
    m_preview->ShowPage(shown);
}

void CFcsPreviewView::RefreshOrientationButtons() {
    CFcsPrintDialogBar* bar = Manager().PrintBar();
    if (!bar)
        return;
    bool landscape = false;
    // PrinterOrientation fills landscape only when it returns true, so the bar's choice is left
    // alone when there is no target.
    const bool known = PrinterOrientation(false, landscape);
    bar->EnableOrientation(known);
    if (known)
        bar->SetLandscape(landscape);
}

// landscape is the result when reading and the wish when setting. A failed set does not write the
// actual orientation back, so callers read it again, as HandleOwnCommand does through
// RefreshOrientationButtons.
bool CFcsPreviewView::PrinterOrientation(bool set, bool& landscape) {
    if (!m_target)
        return false;
    if (!set) {
        landscape = m_target->orientation() == QPageLayout::Landscape;
        return true;
    }
    const QPageLayout::Orientation wanted =
        landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    // A successful set call is not enough: the orientation is read back, and a target that kept
    // its old one counts as a refusal.
    return m_target->setOrientation(wanted) && m_target->orientation() == wanted;
}

void CFcsPreviewView::RefreshSources() {
    CFcsDataContainer* data = Data();
    CFcsResultTable& table = Manager().ResultTable();
    // The result table belongs to the manager and is also used by the table view. It is set up
    // here only when it holds another container or there is no data, so the size and columns it
    // already has for this container are kept.
    if (table.GetContainer() != data || !data) {
        table.SetContainer(data);
        const std::int32_t rows = data ? FcsTableRowCount(*data) : 0;
        (void)table.SetSize(rows, kFcsTableColumns);
        if (const CFcsTableDialogBar* bar = Manager().TableBar())
            ApplyTableBarColumns(table, *bar);
        table.UpdateAllRowsShown();
    }
    // Handed over before every rebuild and every series step, so the report works with the bars
    // and the container that the manager has at that time.
    m_report.SetSources({data, Manager().TableBar(), Manager().PrintBar(), &table,
                         Manager().CorrelationBar() != nullptr});
}

bool CFcsPreviewView::RebuildReport() {
    RefreshSources();
    const bool built = m_report.Rebuild();
    // The preview is told to show its page again even when the rebuild failed; page 0 stands in
    // when there is no editor.
    if (m_preview)
        m_preview->ShowPage(m_report.Editor() ? m_report.Editor()->GetPreviewPage() : 0);
    return built;
}

std::int32_t CFcsPreviewView::PrintReport() {
    const std::int32_t result = m_report.Print();
    // A job that failed says so: nothing printed must not look like a finished print.
    if (result != kEditorOk) {
        // An error code without a text of its own is reported with the general printer text, so
        // the message box is not empty.
        std::string_view text = EditorErrorText(result);
        if (text.empty())
            text = EditorErrorText(kEditorPrinter);
        platform::messageBox(text, {}, platform::MB_OK | platform::MB_ICONEXCLAMATION, this);
    }
    return result;
}

// Takes the limits from the preview's own scroll bar, so the page stays within what the bar
// allows. The page step is raised to at least 1, otherwise a bar with step 0 would make page up
// and page down do nothing.
void CFcsPreviewView::OnVScroll(FcsPageScroll code, std::int32_t position) {
    CDocuEditor* editor = m_report.Editor();
    if (!editor || !m_preview)
        return;
    const QScrollBar& bar = *m_preview->verticalScrollBar();
    const std::int32_t page =
        FcsScrolledPage(code, position, editor->GetPreviewPage(), bar.minimum(), bar.maximum(),
                        std::max(1, bar.pageStep()));
    m_preview->ShowPage(page);
}

void CFcsPreviewView::OnEnter() {
    UpdateViewSelectBar();
    // Disabled after UpdateViewSelectBar, so that this view's setting of the three copy and save
    // buttons is the later one.
    if (CFcsViewSelectDialogBar* bar = Manager().ViewSelectBar())
        for (const std::int32_t id :
             {FcsViewSelectButton::kCopyGraphs, FcsViewSelectButton::kCopyTable,
              FcsViewSelectButton::kSaveTable})
            (void)bar->EnableButton(id, false);
    (void)ShowViewSelectBar(true);
    (void)ShowCorrelationBar(false);
    (void)ShowTableBar(true);
    (void)ShowPrintBar(true);
    (void)CheckViewButton(FcsViewSelectButton::kPreview);
}

// Hides only the print bar; the other bars stay as OnEnter set them until another view changes
// them.
void CFcsPreviewView::OnLeave() {
    (void)ShowPrintBar(false);
}

void CFcsPreviewView::UpdateContents() {
    // Dropped before the rebuild, so that the new report does not use pictures kept from the
    // earlier contents.
    m_report.ForgetPictures();
    LayOut();
    (void)RebuildReport();
}

std::optional<ControlSize> CFcsPreviewView::GetPreferredSize() {
    // The height follows the bars once they need more than 400: a bar length of 520 gives 300 by
    // 520, one of 350 gives 300 by 400.
    return ControlSize{300, std::max(400, GetCommonBarLength())};
}

bool CFcsPreviewView::HandleOwnCommand(std::int32_t command) {
    switch (command) {
    case FcsPrintButton::kPrint:
        (void)PrintReport();
        return true;
    case FcsPrintButton::kSetup:
        // The dialog's result is not used: the buttons, the layout and the report are brought up
        // to date after a cancelled dialog as well.
        if (m_target)
            (void)platform::runPrintSetupDialog(*m_target, this);
        RefreshOrientationButtons();
        LayOut();
        (void)RebuildReport();
        return true;
    case FcsPrintButton::kLandscape:
    case FcsPrintButton::kPortrait:
        if (const CFcsPrintDialogBar* bar = Manager().PrintBar()) {
            // The button has already changed when the command arrives, so the bar holds the wish
            // and the printer is asked to follow it.
            bool landscape = bar->IsLandscape();
            if (!PrinterOrientation(true, landscape))
                RefreshOrientationButtons(); // the button follows the printer that stayed
            LayOut();
            (void)RebuildReport();
        }
        return true;
    // These choices need no value passed along: the report has the print bar among its sources, so
    // building it again is enough.
    case FcsPrintButton::kStandard:
    case FcsPrintButton::kFull:
    case FcsPrintButton::kCompressed:
    case FcsPrintButton::kAll:
    case FcsPrintButton::kSelection:
    case FcsPrintButton::kCurrent:
        (void)RebuildReport();
        return true;
    case FcsTableBarControl::kFirstGroup:
    case FcsTableBarControl::kSecondGroup:
        // The columns are set in the shared table before the rebuild, because RefreshSources
        // leaves the columns alone while the container is the same.
        if (const CFcsTableDialogBar* bar = Manager().TableBar())
            ApplyTableBarColumns(Manager().ResultTable(), *bar);
        (void)RebuildReport();
        return true;
    default:
        return CFcsView::HandleOwnCommand(command);
    }
}

void CFcsPreviewView::resizeEvent(QResizeEvent* e) {
    CFcsView::resizeEvent(e);
    if (m_preview)
        m_preview->setGeometry(rect());
}

// The three report steps of a measurement series each refresh the sources first, because data and
// bars can change between two steps. This first one leaves the shown page alone; the later two
// show the editor's page again.
bool CFcsPreviewView::BeginReport() {
    RefreshSources();
    return m_report.AutoPrintStart();
}

bool CFcsPreviewView::AddReportEntry(std::int32_t index, std::int32_t repeat, std::int32_t type) {
    RefreshSources();
    const bool done = m_report.AutoPrintMeasurement(index, repeat, type);
    // Done whether or not the entry succeeded; the caller learns the outcome from the return
    // value.
    if (m_preview)
        m_preview->ShowPage(m_report.Editor() ? m_report.Editor()->GetPreviewPage() : 0);
    return done;
}

bool CFcsPreviewView::FinishReport(std::int32_t type) {
    RefreshSources();
    const bool done = m_report.AutoPrintFinish(type);
    if (m_preview)
        m_preview->ShowPage(m_report.Editor() ? m_report.Editor()->GetPreviewPage() : 0);
    return done;
}

} // namespace ostra
