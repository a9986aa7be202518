// The module's connection to the data server over scripted data-server objects: holders that
// re-resolve on every call, the adjustment and collimator checks, the attenuator lookup, the
// sample distribution's byte array, the dialog list and its broadcasts, and the references it
// holds.
#include <correlation-module/carrier_map.h>
#include <correlation-module/fcs_data_server.h>

#include <correlation-module/fcs_module_dialog.h>
#include <correlation-module/tests/fake_fcs_objects.h>

#include <platform/automation/hresult.h>
#include <platform/automation/safe_array.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace fluctor {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;
using test_support::Dispatch;
using test_support::FakeObject;
using test_support::MakeFake;
using BeamPath = ostra::IOleFcsBeamPath;
using Carrier = ostra::IOleFcsSampleCarrier;
using Parameters = ostra::IOleFcsMeasureParameters;
using Database = ostra::IOleFcsMethodDatabase;
using Device = ostra::IOleFcsDevice;
using Ostra = ostra::IOstra;

// The fixture wires the fakes into the object graph a data server offers: m_ostra hands out the
// current parameters, the method database and the device, and the current parameters hand out a
// beam path and a carrier. A test changes values or swaps objects in the fakes and then reads
// through m_server, so each check covers what the wrapper fetches at that moment.
class FcsDataServerTest : public ::testing::Test {
protected:
    FcsDataServerTest() {
        m_ostra->SetObject(Ostra::FcsMeasureParameters.id, Dispatch(m_current));
        m_ostra->SetObject(Ostra::FcsMethodDatabase.id, Dispatch(m_database));
        m_ostra->SetObject(Ostra::FcsDevice.id, Dispatch(m_device));
        m_current->SetObject(Parameters::BeamPath.id, Dispatch(m_currentBeamPath));
        m_current->SetObject(Parameters::SampleCarrier.id, Dispatch(m_currentCarrier));
        // The database selects a method by name: its parameters become the current method's.
        m_database->methods[Database::MethodMoveSilent.id] = [this](std::span<Variant> args) {
            // An argument that gives no text becomes the empty name, which no method with a name
            // matches, so the selection answers false.
            const std::string name = args[0].deref().toString().valueOr("");
            for (const auto& method : m_methods)
                if (method->Value(Parameters::MethodName.id).toString().valueOr("") == name) {
                    // The selection swaps the whole parameters object instead of changing values
                    // in one. A holder that kept the earlier object would go on answering for the
                    // earlier method.
                    m_database->SetObject(Database::MethodMeasureParameters.id, Dispatch(method));
                    return Variant(true);
                }
            return Variant(false);
        };
    }
    ~FcsDataServerTest() override {
        // The fakes hold one another; the test's objects go with the fixture.
        for (auto* fake : {m_ostra.get(), m_database.get(), m_current.get()})
            fake->values.clear();
        // The added methods each hold a beam path of their own and are reached only through
        // m_methods.
        for (const auto& method : m_methods)
            method->values.clear();
        // The selection lambda captures the fixture and walks m_methods, which is destroyed before
        // m_database, so the lambda is dropped first.
        m_database->methods.clear();
    }

    // Adds a method to the list the selection lambda searches, with a beam path of its own. It
    // selects nothing: the database has no parameters until MethodMoveSilent finds a name. The
    // returned object lets a test compare identities.
    ComPtr<FakeObject> AddMethod(const std::string& name, const std::string& beamPathName) {
        auto method = MakeFake("Method " + name);
        method->Set(Parameters::MethodName.id, Variant(name));
        auto path = MakeFake("BeamPath " + beamPathName);
        path->Set(BeamPath::Name.id, Variant(beamPathName));
        method->SetObject(Parameters::BeamPath.id, Dispatch(path));
        m_methods.push_back(method);
        return method;
    }

    ComPtr<FakeObject> m_ostra = MakeFake("Ostra");
    ComPtr<FakeObject> m_kyr = MakeFake("Kyr7");
    ComPtr<FakeObject> m_database = MakeFake("MethodDatabase");
    ComPtr<FakeObject> m_current = MakeFake("CurrentParameters");
    ComPtr<FakeObject> m_currentBeamPath = MakeFake("CurrentBeamPath");
    ComPtr<FakeObject> m_currentCarrier = MakeFake("CurrentCarrier");
    ComPtr<FakeObject> m_device = MakeFake("Device");
    // The search takes methods in the order they were added, so of two with the same name the
    // first would be selected.
    std::vector<ComPtr<FakeObject>> m_methods;
    // Declared last, so the fakes it is built from exist before it and outlive it. It is
    // constructed before the fixture's constructor body wires the objects into m_ostra, so the
    // tests depend on it fetching them later.
    CFcsDataServer m_server{Dispatch(m_ostra), Dispatch(m_kyr)};
};

