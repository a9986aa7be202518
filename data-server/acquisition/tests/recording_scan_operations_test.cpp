// The recording's scan operations against the record-keeping fake scan controller: the calls a
// start makes per mode, the questions and messages on the way, the grab-buffer numbering of the
// data channels and the groups of tracks that share image buffers.
#include "fake_scan_controller.h"

#include <data-server/acquisition/ole_recording.h>
#include <data-server/core/tests/fake_error_box_host.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace ostra {
namespace {

using platform::ComPtr;
using test_support::FakeRecordScanController;

// Enabled regions as rectangles; the mask is their bounds inside the frame, y scaled.
class RectRegionList : public IScanRegionList {
public:
    explicit RectRegionList(std::vector<RegionRect> regions) : m_regions(std::move(regions)) {}
    std::int32_t EnabledCount() const override {
        return static_cast<std::int32_t>(m_regions.size());
    }
    // A negative element merges all regions into one bounding rectangle; any other value selects a
    // single region. The result is true even if nothing lies in the frame, so a caller recognises
    // that case by the empty bounds.
    bool MakeMask(std::int32_t element, const RegionRect& frame, double scaleY, bool withBits,
                  RegionMask& out) const override {
        ++masks;
        lastScaleY = scaleY;
        out = {};
        bool any = false;
        for (std::size_t i = 0; i < m_regions.size(); ++i) {
            if (element >= 0 && static_cast<std::size_t>(element) != i)
                continue;
            const RegionRect& r = m_regions[i];
            // Scaling comes before clipping and affects y only, truncating to whole lines: top 0
            // and bottom 8 at a scale of 0.5 become 0 and 4.
            RegionRect clipped{
                std::max(r.left, frame.left),
                std::max(static_cast<std::int32_t>(r.top * scaleY), frame.top),
                std::min(r.right, frame.right),
                std::min(static_cast<std::int32_t>(r.bottom * scaleY), frame.bottom)};
            // A region beside the frame clips to an inverted rectangle, for example left 200 and
            // right 64. Skipping it keeps it from distorting the merged bounds.
            if (clipped.IsEmpty())
                continue;
            // The first region found sets the bounds by itself. Merging it with the zeroed
            // rectangle would always pull the origin in.
            out.bounds = any ? RegionRect{std::min(out.bounds.left, clipped.left),
                                          std::min(out.bounds.top, clipped.top),
                                          std::max(out.bounds.right, clipped.right),
                                          std::max(out.bounds.bottom, clipped.bottom)}
                             : clipped;
            any = true;
        }
        // The bits stay zero because the tests look at their number only: a region 33 wide and 2
        // high needs 8 bytes a row, so 16 in all.
        if (withBits && any)
            out.bits.resize(static_cast<std::size_t>(RegionMaskRowBytes(out.bounds.Width()) *
                                                     out.bounds.Height()));
        return true;
    }
    std::vector<std::byte> SaveToMemory() const override { return {}; }
    bool LoadFromMemory(std::span<const std::byte>, double, double) override { return true; }
    void DeleteAll() override { m_regions.clear(); }
    std::shared_ptr<IScanRegionList> Clone() const override {
        return std::make_shared<RectRegionList>(m_regions);
    }

    mutable int masks = 0;
    // Records the scale of the latest call, so a test can check which ratio the recording passed.
    // It is mutable because MakeMask is const.
    mutable double lastScaleY = 0.0;

private:
    std::vector<RegionRect> m_regions;
};

// The order is independent of the position in the collection, so a test can add tracks in another
// sequence than they are scanned.
struct TrackSpec {
    std::int32_t order;
    std::vector<const char*> channels; // acquiring data channels, in collection order
};

// Uses EXPECT rather than ASSERT because the function returns a value. The returned reference lets
// a test change the track after it has joined the recording.
ComPtr<COleTrack> AddTrack(COleRecording& recording, const TrackSpec& spec) {
    auto track = platform::comCast<COleTrack>(recording.GetTracks()->AddNewUnbound());
    track->m_multiplexOrder = spec.order;
    for (const char* name : spec.channels) {
        auto channel =
            platform::comCast<COleDataChannel>(track->GetDataChannelsCollection()->AddNewUnbound());
        EXPECT_TRUE(channel->m_name.Assign(name));
    }
    return track;
}

// Binds a recording to the fake controller and registers the fake message host for the lifetime of
// the test. The frame is 64 by 32, which the region coordinates in the tests are chosen against.
struct ScanFixture {
    ComPtr<COleRecording> recording = platform::makeCom<COleRecording>();
    ComPtr<FakeRecordScanController> hardware = platform::makeCom<FakeRecordScanController>();
    testing::RegisteredFakeHost app;

