// The user-defined catalogue entries: list, fields, Apply and Remove.
#include <user-interface/configuration/new_objective_model.h>

#include <user-interface/hardware-admin/admin_panel.h>

#include <hardware-control/interface/objective_revolver_interface.h>
#include <hardware-control/interface/potential_objective_interface.h>

#include <platform/base/vb.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kyr710 {
namespace {

using mavik::IObjective;
using mavik::IObjRev;
using mavik::IPotentialObjOle;
using mavik::ISalesObjectivOle;
using CatalogueCommon = mavik::FamilyCommonRows<mavik::kPotentialObjIds>;
using RevolverCommon = mavik::FamilyCommonRows<mavik::kObjRevIds>;

constexpr const char* kNameCaption = "Objective Name";

// The enumerators double as indexes into kObjectiveNumberFields and Display::numbers, so all three
// must keep the same order.
std::size_t Index(ObjectiveNumber field) {
    return static_cast<std::size_t>(field);
}

// Whether a field read back holds the value put: texts and numbers alike, flags by their truth.
bool SameField(const platform::MemberInfo& row, const platform::Variant& back,
               const platform::Variant& put) {
    // A text that cannot be read counts as empty on either side.
    if (row.result == platform::VarType::Bstr)
        return back.toString().valueOr("") == put.toString().valueOr("");
    // Flags may come back in another form than they were put: -1 written and 1 read are both true
    // and match.
    if (row.result == platform::VarType::I2)
        return (back.toI4().valueOr(0) != 0) == (put.toI4().valueOr(0) != 0);
    // Other numbers must match exactly, without tolerance. A value that cannot be read as a number
    // is a mismatch, even when 0 was put.
    const auto read = back.toR8();
    return read && *read == put.toR8().valueOr(0);
}

// Falls back to 0, not -1, so the result is a usable index only when `count` is above 0.
// PickListItem tests for an empty list first for that reason.
int ListIndexWithin(int index, std::size_t count) {
    return index >= 0 && static_cast<std::size_t>(index) < count ? index : 0;
}

} // namespace

std::string BoundedFieldText(ObjectiveNumber field, const std::string& typed) {
    const double read = platform::vb::Val(typed);
    // Only the lower bound is applied here. With a lowest value of 1, a typed "0.5" becomes 1, but
    // a number above highestTyped stays in the field until Apply refuses it through
    // AcceptedNumber.
    const double lowest = kObjectiveNumberFields[Index(field)].lowest;
    // A leading number too large for a double reads as infinite: it is kept as the largest.
    return FieldText(std::isfinite(read) ? std::max(read, lowest)
                                         : std::numeric_limits<double>::max());
}

std::optional<double> AcceptedNumber(ObjectiveNumber field, const std::string& typed) {
    const ObjectiveNumberField& bounds = kObjectiveNumberFields[Index(field)];
    const std::optional<double> value = TypedNumber(typed);
    // Both bounds are themselves accepted. Text that TypedNumber cannot read is refused in the
    // same way as a number out of range.
    if (!value || *value < bounds.lowest || *value > bounds.highestTyped)
        return std::nullopt;
    return value;
}

// One catalogue entry's values, apart from its ID. ValuesShown fills it from the fields and
// ValuesOf from the catalogue; WriteEntry takes either, so the same code stores an entry and
// restores its former values.
struct NewObjectiveModel::EntryValues {
    std::string summary;
    // Magnification, aperture, immersion refraction and maximum free working distance, in the
    // order of kObjectiveNumberFields.
    std::array<double, 4> numbers{};
    std::string producer;
    std::int32_t uvFitness = 0;
    std::int32_t scanFitness = 0;
    bool customerAdded = false;
};

NewObjectiveModel::NewObjectiveModel(const ShellState& state, MemberNames& names, Tools& tools)
    : m_hardware(state, names), m_tools(tools) {}

void NewObjectiveModel::Load() {
    try {
        // Fills the list first, then has ShowObjective reset the fields to their defaults. A
        // failure while filling skips that reset.
        FillObjectiveList();
        (void)ShowObjective(std::string());
    } catch (const platform::DispatchException&) {
        // InitForm ends silently; the fields keep what they show.
    }
    m_display.removeEnabled = false;
    m_display.applyEnabled = false;
    // Comes last and goes through ClickField, so loading ends with Apply armed and Remove
    // disarmed. It also sets the maker's producer text, even when the catalogue could not be read.
    ClickNonMaker(false);
}

