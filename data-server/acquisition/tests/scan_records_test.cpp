// The scan set-up records the acquisition objects send: byte for byte against the layout, read
// field for field by the hardware control program's own set-up objects, the text and trigger
// encodings, and the carriage in VARIANT byte arrays.
#include "tree_test_support.h"

#include <data-server/acquisition/ole_recording.h>

#include <hardware-control/interface/scan_record_carriage.h>
#include <hardware-control/scan/scan_setup.h>

#include <platform/automation/safe_array.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace ostra {
namespace fuzz {
// Declared by hand, since no header included here is named for it; the parameter types must match
// the definition or the test program does not link. The read-back test below feeds it whole
// answers as raw bytes.
int AcquisitionReadbackOneInput(const std::uint8_t* data, std::size_t size);
}
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;
using test_support::BoundTree;
using test_support::Bytes;
using test_support::Put;

// ---- expected bytes, written independently of the shared layout table ----

struct Golden {
    // Starts as all zeros, so a test writes just the fields it expects to be non-zero, and a stray
    // value in any other byte fails the comparison.
    Bytes bytes;
    explicit Golden(std::size_t size) : bytes(size, 0) {}
    // The writers return the object itself so that calls can be chained. None of them checks the
    // offset: at plus the width of the value must stay within the size given to the constructor.
    Golden& i32(std::size_t at, std::int32_t v) {
        // Copied rather than assigned through a pointer, because the records are packed: a double
        // may start at offset 70 or 218, which is not a multiple of eight.
        std::memcpy(bytes.data() + at, &v, 4); // the build machine is little-endian
        return *this;
    }
    Golden& f64(std::size_t at, double v) {
        std::memcpy(bytes.data() + at, &v, 8);
        return *this;
    }
    // Writes the characters without a terminator. The zero fill supplies it, provided the text is
    // shorter than its field.
    Golden& text(std::size_t at, const char* v) {
        std::memcpy(bytes.data() + at, v, std::strlen(v));
        return *this;
    }
};

// Each put makes the object send its whole record, so the last set holds the fields put here
// together with the defaults of a new object. The sizes given to Golden are part of the check, as
// vectors of different length are unequal.
TEST(ScanRecords, ANewTrackAndItsChannelsAreSentByteForByte) {
    BoundTree tree;
    auto track = tree.AddTrack();
    Put(track.get(), "Name", Variant("Track 1"));
    Put(track.get(), "TriggerIn", Variant("trigger3"));
    // The Name field takes 50 bytes, then three 32-bit numbers lead to SamplingMethod at 50 + 12 =
    // 62. The last double starts at 218 and ends at 226, the size of the record. The trigger text
    // arrives as the number 3.
    EXPECT_EQ(tree.hardware->lastSet["TrackSet"], Golden(226)
                                                      .text(0, "Track 1")
                                                      .i32(62, 1)        // SamplingMethod
                                                      .f64(70, 0.000001) // SampleObservationTime
                                                      .i32(128, 1)       // CollimatorPosition1
                                                      .i32(182, 1)       // CollimatorPosition2
                                                      .i32(186, 1)       // Acquire
                                                      .i32(190, 3)       // TriggerIn
                                                      .i32(214, 1)       // BleachCount
                                                      .f64(218, 1.0)     // TimeBetweenStacks
                                                      .bytes);

    auto detection =
        test_support::AddTo<COleDetectionChannel>(track->GetDetectionChannelsCollection());
    // Nine texts of 50 bytes come first, so the ninth, the integrator, starts at 8 * 50 = 400.
    // Eight doubles follow from 450 and two 32-bit numbers from 514, which gives 522 bytes.
    Put(detection.get(), "IDAvailableIntegrator", Variant("Int1"));
    EXPECT_EQ(tree.hardware->lastSet["DetectionChannelSet"], Golden(522)
                                                                 .text(400, "Int1")
                                                                 .f64(466, 1.0)
                                                                 .f64(474, 1.0)
                                                                 .f64(498, 1.0)
                                                                 .f64(506, 5.0)
                                                                 .i32(518, 1)
                                                                 .bytes);

    auto illumination =
        test_support::AddTo<COleIlluminationChannel>(track->GetIlluminationChannelsCollection());
    // The put must succeed although the record does not take the name: bytes 0 to 49 are expected
    // to stay zero, and the wavelength follows at 50.
    Put(illumination.get(), "Name", Variant("not carried"));
    Put(illumination.get(), "Wavelength", Variant(488.0));
    EXPECT_EQ(tree.hardware->lastSet["IlluminationChannelSet"],
              Golden(70).f64(50, 488.0).i32(66, 1).bytes);

    auto data = test_support::AddTo<COleDataChannel>(track->GetDataChannelsCollection());
    // Name is the one property put on the data channel; the ratio constant, the sample size and
    // type and the acquire flag below are its defaults.
    Put(data.get(), "Name", Variant("Ch1"));
    EXPECT_EQ(tree.hardware->lastSet["DataChannelSet"], Golden(210)
                                                            .text(0, "Ch1")
                                                            .f64(70, 1.0) // RatioConstant3
                                                            .i32(198, 8)  // BitsPerSample
                                                            .i32(202, 1)  // SampleType
                                                            .i32(206, 1)  // Acquire
                                                            .bytes);

    auto splitter = test_support::AddTo<COleBeamSplitter>(track->GetBeamSplittersCollection());
    // The record is two texts of 50 bytes and has no room for a name, so this put must leave no
    // trace in the 100 bytes.
    Put(splitter.get(), "Name", Variant("not carried"));
    Put(splitter.get(), "IDAvailableFilterSet", Variant("FS1"));
    Put(splitter.get(), "IDPotentialFilter", Variant("BP 505"));
    EXPECT_EQ(tree.hardware->lastSet["BeamSplitterSet"],
              Golden(100).text(0, "FS1").text(50, "BP 505").bytes);
}

