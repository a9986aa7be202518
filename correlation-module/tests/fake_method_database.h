// A scripted data server with a method database for the module's dialog tests: named methods,
// beam paths and carriers kept in lists, found ignoring case, each the database's current entry
// once moved to, added or written; a device with laser lines, splitters, filters and
// collimators; and the current measurement parameters with their carrier and beam path. A test
// refuses deletions by marking them, and reads what the dialogs stored from the entries.
#pragma once

#include <correlation-module/fcs_data_server.h>
#include <correlation-module/tests/fake_fcs_objects.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

namespace fluctor::test_support {

// Wires a set of fakes into a root object that a CFcsDataServer is built on, so dialogs reach the
// database, device and current parameters as they would through the real root. Methods, carriers
// and beam paths each have a list and a current position; a move, add or delete call changes the
// position, and later name or object calls answer for the entry there. Objects are handed out
// live, so what a dialog writes lands in the entry a test holds. The handlers keep the address of
// this object and its lists, so it must stay in place while they can run.
class FakeMethodDatabase {
public:
    using Variant = platform::Variant;
    using Database = ostra::IOleFcsMethodDatabase;
    using Parameters = ostra::IOleFcsMeasureParameters;
    using BeamPath = ostra::IOleFcsBeamPath;
    using Carrier = ostra::IOleFcsSampleCarrier;
    using Device = ostra::IOleFcsDevice;
    using Ostra = ostra::IOstra;

    // The method's name lives in its parameters object, not here; the database handlers answer the
    // remaining fields directly.
    struct Method {
        platform::ComPtr<FakeObject> parameters = MakeFake("Method");
        std::string category, status, user, beamPath;
        double modified = 0.0;
    };

    FakeMethodDatabase() {
        // The root must know these objects before code under test asks for them; an unset member
        // would answer an empty Variant.
        ostra->SetObject(Ostra::FcsMeasureParameters.id, Dispatch(current));
        ostra->SetObject(Ostra::FcsMethodDatabase.id, Dispatch(database));
        ostra->SetObject(Ostra::FcsDevice.id, Dispatch(device));
        current->SetObject(Parameters::BeamPath.id, Dispatch(currentBeamPath));
        current->SetObject(Parameters::SampleCarrier.id, Dispatch(currentCarrier));
        // Swaps which carrier the parameters point to, so the next read of SampleCarrier gives the
        // object passed in. The currentCarrier field still refers to the original one. The answer
        // -1 is automation's true.
        current->methods[Parameters::SetSampleCarrier.id] = [this](std::span<Variant> args) {
            current->Set(Parameters::SampleCarrier.id, args[0].deref());
            return Variant(std::int16_t{-1});
        };
        // Works like the carrier setter: a test that wants the path in force must read it from the
        // parameters, as currentBeamPath does not follow.
        current->methods[Parameters::SetBeamPath.id] = [this](std::span<Variant> args) {
            current->Set(Parameters::BeamPath.id, args[0].deref());
            return Variant(std::int16_t{-1});
        };
        ScriptMethods();
        // Carriers and beam paths behave alike, so one routine scripts both; each call passes its
        // own list, position and member ids.
        ScriptNamed(carriers, m_carrier, Database::SampleCarrierMoveIndex,
                    Database::SampleCarrierMoveSilent, Database::SampleCarrierAdd,
                    Database::SampleCarrierDelete, Database::SampleCarrierName,
                    Database::SampleCarrierParameters, Carrier::Name, "Carrier");
        ScriptNamed(beamPaths, m_beamPath, Database::BeamPathMoveIndex,
                    Database::BeamPathMoveSilent, Database::BeamPathAdd, Database::BeamPathDelete,
                    Database::BeamPathName, Database::BeamPath, BeamPath::Name, "BeamPath");
        // Asks about the current beam path, so the caller has to move to it first; with none
        // current the answer is false.
        database->methods[Database::IsBeamPathInUse.id] = [this](std::span<Variant>) {
            return Variant(m_beamPath >= 0 && InUse(beamPaths[Index(m_beamPath)]));
        };
        SetChannels(2);
    }
    ~FakeMethodDatabase() {
        // The fakes hold one another; break the rings before the references go.
        for (auto* fake : {ostra.get(), database.get(), current.get(), device.get()}) {
            // The root's values hold the other fakes, so clearing them lets the references go.
            fake->values.clear();
            // The handlers point at this object. Once they are gone, a fake that someone still
            // holds answers from its empty table instead of calling into a destroyed database.
            fake->methods.clear();
        }
    }
    // A copy would share fakes whose handlers still point at the first object's lists.
    FakeMethodDatabase(const FakeMethodDatabase&) = delete;
    FakeMethodDatabase& operator=(const FakeMethodDatabase&) = delete;

