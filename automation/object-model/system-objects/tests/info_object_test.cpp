// The Info object over a root double: its member table, the facts read at initialisation
// answered without a call, the photomultiplier count, the stand subtype, the slider state with
// its variables and what each live member asks the login's instrument.
#include <automation/object-model/system-objects/info_object.h>
#include <automation/object-model/system-objects/tests/fake_root.h>

#include <automation/object-model/hardware-objects/tests/device_object_cases.h>

#include <platform/base/version.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kyr7vba {
namespace {

using namespace test_support;

// Checks the Info object by calling its members by number on a `FakeRoot`. Some answers come from
// the facts stored in the root and must not touch the instrument, others are asked live from the
// `FakeHardware` of the current login. The tests tell the two apart by clearing the hardware log
// and looking at what is in it afterwards. The constants are the member numbers under which the
// fake hardware keeps its values, not those of the Info object.
constexpr FakeFamily kPmts{9, {.count = 4, .exists = 5, .item = 6, .name = 9}};
constexpr FakeFamily kSystemInfo{21, {}};
// IHardware
constexpr DispId kGetSystemState = 29;
constexpr DispId kSetSystemState = 30;
constexpr DispId kIsAnyHardwareBusy = 32;
// ISystemInfo
constexpr DispId kIsSidePort = 4;
constexpr DispId kIsTall = 9;
constexpr DispId kFirmwareVersion = 10;

class InfoObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto info = platform::makeCom<Info>();
        ASSERT_TRUE(info->SetRoot(root));
        object = ComPtr<IDispatch>(info);
    }
    std::string Call(DispId id, std::vector<Variant> args = {}) {
        // A failed call turns into the text "error", so it cannot pass for an empty or zero
        // answer.
        return Shown(InvokeMember(object, id, kCall, std::move(args)).valueOr(Variant("error")));
    }

    std::shared_ptr<FakeRoot> root = std::make_shared<FakeRoot>();
    ComPtr<IDispatch> object;
    FakeHardware hardware;
};

TEST_F(InfoObjectTest, MembersAnswerByNumberAndNameWithTheirTypesAndThereIsNoTen) {
    using V = platform::VarType;
    // One row per member: its number, its name, the type of its result and how many parameters it
    // takes.
    struct Row {
        DispId id;
        const char* name;
        V result;
        std::size_t params;
    };
    const Row rows[] = {
        {1, "NumberOfPmtsInSystem", V::Bool, 3},
        {2, "VersionMavik", V::Bstr, 0},
        {3, "VersionOstra", V::Bstr, 0},
        {4, "VersionIs", V::Bstr, 0},
        {5, "StandType", V::Bstr, 0},
        {6, "StandSubType", V::Bstr, 0},
        {7, "SystemDbVersion", V::Bstr, 0},
        {8, "FirmwareVersion", V::Bstr, 1},
        {9, "GetTubusSliderState", V::I4, 0},
        {11, "SystemVersion", V::Bstr, 0},
        {12, "Configuration", V::Bstr, 0},
        {13, "FCSUnit", V::Bstr, 0},
        {14, "IsFCS", V::Bool, 0},
        {15, "IsKYR", V::Bool, 0},
        {16, "IsFS", V::Bool, 0},
        {17, "IsVeltan", V::Bool, 0},
        {18, "IsBrevanto", V::Bool, 0},
        {19, "IsQuintelo", V::Bool, 0},
        {20, "IsTallorin", V::Bool, 0},
        {21, "GetSystemState", V::I2, 2},
        {22, "SetSystemState", V::I2, 1},
        {23, "IsVeltanLaserModule", V::Bool, 0},
        {24, "IsAnyHardwareBusy", V::I2, 0},
    };
    const auto* info = object->GetTypeInfo();
    ASSERT_TRUE(info->validate().ok());
    EXPECT_EQ(info->interfaceName(), "IKyr7Info");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string upper = row.name;
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // Looked up in capitals, which shows that names resolve regardless of case.
        EXPECT_EQ(object->GetIDsOfNames(upper).valueOr(-1), row.id);
        const platform::DispatchEntry* entry = info->find(row.id);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->info.kinds, platform::kMethod);
        EXPECT_EQ(entry->info.result, row.result);
        EXPECT_EQ(entry->info.paramCount, row.params);
    }
    // The numbers jump from 9 to 11, and calling the gap has to fail instead of reaching a
    // neighbour.
    EXPECT_FALSE(InvokeMember(object, 10, kCall, {}).ok());
    EXPECT_EQ(Shown(platform::callByName(object, "InterfaceName").valueOr(Variant())),
              Shown(Variant("Info")));
}

