// Scans and new documents that a client asks of its session by IOstra's DISPIDs, with the data
// server in this process and a real mavik on the offline instrument in its own: the session's
// commands run the scan job, its documents reach the client, and markers go into the running
// scan's document.
#include "session_process_fixture.h"

namespace ostra {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;
using test_support::Put;

// IOstra
constexpr platform::DispId kRecordingDocuments = 13;
constexpr platform::DispId kActiveRecordingDocument = 14;
constexpr platform::DispId kStartScan = 16;
constexpr platform::DispId kScanPlaneAndSelectHorizontal = 18;
constexpr platform::DispId kHorizontalSelectLine = 71;
constexpr platform::DispId kGetSelectedHorizontalLineX = 55;
constexpr platform::DispId kGetSelectedHorizontalLineY = 56;
constexpr platform::DispId kStartContinuousScan = 17;
constexpr platform::DispId kNewScanWindow = 22;
constexpr platform::DispId kCloseAllImageWindows = 69;
constexpr platform::DispId kSetMarker = 79;
constexpr platform::DispId kMakeNewImageDocument = 114;
constexpr platform::DispId kMakeNewLinescanImageDocument = 115;
constexpr platform::DispId kGetLastScanDestination = 118;
// The sample type of 8-bit images.
constexpr std::int32_t kEightBit = 1;
// IRecordingDocuments
constexpr platform::DispId kDocumentsCount = 1;

class SessionCommandsProcessTest : public testing::SessionProcessTest {};

TEST_F(SessionCommandsProcessTest, AScanThroughStartScanReachesTheClientAsDocumentAndDestination) {
    ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels(128, 128));
    const ComPtr<IDispatch> document = Object(kStartScan);
    ASSERT_TRUE(document) << ::testing::PrintToString(BoxTexts());
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_EQ(Object(kGetLastScanDestination).get(), document.get());
    EXPECT_EQ(Object(kActiveRecordingDocument).get(), document.get());
    const ComPtr<IDispatch> documents = Object(kRecordingDocuments);
    ASSERT_TRUE(documents);
    EXPECT_EQ(platform::callMethod(documents, kDocumentsCount)->toI4().valueOr(-1), 1);

    // Idle: no marker, and nothing reported.
    EXPECT_EQ(Short(kSetMarker, 0), 0);
    EXPECT_TRUE(m_errors.boxes().empty()) << ::testing::PrintToString(BoxTexts());

    // A user who cancels the save question keeps every window.
    m_errors.answerNext(platform::IDCANCEL);
    EXPECT_EQ(Short(kCloseAllImageWindows, std::int16_t{-1}), 0);
    EXPECT_EQ(platform::callMethod(documents, kDocumentsCount)->toI4().valueOr(-1), 1);

    // The documents go at logout (the scan is not saved), and the collection a client kept
    // reads empty.
    m_errors.answerNext(platform::IDNO);
    ASSERT_TRUE(m_root->LogoutImpl());
    EXPECT_EQ(platform::callMethod(documents, kDocumentsCount)->toI4().valueOr(-1), 0);
    EXPECT_FALSE(Object(kGetLastScanDestination));
}

TEST_F(SessionCommandsProcessTest, AFailedScanLeavesNoDestinationSoAMarkerIsRefused) {
    ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels(128, 128));
    ASSERT_TRUE(m_recording->GetMarkers()->AddNewUnbound());
    ASSERT_TRUE(m_recording->SendAllToHardwareFull());
    const ComPtr<IDispatch> running = Object(kStartContinuousScan);
    ASSERT_TRUE(running) << ::testing::PrintToString(BoxTexts());
    ASSERT_TRUE(platform::uiQueue().runUntil([&] { return m_recording->IsHardwareScanning(); },
                                             kServerWaitMs));
    EXPECT_EQ(Short(kSetMarker, 0), -1) << ::testing::PrintToString(BoxTexts());

    // A second scan cannot start while the first runs: no destination is left.
    EXPECT_FALSE(Object(kStartScan));
    EXPECT_FALSE(Object(kGetLastScanDestination));
    const std::size_t before = m_errors.boxes().size();
    EXPECT_EQ(Short(kSetMarker, 0), 0);
    ASSERT_EQ(m_errors.boxes().size(), before + 1);
    EXPECT_EQ(m_errors.boxes().back().text, "Invalid Parameter for scan operation.");

    ASSERT_TRUE(m_recording->Halt());
    ASSERT_TRUE(WaitUntilIdle());
}

TEST_F(SessionCommandsProcessTest, NewDocumentsAreCheckedAndListed) {
    ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels(64, 64));
    const struct {
        std::int32_t channels;
        std::int32_t z;
        const char* error; // null: the document is made
    } cases[] = {
        {2, 3, nullptr},
        {9, 1, "Invalid number of detection channels."},
        {1, 0, "Invalid Parameter for new image window."},
    };
    std::int32_t made = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.channels);
        const std::size_t before = m_errors.boxes().size();
        const ComPtr<IDispatch> image =
            Object(kMakeNewImageDocument, std::int32_t{32}, std::int32_t{16}, c.z, std::int32_t{1},
                   c.channels, kEightBit, std::int16_t{0});
        if (!c.error) {
            EXPECT_TRUE(image);
            ++made;
            continue;
        }
        EXPECT_FALSE(image);
        ASSERT_EQ(m_errors.boxes().size(), before + 1);
        EXPECT_EQ(m_errors.boxes().back().text, c.error);
    }
    EXPECT_TRUE(Object(kMakeNewLinescanImageDocument, std::int32_t{32}, std::int32_t{1},
                       std::int32_t{4}, std::int32_t{1}, kEightBit, std::int16_t{0}));
    EXPECT_TRUE(Object(kNewScanWindow));
    made += 2;
    const ComPtr<IDispatch> documents = Object(kRecordingDocuments);
    EXPECT_EQ(platform::callMethod(documents, kDocumentsCount)->toI4().valueOr(-1), made);
    EXPECT_FALSE(Object(kGetLastScanDestination)) << "no scan ran";
}

TEST_F(SessionCommandsProcessTest, BothLineSelectionMembersScanAndKeepTheLine) {
    ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels(64, 64));
    const struct {
        platform::DispId member;
        double x, y;
    } cases[] = {{kScanPlaneAndSelectHorizontal, 12.5, 7.0}, {kHorizontalSelectLine, 3.0, 4.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        const ComPtr<IDispatch> document = Object(c.member, c.x, c.y);
        ASSERT_TRUE(document) << ::testing::PrintToString(BoxTexts());
        EXPECT_EQ(Object(kGetLastScanDestination).get(), document.get());
        EXPECT_DOUBLE_EQ(
            platform::callMethod(m_session, kGetSelectedHorizontalLineX)->toR8().valueOr(-1), c.x);
        EXPECT_DOUBLE_EQ(
            platform::callMethod(m_session, kGetSelectedHorizontalLineY)->toR8().valueOr(-1), c.y);
        ASSERT_TRUE(WaitUntilIdle());
    }
}

} // namespace
} // namespace ostra
