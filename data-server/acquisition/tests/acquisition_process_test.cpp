// A track with two detection channels, a beam splitter, a laser, a timer and a marker, bound to
// the scan controller of a separate mavik process on the offline instrument: every put reaches
// the hardware, and what the hardware keeps comes back.
#include <hardware-control/interface/hardware_interface.h>
#include <hardware-control/interface/mavik_interface.h>
#include <hardware-control/testing/child_processes.h>
#include <hardware-control/testing/server_process_fixture.h>

#include <data-server/acquisition/parameter_tree_root.h>

#include <platform/automation/dispatch_client.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;

// Goes by name through GetIDsOfNames and Invoke, the way an automation client does, so the name
// table is tested along with the put. A failed ASSERT here leaves only this helper: the test is
// marked failed but goes on with its next line.
void PutProperty(IDispatch* object, const char* name, Variant value) {
    const auto id = object->GetIDsOfNames(name);
    ASSERT_TRUE(id.ok()) << name;
    std::vector<Variant> args{std::move(value)};
    const platform::Status put =
        object->Invoke(*id, platform::InvokeKind::PropertyPut, args, nullptr);
    ASSERT_TRUE(put.ok()) << name << ": " << put.message();
}

// GoogleTest builds a new fixture for each test, so each one starts with its own tree. That tree
// is unbound until the test calls BindToScanController.
class AcquisitionProcessTest : public mavik::test_support::ServerProcessFixture {
protected:
    // Walks from the booted program's document to its hardware objects and on to the scan
    // controller. If an ASSERT fails here, GoogleTest skips the test body but still runs TearDown,
    // which therefore has to cope with members that were never filled.
    void SetUp() override {
        const ComPtr<IDispatch> document = startBootedServer(MAVIK_PROGRAM);
        ASSERT_TRUE(document);
        m_document = CMavikDriver(document);
        const auto hardware = m_document.Step<MavikHardwareFace, mavik::IMavik::pHardwareObjects>();
        m_controller = hardware.Step<MavikScanControllerFace, mavik::IHardware::pScanController>();
        ASSERT_TRUE(m_controller) << "the offline instrument has a scan controller";
    }

    // The order matters: the tree goes first because it is bound to the controller, then the two
    // drivers, and the base class's TearDown comes last, when this fixture no longer holds
    // references into the other process.
    void TearDown() override {
        m_root.reset();
        m_controller.Release();
        m_document.Release();
        ServerProcessFixture::TearDown();
    }

    // The record the hardware keeps, as the data server reads it.
    template <class R, class... A>
    R HardwareRecord(const platform::MemberInfo& get, A... indices) {
        // The pack becomes one Variant per index: (0) asks for track 0, and (0, 1) asks for
        // detection channel 1 of track 0.
        Variant answer = CallScanController(m_controller, get, {Variant(indices)...});
        // Value-initialised, so the caller gets a defined record even when unpacking fails. The
        // check is an EXPECT because a function that returns a value cannot use ASSERT; the
        // caller's comparisons then run on whatever the record holds.
        R record{};
        EXPECT_TRUE(UnpackScanRecord(answer, record)) << get.name;
        return record;
    }

    CMavikDriver m_document;
    CMavikScanControllerDriver m_controller;
    ComPtr<CParameterTreeRoot> m_root = platform::makeCom<CParameterTreeRoot>();
};