TEST_F(InfoObjectTest, TheInitialisationFactsAnswerWithoutAnyCall) {
    CSystemFacts& f = root->facts;
    f.systemVersion = "5.0";
    f.mavikVersion = "5.1";
    f.dbVersion = "7";
    f.configuration = "Conf";
    f.fcsUnit = "FCS-1";
    f.standType = "Tall";
    // `isFS` and `isBrevanto` are left out on purpose of the comparison: members 16 and 18 must
    // answer false while the others around them answer true.
    f.isTall = f.isFCS = f.isKYR = f.isVeltan = f.isQuintelo = f.isVeltanLaserModule = true;
    // The version behind member 3 comes from the root itself, not from the system facts, and
    // member 4 takes the suite's own version.
    root->dataServerVersion = "4.2";
    root->LogIn(hardware);
    // Logging in may itself call the hardware, so the log is emptied first. It must still be empty
    // after all the members have answered.
    hardware.Log().clear();
    const std::pair<DispId, Variant> answers[] = {
        {2, Variant("5.1")},   {3, Variant("4.2")},    {4, Variant(platform::suiteVersion())},
        {5, Variant("Tall")},  {7, Variant("7")},      {11, Variant("5.0")},
        {12, Variant("Conf")}, {13, Variant("FCS-1")}, {14, Variant(true)},
        {15, Variant(true)},   {16, Variant(false)},   {17, Variant(true)},
        {18, Variant(false)},  {19, Variant(true)},    {20, Variant(true)},
        {23, Variant(true)},
    };
    for (const auto& [id, expected] : answers)
        EXPECT_EQ(Call(id), Shown(expected)) << id;
    EXPECT_TRUE(hardware.Log().empty());
}

TEST_F(InfoObjectTest, PhotomultipliersAreCountedByKind) {
    struct Case {
        std::vector<const char*> names;
        std::int32_t normal, monitor, transmission;
    };
    // The kind follows from the name: `PmtM` counts as monitor, `PmtD` as transmission, anything
    // else here as normal. The first case gives 4 normal and 1 monitor out of five names, and
    // `pmtm` in lower case counts as normal.
    const Case cases[] = {
        {{"Pmt1", "Pmt2", "Pmt3", "Pmt4", "PmtM"}, 4, 1, 0},
        {{"Pmt1", "PmtD"}, 1, 0, 1},
        {{"pmtm"}, 1, 0, 0}, // names compare with case
        {{}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names.size());
        FakeHardware instrument;
        auto& pmts = instrument.AddCollection(kPmts, {});
        // The items are made by hand so that each carries its name under the name number of
        // `kPmts`, the one a lookup in this collection uses.
        for (const char* name : c.names)
            pmts.items.push_back(
                instrument.MakeObject(name, FakeCollectionIds{.name = kPmts.ids.name}));
        root->LogIn(instrument);
        // Starting at -1 shows that all three variables are written, also in the empty case where
        // each has to become 0.
        Variant normal(std::int32_t{-1}), monitor(std::int32_t{-1}), transmission(std::int32_t{-1});
        std::vector<Variant> args;
        // The order of the references is the member's parameter order: normal, monitor,
        // transmission.
        for (Variant* out : {&normal, &monitor, &transmission})
            args.push_back(Variant::byRef(*out));
        // The result is true even for an empty collection, so the counts, not the result, tell
        // whether there are photomultipliers.
        EXPECT_EQ(Shown(InvokeMember(object, 1, kCall, std::move(args)).valueOr(Variant())),
                  Shown(Variant(true)));
        EXPECT_EQ(normal.toI4().valueOr(-1), c.normal);
        EXPECT_EQ(monitor.toI4().valueOr(-1), c.monitor);
        EXPECT_EQ(transmission.toI4().valueOr(-1), c.transmission);
        // Releases the link while this round's instrument still exists, and the next round logs in
        // to a new one.
        root->LogOut();
    }
}

TEST_F(InfoObjectTest, StandSubTypeNeedsATallStand) {
    auto& system = hardware.AddCollection(kSystemInfo, {});
    system.values[kIsSidePort] = Variant(std::int16_t{1});
    root->LogIn(hardware);
    struct Case {
        const char* standType;
        bool isTall;
        std::int16_t sidePort;
        const char* subType;
    };
    // A stored stand type decides first: `Brev` gives an empty subtype although the side port
    // reads 1. For `Tall` the port chooses, 1 for Sideport and 0 for Baseport. With no stored type
    // the instrument is asked whether the stand is tall, it says yes, and port 0 gives Baseport.
    const Case cases[] = {
        {"Brev", false, 1, ""}, // upright: none, whatever the hardware says
        {"Tall", true, 1, "Sideport"},
        {"Tall", true, 0, "Baseport"},
        {"", false, 0, "Baseport"}, // not initialised: the login's instrument is asked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.standType);
        root->facts.standType = c.standType;
        system.values[kIsSidePort] = Variant(c.sidePort);
        // Stays 1 in every case, so the empty answer for `Brev` shows that the stored type
        // outranks what the instrument reports.
        system.values[kIsTall] = Variant(std::int16_t{1});
        EXPECT_EQ(Call(6), Shown(Variant(c.subType)));
    }
    // The last case left the stored stand type empty, so this `Tall` was derived from the
    // instrument and not read from the facts.
    EXPECT_EQ(Call(5), Shown(Variant("Tall")));
}

