// The objective data of a pretend hardware program for the objective windows' models: a
// catalogue, a revolver with its favourites and mounted objectives, the focus steps and parfocal
// corrections per position, a focus drive and the link collection, served by member name as the
// hardware program serves them. As there, a favourite set on a position is the mounted objective
// after the revolver's reboot; favourites and catalogue entries come and go at once; a catalogue
// put that is not stored leaves the field as it was. Writes can be made to fail; every call goes
// into one log.
#pragma once

#include <user-interface/hardware-admin/member_calls.h>
#include <user-interface/hardware-admin/tests/fake_hardware_tree.h>
#include <user-interface/shell/shell_state.h>
#include <user-interface/shell/tests/shell_doubles.h>
#include <user-interface/shell/tools.h>

#include <hardware-control/interface/focus_interface.h>
#include <hardware-control/interface/hardware_interface.h>
#include <hardware-control/interface/interfaces_interface.h>
#include <hardware-control/interface/objective_revolver_interface.h>
#include <hardware-control/interface/potential_objective_interface.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace kyr710::test_support {

// Keeps the pretend hardware's state in plain protected members that a test may change at any
// moment, since the handlers read them when they are called and not when Build installs them. The
// constructor fills the tables, builds the device tree and hangs its root into the shell state,
// where the models under test find it. Entry, mounted-objective and favourite devices are made
// afresh for each request, while the revolver, focus drive and collections live as long as the
// fixture. The handlers capture the fixture's plain pointer, so no device may be called after the
// fixture is gone.
class ObjectiveSystemFixture : public ::testing::Test {
protected:
    using V = platform::Variant;
    using Device = platform::ComPtr<FakeDevice>;

    // One catalogue row. The id is the key by which entries, favourites and mounted objectives
    // refer to each other; lookups take the first match, so ids must stay unique. Fields left out
    // of an initialiser keep the defaults given here.
    struct Entry {
        std::string id;
        std::string summary;
        double magnification = 10;
        double aperture = 0.3;
        double refraction = 1;
        double distance = 1;
        std::string producer = "Vebo Halmo Moru GmbH";
        std::int32_t uv = 0;
        std::int32_t scan = 1;
        bool customer = false;
    };
    // A favourite holds its own focus speed, apart from the per-position speeds in `steps`. Its
    // name is looked up in the catalogue through the id.
    struct Favourite {
        std::string id;
        std::int32_t focusSteps = 1;
    };

    ObjectiveSystemFixture() {
        // The id "0" stands for an empty position and has a catalogue row of its own with zero
        // optics. The others cover dry (refraction 1), oil (1.518) and water (1.33), so tests can
        // tell a dry objective from an immersion one.
        catalogue = {{"0", "0", 0, 0, 0, 0},
                     {"OBJ-A10", "Dry 10x", 10, 0.3, 1, 5},
                     {"OBJ-B20", "Dry 20x", 20, 0.5, 1, 2},
                     {"OBJ-C63", "Oil 63x", 63, 1.4, 1.518, 0.1},
                     {"OBJ-D40", "Water 40x", 40, 1.2, 1.33, 0.2}};
        // The order matters, because tests pick list entries by index. OBJ-D40 is left out, which
        // gives a catalogue entry that is not a favourite. The distinct steps 3, 5 and 7 show
        // which favourite a speed came from; "0" gets the default 1.
        favourites = {{"0"}, {"OBJ-A10", 3}, {"OBJ-B20", 5}, {"OBJ-C63", 7}};
        SetMounted({"OBJ-A10", "OBJ-B20", "OBJ-C63", "0", "0"});
        Build();
        // Must follow Build, which creates the root device.
        state.hardwareObjects = Object(hardware);
    }
    // The devices were given the same log, so it can outlive the fixture's own pointer. Clearing
    // it drops the recorded arguments, and whatever objects they hold, while the fixture still
    // exists.
    ~ObjectiveSystemFixture() override { log->clear(); }

