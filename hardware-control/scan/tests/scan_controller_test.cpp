// The scan controller against fake devices: start refusals, track sequences, grab-buffer
// bindings with placeholders, main shutters, z-sectioning, bleach requests and a scanner
// configured without a maximum frequency. The tests play the grab thread themselves.
#include "scan_controller_fixture.h"

#include <hardware-control/interface/scan_record_carriage.h>
#include <hardware-control/scan/scan_controller.h>
#include <hardware-control/scan/scan_start_flags.h>

#include <hardware-control/testing/temp_folder.h>

#include <platform/mapping/named_mapping.h>
#include <platform/mapping/tests/private_runtime_folder.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include <sys/resource.h>

#include <platform/automation/dispatch_client.h>
#include <platform/automation/safe_array.h>

namespace mavik {
namespace {

using scan_test::FakeControllerDevices;
using scan_test::FakeProcessor;
using scan_test::kLines;
using scan_test::kSamples;
using scan_test::NoSetupDevices;
using scan_test::ScanControllerTest;

// On Linux ru_maxrss is in kilobytes and is a high-water mark that does not fall when memory is
// released. The difference of two readings therefore shows only growth beyond the earlier peak.
long peakResidentKilobytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Changes one condition per case against an otherwise startable scan. A refusal must also leave
// the processor untouched, which shows in its callbacks staying null.
TEST_F(ScanControllerTest, StartScanIsRefusedWithoutMatchingBuffersIdleProcessorOrRecords) {
    struct Case {
        const char* what;
        bool tracks;
        std::int32_t bufferLines;
        bool busy;
        bool accepted;
    };
    for (const Case c : {Case{"exact geometry", true, kLines, false, true},
                         {"a buffer one line shorter", true, kLines - 1, false, false},
                         {"a processor still grabbing", true, kLines, true, false},
                         {"no records", false, kLines, false, false}}) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        if (c.tracks)
            addTrack(1, {"Ch1"});
        // The buffer one line shorter has 3 lines against the 4 of the recording; the other cases
        // match exactly, so geometry cannot be what refuses them.
        bindBuffers(1, c.bufferLines);
        processor().grabbing = c.busy;
        EXPECT_EQ(controller->StartScan(3, false, false), c.accepted);
        EXPECT_EQ(processor().callbacks != nullptr, c.accepted)
            << "the grab starts only when accepted";
    }
}

// Tracks of multiplex type 0 share the line loop of the processor. The controller sets the
// multiplex table up once at the start and must neither switch tracks nor restart the grab
// afterwards.
TEST_F(ScanControllerTest, LineMultiplexedTracksAlternateInsideTheProcessor) {
    addTrack(1, {"Ch1"});
    addTrack(2, {"Ch2"}, {}, 0);
    bindBuffers(2);
    ASSERT_TRUE(controller->StartScan(3, false, false));
    ASSERT_FALSE(processor().multiplex.empty());
    EXPECT_EQ(processor().multiplex.back(), (FakeProcessor::Multiplex{2, {0, 1, 2, 3}}));
    // The number of tables sent up to the start is kept, because the check below is that none
    // follow, not that none were sent.
    const auto sent = processor().multiplex.size();
    controller->OnScanStart();
    EXPECT_EQ(processor().starts, (std::vector<std::int32_t>{0}));
    // Line multiplex: every line holds both tracks' channels.
    feedPlane(2);
    // The grab thread's callbacks come in this order: plane, stack, record, then the end of the
    // grab. OnGrabEnd returns false when no further grab is to follow.
    controller->OnPlaneDone();
    controller->OnStackDone();
    controller->OnRecordDone();
    EXPECT_EQ(processor().multiplex.size(), sent) << "no track switch by the controller";
    EXPECT_EQ(processor().starts.size(), 1u) << "no restart";
    EXPECT_FALSE(controller->OnGrabEnd(true));
}

// Multiplex type 1 on the second track makes the controller change tracks after a whole frame.
// Each change sends a new table and starts the processor again.
TEST_F(ScanControllerTest, FrameMultiplexedTracksAreSwitchedByTheControllerBetweenFrames) {
    // A zero interval lets the next stack follow without a wait, so the starts counted at the end
    // come from the frames alone.
    addTrack(1, {"Ch1"}).values.TimeBetweenStacks = 0.0;
    addTrack(2, {"Ch2"}, {}, 1).values.TimeBetweenStacks = 0.0;
    controller->Recording().values.TimeSeries = 1;
    controller->Recording().values.StacksPerRecord = 2;
    bindBuffers(2, kLines, 2);
    ASSERT_TRUE(controller->StartScan(3, false, false));
    EXPECT_EQ(processor().multiplex.back(), (FakeProcessor::Multiplex{1, {0, 1, 2, 3}}));
    // The series' scan thread moves it from waiting to running while the grab thread polls.
    devicesOwner->sleepHook = [this] { (void)controller->TimeSeries().ScanThreadPass(); };
    controller->OnScanStart();
    // The table sent at the start is dropped, so the comparisons below list only the switches
    // between frames.
    processor().multiplex.clear();

    feedPlane(1); // track 1's frame
    controller->OnPlaneDone();
    // A table with a single used slot selects the track of the next frame: slot 1 is the second
    // track, and -1 marks the unused places.
    EXPECT_EQ(processor().multiplex, (std::vector<FakeProcessor::Multiplex>{{1, {1, -1, -1, -1}}}));
    feedPlane(1); // track 2's frame ends the first stack
    controller->OnPlaneDone();
    controller->OnStackDone();
    // The end of the first stack leads back to slot 0, the first track, whose frame opens the
    // second stack.
    EXPECT_EQ(processor().multiplex,
              (std::vector<FakeProcessor::Multiplex>{{1, {1, -1, -1, -1}}, {1, {0, -1, -1, -1}}}));
    EXPECT_EQ(processor().starts.size(), 3u) << "the first start and one per frame";
}

// The processor delivers every channel that is switched on, also those the data server does not
// keep. Such a channel still needs a place to be written to, and its lines must not end up in the
// image buffer of another one.
TEST_F(ScanControllerTest, AChannelWithoutAnAcquiredDataChannelIsGrabbedIntoAPlaceholder) {
    addTrack(1, {"Ch1", "Ch2", "Ch3"}, {true, false, false});
    bindBuffers(1);
    ASSERT_TRUE(controller->StartScan(3, false, false));
    // A result of 0 or more is the index of a bound buffer and -1 means that the channel does not
    // exist. Ch3 is told from both by its -2.
    auto source = [&](const char* name) {
        ScanRatioDefinition ratio;
        ratio.RatioChannel1 = name;
        return controller->Tracks().FindSourceBuffer(ratio, 1);
    };
    EXPECT_EQ(source("Ch1"), 0) << "its image buffer";
    EXPECT_EQ(source("Ch3"), -2) << "the second placeholder";
    EXPECT_EQ(source("Ch4"), -1) << "no such channel";
    // The processor delivers all three channels; the plane is complete after kLines units and
    // only Ch1 reached the data server's buffer.
    feedPlane(3);
    // feedLine fills the channels with 0x11, 0x22 and 0x33. The 8 x 4 = 32 bytes of the one real
    // buffer must all be 0x11, so a byte from Ch2 or Ch3 would show.
    const std::vector<std::byte> stored = contents(0);
    EXPECT_TRUE(std::all_of(stored.begin(), stored.begin() + kSamples * kLines,
                            [](std::byte b) { return b == std::byte{0x11}; }));
}

// The largest frame of a processor plane (46000 x 46000 bytes) into a one-pixel region buffer:
// the channel the data server does not keep must not cost a plane of memory.
TEST_F(ScanControllerTest, APlaceholderOfAHugeFrameIsBoundWithoutMemory) {
    // 46000 x 46000 is 2,116,000,000 bytes, just below the 2,147,483,647 of a signed 32-bit
    // integer. With UseROIs set, the bound buffer has the size of the region instead of the frame.
    wire::ScanRecordingRecord& r = controller->Recording().values;
    r.SamplesPerLine = 46000;
    r.LinesPerPlane = 46000;
    r.UseROIs = 1;
    addTrack(1, {"Ch1", "Ch2"}, {true, false});
    const wire::GrabBufferGeometry g{1, 1, 1, 1, 1};
    auto created = platform::NamedMapping::create("/Temp/~HUGE.tmp", g.bufferBytes());
    ASSERT_TRUE(created.ok());
    // m_owners keeps the mapping alive for the rest of the test; the store is given only its name.
    m_owners.push_back(std::move(*created));
    ASSERT_TRUE(controller->GrabStore().SetGrabBuffer(1, 1, 1, 1, 1, 0, "/Temp/~HUGE.tmp", false));
    // The region is a single pixel, and its mask is one row of one 32-bit word, hence 4 bytes.
    ASSERT_TRUE(
        controller->GrabStore().SetRoi({0, 0, 1, 1}, std::vector<std::uint8_t>(4, 0xFF), true));

    // Read as late as possible, so that memory used by the preparation is already part of the
    // peak.
    const long peakBefore = peakResidentKilobytes();
    ASSERT_TRUE(controller->StartScan(3, false, false));
    EXPECT_EQ(controller->GrabStore().GetChannelPlaneBytes(), 0u);
    // The limit of 256 MB is about an eighth of the frame, so even one plane of real memory for
    // the second channel would exceed it.
    EXPECT_LT(peakResidentKilobytes() - peakBefore, 256 * 1024) << "kB more at the peak";
}

// Runs three situations in turn: one track with a visible line opens the first shutter only, two
// tracks open both, and a grab that fails to start leaves both closed.
TEST_F(ScanControllerTest, MainShuttersOpenByLinesOrForceAndHaltClosesBoth) {
    addTrack(1, {"Ch1"});
    bindBuffers(1);
    devices().lines.visible = true;
    ASSERT_TRUE(controller->StartScan(3, false, false));
    EXPECT_EQ(devices().shutter1.position, 1);
    EXPECT_EQ(devices().shutter2.position, 0) << "no invisible line and no force";
    EXPECT_FALSE(devices().lines.scanFlag);

    controller->Halt();
    EXPECT_EQ(devices().shutter1.position, 0);

    // Two active tracks force both open whatever lines are on.
    TearDown();
    // New fakes start with closed shutters and without the visible line set above, so what opens
    // below is due to the two tracks.
    SetUp();
    addTrack(1, {"Ch1"});
    addTrack(2, {"Ch2"});
    bindBuffers(2);
    ASSERT_TRUE(controller->StartScan(3, false, false));
    EXPECT_EQ(devices().shutter1.position, 1);
    EXPECT_EQ(devices().shutter2.position, 1);
    EXPECT_TRUE(devices().lines.scanFlag);
    // Halt has to close the shutters even if the processor has already stopped by itself, so
    // closing must not depend on a running grab.
    processor().grabbing = false;
    controller->Halt(); // also when no scan runs
    EXPECT_EQ(devices().shutter1.position, 0);
    EXPECT_EQ(devices().shutter2.position, 0);

    // A grab that does not start leaves the shutters closed.
    controller->GrabStore().EndScan();
    // EndScan above clears the scan that is still open in the store. The next refusal then comes
    // from the processor's failed start and not from a scan in progress.
    processor().startGrabResult = false;
    EXPECT_FALSE(controller->StartScan(3, false, false));
    EXPECT_EQ(devices().shutter1.position, 0);
    EXPECT_EQ(devices().shutter2.position, 0);
}

// The controller moves the focus drive between planes, so the processor grabs one plane at a time
// and has to be started again for the next one.
TEST_F(ScanControllerTest, AFocusStackStepsAfterEveryPlaneAndFinishesAtTheEnd) {
    wire::ScanRecordingRecord& r = controller->Recording().values;
    r.ScanMode = 4;
    r.PlanesPerVolume = 3;
    r.PlaneSpacing = 0.5;
    r.Sample0Z = -1.0;
    addTrack(1, {"Ch1"});
    for (int c = 0; c < 1; ++c) {
        // The stack needs a buffer of 3 planes. bindBuffers makes buffers of a single plane, which
        // is why the mapping is created and bound here.
        const wire::GrabBufferGeometry g{1, kSamples, kLines, 3, 1};
        const std::string name = "/Temp/~STACK.tmp";
        auto created = platform::NamedMapping::create(name, g.bufferBytes());
        ASSERT_TRUE(created.ok());
        m_owners.push_back(std::move(*created));
        ASSERT_TRUE(
            controller->GrabStore().SetGrabBuffer(1, kSamples, kLines, 3, 1, 0, name, false));
    }
    ASSERT_TRUE(controller->StartScan(4, false, false));
    EXPECT_EQ(devices().focus.log,
              (std::vector<std::string>{"start -1.000000 0.500000 1.000000 first"}));
    controller->OnScanStart();
    EXPECT_EQ(processor().starts, (std::vector<std::int32_t>{0}));
    // After a plane the drive steps, also after the last one. The processor is started again only
    // while planes remain: one start from OnScanStart and one after each of the first two planes
    // make three.
    for (int plane = 0; plane < 3; ++plane) {
        feedPlane(1);
        controller->OnPlaneDone();
    }
    controller->OnStackDone();
    controller->OnRecordDone();
    EXPECT_FALSE(controller->OnGrabEnd(true));
    EXPECT_EQ(devices().focus.log,
              (std::vector<std::string>{"start -1.000000 0.500000 1.000000 first", "step", "step",
                                        "step", "finish"}));
    EXPECT_EQ(processor().starts, (std::vector<std::int32_t>{0, 0, 0})) << "a start per plane";
    EXPECT_TRUE(devices().fineZ.log.empty());
}

// With special scan mode 3 the processor moves the fine-z drive itself. The controller passes it
// the step values as parameters, and the drive's own log must stay empty.
TEST_F(ScanControllerTest, AProcessorDrivenFineZStackWritesTheStepValueInsteadOfMovingTheDrive) {
    wire::ScanRecordingRecord& r = controller->Recording().values;
    r.ScanMode = 4;
    r.SpecialScanMode = 3;
    r.PlanesPerVolume = 3;
    r.PlaneSpacing = 0.2;
    addTrack(1, {"Ch1"});
    const wire::GrabBufferGeometry g{1, kSamples, kLines, 3, 1};
    auto created = platform::NamedMapping::create("/Temp/~FZ.tmp", g.bufferBytes());
    ASSERT_TRUE(created.ok());
    m_owners.push_back(std::move(*created));
    ASSERT_TRUE(controller->GrabStore().SetGrabBuffer(1, kSamples, kLines, 3, 1, 0, "/Temp/~FZ.tmp",
                                                      false));
    ASSERT_TRUE(controller->StartScan(4, false, false));
    EXPECT_TRUE(devices().fineZ.log.empty()) << "the processor moves the drive";
    EXPECT_NE(std::find(processor().log.begin(), processor().log.end(), "register 2 17"),
              processor().log.end());
    // The 4.0 is (3 - 1) x 2: three planes have two gaps, and the fake drive turns the spacing
    // into 2 steps per gap.
    EXPECT_EQ(processor().parameters.back()[14], 4.0) << "z steps = (planes - 1) x step count";

    processor().grabbing = false;
    controller->GrabStore().EndScan();
    // The flag has to change before buildController, because the controller looks its devices up
    // when it is built and would otherwise keep the drive.
    devices().hasFineZ = false;
    buildController();
    // The rebuilt controller has a new recording, so the stack values, the track and the buffer
    // binding are all set again. The mapping itself is still held by m_owners and is bound again
    // by name.
    wire::ScanRecordingRecord& without = controller->Recording().values;
    without.ScanMode = 4;
    without.SpecialScanMode = 3;
    without.PlanesPerVolume = 3;
    without.PlaneSpacing = 0.2;
    addTrack(1, {"Ch1"});
    ASSERT_TRUE(controller->GrabStore().SetGrabBuffer(1, kSamples, kLines, 3, 1, 0, "/Temp/~FZ.tmp",
                                                      false));
    EXPECT_FALSE(controller->StartScan(4, false, false)) << "a fine-z stack without the drive";
    EXPECT_NE(std::find(devices().reports.begin(), devices().reports.end(), "ZDR not available"),
              devices().reports.end());
}

// The processor counts the steps of a stack in 32 bits: 2 x 2^30 steps do not fit.
TEST_F(ScanControllerTest, AFineZStackWhoseStepsTheProcessorCannotCountIsNotStarted) {
    wire::ScanRecordingRecord& r = controller->Recording().values;
    r.ScanMode = 4;
    r.SpecialScanMode = 3;
    r.PlanesPerVolume = 3;
    r.PlaneSpacing = 0.2;
    addTrack(1, {"Ch1"});
    const wire::GrabBufferGeometry g{1, kSamples, kLines, 3, 1};
    auto created = platform::NamedMapping::create("/Temp/~FZ.tmp", g.bufferBytes());
    ASSERT_TRUE(created.ok());
    m_owners.push_back(std::move(*created));
    ASSERT_TRUE(controller->GrabStore().SetGrabBuffer(1, kSamples, kLines, 3, 1, 0, "/Temp/~FZ.tmp",
                                                      false));
    // Two gaps of 2^30 steps make 2^31, one more than the largest signed 32-bit integer,
    // 2147483647.
    devices().fineZ.step = 1 << 30;
    EXPECT_FALSE(controller->StartScan(4, false, false));
    // No parameters went out, so the overflow is found before the processor is told anything about
    // the scan.
    EXPECT_TRUE(processor().parameters.empty());
    EXPECT_EQ(std::count(devices().reports.begin(), devices().reports.end(),
                         "ZDR: Stack Z Size Overflow"),
              1);
    // One step less per gap gives 2 x (2^30 - 1) = 2147483646, which just fits. The same
    // controller starts, so the refusal left nothing behind that blocks a later scan.
    devices().fineZ.step = (1 << 30) - 1;
    EXPECT_TRUE(controller->StartScan(4, false, false)) << "2^31 - 2 steps";
    EXPECT_EQ(processor().parameters.back()[14], 2147483646.0);
}

// A pending request holds a zero-based track index, so the first track is 0. The value for no
// request therefore has to be something other than 0, or this bleach would be lost.
TEST_F(ScanControllerTest, ABleachRequestCanNameTheTrackOfMultiplexOrderOne) {
    CScanTrack& bleach = addTrack(1, {"Ch1"});
    bleach.values.IsBleachTrack = 1;
    addTrack(2, {"Ch2"}).values.TimeBetweenStacks = 0.0;
    // Multiplex type 1 makes the controller switch frames itself, so the bleach waits as a pending
    // request for the grab thread instead of going to the processor as a command.
    addTrack(3, {"Ch3"}, {}, 1).values.TimeBetweenStacks = 0.0;
    wire::ScanRecordingRecord& r = controller->Recording().values;
    r.TimeSeries = 1;
    r.StacksPerRecord = 2;
    bindBuffers(3, kLines, 2);
    devicesOwner->sleepHook = [this] { (void)controller->TimeSeries().ScanThreadPass(); };
    ASSERT_TRUE(controller->GrabStore().SetBleachRoi(GrabRect{0, 0, 8, 4},
                                                     std::vector<std::uint8_t>(16, 0xFF)));
    ASSERT_TRUE(controller->StartScan(3, false, false));
    EXPECT_EQ(controller->PendingBleachRequest(), CScanController::kNoBleachRequest);
    ASSERT_TRUE(controller->Bleach(0, 1));
    EXPECT_EQ(controller->PendingBleachRequest(), 0) << "track index 0, told from no request";

    controller->OnScanStart();
    // Both lists are cleared after the start, so index 0 below is the change to the second imaging
    // track and index 1 is the bleach.
    processor().multiplex.clear();
    processor().starts.clear();
    // Two frames, one per imaging track, complete the first stack; the bleach track is not part of
    // the frame sequence.
    feedPlane(1);
    controller->OnPlaneDone();
    feedPlane(1);
    controller->OnPlaneDone();
    controller->OnStackDone(); // the stack boundary serves the request
    ASSERT_GE(processor().multiplex.size(), 2u);
    // The bleach track goes into slot 4, outside the slots 0 to 3 that the imaging table uses.
    EXPECT_EQ(processor().multiplex[1], (FakeProcessor::Multiplex{1, {4, -1, -1, -1}}))
        << "the bleach track's slot";
    EXPECT_EQ(processor().starts[1], start_flags::kBleach);
    // Serving the request clears it; otherwise the next stack boundary would bleach again.
    EXPECT_EQ(controller->PendingBleachRequest(), CScanController::kNoBleachRequest);
}

// Outside a time series there is no stack boundary or trigger command to carry out a bleach, so
// the call is refused while the scan runs.
TEST_F(ScanControllerTest, BleachDuringAnOrdinaryScanIsRefusedAndChangesNothing) {
    addTrack(1, {"Ch1"});
    bindBuffers(1);
    ASSERT_TRUE(controller->StartScan(3, false, false));
    // A copy, not a reference, so that a start added by the bleach would show up in the
    // comparison.
    const auto starts = processor().starts;
    EXPECT_FALSE(controller->Bleach(0, 0));
    EXPECT_EQ(controller->PendingBleachRequest(), CScanController::kNoBleachRequest);
    EXPECT_EQ(processor().starts, starts);
}

TEST_F(ScanControllerTest, AScannerWithoutAMaximumFrequencyIsAConfigurationError) {
    addTrack(1, {"Ch1"});
    // Zero stands for a scanner without a configured value. The calculations would otherwise
    // divide by it or derive a speed from it, so they fall back to the default pixel time and to
    // speed 0, and report the problem.
    devices().scanner.maxFrequency = 0.0;
    EXPECT_DOUBLE_EQ(controller->Frame().CalculateSampleObservationTime(3, 0),
                     ScanFrameGeometry::kDefaultPixelTime);
    EXPECT_EQ(controller->Frame().ScanSpeed(1e-5, 0), 0);
    EXPECT_FALSE(devices().reports.empty());
}

TEST_F(ScanControllerTest, GeometryWritesTheDacsOnlyWhileNoCorrelationHoldsTheScanners) {
    addTrack(1, {"Ch1"});
    controller->Recording().values.ZoomX = 2.0;
    controller->Recording().values.Sample0X = 0.0;
    controller->BeginFcsAcquisition();
    // Holding the geometry back counts as success. The call returns true, writes nothing, and the
    // state shows only in IsGeometryHeldBack.
    ASSERT_TRUE(controller->Scanners().ApplyScanGeometry());
    EXPECT_TRUE(devices().dacs["DAC350"]->writes.empty());
    EXPECT_TRUE(controller->Scanners().IsGeometryHeldBack());
    controller->EndFcsAcquisition();
    ASSERT_TRUE(controller->Scanners().ApplyScanGeometry());
    // Zoom 2 halves the full range of 4095, which integer division makes 2047. The list has
    // exactly one entry, so the call during the correlation left no write behind.
    EXPECT_EQ(devices().dacs["DAC350"]->writes, (std::vector<std::int32_t>{4095 / 2}));
    EXPECT_EQ(devices().dacs["DAC351"]->writes, (std::vector<std::int32_t>{2047}));
}

// The fakes' optics: scanners of 20 degrees behind a 10x objective.
TEST_F(ScanControllerTest, ARecordingRecordRecomputesItsSpacingsAndSetsTheZoomDacs) {
    wire::ScanRecordingRecord sent;
    sent.SamplesPerLine = 512;
    sent.LinesPerPlane = 512;
    sent.PlanesPerVolume = sent.StacksPerRecord = 1;
    sent.ScanMode = 3;
    sent.ZoomX = sent.ZoomY = 2.0;
    // A spacing that does not fit the zoom is sent on purpose: the controller has to replace it
    // with its own value and must not store the 99.
    sent.SampleSpacing = 99.0;
    controller->Recording().RecordingSet(wire::writeRecordVariant(sent));
    EXPECT_EQ(devices().dacs["DAC350"]->writes, (std::vector<std::int32_t>{4095 / 2}));
    EXPECT_EQ(devices().dacs["DAC360"]->writes, (std::vector<std::int32_t>{4095 / 2}));
    // 512 samples and 2 x 44 dead ones span 2828 units; a unit is tan(10 deg) x 48000 / 10 /
    // 2047.5 um, halved by the zoom.
    const double unit = std::tan(10.0 * std::numbers::pi / 180.0) * 48000.0 / 10.0 / 2047.5;
    // The scanned width is cut to whole units: 512 x 2828 / 600 = 2413.2 becomes 2413, where 600
    // is 512 plus the 88 dead samples. Divided by the zoom and by 512 samples, this gives about
    // 0.974 um.
    const double spacing = unit * std::trunc(512.0 * 2828.0 / 600.0) / 2.0 / 512.0;
    wire::ScanRecordingRecord back;
    ASSERT_TRUE(wire::readRecordVariant(controller->Recording().RecordingGet(), back));
    EXPECT_NEAR(back.SampleSpacing, spacing, 1e-9);
    EXPECT_NEAR(back.LineSpacing, spacing, 1e-9) << "a square field of square pixels";
    // Sending the record twice must give the same spacing. A result computed from the previous one
    // instead of from the record would shift here.
    controller->Recording().RecordingSet(wire::writeRecordVariant(sent));
    ASSERT_TRUE(wire::readRecordVariant(controller->Recording().RecordingGet(), back));
    EXPECT_NEAR(back.SampleSpacing, spacing, 1e-9) << "the same record again";
}

// The timing is kept until something it depends on changes. The counter of computations shows both
// sides: reading it many times costs nothing, and a change is noticed without any call that
// announces it.
TEST_F(ScanControllerTest, TheTimingIsComputedOncePerChangeOfTheRecordingOrTheObjective) {
    addTrack(1, {"Ch1"});
    ScanFrameGeometry& frame = controller->Frame();
    // The first read brings the timing up to date with the new track, so the counter is taken only
    // after it.
    const double width = frame.GetScanfieldWidthZoom1();
    const std::uint64_t computed = controller->Scanners().TimingComputations();
    (void)frame.GetScanfieldHeightZoom1();
    (void)frame.GetMaxScanfieldWidth();
    (void)frame.TotalTimePerFrame();
    (void)frame.GetSamplesPerLineIncludingDeads();
    EXPECT_TRUE(controller->Scanners().ApplyScanGeometry());
    EXPECT_EQ(controller->Scanners().TimingComputations(), computed) << "nothing changed";

    // Twice the magnification of the 10x objective halves the scan field. The new objective is
    // noticed at the next read, which computes the timing once more.
    devices().revolver.magnification = 20.0;
    EXPECT_NEAR(frame.GetScanfieldWidthZoom1(), width / 2.0, 1e-9) << "another objective";
    EXPECT_EQ(controller->Scanners().TimingComputations(), computed + 1);
    // The field is written directly and not through a Set member, so the next read has to compare
    // the recording's values to find the change.
    controller->Recording().values.SamplesPerLine = 2 * kSamples;
    EXPECT_EQ(frame.GetSamplesPerLineIncludingDeads(),
              2 * kSamples + 2 * scan::ComputeDeadSamples(2 * kSamples).dead);
    EXPECT_EQ(controller->Scanners().TimingComputations(), computed + 2);
}

// The rectangle and the mask size arrive separately from a client, so the mask has to be large
// enough for the rectangle before a row of it is read.
TEST_F(ScanControllerTest, RegionMasksFromAnotherProcessAreCheckedBeforeUse) {
    platform::ComPtr<platform::IDispatch> face(controller.get());
    auto setRoi = [&](std::int32_t left, std::int32_t width, std::int32_t height,
                      std::size_t bytes) {
        platform::Variant mask(
            platform::SafeArray::fromBytes(std::vector<std::uint8_t>(bytes, 0xFF)));
        auto result = platform::callByName(face, "SetRoi", left, std::int32_t{0}, width, height,
                                           mask, std::int16_t{0});
        EXPECT_TRUE(result.ok());
        return result ? result->toI4().valueOr(-1) : -1;
    };
    // 33 pixels need two 32-bit words, 8 bytes per row, so two rows need exactly 16 bytes.
    EXPECT_EQ(setRoi(0, 33, 2, 16), 1) << "two words per row";
    EXPECT_EQ(setRoi(0, 33, 2, 15), 0) << "one byte short";
    // A width at the integer limit needs far more than 16 bytes, and the size calculation must not
    // wrap round to a small number.
    EXPECT_EQ(setRoi(0, std::numeric_limits<std::int32_t>::max(), 1, 16), 0);
    // Here the width is small, but left + width would exceed the 32-bit range, so the right edge
    // has to be checked as well.
    EXPECT_EQ(setRoi(std::numeric_limits<std::int32_t>::max(), 8, 1, 16), 0);
    EXPECT_EQ(setRoi(0, -8, 2, 16), 0);
    EXPECT_EQ(setRoi(0, 0, 0, 0), 1) << "an empty rectangle clears the mask";
}

// Each Set member takes its record only as a byte array passed by value: the same bytes by
// reference change nothing, by value they are read.
TEST_F(ScanControllerTest, EverySetMemberRefusesARecordPassedByReference) {
    platform::ComPtr<platform::IDispatch> face(controller.get());
    CScanRecording& rec = controller->Recording();
    CScanTrack& track = addTrack(1, {"Ch1"});
    // The Set members below address position 0, so there must be one element of each kind;
    // addTrack has already made the track with its detection and data channels.
    track.IlluminationChannelAdd();
    track.BeamSplitterAdd();
    rec.TimerAdd();
    rec.MarkerAdd();
    using platform::Variant;
    const Variant zero(std::int32_t{0});
    struct Case {
        const char* set;
        const char* get;
        std::vector<Variant> position;
        std::size_t changedByte; // a byte of a field that the Get member returns
    };
    // The positions come before the record in the call: none for the recording, the track for a
    // track, and track and element for its channels. The byte index is set per record, because not
    // every byte of a record comes back from Get.
    const Case cases[] = {
        {"RecordingSet", "RecordingGet", {}, 1},
        {"TrackSet", "TrackGet", {zero}, 0},
        {"IlluminationChannelSet", "IlluminationChannelGet", {zero, zero}, 57},
        {"DetectionChannelSet", "DetectionChannelGet", {zero, zero}, 0},
        {"BeamSplitterSet", "BeamSplitterGet", {zero, zero}, 0},
        {"DataChannelSet", "DataChannelGet", {zero, zero}, 0},
        {"TimerSet", "TimerGet", {zero}, 0},
        {"MarkerSet", "MarkerGet", {zero}, 0},
    };
    // Calls by name, as a client does. The looked-up number is used without a check, so the names
    // in the table have to exist on the controller.
    auto invoke = [&](const char* member, std::vector<Variant> arguments) {
        return platform::invokeDispatch(face.get(), *platform::dispIdOfName(face.get(), member),
                                        platform::InvokeKind::Method, std::move(arguments));
    };
    auto get = [&](const Case& c) {
        auto result = invoke(c.get, c.position);
        EXPECT_TRUE(result.ok()) << c.get;
        const platform::SafeArray* array = result ? result->array() : nullptr;
        // An answer that is no array becomes an empty vector, which the size check at the start of
        // the loop then turns into a failure.
        return array ? std::vector<std::uint8_t>(array->data<std::uint8_t>().begin(),
                                                 array->data<std::uint8_t>().end())
                     : std::vector<std::uint8_t>();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        const std::vector<std::uint8_t> before = get(c);
        ASSERT_GT(before.size(), c.changedByte);
        std::vector<std::uint8_t> changed = before;
        // Flipping a single bit makes sure that the sent record differs from the stored one,
        // whatever value the byte has.
        changed[c.changedByte] ^= 0x01;
        // By reference has to come first: it must leave the record equal to `before`, and the call
        // by value changes that record.
        for (const bool byReference : {true, false}) {
            Variant record(platform::SafeArray::fromBytes(changed));
            std::vector<Variant> arguments = c.position;
            arguments.push_back(byReference ? Variant::byRef(record) : record);
            ASSERT_TRUE(invoke(c.set, std::move(arguments)).ok());
            const std::vector<std::uint8_t> after = get(c);
            ASSERT_EQ(after.size(), before.size());
            if (byReference)
                EXPECT_EQ(after, before) << "by reference";
            else
                EXPECT_EQ(after[c.changedByte], changed[c.changedByte]) << "by value";
        }
    }
}

// ---- automatic brightness and contrast -------------------------------------------------------

TEST_F(ScanControllerTest, AutoBcOnADarkChannelStopsAfter12PassesAndFiresItsEnd) {
    // The detector records the voltages it is given. The detection channel names it below, which
    // lets the adjustment find the gain it has to change.
    scan_test::FakeDetector detector;
    setup.detector = &detector;
    addTrack(1, {"Ch1"}).detectionChannels[0]->values.IdAvailablePointDetector = "Pmt1";
    bindBuffers(1);
    ASSERT_TRUE(controller->AutoAdjustment().StartAutoBC(1));
    EXPECT_EQ(controller->GrabStore().GetStoreMode(), GrabStoreMode::LineStep);
    // Nothing is grabbed: every pass raises the gain and none converges.
    std::int32_t runs = 1;
    // A true from OnGrabEnd means that another pass follows. The bound of 20 ends the test if the
    // adjustment never gives up.
    while (controller->OnGrabEnd(true))
        ASSERT_LT(++runs, 20);
    // The count starts at 1 for the grab that StartAutoBC began and grows with each true, so it
    // ends one above the maximum number of passes.
    EXPECT_EQ(runs, scan::kAutoBcMaxPasses + 1);
    ASSERT_FALSE(detector.voltages.empty());
    EXPECT_GT(detector.voltages.back(), 100.0) << "the gain rose from its start";
    // Event 10 announces the end of the adjustment, with 1 when it ran to its end and 0 when it
    // was stopped. The store mode has to return to Normal, or the next scan would still be stored
    // line by line.
    EXPECT_EQ(devices().EventCount(10, 1), 1);
    EXPECT_EQ(controller->GrabStore().GetStoreMode(), GrabStoreMode::Normal);
}

TEST_F(ScanControllerTest, AStopEndsAutoBcWithZeroAndAMissingTrackIsRefused) {
    addTrack(1, {"Ch1"});
    bindBuffers(1);
    // Asked before any adjustment runs, so the refusal is due to the track that does not exist and
    // not to one in progress.
    EXPECT_FALSE(controller->AutoAdjustment().StartAutoBC(2));
    ASSERT_TRUE(controller->AutoAdjustment().StartAutoBC(1));
    // With a stop requested, OnGrabEnd returns false at once, although the adjustment has passes
    // left.
    processor().stopRequested = true;
    EXPECT_FALSE(controller->OnGrabEnd(true));
    EXPECT_EQ(devices().EventCount(10, 0), 1);
}

// ---- time series -----------------------------------------------------------------------------

using scan_test::kIntervalChanged;
using scan_test::kStateChanged;
using scan_test::kUserTrigger;

TEST_F(ScanControllerTest, ATimedStartEarlierInTheDayThanTheScanWaitsUntilTomorrow) {
    addTrack(1, {"Ch1"}).values.TimeBetweenStacks = 0.0;
    wire::ScanRecordingRecord& r = controller->Recording().values;
    r.TimeSeries = 1;
    r.StacksPerRecord = 2;
    // Start event 4 waits for a time of day, given as a fraction of a day. Output 3 will show up
    // in the start command as the mask 0b100.
    r.StartScanEvent = 4;
    r.StartScanTime = 0.25; // 06:00; the scan starts at noon
    r.StartScanTriggerOut = 3;
    bindBuffers(1, kLines, 2);
    ASSERT_TRUE(controller->StartScan(3, false, false));
    controller->OnScanStart();
    EXPECT_EQ(processor().starts.back(), 0x0D00) << "series, plane series, waiting for the start";
    EXPECT_EQ(controller->TimeSeries().GetScanState(), eWaitingForStartTime);

    ASSERT_TRUE(controller->TimeSeries().ScanThreadPass());
    // The fraction 0.99 is later than 0.25, so a plain comparison of the time of day would start
    // now. As 06:00 was already past when the scan began, the start belongs to the next day.
    devices().now = 46000.99; // 23:45 the same day
    ASSERT_TRUE(controller->TimeSeries().ScanThreadPass());
    EXPECT_TRUE(processor().triggerCommands.empty());
    // The next day at 06:00: 46001 + 0.25.
    devices().now = 46001.25;
    ASSERT_TRUE(controller->TimeSeries().ScanThreadPass());
    EXPECT_EQ(processor().triggerCommands,
              (std::vector<FakeProcessor::TriggerCommand>{{ScanTimeSeries::kTriggerStart, 0b100}}));
    // Sending the start command is not yet running. The state moves on only when the processor
    // confirms with event 13, and the clients are told of the scanning state then.
    EXPECT_EQ(controller->TimeSeries().TimeSeriesState(), ScanTimeSeries::kSeriesStartSent);

    controller->TimeSeries().OnDspEvent(13, 0, 0, 0.0f); // the processor started
    EXPECT_EQ(controller->TimeSeries().TimeSeriesState(), ScanTimeSeries::kSeriesRunning);
    EXPECT_EQ(controller->TimeSeries().GetScanState(), eScanning);
    EXPECT_EQ(devices().events.back(), (std::pair{kStateChanged, std::int32_t{eScanning}}));

    processor().stopRequested = true;
    EXPECT_FALSE(controller->TimeSeries().ScanThreadPass())
        << "a stopped processor ends the thread";
    // The scan thread only ends itself on a stop; the grab thread's end of the grab is what brings
    // the series to its final state.
    EXPECT_FALSE(controller->OnGrabEnd(true));
    EXPECT_EQ(controller->TimeSeries().TimeSeriesState(), ScanTimeSeries::kSeriesEnded);
}

TEST_F(ScanControllerTest, IntervalModeStartsALateStackAtOnceAndKeepsItsScheduleWithoutDrift) {
    CScanTrack& track = addTrack(1, {"Ch1"});
    bindBuffers(1);
    ASSERT_TRUE(controller->StartScan(3, false, false));
    // The interval is set after the start and RestartInterval makes the current tick the
    // reference, so the times below count from t0.
    track.values.TimeBetweenStacks = 2.0;
    controller->TimeSeries().RestartInterval();
    const std::int64_t t0 = devices().tickMs;

    // The planned start was t0 + 2 s, and the stack is 3 s late, more than a whole interval. The
    // schedule therefore begins again at the present time instead of making up the starts that
    // were passed.
    devices().tickMs += 5000; // the stack took 2.5 intervals
    EXPECT_TRUE(controller->TimeSeries().WaitForNextInterval());
    EXPECT_EQ(devices().sleeps, 0) << "the next stack starts at once";

    EXPECT_TRUE(
        controller->TimeSeries().WaitForNextInterval()); // the reference restarted at t0 + 5 s
    EXPECT_EQ(devices().tickMs, t0 + 7000);
    // Now t0 + 9.5 s with a planned start at t0 + 9 s: late by less than an interval. The stack
    // starts at once, but the reference stays at 9 s, so the next start falls on 11 s.
    devices().tickMs += 2500; // a stack that overran by a quarter interval
    const std::int32_t sleeps = devices().sleeps;
    EXPECT_TRUE(controller->TimeSeries().WaitForNextInterval());
    EXPECT_EQ(devices().sleeps, sleeps) << "already due";
    EXPECT_TRUE(controller->TimeSeries().WaitForNextInterval());
    EXPECT_EQ(devices().tickMs, t0 + 11000)
        << "counted from the planned start, not from t0 + 9.5 s";

    // A delay counts from the end of the stack. At t0 + 16 s the wait is restarted and runs its
    // full 2 s, which gives t0 + 18 s.
    controller->TimeSeries().UseIntervalInstedOfDelay(false); // delay mode: no catching up
    devices().tickMs += 5000;
    controller->TimeSeries().RestartInterval();
    EXPECT_TRUE(controller->TimeSeries().WaitForNextInterval());
    EXPECT_EQ(devices().tickMs, t0 + 18000);
}

TEST_F(ScanControllerTest, APauseShowsAndHoldsTheStartTriggerUntilTheIntervalIsBack) {
    addTrack(1, {"Ch1"});
    wire::ScanRecordingRecord& r = controller->Recording().values;
    r.TimeSeries = 1;
    r.StacksPerRecord = 2;
    r.StartScanTriggerOut = 2;
    bindBuffers(1, kLines, 2);
    ASSERT_TRUE(controller->StartScan(3, false, false));
    // The pause is set before OnScanStart, so the series comes up paused and its start trigger has
    // to be kept for later.
    controller->TimeSeries().SetTimeBetweenStacks(-1.0f);
    controller->OnScanStart();
    EXPECT_EQ(controller->TimeSeries().GetScanState(), ePause);
    EXPECT_TRUE(processor().triggerCommands.empty()) << "held back while paused";

    controller->TimeSeries().SetTimeBetweenStacks(5.0f);
    // The processor is told about both intervals, the pause included. Output 2 is then pulsed
    // once, as mask 0b10, when the positive interval ends the pause.
    EXPECT_EQ(processor().intervals, (std::vector<float>{-1.0f, 5.0f}));
    EXPECT_EQ(processor().triggerCommands,
              (std::vector<FakeProcessor::TriggerCommand>{{ScanTimeSeries::kTriggerPulse, 0b10}}));
    EXPECT_EQ(controller->TimeSeries().GetScanState(), eScanning);
}

TEST_F(ScanControllerTest, AZeroIntervalKeepsEveryLineAndAPauseLeavesTheFlagAlone) {
    struct Case {
        float before;
        float seconds;
        bool everyLine;
    };
    // Zero sets the flag, also as 1e-21, which is treated as zero, while 1e-6 clears it. A pause
    // of -1 keeps whatever was there: true after 0, false after 2. A negative value of -0.5 is not
    // a pause and counts as zero.
    const Case cases[] = {{2.0f, 0.0f, true},  {2.0f, 1e-21f, true}, {0.0f, 1e-6f, false},
                          {0.0f, -1.0f, true}, {2.0f, -1.0f, false}, {2.0f, -0.5f, true}};
    for (const Case& c : cases) {
        controller->TimeSeries().SetTimeBetweenStacks(c.before);
        controller->TimeSeries().SetTimeBetweenStacks(c.seconds);
        EXPECT_EQ(controller->GrabStore().IsStoreEveryLine(), c.everyLine)
            << c.before << " then " << c.seconds;
    }
}

TEST_F(ScanControllerTest, EventsLoggedBeforeTheHardwareStartsAreGoneAtScanStart) {
    addTrack(1, {"Ch1"});
    wire::ScanRecordingRecord& r = controller->Recording().values;
    r.TimeSeries = 1;
    r.StacksPerRecord = 2;
    bindBuffers(1, kLines, 2);
    ASSERT_TRUE(controller->StartScan(3, false, false));
    // The event is logged between StartScan and OnScanStart, when its time does not yet refer to
    // the running scan; OnScanStart must empty the list.
    ASSERT_GE(controller->GrabStore().AddScanEvent(0.5, 1, 0, 3.0), 0);
    ASSERT_EQ(controller->GrabStore().GetNumberEvents(), 1);
    controller->OnScanStart();
    EXPECT_EQ(controller->GrabStore().GetNumberEvents(), 0);
}

TEST_F(ScanControllerTest, StackLoopTriggersStartOnlyOnTheirInputAndTheLastTimerWins) {
    CScanTrack& first = addTrack(1, {"Ch1"});
    // The second track's multiplex type 1 makes the controller run the stack loop, so it has to
    // wait for the start trigger itself inside OnScanStart.
    addTrack(2, {"Ch2"}, {}, 1).values.TimeBetweenStacks = 0.0;
    first.values.TimeBetweenStacks = 0.0;
    wire::ScanRecordingRecord& r = controller->Recording().values;
    r.TimeSeries = 1;
    r.StacksPerRecord = 2;
    r.StartScanEvent = 3;
    r.StartScanTriggerIn = 1;
    r.StartScanTriggerOut = 1;
    CScanRecording& rec = controller->Recording();
    // Both timers listen to input 2. The later one, with 7 s, has to win, and the event has to
    // name its position.
    for (double interval : {3.0, 7.0}) {
        CScanTimer& timer = *rec.timers[static_cast<std::size_t>(rec.TimerAdd())];
        timer.values.TriggerIn = 2;
        timer.values.TimeInterval = interval;
    }
    bindBuffers(2, kLines, 2);
    ASSERT_TRUE(controller->StartScan(3, false, false));
    int sleeps = 0;
    // OnScanStart does not return while it waits for the trigger, so the hook on its sleep is the
    // place where the test can run the scan thread and deliver input events.
    devices().sleepHook = [&] {
        (void)controller->TimeSeries().ScanThreadPass();
        if (++sleeps == 3) {
            // Event codes count inputs from 0, so code 1 is input 2. It sets the interval from the
            // timer but must not be taken for the start, which is bound to input 1.
            controller->TimeSeries().OnDspEvent(1, 0, 0, 0.0f); // input 2: a timer, not the start
            EXPECT_EQ(controller->TimeSeries().TimeSeriesState(), ScanTimeSeries::kSeriesWaitStart);
            EXPECT_EQ(first.values.TimeBetweenStacks, 7.0);
        } else if (sleeps == 6) {
            controller->TimeSeries().OnDspEvent(0, 0, 0, 0.0f); // input 1 starts the series
        }
        ASSERT_LT(sleeps, 100);
    };
    controller->OnScanStart();
    // The wait ends with the sleep in which input 1 arrived; a seventh sleep would mean that the
    // trigger was noticed late.
    EXPECT_EQ(sleeps, 6);
    EXPECT_EQ(controller->TimeSeries().TimeSeriesState(), ScanTimeSeries::kSeriesRunning);
    const auto intervalEvents = devices().EventCount(kIntervalChanged, 2);
    EXPECT_EQ(intervalEvents, 1) << "the second timer, by its 1-based position";
    EXPECT_EQ(processor().triggerCommands,
              (std::vector<FakeProcessor::TriggerCommand>{{ScanTimeSeries::kTriggerPulse, 0b1}}))
        << "the start trigger-out once the series started";
}

TEST_F(ScanControllerTest, UserTriggerEventsAreSwitchedPerInputAndReachTheTriggerTable) {
    controller->TimeSeries().EnableTriggerInEvent(4, true);
    EXPECT_TRUE(processor().channelSetups.empty()) << "only inputs 0-3";
    controller->TimeSeries().EnableTriggerInEvent(1, true);
    ASSERT_EQ(processor().channelSetups.size(), 1u);
    // The entry holds the zero-based input, the user trigger bit 0x01 and 1 for on.
    EXPECT_EQ(processor().channelSetups[0], (std::array<double, 6>{1, 0x01, 1, 0, 0, 0}));
    controller->TimeSeries().OnDspEvent(1, 0, 0, 0.0f);
    controller->TimeSeries().OnDspEvent(2, 0, 0, 0.0f);
    // Clients see inputs counted from 1, so input 1 arrives as 2. Input 2 was never enabled, and
    // its event stays inside the controller.
    EXPECT_EQ(devices().EventCount(kUserTrigger, 2), 1);
    EXPECT_EQ(devices().EventCount(kUserTrigger, 3), 0);
    controller->TimeSeries().EnableTriggerInEvent(1, false);
    // Switching off sends the same entry and bit with 0 in the third place, so the processor
    // learns which bit to clear.
    EXPECT_EQ(processor().channelSetups.back(), (std::array<double, 6>{1, 0x01, 0, 0, 0, 0}));
}

TEST_F(ScanControllerTest, AWaitingIntervalIsReportedWithItsRemainingSeconds) {
    CScanTrack& track = addTrack(1, {"Ch1"});
    controller->Recording().values.TimeSeries = 1;
    controller->Recording().values.StacksPerRecord = 2;
    bindBuffers(1, kLines, 2);
    ASSERT_TRUE(controller->StartScan(3, false, false));
    controller->OnScanStart();
    track.values.TimeBetweenStacks = 5.0;
    processor().waitingInterval = true;
    processor().intervalRemaining = 3.0;
    // Events from the start are dropped, so the size counts only the reports made here.
    devices().events.clear();
    controller->TimeSeries().ReportScanState();
    ASSERT_EQ(devices().events.size(), 1u);
    EXPECT_EQ(devices().events[0], (std::pair{kStateChanged, std::int32_t{eWaitInterval}}));
    EXPECT_EQ(devices().eventData.back(), 3.0);
    processor().intervalRemaining = 2.9;
    controller->TimeSeries().ReportScanState();
    EXPECT_EQ(devices().events.size(), 1u) << "0.1 s is no change";
    // The change is measured against the last value reported, 3.0. A step of 0.1 s is held back to
    // spare the clients, and 0.5 s is sent.
    processor().intervalRemaining = 2.5;
    controller->TimeSeries().ReportScanState();
    EXPECT_EQ(devices().events.size(), 2u);
    EXPECT_EQ(devices().eventData.back(), 2.5);
}

TEST_F(ScanControllerTest, ARefusedTriggerCommandHaltsTheScanAndEndsTheSeries) {
    processor().controlPairResult = false;
    // Outputs count from 0 here. When the processor refuses the command, the scan cannot keep its
    // triggers, so it is stopped and the series ended.
    controller->TimeSeries().SendTriggerOut(0);
    EXPECT_EQ(processor().log.back(), "stop");
    EXPECT_EQ(controller->TimeSeries().TimeSeriesState(), ScanTimeSeries::kSeriesEnded);
    processor().log.clear();
    controller->TimeSeries().SendTriggerOut(-1); // no such output: nothing is sent
    EXPECT_TRUE(processor().log.empty());
}

TEST_F(ScanControllerTest, FreeLinePositionsFromAnotherProcessAreCheckedBeforeUse) {
    platform::ComPtr<platform::IDispatch> face(controller.get());
    // The byte array and the count come separately from the client, so the count has to be checked
    // against the bytes before the positions are read.
    auto setPositions = [&](std::size_t bytes, std::int32_t count) {
        platform::Variant positions(
            platform::SafeArray::fromBytes(std::vector<std::uint8_t>(bytes, 0)));
        auto result = platform::callByName(face, "SetScannerPositions", positions, count);
        EXPECT_TRUE(result.ok());
        return result ? result->toI4().valueOr(-1) : -1;
    };
    EXPECT_EQ(setPositions(32, -2), 0) << "a negative count";
    // Two positions take 32 bytes, 16 each, so the largest count would overflow a 32-bit size and
    // might then seem to fit the array.
    EXPECT_EQ(setPositions(32, std::numeric_limits<std::int32_t>::max()), 0)
        << "an oversized count";
    EXPECT_EQ(setPositions(31, 2), 0) << "one byte short";
    EXPECT_EQ(setPositions(0, 0), 1) << "no positions";
    // Neither the refused calls nor the empty one may send a value list to the processor.
    EXPECT_TRUE(processor().valueLists.empty());
}

TEST_F(ScanControllerTest, PinholeAdjustmentWithNothingToAdjustIsOneBlank) {
    // Starts as false, so that the true below must come from the call. With no pinhole to check,
    // the result counts as adjusted, and the text is one blank and not empty.
    bool adjusted = false;
    EXPECT_EQ(controller->ArePinholesAdjusted(adjusted), " ");
    EXPECT_TRUE(adjusted);
    platform::ComPtr<platform::IDispatch> face(controller.get());
    // The fallback of -1 differs from the expected 0, so an answer of the wrong type fails the
    // check instead of passing as 0.
    EXPECT_EQ(platform::callByName(face, "RebootDsp")->toI4().valueOr(-1), 0);
    EXPECT_EQ(platform::callByName(face, "GetPmtGainProzent", std::int32_t{5})->toR8().valueOr(-1),
              0.0);
}

} // namespace
} // namespace mavik
