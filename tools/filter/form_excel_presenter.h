// The rules of the workbook configurations FormExcel ("Other Filter Configurations"): a workbook
// of packages (one per sheet), each naming up to six splitter wheels (row 1) and seven
// emission-filter wheels (row 11) with eight positions each; the user picks the workbook, a
// package and a wheel, sees its eight filters with their code numbers from the catalogue and
// stores them into "Available FilterPlacement" through the program's connection. The last
// workbook is remembered ("Browse" below "...\Filter\Files") and opened again at load.
//
// A wheel is stored only when the catalogue knows every filter it names (else "Error in table
// 'Potential Filters' ! No <ID> - Filter !" and nothing is written), in one transaction; a
// failing write is shown and leaves the wheel "unstored". A cell the workbook reader refuses is
// shown once and reads as empty; a wheel with such a position cannot be stored.
//
// Events and errors: a workbook that is missing or cannot be opened (432) leaves the form as it
// was; any other failure to open one shows its description and ends the program. Other errors
// close the form and go on to the start form (form_events.h).
//
// States: no workbook --OpenWorkbook--> packages listed --CmbPaket--> wheels listed --IDAvailable
// --> wheel shown (stored or unstored) --Store--> stored. User-interface thread only.
#pragma once

#include <tools/filter/combo_routines.h>
#include <tools/filter/filter_control_view.h>
#include <tools/filter/form_events.h>
#include <tools/filter/form_position.h>
#include <tools/filter/tool.h>
#include <tools/filter/workbook.h>
#include <tools/filter/workbook_forms.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace filterdb {

inline constexpr const char* kFormExcelName = "FormExcel";
inline constexpr const char* kFormExcelCaption = "Other Filter Configurations";
// The wheel list holds at most 13 entries: 4 + 2 splitter wheels, 4 + 3 emission-filter wheels.
inline constexpr std::size_t kWorkbookWheels = 13;
inline constexpr int kWorkbookPositions = 8;

struct WorkbookPosition {
    bool visible = true;
    std::string filterName; // FilterName(r): the filter's "ID Potential"
    std::string code;       // IDPotential(r): its "Halmo Code No"
};

struct FormExcelView {
    FormExcelView();

    std::string excelFile; // display only
    CaptionState browse;
    ComboList cmbPaket;    // the packages
    ComboList idAvailable; // the wheel list
    CaptionState lStore;   // "stored" / "unstored"
    CaptionState cmdStore;
    CaptionState close;
    std::string modeFrame; // the kind of the chosen wheel
    std::array<WorkbookPosition, kWorkbookPositions> rows;
};

class FormExcelHost : public WorkbookChooser {
public:
    virtual void ShowMessage(const std::string& text, const std::string& title) = 0;
    virtual FormPlacement& Placement() = 0;
    virtual void Unload() = 0;
};

class FormExcelPresenter {
public:
    FormExcelPresenter(Tool& tool, FormExcelHost& host);

    const FormExcelView& View() const { return m_view; }
    const std::vector<std::array<bool, kWorkbookWheels>>& StoredFlags() const {
        return m_storedFlags;
    }
    int ExtraSplitterWheels() const { return m_extraSplitterWheels; }
    bool HoldsWorkbook() const { return m_workbook.has_value(); }
    bool Failed() const { return m_events.Failed(); }
    void RaiseFailure() { m_events.RaiseFailure(); }

    // ---- events ----
    void Load();
    void BrowseClicked();
    void PackageChosen(int index);
    void WheelChosen(int index);
    void StoreClicked();
    void CloseClicked();

    // ---- the form's procedures ----
    void Form_Load();
    void Browse_Click();
    void OpenWorkbook();
    void CmbPaket_Click();
    void IDAvailable_Click();
    void CmdStore_Click();
    void CmdClose_Click();

private:
    // A cell's text; a refused cell reads as "" after its message (the first of a click only).
    std::string Cell(int sheet, int row, int column);
    void SetPackageIndex(int index);
    void SetWheelIndex(int index);
    // The filter names of the eight positions.
    std::vector<std::string> Names() const;

    Tool& m_tool;
    FormExcelHost& m_host;
    FormExcelView m_view;
    std::optional<Workbook> m_workbook;
    std::vector<std::array<bool, kWorkbookWheels>> m_storedFlags;
    int m_extraSplitterWheels = 0;
    bool m_refusedCell = false;
    FormEvents m_events;
};

} // namespace filterdb
