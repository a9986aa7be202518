// The measure parameters through their automation members: the defaults of a new method, the
// lists of a plain copy, the current settings attached to a recording correlation controller
// (what goes to it, the seeding from the device, the merges of a copy, the beam path and the
// carrier), the values and counts from clients that are refused, and the method block in both
// forms compared member by member over the whole interface.
#include <data-server/correlation/model/fcs_measure_parameters.h>

#include "fake_fcs_control.h"
#include "method_block_io.h"
#include "method_database_fixture.h"

#include <data-server/core/module_info.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/interface/ole_fcs_beam_path_interface.h>
#include <data-server/interface/ole_fcs_measure_parameters_interface.h>
#include <data-server/interface/ole_fcs_sample_carrier_interface.h>

#include <platform/automation/dispatch_client.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace ostra {
namespace fuzz {
// The entry point of the fuzz target, declared by hand so that the last test can run it on fixed
// inputs in an ordinary test run.
int FcsMethodBlockOneInput(const std::uint8_t* data, std::size_t size);
}
namespace method_test {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;
using testing::FakeControl;
using I = IOleFcsMeasureParameters;

// A fixed time with an exact binary value, so dates can be compared exactly and two methods made
// here differ in no time stamp.
constexpr double kConstructed = 45000.25; // the local clock of every method made here
constexpr const char* kBadIndex =
    "Internal program error\nInvalid index for Scan parameter access!";
constexpr const char* kInvalidParameter = "Invalid parameter at ole call.";

// The clock is handed in as a function, so the default method date does not depend on when the
// test runs.
ComPtr<CFcsMeasureParameters> NewMethod() {
    return platform::makeCom<CFcsMeasureParameters>([] { return kConstructed; });
}

template <class... A>
Variant Get(const ComPtr<CFcsMeasureParameters>& method, const platform::MemberInfo& row,
            A... index) {
    // The index pack is empty for a plain property. A failed read is reported under the member's
    // name and gives an empty Variant so the test can go on; deref looks through a value returned
    // by reference.
    auto value = platform::getProperty(method, row.id, index...);
    EXPECT_TRUE(value) << row.name << ": " << value.error().message;
    return value ? value->deref() : Variant();
}

template <class... A>
void Put(const ComPtr<CFcsMeasureParameters>& method, const platform::MemberInfo& row,
         A... indexAndValue) {
    // An index, if there is one, comes before the value. The put succeeds even when the method
    // refuses the value: a refusal shows as an error box, not as a failed automation call, so
    // tests of refusals can use this helper too.
    const platform::Status put = platform::putProperty(method, row.id, indexAndValue...);
    EXPECT_TRUE(put) << row.name << ": " << put.message();
}

template <class... A>
Variant Call(const ComPtr<CFcsMeasureParameters>& method, const platform::MemberInfo& row,
             A... args) {
    // Only the automation call is checked here. Whether the operation itself worked is in the
    // returned value, -1 for done and 0 for refused, which the caller has to compare.
    auto value = platform::callMethod(method, row.id, args...);
    EXPECT_TRUE(value) << row.name << ": " << value.error().message;
    return value ? value->deref() : Variant();
}

// A value that does not convert becomes NaN, which equals nothing, so the comparison that follows
// fails instead of passing by chance.
double Real(const Variant& v) {
    return v.toR8().valueOr(std::numeric_limits<double>::quiet_NaN());
}
// No test expects -12345, so a failed conversion cannot be taken for a real count or flag.
std::int32_t Long(const Variant& v) {
    return v.toI4().valueOr(-12345);
}

class MeasureParametersTest : public ::testing::Test {
protected:
    std::vector<std::string> Boxes() const { return m_host.host.texts(); }
    // The placeholder avoids calling back() on an empty list and makes a missing box readable in
    // the failure message.
    std::string LastBox() const {
        const auto texts = Boxes();
        return texts.empty() ? "<none>" : texts.back();
    }
    std::size_t CountBoxes(const std::string& text) const {
        const auto texts = Boxes();
        return static_cast<std::size_t>(std::count(texts.begin(), texts.end(), text));
    }
    // The current settings: attached to the fake control with its recording controller.
    ComPtr<CFcsMeasureParameters> Current() {
        // Each attached method is remembered so that TearDown can unbind it. Methods that a test
        // attaches to a control of its own are not in this list and must be unbound in the test.
        auto method = NewMethod();
        EXPECT_TRUE(method->AttachController(&m_control));
        m_attached.push_back(method);
        return method;
    }
    std::vector<std::string> CallsFrom(std::size_t first) const {
        return m_control.controller->CallsFrom(first);
    }
    // Gives the position in the call record to pass to CallsFrom later. Taking it after Current()
    // leaves out what attaching sent.
    std::size_t Mark() const { return m_control.controller->calls.size(); }

    // Unbinds the methods while m_control is still alive; they would otherwise keep pointing to
    // it.
    void TearDown() override {
        for (auto& method : m_attached)
            method->AttachController(nullptr);
    }

