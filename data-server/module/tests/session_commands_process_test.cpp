// Scans and new documents that a client asks of its session by IOstra's DISPIDs, with the data
// server in this process and a real mavik on the offline instrument in its own: the session's
// commands run the scan job, its documents reach the client, and markers go into the running
// scan's document.
#include "session_process_fixture.h"

#include <data-server/core/tests/scoped_env.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/database/image-database/empty_databases.h>
#include <data-server/overlay/vector_overlay_model.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>
#include <data-server/session/scan_setup_binding.h>
#include <data-server/session/session_root.h>
#include <data-server/session/tests/scan_track_fixture.h>

#include <platform/automation/hresult.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace ostra {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;
using test_support::Put;
using testing::kMakeNewImageDocument;
using testing::kStartScan;

// IOstra
constexpr platform::DispId kMavikVersion = 1;
constexpr platform::DispId kUiVersion = 2;
constexpr platform::DispId kSetParentWindowHandle = 5;
constexpr platform::DispId kBootHardware = 6;
constexpr platform::DispId kShutDownHardware = 7;
constexpr platform::DispId kStartAutoBC = 20;
constexpr platform::DispId kRecordingDocuments = 13;
constexpr platform::DispId kActiveRecordingDocument = 14;
constexpr platform::DispId kScanPlaneAndSelectHorizontal = 18;
constexpr platform::DispId kHorizontalSelectLine = 71;
constexpr platform::DispId kGetSelectedHorizontalLineX = 55;
constexpr platform::DispId kGetSelectedHorizontalLineY = 56;
constexpr platform::DispId kScanVerticalPlaneAndSelectRange = 19;
constexpr platform::DispId kGetSelectedUpperPosition = 57;
constexpr platform::DispId kGetSelectedLowerPosition = 59;
constexpr platform::DispId kGetSelectedCurrentPosition = 61;
constexpr platform::DispId kSetSelectedUpperPosition = 58;
constexpr platform::DispId kBleach = 80;
constexpr platform::DispId kAutoDdsShiftCorrection = 112;
constexpr platform::DispId kIsValidRoi = 85;
constexpr platform::DispId kGuidedModeDatabase = 65;
constexpr platform::DispId kReuseFromGuidedMode = 67;
constexpr platform::DispId kOpenFluorescenceDatabase = 70;
constexpr platform::DispId kImageDatabaseForReadAccess = 109;
// IGuidedModeDatabase
constexpr platform::DispId kGetDatabaseName = 7;
constexpr platform::DispId kIsValidBleachRoi = 86;
constexpr platform::DispId kStartContinuousScan = 17;
constexpr platform::DispId kNewScanWindow = 22;
constexpr platform::DispId kCloseAllImageWindows = 69;
constexpr platform::DispId kSetMarker = 79;
constexpr platform::DispId kMakeNewLinescanImageDocument = 115;
constexpr platform::DispId kGetLastScanDestination = 118;
// The further image container of a document that receives a read-back scan's positions.
constexpr std::int32_t kReadBackSlot = 4;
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

// The range scan reads the stack's centre from the live recording; the client's positions come
// back as it gave them, relative to that centre.
TEST_F(SessionCommandsProcessTest, ARangeSelectionScanKeepsThePositionsAroundTheStacksCentre) {
    ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels(64, 64));
    Put(m_recording.get(), "PlanesPerVolume", Variant(5));
    const ComPtr<IDispatch> document = Object(kScanVerticalPlaneAndSelectRange, 10.0, -10.0, 0.0);
    ASSERT_TRUE(document) << ::testing::PrintToString(BoxTexts());
    EXPECT_EQ(Object(kGetLastScanDestination).get(), document.get());
    const auto position = [&](platform::DispId member) {
        return platform::callMethod(m_session, member)->toR8().valueOr(-1);
    };
    EXPECT_DOUBLE_EQ(position(kGetSelectedUpperPosition), 10.0);
    EXPECT_DOUBLE_EQ(position(kGetSelectedLowerPosition), -10.0);
    EXPECT_DOUBLE_EQ(position(kGetSelectedCurrentPosition), 0.0);
    ASSERT_TRUE(platform::callMethod(m_session, kSetSelectedUpperPosition, 4.5).ok());
    EXPECT_DOUBLE_EQ(position(kGetSelectedUpperPosition), 4.5);
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_EQ(m_recording->Read(&COleRecording::m_planesPerVolume), 5) << "the stack is restored";
}