    // The revolver's positions and what is mounted there now (the reboot's view too).
    void SetMounted(std::vector<std::string> ids) {
        // Both lists start equal, so a reboot with no mounting in between changes nothing. The
        // copy has to come before the move, which empties `ids`.
        mounted = ids;
        pendingMounted = std::move(ids);
    }
    // The pointer leads into the catalogue vector and is good only until an entry is added or
    // deleted. Null means the id is unknown.
    const Entry* EntryOf(const std::string& id) const {
        for (const Entry& entry : catalogue)
            if (entry.id == id)
                return &entry;
        return nullptr;
    }
    // The calls of one member, in order, with their arguments as text.
    std::vector<std::string> CallsOf(const std::string& member) const {
        std::vector<std::string> calls;
        for (const FakeCall& call : *log) {
            if (call.member != member)
                continue;
            // A call reads like "OBJREV:bSetFocusStepsByPosition 1 4": object, member, then the
            // arguments separated by blanks. An argument with no text form shows as "?".
            std::string text = call.object + ":" + member;
            for (const V& arg : call.args)
                text += " " + arg.toString().valueOr("?");
            calls.push_back(text);
        }
        return calls;
    }
    // Members called, in order, among `members`.
    std::vector<std::string> Sequence(const std::set<std::string>& members) const {
        // Repeated calls stay in the list and the object's name is left out, so this checks order
        // across several devices, such as a suspend on the links before a write on the revolver.
        std::vector<std::string> calls;
        for (const FakeCall& call : *log)
            if (members.contains(call.member))
                calls.push_back(call.member);
        return calls;
    }

    std::shared_ptr<FakeCallLog> log = std::make_shared<FakeCallLog>();
    ShellState state;
    RecordingUi ui;
    // Made from `state` and `ui`, so it has to stay declared below them.
    Tools tools{state, ui};
    kyr710::MemberNames names;

    std::vector<Entry> catalogue;
    std::vector<Favourite> favourites;
    std::vector<std::string> mounted;        // by position from 1, "0" for empty
    std::vector<std::string> pendingMounted; // as the table holds it, read at the reboot
    // Keyed by position from 1. A position without an entry reads as 0.
    std::map<std::int32_t, std::int32_t> steps;
    std::set<std::int32_t> unreadableSteps;
    std::map<std::int32_t, std::int32_t> corrections;
    bool hasParfocalActivation = true;
    bool parfocalActive = false;
    // The tests use 2 for a revolver that can be sent to an objective and 0 for one turned by
    // hand.
    std::int32_t kind = 2;
    std::int32_t position = 1;
    bool busy = false;
    // What the focus drive reports. A parfocal test sets it before each step; with 100 at the
    // reference and 130 at position 1, the correction written for position 1 is 30.
    std::int32_t focusStepPosition = 0;
    std::int32_t stepMin = 0;
    std::int32_t stepMax = 100;
    std::int32_t extraPositions = 0; // reported beyond the mounted list
    // Catalogue members whose puts fail; positions whose mounting fails; a favourite that
    // cannot be deleted.
    std::set<std::string> failingPuts;
    std::set<std::int32_t> failingMounts;
    bool deleteFavouriteFails = false;
    bool addEntryFails = false;
    // Up by one for each suspend and down by one for each resume. 0 at the end of a test means
    // they were balanced, also after a write that failed.
    int suspendDepth = 0;

    Device hardware;
    Device revolvers;
    Device revolver;
    Device catalogueObject;
    Device focusDrives;
    Device focus;
    Device links;

private:
    static inline constexpr std::array<const platform::MemberInfo*, 4> kHardwareRows{
        &mavik::IHardware::pObjectiveRevolvers, &mavik::IHardware::pPotentialObjectives,
        &mavik::IHardware::pFocus, &mavik::IHardware::pInterfaces};