    testing::RegisteredFakeHost m_host;
    FakeControl m_control;
    std::vector<ComPtr<CFcsMeasureParameters>> m_attached;
};

TEST_F(MeasureParametersTest, ANewMethodHoldsTheDefaultsOfEveryRole) {
    const auto method = NewMethod();
    // Flags are read as numbers as well, so a set flag appears in the table as -1, the automation
    // value for true.
    struct Default {
        const platform::MemberInfo* row;
        double value;
    };
    for (const Default& d : std::vector<Default>{
             {&I::MeasureTime, 1.0},
             {&I::BleachTime, 0.2},
             {&I::MeasureRepeatCount, 1},
             {&I::AutoCutPulseDensityDevLevel, 0.8},
             {&I::AutoCutIntegrationTime, 0.01},
             {&I::DisplayCountRate, -1},
             {&I::DisplayCorrelationCurve, -1},
             {&I::DisplayCountRateHistogram, 0},
             {&I::AutoSaveCountRate, -1},
             {&I::AutoSaveCorrelationCurve, -1},
             {&I::AutoSaveFitResults, -1},
             {&I::AutoSave, 0},
             {&I::Kinetics, 0},
             {&I::KineticsCount, 0},
             {&I::CorrelationCount, 0},
             {&I::LaserCount, 0},
             {&I::AttenuatorPowersCount, 0},
             {&I::PinholeDiametersCount, 0},
             {&I::MethodDateTime, kConstructed},
             {&I::MeasureDateTime, 0},
         })
        EXPECT_DOUBLE_EQ(Real(Get(method, *d.row)), d.value) << d.row->name;
    EXPECT_EQ(Get(method, I::MethodName).stringValue(), "");
    EXPECT_EQ(method->GetSizeCountRate(), 500);
    // This only looks, whereas GetSampleCarrierObject would give the method a carrier and so spoil
    // the check.
    EXPECT_EQ(method->HeldSampleCarrier(), nullptr);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(MeasureParametersTest, APlainCopyGrowsItsCorrelationsWithDefaultEntriesAndChecksIndices) {
    const auto method = NewMethod();
    Put(method, I::CorrelationCount, std::int32_t{2});
    ASSERT_EQ(Long(Get(method, I::CorrelationCount)), 2);
    for (std::int32_t i = 0; i < 2; ++i) {
        EXPECT_EQ(Long(Get(method, I::FitSkipStartChannels, i)), 6);
        EXPECT_EQ(Long(Get(method, I::FitSkipEndChannels, i)), 0);
        EXPECT_DOUBLE_EQ(Real(Get(method, I::FitStructureParam, i)), 1.0);
        // All ten fit type members of a new correlation start at 1, whatever the quantity they
        // belong to.
        for (const platform::MemberInfo* type :
             {&I::FitDiffusionTime1Type, &I::FitDiffusionTime2Type, &I::FitDiffusionTime3Type,
              &I::FitFraction1Type, &I::FitFraction2Type, &I::FitFraction3Type,
              &I::FitNumberParticlesType, &I::FitStructureParamType, &I::FitTripletFractionType,
              &I::FitTripletLifetimeType})
            EXPECT_EQ(Long(Get(method, *type, i)), 1) << type->name;
    }
    EXPECT_TRUE(Boxes().empty());

    // With two entries, index 2 is the first one out of range: the read gives 0 and shows a box
    // while the automation call itself succeeds. The write to index -1 below adds the second box.
    EXPECT_EQ(Long(Get(method, I::CorrelationChannelA, std::int32_t{2})), 0);
    EXPECT_EQ(LastBox(), kBadIndex);
    Put(method, I::FitFraction1, std::int32_t{-1}, 0.5);
    EXPECT_EQ(Boxes().size(), 2u);

    // Shrinking keeps the first entries; 0 empties the list.
    Put(method, I::CorrelationChannelA, std::int32_t{0}, std::int32_t{2});
    // The 2 written to entry 0 survives the shrink from two entries to one, so shrinking does not
    // rebuild the list.
    Put(method, I::CorrelationCount, std::int32_t{1});
    EXPECT_EQ(Long(Get(method, I::CorrelationChannelA, std::int32_t{0})), 2);
    Put(method, I::CorrelationCount, std::int32_t{0});
    EXPECT_EQ(method->Correlations().GetCount(), 0);
}

TEST_F(MeasureParametersTest, TheMethodNameIsStoredAsTheFindByNameRuleHasIt) {
    const auto method = NewMethod();
    Put(method, I::MethodName, std::string("Tm|x\xC2\xB3"));
    EXPECT_EQ(Get(method, I::MethodName).stringValue(), "TmIx3");
    Put(method, I::MethodComment, std::string("a|b"));
    EXPECT_EQ(Get(method, I::MethodComment).stringValue(), "a|b"); // only the name
}

// A correlation is active when its channel A is above 0, and the used channels are the different
// channels above 0 that active correlations name. In the first row {1, 0} and {2, 1} are active
// and use channels 1 and 2; channel 3 does not count, because {0, 3} is not active.
TEST_F(MeasureParametersTest, TheUsedChannelsAreThoseOfTheActiveCorrelations) {
    struct Case {
        std::vector<std::pair<std::int32_t, std::int32_t>> correlations; // A, B
        std::int32_t active;
        std::int32_t used;
    };
    for (const Case& c : std::vector<Case>{
             {{{1, 0}, {2, 1}, {0, 3}}, 2, 2},
             {{}, 0, 0},
             {{{0, 1}, {-1, 2}}, 0, 0},
             {{{1, 3}}, 1, 2},         // channel 2 lies between but is not used
             {{{2, 2}, {2, 0}}, 2, 1}, // one channel named twice
         }) {
        const auto method = NewMethod();
        Put(method, I::CorrelationCount, static_cast<std::int32_t>(c.correlations.size()));
        for (std::size_t i = 0; i < c.correlations.size(); ++i) {
            Put(method, I::CorrelationChannelA, static_cast<std::int32_t>(i),
                c.correlations[i].first);
            Put(method, I::CorrelationChannelB, static_cast<std::int32_t>(i),
                c.correlations[i].second);
        }
        EXPECT_EQ(method->CountActiveCorrelations(), c.active) << c.correlations.size();
        EXPECT_EQ(method->CountUsedChannels(), c.used) << c.correlations.size();
    }
}

TEST_F(MeasureParametersTest, TheCurrentSettingsSendTheirHardwareSettingsAndNothingElse) {
    const auto method = Current();
    const std::size_t mark = Mark();
    // Lasers, display flags and the comment are part of the method but not of what the controller
    // is told, so these four writes must leave the record empty.
    Put(method, I::LaserCount, std::int32_t{3});
    Put(method, I::LaserPower, std::int32_t{1}, 0.005);
    Put(method, I::DisplayCountRate, false);
    Put(method, I::MethodComment, std::string("no hardware"));
    EXPECT_TRUE(CallsFrom(mark).empty());

    Put(method, I::CorrelationCount, std::int32_t{3});
    Put(method, I::CorrelationChannelA, std::int32_t{1}, std::int32_t{2});
    Put(method, I::CorrelationChannelB, std::int32_t{1}, std::int32_t{1});
    Put(method, I::FitFraction1, std::int32_t{1}, 0.5); // evaluation only
    Put(method, I::MeasureTime, 2.5);
    Put(method, I::Kinetics, true);
    Put(method, I::AutoCutPulseDensityDevLevel, 0.6);
    // The whole list is compared, so each write sends one call, in order, and FitFraction1 sends
    // none. The pulse density level goes out under the controller's own shorter member name, and
    // true goes out as -1.
    EXPECT_EQ(CallsFrom(mark),
              (std::vector<std::string>{"CorrelationCount=3", "CorrelationChannelA[1]=2",
                                        "CorrelationChannelB[1]=1", "MeasureTime=2.5",
                                        "Kinetics=-1", "AutoCutPulseDensDevLevel=0.6"}));
    EXPECT_DOUBLE_EQ(Real(Get(method, I::MeasureTime)), 2.5);
}

TEST_F(MeasureParametersTest, AttachingSeedsTheDevicesAttenuatorsAndPinholes) {
    const auto method = Current();
    // Nothing has been put yet: the entries come from the device that the fake control describes,
    // with 0.01 as power and the acquire flag set for each line.
    ASSERT_EQ(Long(Get(method, I::AttenuatorPowersCount)), 3); // one per laser line
    const double wavelengths[] = {458e-9, 488e-9, 633e-9};
    for (std::int32_t i = 0; i < 3; ++i) {
        // The tolerance of 1e-15 m is a millionth of a nanometre, enough for rounding but far too
        // small to confuse two lines.
        EXPECT_NEAR(Real(Get(method, I::AttenuatorPowersWavelength, i)), wavelengths[i], 1e-15);
        EXPECT_DOUBLE_EQ(Real(Get(method, I::AttenuatorPowersPower, i)), 0.01);
        EXPECT_EQ(Long(Get(method, I::AttenuatorPowersAcquire, i)), -1);
    }
    ASSERT_EQ(Long(Get(method, I::PinholeDiametersCount)), 2);
    EXPECT_EQ(Get(method, I::PinholeDiametersName, std::int32_t{0}).stringValue(), "FCS_PH1");
    EXPECT_EQ(Get(method, I::PinholeDiametersName, std::int32_t{1}).stringValue(), "FCS_PH2");
    EXPECT_DOUBLE_EQ(Real(Get(method, I::PinholeDiametersDiameter, std::int32_t{1})), 40e-6);
    EXPECT_NE(method->GetBeamPathObject(), nullptr);

    // Without a device nothing binds; without a controller the binding holds but seeds nothing.
    FakeControl bare;
    // The device is what attaching depends on: without it the call returns false, while a missing
    // controller, tried next, still lets it succeed.
    bare.device.reset();
    EXPECT_FALSE(NewMethod()->AttachController(&bare));
    FakeControl offline;
    offline.connected = false;
    const auto unseeded = NewMethod();
    EXPECT_TRUE(unseeded->AttachController(&offline));
    EXPECT_EQ(Long(Get(unseeded, I::AttenuatorPowersCount)), 0);
    // This method was attached to a local control and is not known to TearDown, so it is unbound
    // here.
    unseeded->AttachController(nullptr);
}

TEST_F(MeasureParametersTest, ACopyIntoTheCurrentSettingsMergesPinholesAndAttenuatorsByTheDevice) {
    FakeControl onePinhole;
    onePinhole.state->wheels.erase("FCS_DBS"); // a one-channel unit: FCS_PH1 alone
    // Made by hand instead of through Current(), because it has to be attached to the altered
    // device.
    const auto current = NewMethod();
    ASSERT_TRUE(current->AttachController(&onePinhole));
    ASSERT_EQ(Long(Get(current, I::PinholeDiametersCount)), 1);

    // A plain method stands for the stored one. Its pinhole is not in the device, its first
    // attenuator is 0.0004 nm off the 488 nm line and its second matches no line, so the copy
    // meets each case once.
    const auto stored = NewMethod();
    Put(stored, I::MeasureTime, 3.0);
    Put(stored, I::PinholeDiametersCount, std::int32_t{1});
    Put(stored, I::PinholeDiametersName, std::int32_t{0}, std::string("FCS_PH2"));
    Put(stored, I::PinholeDiametersDiameter, std::int32_t{0}, 70e-6);
    Put(stored, I::AttenuatorPowersCount, std::int32_t{2});
    Put(stored, I::AttenuatorPowersWavelength, std::int32_t{0}, 488.0004e-9); // within 0.5 nm
    Put(stored, I::AttenuatorPowersPower, std::int32_t{0}, 0.3);
    Put(stored, I::AttenuatorPowersAcquire, std::int32_t{0}, false);
    Put(stored, I::AttenuatorPowersWavelength, std::int32_t{1}, 543e-9);
    // Boxes shown before the copy are cut off below, so the comparison covers those of the copy
    // alone, in order: the pinhole first, then the attenuator.
    const std::size_t boxes = Boxes().size();

    EXPECT_EQ(Long(Call(current, I::Copy, Variant(ComPtr<IDispatch>(stored)))), -1);
    const std::vector<std::string> all = Boxes();
    const std::vector<std::string> shown(all.begin() + static_cast<std::ptrdiff_t>(boxes),
                                         all.end());
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "There is no pinhole FCS_PH2 nm present in the device!",
                         "There is no attenuator for 543 nm present in the device!"}));
    // The stored pinhole matched nothing, so the seeded one keeps its name and its diameter of
    // 40e-6; the stored 70e-6 is dropped.
    EXPECT_EQ(Get(current, I::PinholeDiametersName, std::int32_t{0}).stringValue(), "FCS_PH1");
    EXPECT_DOUBLE_EQ(Real(Get(current, I::PinholeDiametersDiameter, std::int32_t{0})), 40e-6);
    // The copy updates the device's entries and does not replace the list: it stays at three
    // although two were stored. The 488 nm line is entry 1 and takes the power 0.3 and the cleared
    // flag, while entry 0 keeps 0.01.
    EXPECT_EQ(Long(Get(current, I::AttenuatorPowersCount)), 3);
    EXPECT_DOUBLE_EQ(Real(Get(current, I::AttenuatorPowersPower, std::int32_t{1})), 0.3);
    EXPECT_EQ(Long(Get(current, I::AttenuatorPowersAcquire, std::int32_t{1})), 0);
    EXPECT_DOUBLE_EQ(Real(Get(current, I::AttenuatorPowersPower, std::int32_t{0})), 0.01);
    // A member that does not depend on the device is taken over as it is, in spite of the two
    // boxes.
    EXPECT_DOUBLE_EQ(Real(Get(current, I::MeasureTime)), 3.0);
    // The complete record since the fake was made, attaching included, which is why the last check
    // on it can look at the very first call.
    const auto& calls = onePinhole.controller->calls;
    EXPECT_NE(std::find(calls.begin(), calls.end(), "MeasureTime=3"), calls.end())
        << "the copy is sent";
    EXPECT_EQ(calls.front(), "DisableLighting(1)");
    current->AttachController(nullptr);
}