    // Appends without making the method current and without checking for duplicates or whether the
    // beam path exists. The returned reference is good only until the list next grows or loses an
    // entry; category and user stay empty unless set through it.
    Method& AddMethod(const std::string& name, const std::string& beamPath, double modified = 0.0,
                      const std::string& status = {}) {
        Method method;
        method.parameters->Set(Parameters::MethodName.id, Variant(name));
        method.beamPath = beamPath;
        method.modified = modified;
        method.status = status;
        methods.push_back(method);
        return methods.back();
    }
    // The entry is not made current; a dialog still has to move to it. The prefixed text is just
    // the fake's label in failure messages, while the stored Name is the plain one.
    platform::ComPtr<FakeObject> AddBeamPath(const std::string& name) {
        auto path = MakeFake("BeamPath " + name);
        path->Set(BeamPath::Name.id, Variant(name));
        beamPaths.push_back(path);
        return path;
    }
    platform::ComPtr<FakeObject> AddCarrier(const std::string& name) {
        auto carrier = MakeFake("Carrier " + name);
        carrier->Set(Carrier::Name.id, Variant(name));
        carriers.push_back(carrier);
        return carrier;
    }
    // Returns the first match, or an empty pointer if there is none. An entry whose name does not
    // convert to text counts as "", so searching for an empty name finds it.
    static platform::ComPtr<FakeObject> Find(const std::vector<platform::ComPtr<FakeObject>>& list,
                                             platform::DispId nameId, const std::string& name) {
        for (const auto& entry : list)
            if (Lower(entry->Value(nameId).toString().valueOr("")) == Lower(name))
                return entry;
        return {};
    }
    // Usage is decided by name alone, ignoring case, against the beam path text of each method.
    // The presence check avoids the exception that at() throws for a path without a name; such a
    // path compares as "" and counts as used by any method with no beam path.
    bool InUse(const platform::ComPtr<FakeObject>& path) const {
        const std::string name =
            path->values.count({BeamPath::Name.id, FakeObject::kNoIndex})
                ? path->values.at({BeamPath::Name.id, FakeObject::kNoIndex}).toString().valueOr("")
                : "";
        return std::any_of(methods.begin(), methods.end(),
                           [&](const Method& m) { return Lower(m.beamPath) == Lower(name); });
    }

    // Sets only the count; names or choices for the channels are filled separately.
    void SetChannels(std::int32_t channels) {
        device->Set(Device::GetNumberChannels.id, Variant(channels));
    }
    void SetLaserLines(const std::vector<double>& wavelengths) {
        device->Set(Device::GetNumberAttenuators.id,
                    Variant(static_cast<std::int32_t>(wavelengths.size())));
        for (std::int32_t i = 0; i < static_cast<std::int32_t>(wavelengths.size()); ++i) {
            device->Set(Device::GetAttenuatorWavelength.id, i, Variant(wavelengths[Index(i)]));
            device->Set(Device::GetLaserNameForAttenuator.id, i,
                        Variant("Line " + std::to_string(i + 1)));
        }
    }
    // Choices of splitter or channel `k`: "<prefix> 1" ...
    void SetChoices(const platform::MemberInfo& count, const platform::MemberInfo& name,
                    std::int32_t k, int n, const std::string& prefix) {
        device->Set(count.id, k, Variant(std::int32_t{n}));
        // The name takes two indices, which the value table cannot key, so a method answers it.
        // Every call for the same member installs an equivalent handler over the shared name
        // table, so choices set earlier for another k remain. The handler keeps a reference to the
        // member row, which therefore has to outlive it.
        device->methods[name.id] = [this, &name](std::span<Variant> args) {
            // Packs both indices into one key: k = 1 and choice 2 give 102. This holds only for
            // choice numbers below 100, since k = 0 with choice 100 would give the same key as k =
            // 1 with choice 0.
            const auto key =
                args[0].deref().toI4().valueOr(0) * 100 + args[1].deref().toI4().valueOr(0);
            // A pair never filled in answers an empty Variant.
            return m_choiceNames[{name.id, key}];
        };
        // Choices count from 0 and their texts from 1: k = 1, n = 3 and prefix "HFT" store "HFT 1"
        // to "HFT 3" under keys 100 to 102.
        for (int j = 0; j < n; ++j)
            m_choiceNames[{name.id, k * 100 + j}] = Variant(prefix + " " + std::to_string(j + 1));
    }

