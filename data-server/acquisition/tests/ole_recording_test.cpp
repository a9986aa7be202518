// The recording object against the record-keeping fake scan controller: effective dimensions,
// full and merge writes, the read-back during and outside a scan, the change notification, the
// resend after a connect, a scan controller that went away, and the copies.
#include "fake_scan_controller.h"
#include "tree_test_support.h"

#include <data-server/acquisition/ole_recording.h>
#include <data-server/core/app_lock.h>
#include <data-server/core/tests/fake_error_box_host.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace ostra {
namespace {

using mavik::wire::ScanRecordingRecord;
using platform::ComPtr;
using platform::Variant;
using test_support::Bytes;
using test_support::FakeRecordScanController;
using test_support::Get;
using test_support::Put;

// A region list that only counts: what the recording reads of one.
class CountingRegionList : public IScanRegionList {
public:
    // The count may change later: DeleteAll sets it to 0 and LoadFromMemory replaces it, so one
    // list can show both a copy and an emptying.
    explicit CountingRegionList(std::int32_t enabled) : m_enabled(enabled) {}
    std::int32_t EnabledCount() const override { return m_enabled; }
    // Always refuses and leaves the mask argument untouched, so no test here can depend on mask
    // contents.
    bool MakeMask(std::int32_t, const RegionRect&, double, bool, RegionMask&) const override {
        return false;
    }
    // The block's length carries the count and its bytes mean nothing: 2 enabled regions save as 2
    // zero bytes, and LoadFromMemory turns a 2-byte block back into a count of 2. The count must
    // not be negative, because the cast to an unsigned size would make it huge.
    std::vector<std::byte> SaveToMemory() const override {
        return std::vector<std::byte>(static_cast<std::size_t>(m_enabled));
    }
    bool LoadFromMemory(std::span<const std::byte> block, double, double) override {
        m_enabled = static_cast<std::int32_t>(block.size());
        return true;
    }
    void DeleteAll() override { m_enabled = 0; }
    // The clone gets its own counter, so emptying one list later leaves the other's count alone.
    std::shared_ptr<IScanRegionList> Clone() const override {
        return std::make_shared<CountingRegionList>(m_enabled);
    }

private:
    std::int32_t m_enabled;
};

class CountingEventPipe : public CEventPipe {
public:
    bool OnScanFieldChanged() override {
        ++changes;
        return true;
    }
    int changes = 0;
};

// A failed read is recorded with EXPECT because ASSERT cannot be used in a function that returns a
// value. The test goes on with the record as it then stands, so the first failure reported is the
// one to look at.
ScanRecordingRecord Decode(const Bytes& bytes) {
    ScanRecordingRecord record{};
    EXPECT_TRUE(mavik::wire::readRecord(std::as_bytes(std::span(bytes)), record));
    return record;
}

// The inverse of Decode. The wire writer yields std::byte while the fake stores plain unsigned
// bytes, hence the cast and the copy.
Bytes Encode(const ScanRecordingRecord& record) {
    const std::vector<std::byte> bytes = mavik::wire::writeRecord(record);
    const auto* first = reinterpret_cast<const std::uint8_t*>(bytes.data());
    return Bytes(first, first + bytes.size());
}

// A recording already bound to a fake controller, which stays reachable as `hardware` so a test
// can set its state and look at what arrived. Binding this way sends no recording record by
// itself; tests that expect a count of 0 for "RecordingSet" rely on that.
struct BoundRecording {
    ComPtr<COleRecording> recording = platform::makeCom<COleRecording>();
    ComPtr<FakeRecordScanController> hardware = platform::makeCom<FakeRecordScanController>();