    explicit ScanFixture(const char* mode) {
        recording->BindToScanController(
            CMavikScanControllerDriver(ComPtr<platform::IDispatch>(hardware)));
        EXPECT_TRUE(recording->StoreText(&COleRecording::m_scanMode, mode));
        recording->m_samplesPerLine = 64;
        recording->m_linesPerPlane = 32;
        // Drops whatever binding has logged, so that the log begins with the start under test.
        hardware->log.clear();
    }
    // The calls of the start, without the checks whether the hardware scans.
    std::vector<std::string> StartCalls() const {
        std::vector<std::string> calls;
        // Calls are picked by how they begin. SetBleachRoi therefore passes through the "Set"
        // prefix, while "Bleach" picks the bleach start itself.
        for (const std::string& call : hardware->log)
            if (call.find("Set") == 0 || call.find("Start") == 0 || call.find("Bleach") == 0 ||
                call.find("AddRoi") == 0 || call.find("Empty") == 0)
                calls.push_back(call);
        return calls;
    }
    // The texts accumulate over the life of the fixture, so a test with several starts looks at
    // the last one or at the count.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& box : app.host.boxes())
            texts.push_back(box.text);
        return texts;
    }
};

using Calls = std::vector<std::string>;

TEST(RecordingScanStart, EachModeSetsUpItsRegionsThenStarts) {
    struct Case {
        const char* what;
        const char* mode;
        bool useRois;
        std::vector<RegionRect> regions;
        bool fit;
        // SetRoi is logged as left, top, width and height, then the mask's byte count. For the two
        // mean regions the merged area is 48 by 12; 48 bits take two 4-byte words, so 8 bytes
        // times 12 rows give 96. Each region alone is 8 by 4, so 4 times 4 gives 16.
        Calls calls;
    } cases[] = {
        {"a plane without regions",
         "Plane",
         false,
         {},
         false,
         {"SetRoi(0,0,0,0) 0 fit 0", "SetBleachRoi(0,0,0,0) 0", "StartScan(3,0,0)"}},
        {"a plane in a region of 20 x 10",
         "Plane",
         true,
         {{10, 10, 30, 20}},
         true,
         {"SetRoi(10,10,20,10) 40 fit -1", "SetBleachRoi(0,0,0,0) 0", "StartScan(3,0,0)"}},
        {"a stack in a region 33 wide",
         "Stack",
         true,
         {{0, 0, 33, 2}},
         false,
         {"SetRoi(0,0,33,2) 16 fit 0", "SetBleachRoi(0,0,0,0) 0", "StartScan(4,0,0)"}},
        {"regions of a line scan are not used",
         "Line",
         true,
         {{0, 0, 8, 8}},
         false,
         {"SetRoi(0,0,0,0) 0 fit 0", "SetBleachRoi(0,0,0,0) 0", "StartScan(2,0,0)"}},
        {"the mean of two regions",
         "MeanOfRoi",
         true,
         {{0, 0, 8, 4}, {40, 8, 48, 12}},
         false,
         {"EmptyMeanOfRoisList", "AddRoiToMeanOfRoisList(0,0,8,4) 16",
          "AddRoiToMeanOfRoisList(40,8,8,4) 16", "SetRoi(0,0,48,12) 96 fit 0",
          "SetBleachRoi(0,0,0,0) 0", "StartScan(5,0,0)"}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScanFixture scan(c.mode);
        scan.recording->m_useRois = c.useRois ? 1 : 0;
        // A set flag reaches the controller as the automation value for true, so the log shows
        // "fit -1" and not 1.
        scan.recording->m_fitFramesizeToRois = c.fit ? 1 : 0;
        // Without regions no list is set at all, so the first case also covers a recording that
        // has none.
        if (!c.regions.empty())
            scan.recording->SetRoiLists(std::make_shared<RectRegionList>(c.regions), nullptr);
        ASSERT_TRUE(scan.recording->StartScanOnHardware(false, false, false, false, 1));
        EXPECT_EQ(scan.StartCalls(), c.calls);
        EXPECT_TRUE(scan.Texts().empty());
    }
}

TEST(RecordingScanStart, AutoBCAndContinuousTimeSeriesPassTheirArguments) {
    ScanFixture autoBC("ZScan");
    autoBC.recording->m_noodleMode = 1;
    ASSERT_TRUE(autoBC.recording->StartScanOnHardware(false, true, false, false, 2));
    // The region calls come first, so the start is the last entry. The final argument of
    // StartScanOnHardware, here 2, is passed on as the second number.
    EXPECT_EQ(autoBC.StartCalls().back(), "StartAutoBC(8,2)");

    ScanFixture series("Plane");
    series.recording->m_timeSeries = 1;
    ASSERT_TRUE(series.recording->StartScanOnHardware(true, false, false, false, 1));
    // Both the recording's time series setting and the first argument are on here. The two
    // trailing values are then -1, where a plain start logs 0.
    EXPECT_EQ(series.StartCalls().back(), "StartScan(3,-1,-1)");
}

TEST(RecordingScanStart, AnEmptyRegionOfTheMeanAsksWhetherToGoOn) {
    for (const int answer : {platform::IDNO, platform::IDYES}) {
        ScanFixture scan("MeanOfRoi");
        scan.recording->m_useRois = 1;
        // The region starts at 100,100, beyond the 64 by 32 frame, so its own mask comes out
        // empty.
        scan.recording->SetRoiLists(
            std::make_shared<RectRegionList>(std::vector<RegionRect>{{100, 100, 120, 120}}),
            nullptr);
        // The answer must be queued before the start, because the question is asked and answered
        // inside that call.
        scan.app.host.answerNext(answer);
        EXPECT_EQ(scan.recording->StartScanOnHardware(false, false, false, true, 1),
                  answer == platform::IDYES);
        EXPECT_EQ(scan.Texts(), Calls{"There is an empty ROI. Continue?"});
        const Calls calls = scan.StartCalls();
        if (answer == platform::IDYES) {
            // Entry 0 is the emptying of the list. After a yes the region is still sent, with a
            // zero rectangle and a single byte, rather than left out.
            EXPECT_EQ(calls[1], "AddRoiToMeanOfRoisList(0,0,0,0) 1");
            EXPECT_EQ(calls.back(), "StartScan(5,0,0)");
        } else {
            // After a no, the controller's list has already been emptied, but no region is added
            // and no scan is started.
            EXPECT_EQ(calls, Calls{"EmptyMeanOfRoisList"});
        }
    }
}

TEST(RecordingScanStart, RegionsOutsideTheFrameAskWhetherToScanItWhole) {
    ScanFixture scan("Plane");
    scan.recording->m_useRois = 1;
    scan.recording->SetRoiLists(
        std::make_shared<RectRegionList>(std::vector<RegionRect>{{200, 0, 210, 5}}), nullptr);
    scan.app.host.answerNext(platform::IDNO);
    EXPECT_FALSE(scan.recording->StartScanOnHardware(false, false, false, false, 1));
    // A SetRoi with a zero rectangle is logged although the answer was no. What must not follow
    // are the bleach region and the start.
    EXPECT_EQ(scan.StartCalls(), Calls{"SetRoi(0,0,0,0) 0 fit 0"});
    ASSERT_EQ(scan.Texts().size(), 1u);
    EXPECT_EQ(scan.Texts()[0],
              "Unable to generate the ROI mask\nDo you want to scan the whole image area?");
}

TEST(RecordingScanStart, ABleachWithoutRegionShowsWhyAndKeepsTheReason) {
    ScanFixture scan("Plane");
    EXPECT_FALSE(scan.recording->StartScanOnHardware(false, false, true, false, 1));
    EXPECT_EQ(scan.Texts(), Calls{"No bleach region defined!"});
    // The number stays with the recording after the message has been shown, which lets a later
    // attempt repeat the reason.
    EXPECT_EQ(scan.recording->GetBleachRoiMessage(), 440);
    EXPECT_TRUE(scan.StartCalls().empty());

    // During a scan the stored reason is shown again before anything is sent.
    scan.hardware->scanning = true;
    EXPECT_FALSE(scan.recording->StartScanOnHardware(false, false, true, false, 1));
    // The count includes the box from the first attempt, so 2 means exactly one more was shown.
    EXPECT_EQ(scan.Texts().size(), 2u);

    // A bleach region outside the field has a reason of its own; one inside bleaches.
    scan.hardware->scanning = false;
    // Left is 90 in a frame 64 wide: the list has an enabled region, but its mask is empty. That
    // separates this case from a recording with no bleach region.
    auto outside = std::make_shared<RectRegionList>(std::vector<RegionRect>{{90, 0, 99, 4}});
    scan.recording->SetRoiLists(nullptr, outside);
    EXPECT_FALSE(scan.recording->StartScanOnHardware(false, false, true, false, 1));
    EXPECT_EQ(scan.Texts().back(), "Bleach region out of scan field!");
    EXPECT_EQ(scan.recording->GetBleachRoiMessage(), 441);

    scan.recording->SetRoiLists(
        nullptr, std::make_shared<RectRegionList>(std::vector<RegionRect>{{0, 0, 20, 4}}));
    // Entries of the failed attempts must go, since the next check compares the complete list of
    // calls.
    scan.hardware->log.clear();
    EXPECT_TRUE(scan.recording->StartScanOnHardware(false, false, true, false, 2));
    // The region is 20 wide and 4 high: one 4-byte word a row makes 16 bytes. No SetRoi and no
    // StartScan are sent, and the 2 is the last argument of the call.
    EXPECT_EQ(scan.StartCalls(), (Calls{"SetBleachRoi(0,0,20,4) 16", "Bleach(3,2)"}));
    // A bleach that starts clears the stored reason, so it cannot be shown again later.
    EXPECT_EQ(scan.recording->GetBleachRoiMessage(), 0);
}

TEST(RecordingScanStart, AZScanRasterisesAtTheSpacingRatioOrOne) {
    for (const double planeSpacing : {0.5, 0.0}) {
        ScanFixture scan("ZScan");
        scan.recording->m_useRois = 1;
        scan.recording->m_planesPerVolume = 16;
        scan.recording->m_sampleSpacing = 0.25;
        scan.recording->m_planeSpacing = planeSpacing;
        auto regions = std::make_shared<RectRegionList>(std::vector<RegionRect>{{0, 0, 8, 8}});
        scan.recording->SetRoiLists(regions, nullptr);
        ASSERT_TRUE(scan.recording->StartScanOnHardware(false, false, false, false, 1));
        // The scale is sample spacing divided by plane spacing: 0.25 / 0.5 = 0.5. A plane spacing
        // of 0 would divide by zero, so 1 is used instead. Exact comparison works because these
        // values have exact binary forms.
        EXPECT_EQ(regions->lastScaleY, planeSpacing > 0.0 ? 0.5 : 1.0);
    }
}

TEST(RecordingScanStart, AnUnboundRecordingReportsNoAccess) {
    // Registered directly because ScanFixture would bind a controller, and this test needs a
    // recording without one.
    testing::RegisteredFakeHost app;
    auto recording = platform::makeCom<COleRecording>();
    EXPECT_FALSE(recording->StartScanOnHardware(false, false, false, false, 1));
    // Stops the test if no box was shown, since the next line reads the first one.
    ASSERT_EQ(app.host.boxes().size(), 1u);
    EXPECT_EQ(app.host.boxes()[0].text, "No access to microscope hardware");
}

TEST(RecordingScanStart, AStartTheHardwareRefusesSaysWhy) {
    const char* plain = "The hardware control program did not start the scan.";
    // In the second case 128 pixels of 3 us make 0.384 ms, and the quoted line time of 0.900 ms is
    // 2.34375 times that. The same factor turns the suggested 3.328 us into exactly the 0.9984 ms
    // limit. The line of 512 samples is long enough, so only the plain text appears.
    const struct Case {
        const char* what;
        std::int32_t samples;
        double pixelSeconds;
        bool autoBC;
        std::string text;
    } cases[] = {
        {"64 samples sampled 8 times a pixel at 1.76 us", 64, 1.76e-6, false,
         "The pixel time of 1.760 \u00b5s is too short for 64 samples per line:\na line there "
         "and back would take 0.840 ms, the scanners need at least 0.9984 ms.\nChoose a pixel "
         "time of at least 6.656 \u00b5s."},
        {"128 samples at 3 us, for a brightness search", 128, 3e-6, true,
         "The pixel time of 3.000 \u00b5s is too short for 128 samples per line:\na line there "
         "and back would take 0.900 ms, the scanners need at least 0.9984 ms.\nChoose a pixel "
         "time of at least 3.328 \u00b5s."},
        {"a line long enough", 512, 1.76e-6, false, plain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScanFixture scan("Plane");
        scan.recording->m_samplesPerLine = c.samples;
        // The pixel time belongs to the track, so the recording needs one with a channel before
        // the message can quote it.
        AddTrack(*scan.recording, {1, {"Ch1"}})->m_sampleObservationTime = c.pixelSeconds;
        scan.hardware->refuseStarts = true;
        EXPECT_FALSE(scan.recording->StartScanOnHardware(false, c.autoBC, false, false, 1));
        // Compares the complete list, so the explanation must replace the plain message and not
        // come as a second box.
        EXPECT_EQ(scan.Texts(), std::vector<std::string>{c.text});
    }
}

TEST(RegionMask, RowsArePaddedToWholeWords) {
    // One bit per pixel, rounded up to 32-bit words: 32 pixels fill one word exactly, and the 33rd
    // opens a second, giving 8 bytes.
    const std::pair<std::int32_t, std::int32_t> cases[] = {{1, 4}, {20, 4}, {32, 4}, {33, 8}};
    for (const auto& [width, bytes] : cases)
        EXPECT_EQ(RegionMaskRowBytes(width), bytes) << width;
}

// ---- channels and tracks ----

std::int32_t MmfIndexOf(COleTrack& track, const char* name) {
    auto channel =
        platform::comCast<COleDataChannel>(track.GetDataChannelsCollection()->FindByName(name));
    // A missing channel yields -99, which matches none of the expected buffer numbers, so the
    // comparison fails instead of the test dereferencing null.
    return channel ? channel->m_mmfIndex : -99;
}

TEST(RecordingChannels, GrabBuffersFollowTrackOrderThenTheFixedChannelOrder) {
    auto recording = platform::makeCom<COleRecording>();
    // The tracks are added in the order 3, 1, 2, and R1 before Ch1, so numbering by collection
    // position would give other results than those expected below.
    auto third = AddTrack(*recording, {3, {"R1", "Ch1"}});
    auto first = AddTrack(*recording, {1, {"Ch2", "Ch1"}});
    AddTrack(*recording, {2, {}});
    platform::comCast<COleDataChannel>(first->GetDataChannelsCollection()->FindByName("Ch1"))
        ->m_acquire = 0;

    recording->NumberDataChannelBuffers();
    // Ch1 of the first track does not acquire and takes no number, nor does the second track,
    // which has no channels. The third track therefore continues at 1, with Ch1 ahead of R1.
    EXPECT_EQ(MmfIndexOf(*first, "Ch2"), 0);
    EXPECT_EQ(MmfIndexOf(*third, "Ch1"), 1);
    EXPECT_EQ(MmfIndexOf(*third, "R1"), 2);

    std::string name;
    ASSERT_TRUE(recording->GetDataChannelName(1, name));
    // Buffer 1 is Ch1 of the track with order 3. The suffix carries that order, not the track's
    // position in the collection, which is 0.
    EXPECT_EQ(name, "Ch1-T3");
    // The name R1 does not make a ratio channel; the count changes only once the ratio type is
    // set.
    EXPECT_EQ(recording->CountRatioChannels(), 0);
    platform::comCast<COleDataChannel>(third->GetDataChannelsCollection()->FindByName("R1"))
        ->m_ratioType = 2;
    EXPECT_EQ(recording->CountRatioChannels(), 1);
}

TEST(RecordingChannels, TrackGroupsShareABufferUnlessTheTracksScanDifferently) {
    struct Case {
        const char* what;
        std::function<void(COleTrack&, COleTrack&)> change;
        // One entry per group, holding its number of channels. The tracks bring 2 and 1, so a
        // shared buffer gives {3} and separate ones give {2, 1}.
        std::vector<std::int32_t> counts;
        std::int32_t mode;
    } cases[] = {
        {"equal tracks", [](COleTrack&, COleTrack&) {}, {3}, 0},
        {"another sampling number",
         [](COleTrack&, COleTrack& b) { b.m_samplingNumber = 4; },
         {2, 1},
         0},
        {"a collimator named in another case",
         [](COleTrack& a, COleTrack& b) {
             // The names differ only in case, so the tracks still count as equal and stay in one
             // group.
             EXPECT_TRUE(a.m_idAvailableCollimator1.Assign("coll"));
             EXPECT_TRUE(b.m_idAvailableCollimator1.Assign("COLL"));
         },
         {3},
         0},
        {"line multiplexing", [](COleTrack& a, COleTrack&) { a.m_multiplexType = 1; }, {2, 1}, 2},
        {"frame multiplexing", [](COleTrack&, COleTrack& b) { b.m_multiplexType = 2; }, {2, 1}, 3},
        {"a bleach track is no group",
         [](COleTrack&, COleTrack& b) { b.m_isBleachTrack = 1; },
         {2},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto recording = platform::makeCom<COleRecording>();
        auto a = AddTrack(*recording, {1, {"Ch1", "Ch2"}});
        auto b = AddTrack(*recording, {2, {"Ch3"}});
        // Applied after both tracks are complete and before the groups are asked for, so each case
        // differs from equal tracks in this one change.
        c.change(*a, *b);
        COleRecording::TrackGroups groups;
        ASSERT_TRUE(recording->GetTrackGroups(groups));
        EXPECT_EQ(groups.channelCounts, c.counts);
        EXPECT_EQ(groups.interleaveMode, c.mode);
    }
}

TEST(RecordingChannels, ARatioChannelCountsWithTheLaterOfItsSourceTracks) {
    auto recording = platform::makeCom<COleRecording>();
    auto a = AddTrack(*recording, {1, {"Ch1", "R1"}});
    auto b = AddTrack(*recording, {2, {}});
    // If the tracks shared a group, the result would be {2} wherever the ratio channel was
    // counted.
    b->m_multiplexType = 2; // keep the groups apart
    auto ratio =
        platform::comCast<COleDataChannel>(a->GetDataChannelsCollection()->FindByName("R1"));
    ratio->m_ratioType = 1;
    // The source tracks are stored from 0, whereas IsRatioSourceTrack below takes the track's
    // number from 1: the stored 1 is track 2.
    ratio->m_ratioTrack1 = 0;
    ratio->m_ratioTrack2 = 1; // tracks 1 and 2

    EXPECT_TRUE(recording->IsRatioSourceTrack(2));
    COleRecording::TrackGroups groups;
    ASSERT_TRUE(recording->GetTrackGroups(groups));
    // The ratio channel sits in the first track's collection but is counted in the second group,
    // because its later source is track 2. The first group keeps only Ch1.
    EXPECT_EQ(groups.channelCounts, (std::vector<std::int32_t>{1, 1}));
}

TEST(RecordingChannels, SamplingAndMarkerQueriesTakeTheLastMatchOrTheirDefault) {
    auto recording = platform::makeCom<COleRecording>();
    // Without a track there is nothing to match, and the query falls back to 1.
    EXPECT_EQ(recording->GetSamplingNumberMode1(), 1);
    auto a = AddTrack(*recording, {1, {}});
    auto b = AddTrack(*recording, {2, {}});
    a->m_samplingMode = 2;
    a->m_samplingMethod = 2;
    a->m_samplingNumber = 0;
    b->m_samplingMode = 1;
    b->m_samplingNumber = 0;
    // A stored sampling number of 0 is not returned as such: the mode query gives -1 for it, the
    // method query the largest 32-bit integer.
    EXPECT_EQ(recording->GetSamplingNumberMode1(), -1);
    EXPECT_EQ(recording->GetSamplingNumberMethod2(), 0x7fffffff);
    // Track a has both mode 2 and method 2, so the number set through its mode is read back
    // through its method.
    recording->SetSamplingNumberMode2(6);
    EXPECT_EQ(recording->GetSamplingNumberMethod2(), 6);
    EXPECT_EQ(recording->GetSamplingNumberMethodOther(), 1);

    // Two markers differ only in case and a marker for another trigger comes last, so the result
    // shows both how names are compared and which match wins.
    for (const char* trigger : {"Trigger2", "trigger2", "Trigger1"}) {
        auto marker = platform::comCast<COleMarker>(recording->GetMarkers()->AddNewUnbound());
        EXPECT_TRUE(marker->m_triggerIn.Assign(trigger));
        EXPECT_TRUE(marker->m_description.Assign(std::string("on ") + trigger));
    }
    std::string text;
    ASSERT_TRUE(recording->GetMarkerDescriptionForTrigger(1, 1, text));
    // Trigger index 1 stands for "Trigger2", counted from 0. Both spellings match, and the later
    // marker supplies the text.
    EXPECT_EQ(text, "on trigger2");
    // Index 2 would need a "Trigger3", which no marker has, so the query reports failure.
    EXPECT_FALSE(recording->GetMarkerDescriptionForTrigger(2, 1, text));
}

} // namespace
} // namespace ostra