// Trigger names travel as numbers in these two records, so letter case must not matter and an
// unset trigger is sent as zero.
TEST(ScanRecords, TimersAndMarkersAreSentByteForByte) {
    BoundTree tree;
    auto timer = test_support::AddTo<COleTimer>(tree.root->GetTimers());
    Put(timer.get(), "TriggerOut", Variant("Trigger4"));
    Put(timer.get(), "TriggerIn", Variant("Trigger2"));
    // TriggerIn comes first in the record although it is put second: 2 at offset 0, then 4 for
    // TriggerOut. The interval 1.0, the activation time -1.0 and the activation number -1 are the
    // defaults of a new timer.
    EXPECT_EQ(tree.hardware->lastSet["TimerSet"],
              Golden(28).i32(0, 2).i32(4, 4).f64(8, 1.0).f64(16, -1.0).i32(24, -1).bytes);
    // The record holds just the number 2, so the field is sent but not read back; otherwise the
    // text put by the client would be lost.
    EXPECT_EQ(timer->m_triggerIn.View(), "Trigger2") << "the read-back keeps the name";

    auto marker = test_support::AddTo<COleMarker>(tree.root->GetMarkers());
    Put(marker.get(), "TriggerOut", Variant("TRIGGER1"));
    // TriggerIn was not put and stays zero at offset 0; TriggerOut follows as 1.
    EXPECT_EQ(tree.hardware->lastSet["MarkerSet"], Golden(8).i32(4, 1).bytes);
}

// Packs a record directly, without a tree or a controller, so a failure here points at the layout
// or the encodings and not at the objects that fill the record.
TEST(ScanRecords, TheRecordingRecordHasItsLayoutAndEncodings) {
    mavik::wire::ScanRecordingRecord record;
    record.SamplesPerLine = 512;
    record.Rotation = 45.0;
    record.AvailableObjective = "Plan 10x";
    record.ZoomZ = 2.0;
    // The scan mode is a pair of numbers; the record field checked at offset 166 takes the first,
    // which is 3 for a z scan.
    record.ScanMode = ScanModeNumber("zscan").number;
    // With no special mode named, the scan mode decides: ZScan gives 1, expected at offset 170.
    record.SpecialScanMode = SpecialScanModeNumber("", "ZScan");
    record.StartScanTriggerOut = TriggerNumber("Trigger2");
    record.StopScanTime = 1.5;
    Variant packed;
    // Must stop the test on failure, because the bytes are read out of the packed VARIANT next.
    ASSERT_TRUE(PackScanRecord(record, packed));
    EXPECT_EQ(test_support::BytesOf(packed), Golden(230)
                                                 .i32(0, 512)
                                                 .f64(40, 45.0)
                                                 .text(88, "Plan 10x")
                                                 .f64(154, 2.0)
                                                 .i32(166, 3)
                                                 .i32(170, 1)
                                                 .i32(198, 2)
                                                 .f64(222, 1.5)
                                                 .bytes);
}

