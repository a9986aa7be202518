// The workbook configurations' rules: opening a workbook, listing packages and wheels, showing a
// wheel and storing it.
#include <tools/filter/form_excel_presenter.h>

#include <tools/filter/filter_tables.h>
#include <tools/filter/run_time_error.h>

#include <platform/base/paths.h>

#include <algorithm>

namespace filterdb {
namespace {

// Lets a workbook's sheets be browsed as packages of wheels and writes the eight filter names of
// the wheel shown to the placement table. Opening a workbook selects package 0, which lists its
// wheels and selects wheel 0, which fills the eight rows, so each choice refreshes what lies below
// it. The event methods run the working ones inside m_events, which gets the errors they let
// through. Storing works from the rows last shown, not from the cells, and relies on the button
// state set when the wheel was shown.
constexpr int kSplitterIdRow = 1;
constexpr int kFilterIdRow = 11;
constexpr std::array<int, 4> kWheelColumns{1, 3, 5, 7};
constexpr std::array<int, 2> kExtraSplitterColumns{9, 11};
// The four fixed wheels end at column 7 and the optional ones go on at 9. With all of them present
// the list has 4 + 2 + 4 + 3 = 13 entries, the size of a package's flag array; one more column
// here needs a larger kWorkbookWheels, or IDAvailable_Click indexes past that array.
constexpr std::array<int, 3> kExtraFilterColumns{9, 11, 13};
// A position cell: its first three characters are dropped, the rest is the filter.
constexpr std::size_t kPositionPrefix = 3;

constexpr const char* kStored = "stored";
constexpr const char* kUnstored = "unstored";
constexpr const char* kSplitterCaption = "Beam Splitters Kyr";
constexpr const char* kFilterCaption = "Emission Filters";

// The text without its first `count` characters (UTF-8); "" when it has no more than `count`.
std::string DropCharacters(const std::string& text, std::size_t count) {
    // `at` counts bytes and `dropped` counts characters: a byte of the form 10xxxxxx continues a
    // character and is skipped with it. "äbcd" has five bytes; dropping three characters moves
    // `at` to 4 and leaves "d". A text of exactly three characters ends with `at` at its size,
    // where substr gives "".
    std::size_t at = 0;
    for (std::size_t dropped = 0; dropped < count; ++dropped) {
        if (at >= text.size())
            return {};
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
            ++at;
    }
    return text.substr(at);
}

} // namespace

FormExcelView::FormExcelView() {
    browse.caption = "Browse";
    cmbPaket.enabled = false;
    idAvailable.enabled = false;
    lStore.caption = kUnstored;
    cmdStore.caption = "Store";
    close.caption = "Close";
    modeFrame = kFilterCaption;
}

FormExcelPresenter::FormExcelPresenter(Tool& tool, FormExcelHost& host)
    : m_tool(tool), m_host(host), m_events([this] { m_host.Unload(); }) {}

// ---- events -----------------------------------------------------------------------------------

void FormExcelPresenter::Load() {
    m_events([&] { Form_Load(); });
}

void FormExcelPresenter::BrowseClicked() {
    m_events([&] { Browse_Click(); });
}

void FormExcelPresenter::PackageChosen(int index) {
    m_events([&] { SetPackageIndex(index); });
}

void FormExcelPresenter::WheelChosen(int index) {
    m_events([&] { SetWheelIndex(index); });
}

void FormExcelPresenter::StoreClicked() {
    m_events([&] { CmdStore_Click(); });
}

void FormExcelPresenter::CloseClicked() {
    m_events([&] { CmdClose_Click(); });
}

// ---- loading and the workbook -----------------------------------------------------------------

void FormExcelPresenter::Form_Load() {
    RestoreFormPosition(m_host.Placement());
    if (TakeRememberedWorkbook(kBrowseValue, m_view.excelFile))
        OpenWorkbook();
}

void FormExcelPresenter::Browse_Click() {
    if (TakeChosenWorkbook(m_host, kBrowseValue, m_view.excelFile))
        OpenWorkbook();
}

void FormExcelPresenter::OpenWorkbook() {
    // The path comes from m_view.excelFile, so that field has to be set before this method is
    // called.
    auto opened = Workbook::Open(platform::pathFromStored(m_view.excelFile));
    if (!opened) {
        if (opened.error().code == kErrWorkbookNotFound)
            return;
        // The database is closed unchanged by the end of the program.
        m_host.ShowMessage(opened.error().message, kProgramTitle);
        throw ProgramEnd(1);
    }
    // Reached only with an open workbook, so a failed attempt keeps the workbook and the lists
    // held before. List entry i, m_storedFlags[i] and sheet i + 1 must stay the same package,
    // which is why names and flags are rebuilt together.
    m_workbook = std::move(*opened);
    m_view.cmbPaket.Clear();
    m_storedFlags.clear();
    for (const std::string& name : m_workbook->SheetNames()) {
        m_view.cmbPaket.items.push_back(name);
        // The empty braces set all 13 flags to false, so opening the same workbook again shows its
        // wheels as unstored.
        m_storedFlags.push_back({});
    }
    m_view.cmbPaket.enabled = true;
    m_view.idAvailable.Clear();
    // The first package's wheels are listed and its first wheel shown.
    SetPackageIndex(0);
}

std::string FormExcelPresenter::Cell(int sheet, int row, int column) {
    auto text = m_workbook->CellText(sheet, row, column);
    if (text)
        return *text;
    // The flag does two jobs: it holds back further messages until it is cleared, and
    // IDAvailable_Click reads it to learn whether a position was refused.
    if (!m_refusedCell)
        m_host.ShowMessage(text.error().message, kProgramTitle);
    m_refusedCell = true;
    return {};
}

// ---- packages and wheels ----------------------------------------------------------------------

void FormExcelPresenter::SetPackageIndex(int index) {
    ComboList& list = m_view.cmbPaket;
    if (index < 0 || index >= static_cast<int>(list.items.size()))
        return;
    // Choosing the package already shown neither reads its sheet again nor moves the wheel back to
    // the first one.
    const bool changed = index != list.listIndex;
    list.listIndex = index;
    if (changed)
        CmbPaket_Click();
}

void FormExcelPresenter::SetWheelIndex(int index) {
    ComboList& list = m_view.idAvailable;
    if (index < 0 || index >= static_cast<int>(list.items.size()))
        return;
    const bool changed = index != list.listIndex;
    list.listIndex = index;
    if (changed)
        IDAvailable_Click();
}

void FormExcelPresenter::CmbPaket_Click() {
    if (!m_workbook || m_view.cmbPaket.listIndex < 0)
        return;
    // Sheets are counted from 1, list entries from 0.
    const int sheet = m_view.cmbPaket.listIndex + 1;
    m_refusedCell = false;
    auto& wheels = m_view.idAvailable.items;
    m_view.idAvailable.Clear();
    // A fixed wheel is listed even when its ID cell is empty. That keeps these splitters at 0 to
    // 3, so that a column can be worked out from the list index.
    for (int column : kWheelColumns)
        wheels.push_back(Cell(sheet, kSplitterIdRow, column));
    // Counted afresh for each package, because the emission-filter wheels start at list index 4
    // plus this number.
    m_extraSplitterWheels = 0;
    for (int column : kExtraSplitterColumns) {
        std::string id = Cell(sheet, kSplitterIdRow, column);
        if (id.empty())
            continue;
        wheels.push_back(std::move(id));
        ++m_extraSplitterWheels;
    }
    for (int column : kWheelColumns)
        wheels.push_back(Cell(sheet, kFilterIdRow, column));
    for (int column : kExtraFilterColumns) {
        std::string id = Cell(sheet, kFilterIdRow, column);
        if (!id.empty())
            wheels.push_back(std::move(id));
    }
    m_view.idAvailable.enabled = true;
    SetWheelIndex(0);
}

void FormExcelPresenter::IDAvailable_Click() {
    const int wheel = m_view.idAvailable.listIndex;
    const int package = m_view.cmbPaket.listIndex;
    if (!m_workbook || wheel < 0 || package < 0)
        return;
    // Caption and enabled state come from the remembered flag, visibility from the cells: both
    // controls are hidden first and shown by a position that names a filter.
    const bool stored =
        m_storedFlags[static_cast<std::size_t>(package)][static_cast<std::size_t>(wheel)];
    m_view.lStore.caption = stored ? kStored : kUnstored;
    m_view.cmdStore.enabled = !stored;
    m_view.lStore.visible = false;
    m_view.cmdStore.visible = false;

    // The list index alone tells the kind of wheel. With one extra splitter wheel, index 2 is
    // below 5 and so a splitter: column 5, rows 2 to 9. Index 6 is an emission-filter wheel:
    // column 2 * (6 - 4 - 1) + 1 = 3, rows 12 to 19.
    const bool splitter = wheel < 4 + m_extraSplitterWheels;
    const int column = splitter ? 2 * wheel + 1 : 2 * (wheel - 4 - m_extraSplitterWheels) + 1;
    const int firstRow = splitter ? kSplitterIdRow + 1 : kFilterIdRow + 1;
    // Cleared again so that a wheel ID refused while the package was listed does not keep this
    // wheel from being stored; only its own eight positions count.
    m_refusedCell = false;
    for (int p = 0; p < kWorkbookPositions; ++p) {
        WorkbookPosition& row = m_view.rows[static_cast<std::size_t>(p)];
        const std::string text = Cell(package + 1, firstRow + p, column);
        row.filterName = DropCharacters(text, kPositionPrefix);
        row.visible = !row.filterName.empty();
        if (row.visible) {
            m_view.lStore.visible = true;
            m_view.cmdStore.visible = true;
        }
    }
    // A position the reader refused cannot be stored as it stands in the workbook.
    if (m_refusedCell) {
        m_view.lStore.visible = false;
        m_view.cmdStore.visible = false;
    }
    m_view.modeFrame = splitter ? kSplitterCaption : kFilterCaption;

    // The result runs parallel to the rows and has two levels: no entry means the catalogue lacks
    // the name, an entry without text means the filter has no code. Both show as an empty code.
    const auto codes = FilterTables(m_tool.Database()).CatalogueCodes(Names());
    for (std::size_t r = 0; r < m_view.rows.size(); ++r)
        m_view.rows[r].code = codes[r] ? codes[r]->value_or("") : "";
}

std::vector<std::string> FormExcelPresenter::Names() const {
    std::vector<std::string> names;
    for (const WorkbookPosition& row : m_view.rows)
        names.push_back(row.filterName);
    return names;
}

void FormExcelPresenter::CmdStore_Click() {
    const int wheel = m_view.idAvailable.listIndex;
    const int package = m_view.cmbPaket.listIndex;
    // The button's state is a precondition here, not just display: enabled means not stored yet,
    // visible means that a position names a filter and none was refused.
    if (!m_workbook || wheel < 0 || package < 0 || !m_view.cmdStore.enabled ||
        !m_view.cmdStore.visible)
        return;
    const std::string wheelId = m_view.idAvailable.Text();
    FilterTables tables(m_tool.Database());
    // Every filter must be in the catalogue: mavik would drop a position it does not know.
    const auto codes = tables.CatalogueCodes(Names());
    // The names are looked up again because the code shown is empty both for an unknown filter and
    // for one without a code. The whole wheel is checked before any write is gathered.
    for (std::size_t r = 0; r < m_view.rows.size(); ++r) {
        const WorkbookPosition& row = m_view.rows[r];
        if (!row.filterName.empty() && !codes[r]) {
            m_host.ShowMessage("Error in table 'Potential Filters' ! No " + row.filterName +
                                   " - Filter !",
                               kProgramTitle);
            return;
        }
    }
    const std::vector<PlacementRecord> placements = tables.Placements();
    std::vector<PlacementWrite> writes;
    for (int p = 0; p < kWorkbookPositions; ++p) {
        const std::string& filter = m_view.rows[static_cast<std::size_t>(p)].filterName;
        if (filter.empty())
            continue;
        // Records are matched by text, so p = 0 looks for position "1" and p = 7 for "8". Where
        // several records match, only the first is written.
        const std::string position = std::to_string(p + 1);
        const auto record =
            std::find_if(placements.begin(), placements.end(), [&](const PlacementRecord& r) {
                return r.wheel == wheelId && r.position == position;
            });
        // A position the table has no record for is left out.
        if (record != placements.end())
            writes.push_back({record->record, filter});
    }
    if (writes.empty()) {
        m_host.ShowMessage("No wheel " + wheelId + " in 'Available FilterPlacement' !",
                           kProgramTitle);
        return;
    }
    try {
        tables.StorePlacements(writes);
    } catch (const RunTimeError& error) {
        m_host.ShowMessage("The wheel was not stored (error " + std::to_string(error.number()) +
                               "):\n\n" + error.description(),
                           kProgramTitle);
        return;
    }
    m_view.lStore.caption = kStored;
    // Lets the wheel show as stored when it is chosen again, until a workbook is opened.
    m_storedFlags[static_cast<std::size_t>(package)][static_cast<std::size_t>(wheel)] = true;
    m_view.cmdStore.enabled = false;
}

void FormExcelPresenter::CmdClose_Click() {
    if (m_workbook)
        m_workbook->Release();
    m_workbook.reset();
    SaveFormPosition(m_host.Placement());
    m_host.Unload();
}

} // namespace filterdb
