// The detection channel object on a fake recording and a fake hardware program: every member's
// server property and recorder line, gains of both images, the fast-switch spreading of the
// filter, the pinholes of a Veltan track, the emission and excitation wavelengths behind the
// Airy units and the axial resolution, and the set-up of a new channel from its name.
#include <automation/object-model/data-server-objects/ostra_detection_channel.h>
#include <automation/object-model/data-server-objects/ostra_laser.h>
#include <automation/object-model/data-server-objects/tests/fake_recording.h>
#include <automation/object-model/data-server-objects/tests/member_cases.h>
#include <automation/object-model/data-server-objects/track_binding.h>
#include <automation/object-model/hardware-objects/tests/fake_hardware.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace kyr7vba {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::InvokeKind;
using platform::Variant;
using test_support::FakeChannelSpec;
using test_support::FakeHardware;
using test_support::FakeRecording;
using test_support::FakeServerObject;
using test_support::Long;
using test_support::MemberCase;
using test_support::Short;
using test_support::Shown;
using test_support::TestRoot;
using test_support::Text;

// IOleDetectionChannel: DetectorGainFirstImage 3, DetectorGainLastImage 4, IdAvailablePinhole 10,
// PinholeDiameter 11, IDAvailableFilterSet 12, IDPotentialFilter 13, IDAvailableFilterSet1 14,
// IDPotentialFilter1 15, IDAvailableIntegrator 16, CountingTrigger 17.
using test_support::channel_ids::kDiameter;
using test_support::channel_ids::kGainFirst;
using test_support::channel_ids::kGainLast;
using test_support::channel_ids::kPinhole;
// The optical slots come in pairs, a set id followed by its filter id: 12 with 13, then 14 with
// 15. The wavelength tests fill the first pair, and the set-up test expects the second pair to end
// up empty.
constexpr platform::DispId kFilterSet1 = 12;
constexpr platform::DispId kFilter1 = 13;
constexpr platform::DispId kFilterSet2 = 14;
constexpr platform::DispId kFilter2 = 15;
constexpr platform::DispId kIntegrator = 16;
// IOleIlluminationChannel: Wavelength 2, Acquire 4.
using test_support::channel_ids::kLightAcquire;
using test_support::channel_ids::kWavelength;

// Hardware families on IHardware with their collection members (count, exists, item, name).
constexpr test_support::FakeFamily kFilterSets{1, {.count = 1, .exists = 2, .item = 3, .name = 7}};
using test_support::hardware_families::kPinholes;
using test_support::hardware_families::kPmts;
constexpr test_support::FakeFamily kIntegrators{17,
                                                {.count = 4, .exists = 5, .item = 6, .name = 10}};
// IFiltersets: lCount 1 of the item, strGetCurrentFilterID 21, bExistsFilter 22,
// pFilterByPosition 24; IFilter: strName 1, lCenterWavelength 3, lLowerWavelength 5,
// lUpperWavelength 7; IPinhole: dDiameter 2, dAiryUnits 31, dZResolution 32; IPhotoDetector:
// dVoltage 1.

std::string Text(FakeServerObject& item, platform::DispId id) {
    // The "?" stands for a value with no text form. It must differ from "", because an empty name
    // is a real expected result for the transmission channel below.
    return item.values[id].toString().valueOr("?");
}
// A value that is not a number gives -99, which no test expects, so a failed conversion cannot
// pass for a genuine 0.
double Decimal(FakeServerObject& item, platform::DispId id) {
    return item.values[id].toR8().valueOr(-99);
}

// A track object of this server, as the detection channel takes it.
class TrackArgument : public FakeServerObject, public ITrackBinding {
public:
    // It is both a dispatch object, so it can travel as a macro argument, and a track binding, so
    // the called member can get the driver out of it. The log is shared with the other fakes.
    TrackArgument(std::shared_ptr<Log> log, TrackDriver track)
        : FakeServerObject(std::move(log), "OstraTrack"), m_track(std::move(track)) {}
    TrackDriver BoundTrack() const override { return m_track; }

private:
    TrackDriver m_track;
};

