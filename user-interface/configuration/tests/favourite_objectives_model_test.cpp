// The favourite objectives form's rules on a pretend revolver: the lists, Apply, and a Remove
// that empties the favourite's positions first and stops at the first step that fails.
#include <user-interface/configuration/favourite_objectives_model.h>
#include <user-interface/configuration/tests/objective_system_fixture.h>

#include <gtest/gtest.h>

namespace kyr710 {
namespace {

using test_support::ObjectiveSystemFixture;

// Each test starts from a loaded model with five listed catalogue entries and both buttons off.
// Tests change the fixture's lists directly, then check what the model shows or which calls were
// logged.
class FavouriteObjectivesModelTest : public ObjectiveSystemFixture {
protected:
    FavouriteObjectivesModelTest() {
        // Out of order, in mixed case: the ID list sorts them.
        catalogue.push_back({"obj-a05", "Dry 5x", 5, 0.15, 1, 3});
        // Load comes after the push, since the model reads the catalogue here and later changes
        // stay unseen until an event reports them.
        model.Load();
    }
    // For an ID that is not listed this returns the list's size, not -1, so pass it listed IDs if
    // the result goes to PickCatalogue.
    int IndexOfId(const std::string& id) const {
        const auto& ids = model.Shown().potentials;
        return static_cast<int>(std::find(ids.begin(), ids.end(), id) - ids.begin());
    }
    FavouriteObjectivesModel model{state, names, tools};
};

TEST_F(FavouriteObjectivesModelTest, ListsLeaveOutTheEmptyPositionAndKeepNamesBesideTheirIds) {
    const auto& shown = model.Shown();
    EXPECT_EQ(shown.favourites, (std::vector<std::string>{"Dry 10x", "Dry 20x", "Oil 63x"}));
    // The sort ignores case: by character code obj-a05 would come last, since lower case letters
    // follow upper case ones.
    EXPECT_EQ(shown.potentials,
              (std::vector<std::string>{"obj-a05", "OBJ-A10", "OBJ-B20", "OBJ-C63", "OBJ-D40"}));
    // Names follow the order of the IDs, not their own, so one index serves both lists; sorted by
    // name, Dry 10x would come before Dry 5x.
    EXPECT_EQ(shown.names,
              (std::vector<std::string>{"Dry 5x", "Dry 10x", "Dry 20x", "Oil 63x", "Water 40x"}));
    EXPECT_TRUE(shown.catalogueEnabled);
    EXPECT_FALSE(shown.applyEnabled);
    EXPECT_FALSE(shown.removeEnabled);

    model.PickFavourite(1);
    EXPECT_TRUE(shown.removeEnabled);
    // A pick in the catalogue clears the one among the favourites, so Apply and Remove are not
    // armed together.
    model.PickCatalogue(2);
    EXPECT_EQ(shown.catalogueIndex, 2);
    EXPECT_EQ(shown.favouriteIndex, -1);
    EXPECT_TRUE(shown.applyEnabled);
    EXPECT_FALSE(shown.removeEnabled);
}

TEST_F(FavouriteObjectivesModelTest, ApplyAddsANewFavouriteOnlyAndRebootsTheRevolver) {
    model.PickCatalogue(IndexOfId("OBJ-A10")); // a favourite already
    model.Apply();
    EXPECT_TRUE(CallsOf("bReboot").empty());
    EXPECT_TRUE(model.Shown().applyEnabled);
    // Still four: the three shown favourites and the one for the empty position, which the list
    // leaves out.
    EXPECT_EQ(favourites.size(), 4u);

    model.PickCatalogue(IndexOfId("OBJ-D40"));
    model.Apply();
    EXPECT_EQ(favourites.back().id, "OBJ-D40");
    EXPECT_EQ(CallsOf("bReboot"), std::vector<std::string>{"OBJREV:bReboot"});
    model.Update(true, "OBJREV", 2);
    EXPECT_EQ(model.Shown().favourites.back(), "Water 40x");
}

TEST_F(FavouriteObjectivesModelTest, RemoveEmptiesEveryPositionOfTheFavouriteBeforeDeletingIt) {
    // Positions count from 1 and the ID 0 marks an empty one, so OBJ-C63 sits at 2 and 5.
    SetMounted({"OBJ-A10", "OBJ-C63", "OBJ-B20", "0", "OBJ-C63"});
    model.PickFavourite(2); // "Oil 63x"
    model.Remove();
    EXPECT_EQ(Sequence({"bSetOnPosition", "bDelSoldObjectiveByPotentialID", "bReboot"}),
              (std::vector<std::string>{"bSetOnPosition", "bSetOnPosition",
                                        "bDelSoldObjectiveByPotentialID", "bReboot"}));
    // Emptying means mounting the empty-position favourite there; position 4 is empty already and
    // gets no call.
    EXPECT_EQ(
        CallsOf("bSetOnPosition"),
        (std::vector<std::string>{"favourite 0:bSetOnPosition 2", "favourite 0:bSetOnPosition 5"}));
    EXPECT_EQ(mounted, (std::vector<std::string>{"OBJ-A10", "0", "OBJ-B20", "0", "0"}));
    EXPECT_EQ(favourites.size(), 3u);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_FALSE(model.Shown().removeEnabled);

    // Not mounted anywhere: only deleted.
    log->clear();
    SetMounted({"0", "0", "OBJ-B20", "0", "0"});
    model.PickFavourite(0); // "Dry 10x"
    model.Remove();
    EXPECT_TRUE(CallsOf("bSetOnPosition").empty());
    EXPECT_EQ(CallsOf("bDelSoldObjectiveByPotentialID"),
              std::vector<std::string>{"OBJREV:bDelSoldObjectiveByPotentialID OBJ-A10"});
}

TEST_F(FavouriteObjectivesModelTest, RemoveStopsAtTheFirstFailedStepAndSaysWhich) {
    SetMounted({"OBJ-A10", "OBJ-C63", "OBJ-B20", "0", "OBJ-C63"});
    // Position 2 comes before 5, so the revolver has already changed when the step fails; the
    // reboot is made even though nothing is deleted.
    failingMounts = {5};
    model.PickFavourite(2);
    model.Remove();
    EXPECT_EQ(ui.shown, (std::vector<std::string>{"error: Favourite not removed: position 5 could "
                                                  "not be emptied|The revolver was read again."}));
    EXPECT_TRUE(CallsOf("bDelSoldObjectiveByPotentialID").empty());
    EXPECT_EQ(CallsOf("bReboot"), std::vector<std::string>{"OBJREV:bReboot"});
    EXPECT_EQ(favourites.size(), 4u);

    // With mounting working again, Remove gets past the positions and fails at the deletion, so
    // the message names that step instead.
    failingMounts.clear();
    deleteFavouriteFails = true;
    ui.shown.clear();
    model.PickFavourite(2);
    model.Remove();
    EXPECT_EQ(ui.shown,
              (std::vector<std::string>{"error: Favourite not removed: the favourite could not be "
                                        "deleted|The revolver was read again."}));
}

TEST_F(FavouriteObjectivesModelTest, EventsRefreshOnlyTheirListWhileVisible) {
    favourites.push_back({"OBJ-D40"});
    catalogue.push_back({"OBJ-E99", "New 99x"});
    // Three events that must change nothing: the first two carry a code their source does not
    // refresh on, the third has the right code while the form is hidden.
    model.Update(true, "OBJREV", 1);
    model.Update(true, "POTENTIALOBJ", 2);
    model.Update(false, "OBJREV", 2);
    EXPECT_EQ(model.Shown().favourites.size(), 3u);
    EXPECT_EQ(model.Shown().potentials.size(), 5u);
    model.Update(true, "POTENTIALOBJ", 0);
    EXPECT_EQ(model.Shown().potentials.size(), 6u);
    EXPECT_EQ(model.Shown().favourites.size(), 3u);
    model.Update(true, "OBJREV", 2);
    EXPECT_EQ(model.Shown().favourites.size(), 4u);
}

} // namespace
} // namespace kyr710
