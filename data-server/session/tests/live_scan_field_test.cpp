// The session's own scan set-up behind the root's scan-field commands: crops and wanted field
// sizes change the live recording that clients and scans use, degenerate input leaves it as it
// was, and the region-list validity members answer from its region lists.
#include <data-server/acquisition/ole_recording.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/overlay/vector_overlay_model.h>
#include <data-server/session/session_root.h>

#include <platform/automation/dispatch_client.h>
#include <platform/sync/message_queue.h>

#include <gtest/gtest.h>

#include <limits>

namespace ostra {
namespace {

using platform::Variant;

// IOstra
constexpr platform::DispId kIsValidRoi = 85;
constexpr platform::DispId kIsValidBleachRoi = 86;
// The overlay model's rectangle element.
constexpr std::int32_t kRectangle = 4;

// Each test starts from a logged-in session whose live recording has known values, and passes the
// commands an image with different ones, so a result shows which of the two it was worked out
// from.
class LiveScanFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::uiQueue().attachToCurrentThread();
        // The services are static and shared by all sessions, so they are set before the root is
        // made; otherwise services left by another test could shape this one.
        COstraSessionRoot::SetServices(DefaultSessionServices());
        root = platform::makeCom<COstraSessionRoot>();
        // The scan set-up is fetched after the login; before it the validity members answer false,
        // as the last test shows.
        ASSERT_TRUE(root->LoginImpl());
        recording = root->GetScanSetup()->LiveRecording();
        ASSERT_NE(recording, nullptr);
        // A 512 x 512 plane of 0.2 um samples: a 102.4 um field.
        recording->m_samplesPerLine = 512;
        recording->m_linesPerPlane = 512;
        recording->m_sampleSpacing = 0.2;
        recording->m_lineSpacing = 0.2;
        recording->m_zoomX = 2.0;
        recording->m_zoomY = 2.0;
        ASSERT_TRUE(recording->m_scanMode.Assign("ZScan"));
        // The image covers the same field, 256 x 0.4 = 102.4 um, but differs from the recording in
        // sample count, spacing, zoom and mode.
        image.samplesPerLine = 256;
        image.linesPerPlane = 256;
        image.sampleSpacing = 0.4;
        image.lineSpacing = 0.4;
        image.zoomX = 1.0;
        image.zoomY = 1.0;
        image.scanMode = "Stack";
    }

    std::int16_t Ask(platform::DispId member) {
        // The members are called through IDispatch, as a client would call them. The fallback 99
        // is neither 0 nor -1, so a failed call cannot pass for an answer.
        auto answer = platform::callMethod(platform::ComPtr<platform::IDispatch>(root), member);
        EXPECT_TRUE(answer.ok());
        return answer ? answer->toI2().valueOr(99) : 99;
    }

    // Declared before the root, so it is registered before the session exists and outlives it.
    testing::RegisteredFakeHost errors;
    platform::ComPtr<COstraSessionRoot> root;
    // A plain pointer into the root's scan set-up, usable while the root is held.
    COleRecording* recording = nullptr;
    ScanField image;
};

TEST_F(LiveScanFieldTest, ACropOfTheWholeImageSetsTheLiveRecordingsField) {
    CScanFieldAdjustment& crop = root->GetRootPipes().CropPipe();
    // The whole 102.4 um image as region: relative size 1.
    ASSERT_TRUE(crop.CropScanField(&image, 30.0, 5e-6, -7e-6, 102.4e-6, 102.4e-6, false, false));
    EXPECT_EQ(recording->m_samplesPerLine, 256) << "the image is the reference";
    EXPECT_EQ(recording->m_linesPerPlane, 256);
    // The zoom is worked out from the image's 1.0, not from the recording's 2.0, and comes out
    // just above 1.
    EXPECT_DOUBLE_EQ(recording->m_zoomX, 1.00001);
    EXPECT_DOUBLE_EQ(recording->m_zoomY, 1.00001);
    EXPECT_DOUBLE_EQ(recording->m_rotation, 30.0);
    EXPECT_NEAR(recording->m_sample0X, 5.0, 1e-9) << "micrometres";
    EXPECT_NEAR(recording->m_sample0Y, -7.0, 1e-9);
    EXPECT_EQ(std::string(recording->m_scanMode.View()), "Stack") << "the image's mode";
    EXPECT_TRUE(errors.host.boxes().empty());
}