// The root borrows the recording and the hardware from this fixture, and the hardware by address.
// Tests that lend the hardware therefore set the root's pointer back to null at their end, before
// the fixture is taken down.
class DetectionChannelTest : public ::testing::Test {
protected:
    // A second call replaces the recording and points the root at the new one, so references
    // obtained from an earlier recording must not be used afterwards. The Veltan test calls it
    // once per round and fetches its channels anew.
    FakeRecording& MakeRecording(const std::vector<test_support::FakeTrackSpec>& specs) {
        m_recording = std::make_unique<FakeRecording>(m_log, specs);
        m_root->recording = m_recording->Dispatch();
        return *m_recording;
    }
    // Needs MakeRecording first, because it dereferences the current recording. The driver wraps
    // the fake track itself, so a test sees the driver's writes directly in the fake.
    TrackDriver TrackOf(std::size_t index) {
        return TrackDriver(ComPtr<IDispatch>(&m_recording->Track(index)));
    }
    // A filter set of the hardware with one filter.
    void AddFilterSet(const char* set, const char* current, const char* filter, std::int32_t lower,
                      std::int32_t upper) {
        // The same name normally goes in as current and filter, so the set reports the filter it
        // holds. The bounds go to 5 and 7, while the centre wavelength, id 3, stays unset: an
        // emission result has to come from the bounds and the kind of filter.
        auto& sets = m_hardware.AddCollection(kFilterSets, {set});
        auto item = m_hardware.MakeObject(filter);
        item->values = {{1, Text(filter)}, {5, Long(lower)}, {7, Long(upper)}};
        sets.items[0]->values = {{1, Long(1)},
                                 {21, Text(current)},
                                 {22, Short(1)},
                                 {24, Variant(ComPtr<IDispatch>(item))}};
    }
    // Returns the pinhole without values, so that a test gives it just the members it needs: the
    // diameter for the set-up, the two computed answers for the Airy test.
    FakeServerObject& AddPinhole(const char* name) {
        auto& pinholes = m_hardware.AddCollection(kPinholes, {name});
        return *pinholes.items[0];
    }
    // The illumination channels of a track: wavelength and whether it is on.
    void SetLights(std::size_t track, std::vector<std::pair<double, bool>> lights) {
        // The list is stored as value 23 of the track and replaces what was there. Wavelengths
        // stay decimal numbers, as the server serves them, so 488.9 reaches the code under test
        // uncut.
        auto collection = platform::makeCom<FakeServerObject>(m_log, "Lights",
                                                              test_support::fake_ids::kCollection);
        for (const auto& [wavelength, on] : lights) {
            auto light = platform::makeCom<FakeServerObject>(m_log, "light");
            light->values = {{kWavelength, Variant(wavelength)},
                             {kLightAcquire, test_support::ServerTruth(on)}};
            collection->items.push_back(light);
        }
        m_recording->Track(track).values[23] = Variant(ComPtr<IDispatch>(collection));
    }

    // One log serves the recording, the lights and the single items, so a test that looks at one
    // case has to clear it first.
    std::shared_ptr<FakeServerObject::Log> m_log = std::make_shared<FakeServerObject::Log>();
    std::shared_ptr<TestRoot> m_root = std::make_shared<TestRoot>();
    std::unique_ptr<FakeRecording> m_recording;
    FakeHardware m_hardware;
};

