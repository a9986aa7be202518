// The filter sheet import's rules: opening a workbook, listing its sheets and reading one into
// the new-filter form.
#include <tools/filter/import_filter_presenter.h>

#include <tools/filter/new_filters_presenter.h>
#include <tools/filter/run_time_error.h>

#include <platform/base/paths.h>

namespace filterdb {
namespace {

// Copies one filter sheet of a workbook into the boxes of the new-filter form. A remembered or
// chosen path leads to OpenWorkbook, which lists the sheets and selects the first; SetSheetIndex
// then starts CmbFilter_Click, which walks down the rows with Label and Value. The entry form is
// changed through its public methods while the walk goes on, so the order of the calls matters.
// This class keeps only the workbook and the sheet list.
bool OneOf(const std::string& text, std::initializer_list<const char*> values) {
    for (const char* value : values) {
        if (text == value)
            return true;
    }
    return false;
}

} // namespace

ImportFilterView::ImportFilterView() {
    browse.caption = "Browse";
    cmbFilter.enabled = false;
    close.caption = "Close";
}

ImportFilterPresenter::ImportFilterPresenter(NewFiltersPresenter& entryForm, ImportFilterHost& host)
    : m_entryForm(entryForm), m_host(host), m_events([this] { m_host.Unload(); }) {}

void ImportFilterPresenter::Message(const std::string& text) {
    m_host.ShowMessage(text, kProgramTitle);
}

// ---- events -----------------------------------------------------------------------------------

void ImportFilterPresenter::Load() {
    m_events([&] { Form_Load(); });
}

void ImportFilterPresenter::BrowseClicked() {
    m_events([&] { Browse_Click(); });
}

void ImportFilterPresenter::SheetChosen(int index) {
    m_events([&] { SetSheetIndex(index); });
}

void ImportFilterPresenter::CloseClicked() {
    m_events([&] { CmdClose_Click(); });
}

// ---- the workbook -----------------------------------------------------------------------------

void ImportFilterPresenter::Form_Load() {
    RestoreFormPosition(m_host.Placement());
    if (TakeRememberedWorkbook(kBrowseImportValue, m_view.importFile))
        OpenWorkbook();
}

void ImportFilterPresenter::Browse_Click() {
    if (TakeChosenWorkbook(m_host, kBrowseImportValue, m_view.importFile))
        OpenWorkbook();
}

void ImportFilterPresenter::OpenWorkbook() {
    auto opened = Workbook::Open(platform::pathFromStored(m_view.importFile));
    if (!opened) {
        // The sheets of the workbook read before stay listed.
        if (opened.error().code != kErrWorkbookNotFound)
            Message(opened.error().message);
        return;
    }
    // The workbook held before is replaced only here, after the open has succeeded, so the sheet
    // list and m_workbook go on belonging together when it fails.
    m_workbook = std::move(*opened);
    m_view.cmbFilter.Clear();
    m_view.cmbFilter.items = m_workbook->SheetNames();
    m_view.cmbFilter.enabled = true;
    SetSheetIndex(0);
}

void ImportFilterPresenter::SetSheetIndex(int index) {
    ComboList& list = m_view.cmbFilter;
    // Choosing the sheet already shown does nothing, so values edited in the entry form since then
    // are not overwritten.
    if (index < 0 || index >= static_cast<int>(list.items.size()) || index == list.listIndex)
        return;
    list.listIndex = index;
    CmbFilter_Click();
}

// ---- a filter sheet ---------------------------------------------------------------------------

std::optional<std::string> ImportFilterPresenter::Value(int sheet, int row) {
    auto text = m_workbook->CellText(sheet, row, 2);
    if (!text) {
        Message(text.error().message);
        return std::nullopt;
    }
    return *text;
}

bool ImportFilterPresenter::Label(int sheet, int row, const char* label, const char* message) {
    auto text = m_workbook->CellText(sheet, row, 1);
    if (!text) {
        Message(text.error().message);
        return false;
    }
    // The comparison is exact: other case or added blanks make the label wrong.
    if (*text != label) {
        Message(message);
        return false;
    }
    return true;
}

void ImportFilterPresenter::CmbFilter_Click() {
    if (!m_workbook || m_view.cmbFilter.listIndex < 0)
        return;
    const int sheet = m_view.cmbFilter.listIndex + 1;
    NewFiltersPresenter& form = m_entryForm;
    // Each row: its label, then its value into a box; a failure stops the sheet there.
    auto into = [&](int row, const char* label, const char* message, Box box) {
        if (!Label(sheet, row, label, message))
            return false;
        const auto value = Value(sheet, row);
        if (!value)
            return false;
        form.SetText(box, *value);
        return true;
    };

    if (!Label(sheet, 1, "Producer", "No correct filter sheet!"))
        return;
    const auto producer = Value(sheet, 1);
    if (!producer)
        return;
    // The tick has to come before the text: ticking empties the producer box, and a name written
    // earlier would be lost.
    if (*producer != kMaker)
        form.SetCheck1(true);
    form.SetText(Box::Producer, *producer);
    if (!into(2, "Name", "No correct filter sheet - no filter name!", Box::FilterName) ||
        !into(3, "Series Number", "No correct filter sheet - no series number!", Box::Code) ||
        !into(4, "Summary", "No correct filter sheet - no summary!", Box::Summary))
        return;
    if (!Label(sheet, 5, "Type", "No correct filter sheet - no filter type!"))
        return;
    const auto type = Value(sheet, 5);
    if (!type)
        return;
    // SelectType returns nothing, so the text it leaves behind is compared. "NT" on a sheet fails
    // this while the form offers only "BP", "LP" and "KP"; the boxes filled so far are then
    // cleared.
    form.SelectType(*type);
    if (form.View().typeText != *type) {
        Message("No correct filter type!");
        form.ClearEntryForm();
        return;
    }
    // Needed although SelectType may have run it: that happens only when the list index changes.
    // After ClearEntryForm the value boxes are disabled while the type can still be selected, and
    // this call enables those the type uses.
    form.CmbType_Click();
    // What rows 6 to 8 hold depends on the type. The chained conditions keep the order and stop at
    // the first row that fails. A type in none of the groups ends with row 5.
    if (*type == "BP") {
        if (into(6, "Lower Wavelength", "No correct filter sheet - no lower wavelength!",
                 Box::Lower) &&
            into(7, "Center Wavelength", "No correct filter sheet - no center wavelength!",
                 Box::Center))
            into(8, "Upper Wavelength", "No correct filter sheet - no Upper wavelength!",
                 Box::Upper);
    } else if (OneOf(*type, {"LP", "KP", "NFT"})) {
        into(6, "Cut Off Wavelength", "No correct filter sheet - no cut off wavelength!",
             Box::CutOff);
    } else if (OneOf(*type, {"HFT", "NT"})) {
        into(6, "Opaque for", "No correct filter sheet - no opaque for!", Box::Opaque);
    }
}

void ImportFilterPresenter::CmdClose_Click() {
    if (m_workbook)
        m_workbook->Release();
    // Afterwards HoldsWorkbook() is false and CmbFilter_Click returns at once.
    m_workbook.reset();
    SaveFormPosition(m_host.Placement());
    m_host.Unload();
}

} // namespace filterdb