TEST_F(AcquisitionProcessTest, EveryPutReachesTheHardwareAndReadsBack) {
    // Start from an empty set-up: the boot may leave entries of its own.
    (void)CallScanController(m_controller, IScanController::TracksDeleteAll, {});
    (void)CallScanController(m_controller, IScanController::TimersDeleteAll, {});
    // Bound only after the tracks and timers are cleared: the reads below address track 0 and
    // timer 0, which are this test's own entries only if none were there before.
    m_root->BindToScanController(m_controller);

    // The cast to the concrete class gives the test access to the members, so it can compare the
    // object's state with the hardware's record.
    auto track = platform::comCast<COleTrack>(m_root->GetTracks()->AddNew());
    ASSERT_TRUE(track);
    PutProperty(track.get(), "Name", Variant("Track 1"));
    PutProperty(track.get(), "MultiplexOrder", Variant(std::int32_t{1}));
    PutProperty(track.get(), "SamplingNumber", Variant(std::int32_t{4}));
    PutProperty(track.get(), "TimeBetweenStacks", Variant(2.5));
    PutProperty(track.get(), "TriggerIn", Variant("Trigger2"));
    // Asks the controller directly instead of the track object, so a value that was stored locally
    // but never sent would show up here.
    auto trackRecord =
        HardwareRecord<mavik::wire::ScanTrackRecord>(IScanController::TrackGet, std::int32_t{0});
    EXPECT_EQ(trackRecord.Name, "Track 1");
    EXPECT_EQ(trackRecord.MultiplexOrder, 1);
    EXPECT_EQ(trackRecord.SamplingNumber, 4);
    // Exact comparison is fine: 2.5, like the other fractions used here, has an exact binary form.
    EXPECT_EQ(trackRecord.TimeBetweenStacks, 2.5);
    EXPECT_EQ(track->m_triggerIn.View(), "Trigger2") << "triggers are not read back";
    EXPECT_EQ(track->m_samplingNumber, trackRecord.SamplingNumber) << "read back";

    COleDetectionChannels* detection = track->GetDetectionChannelsCollection();
    auto ch1 = platform::comCast<COleDetectionChannel>(detection->AddNew());
    auto ch2 = platform::comCast<COleDetectionChannel>(detection->AddNew());
    ASSERT_TRUE(ch1 && ch2);
    PutProperty(ch1.get(), "Name", Variant("Ch1"));
    PutProperty(ch1.get(), "DetectorGainFirstImage", Variant(650.0));
    PutProperty(ch2.get(), "Name", Variant("Ch2"));
    PutProperty(ch2.get(), "AmplifierOffsetLastImage", Variant(0.25));
    PutProperty(ch2.get(), "IntegratorMode", Variant(std::int32_t{2}));
    // The indices are track, then channel. Both channels are read so that a put sent to the wrong
    // index would be noticed.
    auto first = HardwareRecord<mavik::wire::ScanDetectionChannelRecord>(
        IScanController::DetectionChannelGet, std::int32_t{0}, std::int32_t{0});
    auto second = HardwareRecord<mavik::wire::ScanDetectionChannelRecord>(
        IScanController::DetectionChannelGet, std::int32_t{0}, std::int32_t{1});
    EXPECT_EQ(first.Name, "Ch1");
    // Compared with the object's member and not with 650.0: what counts here is that both sides
    // hold the same value after the put.
    EXPECT_EQ(first.DetectorGainFirstImage, ch1->m_detectorGainFirstImage);
    EXPECT_EQ(second.Name, "Ch2");
    EXPECT_EQ(second.AmplifierOffsetLastImage, 0.25);
    EXPECT_EQ(second.IntegratorMode, 2);
    EXPECT_EQ(ch2->m_integratorMode, 2);

    auto splitter =
        platform::comCast<COleBeamSplitter>(track->GetBeamSplittersCollection()->AddNew());
    ASSERT_TRUE(splitter);
    PutProperty(splitter.get(), "IDAvailableFilterSet", Variant("FS1"));
    PutProperty(splitter.get(), "IDPotentialFilter", Variant("NFT 488"));
    auto split = HardwareRecord<mavik::wire::ScanBeamSplitterRecord>(
        IScanController::BeamSplitterGet, std::int32_t{0}, std::int32_t{0});
    EXPECT_EQ(split.IDAvailableFilterSet, "FS1");
    EXPECT_EQ(split.IDPotentialFilter, "NFT 488");
    EXPECT_EQ(splitter->m_idPotentialFilter.View(), "NFT 488");

    // A laser has no twin: it only keeps its values.
    auto laser = platform::comCast<COleLaser>(m_root->GetLasers()->AddNew());
    ASSERT_TRUE(laser);
    PutProperty(laser.get(), "IdAvailableLaser", Variant("Argon"));
    PutProperty(laser.get(), "Power", Variant(30.0));
    EXPECT_EQ(laser->m_power, 30.0);

    auto timer = platform::comCast<COleTimer>(m_root->GetTimers()->AddNew());
    ASSERT_TRUE(timer);
    PutProperty(timer.get(), "TimeInterval", Variant(5.0));
    PutProperty(timer.get(), "ActivationNumber", Variant(std::int32_t{3}));
    PutProperty(timer.get(), "TriggerOut", Variant("Trigger1"));
    auto timed =
        HardwareRecord<mavik::wire::ScanTimerRecord>(IScanController::TimerGet, std::int32_t{0});
    EXPECT_EQ(timed.TimeInterval, 5.0);
    EXPECT_EQ(timed.ActivationNumber, 3);
    // The property takes the text "Trigger1", while the timer record holds the trigger as the
    // number 1.
    EXPECT_EQ(timed.TriggerOut, 1);
    EXPECT_EQ(timer->m_timeInterval, timed.TimeInterval);

    auto marker = platform::comCast<COleMarker>(m_root->GetMarkers()->AddNew());
    ASSERT_TRUE(marker);
    // No hardware record is read for the marker; the check is that PutProperty's lookups and puts
    // succeed.
    PutProperty(marker.get(), "TriggerIn", Variant("Trigger3"));
    PutProperty(marker.get(), "Name", Variant("Start"));

    // Removing the first detection channel moves the second to index 0 on both sides.
    ASSERT_TRUE(detection->Remove(0));
    // Index 0 held "Ch1" before the removal, so finding "Ch2" there shows that the hardware closed
    // the gap.
    auto moved = HardwareRecord<mavik::wire::ScanDetectionChannelRecord>(
        IScanController::DetectionChannelGet, std::int32_t{0}, std::int32_t{0});
    EXPECT_EQ(moved.Name, "Ch2");
    // Reads the track again after the removal, which needs the object tree and the hardware to
    // agree on the indices that are left.
    EXPECT_TRUE(track->ReadAllFromHardware());

    // The whole tree goes away from the hardware with its track.
    ASSERT_TRUE(m_root->GetTracks()->Remove(0));
    // Called directly because HardwareRecord would report the failed unpacking as a test failure,
    // and here that failure is the expected outcome.
    Variant gone = CallScanController(m_controller, IScanController::TrackGet, {Variant(0)});
    mavik::wire::ScanTrackRecord none{};
    EXPECT_FALSE(UnpackScanRecord(gone, none)) << "no track is left";
}