TEST_F(MeasureParametersTest, CopyKeepsTheCurrentCarrierAndCopiesItIntoAPlainCopy) {
    const auto stored = NewMethod();
    // Asking for the carrier makes the stored method hold one; there would be nothing to copy
    // otherwise.
    auto* carrier = stored->GetSampleCarrierObject();
    ASSERT_NE(carrier, nullptr);
    // Only a method bound to the controller may write its carrier; a plain copy's is filled
    // through its block here.
    FakeControl writer;
    const auto filler = NewMethod();
    ASSERT_TRUE(filler->AttachController(&writer));
    filler->GetSampleCarrierObject()->PutName("Plate 96");
    filler->GetSampleCarrierObject()->PutRows(8);
    // Brings the name and the 8 rows into the plain carrier, which cannot be written member by
    // member.
    ASSERT_TRUE(carrier->CopyFrom(filler->GetSampleCarrierObject()));
    filler->AttachController(nullptr);

    const auto current = Current();
    // A name different from the stored "Plate 96", so that an overwritten carrier would be
    // noticed.
    current->GetSampleCarrierObject()->PutName("Slide");
    EXPECT_EQ(Long(Call(current, I::Copy, Variant(ComPtr<IDispatch>(stored)))), -1);
    EXPECT_EQ(current->GetSampleCarrierObject()->HeldName().View(), "Slide");

    // The same source copied into a method without a controller does hand over its carrier, so the
    // two results differ only by the binding of the target.
    const auto copy = NewMethod();
    EXPECT_EQ(Long(Call(copy, I::Copy, Variant(ComPtr<IDispatch>(stored)))), -1);
    EXPECT_EQ(copy->GetSampleCarrierObject()->HeldName().View(), "Plate 96");
    EXPECT_EQ(copy->GetSampleCarrierObject()->HeldRows(), 8);
}

