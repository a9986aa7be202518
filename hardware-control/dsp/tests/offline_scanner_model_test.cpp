// The offline instrument's scanner model: what a read-back line shows of a scanner that follows
// its drive with the gain and lag of its resonance, uncorrected and with the correction records
// the scanners send, which scanner moves, and the grab thread reading while corrections load.
#include <hardware-control/dsp/dsp_command_codes.h>
#include <hardware-control/dsp/offline_scanner_model.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <numbers>
#include <thread>
#include <vector>

namespace mavik {
namespace {

constexpr std::size_t kPairs = 600;
constexpr double kLineHz = 130.21;
const OfflineScannerResponse kScanner{1450.0, 0.4, 20e-6};

// The six correction records of a speed as a scanner sends them: the line frequency first, then
// per harmonic the drive factor and the phase as a time shift of the harmonic.
std::vector<DspCommand> CorrectionRecords(int axis, int speed, const std::vector<double>& factors,
                                          const std::vector<double>& phasesRad) {
    std::vector<DspCommand> records;
    for (std::uint32_t n = 0; n < 6; ++n) {
        DspCommand record(static_cast<std::uint32_t>(DspCode::ScannerCalibration));
        record.SetSubcode(n);
        record.SetInt(1, axis);
        record.SetInt(2, speed);
        records.push_back(record);
    }
    records[0].SetFloat(3, static_cast<float>(kLineHz));
    for (std::size_t k = 0; k < factors.size(); ++k) {
        const int word = k % 2 == 0 ? 3 : 5;
        records[1 + k / 2].SetFloat(word, static_cast<float>(factors[k]));
        records[1 + k / 2].SetFloat(word + 1, static_cast<float>(phasesRad[k] / (2.0 * k + 1)));
    }
    return records;
}

struct Positions {
    std::vector<int> x;
    std::vector<int> y;
};

Positions ReadBack(const COfflineScannerModel& model, int axis) {
    std::vector<std::byte> line(4 * kPairs);
    model.FillReadBackLine(axis, kLineHz, line, kPairs);
    Positions p;
    for (std::size_t i = 0; i < kPairs; ++i) {
        const auto word = [&](std::size_t at) {
            return static_cast<int>(static_cast<std::uint16_t>(line[at]) |
                                    static_cast<std::uint16_t>(line[at + 1]) << 8);
        };
        p.y.push_back(word(4 * i));
        p.x.push_back(word(4 * i + 2));
    }
    return p;
}

// The drive that cancels the scanner: each harmonic divided by its gain and advanced by its lag.
std::vector<DspCommand> InverseOf(const COfflineScannerModel& model, int axis) {
    std::vector<double> factors;
    std::vector<double> phases;
    for (int k = 0; k < 10; ++k) {
        const auto [gain, lag] = model.Transfer(axis, (2 * k + 1) * kLineHz);
        factors.push_back(1.0 / gain);
        phases.push_back(-lag * std::numbers::pi / 180.0);
    }
    return CorrectionRecords(axis, 5, factors, phases);
}

TEST(OfflineScannerModelTest, AResonanceRaisesAndDelaysTheHarmonicsBelowAndAboveIt) {
    COfflineScannerModel model;
    model.SetResponse(0, kScanner);
    const auto [low, lowLag] = model.Transfer(0, 4.0);
    const auto [peak, peakLag] = model.Transfer(0, 1300.0);
    const auto [high, highLag] = model.Transfer(0, 5860.0);
    EXPECT_NEAR(low, 1.0, 1e-3);
    EXPECT_GT(peak, 1.2);
    EXPECT_LT(high, 0.1);
    EXPECT_GT(lowLag, 0.0);
    EXPECT_LT(lowLag, 1.0);
    EXPECT_GT(highLag, 180.0) << "beyond the resonance and with the delay";
    EXPECT_LT(peakLag, highLag);
    // The other scanner has no response of its own: it passes everything as it comes.
    EXPECT_EQ(model.Transfer(1, 5860.0), std::make_pair(1.0, 0.0));
}

TEST(OfflineScannerModelTest, TheCorrectionThatCancelsTheScannerGivesTheIdealScannersLine) {
    COfflineScannerModel ideal;
    COfflineScannerModel real;
    real.SetResponse(0, kScanner);
    const Positions plain = ReadBack(ideal, 0);
    const Positions uncorrected = ReadBack(real, 0);
    for (const DspCommand& record : InverseOf(real, 0))
        ASSERT_TRUE(real.TakeRecord(record));
    const Positions corrected = ReadBack(real, 0);

    int worstUncorrected = 0;
    int worstCorrected = 0;
    for (std::size_t i = 0; i < kPairs; ++i) {
        worstUncorrected = std::max(worstUncorrected, std::abs(uncorrected.x[i] - plain.x[i]));
        worstCorrected = std::max(worstCorrected, std::abs(corrected.x[i] - plain.x[i]));
        EXPECT_EQ(corrected.y[i], 2048) << "the y scanner rests";
    }
    EXPECT_GT(worstUncorrected, 20);
    EXPECT_LE(worstCorrected, 1) << "only the rounding of the single-precision records";
    // The ideal line is the triangle of 1401 about the middle from its low turn, through the
    // middle at a quarter of the period, to its high turn at the half.
    double peak = 0;
    for (int h = 1; h < 20; h += 2)
        peak += 1.0 / (h * h);
    EXPECT_NEAR(plain.x[0], 2048 - 1401 * peak, 1);
    EXPECT_NEAR(plain.x[kPairs / 4], 2048, 1);
    EXPECT_NEAR(plain.x[kPairs / 2], 2048 + 1401 * peak, 1);
}

TEST(OfflineScannerModelTest, TheYScannerMovesInTheFirstWordAndOnlyItsOwnCorrectionApplies) {
    COfflineScannerModel model;
    model.SetResponse(1, kScanner);
    // A correction for x leaves y uncorrected.
    for (const DspCommand& record : InverseOf(model, 0))
        ASSERT_TRUE(model.TakeRecord(record));
    const Positions uncorrected = ReadBack(model, 1);
    for (const DspCommand& record : InverseOf(model, 1))
        ASSERT_TRUE(model.TakeRecord(record));
    const Positions corrected = ReadBack(model, 1);
    const Positions plain = ReadBack(COfflineScannerModel{}, 1);
    bool differs = false;
    for (std::size_t i = 0; i < kPairs; ++i) {
        EXPECT_EQ(corrected.x[i], 2048);
        EXPECT_NEAR(corrected.y[i], plain.y[i], 1);
        differs = differs || std::abs(uncorrected.y[i] - plain.y[i]) > 20;
    }
    EXPECT_TRUE(differs);
}

TEST(OfflineScannerModelTest, OtherRecordsAndAxesAreRefusedAndAShortLineIsFilledAsFarAsItGoes) {
    COfflineScannerModel model;
    EXPECT_FALSE(model.TakeRecord(DspCommand(5)));
    DspCommand zAxis(static_cast<std::uint32_t>(DspCode::ScannerCalibration));
    zAxis.SetInt(1, 2);
    EXPECT_FALSE(model.TakeRecord(zAxis));
    DspCommand subcode(static_cast<std::uint32_t>(DspCode::ScannerCalibration));
    subcode.SetSubcode(6);
    EXPECT_FALSE(model.TakeRecord(subcode));
    EXPECT_FALSE(model.LastCorrection(0));

    std::vector<std::byte> line(10, std::byte{0x7F});
    model.FillReadBackLine(0, kLineHz, line, kPairs);
    EXPECT_EQ(line[8], std::byte{0x7F}) << "two whole positions fit, the rest is left alone";
    EXPECT_NE(line[0], std::byte{0x7F});
}

TEST(OfflineScannerModelTest, TheGrabThreadReadsLinesWhileTheScannersLoadCorrections) {
    COfflineScannerModel model;
    model.SetResponse(0, kScanner);
    const std::vector<DspCommand> correction = InverseOf(model, 0);
    std::atomic<bool> done{false};
    std::atomic<int> lines{0};
    std::thread grab([&] {
        std::vector<std::byte> line(4 * kPairs);
        while (!done.load()) {
            model.FillReadBackLine(0, kLineHz, line, kPairs);
            ++lines;
        }
    });
    // Loads go on until the grab thread has read lines in between.
    for (int round = 0; round < 200 || lines.load() < 20; ++round)
        for (const DspCommand& record : correction)
            EXPECT_TRUE(model.TakeRecord(record));
    done.store(true);
    grab.join();
    EXPECT_TRUE(model.LastCorrection(0));
}

} // namespace
} // namespace mavik