// A view's read-back request on the document it shows: the command runs the scan job's
// read-back start into the same document, the offline instrument fills its first line with
// the scanner positions (two floats in metres per position), the recording's own scan mode is
// back afterwards, and the next scan goes into the same document.
TEST_F(SessionCommandsProcessTest, AReadBackScanFillsTheShownDocumentWithScannerPositions) {
    ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels(64, 64));
    const ComPtr<IDispatch> shown = Object(kStartScan);
    ASSERT_TRUE(shown) << ::testing::PrintToString(BoxTexts());
    ASSERT_TRUE(WaitUntilIdle());
    auto* commands = dynamic_cast<CSessionCommands*>(m_root->GetSessionCommands());
    ASSERT_TRUE(commands);
    CRecordingDocument* shownDocument = commands->LiveScanDestination();

    // The path the scanners follow, as the view's line sends it.
    const std::vector<double> path{-5e-6, 0.0, 0.0, 0.0, 5e-6, 3e-6};
    ASSERT_TRUE(m_root->GetRootPipes().LineScanPipe().MoveScannerToPositions(path, 3));

    CRecordingDocument* readBack = commands->StartReadBackScan();
    ASSERT_TRUE(readBack) << ::testing::PrintToString(BoxTexts());
    EXPECT_EQ(readBack, shownDocument);
    EXPECT_EQ(commands->LiveScanDestination(), readBack);
    EXPECT_EQ(std::string(m_recording->Read(&COleRecording::m_scanMode).View()), "Plane");

    CImageContainer* image = readBack->GetFurtherImageContainer(kReadBackSlot, false);
    ASSERT_TRUE(image);
    const ImageDimensions d = image->GetDimensions();
    ASSERT_EQ(d.GetSampleType(0), SampleType::kFloat);
    ASSERT_EQ(d.samples, 2 * 64) << "X and Y of each position";
    std::vector<float> positions(2 * 64);
    const auto arrived = [&] {
        return image->ReadLine(0, 0, 0, 0, d.samples, SampleType::kFloat, positions.data()) &&
               std::any_of(positions.begin(), positions.end(), [](float v) { return v != 0; });
    };
    // The read-back runs until it is stopped.
    EXPECT_TRUE(platform::uiQueue().runUntil(arrived, kServerWaitMs));
    (void)m_recording->Halt();
    ASSERT_TRUE(WaitUntilIdle());
    // The scanners' 12-bit read-back lies within 2048 DAC units of the field centre, less than
    // a millimetre.
    EXPECT_TRUE(std::all_of(positions.begin(), positions.end(),
                            [](float v) { return std::isfinite(v) && std::fabs(v) < 1e-3f; }));

    EXPECT_EQ(Object(kStartScan).get(), shown.get()) << ::testing::PrintToString(BoxTexts());
    ASSERT_TRUE(WaitUntilIdle());
}

// A free line of scanner positions sent through the root's line-scan pipe while nothing scans
// reaches the offline instrument's scan controller; a count beyond the positions given is
// refused before anything is sent.
TEST_F(SessionCommandsProcessTest, ScannerPositionsReachTheHardwareThroughTheRootsPipe) {
    ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels(64, 64));
    CSessionLineScanPipe& pipe = m_root->GetRootPipes().LineScanPipe();
    const std::vector<double> line{-5e-6, 0.0, 0.0, 0.0, 5e-6, 3e-6};
    EXPECT_TRUE(pipe.MoveScannerToPositions(line, 3)) << ::testing::PrintToString(BoxTexts());
    EXPECT_FALSE(pipe.MoveScannerToPositions(line, 4));
    EXPECT_EQ(pipe.GetReadBackState(), 0);
    EXPECT_TRUE(m_errors.boxes().empty()) << ::testing::PrintToString(BoxTexts());
}

// The members that act on the live recording reach the offline instrument's scan controller: the
// DDS correction runs, and a bleach needs a bleach region, which also makes the bleach region
// list valid.
TEST_F(SessionCommandsProcessTest, DdsCorrectionBleachAndRegionValidityReachTheScanController) {
    ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels(64, 64));
    EXPECT_EQ(Short(kAutoDdsShiftCorrection), -1) << ::testing::PrintToString(BoxTexts());

    EXPECT_EQ(Short(kBleach, std::int32_t{1}), 0);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"No bleach region defined!"});
    EXPECT_EQ(Short(kIsValidBleachRoi), 0);
    constexpr std::int32_t kRectangle = 4;
    const ComPtr<IDispatch> regions = m_recording->GetBleachRoiList()->GetAutomationObject();
    auto added =
        platform::callByName(regions, "AddSimpleDrawingElement", kRectangle, std::int32_t{8},
                             std::int32_t{8}, std::int32_t{24}, std::int32_t{24});
    ASSERT_TRUE(added && added->toI4().valueOr(0) != 0);
    EXPECT_EQ(Short(kIsValidBleachRoi), -1);
    EXPECT_EQ(Short(kIsValidRoi), 0);
    EXPECT_EQ(Short(kBleach, std::int32_t{1}), -1) << ::testing::PrintToString(BoxTexts());
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_EQ(BoxTexts().size(), 1u);
}