TEST_F(FcsDataServerTest, AnotherMethodSelectedChangesWhatEveryHolderReadsAtItsNextCall) {
    AddMethod("Alpha", "Path A");
    AddMethod("Beta", "Path B");
    // The holder is taken while the database has no selected method at all. The same reference
    // then serves both selections below, so a fresh holder cannot explain the changed answers.
    CFcsMeasureParametersHolder& method = m_server.MethodDatabase().MeasureParameters();
    const auto database = m_server.MethodDatabase().Driver();

    ASSERT_TRUE(database.Call<Database::MethodMoveSilent>(std::string("Alpha")));
    EXPECT_EQ(method.Driver().Call<Parameters::MethodName>(), "Alpha");
    EXPECT_EQ(method.BeamPath().Driver().Call<BeamPath::Name>(), "Path A");

    // The second selection replaces the parameters object, and with it the beam path inside. Both
    // levels of holder have to fetch again to answer "Beta" and "Path B".
    ASSERT_TRUE(database.Call<Database::MethodMoveSilent>(std::string("Beta")));
    EXPECT_EQ(method.Driver().Call<Parameters::MethodName>(), "Beta");
    EXPECT_EQ(method.BeamPath().Driver().Call<BeamPath::Name>(), "Path B");

    // The current measurement parameters follow the data server the same way.
    auto replaced = MakeFake("Replaced");
    replaced->Set(Parameters::MethodName.id, Variant("Gamma"));
    // Here too the object is exchanged and not only its name, without a new holder being made.
    m_ostra->SetObject(Ostra::FcsMeasureParameters.id, Dispatch(replaced));
    EXPECT_EQ(m_server.MeasureParameters().Driver().Call<Parameters::MethodName>(), "Gamma");
}

// LoadMethod works in two steps: the database selects the method by name, then the current
// parameters are told to copy from the database's parameters. The test scripts both ends and looks
// at the argument of Copy.
TEST_F(FcsDataServerTest, LoadingAMethodCopiesTheDatabasesLiveParametersIntoTheCurrentOnes) {
    auto beta = AddMethod("Beta", "Path B");
    Variant copied;
    m_current->methods[Parameters::Copy.id] = [&](std::span<Variant> args) {
        copied = args[0].deref();
        // A 16-bit -1 is automation's TRUE.
        return Variant(std::int16_t{-1});
    };
    // The selection fails for a name the database lacks, so Copy is not reached and the current
    // parameters stay as they were.
    EXPECT_FALSE(m_server.LoadMethod("Unknown"));
    EXPECT_EQ(m_current->CallsTo(Parameters::Copy.id), 0);

    ASSERT_TRUE(m_server.LoadMethod("Beta"));
    // The data server copies from its own object, never from a holder.
    EXPECT_EQ(copied.toDispatch().valueOr(nullptr).get(), static_cast<IDispatch*>(beta.get()));
    // The scripted Copy writes to a local variable by reference, while m_current lives as long as
    // the fixture, so the lambda goes before the test returns.
    m_current->methods.clear();
}

// One detector as a beam path lists it. The filter name decides whether the detector counts as
// used; the position matters only if it does.
struct Detector {
    const char* filter;
    double x, y, z;
};
// One beam path and the expected verdict. The date goes in as an automation date, where 0.0 stands
// for no adjustment, and the size of the detector list becomes DetectorCount.
struct AdjustmentCase {
    const char* what;
    double date;
    std::vector<Detector> detectors;
    bool adjusted;
};

