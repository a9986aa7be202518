// The engine object's autofocus and stored positions on the in-process stand-in of both
// servers: the focus steps by stand, the reflector and the cleared wheels, the question of a
// badly lit line, the fit, and the stored position file of the hardware control program.
#include <pinhole/program/engine/channel_entry.h>
#include <pinhole/program/engine/pinhole_adjuster.h>
#include <pinhole/program/engine/tests/fake_servers.h>
#include <pinhole/program/engine/tests/recording_report.h>

#include <hardware-control/testing/sandbox.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>

namespace irisett {
namespace {

using platform::Variant;
using test_support::FakeSpec;
using test_support::RecordingReport;

// Runs the engine's autofocus and its move to a stored position against the fake instrument, and
// checks the two static helpers of the focus search with plain numbers. Make sets the engine up
// and then lets PrepareMirror put a reflecting light behind the scan. That light looks at m_mirror
// and m_unevenLight while the scan runs, so a test can change them after Make. The stored-position
// test builds on the same fixture and adds a sandbox folder for the position file.
class AutofocusTest : public ::testing::Test {
protected:
    void Make(FakeSpec spec = FakeSpec()) {
        m_instrument = std::make_unique<test_support::FakeInstrument>(spec);
        m_binding.created_object = platform::ComPtr<platform::IDispatch>(m_instrument->ostra);
        m_engine = std::make_unique<CPinholeAdjuster>(m_report, m_program, m_binding, m_clock);
        ASSERT_TRUE(m_engine->AllocateBuffers());
        ASSERT_TRUE(m_engine->ConnectServers());
        ASSERT_TRUE(m_engine->CheckHardwareState());
        m_scan.clock = &m_clock;
        m_scan.Attach(*m_engine);
        test_support::PrepareMirror(*m_instrument, m_scan, m_mirror, m_unevenLight, m_filters);
    }

