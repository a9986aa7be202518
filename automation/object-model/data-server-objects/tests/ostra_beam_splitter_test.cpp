// The beam splitter object's filter over a fake recording: spread to the beam splitter of the
// same filter set in every ordinary track with the fast track switch on, one announcement per
// changed beam splitter; and filter set and filter taken from a fake hardware filter set.
#include <automation/object-model/data-server-objects/ostra_beam_splitter.h>
#include <automation/object-model/data-server-objects/tests/fake_recording.h>
#include <automation/object-model/data-server-objects/tests/scan_setup_root.h>
#include <automation/object-model/hardware-objects/tests/fake_hardware.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kyr7vba {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::InvokeKind;
using platform::Variant;
using test_support::FakeServerObject;
using test_support::TestRoot;

using Splitters = std::vector<std::pair<const char*, const char*>>;

// The log, the root and the recording are shared by the helpers below. MakeRecording has to run
// before Splitter, FilterOf or a spread, because m_recording stays null until then; the hardware
// test needs no recording and uses only the log and the root.
class BeamSplitterTest : public ::testing::Test {
protected:
    // A recording of normal, ratio and bleach tracks with these beam splitters, bound to the
    // root.
    struct TrackSplitters {
        // A track counts as ordinary only when neither this flag nor bleach is set; the spread has
        // to skip the others.
        bool ratio;
        bool bleach;
        // Each pair holds the filter set first and the filter second, as in NT1 with HFT 488.
        Splitters splitters;
    };
    // Each track's order is the number of specs already collected, so the tracks get 0, 1, 2 and
    // so on in the order they are listed.
    void MakeRecording(const std::vector<TrackSplitters>& tracks) {
        std::vector<test_support::FakeTrackSpec> specs;
        for (const auto& track : tracks)
            specs.push_back({.ratio = track.ratio,
                             .bleach = track.bleach,
                             .order = static_cast<std::int32_t>(specs.size()),
                             .channels = {},
                             .splitters = track.splitters});
        m_recording = std::make_unique<test_support::FakeRecording>(m_log, specs);
        m_root->recording = m_recording->Dispatch();
    }
    FakeServerObject& Splitter(std::size_t track, std::size_t index) {
        return m_recording->Splitter(track, index);
    }
    // Property 1 is the filter. A value that is not readable as text gives "?", which no
    // expectation uses, so the comparison fails instead of passing by chance.
    std::string FilterOf(std::size_t track, std::size_t index) {
        return Splitter(track, index).values[1].toString().valueOr("?");
    }
    // Puts the filter through Invoke on member 1, the way an automation client does, with a new
    // object for each call so that nothing carries over between puts. The ASSERT macros need a
    // void function and leave only this helper, not the calling test.
    void PutFilter(FakeServerObject& splitter, const char* filter) {
        auto object = platform::makeCom<OstraBeamSplitter>();
        ASSERT_TRUE(object->Attach(m_root, ComPtr<IDispatch>(&splitter)));
        std::vector<Variant> args{Variant(std::string(filter))};
        ASSERT_TRUE(object->Invoke(1, InvokeKind::PropertyPut, args, nullptr));
    }
    ComPtr<FakeServerObject> Make(std::string name) {
        return platform::makeCom<FakeServerObject>(m_log, std::move(name));
    }

    // Declared before the recording, so that the recording is destroyed first, while the log and
    // the root still exist.
    std::shared_ptr<FakeServerObject::Log> m_log = std::make_shared<FakeServerObject::Log>();
    std::shared_ptr<TestRoot> m_root = std::make_shared<TestRoot>();
    std::unique_ptr<test_support::FakeRecording> m_recording;
};

// Six tracks cover each reason to change or to skip a beam splitter. The put goes to NT1 of track
// 0; of the others only NT1 in track 4 is ordinary, has the same filter set and still holds
// another filter.
TEST_F(BeamSplitterTest, TheFastTrackSwitchSpreadsAFilterOverTheOrdinaryTracks) {
    MakeRecording({
        {false, false, {{"NT1", "HFT 488"}, {"NT2", "NFT 545"}}},
        {true, false, {{"NT1", "HFT 488"}}},  // ratio track
        {false, true, {{"NT1", "HFT 488"}}},  // bleach track
        {false, false, {{"NT2", "NFT 545"}}}, // no NT1 here
        {false, false, {{"NT1", "HFT 488"}}},
        {false, false, {{"NT1", "HFT 543"}}}, // already there
    });
    m_root->fastTrackSwitch = 1;
    m_root->StartRecording();
    PutFilter(Splitter(0, 0), "HFT 543");
    EXPECT_TRUE(m_root->Recorded("BeamSplitter.Filter = \"HFT 543\""));

    EXPECT_EQ(FilterOf(0, 0), "HFT 543");
    // Same track but filter set NT2: the match is by filter set, not by track or position.
    EXPECT_EQ(FilterOf(0, 1), "NFT 545");
    EXPECT_EQ(FilterOf(1, 0), "HFT 488");
    EXPECT_EQ(FilterOf(2, 0), "HFT 488");
    EXPECT_EQ(FilterOf(3, 0), "NFT 545");
    EXPECT_EQ(FilterOf(4, 0), "HFT 543");
    // A beam splitter that already holds HFT 543 is read but not written. Taking back() relies on
    // the spread having made at least one call on it.
    EXPECT_FALSE(Splitter(5, 0).callsTo().back().kind == InvokeKind::PropertyPut);
    // The two are track 0, where the put was made, and track 4.
    ASSERT_EQ(m_root->Announced().size(), 2u) << "one per changed beam splitter";
    for (const auto& event : m_root->Announced()) {
        EXPECT_EQ(event.ObjectName, "BeamFilter");
        EXPECT_EQ(event.PropertyNr, 1);
        EXPECT_EQ(event.Param.type(), platform::VarType::Bstr);
        EXPECT_EQ(event.Param.toString().valueOr("?"), "HFT 543");
    }
}