// A case holds, in order: class name, maker, member id, server id, the value served, the value a
// read answers, the value put, the value the server then holds, the recorder line, the unbound
// answer and further server ids written. DetectorGain, for example, is member 23, goes to server
// id 3 and also writes 4.
std::vector<MemberCase> DetectionChannelCases() {
    const test_support::Maker make = test_support::MakeObject<OstraDetectionChannel>;
    const char* o = "OstraDetectionChannel";
    // The lambdas capture by copy. The server starts with "a" and ends with "b", so a put that
    // never arrives leaves a visible difference; an unbound object answers an empty text.
    const auto text = [o, make](platform::DispId member, platform::DispId server,
                                const char* line) {
        return MemberCase{o,         make,      member,    server, Text("a"),
                          Text("a"), Text("b"), Text("b"), line,   Text("")};
    };
    // The optional last argument names the other server members that the same put changes. Numbers
    // are recorded with six decimals, so 2.5 appears as 2.500000.
    const auto number = [o, make](platform::DispId member, platform::DispId server,
                                  const char* line, std::vector<platform::DispId> also = {}) {
        return MemberCase{o,
                          make,
                          member,
                          server,
                          Variant(1.5),
                          Variant(1.5),
                          Variant(2.5),
                          Variant(2.5),
                          line,
                          Variant(0.0),
                          std::move(also)};
    };
    // Members 1 to 20 have the server's own numbers. Members 21 to 23 have no server id of their
    // own and set the first and the last image together: 21 writes 6 and 7, 22 writes 8 and 9, 23
    // writes 3 and 4. The two detector gains also pull each other along, whereas the single
    // amplifier values do not.
    return {
        text(1, 1, "DetectionChannel.Name = \"b\""),
        text(2, 2, "DetectionChannel.PointDetector = \"b\""),
        number(3, 3, "DetectionChannel.DetectorGainFirstImage = 2.500000", {4}),
        number(4, 4, "DetectionChannel.DetectorGainLastImage = 2.500000", {3}),
        text(5, 5, "DetectionChannel.Amplifier = \"b\""),
        number(6, 6, "DetectionChannel.AmplifierGainFirstImage = 2.500000"),
        number(7, 7, "DetectionChannel.AmplifierGainLastImage = 2.500000"),
        number(8, 8, "DetectionChannel.AmplifierOffsetFirstImage = 2.500000"),
        number(9, 9, "DetectionChannel.AmplifierOffsetLastImage = 2.500000"),
        text(10, 10, "DetectionChannel.Pinhole = \"b\""),
        number(11, 11, "DetectionChannel.PinholeDiameter = 2.500000"),
        text(12, 12, "DetectionChannel.FilterSet1 = \"b\""),
        text(13, 13, "DetectionChannel.Filter1 = \"b\""),
        text(14, 14, "DetectionChannel.FilterSet2 = \"b\""),
        text(15, 15, "DetectionChannel.Filter2 = \"b\""),
        text(16, 16, "DetectionChannel.Integrator = \"b\""),
        number(17, 17, "DetectionChannel.CountingTrigger = 2.500000"),
        {o, make, 18, 18, Long(1), Long(1), Long(2), Long(2), "DetectionChannel.IntegratorMode = 2",
         Long(0)},
        {o, make, 19, 19, Long(1), Long(1), Long(2), Long(2), "DetectionChannel.SpecialMode = 2",
         Long(0)},
        {o, make, 20, 20, Short(-1), Variant(true), Variant(false), Short(0),
         "DetectionChannel.Acquire = FALSE", Variant(false)},
        number(21, 6, "DetectionChannel.AmplifierGain = 2.500000", {7}),
        number(22, 8, "DetectionChannel.AmplifierOffset = 2.500000", {9}),
        number(23, 3, "DetectionChannel.DetectorGain = 2.500000", {4}),
    };
}

TEST_F(DetectionChannelTest, EveryMemberReachesItsServerPropertyAndRecordsItsLine) {
    for (const MemberCase& c : DetectionChannelCases()) {
        // A cleared log and a new item for each case keep the calls of one member from being
        // counted for the next.
        m_log->clear();
        auto item = platform::makeCom<FakeServerObject>(m_log, "Ch1");
        test_support::ExpectForwarded(c, *m_root, m_root, *item, *m_log);
    }
    // The unbound pass has no server item at all, so the answers can come just from the defaults
    // listed in the cases.
    for (const MemberCase& c : DetectionChannelCases())
        test_support::ExpectUnbound(c, *m_root, m_root, *m_log);
    EXPECT_EQ(platform::makeCom<OstraDetectionChannel>()->GetInterfaceName(),
              "OstraDetectionChannel");
}

