// The favourite objectives: lists, Apply and a checked Remove.
#include <user-interface/configuration/favourite_objectives_model.h>

#include <hardware-control/interface/objective_revolver_interface.h>
#include <hardware-control/interface/potential_objective_interface.h>

#include <platform/base/strings.h>

#include <algorithm>

namespace kyr710 {
namespace {

using mavik::IObjective;
using mavik::IObjRev;
using mavik::IPotentialObjOle;
using mavik::ISalesObjectivOle;
using CatalogueCommon = mavik::FamilyCommonRows<mavik::kPotentialObjIds>;
using RevolverCommon = mavik::FamilyCommonRows<mavik::kObjRevIds>;

} // namespace

// `state` and `names` go to m_hardware, through which the methods here reach the revolver and the
// catalogue. `tools` is kept by reference, so it must outlive the model.
FavouriteObjectivesModel::FavouriteObjectivesModel(const ShellState& state, MemberNames& names,
                                                   Tools& tools)
    : m_hardware(state, names), m_tools(tools) {}

// Favourites are read before the catalogue inside one try, so a failing call in the first fill
// also skips the second, and the catalogue lists then keep what they held.
void FavouriteObjectivesModel::Load() {
    m_display.favouriteIndex = -1;
    try {
        FillFavouriteList();
        FillCatalogue();
    } catch (const platform::DispatchException&) {
        // The lists stay as far as they got.
    }
    // Both flags are cleared after the fills because FillCatalogue ends in PickCatalogue(0), which
    // arms Apply. Cleared earlier, Apply would come up armed whenever the catalogue has an entry.
    m_display.removeEnabled = false;
    m_display.applyEnabled = false;
}

void FavouriteObjectivesModel::Update(bool visible, const std::string& objectName,
                                      std::int32_t subCode) {
    if (!visible)
        return;
    try {
        if (objectName == "OBJREV" && subCode == 2)
            FillFavouriteList();
        else if (objectName == "POTENTIALOBJ" && subCode == 0)
            FillCatalogue();
    } catch (const platform::DispatchException&) {
        m_tools.TraceText("FavouriteObjectives Update Error");
    }
}

// Rebuilds the list from the revolver and drops the selection, since an old index could point at
// another favourite afterwards. Without a revolver the list stays empty and catalogueEnabled keeps
// its value.
void FavouriteObjectivesModel::FillFavouriteList() {
    Display& d = m_display;
    const Object revolver = m_hardware.Revolver();
    d.favourites.clear();
    d.favouriteIndex = -1;
    if (!revolver)
        return;
    const ClassCalls& revolvers = m_hardware.revolvers;
    const std::int32_t count = revolvers.Call<IObjRev::lGetSoldObjectivesCount>(revolver);
    for (std::int32_t j = 0; j < count; ++j) {
        const Object favourite = revolvers.Call<IObjRev::pSoldObjectiveByIndex>(revolver, j);
        // The ID decides whether a favourite is listed, but only its name is stored.
        // RemoveFavourite therefore has to find the favourite by name again and read its ID from
        // there.
        if (favourite && m_hardware.favourites.Call<ISalesObjectivOle::strIDPotential>(favourite) !=
                             kEmptyPositionId)
            d.favourites.push_back(
                m_hardware.favourites.Call<ISalesObjectivOle::strName>(favourite));
    }
    d.catalogueEnabled = true;
}

// Works in two passes: the first collects and sorts the IDs, the second looks up one name per
// sorted ID. Reading the names in the first pass would leave them in catalogue order, out of step
// with the IDs.
void FavouriteObjectivesModel::FillCatalogue() {
    Display& d = m_display;
    d.potentials.clear();
    d.names.clear();
    d.catalogueIndex = -1;
    const Object catalogue = m_hardware.Catalogue();
    if (!catalogue)
        return;
    const ClassCalls& calls = m_hardware.catalogue;
    const std::int32_t count = calls.Call<CatalogueCommon::lCount>(catalogue);
    for (std::int32_t i = 0; i < count; ++i) {
        const Object entry = calls.Call<CatalogueCommon::pItem>(catalogue, platform::Variant(i));
        if (!entry)
            continue;
        std::string id = calls.Call<CatalogueCommon::strName>(entry);
        if (id == kEmptyPositionId)
            continue;
        // A sorted list: each ID goes before the first that sorts after it.
        const auto at =
            std::upper_bound(d.potentials.begin(), d.potentials.end(), id, platform::NoCaseLess{});
        // upper_bound puts an ID behind those that compare equal without regard to case, so such
        // IDs keep their catalogue order. With "a2" and "B1" listed, "A3" goes between them.
        d.potentials.insert(at, std::move(id));
    }
    for (const std::string& id : d.potentials) {
        const Object entry = calls.Call<IPotentialObjOle::pObjectiveByPotentialID>(catalogue, id);
        // An entry that is not found still gets an empty name. Skipping it would shift each later
        // name up by one against its ID.
        d.names.push_back(entry ? calls.Call<IPotentialObjOle::strSummary>(entry) : std::string());
    }
    // Selecting the first entry also clears the favourite selection, arms Apply and disarms
    // Remove, so a refill caused by Update has these effects too.
    if (!d.names.empty())
        PickCatalogue(0);
}

// ---- a person's actions ----

void FavouriteObjectivesModel::PickFavourite(int index) {
    Display& d = m_display;
    // An index outside the list becomes -1, the value for no selection, which Remove checks before
    // it uses the index.
    d.favouriteIndex =
        index >= 0 && static_cast<std::size_t>(index) < d.favourites.size() ? index : -1;
    d.removeEnabled = true;
    d.applyEnabled = false;
}

// Catalogue and favourite selection exclude each other: choosing here drops the favourite and
// swaps which button is armed. PickFavourite leaves catalogueIndex alone, so the catalogue entry
// stays chosen meanwhile.
void FavouriteObjectivesModel::PickCatalogue(int index) {
    Display& d = m_display;
    d.favouriteIndex = -1;
    d.catalogueIndex =
        index >= 0 && static_cast<std::size_t>(index) < d.potentials.size() ? index : -1;
    d.applyEnabled = true;
    d.removeEnabled = false;
}

// Changes the buttons as PickCatalogue does but keeps catalogueIndex, so Apply works on the entry
// chosen before.
void FavouriteObjectivesModel::FocusCatalogue() {
    m_display.favouriteIndex = -1;
    m_display.applyEnabled = true;
    m_display.removeEnabled = false;
}

void FavouriteObjectivesModel::Apply() {
    Display& d = m_display;
    if (d.catalogueIndex < 0)
        return;
    try {
        const Object revolver = m_hardware.Revolver();
        if (!revolver)
            return;
        const std::string& id = d.potentials[static_cast<std::size_t>(d.catalogueIndex)];
        // A result of 0 leaves without a reboot or a message, and Apply stays armed. The
        // favourites list is not touched here; it is refilled when Update gets the "OBJREV" event.
        if (m_hardware.revolvers.Call<IObjRev::bAddSoldObjectiveByPotentialID>(revolver, id) == 0)
            return; // a favourite already, or not written
        (void)m_hardware.revolvers.Call<RevolverCommon::bReboot>(revolver);
        d.applyEnabled = false;
        // The focus goes to the ID list, whose focus rule arms Apply again.
        FocusCatalogue();
    } catch (const platform::DispatchException&) {
        m_tools.BeepIfEnabled();
    }
}

std::string FavouriteObjectivesModel::RemoveFavourite(const Object& revolver,
                                                      const std::string& name) {
    // Fetched before anything is changed, because emptying a position means setting this favourite
    // on it. The empty text returned without it reads as no failure to Remove, so no message
    // appears.
    const Object empty = m_hardware.EmptyPositionFavourite(revolver);
    if (!empty)
        return {}; // nothing can be removed without the empty position
    const ClassCalls& revolvers = m_hardware.revolvers;
    const std::int32_t positions = revolvers.Call<IObjRev::lPositionCount>(revolver);
    // Positions count from 1, while the favourites further down are indexed from 0.
    for (std::int32_t p = 1; p <= positions; ++p) {
        const Object mounted = m_hardware.Mounted(revolver, p);
        // The tests run left to right, so bSetOnPosition is called only for a position that
        // carries the name. If positions 2 and 5 match and 5 answers 0, position 2 has been
        // emptied already and the favourite is not deleted.
        if (mounted && m_hardware.objectives.Call<IObjective::strName>(mounted) == name &&
            m_hardware.favourites.Call<ISalesObjectivOle::bSetOnPosition>(empty, p) == 0)
            return "position " + std::to_string(p) + " could not be emptied";
    }
    const std::int32_t count = revolvers.Call<IObjRev::lGetSoldObjectivesCount>(revolver);
    for (std::int32_t j = 0; j < count; ++j) {
        const Object favourite = revolvers.Call<IObjRev::pSoldObjectiveByIndex>(revolver, j);
        if (!favourite || m_hardware.favourites.Call<ISalesObjectivOle::strName>(favourite) != name)
            continue;
        // Deletion goes by ID, and the caller has only the name, so the ID is read from the
        // matching favourite first.
        const std::string id =
            m_hardware.favourites.Call<ISalesObjectivOle::strIDPotential>(favourite);
        if (revolvers.Call<IObjRev::bDelSoldObjectiveByPotentialID>(revolver, id) == 0)
            return "the favourite could not be deleted";
        // Only the first favourite of that name is deleted. Leaving at once also means that
        // `count` and `j`, taken before the deletion, are not used on the changed list.
        break;
    }
    return {};
}

void FavouriteObjectivesModel::Remove() {
    Display& d = m_display;
    std::string failed;
    // Declared outside the try so that the reboot below can still use it when RemoveFavourite has
    // thrown.
    Object revolver;
    try {
        revolver = m_hardware.Revolver();
        if (revolver && d.favouriteIndex >= 0 &&
            static_cast<std::size_t>(d.favouriteIndex) < d.favourites.size())
            failed =
                RemoveFavourite(revolver, d.favourites[static_cast<std::size_t>(d.favouriteIndex)]);
    } catch (const platform::DispatchException& error) {
        failed = error.description();
    }
    // The reboot has its own try and runs after success and failure alike, since some positions
    // may already have been emptied. It also runs when no favourite was selected.
    try {
        if (revolver)
            (void)m_hardware.revolvers.Call<RevolverCommon::bReboot>(revolver);
    } catch (const platform::DispatchException&) {
        m_tools.BeepIfEnabled();
    }
    d.removeEnabled = false;
    d.favouriteIndex = -1;
    if (!failed.empty())
        m_tools.ShowErrorMessage("Favourite not removed: " + failed,
                                 "The revolver was read again.");
}

} // namespace kyr710