// Refills only the list. The fields are left alone, so a catalogue event does not overwrite what
// the user is typing.
void NewObjectiveModel::Update(bool visible, const std::string& objectName, std::int32_t subCode) {
    if (!visible || objectName != "POTENTIALOBJ" || subCode != 0)
        return;
    try {
        FillObjectiveList();
    } catch (const platform::DispatchException&) {
        // The list stays as far as it got.
    }
}

void NewObjectiveModel::FillObjectiveList() {
    Display& d = m_display;
    // Cleared before the catalogue is asked for, so a missing catalogue shows as an empty list and
    // not as old entries.
    d.list.clear();
    d.listIndex = -1;
    const Object catalogue = m_hardware.Catalogue();
    if (!catalogue)
        return;
    const ClassCalls& calls = m_hardware.catalogue;
    const std::int32_t count = calls.Call<CatalogueCommon::lCount>(catalogue);
    for (std::int32_t i = 0; i < count; ++i) {
        const Object entry = calls.Call<CatalogueCommon::pItem>(catalogue, platform::Variant(i));
        // Only entries flagged as customer added are listed, and PickListItem and Remove take
        // their IDs from this list. Entries without the flag therefore cannot be chosen for
        // removal here.
        if (!entry || calls.Call<IPotentialObjOle::bCustomerAdded>(entry) == 0)
            continue;
        d.list.push_back({calls.Call<IPotentialObjOle::strSummary>(entry),
                          calls.Call<CatalogueCommon::strName>(entry)});
    }
}

// Puts the entry with this ID into the fields and returns true. When there is no match or no
// catalogue, it fills in the defaults and returns false.
bool NewObjectiveModel::ShowObjective(const std::string& id) {
    Display& d = m_display;
    bool found = false;
    if (const Object catalogue = m_hardware.Catalogue()) {
        const ClassCalls& calls = m_hardware.catalogue;
        const std::int32_t count = calls.Call<CatalogueCommon::lCount>(catalogue);
        for (std::int32_t i = 0; i < count; ++i) {
            const Object entry =
                calls.Call<CatalogueCommon::pItem>(catalogue, platform::Variant(i));
            if (!entry || calls.Call<CatalogueCommon::strName>(entry) != id)
                continue;
            // The values are read in full before the first field changes, so a call that throws
            // here does not leave a mix of two entries on display.
            const EntryValues values = ValuesOf(entry);
            d.producer = values.producer;
            // The catalogue holds no separate flag for this: the check box follows from the
            // producer text, and the producer can be edited only when it differs from
            // kMakersProducer.
            d.nonMaker = values.producer != kMakersProducer;
            d.producerEnabled = d.nonMaker;
            d.id = id;
            d.name = values.summary;
            for (std::size_t f = 0; f < d.numbers.size(); ++f)
                d.numbers[f] = FieldText(values.numbers[f]);
            // A stored value outside the list shows as the first choice. Applying the entry
            // afterwards writes that choice back.
            d.uvFitness = ListIndexWithin(values.uvFitness, kUvFitness.size());
            d.scanFitness = ListIndexWithin(values.scanFitness, kScanFitness.size());
            found = true;
        }
    }
    if (found)
        return true;
    d.nonMaker = false;
    d.producerEnabled = false;
    d.producer = kMakersProducer;
    // With the ID cleared, Apply refuses until one has been entered.
    d.id.clear();
    d.name = kDefaultName;
    for (std::size_t f = 0; f < d.numbers.size(); ++f)
        d.numbers[f] = kObjectiveNumberFields[f].defaultText;
    d.uvFitness = 0;
    // The default scan fitness is the second choice, unlike UV fitness, which starts at the first.
    d.scanFitness = 1;
    return false;
}

// ---- a person's actions ----

void NewObjectiveModel::ClickField() {
    // The common rule for an edit: Apply becomes possible and Remove does not, until PickListItem
    // chooses an entry again.
    m_display.removeEnabled = false;
    m_display.applyEnabled = true;
}

void NewObjectiveModel::EditNumber(ObjectiveNumber field, const std::string& text) {
    // Keeps the raw text, so half-typed numbers survive while the user types. LeaveNumber applies
    // the lower bound afterwards, and the buttons do not change here.
    m_display.numbers[Index(field)] = text;
}

void NewObjectiveModel::ChooseUvFitness(int index) {
    m_display.uvFitness = ListIndexWithin(index, kUvFitness.size());
    ClickField();
}

void NewObjectiveModel::ChooseScanFitness(int index) {
    m_display.scanFitness = ListIndexWithin(index, kScanFitness.size());
    ClickField();
}

