// "Tolven.Document" created by its registration and called with the session root of the data
// server in this process over a real mavik booted in mode 1 on the simulated instrument, whose
// board's pinhole light model makes the line scans: the adjustment converges on the model's
// optimum.
#include <pinhole/library/interface/tolven_interface.h>
#include <pinhole/library/tests/run_regsvr.h>
#include <pinhole/library/tests/servo_move_log.h>
#include <pinhole/library/tests/tolven_simulated_session_fixture.h>

#include <platform/automation/class_registry.h>
#include <platform/automation/dispatch_client.h>
#include <platform/ui/noninteractive.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tolven {
namespace {

using test_support::RunRegsvr;

using test_support::kActiveRecordingDocument;
using test_support::kTitle;

// Where the adjustment appends its history line: below the folder of the registered mavik.
std::filesystem::path HistoryFile() {
    return std::filesystem::path(MAVIK_PROGRAM).parent_path() / "bin" / "PINHOLE.ADJ";
}

class TolvenRegisteredSimulatedTest : public test_support::TolvenSimulatedSessionTest {
protected:
    void SetUp() override {
        TolvenSimulatedSessionTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(SetUpAdjustment());
        platform::setNonInteractive(true);
        platform::clearDialogLog();
        ASSERT_EQ(RunRegsvr({TOLVEN_LIBRARY}), 0);
        // The history file is the registered program's; the test leaves it as it found it.
        std::ifstream in(HistoryFile(), std::ios::binary);
        m_historyExisted = in.good();
        m_history.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The title of the scan's document, read in this process.
    std::string ScanTitle() {
        const auto scan = platform::callMethod(m_session, kActiveRecordingDocument);
        const auto document =
            scan ? scan->toDispatch().valueOr(platform::ComPtr<platform::IDispatch>()) : nullptr;
        return document ? platform::callMethod(document, kTitle)->toString().valueOr("") : "";
    }
    platform::ComPtr<platform::IDispatch> NewDocument() {
        auto document = platform::createObject(kTolvenDocumentProgId);
        EXPECT_TRUE(document.ok()) << document.error().message;
        return document.ok() ? *document : platform::ComPtr<platform::IDispatch>();
    }
    void TearDown() override {
        // The program's end ends the started library.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        (void)QCoreApplication::exec();
        TolvenSimulatedSessionTest::TearDown();
        if (m_historyExisted)
            std::ofstream(HistoryFile(), std::ios::binary | std::ios::trunc) << m_history;
        else
            std::filesystem::remove(HistoryFile());
    }

    bool m_historyExisted = false;
    std::string m_history;
};

// The lines of the history file below the registered mavik's folder (none when it is missing).
std::vector<std::string> HistoryLines() {
    std::ifstream in(HistoryFile(), std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The boxes the adjustment showed, for the message of a failed check.
std::string DialogTexts() {
    std::string texts;
    for (const platform::DialogLogEntry& entry : platform::dialogLog())
        texts += "\n  box: " + entry.text;
    return texts.empty() ? "\n  no box" : texts;
}

// The servo that sets PH1's diameter in the simulated instrument's database.
constexpr const char* kDiameterServo1 = "PH1D";
// The fully open diameter, which the final check's second reading opens to.
constexpr std::int32_t kOpenDiameter = 250;

TEST_F(TolvenRegisteredSimulatedTest, TheFullAdjustmentConvergesWritesOneLineAndTheFastOneNone) {
    const test_support::Readings before = Read();
    const std::size_t linesBefore = HistoryLines().size();
    // The diameter servo's moves, as mavik reports them and the session relays them to its
    // client, the user interface's place.
    auto moves = platform::makeCom<test_support::ServoMoveLog>(kDiameterServo1);
    ASSERT_NE(m_root->SetEventHandler(platform::ComPtr<platform::IDispatch>(moves)), 0);

    auto document = NewDocument();
    ASSERT_TRUE(document);
    EXPECT_EQ(
        platform::call<ITolven::AdjustPinhole>(document, std::int32_t{1}, m_session).valueOr(-1), 1)
        << DialogTexts();
    EXPECT_EQ(platform::call<ITolven::ErrorStatus>(document).valueOr(-1), 0);
    EXPECT_TRUE(platform::dialogLog().empty()) << DialogTexts();
    EXPECT_NEAR(PinholeX(), test_support::kOptimumX1, 2);
    EXPECT_NEAR(PinholeY(), test_support::kOptimumY1, 2);
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_EQ(Read(), before);
    // Every move has reached this process once the servo stands where the last one went.
    ASSERT_TRUE(platform::uiQueue().runUntil(
        [&] {
            return !moves->Values().empty() &&
                   moves->Values().back() == Pinhole().Call<mavik::IPinhole::lValue>();
        },
        kServerWaitMs))
        << ::testing::PrintToString(moves->Values()) << " against "
        << Pinhole().Call<mavik::IPinhole::lValue>();
    // The final check measures at one Airy unit, then opens the pinhole fully.
    const std::int32_t atFinalCheck = moves->BeforeLastMoveTo(kOpenDiameter);
    ASSERT_GT(atFinalCheck, 0) << ::testing::PrintToString(moves->Values());
    m_root->ReleaseEventHandler();

    const std::vector<std::string> lines = HistoryLines();
    ASSERT_EQ(lines.size(), std::max<std::size_t>(linesBefore, 2) + 1);
    const std::string& entry = lines.back();
    EXPECT_TRUE(entry.starts_with('1')) << entry; // the key starts with the channel
    EXPECT_NE(entry.find(" | ok "), std::string::npos) << entry;
    // The model instrument has no wheel "NT3".
    EXPECT_NE(entry.find("| ???"), std::string::npos) << entry;
    EXPECT_TRUE(entry.ends_with('\r')) << entry;

    // The fast adjustment starts at the stored position and writes nothing.
    auto fast = NewDocument();
    ASSERT_TRUE(fast);
    EXPECT_EQ(
        platform::call<ITolven::AdjustPinholeFast>(fast, std::int32_t{1}, m_session).valueOr(-1),
        1);
    EXPECT_NEAR(PinholeX(), test_support::kOptimumX1, 2);
    EXPECT_NEAR(PinholeY(), test_support::kOptimumY1, 2);
    EXPECT_EQ(HistoryLines().size(), lines.size());
    ASSERT_TRUE(WaitUntilIdle());

    // The diameter of the final check, in Airy units at the adjustment's line (633 nm, the
    // first the library takes), as mavik reckons them with the pinhole standing there.
    Pinhole().Put<mavik::IPinhole::lValue>(atFinalCheck);
    ASSERT_TRUE(platform::uiQueue().runUntil(
        [&] { return Pinhole().Call<mavik::IPinhole::bIsBusy>() == 0; }, kServerWaitMs));
    EXPECT_NEAR(Pinhole().Call<mavik::IPinhole::dAiryUnits>(std::int32_t{633}, 0.0), 1.0, 0.05)
        << "diameter value " << atFinalCheck;
}

TEST_F(TolvenRegisteredSimulatedTest, TheSecondChannelConvergesOnItsOwnOptimum) {
    const std::string nt2 = Device<pinhole::FiltersetsFace, mavik::IHardware::pFilterSets>("NT2")
                                .Step<pinhole::FilterFace, mavik::IFiltersets::pCurrentFilter>()
                                .Call<mavik::IFilter::strName>();
    ASSERT_FALSE(nt2.empty());
    auto document = NewDocument();
    ASSERT_TRUE(document);
    EXPECT_EQ(
        platform::call<ITolven::AdjustPinhole>(document, std::int32_t{2}, m_session).valueOr(-1), 1)
        << "error status " << platform::call<ITolven::ErrorStatus>(document).valueOr(-1)
        << DialogTexts();
    EXPECT_NEAR(PinholeX(2), test_support::kOptimumX2, 2);
    EXPECT_NEAR(PinholeY(2), test_support::kOptimumY2, 2);
    // A failed adjustment writes no line, and the file may not have been there before.
    const std::vector<std::string> lines = HistoryLines();
    ASSERT_FALSE(lines.empty()) << "the adjustment wrote no history line";
    const std::string& entry = lines.back();
    EXPECT_TRUE(entry.starts_with('2')) << entry;
    EXPECT_NE(entry.find("| " + nt2), std::string::npos) << entry << " lacks " << nt2;
    ASSERT_TRUE(WaitUntilIdle());
}

TEST_F(TolvenRegisteredSimulatedTest, EscapeDuringTheAdjustmentCancelsItAndPutsXAndYBack) {
    const std::int32_t x = PinholeX();
    const std::int32_t y = PinholeY();
    const std::size_t linesBefore = HistoryLines().size();
    // Once the search for the start values has begun (the scan's title says so), an Escape
    // key press reaches a window of the program.
    QWidget window;
    bool pressed = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (pressed || ScanTitle().find("Start Values") == std::string::npos)
            return;
        pressed = true;
        QCoreApplication::postEvent(
            &window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    });
    watch.start(20);
    auto document = NewDocument();
    ASSERT_TRUE(document);
    EXPECT_EQ(
        platform::call<ITolven::AdjustPinhole>(document, std::int32_t{1}, m_session).valueOr(-1),
        0);
    watch.stop();
    EXPECT_TRUE(pressed);
    EXPECT_EQ(platform::call<ITolven::ErrorStatus>(document).valueOr(-1), 3);
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_EQ(PinholeX(), x);
    EXPECT_EQ(PinholeY(), y);
    EXPECT_EQ(HistoryLines().size(), linesBefore);
}

} // namespace
} // namespace tolven
