// The rules of the new-filter form NewFilters ("Add New Filter/Beam Splitter"): customer filters
// typed in (or read from a filter sheet by the import form), checked, applied to the pending
// list, stored into the catalogue "Potential Filters" when the form is closed, shown again and
// removed. The mode whose "Edit Filter List" opened the favourite list (EditMode) chooses the
// captions and the types offered. The form reads and writes through a connection of its own,
// opened at load on the path the start form shows; the maker's catalogue records are never
// changed here.
//
// Storing writes every pending entry in one transaction: on failure the error is shown, nothing
// is written, no list of another form changes, the entries stay pending and the form stays shown
// (Close can be pressed again). Removing a stored customer filter deletes its catalogue and
// favourite records in one transaction too.
//
// Events and errors: Load traps every error (loading ends where it failed); an error of any other
// handler closes the form and goes on to the start form (form_events.h). Setting the tick, the
// type or a row from a procedure runs the same handler as a person's click.
//
// States: not loaded --Load--> loaded, hidden --shown by the favourite list (Shown)--> shown
// with no pending entry --Close (stored)--> hidden; --close box--> not loaded (pending entries
// discarded). User-interface thread only.
#pragma once

#include <tools/filter/combo_routines.h>
#include <tools/filter/filter_control_view.h>
#include <tools/filter/form_events.h>
#include <tools/filter/form_position.h>
#include <tools/filter/tool.h>

#include <platform/database/database.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace filterdb {

class FilterTables;
class SalesFiltersPresenter;
class NewFiltersPresenter;

inline constexpr const char* kNewFiltersName = "NewFilters";
inline constexpr const char* kNewFiltersCaption = "Add New Filter/Beam Splitter";
// The producer of the maker's own filters.
inline constexpr const char* kMaker = "Vebo Halmo Moru GmbH";

// The entry boxes.
enum class Box { FilterName, Code, Summary, Producer, Lower, Center, Upper, CutOff, Opaque };
// Where the focus goes.
enum class Focus {
    None,
    FilterName,
    Code,
    Summary,
    Lower,
    Center,
    Upper,
    CutOff,
    Opaque,
    Apply,
    List
};

// One applied filter, in the order of its catalogue fields.
namespace entry {
inline constexpr std::size_t kName = 0;     // "ID Potential"
inline constexpr std::size_t kCode = 1;     // "Halmo Code No"
inline constexpr std::size_t kSummary = 2;  // "Summary"
inline constexpr std::size_t kLower = 3;    // "Lower Wavelength"
inline constexpr std::size_t kCenter = 4;   // "Center Wavelength"
inline constexpr std::size_t kUpper = 5;    // "Upper Wavelength"
inline constexpr std::size_t kOpaque = 6;   // "Opaque for"
inline constexpr std::size_t kProducer = 7; // "Producer"
inline constexpr std::size_t kType = 8;     // "Type"
} // namespace entry
using FilterEntry = std::array<std::string, 9>;

struct TextBoxState : ControlState {
    std::string text;
};

struct NewFiltersView {
    NewFiltersView();

    TextBoxState& BoxState(Box box);
    const TextBoxState& BoxState(Box box) const;

    std::string frame1; // caption of the entry frame
    std::string frame2; // caption of the customer list's frame
    TextBoxState producer;
    bool check1 = false; // "Non Halmo"
    TextBoxState filterName;
    TextBoxState code;
    TextBoxState summary;
    ComboList cmbType;    // the types offered; a person may also type a text
    std::string typeText; // the text of CmbType
    TextBoxState lower;   // value boxes: each label is enabled with its box
    TextBoxState center;
    TextBoxState upper;
    TextBoxState cutOff;
    TextBoxState opaque;
    CaptionState apply;
    CaptionState reset; // "Clear"
    CaptionState import;
    CaptionState del; // "Remove"
    CaptionState close;
    // LVObj: "ID Potential" and "Summary" of each customer filter; the selected row.
    std::vector<std::pair<std::string, std::string>> rows;
    int selectedRow = -1;
    Focus focus = Focus::None;
    int focusRequests = 0; // raised each time `focus` is to be given
};