    std::int32_t Positions() const {
        return static_cast<std::int32_t>(mounted.size()) + extraPositions;
    }
    Device MakeEntry(const std::string& id) {
        Device device = platform::makeCom<FakeDevice>(log, id, mavik::kIPotentialObjRows);
        // Installs one handler for both reading and writing a member. It captures the id and not
        // an Entry pointer, because the catalogue can grow or shrink while a test still holds the
        // device. It leaves out `device` too, which would otherwise hold a reference to itself.
        const auto field = [this, id, device](const char* member, auto get, auto set) {
            device->handlers[member] = [this, id, member, get, set](std::span<V> args) -> V {
                auto found = std::find_if(catalogue.begin(), catalogue.end(),
                                          [&](const Entry& e) { return e.id == id; });
                // The entry was deleted after this device was handed out; reads and writes then
                // answer with an empty value.
                if (found == catalogue.end())
                    return V();
                // No arguments means a read. It is settled before `failingPuts` is looked at, so a
                // member whose writes fail can still be read.
                if (args.empty())
                    return get(*found);
                if (failingPuts.contains(member))
                    return V(); // not stored: the entry keeps answering its row's value
                set(*found, args.back().deref());
                return V();
            };
        };
        field(
            "strSummary", [](const Entry& e) { return V(e.summary); },
            [](Entry& e, const V& v) { e.summary = v.toString().valueOr(""); });
        field(
            "dMagnification", [](const Entry& e) { return V(e.magnification); },
            [](Entry& e, const V& v) { e.magnification = v.toR8().valueOr(0); });
        field(
            "dAperture", [](const Entry& e) { return V(e.aperture); },
            [](Entry& e, const V& v) { e.aperture = v.toR8().valueOr(0); });
        field(
            "dImmersionRefraction", [](const Entry& e) { return V(e.refraction); },
            [](Entry& e, const V& v) { e.refraction = v.toR8().valueOr(0); });
        field(
            "dMaximumFreeWorkingDistance", [](const Entry& e) { return V(e.distance); },
            [](Entry& e, const V& v) { e.distance = v.toR8().valueOr(0); });
        field(
            "strProducer", [](const Entry& e) { return V(e.producer); },
            [](Entry& e, const V& v) { e.producer = v.toString().valueOr(""); });
        field(
            "lUVFitness", [](const Entry& e) { return V(e.uv); },
            [](Entry& e, const V& v) { e.uv = v.toI4().valueOr(0); });
        field(
            "lScanFitness", [](const Entry& e) { return V(e.scan); },
            [](Entry& e, const V& v) { e.scan = v.toI4().valueOr(0); });
        field(
            "bCustomerAdded",
            [](const Entry& e) { return V(static_cast<std::int16_t>(e.customer ? 1 : 0)); },
            [](Entry& e, const V& v) { e.customer = v.toI4().valueOr(0) != 0; });
        return device;
    }
    // A snapshot: the values are copied in now, so a later change to the catalogue shows only in a
    // newly fetched device. An id missing from the catalogue serves as its own name, with zero
    // magnification and refraction.
    Device MakeMounted(const std::string& id, std::int32_t at) {
        Device device = platform::makeCom<FakeDevice>(log, "mounted " + std::to_string(at),
                                                      mavik::IObjective::kRows);
        const Entry* entry = EntryOf(id);
        device->values["strName"] = V(entry ? entry->summary : id);
        device->values["strIDPotential"] = V(id);
        device->values["dMagnification"] = V(entry ? entry->magnification : 0.0);
        device->values["dImmersionRefraction"] = V(entry ? entry->refraction : 0.0);
        device->values["lPosition"] = V(at);
        return device;
    }
    Device MakeFavourite(std::size_t index) {
        const Favourite& favourite = favourites[index];
        const Entry* entry = EntryOf(favourite.id);
        Device device = platform::makeCom<FakeDevice>(log, "favourite " + favourite.id,
                                                      mavik::ISalesObjectivOle::kRows);
        device->values["strName"] = V(entry ? entry->summary : favourite.id);
        device->values["strSummary"] = V(entry ? entry->summary : favourite.id);
        device->values["strIDPotential"] = V(favourite.id);
        device->values["lFocusSteps"] = V(favourite.focusSteps);
        // The handler needs its own copy of the id, since the `favourite` reference breaks when
        // the favourites vector changes.
        const std::string id = favourite.id;
        device->handlers["bSetOnPosition"] = [this, id](std::span<V> args) {
            const std::int32_t at = args.empty() ? 0 : args[0].deref().toI4().valueOr(0);
            // Positions count from 1, so a missing argument, read as 0, is refused as well. The
            // limit is the mounted list, without `extraPositions`.
            if (at < 1 || at > static_cast<std::int32_t>(pendingMounted.size()) ||
                failingMounts.contains(at))
                return V(std::int16_t{0});
            // Only the pending list changes here. With OBJ-B20 put on position 4,
            // `pendingMounted[3]` holds it at once, while `mounted[3]` keeps the old id until the
            // revolver's bReboot.
            pendingMounted[static_cast<std::size_t>(at - 1)] = id;
            return V(std::int16_t{1});
        };
        return device;
    }
    // Follows a by-reference argument to its value. A missing or unreadable one gives 0, which the
    // position checks refuse but which is a valid index for the catalogue and the favourites.
    static std::int32_t Arg(std::span<V> args, std::size_t i) {
        return i < args.size() ? args[i].deref().toI4().valueOr(0) : 0;
    }
    // Success and yes/no answers go out as a 16-bit 1 or 0, not as a Variant boolean.
    static V Flag(bool value) { return V(static_cast<std::int16_t>(value ? 1 : 0)); }