TEST_F(MeasureParametersTest, TheObjectArgumentsMustBeOfTheirClass) {
    const auto method = NewMethod();
    const auto carrier = platform::makeCom<CFcsSampleCarrier>();
    const auto path = platform::makeCom<CFcsBeamPath>();
    // Every object travels as a plain IDispatch, so the argument type does not stop a client from
    // passing the wrong class; the operation has to check and answer 0.
    const Variant carrierArg{ComPtr<IDispatch>(carrier)};
    const Variant pathArg{ComPtr<IDispatch>(path)};
    const Variant methodArg{ComPtr<IDispatch>(NewMethod())};
    EXPECT_EQ(Long(Call(method, I::SetBeamPath, carrierArg)), 0);
    EXPECT_EQ(Long(Call(method, I::SetSampleCarrier, pathArg)), 0);
    EXPECT_EQ(Long(Call(method, I::Copy, carrierArg)), 0);
    // Copy refuses a null object, whereas SetBeamPath takes one on the current settings and uses a
    // default beam path.
    EXPECT_EQ(Long(Call(method, I::Copy, Variant(ComPtr<IDispatch>()))), 0);
    EXPECT_EQ(Long(Call(method, I::SetBeamPath, pathArg)), -1);
    EXPECT_EQ(Long(Call(method, I::SetSampleCarrier, carrierArg)), -1);
    EXPECT_EQ(Long(Call(method, I::Copy, methodArg)), -1);
}