TEST_F(FcsDataServerTest, ABeamPathIsAdjustedWithADateAndEveryUsedDetectorAtPositivePositions) {
    // A position must be above zero on every axis: (1, 2, 0) fails on z and (-1, 1, 1) on x. A
    // detector with an empty or blank filter name may stand at (0, 0, 0) without harm. The date is
    // needed as well, so good positions with date 0.0 still fail, while a date with no detectors
    // passes because nothing contradicts it.
    const AdjustmentCase cases[] = {
        {"second detector unused", 45000.5, {{"BP 505-530", 1, 2, 3}, {"", 0, 0, 0}}, true},
        {"a filter of blanks is unused",
         45000.5,
         {{"BP 505-530", 1, 2, 3}, {"   ", 0, 0, 0}},
         true},
        {"a used channel at z 0", 45000.5, {{"BP 505-530", 1, 2, 0}}, false},
        {"a used second channel at x below 0", 45000.5, {{"F1", 1, 1, 1}, {"F2", -1, 1, 1}}, false},
        {"never adjusted", 0.0, {{"BP 505-530", 1, 2, 3}}, false},
        {"no detectors but a date", 45000.5, {}, true},
    };
    for (const auto& c : cases) {
        // The fake is shared by all rows, so the values of the previous row are removed before the
        // next is set up.
        m_currentBeamPath->values.clear();
        m_currentBeamPath->Set(BeamPath::PinholeAdjustment.id, Variant::fromDate(c.date));
        m_currentBeamPath->Set(BeamPath::DetectorCount.id,
                               Variant(static_cast<std::int32_t>(c.detectors.size())));
        for (std::int32_t i = 0; i < static_cast<std::int32_t>(c.detectors.size()); ++i) {
            const Detector& d = c.detectors[i];
            // The detector's index is the argument of these properties, so each detector gets its
            // own entry under the same DISPID.
            m_currentBeamPath->Set(BeamPath::DetectorFilterName.id, i, Variant(d.filter));
            m_currentBeamPath->Set(BeamPath::DetectorPinholePositionX.id, i, Variant(d.x));
            m_currentBeamPath->Set(BeamPath::DetectorPinholePositionY.id, i, Variant(d.y));
            m_currentBeamPath->Set(BeamPath::DetectorPinholePositionZ.id, i, Variant(d.z));
        }
        EXPECT_EQ(m_server.IsBeamPathAdjusted(m_server.MeasureParameters().BeamPath()), c.adjusted)
            << c.what;
    }
}

// Rewrites the count and the first positions only. Entries of a longer earlier list stay in the
// fake beyond the new count: after {3, 4}, the list {3} leaves a 4 at index 1, which a reader that
// respects the count does not see.
void SetCollimators(FakeObject& path, std::vector<std::int32_t> positions) {
    path.Set(BeamPath::CollimatorCount.id, Variant(static_cast<std::int32_t>(positions.size())));
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(positions.size()); ++i)
        path.Set(BeamPath::CollimatorPosition.id, i, Variant(positions[i]));
}

TEST_F(FcsDataServerTest, CollimatorsMatchWhereAPositionIsExpected) {
    struct Case {
        std::vector<std::int32_t> positions;
        std::int32_t visible, ultraviolet;
        bool match;
    };
    // The first position is compared with the visible expectation and the second with the
    // ultraviolet one. An expectation of 0 or -1 is not compared, so {3, 4} matches (-1, 4) but
    // not (5, 0). A collimator the path lacks is not compared either: {3} matches (3, 9), and an
    // empty list matches (7, 7).
    const Case cases[] = {
        {{3, 4}, 0, 0, true},  {{3, 4}, 3, 4, true}, {{3, 4}, 5, 0, false}, {{3, 4}, 3, 5, false},
        {{3, 4}, -1, 4, true}, {{3}, 3, 9, true},    {{}, 7, 7, true},
    };
    for (const auto& c : cases) {
        SetCollimators(*m_currentBeamPath, c.positions);
        EXPECT_EQ(CFcsDataServer::BeamPathCollimatorsMatch(m_server.MeasureParameters().BeamPath(),
                                                           c.visible, c.ultraviolet),
                  c.match)
            << "expected " << c.visible << ", " << c.ultraviolet;
    }
}

