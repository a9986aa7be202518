// The full record check and the scan check of the current recording against a fake hardware:
// what they remove, add and replace, the lines they report and the boxes of their refusals.
#include <automation/object-model/data-server-objects/record_check.h>
#include <automation/object-model/data-server-objects/tests/growing_recording.h>
#include <automation/object-model/data-server-objects/tests/scan_setup_root.h>
#include <automation/object-model/hardware-objects/tests/fake_hardware.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kyr7vba {
namespace {

using platform::Variant;
using test_support::FakeHardware;
using test_support::FakeServerObject;
using test_support::GrowingCollection;
using test_support::GrowingRecording;
namespace ids = test_support::fake_ids;
namespace grown = test_support::growing_ids;

// IHardware pLasers 12 (ILaser count 7, exists 8, item 9, name 13; lState 2, dTotalPowerPerc 3,
// bIsPowerChangeable 22, dMaximumPower 26, dTotalPowermWatt 30).
using test_support::hardware_families::kLasers;
// These ids belong to the laser of the hardware, those further down to the laser of the recording.
// The numbers overlap: 2 is the state here but the power there, and 3 the power in percent here
// but the acquire flag there. A constant used on the wrong fake still compiles and silently sets
// another value.
constexpr platform::DispId kLaserState = 2;
constexpr platform::DispId kPowerPercent = 3;
constexpr platform::DispId kPowerChangeable = 22;
constexpr platform::DispId kMaximumPower = 26;
// IHardware pObjectiveRevolvers 2 (IObjRev count 2, exists 23, item 3, name 7;
// strGetCurrentObjectiveID 16, bExistsObjective 17).
using test_support::hardware_families::kRevolvers;
constexpr platform::DispId kRevolverCurrentObjective = 16;
constexpr platform::DispId kExistsObjective = 17;
// IOleLaser IdAvailableLaser 1, Power 2, Acquire 3; IOleRecording AvailableObjective 15,
// StartScanTriggerIn 28 to StopScanTriggerOut 31; IOleTrack IlluminationChannels 23,
// IOleIlluminationChannel Wavelength 2, Acquire 4.
constexpr platform::DispId kLaserName = 1;
constexpr platform::DispId kLaserPower = 2;
constexpr platform::DispId kLaserAcquire = 3;
constexpr platform::DispId kObjective = 15;
using test_support::channel_ids::kLightAcquire;
using test_support::channel_ids::kWavelength;

// Keeps the text of each timed window in order, so a test can compare the whole report. The other
// two arguments are dropped, so no test here can check them.
class TimedUi : public test_support::SilentUi {
public:
    void ShowTimedWindow(const std::string& text, std::int32_t, std::string_view) override {
        timed.push_back(text);
    }
    std::vector<std::string> timed;
};

// Replaces the root's user interface with one the test can read afterwards: refusals end up in
// ui.boxes, reports in ui.timed.
class CheckRoot : public test_support::TestRoot {
public:
    IServerUi& GetUi() override { return ui; }
    TimedUi ui;
};

// A recording and a hardware with the lasers named; the recording without markers, timers or
// lasers unless a test adds them.
struct Rig {
    // The members are complete when this body runs, so it only has to connect them. The root gets
    // the address of the driver inside this rig, so the rig has to outlive any check run on its
    // root. A plain Rig has one hardware laser, Argon, which the full check then adds to a
    // recording that lacks it.
    explicit Rig(std::initializer_list<const char*> hardwareLasers = {"Argon"}) {
        lasers = &hardware.AddCollection(kLasers, hardwareLasers);
        root->hardware = &hardware.Driver();
        root->recording = recording.Dispatch();
    }
    // Finds a collection through the value the recording holds for it, so a test that replaces
    // that value gets the new collection. The cast is unchecked: the member must hold a
    // GrowingCollection, or the result is unusable. The returned reference lives on the
    // recording's own hold, as the local pointer ends with the call.
    GrowingCollection& Child(platform::DispId member) {
        auto dispatch = recording.Recording().values.at(member).toDispatch().valueOr(nullptr);
        return *static_cast<GrowingCollection*>(dispatch.get());
    }
    // Sets only the name and the acquire flag; a test that needs a power adds it through the
    // returned reference. The collection keeps the laser alive, so that reference is good only
    // until a check removes the laser.
    FakeServerObject& AddRecordingLaser(const std::string& name, bool on) {
        auto laser = platform::makeCom<FakeServerObject>(log, name);
        laser->values[kLaserName] = Variant(name);
        laser->values[kLaserAcquire] = test_support::ServerTruth(on);
        Child(grown::kLasers).items.push_back(laser);
        return *laser;
    }
    // The default id 1 fits lasers, markers and timers alike. An item without a readable name
    // shows up as "?" instead of shortening the list, so a wrong count and a missing name stay
    // distinguishable.
    std::vector<std::string> Names(platform::DispId member, platform::DispId name = 1) {
        std::vector<std::string> names;
        for (const auto& item : Child(member).items)
            names.push_back(item->values[name].toString().valueOr("?"));
        return names;
    }
    std::vector<std::string> TrackNames() {
        std::vector<std::string> names;
        for (const auto& track : recording.Tracks().items)
            names.push_back(track->values[ids::kTrackName].toString().valueOr("?"));
        return names;
    }
    // A value that is unset or not text reads as "", the same as a text that is empty.
    std::string Text(platform::DispId id) {
        return recording.Recording().values[id].toString().valueOr("");
    }

