// The rules of the start form FilterControlForm ("Emission Filter & Beam Splitter Control"):
// start-up in user or maintenance mode on the database the registry names, the version check,
// the three set-up procedures and the choice among them, Browse, showing a mode and a wheel,
// keeping the two lists of a position row in step, storing a wheel, the buttons of the
// favourite list and the workbook configurations, activation and the end of the program. It
// holds the state of every control (FilterControlView); the window draws it and passes on what a
// person does.
//
// Events and errors: the members named after the form's events (Load, ModeClicked, ...) are the
// event boundary. A run-time error that no rule traps is shown as "Run-time error '<n>':", a
// blank line and its description, and ends the program with 1, the database closed; a stop of a
// set-up ends it with 0. Once the program has ended, further events do nothing. The members
// named as the procedures of the form (RbMode_Click, InitKyrWheels, ...) raise RunTimeError.
// Setting a list's selection from a procedure runs its click handler as a person's choice would.
//
// States: not loaded --Load--> set-up running --> ready (or ended); ready --Browse--> set-up
// running --> ready. User-interface thread only.
#pragma once

#include <tools/filter/filter_control_view.h>
#include <tools/filter/filter_tables.h>
#include <tools/filter/form_position.h>
#include <tools/filter/tool.h>
#include <tools/filter/wheel_lists.h>

#include <optional>
#include <string>

namespace filterdb {

class WheelSetup;

// What the start form's rules need of the window and the program around them.
class FilterControlHost {
public:
    virtual ~FilterControlHost() = default;
    // A message box with an OK button.
    virtual void ShowMessage(const std::string& text, const std::string& title) = 0;
    // The open dialog for an existing "*.mdb" file starting at `current`; none when cancelled.
    virtual std::optional<std::string> ChooseDatabase(const std::string& current) = 0;
    // Draws the form now, while a set-up is about to keep the program busy.
    virtual void Repaint() = 0;
    virtual FormPlacement& Placement() = 0;
    // The secondary forms, shown modally: the favourite-list editor and the workbook
    // configurations; and the new-filter form, unloaded when the mode changes.
    virtual void ShowSalesFilters() = 0;
    virtual void ShowFormExcel() = 0;
    virtual void UnloadNewFilters() = 0;
    // The program ends with `code`; called once.
    virtual void EndProgram(int code) = 0;
};

class FilterControlPresenter {
public:
    FilterControlPresenter(Tool& tool, FilterControlHost& host, WheelSetup& setup);

    const FilterControlView& View() const { return m_view; }
    const WheelLists& Lists() const { return m_lists; }
    const Tool& Module() const { return m_tool; }
    bool SetupValid() const { return m_setupValid; }
    bool EditionFlag() const { return m_editionFlag; }
    int ActMode() const { return m_actMode; }
    // The program's exit code once it has ended.
    std::optional<int> ExitCode() const { return m_exitCode; }

    // ---- events: what the window passes on ----
    // Form_Load with the command line the program received.
    void Load(const std::string& commandLine);
    // Form_Activate: the form is shown for the first time.
    void Activate();
    // A person selects the mode selector RbMode(n) or the wheel selector CmdNr(s).
    void ModeClicked(int n);
    void SelectorClicked(int s);
    // A person chooses entry `index` of CmbFilter(row) or of CmbIDPotential(row).
    void FilterChosen(int row, int index);
    void CodeChosen(int row, int index);
    void StoreClicked(int mode);
    void EditClicked(int mode);
    void FileClicked();
    void BrowseClicked();
    void CloseClicked();
    // The window's close box.
    void CloseBoxClicked();

    // ---- the form's procedures ----
    void RbMode_Click(int n);
    void CmdNr_Click(int s);
    void CmbFilter_Click(int row);
    void CmbIDPotential_Click(int row);
    void CmdStore_Click(int mode);
    void CmdEdit_Click(int mode);
    void CmdFile_Click();
    void Form_Activate();
    void InitKyrWheels();
    void InitFcsWheels();
    void User();
    void Browse_Click();
    void CmdClose_Click();
    void Form_Unload();

    // ---- for the wheel set-ups ----
    FilterControlView& Controls() { return m_view; }
    WheelLists& SelectorLists() { return m_lists; }
    Tool& Module() { return m_tool; }
    FilterTables Tables() { return FilterTables(m_tool.Database()); }
    void Repaint() { m_host.Repaint(); }
    // A set-up's stop: the message, the database closed, the program ended with 0.
    [[noreturn]] void Stop(const std::string& message);

private:
    template <class Handler>
    void Event(Handler&& handler);

    // InitKyrWheels and InitFcsWheels: one procedure but for the set-up they choose and the
    // unrecognised database, after which InitKyrWheels lets only Browse be used.
    enum class Procedure { Kyr, Fcs };
    void SetUpWheels(Procedure procedure);
    void Finish(int code);

    // The version check of the three set-ups; false (after its message) when it fails.
    bool VersionCheck(const char* title);
    // The FW1 rule of user mode.
    void ApplyFw1Rule();
    // Opens the database named by the label Database anew.
    void ReopenDatabase();
    // The scan unit and correlation unit of the first system, in upper case (Null: "").
    std::string ScanUnit();
    std::string FcsUnit();
    // Selects a mode selector and clears the others, as their group does.
    void CheckMode(int n);
    // Sets a list's selection; runs the list's click handler when it changed.
    void SetFilterIndex(int row, int index);
    void SetCodeIndex(int row, int index);

    Tool& m_tool;
    FilterControlHost& m_host;
    WheelSetup& m_setup;
    FilterControlView m_view;
    WheelLists m_lists;
    bool m_setupValid = false;
    bool m_editionFlag = false;
    int m_actMode = 0;
    int m_frameLeft = 0;
    int m_frameTop = 0;
    std::optional<int> m_exitCode;
};

} // namespace filterdb