TEST_F(MeasureParametersTest, SetBeamPathWithNothingSendsAFreshDefaultBeamPath) {
    const auto method = Current();
    // Holding the old path keeps its address in use, so the later comparison of pointers cannot be
    // fooled by a new object at the same place.
    const ComPtr<IDispatch> before = Call(method, I::BeamPath).toDispatch().valueOr(nullptr);
    // Set to 2 so that the count of 0 read from the new path is a visible change.
    ASSERT_TRUE(platform::putProperty(before, IOleFcsBeamPath::DetectorCount.id, std::int32_t{2}));
    const std::size_t mark = Mark();
    EXPECT_EQ(Long(Call(method, I::SetBeamPath, Variant(ComPtr<IDispatch>()))), -1);
    const ComPtr<IDispatch> path = Call(method, I::BeamPath).toDispatch().valueOr(nullptr);
    ASSERT_TRUE(path);
    EXPECT_NE(path.get(), before.get());
    EXPECT_EQ(platform::getProperty(path, IOleFcsBeamPath::DetectorCount.id)->toI4().valueOr(-1),
              0);
    const auto calls = CallsFrom(mark);
    // The zero counts have to reach the controller too, or it would go on with the old path. Only
    // their presence is checked, not their order.
    for (const char* sent :
         {"DetectorCount=0", "AttenuatorCount=0", "BeamSplitterCount=0", "CollimatorCount=0"})
        EXPECT_NE(std::find(calls.begin(), calls.end(), sent), calls.end()) << sent;
}

TEST_F(MeasureParametersTest, NumbersThatAreNotFiniteAreRefusedAndNeverSent) {
    const auto method = Current();
    // The indexed cases below use entry 0, so the laser and correlation lists need one entry each;
    // attaching has already filled the attenuators and pinholes. A missing entry would show the
    // index box instead of the expected one.
    Put(method, I::LaserCount, std::int32_t{1});
    Put(method, I::CorrelationCount, std::int32_t{1});
    struct Case {
        const platform::MemberInfo* row;
        bool indexed;
    };
    const double bad[] = {std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity()};
    for (const Case& c : std::vector<Case>{{&I::MeasureTime, false},
                                           {&I::BleachTime, false},
                                           {&I::KineticsMeasureDuration, false},
                                           {&I::AutoCutPulseDensityDevLevel, false},
                                           {&I::AutoCutIntegrationTime, false},
                                           {&I::FitDiffusionTime1, true},
                                           {&I::LaserPower, true},
                                           {&I::AttenuatorPowersPower, true},
                                           {&I::PinholeDiametersDiameter, true}}) {
        // Read before the bad values are tried, to show at the end that all three refusals left
        // the member as it was.
        const double before =
            c.indexed ? Real(Get(method, *c.row, std::int32_t{0})) : Real(Get(method, *c.row));
        for (const double value : bad) {
            // Both marks are taken per value, so each single refusal must send nothing and show
            // exactly one box.
            const std::size_t mark = Mark();
            const std::size_t boxes = Boxes().size();
            if (c.indexed)
                Put(method, *c.row, std::int32_t{0}, value);
            else
                Put(method, *c.row, value);
            EXPECT_TRUE(CallsFrom(mark).empty()) << c.row->name;
            EXPECT_EQ(Boxes().size(), boxes + 1) << c.row->name;
            EXPECT_EQ(LastBox(), kInvalidParameter);
        }
        EXPECT_DOUBLE_EQ(c.indexed ? Real(Get(method, *c.row, std::int32_t{0}))
                                   : Real(Get(method, *c.row)),
                         before)
            << c.row->name;
    }
}

TEST_F(MeasureParametersTest, ListCountsOutsideTheLimitsAreRefused) {
    const auto method = Current();
    Put(method, I::CorrelationCount, std::int32_t{2});
    // One above the limit gives a message that names the member and the limit, while a negative
    // count gives the memory message, so the two refusals take different ways through the code.
    for (const platform::MemberInfo* count :
         {&I::CorrelationCount, &I::LaserCount, &I::AttenuatorPowersCount,
          &I::PinholeDiametersCount}) {
        const std::int32_t before = Long(Get(method, *count));
        const std::size_t mark = Mark();
        Put(method, *count, std::int32_t{4097});
        EXPECT_EQ(LastBox(), "Invalid value for \"" + std::string(count->name) +
                                 "\": a correlation method holds at most 4096 entries in a list.");
        // A refused count may not be sent either, or the controller and the method would disagree
        // about the length of the list.
        EXPECT_TRUE(CallsFrom(mark).empty()) << count->name;
        Put(method, *count, std::int32_t{-1});
        EXPECT_EQ(LastBox(), "System is low on memory.");
        EXPECT_EQ(Long(Get(method, *count)), before) << count->name;
    }
    Put(method, I::LaserCount, std::int32_t{4096}); // the limit itself is taken
    EXPECT_EQ(Long(Get(method, I::LaserCount)), 4096);
}