TEST_F(FcsDataServerTest, TheCurrentCollimatorComparesTheDatabasesBeamPathWithTheDeviceDefaults) {
    struct Case {
        const char* what;
        bool visible;
        std::int32_t visibleDefault;
        bool ultraviolet;
        std::int32_t ultravioletDefault;
        std::vector<std::int32_t> positions;
        bool current;
    };
    // A device without a visible collimator expects position 0, whatever default it reports: with
    // default 5, a path at 5 is not current and one at 0 is. So 0 is a real expectation here,
    // unlike in the test above. With both collimators, {5, 6} fails against 5 and 7 on the second
    // position alone, and an empty list has nothing to disagree.
    const Case cases[] = {
        {"no collimator, first at 5", false, 5, false, 0, {5}, false},
        {"no collimator, first at 0", false, 5, false, 0, {0}, true},
        {"visible at its default", true, 5, false, 0, {5}, true},
        {"ultraviolet off its default", true, 5, true, 7, {5, 6}, false},
        {"both at their defaults", true, 5, true, 7, {5, 7}, true},
        {"a beam path without collimators", true, 5, true, 7, {}, true},
    };
    // The path compared is the database's, an object apart from m_currentBeamPath, which gets no
    // collimators in this test.
    auto databasePath = MakeFake("DatabaseBeamPath");
    m_database->SetObject(Database::BeamPath.id, Dispatch(databasePath));
    for (const auto& c : cases) {
        m_device->Set(Device::IsCollimatorVis.id, Variant(c.visible));
        // The defaults are set even where the device reports no collimator, so the first two rows
        // show that the flag decides before the default is used.
        m_device->Set(Device::GetCollimatorDefaultPositionVis.id, Variant(c.visibleDefault));
        m_device->Set(Device::IsCollimatorUv.id, Variant(c.ultraviolet));
        m_device->Set(Device::GetCollimatorDefaultPositionUv.id, Variant(c.ultravioletDefault));
        SetCollimators(*databasePath, c.positions);
        EXPECT_EQ(m_server.IsCollimatorCurrent(), c.current) << c.what;
    }
}

// The lookup goes through the indices below the count and answers the index of the matching
// wavelength, or -1 when there is none.
TEST_F(FcsDataServerTest, AttenuatorPowersAreFoundByTheExactWavelength) {
    m_current->Set(Parameters::AttenuatorPowersCount.id, Variant(std::int32_t{2}));
    m_current->Set(Parameters::AttenuatorPowersWavelength.id, 0, Variant(405e-9));
    m_current->Set(Parameters::AttenuatorPowersWavelength.id, 1, Variant(488e-9));
    const auto& parameters = m_server.MeasureParameters();
    EXPECT_EQ(CFcsDataServer::FindAttenuatorPower(parameters, 488e-9), 1);
    // The two values differ by about 2 parts in 10 billion, far more than a double's resolution,
    // so they are distinct numbers. A comparison with a tolerance would probably accept this one
    // and return 1.
    EXPECT_EQ(CFcsDataServer::FindAttenuatorPower(parameters, 488.0000001e-9), -1);
    EXPECT_EQ(CFcsDataServer::FindAttenuatorPower(parameters, 633e-9), -1);
    // NaN is unequal to every number, itself included, so it cannot match an entry.
    EXPECT_EQ(CFcsDataServer::FindAttenuatorPower(parameters, std::nan("")), -1);
    // A negative count finds nothing.
    m_current->Set(Parameters::AttenuatorPowersCount.id, Variant(std::int32_t{-5}));
    // 405e-9 is still stored at index 0, so only the count keeps it from being found.
    EXPECT_EQ(CFcsDataServer::FindAttenuatorPower(parameters, 405e-9), -1);
}

TEST_F(FcsDataServerTest, OnlyAZeroBasedByteArrayOfWholeIntegersReadsAsASampleDistribution) {
    using platform::SafeArray;
    using platform::VarType;
    // Each chamber takes four bytes, so eight bytes are two chambers.
    const std::array<std::uint8_t, 8> eight{1, 0, 0, 0, 0, 0, 0, 0};
    struct Case {
        const char* what;
        Variant value;
        bool accepted;
    };
    // Each refused array differs from a good one in one respect. The array with lower bound 1 and
    // the 4 by 2 array both hold eight bytes, so only the bound or the number of dimensions tells
    // them apart. Six bytes leave two over after one whole integer. Zero bytes divide evenly and
    // are accepted as a carrier without chambers.
    Case cases[] = {
        {"two chambers", Variant(SafeArray::fromBytes(eight)), true},
        {"no chambers", Variant(SafeArray::fromBytes({})), true},
        {"lower bound 1", Variant(SafeArray::create1D(VarType::UI1, 8, 1).value()), false},
        {"two dimensions", Variant(SafeArray::create2D(VarType::UI1, {4, 0}, {2, 0}).value()),
         false},
        {"a ragged tail", Variant(SafeArray::fromBytes(std::span(eight).first(6))), false},
        {"integers, not bytes", Variant(SafeArray::create1D(VarType::I4, 2).value()), false},
        {"empty", Variant(), false},
        {"a text", Variant("01000000"), false},
    };
    for (auto& c : cases) {
        m_currentCarrier->Set(Carrier::SampleDistribution.id, c.value);
        const auto bytes =
            CFcsDataServer::ReadSampleDistribution(m_server.MeasureParameters().SampleCarrier());
        // has_value separates the two kinds of nothing: an accepted empty array gives a result
        // with zero bytes, a refused value gives no result.
        EXPECT_EQ(bytes.has_value(), c.accepted) << c.what;
    }
}