// What a careless or hostile client sends by DISPID: counts at the ends of their range, positions
// that are not numbers and arguments of the wrong type or number. Every call answers FALSE, null
// or an automation error, the session keeps its selection and goes on scanning.
TEST_F(SessionCommandsProcessTest, HostileArgumentsAreRefusedAndTheSessionCarriesOn) {
    ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels(64, 64));
    constexpr std::int32_t kHuge = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kLow = std::numeric_limits<std::int32_t>::min();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const auto lastBox = [&] {
        return m_errors.boxes().empty() ? "" : m_errors.boxes().back().text;
    };

    const struct {
        std::array<std::int32_t, 6> shape; // x, y, z, t, channels, sample type
        const char* error;
    } shapes[] = {
        {{kHuge, kHuge, kHuge, kHuge, 8, kEightBit}, "Invalid Parameter for new image window."},
        {{kLow, 1, 1, 1, 1, kEightBit}, "Invalid Parameter for new image window."},
        {{1, 1, 1, 1, kLow, kHuge}, "Invalid number of detection channels."},
    };
    for (const auto& c : shapes) {
        SCOPED_TRACE(c.shape[0]);
        EXPECT_FALSE(Object(kMakeNewImageDocument, c.shape[0], c.shape[1], c.shape[2], c.shape[3],
                            c.shape[4], c.shape[5], std::int16_t{-1}));
        EXPECT_EQ(lastBox(), c.error);
    }
    EXPECT_FALSE(Object(kMakeNewLinescanImageDocument, kHuge, std::int32_t{1}, kHuge,
                        std::int32_t{1}, kEightBit, std::int16_t{0}));
    EXPECT_EQ(Short(kSetMarker, kLow), 0) << "nothing scans";
    EXPECT_EQ(Short(kBleach, kLow), 0);

    // Selections: a good one first, which the hostile ones leave alone.
    ASSERT_TRUE(Object(kScanPlaneAndSelectHorizontal, 3.0, 4.0));
    ASSERT_TRUE(WaitUntilIdle());
    const std::size_t before = m_errors.boxes().size();
    EXPECT_FALSE(Object(kScanPlaneAndSelectHorizontal, nan, inf));
    EXPECT_FALSE(Object(kScanVerticalPlaneAndSelectRange, 1.0, -inf, nan));
    ASSERT_TRUE(platform::callMethod(m_session, kSetSelectedUpperPosition, nan).ok());
    EXPECT_EQ(m_errors.boxes().size(), before + 3);
    EXPECT_EQ(lastBox(), "Invalid Parameter for scan operation.");
    EXPECT_DOUBLE_EQ(
        platform::callMethod(m_session, kGetSelectedHorizontalLineX)->toR8().valueOr(-1), 3.0);
    EXPECT_FALSE(std::isnan(
        platform::callMethod(m_session, kGetSelectedUpperPosition)->toR8().valueOr(nan)));

    // Arguments the member cannot take never reach it.
    const auto wrongType = platform::callMethod(m_session, kSetMarker, Variant("many"));
    ASSERT_FALSE(wrongType.ok());
    EXPECT_EQ(wrongType.error().code, platform::DISP_E_TYPEMISMATCH);
    const auto missing = platform::callMethod(m_session, kSetMarker);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().code, platform::DISP_E_BADPARAMCOUNT);

    EXPECT_TRUE(Object(kStartScan)) << ::testing::PrintToString(BoxTexts());
    ASSERT_TRUE(WaitUntilIdle());
}

