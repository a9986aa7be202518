// The correlation device object on a fake hardware tree: what its snapshot answers for a full
// unit and for one channel, the one message of each failure and the empty answers after it, the
// laser and collimator members that ask the hardware at every call, and a hardware control
// program that comes back.
#include <data-server/correlation/model/fcs_device.h>

#include "fake_fcs_hardware.h"

#include <data-server/core/app_lock.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/interface/ole_fcs_device_interface.h>

#include <platform/automation/dispatch_client.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace ostra::device_test {
namespace {

using platform::ComPtr;
using platform::Variant;
using testing::FakeState;
using I = IOleFcsDevice;

// The correlation unit of a two-channel instrument.
FakeState FullUnit() {
    // Many expected values below are read straight off this configuration, so changing a count, a
    // name or a number here breaks tests that never mention it.
    auto state = std::make_shared<testing::FakeFcsConfiguration>();
    state->wheels["FCS_MBS"].filters = {"HFT 458", "HFT 488", "HFT 514"};
    state->wheels["FCS_EF1"].filters = {"LP 650", "BP 505-550"};
    state->wheels["FCS_DBS"].filters = {"Mirror", "Plate", "NFT 635", "None"};
    // The empty name in the middle keeps its place: the wheel still counts three filters, index 1
    // answers an empty text and index 2 still answers BP 530-600.
    state->wheels["FCS_EF2"].filters = {"BP 475-525", "", "BP 530-600"};
    state->wheels["HT"].filters = {"HFT 488/543"};
    // The numbers are the minimum and maximum diameter in micrometres, then minimum and maximum of
    // X, Y and Z. For FCS_PH1 the 10.0 is answered as 10e-6 metres, 500 is the maximum X, 1 the
    // minimum Y and 2 the minimum Z.
    state->pinholeItems["FCS_PH1"] = {10.0, 200.0, 0, 500, 1, 501, 2, 300};
    state->pinholeItems["FCS_PH2"] = {20.0, 250.0, -480, 480, -470, 470, 0, 280};
    // Minimum and maximum position. The UV minimum is 5 rather than 0, so that it can be told from
    // the 0 of an absent collimator.
    state->collimatorItems["FCS_COLL_VIS"] = {0, 100};
    state->collimatorItems["FCS_COLL_UV"] = {5, 120};
    // State, power in percent and maximum power in milliwatts: Argon's 10.0 is answered as the
    // relative power 0.1 and its 25.0 as 0.025 watts.
    state->laserItems["Argon"] = {1, 10.0, 25.0};
    state->laserItems["HeNe2"] = {0, 100.0, 5.0};
    // The order gives the attenuator index, so index 3 is the 633 nanometre line of HeNe2. Three
    // lines share Argon, hence there are more attenuators than lasers.
    state->lines = {{458, "Argon"}, {488, "Argon"}, {514, "Argon"}, {633, "HeNe2"}};
    state->collimatorDefaults = {{"FCS_COLL_VIS", 22}, {"FCS_COLL_UV", 30}};
    return state;
}

// GoogleTest builds a new fixture for each test, so the configuration, its connection count and
// the collected messages start afresh every time.
class DeviceTest : public ::testing::Test {
protected:
    // The device works on the same configuration object that the test holds. A change made through
    // m_state after this call is therefore seen at the device's next connection.
    ComPtr<CFcsDevice> MakeDevice() {
        return platform::makeCom<CFcsDevice>(testing::FakeDocuments(m_state));
    }
    // Calls a member by its dispatch id, as an automation client does, so the row, the argument
    // conversion and the method are tested together.
    template <class... A>
    Variant Call(const ComPtr<CFcsDevice>& device, const platform::MemberInfo& row, A... args) {
        // A failed dispatch is recorded as a test failure and gives an empty Variant, so the
        // caller's comparison goes on without reading a value that is not there.
        auto value = platform::callMethod(device, row.id, args...);
        EXPECT_TRUE(value) << row.name << ": " << value.error().message;
        return value ? *value : Variant();
    }
    // The texts of all messages since the fixture was made, oldest first. Tests that provoke
    // several messages compare the size before and after a call, or look at the last one.
    std::vector<std::string> Boxes() const { return m_host.host.texts(); }