TEST(ScanRecords, FieldEncodings) {
    // A trigger name counts only as a whole, in any letter case, with a digit from 1 to 4.
    // Trigger5, the bare word, an empty text and a null pointer all give 0, and Trigger22 must not
    // be taken for Trigger2.
    struct {
        const char* text;
        std::int32_t number;
    } triggers[] = {{"Trigger1", 1}, {"trigger3", 3}, {"TRIGGER4", 4}, {"Trigger5", 0},
                    {"", 0},         {nullptr, 0},    {"Trigger", 0},  {"Trigger22", 0}};
    for (const auto& t : triggers)
        EXPECT_EQ(TriggerNumber(t.text), t.number) << (t.text ? t.text : "(none)");

    // Plane, ZScan and LineSelect share the number 3, so the second number is what sets ZScan
    // apart with its 8. A line has 7, the other modes listed have 0, and an unknown mode such as
    // Spline gives 0 for both.
    struct {
        const char* mode;
        std::int32_t number;
        std::int32_t noodle;
    } modes[] = {{"Point", 1, 0},     {"line", 2, 7},       {"Plane", 3, 0},
                 {"ZScan", 3, 8},     {"LineSelect", 3, 0}, {"Stack", 4, 0},
                 {"MeanOfRoi", 5, 0}, {"ReadBack", 6, 0},   {"Spline", 0, 0}};
    for (const auto& m : modes) {
        EXPECT_EQ(ScanModeNumber(m.mode).number, m.number) << m.mode;
        EXPECT_EQ(ScanModeNumber(m.mode).noodleMode, m.noodle) << m.mode;
    }
    // A special mode that is named wins over the scan mode: OnTheFly gives 2 even with ZScan
    // beside it, which alone would give 1.
    EXPECT_EQ(SpecialScanModeNumber("OnTheFly", "ZScan"), 2);
    EXPECT_EQ(SpecialScanModeNumber("zscanner", "Plane"), 3);
    EXPECT_EQ(SpecialScanModeNumber("", "Plane"), 0);

    // Spacings that are too large, negative or not a number all become -1.0. The limit itself is
    // still accepted, as the last case shows.
    EXPECT_EQ(SanitisedSpacing(200000.0), -1.0);
    EXPECT_EQ(SanitisedSpacing(-0.5), -1.0);
    // Every ordered comparison with a NaN is false, so a check that merely rejects values below or
    // above the limits would let it through.
    EXPECT_EQ(SanitisedSpacing(std::nan("")), -1.0);
    EXPECT_EQ(SanitisedSpacing(100000.0), 100000.0);
}

TEST(ScanRecords, LongTextsAreCutAtACharacterAndTerminated) {
    BoundTree tree;
    auto track = tree.AddTrack();
    // Sixty characters are more than the 50-byte field holds, so 49 must remain, followed by a
    // zero byte at index 49.
    const std::string sixty(60, 'n');
    Put(track.get(), "Name", Variant(sixty));
    const Bytes& sent = tree.hardware->lastSet["TrackSet"];
    EXPECT_EQ(std::string(sent.begin(), sent.begin() + 49), std::string(49, 'n'));
    EXPECT_EQ(sent[49], 0);
    // The put is followed by a read-back, so the object ends with what the hardware holds and not
    // with the sixty characters the client gave.
    EXPECT_EQ(track->m_name.View(), std::string(49, 'n')) << "the read-back gives the cut name";

    // 48 letters and an e-acute: 50 bytes in memory, 49 characters on the wire.
    const std::string accented = std::string(48, 'x') + "\xC3\xA9" + "yz";
    // The cut has to count characters after conversion. The two bytes of the accented letter
    // become the single byte 0xE9 at index 48, the last usable place, and the letters y and z are
    // dropped. Cutting the text at 49 bytes first would split the letter.
    Put(track.get(), "Name", Variant(accented));
    const Bytes& again = tree.hardware->lastSet["TrackSet"];
    EXPECT_EQ(again[48], 0xE9);
    EXPECT_EQ(again[49], 0);
    // The single byte is turned back into its two-byte form, so the text in memory is 50 bytes
    // long again.
    EXPECT_EQ(track->m_name.View(), std::string(48, 'x') + "\xC3\xA9");
}