// The remaining members, each called by its DISPID as a client does: the ones that hand out a
// document or object give one, the others answer without a report, and the scans among them run
// on the offline instrument.
TEST_F(SessionCommandsProcessTest, EveryOtherBuiltMemberAnswersByItsDispid) {
    ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels(64, 64));
    const struct {
        platform::DispId member;
        const char* name;
        bool object; // answers with an object
    } members[] = {
        {110, "RoiList", true},
        {144, "RoiFiles", true},
        {72, "CreateBackupRecording", true},
        {74, "StartInvisibleScan", true},
        {75, "StartInvisibleContinuousScan", true},
        {76, "StartFastScan", true},
        {21, "StartScanMeanOfRois", true},
        {111, "UpdateRoiDialog", false},
        {117, "CloseAllDialogs", false},
        {63, "OptionsDialog", false}, // this program has no options dialog
    };
    for (const auto& m : members) {
        SCOPED_TRACE(m.name);
        const auto answer = platform::callMethod(m_session, m.member);
        ASSERT_TRUE(answer.ok()) << answer.error().message;
        EXPECT_EQ(static_cast<bool>(answer->toDispatch().valueOr(nullptr)), m.object);
        (void)m_recording->Halt(); // the continuous scan
        ASSERT_TRUE(WaitUntilIdle());
    }
    EXPECT_TRUE(Object(kStartAutoBC, std::int32_t{1})) << "StartAutoBC of the first track";
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_TRUE(m_errors.boxes().empty()) << ::testing::PrintToString(BoxTexts());

    // The version properties, the host window, and the hardware shut down and booted again.
    const auto uiVersion = platform::getProperty(m_session, kUiVersion);
    ASSERT_TRUE(uiVersion.ok());
    EXPECT_FALSE(uiVersion->toString().valueOr("").empty());
    EXPECT_TRUE(platform::callMethod(m_session, kSetParentWindowHandle, std::int32_t{0}).ok());
    ASSERT_TRUE(platform::callMethod(m_session, kShutDownHardware).ok());
    EXPECT_EQ(platform::getProperty(m_session, kMavikVersion)->toString().valueOr("x"), "");
    EXPECT_EQ(Short(kBootHardware, std::int16_t{1}), -1) << ::testing::PrintToString(BoxTexts());
    EXPECT_FALSE(platform::getProperty(m_session, kMavikVersion)->toString().valueOr("").empty());
}

// Guided mode through the session: the method database made for the offline instrument (one
// object for the session), the dye database, image databases opened for reading, which join the
// recently used ones (a missing one is reported, never made), and a method that does not exist,
// which changes nothing.
TEST_F(SessionCommandsProcessTest, GuidedModeMembersWorkOnTheirDatabases) {
    testing::TempFolder folder;
    const testing::ScopedEnv home("KYR_HOME", testing::pathIn(folder, "program").c_str());
    const testing::ScopedEnv user("XDG_DATA_HOME", testing::pathIn(folder, "user").c_str());
    ASSERT_TRUE(m_root->CreateTemplates(false));

    const ComPtr<IDispatch> methods = Object(kGuidedModeDatabase);
    ASSERT_TRUE(methods) << ::testing::PrintToString(BoxTexts());
    EXPECT_EQ(Object(kGuidedModeDatabase).get(), methods.get());
    const std::string methodFile =
        platform::callMethod(methods, kGetDatabaseName)->toString().valueOr("");
    EXPECT_TRUE(methodFile.ends_with("GUIDED/Guided.mdb")) << methodFile;
    EXPECT_TRUE(std::filesystem::exists(methodFile));

    EXPECT_TRUE(
        Object(kOpenFluorescenceDatabase, std::string(), std::string("SELECT * FROM [Dyes]")))
        << ::testing::PrintToString(BoxTexts());

    // A reader makes no file: a missing database is reported and stays missing.
    const std::string reads = testing::pathIn(folder, "reads.mdb");
    const ComPtr<IDispatch> missing = Object(kImageDatabaseForReadAccess, reads);
    ASSERT_TRUE(missing);
    EXPECT_EQ(platform::callMethod(missing, kGetDatabaseName)->toString().valueOr("x"), "");
    EXPECT_EQ(m_errors.boxes().size(), 1u) << ::testing::PrintToString(BoxTexts());
    EXPECT_FALSE(std::filesystem::exists(reads));

    ASSERT_TRUE(CreateEmptyUserDatabase(reads.c_str()));
    const ComPtr<IDispatch> browser = Object(kImageDatabaseForReadAccess, reads);
    ASSERT_TRUE(browser);
    EXPECT_NE(browser.get(), methods.get());
    EXPECT_EQ(platform::callMethod(browser, kGetDatabaseName)->toString().valueOr(""), reads);
    EXPECT_EQ(m_root->RecentDatabases()->Entries().front(), reads);
    EXPECT_FALSE(Object(kImageDatabaseForReadAccess, std::string()));
    EXPECT_EQ(m_root->RecentDatabases()->Entries().size(), 1u);

    const std::int32_t samples = m_recording->Read(&COleRecording::m_samplesPerLine);
    EXPECT_EQ(Short(kReuseFromGuidedMode, std::int32_t{4711}), 0);
    EXPECT_EQ(m_recording->Read(&COleRecording::m_samplesPerLine), samples);
    EXPECT_EQ(m_errors.boxes().size(), 1u) << ::testing::PrintToString(BoxTexts());
}

} // namespace
} // namespace ostra