void NewObjectiveModel::ClickNonMaker(bool checked) {
    Display& d = m_display;
    d.nonMaker = checked;
    d.producerEnabled = checked;
    // Unchecking replaces whatever producer was typed. Checking keeps the current text as a
    // starting point for editing.
    if (!checked)
        d.producer = kMakersProducer;
    ClickField();
}

void NewObjectiveModel::LeaveNumber(ObjectiveNumber field) {
    std::string& text = m_display.numbers[Index(field)];
    text = BoundedFieldText(field, text);
}

void NewObjectiveModel::PickListItem(int index) {
    Display& d = m_display;
    try {
        if (d.list.empty()) {
            d.listIndex = -1;
            (void)ShowObjective(std::string());
        } else {
            // An index outside the list selects the first entry, so with a filled list listIndex
            // is valid from here on and Remove can use it.
            d.listIndex = ListIndexWithin(index, d.list.size());
            (void)ShowObjective(d.list[static_cast<std::size_t>(d.listIndex)].id);
        }
    } catch (const platform::DispatchException&) {
        m_tools.BeepIfEnabled();
    }
    d.removeEnabled = !d.list.empty();
    // The fields now show a stored entry, so there is nothing to apply until one of them is
    // edited.
    d.applyEnabled = false;
}

// ---- Apply ----

std::string NewObjectiveModel::RefusedNumber() const {
    // Reports the first refused field in table order, so two bad numbers take two attempts to
    // correct. An empty result means that all of them are accepted.
    for (std::size_t f = 0; f < kObjectiveNumberFields.size(); ++f) {
        const ObjectiveNumberField& field = kObjectiveNumberFields[f];
        if (!AcceptedNumber(static_cast<ObjectiveNumber>(f), m_display.numbers[f]))
            return std::string(field.caption) + " must lie between " + FieldText(field.lowest) +
                   " and " + FieldText(field.highestTyped);
    }
    return {};
}

NewObjectiveModel::EntryValues NewObjectiveModel::ValuesShown() const {
    const Display& d = m_display;
    EntryValues values;
    values.summary = d.name;
    // Uses TypedNumber, as AcceptedNumber does, so a text that passed RefusedNumber gives the same
    // number here. The 0.0 stands in only for text that the check would have refused.
    for (std::size_t f = 0; f < d.numbers.size(); ++f)
        values.numbers[f] = TypedNumber(d.numbers[f]).value_or(0.0);
    values.producer = d.producer;
    values.uvFitness = d.uvFitness;
    values.scanFitness = d.scanFitness;
    // Set without condition: the flag makes FillObjectiveList list the entry and lets a later
    // Apply overwrite it.
    values.customerAdded = true;
    return values;
}

NewObjectiveModel::EntryValues NewObjectiveModel::ValuesOf(const Object& entry) const {
    const ClassCalls& calls = m_hardware.catalogue;
    EntryValues values;
    values.summary = calls.Call<IPotentialObjOle::strSummary>(entry);
    // The order must match the one WriteEntry uses for numbers[0] to numbers[3]; otherwise
    // restoring an entry would swap its values.
    values.numbers = {calls.Call<IPotentialObjOle::dMagnification>(entry),
                      calls.Call<IPotentialObjOle::dAperture>(entry),
                      calls.Call<IPotentialObjOle::dImmersionRefraction>(entry),
                      calls.Call<IPotentialObjOle::dMaximumFreeWorkingDistance>(entry)};
    values.producer = calls.Call<IPotentialObjOle::strProducer>(entry);
    values.uvFitness = calls.Call<IPotentialObjOle::lUVFitness>(entry);
    values.scanFitness = calls.Call<IPotentialObjOle::lScanFitness>(entry);
    values.customerAdded = calls.Call<IPotentialObjOle::bCustomerAdded>(entry) != 0;
    return values;
}

