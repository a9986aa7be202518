// mavik as a separate process, driven by a client that sends hostile values to its scan
// controller: grab buffers with any index and counts, set-up records by reference or beyond
// what the hardware can scan, and a scan whose unkept channel would need a plane of gigabytes.
// Every refusal comes back as the call's result; the server goes on serving.
#include <hardware-control/interface/grab_buffer_layout.h>
#include <hardware-control/interface/mavik_interface.h>
#include <hardware-control/interface/scan_controller_interface.h>
#include <hardware-control/interface/scan_setup_records.h>
#include <hardware-control/testing/child_processes.h>
#include <hardware-control/testing/scan_controller_process_fixture.h>

#include <platform/automation/dispatch_client.h>
#include <platform/automation/safe_array.h>
#include <platform/mapping/named_mapping.h>
#include <platform/sync/message_queue.h>
#include <platform/testing/wait_until.h>

#include <fstream>
#include <limits>

namespace mavik {
namespace {

using platform::Variant;

using platform::testing::kWaitDeadlineMs;
constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();

// The peak resident memory of a process in kB, from its status file.
long peakResidentKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:"))
            return std::stol(line.substr(6));
    return -1;
}

class ScanClientProcessTest : public test_support::ScanControllerProcessFixture {
protected:
    void SetUp() override {
        startController(MAVIK_EXECUTABLE);
        const auto servers = test_support::childrenOfThisProcess();
        ASSERT_EQ(servers.size(), 1u);
        m_server = *servers.begin();
    }

    std::int32_t setGrabBuffer(bool secondary, std::int32_t bytes, std::int32_t samples,
                               std::int32_t lines, std::int32_t planes, std::int32_t volumes,
                               std::int32_t index, const std::string& name) {
        const Variant answer =
            secondary ? call<IScanController::SetSecondaryGrabBuffer>(
                            bytes, samples, lines, planes, volumes, index, name, std::int16_t{0})
                      : call<IScanController::SetGrabBuffer>(bytes, samples, lines, planes, volumes,
                                                             index, name, std::int16_t{0});
        return answer.toI4().valueOr(-1);
    }
    std::string makeMapping(const std::string& name, std::uint64_t bytes) {
        auto created = platform::NamedMapping::create(name, bytes);
        EXPECT_TRUE(created.ok());
        if (created)
            m_mappings.push_back(std::move(*created));
        return name;
    }
    wire::ScanRecordingRecord recording() {
        const Variant answer = call<IScanController::RecordingGet>();
        const platform::SafeArray* array = answer.array();
        wire::ScanRecordingRecord record;
        EXPECT_TRUE(array && wire::readRecord(std::as_bytes(array->data<std::uint8_t>()), record));
        return record;
    }

    pid_t m_server = -1;
    std::vector<std::unique_ptr<platform::NamedMapping>> m_mappings;
};

// An index of INT_MAX used to fill a table of 16 GiB on the server's UI thread, and counts whose
// product wraps past 64 bits to the file's size were taken and killed the next scan.
TEST_F(ScanClientProcessTest, GrabBuffersWithHostileIndexesOrSizesAreRefusedAtOnce) {
    const std::string file = makeMapping("/Temp/~KYRHOSTILE.tmp", 65536);
    struct Case {
        const char* what;
        std::int32_t bytes, samples, lines, planes, volumes, index;
        std::int32_t answer;
    };
    const Case cases[] = {
        {"the largest index", 1, 8, 4, 1, 1, kLargest, 0},
        {"one index beyond six tracks of 13 channels", 1, 8, 4, 1, 1, 6 * 13, 0},
        // 2 x 1424216128 x 2097184 x 3088 = 2^64 + 2^16.
        {"a size that wraps to the file's", 2, 1424216128, 2097184, 3088, 1, 0, 0},
        {"counts at their largest", 2, kLargest, kLargest, kLargest, kLargest, 0, 0},
        {"a buffer the file holds", 1, 8, 4, 1, 1, 6 * 13 - 1, 1},
    };
    for (const bool secondary : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (secondary ? " (secondary)" : ""));
            EXPECT_EQ(setGrabBuffer(secondary, c.bytes, c.samples, c.lines, c.planes, c.volumes,
                                    c.index, file),
                      c.answer);
        }
        call<IScanController::ReleaseGrabBuffers>();
    }
    EXPECT_EQ(call<IScanController::IsScanning>().toI4().valueOr(-1), 0) << "still serving";
}

