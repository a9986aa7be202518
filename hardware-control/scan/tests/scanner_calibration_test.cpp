// A scanner's speed table, calibration files and correction records, in a temporary "bin"
// folder.
#include <hardware-control/scan/scanner_calibration.h>

#include <hardware-control/testing/temp_folder.h>

#include <platform/base/paths.h>

#include <gtest/gtest.h>

#include <fstream>

namespace mavik {
namespace {

// Runs a scanner's calibration against real files in a temporary folder, while its two callbacks
// collect the report texts and processor commands in memory. A test usually writes the log,
// coefficient or response files first, makes a scanner for one axis and calls StartUp, then looks
// at what was read, sent, reported or written back. Scanners made in the same test share the
// folder and both lists, so one axis can be checked against what the other left on disk. Files
// must be in place before StartUp for it to find them.
class ScannerCalibrationTest : public ::testing::Test {
protected:
    // The limits give 0.5 V per unit of angle. The callbacks capture the fixture, so a scanner
    // must not outlive it.
    CScannerCalibration make(char axis, bool dummy = false) {
        ScannerLimits limits;
        limits.axis = axis;
        limits.maximumInput = 5.0;
        limits.maximumAngle = 10.0;
        return CScannerCalibration(
            limits, dummy, [this](const std::string& text) { reports.push_back(text); },
            [this](const DspCommand& c) { sent.push_back(c); }, bin);
    }
    void writeFile(const std::string& name, const std::string& text) {
        std::ofstream(bin / name) << text;
    }
    // A file that can't be read gives a text no calibration file holds, so a comparison fails
    // visibly instead of matching an empty string.
    std::string readFile(const std::string& name) {
        return platform::readWholeFile(bin / name).valueOr("<missing>");
    }

    // Must stay declared before bin, whose initializer asks it for the path.
    test_support::TempFolder folder;
    std::filesystem::path bin = folder.path() / "bin";
    std::vector<std::string> reports;
    std::vector<DspCommand> sent;