// The hardware program goes away while the tree is bound: puts fail with the scan controller's
// error instead of hanging, and the objects keep their values.
TEST_F(AcquisitionProcessTest, PutsFailCleanlyOnceTheHardwareProgramIsGone) {
    m_root->BindToScanController(m_controller);
    auto timer = platform::comCast<COleTimer>(m_root->GetTimers()->AddNew());
    ASSERT_TRUE(timer);
    PutProperty(timer.get(), "TimeInterval", Variant(2.0));

    // Ends the other process between a put that worked and one that cannot. The timer object lives
    // in this process, so looking up its property name below still succeeds.
    mavik::test_support::endChildProcesses(kServerWaitMs);
    const auto id = timer->GetIDsOfNames("TimeInterval");
    ASSERT_TRUE(id.ok());
    std::vector<Variant> value{Variant(3.0)};
    // Uses Invoke itself because PutProperty asserts success.
    EXPECT_FALSE(timer->Invoke(*id, platform::InvokeKind::PropertyPut, value, nullptr).ok());
    // The member holds the new 3.0 and not the earlier 2.0: the value is stored even though the
    // send fails.
    EXPECT_EQ(timer->m_timeInterval, 3.0);
    EXPECT_TRUE(m_root->GetTimers()->Remove(0)) << "removing does not hang either";
}

} // namespace
} // namespace ostra