    // Has to come before recording, which is constructed from it.
    std::shared_ptr<FakeServerObject::Log> log = std::make_shared<FakeServerObject::Log>();
    FakeHardware hardware;
    FakeServerObject* lasers = nullptr;
    GrowingRecording recording{log};
    std::shared_ptr<CheckRoot> root = std::make_shared<CheckRoot>();
};

// The refusal stands although the reset has already given the recording tracks: the caller gets
// false, one box and a recording filled with defaults.
TEST(RecordCheck, ARecordingWithoutTracksIsResetAndRefused) {
    Rig rig;
    EXPECT_FALSE(CheckRecordData(rig.root));
    EXPECT_EQ(rig.root->ui.boxes,
              std::vector<std::string>{"Recording has no data.\nReset all data to default."});
    // The recording is asked for its own name here, under the same id that the tracks use for
    // theirs.
    EXPECT_EQ(rig.Text(ids::kTrackName), "Default");
    EXPECT_EQ(rig.TrackNames(), (std::vector<std::string>{"Track", "Bleach1", "Ratio1"}));
    EXPECT_TRUE(rig.root->ui.timed.empty());
}

// One run covers several repairs at once: lasers are matched to the hardware, markers and timers
// are created, special tracks are appended and triggers are reset. Only the removal of a laser
// that was on leaves a line in the report.
TEST(RecordCheck, FillsInWhatIsMissingAndReportsWhatItRemoved) {
    Rig rig({"Argon", "HeNe633"});
    rig.recording.AddTrack("Track1", 0);
    rig.AddRecordingLaser("Argon", true);
    // Neither Krypton nor UV is in the hardware, so both go. Krypton is off and vanishes silently,
    // while UV is on and accounts for the single report line expected below.
    rig.AddRecordingLaser("Krypton", false);
    rig.AddRecordingLaser("UV", true);
    rig.recording.Recording().values[kObjective] = Variant(std::string());
    // Three kinds of trigger value are prepared, two unusable names and an empty one, and 31 is
    // left as the fake made it. All four must read "None" afterwards.
    rig.recording.Recording().values[28] = Variant(std::string("X"));
    rig.recording.Recording().values[29] = Variant(std::string(""));
    rig.recording.Recording().values[30] = Variant(std::string("Out9"));

    EXPECT_TRUE(CheckRecordData(rig.root));

    // The laser the hardware lacks goes, reported only when it was on; the missing one is added.
    EXPECT_EQ(rig.Names(grown::kLasers), (std::vector<std::string>{"Argon", "HeNe633"}));
    // The collections start empty, so the check creates the full set, seven markers and six
    // timers, numbered from 1.
    EXPECT_EQ(rig.Names(grown::kMarkers),
              (std::vector<std::string>{"Marker1", "Marker2", "Marker3", "Marker4", "Marker5",
                                        "Marker6", "Marker7"}));
    EXPECT_EQ(rig.Names(grown::kTimers), (std::vector<std::string>{"Timer1", "Timer2", "Timer3",
                                                                   "Timer4", "Timer5", "Timer6"}));
    EXPECT_EQ(rig.TrackNames(), (std::vector<std::string>{"Track1", "Bleach1", "Ratio1"}));
    for (platform::DispId trigger : {28, 29, 30, 31}) {
        SCOPED_TRACE(trigger);
        EXPECT_EQ(rig.Text(trigger), "None");
    }
    // Without a revolver an empty objective stays, without a line.
    EXPECT_EQ(rig.Text(kObjective), "");
    EXPECT_EQ(rig.root->ui.timed, std::vector<std::string>{"Laser: UV not exist.\n"});
    EXPECT_TRUE(rig.root->ui.boxes.empty());
}

TEST(RecordCheck, AFrameTheScanWouldRefuseForItsPixelTimeIsRefusedFirst) {
    // IOleRecording SamplesPerLine 4, ScanMode 20; IOleTrack SampleObservationTime 3.
    constexpr platform::DispId kSamplesPerLine = 4;
    constexpr platform::DispId kScanMode = 20;
    constexpr platform::DispId kPixelTime = 3;
    // At 1.76 µs per sample, 512 samples take about 901 µs and pass, while 128 take about 225 µs
    // and 64 about 113 µs and are refused. The fourth row repeats the 64 samples with its only
    // channel off and passes, which shows that a track without an acquiring channel is not
    // measured.
    const struct {
        std::int32_t samples;
        const char* mode;
        bool channelOn;
        bool accepted;
    } cases[] = {
        {512, "Plane", true, true}, {64, "Plane", true, false}, {128, "Line", true, false},
        {64, "Plane", false, true}, // no channel acquires: nothing is scanned by this track
        {16, "Point", true, false}, // a point is one pixel: its line is shorter still
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.samples) + " " + c.mode);
        Rig rig;
        FakeServerObject& track = rig.recording.AddTrack("Track1", 0);
        rig.recording.AddChannel(track, "Ch1", c.channelOn);
        // Given in seconds; the box shows it in microseconds with three decimals, 1.760.
        track.values[kPixelTime] = Variant(1.76e-6);
        rig.recording.Recording().values[kSamplesPerLine] = Variant(c.samples);
        rig.recording.Recording().values[kScanMode] = Variant(std::string(c.mode));
        EXPECT_EQ(CheckRecordData(rig.root), c.accepted);
        if (c.accepted) {
            EXPECT_TRUE(rig.root->ui.boxes.empty());
        } else {
            ASSERT_EQ(rig.root->ui.boxes.size(), 1u);
            // Searching backwards from position 0 can match only at the very start, so a result of
            // 0 means that the box begins with this text. Whatever follows the sample count is
            // left open, and the box is printed if the comparison fails.
            EXPECT_EQ(rig.root->ui.boxes[0].rfind("The pixel time of 1.760 \xC2\xB5s is too short "
                                                  "for " +
                                                      std::to_string(c.samples) +
                                                      " samples per line",
                                                  0),
                      0u)
                << rig.root->ui.boxes[0];
        }
    }
}