// These tests work on stored records through m_source and attach no controller.
class MethodObjectTest : public testing::MethodDatabaseFixture {};

TEST_F(MethodObjectTest, TheMethodObjectStandsForTheCurrentRecordAndLetsItsDetailsGoOnEveryMove) {
    AddBeamPath("488/FITC");
    AddBeamPath("633/Cy5");
    AddMethod("FCS Standard", "488/FITC");
    AddMethod("Cross 633", "633/Cy5");
    const auto method = NewMethod();
    // Opening puts the object on the first record added, so its members and the beam path name
    // come from "FCS Standard".
    ASSERT_TRUE(method->Open(m_source));
    EXPECT_EQ(Get(method, I::MethodName).stringValue(), "FCS Standard");
    CSafeString beamPath;
    EXPECT_TRUE(method->GetBeamPathName(beamPath));
    EXPECT_EQ(beamPath.View(), "488/FITC");
    // The list and the carrier are given to the first record's object on purpose, so that the move
    // has details to let go of.
    Put(method, I::CorrelationCount, std::int32_t{2});
    ASSERT_NE(method->GetSampleCarrierObject(), nullptr);

    // Positions count from 0, so this is the second record. Its list is empty and no carrier is
    // held, which shows that nothing of the first record is carried over.
    ASSERT_TRUE(method->MoveTo(1));
    EXPECT_EQ(Get(method, I::MethodName).stringValue(), "Cross 633");
    EXPECT_EQ(method->Correlations().GetCount(), 0);
    EXPECT_EQ(method->HeldSampleCarrier(), nullptr);

    // A write goes to the record at once, normalised as names are.
    Put(method, I::MethodName, std::string("Cross|633\xC2\xB2"));
    // The table is queried directly, past the method object, so the name must already have been
    // written without a further save or move.
    EXPECT_EQ(Texts("SELECT [IDMethodName] FROM [FcsMethods] ORDER BY [IDMethodName]"),
              (std::vector<std::string>{"CrossI6332", "FCS Standard"}));

    // A copy of the method object takes what its current record holds.
    const auto copy = NewMethod();
    // The copy has no record of its own, so its held values show what was taken: the normalised
    // name, not the text that was put.
    ASSERT_TRUE(copy->CopyFrom(method.get()));
    EXPECT_EQ(copy->Held().methodName.View(), "CrossI6332");
    method->Close();
}

TEST(MeasureParametersTable, EveryMemberIsBoundAtItsPositionAndFoundByName) {
    const auto& map = CFcsMeasureParameters::dispatchMap();
    EXPECT_TRUE(map.validate()) << map.validate().message();
    const auto method = NewMethod();
    // The ids follow the table without gaps, starting at 1, so entry 0 has id 1. A member inserted
    // in the middle would move the ids of all after it and fail here.
    for (std::size_t i = 0; i < kIOleFcsMeasureParametersRows.size(); ++i) {
        const platform::MemberInfo& row = *kIOleFcsMeasureParametersRows[i];
        EXPECT_EQ(row.id, static_cast<platform::DispId>(i + 1)) << row.name;
        EXPECT_EQ(method->GetIDsOfNames(row.name).valueOr(-1), row.id) << row.name;
        // A property with parameters takes its index first, as a 32-bit integer; the generic Get
        // and Put helpers above rely on that.
        if (row.kinds == platform::kProperty && row.paramCount > 0) {
            EXPECT_STREQ(row.params[0].name, "Index");
            EXPECT_EQ(row.params[0].type, platform::VarType::I4);
        }
    }
}

TEST(MeasureParametersStamps, TheMeasurementStampsTakeTheClockAndTheLoginName) {
    const auto method = NewMethod();
    method->StampMeasureDateTime();
    method->StampMeasureUser();
    method->StampMethodUser();
    // The expected name comes from the same login call, so the test holds for whichever account
    // runs it.
    CSafeString login;
    (void)GetUserLoginName(login);
    EXPECT_DOUBLE_EQ(method->Held().measureDateTime, kConstructed);
    EXPECT_EQ(method->Held().measureUser.View(), login.View());
    EXPECT_EQ(method->Held().methodUser.View(), login.View());
    EXPECT_FALSE(method->StampMethodDateTime()); // nothing to write without a record
}

// ---- the method block ------------------------------------------------------------------------