    platform::ComPtr<FakeObject> ostra = MakeFake("Ostra");
    platform::ComPtr<FakeObject> kyr = MakeFake("Kyr7");
    platform::ComPtr<FakeObject> database = MakeFake("MethodDatabase");
    platform::ComPtr<FakeObject> current = MakeFake("CurrentParameters");
    platform::ComPtr<FakeObject> currentBeamPath = MakeFake("CurrentBeamPath");
    platform::ComPtr<FakeObject> currentCarrier = MakeFake("CurrentCarrier");
    platform::ComPtr<FakeObject> device = MakeFake("Device");
    std::vector<Method> methods;
    std::vector<platform::ComPtr<FakeObject>> beamPaths;
    std::vector<platform::ComPtr<FakeObject>> carriers;
    // Looked up on each call, so a test can switch it between two deletions. It covers methods,
    // carriers and beam paths.
    bool refuseDeletes = false;
    // Must stay declared after the root fakes: members are initialised in declaration order, and
    // this one is built from them.
    std::unique_ptr<CFcsDataServer> server =
        std::make_unique<CFcsDataServer>(Dispatch(ostra), Dispatch(kyr));

private:
    // Callers check for a negative position first; -1 would turn into a huge index.
    static std::size_t Index(std::int32_t i) { return static_cast<std::size_t>(i); }
    static std::string Lower(std::string text) {
        // The cast matters because tolower is undefined for negative values, which a plain char
        // can hold for bytes above 127.
        for (char& c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }

    void ScriptMethods() {
        // Looks the method up afresh on each call, because additions and deletions can move the
        // elements of the vector. It gives null when no method is current.
        const auto at = [this]() -> Method* {
            return m_method >= 0 && m_method < static_cast<std::int32_t>(methods.size())
                       ? &methods[Index(m_method)]
                       : nullptr;
        };
        // Builds one handler per text field from a member pointer. The lookup is captured by
        // value, as the handlers outlive this function; with no current method they answer an
        // empty string.
        const auto text = [at](std::string Method::*member) {
            return [at, member](std::span<Variant>) {
                Method* m = at();
                return Variant(m ? m->*member : std::string());
            };
        };
        // A failed move answers false and keeps the previous method current. An argument that does
        // not convert becomes -1 and fails the same way.
        database->methods[Database::MethodMoveIndex.id] = [this](std::span<Variant> args) {
            const std::int32_t i = args[0].deref().toI4().valueOr(-1);
            const bool found = i >= 0 && i < static_cast<std::int32_t>(methods.size());
            if (found)
                m_method = i;
            return Variant(found);
        };
        // Takes the first method whose name matches; when none does, the current one stays.
        database->methods[Database::MethodMoveSilent.id] = [this](std::span<Variant> args) {
            const std::string name = args[0].deref().toString().valueOr("");
            for (std::size_t i = 0; i < methods.size(); ++i)
                if (Lower(MethodName(methods[i])) == Lower(name)) {
                    m_method = static_cast<std::int32_t>(i);
                    return Variant(true);
                }
            return Variant(false);
        };
        // Reads the name from the parameters object, so a dialog's rename there shows at once,
        // here and in moves by name.
        database->methods[Database::MethodName.id] = [at](std::span<Variant>) {
            Method* m = at();
            return Variant(m ? MethodName(*m) : std::string());
        };
        database->methods[Database::MethodCategory.id] = text(&Method::category);
        database->methods[Database::MethodStatus.id] = text(&Method::status);
        database->methods[Database::MethodUser.id] = text(&Method::user);
        database->methods[Database::MethodBeamPathName.id] = text(&Method::beamPath);
        database->methods[Database::MethodDateTime.id] = [at](std::span<Variant>) {
            Method* m = at();
            return Variant(platform::OleDate{m ? m->modified : 0.0});
        };
        // Hands out the entry's own object, so writes to it change the stored method. With none
        // current the Variant is empty.
        database->methods[Database::MethodMeasureParameters.id] = [at](std::span<Variant>) {
            Method* m = at();
            return m ? Variant(Dispatch(m->parameters)) : Variant();
        };
        // Refusal leaves the list and the position alone. After a success nothing is current, so a
        // second delete without a move in between answers false.
        database->methods[Database::MethodDelete.id] = [this](std::span<Variant>) {
            if (refuseDeletes || m_method < 0 ||
                m_method >= static_cast<std::int32_t>(methods.size()))
                return Variant(false);
            // Later methods slide down by one: after index 1 is deleted, the former index 2 is
            // reached as 1.
            methods.erase(methods.begin() + m_method);
            m_method = -1;
            return Variant(true);
        };
        // Follows the refusal flag alone: a delete that fails because nothing is current still
        // reports 0.
        database->methods[Database::GetLastDatabaseError.id] = [this](std::span<Variant>) {
            return Variant(std::int32_t{refuseDeletes ? 3200 : 0});
        };
    }

    // Static, because the name handler captures only the lookup and not this object.
    static std::string MethodName(const Method& m) {
        return m.parameters->Value(Parameters::MethodName.id).toString().valueOr("");
    }

    // Installs the six handlers that one named list needs. The list and position must be members
    // of this object, since the handlers go on using them after this call returns.
    void ScriptNamed(std::vector<platform::ComPtr<FakeObject>>& list, std::int32_t& currentIndex,
                     const platform::MemberInfo& moveIndex, const platform::MemberInfo& moveSilent,
                     const platform::MemberInfo& add, const platform::MemberInfo& remove,
                     const platform::MemberInfo& nameOf, const platform::MemberInfo& object,
                     const platform::MemberInfo& nameRow, const std::string& kind) {
        // Pointers can be captured by value; they lead to the members themselves, so each handler
        // sees the others' changes.
        auto* entries = &list;
        auto* index = &currentIndex;
        const platform::DispId nameId = nameRow.id;
        const auto entry = [entries, index]() -> FakeObject* {
            return *index >= 0 && *index < static_cast<std::int32_t>(entries->size())
                       ? (*entries)[Index(*index)].get()
                       : nullptr;
        };
        // Same rule as for methods: an index outside the list answers false and does not disturb
        // the current entry.
        database->methods[moveIndex.id] = [entries, index](std::span<Variant> args) {
            const std::int32_t i = args[0].deref().toI4().valueOr(-1);
            const bool found = i >= 0 && i < static_cast<std::int32_t>(entries->size());
            if (found)
                *index = i;
            return Variant(found);
        };
        // Lowers the wanted name once, then takes the first match. An entry not yet named compares
        // as "".
        database->methods[moveSilent.id] = [entries, index, nameId](std::span<Variant> args) {
            const std::string name = Lower(args[0].deref().toString().valueOr(""));
            for (std::size_t i = 0; i < entries->size(); ++i)
                if (Lower((*entries)[i]->Value(nameId).toString().valueOr("")) == name) {
                    *index = static_cast<std::int32_t>(i);
                    return Variant(true);
                }
            return Variant(false);
        };
        // The new entry becomes current at once, so the caller can fetch and fill it without a
        // move. It has no stored name yet: the text passed to MakeFake is only its label.
        database->methods[add.id] = [this, entries, index, kind](std::span<Variant>) {
            if (refuseAdds)
                return Variant(false);
            entries->push_back(MakeFake(kind + " added"));
            *index = static_cast<std::int32_t>(entries->size()) - 1;
            return Variant(true);
        };
        // Leaves no entry current on success, so the caller must move before reading again.
        database->methods[remove.id] = [this, entries, index](std::span<Variant>) {
            if (refuseDeletes || *index < 0 || *index >= static_cast<std::int32_t>(entries->size()))
                return Variant(false);
            entries->erase(entries->begin() + *index);
            *index = -1;
            return Variant(true);
        };
        // An entry never named gives an empty Variant, whereas having no current entry gives an
        // empty string.
        database->methods[nameOf.id] = [entry, nameId](std::span<Variant>) {
            FakeObject* e = entry();
            return e ? e->Value(nameId) : Variant(std::string());
        };
        database->methods[object.id] = [entry](std::span<Variant>) {
            FakeObject* e = entry();
            return e ? Variant(platform::ComPtr<platform::IDispatch>(e)) : Variant();
        };
    }

public:
    // Affects carriers and beam paths only; a refused add leaves the list and the current entry as
    // they were.
    bool refuseAdds = false;

private:
    // Each list has its own position, so moving among beam paths does not change the current
    // method. -1 means none is current.
    std::int32_t m_method = -1;
    std::int32_t m_carrier = -1;
    std::int32_t m_beamPath = -1;
    std::map<std::pair<platform::DispId, std::int32_t>, Variant> m_choiceNames;
};

} // namespace fluctor::test_support