    testing::RegisteredFakeHost m_host;
    FakeState m_state = FullUnit();
};

TEST_F(DeviceTest, AFullUnitAnswersFromOneSnapshot) {
    auto device = MakeDevice();
    // Row, arguments and expected answer. The arguments are a vector because the members take
    // none, one or two.
    struct Answer {
        const platform::MemberInfo& row;
        std::vector<Variant> args;
        Variant expected;
    };
    const std::int32_t one = 1;
    const std::int32_t zero = 0;
    // In the filter members the first argument is the slot and the second the filter. Emission
    // slots 0 and 1 are FCS_EF1 and FCS_EF2; splitter slots 0 and 1 are FCS_MBS with three filters
    // and FCS_DBS with four. So splitter slot 1, filter 2 is NFT 635.
    const Answer answers[] = {
        {I::GetNumberChannels, {}, Variant(std::int32_t{2})},
        {I::GetNumberEmissionFilters, {Variant(zero)}, Variant(std::int32_t{2})},
        {I::GetNumberEmissionFilters, {Variant(one)}, Variant(std::int32_t{3})},
        {I::GetEmissionFiltersetName, {Variant(one)}, Variant("FCS_EF2")},
        {I::GetEmissionFilterName, {Variant(zero), Variant(one)}, Variant("BP 505-550")},
        {I::GetEmissionFilterName, {Variant(one), Variant(std::int32_t{2})}, Variant("BP 530-600")},
        {I::GetNumberBeamSplitters, {Variant(zero)}, Variant(std::int32_t{3})},
        {I::GetNumberBeamSplitters, {Variant(one)}, Variant(std::int32_t{4})},
        {I::GetPrimaryBeamSplitterName, {}, Variant("FCS_MBS")},
        {I::GetBeamSplitterFilterName,
         {Variant(one), Variant(std::int32_t{2})},
         Variant("NFT 635")},
        {I::GetNumberAttenuators, {}, Variant(std::int32_t{4})},
        {I::GetAttenuatorWavelength, {Variant(std::int32_t{3})}, Variant(633e-9)},
        {I::GetLaserNameForAttenuator, {Variant(std::int32_t{3})}, Variant("HeNe2")},
        {I::GetPinholeName, {Variant(one)}, Variant("FCS_PH2")},
        {I::GetPinholeMinimumDiameter, {Variant(zero)}, Variant(10e-6)},
        {I::GetPinholeMaximumDiameter, {Variant(one)}, Variant(250e-6)},
        {I::GetPinholeMaximumPositionX, {Variant(zero)}, Variant(std::int32_t{500})},
        {I::GetPinholeMinimumPositionY, {Variant(zero)}, Variant(std::int32_t{1})},
        {I::GetPinholeMinimumPositionX, {Variant(one)}, Variant(std::int32_t{-480})},
        {I::GetPinholeMaximumPositionY, {Variant(one)}, Variant(std::int32_t{470})},
        {I::GetPinholeMinimumPositionZ, {Variant(zero)}, Variant(std::int32_t{2})},
        {I::GetPinholeMaximumPositionZ, {Variant(one)}, Variant(std::int32_t{280})},
        {I::IsCollimatorUv, {}, Variant(true)},
        {I::GetCollimatorNameVis, {}, Variant("FCS_COLL_VIS")},
        {I::GetCollimatorMinimumPositionUv, {}, Variant(std::int32_t{5})},
        {I::GetCollimatorMaximumPositionVis, {}, Variant(std::int32_t{100})},
        // Slots and indices outside the snapshot: empty, without a message.
        {I::GetEmissionFilterName, {Variant(one), Variant(one)}, Variant("")},
        {I::GetEmissionFilterName, {Variant(zero), Variant(std::int32_t{2})}, Variant("")},
        {I::GetNumberEmissionFilters, {Variant(std::int32_t{2})}, Variant(std::int32_t{0})},
        {I::GetBeamSplitterFilterName, {Variant(std::int32_t{-1}), Variant(zero)}, Variant("")},
        {I::GetAttenuatorWavelength, {Variant(std::int32_t{4})}, Variant(0.0)},
        {I::GetLaserNameForAttenuator, {Variant(std::int32_t{-1})}, Variant("")},
        {I::GetPinholeName, {Variant(std::int32_t{2})}, Variant("")},
        {I::GetPinholeMaximumDiameter, {Variant(std::int32_t{-1})}, Variant(0.0)},
        {I::GetPinholeMaximumPositionZ, {Variant(std::int32_t{2})}, Variant(std::int32_t{0})},
    };
    for (const Answer& answer : answers) {
        SCOPED_TRACE(answer.row.name);
        // Dispatched directly rather than through Call, whose arguments are fixed at compile time
        // while these come from a vector.
        auto value = platform::invokeDispatch(device.get(), answer.row.id,
                                              platform::InvokeKind::Method, answer.args);
        // An assertion, not an expectation, because the next line reads the value.
        ASSERT_TRUE(value) << value.error().message;
        EXPECT_EQ(*value, answer.expected);
    }
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(m_state->connections, 1) << "the snapshot is taken once";

    // The snapshot is never refreshed: a changed configuration is seen by a new object.
    m_state->wheels.erase("FCS_DBS");
    EXPECT_EQ(device->GetNumberChannels(), 2);
    // FCS_EF2 and FCS_PH2 are still configured here, so the dichroic splitter alone decides
    // between one channel and two.
    EXPECT_EQ(MakeDevice()->GetNumberChannels(), 1);
}

// A second channel's parts may be missing without a message as long as the dichroic splitter is
// missing too. With the splitter present, a missing FCS_PH2 or FCS_EF2 makes the whole snapshot
// fail, as the failure tests show.
TEST_F(DeviceTest, WithoutTheDichroicSplitterTheUnitHasOneChannel) {
    m_state->wheels.erase("FCS_DBS");
    m_state->wheels.erase("FCS_EF2");
    m_state->pinholeItems.erase("FCS_PH2");
    auto device = MakeDevice();
    EXPECT_EQ(device->GetNumberChannels(), 1);
    EXPECT_EQ(device->GetPinholeName(1), "");
    EXPECT_EQ(device->GetEmissionFiltersetName(1), "");
    EXPECT_EQ(device->GetNumberEmissionFilters(1), 0);
    EXPECT_EQ(device->GetNumberBeamSplitters(1), 0);
    // The name is answered even though the wheel is not configured, so a client cannot take it as
    // a sign of a second channel.
    EXPECT_EQ(device->GetSecondaryBeamSplitterName(), "FCS_DBS");
    // Filled beforehand to show that a refused call clears the caller's text instead of leaving
    // the old one in it.
    CSafeString name("before");
    EXPECT_FALSE(device->GetPinholeName(1, name));
    EXPECT_TRUE(name.IsEmpty());
    EXPECT_TRUE(device->GetEmissionFiltersetName(0, name));
    EXPECT_EQ(name.View(), "FCS_EF1");
    EXPECT_TRUE(Boxes().empty());
}

// Every member that answers from the snapshot, with arguments inside a full unit's snapshot.
std::vector<Variant> ArgumentsOf(const platform::MemberInfo& row) {
    // Index 0 and the 488 nanometre line exist in a full unit, so an empty name in the failure
    // test cannot be blamed on an argument out of range.
    std::vector<Variant> args;
    for (std::size_t i = 0; i < row.paramCount; ++i)
        args.emplace_back(row.params[i].type == platform::VarType::R8 ? Variant(488e-9)
                                                                      : Variant(std::int32_t{0}));
    return args;
}

// The fallback values make a failed conversion count as not empty: true for a Bool, 1.0 for a
// number. Integers and doubles share the last branch, as both convert to a double.
bool IsEmptyAnswer(const Variant& value) {
    switch (value.type()) {
    case platform::VarType::Bstr:
        return value.stringValue().empty();
    case platform::VarType::Bool:
        return !value.toBool().valueOr(true);
    default:
        return value.toR8().valueOr(1.0) == 0.0;
    }
}

// The snapshot is all or nothing. One missing pinhole also empties the answers about filters,
// splitters and laser lines, although their hardware is there.
TEST_F(DeviceTest, TheSecondPinholeMissingFailsOnceAndEverySnapshotMemberAnswersEmpty) {
    m_state->pinholeItems.erase("FCS_PH2");
    auto device = MakeDevice();
    EXPECT_EQ(device->GetNumberChannels(), 0);
    const std::string failure = "No Access to pinhole FCS_PH2 in control program.";
    EXPECT_EQ(Boxes(), std::vector<std::string>{failure});
    EXPECT_FALSE(device->IsInitialised());

    // This relies on the snapshot members being the first 29 rows of the table. A row moved or
    // inserted there changes what the loop covers.
    for (std::size_t i = 0; i < 29; ++i) {
        const platform::MemberInfo& row = *kIOleFcsDeviceRows[i];
        SCOPED_TRACE(row.name);
        // Counted anew in each round, because a failed snapshot is not remembered: the box from
        // GetNumberChannels makes it 1 before the first round and 30 after the last.
        const std::size_t shown = Boxes().size();
        auto value = platform::invokeDispatch(device.get(), row.id, platform::InvokeKind::Method,
                                              ArgumentsOf(row));
        ASSERT_TRUE(value) << value.error().message;
        EXPECT_TRUE(IsEmptyAnswer(*value)) << value->toString().valueOr("?");
        ASSERT_EQ(Boxes().size(), shown + 1) << "each call tries again and reports once";
        EXPECT_EQ(Boxes().back(), failure);
    }
}

TEST_F(DeviceTest, EachFailureOfTheSnapshotIsReportedOnceWithItsText) {
    // One way to damage a full configuration and the message it must give. The first text is
    // printed when a case fails.
    struct Failure {
        const char* what;
        std::function<void(testing::FakeFcsConfiguration&)> make;
        const char* text;
    };
    // Texts are compared in full, including the blank at the end of the first. The failing line is
    // set as index 1 but reported as number 2, while filter position 2 is reported as 2. A failed
    // count call gives the general memory text, without naming the wheel.
    const Failure failures[] = {
        {"no program", [](auto& c) { c.reachable = false; },
         "User interface program unable to connect to hardware control program. "},
        {"no hardware", [](auto& c) { c.hardware = false; }, "No access to TCV hardware objects."},
        {"no filter sets", [](auto& c) { c.filterSets = false; }, "No access to filter sets."},
        {"no lasers", [](auto& c) { c.lasers = false; }, "No access to lasers."},
        {"no laser lines", [](auto& c) { c.laserLines = false; }, "No access to laserlines."},
        {"no pinholes", [](auto& c) { c.pinholes = false; }, "No access to pinholes"},
        {"no collimators", [](auto& c) { c.collimators = false; }, "No access to collimators"},
        {"main splitter not configured", [](auto& c) { c.wheels.erase("FCS_MBS"); },
         "Can not find TCV main beam splitter in system configuration."},
        {"first emission wheel not reachable",
         [](auto& c) { c.wheels["FCS_EF1"].unreachable = true; },
         "No Access to TCV emission filter1 object in control program."},
        {"second emission wheel not configured", [](auto& c) { c.wheels.erase("FCS_EF2"); },
         "Can not find TCV emission filter2 in system configuration."},
        {"a filter not reachable", [](auto& c) { c.wheels["FCS_DBS"].missingPosition = 2; },
         "No Access to filter 2 in TCV dichroic splitter revolver."},
        {"first pinhole missing", [](auto& c) { c.pinholeItems.erase("FCS_PH1"); },
         "No Access to pinhole FCS_PH1 in control program."},
        {"a laser line not answered", [](auto& c) { c.failingLine = 1; },
         "No Access to laser line number 2."},
        {"a failed call", [](auto& c) { c.wheels["FCS_MBS"].failCount = true; },
         "System is low on memory."},
    };
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.what);
        // Each case damages a fresh configuration, so the damage of one case does not hide the
        // message of the next. The device is made after the damage.
        m_state = FullUnit();
        failure.make(*m_state);
        auto device = MakeDevice();
        // The host keeps collecting over all cases, so the count is taken relative to the boxes
        // already shown.
        const std::size_t shown = Boxes().size();
        // Any snapshot member would do to start the reading. The answer is 0 even in cases that
        // leave the laser lines intact, such as a missing pinhole.
        EXPECT_EQ(device->GetNumberAttenuators(), 0);
        ASSERT_EQ(Boxes().size(), shown + 1);
        EXPECT_EQ(Boxes().back(), failure.text);
        EXPECT_FALSE(device->IsInitialised());
    }
}