// Covers which arrays are accepted and, for each refusal, what becomes of the VARIANT: a caller
// must know whether its array is still there afterwards.
TEST(ScanRecordCarriage, OnlyAOneDimensionalByteArrayFromZeroIsTaken) {
    std::byte out[4]{};
    Variant shortArray(platform::SafeArray::fromBytes(Bytes{1, 2, 3}));
    // Three bytes cannot fill a record of four, so the call fails.
    EXPECT_FALSE(ScanRecordFromVariant(&shortArray, out, 4));

    Variant longer(platform::SafeArray::fromBytes(Bytes{1, 2, 3, 4, 5}));
    // A longer array is accepted: the first four of its five bytes are copied and the fifth is
    // ignored.
    EXPECT_TRUE(ScanRecordFromVariant(&longer, out, 4));
    EXPECT_EQ(out[3], std::byte{4});
    EXPECT_TRUE(longer.isEmpty()) << "the array is freed";

    // Four bytes with a lower bound of 1 instead of 0, so the element type and the number of
    // dimensions are right and the bound alone is the cause of the refusal.
    auto offset = platform::SafeArray::create1D(platform::VarType::UI1, 4, 1);
    ASSERT_TRUE(offset.ok());
    Variant fromOne(std::move(*offset));
    EXPECT_FALSE(VariantToByteBuffer(&fromOne, true));
    EXPECT_FALSE(fromOne.isEmpty()) << "another lower bound is left untouched";

    Variant text("not an array");
    EXPECT_FALSE(ScanRecordFromVariant(&text, out, 4));
    EXPECT_TRUE(text.isEmpty()) << "any other VARIANT is cleared";
    // Null pointers are refused with false by all three functions.
    EXPECT_FALSE(ScanRecordFromVariant(nullptr, out, 4));
    EXPECT_FALSE(ScanRecordToVariant(nullptr, out, 4));
    EXPECT_FALSE(ScanRecordVariantClear(nullptr));
}

// The main check is that each answer is taken in without a crash; the expected zero is the return
// value of the entry point. The lengths 226 and 522 are those of the track and detection channel
// records, so these answers fill such a record exactly.
TEST(ScanRecordReadBack, OddAnswersFromTheHardwareNeverBreakTheObjects) {
    std::vector<Bytes> answers = {
        {},                // nothing
        Bytes(7, 0x41),    // shorter than every record
        Bytes(226, 'A'),   // texts without a terminator
        Bytes(522, 0xFF),  // every byte set: NaNs, -1s, high characters
        Bytes(4096, 0x00), // far longer than any record
    };
    // Eight bytes longer than the detection channel record. The factor 37 is odd, so any 256 bytes
    // in a row hold every byte value once: the first are 11, 48 and 85.
    Bytes mixed(530);
    for (std::size_t i = 0; i < mixed.size(); ++i)
        mixed[i] = static_cast<std::uint8_t>(i * 37 + 11);
    answers.push_back(mixed);
    // The empty answer may come with a null data pointer, so the entry point has to go by the
    // size.
    for (const Bytes& answer : answers)
        EXPECT_EQ(fuzz::AcquisitionReadbackOneInput(answer.data(), answer.size()), 0)
            << answer.size() << " bytes";
}