    void Build() {
        hardware = platform::makeCom<FakeDevice>(log, "hardware", kHardwareRows);
        revolvers =
            platform::makeCom<FakeDevice>(log, "pObjectiveRevolvers", mavik::kObjRevInterface.rows);
        revolver = revolvers->Add(
            platform::makeCom<FakeDevice>(log, "OBJREV", mavik::kObjRevInterface.rows));
        catalogueObject =
            platform::makeCom<FakeDevice>(log, "pPotentialObjectives", mavik::kIPotentialObjRows);
        focusDrives = platform::makeCom<FakeDevice>(log, "pFocus", mavik::kFocusInterface.rows);
        focus = focusDrives->Add(
            platform::makeCom<FakeDevice>(log, "FOCUS", mavik::kFocusInterface.rows));
        links = platform::makeCom<FakeDevice>(log, "pInterfaces", mavik::kIInterfacesRows);
        hardware->values["pObjectiveRevolvers"] = V(Object(revolvers));
        hardware->values["pPotentialObjectives"] = V(Object(catalogueObject));
        hardware->values["pFocus"] = V(Object(focusDrives));
        hardware->values["pInterfaces"] = V(Object(links));
        links->handlers["SuspendUpdate"] = [this](std::span<V>) {
            ++suspendDepth;
            return V();
        };
        links->handlers["ResumeUpdate"] = [this](std::span<V>) {
            --suspendDepth;
            return V();
        };
        focus->handlers["bGetStepPosition"] = [this](std::span<V> args) {
            // Results are returned by writing through the caller's by-reference argument; the
            // return value tells only whether the call worked.
            if (!args.empty())
                args[0].deref() = V(focusStepPosition);
            return Flag(true);
        };
        BuildCatalogue();
        BuildRevolver();
    }
    void BuildCatalogue() {
        auto& h = catalogueObject->handlers;
        h["lCount"] = [this](std::span<V>) {
            return V(static_cast<std::int32_t>(catalogue.size()));
        };
        h["pItem"] = [this](std::span<V> args) {
            // Catalogue indexes count from 0, unlike revolver positions. Past the end the caller
            // gets an empty object.
            const std::int32_t i = Arg(args, 0);
            if (i < 0 || i >= static_cast<std::int32_t>(catalogue.size()))
                return V(Object());
            return V(Object(MakeEntry(catalogue[static_cast<std::size_t>(i)].id)));
        };
        h["pObjectiveByPotentialID"] = [this](std::span<V> args) {
            const std::string id = args.empty() ? "" : args[0].deref().toString().valueOr("");
            return EntryOf(id) ? V(Object(MakeEntry(id))) : V(Object());
        };
        h["bAddObjective"] = [this](std::span<V> args) {
            const std::string id = args.empty() ? "" : args[0].deref().toString().valueOr("");
            if (id.empty() || EntryOf(id) || addEntryFails)
                return Flag(false);
            // Spells out blank values to override the defaults of Entry: a new entry starts with
            // no summary, zero optics and no producer, and the caller fills it through the member
            // puts.
            catalogue.push_back({id, "", 0, 0, 0, 0, "", 0, 0, false});
            return Flag(true);
        };
        h["bDeleteObjective"] = [this](std::span<V> args) {
            const std::string id = args.empty() ? "" : args[0].deref().toString().valueOr("");
            // Favourites and mounted objectives with this id stay; devices made for them later
            // fall back to the id as their name.
            const auto erased =
                std::erase_if(catalogue, [&](const Entry& e) { return e.id == id; });
            return Flag(erased > 0);
        };
        h["bReboot"] = [](std::span<V>) { return Flag(true); };
    }
    void BuildRevolver() {
        auto& h = revolver->handlers;
        h["lPositionCount"] = [this](std::span<V>) { return V(Positions()); };
        h["lGetPosition"] = [this](std::span<V>) { return V(position); };
        h["lKind"] = [this](std::span<V>) { return V(kind); };
        h["bIsBusy"] = [this](std::span<V>) { return Flag(busy); };
        h["pObjectiveByPosition"] = [this](std::span<V> args) {
            const std::int32_t at = Arg(args, 0);
            // Positions that come from `extraPositions` are counted by lPositionCount but answer
            // with an empty object here.
            if (at < 1 || at > static_cast<std::int32_t>(mounted.size()))
                return V(Object());
            return V(Object(MakeMounted(mounted[static_cast<std::size_t>(at - 1)], at)));
        };
        h["GetFocusStepRange"] = [this](std::span<V> args) {
            if (args.size() >= 2) {
                args[0].deref() = V(stepMin);
                args[1].deref() = V(stepMax);
            }
            return V();
        };
        h["bGetFocusStepsByPosition"] = [this](std::span<V> args) {
            const std::int32_t at = Arg(args, 0);
            // Refusing leaves the caller's argument untouched, which is how a test gets a position
            // whose speed cannot be read.
            if (unreadableSteps.contains(at) || args.size() < 2)
                return Flag(false);
            args[1].deref() = V(steps.contains(at) ? steps[at] : 0);
            return Flag(true);
        };
        h["bSetFocusStepsByPosition"] = [this](std::span<V> args) {
            steps[Arg(args, 0)] = Arg(args, 1);
            return Flag(true);
        };
        h["bGetParfocalCorrByPosition"] = [this](std::span<V> args) {
            if (args.size() >= 2)
                args[1].deref() =
                    V(corrections.contains(Arg(args, 0)) ? corrections[Arg(args, 0)] : 0);
            return Flag(true);
        };
        h["bSetParfocalCorrByPosition"] = [this](std::span<V> args) {
            corrections[Arg(args, 0)] = Arg(args, 1);
            return Flag(true);
        };
        h["bGetParfocalActivation"] = [this](std::span<V> args) {
            if (!args.empty())
                args[0].deref() = Flag(parfocalActive);
            // The return value says whether the revolver has a parfocal activation at all; the
            // on/off state travels in the argument.
            return Flag(hasParfocalActivation);
        };
        h["bSetParfocalActivation"] = [this](std::span<V> args) {
            parfocalActive = Arg(args, 0) != 0;
            return Flag(true);
        };
        h["bSetByPotentialID"] = [this](std::span<V> args) {
            const std::string id = args.empty() ? "" : args[0].deref().toString().valueOr("");
            // The first match wins, so with the same objective on positions 3 and 5 the revolver
            // goes to 3. The move is finished at once; a test that needs a moving revolver sets
            // `busy` itself.
            const auto at = std::find(mounted.begin(), mounted.end(), id);
            if (at == mounted.end())
                return Flag(false);
            position = static_cast<std::int32_t>(at - mounted.begin()) + 1;
            return Flag(true);
        };
        h["lGetSoldObjectivesCount"] = [this](std::span<V>) {
            return V(static_cast<std::int32_t>(favourites.size()));
        };
        h["pSoldObjectiveByIndex"] = [this](std::span<V> args) {
            const std::int32_t j = Arg(args, 0);
            if (j < 0 || j >= static_cast<std::int32_t>(favourites.size()))
                return V(Object());
            return V(Object(MakeFavourite(static_cast<std::size_t>(j))));
        };
        h["bAddSoldObjectiveByPotentialID"] = [this](std::span<V> args) {
            const std::string id = args.empty() ? "" : args[0].deref().toString().valueOr("");
            // A favourite must be in the catalogue and may appear only once. A new one starts with
            // focus step 1.
            if (!EntryOf(id) || std::any_of(favourites.begin(), favourites.end(),
                                            [&](const Favourite& f) { return f.id == id; }))
                return Flag(false);
            favourites.push_back({id, 1});
            return Flag(true);
        };
        h["bDelSoldObjectiveByPotentialID"] = [this](std::span<V> args) {
            const std::string id = args.empty() ? "" : args[0].deref().toString().valueOr("");
            if (deleteFavouriteFails)
                return Flag(false);
            const auto erased =
                std::erase_if(favourites, [&](const Favourite& f) { return f.id == id; });
            return Flag(erased > 0);
        };
        h["bReboot"] = [this](std::span<V>) {
            // The pending list is copied, not moved, so later mountings build on what is now in
            // place.
            mounted = pendingMounted;
            return Flag(true);
        };
    }
};

} // namespace kyr710::test_support