    BoundRecording() {
        recording->BindToScanController(
            CMavikScanControllerDriver(ComPtr<platform::IDispatch>(hardware)));
    }
    // Shows the last record sent, not the first: every further write replaces it. If nothing was
    // sent, at() throws and the test fails.
    ScanRecordingRecord Sent() const { return Decode(hardware->lastSet.at("RecordingSet")); }
    // The hardware's own record, as it would report it.
    void HardwareHas(const std::function<void(ScanRecordingRecord&)>& change) {
        // Decoding and encoding the whole record keeps every field the callback leaves alone. Call
        // this before the write under test, since a merge write reads the hardware's record at
        // that moment.
        ScanRecordingRecord record = Decode(hardware->recording);
        change(record);
        hardware->recording = Encode(record);
    }
};

TEST(RecordingDimensions, TheScanModeDecidesWhichStoredDimensionsCount) {
    // Every row stores the same frame of 300 x 200 x 5 x 6, a display size of 256 and 3 enabled
    // regions; only the mode and the time series flag differ. So MeanOfRoi gets its 3 planes from
    // the region count and LineSelect its 256 x 256 from the display size. Without a time series
    // the stacks drop to 1, and ReadBack has 1 even with it. The "line" row shows that case does
    // not matter.
    struct Case {
        const char* mode;
        bool timeSeries;
        std::int32_t expected[4]; // samples, lines, planes, stacks
    } cases[] = {
        {"MeanOfRoi", true, {1, 1, 3, 6}},     {"LineSelect", true, {256, 256, 1, 1}},
        {"Point", false, {1, 1, 1, 1}},        {"line", true, {300, 1, 1, 6}},
        {"Plane", true, {300, 200, 1, 6}},     {"ReadBack", true, {300, 1, 1, 1}},
        {"ZScan", false, {300, 1, 5, 1}},      {"Stack", true, {300, 200, 5, 6}},
        {"Anything", false, {300, 200, 5, 1}},
    };
    // Each case starts from a fresh, unbound recording, so no value left by the previous mode and
    // no read-back can affect the result.
    for (const Case& c : cases) {
        auto recording = platform::makeCom<COleRecording>();
        recording->SetRoiLists(std::make_shared<CountingRegionList>(3), nullptr);
        // -1 is the automation form of true. It is set in every row, yet only MeanOfRoi may let
        // the regions change a dimension.
        Put(recording.get(), "UseROIs", Variant(std::int16_t{-1}));
        Put(recording.get(), "ScanMode", Variant(c.mode));
        Put(recording.get(), "TimeSeries", Variant(std::int16_t(c.timeSeries ? -1 : 0)));
        Put(recording.get(), "LineScanXyDisplaySize", Variant(256));
        Put(recording.get(), "SamplesPerLine", Variant(300));
        Put(recording.get(), "LinesPerPlane", Variant(200));
        Put(recording.get(), "PlanesPerVolume", Variant(5));
        Put(recording.get(), "StacksPerRecord", Variant(6));
        // The order must match that of `expected`. These properties answer with the effective
        // dimension, not the stored one, which is why a Get can differ from the Put above. The
        // fallback -99 equals no expected value, so a failed conversion cannot pass.
        const char* names[] = {"SamplesPerLine", "LinesPerPlane", "PlanesPerVolume",
                               "StacksPerRecord"};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Get(recording.get(), names[i]).toI4().valueOr(-99), c.expected[i])
                << c.mode << " " << names[i];
    }
}

// The region count replaces the plane count in this mode, so both a missing list and a list with 0
// enabled regions must be raised to 1; a scan of zero planes must not come out.
TEST(RecordingDimensions, MeanOfRoiWithoutEnabledRegionsOrListScansOnePlane) {
    auto recording = platform::makeCom<COleRecording>();
    Put(recording.get(), "ScanMode", Variant("MeanOfRoi"));
    Put(recording.get(), "UseROIs", Variant(std::int16_t{-1}));
    EXPECT_EQ(recording->GetEffectivePlanesPerVolume(), 1);
    recording->SetRoiLists(std::make_shared<CountingRegionList>(0), nullptr);
    EXPECT_EQ(recording->GetEffectivePlanesPerVolume(), 1);
}

TEST(RecordingWrite, LineSelectSendsTheDisplaySizeAndKeepsTheStoredFrame) {
    BoundRecording bound;
    COleRecording& r = *bound.recording;
    // Assigning the members directly sends nothing. The frame is in place before the first Put,
    // and the record checked below is the one sent by the ScanMode Put, which has to come last.
    r.m_samplesPerLine = 300;
    r.m_linesPerPlane = 200;
    r.m_planesPerVolume = 5;
    r.m_stacksPerRecord = 2;
    Put(&r, "LineScanXyDisplaySize", Variant(256));
    Put(&r, "ScanMode", Variant("LineSelect"));

    const ScanRecordingRecord sent = bound.Sent();
    EXPECT_EQ(sent.SamplesPerLine, 256);
    EXPECT_EQ(sent.LinesPerPlane, 256);
    EXPECT_EQ(sent.PlanesPerVolume, 1);
    EXPECT_EQ(sent.StacksPerRecord, 1);
    EXPECT_EQ(sent.ScanMode, 3);
    // Only the sent record carries 256 x 256 x 1 x 1. The members must still hold 300 x 200 x 5 x
    // 2 after the write, or changing to another mode would find the frame lost.
    EXPECT_EQ(r.m_samplesPerLine, 300);
    EXPECT_EQ(r.m_linesPerPlane, 200);
    EXPECT_EQ(r.m_planesPerVolume, 5);
    EXPECT_EQ(r.m_stacksPerRecord, 2);
}