// A method with a value off its default in every member, in values the text form keeps exactly.
ComPtr<CFcsMeasureParameters> FilledMethod() {
    const auto method = NewMethod();
    // A running number gives the dates, reals and integers of the settings different values, so
    // two members mixed up in reading or writing are noticed.
    std::int32_t n = 3;
    for (const FcsMethodSetting& s : kFcsMethodSettings) {
        const std::size_t at = SettingIndex(*s.row);
        switch (s.kind) {
        case FcsSettingKind::Text:
            // The text contains the member's own name, which tells the text members apart in the
            // same way.
            method->PutText(at, std::string(s.row->name) + " text");
            break;
        case FcsSettingKind::Date:
            method->PutReal(at, 44000.5 + n++);
            break;
        case FcsSettingKind::Real:
            // Multiples of an eighth are exact in binary and need at most three decimals, so the
            // text form loses nothing.
            method->PutReal(at, 0.125 * n++);
            break;
        case FcsSettingKind::Long:
            method->PutInteger(at, n++);
            break;
        // A flag has just two values, so being off its default means turning round whatever the
        // new method holds; the running number is not used up.
        case FcsSettingKind::Bool:
            method->PutInteger(at, method->GetInteger(at) ? 0 : 1);
            break;
        }
    }
    method->PutEntryCount<CFcsCorrelationEntry>(2);
    for (std::int32_t i = 0; i < 2; ++i) {
        const auto& fields = FcsEntrySchema<CFcsCorrelationEntry>::kFields;
        for (std::size_t f = 0; f < fields.size(); ++f) {
            // Dividing by the field's scale gives a short number once it is scaled for writing:
            // with a scale of 1e6 and n at 20 the field holds 20.25e-6, and the scaled number is
            // 20.25. Integer fields take the remainder by 7 and so stay between 0 and 6.
            if (fields[f].kind == FcsFieldKind::Real)
                method->PutEntryReal<CFcsCorrelationEntry>(i, f, (n++ + 0.25) / fields[f].scale);
            else
                method->PutEntryInteger<CFcsCorrelationEntry>(i, f, n++ % 7);
        }
    }
    method->PutEntryCount<CFcsLaserEntry>(1);
    // The second argument is the position of the field within its entry, as for the other lists
    // below.
    method->PutEntryText<CFcsLaserEntry>(0, 0, "Argon");
    method->PutEntryReal<CFcsLaserEntry>(0, 1, 0.025);
    method->PutEntryReal<CFcsLaserEntry>(0, 2, 0.5);
    method->PutEntryInteger<CFcsLaserEntry>(0, 3, 1);
    // Only the second of the two pinholes is filled, so an entry left at its defaults passes
    // through the block as well.
    method->PutEntryCount<CFcsPinholeDiameterEntry>(2);
    method->PutEntryText<CFcsPinholeDiameterEntry>(1, 0, "FCS_PH2");
    method->PutEntryReal<CFcsPinholeDiameterEntry>(1, 1, 55e-6);
    method->PutEntryCount<CFcsAttenuatorPowerEntry>(1);
    method->PutEntryReal<CFcsAttenuatorPowerEntry>(0, 0, 633e-9);
    method->PutEntryReal<CFcsAttenuatorPowerEntry>(0, 1, 0.375);
    method->PutEntryInteger<CFcsAttenuatorPowerEntry>(0, 2, 0);
    // Three different sizes, so that a reader checking for 200 cannot be satisfied by one of its
    // neighbours.
    method->SetBufferSizes(100, 200, 300);
    return method;
}

// The list count that an indexed member's indices run to.
std::int32_t IndicesOf(const ComPtr<CFcsMeasureParameters>& method,
                       const platform::MemberInfo& row) {
    // The list is chosen by the start of the member's name, and a name that fits none of the three
    // prefixes counts as one of the correlations. An indexed member of a new list would need its
    // own prefix here.
    const std::string_view name = row.name;
    if (name.starts_with("Laser"))
        return method->Lasers().GetCount();
    if (name.starts_with("AttenuatorPowers"))
        return method->AttenuatorPowers().GetCount();
    if (name.starts_with("PinholeDiameters"))
        return method->PinholeDiameters().GetCount();
    return method->Correlations().GetCount();
}

bool SameValue(const Variant& a, const Variant& b) {
    // Scaled decimals may differ in the last bits, so reals and dates get a tolerance of 1e-12,
    // relative above 1 and absolute below: for a date of 45000 that is 4.5e-8. Everything else
    // must be equal in type and value.
    if (a.type() == platform::VarType::R8 || a.type() == platform::VarType::Date) {
        const double x = Real(a);
        const double y = Real(b);
        return std::fabs(x - y) <= 1e-12 * std::max(1.0, std::fabs(x));
    }
    return a == b;
}

// Every member of the interface compared between the two methods: properties by value (indexed
// ones over every index), the beam path and carrier by their blocks, and the three operations by
// what they make of a new method.
void ExpectEqualMembers(const ComPtr<CFcsMeasureParameters>& a,
                        const ComPtr<CFcsMeasureParameters>& b, bool text) {
    // Walking the table of the interface itself means that a member added later is compared
    // without a change here.
    for (const platform::MemberInfo* row : kIOleFcsMeasureParametersRows) {
        SCOPED_TRACE(row->name);
        if (row->kinds == platform::kProperty && row->paramCount == 0) {
            EXPECT_TRUE(SameValue(Get(a, *row), Get(b, *row)));
        } else if (row->kinds == platform::kProperty) {
            // Checked before the loop, because the loop runs by the count of the first method and
            // would read past a shorter list in the second. The assertion leaves this helper only,
            // not the calling test.
            ASSERT_EQ(IndicesOf(a, *row), IndicesOf(b, *row));
            for (std::int32_t i = 0; i < IndicesOf(a, *row); ++i)
                EXPECT_TRUE(SameValue(Get(a, *row, i), Get(b, *row, i))) << i;
        } else if (row == &I::BeamPath) {
            EXPECT_EQ(testing::StoreBlock(*a->GetBeamPathObject(), text),
                      testing::StoreBlock(*b->GetBeamPathObject(), text));
        } else if (row == &I::SampleCarrier) {
            EXPECT_EQ(testing::StoreBlock(*a->GetSampleCarrierObject(), text),
                      testing::StoreBlock(*b->GetSampleCarrierObject(), text));
        } else {
            // The remaining rows are the operations. Each source goes into its own new method, and
            // since both are made with the same fixed clock their blocks can be compared byte for
            // byte.
            const auto fromA = NewMethod();
            const auto fromB = NewMethod();
            const Variant argA = row == &I::Copy ? Variant(ComPtr<IDispatch>(a))
                                 : row == &I::SetBeamPath
                                     ? Variant(ComPtr<IDispatch>(a->GetBeamPathObject()))
                                     : Variant(ComPtr<IDispatch>(a->GetSampleCarrierObject()));
            const Variant argB = row == &I::Copy ? Variant(ComPtr<IDispatch>(b))
                                 : row == &I::SetBeamPath
                                     ? Variant(ComPtr<IDispatch>(b->GetBeamPathObject()))
                                     : Variant(ComPtr<IDispatch>(b->GetSampleCarrierObject()));
            EXPECT_EQ(Long(Call(fromA, *row, argA)), -1);
            EXPECT_EQ(Long(Call(fromB, *row, argB)), -1);
            EXPECT_EQ(testing::StoreBlock(*fromA, text), testing::StoreBlock(*fromB, text));
        }
    }
}

