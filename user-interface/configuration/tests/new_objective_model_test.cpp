// The new objective form's rules on a pretend catalogue: what Apply refuses and stores, how
// leaving a number field bounds it, that a failed put leaves no half entry, and what Remove
// takes along.
#include <user-interface/configuration/new_objective_model.h>
#include <user-interface/configuration/tests/objective_system_fixture.h>

#include <gtest/gtest.h>

namespace kyr710 {
namespace {

using test_support::ObjectiveSystemFixture;
using N = ObjectiveNumber;

// Each test starts with one user entry, USER-1, beside the fixture's own catalogue. Checking
// boxes, logged calls and the entries themselves tells a clean refusal from a partial write.
class NewObjectiveModelTest : public ObjectiveSystemFixture {
protected:
    NewObjectiveModelTest() {
        // After the producer come UV fitness 1, scan fitness 0 and the customer flag; that flag is
        // what brings an entry into the form's list.
        catalogue.push_back({"USER-1", "Mine 5x", 5, 0.15, 1, 3, "Elsewhere Optics", 1, 0, true});
        model.Load();
    }
    // Fills the fields as a person types them, then clicks Apply.
    void Type(const std::string& id, const std::string& name,
              std::array<std::string, 4> numbers = {"25", "0.8", "1.33", "0.5"}) {
        // Only the fields are filled here; the tests call Apply themselves. LeaveNumber is not
        // called, so a value such as 300 or an unreadable text reaches Apply as typed.
        model.ClickField();
        model.EditId(id);
        model.EditName(name);
        // The array follows the enumerators of ObjectiveNumber: magnification, aperture,
        // refraction, working distance. The cast turns the index into the field, so reordering the
        // enumerators would put numbers into the wrong fields.
        for (std::size_t f = 0; f < numbers.size(); ++f)
            model.EditNumber(static_cast<N>(f), numbers[f]);
    }
    // Pairs such as USER-1=Mine 5x show an entry added, lost or renamed, but not a changed number;
    // for numbers a test has to look at the entry.
    std::vector<std::string> Ids() const {
        std::vector<std::string> ids;
        for (const Entry& entry : catalogue)
            ids.push_back(entry.id + "=" + entry.summary);
        return ids;
    }
    NewObjectiveModel model{state, names, tools};
};

TEST_F(NewObjectiveModelTest, OnlyUserEntriesAreListedAndShownWithTheirProducer) {
    const auto& shown = model.Shown();
    ASSERT_EQ(shown.list.size(), 1u);
    EXPECT_EQ(shown.list[0].name, "Mine 5x");
    EXPECT_EQ(shown.list[0].id, "USER-1");
    // After load: the defaults, Apply armed, the maker's producer locked.
    EXPECT_EQ(shown.id, "");
    EXPECT_EQ(shown.name, "new objective");
    EXPECT_EQ(shown.numbers, (std::array<std::string, 4>{"1", "1", "1", "0.001"}));
    EXPECT_TRUE(shown.applyEnabled);
    EXPECT_FALSE(shown.removeEnabled);
    EXPECT_FALSE(shown.producerEnabled);

    // Picking an entry turns the buttons round: Remove goes on and Apply off. The producer field
    // opens together with the non-maker mark.
    model.PickListItem(0);
    EXPECT_EQ(shown.id, "USER-1");
    EXPECT_EQ(shown.numbers[1], "0.15");
    EXPECT_EQ(shown.producer, "Elsewhere Optics");
    EXPECT_TRUE(shown.nonMaker);
    EXPECT_TRUE(shown.producerEnabled);
    EXPECT_EQ(shown.uvFitness, 1);
    EXPECT_EQ(shown.scanFitness, 0);
    EXPECT_TRUE(shown.removeEnabled);
    EXPECT_FALSE(shown.applyEnabled);

    // A maker's entry is not in the list but can still be shown by its ID, and showing it locks
    // the producer again.
    EXPECT_TRUE(model.ShowObjective("OBJ-A10"));
    EXPECT_FALSE(shown.nonMaker);
    EXPECT_FALSE(shown.producerEnabled);
}

TEST_F(NewObjectiveModelTest, LeavingANumberFieldBoundsItsLowEnd) {
    struct Case {
        N field;
        std::string typed;
        std::string shown;
    };
    // Values below the minimum are raised to it, and an empty field counts as below. Text is read
    // up to the first character that does not fit a number, so 12x/0.3 becomes 12. The upper end
    // is left alone here: 300 stays, and Apply refuses it because the limit is 250.
    for (const Case& c : std::vector<Case>{{N::Magnification, "0.2", "0.5"},
                                           {N::Aperture, "0", "0.1"},
                                           {N::Refraction, "0.9", "1"},
                                           {N::WorkingDistance, "", "0.001"},
                                           {N::Aperture, "1.4", "1.4"},
                                           {N::Magnification, "12x/0.3", "12"},
                                           {N::Magnification, "300", "300"}}) {
        model.EditNumber(c.field, c.typed);
        model.LeaveNumber(c.field);
        EXPECT_EQ(model.Shown().numbers[static_cast<std::size_t>(c.field)], c.shown) << c.typed;
    }
}

TEST_F(NewObjectiveModelTest, ApplyRefusesWithoutWritingAnything) {
    struct Case {
        std::string id;
        std::string name;
        std::array<std::string, 4> numbers;
        std::string box;
    };
    const std::array<std::string, 4> good{"25", "0.8", "1.33", "0.5"};
    // A name held by another entry and an ID of the maker's are refused outright, while a user
    // entry's ID leads to a question. The number cases include plain text, nan, for which every
    // less-than or greater-than comparison is false, and 1e400, which is too large for a double;
    // all get the range message.
    const std::vector<Case> cases{
        {"", "Fresh", good, "info: ID potential is invalid|Change ID!"},
        {"USER-2", "Dry 10x", good, "info: Objective name always exist|Change name!"},
        {"OBJ-A10", "Fresh", good, "info: ID potential always exist|Change ID!"},
        {"USER-1", "Fresh", good, "ask: ID potential always exist|Overwrite ID?"},
        {"USER-2",
         "Fresh",
         {"300", "0.8", "1.33", "0.5"},
         "info: Magnification must lie between 0.5 and 250|Change the value!"},
        {"USER-2",
         "Fresh",
         {"25", "two", "1.33", "0.5"},
         "info: Aperture must lie between 0.1 and 1.7|Change the value!"},
        {"USER-2",
         "Fresh",
         {"25", "0.8", "nan", "0.5"},
         "info: Imersion Medium Refractive Index must lie between 1 and 2|Change the value!"},
        {"USER-2",
         "Fresh",
         {"25", "0.8", "1.33", "1e400"},
         "info: Working Distance must lie between 0.001 and 100|Change the value!"},
    };
    const std::vector<std::string> before = Ids();
    ui.answer = false; // "NO" to the overwrite question
    for (const Case& c : cases) {
        ui.shown.clear();
        log->clear();
        Type(c.id, c.name, c.numbers);
        model.Apply();
        EXPECT_EQ(ui.shown, std::vector<std::string>{c.box}) << c.id << " " << c.name;
        EXPECT_FALSE(model.Shown().applyEnabled);
        EXPECT_EQ(Ids(), before);
        // Storing takes an add call and property puts on the entry; the absence of both shows that
        // the checks run before the first write.
        EXPECT_TRUE(CallsOf("bAddObjective").empty());
        EXPECT_TRUE(std::none_of(log->begin(), log->end(), [](const test_support::FakeCall& call) {
            return call.kind == platform::InvokeKind::PropertyPut;
        })) << c.id;
    }
    // The same name under its own ID is no clash: the overwrite question comes.
    ui.shown.clear();
    Type("USER-1", "Mine 5x");
    model.Apply();
    EXPECT_EQ(ui.shown, std::vector<std::string>{"ask: ID potential always exist|Overwrite ID?"});
}

TEST_F(NewObjectiveModelTest, ApplyStoresANewEntryAndOverwritesAUserEntryOnYes) {
    Type("USER-2", "Water 25x");
    model.ChooseScanFitness(0);
    model.ChooseUvFitness(2);
    model.Apply();
    EXPECT_TRUE(ui.shown.empty());
    const Entry* added = EntryOf("USER-2");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->summary, "Water 25x");
    EXPECT_DOUBLE_EQ(added->magnification, 25);
    EXPECT_DOUBLE_EQ(added->aperture, 0.8);
    EXPECT_DOUBLE_EQ(added->refraction, 1.33);
    EXPECT_DOUBLE_EQ(added->distance, 0.5);
    // No producer was typed, so the maker's name is stored, yet the customer flag still marks the
    // entry as the user's.
    EXPECT_EQ(added->producer, "Vebo Halmo Moru GmbH");
    EXPECT_EQ(added->uv, 2);
    EXPECT_EQ(added->scan, 0);
    EXPECT_TRUE(added->customer);
    EXPECT_EQ(CallsOf("bReboot"), std::vector<std::string>{"pPotentialObjectives:bReboot"});
    EXPECT_FALSE(model.Shown().applyEnabled);

