// The rules of the filter sheet import ImportFilter ("Import new filter"): a workbook whose every
// sheet describes one filter (rows 1 to 8: a label in column A, its value in column B); picking a
// sheet writes its values into the boxes of the new-filter form at once, label by label, and a
// wrong label stops with its message, leaving what was written. Nothing is stored here. The last
// workbook is remembered ("BrowseImport" below "...\Filter\Files") and read again at load.
//
// A workbook that is missing (432) leaves the form quietly as it was; one that cannot be read is
// shown and the form stays usable with the sheets it had; a cell the reader refuses is shown and
// stops the sheet as a wrong label does. Other errors close the form and go on to the start form
// (form_events.h). User-interface thread only.
#pragma once

#include <tools/filter/combo_routines.h>
#include <tools/filter/filter_control_view.h>
#include <tools/filter/form_events.h>
#include <tools/filter/form_position.h>
#include <tools/filter/workbook.h>
#include <tools/filter/workbook_forms.h>

#include <optional>
#include <string>

namespace filterdb {

class NewFiltersPresenter;

inline constexpr const char* kImportFilterName = "ImportFilter";
inline constexpr const char* kImportFilterCaption = "Import new filter";

struct ImportFilterView {
    ImportFilterView();

    std::string importFile; // display only
    CaptionState browse;
    ComboList cmbFilter; // the sheets
    CaptionState close;
};

class ImportFilterHost : public WorkbookChooser {
public:
    virtual void ShowMessage(const std::string& text, const std::string& title) = 0;
    virtual FormPlacement& Placement() = 0;
    virtual void Unload() = 0;
};

class ImportFilterPresenter {
public:
    ImportFilterPresenter(NewFiltersPresenter& entryForm, ImportFilterHost& host);

    const ImportFilterView& View() const { return m_view; }
    bool HoldsWorkbook() const { return m_workbook.has_value(); }
    bool Failed() const { return m_events.Failed(); }
    void RaiseFailure() { m_events.RaiseFailure(); }

    // ---- events ----
    void Load();
    void BrowseClicked();
    void SheetChosen(int index);
    void CloseClicked();

    // ---- the form's procedures ----
    void Form_Load();
    void Browse_Click();
    void OpenWorkbook();
    void CmbFilter_Click();
    void CmdClose_Click();

private:
    // The label of row `row` must be `label`; false after `message`.
    bool Label(int sheet, int row, const char* label, const char* message);
    // The value of row `row`; nullopt after the reader's refusal was shown.
    std::optional<std::string> Value(int sheet, int row);
    void SetSheetIndex(int index);
    void Message(const std::string& text);

    NewFiltersPresenter& m_entryForm;
    ImportFilterHost& m_host;
    ImportFilterView m_view;
    std::optional<Workbook> m_workbook;
    FormEvents m_events;
};

} // namespace filterdb
