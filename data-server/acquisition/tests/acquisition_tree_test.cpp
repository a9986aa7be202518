// The acquisition-parameter tree against a fake scan controller: item selection, indices on the
// hardware, the order of hardware deletes, refused adds, detached objects, read-back failures,
// the keep flags and the copy operations.
#include "tree_test_support.h"

#include <data-server/interface/acquisition_interfaces.h>

#include <platform/automation/dispatch_client.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <set>
#include <string>
#include <thread>

namespace ostra {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;
using test_support::BoundTree;
using test_support::Get;
using test_support::Put;

// A data-channel collection that can hold an empty entry, as an assignment from a collection
// with gaps leaves one.
class GappedDataChannels : public COleDataChannels {
public:
    using COleDataChannels::COleDataChannels;
    // Appends a default-constructed entry straight to m_entries, past AddNew, so the list gets
    // longer while the hardware hears nothing of it.
    void AddEmptyEntry() { m_entries.emplace_back(); }
};

// Calls Item through Invoke, as a client would. An empty result and a result that is no object
// both come back as nullptr, so the cases below can compare plain pointers; a failing call is
// reported separately by the EXPECT.
ComPtr<IDispatch> Item(COleCollectionCommandTarget* collection, Variant&& selector) {
    std::vector<Variant> args;
    args.push_back(std::move(selector)); // moved, so that a reference stays one
    Variant result;
    EXPECT_TRUE(collection
                    ->Invoke(IOleAcquisitionCollection::Item.id, platform::InvokeKind::Method, args,
                             &result)
                    .ok());
    return result.isEmpty() ? nullptr : result.toDispatch().valueOr(nullptr);
}

TEST(AcquisitionCollection, ItemSelectsByPositionOrNameAndNothingElse) {
    // The list becomes: 0 the channel named "Ch1", 1 a gap, 2 a channel that is given no name.
    // Position 2 is there to show that an empty name does not select an unnamed channel, and
    // position 1 that a gap yields nothing. There is no owner, so no hardware is involved.
    auto channels = platform::makeCom<GappedDataChannels>(nullptr);
    auto first = platform::comCast<COleDataChannel>(channels->AddNewUnbound());
    channels->AddEmptyEntry();
    auto unnamed = platform::comCast<COleDataChannel>(channels->AddNewUnbound());
    ASSERT_TRUE(first->m_name.Assign("Ch1"));

    // A by-reference selector is made at the call: copying a VARIANT looks through references.
    struct Case {
        const char* what;
        Variant selector;
        bool byReference;
        IDispatch* expected;
    } cases[] = {
        {"I2 0", Variant(std::int16_t{0}), false, first.get()},
        {"I4 2", Variant(std::int32_t{2}), false, unnamed.get()},
        {"I2 by reference", Variant(std::int16_t{0}), true, first.get()},
        {"I4 by reference", Variant(std::int32_t{2}), true, unnamed.get()},
        {"an empty entry", Variant(std::int32_t{1}), false, nullptr},
        {"R8 2.0", Variant(2.0), false, nullptr},
        {"-1", Variant(std::int32_t{-1}), false, nullptr},
        {"the count", Variant(std::int32_t{3}), false, nullptr},
        {"name in another case", Variant("ch1"), false, first.get()},
        {"an empty name", Variant(""), false, nullptr},
        {"a name by reference", Variant("Ch1"), true, nullptr},
        {"Null", Variant::null(), false, nullptr},
    };
    for (Case& c : cases) {
        // The reference points at the selector inside `cases`, which outlives the call. It is
        // moved into Item because a copy would replace the reference by its value, and the
        // by-reference cases would then test the same thing as the plain ones.
        Variant selector = c.byReference ? Variant::byRef(c.selector) : c.selector;
        EXPECT_EQ(Item(channels.get(), std::move(selector)).get(), c.expected) << c.what;
    }
}

TEST(AcquisitionCollection, IndicesOnTheHardwareSkipEmptyEntriesAndFillEveryLevel) {
    BoundTree tree;
    (void)tree.AddTrack();
    // The track under test is the second one, so its index is 1 and cannot be confused with a
    // level left at zero.
    auto track = tree.AddTrack();
    // The second track's data channels, with a gap before the third channel.
    auto channels = platform::makeCom<GappedDataChannels>(track.get());
    ASSERT_TRUE(channels->AddNew());
    ASSERT_TRUE(channels->AddNew());
    // The entries are now channel, channel, gap, and the next channel lands at position 3. The
    // hardware knows only the channels, so its index there is 3 - 1 = 2.
    channels->AddEmptyEntry();
    auto third = platform::comCast<COleDataChannel>(channels->AddNew());
    ASSERT_TRUE(third);

    EXPECT_EQ(channels->IndexOf(third.get()), 2) << "one less than its entry position";
    ScanObjectAddress address;
    ASSERT_TRUE(third->GetScanController(address));
    // Only the two levels that apply are set. Comparing whole addresses also shows that
    // GetScanController leaves the other levels at their initial values.
    ScanObjectAddress expected;
    expected[AddressPosition::Track] = 1;
    expected[AddressPosition::DataChannel] = 2;
    EXPECT_EQ(address, expected);

    Put(third.get(), "ColorRef", Variant(std::int32_t{0x00FF00}));
    // The set is the last call in the log: a data channel's put is not followed by a read-back,
    // unlike a track's.
    EXPECT_EQ(tree.hardware->log.back(), "DataChannelSet(1,2)")
        << "a put of a field the record does not carry still sends";
}

TEST(AcquisitionCollection, RemovingATrackDeletesItsChannelsThenTheTrackAndKeepsBothSidesInStep) {
    BoundTree tree;
    auto first = tree.AddTrack();
    auto second = tree.AddTrack();
    ASSERT_TRUE(first->GetDetectionChannelsCollection()->AddNew());
    ASSERT_TRUE(first->GetIlluminationChannelsCollection()->AddNew());
    COleTracks* tracks = tree.root->GetTracks();

    // With two tracks the valid indices are 0 and 1, so -1 and 2 lie just outside the range at
    // either end.
    EXPECT_FALSE(tracks->Remove(-1));
    EXPECT_FALSE(tracks->Remove(2));
    // Clears the calls made while building the tree, so that the log holds only those of the
    // removal.
    tree.hardware->log.clear();
    ASSERT_TRUE(tracks->Remove(0));
    // The channels go while their track still exists: their address contains the track's index,
    // and after TrackDelete(0) index 0 belongs to the second track.
    EXPECT_EQ(tree.hardware->log,
              (std::vector<std::string>{"DetectionChannelDelete(0,0)",
                                        "IlluminationChannelDelete(0,0)", "TrackDelete(0)"}));
    EXPECT_EQ(tree.hardware->tracks.size(), 1u);
    EXPECT_EQ(tracks->GetCount(), 1);
    Put(second.get(), "Name", Variant("remaining"));
    // The second track has moved from index 1 to 0, and its put must use the new index. The entry
    // before the last is examined because the track's read-back, TrackGet, follows the set.
    EXPECT_EQ(tree.hardware->log[tree.hardware->log.size() - 2], "TrackSet(0)");
}

TEST(AcquisitionCollection, EmptyingACollectionDeletesEveryHardwareEntry) {
    BoundTree tree;
    auto track = tree.AddTrack();
    COleDetectionChannels* channels = track->GetDetectionChannelsCollection();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(channels->AddNew());
    tree.hardware->log.clear();
    // Deletion has to run from the back, because the hardware closes up after each delete. Going
    // forwards over a, b, c: deleting 0 leaves b and c at 0 and 1, deleting 1 removes c, deleting
    // 2 finds nothing, and b stays behind.
    channels->DeleteAll();
    EXPECT_TRUE(tree.hardware->tracks[0].detection.empty())
        << "deleting forwards by the old indices would leave entries behind";
    EXPECT_EQ(tree.hardware->log, (std::vector<std::string>{"DetectionChannelDelete(0,2)",
                                                            "DetectionChannelDelete(0,1)",
                                                            "DetectionChannelDelete(0,0)"}));
}

TEST(AcquisitionCollection, AnAddNewTheHardwareRefusesGivesNothingAndKeepsTheCount) {
    BoundTree tree;
    // Names the call that the fake controller turns down; other calls still go through.
    tree.hardware->refusedAdds = {"TimerAdd"};
    COleTimers* timers = tree.root->GetTimers();
    std::vector<Variant> none;
    Variant result;
    // The automation call itself succeeds although the hardware refuses: the client sees the
    // refusal as a missing object and not as an error. A controller call that fails outright is
    // different and does make Invoke fail, as a later test shows.
    ASSERT_TRUE(timers
                    ->Invoke(IOleAcquisitionCollection::AddNew.id, platform::InvokeKind::Method,
                             none, &result)
                    .ok());
    // Accepts both an empty result and one that holds no usable object, since either tells a
    // client that nothing was added.
    EXPECT_TRUE(result.deref().isEmpty() || !result.toDispatch().valueOr(nullptr));
    EXPECT_EQ(timers->GetCount(), 0);
    // One call only: the entry is dropped on this side without a TimerDelete, which could
    // otherwise hit a timer that belongs to someone else.
    EXPECT_EQ(tree.hardware->log, (std::vector<std::string>{"TimerAdd"}))
        << "nothing to delete for an entry the hardware never made";
}

TEST(AcquisitionCollection, AnAssignmentTheHardwareRefusesReportsFailure) {
    // The source tree is never bound, so the calls in the logs below come from the destinations
    // alone.
    auto source = platform::makeCom<CParameterTreeRoot>();
    ASSERT_TRUE(source->GetTimers()->AddNewUnbound());
    ASSERT_TRUE(source->GetTimers()->AddNewUnbound());

    BoundTree accepted;
    // One timer exists before the assignment. Ending with 2 and not 1 + 2 = 3 shows that assigning
    // replaces the entries on the hardware too.
    ASSERT_TRUE(accepted.root->GetTimers()->AddNew());
    EXPECT_TRUE(accepted.root->GetTimers()->AssignFrom(*source->GetTimers()));
    EXPECT_EQ(accepted.hardware->timers.size(), 2u);

    BoundTree refused;
    ASSERT_TRUE(refused.root->GetTimers()->AddNew());
    // Set only after the first AddNew, so that one timer exists on both sides when the refusal
    // comes. The old timer is therefore already deleted when the new ones are refused, and both
    // sides end up empty.
    refused.hardware->refusedAdds = {"TimerAdd"};
    EXPECT_FALSE(refused.root->GetTimers()->AssignFrom(*source->GetTimers()));
    EXPECT_EQ(refused.root->GetTimers()->GetCount(), 0) << "a failed assignment empties";
    EXPECT_TRUE(refused.hardware->timers.empty());

    // Unbound, there is no hardware to refuse anything.
    auto unbound = platform::makeCom<CParameterTreeRoot>();
    // The same source again, this time with no controller: the result is true and both timers
    // arrive, so a missing controller does not count as a refusal.
    EXPECT_TRUE(unbound->GetTimers()->AssignFrom(*source->GetTimers()));
    EXPECT_EQ(unbound->GetTimers()->GetCount(), 2);
}

TEST(AcquisitionObject, ADetachedObjectKeepsItsValuesAndItsPutsSendNothing) {
    BoundTree tree;
    auto track = tree.AddTrack();
    auto channel =
        test_support::AddTo<COleDetectionChannel>(track->GetDetectionChannelsCollection());
    Put(channel.get(), "PinholeDiameter", Variant(2.5));
    // Removing the track detaches what hangs below it as well. The test's own pointer keeps the
    // channel alive after that.
    ASSERT_TRUE(tree.root->GetTracks()->Remove(0));

    // The count is taken after the removal, whose own delete calls are in the log too; from here
    // on it must not grow.
    const std::size_t calls = tree.hardware->log.size();
    Put(channel.get(), "PinholeDiameter", Variant(3.5));
    Put(channel.get(), "Name", Variant("kept"));
    EXPECT_EQ(tree.hardware->log.size(), calls);
    EXPECT_EQ(Get(channel.get(), "PinholeDiameter").toR8().valueOr(0), 3.5);
    EXPECT_EQ(Get(channel.get(), "Name").toString().valueOr(""), "kept");
    // A put on a detached object succeeds because storing the value is enough, but an explicit
    // send reports false since there is nowhere to send to.
    EXPECT_FALSE(channel->SendToHardware());
    EXPECT_FALSE(channel->IsHardwareScanning());

    // The track's own collection, reached again, is new and detached too.
    EXPECT_FALSE(track->GetOwner());
    EXPECT_TRUE(track->GetDetectionChannelsCollection()->AddNew())
        << "a detached collection adds without hardware";
}

TEST(AcquisitionObject, ObjectsOutliveTheirTreeDetached) {
    // Declared outside the block so that these two references survive the tree.
    ComPtr<COleTimer> timer;
    ComPtr<COleTimers> timers;
    {
        BoundTree tree;
        timers = tree.root->GetTimers();
        timer = test_support::AddTo<COleTimer>(timers.get());
    }
    // The root is gone (no client held it): the collection and the timer answer detached.
    EXPECT_FALSE(timers->GetOwner());
    Put(timer.get(), "TimeInterval", Variant(4.0));
    EXPECT_EQ(Get(timer.get(), "TimeInterval").toR8().valueOr(0), 4.0);
    EXPECT_TRUE(timers->AddNew());
}

TEST(AcquisitionObject, ASendReportsAReadBackThatFails) {
    BoundTree tree;
    auto track = tree.AddTrack();
    auto channel =
        test_support::AddTo<COleDetectionChannel>(track->GetDetectionChannelsCollection());
    Put(channel.get(), "CountingTrigger", Variant(7.0));

    // Shortens what the fake controller answers to Get calls. The channel's record has 522 bytes,
    // so 521 is the longest answer that is still too short.
    tree.hardware->getLength = 521; // one byte short
    // The set goes out as usual; the send returns false because it includes the read-back, and
    // that gets the short record.
    EXPECT_FALSE(channel->SendToHardware());
    EXPECT_FALSE(channel->ReadFromHardware());
    // A short record must be rejected before a field is taken from it, otherwise the object would
    // be left half updated.
    EXPECT_EQ(channel->m_countingTrigger, 7.0) << "values stay when the read-back fails";

    // 600 bytes is more than the 522 needed: the extra bytes at the end are ignored, so a longer
    // record does not break the read-back.
    tree.hardware->getLength = 600; // longer records are accepted
    EXPECT_TRUE(channel->SendToHardware());
}

// A scan controller whose every call fails, as a driver does once the hardware program is gone.
class DeadScanController : public platform::IDispatch {
public:
    // Fails as well as Invoke, so the result does not depend on whether the driver looks a name up
    // first or calls by id straight away.
    platform::Expected<platform::DispId> GetIDsOfNames(std::string_view) override {
        return platform::Error{-1, "gone"};
    }
    platform::Status Invoke(platform::DispId, platform::InvokeKind, std::span<Variant>,
                            Variant*) override {
        // The text matters as much as the code: the test below looks for part of it in the error
        // that reaches the client.
        return platform::Status::failure(-2147023174, "the server has gone away");
    }
};

TEST(AcquisitionObject, AFailingScanControllerCallFailsTheAutomationCallThatMadeIt) {
    auto root = platform::makeCom<CParameterTreeRoot>();
    // Added unbound and before the binding, because AddNew on a tree bound to this controller
    // fails, as shown further down.
    auto track = platform::comCast<COleTrack>(root->GetTracks()->AddNewUnbound());
    root->BindToScanController(
        CMavikScanControllerDriver(ComPtr<IDispatch>(platform::makeCom<DeadScanController>())));

    std::vector<Variant> value{Variant("name")};
    // The member's id is used directly, so that the only thing that can fail is the put and the
    // send it causes.
    const platform::Status put =
        track->Invoke(IOleTrack::Name.id, platform::InvokeKind::PropertyPut, value, nullptr);
    EXPECT_FALSE(put.ok());
    // The controller's own message must come through to the caller, so that a client learns why
    // its put failed.
    EXPECT_NE(put.message().find("server has gone away"), std::string::npos) << put.message();
    EXPECT_STREQ(track->m_name, "name") << "the value is stored before the send";

    std::vector<Variant> none;
    Variant result;
    EXPECT_FALSE(root->GetTracks()
                     ->Invoke(IOleAcquisitionCollection::AddNew.id, platform::InvokeKind::Method,
                              none, &result)
                     .ok());
    // Still the one track added before the binding: the failed AddNew leaves no half-made entry in
    // the list.
    EXPECT_EQ(root->GetTracks()->GetCount(), 1);
    // The tree lock was released on the way out: another thread can take it.
    bool locked = false;
    // The lock is taken on a second thread, because this thread might be let in again if it still
    // held it. The flag can be a plain bool: join makes the write visible before it is read.
    std::thread([&] {
        CTreeLock lock(root->GetTreeLockTarget());
        locked = true;
    }).join();
    EXPECT_TRUE(locked);
}

// The scan monitor thread reads the live tree while automation puts change it on the user
// interface thread; the tree lock keeps them apart (the thread sanitizer run checks it).
TEST(AcquisitionObject, AnotherThreadReadsTheTreeWhilePutsChangeIt) {
    BoundTree tree;
    auto track = tree.AddTrack();
    // Created before the monitor starts, so the structure of the tree stays fixed while both
    // threads run and only values change.
    auto channel =
        test_support::AddTo<COleDetectionChannel>(track->GetDetectionChannelsCollection());
    // Atomic because one thread writes it while the other polls it. `seen` needs no such care:
    // only the monitor touches it until join has returned.
    std::atomic<bool> done{false};
    std::int64_t seen = 0;
    std::thread monitor([&] {
        while (!done.load()) {
            seen += Get(track.get(), "SamplingNumber").toI4().valueOr(0);
            // Reading a string while another thread replaces it is the most delicate of the three
            // reads, since its text and length have to belong together.
            seen += Get(channel.get(), "Name").toString().valueOr("").size();
            seen += track->GetDetectionChannelsCollection()->IndexOf(channel.get());
        }
    });
    // The last pass puts 299, the value expected at the end.
    for (std::int32_t i = 0; i < 300; ++i) {
        Put(track.get(), "SamplingNumber", Variant(i));
        Put(channel.get(), "Name", Variant("Ch" + std::to_string(i)));
    }
    // Has to come before join, or the monitor would loop for ever and the test would hang.
    done = true;
    monitor.join();
    EXPECT_EQ(track->m_samplingNumber, 299);
    // The sum depends on how the threads are scheduled, and may be 0 if the monitor never gets a
    // turn before `done` is set, so no exact value can be expected.
    EXPECT_GE(seen, 0);
}

TEST(Track, TheKeepFlagsSendTheHardwaresSamplingAndKeepTheObjectsOwn) {
    BoundTree tree;
    auto track = tree.AddTrack();
    // Sent before the flag is set, so at this point both the object and the hardware hold 8.
    Put(track.get(), "SamplingNumber", Variant(std::int32_t{8}));
    // The hardware changes its own copy to 2.
    mavik::wire::storeLittleEndian(
        reinterpret_cast<std::byte*>(tree.hardware->tracks[0].record.data() + 66), std::int32_t{2});
    track->m_keepSampling = true;
    tree.hardware->log.clear();
    // With the flag set, this put first fetches the hardware's record, sends its sampling value 2
    // together with the new 3.0, and then reads back without overwriting the object's own 8. That
    // is why a TrackGet stands on both sides of the TrackSet.
    Put(track.get(), "TimeBetweenStacks", Variant(3.0));

    EXPECT_EQ(tree.hardware->log,
              (std::vector<std::string>{"TrackGet(0)", "TrackSet(0)", "TrackGet(0)"}));
    const auto& sent = tree.hardware->lastSet["TrackSet"];
    // The record that was sent carries 2, so a put of some other property does not push the
    // object's 8 onto the hardware.
    EXPECT_EQ(mavik::wire::loadLittleEndian<std::int32_t>(
                  reinterpret_cast<const std::byte*>(sent.data() + 66)),
              2);
    EXPECT_EQ(Get(track.get(), "SamplingNumber").toI4().valueOr(0), 8);
    // TimeBetweenStacks is the 8-byte double at offset 218, which ends the 226-byte record (218 +
    // 8). The put value must go out although the sampling came from the hardware.
    EXPECT_EQ(mavik::wire::loadLittleEndian<double>(
                  reinterpret_cast<const std::byte*>(sent.data() + 218)),
              3.0);
}

TEST(Track, SendAllSendsTheChannelsBeforeTheTrack) {
    BoundTree tree;
    auto track = tree.AddTrack();
    // Added in the order data channel, beam splitter, detection channel, which is the reverse of
    // the order expected below. The sending order therefore comes from SendAllToHardware and not
    // from the order of adding.
    ASSERT_TRUE(track->GetDataChannelsCollection()->AddNew());
    ASSERT_TRUE(track->GetBeamSplittersCollection()->AddNew());
    ASSERT_TRUE(track->GetDetectionChannelsCollection()->AddNew());
    tree.hardware->log.clear();
    ASSERT_TRUE(track->SendAllToHardware());
    std::vector<std::string> sets;
    // Keeps the set calls only; the reads that go with a send would otherwise stand between them.
    for (const std::string& call : tree.hardware->log)
        if (call.find("Set(") != std::string::npos)
            sets.push_back(call);
    EXPECT_EQ(sets, (std::vector<std::string>{"DetectionChannelSet(0,0)", "BeamSplitterSet(0,0)",
                                              "DataChannelSet(0,0)", "TrackSet(0)"}));
}

TEST(DetectionChannel, SpecialModeLivesInMemoryOnly) {
    BoundTree tree;
    auto track = tree.AddTrack();
    auto channel =
        test_support::AddTo<COleDetectionChannel>(track->GetDetectionChannelsCollection());
    Put(channel.get(), "Name", Variant("Ch1"));
    // A copy of the bytes, not a reference: the next send overwrites this entry of lastSet, and
    // the comparison below would then compare the record with itself.
    const auto before = tree.hardware->lastSet["DetectionChannelSet"];
    Put(channel.get(), "SpecialMode", Variant(std::int32_t{4}));
    EXPECT_EQ(tree.hardware->lastSet["DetectionChannelSet"], before)
        << "the record is sent, unchanged";

    // This tree is not bound, so copying the tracks into it takes over the channels and their
    // values without a hardware call.
    auto copy = platform::makeCom<CParameterTreeRoot>();
    copy->GetTracks()->CopyFrom(*tree.root->GetTracks());
    auto copied = platform::comCast<COleTrack>(copy->GetTracks()->GetItemAt(0));
    auto copiedChannel = platform::comCast<COleDetectionChannel>(
        copied->GetDetectionChannelsCollection()->GetItemAt(0));
    ASSERT_TRUE(copiedChannel);
    // The source holds 4. The copy shows 0 while its name did arrive, so the channel was copied
    // and this one setting was left out.
    EXPECT_EQ(copiedChannel->m_specialMode, 0);
    EXPECT_STREQ(copiedChannel->m_name, "Ch1");
    EXPECT_EQ(tree.hardware->tracks.size(), 1u) << "a copy sends nothing";
}

// ---- the three copy operations, class by class, as the settings each carries ----

struct CopyCase {
    // One class per case. `make` returns a new object without an owner, and `rows` is the
    // interface table that supplies the properties to go through.
    const char* name;
    std::function<ComPtr<COleAndDatabaseCommandTarget>()> make;
    platform::InterfaceRows rows;
    // The property names that CopyFrom, AssignFrom and AdoptSettingsFrom respectively must carry.
    // A settable property missing from a set is expected not to be carried, so a new property
    // needs a decision for all three.
    std::set<std::string> copied, assigned, adopted;
};

template <class T>
std::function<ComPtr<COleAndDatabaseCommandTarget>()> Maker() {
    // The null owner keeps the objects detached, so the many puts of the copy test reach no
    // hardware.
    return [] { return ComPtr<COleAndDatabaseCommandTarget>(platform::makeCom<T>(nullptr)); };
}

// Takes the set by value, so the shared constants stay as they are. A name that is not in the set
// is passed over silently, so a misspelt one excludes nothing.
std::set<std::string> Without(std::set<std::string> all, std::initializer_list<const char*> out) {
    for (const char* name : out)
        all.erase(name);
    return all;
}

// What CopyFrom carries for a track; the sets for the other two operations are made from it by
// leaving names out.
const std::set<std::string> kTrackAll{"Name",
                                      "TimeBetweenStacks",
                                      "SampleObservationTime",
                                      "SamplingMode",
                                      "SamplingMethod",
                                      "SamplingNumber",
                                      "MultiplexType",
                                      "MultiplexOrder",
                                      "IDAvailableCollimator1",
                                      "CollimatorPosition1",
                                      "IDAvailableCollimator2",
                                      "CollimatorPosition2",
                                      "Acquire",
                                      "IsBleachTrack",
                                      "IsBleachAfterScanNumber",
                                      "UseBleachParameters",
                                      "BleachScanNumber",
                                      "TriggerIn",
                                      "TriggerOut",
                                      "IsRatioTrack",
                                      "BleachCount"};
// The names are compared with the interface rows letter by letter, so the mix of "IdAvailable" and
// "IDAvailable" has to stay. SpecialMode is absent because the copy does not carry it, as the test
// above shows.
const std::set<std::string> kDetectionAll{"Name",
                                          "IdAvailablePointDetector",
                                          "DetectorGainFirstImage",
                                          "DetectorGainLastImage",
                                          "IdAvailableAmplifier",
                                          "AmplifierGainFirstImage",
                                          "AmplifierGainLastImage",
                                          "AmplifierOffsetFirstImage",
                                          "AmplifierOffsetLastImage",
                                          "IdAvailablePinhole",
                                          "PinholeDiameter",
                                          "IDAvailableFilterSet",
                                          "IDPotentialFilter",
                                          "IDAvailableFilterSet1",
                                          "IDPotentialFilter1",
                                          "IDAvailableIntegrator",
                                          "CountingTrigger",
                                          "IntegratorMode",
                                          "Acquire"};
// The full set for a data channel. AssignFrom takes all of it but ColorRef, while
// AdoptSettingsFrom has a much shorter list of its own.
const std::set<std::string> kDataAll{
    "Name",          "MMFIndex",       "ColorRef",       "SampleType",     "BitsPerSample",
    "Acquire",       "RatioType",      "RatioTrack1",    "RatioTrack2",    "RatioChannel1",
    "RatioChannel2", "RatioConstant1", "RatioConstant2", "RatioConstant3", "RatioConstant4"};

// Each entry gives its sets in the order copied, assigned, adopted. For a track, assigning leaves
// out the two collimator positions, and adopting leaves out the three sampling settings instead.
std::vector<CopyCase> CopyCases() {
    return {
        {"track", Maker<COleTrack>(), IOleTrack::kRows, kTrackAll,
         Without(kTrackAll, {"CollimatorPosition1", "CollimatorPosition2"}),
         Without(kTrackAll, {"SamplingMode", "SamplingMethod", "SamplingNumber"})},
        {"detection channel",
         Maker<COleDetectionChannel>(),
         IOleDetectionChannel::kRows,
         kDetectionAll,
         {"CountingTrigger", "IntegratorMode", "Acquire", "Name", "IdAvailablePointDetector",
          "IdAvailableAmplifier", "IdAvailablePinhole", "IDAvailableFilterSet",
          "IDAvailableFilterSet1", "IDAvailableIntegrator"},
         kDetectionAll},
        {"illumination channel",
         Maker<COleIlluminationChannel>(),
         IOleIlluminationChannel::kRows,
         {"Name", "DetectionChannelName", "Power", "Wavelength", "Acquire"},
         {"Wavelength", "Name"},
         {"Power", "Wavelength", "Acquire", "Name", "DetectionChannelName"}},
        {"data channel",
         Maker<COleDataChannel>(),
         IOleDataChannel::kRows,
         kDataAll,
         Without(kDataAll, {"ColorRef"}),
         {"Name", "SampleType", "RatioType", "RatioConstant1", "RatioConstant2", "RatioConstant3",
          "RatioConstant4"}},
        {"beam splitter",
         Maker<COleBeamSplitter>(),
         IOleBeamSplitter::kRows,
         {"IDAvailableFilterSet", "IDPotentialFilter", "Name"},
         {"Name", "IDAvailableFilterSet"},
         {"IDAvailableFilterSet", "IDPotentialFilter", "Name"}},
        {"laser",
         Maker<COleLaser>(),
         IOleLaser::kRows,
         {"IdAvailableLaser", "Power", "Acquire"},
         {"IdAvailableLaser"},
         {"Power", "Acquire", "IdAvailableLaser"}},
        {"timer",
         Maker<COleTimer>(),
         IOleTimer::kRows,
         {"Description", "Name", "TriggerOut", "TriggerIn", "TimeInterval", "ActivationTime",
          "ActivationNumber"},
         {"TimeInterval", "ActivationTime", "ActivationNumber", "TriggerOut", "TriggerIn"},
         {"Description", "Name", "TriggerOut", "TriggerIn", "TimeInterval", "ActivationTime",
          "ActivationNumber"}},
        {"marker",
         Maker<COleMarker>(),
         IOleMarker::kRows,
         {"Description", "Name", "TriggerOut", "TriggerIn"},
         {"TriggerOut", "TriggerIn"},
         {"Description", "Name", "TriggerOut", "TriggerIn"}},
    };
}

// Gives every property of `object` a value unlike any default.
void SetDistinctValues(IDispatch* object, platform::InterfaceRows rows) {
    int n = 0;
    for (const platform::MemberInfo* row : rows) {
        // Skips rows that take no put, such as methods and read-only properties. They do not
        // advance `n` either.
        if (!row->answers(platform::kPropertyPut))
            continue;
        // Makes each number and text unique within the object: if the first settable row is an I4
        // it gets 1001, and an R8 in third place gets 1003.5. A value copied into the wrong
        // property would therefore be noticed.
        ++n;
        switch (row->result) {
        case platform::VarType::I4:
            Put(object, row->name, Variant(std::int32_t{1000 + n}));
            break;
        case platform::VarType::R8:
            Put(object, row->name, Variant(1000.5 + n));
            break;
        case platform::VarType::I2: { // a boolean: the opposite of what it is
            // A boolean has only two values, so a fixed one could equal the default and a copy
            // that did nothing would pass for one that worked. Reading the present value first
            // rules that out; -1 is the automation form of true.
            const bool now = Get(object, row->name).toI4().valueOr(0) != 0;
            Put(object, row->name, Variant(static_cast<std::int16_t>(now ? 0 : -1)));
            break;
        }
        default:
            Put(object, row->name, Variant("value " + std::to_string(n)));
            break;
        }
    }
}

TEST(CopyOperations, EachCarriesExactlyItsSettings) {
    enum Op { kCopy, kAssign, kAdopt };
    for (const CopyCase& c : CopyCases()) {
        for (Op op : {kCopy, kAssign, kAdopt}) {
            SCOPED_TRACE(std::string(c.name) + (op == kCopy     ? " CopyFrom"
                                                : op == kAssign ? " AssignFrom"
                                                                : " AdoptSettingsFrom"));
            // A new pair for each operation, so that nothing carried by an earlier one is still in
            // the target.
            auto from = c.make();
            auto to = c.make();
            // Only the source is changed. The target keeps its defaults, so a property that is
            // equal on both sides afterwards must have been carried.
            SetDistinctValues(from.get(), c.rows);
            switch (op) {
            case kCopy:
                // CopyFrom returns the target itself, whereas the other two report success as a
                // bool.
                EXPECT_EQ(to->CopyFrom(*from), to.get());
                break;
            case kAssign:
                EXPECT_TRUE(to->AssignFrom(*from));
                break;
            case kAdopt:
                EXPECT_TRUE(to->AdoptSettingsFrom(*from));
                break;
            }
            const auto& expected = op == kCopy ? c.copied : op == kAssign ? c.assigned : c.adopted;
            for (const platform::MemberInfo* row : c.rows) {
                if (!row->answers(platform::kPropertyPut))
                    continue;
                const bool carried = Get(to.get(), row->name) == Get(from.get(), row->name);
                // Works in both directions: it fails for a listed setting that was not carried and
                // also for one that was carried without being listed.
                EXPECT_EQ(carried, expected.count(row->name) == 1) << row->name;
            }
        }
    }
}

TEST(CopyOperations, AnObjectOfAnotherClassIsNotTakenOver) {
    auto timer = platform::makeCom<COleTimer>(nullptr);
    auto marker = platform::makeCom<COleMarker>(nullptr);
    // Timers and markers both have this field, so a takeover by matching names would be possible.
    // The value is set to show that it does not happen.
    ASSERT_TRUE(marker->m_triggerIn.Assign("Trigger1"));
    EXPECT_FALSE(timer->AssignFrom(*marker));
    // Besides returning false, the refused assignment must leave the timer untouched.
    EXPECT_TRUE(timer->m_triggerIn.IsEmpty());
}

} // namespace
} // namespace ostra
