// The adjustment's instrument on the document's drivers, against what another process may
// answer: a line is taken only from an array of at least n bytes, and numbers that are none do
// not reach the engine as such.
#include <pinhole/library/tests/fake_instrument.h>
#include <pinhole/library/tolven_instrument.h>

#include <platform/automation/safe_array.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace tolven {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::SafeArray;
using platform::Variant;
using test_support::FakeInstrument;

// Connects six real drivers to the objects of one fake instrument, with detector and pinhole taken
// from channel 1. A test changes an answer on the fake and then asks the instrument for it, so the
// value passes through the driver on its way.
struct Bench {
    Bench() {
        document.AttachDispatch(ComPtr<IDispatch>(fake.recordingDocument));
        scanController.AttachDispatch(ComPtr<IDispatch>(fake.scanController));
        mavik.AttachDispatch(ComPtr<IDispatch>(fake.mavik));
        detector.AttachDispatch(ComPtr<IDispatch>(fake.Detector(1)));
        pinhole.AttachDispatch(ComPtr<IDispatch>(fake.Pinhole(1)));
        focus.AttachDispatch(ComPtr<IDispatch>(fake.focus));
    }
    // Members are built in the order of declaration: the fake first, then the drivers, and the
    // instrument that is given them last. Only after that does the constructor body attach the
    // drivers. Destruction runs the other way, so the fake outlives the drivers.
    FakeInstrument fake;
    pinhole::CRecordingDocumentDriver document;
    pinhole::CScanControllerDriver scanController;
    pinhole::CMavikDriver mavik;
    pinhole::CPhotoDetectorDriver detector;
    pinhole::CPinholeDriver pinhole;
    pinhole::CFocusDriver focus;
    CDocumentInstrument instrument{{document, scanController, mavik, detector, pinhole, focus}};
};

// Every byte has the same value, so a test can recognise copied bytes in a buffer that was filled
// with zeros.
Variant Bytes(std::size_t count, std::uint8_t value) {
    return Variant(SafeArray::fromBytes(std::vector<std::uint8_t>(count, value)));
}

TEST(DocumentInstrument, ALineIsReadOnlyFromAnArrayOfAtLeastTheLinesBytes) {
    struct Row {
        const char* name;
        Variant answer;
        // This count is what the server claims, and it must not decide the result. A claim of 1 <<
        // 30 beside 16 bytes is refused, while -5 beside 100000 bytes is read.
        std::int32_t reportedSamples;
        bool read;
    };
    Row rows[] = {
        {"nothing", Variant(), 512, false},
        {"a number", Variant(std::int32_t{7}), 512, false},
        {"an array of longs", Variant(SafeArray::create1D(platform::VarType::I4, 512).value()), 512,
         false},
        {"a byte too few", Bytes(511, 9), 512, false},
        {"a huge count beside a short array", Bytes(16, 9), 1 << 30, false},
        {"the line", Bytes(512, 9), 512, true},
        {"more than the line", Bytes(100000, 9), -5, true},
        {"two dimensions",
         Variant(SafeArray::create2D(platform::VarType::UI1, {16, 0}, {64, 0}).value()), 512,
         false},
    };
    for (Row& row : rows) {
        SCOPED_TRACE(row.name);
        Bench bench;
        bench.fake.recordingDocument->handlers[ostra::IRecordingDocument::ScanLine.id] =
            [&row](auto args) {
                // The fifth argument is passed by reference and takes the reported count; the
                // array itself is the return value.
                if (args.size() > 4)
                    args[4].deref() = Variant(row.reportedSamples);
                return row.answer;
            };
        // The buffer's 512 bytes set the length needed: an array of 511 is refused, and one of
        // 100000 fills just these 512. A 9 at both ends shows that the whole line was copied.
        std::vector<std::uint8_t> line(512, 0);
        EXPECT_EQ(bench.instrument.ScanLine(0, line), row.read);
        if (row.read) {
            EXPECT_EQ(line.front(), 9);
            EXPECT_EQ(line.back(), 9);
        }
    }
}

TEST(DocumentInstrument, AnAiryReadingThatIsNoNumberCountsAsNoObjectiveData) {
    Bench bench;
    for (const double answer :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 2.5}) {
        bench.fake.Pinhole(1)->values[mavik::IPinhole::dAiryUnits.id] = Variant(answer);
        // NaN and infinity must both come back as 0.0, while 2.5 passes unchanged, so the filter
        // does not swallow real readings.
        EXPECT_EQ(bench.instrument.AiryUnits(633, 0.0), std::isfinite(answer) ? answer : 0.0);
    }
}

TEST(DocumentInstrument, ADetectorWithoutARangeLeavesTheGainUnclampedAndFailuresRise) {
    Bench bench;
    // The fake now refuses this one property. The instrument must turn the refusal into NaN, which
    // needs std::isnan because NaN never compares equal to itself.
    bench.fake.Detector(1)->raising.insert(mavik::IPhotoDetector::dMinGain.id);
    EXPECT_TRUE(std::isnan(bench.instrument.MinDetectorGain()));
    bench.fake.Detector(1)->values[mavik::IPhotoDetector::dMaxGain.id] = Variant(800.0);
    // The upper limit is read on its own: it still gives 800 although the lower one is refused.
    EXPECT_EQ(bench.instrument.MaxDetectorGain(), 800.0);
    // Any other refusal of a device is an automation error for the engine to end the call.
    bench.fake.Pinhole(1)->raising.insert(mavik::IPinhole::lXPosition.id);
    // The refusal of a pinhole position is not turned into a number; the exception has to reach
    // the caller.
    EXPECT_THROW(bench.instrument.ServoValue(pinhole::Servo::X), platform::DispatchException);
}

} // namespace
} // namespace tolven