TEST_F(FcsDataServerTest, AWrittenSampleDistributionReadsBackChamberByChamber) {
    // The values include a negative one and one with four different bytes, so a lost sign, a
    // shortened integer or a changed byte order would show in the comparison.
    const std::vector<std::int32_t> chambers{1, 0, -1, 0x01020304};
    const auto& carrier = m_server.MeasureParameters().SampleCarrier();
    ASSERT_TRUE(CFcsDataServer::WriteSampleDistribution(carrier, chambers));
    const platform::SafeArray* written =
        m_currentCarrier->Value(Carrier::SampleDistribution.id).array();
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->elementType(), platform::VarType::UI1);
    // Four chambers become 16 elements, since the array counts bytes and not chambers.
    EXPECT_EQ(written->elementCount(), chambers.size() * 4);

    const auto bytes = CFcsDataServer::ReadSampleDistribution(carrier);
    ASSERT_TRUE(bytes);
    // The vector has room for exactly the bytes read, 16 / 4 = 4 integers, so the copy fills it
    // without running over. Copying also avoids reading integers through a byte pointer that may
    // not be aligned for them.
    std::vector<std::int32_t> read(bytes->size() / 4);
    std::memcpy(read.data(), bytes->data(), bytes->size());
    EXPECT_EQ(read, chambers);
}

TEST_F(FcsDataServerTest, AHolderWithoutALiveObjectAnswersEmptyAndReachesNoServer) {
    m_current->Set(Parameters::BeamPath.id, Variant()); // the parameters have no beam path
    CFcsBeamPathHolder& path = m_server.MeasureParameters().BeamPath();

    // Even a name that beam paths do have is unknown here, because there is no object to ask.
    EXPECT_EQ(path.GetIDsOfNames("Name").error().code, platform::DISP_E_UNKNOWNNAME);
    // The 7 is a marker: it would be overwritten if Invoke stored an empty result.
    Variant untouched(std::int32_t{7});
    EXPECT_TRUE(path.Invoke(BeamPath::Name.id, platform::kPropertyGet, {}, &untouched).ok());
    EXPECT_EQ(untouched.toI4().valueOr(0), 7) << "no result is written";
    EXPECT_EQ(path.GetTypeInfo(), nullptr);
    // The typed call turns the missing result into the default of its type, here the empty text.
    EXPECT_EQ(path.Driver().Call<BeamPath::Name>(), "");
    EXPECT_FALSE(m_server.IsBeamPathAdjusted(path));
    // The fixture's beam path still exists but is no longer attached to the parameters. A call to
    // it would mean that the holder had kept an earlier object.
    EXPECT_EQ(m_currentBeamPath->CallsTo(BeamPath::Name.id), 0);
}

TEST_F(FcsDataServerTest, AServerErrorReachesTheCallerOfTheWrapper) {
    // A DISPID in this set makes the fake fail that member. No adjustment date is set in this
    // test, so it also depends on the detector count being read without one.
    m_currentBeamPath->raising.insert(BeamPath::DetectorCount.id);
    try {
        (void)m_server.IsBeamPathAdjusted(m_server.MeasureParameters().BeamPath());
        // Reached only if no exception came. The catch below then checks that the text still names
        // the fake that failed.
        FAIL() << "the server's failure was lost";
    } catch (const platform::DispatchException& e) {
        EXPECT_NE(e.description().find("CurrentBeamPath failed"), std::string::npos)
            << e.description();
    }
    // So does a failure to fetch the live object.
    m_ostra->raising.insert(Ostra::FcsMeasureParameters.id);
    EXPECT_THROW((void)m_server.MeasureParameters().Driver().Call<Parameters::MethodName>(),
                 platform::DispatchException);
}