TEST(RecordingWrite, ModeSpecialModeAndTriggerNumbersGoIntoTheRecord) {
    // Noodle mode shifts only some modes: Line goes out as 7 instead of 2 and ZScan as 8 instead
    // of 3, while Stack stays 4. An empty special mode goes out as 0, whereas NoSpecialMode goes
    // out as 1. Mode names match in either case.
    struct Case {
        const char* mode;
        bool noodle;
        const char* special;
        std::int32_t modeNumber;
        std::int32_t specialNumber;
    } cases[] = {
        {"zscan", true, "NoSpecialMode", 8, 1},
        {"ZScan", false, "OnTheFly", 3, 2},
        {"Line", true, "", 7, 0},
        {"Line", false, "ZScanner", 2, 3},
        {"Stack", true, "FocusStep", 4, 1},
        {"MeanOfRoi", false, "", 5, 0},
        {"ReadBack", false, "", 6, 0},
        {"TV", false, "", 0, 0},
    };
    for (const Case& c : cases) {
        BoundRecording bound;
        // Here the flag is put as 1 instead of -1; both count as set. ScanMode is put last so that
        // the record checked holds all three values.
        Put(bound.recording.get(), "NoodleMode", Variant(std::int16_t(c.noodle ? 1 : 0)));
        Put(bound.recording.get(), "SpecialScanMode", Variant(c.special));
        Put(bound.recording.get(), "ScanMode", Variant(c.mode));
        EXPECT_EQ(bound.Sent().ScanMode, c.modeNumber) << c.mode;
        EXPECT_EQ(bound.Sent().SpecialScanMode, c.specialNumber) << c.mode << " " << c.special;
    }

    BoundRecording bound;
    // The number is taken from the end of the trigger's name, whatever its case: "trigger3" gives
    // 3 and "TRIGGER1" gives 1. "Trigger5" is not accepted and goes out as 0, the same as the stop
    // output, which was never put.
    Put(bound.recording.get(), "StartScanTriggerIn", Variant("trigger3"));
    Put(bound.recording.get(), "StopScanTriggerIn", Variant("Trigger5"));
    Put(bound.recording.get(), "StartScanTriggerOut", Variant("TRIGGER1"));
    const ScanRecordingRecord sent = bound.Sent();
    EXPECT_EQ(sent.StartScanTriggerIn, 3);
    EXPECT_EQ(sent.StopScanTriggerIn, 0);
    EXPECT_EQ(sent.StartScanTriggerOut, 1);
    EXPECT_EQ(sent.StopScanTriggerOut, 0);
}

TEST(RecordingWrite, AMergeWriteDuringAScanChangesOnlyWhatMayChangeAndHonoursTheKeepFlags) {
    BoundRecording bound;
    COleRecording& r = *bound.recording;
    // The running scan's own values. Two of the spacings are unusable on purpose, 200000 and
    // not-a-number, and must go out as -1, while 0.5 passes unchanged.
    bound.HardwareHas([](ScanRecordingRecord& hw) {
        hw.SamplesPerLine = 64;
        hw.LinesPerPlane = 32;
        hw.SampleSpacing = 200000.0;
        hw.LineSpacing = std::nan("");
        hw.PlaneSpacing = 0.5;
        hw.ScanMode = 4;
        hw.UseROIs = 1;
        hw.Sample0X = 7.0;
        hw.ZoomX = 3.0;
        hw.ScanDirection = 1;
    });
    // This flag is what turns the Put below into a merge write; outside a scan the object's own
    // frame would be sent.
    bound.hardware->scanning = true;
    r.SetKeepOrigin(true);
    r.SetKeepField(true);
    r.SetKeepDirection(true);
    // These values differ from the hardware's and are stored without a send, so the single Put of
    // Rotation carries the whole test. Each one shows which side won: 1024 against 64 samples, 99
    // against 7 for the origin, 9 against 3 for the zoom.
    r.m_samplesPerLine = 1024;
    r.m_sample0X = 99.0;
    r.m_zoomX = 9.0;
    r.m_scanDirection = 0;
    r.m_zoomZ = 2.5;
    ASSERT_TRUE(r.StoreText(&COleRecording::m_scanMode, "Plane"));
    Put(&r, "Rotation", Variant(45.0));

    const ScanRecordingRecord sent = bound.Sent();
    EXPECT_EQ(sent.SampleSpacing, -1.0);
    EXPECT_EQ(sent.LineSpacing, -1.0);
    EXPECT_EQ(sent.PlaneSpacing, 0.5);
    EXPECT_EQ(sent.SamplesPerLine, 64);
    EXPECT_EQ(sent.LinesPerPlane, 32);
    // The object holds "Plane", but a running scan keeps its mode, so the hardware's 4 goes back
    // unchanged.
    EXPECT_EQ(sent.ScanMode, 4);
    EXPECT_EQ(sent.UseROIs, 1);
    EXPECT_EQ(sent.Rotation, 45.0);
    // The keep-field flag holds back ZoomX but not ZoomZ, so the object's 2.5 goes out while ZoomX
    // stays at the hardware's 3.
    EXPECT_EQ(sent.ZoomZ, 2.5);
    EXPECT_EQ(sent.Sample0X, 7.0);
    EXPECT_EQ(sent.ZoomX, 3.0);
    EXPECT_EQ(sent.ScanDirection, 1);

    // Without the keep flags the object's origin, field and direction go out.
    r.SetKeepOrigin(false);
    r.SetKeepField(false);
    r.SetKeepDirection(false);
    // Set again so the check does not depend on what the read-back after the first Put left in
    // these members. The next Put is needed because the sent record only changes with a new write.
    r.m_sample0X = 99.0;
    r.m_zoomX = 9.0;
    Put(&r, "Rotation", Variant(46.0));
    EXPECT_EQ(bound.Sent().Sample0X, 99.0);
    EXPECT_EQ(bound.Sent().ZoomX, 9.0);
    EXPECT_EQ(bound.Sent().ScanDirection, 0);
}