TEST(RecordCheck, AnObjectiveTheRevolverLacksBecomesTheCurrentOne) {
    // The columns are the objective in the recording, whether a revolver exists, whether it knows
    // that objective, the objective afterwards and the report line. Without a revolver there is no
    // current objective to take, so an unknown name is reported and replaced by an empty one,
    // while a name that was already empty gives no line. The check accepts the recording in all
    // five rows.
    const struct {
        const char* objective;
        bool revolver;
        bool known;
        const char* after;
        const char* report;
    } cases[] = {
        {"Orvel 63x", true, true, "Orvel 63x", ""},
        {"Orvel 63x", true, false, "Plan 10x", "Objective: Orvel 63x not exist, use current.\n"},
        {"", true, false, "Plan 10x", "No Objective exist: use current\n"},
        {"", false, false, "", ""},
        {"Orvel 63x", false, false, "", "Objective: Orvel 63x not exist, use current.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.objective) + (c.revolver ? " with revolver" : ""));
        Rig rig;
        if (c.revolver) {
            auto& revolvers = rig.hardware.AddCollection(kRevolvers, {"Revolver"});
            revolvers.items[0]->values[kRevolverCurrentObjective] =
                Variant(std::string("Plan 10x"));
            revolvers.items[0]->values[kExistsObjective] = test_support::ServerTruth(c.known);
        }
        rig.recording.AddTrack("Track1", 0);
        rig.recording.Recording().values[kObjective] = Variant(std::string(c.objective));
        EXPECT_TRUE(CheckRecordData(rig.root));
        EXPECT_EQ(rig.Text(kObjective), c.after);
        // An empty report stands for no window at all, so it becomes an empty list and not a list
        // holding one empty text.
        const std::vector<std::string> timed =
            *c.report ? std::vector<std::string>{c.report} : std::vector<std::string>{};
        EXPECT_EQ(rig.root->ui.timed, timed);
    }
}

// A single marker or timer is enough: the check fills empty collections but does not top up to
// seven or six. The tracks are named "Bleach" and "Ratio" without a number, so they must be
// recognized by their flags; going by the names "Bleach1" and "Ratio1" would append two more.
TEST(RecordCheck, ExistingMarkersTimersAndSpecialTracksAreKept) {
    Rig rig;
    rig.recording.AddTrack("Track1", 0);
    rig.recording.AddTrack("Bleach", 1, true);
    rig.recording.AddTrack("Ratio", 2, false, true);
    rig.Child(grown::kMarkers).items.push_back(platform::makeCom<FakeServerObject>(rig.log, "m"));
    rig.Child(grown::kTimers).items.push_back(platform::makeCom<FakeServerObject>(rig.log, "t"));
    EXPECT_TRUE(CheckRecordData(rig.root));
    EXPECT_EQ(rig.Child(grown::kMarkers).items.size(), 1u);
    EXPECT_EQ(rig.Child(grown::kTimers).items.size(), 1u);
    EXPECT_EQ(rig.TrackNames(), (std::vector<std::string>{"Track1", "Bleach", "Ratio"}));
}

TEST(RecordCheck, AFailedStepEndsTheCheckKeepingEarlierChanges) {
    Rig rig;
    rig.recording.AddTrack("Track1", 0);
    rig.AddRecordingLaser("UV", true);
    // The server gives no new marker.
    auto refusing = platform::makeCom<GrowingCollection>(
        rig.log, "Markers", 1, [] { return platform::ComPtr<FakeServerObject>(); });
    // Swaps in a collection whose factory returns a null object, so the step that adds markers
    // cannot succeed. It must be in place before the check runs.
    rig.recording.Recording().values[grown::kMarkers] =
        Variant(platform::ComPtr<platform::IDispatch>(refusing));
    EXPECT_FALSE(CheckRecordData(rig.root));
    EXPECT_EQ(rig.root->ui.boxes, std::vector<std::string>{" CheckRecording failed!"});
    // The lasers are handled before the markers, and nothing is rolled back: UV is already gone
    // and Argon added when the check gives up. The line about UV, which was on, is therefore
    // collected but not shown.
    EXPECT_EQ(rig.Names(grown::kLasers), std::vector<std::string>{"Argon"});
    EXPECT_TRUE(rig.root->ui.timed.empty()) << "a failed check shows no report";
}

TEST(RecordCheck, MultiplexOrdersBecomeUniqueAndGapsOfOneClose) {
    // A duplicate moves up to the next number, and the sequence is pulled down to start at 0. One
    // missing number closes, as {0, 2} becomes {0, 1}, but two or more stay open, as in {0, 3}.
    const struct {
        std::vector<std::int32_t> before;
        std::vector<std::int32_t> after;
    } cases[] = {
        {{0, 0}, {0, 1}},       {{0, 3}, {0, 3}}, {{1, 2}, {0, 1}},
        {{0, 0, 0}, {0, 1, 2}}, {{0, 2}, {0, 1}}, {{0, 3, 4}, {0, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.before));
        Rig rig;
        for (std::size_t i = 0; i < c.before.size(); ++i)
            rig.recording.AddTrack("T" + std::to_string(i), c.before[i]);
        // Calls the normalizing step directly on an attached recording, so the other repairs of
        // the full check, such as appended bleach and ratio tracks, cannot disturb the orders.
        COstraRecording recording;
        ASSERT_TRUE(recording.Attach(rig.root, rig.recording.Dispatch()));
        EXPECT_TRUE(NormalizeMultiplexOrders(recording));
        std::vector<std::int32_t> orders;
        // The tracks store the order counted from 1, hence the subtraction. A track without a
        // readable order gives -1, which matches no expected value.
        for (const auto& track : rig.recording.Tracks().items)
            orders.push_back(track->values[ids::kMultiplexOrder].toI4().valueOr(0) - 1);
        EXPECT_EQ(orders, c.after);
    }
}

// Each setup is a lambda without captures, which converts to the plain function pointer in the
// table and changes only the fresh rig it is given.
TEST(ScanCheck, RefusalsShowTheirBox) {
    const struct {
        const char* name;
        void (*setUp)(Rig&);
        const char* box;
    } cases[] = {
        {"no tracks", [](Rig&) {}, "No tracks exists.\n"},
        {"only a ratio track on",
         [](Rig& rig) {
             // The last argument switches this track off. The ratio track beside it is on but does
             // not count as active, so the scan is still refused.
             rig.recording.AddTrack("Off", 0, false, false, false);
             rig.recording.AddTrack("Ratio1", 1, false, true);
         },
         "No active tracks exists.\n"},
        {"a track without active channels",
         [](Rig& rig) {
             auto& track = rig.recording.AddTrack("Track1", 0);
             rig.recording.AddChannel(track, "Ch1", false);
         },
         "Track: 'Track1' has no active channels.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        c.setUp(rig);
        EXPECT_FALSE(CheckTracksForScan(rig.root));
        EXPECT_EQ(rig.root->ui.boxes, std::vector<std::string>{c.box});
    }
}

// The hardware decides here, not the recording: a laser marked on in the recording is switched off
// when the hardware laser stands by. A light line left without its laser is only noted, and the
// check still returns true.
TEST(ScanCheck, LasersTakeTheHardwareStateAndSwitchedOnLinesOfOffLasersAreNoted) {
    Rig rig({"Argon", "HeNe633"});
    // Argon emits at 40 % of 25 mW, changeable in percent; HeNe633 stands by.
    rig.lasers->items[0]->values[kLaserState] = Variant(std::int32_t{1});
    rig.lasers->items[0]->values[kPowerChangeable] = Variant(std::int16_t{1});
    rig.lasers->items[0]->values[kMaximumPower] = Variant(25.0);
    rig.lasers->items[0]->values[kPowerPercent] = Variant(40.0);
    rig.lasers->items[1]->values[kLaserState] = Variant(std::int32_t{2});
    // The recording claims this laser is on with a power of 1, so both values must visibly change
    // to 0.
    auto& standby = rig.AddRecordingLaser("HeNe633", true);
    standby.values[kLaserPower] = Variant(1.0);

    auto& track = rig.recording.AddTrack("Track1", 0);
    rig.recording.AddChannel(track, "Ch1", true);
    // The light line belongs to the track, not to the recording. It is switched on at 633 nm while
    // the matching laser stands by, which is what produces the note.
    auto& lights = GrowingRecording::CollectionOf(track, grown::kIlluminationChannels);
    auto light = platform::makeCom<FakeServerObject>(rig.log, "633");
    light->values[kWavelength] = Variant(633.0);
    light->values[kLightAcquire] = Variant(std::int16_t{-1});
    lights.items.push_back(light);
    // A bleach track needs no active channel.
    rig.recording.AddTrack("Bleach1", 1, true);

    EXPECT_TRUE(CheckTracksForScan(rig.root));
    EXPECT_TRUE(rig.root->ui.boxes.empty());
    EXPECT_EQ(
        rig.root->ui.timed,
        std::vector<std::string>{"Track 'Track1': \tLaser for wavelength: 633 nm is not on.\n"});

    auto& lasers = rig.Child(grown::kLasers).items;
    ASSERT_EQ(lasers.size(), 2u);
    // The fallbacks 1 and -1 differ from the expected 0, so a value that is missing or unreadable
    // fails instead of passing as off.
    EXPECT_EQ(standby.values[kLaserAcquire].toI2().valueOr(1), 0);
    EXPECT_EQ(standby.values[kLaserPower].toR8().valueOr(-1), 0.0);
    // Argon was not in the recording, so it is appended after HeNe633 and found at index 1.
    FakeServerObject& argon = *lasers[1];
    EXPECT_EQ(argon.values[kLaserName].toString().valueOr(""), "Argon");
    EXPECT_NE(argon.values[kLaserAcquire].toI2().valueOr(0), 0);
    // 40 % of 25 mW gives 10 mW: the recording takes the power in milliwatts, not the percentage.
    EXPECT_DOUBLE_EQ(argon.values[kLaserPower].toR8().valueOr(0), 10.0);
}

} // namespace
} // namespace kyr7vba