// The lookup compares doubles for equality, without a tolerance, so a client has to pass the same
// value that GetAttenuatorWavelength gives.
TEST_F(DeviceTest, ALaserIsFoundByTheExactWavelengthInMetres) {
    auto device = MakeDevice();
    struct Line {
        double wavelength;
        const char* laser;
    };
    // The two std::nextafter values are the closest doubles on either side of 488e-9 and find
    // nothing. Writing 633e-9 as 0.000000633 still finds its laser, while 488.0, the wavelength in
    // nanometres, does not.
    for (const Line& line :
         {Line{458e-9, "Argon"}, Line{488e-9, "Argon"}, Line{514e-9, "Argon"},
          Line{0.000000633, "HeNe2"}, Line{std::nextafter(488e-9, 1.0), ""},
          Line{std::nextafter(488e-9, 0.0), ""}, Line{488.0, ""}, Line{0.0, ""}}) {
        SCOPED_TRACE(line.wavelength);
        EXPECT_EQ(Call(device, I::GetLaserNameForWavelength, line.wavelength), Variant(line.laser));
    }
    // Compared exactly on purpose: a conversion from nanometres that ended one rounding step
    // beside the literal would also break the lookup above.
    EXPECT_EQ(device->GetAttenuatorWavelength(0), 458e-9)
        << "the line's nanometres as a client writes the metres";
}