// A merge write fills the fields that must not change from the hardware's current record. If that
// record comes back too short to decode, there is nothing to fill them from, so the write has to
// fail before it sends; sending anyway could change the running scan's frame.
TEST(RecordingWrite, AMergeWriteWithAShortHardwareRecordSendsNothing) {
    BoundRecording bound;
    bound.hardware->scanning = true;
    bound.hardware->getLength = 229;
    EXPECT_FALSE(bound.recording->WriteScanRecord(true));
    EXPECT_EQ(bound.hardware->lastSet.count("RecordingSet"), 0u);
}

TEST(RecordingReadBack, DuringAScanOnlyGeometryComesBackAndOutsideEverything) {
    BoundRecording bound;
    COleRecording& r = *bound.recording;
    // The hardware answers with its own frame and spacings, whatever it was sent.
    bound.hardware->onRecordingGet = [](Bytes& bytes) {
        // This runs on each read of the record and starts from the bytes about to be returned, so
        // only the fields set here differ from what the fake holds. It stays in force for both
        // halves of the test.
        ScanRecordingRecord hw = Decode(bytes);
        hw.SamplesPerLine = 128;
        hw.LinesPerPlane = 64;
        hw.PlanesPerVolume = 1;
        hw.SampleSpacing = -3.0;
        hw.LineSpacing = 0.25;
        hw.PlaneSpacing = 2.0;
        hw.Sample0X = 11.0;
        hw.ZoomX = 4.0;
        hw.TimeSeries = 7;
        bytes = Encode(hw);
    };

    bound.hardware->scanning = true;
    r.SetKeepOrigin(true);
    // The Put first sends and then reads back. During a scan that read-back may take the spacings
    // and the field, but not the frame, so 1000 survives although the hardware answers 128.
    Put(&r, "SamplesPerLine", Variant(1000));
    EXPECT_EQ(r.m_samplesPerLine, 1000); // the frame is not taken during a scan
    EXPECT_EQ(r.m_timeSeries, 0);        // nor the flags
    EXPECT_EQ(r.m_lineSpacing, 0.25);    // spacings are
    EXPECT_EQ(r.m_zoomX, 4.0);           // and the field without keep-field
    // Only the hardware's 11 is ruled out here; which other value the origin holds does not
    // matter.
    EXPECT_NE(r.m_sample0X, 11.0);       // but not the origin under keep-origin
    EXPECT_EQ(r.m_sampleSpacing, -1.0);  // -3 is not a valid spacing
    // The width depends on the sample spacing, so with that at -1 the width is also marked unknown
    // with -1.
    EXPECT_EQ(r.m_planeWidth, -1.0);

    bound.hardware->scanning = false;
    // Outside a scan the same answer is taken in full: the frame becomes 128 x 64 and the origin
    // 11, even though keep-origin is still set. The flag value 7 is stored as 1.
    ASSERT_TRUE(r.ReadFromHardware());
    EXPECT_EQ(r.m_samplesPerLine, 128);
    EXPECT_EQ(r.m_linesPerPlane, 64);
    EXPECT_EQ(r.m_sample0X, 11.0);
    EXPECT_EQ(r.m_timeSeries, 1);
    // The height is the number of lines times the line spacing: 64 x 0.25 = 16.
    EXPECT_EQ(r.m_planeHeight, 64 * 0.25);
    EXPECT_EQ(r.m_volumeDepth, 0.0); // one plane has no depth
    EXPECT_EQ(Get(&r, "GetSampleSpacing").toR8().valueOr(0), -1.0);
}

