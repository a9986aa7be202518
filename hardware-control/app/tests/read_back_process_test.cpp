// mavik as a separate process with the offline instrument, asked by a client to read back where
// the scanners were: the read-back runs whether or not the client bound image memory, and the
// positions are there to fetch once the scan has ended.
#include <hardware-control/interface/scan_controller_interface.h>
#include <hardware-control/interface/scan_setup_records.h>
#include <hardware-control/testing/scan_controller_process_fixture.h>

#include <platform/mapping/named_mapping.h>
#include <platform/sync/message_queue.h>
#include <platform/testing/wait_until.h>

#include <algorithm>

namespace mavik {
namespace {

using platform::Variant;

using platform::testing::kWaitDeadlineMs;
constexpr std::int32_t kSamples = 64;
constexpr std::int32_t kLines = 8;

class ReadBackProcessTest : public test_support::ScanControllerProcessFixture {
protected:
    void SetUp() override { startController(MAVIK_EXECUTABLE); }

    // A plane recording with one track whose channel "Ch1" goes to buffer 0.
    void sendRecords() {
        wire::ScanRecordingRecord r;
        r.SamplesPerLine = kSamples;
        r.LinesPerPlane = kLines;
        r.PlanesPerVolume = r.StacksPerRecord = 1;
        r.ScanMode = 3;
        r.ZoomX = r.ZoomY = r.ZoomZ = 1.0;
        sendOneTrackRecording(r, {"Ch1"}, 12);
    }
    bool idle() {
        return platform::uiQueue().runUntil(
            [&] { return call<IScanController::IsScanning>().toI4().valueOr(-1) == 0; },
            kWaitDeadlineMs);
    }
    // The positions the last read-back recorded, X and Y word of each sample.
    std::vector<std::int16_t> readBackVector(std::int32_t& count) {
        Variant number(std::int32_t{0});
        auto answer = platform::callMethod(m_controller, IScanController::GetReadBackVector.id,
                                           Variant::byRef(number));
        EXPECT_TRUE(answer.ok());
        count = number.toI4().valueOr(-1);
        const platform::SafeArray* array = answer ? answer->array() : nullptr;
        if (!array)
            return {};
        const auto words = array->data<std::int16_t>();
        return {words.begin(), words.end()};
    }
};

TEST_F(ReadBackProcessTest, AReadBackRunsWithoutAndWithImageMemoryAndItsPositionsAreFetched) {
    sendRecords();
    std::unique_ptr<platform::NamedMapping> image;
    for (const bool imageMemory : {false, true}) {
        SCOPED_TRACE(imageMemory ? "with image memory" : "without image memory");
        if (imageMemory) {
            auto created =
                platform::NamedMapping::create("/Temp/~KYRREADBACK.tmp", 2 * kSamples * kLines);
            ASSERT_TRUE(created.ok());
            image = std::move(*created);
            ASSERT_EQ(call<IScanController::SetGrabBuffer>(2, kSamples, kLines, 1, 1, 0,
                                                           std::string("/Temp/~KYRREADBACK.tmp"),
                                                           std::int16_t{0})
                          .toI4()
                          .valueOr(0),
                      1);
        }
        ASSERT_EQ(call<IScanController::StartReadBack>(1, std::int16_t{0}).toI4().valueOr(0), 1);
        ASSERT_TRUE(idle());
        std::int32_t count = 0;
        const std::vector<std::int16_t> words = readBackVector(count);
        // Four positions per sample and the dead samples, two words per position pair.
        EXPECT_GE(count, 2 * kSamples);
        ASSERT_EQ(words.size(), 2 * static_cast<std::size_t>(count));
        EXPECT_TRUE(std::all_of(words.begin(), words.end(), [](std::int16_t w) {
            return w >= 0 && w <= 4095;
        })) << "12-bit scanner positions";
        EXPECT_TRUE(std::any_of(words.begin(), words.end(), [](std::int16_t w) { return w > 0; }));
    }
}

} // namespace
} // namespace mavik