TEST(ScanRecordReadBack, TheLeastPlaneCountGivesTheDepthOfItsPlanes) {
    auto recording = platform::makeCom<COleRecording>();
    auto hardware = platform::makeCom<test_support::FakeRecordScanController>();
    // The recording is bound on its own here, without a tree root around it.
    recording->BindToScanController(
        CMavikScanControllerDriver(platform::ComPtr<platform::IDispatch>(hardware)));
    // Sized from the fake's own answer, so the replacement is a complete record with zeros in the
    // fields not set below.
    Golden record(hardware->recording.size());
    // The plane count at offset 8 is the smallest 32-bit number; the spacing of the planes is the
    // 0.25 at offset 32.
    record.i32(0, 512).i32(4, 512).i32(8, std::numeric_limits<std::int32_t>::min()).i32(12, 1);
    record.f64(16, 0.5).f64(24, 0.5).f64(32, 0.25);
    hardware->recording = record.bytes;
    ASSERT_TRUE(recording->ReadFromHardware());
    EXPECT_EQ(recording->m_planesPerVolume, std::numeric_limits<std::int32_t>::min());
    // The depth is one less than the plane count, times the spacing. Taking one from this count
    // overflows in 32-bit arithmetic, so it has to be done in double: -2147483649 * 0.25 =
    // -536870912.25.
    EXPECT_EQ(recording->m_volumeDepth, (-2147483648.0 - 1.0) * 0.25);
}

// ---- the hardware control program's own set-up objects as the scan controller ----

class NoDevices : public mavik::IDeviceDirectory, public mavik::ScanSetupServices {
public:
    // Reports an instrument without any device: no family exists and each search returns a null
    // handle, so the set-up objects can work on their stored values alone.
    bool HasFamily(mavik::BootSlot) override { return false; }
    mavik::DeviceHandle<mavik::IHardwareRole> FindObject(mavik::BootSlot,
                                                         std::string_view) override {
        return nullptr;
    }
    mavik::DeviceHandle<mavik::IHardwareRole> FindFirstObject(mavik::BootSlot) override {
        return nullptr;
    }
    mavik::DeviceHandle<mavik::IHardwareRole> FindAttachedObject(mavik::BootSlot) override {
        return nullptr;
    }
    bool IsVeltanSystem() override { return false; }
    bool IsVeltanLaserModule() override { return false; }
    bool IsDummy() override { return true; }
    // Errors are collected rather than shown, so that the test can require at the end that there
    // were none.
    void ReportError(const std::string& text) override { errors.push_back(text); }
    std::vector<std::string> errors;
};

// Plays the scan controller towards the acquisition objects, but hands each call to a real
// CScanRecording, so records are unpacked by the receiving program's code and not by a fake.
class HardwareSide : public platform::DispatchObject<HardwareSide> {
public:
    // Must stay declared before the recording, which is constructed with it: members are
    // initialised in the order of declaration. It serves as both the device directory and the
    // services.
    NoDevices devices;
    mavik::CScanRecording recording{devices, devices};

    // Dereferences the result unchecked, so the track must already have been added.
    mavik::CScanTrack& track(std::int32_t t) { return *recording.Track(t); }