    RecordingReport m_report;
    ProgramState m_program;
    platform::ManualClock m_clock;
    std::unique_ptr<test_support::FakeInstrument> m_instrument;
    test_support::FakeBinding m_binding;
    test_support::FakeScan m_scan;
    std::unique_ptr<CPinholeAdjuster> m_engine;
    std::vector<platform::ComPtr<test_support::FakeObject>> m_filters;
    double m_mirror = 20.0;
    bool m_unevenLight = false;
    int m_zeroes = 0;
};

TEST(AutofocusFit, TheSmoothedMinimumGivesTheFocusUnlessItLiesTooFarFromTheBestStep) {
    // The expected values agree with the first argument / 200 - 4, counted in steps: 650 gives
    // -0.75, which is -75 for steps of 100, and 200 gives -3, which is -750 for steps of 250. The
    // last argument, the best step's focus, replaces a fit that lies too far from it.
    EXPECT_DOUBLE_EQ(CPinholeAdjuster::AutofocusFit(650, 100.0, -100.0), -75.0);
    EXPECT_DOUBLE_EQ(CPinholeAdjuster::AutofocusFit(650, 100.0, 100.0), 100.0)
        << "1.75 steps from the best";
    EXPECT_DOUBLE_EQ(CPinholeAdjuster::AutofocusFit(650, 100.0, 30.0), -75.0) << "1.05 steps";
    EXPECT_DOUBLE_EQ(CPinholeAdjuster::AutofocusFit(200, 250.0, -750.0), -750.0);
}

TEST(AutofocusBestStep, OnlyAStrictlySmallerGainReplacesTheBestStep) {
    // Index k stands for the focus (k - 3) s, so 0 is -3 s and 6 is +3 s. A gain equal to the
    // maximum never counts as a candidate, and -1 says that there was none.
    constexpr double kMaxGain = 100.0;
    const struct {
        std::array<double, 7> gains;
        std::int32_t best;
        const char* why;
    } cases[] = {
        {{40, 40, 40, 40, 40, 40, 40}, 0, "equal gains: -3 s stays best"},
        {{60, 50, 30, 45, 30, 70, 90}, 2, "the first of two equal least gains"},
        {{60, 60, 60, 60, 60, 60, 59.5}, 6, "a smaller gain at the last step"},
        {{100, 100, 100, 100, 100, 100, 100}, -1, "none below the maximum gain"},
    };
    for (const auto& row : cases)
        EXPECT_EQ(CPinholeAdjuster::BestFocusStep(row.gains, kMaxGain), row.best) << row.why;
}

TEST_F(AutofocusTest, TheFocusIsScannedInSevenStepsOfTheStandsSizeAndMadeTheZero) {
    for (const char* stand : {"Brevanto", "Axoplan"}) {
        SCOPED_TRACE(stand);
        FakeSpec spec;
        spec.stand = stand;
        Make(spec);
        // The scan runs from -750 to 750 on the first stand and from -300 to 300 on the second.
        const double s = std::string(stand) == "Brevanto" ? 250.0 : 100.0;
        std::vector<double> sent;
        m_instrument->focus->On(mavik::IFocus::Zero, [this](std::span<Variant>) {
            ++m_zeroes;
            return Variant();
        });
        test_support::FakeObject::observer() = [&](test_support::FakeObject& object,
                                                   platform::DispId id, platform::InvokeKind kind,
                                                   std::span<Variant> args) {
            if (&object == m_instrument->focus.get() && id == mavik::IFocus::dPosition.id &&
                kind == platform::InvokeKind::PropertyPut && !args.empty())
                sent.push_back(args.back().deref().toR8().valueOr(0.0));
        };
        // The fixture lives through both stands, so the count of the first has to go before the
        // second is checked.
        m_zeroes = 0;
        const bool focused = m_engine->AutoFocus();
        // Cleared before the first ASSERT that follows: a failing one leaves the test, and the
        // observer would keep references to local variables that are gone.
        test_support::FakeObject::observer() = nullptr;
        std::string said;
        for (const auto& line : m_report.lines.lines)
            said += line.text + "\n";
        ASSERT_TRUE(focused) << said;
        // The seven steps come first, in order.
        std::vector<double> steps;
        // Keeps whole multiples of s within three steps of zero, and only while they rise. With s
        // = 100 a fitted focus of -75 is dropped, and so is a later return to a lower or equal
        // step.
        for (const double z : sent)
            if (std::abs(std::fmod(z, s)) < 1e-9 && std::abs(z) <= 3 * s + 1e-9 &&
                (steps.empty() || z > steps.back()))
                steps.push_back(z);
        // An ASSERT, because the loop below reads seven elements by index.
        ASSERT_GE(steps.size(), 7u);
        for (int k = 0; k < 7; ++k)
            EXPECT_DOUBLE_EQ(steps[static_cast<std::size_t>(k)], (k - 3) * s);
        EXPECT_TRUE(m_engine->m_bFocusZeroed);
        EXPECT_EQ(m_zeroes, 2) << "at the start and at the end";
        EXPECT_EQ(m_instrument->devices["HT"]->Get(mavik::IFiltersets::strGetCurrentFilterID),
                  Variant("HFT 488"));
        EXPECT_EQ(m_report.filters[FilterText::HT], "HFT 488");
        EXPECT_TRUE(m_report.Has(LineList::Protocol, "Autofocus", kNavy));
    }
}

TEST_F(AutofocusTest, ABadlyLitLineAsksAndNoEndsWithoutAnError) {
    Make();
    m_unevenLight = true;
    // Declining the question is a normal way out: AutoFocus returns false, but the error flag
    // stays clear.
    EXPECT_FALSE(m_engine->AutoFocus());
    EXPECT_FALSE(m_program.g_bError);
    ASSERT_EQ(m_report.questions.size(), 1u);
    EXPECT_EQ(m_report.questions[0],
              "Warning: Bad illumination.\n\n(Unwanted illumination clipping in optical path "
              "?)\n\nYou want continue ?");
}

TEST_F(AutofocusTest, AVeltanUnitLeavesNt3AloneAndEmptiesTheNt2AndNt3Texts) {
    FakeSpec spec;
    spec.scanUnit = "VELTAN Scan Head";
    // The wheel is present, so the count of zero shows that the engine leaves it alone because of
    // the scan unit and not because it is absent.
    spec.nt3Wheel = true;
    Make(spec);
    ASSERT_TRUE(m_engine->AutoFocus());
    EXPECT_EQ(m_instrument->devices["NT3"]->Calls(mavik::IFiltersets::bSetByFilterID,
                                                  platform::InvokeKind::Method),
              0);
    EXPECT_EQ(m_report.filters[FilterText::NT2], "");
    EXPECT_EQ(m_report.filters[FilterText::NT3], "");
    EXPECT_EQ(m_instrument->devices["NT1"]->Get(mavik::IFiltersets::strGetCurrentFilterID),
              Variant("None"));
}

TEST_F(AutofocusTest, AMirrorFarFromTheStartEndsWithTheFocusBackAtTheZero) {
    FakeSpec spec;
    spec.stand = "Axoplan";
    Make(spec);
    // 260 lies 40 from the step at +300 but 60 from the one at +200.
    m_mirror = 260.0; // the least gain at the last step, +300 µm
    EXPECT_FALSE(m_engine->AutoFocus());
    EXPECT_TRUE(m_program.g_bError);
    EXPECT_TRUE(m_report.Has(LineList::Error,
                             "Can't adjust : focus difference too high (check your focusing)",
                             kMaroon));
    // The focus must not stay at the far step after the failure.
    EXPECT_DOUBLE_EQ(m_instrument->focus->Get(mavik::IFocus::dPosition).toR8().valueOr(-1.0), 0.0);
}

TEST_F(AutofocusTest, AStopDuringTheFirstGainCorrectionStaysTheUsers) {
    Make();
    // The press arrives while the gain is corrected at the new zero.
    m_instrument->focus->On(mavik::IFocus::Zero, [this](std::span<Variant>) {
        m_engine->Stop();
        return Variant();
    });
    EXPECT_FALSE(m_engine->AutoFocus());
    EXPECT_FALSE(m_program.g_bError) << "the run would say \"stopped by program\" and lock START";
}

class StoredPositionTest : public AutofocusTest {
protected:
    // Call it after Make, because it sets the folder on the present engine. Each call replaces the
    // whole file, and the temporary stream is closed at the end of its statement, so the text is
    // on disk before the engine reads it.
    void Stored(const std::string& lines) {
        const std::filesystem::path file = m_sandbox.home() / "bin" / "PH1.pos";
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << lines;
        m_engine->m_strHardwareFolder = m_sandbox.home().string() + "/";
    }
    mavik::test_support::Sandbox m_sandbox;
};

TEST_F(StoredPositionTest, TheLineOfTheEntrysKeyIsTheStartOrNothingIs) {
    Make();
    CChannelEntry entry;
    entry.m_lChannel = 0;
    entry.m_lKey = 1001;
    // MoveToStoredPosition takes no argument; the key to look for comes from this entry, which
    // must outlive the calls.
    m_engine->m_pEntry = &entry;
    const auto& pinhole = m_instrument->devices["PH1"];
    EXPECT_FALSE(m_engine->MoveToStoredPosition()) << "no file";
    // Key 1001 picks the lines that start with 1. The line of 3 and the blank one are passed over,
    // and the first match wins: 120 and 118, not 130 and 130.
    Stored("3 90 90 10\r\n\r\n1 120 118 95\r\n1 130 130 95\r\n");
    EXPECT_TRUE(m_engine->MoveToStoredPosition());
    EXPECT_EQ(pinhole->Get(mavik::IPinhole::lXPosition), Variant(std::int32_t{120}));
    EXPECT_EQ(pinhole->Get(mavik::IPinhole::lYPosition), Variant(std::int32_t{118}));
    Stored("1 190 118 95\n");
    EXPECT_FALSE(m_engine->MoveToStoredPosition()) << "X outside 62 .. 187";
    Stored("2 120 118 95\n");
    EXPECT_FALSE(m_engine->MoveToStoredPosition()) << "no line of the key";
    // None of the three refusals, no file, a position out of range or no matching line, counts as
    // an error.
    EXPECT_FALSE(m_program.g_bError);
}

} // namespace
} // namespace irisett
