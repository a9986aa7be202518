// The scan set-up objects for real: the data server in this process with its live recording,
// the hardware control program in a process of its own on the offline instrument. A new track
// takes its set-up from the model instrument, a track naming what the instrument lacks is
// corrected, and channels stay as they are while a scan runs.
#include <automation/object-model/data-server-objects/laser_line_names.h>
#include <automation/object-model/data-server-objects/ostra_recording.h>
#include <automation/object-model/data-server-objects/ostra_track.h>
#include <automation/object-model/data-server-objects/tests/live_recording_fixture.h>
#include <automation/object-model/data-server-objects/tests/member_cases.h>
#include <automation/object-model/data-server-objects/tests/scan_setup_root.h>

#include <automation/macro-host/kyr7vba_app.h>
#include <automation/object-model/common/server_ui.h>
#include <automation/object-model/connections/kyr_mavik.h>
#include <automation/object-model/connections/kyr_ostra.h>
#include <automation/object-model/connections/mavik_system.h>

#include <hardware-control/testing/server_process_fixture.h>

#include <data-server/module/data_server_app.h>
#include <data-server/module/tests/silent_data_server_host.h>

#include <platform/automation/dispatch_client.h>
#include <platform/base/answers.h>
#include <platform/sync/message_queue.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace kyr7vba {
namespace {

using platform::ComPtr;
using platform::DispId;
using platform::IDispatch;
using platform::InvokeKind;
using platform::Variant;

// IOstraTrack DataChannelCount 22, IlluminationChannelCount 24, DetectionChannelCount 26,
// BeamSplitterCount 28, SwitchDetectionChannel 30, IlluminationChannelAddNew 34, CheckTrack 36,
// BeamSplitterObjectByName 41, DataChannelObjectByChannel 42, IlluminationObjectByIndex 46,
// IlluminationObjectByName 47, DetectionChannelObjectByChannel 48, Acquire 13.
constexpr DispId kDataChannelCount = 22;
constexpr DispId kIlluminationChannelCount = 24;
constexpr DispId kDetectionChannelCount = 26;
constexpr DispId kBeamSplitterCount = 28;
constexpr DispId kSwitchDetectionChannel = 30;
constexpr DispId kIlluminationChannelAddNew = 34;
constexpr DispId kCheckTrack = 36;
constexpr DispId kBeamSplitterObjectByName = 41;
constexpr DispId kDataChannelObjectByChannel = 42;
constexpr DispId kIlluminationObjectByIndex = 46;
constexpr DispId kIlluminationObjectByName = 47;
constexpr DispId kDetectionChannelObjectByChannel = 48;
constexpr DispId kTrackAcquire = 13;
// IOstraDataChannel ColorRef 3, BitsPerSample 4, Acquire 14.
constexpr DispId kDataColorRef = 3;
constexpr DispId kDataBitsPerSample = 4;
constexpr DispId kDataAcquire = 14;
// IOstraDetectionChannel Name 1, Pinhole 10, Acquire 20.
constexpr DispId kDetectionName = 1;
constexpr DispId kDetectionPinhole = 10;
constexpr DispId kDetectionAcquire = 20;
// IOstraIlluminationChannel Wavelength 2, Power 3, Acquire 4.
constexpr DispId kLightWavelength = 2;
constexpr DispId kLightPower = 3;
constexpr DispId kLightAcquire = 4;

// The point detectors of channels 1 to 6 and the channels named for them.
struct ChannelName {
    std::int32_t channel;
    const char* pmt;
    const char* name;
};
constexpr ChannelName kChannels[] = {{1, "Pmt1", "Ch1"}, {2, "Pmt2", "Ch2"}, {3, "Pmt3", "Ch3"},
                                     {4, "Pmt4", "Ch4"}, {5, "PmtM", "ChM"}, {6, "PmtD", "ChD"}};

// Objects are reached by dispatch id through Invoke and the property helpers, so a check covers
// the id as well as the behaviour behind it. The helpers report a failed call with EXPECT and
// carry on with an empty or fallback value, so a test that goes on to use a child object asserts
// first that it is not null.
class ScanSetupProcessTest : public test_support::LiveRecordingFixture {
protected:
    // The only track of the recording, set up as new.
    ComPtr<IDispatch> NewTrack() {
        // The recording is emptied before the track is added, so the new track is the one with
        // order 0 that the lookup below asks for, not one left from the fixture's set-up.
        EXPECT_TRUE(m_recording.RemoveAllTracks());
        EXPECT_TRUE(m_recording.AddTrack("Track1"));
        const TrackDriver track = m_recording.TrackWithOrder(0);
        EXPECT_TRUE(track.IsBound());
        // The server's track is wrapped in an object attached to m_root. That root tells the
        // object whether a scan is running and collects its messages, so a test steers and
        // observes the track through m_root.
        return test_support::MakeObject<OstraTrack>(m_root, track.GetDispatch());
    }
    // When Invoke fails, the failure is noted with the id and the result stays an empty Variant,
    // which Long, Text and Bool turn into their fallback values.
    static Variant Call(const ComPtr<IDispatch>& object, DispId id, std::vector<Variant> args) {
        Variant result;
        EXPECT_TRUE(object->Invoke(id, InvokeKind::Method, args, &result)) << "call " << id;
        return result;
    }
    // Looks up a child by channel, index or name. The lookup methods take a second, by-reference
    // success argument; it is passed because the signature needs it, but its value is dropped and
    // callers judge by the pointer. A result that holds no object comes back as null.
    static ComPtr<IDispatch> Child(const ComPtr<IDispatch>& object, DispId id, Variant key) {
        Variant success(std::int16_t{0});
        return Call(object, id, {std::move(key), Variant::byRef(success)})
            .toDispatch()
            .valueOr(nullptr);
    }
    // A failed read is reported here with its id and then yields an empty Variant, so the
    // comparison in the test may fail a second time for the same cause.
    static Variant Get(const ComPtr<IDispatch>& object, DispId id) {
        const auto value = platform::getProperty(object, id);
        EXPECT_TRUE(value.ok()) << "get " << id;
        return value ? *value : Variant();
    }
    static void Put(const ComPtr<IDispatch>& object, DispId id, Variant value) {
        EXPECT_TRUE(platform::putProperty(object, id, std::move(value)).ok()) << "put " << id;
    }
    // The fallbacks -99 and "?" are values that no test here expects, so a result of the wrong
    // type shows up as a mismatch.
    static std::int32_t Long(const Variant& v) { return v.toI4().valueOr(-99); }
    static std::string Text(const Variant& v) { return v.toString().valueOr("?"); }
    // A value that cannot be converted reads as false. An EXPECT_FALSE on it therefore relies on
    // Call or Get to report a read that failed.
    static bool Bool(const Variant& v) { return v.toBool().valueOr(false); }
};

TEST_F(ScanSetupProcessTest, ANewTrackIsSetUpFromTheModelInstrument) {
    const ComPtr<IDispatch> track = NewTrack();
    EXPECT_TRUE(Bool(Get(track, kTrackAcquire)));

    // A detection and a data channel for each point detector of the instrument.
    const CMavikPmts& pmts = m_clients->link.m_pmts;
    // Counts the detectors actually found instead of using the table's size, because the
    // instrument may have fewer than the six in kChannels. The total is then the expected size of
    // both channel collections.
    std::int32_t detectors = 0;
    for (const ChannelName& c : kChannels) {
        const ComPtr<IDispatch> channel =
            Child(track, kDetectionChannelObjectByChannel, Variant(c.channel));
        // Checked in both directions: a channel without a detector is as much a failure as a
        // detector without a channel.
        EXPECT_EQ(channel != nullptr, pmts.Exists(c.pmt)) << c.name;
        if (!channel)
            continue;
        ++detectors;
        EXPECT_EQ(Text(Get(channel, kDetectionName)), c.name);
        EXPECT_TRUE(Child(track, kDataChannelObjectByChannel, Variant(c.channel))) << c.name;
    }
    // Without this, an instrument with no detectors would pass: the loop would skip its inner
    // checks and both counts would compare 0 with 0.
    EXPECT_GT(detectors, 0);
    // Since each channel counted above belongs to the table, an equal count also rules out
    // additional channels outside it.
    EXPECT_EQ(Long(Get(track, kDetectionChannelCount)), detectors);
    EXPECT_EQ(Long(Get(track, kDataChannelCount)), detectors);

    // Channel 1 on, with colour 255 and 8 bits; the others off.
    const ComPtr<IDispatch> first = Child(track, kDataChannelObjectByChannel, Variant(1));
    // The reads below go through this pointer, so the test stops here when channel 1 is absent.
    ASSERT_TRUE(first);
    EXPECT_TRUE(Bool(Get(first, kDataAcquire)));
    EXPECT_EQ(Long(Get(first, kDataColorRef)), 255);
    EXPECT_EQ(Long(Get(first, kDataBitsPerSample)), 8);
    // Detection and data channel each have their own Acquire switch; for channel 1 both must be
    // on.
    EXPECT_TRUE(
        Bool(Get(Child(track, kDetectionChannelObjectByChannel, Variant(1)), kDetectionAcquire)));
    for (const ChannelName& c : kChannels) {
        // The detector is tested before the lookup, because a channel whose detector is absent has
        // no data channel to read from.
        if (c.channel != 1 && pmts.Exists(c.pmt)) {
            EXPECT_FALSE(Bool(
                Get(Child(track, kDataChannelObjectByChannel, Variant(c.channel)), kDataAcquire)))
                << c.name;
        }
    }

    // An illumination channel for each laser line, off, at power 0.1.
    const std::vector<std::int32_t> lines = LaserLineWavelengths(*m_root);
    // An empty list would let the loop below pass without checking anything, and the size check
    // after it makes each index in the loop a valid one.
    ASSERT_FALSE(lines.empty());
    ASSERT_EQ(Long(Get(track, kIlluminationChannelCount)), static_cast<std::int32_t>(lines.size()));
    for (std::int32_t index = 0; index < static_cast<std::int32_t>(lines.size()); ++index) {
        const ComPtr<IDispatch> light = Child(track, kIlluminationObjectByIndex, Variant(index));
        ASSERT_TRUE(light);
        // Only membership is tested, so the order of the illumination channels may differ from the
        // order of the laser lines.
        EXPECT_NE(std::find(lines.begin(), lines.end(), Long(Get(light, kLightWavelength))),
                  lines.end());
        // The fallback of -1 keeps a value that is not a number from passing as 0.1.
        EXPECT_DOUBLE_EQ(Get(light, kLightPower).toR8().valueOr(-1), 0.1);
        EXPECT_FALSE(Bool(Get(light, kLightAcquire)));
    }

    // The beam splitters HT and NT1 to NT3.
    EXPECT_EQ(Long(Get(track, kBeamSplitterCount)), 4);
    for (const char* name : {"HT", "NT1", "NT2", "NT3"})
        EXPECT_TRUE(Child(track, kBeamSplitterObjectByName, Variant(std::string(name)))) << name;
}

TEST_F(ScanSetupProcessTest, CheckTrackCorrectsAPinholeAndALaserLineTheInstrumentLacks) {
    const ComPtr<IDispatch> track = NewTrack();
    const ComPtr<IDispatch> channel = Child(track, kDetectionChannelObjectByChannel, Variant(1));
    ASSERT_TRUE(channel);
    // The property takes a pinhole name the instrument does not know; the correction is left to
    // CheckTrack. The ASSERT that follows proves the wrong name was stored, since otherwise the
    // check would have nothing to correct.
    Put(channel, kDetectionPinhole, Variant(std::string("PH9")));
    ASSERT_EQ(Text(Get(channel, kDetectionPinhole)), "PH9");

    const std::vector<std::int32_t> lines = LaserLineWavelengths(*m_root);
    constexpr std::int32_t kMissingLine = 999;
    // The test only makes sense if 999 is not a real line of the instrument, so that is
    // established before the channel is added.
    ASSERT_EQ(std::find(lines.begin(), lines.end(), kMissingLine), lines.end());
    const std::string missing = std::to_string(kMissingLine);
    // The channel is added by name alone and gets its wavelength in a separate put, so both name
    // and wavelength say 999 by the time the track is checked.
    ASSERT_TRUE(Bool(Call(track, kIlluminationChannelAddNew, {Variant(missing)})));
    const ComPtr<IDispatch> light = Child(track, kIlluminationObjectByName, Variant(missing));
    ASSERT_TRUE(light);
    Put(light, kLightWavelength, Variant(kMissingLine));
    ASSERT_EQ(Long(Get(light, kLightWavelength)), kMissingLine);
    // Fixes the starting point at one channel more than there are lines; the same count at the end
    // must be back to the number of lines, which shows that just the added channel went.
    ASSERT_EQ(Long(Get(track, kIlluminationChannelCount)),
              static_cast<std::int32_t>(lines.size()) + 1);

    // True here does not mean that the track was in order: the call succeeds although it has to
    // replace a pinhole and remove a channel.
    EXPECT_TRUE(Bool(Call(track, kCheckTrack, {})));

    // Channel 1 takes the pinhole of its number when the instrument has it, else none.
    const std::string expected = m_clients->link.m_pinholes.Exists("PH1") ? "PH1" : "";
    // Read through the reference taken before the check, so the correction has to reach the
    // existing channel object.
    EXPECT_EQ(Text(Get(channel, kDetectionPinhole)), expected);
    EXPECT_FALSE(Child(track, kIlluminationObjectByName, Variant(missing)));
    EXPECT_EQ(Long(Get(track, kIlluminationChannelCount)), static_cast<std::int32_t>(lines.size()));
}

TEST_F(ScanSetupProcessTest, SwitchingAChannelIsRefusedWhileAScanRuns) {
    const ComPtr<IDispatch> track = NewTrack();
    // This flag makes the root report a running scan; no acquisition is started. The switch below
    // would turn channel 1 off, which is on in a new track.
    m_root->scanning = true;
    EXPECT_FALSE(Bool(Call(track, kSwitchDetectionChannel,
                           {Variant(1), Variant(false), Variant(255), Variant(8)})));
    // Comparing the whole list requires this message and no second one.
    EXPECT_EQ(m_root->Shown(),
              std::vector<std::string>{"Switching channels not allowed during scan."});
    // Channel 1 still acquires, so the refused call left the data channel as it was.
    EXPECT_TRUE(Bool(Get(Child(track, kDataChannelObjectByChannel, Variant(1)), kDataAcquire)));

    // The same arguments are accepted once the flag is cleared, which shows that the scan alone
    // caused the refusal.
    m_root->scanning = false;
    EXPECT_TRUE(Bool(Call(track, kSwitchDetectionChannel,
                          {Variant(1), Variant(false), Variant(255), Variant(8)})));
    EXPECT_FALSE(Bool(Get(Child(track, kDataChannelObjectByChannel, Variant(1)), kDataAcquire)));
}

} // namespace
} // namespace kyr7vba