// The value 77 is neither a default nor anything the fake was given, so finding it again shows
// that a short record is dropped before any member is touched.
TEST(RecordingReadBack, AShortRecordLeavesTheStoredValues) {
    BoundRecording bound;
    bound.recording->m_samplesPerLine = 77;
    bound.hardware->getLength = 100;
    EXPECT_FALSE(bound.recording->ReadFromHardware());
    EXPECT_EQ(bound.recording->m_samplesPerLine, 77);
}

TEST(RecordingReadBack, AScanEndingDuringAMergedWriteLeavesWhatWasJustStored) {
    BoundRecording bound;
    COleRecording& r = *bound.recording;
    // The running scan's own frame and origin, which a merge write leaves to the hardware.
    bound.HardwareHas([](ScanRecordingRecord& hw) {
        hw.PlanesPerVolume = 9;
        hw.Sample0Z = 14.0;
    });
    bound.hardware->scanning = true;
    r.SetKeepOrigin(true);
    // One Store during a scan reads the record twice: once to merge, once to read back. Ending the
    // scan at either read must not let the read-back treat the answer as a full one, or the
    // hardware's 9 planes and origin 14 would replace the 5 and 10 just stored.
    for (const int endsAtRead : {1, 2}) { // the merge's read of the record, or the read-back
        SCOPED_TRACE(endsAtRead);
        int reads = 0;
        bound.hardware->scanning = true;
        // Clearing the flag inside the read puts the end of the scan at an exact point, after the
        // write has already begun as a merge.
        bound.hardware->onRecordingGet = [&](Bytes&) {
            if (++reads == endsAtRead)
                bound.hardware->scanning = false;
        };
        r.Store(&COleRecording::m_planesPerVolume, 5, false);
        EXPECT_EQ(r.m_planesPerVolume, 5);
        // The first Store ended the scan and used up the count, so both are reset before the
        // second one; otherwise it would run as a plain full write.
        bound.hardware->scanning = true;
        reads = 0;
        r.Store(&COleRecording::m_sample0Z, 10.0, false);
        EXPECT_EQ(r.m_sample0Z, 10.0);
    }
}

TEST(RecordingPuts, AChangedScanFieldIsAnnouncedAndAnUnchangedOneOnlySent) {
    BoundRecording bound;
    CountingEventPipe events;
    bound.recording->EventPipe().SetPeer(&events);

    // An equal value is still sent, since the hardware may differ from the object, but no change
    // is announced.
    Put(bound.recording.get(), "ZoomX", Variant(1.0)); // the default
    EXPECT_EQ(bound.hardware->lastSet.count("RecordingSet"), 1u);
    EXPECT_EQ(events.changes, 0);

    Put(bound.recording.get(), "ZoomX", Variant(2.0));
    EXPECT_EQ(events.changes, 1);
    // The name is no scan field, so the count stays at 1 even though its value changed.
    Put(bound.recording.get(), "Name", Variant("Not a scan field"));
    EXPECT_EQ(events.changes, 1);
}

// A client's ScanMode must name a scan mode: anything else is refused with a message and the
// mode the recording had stays.
TEST(RecordingPuts, AScanModeThatNamesNoModeIsRefused) {
    // The fake host must be registered before the first refused Put, since it collects the message
    // boxes counted at the end.
    testing::RegisteredFakeHost app;
    BoundRecording bound;
    Put(bound.recording.get(), "ScanMode", Variant("stack"));
    // The last entry is a valid name with a trailing blank: the text is not trimmed, so it is
    // refused as well.
    for (const char* bogus : {"Bogus", "", "Plane "}) {
        SCOPED_TRACE(bogus);
        // The accepted "stack" has already been sent, so the log is cleared first; otherwise the
        // count of 0 below could not hold. The mode reads back in the client's own spelling, in
        // lower case.
        bound.hardware->lastSet.clear();
        Put(bound.recording.get(), "ScanMode", Variant(bogus));
        EXPECT_EQ(Get(bound.recording.get(), "ScanMode").toString().valueOr(""), "stack");
        EXPECT_EQ(bound.hardware->lastSet.count("RecordingSet"), 0u) << "nothing sent";
    }
    ASSERT_EQ(app.host.boxes().size(), 3u);
    EXPECT_EQ(app.host.boxes()[0].text, "Invalid parameter at ole call.");
}