TEST_F(FcsDataServerTest, CountRateDisplaysShowThoseOfTheMaskFirstAndHideTheOthers) {
    // Each row keeps the three arguments of one call: the channel, -1 to show or 0 to hide, and a
    // third flag, which is -1 where the test passes true.
    std::vector<std::array<std::int32_t, 3>> displayed;
    m_ostra->methods[Ostra::FcsCountRateDisplay.id] = [&](std::span<Variant> args) {
        // The fallback -9 marks an argument that is no integer, so it cannot be mistaken for the
        // expected -1 or 0.
        displayed.push_back(
            {args[0].toI4().valueOr(-9), args[1].toI4().valueOr(-9), args[2].toI4().valueOr(-9)});
        return Variant(std::int16_t{-1});
    };
    m_server.SetCountRateDisplayMask(0b10, true);
    // Bit 1 of the mask is set, so channel 1 is shown first; channel 0, whose bit is clear, is
    // hidden after it despite its lower number. The comparison covers the order as well as the
    // calls.
    const std::vector<std::array<std::int32_t, 3>> expected{{1, -1, -1}, {0, 0, -1}};
    EXPECT_EQ(displayed, expected);

    m_ostra->methods[Ostra::FcsIsCountRateDisplayChannel.id] = [](std::span<Variant> args) {
        return Variant(std::int16_t(args[0].toI4().valueOr(0) == 1 ? -1 : 0));
    };
    // Only channel 1 reports a display, and 1 << 1 gives 0b10, the same mask that was set above.
    EXPECT_EQ(m_server.GetCountRateDisplayMask(), 0b10);
    displayed.clear();
    m_server.HideCountRateDisplays();
    // Hiding calls only the channel that reports a display, with the third flag 0 this time.
    EXPECT_EQ(displayed, (std::vector<std::array<std::int32_t, 3>>{{1, 0, 0}}));
    // Both scripted members go together; the first still refers to the local list.
    m_ostra->methods.clear();
}

// A dialog that notes what it receives in a log it shares with the others.
class NotingDialog : public IFcsModuleDialog {
public:
    NotingDialog(std::string name, std::vector<std::string>& log)
        : m_name(std::move(name)), m_log(log) {}
    // A broadcast passes over a registered dialog that answers false here.
    bool HasWindow() const override { return window; }
    void OnModuleEvent(std::int32_t event, const Variant*) override {
        m_log.push_back(m_name + ":" + std::to_string(event));
        if (onEvent)
            onEvent();
    }
    void OnModulePropertyEvent(std::int32_t event, const std::string& object, std::int32_t,
                               const Variant*) override {
        m_log.push_back(m_name + ":" + std::to_string(event) + ":" + object);
    }
    bool window = true;
    // Runs inside OnModuleEvent after the entry is logged, so a test can change the registrations
    // in the middle of a broadcast. Property events do not run it.
    std::function<void()> onEvent;

private:
    std::string m_name;
    // Held by reference so that several dialogs write to one log and their relative order can be
    // compared. The log must outlive them.
    std::vector<std::string>& m_log;
};

TEST_F(FcsDataServerTest, BroadcastsReachEachOpenDialogOnceInRegistrationOrder) {
    std::vector<std::string> log;
    NotingDialog first("first", log), second("second", log), closed("closed", log),
        late("late", log);
    closed.window = false;
    EXPECT_TRUE(m_server.RegisterDialog(&first));
    EXPECT_TRUE(m_server.RegisterDialog(&closed));
    EXPECT_TRUE(m_server.RegisterDialog(&second));
    EXPECT_TRUE(m_server.RegisterDialog(&first)) << "registering twice keeps one entry";
    // The three entries are first, closed and second. A dialog without a window keeps its place in
    // the list; it just receives nothing.
    EXPECT_EQ(m_server.DialogCount(), 3u);
    // A dialog that registers during a broadcast is reached by the same broadcast.
    first.onEvent = [&] { (void)m_server.RegisterDialog(&late); };

    const Variant value(std::int32_t{3});
    m_server.BroadcastEvent(205, &value);
    // The dialog added by the first one's handler joins at the end, so it comes after second. The
    // broadcast therefore has to notice the list growing while it walks it.
    EXPECT_EQ(log, (std::vector<std::string>{"first:205", "second:205", "late:205"}));

    log.clear();
    // Without its handler, first no longer registers anything, so the next broadcast runs over a
    // list that stays fixed.
    first.onEvent = nullptr;
    m_server.UnregisterDialog(&second);
    NotingDialog stranger("stranger", log);
    m_server.UnregisterDialog(&stranger); // not registered: nothing changes
    m_server.BroadcastPropertyEvent(16, "Track1", 4, &value);
    // The registration made during the earlier broadcast has lasted, second is gone, and closed is
    // still passed over.
    EXPECT_EQ(log, (std::vector<std::string>{"first:16:Track1", "late:16:Track1"}));
}

