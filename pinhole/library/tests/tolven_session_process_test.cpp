// One adjustment call against the data server in this process and a real mavik on the offline
// instrument in its own: what the procedure finds set up for the line scan, read back through
// the servers, and that every one of these reads as before once the call has returned.
#include <pinhole/library/tests/queue_host.h>
#include <pinhole/library/tests/tolven_session_fixture.h>
#include <pinhole/library/tolven_doc.h>

#include <pinhole/engine/adjust_engine.h>

#include <platform/automation/safe_array.h>

namespace tolven {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using test_support::Readings;

using test_support::kActiveRecordingDocument;
// IOstra
constexpr platform::DispId kStartScan = 16;
// IRecordingDocument
constexpr platform::DispId kScanLine = 5;
using test_support::kTitle;
using test_support::QueueHost;

class TolvenSessionProcessTest : public test_support::TolvenSessionTest {};

TEST_F(TolvenSessionProcessTest, TheProcedureRunsOnALineScanAndEverythingReadsAsBeforeAfterIt) {
    ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels(256, 256));
    ASSERT_NO_FATAL_FAILURE(SwitchLasersOn());
    const Readings before = Read();
    ASSERT_FALSE(before.scanning);
    const auto sessionRefs = m_session->refCount();

    QueueHost host;
    auto doc = platform::makeCom<CTolvenDoc>(host);
    Readings during;
    std::string title;
    bool ran = false;
    doc->SetProcedure([&](CTolvenDoc&) {
        ran = true;
        during = Read();
        const ComPtr<IDispatch> scan = Object(kActiveRecordingDocument);
        if (scan)
            title = platform::callMethod(scan, kTitle)->toString().valueOr("");
        return true;
    });
    EXPECT_EQ(doc->AdjustPinhole(1, m_session), 1) << ::testing::PrintToString(host.Warnings());
    ASSERT_TRUE(ran) << ::testing::PrintToString(host.Warnings());

    EXPECT_EQ(during.scanMode, "Line");
    EXPECT_EQ(during.samples, 512);
    EXPECT_EQ(during.lines, 1);
    EXPECT_EQ(during.planes, 1);
    EXPECT_DOUBLE_EQ(during.zoomX, 3.0);
    EXPECT_DOUBLE_EQ(during.zoomY, 3.0);
    EXPECT_TRUE(during.scanning);
    EXPECT_EQ(during.z, 4);
    EXPECT_DOUBLE_EQ(during.gain, 1.0);
    EXPECT_DOUBLE_EQ(during.offset, 0.1);
    EXPECT_TRUE(during.emissionFilter == "None" || during.emissionPosition == 1)
        << during.emissionFilter;
    // The scan's document is open while the procedure runs, and closed again after the call.
    EXPECT_EQ(during.documents, before.documents + 1);
    // The data server marks the title of a document that has not been saved.
    EXPECT_EQ(title.rfind("Automatic Pinhole Adjustment", 0), 0u) << title;
    EXPECT_EQ(doc->SamplesPerLine(), 512);

    const Readings right = Read();
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_EQ(right, before);
    EXPECT_EQ(Read(), before);
    EXPECT_EQ(m_session->refCount(), sessionRefs);
}

// A person's scan that has not been saved is the active window when the adjustment starts: the
// line scan goes into a window of its own, and the person's window keeps its image and title.
TEST_F(TolvenSessionProcessTest, AnUnsavedScanIsLeftAsItWas) {
    ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels(64, 48));
    ASSERT_NO_FATAL_FAILURE(SwitchLasersOn());
    const ComPtr<IDispatch> scanned = Object(kStartScan);
    ASSERT_TRUE(scanned);
    ASSERT_TRUE(WaitUntilIdle());
    const std::string title = platform::callMethod(scanned, kTitle)->toString().valueOr("");
    const auto plane = [&] {
        platform::Variant samples(std::int32_t{0});
        platform::Variant bytes(std::int32_t{1});
        auto line = platform::getProperty(
            scanned, kScanLine, std::int32_t{0}, std::int32_t{0}, std::int32_t{0}, std::int32_t{10},
            platform::Variant::byRef(samples), platform::Variant::byRef(bytes));
        const platform::SafeArray* array = line ? line->array() : nullptr;
        const auto data = array ? array->data<std::uint8_t>() : std::span<const std::uint8_t>{};
        return std::vector<std::uint8_t>(data.begin(), data.end());
    };
    const std::vector<std::uint8_t> before = plane();
    ASSERT_FALSE(before.empty());
    const std::int32_t documents = Read().documents;

    QueueHost host;
    auto doc = platform::makeCom<CTolvenDoc>(host);
    ComPtr<IDispatch> adjusted;
    doc->SetProcedure([&](CTolvenDoc&) {
        adjusted = Object(kActiveRecordingDocument);
        return true;
    });
    EXPECT_EQ(doc->AdjustPinhole(1, m_session), 1) << ::testing::PrintToString(host.Warnings());
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_NE(adjusted.get(), scanned.get());
    EXPECT_EQ(platform::callMethod(scanned, kTitle)->toString().valueOr(""), title);
    EXPECT_EQ(plane(), before);
    EXPECT_EQ(Read().documents, documents);
}

TEST_F(TolvenSessionProcessTest, TheEngineMovesThePinholeAndACancelFromTheQueueEndsTheCall) {
    ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels(256, 256));
    ASSERT_NO_FATAL_FAILURE(SwitchLasersOn());
    const auto pinhole = [&] {
        return Device<pinhole::PinholeFace, mavik::IHardware::pPinholes>("PH1");
    };
    const std::int32_t x = pinhole().Call<mavik::IPinhole::lXPosition>();
    const std::int32_t y = pinhole().Call<mavik::IPinhole::lYPosition>();
    const std::int32_t wanted = x == 140 ? 141 : 140;

    QueueHost host;
    auto doc = platform::makeCom<CTolvenDoc>(host);
    std::int32_t moved = -1, readBack = -1, cancelledMove = 0;
    doc->SetEngineProcedure([&](pinhole::AdjustEngine& engine) {
        moved = engine.MovePinholeX(wanted);
        readBack = pinhole().Call<mavik::IPinhole::lXPosition>();
        // A STOP of the user interface arrives through the thread's queue, which the drive's
        // wait hands on.
        platform::uiQueue().post([&] { doc->CancelAdjust(); });
        cancelledMove = engine.MovePinholeY(y > 125 ? y - 20 : y + 20);
        return cancelledMove != -1;
    });
    EXPECT_EQ(doc->AdjustPinhole(1, m_session), 0) << ::testing::PrintToString(host.Warnings());
    EXPECT_EQ(moved, wanted);
    EXPECT_EQ(readBack, wanted);
    EXPECT_EQ(cancelledMove, -1);
    EXPECT_EQ(doc->ErrorStatus(), 3);
    ASSERT_TRUE(WaitUntilIdle());
    // After a cancel X and Y are put back.
    EXPECT_EQ(pinhole().Call<mavik::IPinhole::lXPosition>(), x);
    EXPECT_EQ(pinhole().Call<mavik::IPinhole::lYPosition>(), y);
    EXPECT_TRUE(host.Warnings().empty()) << ::testing::PrintToString(host.Warnings());
}

} // namespace
} // namespace tolven