// Storing must not depend on a connection. Only the explicit send and read report its absence, by
// returning false.
TEST(RecordingPuts, AnUnboundRecordingStoresEveryPutAndSendsNothing) {
    auto recording = platform::makeCom<COleRecording>();
    Put(recording.get(), "PlaneSpacing", Variant(0.3));
    Put(recording.get(), "ScanDirection", Variant(1));
    Put(recording.get(), "AvailableObjective", Variant("Plan 10x"));
    EXPECT_EQ(Get(recording.get(), "PlaneSpacing").toR8().valueOr(0), 0.3);
    EXPECT_EQ(Get(recording.get(), "ScanDirection").toI4().valueOr(0), 1);
    EXPECT_EQ(Get(recording.get(), "AvailableObjective").toString().valueOr(""), "Plan 10x");
    EXPECT_EQ(Get(recording.get(), "GetSampleSpacing").toR8().valueOr(0), 1.0);
    EXPECT_FALSE(recording->SendAllToHardware());
    EXPECT_FALSE(recording->ReadFromHardware());
}

TEST(RecordingPuts, WithTheHardwareGoneAPutStoresAndReturns) {
    // A peer that fails every call, as a dead process does.
    class Gone : public platform::DispatchObject<Gone> {
    public:
        // With no entries in the map, every member called on this peer is unknown, so each call
        // fails although the pointer itself is valid. That differs from the unbound case, where
        // there is no peer to call.
        static const platform::DispatchMap& dispatchMap() {
            static const platform::DispatchMap map("IScanController", {});
            return map;
        }
    };
    auto recording = platform::makeCom<COleRecording>();
    recording->BindToScanController(
        CMavikScanControllerDriver(ComPtr<platform::IDispatch>(platform::makeCom<Gone>())));
    // The value must stay stored although both the send and the read-back fail, and the Put itself
    // must still return normally.
    Put(recording.get(), "ZoomY", Variant(3.0));
    EXPECT_EQ(recording->m_zoomY, 3.0);
    EXPECT_FALSE(recording->SendToHardware());
    EXPECT_FALSE(recording->ReadAllFromHardware());
    EXPECT_FALSE(recording->ResendAllToHardware());
}

TEST(RecordingHardware, EachResendLeavesOneTwinPerElement) {
    BoundRecording bound;
    COleRecording& r = *bound.recording;
    // The list names the markers twice, so there are two markers, one timer and one track. The
    // element type is spelled out because the getters return different collection types.
    for (COleCollectionCommandTarget* collection :
         std::initializer_list<COleCollectionCommandTarget*>{r.GetMarkers(), r.GetMarkers(),
                                                             r.GetTimers(), r.GetTracks()})
        ASSERT_TRUE(collection->AddNew());

    // Resending has to clear the hardware's elements before adding them again. If it only added,
    // the second call would leave more than the 2 markers expected.
    ASSERT_TRUE(r.ResendAllToHardware());
    ASSERT_TRUE(r.ResendAllToHardware());
    EXPECT_EQ(bound.hardware->markers.size(), 2u);
    EXPECT_EQ(bound.hardware->timers.size(), 1u);
    EXPECT_EQ(bound.hardware->tracks.size(), 1u);
}