// Writes the fields one by one and returns the caption of the first that fails, or an empty text.
// Fields written before the failure keep their new values, so the caller has to undo them.
std::string NewObjectiveModel::WriteEntry(const Object& entry, const EntryValues& values) const {
    struct FieldPut {
        const platform::MemberInfo* row;
        const char* caption;
        platform::Variant value;
    };
    using I = IPotentialObjOle;
    // The order here is the order of writing. The customer flag goes last, as a 16-bit -1 or 0,
    // which is how COM automation represents true and false.
    const std::array<FieldPut, 9> puts{{
        {&I::strSummary, kNameCaption, platform::Variant(values.summary)},
        {&I::dMagnification, kObjectiveNumberFields[0].caption,
         platform::Variant(values.numbers[0])},
        {&I::dAperture, kObjectiveNumberFields[1].caption, platform::Variant(values.numbers[1])},
        {&I::dImmersionRefraction, kObjectiveNumberFields[2].caption,
         platform::Variant(values.numbers[2])},
        {&I::dMaximumFreeWorkingDistance, kObjectiveNumberFields[3].caption,
         platform::Variant(values.numbers[3])},
        {&I::strProducer, "Producer", platform::Variant(values.producer)},
        {&I::lUVFitness, "UV Fitness", platform::Variant(values.uvFitness)},
        {&I::lScanFitness, "Scan Fitness", platform::Variant(values.scanFitness)},
        {&I::bCustomerAdded, "Customer Added",
         platform::Variant(static_cast<std::int16_t>(values.customerAdded ? -1 : 0))},
    }};
    const ClassCalls& calls = m_hardware.catalogue;
    for (const FieldPut& put : puts) {
        try {
            // Each put is read back at once through the same row, so a value that the entry drops
            // or alters is reported under its own caption. An exception from either call counts as
            // the same failure.
            calls.PutRow(entry, *put.row, put.value);
            // A put cannot report a failure: the entry answers what its row holds.
            if (!SameField(*put.row, calls.CallRow(entry, *put.row), put.value))
                return put.caption;
        } catch (const platform::DispatchException&) {
            return put.caption;
        }
    }
    return {};
}

// All checks come before the first change to the catalogue: ID present, name unique, numbers in
// range, overwriting allowed. Then the entry is added if new, written, undone if a field fails,
// and the catalogue is rebooted. Every way out leaves Apply disarmed.
void NewObjectiveModel::Apply() {
    Display& d = m_display;
    // A copy, so that the checks, the write and a possible undo all use the same ID whatever
    // happens to the field meanwhile.
    const std::string id = d.id;
    try {
        if (id.empty()) {
            m_tools.ShowInfoMessage("ID potential is invalid", "Change ID!");
            d.applyEnabled = false;
            return;
        }
        const Object catalogue = m_hardware.Catalogue();
        if (!catalogue) {
            d.applyEnabled = false;
            return;
        }
        const ClassCalls& calls = m_hardware.catalogue;
        const std::int32_t count = calls.Call<CatalogueCommon::lCount>(catalogue);
        Object existing;
        for (std::int32_t i = 0; i < count; ++i) {
            const Object entry =
                calls.Call<CatalogueCommon::pItem>(catalogue, platform::Variant(i));
            if (!entry)
                continue;
            const std::string entryId = calls.Call<CatalogueCommon::strName>(entry);
            // The entry's own ID is left out of the name check, so storing it again under an
            // unchanged name passes. If "X1" is called "A", then "X1" can be saved as "A" again,
            // but "X2" with the name "A" is refused.
            if (entryId != id && calls.Call<IPotentialObjOle::strSummary>(entry) == d.name) {
                m_tools.ShowInfoMessage("Objective name always exist", "Change name!");
                d.applyEnabled = false;
                return;
            }
            // The loop does not stop at the match, because the entries after it still have to be
            // checked for the name.
            if (entryId == id && !existing)
                existing = entry;
        }
        if (const std::string refused = RefusedNumber(); !refused.empty()) {
            m_tools.ShowInfoMessage(refused, "Change the value!");
            d.applyEnabled = false;
            return;
        }
        // Remembered because it decides how a failed write is undone: a new entry is deleted, an
        // existing one gets its old values back.
        const bool added = !existing;
        if (existing) {
            // Entries without the customer flag are never overwritten; for the others the user is
            // asked first.
            if (calls.Call<IPotentialObjOle::bCustomerAdded>(existing) == 0) {
                m_tools.ShowInfoMessage("ID potential always exist", "Change ID!");
                d.applyEnabled = false;
                return;
            }
            if (!m_tools.AskYesNo("ID potential always exist", "Overwrite ID?")) {
                d.applyEnabled = false;
                return;
            }
        } else if (calls.Call<IPotentialObjOle::bAddObjective>(catalogue, id) == 0) {
            // The ID is free, so the entry could not be written.
            m_tools.ShowErrorMessage("Objective not stored: ID", "Nothing was changed.");
            d.applyEnabled = false;
            return;
        }
        // Fetched by ID for both cases, since bAddObjective returns only a success flag and not
        // the new entry.
        const Object entry = calls.Call<IPotentialObjOle::pObjectiveByPotentialID>(catalogue, id);
        if (entry) {
            // The old values must be read before WriteEntry changes them. A new entry needs none,
            // as its undo is a deletion.
            const EntryValues before = added ? EntryValues{} : ValuesOf(entry);
            if (const std::string failed = WriteEntry(entry, ValuesShown()); !failed.empty()) {
                // No half entry: a new one goes again, an edited one gets its values back.
                if (added)
                    (void)calls.Call<IPotentialObjOle::bDeleteObjective>(catalogue, id);
                else
                    (void)WriteEntry(entry, before);
                // There is no return here: after the undo, control goes on to the reboot, as it
                // does after a successful write.
                m_tools.ShowErrorMessage("Objective not stored: " + failed, "Nothing was changed.");
            }
        }
        (void)calls.Call<CatalogueCommon::bReboot>(catalogue);
    } catch (const platform::DispatchException&) {
        m_tools.BeepIfEnabled();
    }
    d.applyEnabled = false;
}