    ui.answer = true;
    Type("USER-1", "Mine 5x", {"6", "0.2", "1", "4"});
    model.Apply();
    EXPECT_DOUBLE_EQ(EntryOf("USER-1")->magnification, 6);
    // USER-2 raised the count to seven and overwriting USER-1 leaves it there, so that entry was
    // changed in place.
    EXPECT_EQ(catalogue.size(), 7u);
}

TEST_F(NewObjectiveModelTest, AFailedPutLeavesNoHalfEntry) {
    // An entry the catalogue could not add is reported.
    addEntryFails = true;
    Type("USER-2", "Water 25x");
    model.Apply();
    EXPECT_EQ(ui.shown,
              std::vector<std::string>{"error: Objective not stored: ID|Nothing was changed."});
    addEntryFails = false;
    ui.shown.clear();

    // A new entry goes again.
    failingPuts = {"dAperture"};
    const std::vector<std::string> before = Ids();
    Type("USER-2", "Water 25x");
    model.Apply();
    EXPECT_EQ(ui.shown, std::vector<std::string>{
                            "error: Objective not stored: Aperture|Nothing was changed."});
    EXPECT_EQ(Ids(), before);
    // The log still holds the first Apply, so a single deletion also shows that the failed add did
    // not lead to one; there was no entry to take back.
    EXPECT_EQ(CallsOf("bDeleteObjective"),
              std::vector<std::string>{"pPotentialObjectives:bDeleteObjective USER-2"});

    // An edited one gets the values read before the edit back.
    failingPuts = {"strProducer"};
    ui.shown.clear();
    ui.answer = true;
    Type("USER-1", "Renamed", {"6", "0.2", "1", "4"});
    model.Apply();
    EXPECT_EQ(ui.shown, (std::vector<std::string>{
                            "ask: ID potential always exist|Overwrite ID?",
                            "error: Objective not stored: Producer|Nothing was changed."}));
    const Entry* kept = EntryOf("USER-1");
    ASSERT_NE(kept, nullptr);
    // The typed values were Renamed, 6, 0.2 and 4; finding the old ones shows that nothing put
    // before the failure remains.
    EXPECT_EQ(kept->summary, "Mine 5x");
    EXPECT_DOUBLE_EQ(kept->magnification, 5);
    EXPECT_DOUBLE_EQ(kept->aperture, 0.15);
    EXPECT_DOUBLE_EQ(kept->distance, 3);
}

TEST_F(NewObjectiveModelTest, RemoveEmptiesItsPositionsAndDeletesFavouriteAndEntry) {
    favourites.push_back({"USER-1", 2});
    SetMounted({"OBJ-A10", "OBJ-B20", "USER-1", "0", "0"});
    model.PickListItem(0);
    model.Remove();
    EXPECT_EQ(CallsOf("bSetOnPosition"), std::vector<std::string>{"favourite 0:bSetOnPosition 3"});
    EXPECT_EQ(mounted[2], "0");
    EXPECT_EQ(EntryOf("USER-1"), nullptr);
    EXPECT_TRUE(std::none_of(favourites.begin(), favourites.end(),
                             [](const Favourite& f) { return f.id == "USER-1"; }));
    // The order runs from what uses an entry to the entry itself: position, favourite, catalogue.
    // Each step clears what refers to the next one, and the reboots come last.
    EXPECT_EQ(Sequence({"bSetOnPosition", "bDelSoldObjectiveByPotentialID", "bDeleteObjective",
                        "bReboot"}),
              (std::vector<std::string>{"bSetOnPosition", "bDelSoldObjectiveByPotentialID",
                                        "bDeleteObjective", "bReboot", "bReboot"}));
    EXPECT_FALSE(model.Shown().removeEnabled);

    // Without the empty-position favourite nothing is removed; the catalogue is still rebooted.
    catalogue.push_back({"USER-3", "Third", 5, 0.15, 1, 3, "x", 0, 0, true});
    // The first favourite is the empty-position one, which Remove mounts to empty a position.
    // USER-3 is not mounted anywhere, and Remove still declines without it.
    favourites.erase(favourites.begin());
    // USER-3 was pushed behind the model's back, so the list is filled again; with USER-1 gone it
    // then stands at index 0.
    model.FillObjectiveList();
    model.PickListItem(0);
    log->clear();
    model.Remove();
    EXPECT_NE(EntryOf("USER-3"), nullptr);
    EXPECT_EQ(CallsOf("bReboot"), std::vector<std::string>{"pPotentialObjectives:bReboot"});
}

TEST_F(NewObjectiveModelTest, TheListFollowsOnlyTheCatalogueRereadWhileVisible) {
    catalogue.push_back({"USER-3", "Third", 5, 0.15, 1, 3, "x", 0, 0, true});
    // Code 0 reports the reread; another code, or code 0 while the form is hidden, leaves the list
    // at one entry.
    model.Update(true, "POTENTIALOBJ", 1);
    model.Update(false, "POTENTIALOBJ", 0);
    EXPECT_EQ(model.Shown().list.size(), 1u);
    model.Update(true, "POTENTIALOBJ", 0);
    EXPECT_EQ(model.Shown().list.size(), 2u);
}

} // namespace
} // namespace kyr710