class NewFiltersHost {
public:
    virtual ~NewFiltersHost() = default;
    virtual void ShowMessage(const std::string& text, const std::string& title) = 0;
    virtual FormPlacement& Placement() = 0;
    // Shows the import form modally over this one.
    virtual void ShowImportFilter(NewFiltersPresenter& entryForm) = 0;
    // Hides the form; it stays loaded.
    virtual void Hide() = 0;
};

class NewFiltersPresenter {
public:
    NewFiltersPresenter(Tool& tool, const FilterControlView& startForm, NewFiltersHost& host);

    const NewFiltersView& View() const { return m_view; }
    NewFiltersView& Controls() { return m_view; }
    const std::vector<FilterEntry>& PendingFilters() const { return m_pending; }
    int CurrentRow() const { return m_currentRow; }
    // The favourite list that shows this form: its lists follow what is stored and removed.
    void SetFavourites(SalesFiltersPresenter* favourites) { m_favourites = favourites; }
    // Raises, and forgets, the failure that closed the form.
    void RaiseFailure() { m_events.RaiseFailure(); }

    // ---- events ----
    void Load();
    // Form_Activate of a showing by the favourite list (not after the import form).
    void Shown();
    void TypeChosen(int index);
    void TypeTyped(const std::string& text);
    void Check1Clicked(bool ticked);
    void BoxTyped(Box box, const std::string& text);
    void EnterPressed(Box box);
    void ApplyClicked();
    void ClearClicked();
    void ImportClicked();
    void RemoveClicked();
    void RowClicked(int row);
    void ListFocused();
    void CloseClicked();
    // Form_Unload: by the close box or by the start form's change of mode; the pending entries
    // are discarded.
    void Unloaded();

    // ---- the form's procedures ----
    void Form_Load();
    void CmbType_Click();
    void Check1_Click();
    // 0 when the entry may be applied; nonzero, after its messages, when it is refused.
    std::int16_t CheckInput();
    // True when the pending entries were written (or there were none).
    bool StoreFilter();
    void CmdApply_Click();
    void CmdReset_Click();
    void CmdDel_Click();
    void LVObj_Click();
    void CmdClose_Click();
    // What the import form does to the entry boxes.
    void SetText(Box box, const std::string& text);
    // Sets the tick; Check1_Click runs when it changes.
    void SetCheck1(bool ticked);
    // SelectComboText on CmbType: its click runs when the selection changes, and the text is
    // the selected entry's afterwards.
    void SelectType(const std::string& type);
    // Empties the entry boxes as the import form does: unlike Clear it leaves the Clear button,
    // the focus and the type switch alone.
    void ClearEntryForm();

private:
    FilterTables Tables();
    void FillTypes();
    void SetTypeIndex(int index);
    void ResetBoxes();
    void SetFocus(Focus focus);
    // The entry that Apply builds from the boxes.
    FilterEntry EntryOfBoxes() const;
    // The value tests of the type; false after a message.
    bool CheckValues();
    bool CheckValue(const std::string& text, const char* what, const char* valueWhat);
    // Every number the entry would store reads as a 32-bit whole number; false after the
    // conversion message.
    bool CheckStoredNumbers(const FilterEntry& entry);
    void ShowFilter(const FilterEntry& entry);
    void Message(const std::string& text);

    Tool& m_tool;
    const FilterControlView& m_startForm;
    NewFiltersHost& m_host;
    NewFiltersView m_view;
    std::optional<platform::Database> m_database;
    std::vector<FilterEntry> m_pending;
    int m_currentRow = -1;
    SalesFiltersPresenter* m_favourites = nullptr;
    FormEvents m_events;
};

} // namespace filterdb