    static const platform::DispatchMap& dispatchMap() {
        using I = IScanController;
        using H = HardwareSide;
        using platform::bind;
        // Being constexpr, it can be named in the lambdas below without a capture. The set calls
        // for tracks, detection channels and beam splitters take it; those for illumination
        // channels, data channels, timers and markers have no such argument.
        constexpr std::int32_t kStoreOnly = mavik::kApplyOtherTrack;
        static const platform::DispatchMap map(
            "IScanController",
            {
                bind<I::TrackAdd>([](H& h) { return h.recording.TrackAdd(); }),
                bind<I::TrackSet>([](H& h, std::int32_t t, const Variant& r) {
                    h.recording.TrackSet(t, r, kStoreOnly);
                }),
                bind<I::TrackGet>([](H& h, std::int32_t t) { return h.recording.TrackGet(t); }),
                bind<I::DetectionChannelAdd>(
                    [](H& h, std::int32_t t) { return h.track(t).DetectionChannelAdd(); }),
                bind<I::DetectionChannelSet>(
                    [](H& h, std::int32_t t, std::int32_t c, const Variant& r) {
                        h.track(t).DetectionChannelSet(c, r, kStoreOnly);
                    }),
                bind<I::DetectionChannelGet>([](H& h, std::int32_t t, std::int32_t c) {
                    return h.track(t).DetectionChannelGet(c);
                }),
                bind<I::IlluminationChannelAdd>(
                    [](H& h, std::int32_t t) { return h.track(t).IlluminationChannelAdd(); }),
                bind<I::IlluminationChannelSet>(
                    [](H& h, std::int32_t t, std::int32_t c, const Variant& r) {
                        h.track(t).IlluminationChannelSet(c, r);
                    }),
                bind<I::IlluminationChannelGet>([](H& h, std::int32_t t, std::int32_t c) {
                    return h.track(t).IlluminationChannelGet(c);
                }),
                bind<I::BeamSplitterAdd>(
                    [](H& h, std::int32_t t) { return h.track(t).BeamSplitterAdd(); }),
                bind<I::BeamSplitterSet>(
                    [](H& h, std::int32_t t, std::int32_t c, const Variant& r) {
                        h.track(t).BeamSplitterSet(c, r, kStoreOnly);
                    }),
                bind<I::BeamSplitterGet>([](H& h, std::int32_t t, std::int32_t c) {
                    return h.track(t).BeamSplitterGet(c);
                }),
                bind<I::DataChannelAdd>(
                    [](H& h, std::int32_t t) { return h.track(t).DataChannelAdd(); }),
                bind<I::DataChannelSet>([](H& h, std::int32_t t, std::int32_t c, const Variant& r) {
                    // Data channels, like markers below, are bound for add and set but have no
                    // get. The test therefore looks at their values in the hardware objects, and
                    // the final read of the whole track must succeed without one.
                    h.track(t).DataChannelSet(c, r);
                }),
                bind<I::TimerAdd>([](H& h) { return h.recording.TimerAdd(); }),
                bind<I::TimerSet>(
                    [](H& h, std::int32_t i, const Variant& r) { h.recording.TimerSet(i, r); }),
                bind<I::TimerGet>([](H& h, std::int32_t i) { return h.recording.TimerGet(i); }),
                bind<I::MarkerAdd>([](H& h) { return h.recording.MarkerAdd(); }),
                bind<I::MarkerSet>(
                    [](H& h, std::int32_t i, const Variant& r) { h.recording.MarkerSet(i, r); }),
            });
        return map;
    }
};