TEST_F(DetectionChannelTest, WithTheFastSwitchAFilterReachesTheSameChannelOfEveryOrdinaryTrack) {
    // Tracks 0, 3 and 4 are ordinary, 1 is a ratio track and 2 a bleach track. Track 3 lists Ch2
    // before Ch1, so a match by position instead of by name would change the wrong channel.
    auto& recording = MakeRecording({{.channels = {{"Ch1"}, {"Ch2"}}},
                                     {.ratio = true, .order = 1, .channels = {{"Ch1"}}},
                                     {.bleach = true, .order = 2, .channels = {{"Ch1"}}},
                                     {.order = 3, .channels = {{"Ch2"}, {"Ch1"}}},
                                     {.order = 4, .channels = {{"Ch1"}}}});
    for (auto* channel :
         {&recording.Detection(0, 0), &recording.Detection(0, 1), &recording.Detection(1, 0),
          &recording.Detection(2, 0), &recording.Detection(3, 0), &recording.Detection(3, 1)})
        channel->values[kFilter1] = Text("BP 505-530");
    // Track 4 already has the filter that is about to be put. It counts as unchanged, which is why
    // two announcements are expected and not three: one for track 0 and one for track 3.
    recording.Detection(4, 0).values[kFilter1] = Text("LP 560");
    m_root->fastTrackSwitch = 1;
    const auto object = test_support::MakeObject<OstraDetectionChannel>(
        m_root, ComPtr<IDispatch>(&recording.Detection(0, 0)));
    // Member 13 is the first filter. The object was made without a track, so the other channels
    // have to be found through the recording held by the root.
    test_support::PutMember(object, 13, Text("LP 560"));
    EXPECT_EQ(Text(recording.Detection(0, 0), kFilter1), "LP 560");
    EXPECT_EQ(Text(recording.Detection(0, 1), kFilter1), "BP 505-530") << "another channel";
    EXPECT_EQ(Text(recording.Detection(1, 0), kFilter1), "BP 505-530") << "ratio track";
    EXPECT_EQ(Text(recording.Detection(2, 0), kFilter1), "BP 505-530") << "bleach track";
    EXPECT_EQ(Text(recording.Detection(3, 1), kFilter1), "LP 560");
    ASSERT_EQ(m_root->Announced().size(), 2u) << "one per changed channel";
    EXPECT_EQ(m_root->Announced()[0].ObjectName, "DetectionFilter");

    // With the switch off the same put stays with its own channel. Track 3 keeps LP 560 from the
    // first half, and the announcements are cleared so that the count covers this put alone.
    m_root->fastTrackSwitch = 0;
    m_root->Announced().clear();
    test_support::PutMember(object, 13, Text("KP 685"));
    EXPECT_EQ(Text(recording.Detection(3, 1), kFilter1), "LP 560") << "switch off: alone";
    EXPECT_EQ(m_root->Announced().size(), 1u);
}

TEST_F(DetectionChannelTest, OnAVeltanSystemThePinholesOfATrackMoveTogether) {
    for (const bool veltan : {true, false}) {
        SCOPED_TRACE(veltan ? "Veltan" : "other");
        auto& recording = MakeRecording({{.channels = {{"Ch1"}, {"Ch2"}, {"Ch3"}}}});
        // Equal starting diameters make it plain which channels were moved: 100 means untouched,
        // 60 means written.
        for (std::size_t i = 0; i < 3; ++i)
            recording.Detection(0, i).values[kDiameter] = Variant(100.0);
        m_root->veltan = veltan;
        m_root->Announced().clear();
        COstraDetectionChannel channel;
        // The channel in the middle is the one bound, so the spreading has to reach a neighbour
        // before it and one after it.
        ASSERT_TRUE(
            channel.Attach(m_root, ComPtr<IDispatch>(&recording.Detection(0, 1)), TrackOf(0)));
        channel.SetPinholeDiameter(60.0);
        EXPECT_EQ(Decimal(recording.Detection(0, 1), kDiameter), 60.0);
        EXPECT_EQ(Decimal(recording.Detection(0, 0), kDiameter), veltan ? 60.0 : 100.0);
        EXPECT_EQ(Decimal(recording.Detection(0, 2), kDiameter), veltan ? 60.0 : 100.0);
        // Each changed pinhole is announced by itself: three for the whole track, one when the
        // channel moves alone.
        EXPECT_EQ(m_root->Announced().size(), veltan ? 3u : 1u);
    }
    m_root->veltan = false;
}