TEST(RecordingHardware, BindingTakesTheScanControllerAndTheSystemFlagsAndSendsTheTree) {
    class Info : public platform::DispatchObject<Info> {
    public:
        static const platform::DispatchMap& dispatchMap() {
            using S = mavik::ISystemInfo;
            static const platform::DispatchMap map(
                "ISystemInfo",
                {platform::bind<S::bIsTall>([](Info&) { return std::int16_t{1}; }),
                 platform::bind<S::bIsFCS>([](Info&) { return std::int16_t{1}; }),
                 platform::bind<S::bIsKYR>([](Info&) { return std::int16_t{1}; }),
                 platform::bind<S::bIsSidePort>([](Info& i) { return std::int16_t(i.sidePort); })});
            return map;
        }
        int sidePort = 1;
    };
    class Hardware : public platform::DispatchObject<Hardware> {
    public:
        static const platform::DispatchMap& dispatchMap() {
            using H = mavik::IHardware;
            // The controller is read from the object at each call, so the test can supply it later
            // and bind again through the same driver.
            static const platform::DispatchMap map(
                "IHardware", {platform::bind<H::pScanController>([](Hardware& h) {
                                  return ComPtr<platform::IDispatch>(h.controller);
                              }),
                              platform::bind<H::pSystemInfo>([](Hardware& h) {
                                  return ComPtr<platform::IDispatch>(h.info);
                              })});
            return map;
        }
        ComPtr<FakeRecordScanController> controller;
        ComPtr<Info> info = platform::makeCom<Info>();
    };
    class Document : public platform::DispatchObject<Document> {
    public:
        static const platform::DispatchMap& dispatchMap() {
            static const platform::DispatchMap map(
                "IMavik", {platform::bind<mavik::IMavik::pHardwareObjects>([](Document& d) {
                    return ComPtr<platform::IDispatch>(d.hardware);
                })});
            return map;
        }
        ComPtr<Hardware> hardware = platform::makeCom<Hardware>();
    };

    auto document = platform::makeCom<Document>();
    const CMavikDriver driver{ComPtr<platform::IDispatch>(document)};
    auto recording = platform::makeCom<COleRecording>();
    // The system information is already there, but the controller is still null. Binding must then
    // fail as a whole and leave the recording unbound.
    EXPECT_FALSE(recording->BindToHardware(driver)); // no scan controller
    EXPECT_FALSE(recording->IsBound());

    document->hardware->controller = platform::makeCom<FakeRecordScanController>();
    ASSERT_TRUE(recording->BindToHardware(driver));
    EXPECT_TRUE(recording->IsInvertedStand());
    EXPECT_TRUE(recording->IsCorrelationOnSidePort());
    // The deletion of the timers comes first in the log, so the send clears the hardware's old
    // elements before it writes its own, and the tree goes out as part of the binding.
    EXPECT_EQ(document->hardware->controller->log.front(), "TimersDeleteAll");
    EXPECT_EQ(document->hardware->controller->lastSet.count("RecordingSet"), 1u);

    recording->UnbindFromHardware();
    EXPECT_FALSE(recording->SendToHardware());
}

TEST(RecordingQueries, ChannelsCountOnlyWhileTheMultiplexOrdersHaveNoGap) {
    auto recording = platform::makeCom<COleRecording>();
    // Adds a track with the given multiplex order, whose first `acquiring` channels are switched
    // on and the remaining `idle` ones off. The track is returned so the test can change it later.
    auto addTrack = [&](std::int32_t order, int acquiring, int idle) {
        auto track = platform::comCast<COleTrack>(recording->GetTracks()->AddNewUnbound());
        track->m_multiplexOrder = order;
        for (int i = 0; i < acquiring + idle; ++i) {
            auto channel = platform::comCast<COleDataChannel>(
                track->GetDataChannelsCollection()->AddNewUnbound());
            channel->m_acquire = i < acquiring ? 1 : 0;
        }
        return track;
    };
    // Orders 1 and 3 leave a gap at 2, so the count is 0 rather than 3. Moving the second track to
    // order 2 closes the gap and gives 2 + 1 = 3; the idle channel never counts.
    addTrack(1, 2, 1);
    auto third = addTrack(3, 1, 0);
    EXPECT_EQ(Get(recording.get(), "GetNumberOfChannels").toI4().valueOr(-1), 0);
    third->m_multiplexOrder = 2;
    EXPECT_EQ(Get(recording.get(), "GetNumberOfChannels").toI4().valueOr(-1), 3);
    // A track that is not acquiring adds no channels, leaving the first track's 2, yet the count
    // does not fall to 0.
    third->m_acquire = 0;
    EXPECT_EQ(Get(recording.get(), "GetNumberOfChannels").toI4().valueOr(-1), 2);
    // An order below the lowest one finds the track with order 1 instead of nothing.
    EXPECT_EQ(recording->FindTrackByMultiplexOrder(-4)->m_multiplexOrder, 1);
}

TEST(RecordingCopies, CopyTakesParametersFromARecordingOnly) {
    auto target = platform::makeCom<COleRecording>();
    auto source = platform::makeCom<COleRecording>();
    source->m_zoomX = 5.0;
    source->m_samplesPerLine = 64;
    ASSERT_TRUE(source->StoreText(&COleRecording::m_scanMode, "Stack"));
    ASSERT_TRUE(source->StoreText(&COleRecording::m_name, "source"));
    source->GetTracks()->AddNewUnbound();
    source->GetTracks()->AddNewUnbound();
    target->GetMarkers()->AddNewUnbound();

    // Calls Copy through Invoke, as an automation client would. The result is -1 for success and 0
    // for refusal; the fallback 7 is neither, so a result that cannot be converted fails the
    // check.
    auto copy = [&](ComPtr<platform::IDispatch> from) {
        std::vector<Variant> args{Variant(from)};
        Variant result;
        EXPECT_TRUE(
            target->Invoke(IOleRecording::Copy.id, platform::InvokeKind::Method, args, &result)
                .ok());
        return result.toI2().valueOr(7);
    };
    EXPECT_EQ(copy(nullptr), 0);
    // A timer is a valid object of the wrong kind. It must be refused without changing the target,
    // whose zoom stays at the default 1.
    EXPECT_EQ(copy(ComPtr<platform::IDispatch>(platform::makeCom<COleTimer>(nullptr))), 0);
    EXPECT_EQ(target->m_zoomX, 1.0);

    EXPECT_EQ(copy(ComPtr<platform::IDispatch>(source)), -1);
    EXPECT_EQ(target->m_zoomX, 5.0);
    EXPECT_EQ(target->m_samplesPerLine, 64);
    EXPECT_EQ(std::string(target->m_scanMode.View()), "Stack");
    EXPECT_EQ(std::string(target->m_name.View()), ""); // the name is the target's own
    // The collections are replaced, not merged: the target gains both tracks and loses the marker
    // it had.
    EXPECT_EQ(target->GetTracks()->GetCount(), 2);
    EXPECT_EQ(target->GetMarkers()->GetCount(), 0); // the source has no markers
}

