// FavouriteObjectives ("Favourite Objectives") without its window: the favourites of the first
// objective revolver (the objectives the user keeps at hand for its positions), the catalogue's
// IDs in sorted order beside their names (entry k of one list belongs to entry k of the other),
// adding a catalogue objective as a favourite, and removing a favourite after emptying every
// position it is mounted on. The favourite and the catalogue entry with the ID "0" (the empty
// position) are never listed.
//
// Remove checks each step: when a position cannot be emptied or the favourite cannot be deleted
// it stops there, reboots the revolver and says which step failed. User-interface thread only.
#pragma once

#include <user-interface/configuration/objective_hardware.h>
#include <user-interface/shell/tools.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kyr710 {

class FavouriteObjectivesModel {
public:
    struct Display {
        std::vector<std::string> favourites; // FavouriteList
        int favouriteIndex = -1;
        std::vector<std::string> potentials; // Potential, sorted
        std::vector<std::string> names;      // ObName, aligned with the IDs
        int catalogueIndex = -1;             // the same entry in both lists
        bool catalogueEnabled = false;
        bool applyEnabled = false;
        bool removeEnabled = false;
    };

    FavouriteObjectivesModel(const ShellState& state, MemberNames& names, Tools& tools);

    // RefreshAll: both lists, both buttons disarmed.
    void Load();
    // "OBJREV" sub-code 2 refills the favourites, "POTENTIALOBJ" sub-code 0 the catalogue; only
    // while `visible`.
    void Update(bool visible, const std::string& objectName, std::int32_t subCode);

    // ---- what a person does ----
    void PickFavourite(int index);
    // A name or an ID chosen: the same entry in the other list.
    void PickCatalogue(int index);
    // The focus went into a catalogue list.
    void FocusCatalogue();
    void Apply();
    void Remove();

    void FillFavouriteList();
    void FillCatalogue();

    const Display& Shown() const { return m_display; }

private:
    // Empties the positions of the favourite `name` and deletes it; the failed step, or empty.
    std::string RemoveFavourite(const Object& revolver, const std::string& name);

    ObjectiveHardware m_hardware;
    Tools& m_tools;
    Display m_display;
};

} // namespace kyr710