// Sends through the acquisition objects and looks at what the receiving objects stored, so both
// sides must agree on the place and type of each field.
TEST(ScanRecords, TheHardwareProgramReadsEveryRecordFieldForField) {
    auto root = platform::makeCom<CParameterTreeRoot>();
    auto hardware = platform::makeCom<HardwareSide>();
    root->BindToScanController(CMavikScanControllerDriver(ComPtr<IDispatch>(hardware)));

    auto track = platform::comCast<COleTrack>(root->GetTracks()->AddNew());
    ASSERT_TRUE(track);
    // The literal is split after the escape because the c that follows is itself a hexadecimal
    // digit and would be read as part of it.
    Put(track.get(), "Name",
        Variant("Tr\xC3\xA4"
                "ck 1")); // "Träck 1": a non-ASCII letter
    Put(track.get(), "MultiplexType", Variant(std::int32_t{1}));
    Put(track.get(), "MultiplexOrder", Variant(std::int32_t{2}));
    Put(track.get(), "SamplingMode", Variant(std::int32_t{2}));
    Put(track.get(), "SamplingMethod", Variant(std::int32_t{3}));
    Put(track.get(), "SamplingNumber", Variant(std::int32_t{4}));
    Put(track.get(), "SampleObservationTime", Variant(0.00002));
    Put(track.get(), "IDAvailableCollimator1", Variant("Col1"));
    Put(track.get(), "CollimatorPosition1", Variant(std::int32_t{5}));
    Put(track.get(), "IDAvailableCollimator2", Variant("Col2"));
    Put(track.get(), "CollimatorPosition2", Variant(std::int32_t{6}));
    Put(track.get(), "TriggerIn", Variant("Trigger1"));
    Put(track.get(), "TriggerOut", Variant("Trigger2"));
    // An automation boolean is a 16-bit number with -1 for true; the record is expected to carry
    // 1.
    Put(track.get(), "IsBleachTrack", Variant(std::int16_t{-1}));
    Put(track.get(), "IsBleachAfterScanNumber", Variant(std::int16_t{-1}));
    Put(track.get(), "UseBleachParameters", Variant(std::int16_t{-1}));
    Put(track.get(), "BleachScanNumber", Variant(std::int32_t{7}));
    Put(track.get(), "BleachCount", Variant(std::int32_t{8}));
    Put(track.get(), "TimeBetweenStacks", Variant(9.5));
    const mavik::CScanTrack& t = hardware->track(0);
    EXPECT_EQ(t.values.Name, "Tr\xC3\xA4"
                             "ck 1");
    // The name is left empty here and cleared in the copy below, as it has its own check above.
    // The 1 after the 6 is Acquire, which was not put and is on by default; then come the trigger
    // numbers 1 and 2 and the three bleach flags.
    mavik::wire::ScanTrackRecord expectedTrack{"", 1, 2, 2, 3, 4, 0.00002, "Col1", 5, "Col2",
                                               6,  1, 1, 2, 1, 1, 1,       7,      8, 9.5};
    mavik::wire::ScanTrackRecord seenTrack = t.values;
    seenTrack.Name.clear();
    EXPECT_EQ(seenTrack, expectedTrack);

    auto detection =
        test_support::AddTo<COleDetectionChannel>(track->GetDetectionChannelsCollection());
    ASSERT_TRUE(detection);
    const char* texts[] = {"Name",
                           "IdAvailablePointDetector",
                           "IdAvailableAmplifier",
                           "IdAvailablePinhole",
                           "IDAvailableFilterSet",
                           "IDPotentialFilter",
                           "IDAvailableFilterSet1",
                           "IDPotentialFilter1",
                           "IDAvailableIntegrator"};
    // Each text contains the name of its own property, so a value that lands in the wrong field
    // shows where it came from. The longest has 30 characters, so none is cut.
    for (const char* name : texts)
        Put(detection.get(), name, Variant(std::string(name) + " value"));
    const char* numbers[] = {"DetectorGainFirstImage",    "DetectorGainLastImage",
                             "AmplifierGainFirstImage",   "AmplifierGainLastImage",
                             "AmplifierOffsetFirstImage", "AmplifierOffsetLastImage",
                             "PinholeDiameter",           "CountingTrigger"};
    // Raised before each put, so the eight properties get 11.25 to 18.25. These values are exact
    // in binary and can be compared for equality.
    double value = 10.25;
    for (const char* name : numbers)
        Put(detection.get(), name, Variant(value += 1.0));
    Put(detection.get(), "IntegratorMode", Variant(std::int32_t{3}));
    // A new channel acquires, so putting zero proves that the value is carried and is not just the
    // default.
    Put(detection.get(), "Acquire", Variant(std::int16_t{0}));
    // The extra parentheses round the record are needed: the preprocessor would otherwise take the
    // commas between the braces as separating macro arguments.
    EXPECT_EQ(hardware->track(0).detectionChannels[0]->values,
              (mavik::wire::ScanDetectionChannelRecord{
                  "Name value", "IdAvailablePointDetector value", "IdAvailableAmplifier value",
                  "IdAvailablePinhole value", "IDAvailableFilterSet value",
                  "IDPotentialFilter value", "IDAvailableFilterSet1 value",
                  "IDPotentialFilter1 value", "IDAvailableIntegrator value", 11.25, 12.25, 13.25,
                  14.25, 15.25, 16.25, 17.25, 18.25, 3, 0}));

    auto illumination =
        test_support::AddTo<COleIlluminationChannel>(track->GetIlluminationChannelsCollection());
    Put(illumination.get(), "Wavelength", Variant(561.0));
    Put(illumination.get(), "Power", Variant(12.5));
    const auto& lit = *hardware->track(0).illuminationChannels[0];
    EXPECT_EQ(lit.values.Wavelength, 561.0);
    EXPECT_EQ(lit.values.Power, 12.5);
    // Not put above, so this is the default of a new channel arriving in the record.
    EXPECT_EQ(lit.values.Acquire, 1);

    auto splitter = test_support::AddTo<COleBeamSplitter>(track->GetBeamSplittersCollection());
    Put(splitter.get(), "IDAvailableFilterSet", Variant("FS2"));
    Put(splitter.get(), "IDPotentialFilter", Variant("LP 560"));
    EXPECT_EQ(hardware->track(0).beamSplitters[0]->values.IDAvailableFilterSet, "FS2");
    EXPECT_EQ(hardware->track(0).beamSplitters[0]->values.IDPotentialFilter, "LP 560");

    auto data = test_support::AddTo<COleDataChannel>(track->GetDataChannelsCollection());
    Put(data.get(), "Name", Variant("R1"));
    Put(data.get(), "MMFIndex", Variant(std::int32_t{2}));
    Put(data.get(), "SampleType", Variant(std::int32_t{3}));
    Put(data.get(), "BitsPerSample", Variant(std::int32_t{12}));
    Put(data.get(), "RatioChannel1", Variant("Ch1"));
    Put(data.get(), "RatioChannel2", Variant("Ch2"));
    Put(data.get(), "RatioTrack2", Variant(std::int32_t{1}));
    Put(data.get(), "RatioConstant2", Variant(0.5));
    Put(data.get(), "RatioType", Variant(std::int32_t{2}));
    const auto& stored = *hardware->track(0).dataChannels[0];
    EXPECT_EQ(stored.values.Name, "R1");
    EXPECT_EQ(stored.values.MMFIndex, 2);
    EXPECT_EQ(stored.values.SampleType, 3);
    EXPECT_EQ(stored.values.BitsPerSample, 12);
    EXPECT_EQ(stored.values.Acquire, 1);
    EXPECT_EQ(stored.values.RatioType, 2);
    EXPECT_EQ(stored.values.RatioChannel1, "Ch1");
    EXPECT_EQ(stored.values.RatioChannel2, "Ch2");
    EXPECT_EQ(stored.values.RatioTrack2, 1);
    EXPECT_EQ(stored.values.RatioConstant2, 0.5);
    // The default again: the put of RatioConstant2 must not disturb its neighbour.
    EXPECT_EQ(stored.values.RatioConstant3, 1.0);

    auto timer = test_support::AddTo<COleTimer>(root->GetTimers());
    Put(timer.get(), "TimeInterval", Variant(2.5));
    Put(timer.get(), "ActivationTime", Variant(30.0));
    Put(timer.get(), "ActivationNumber", Variant(std::int32_t{4}));
    Put(timer.get(), "TriggerIn", Variant("Trigger3"));
    // The first two numbers are the triggers: 3 from the text, and 0 because no TriggerOut was
    // put.
    EXPECT_EQ(hardware->recording.timers[0]->values,
              (mavik::wire::ScanTimerRecord{3, 0, 2.5, 30.0, 4}));

    auto marker = test_support::AddTo<COleMarker>(root->GetMarkers());
    Put(marker.get(), "TriggerIn", Variant("Trigger4"));
    Put(marker.get(), "TriggerOut", Variant("trigger1"));
    EXPECT_EQ(hardware->recording.markers[0]->values, (mavik::wire::ScanMarkerRecord{4, 1}));
    EXPECT_TRUE(hardware->devices.errors.empty());

    // And back: the read-back keeps the values the hardware holds.
    EXPECT_TRUE(track->ReadAllFromHardware());
    // The name comes back from its one-byte form on the wire to the two-byte letter in memory.
    EXPECT_EQ(track->m_name.View(), "Tr\xC3\xA4"
                                    "ck 1");
    // The read of the track reaches its collections too, so the channel object held here still has
    // the last of the eight numbers.
    EXPECT_EQ(detection->m_countingTrigger, 18.25);
}

} // namespace
} // namespace ostra
