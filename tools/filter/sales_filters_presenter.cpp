// The favourite-list editor's rules: listing a wheel group, Apply, Remove and Add New.
#include <tools/filter/sales_filters_presenter.h>

#include <tools/filter/filter_tables.h>
#include <tools/filter/run_time_error.h>
#include <tools/filter/selectors.h>

#include <platform/base/paths.h>
#include <platform/database/jet_errors.h>

#include <algorithm>

namespace filterdb {
namespace {

constexpr const char* kNoCatalogue = "No data in table 'Potential Filters'";
constexpr const char* kAlreadyFavourite = "Filter is always in favourite list !";

// An index past the end is ignored, so one index can be erased from several parallel lists without
// checking each length first.
void Erase(std::vector<std::string>& items, std::size_t index) {
    if (index < items.size())
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
}

} // namespace

SalesFiltersView::SalesFiltersView() {
    potential.enabled = false;
    obName.enabled = false;
    apply.caption = "Apply";
    // Apply is enabled once the lists are loaded and an entry is chosen.
    apply.enabled = false;
    remove.caption = "Remove";
    remove.enabled = false;
    addNew.caption = "Add New";
    close.caption = "Close";
}

// The callback captures this, so the presenter must stay at the same address for as long as
// m_events can call it.
SalesFiltersPresenter::SalesFiltersPresenter(Tool& tool, const FilterControlView& startForm,
                                             SalesFiltersHost& host)
    : m_tool(tool), m_startForm(startForm), m_host(host), m_events([this] { m_host.Unload(); }) {}

// Form_Load resets the connection when the catalogue is empty. A later procedure that needs a
// table then gets error 91 here, before the empty optional is dereferenced.
FilterTables SalesFiltersPresenter::Tables() {
    if (!m_database || !m_database->isOpen())
        throw RunTimeError(91, "Object variable or With block variable not set");
    return FilterTables(*m_database);
}

// The mode is checked before it indexes CurrentSelector, and a mode outside 0 to 2 gives group 0.
// For example, mode 0 with current selector 4 gives group 2, whose only type is "NF".
int SalesFiltersPresenter::Group() const {
    const int mode = m_tool.EditMode;
    if (mode < 0 || mode >= kModeCount)
        return 0;
    return WheelGroup(mode, m_tool.CurrentSelector[static_cast<std::size_t>(mode)]);
}

// ---- events -----------------------------------------------------------------------------------

void SalesFiltersPresenter::Load() {
    // Loading traps its errors itself: what was filled stays, Close stays disabled.
    try {
        Form_Load();
    } catch (const RunTimeError&) {
    } catch (const std::bad_alloc&) {
    }
}

void SalesFiltersPresenter::PotentialChosen(int index) {
    m_events([&] { SetPotentialIndex(index); });
}

void SalesFiltersPresenter::ObNameChosen(int index) {
    m_events([&] { SetObNameIndex(index); });
}

void SalesFiltersPresenter::SalesListChosen(int index) {
    m_events([&] { SetSalesListIndex(index); });
}

void SalesFiltersPresenter::ApplyClicked() {
    m_events([&] { CmdApply_Click(); });
}

void SalesFiltersPresenter::RemoveClicked() {
    m_events([&] { CmdRemove_Click(); });
}

void SalesFiltersPresenter::AddNewClicked() {
    m_events([&] { CmdAddNew_Click(); });
}

void SalesFiltersPresenter::CloseClicked() {
    m_events([&] { CmdClose_Click(); });
}

// ---- loading ----------------------------------------------------------------------------------

void SalesFiltersPresenter::Form_Load() {
    RestoreFormPosition(m_host.Placement());
    // Close is disabled first and enabled again only by the last step, so both an exception and
    // the early return below leave it disabled.
    m_view.close.enabled = false;
    m_database = orRaise(platform::Database::open(platform::pathFromStored(m_startForm.database),
                                                  platform::OpenMode::ReadWrite));
    m_view.salesList.Clear();
    m_view.potential.Clear();
    m_view.obName.Clear();
    // The types live in m_tool and not in the view. Entries left from an earlier load would shift
    // their indexes against the two lists filled below.
    m_tool.PotentialTypes.clear();
    FilterTables tables = Tables();
    // The favourites come before the catalogue check, so they are listed even when the catalogue
    // turns out to be empty.
    ListFavourites(tables);

    const std::vector<CatalogueRecord> catalogue = tables.Catalogue();
    if (catalogue.empty()) {
        m_host.ShowMessage(kNoCatalogue, kProgramTitle);
        m_database->close();
        m_database.reset();
        return;
    }
    const int k = Group();
    for (const CatalogueRecord& record : catalogue) {
        // Both branches add one entry to each of the three lists, so one index names the same
        // filter in potential, obName and PotentialTypes. "None" is listed whatever the group is;
        // a Null id does not compare equal to it.
        if (record.id == kNoFilter) {
            m_view.potential.items.emplace_back(kNoFilter);
            m_view.obName.items.emplace_back(" ");
            m_tool.PotentialTypes.emplace_back(" ");
        }
        if (record.id && record.type && IsGroupType(k, *record.type)) {
            m_view.potential.items.push_back(*record.id);
            m_tool.PotentialTypes.push_back(*record.type);
            // A Null summary becomes a blank entry; skipping it would put obName out of step with
            // potential.
            m_view.obName.items.push_back(record.summary.value_or(" "));
        }
    }
    m_view.obName.enabled = true;
    m_view.potential.enabled = true;
    // The click handler behind this call selects the same entry in potential and enables Apply. If
    // the group has no entries, index 0 is out of range and nothing is selected.
    SetObNameIndex(0);
    m_view.close.enabled = true;
}

void SalesFiltersPresenter::ListFavourites(FilterTables& tables) {
    std::vector<FavouriteRecord> favourites;
    try {
        favourites = tables.Favourites();
    } catch (const RunTimeError& error) {
        // Only a missing table is handled here: it is created and the list starts with "None".
        // Other errors go on to the caller.
        if (error.number() != platform::kJetNoSuchTable)
            throw;
        tables.CreateFavourites();
        m_view.salesList.items.emplace_back(kNoFilter);
        return;
    }
    const int k = Group();
    for (const FavouriteRecord& favourite : favourites) {
        if (favourite.id == kNoFilter)
            m_view.salesList.items.emplace_back(kNoFilter);
        if (favourite.id && favourite.type && IsGroupType(k, *favourite.type))
            m_view.salesList.items.push_back(*favourite.id);
    }
}

// ---- the lists --------------------------------------------------------------------------------

void SalesFiltersPresenter::SetPotentialIndex(int index) {
    ComboList& list = m_view.potential;
    // Index -1 is accepted and clears the selection. Returning on an unchanged index is what ends
    // the mutual calls between the two catalogue lists: SetObNameIndex(2) runs ObName_Click, which
    // calls SetPotentialIndex(2), whose click handler calls SetObNameIndex(2) again, and that
    // returns here.
    if (index < -1 || index >= static_cast<int>(list.items.size()) || index == list.listIndex)
        return;
    list.listIndex = index;
    Potential_Click();
}

void SalesFiltersPresenter::SetObNameIndex(int index) {
    ComboList& list = m_view.obName;
    if (index < -1 || index >= static_cast<int>(list.items.size()) || index == list.listIndex)
        return;
    // The index must be stored before the handler runs; otherwise the call that comes back from
    // Potential_Click would still see a change and recurse without end.
    list.listIndex = index;
    ObName_Click();
}

void SalesFiltersPresenter::SetSalesListIndex(int index) {
    ComboList& list = m_view.salesList;
    if (index < -1 || index >= static_cast<int>(list.items.size()) || index == list.listIndex)
        return;
    list.listIndex = index;
    SalesList_Click();
}

void SalesFiltersPresenter::Potential_Click() {
    m_view.apply.enabled = true;
    m_view.remove.enabled = false;
    SetSalesListIndex(-1);
    SetObNameIndex(m_view.potential.listIndex);
}

// CmdRemove_Click also calls this directly, to get its effect on Apply when no index changes.
void SalesFiltersPresenter::ObName_Click() {
    m_view.apply.enabled = true;
    m_view.remove.enabled = false;
    SetSalesListIndex(-1);
    SetPotentialIndex(m_view.obName.listIndex);
}

void SalesFiltersPresenter::SalesList_Click() {
    // Without a selected favourite there is nothing to remove.
    m_view.remove.enabled = m_view.salesList.listIndex >= 0 && m_view.salesList.Text() != kNoFilter;
}

// ---- Apply, Remove, Add New, Close ------------------------------------------------------------

void SalesFiltersPresenter::CmdApply_Click() {
    const int chosen = m_view.potential.listIndex;
    if (chosen < 0)
        return; // nothing listed to apply
    const std::string filter = m_view.potential.Text();
    const auto& favourites = m_view.salesList.items;
    if (std::find(favourites.begin(), favourites.end(), filter) != favourites.end()) {
        m_host.ShowMessage(kAlreadyFavourite, kProgramTitle);
    } else {
        // The type is looked up by the position chosen in potential, so this relies on the lists
        // being parallel.
        if (static_cast<std::size_t>(chosen) >= m_tool.PotentialTypes.size())
            throw RunTimeError(kErrSubscriptOutOfRange, "Subscript out of range");
        const std::string type = m_tool.PotentialTypes[static_cast<std::size_t>(chosen)];
        // The table first: a failing write leaves the list as the table is.
        Tables().AppendFavourites({{filter, type}});
        m_view.salesList.items.push_back(filter);
        const int k = Group();
        // Group 0 has no offered list, and Offered counts from 1. Id and code are added together
        // so that the two stay the same length.
        if (!m_tool.Maintenance() && k != 0) {
            m_tool.Offered(k).ids.push_back(filter);
            m_tool.Offered(k).codes.push_back(m_view.obName.Text());
        }
    }
    // Both outcomes end here: Apply stays off until another catalogue entry is chosen.
    m_view.apply.enabled = false;
    ++m_view.potentialFocus;
    SetSalesListIndex(-1);
    // SetSalesListIndex does nothing when no favourite was selected, so Remove is switched off
    // explicitly as well.
    m_view.remove.enabled = false;
}

void SalesFiltersPresenter::CmdRemove_Click() {
    // RemoveFavouriteEntries can clear the selection without running SalesList_Click, so an
    // enabled Remove button does not prove that a favourite is selected.
    if (m_view.salesList.listIndex < 0)
        return;
    const std::string filter = m_view.salesList.Text();
    if (filter == kNoFilter)
        return;
    // The table is written first; if that raises, the list and RemovedFavourites are left as they
    // were.
    Tables().RemoveFavourite(filter);
    if (!m_tool.Maintenance())
        m_tool.RemovedFavourites.push_back(filter);
    Erase(m_view.salesList.items, static_cast<std::size_t>(m_view.salesList.listIndex));
    // The index is set directly, so SalesList_Click does not run and Remove has to be disabled by
    // hand.
    m_view.salesList.listIndex = -1;
    m_view.remove.enabled = false;
    // The removed filter is still the chosen catalogue entry, so Apply is enabled again and the
    // filter can be put back at once.
    if (filter == m_view.potential.Text())
        ObName_Click();
}

void SalesFiltersPresenter::CmdAddNew_Click() {
    // While the modal form is open it can change this form's lists through AppendCatalogueEntry
    // and RemoveFavouriteEntries, so they are read only after it returns.
    const std::string name = m_host.ShowNewFilters(*this);
    for (const std::string& removed : m_tool.RemovedFavourites) {
        auto& items = m_view.potential.items;
        const auto found = std::find(items.begin(), items.end(), removed);
        if (found == items.end())
            continue;
        // One index serves all three erasures, which keeps the lists parallel.
        const auto i = static_cast<std::size_t>(found - items.begin());
        Erase(m_view.potential.items, i);
        Erase(m_view.obName.items, i);
        Erase(m_tool.PotentialTypes, i);
        // The lists are shorter now: both select their first entry, as the form selects it.
        m_view.potential.listIndex = -1;
        // Without the reset to -1, a selection already at 0 would count as unchanged and the click
        // handlers would not run for the entry that has moved up.
        m_view.obName.listIndex = -1;
        SetPotentialIndex(m_view.potential.items.empty() ? -1 : 0);
        SetObNameIndex(m_view.obName.items.empty() ? -1 : 0);
    }
    if (name.empty())
        return;
    const auto& favourites = m_view.salesList.items;
    if (std::find(favourites.begin(), favourites.end(), name) != favourites.end())
        return;
    SetPotentialIndex(SelectComboTextIndex(m_view.potential.items, name));
}

void SalesFiltersPresenter::CmdClose_Click() {
    // The position is saved while the form is still loaded; Unload comes last and nothing touches
    // the form after it.
    SaveFormPosition(m_host.Placement());
    m_host.Unload();
}

// ---- for the new-filter form ------------------------------------------------------------------

void SalesFiltersPresenter::AppendCatalogueEntry(const std::string& id, const std::string& summary,
                                                 const std::string& type) {
    // Neither the group nor duplicates are checked here, so the caller must pass an entry that
    // belongs in the list. Adding at the end leaves the current selection valid.
    m_view.potential.items.push_back(id);
    m_view.obName.items.push_back(summary);
    m_tool.PotentialTypes.push_back(type);
}

void SalesFiltersPresenter::RemoveFavouriteEntries(const std::string& id) {
    auto& items = m_view.salesList.items;
    // The loop runs from the end so that erasing does not shift entries still to be visited. With
    // three entries it visits 2 and 1; with none or one it does not run.
    for (std::size_t i = items.size(); i-- > 1;) {
        if (items[i] != id)
            continue;
        // The selection follows its entry: if index 3 is selected and entry 1 goes, it becomes 2.
        if (m_view.salesList.listIndex == static_cast<int>(i))
            m_view.salesList.listIndex = -1;
        else if (m_view.salesList.listIndex > static_cast<int>(i))
            --m_view.salesList.listIndex;
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

} // namespace filterdb