TEST_F(MeasureParametersTest, TheMethodBlockReadsBackIntoAnEqualMethodInBothForms) {
    const auto method = FilledMethod();
    // Refused values show only as boxes, so no box means that the method really holds everything
    // put into it; otherwise the comparison below could pass on defaults.
    ASSERT_TRUE(Boxes().empty()) << LastBox();
    for (const bool text : {true, false}) {
        SCOPED_TRACE(text ? "text" : "binary");
        const auto bytes = testing::StoreBlock(*method, text);
        ASSERT_FALSE(bytes.empty());
        const auto read = NewMethod();
        ASSERT_TRUE(testing::LoadBlock(*read, bytes, text));
        ExpectEqualMembers(method, read, text);
        EXPECT_EQ(read->GetSizeCrHistogram(), 200);
        // Storing what was read has to give the same bytes again, which also covers data that no
        // interface member shows.
        EXPECT_EQ(testing::StoreBlock(*read, text), bytes);
    }
    // The fractions are written as times are, as stored files have them.
    const auto bytes = testing::StoreBlock(*method, true);
    // The text form is searched as plain text for one line with the unit. The fraction is
    // multiplied by 1e6 and written with three decimals, followed by the UTF-8 micro sign and an
    // s.
    const std::string text(bytes.begin(), bytes.end());
    const double fraction = method->Correlations().GetAt(0)->fraction1;
    char expected[64];
    std::snprintf(expected, sizeof expected, "%.3f \xC2\xB5s", fraction * 1e6);
    EXPECT_NE(text.find(std::string("FitFraction1 = ") + expected), std::string::npos) << text;
}

TEST_F(MeasureParametersTest, ABlockWithAnAbsurdCountOrANumberThatIsNotFiniteIsRefused) {
    const auto method = FilledMethod();
    auto bytes = testing::StoreBlock(*method, true);
    std::string text(bytes.begin(), bytes.end());
    // The leading tab ties the match to the start of a key, so a longer key that ends in
    // MeasureTime is not found by mistake.
    const std::string key = "\tMeasureTime = ";
    const auto at = text.find(key);
    ASSERT_NE(at, std::string::npos) << text;
    // Finds the unit after the value, so just the number between key and unit is exchanged and the
    // rest of the block stays valid.
    const auto end = text.find(" s", at);
    for (const std::string to : {"nan", "inf", "-inf"}) {
        std::string changed = text;
        changed.replace(at + key.size(), end - at - key.size(), to);
        const auto read = NewMethod();
        EXPECT_FALSE(testing::LoadBlock(
            *read, reinterpret_cast<const std::uint8_t*>(changed.data()), changed.size(), true))
            << to;
    }
    // The search starts at the correlation list, so its count is changed and not that of another
    // list. If that list were absent, the inner result would make the outer search fail too and
    // the assertion would catch it.
    const auto list = text.find("Count = ", text.find("BEGIN Correlations"));
    ASSERT_NE(list, std::string::npos);
    std::string absurd = text;
    // Relies on the two correlations that FilledMethod stores: the length of "Count = 2" is what
    // gets replaced.
    absurd.replace(list, std::string("Count = 2").size(), "Count = 5000");
    const auto read = NewMethod();
    EXPECT_FALSE(testing::LoadBlock(*read, reinterpret_cast<const std::uint8_t*>(absurd.data()),
                                    absurd.size(), true));
    // The refused read may leave the list in any state within the limit; what counts is that 5000
    // entries are never made.
    EXPECT_LE(read->Correlations().GetCount(), kFcsMaxElementCount);
}

TEST(MeasureParametersBlockFuzz, TheRecordedInputsReadAndSettle) {
    // Inputs that are no valid block: nothing at all, a single byte, a bare name, a block with too
    // large a count, and forty bytes of 0xff. For these the entry point only has to return 0.
    const std::vector<std::string> inputs = {"", "\x01", "MeasureParameters",
                                             "{ MeasureParameters\n Count = 5000\n}",
                                             std::string(40, '\xff')};
    for (const std::string& input : inputs)
        EXPECT_EQ(fuzz::FcsMethodBlockOneInput(reinterpret_cast<const std::uint8_t*>(input.data()),
                                               input.size()),
                  0);
    // Well-formed blocks of both forms follow, so that the reading goes past the first checks. The
    // entry point gets no hint which form the bytes are in.
    const auto method = FilledMethod();
    for (const bool text : {true, false}) {
        const auto bytes = testing::StoreBlock(*method, text);
        EXPECT_EQ(fuzz::FcsMethodBlockOneInput(bytes.data(), bytes.size()), 0);
    }
}

} // namespace
} // namespace method_test
} // namespace ostra
