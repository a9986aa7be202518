// NewObjective ("New Objective") without its window: the user-defined entries of the objective
// catalogue, listed by name and ID, shown in the description fields, stored by Apply and removed
// again (with their favourites and the positions they are mounted on). The maker's entries are
// never listed and their IDs cannot be reused.
//
// Apply refuses an empty ID, a name another ID has, a maker's ID and a number field outside its
// range; it adds a new entry, or overwrites a user-defined one after asking, by one property put
// per field. When a put fails, a new entry is deleted again and an edited one gets back the values
// it had, so that no half entry stays; the user is told which field was not stored.
// User-interface thread only.
#pragma once

#include <user-interface/configuration/objective_hardware.h>
#include <user-interface/shell/tools.h>

#include <platform/automation/variant.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kyr710 {

// The four number fields of a catalogue entry.
enum class ObjectiveNumber : std::uint8_t { Magnification, Aperture, Refraction, WorkingDistance };

struct ObjectiveNumberField {
    const char* caption; // the field's label, also the name in messages
    double lowest;       // what leaving the field bounds the value to
    double highestTyped; // Apply refuses a value above
    const char* defaultText;
};

inline constexpr std::array<ObjectiveNumberField, 4> kObjectiveNumberFields{{
    {"Magnification", 0.5, 250, "1"},
    {"Aperture", 0.1, 1.7, "1"},
    {"Imersion Medium Refractive Index", 1, 2, "1"},
    {"Working Distance", 0.001, 100, "0.001"},
}};

// The text a number field shows once the focus left it: its leading number ("." as the decimal
// point, none reads as 0), at least the field's lowest, as plain decimal text.
std::string BoundedFieldText(ObjectiveNumber field, const std::string& typed);
// The number Apply stores from the field's text: typed in full, finite and within the field's
// range; nothing when Apply refuses it.
std::optional<double> AcceptedNumber(ObjectiveNumber field, const std::string& typed);

class NewObjectiveModel {
public:
    static constexpr const char* kMakersProducer = "Vebo Halmo Moru GmbH";
    static constexpr const char* kDefaultName = "new objective";
    static constexpr std::array<const char*, 3> kUvFitness{"no", "full", "364 nm"};
    static constexpr std::array<const char*, 2> kScanFitness{"no", "yes"};

    struct ListItem {
        std::string name; // strSummary
        std::string id;   // strName, the ID potential
    };

    struct Display {
        std::string id;
        std::string name;
        std::array<std::string, 4> numbers;
        std::string producer = kMakersProducer;
        bool nonMaker = false;
        bool producerEnabled = false;
        int uvFitness = 0;
        int scanFitness = 1;
        std::vector<ListItem> list;
        int listIndex = -1;
        bool applyEnabled = false;
        bool removeEnabled = false;
    };

    NewObjectiveModel(const ShellState& state, MemberNames& names, Tools& tools);

    // InitForm: the list, the defaults, Apply armed.
    void Load();
    // A property event; "POTENTIALOBJ" with sub-code 0 refills the list while `visible`.
    void Update(bool visible, const std::string& objectName, std::int32_t subCode);

    // ---- what a person does ----
    // A click into a field or a fitness list: Apply armed, Remove disarmed.
    void ClickField();
    void EditId(const std::string& text) { m_display.id = text; }
    void EditName(const std::string& text) { m_display.name = text; }
    void EditNumber(ObjectiveNumber field, const std::string& text);
    void EditProducer(const std::string& text) { m_display.producer = text; }
    void ChooseUvFitness(int index);
    void ChooseScanFitness(int index);
    void ClickNonMaker(bool checked);
    // Leaving a number field bounds its value to the field's lowest and rewrites it.
    void LeaveNumber(ObjectiveNumber field);
    void PickListItem(int index);
    void Apply();
    void Remove();

    // ShowObjective: shows the entry with that ID, or the defaults; true when there is one.
    bool ShowObjective(const std::string& id);
    void FillObjectiveList();

    const Display& Shown() const { return m_display; }

private:
    struct EntryValues;
    // The puts of Apply in their order; the caption of the field whose put failed, or empty.
    std::string WriteEntry(const Object& entry, const EntryValues& values) const;
    EntryValues ValuesShown() const;
    EntryValues ValuesOf(const Object& entry) const;
    // The number field that Apply refuses, with its message, or empty.
    std::string RefusedNumber() const;
    // Empties its positions, deletes its favourites and the entry; true when the revolver's
    // objectives changed.
    bool RemoveEntry(const std::string& id);

    ObjectiveHardware m_hardware;
    Tools& m_tools;
    Display m_display;
};

} // namespace kyr710
