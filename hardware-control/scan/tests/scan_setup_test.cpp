// The scan set-up objects against fake devices: records in and out, the zoom rule, the apply
// modes with the first-user rule, and the signal-processor routing.
#include <hardware-control/grab/grab_buffers.h>
#include <hardware-control/interface/scan_record_carriage.h>
#include <hardware-control/scan/scan_setup.h>

#include <hardware-control/core/roles/scanner_role.h>

#include <hardware-control/testing/role_stubs.h>
#include <hardware-control/testing/temp_folder.h>

#include <platform/automation/safe_array.h>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>

namespace mavik {
namespace {

// Every fake device writes what it was asked into one shared log.
struct Log {
    // Calls of all fakes land here in the order they were made, so a test that compares the whole
    // vector also checks the order between devices and that nothing else was called.
    std::vector<std::string> calls;
    void add(std::string call) { calls.push_back(std::move(call)); }
    // rfind with start position 0 can match only at the very beginning, which makes this a prefix
    // test. "PMT" therefore counts the calls of PMT1 and PMT2 together, while "PMT1 voltage"
    // counts those of one detector.
    int count(const std::string& prefix) const {
        return static_cast<int>(
            std::count_if(calls.begin(), calls.end(),
                          [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
    }
};

// Holds the log by reference, as the other logging fakes do, so the log must outlive it. A
// detector exists for the code under test once a test has added it by name.
struct FakeDetector : test_support::PointDetectorStub {
    FakeDetector(Log& log, std::string name) : log(log), name(std::move(name)) {}
    // The voltage is cut to a whole number to keep the log text short: 501.0 is logged as "PMT1
    // voltage 501". Fractions of a volt would not show in a comparison.
    bool WriteVoltage(double v) override {
        log.add(name + " voltage " + std::to_string(static_cast<int>(v)));
        return true;
    }
    // The two conversions are exact opposites, a factor of 100 each way: 500 V is a gain of 5, and
    // a gain of 5 is 500 V again.
    double VoltageToGain(double v) const override { return v / 100.0; }
    double GainToVoltage(double g) const override { return g * 100.0; }
    Log& log;
    std::string name;
};

struct FakeAmplifier : test_support::AmplifierStub {
    FakeAmplifier(Log& log, std::string name) : log(log), name(std::move(name)) {}
    // The gain itself is left out of the log. Tests can see which track number was written and how
    // often, but not the value.
    bool WriteGain(std::int32_t track, double) override {
        log.add(name + " gain track " + std::to_string(track));
        return true;
    }
    // std::to_string prints a double with six decimals, so a correction of 1 appears as
    // "1.000000". Tests match it by the prefix "1.0".
    bool WriteGainCorrection(double c) override {
        log.add(name + " correction " + std::to_string(c));
        return true;
    }
    Log& log;
    std::string name;
};

struct FakeFilterSet : test_support::FilterSetStub {
    FakeFilterSet(Log& log, std::string name) : log(log), name(std::move(name)) {}
    // Succeeds for any filter name, so a failing filter step in a test comes from a missing filter
    // set and not from the selection.
    bool SelectFilterfromName(const std::string& filter) override {
        log.add(name + " select " + filter);
        return true;
    }
    Log& log;
    std::string name;
};

struct FakePinhole : test_support::PinholeStub {
    FakePinhole(Log& log, std::string name) : log(log), name(std::move(name)) {}
    bool WriteDiameter(double d) override {
        log.add(name + " diameter " + std::to_string(static_cast<int>(d)));
        return true;
    }
    bool IsBusy() override { return busy; }
    // Keeps the light path it was asked about as four pairs of filter set and filter, so that a
    // test can check how the path was put together. The answer is whatever the test has put in
    // adjusted and does not depend on the path.
    bool IsPinholeAdjusted(const std::string& r1, const std::string& f1, const std::string& r2,
                           const std::string& f2, const std::string& r3, const std::string& f3,
                           const std::string& r4, const std::string& f4) override {
        lastPath = {{{r1, f1}, {r2, f2}, {r3, f3}, {r4, f4}}};
        return adjusted;
    }
    Log& log;
    std::string name;
    bool busy = false;
    // True by default, so a pinhole counts as adjusted until a test clears the flag.
    bool adjusted = true;
    std::array<std::pair<std::string, std::string>, 4> lastPath;
};

struct FakeLaserLines : test_support::LaserLinesStub {
    explicit FakeLaserLines(Log& log) : log(log) {}
    // The wavelength arrives here as a whole number, so rounding a channel's wavelength is up to
    // the caller. Any value of on other than 0 is logged as on.
    void SetLineOn(std::int32_t track, std::int32_t wl, std::int16_t on) override {
        log.add("line " + std::to_string(wl) + " track " + std::to_string(track) +
                (on != 0 ? " on" : " off"));
    }
    Log& log;
};

// Keeps the routing as state rather than as log entries, because tests ask for the final
// assignment of a track. Averaging and scan direction do go to the log.
struct FakeDsp : test_support::DspRoutingStub {
    explicit FakeDsp(Log& log) : log(log) {}
    // Tests set running to play a scan in progress. The set-up objects read it to decide whether
    // routing and ratio changes may go through.
    bool IsGrabbing() const override { return running; }
    bool SetTriggerSwitch(std::int32_t flag) override {
        triggerSwitch = flag != 0;
        return true;
    }
    // Input and channel count from 1 here and are stored counting from 0: input 8 on channel 2 of
    // track 1 becomes entries[1][1] = 7. The channel must lie in 1 to 4, since it indexes an array
    // of four without a check.
    bool SetTriggerValue(std::int32_t track, std::int32_t input, std::int32_t channel,
                         bool) override {
        entries[track][static_cast<std::size_t>(channel - 1)] = input - 1;
        return true;
    }
    // Replaces all four channels of the track at once and stores the inputs as given, without the
    // subtraction that SetTriggerValue makes.
    bool SetTriggerAssignment(std::int32_t track,
                              const std::array<std::int32_t, 4>& inputs) override {
        entries[track] = inputs;
        return true;
    }
    bool SetAveraging(std::int32_t a, std::int32_t b, std::int32_t c) override {
        log.add("averaging " + std::to_string(a) + " " + std::to_string(b) + " " +
                std::to_string(c));
        return true;
    }
    bool SetBiDirectional(bool on) override {
        log.add(on ? "bidirectional" : "unidirectional");
        return true;
    }
    Log& log;
    bool running = false;
    // Empty until the switch is written, which lets a test tell "not touched" from "set to off". A
    // test resets it before a step that must leave the switch alone.
    std::optional<bool> triggerSwitch;
    // Keyed by track number; the index is the amplifier channel less one and the value the input
    // less one. Looking up a track that is not there yet creates four zeros, so 0 is also what an
    // unwritten channel reads as.
    std::map<std::int32_t, std::array<std::int32_t, 4>> entries;
};

struct FakeRevolver : test_support::ObjectiveRevolverStub {
    explicit FakeRevolver(Log& log) : log(log) {}
    // Logs the move but does not remember the new objective; CurrentObjective goes on answering
    // "Plan 10x". Whether a second record with the same name moves the revolver again thus depends
    // on the name the recording itself holds.
    bool SelectObjectivefromName(const std::string& name) override {
        log.add("objective " + name);
        return true;
    }
    bool CurrentObjective(ObjectiveOptics& objective) override {
        objective.name = "Plan 10x";
        return true;
    }
    Log& log;
};

// A scanner that is there; the set-up objects only ask whether it is.
struct PresentScanner : IScannerRole {
    double ReadMaxAngle() override { return 20.0; }
    double GetHighestFrequency() override { return 1000.0; }
    double GetScannerFrequencyFromSpeed(std::int32_t) override { return 0.0; }
    std::int32_t GetSpeedFromFrequency(double) override { return 0; }
    std::int32_t GetSpeedCount() override { return 10; }
};

// Every family but the collimators; the devices of the maps, the laser lines, "Dsp1", the
// revolver and both scanners. The knobs take the revolver or a scanner away.
class FakeDevices : public IDeviceDirectory, public ScanSetupServices {
public:
    // Separates a missing family from a missing device in a family that is there. The recording's
    // constructor treats the two differently: a lacking Y scanner is reported, a lacking scanner
    // family is not.
    bool HasFamily(BootSlot family) override {
        return family != BootSlot::Collimators && (family != BootSlot::Scanners || scanners);
    }
    // Returns null for a device that is not there, which is how tests provoke the "Could not find"
    // reports. The signal processor is returned for whatever name is asked.
    DeviceHandle<IHardwareRole> FindObject(BootSlot family, std::string_view n) override {
        switch (family) {
        case BootSlot::PhotoDetectors:
            return find(detectors, n);
        case BootSlot::Amplifiers:
            return find(amplifiers, n);
        case BootSlot::Pinholes:
            return find(pinholes, n);
        case BootSlot::FilterSets:
            return find(filterSets, n);
        case BootSlot::Dsps:
            return test_support::Borrow(dsp);
        case BootSlot::ObjectiveRevolvers:
            return hasRevolver && n == "OBJREV" ? test_support::Borrow(revolver) : nullptr;
        case BootSlot::Scanners:
            // Both scanner names lead to the same object, as nothing here needs to tell X from Y.
            // The X scanner stays available even when hasScannerY is cleared.
            return (n == "ScannerX" || (n == "ScannerY" && hasScannerY))
                       ? test_support::Borrow(scanner)
                       : nullptr;
        // Such a family is present according to HasFamily but holds no devices, so a lookup in it,
        // for an integrator for example, finds nothing.
        default:
            return nullptr;
        }
    }
    DeviceHandle<IHardwareRole> FindFirstObject(BootSlot) override { return nullptr; }
    // The laser lines are reached as an attached object and not by name; FindObject does not know
    // them.
    DeviceHandle<IHardwareRole> FindAttachedObject(BootSlot slot) override {
        return slot == BootSlot::LaserLines ? test_support::Borrow(lines) : nullptr;
    }
    bool IsVeltanSystem() override { return false; }
    bool IsVeltanLaserModule() override { return veltanLaserModule; }
    bool IsDummy() override { return false; }
    // Collects the texts in order. Tests look at the last one, at the first one or at the whole
    // list, depending on whether other reports may come along.
    void ReportError(const std::string& text) override { reports.push_back(text); }

    void addDetector(const std::string& n) {
        detectors[n] = std::make_unique<FakeDetector>(log, n);
    }
    void addAmplifier(const std::string& n) {
        amplifiers[n] = std::make_unique<FakeAmplifier>(log, n);
    }
    void addFilterSet(const std::string& n) {
        filterSets[n] = std::make_unique<FakeFilterSet>(log, n);
    }
    // Returns the fake so that a test can change busy and adjusted later on. Adding the same name
    // again destroys the earlier pinhole, and a reference to it must not be used any more.
    FakePinhole& addPinhole(const std::string& n) {
        return *(pinholes[n] = std::make_unique<FakePinhole>(log, n));
    }
    bool veltanLaserModule = false;
    bool hasRevolver = true;
    bool scanners = true; // the family
    bool hasScannerY = true;

    // Has to stand before the fakes below: members are built in the order of their declaration and
    // destroyed in reverse, so the log is there as long as anything refers to it.
    Log log;
    FakeLaserLines lines{log};
    FakeDsp dsp{log};
    FakeRevolver revolver{log};
    PresentScanner scanner;
    std::vector<std::string> reports;

private:
    // Serves all four maps, whose value types differ. The name is copied into a std::string
    // because these maps have no lookup by string_view.
    template <class M>
    static DeviceHandle<IHardwareRole> find(M& map, std::string_view n) {
        const auto it = map.find(std::string(n));
        return it == map.end() ? nullptr : test_support::Borrow(*it->second);
    }
    // The devices sit behind unique_ptr, so their addresses stay the same while more are added.
    std::map<std::string, std::unique_ptr<FakeDetector>> detectors;
    std::map<std::string, std::unique_ptr<FakeAmplifier>> amplifiers;
    std::map<std::string, std::unique_ptr<FakeFilterSet>> filterSets;
    std::map<std::string, std::unique_ptr<FakePinhole>> pinholes;
};

class ScanSetupTest : public ::testing::Test {
protected:
    // An acquired track at MultiplexOrder `order` with one acquired detection channel "Ch1".
    CScanTrack& addTrack(std::int32_t order, const std::string& detector,
                         const std::string& amplifier = "Amplifier1") {
        return addTrackTo(recording, order, detector, amplifier);
    }
    // Static and with the recording as a parameter, so that a test that builds its own recordings
    // gets tracks of the same shape as those of the fixture's recording.
    static CScanTrack& addTrackTo(CScanRecording& to, std::int32_t order,
                                  const std::string& detector,
                                  const std::string& amplifier = "Amplifier1") {
        CScanTrack& track = *to.Track(to.TrackAdd());
        track.values.Acquire = 1;
        // The order decides the track number, independent of when the track was added: orders 2
        // and 1 added in that sequence get the numbers 1 and 0.
        track.values.MultiplexOrder = order;
        CScanDetectionChannel& channel =
            *track.detectionChannels[static_cast<std::size_t>(track.DetectionChannelAdd())];
        channel.values.Name = "Ch1";
        channel.values.Acquire = 1;
        channel.values.IdAvailablePointDetector = detector;
        channel.values.IdAvailableAmplifier = amplifier;
        // Makes the voltage tell which track wrote it: order 1 gives 501 and order 2 gives 502.
        // This is how the tests see which of two tracks sharing a detector has moved it.
        channel.values.DetectorGainFirstImage = 500.0 + order;
        return track;
    }

    // Needs a track that already has a detection channel, as those from addTrack do, because it
    // writes to position 0 without a check.
    FakePinhole& addPinholeTo(CScanTrack& track, const std::string& name) {
        track.detectionChannels[0]->values.IdAvailablePinhole = name;
        return devices.addPinhole(name);
    }

    // Declared before the recording, which takes it both as device directory and as services and
    // already asks it for the objective, the revolver and the scanners while being constructed.
    // The devices are also destroyed after the recording.
    FakeDevices devices;
    CScanRecording recording{devices, devices};
};

// Packs a record as a byte array in a variant, the form in which the set-up objects receive it.
// extraBytes makes the array too short or too long on purpose: -1 turns the 230 bytes of a
// recording into 229, +1 adds a zero byte.
template <class R>
platform::Variant variantOf(const R& record, int extraBytes = 0) {
    auto bytes = wire::writeRecord(record);
    // The sum is formed in int because extraBytes may be negative; only the result goes back to an
    // unsigned size.
    bytes.resize(static_cast<std::size_t>(static_cast<int>(bytes.size()) + extraBytes));
    platform::Variant v;
    EXPECT_TRUE(wire::recordToVariant(v, bytes));
    return v;
}

// EXPECT does not end the function, so an unreadable variant marks the test as failed and still
// gives back a record, whose comparison may then fail as well.
template <class R>
R recordOf(const platform::Variant& v) {
    R record;
    EXPECT_TRUE(wire::readRecordVariant(v, record));
    return record;
}

TEST_F(ScanSetupTest, RecordTransportRefusesShortOrIndirectArraysAndReadsLongerOnes) {
    wire::ScanRecordingRecord sent;
    sent.SamplesPerLine = 1024;
    sent.ZoomX = sent.ZoomY = 2.0;
    recording.RecordingSet(variantOf(sent, -1));
    EXPECT_EQ(recording.values.SamplesPerLine, 512) << "229 bytes leave the recording unchanged";
    ASSERT_FALSE(devices.reports.empty());
    EXPECT_EQ(devices.reports.back(), "Unable to access passed recording parameters");
    recording.RecordingSet(variantOf(sent, +1));
    EXPECT_EQ(recording.values.SamplesPerLine, 1024) << "231 bytes: the first 230 count";

    // The array held here is a valid one of 230 bytes, so the refusal below is due to the
    // reference alone.
    platform::Variant held = variantOf(sent);
    std::array<std::byte, 230> buffer{};
    EXPECT_FALSE(wire::variantToRecord(platform::Variant::byRef(held), buffer));
    // 115 elements of two bytes are 230 bytes as well. The total size fits, which leaves the
    // element type as the reason for the refusal.
    auto wordArray = platform::SafeArray::create1D(platform::VarType::I2, 115);
    EXPECT_FALSE(wire::variantToRecord(platform::Variant(std::move(*wordArray)), buffer));
    // Element type and count are right here; the array differs from an accepted one in its lower
    // bound.
    auto offset = platform::SafeArray::create1D(platform::VarType::UI1, 230, 1);
    EXPECT_FALSE(wire::variantToRecord(platform::Variant(std::move(*offset)), buffer))
        << "lower bound 1";
}

// What the processor can scan: a plane of at most 2^31 - 1 bytes and read-back lines of at
// most 2^31 - 1 bytes (8 per processor sample, dead samples included; 4 per sample of a
// read-back of positions), counts not below 0, numbers that are numbers and zooms that leave a
// field in the scanners' 4000 units. A refused record leaves the recording as it was.
TEST_F(ScanSetupTest, RecordingCountsAndNumbersBeyondTheHardwareAreRefused) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    // Each case changes one valid base record. The lambdas capture nothing, so they convert to the
    // plain function pointer.
    struct Case {
        const char* what;
        void (*change)(wire::ScanRecordingRecord&);
        bool accepted;
    };
    // Several cases sit on either side of a limit. 46000 x 46000 is 2116000000 and fits, 46341 x
    // 46341 is 2147488281 and exceeds 2147483647. A rotation of 3e38 still fits a float, whose
    // largest value is about 3.4e38. A zoom of 4000 leaves one of the 4000 units, 4000.5 less than
    // one.
    const Case cases[] = {
        {"negative lines", [](auto& r) { r.LinesPerPlane = -2000000000; }, false},
        {"negative planes", [](auto& r) { r.PlanesPerVolume = -1; }, false},
        {"negative stacks", [](auto& r) { r.StacksPerRecord = -1; }, false},
        {"the largest samples", [](auto& r) { r.SamplesPerLine = 2147483647; }, false},
        {"1e9 samples read back",
         [](auto& r) {
             // With a single line the plane has 1e9 bytes and would pass. It is the read-back
             // line, at 8 bytes per sample at least 8e9 bytes, that goes beyond the limit.
             r.SamplesPerLine = 1000000000;
             r.LinesPerPlane = 1;
             r.ScanMode = 9;
         },
         false},
        {"a read-back line of 2^31 - 8 bytes, whose positions' line is twice that",
         [](auto& r) {
             r.SamplesPerLine = 229064923; // 8 x (229064923 + 2 x 19686829) = 2^31 - 8
             r.LinesPerPlane = 1;
         },
         false},
        {"the longest read-back of positions",
         [](auto& r) {
             r.SamplesPerLine = 114532461; // 4 x (4 x 114532461 + 8 x 9842633) = 2^31 - 16
             r.LinesPerPlane = 1;
         },
         true},
        {"one sample more",
         [](auto& r) {
             // One more sample costs 4 x 4 = 16 bytes. Even with the dead samples unchanged, the
             // line grows from 2^31 - 16 to 2^31 bytes, one more than allowed.
             r.SamplesPerLine = 114532462;
             r.LinesPerPlane = 1;
         },
         false},
        {"a plane of 46000 x 46000", [](auto& r) { r.SamplesPerLine = r.LinesPerPlane = 46000; },
         true},
        {"a plane of 46341 x 46341", [](auto& r) { r.SamplesPerLine = r.LinesPerPlane = 46341; },
         false},
        {"an offset far outside the field", [](auto& r) { r.Sample0X = 1e300; }, true},
        {"an offset that is no number", [](auto& r) { r.Sample0X = kNaN; }, false},
        {"an endless rotation", [](auto& r) { r.Rotation = kInfinity; }, false},
        {"a rotation beyond a float", [](auto& r) { r.Rotation = 1e300; }, false},
        {"a rotation of many turns", [](auto& r) { r.Rotation = 3e38; }, true},
        {"a zoom that is no number", [](auto& r) { r.ZoomY = kNaN; }, false},
        {"a zoom of the scanners' whole range", [](auto& r) { r.ZoomX = 4000.0; }, true},
        {"a zoom that leaves no field", [](auto& r) { r.ZoomX = 1e308; }, false},
        {"a zoom just beyond the range", [](auto& r) { r.ZoomY = 4000.5; }, false},
        {"an endless plane spacing", [](auto& r) { r.PlaneSpacing = -kInfinity; }, false},
        // The fine z drive steps up to 2048 counts per plane; the processor counts the steps of
        // a stack in 32 bits: 1048575 x 2048 = 2^31 - 2048.
        {"the longest fine z stack",
         [](auto& r) {
             // A stack has one step fewer than planes, so 1048576 planes need 1048575 steps.
             r.SpecialScanMode = 3;
             r.PlanesPerVolume = 1048576;
         },
         true},
        {"a fine z stack one plane longer",
         [](auto& r) {
             // Now there are 1048576 steps, and 1048576 x 2048 is exactly 2^31, one more than a
             // signed 32-bit count can hold. The next case has the same number of planes in the
             // base record's special mode and passes.
             r.SpecialScanMode = 3;
             r.PlanesPerVolume = 1048577;
         },
         false},
        {"as many planes without the fine z drive", [](auto& r) { r.PlanesPerVolume = 1048577; },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wire::ScanRecordingRecord sent;
        sent.SamplesPerLine = sent.LinesPerPlane = 256;
        sent.PlanesPerVolume = sent.StacksPerRecord = 1;
        sent.ScanMode = 3;
        sent.ZoomX = sent.ZoomY = sent.ZoomZ = 2.0;
        // Brings the recording back to the valid base before each case, so that an accepted case
        // leaves nothing behind for the next one.
        recording.RecordingSet(variantOf(sent));
        const wire::ScanRecordingRecord before = recording.values;
        // Cleared after the base record has been sent, so that the reports counted below come from
        // the changed record.
        devices.reports.clear();
        c.change(sent);
        recording.RecordingSet(variantOf(sent));
        if (c.accepted) {
            EXPECT_TRUE(devices.reports.empty());
            // For an accepted case the sizes are compared as a sign that the record was taken
            // over; the other fields are not checked here.
            EXPECT_EQ(recording.values.SamplesPerLine, sent.SamplesPerLine);
            EXPECT_EQ(recording.values.LinesPerPlane, sent.LinesPerPlane);
        } else {
            // Compares the whole record, so a partly stored one would show. The comparison works
            // for the NaN cases too, because the base record holds no NaN, which would be unequal
            // even to itself.
            EXPECT_EQ(recording.values, before) << "the recording keeps its values";
            ASSERT_EQ(devices.reports.size(), 1u);
            // Compares only the beginning, which leaves room for details after the fixed text.
            EXPECT_TRUE(
                devices.reports[0].starts_with("Unable to access passed recording parameters"))
                << devices.reports[0];
        }
    }
}

TEST_F(ScanSetupTest, ZoomBelowOneBecomesTheSubUnitZoomAndClearsTheRotation) {
    wire::ScanRecordingRecord sent;
    // Lies below the smallest sub-unit zoom, so it comes back raised to 0.70710678. The 0.9 for Y
    // lies above that limit and comes back as sent.
    sent.ZoomX = 0.5;
    sent.ZoomY = 0.9;
    sent.Rotation = 30.0;
    recording.RecordingSet(variantOf(sent));
    // The stored record holds 1.0 while the zoom below one is kept apart from it. RecordingGet
    // puts it back, so code that reads values.ZoomX directly does not see the sub-unit zoom.
    EXPECT_EQ(recording.values.ZoomX, 1.0);
    EXPECT_EQ(recording.values.Rotation, 0.0);
    auto back = recordOf<wire::ScanRecordingRecord>(recording.RecordingGet());
    EXPECT_DOUBLE_EQ(back.ZoomX, 0.70710678);
    EXPECT_DOUBLE_EQ(back.ZoomY, 0.9);
    EXPECT_EQ(back.Rotation, 0.0);

    sent.ZoomX = 0.8;
    sent.ZoomY = 0.9;
    sent.Rotation = 30.0;
    recording.RecordingSet(variantOf(sent));
    EXPECT_EQ(recording.values.Rotation, 0.0) << "ZoomX below 1";
    // Only X goes above one now. The rotation of 30 is stored again although Y is still 0.9, which
    // shows that X alone decides about the rotation.
    sent.ZoomX = 3.0;
    recording.RecordingSet(variantOf(sent));
    EXPECT_EQ(recording.values.Rotation, 30.0) << "ZoomY below 1 keeps the rotation";
    back = recordOf<wire::ScanRecordingRecord>(recording.RecordingGet());
    EXPECT_DOUBLE_EQ(back.ZoomX, 3.0);
    EXPECT_DOUBLE_EQ(back.ZoomY, 0.9);
    // Going back below one after a zoom of 3 must give 0.8 and not a value left over from the
    // earlier records.
    sent.ZoomX = 0.8;
    recording.RecordingSet(variantOf(sent));
    EXPECT_DOUBLE_EQ(recordOf<wire::ScanRecordingRecord>(recording.RecordingGet()).ZoomX, 0.8);
}

TEST_F(ScanSetupTest, TheObjectiveMovesOnlyWhenItsNameChanges) {
    // The constructor has taken this name from the revolver. Without it, the first record with
    // "Plan 10x" would look like a change and move the revolver.
    EXPECT_EQ(recording.values.AvailableObjective, "Plan 10x");
    wire::ScanRecordingRecord sent;
    sent.AvailableObjective = "Plan 10x";
    recording.RecordingSet(variantOf(sent));
    EXPECT_EQ(devices.log.count("objective"), 0);
    sent.AvailableObjective = "Plan 40x";
    // Sent twice: the first record moves the revolver, the second finds the name already held and
    // must not move it again.
    recording.RecordingSet(variantOf(sent));
    recording.RecordingSet(variantOf(sent));
    EXPECT_EQ(devices.log.count("objective Plan 40x"), 1);
}

TEST_F(ScanSetupTest, DataChannelRecordsNormaliseTheRatioTypeAndCutLongNames) {
    CScanTrack& track = *recording.Track(recording.TrackAdd());
    const auto position = track.DataChannelAdd();
    wire::ScanDataChannelRecord sent;
    sent.Name = std::string(50, 'N');
    // 7 is not an accepted ratio type and must come back as 0, while the rest of the record is
    // still taken over.
    sent.RatioType = 7;
    sent.MMFIndex = 3;
    std::vector<std::byte> bytes = wire::writeRecord(sent);
    // Relies on the name being the first field of the record and 50 bytes long. With every byte
    // filled, the reader must stop by itself at the end of the field; it keeps 49 characters, the
    // last byte being the terminator's place.
    std::fill(bytes.begin(), bytes.begin() + 50, std::byte{'N'}); // no NUL at all
    platform::Variant v;
    ASSERT_TRUE(wire::recordToVariant(v, bytes));
    track.DataChannelSet(position, v);
    const auto back = recordOf<wire::ScanDataChannelRecord>(track.DataChannelGet(position));
    EXPECT_EQ(back.RatioType, 0);
    EXPECT_EQ(back.Name, std::string(49, 'N'));
    EXPECT_EQ(back.MMFIndex, 3);
    // Position 5 does not exist. The answer is an empty variant and not a record of default
    // values.
    EXPECT_TRUE(track.DataChannelGet(5).isEmpty());
}

TEST_F(ScanSetupTest, TextsCrossTheRecordAsWindows1252) {
    CScanTrack& track = *recording.Track(recording.TrackAdd());
    const auto position = track.BeamSplitterAdd();
    wire::ScanBeamSplitterRecord sent{"HFT 488/543", "Filter \xB5"}; // micro sign in 1252
    // The mode for another track moves no devices, so this test sees only how the text is stored.
    track.BeamSplitterSet(position, variantOf(sent), kApplyOtherTrack);
    // Inside, the text is UTF-8: the one byte B5 has become the two bytes C2 B5. The next check
    // shows that reading the record turns it back into the single byte.
    EXPECT_EQ(track.beamSplitters[0]->values.IDPotentialFilter, "Filter \xC2\xB5");
    EXPECT_EQ(recordOf<wire::ScanBeamSplitterRecord>(track.BeamSplitterGet(position)), sent);
}

// A record whose every field holds a value of its own; every text ends in a Windows-1252
// micro sign, so that a text left unconverted on either side shows.
template <class R>
R distinctRecord() {
    R record;
    // Counting starts at 1, so that a number that was lost and came back as 0 cannot pass for the
    // right one.
    std::int32_t n = 1;
    // Walks the same field table that the transport uses, so a field added to the table is covered
    // without a change here. Doubles get a fraction of 0.25, which would be lost if one were
    // carried as an integer.
    for (const auto& field : wire::RecordLayout<R>::kFields) {
        if (auto number = std::get_if<std::int32_t R::*>(&field.member))
            record.*(*number) = n;
        else if (auto real = std::get_if<double R::*>(&field.member))
            record.*(*real) = n + 0.25;
        else if (auto text = std::get_if<std::string R::*>(&field.member))
            record.*(*text) = "T" + std::to_string(n) + "\xB5";
        // Counts every field whatever its type, so the number in a text is the field's place in
        // the record: "T9" stands in the ninth field.
        ++n;
    }
    return record;
}

// What is stored comes back field for field, except where the record says otherwise: the
// track's trigger and bleach fields and the illumination channel's name are not returned.
TEST_F(ScanSetupTest, EveryObjectReturnsTheRecordItStored) {
    CScanTrack& track = *recording.Track(recording.TrackAdd());

    const auto detection = distinctRecord<wire::ScanDetectionChannelRecord>();
    // The add call gives the position of the new channel, which is 0 here, and the record goes
    // straight to it.
    track.DetectionChannelSet(track.DetectionChannelAdd(), variantOf(detection), kApplyOtherTrack);
    // Checks the stored text apart from the round trip. Two missing conversions, one on the way in
    // and one on the way out, would cancel out in the comparison that follows.
    EXPECT_EQ(track.detectionChannels[0]->values.IDAvailableIntegrator, "T9\xC2\xB5");
    EXPECT_EQ(recordOf<wire::ScanDetectionChannelRecord>(track.DetectionChannelGet(0)), detection);

    auto data = distinctRecord<wire::ScanDataChannelRecord>();
    // Replaced by an accepted type, since one outside the accepted range would come back as 0 and
    // spoil the comparison.
    data.RatioType = 3;
    track.DataChannelSet(track.DataChannelAdd(), variantOf(data));
    EXPECT_EQ(track.dataChannels[0]->values.RatioChannel2, "T8\xC2\xB5");
    EXPECT_EQ(recordOf<wire::ScanDataChannelRecord>(track.DataChannelGet(0)), data);

    const auto splitter = distinctRecord<wire::ScanBeamSplitterRecord>();
    track.BeamSplitterSet(track.BeamSplitterAdd(), variantOf(splitter), kApplyOtherTrack);
    EXPECT_EQ(recordOf<wire::ScanBeamSplitterRecord>(track.BeamSplitterGet(0)), splitter);

    auto light = distinctRecord<wire::ScanIlluminationChannelRecord>();
    track.IlluminationChannelSet(track.IlluminationChannelAdd(), variantOf(light));
    // Cleared after sending: the name was in the record that went in and is expected to be empty
    // in the one that comes back.
    light.Name.clear();
    EXPECT_EQ(recordOf<wire::ScanIlluminationChannelRecord>(track.IlluminationChannelGet(0)),
              light);

    auto trackRecord = distinctRecord<wire::ScanTrackRecord>();
    trackRecord.IsBleachTrack = 0;
    recording.TrackSet(0, variantOf(trackRecord), kApplyOtherTrack);
    EXPECT_EQ(track.values.IDAvailableCollimator2, "T10\xC2\xB5");
    // These fields are cleared after the record was sent with distinct values, so the comparison
    // proves that TrackGet returns them as 0 and not as stored.
    trackRecord.TriggerIn = trackRecord.TriggerOut = 0;
    trackRecord.IsBleachAfterScanNumber = trackRecord.UseBleachParameters = 0;
    trackRecord.BleachScanNumber = trackRecord.BleachCount = 0;
    EXPECT_EQ(recordOf<wire::ScanTrackRecord>(recording.TrackGet(0)), trackRecord);

    const auto timer = distinctRecord<wire::ScanTimerRecord>();
    recording.TimerSet(recording.TimerAdd(), variantOf(timer));
    EXPECT_EQ(recordOf<wire::ScanTimerRecord>(recording.TimerGet(0)), timer);
    const auto marker = distinctRecord<wire::ScanMarkerRecord>();
    recording.MarkerSet(recording.MarkerAdd(), variantOf(marker));
    EXPECT_EQ(recordOf<wire::ScanMarkerRecord>(recording.MarkerGet(0)), marker);
}

TEST_F(ScanSetupTest, FirstUserRuleMovesASharedDetectorFromTheLowerTrackNumberOnly) {
    devices.addDetector("PMT1");
    devices.addAmplifier("Amplifier1");
    // Added first but with the higher order, so that the rule is seen to follow the track number
    // and not the position in the list.
    CScanTrack& second = addTrack(2, "PMT1");
    CScanTrack& first = addTrack(1, "PMT1");
    EXPECT_EQ(first.GetTrackNumber(), 0);
    EXPECT_EQ(second.GetTrackNumber(), 1);
    for (std::int32_t mode : {kApplyIdle, kApplyMultiplexed}) {
        devices.log.calls.clear();
        // True although nothing was moved: leaving the detector to its first user is not a
        // failure.
        EXPECT_TRUE(second.detectionChannels[0]->ApplyDetector(mode));
        EXPECT_EQ(devices.log.count("PMT1 voltage"), 0) << "not the first user, mode " << mode;
        EXPECT_TRUE(first.detectionChannels[0]->ApplyDetector(mode));
        // The whole log is compared, so the first user writes the voltage once and causes no other
        // call. 501 is the gain of the track with order 1.
        EXPECT_EQ(devices.log.calls, std::vector<std::string>{"PMT1 voltage 501"});
    }
}

TEST_F(ScanSetupTest, ApplyModesDecideWhoMovesTheDevices) {
    devices.addDetector("PMT1");
    devices.addDetector("PMT2");
    devices.addAmplifier("Amplifier1");
    CScanTrack& first = addTrack(1, "PMT1");
    CScanTrack& second = addTrack(2, "PMT2");
    // Selects the second track, whose position and track number are both 1. The current-track mode
    // must then move the second track's detector and not the first one's.
    recording.currentTrack = 1;
    // The two tracks use different detectors, so each is the first user of its own. What differs
    // between the cases is therefore due to the mode and the current track.
    struct Case {
        std::int32_t mode;
        CScanTrack* track;
        int voltages;
    } cases[] = {
        {kApplyOtherTrack, &first, 0},   {kApplyOtherTrack, &second, 0},
        {kApplyCurrentTrack, &first, 0}, {kApplyCurrentTrack, &second, 1},
        {kApplyMultiplexed, &first, 1},  {kApplyIdle, &second, 1},
    };
    for (const Case& c : cases) {
        devices.log.calls.clear();
        EXPECT_TRUE(c.track->detectionChannels[0]->ApplyByMode(c.mode));
        // The prefix covers both detectors, so a write to the other track's detector would be
        // counted as well.
        EXPECT_EQ(devices.log.count("PMT"), c.voltages)
            << "mode " << c.mode << " track " << c.track->GetTrackNumber();
        // Amplifier settings are per track number and always written.
        EXPECT_EQ(
            devices.log.count("Amplifier1 gain track " + std::to_string(c.track->GetTrackNumber())),
            1);
    }
}

TEST_F(ScanSetupTest, RoutingADetectorToTheSignalProcessor) {
    // Needed so that the track under test gets number 1. With number 0, a mix-up with an unset
    // track number could go unnoticed.
    addTrack(1, "PMT1");
    CScanTrack& track = addTrack(2, "ChannelM", "Amplifier2");
    track.detectionChannels[0]->RouteToDsp(false);
    EXPECT_EQ(devices.dsp.triggerSwitch, std::optional<bool>(true));
    EXPECT_EQ(devices.dsp.entries[1][1], 7) << "input 8, second amplifier channel, track 1";

    devices.dsp.running = true;
    // Emptied so that a write during the running scan would show, whatever value it had.
    devices.dsp.triggerSwitch.reset();
    track.detectionChannels[0]->values.IdAvailablePointDetector = "Channel8";
    track.detectionChannels[0]->values.IdAvailableAmplifier = "Amplifier3";
    track.detectionChannels[0]->RouteToDsp(false);
    EXPECT_FALSE(devices.dsp.triggerSwitch.has_value()) << "a running scan is left alone";
    EXPECT_EQ(devices.dsp.entries[1][2], 0);
    // The argument true lets the routing through although the processor is still running, in
    // contrast to the same call with false just before. "Channel8" ends up at entry 7 on the third
    // amplifier channel with the switch off, where "ChannelM" had it on.
    track.detectionChannels[0]->RouteToDsp(true);
    EXPECT_EQ(devices.dsp.triggerSwitch, std::optional<bool>(false));
    EXPECT_EQ(devices.dsp.entries[1][2], 7);

    devices.dsp.running = false;
    // A digit in the name gives the input: PMT3 is input 3 and stored as 2, PMT7 is stored as 6.
    // "PMTX" has no digit to use and gets entry 5.
    struct Case {
        const char* detector;
        std::int32_t entry;
    } cases[] = {{"PMT3", 2}, {"PMT7", 6}, {"ChD", 4}, {"PMTX", 5}, {"", 5}};
    for (const Case& c : cases) {
        track.detectionChannels[0]->values.IdAvailablePointDetector = c.detector;
        // Unlike "Amplifier2" and "Amplifier3", which lead to the second and third channel, this
        // name carries no number and leads to the first, so the entry is read at index 0.
        track.detectionChannels[0]->values.IdAvailableAmplifier = "A";
        track.detectionChannels[0]->RouteToDsp(false);
        EXPECT_EQ(devices.dsp.entries[1][0], c.entry) << c.detector;
    }
}

TEST_F(ScanSetupTest, TrackNumbersOfBleachAndIdleTracks) {
    CScanTrack& active = addTrack(1, "PMT1");
    CScanTrack& bleach = addTrack(2, "PMT1");
    // A bleach track gets the number 4 whatever its place in the order; by its order alone this
    // one would be 1.
    bleach.values.IsBleachTrack = 1;
    CScanTrack& idle = addTrack(3, "PMT1");
    // The track itself still has Acquire set. Having no acquiring detection channel is enough to
    // leave it without a number.
    idle.detectionChannels[0]->values.Acquire = 0;
    EXPECT_EQ(active.GetTrackNumber(), 0);
    EXPECT_EQ(bleach.GetTrackNumber(), 4);
    EXPECT_EQ(idle.GetTrackNumber(), -1);
    devices.addAmplifier("Amplifier1");
    // Now the other way round: the channel acquires and the track does not. This also leaves the
    // track without a number, so there is no track for which an amplifier setting could be
    // written.
    idle.detectionChannels[0]->values.Acquire = 1;
    idle.values.Acquire = 0;
    devices.log.calls.clear();
    idle.ApplyAmplifiers();
    EXPECT_EQ(devices.log.count("Amplifier1 gain"), 0) << "no track number, no amplifier write";
}

// Every object asks the owner of its list: a channel reaches its track and recording, a timer
// its recording but no track, and the track number comes from the recording.
TEST_F(ScanSetupTest, ObjectsReachTheirTrackAndRecordingThroughTheirLists) {
    addTrack(1, "PMT1");
    CScanTrack& second = addTrack(2, "PMT2", "Amplifier2");
    devices.addAmplifier("Amplifier2");
    EXPECT_EQ(second.IlluminationChannelAdd(), 0);
    EXPECT_EQ(second.IlluminationChannelAdd(), 1) << "AddNew gives the new position";
    CScanIlluminationChannel& light = *second.illuminationChannels[1];
    light.values.Wavelength = 488.0;
    light.values.Acquire = 1;
    const CScanDetectionChannel& detection = *second.detectionChannels[0];
    // Timers hang directly on the recording, which is why the timer finds its recording below but
    // neither a track nor a track number.
    CScanTimer& timer = *recording.timers[static_cast<std::size_t>(recording.TimerAdd())];

    EXPECT_EQ(detection.GetTrack(), &second);
    EXPECT_EQ(light.GetRecording(), &recording);
    EXPECT_EQ(detection.GetTrackNumber(), 1);
    EXPECT_EQ(light.GetTrackNumber(), 1);
    EXPECT_EQ(timer.GetRecording(), &recording);
    EXPECT_EQ(timer.GetTrack(), nullptr);
    EXPECT_EQ(timer.GetTrackNumber(), -1) << "a timer belongs to no track";
    EXPECT_EQ(recording.GetTrack(), nullptr);
    EXPECT_EQ(recording.GetTrackNumber(), -1);

    devices.log.calls.clear();
    second.ApplyTrackSettings(kApplyIdle);
    EXPECT_EQ(devices.log.calls,
              (std::vector<std::string>{"Amplifier2 gain track 1", "line 0 track 1 off",
                                        "line 488 track 1 on"}));
}

TEST_F(ScanSetupTest, IntegrationTimeWithoutIntegratorSendsUnitGainCorrection) {
    devices.addAmplifier("Amplifier1");
    CScanTrack& track = addTrack(1, "PMT1");
    // Names an integrator that the devices do not have. The amplifier must then get a correction
    // of 1, which leaves its gain as it is.
    track.detectionChannels[0]->values.IDAvailableIntegrator = "Integrator1";
    track.ApplyAll(kApplyIdle, 0);
    EXPECT_EQ(devices.log.count("Amplifier1 correction 1.0"), 1);
    ASSERT_FALSE(devices.reports.empty());
    // Looks at the first report, since the missing integrator may add others after it. The
    // amplifier was written all the same, so a missing detector does not end ApplyAll.
    EXPECT_EQ(devices.reports.front(), "Could not find Pmt\nPMT1");
}

TEST_F(ScanSetupTest, MissingFilterSetIsReportedAndEndsTheFilterStep) {
    // Only the second of the two sets exists at first, so a call to it would show that the step
    // went on after the missing one.
    devices.addFilterSet("FS2");
    CScanTrack& track = addTrack(1, "PMT1");
    auto& v = track.detectionChannels[0]->values;
    v.IDAvailableFilterSet = "FS1";
    v.IDPotentialFilter = "BP 505-530";
    v.IDAvailableFilterSet1 = "FS2";
    v.IDPotentialFilter1 = "LP 560";
    // Returns true in spite of the missing set; the failure can be seen in the report and in the
    // absent FS2 call, not in the result.
    EXPECT_TRUE(track.detectionChannels[0]->ApplyFilterSets(kApplyIdle));
    EXPECT_EQ(devices.reports.back(), "Could not find Filterset\nFS1");
    EXPECT_EQ(devices.log.count("FS2"), 0);
    devices.addFilterSet("FS1");
    EXPECT_TRUE(track.detectionChannels[0]->ApplyFilterSets(kApplyIdle));
    EXPECT_EQ(devices.log.count("FS1 select BP 505-530"), 1);
    EXPECT_EQ(devices.log.count("FS2 select LP 560"), 1);
}

TEST_F(ScanSetupTest, DeletingTheOnlyIlluminationChannelSwitchesItsLineOff) {
    CScanTrack& track = addTrack(1, "PMT1");
    auto& light =
        *track.illuminationChannels[static_cast<std::size_t>(track.IlluminationChannelAdd())];
    light.values.Wavelength = 487.7;
    light.values.Acquire = 1;
    EXPECT_TRUE(light.ApplyLaserLine());
    EXPECT_EQ(devices.log.count("line 488 track 0 on"), 1);
    EXPECT_TRUE(track.IlluminationChannelDelete(0));
    EXPECT_EQ(devices.log.count("line 488 track 0 off"), 1);
    // The list is empty now, so there is nothing at position 0 and the call reports failure.
    EXPECT_FALSE(track.IlluminationChannelDelete(0));
}

// The recording's observer, which hears what each record changed.
class ChangeLog : public IScanRecordingObserver {
public:
    // Any change that is not about the whole recording is taken as a new interval of a track, and
    // such a change must carry its track. The interval is kept as a float, so tests should use
    // values such as 0.5 that a float holds exactly.
    void RecordingChanged(const RecordingChange& change) override {
        if (change.kind == RecordingChange::Kind::Recording)
            ++recordings;
        else
            intervals.push_back(static_cast<float>(change.track->values.TimeBetweenStacks));
    }
    std::int32_t recordings = 0;
    std::vector<float> intervals;
};

TEST_F(ScanSetupTest, TheRecordingReportsTheRevolverOrYScannerThatItsFamilyLacks) {
    struct Case {
        const char* what;
        bool revolver, scannerFamily, scannerY;
        std::vector<std::string> reports;
    };
    const Case cases[] = {
        {"everything there", true, true, true, {}},
        {"no revolver", false, true, true, {"Could not find OBJREV"}},
        {"no Y scanner", true, true, false, {"Could not find Y Scanner"}},
        {"no scanner family at all", true, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New devices for each case, because the reports come from the recording's constructor and
        // the knobs must be set before it runs.
        FakeDevices system;
        system.hasRevolver = c.revolver;
        // In the last case the Y scanner is missing too, but the family check comes first and no
        // report is expected.
        system.scanners = c.scannerFamily;
        system.hasScannerY = c.scannerY;
        const CScanRecording made(system, system);
        EXPECT_EQ(system.reports, c.reports);
    }
}

// Deleting a track or every channel of a kind has the effects of deleting each of them.
TEST_F(ScanSetupTest, DeletingAllOfAKindOrAWholeTrackHandsItsDevicesOn) {
    struct Case {
        const char* what;
        std::function<void(CScanRecording&)> remove;
        std::vector<std::string> calls;
    };
    const std::vector<std::string> lineOff = {"line 488 track 0 off", "line 561 track 0 off"};
    // The voltage and the filter name tell who has taken over. Without its detection channels the
    // first track no longer uses PMT1, so the second track writes its 502. After deleting the
    // second track the first one writes 501. When every track goes, no user is left, and the lines
    // going off are the only calls.
    const Case cases[] = {
        {"illumination channels",
         [](CScanRecording& r) { r.Track(0)->IlluminationChannelsDeleteAll(); }, lineOff},
        {"detection channels",
         [](CScanRecording& r) { r.Track(0)->DetectionChannelsDeleteAll(); },
         {"PMT1 voltage 502"}},
        {"beam splitters",
         [](CScanRecording& r) { r.Track(0)->BeamSplittersDeleteAll(); },
         {"HFT select second"}},
        // The remaining track takes the detector and the filter set over again.
        {"the second track",
         [](CScanRecording& r) { EXPECT_TRUE(r.TrackDelete(1)); },
         {"line 633 track 1 off", "PMT1 voltage 501", "HFT select first"}},
        {"every track",
         [](CScanRecording& r) { EXPECT_TRUE(r.TracksDeleteAll()); },
         {"line 488 track 0 off", "line 561 track 0 off", "line 633 track 1 off"}},
    };
    // No amplifier is added, so none can write to the log and the expected lists hold just lines,
    // detector and filter set.
    devices.addDetector("PMT1");
    devices.addFilterSet("HFT");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case removes something, so each gets a recording of its own, built on the shared
        // devices.
        CScanRecording r(devices, devices);
        // Two active tracks share the detector and the beam splitter's filter set.
        for (std::int32_t order : {1, 2}) {
            CScanTrack& track = addTrackTo(r, order, "PMT1");
            auto& splitter =
                *track.beamSplitters[static_cast<std::size_t>(track.BeamSplitterAdd())];
            splitter.values.IDAvailableFilterSet = "HFT";
            // Named after the track, like the differing voltages, so that the log shows whose
            // filter was selected.
            splitter.values.IDPotentialFilter = order == 1 ? "first" : "second";
            for (double nm : order == 1 ? std::vector<double>{488.0, 561.0} : std::vector{633.0}) {
                auto& light = *track.illuminationChannels[static_cast<std::size_t>(
                    track.IlluminationChannelAdd())];
                light.values.Wavelength = nm;
                light.values.Acquire = 1;
            }
        }
        // Drops whatever the set-up has logged; the comparison covers the removal alone.
        devices.log.calls.clear();
        c.remove(r);
        EXPECT_EQ(devices.log.calls, c.calls);
    }
}

TEST_F(ScanSetupTest, TheObserverHearsOfEveryRecordingAndOfRealChangesOfTheInterval) {
    ChangeLog changes;
    // The observer is a local of this test while the recording belongs to the fixture and lives
    // longer, hence the reset to null at the end.
    recording.SetObserver(&changes);
    CScanTrack& track = *recording.Track(recording.TrackAdd());
    wire::ScanTrackRecord record = track.WriteRecord();
    // Differs from the interval the track already has by 0.00005 only, which is too little to
    // count as a change.
    record.TimeBetweenStacks = -1.0 + 0.00005;
    recording.TrackSet(0, variantOf(record), kApplyIdle);
    EXPECT_TRUE(changes.intervals.empty());
    record.TimeBetweenStacks = 0.5;
    recording.TrackSet(0, variantOf(record), kApplyIdle);
    EXPECT_EQ(changes.intervals, std::vector<float>{0.5f});
    // There is no track at position 3. The record is dropped, and the next check shows that no
    // track was created for it.
    recording.TrackSet(3, variantOf(record), kApplyIdle);
    EXPECT_TRUE(recording.TrackGet(3).isEmpty());

    recording.RecordingSet(variantOf(wire::ScanRecordingRecord{}));
    EXPECT_EQ(changes.recordings, 1);
    // One byte short, so it is refused like the 229 bytes in the transport test, and the observer
    // must not hear of it.
    recording.RecordingSet(variantOf(wire::ScanRecordingRecord{}, -1));
    EXPECT_EQ(changes.recordings, 1) << "a refused record changes nothing";
    recording.SetObserver(nullptr);
}

TEST_F(ScanSetupTest, ClearingAcquireUnderIdleModeHandsTheDevicesToTheirNextUser) {
    devices.addDetector("PMT1");
    CScanTrack& first = addTrack(1, "PMT1");
    addTrack(2, "PMT1");
    // Starts from the channel's own record, so that Acquire is the one field that changes and the
    // calls can be put down to it.
    wire::ScanDetectionChannelRecord record = first.detectionChannels[0]->WriteRecord();
    record.Acquire = 0;
    devices.log.calls.clear();
    first.DetectionChannelSet(0, variantOf(record), kApplyIdle);
    // The first track is no longer active: the second track's channel is now the first user.
    EXPECT_EQ(devices.log.calls, std::vector<std::string>{"PMT1 voltage 502"});
}

TEST_F(ScanSetupTest, PinholesWithoutAStoredPositionForThePathAreListedAndBusyOnesReported) {
    FakePinhole& ph1 = addPinholeTo(addTrack(1, "PMT1"), "PH1");
    CScanTrack& track = *recording.Track(0);
    auto& splitter = *track.beamSplitters[static_cast<std::size_t>(track.BeamSplitterAdd())];
    splitter.values.IDAvailableFilterSet = "HFT";
    splitter.values.IDPotentialFilter = "488/543";
    std::string text;
    std::int32_t count = 0;
    // The pinhole says it is adjusted, so there is nothing to list and the answer is false.
    EXPECT_FALSE(track.CheckPinholesAdjusted(text, count));
    ph1.adjusted = false;
    EXPECT_TRUE(track.CheckPinholesAdjusted(text, count));
    // Each name is put after a space, which gives the text its leading blank. The count goes along
    // with it.
    EXPECT_EQ(text, " PH1");
    EXPECT_EQ(count, 1);
    EXPECT_EQ(ph1.lastPath[0], (std::pair<std::string, std::string>{"HFT", "488/543"}));
    // The track has a single beam splitter. The places on the path that are not used are passed as
    // pairs of empty strings.
    EXPECT_EQ(ph1.lastPath[1], (std::pair<std::string, std::string>{}));

    ph1.busy = true;
    EXPECT_TRUE(track.IsBusy());
    EXPECT_TRUE(track.ReportBusy());
    EXPECT_EQ(devices.reports.back(), "PH1 is busy.");
    // With this laser module the report names the pinhole without its number, "PH" in place of
    // "PH1".
    devices.veltanLaserModule = true;
    EXPECT_TRUE(track.ReportBusy());
    EXPECT_EQ(devices.reports.back(), "PH is busy.");
}

TEST_F(ScanSetupTest, RatioRecordsReachTheBoundGrabStoreOnlyWhileAScanRuns) {
    test_support::ScopedRegistry registry;
    CGrabBuffers store;
    ScanRatioDefinition initial;
    initial.RatioType = 1;
    // The second argument is the index by which the data channel finds its ratio in the store; it
    // has to agree with the MMFIndex of 5 sent below.
    ASSERT_TRUE(store.AddChannel(0, 5, &initial));
    recording.BindGrabBuffers(&store);
    CScanTrack& track = addTrack(1, "PMT1");
    const auto position = track.DataChannelAdd();
    wire::ScanDataChannelRecord sent;
    sent.Name = "R1";
    sent.RatioType = 3;
    sent.RatioConstant4 = 42.0;
    sent.MMFIndex = 5;
    sent.Acquire = 1;
    track.DataChannelSet(position, variantOf(sent));
    ScanRatioDefinition inStore;
    ASSERT_TRUE(store.GetDataChannelRatio(5, inStore));
    // The store must still have the type 1 it was created with, although the channel has already
    // taken over the record with type 3.
    EXPECT_EQ(inStore.RatioType, 1) << "no scan runs: the binding at scan start copies them";
    devices.dsp.running = true;
    // The same record once more. Nothing in it has changed, so the update of the store depends on
    // the scan running and not on a difference between the records.
    track.DataChannelSet(position, variantOf(sent));
    ASSERT_TRUE(store.GetDataChannelRatio(5, inStore));
    EXPECT_EQ(inStore.RatioType, 3);
    EXPECT_EQ(inStore.RatioConstant4, 42.0);
}

} // namespace
} // namespace mavik