TEST_F(DeviceTest, LasersAreAskedAtEveryCall) {
    auto device = MakeDevice();
    // States 1 and 2 both count as on; 0, 3 and 4 count as off. The same device sees each change,
    // so no state is kept between calls.
    for (const std::int32_t state : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(state);
        m_state->laserItems["Argon"].state = state;
        EXPECT_EQ(Call(device, I::IsLaserOn, "Argon"), Variant(state == 1 || state == 2));
    }
    // Argon is left in state 4 by the loop and still answers its powers, so these members do not
    // depend on the laser being on.
    EXPECT_EQ(Call(device, I::GetMaximumLaserPower, "Argon"), Variant(0.025));
    EXPECT_EQ(Call(device, I::GetRelativeLaserPower, "Argon"), Variant(0.1));
    EXPECT_EQ(Call(device, I::SetRelativeLaserPower, "HeNe2", 0.25), Variant(true));
    // The relative power is a fraction for the client and a percentage in the hardware: 0.25
    // arrives as 25.0 and is read back as 0.25.
    EXPECT_EQ(m_state->laserItems["HeNe2"].powerPercent, 25.0);
    EXPECT_EQ(Call(device, I::GetRelativeLaserPower, "HeNe2"), Variant(0.25));
    EXPECT_TRUE(Boxes().empty());
    // Five IsLaserOn calls, one GetMaximumLaserPower, two GetRelativeLaserPower and one
    // SetRelativeLaserPower make nine.
    EXPECT_EQ(m_state->connections, 9) << "a connection of its own for each call";
    EXPECT_FALSE(device->IsInitialised()) << "no snapshot for the lasers";

    // A laser that cannot be reached is reported by name, except by the availability check.
    EXPECT_EQ(Call(device, I::IsLaserAvailable, "Argon"), Variant(true));
    EXPECT_EQ(Call(device, I::IsLaserAvailable, "Krypton"), Variant(false));
    EXPECT_TRUE(Boxes().empty());
    for (const platform::MemberInfo* row :
         {&I::GetMaximumLaserPower, &I::GetRelativeLaserPower, &I::IsLaserOn}) {
        SCOPED_TRACE(row->name);
        EXPECT_TRUE(IsEmptyAnswer(Call(device, *row, "Krypton")));
        EXPECT_EQ(Boxes().back(), "No access to laser Krypton.");
    }
    EXPECT_EQ(Call(device, I::SetRelativeLaserPower, "Krypton", 0.5), Variant(false));
    // Three from the loop and one from the refused SetRelativeLaserPower; the availability checks
    // added none.
    EXPECT_EQ(Boxes().size(), 4U);

    // With the whole collection gone the availability check stays quiet, and the other members
    // report the collection instead of the laser's name.
    m_state->lasers = false;
    EXPECT_EQ(Call(device, I::IsLaserAvailable, "Argon"), Variant(false));
    EXPECT_EQ(Boxes().size(), 4U);
    EXPECT_EQ(Call(device, I::IsLaserOn, "Argon"), Variant(false));
    EXPECT_EQ(Boxes().back(), "No access to lasers.");
}

