// The ratio frame on the fake track server: the source lists' entries, what a choice stores and
// what a refresh shows without storing, and the ratio channels' colours.
#include <user-interface/configuration/tests/picture_fixture.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kyr710 {
namespace {

using test_support::FakeServerObject;
using test_support::FakeTrack;
using C = kyr7vba::IOstraDataChannel;
using platform::Variant;
using Entries = std::vector<std::string>;

// In a BGR colour value red is the lowest byte.
constexpr std::int32_t kRed = 0x0000FF;

// Tests set up the fake server through R() and read back two things: the values and calls the
// server holds, and the lists and circles the picture model shows.
class RatioTest : public test_support::PictureFixture {
protected:
    // Tracks "T1" and "T2" acquiring, each with Ch2 and Ch1 (in this order), and "T3" with Ch3,
    // not acquiring.
    void ThreeTracks() {
        // Ch2 is added before Ch1, so a list that merely kept the order of insertion would fail
        // the sorting test.
        for (const char* name : {"T1", "T2"}) {
            FakeTrack& track = recording->AddOrdinary(name);
            track.AddChannel("Ch2", true, true);
            track.AddChannel("Ch1", true, true);
        }
        recording->AddOrdinary("T3", false).AddChannel("Ch3", true, true);
    }
    // Assigning to the values of this object plays the server's own state. It is not a call, so
    // Writes() does not count it.
    FakeServerObject& R(std::size_t index) { return recording->RatioChannel(index); }
    const RatioSourceList& List(RatioList list) { return picture.Ratio().List(list); }
    // A negative index means that nothing is selected. It has to be caught before the cast, which
    // would turn it into a huge index.
    std::string Selected(RatioList list) {
        const RatioSourceList& shown = List(list);
        return shown.selected < 0 ? std::string()
                                  : shown.entries[static_cast<std::size_t>(shown.selected)];
    }
    // The writes the ratio channels received of `member`.
    int Writes(const platform::MemberInfo& member) {
        // Calls pile up over the whole test and reads of the member are skipped. A test that has
        // already stored something must therefore compare with an earlier count, not with zero.
        int writes = 0;
        for (std::size_t i = 0; i < 2; ++i)
            for (const auto& call : R(i).callsTo())
                writes += call.id == member.id && call.kind == platform::InvokeKind::PropertyPut;
        return writes;
    }
    int SourceWrites() {
        return Writes(C::RatioChannel1) + Writes(C::RatioChannel2) + Writes(C::RatioTrack1) +
               Writes(C::RatioTrack2);
    }
};

// Ch3 of the idle T3 is missing. Sorting goes by the whole text, so the channel name decides first
// and the track second.
TEST_F(RatioTest, EveryListHoldsTheChannelsOfTheAcquiringTracksSorted) {
    ThreeTracks();
    picture.ShowRatioChannels();
    for (const RatioSourceList& list : picture.Ratio().Lists())
        EXPECT_EQ(list.entries, (Entries{"Ch1-T1", "Ch1-T2", "Ch2-T1", "Ch2-T2"}));
}

TEST_F(RatioTest, AChoiceStoresTheChannelBeforeTheLastTrackMarkAndTheTrackAfterIt) {
    ThreeTracks();
    R(1).values[C::Acquire.id] = Variant(true);
    picture.ShowRatioChannels();
    // The digit of the list picks the source member and the letter the ratio channel: A is index
    // 0, B is index 1. "Ch-T1-T12" is split at its last "-T" into "Ch-T1" and 12, and the track is
    // stored counted from 0, as 11. "ChS1" is in none of the lists and is stored all the same.
    const struct {
        RatioList list;
        const char* text;
        std::size_t channel;
        const platform::MemberInfo* name;
        const platform::MemberInfo* track;
        const char* storedName;
        std::int32_t storedTrack;
    } cases[] = {
        {RatioList::Source2B, "Ch2-T2", 1, &C::RatioChannel2, &C::RatioTrack2, "Ch2", 1},
        {RatioList::Source1A, "ChS1-T2", 0, &C::RatioChannel1, &C::RatioTrack1, "ChS1", 1},
        {RatioList::Source1B, "Ch-T1-T12", 1, &C::RatioChannel1, &C::RatioTrack1, "Ch-T1", 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        picture.Ratio().ChooseSource(c.list, c.text);
        // The fallbacks "" and -1 match no row, so a value that was never written fails the check.
        EXPECT_EQ(R(c.channel).values[c.name->id].toString().valueOr(""), c.storedName);
        EXPECT_EQ(R(c.channel).values[c.track->id].toI4().valueOr(-1), c.storedTrack);
    }
    EXPECT_EQ(Selected(RatioList::Source2B), "Ch2-T2") << "the list shows what it stored";

    // Texts that name no "Ch" channel and track are ignored.
    const int before = SourceWrites();
    // The texts fail for different reasons: no "Ch" in front, no number after the mark, track 0
    // where tracks count from 1, a number too large for 32 bits, and a negative one.
    for (const char* text :
         {"None", "XY1-T1", "Ch1-Tx", "Ch1-T0", "Ch1-T", "Ch1-T99999999999", "Ch1-T-2", ""})
        picture.Ratio().ChooseSource(RatioList::Source1A, text);
    EXPECT_EQ(SourceWrites(), before);
}

TEST_F(RatioTest, ASourceOfATrackThatNoLongerAcquiresShowsTheFirstEntryAndStoresNothing) {
    ThreeTracks();
    R(0).values[C::RatioChannel1.id] = Variant("Ch3");
    R(0).values[C::RatioTrack1.id] = Variant(std::int32_t{2});
    R(0).values[C::RatioChannel2.id] = Variant("Ch1");
    R(0).values[C::RatioTrack2.id] = Variant(std::int32_t{1});
    picture.ShowRatioChannels();
    // Stored track 2 is the third one, T3. "Ch3-T3" is not among the entries, so the list falls
    // back to its first.
    EXPECT_EQ(Selected(RatioList::Source1A), "Ch1-T1") << "T3 does not acquire";
    EXPECT_EQ(Selected(RatioList::Source2A), "Ch1-T2");
    picture.Ratio().LeaveList();
    EXPECT_EQ(SourceWrites(), 0);
    EXPECT_EQ(R(0).values[C::RatioTrack1.id].toI4().valueOr(-1), 2);
}

TEST_F(RatioTest, AColourPickSwitchesTheRatioChannelAndANewOneGetsTypeOne) {
    ThreeTracks();
    picture.ShowRatioChannels();
    // A picked colour switches the channel on. Type 0 then becomes 1, while an existing type 3 is
    // kept. Colour 0 switches it off and leaves the type alone, and during a scan nothing changes.
    const struct {
        const char* name;
        std::int32_t typeBefore;
        std::int32_t picked;
        bool scanning;
        bool computed;
        std::int32_t type;
        BgrColor circle;
    } cases[] = {
        {"a colour for a new channel", 0, kRed, false, true, 1, kRed},
        {"a colour keeps a formula", 3, kRed, false, true, 3, kRed},
        {"colour 0", 1, 0, false, false, 1, kDetectorGrey},
        {"during a scan", 0, kRed, true, false, 0, kDetectorGrey},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each row, because a row that picks red leaves the channel on with 12 bits.
        R(0).values[C::Acquire.id] = Variant(false);
        R(0).values[C::RatioType.id] = Variant(c.typeBefore);
        R(0).values[C::BitsPerSample.id] = Variant(std::int32_t{8});
        SetScanning(c.scanning);
        tools->Pick(c.picked);
        picture.Ratio().ClickColor(0, {});
        EXPECT_EQ(R(0).values[C::Acquire.id].toBool().valueOr(true), c.computed);
        EXPECT_EQ(R(0).values[C::RatioType.id].toI4().valueOr(-1), c.type);
        EXPECT_EQ(R(0).values[C::BitsPerSample.id].toI4().valueOr(-1), c.computed ? 12 : 8);
        // The colour is not reset between rows: the third row takes it from red to 0, and the scan
        // row finds that 0 in place.
        EXPECT_EQ(R(0).values[C::ColorRef.id].toI4().valueOr(-1), c.computed ? kRed : 0);
        EXPECT_EQ(picture.Ratio().Circles()[0].fill, c.circle);
        EXPECT_EQ(List(RatioList::Source1A).enabled, c.computed);
        EXPECT_FALSE(List(RatioList::Source1B).enabled) << "R2 is not computed";
    }
    // Four clicks but three pickers: the click during the scan returns before one is opened.
    EXPECT_EQ(tools->PickerPlaces().size(), 3U) << "no picker during the scan";
}

TEST_F(RatioTest, AChannelThatIsNotComputedIsGreyWithColourZeroAfterEveryRefresh) {
    ThreeTracks();
    // The second round sets the colour again, so it shows that a later refresh clears it too and
    // not just the first.
    for (int refresh = 0; refresh < 2; ++refresh) {
        SCOPED_TRACE(refresh);
        // A macro gives it a colour without switching it on.
        R(1).values[C::ColorRef.id] = Variant(kRed);
        picture.ShowRatioChannels();
        EXPECT_EQ(R(1).values[C::ColorRef.id].toI4().valueOr(-1), 0);
        EXPECT_EQ(picture.Ratio().Circles()[1].fill, kDetectorGrey);
        // Grey does not mean locked: the circle stays clickable, since picking a colour is how the
        // channel gets switched on.
        EXPECT_TRUE(picture.Ratio().Circles()[1].enabled);
    }
    R(0).values[C::Acquire.id] = Variant(true);
    R(0).values[C::ColorRef.id] = Variant(kRed);
    picture.ShowRatioChannels();
    EXPECT_EQ(picture.Ratio().Circles()[0].fill, static_cast<BgrColor>(kRed));
}

} // namespace
} // namespace kyr710