TEST(FcsDataServerReferences, TheConnectionHoldsOneReferenceEachAndLetsThemGoOnDestruction) {
    auto ostraFake = MakeFake("Ostra");
    auto kyrFake = MakeFake("Kyr7");
    // The counts before the connection are the baseline, since the fakes' own pointers are counted
    // too.
    const auto ostraBefore = ostraFake->refCount();
    const auto kyrBefore = kyrFake->refCount();
    {
        // The temporaries made for the arguments are gone when this statement ends, so the one
        // extra reference is the connection's own. The enclosing block ends the connection before
        // the last two checks.
        CFcsDataServer server(Dispatch(ostraFake), Dispatch(kyrFake));
        EXPECT_EQ(ostraFake->refCount(), ostraBefore + 1);
        EXPECT_EQ(kyrFake->refCount(), kyrBefore + 1);
        // Holders let their live objects go as each call returns.
        (void)server.Device().Driver().Call<Device::GetNumberChannels>();
        EXPECT_EQ(ostraFake->refCount(), ostraBefore + 1);
    }
    EXPECT_EQ(ostraFake->refCount(), ostraBefore);
    EXPECT_EQ(kyrFake->refCount(), kyrBefore);
}

// The map must take its grid from the database's carrier, and a load that fails part way must
// leave the earlier grid whole.
TEST_F(FcsDataServerTest, TheCarrierMapLoadsTheDatabasesCarrierAndKeepsItsGridWhenTheServerFails) {
    auto carrier = MakeFake("DatabaseCarrier");
    carrier->Set(Carrier::Rows.id, Variant(std::int32_t{8}));
    carrier->Set(Carrier::Columns.id, Variant(std::int32_t{12}));
    carrier->Set(Carrier::RowGap.id, Variant(0.009));
    carrier->Set(Carrier::ColumnGap.id, Variant(0.009));
    carrier->Set(Carrier::ReferencePositionX.id, Variant(0.0125));
    carrier->Set(Carrier::ReferencePositionY.id, Variant(-0.004));
    m_database->SetObject(Database::SampleCarrierParameters.id, Dispatch(carrier));
    // The measurement's own carrier is another one: the map shows the database's.
    m_currentCarrier->Set(Carrier::Rows.id, Variant(std::int32_t{1}));
    m_currentCarrier->Set(Carrier::Columns.id, Variant(std::int32_t{1}));

    CCarrierMap map;
    map.Attach({0, 0, 254, 160}, {}, {});
    map.Load(m_server);
    // 8 rows by 12 columns make 96 chambers; the measurement's own carrier would have given 1.
    EXPECT_EQ(map.ChamberCount(), 96);
    EXPECT_EQ(map.ChamberSize(), 15);
    ASSERT_TRUE(map.IsOrientated());
    double x = 0, y = 0;
    // Chambers are numbered row by row from 0: 13 = 1 * 12 + 1, the second row and second column.
    map.ChamberCentre(13, x, y); // B - 2
    // The map answers in units a thousand times smaller than the carrier's, so 0.0125 becomes 12.5
    // and a gap of 0.009 becomes 9. One column on adds a gap, giving x = 21.5; one row on
    // subtracts a gap, giving y = -13.
    EXPECT_DOUBLE_EQ(x, 12.5 + 9);
    EXPECT_DOUBLE_EQ(y, -4 - 9);

    // Only the column count fails, while the other values could still be read. The map must not
    // take over part of a new grid before all of it has arrived.
    carrier->raising.insert(Carrier::Columns.id);
    EXPECT_THROW(map.Load(m_server), platform::DispatchException);
    EXPECT_EQ(map.ChamberCount(), 96);
}

} // namespace
} // namespace fluctor