TEST_F(DeviceTest, ARelativePowerThatIsNotFiniteNeverReachesTheLaser) {
    auto device = MakeDevice();
    // NaN needs its own case because every ordered comparison with it is false, so a check that
    // merely looks for values out of range would let it through.
    for (const double power :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(Call(device, I::SetRelativeLaserPower, "Argon", power), Variant(false));
        EXPECT_EQ(Boxes().back(), "Invalid parameter at ole call.");
    }
    EXPECT_EQ(m_state->laserItems["Argon"].powerPercent, 10.0);
    // The value is refused before any connection is made, so a bad argument gives the parameter
    // message even when the hardware cannot be reached.
    EXPECT_EQ(m_state->connections, 0);
}

// Unlike a missing pinhole of a two-channel unit, a missing collimator is a valid configuration:
// the snapshot succeeds and the other collimator still answers.
TEST_F(DeviceTest, AnAbsentCollimatorAnswersEmptyWithoutAMessage) {
    m_state->collimatorItems.erase("FCS_COLL_UV");
    auto device = MakeDevice();
    EXPECT_EQ(Call(device, I::IsCollimatorUv), Variant(false));
    EXPECT_EQ(Call(device, I::GetCollimatorNameUv), Variant(""));
    EXPECT_EQ(Call(device, I::GetCollimatorMinimumPositionUv), Variant(std::int32_t{0}));
    EXPECT_EQ(Call(device, I::GetCollimatorMaximumPositionUv), Variant(std::int32_t{0}));
    EXPECT_EQ(Call(device, I::IsCollimatorVis), Variant(true));
    CSafeString label("before");
    // The call succeeds with an empty text. Its result therefore does not tell whether the
    // collimator exists; IsCollimatorUv does.
    EXPECT_TRUE(device->GetCollimatorLabelUv(label));
    EXPECT_TRUE(label.IsEmpty());
    EXPECT_TRUE(device->GetCollimatorLabelVis(label));
    EXPECT_EQ(label.View(), "Collimator");
    EXPECT_TRUE(device->GetCollimatorNameUv(label));
    EXPECT_TRUE(label.IsEmpty());
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(DeviceTest, TheCollimatorDefaultsComeFromTheControllerOrAreMinusOneQuietly) {
    auto device = MakeDevice();
    EXPECT_EQ(Call(device, I::GetCollimatorDefaultPositionVis), Variant(std::int32_t{22}));
    EXPECT_EQ(Call(device, I::GetCollimatorDefaultPositionUv), Variant(std::int32_t{30}));
    // The same device answered 22 a moment ago, so the default is asked again at each call and not
    // kept. Losing the controller and losing the whole program both give -1 without a box.
    m_state->controller = false;
    EXPECT_EQ(device->GetCollimatorDefaultPositionVis(), -1);
    m_state->reachable = false;
    EXPECT_EQ(device->GetCollimatorDefaultPositionUv(), -1);
    EXPECT_TRUE(Boxes().empty());
}

// A failed snapshot leaves no lasting mark on the device: the same object takes a complete one at
// the next call, so a client need not create a new device.
TEST_F(DeviceTest, ACallAfterTheHardwareCameBackSucceeds) {
    m_state->reachable = false;
    auto device = MakeDevice();
    EXPECT_EQ(device->GetNumberChannels(), 0);
    EXPECT_EQ(Boxes(),
              std::vector<std::string>{
                  "User interface program unable to connect to hardware control program. "});
    m_state->reachable = true;
    EXPECT_EQ(device->GetNumberChannels(), 2);
    EXPECT_EQ(device->GetEmissionFilterName(0, 0), "LP 650");
    EXPECT_TRUE(device->IsInitialised());
    EXPECT_EQ(Boxes().size(), 1U);
}

TEST_F(DeviceTest, TheDeviceKeepsTheDataServerLoadedWhileItLives) {
    // Compared with a starting value, since other objects in the process may hold the count above
    // zero.
    const long before = AppLockCount();
    {
        // The ComPtr holds the device's reference, so the end of this block destroys the device
        // and gives the lock back.
        auto device = MakeDevice();
        EXPECT_EQ(AppLockCount(), before + 1);
    }
    EXPECT_EQ(AppLockCount(), before);
}

TEST(FilterNameTable, WritingBeyondTheEndGrowsWithEmptySlotsThatReadAsEmptyNames) {
    CFcsFilterNameTable table;
    // Writing to row 1, column 2 of an empty table makes row 0 without columns and row 1 with
    // three, the first two of them empty.
    ASSERT_TRUE(table.SetName(1, 2, "LP 650"));
    EXPECT_FALSE(table.SetName(-1, 0, "x"));
    EXPECT_FALSE(table.SetName(0, -1, "x"));
    struct Slot {
        std::int32_t row, column;
        bool inside;
        const char* name;
    };
    // An empty name alone does not tell an unset slot from one outside the table; the result does.
    // Slot 1,0 is inside and empty, while 0,0 is outside because row 0 has no columns.
    for (const Slot& slot :
         {Slot{1, 2, true, "LP 650"}, Slot{1, 0, true, ""}, Slot{0, 0, false, ""},
          Slot{1, 3, false, ""}, Slot{2, 0, false, ""}, Slot{-1, 0, false, ""}}) {
        SCOPED_TRACE(std::to_string(slot.row) + "," + std::to_string(slot.column));
        CSafeString name("before");
        EXPECT_EQ(table.GetName(slot.row, slot.column, name), slot.inside);
        EXPECT_EQ(name.View(), slot.name);
    }
    EXPECT_EQ(table.GetCount(0), 0);
    EXPECT_EQ(table.GetCount(1), 3);
    EXPECT_EQ(table.GetCount(5), 0);
    table.Clear();
    EXPECT_EQ(table.GetCount(1), 0);
}

TEST(DeviceTable, EveryMemberIsAMethodBoundAtItsPosition) {
    const auto& map = CFcsDevice::dispatchMap();
    EXPECT_TRUE(map.validate()) << map.validate().message();
    // Ids start at 1, so the row at index 0 has id 1. Clients may bind by id, so inserting or
    // reordering rows would make them call a different member.
    for (std::size_t i = 0; i < kIOleFcsDeviceRows.size(); ++i) {
        EXPECT_EQ(kIOleFcsDeviceRows[i]->id, static_cast<platform::DispId>(i + 1));
        EXPECT_EQ(kIOleFcsDeviceRows[i]->kinds, platform::kMethod);
    }
}

} // namespace
} // namespace ostra::device_test
