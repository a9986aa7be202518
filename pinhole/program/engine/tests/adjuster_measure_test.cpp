// The engine object's measuring over its drivers, on the in-process stand-in of both servers: the
// scan lines as the data server reports them (short, empty, longer than the vectors), the
// grabbed-byte count, and a server that fails a call inside a measurement.
#include <pinhole/program/engine/pinhole_adjuster.h>
#include <pinhole/program/engine/tests/fake_servers.h>
#include <pinhole/program/engine/tests/recording_report.h>

#include <platform/automation/hresult.h>

#include <gtest/gtest.h>

namespace irisett {
namespace {

using test_support::RecordingReport;

class MeasureTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_binding.created_object = platform::ComPtr<platform::IDispatch>(m_instrument.ostra);
        m_engine = std::make_unique<CPinholeAdjuster>(m_report, m_program, m_binding, m_clock);
        ASSERT_TRUE(m_engine->AllocateBuffers());
        ASSERT_TRUE(m_engine->ConnectServers());
        m_scan.clock = &m_clock;
        m_scan.Attach(*m_engine);
    }

    RecordingReport m_report;
    ProgramState m_program;
    test_support::FakeInstrument m_instrument;
    test_support::FakeBinding m_binding;
    platform::ManualClock m_clock;
    test_support::FakeScan m_scan;
    std::unique_ptr<CPinholeAdjuster> m_engine;
};

TEST_F(MeasureTest, ALineIsReadAsTheDataServerReportsItAndNeverBeyondTheVectors) {
    struct Row {
        const char* what;
        std::optional<std::size_t> bytes; // none: no array
        std::int32_t reported;
        bool read;
        std::int32_t samples;
    };
    const Row rows[] = {
        {"as the scan has it", 512, 512, true, 512},
        {"fewer bytes than reported", 300, 512, false, 0},
        {"no array", std::nullopt, 512, false, 0},
        {"no samples", 0, 0, false, 0},
        {"more samples than the vectors", 530, 530, true, 522},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        m_engine->m_Buffers.samples = 0;
        m_scan.line =
            row.bytes ? std::optional(std::vector<std::uint8_t>(*row.bytes, 77)) : std::nullopt;
        m_scan.reported = row.reported;
        EXPECT_EQ(m_engine->ReadScanLine(), row.read);
        EXPECT_EQ(m_engine->m_Buffers.samples, row.samples);
        EXPECT_EQ(m_program.g_nSamplesPerLine, row.reported) << "the server's count comes back";
        if (row.read) {
            EXPECT_EQ(m_engine->m_pRawLine[row.samples], 77.0);
            EXPECT_NEAR(*m_engine->m_pMiddle, 77.0, 1e-6);
        }
    }
    EXPECT_FALSE(m_program.g_bError);
}

TEST_F(MeasureTest, TheStableIntensityIsTheRoundedSmoothedSample) {
    m_scan.line = std::vector<std::uint8_t>(512, 143);
    EXPECT_EQ(m_engine->GetIntensity(1), 143);
    EXPECT_EQ(m_engine->GetIntensity(0), 143);
    EXPECT_EQ(m_engine->GetIntensity(2), 143);
    EXPECT_GT(m_scan.grabbed, 0u);
    m_engine->m_bStop = true;
    EXPECT_EQ(m_engine->GetIntensity(1), 0);
    EXPECT_FALSE(m_program.g_bError);
}

TEST_F(MeasureTest, AServerFailureInsideAMeasurementIsReportedAndFailsIt) {
    m_scan.document->Fail(ostra::IRecordingDocument::ScanLine, platform::RPC_E_DISCONNECTED);
    EXPECT_FALSE(m_engine->ReadScanLine());
    ASSERT_FALSE(m_report.lines.lines.empty());
    const auto& line = m_report.lines.lines.back();
    EXPECT_EQ(line.colour, kRed);
    EXPECT_EQ(line.text.rfind("Can't adjust : IRecordingDocument.ScanLine failed (", 0), 0u)
        << line.text;
    EXPECT_TRUE(m_program.g_bError);
    EXPECT_EQ(m_engine->GetIntensity(1), 0) << "the error ends every step";
}

} // namespace
} // namespace irisett