TEST_F(ScanClientProcessTest, RecordsByReferenceOrBeyondTheHardwareLeaveTheRecordingUnchanged) {
    wire::ScanRecordingRecord sent;
    sent.SamplesPerLine = sent.LinesPerPlane = 256;
    sent.PlanesPerVolume = sent.StacksPerRecord = 1;
    sent.ScanMode = 3;
    sent.ZoomX = sent.ZoomY = sent.ZoomZ = 1.0;
    call<IScanController::RecordingSet>(recordVariant(wire::writeRecord(sent)));
    ASSERT_EQ(recording().SamplesPerLine, 256);

    wire::ScanRecordingRecord changed = sent;
    changed.SamplesPerLine = 512;
    Variant byReference = recordVariant(wire::writeRecord(changed));
    std::vector<Variant> arguments;
    arguments.push_back(Variant::byRef(byReference));
    ASSERT_TRUE(platform::invokeDispatch(m_controller.get(), IScanController::RecordingSet.id,
                                         platform::InvokeKind::Method, std::move(arguments))
                    .ok());
    EXPECT_EQ(recording().SamplesPerLine, 256) << "a record passed by reference";

    struct Case {
        const char* what;
        void (*change)(wire::ScanRecordingRecord&);
    };
    const Case hostile[] = {
        {"lines -2e9", [](auto& r) { r.LinesPerPlane = -2000000000; }},
        {"samples 2^31 - 1", [](auto& r) { r.SamplesPerLine = 2147483647; }},
        {"samples 1e9 read back",
         [](auto& r) {
             r.SamplesPerLine = 1000000000;
             r.LinesPerPlane = 1;
             r.ScanMode = 9;
         }},
        {"an offset that is no number",
         [](auto& r) { r.Sample0X = std::numeric_limits<double>::quiet_NaN(); }},
    };
    for (const Case& c : hostile) {
        SCOPED_TRACE(c.what);
        wire::ScanRecordingRecord bad = sent;
        c.change(bad);
        call<IScanController::RecordingSet>(recordVariant(wire::writeRecord(bad)));
        const wire::ScanRecordingRecord now = recording();
        EXPECT_EQ(now.SamplesPerLine, 256);
        EXPECT_EQ(now.LinesPerPlane, 256);
        EXPECT_EQ(now.ScanMode, 3);
    }
    // An offset far outside the field is the Part's clamp, not a refusal.
    wire::ScanRecordingRecord far = sent;
    far.Sample0X = 1e300;
    call<IScanController::RecordingSet>(recordVariant(wire::writeRecord(far)));
    EXPECT_GT(recording().Sample0X, 0.0);
    EXPECT_LT(recording().Sample0X, 1e6);
}

// A scan of the largest frame a processor plane counts, 46000 x 46000, into a one-pixel region
// buffer: the second channel is not kept by the data server, and used to cost 2.1 GB of memory
// zero-filled on the server's UI thread.
TEST_F(ScanClientProcessTest, AnUnkeptChannelOfAHugeFrameCostsTheServerNoPlane) {
    wire::ScanRecordingRecord r;
    r.SamplesPerLine = r.LinesPerPlane = 46000;
    r.PlanesPerVolume = r.StacksPerRecord = 1;
    r.ScanMode = 3;
    r.UseROIs = 1;
    r.ZoomX = r.ZoomY = r.ZoomZ = 1.0;
    // Ch2 is grabbed into a placeholder.
    sendOneTrackRecording(r, {"Ch1", "Ch2"}, 8, {true, false});
    ASSERT_EQ(setGrabBuffer(false, 1, 1, 1, 1, 1, 0, makeMapping("/Temp/~KYRPIXEL.tmp", 1)), 1);
    const Variant mask(platform::SafeArray::fromBytes(std::vector<std::uint8_t>(4, 0xFF)));
    ASSERT_EQ(call<IScanController::SetRoi>(0, 0, 1, 1, mask, std::int16_t{1}).toI4().valueOr(0),
              1);

    const long before = peakResidentKilobytes(m_server);
    ASSERT_GT(before, 0);
    ASSERT_EQ(
        call<IScanController::StartScan>(3, std::int16_t{0}, std::int16_t{0}).toI4().valueOr(0), 1);
    EXPECT_LT(peakResidentKilobytes(m_server) - before, 512 * 1024) << "kB more at the peak";
    call<IScanController::Halt>();
    EXPECT_TRUE(platform::uiQueue().runUntil(
        [&] { return call<IScanController::IsScanning>().toI4().valueOr(-1) == 0; },
        kWaitDeadlineMs));
}

} // namespace
} // namespace mavik