// With the switch on there is no set to match by, so even the beam splitter that received the put
// keeps HFT 488 and nothing is announced.
TEST_F(BeamSplitterTest, WithoutAFilterSetTheFastSwitchChangesNothing) {
    MakeRecording({{false, false, {{"", "HFT 488"}}}, {false, false, {{"NT1", "HFT 488"}}}});
    m_root->fastTrackSwitch = 1;
    PutFilter(Splitter(0, 0), "HFT 543");
    EXPECT_EQ(FilterOf(0, 0), "HFT 488");
    EXPECT_EQ(FilterOf(1, 0), "HFT 488");
    EXPECT_TRUE(m_root->Announced().empty());
}

// The switch is left at the root's initial value here. The announcements add up over both puts, so
// a count still at 1 after the second put shows that it announced nothing.
TEST_F(BeamSplitterTest, WithTheSwitchOffOnlyThisBeamSplitterChanges) {
    MakeRecording({{false, false, {{"NT1", "HFT 488"}}}, {false, false, {{"NT1", "HFT 488"}}}});
    PutFilter(Splitter(0, 0), "HFT 543");
    EXPECT_EQ(FilterOf(0, 0), "HFT 543");
    EXPECT_EQ(FilterOf(1, 0), "HFT 488");
    EXPECT_EQ(m_root->Announced().size(), 1u);
    PutFilter(Splitter(0, 0), "HFT 543");
    EXPECT_EQ(m_root->Announced().size(), 1u) << "the same filter again is no change";
}

// IHardware pFilterSets 1; IFiltersets count 1, exists 2, item 3, name 7,
// strGetCurrentFilterID 21, pFilterByPosition 24; IFilter strName 1.
constexpr test_support::FakeFamily kHardwareFilterSets{
    1, {.count = 1, .exists = 2, .item = 3, .name = 7}};

// Property 3 of the beam splitter holds the name looked up among the hardware's filter sets;
// properties 2 and 1 receive the set and the filter. The old texts put there first make sure that
// a result was really written, also where the result is empty.
TEST_F(BeamSplitterTest, FilterSetAndFilterComeFromTheHardware) {
    const struct {
        const char* what;
        const char* hardwareSet;
        const char* current;
        const char* expectedSet;
        const char* expectedFilter;
    } cases[] = {
        {"the current filter", "NT1", "HFT 488", "NT1", "HFT 488"},
        {"the first filter when none is current", "NT1", "", "NT1", "Mirror"},
        {"a set the hardware lacks empties both", "NT2", "HFT 488", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::FakeHardware hardware;
        auto& sets = hardware.AddCollection(kHardwareFilterSets, {c.hardwareSet});
        auto first = hardware.MakeObject("filter");
        first->values[1] = Variant(std::string("Mirror"));
        // Property 21 names the current filter and 24 hands out a filter object. With 21 filled,
        // HFT 488 wins over Mirror; with 21 empty, the name is read from the object, giving
        // Mirror.
        sets.items[0]->values = {{21, Variant(std::string(c.current))},
                                 {24, Variant(ComPtr<IDispatch>(first))}};
        m_root->hardware = &hardware.Driver();
        auto item = Make("splitter");
        item->values = {{3, Variant(std::string("NT1"))},
                        {2, Variant(std::string("old set"))},
                        {1, Variant(std::string("old filter"))}};
        // The implementation class is used directly, since TakeFilterFromHardware is called here
        // as a C++ method and not through Invoke.
        COstraBeamSplitter splitter;
        ASSERT_TRUE(splitter.Attach(m_root, ComPtr<IDispatch>(item)));
        // A set the hardware lacks is still a success: both properties are emptied and the call
        // returns true.
        EXPECT_TRUE(splitter.TakeFilterFromHardware());
        EXPECT_EQ(item->values[2].toString().valueOr("?"), c.expectedSet);
        EXPECT_EQ(item->values[1].toString().valueOr("?"), c.expectedFilter);
        // The fake hardware lives only for one pass of the loop, so the root must let go of it
        // before the pass ends.
        m_root->hardware = nullptr;
    }
    // An object that was never attached has no server object to write to and returns false.
    EXPECT_FALSE(COstraBeamSplitter().TakeFilterFromHardware());
}

} // namespace
} // namespace kyr7vba