TEST_F(DetectionChannelTest, EmissionWavelengthFromTheFilterKind) {
    // A long pass gives its lower edge plus 20, 505 + 20 = 525, and a short pass its upper edge
    // minus 20, 685 - 20 = 665. A band pass gives the middle, (505 + 530) / 2 = 517.5, cut to 517.
    // The HFT answers 0 although its bounds would have a middle of 488, and an empty filter name
    // answers 0 too.
    const struct {
        const char* filter;
        std::int32_t lower, upper;
        std::int32_t emission;
    } cases[] = {
        {"LP 505", 505, 0, 525},  {"KP 685", 0, 685, 665}, {"BP 505-530", 505, 530, 517},
        {"HFT 488", 488, 488, 0}, {"", 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        AddFilterSet("EF1", c.filter, c.filter, c.lower, c.upper);
        m_root->hardware = &m_hardware.Driver();
        auto item = platform::makeCom<FakeServerObject>(m_log, "Ch1");
        // The item carries just names; the edges are in the hardware. The set name has to match
        // EF1 for the lookup to get from one to the other.
        item->values = {{kFilterSet1, Text("EF1")}, {kFilter1, Text(c.filter)}};
        COstraDetectionChannel channel;
        ASSERT_TRUE(channel.Attach(m_root, ComPtr<IDispatch>(item)));
        EXPECT_EQ(channel.EmissionWavelength(), c.emission);
    }
    m_root->hardware = nullptr;
}

TEST_F(DetectionChannelTest, AiryUnitsAndAxialResolutionPassTheirWavelengthsToThePinhole) {
    MakeRecording({{.channels = {{"Ch1"}}}});
    // The line at 633 is off and must stay out of the mean. With it the result would be (488 + 543
    // + 633) / 3, about 554, instead of 515.
    SetLights(0, {{488.9, true}, {543.0, true}, {633.0, false}});
    FakeServerObject& pinhole = AddPinhole("PH1");
    pinhole.values = {{31, Variant(1.25)}, {32, Variant(0.8)}};
    m_root->hardware = &m_hardware.Driver();
    FakeServerObject& item = m_recording->Detection(0, 0);
    item.values[kPinhole] = Text("PH1");
    item.values[kDiameter] = Variant(72.0);
    const auto object =
        test_support::MakeObject<OstraDetectionChannel>(m_root, ComPtr<IDispatch>(&item));
    const auto track = platform::makeCom<TrackArgument>(m_log, TrackOf(0));
    // Goes through the pinhole's logged calls and keeps the arguments of the last one with this
    // id, because older calls stay in the log. The result is empty if the member was never called.
    const auto lastArgs = [&](platform::DispId id) {
        std::vector<std::string> args;
        for (const auto& call : pinhole.callsTo())
            if (call.id == id) {
                args.clear();
                std::transform(call.args.begin(), call.args.end(), std::back_inserter(args), Shown);
            }
        return args;
    };
    // Calls the member as a macro would, with the track object as its single argument. The -99
    // keeps a missing result apart from the 0 that a wrong argument should give.
    const auto call = [&](platform::DispId member, const ComPtr<IDispatch>& argument) {
        std::vector<Variant> args{Variant(argument)};
        Variant result;
        EXPECT_TRUE(object->Invoke(member, InvokeKind::Method, args, &result));
        return result.toR8().valueOr(-99);
    };

    // No filter: the Airy units use the mean excitation of the active lines, (488 + 543) / 2.
    EXPECT_EQ(call(24, ComPtr<IDispatch>(track)), 1.25);
    // The mean is 1031 / 2 = 515.5, cut to 515. The pinhole receives the excitation first and the
    // channel's diameter last.
    EXPECT_EQ(lastArgs(31), (std::vector<std::string>{Shown(Long(515)), Shown(Variant(72.0))}));

    // Both wavelengths known: the excitation still goes to the pinhole as it is.
    AddFilterSet("EF1", "LP 505", "LP 505", 505, 0);
    // The object made earlier stays in use, so the filter must be read at the time of the call and
    // not when the object is attached.
    item.values[kFilterSet1] = Text("EF1");
    item.values[kFilter1] = Text("LP 505");
    EXPECT_EQ(call(25, ComPtr<IDispatch>(track)), 0.8);
    // Member 25 passes three values: excitation 515, emission 505 + 20 = 525, then the diameter.
    // Swapping the two wavelengths would still run but fail here.
    EXPECT_EQ(lastArgs(32),
              (std::vector<std::string>{Shown(Long(515)), Shown(Long(525)), Shown(Variant(72.0))}));

    // Anything but a track of this server gives 0 without asking the hardware.
    const auto laser = platform::makeCom<OstraLaser>();
    // The first Airy call is still in the log. Without this clearing, the check that the pinhole
    // was not asked would fail because of that older call.
    m_hardware.Log().clear();
    EXPECT_EQ(call(24, ComPtr<IDispatch>(laser)), 0.0);
    EXPECT_EQ(call(25, nullptr), 0.0);
    EXPECT_FALSE(pinhole.wasCalled(31));
    m_root->hardware = nullptr;
}

TEST_F(DetectionChannelTest, ANewChannelIsSetUpFromItsName) {
    // The detector is found through the ending of the channel name: Ch1 leads to Pmt1 and ChD to
    // PmtD. There is no Pmt3, so Ch3 has nothing to take its gain from.
    auto& pmts = m_hardware.AddCollection(kPmts, {"Pmt1", "PmtD", "PmtM"});
    for (auto& pmt : pmts.items)
        pmt->values[1] = Variant(650.0);
    AddPinhole("PH1").values[2] = Variant(90.0);
    m_hardware.AddCollection(kIntegrators, {"Integrator1"});
    AddFilterSet("EF1", "BP 505-530", "BP 505-530", 505, 530);
    m_root->hardware = &m_hardware.Driver();
    MakeRecording({{.channels = {{"Ch1"}, {"ChD"}, {"Ch5"}, {"Ch3"}}}});

    // In the two failing rows the expected values are placeholders; the loop leaves such a row
    // after checking the result.
    const struct {
        std::size_t index;
        bool result;
        const char* pinhole;
        double diameter;
        const char* integrator;
        const char* filterSet;
        const char* filter;
    } cases[] = {
        {0, true, "PH1", 90.0, "Integrator1", "EF1", "BP 505-530"},
        {1, true, "", 0.0, "", "", ""},      // the transmission channel has no filters
        {2, false, "?", 7.0, "?", "?", "?"}, // no channel number
        {3, false, "?", 7.0, "?", "?", "?"}, // no Pmt3
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        FakeServerObject& item = m_recording->Detection(0, c.index);
        // The diameter 7 and the set name "old" are planted so that an overwrite shows. For ChD
        // the diameter must become 0 and for both successful rows the second set must become
        // empty.
        item.values[kDiameter] = Variant(7.0);
        item.values[kFilterSet2] = Text("old");
        COstraDetectionChannel channel;
        ASSERT_TRUE(channel.Attach(m_root, ComPtr<IDispatch>(&item)));
        EXPECT_EQ(channel.SetUpFromName(TrackOf(0)), c.result);
        if (!c.result)
            continue;
        // The detector's voltage of 650 becomes the gain of the first and of the last image.
        EXPECT_EQ(Decimal(item, kGainFirst), 650.0);
        EXPECT_EQ(Decimal(item, kGainLast), 650.0);
        EXPECT_EQ(Text(item, kPinhole), c.pinhole);
        EXPECT_EQ(Decimal(item, kDiameter), c.diameter);
        EXPECT_EQ(Text(item, kIntegrator), c.integrator);
        EXPECT_EQ(Text(item, kFilterSet1), c.filterSet);
        EXPECT_EQ(Text(item, kFilter1), c.filter);
        EXPECT_EQ(Text(item, kFilterSet2), "");
        EXPECT_EQ(Text(item, kFilter2), "");
        // Id 6 is the amplifier gain of the first image and id 9 the offset of the last one; a new
        // channel starts with 1 and 0.1, whatever its detector.
        EXPECT_EQ(Decimal(item, 6), 1.0);
        EXPECT_EQ(Decimal(item, 9), 0.1);
    }
    m_root->hardware = nullptr;
}

} // namespace
} // namespace kyr7vba
