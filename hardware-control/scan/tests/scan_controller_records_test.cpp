// What the scan controller does with the records and requests of a client beyond storing them:
// the processor's trigger table follows every recording, track, timer and marker record, a
// running fast line series keeps its scan direction, bleaching pulses and commands the bleach
// track's trigger output, the processor's interval change reaches the clients with its code, and
// the pinhole report numbers the tracks as the user counts them.
#include "scan_controller_fixture.h"

#include <hardware-control/interface/scan_controller_interface.h>
#include <hardware-control/interface/scan_record_carriage.h>
#include <hardware-control/scan/scan_start_flags.h>

#include <gtest/gtest.h>

#include <functional>

namespace mavik {
namespace {

using scan_test::FakeProcessor;
using scan_test::kLines;
using scan_test::ScanControllerTest;

// Trigger table bits and the command words of the processor's trigger commands.
constexpr std::int32_t kStartOnInput = 0x02;
constexpr std::int32_t kSetInterval = 0x08;
constexpr std::int32_t kBleachOnInput = 0x10;
constexpr std::int32_t kPulseOutputs = 0x20;
// The second value of a trigger command is an output mask with output n at bit n - 1, so output 2
// is expected as 0b10 and output 3 as 1 << 2 = 4.
constexpr std::int32_t kPulseCommand = 32;
constexpr std::int32_t kBleachCommand = 48;
using scan_test::kIntervalChanged;

// Adds a bleach track, its mask and a running series to the fixture. The helpers act on the
// current controller, so a test that calls TearDown and SetUp has to call them again, tracks
// before startSeries.
class ScanControllerRecordsTest : public ScanControllerTest {
protected:
    // A bleach track after the imaging track, with its trigger lines.
    CScanTrack& addBleachTrack(std::int32_t order, std::int32_t triggerIn,
                               std::int32_t triggerOut) {
        CScanTrack& bleach = addTrack(order, {"Ch2"});
        bleach.values.IsBleachTrack = 1;
        bleach.values.UseBleachParameters = 1;
        bleach.values.TriggerIn = triggerIn;
        bleach.values.TriggerOut = triggerOut;
        return bleach;
    }
    void bindBleachMask() {
        // The mask holds one bit per pixel in rows padded to 32-bit words: 8 pixels need one word
        // of 4 bytes, and 4 rows make the 16 bytes passed here.
        ASSERT_TRUE(controller->GrabStore().SetBleachRoi(GrabRect{0, 0, 8, 4},
                                                         std::vector<std::uint8_t>(16, 0xFF)));
    }
    // A processor-driven time series of two stacks, started and running.
    void startSeries() {
        // The series values have to be in the recording before StartScan, and the buffer is bound
        // with two volumes to match the two stacks. OnScanStart is then called by hand, since no
        // grab thread runs in these tests.
        controller->Recording().values.TimeSeries = 1;
        controller->Recording().values.StacksPerRecord = 2;
        bindBuffers(1, kLines, 2);
        ASSERT_TRUE(controller->StartScan(3, false, false));
        controller->OnScanStart();
    }
    // Whether a trigger table entry went out with this bit set.
    bool setupSent(std::int32_t entry, std::int32_t bit) const {
        // An entry is recorded as doubles: the zero-based input, the bits, then 1 for on or 0 for
        // off. Entries that switch a bit off are therefore not counted, and the bits are cast back
        // to an integer before they are tested.
        for (const auto& s : devicesOwner->processor.channelSetups)
            if (s[0] == entry && (static_cast<std::int32_t>(s[1]) & bit) != 0 && s[2] == 1.0)
                return true;
        return false;
    }
};

// Sends one record per case through the automation interface while a series runs, then looks for
// the entry it should have caused. Entries count from 0 and the record fields from 1, so input 2
// is entry 1 and input 4 is entry 3.
TEST_F(ScanControllerRecordsTest, EveryRecordThatNamesTriggersRefreshesTheTriggerTable) {
    struct Case {
        const char* what;
        std::function<void()> send;
        std::int32_t entry;
        std::int32_t bit;
    };
    const Case cases[] = {
        {"a timer on input 2 sets the interval there",
         [this] {
             // TimerSet addresses a timer by its position, so the timer has to be added first to
             // give position 0 a record to fill.
             call<IScanController::TimerAdd>();
             call<IScanController::TimerSet>(
                 0, wire::writeRecordVariant(wire::ScanTimerRecord{2, 0, 3.0, -1.0, 0}));
         },
         1, kSetInterval},
        {"a marker on input 4 pulses output 1",
         [this] {
             call<IScanController::MarkerAdd>();
             call<IScanController::MarkerSet>(
                 0, wire::writeRecordVariant(wire::ScanMarkerRecord{4, 1}));
         },
         3, kPulseOutputs},
        {"a recording that starts on input 3",
         [this] {
             // Starting from a copy of the stored values means that only the start trigger
             // differs; the geometry the running scan was started with stays as it is.
             wire::ScanRecordingRecord r = controller->Recording().values;
             r.StartScanEvent = 3;
             r.StartScanTriggerIn = 3;
             call<IScanController::RecordingSet>(wire::writeRecordVariant(r));
         },
         2, kStartOnInput},
        {"a bleach track that bleaches on input 2",
         [this] {
             // Track indices count from 0, so index 1 is the bleach track added with order 2. The
             // copy keeps its bleach flags, and only the trigger input changes.
             wire::ScanTrackRecord t = controller->Recording().Track(1)->values;
             t.TriggerIn = 2;
             call<IScanController::TrackSet>(1, wire::writeRecordVariant(t));
         },
         1, kBleachOnInput},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new controller and new fakes for each case keep a trigger set by one case out of the
        // next. SetUp leaves m_owners alone, so bindBuffers goes on to new mapping names.
        TearDown();
        SetUp();
        addTrack(1, {"Ch1"});
        addBleachTrack(2, 0, 0);
        bindBleachMask();
        startSeries();
        // Entries sent while the tracks were added and the series started are dropped here, so
        // setupSent can find only what the record itself causes.
        devicesOwner->processor.channelSetups.clear();
        c.send();
        EXPECT_TRUE(setupSent(c.entry, c.bit));
    }
}

TEST_F(ScanControllerRecordsTest, ARecordingRecordKeepsTheDirectionOfARunningFastLineSeries) {
    struct Case {
        const char* what;
        GrabStoreMode mode;
        bool grabbing;
        bool directionSent;
        GrabStoreMode after;
    };
    // The direction is held back only when both the line series mode and a running grab are there.
    // With the mode alone, the record sends the direction and puts the store back to Normal.
    const Case cases[] = {
        {"a running line series", GrabStoreMode::LineSeries, true, false,
         GrabStoreMode::LineSeries},
        {"a line series flag left after the grab", GrabStoreMode::LineSeries, false, true,
         GrabStoreMode::Normal},
        {"an ordinary running scan", GrabStoreMode::Normal, true, true, GrabStoreMode::Normal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        controller->GrabStore().SetStoreMode(c.mode);
        processor().grabbing = c.grabbing;
        processor().log.clear();
        // The controller gets its own values back, so the record changes nothing and the outcome
        // depends on the store mode and the grabbing flag alone.
        controller->Recording().RecordingSet(
            wire::writeRecordVariant(controller->Recording().values));
        EXPECT_EQ(std::count(processor().log.begin(), processor().log.end(), "one direction"),
                  c.directionSent ? 1 : 0);
        EXPECT_EQ(controller->GrabStore().GetStoreMode(), c.after);
    }
}

// A client sends a recording the processor cannot scan (a count below 0): it is refused, and no
// scan starts on the values it was meant to replace until a recording that can be scanned comes.
TEST_F(ScanControllerRecordsTest, ARefusedRecordingStartsNoScanUntilAScannableOneArrives) {
    addTrack(1, {"Ch1"});
    bindBuffers(1);
    // Kept before the refusal, so that the very same values can be sent again at the end and shown
    // to be accepted.
    const wire::ScanRecordingRecord scannable = controller->Recording().values;
    wire::ScanRecordingRecord refused = scannable;
    // With the fixture's 8 samples per line this sends -8.
    refused.SamplesPerLine = -scannable.SamplesPerLine;
    setup.reports.clear();
    call<IScanController::RecordingSet>(wire::writeRecordVariant(refused));
    ASSERT_EQ(setup.reports.size(), 1u) << "refused";
    // StartScan answers 0 or 1 through the automation interface; -1 stands for an answer that is
    // no integer, so it cannot pass for a refusal.
    const auto start = [&] {
        return call<IScanController::StartScan>(3, std::int16_t{0}, std::int16_t{0})
            .toI4()
            .valueOr(-1);
    };
    // The track, the matching buffer and the idle processor would allow a start, so the refused
    // record is what blocks it. Automatic brightness is another way into a grab and has to be
    // blocked too.
    EXPECT_EQ(start(), 0);
    EXPECT_FALSE(controller->AutoAdjustment().StartAutoBC(1));
    EXPECT_FALSE(processor().grabbing);

    call<IScanController::RecordingSet>(wire::writeRecordVariant(scannable));
    EXPECT_EQ(start(), 1);
}

// In a processor-driven series, Bleach hands the work to the processor with a trigger command and
// leaves no request pending. During a pause it returns false and sends nothing.
TEST_F(ScanControllerRecordsTest, BleachDuringAProcessorDrivenSeriesSendsTheBleachCommand) {
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "running");
        TearDown();
        SetUp();
        addTrack(1, {"Ch1"});
        addBleachTrack(2, 0, 2);
        startSeries();
        // An interval of -1 is the pause value; it is set once the series runs, because the start
        // itself is not what is tested.
        if (paused)
            controller->TimeSeries().SetTimeBetweenStacks(-1.0f);
        processor().triggerCommands.clear();
        EXPECT_EQ(controller->Bleach(0, 0), !paused);
        std::vector<FakeProcessor::TriggerCommand> expected;
        if (!paused)
            expected.push_back({kBleachCommand, 0b10});
        EXPECT_EQ(processor().triggerCommands, expected);
        EXPECT_EQ(controller->PendingBleachRequest(), CScanController::kNoBleachRequest)
            << "the processor bleaches, not the grab thread";
    }
}

TEST_F(ScanControllerRecordsTest, ABleachScanPulsesTheBleachTracksTriggerOutputFirst) {
    struct Case {
        const char* what;
        std::int32_t triggerOut;
        std::function<bool(CScanController&)> bleach;
    };
    // Output 3 expects the mask 4 in the pulse command. Output 0 means that the track has no
    // output, so the bleach still starts but the expected list stays empty.
    const Case cases[] = {
        {"a bleach alone", 3, [](CScanController& c) { return c.Bleach(0, 0); }},
        {"a bleach between stacks", 3, [](CScanController& c) { return c.BleachNow(1); }},
        {"a bleach track without an output", 0, [](CScanController& c) { return c.Bleach(0, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        addTrack(1, {"Ch1"});
        addBleachTrack(2, 0, c.triggerOut);
        bindBleachMask();
        std::vector<FakeProcessor::TriggerCommand> expected;
        if (c.triggerOut > 0)
            expected.push_back({kPulseCommand, 1 << (c.triggerOut - 1)});
        ASSERT_TRUE(c.bleach(*controller));
        EXPECT_EQ(processor().triggerCommands, expected);
        EXPECT_EQ(processor().starts, (std::vector<std::int32_t>{0x0040})); // the bleach start flag
    }
}

TEST_F(ScanControllerRecordsTest, AnIntervalChangedByTheProcessorReachesClientsWithItsTimer) {
    addTrack(1, {"Ch1"});
    CScanRecording& rec = controller->Recording();
    // The inputs are added in the order 3, 2 so that a timer's position differs from its input:
    // input 2 is the second timer, and the event has to carry that position.
    for (std::int32_t input : {3, 2}) {
        CScanTimer& timer = *rec.timers[static_cast<std::size_t>(rec.TimerAdd())];
        timer.values.TriggerIn = input;
    }
    // Input 2 (integer 1) belongs to the second timer.
    controller->TimeSeries().OnDspEvent(10, 0, 1, 4.0f);
    EXPECT_EQ(devices().EventCount(kIntervalChanged, 2), 1);
    // Integer 7 would be input 8, which no timer uses. The clients still get the event, with 0 in
    // place of a timer position.
    controller->TimeSeries().OnDspEvent(10, 0, 7, 4.0f);
    EXPECT_EQ(devices().EventCount(kIntervalChanged, 0), 1) << "no timer for that input";
    // The interval that came with the event is also written into the first track, so a client that
    // reads the track sees the new value.
    EXPECT_EQ(rec.Track(0)->values.TimeBetweenStacks, 4.0);
}

// Pinholes that are not adjusted for the beam path of the track.
class DevicesWithPinholes : public scan_test::FakeControllerDevices {
public:
    // Answers false whatever names it is asked about, so a pinhole that is checked ends up in the
    // report.
    struct Pinhole : test_support::PinholeStub {
        bool IsPinholeAdjusted(const std::string&, const std::string&, const std::string&,
                               const std::string&, const std::string&, const std::string&,
                               const std::string&, const std::string&) override {
            return false;
        }
    };
    bool HasFamily(BootSlot family) override {
        return family == BootSlot::Pinholes || FakeControllerDevices::HasFamily(family);
    }
    DeviceHandle<IHardwareRole> FindObject(BootSlot family, std::string_view name) override {
        // One stub answers for any pinhole name. It is a member of the devices, so a handle to it
        // is good only as long as the devices object lives.
        if (family == BootSlot::Pinholes)
            return test_support::Borrow(pinhole);
        return FakeControllerDevices::FindObject(family, name);
    }
    Pinhole pinhole;
};

TEST_F(ScanControllerRecordsTest, ThePinholeReportCountsTracksFromOne) {
    // Set before useDevices, because that call builds the controller again from this setup and the
    // new devices.
    setup.dummy = false;
    useDevices(std::make_unique<DevicesWithPinholes>());
    for (std::int32_t order : {1, 2}) {
        CScanTrack& track = addTrack(order, {"Ch" + std::to_string(order)});
        track.detectionChannels[0]->values.IdAvailablePinhole = "PH" + std::to_string(order);
    }
    // Starts as true, so that the false found below must have been written by the call.
    bool adjusted = true;
    EXPECT_EQ(controller->ArePinholesAdjusted(adjusted),
              "Pinholes:\nTrack1:  PH1\nTrack2:  PH2\nare not adjusted!");
    EXPECT_FALSE(adjusted);
}

} // namespace
} // namespace mavik