TEST_F(InfoObjectTest, SystemStateFillsTheCallersVariablesOnlyWhenBothArePassed) {
    auto& system = hardware.AddCollection(kSystemInfo, {});
    system.values[kFirmwareVersion] = Variant("FW 2.3");
    root->LogIn(hardware);
    // The hardware program's own object answers bGetSystemState with its outputs.
    auto* tree = static_cast<FakeServerObject*>(hardware.Driver().GetDispatch().get());
    tree->values[kGetSystemState] = Variant(std::int16_t{1});
    // The two outputs travel apart from the return value of 1: the fake writes them into the
    // caller's variables, state first, then kind.
    tree->outputs[kGetSystemState] = {
        Variant(static_cast<std::int32_t>(enumSystemState::eSystemVisPos)),
        Variant(static_cast<std::int32_t>(enumKind::eKindMotorized))};
    tree->values[kSetSystemState] = Variant(std::int16_t{1});
    tree->values[kIsAnyHardwareBusy] = Variant(std::int16_t{1});

    // -7 is none of the values the fake returns, so it shows whether a variable was written.
    Variant state(std::int32_t{-7}), kind(std::int32_t{-7});
    std::vector<Variant> both;
    both.push_back(Variant::byRef(state));
    both.push_back(Variant::byRef(kind));
    EXPECT_EQ(Shown(InvokeMember(object, 21, kCall, std::move(both)).valueOr(Variant())),
              Shown(Variant(std::int16_t{1})));
    EXPECT_EQ(state.toI4().valueOr(0), 3);
    EXPECT_EQ(kind.toI4().valueOr(0), 2);

    state = Variant(std::int32_t{-7});
    std::vector<Variant> noKind;
    noKind.push_back(Variant::byRef(state));
    // An empty second argument is no variable to write to. The member then answers 0 and leaves
    // the state alone as well, instead of filling just one of the two.
    noKind.push_back(Variant());
    EXPECT_EQ(Shown(InvokeMember(object, 21, kCall, std::move(noKind)).valueOr(Variant())),
              Shown(Variant(std::int16_t{0})));
    EXPECT_EQ(state.toI4().valueOr(0), -7) << "left as it was";

    // The slider state is the same system state of 3, this time as the return value.
    EXPECT_EQ(Call(9), Shown(Variant(std::int32_t{3})));
    EXPECT_EQ(Call(8, {Variant("Scanner")}), Shown(Variant("FW 2.3")));
    // Cleared so that the last logged call is the one made by `SetSystemState`, whose argument
    // must be the 4 passed in.
    hardware.Log().clear();
    EXPECT_EQ(Call(22, {Variant(std::int32_t{4})}), Shown(Variant(std::int16_t{1})));
    ASSERT_TRUE(tree->wasCalled(kSetSystemState));
    EXPECT_EQ(Shown(tree->callsTo().back().args.at(0)), Shown(Variant(std::int32_t{4})));
    EXPECT_EQ(Call(24), Shown(Variant(std::int16_t{1})));

    root->LogOut();
    hardware.Log().clear();
    // Without a login these members still have to complete normally. Member 22 gets its one
    // argument so that a wrong argument count cannot be the cause of an error.
    for (DispId id : {9, 22, 24})
        EXPECT_NE(Call(id, id == 22 ? std::vector<Variant>{Variant(std::int32_t{4})}
                                    : std::vector<Variant>{}),
                  Shown(Variant("error")));
    // After logout the live members fall back to 0 and to an empty text. The 3 and the firmware
    // version read during the login are not kept.
    EXPECT_EQ(Call(9), Shown(Variant(std::int32_t{0})));
    EXPECT_EQ(Call(8, {Variant("Scanner")}), Shown(Variant("")));
    EXPECT_TRUE(hardware.Log().empty()) << "logged out: nothing is asked";
}

TEST(InfoObject, ANullRootIsRefused) {
    auto info = platform::makeCom<Info>();
    EXPECT_FALSE(info->SetRoot(nullptr));
    std::int32_t n = -1, m = -1, t = -1;
    // Without a root the count still reports true. The three variables start at -1 and sum to -3,
    // so a sum of 0 shows that they were written.
    EXPECT_TRUE(info->NumberOfPmtsInSystem(n, m, t));
    EXPECT_EQ(n + m + t, 0);
}

} // namespace
} // namespace kyr7vba