// ---- Remove ----

bool NewObjectiveModel::RemoveEntry(const std::string& id) {
    // Works from the outside in: positions are emptied, then the favourites are deleted, and the
    // catalogue entry goes last, so that nothing on the revolver refers to it by then. The result
    // tells Remove whether the revolver needs a reboot.
    const Object revolver = m_hardware.Revolver();
    if (!revolver)
        return false;
    const Object empty = m_hardware.EmptyPositionFavourite(revolver);
    // Without the empty position's favourite no position can be emptied, so the catalogue entry is
    // kept as well.
    if (!empty)
        return false;
    const ClassCalls& revolvers = m_hardware.revolvers;
    const std::int32_t positions = revolvers.Call<IObjRev::lPositionCount>(revolver);
    bool revolverChanged = false;
    for (std::int32_t p = 1; p <= positions; ++p) {
        const Object mounted = m_hardware.Mounted(revolver, p);
        // Mounted objectives are matched by catalogue ID, so a different objective with the same
        // name stays where it is.
        if (mounted && m_hardware.objectives.Call<IObjective::strIDPotential>(mounted) == id) {
            (void)m_hardware.favourites.Call<ISalesObjectivOle::bSetOnPosition>(empty, p);
            // Set for each matching position whatever bSetOnPosition answers, so the revolver is
            // rebooted after an attempt too.
            revolverChanged = true;
        }
    }
    const std::int32_t favourites = revolvers.Call<IObjRev::lGetSoldObjectivesCount>(revolver);
    // Counts first and deletes afterwards, because deleting inside the loop would change the list
    // being indexed. With the IDs A, B, A and the ID A, `matching` is 2 and the delete call runs
    // twice.
    std::int32_t matching = 0;
    for (std::int32_t j = 0; j < favourites; ++j) {
        const Object favourite = revolvers.Call<IObjRev::pSoldObjectiveByIndex>(revolver, j);
        if (favourite &&
            m_hardware.favourites.Call<ISalesObjectivOle::strIDPotential>(favourite) == id)
            ++matching;
    }
    for (std::int32_t k = 0; k < matching; ++k)
        (void)revolvers.Call<IObjRev::bDelSoldObjectiveByPotentialID>(revolver, id);
    // Runs even if the ID was neither mounted nor a favourite. In that case the method still
    // returns false, as only the catalogue has changed.
    if (const Object catalogue = m_hardware.Catalogue())
        (void)m_hardware.catalogue.Call<IPotentialObjOle::bDeleteObjective>(catalogue, id);
    return revolverChanged || matching > 0;
}

void NewObjectiveModel::Remove() {
    Display& d = m_display;
    bool revolverChanged = false;
    try {
        // The list itself is not changed here; it is rebuilt when Update receives the
        // "POTENTIALOBJ" event.
        if (d.listIndex >= 0 && static_cast<std::size_t>(d.listIndex) < d.list.size())
            revolverChanged = RemoveEntry(d.list[static_cast<std::size_t>(d.listIndex)].id);
    } catch (const platform::DispatchException&) {
        m_tools.BeepIfEnabled();
    }
    // A separate try, so the catalogue is rebooted even when the removal broke off with an
    // exception.
    try {
        if (const Object catalogue = m_hardware.Catalogue())
            (void)m_hardware.catalogue.Call<CatalogueCommon::bReboot>(catalogue);
        // The favourites' and the control windows refresh on the revolver's event.
        if (revolverChanged)
            if (const Object revolver = m_hardware.Revolver())
                (void)m_hardware.revolvers.Call<RevolverCommon::bReboot>(revolver);
    } catch (const platform::DispatchException&) {
        m_tools.BeepIfEnabled();
    }
    // Stays disarmed until PickListItem chooses an entry from a list that is not empty.
    d.removeEnabled = false;
}

} // namespace kyr710