    void SetUp() override { std::filesystem::create_directories(bin); }
};

// Speeds count from 1. Speeds 6 and 7 run at 130.2083 and 260.4167 Hz, so their midpoint is
// 195.3125: 195.3 still gives 6, the midpoint itself 7. Frequencies and speeds outside the table
// take its nearest end.
TEST_F(ScannerCalibrationTest, SpeedFromFrequencyTakesTheNearestSpeedAndTheHigherAtTheMidpoint) {
    const auto scanner = make('X', true);
    struct Case {
        double hz;
        std::int32_t speed;
    } cases[] = {{200, 7},   {195.3, 6},          {195.3125, 7},    {2, 1},
                 {1000, 10}, {4.069010415625, 1}, {651.0416667, 10}};
    for (const Case& c : cases)
        EXPECT_EQ(scanner.GetSpeedFromFrequency(c.hz), c.speed) << c.hz;
    EXPECT_DOUBLE_EQ(scanner.GetScannerFrequencyFromSpeed(0), 4.069010415625);
    EXPECT_DOUBLE_EQ(scanner.GetScannerFrequencyFromSpeed(99), 651.0416667);
}

TEST_F(ScannerCalibrationTest, ArcToVoltageScalesAndClampsWithTheSignOfTheAngle) {
    const auto scanner = make('X', true);
    double volts = 0.0;
    EXPECT_TRUE(scanner.ArcToVoltage(4.0, volts));
    EXPECT_DOUBLE_EQ(volts, 2.0);
    // An angle of 12 would need 6 V. The result is cut to the 5 V limit and still written; the
    // false return is the only sign that the angle was not reached.
    EXPECT_FALSE(scanner.ArcToVoltage(12.0, volts));
    EXPECT_DOUBLE_EQ(volts, 5.0);
    EXPECT_FALSE(scanner.ArcToVoltage(-12.0, volts));
    EXPECT_DOUBLE_EQ(volts, -5.0);
}

TEST_F(ScannerCalibrationTest, DummyScannerKeepsTheDefaultsAndTouchesNoFile) {
    auto scanner = make('Y', true);
    scanner.StartUp();
    EXPECT_EQ(scanner.GetSpeedCount(), 10);
    EXPECT_DOUBLE_EQ(scanner.GetHighestFrequency(), 651.0416667);
    EXPECT_EQ(scanner.GetSpecialCalibrationFreqIndexMax(), 0);
    EXPECT_TRUE(sent.empty()) << "nothing downloaded at start-up";
    std::int32_t clock = 0;
    // The count goes in as the room the caller has and comes back as the number of coefficients,
    // so it has to be set again before each call.
    std::int32_t count = 10;
    std::vector<ScannerCoefficient> back;
    EXPECT_TRUE(scanner.GetSpecialCalibrationCoeff(4, clock, count, back));
    EXPECT_EQ(count, 0) << "nothing stored yet";

    // What it stores it keeps in memory for the offline instrument, and reads back.
    const std::vector<ScannerCoefficient> stored{{100, 1, 0}, {300, 0.5, -20}};
    EXPECT_TRUE(scanner.SetSpecialCalibrationCoeff(4, 12, stored));
    EXPECT_FALSE(std::filesystem::exists(bin / "KF_LOG.bin"));
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(scanner.GetSpecialCalibrationCoeffCount(4), 2);
    count = 10;
    ASSERT_TRUE(scanner.GetSpecialCalibrationCoeff(4, clock, count, back));
    EXPECT_EQ(clock, 12);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(back, stored);
    count = 1;
    EXPECT_FALSE(scanner.GetSpecialCalibrationCoeff(4, clock, count, back)) << "too little room";

    // A trial set goes to the processor (the offline one's scanner model) as six records.
    EXPECT_TRUE(scanner.SetSpecialCalibrationCoeff2DSP(4, stored));
    ASSERT_EQ(sent.size(), 6u);
    EXPECT_EQ(sent[0].GetInt(1), 1) << "the y axis";
    EXPECT_EQ(sent[0].GetInt(2), 4);
    // Record 0 is the head with axis, speed index and frequency. The records after it hold two
    // harmonics each as inverse gain and phase, so the third harmonic's gain of 0.5 stands in
    // field 5 of record 1 as 2.0.
    EXPECT_FLOAT_EQ(sent[1].GetFloat(5), 2.0f) << "the inverse gain of the third harmonic";
    EXPECT_FALSE(scanner.SetSpecialCalibrationCoeff2DSP(4, {{100, 0, 0}}));
    EXPECT_EQ(sent.size(), 6u) << "a gain of 0 sends nothing";
    EXPECT_FALSE(std::filesystem::exists(bin / "KF_LOG.bin"));
}

TEST_F(ScannerCalibrationTest, WrittenCoefficientsAreReadBackAndTheLogKeepsTheOtherAxis) {
    writeFile("KF_LOG.bin", "01\n01\n4\n130.21\nKFTX05A.BIN\nNONE\n");
    auto y = make('Y');
    y.StartUp();
    const std::vector<ScannerCoefficient> written{
        {130.2, 2.0, 10.0}, {390.6, 4.0, 20.0}, {651.0, 8.0, 30.0}};
    ASSERT_TRUE(y.SetSpecialCalibrationCoeff(4, 12, written));
    // The name and the quoted head use the speed index plus one: index 4 on axis Y gives Y05. Then
    // come the pixel clock, the number of coefficients, and frequency, amplitude and phase of
    // each, with six decimals.
    EXPECT_EQ(readFile("KFTY05A.BIN"),
              "\"Y05\"\n12\n3\n130.200000\n2.000000\n10.000000\n390.600000\n4.000000\n"
              "20.000000\n651.000000\n8.000000\n30.000000\n");
    // Only the Y name of the entry changes. The X name and the logged 130.21 stay, although the
    // first coefficient has 130.2.
    EXPECT_EQ(readFile("KF_LOG.bin"), "01\n01\n4\n130.21\nKFTX05A.BIN\nKFTY05A.BIN\n");

    std::int32_t clock = 0;
    std::int32_t count = 10;
    std::vector<ScannerCoefficient> back;
    ASSERT_TRUE(y.GetSpecialCalibrationCoeff(4, clock, count, back));
    EXPECT_EQ(clock, 12);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(back, written);
    count = 2;
    EXPECT_FALSE(y.GetSpecialCalibrationCoeff(4, clock, count, back)) << "too little room";

    // Clearing the Y coefficients keeps the entry only because X still names a file.
    ASSERT_TRUE(y.SetSpecialCalibrationCoeff(4, 0, {}));
    EXPECT_EQ(readFile("KF_LOG.bin"), "01\n01\n4\n130.21\nKFTX05A.BIN\nNONE\n");
    auto x = make('X');
    x.StartUp();
    EXPECT_EQ(x.GetVariantName(4, 0), "KFTX05A.BIN");
    // With X cleared too, both names would be NONE, so the whole entry goes and the counts at the
    // head of the log drop to zero.
    ASSERT_TRUE(x.SetSpecialCalibrationCoeff(4, 0, {}));
    EXPECT_EQ(readFile("KF_LOG.bin"), "00\n00\n");
}

// Each entry is a speed index, a frequency, an X name and a Y name. The C in KFTX05C.BIN selects
// variant 2, counted from A as 0. Names are compared without regard to case and kept in capitals.
TEST_F(ScannerCalibrationTest, LogNamesSelectTheirVariantByTheCharacterBeforeTheDot) {
    writeFile("KF_LOG.bin", "03\n03\n4\n130.21\nKFTX05C.BIN\nNONE\n"
                            "5\n260.42\nkftx06a.bin\nNONE\n"
                            "12\n9.0\nKFTX13A.BIN\nNONE\n");
    auto x = make('X');
    x.StartUp();
    EXPECT_TRUE(x.IsNewCalibration());
    EXPECT_EQ(x.GetVariantName(4, 2), "KFTX05C.BIN");
    EXPECT_DOUBLE_EQ(x.GetVariantFrequency(4, 2), 130.21);
    EXPECT_EQ(x.GetVariantName(4, 0), "NONE") << "the first variant keeps its default";
    EXPECT_EQ(x.GetVariantName(5, 0), "KFTX06A.BIN");
    EXPECT_DOUBLE_EQ(x.GetVariantFrequency(5, 0), 260.42);
    EXPECT_DOUBLE_EQ(x.GetVariantFrequency(6, 0), 0.0)
        << "the entry after the highest index ends the table";
}

TEST_F(ScannerCalibrationTest, WithoutALogTheOldFilesAreTriedBeforeInterpolating) {
    // Speed index 0 has an old file; the others fall back to the response table.
    writeFile("KFX10.BIN", "\"X01\"\n00\n2\n4.07\n2.0\n90.0\n12.2\n4.0\n30.0\n");
    writeFile("FRGAX.BIN", "header\n1\n1.0\n0.0\n10000\n3.0\n100.0\n");
    auto x = make('X');
    x.StartUp();
    EXPECT_FALSE(x.IsNewCalibration());
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.front(), "Old Scanner Calibration");
    // All ten speeds are sent: index 0 from its old file, the other nine interpolated from the
    // response table. The order follows the speed index, so the first six records belong to index
    // 0.
    ASSERT_EQ(sent.size(), 60u) << "six records for each of the ten speeds";
    const DspCommand& first = sent[0];
    EXPECT_EQ(first.GetCode(), 63u);
    EXPECT_EQ(first.GetInt(1), 0) << "axis X";
    // 4.07 is the frequency in the old file, not the 4.069 of the speed table, which shows where
    // the data came from.
    EXPECT_FLOAT_EQ(first.GetFloat(3), 4.07f);
    EXPECT_FLOAT_EQ(sent[1].GetFloat(3), 0.5f) << "1 / amplitude";
    EXPECT_FLOAT_EQ(sent[1].GetFloat(4), static_cast<float>(90.0 * 0.017453292519944444));
    // Phases go out in radians, divided by the order of the harmonic: 30 degrees at the third
    // harmonic become 10 degrees, about 0.1745.
    EXPECT_FLOAT_EQ(sent[1].GetFloat(6), static_cast<float>(30.0 * 0.017453292519944444 / 3));
}

TEST_F(ScannerCalibrationTest, InterpolationUsesOddHarmonicsBelowTheTablesEnd) {
    writeFile("FRGAY.BIN", "header\n10\n1.0\n0.0\n1000\n2.0\n99.0\n");
    auto y = make('Y');
    y.StartUp();
    // Speed index 5 (130.2 Hz) has harmonics 130, 390, 651, 911 below 1000 Hz: four.
    std::vector<DspCommand> speed5(sent.begin() + 5 * 6, sent.begin() + 6 * 6);
    EXPECT_EQ(speed5[0].GetInt(1), 1) << "axis Y";
    EXPECT_EQ(speed5[0].GetInt(2), 5);
    // The third harmonic lies at 390.625 Hz, between the table's rows at 10 and 1000 Hz. Linear
    // interpolation gives an amplitude of about 1.384 and a phase of about 38.06 degrees.
    const double e = 130.2083333 * 3;
    const double amplitude = 1.0 + (e - 10) / 990.0;
    const double phase = 99.0 * (e - 10) / 990.0;
    EXPECT_FLOAT_EQ(speed5[1].GetFloat(5), static_cast<float>(1.0 / amplitude));
    EXPECT_FLOAT_EQ(speed5[1].GetFloat(6), static_cast<float>(phase * 0.017453292519944444 / 3));
    EXPECT_NE(speed5[2].GetFloat(5), 0.0f) << "harmonic 7";
    // Harmonic 9 would be at about 1172 Hz, past the last row at 1000, so its fields are sent as
    // zero rather than extrapolated.
    EXPECT_EQ(speed5[3].GetFloat(3), 0.0f) << "harmonic 9 lies above the table";
}

TEST_F(ScannerCalibrationTest, BadAmplitudesAreRefused) {
    auto x = make('X');
    // One zero amplitude refuses the whole set; the valid first coefficient is not sent either,
    // since the amplitude is inverted for the processor.
    EXPECT_FALSE(x.SetSpecialCalibrationCoeff2DSP(3, {{100, 1, 0}, {300, 0, 0}}));
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(reports.back(), "coefficient has a wrong value\n");
    writeFile("FRGAX.BIN", "header\n10\n1.0\n0.0\n20\n0\n0\n");
    std::vector<ScannerCoefficient> table;
    EXPECT_FALSE(x.GetCalibrationTable(100, table));
    EXPECT_NE(reports.back().find(" has a wrong value\n"), std::string::npos);
}

// A coefficient whose amplitude "%f" writes as 0.000000 would make the file unreadable for good:
// it is refused before the log or any file changes.
TEST_F(ScannerCalibrationTest, CoefficientsThatWouldNotReadBackAreNotStored) {
    writeFile("KF_LOG.bin", "01\n01\n4\n130.21\nKFTX05A.BIN\nNONE\n");
    auto y = make('Y');
    y.StartUp();
    // StartUp may have reported something of its own, and the checks below look at the last
    // report.
    reports.clear();
    // "%f" keeps six decimals, so both values would be written as zero, one with a minus sign; the
    // check has to look at the magnitude.
    for (const double amplitude : {4e-7, -4e-7}) {
        SCOPED_TRACE(amplitude);
        EXPECT_FALSE(
            y.SetSpecialCalibrationCoeff(4, 12, {{130.2, 2.0, 10.0}, {390.6, amplitude, 0}}));
        ASSERT_FALSE(reports.empty());
        EXPECT_EQ(reports.back(), "coefficient has a wrong value\n");
        // The name held in memory must stay as it was too, or it would point to a file that was
        // never written.
        EXPECT_EQ(y.GetVariantName(4, 0), "NONE");
        EXPECT_EQ(readFile("KF_LOG.bin"), "01\n01\n4\n130.21\nKFTX05A.BIN\nNONE\n");
        EXPECT_FALSE(std::filesystem::exists(bin / "KFTY05A.BIN"));
    }
    // An amplitude that "%f" keeps is stored and read back.
    ASSERT_TRUE(y.SetSpecialCalibrationCoeff(4, 12, {{130.2, 2.0, 10.0}, {390.6, 1e-6, 0}}));
    std::int32_t clock = 0;
    std::int32_t count = 10;
    std::vector<ScannerCoefficient> back;
    EXPECT_TRUE(y.GetSpecialCalibrationCoeff(4, clock, count, back));
    EXPECT_EQ(count, 2);
}

// Numbers that no 32-bit field holds: an entry count beyond the file reads what is there, a
// pixel clock or coefficient count beyond 32 bits is a wrong value, a speed index beyond the
// table is skipped.
TEST_F(ScannerCalibrationTest, NumbersBeyondTheirFieldsAreNotConverted) {
    // The first entry has index 1e20 and is passed over with its four lines, so reading carries on
    // in step with the entry for index 4.
    writeFile("KF_LOG.bin", "1e300\n01\n1e20\n8.0\nKFTX99A.BIN\nNONE\n"
                            "4\n130.21\nKFTX05A.BIN\nNONE\n");
    writeFile("KFTX05A.BIN", "\"X05\"\n1e300\n1\n130.2\n2.0\n10.0\n");
    auto x = make('X');
    x.StartUp();
    EXPECT_TRUE(x.IsNewCalibration()) << "the log is read as far as it goes";
    EXPECT_EQ(x.GetVariantName(4, 0), "KFTX05A.BIN");
    EXPECT_EQ(sent.size(), 6u) << "the download skips the pixel clock";
    std::int32_t clock = 0;
    std::int32_t count = 10;
    std::vector<ScannerCoefficient> back;
    reports.clear();
    // Unlike the download, this call has to hand the pixel clock back, so 1e300 makes it fail and
    // leaves the caller's clock untouched.
    EXPECT_FALSE(x.GetSpecialCalibrationCoeff(4, clock, count, back));
    EXPECT_EQ(clock, 0);
    ASSERT_FALSE(reports.empty());
    EXPECT_NE(reports.back().find("KFTX05A.BIN has a wrong value\n"), std::string::npos);

    writeFile("KFTX05A.BIN", "\"X05\"\n12\n-3e12\n130.2\n2.0\n10.0\n");
    reports.clear();
    // A bad count is reported and answered with 0, the same number as for no coefficients; only
    // the report tells the two apart.
    EXPECT_EQ(x.GetSpecialCalibrationCoeffCount(4), 0);
    ASSERT_FALSE(reports.empty());
    EXPECT_NE(reports.back().find("KFTX05A.BIN has a wrong value\n"), std::string::npos);
}

TEST_F(ScannerCalibrationTest, CalibrationTableReturnsAtMostTheRoomGiven) {
    std::string text = "header\n";
    for (int i = 1; i <= 150; ++i)
        text += std::to_string(i * 10) + "\n1.5\n2.5\n";
    writeFile("FRGAX.BIN", text);
    auto x = make('X');
    std::vector<ScannerCoefficient> table;
    // The file has 150 rows and the call still succeeds with the first 100 in file order, so the
    // last one returned is 100 * 10 = 1000 Hz.
    ASSERT_TRUE(x.GetCalibrationTable(100, table));
    ASSERT_EQ(table.size(), 100u);
    EXPECT_EQ(table.back().frequency, 1000.0);
}

TEST(ScannerCalibrationFolderTest, FilesGoToTheBinFolderBelowTheProgram) {
    test_support::TempFolder home;
    test_support::TempFolder data;
    setenv("KYR_HOME", home.path().c_str(), 1);
    setenv("XDG_DATA_HOME", data.path().c_str(), 1);
    std::filesystem::create_directories(home.path() / "bin");
    // No folder is passed here, so the scanner has to find its own, and the environment must be
    // set before this line. Both callbacks are empty, and storing has to work without them.
    CScannerCalibration y({'Y', 5, 0, 10, 8}, false, nullptr, nullptr);
    // There is no log yet: storing the first coefficient creates it along with the coefficient
    // file.
    ASSERT_TRUE(y.SetSpecialCalibrationCoeff(0, 1, {{4.0, 1.0, 0.0}}));
    EXPECT_TRUE(std::filesystem::exists(home.path() / "bin" / "KFTY01A.BIN"));
    EXPECT_TRUE(std::filesystem::exists(home.path() / "bin" / "KF_LOG.bin"));
    unsetenv("KYR_HOME");
    unsetenv("XDG_DATA_HOME");
}

} // namespace
} // namespace mavik