TEST(RecordingCopies, DuplicateAndApplyCarryTheRegionLists) {
    auto source = platform::makeCom<COleRecording>();
    source->SetRoiLists(std::make_shared<CountingRegionList>(2), nullptr);
    auto document = platform::makeCom<COleRecording>();
    // The two recordings hold opposite lists, so duplicating must create the missing region list
    // and also empty the bleach list, which goes from 4 to 0 because the source has none.
    document->SetRoiLists(nullptr, std::make_shared<CountingRegionList>(4));

    document->DuplicateFrom(*source);
    ASSERT_TRUE(document->GetRoiListIfAny());
    EXPECT_NE(document->GetRoiListIfAny(), source->GetRoiListIfAny()); // a copy of its own
    EXPECT_EQ(document->GetRoiListIfAny()->EnabledCount(), 2);
    EXPECT_EQ(document->GetBleachRoiListIfAny()->EnabledCount(), 0);

    source->m_rotation = 30.0;
    source->m_samplesPerLine = 16;
    // This reaches only the source, because the document has a list of its own. The 0 expected
    // below can therefore come only from the apply call.
    source->GetRoiListIfAny()->DeleteAll();
    ASSERT_TRUE(document->ApplyParametersFrom(*source));
    EXPECT_EQ(document->m_rotation, 30.0);
    EXPECT_EQ(document->m_samplesPerLine, 512); // the frame stays the document's
    EXPECT_EQ(document->GetRoiListIfAny()->EnabledCount(), 0);
}

TEST(RecordingLifetime, EveryObjectOfTheTreeKeepsTheLibraryLoaded) {
    // Measured as a difference, because objects created elsewhere in the test program may hold the
    // count above zero.
    const long before = AppLockCount();
    {
        auto recording = platform::makeCom<COleRecording>();
        auto track = platform::comCast<COleTrack>(recording->GetTracks()->AddNewUnbound());
        EXPECT_EQ(AppLockCount(), before + 3); // recording, tracks collection, track
        // The recording and its tracks collection go away, while the track lives on through the
        // client's reference and alone keeps the count up by one.
        recording.reset();
        EXPECT_EQ(AppLockCount(), before + 1) << "a track a client keeps";
    }
    EXPECT_EQ(AppLockCount(), before);
}

TEST(RecordingConcurrency, GetsOnAnotherThreadRunBesideEveryKindOfPut) {
    BoundRecording bound;
    COleRecording* recording = bound.recording.get();
    std::atomic<bool> done{false};
    // The reader checks no values, since what it sees depends on timing; it is there to make reads
    // overlap with writes. The plain pointer is valid throughout because the thread is joined
    // before `bound` is destroyed.
    std::thread reader([&] {
        while (!done.load()) {
            (void)recording->GetEffectiveLinesPerPlane();
            (void)recording->Read(&COleRecording::m_zoomX);
            (void)recording->m_scanDirection.load();
            (void)recording->m_lineScanXyDisplaySize.load();
        }
    });
    // The four properties cover a number, two members read with load() and a text. The last pass
    // has i = 199, which leaves ZoomX at 1 + 199 = 200.
    for (int i = 0; i < 200; ++i) {
        Put(recording, "ZoomX", Variant(1.0 + i));
        Put(recording, "ScanDirection", Variant(i % 2));
        Put(recording, "LineScanXyDisplaySize", Variant(256 + i));
        Put(recording, "ScanMode", Variant(i % 2 ? "Line" : "Plane"));
    }
    // The flag must be set before the join, or the reader would never leave its loop. After the
    // join the member can be read directly, as no other thread is using it.
    done = true;
    reader.join();
    EXPECT_EQ(recording->m_zoomX, 200.0);
}

} // namespace
} // namespace ostra
