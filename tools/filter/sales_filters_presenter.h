// The rules of the favourite-list editor SalesFilters ("Edit Filter/Beam Splitter List"): the
// favourites and the catalogue entries of one wheel group (the group of the current selector of
// the mode frame whose "Edit Filter List" opened it), adding a catalogue entry to the favourites,
// removing one, and the new-filter form. In user mode Apply and Remove keep the start form's
// offered lists in step (at once, and through RemovedFavourites when the start form is active
// again). The form reads and writes through a connection of its own, opened at load on the path
// the start form shows.
//
// Events and errors: Load traps every error (the lists stay as far as they were filled, Close
// stays disabled); an error of any other handler closes the form and goes on to the start form
// (form_events.h). Setting a list's selection from a procedure runs its click handler.
//
// States: loading --lists filled--> ready (Close enabled); loading --empty catalogue--> closed
// connection, Close disabled. User-interface thread only.
#pragma once

#include <tools/filter/combo_routines.h>
#include <tools/filter/filter_control_view.h>
#include <tools/filter/form_events.h>
#include <tools/filter/form_position.h>
#include <tools/filter/tool.h>

#include <platform/database/database.h>

#include <optional>
#include <string>

namespace filterdb {

class FilterTables;
class SalesFiltersPresenter;

inline constexpr const char* kSalesFiltersName = "SalesFilters";
inline constexpr const char* kSalesFiltersCaption = "Edit Filter/Beam Splitter List";

struct SalesFiltersView {
    SalesFiltersView();

    ComboList potential; // "Filtername": the group's catalogue entries
    ComboList obName;    // "Summary": parallel to potential
    ComboList salesList; // the group's favourites
    CaptionState apply;
    CaptionState remove;
    CaptionState addNew;
    CaptionState close;
    // Raised each time the catalogue list is to take the focus.
    int potentialFocus = 0;
};

class SalesFiltersHost {
public:
    virtual ~SalesFiltersHost() = default;
    virtual void ShowMessage(const std::string& text, const std::string& title) = 0;
    virtual FormPlacement& Placement() = 0;
    // Shows the new-filter form modally over this one; returns the text of its name field once
    // it is closed.
    virtual std::string ShowNewFilters(SalesFiltersPresenter& favourites) = 0;
    // Unloads the form.
    virtual void Unload() = 0;
};

class SalesFiltersPresenter {
public:
    SalesFiltersPresenter(Tool& tool, const FilterControlView& startForm, SalesFiltersHost& host);

    const SalesFiltersView& View() const { return m_view; }
    bool Connected() const { return m_database.has_value(); }
    // Raises, and forgets, the failure that closed the form.
    void RaiseFailure() { m_events.RaiseFailure(); }

    // ---- events ----
    void Load();
    // A person chooses entry `index` of Potential, of ObName or of SalesList.
    void PotentialChosen(int index);
    void ObNameChosen(int index);
    void SalesListChosen(int index);
    void ApplyClicked();
    void RemoveClicked();
    void AddNewClicked();
    void CloseClicked();

    // ---- for the new-filter form ----
    // A stored filter joins the catalogue list, its summary and its type.
    void AppendCatalogueEntry(const std::string& id, const std::string& summary,
                              const std::string& type);
    // A removed filter leaves the favourites list (whose first entry is not compared).
    void RemoveFavouriteEntries(const std::string& id);

    // ---- the form's procedures ----
    void Form_Load();
    void Potential_Click();
    void ObName_Click();
    void SalesList_Click();
    void CmdApply_Click();
    void CmdRemove_Click();
    void CmdAddNew_Click();
    void CmdClose_Click();

private:
    // The wheel group k of the current combination; 0 for none.
    int Group() const;
    FilterTables Tables();
    void ListFavourites(FilterTables& tables);
    // Sets a list's selection; runs its click handler when it changed.
    void SetPotentialIndex(int index);
    void SetObNameIndex(int index);
    void SetSalesListIndex(int index);

    Tool& m_tool;
    const FilterControlView& m_startForm;
    SalesFiltersHost& m_host;
    SalesFiltersView m_view;
    std::optional<platform::Database> m_database;
    FormEvents m_events;
};

} // namespace filterdb