TEST_F(LiveScanFieldTest, WantedFieldWidthsBecomeSampleCountsWithinTheLimits) {
    CScanFieldAdjustment& crop = root->GetRootPipes().CropPipe();
    const struct {
        double width; // metres
        std::int32_t samples;
    } cases[] = {{0.2e-6, 4}, {600e-6, 2048}, {51.2e-6, 256}};
    // The width is divided by the recording's own spacing of 0.2 um, not the image's 0.4: 51.2 /
    // 0.2 = 256. 0.2 um would be 1 sample and is raised to 4; 600 um would be 3000 and is cut to
    // 2048.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        ASSERT_TRUE(crop.SetScanFieldWidth(&image, c.width));
        EXPECT_EQ(recording->m_samplesPerLine, c.samples);
    }
    // Setting a width also takes over the image's scan mode; the recording began with "ZScan".
    EXPECT_EQ(std::string(recording->m_scanMode.View()), "Stack");
}

TEST_F(LiveScanFieldTest, DegenerateInputIsReportedAndLeavesTheRecordingAsItWas) {
    CScanFieldAdjustment& crop = root->GetRootPipes().CropPipe();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(crop.CropScanField(&image, 0.0, 0.0, 0.0, nan, 1e-6, false, false));
    EXPECT_FALSE(crop.CropScanField(&image, 0.0, 0.0, 0.0, 0.0, 0.0, false, true));
    EXPECT_FALSE(crop.SetScanFieldWidth(&image, -1.0));
    EXPECT_FALSE(crop.SetScanFieldHeight(&image, nan));
    // The wanted width is valid here; it is the recording's zero spacing that leaves no sample
    // count to work out.
    recording->m_sampleSpacing = 0.0;
    EXPECT_FALSE(crop.SetScanFieldWidth(&image, 1e-5));

    EXPECT_EQ(recording->m_samplesPerLine, 512);
    EXPECT_EQ(recording->m_linesPerPlane, 512);
    // Zoom and mode still hold the recording's own values, so a refused command does not copy the
    // image's settings first.
    EXPECT_DOUBLE_EQ(recording->m_zoomX, 2.0);
    EXPECT_EQ(std::string(recording->m_scanMode.View()), "ZScan");
    // One message for each of the five refused calls.
    ASSERT_EQ(errors.host.boxes().size(), 5u);
    EXPECT_EQ(errors.host.boxes()[0].text, "No scan parameter infomation.");
}

TEST_F(LiveScanFieldTest, RegionValidityAnswersFromTheRecordingsRegionLists) {
    EXPECT_EQ(Ask(kIsValidRoi), 0);
    EXPECT_EQ(Ask(kIsValidBleachRoi), 0);

    // A failed ASSERT inside the lambda ends just the lambda; the test then goes on to the next
    // question.
    const auto draw = [](platform::ComPtr<CVectorOverlayModel> list) {
        ASSERT_TRUE(list);
        auto added = platform::callByName(list->GetAutomationObject(), "AddSimpleDrawingElement",
                                          kRectangle, std::int32_t{10}, std::int32_t{10},
                                          std::int32_t{60}, std::int32_t{40});
        ASSERT_TRUE(added && added->toI4().valueOr(0) != 0);
    };
    draw(recording->GetRoiList());
    // -1 is automation's true. A region in one list must not make the other list valid, hence the
    // check of the bleach list before it gets its own.
    EXPECT_EQ(Ask(kIsValidRoi), -1);
    EXPECT_EQ(Ask(kIsValidBleachRoi), 0);
    draw(recording->GetBleachRoiList());
    EXPECT_EQ(Ask(kIsValidBleachRoi), -1);
}

// Uses no fixture because LiveScanFieldTest logs in during SetUp.
TEST(LiveScanFieldWithoutSetUpTest, ValidityIsFalseBeforeLogin) {
    platform::uiQueue().attachToCurrentThread();
    auto root = platform::makeCom<COstraSessionRoot>();
    const platform::ComPtr<platform::IDispatch> session(root);
    for (platform::DispId member : {kIsValidRoi, kIsValidBleachRoi}) {
        auto answer = platform::callMethod(session, member);
        // The call itself must succeed: without a set-up the answer is a plain false, not an
        // error.
        ASSERT_TRUE(answer.ok());
        EXPECT_EQ(answer->toI2().valueOr(99), 0);
    }
}

} // namespace
} // namespace ostra
