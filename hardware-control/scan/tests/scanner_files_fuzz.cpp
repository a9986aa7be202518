// Fuzz entry for the scanner calibration files: the input is split at 0x00 bytes into the log,
// the frequency response file and an old coefficient file of the X scanner, which then starts
// up, downloads its corrections and reads its table back. A fourth part holds a coefficient
// (frequency, amplitude and phase, one a line) that a client writes: whatever is stored must
// be read back.
#include <hardware-control/scan/scanner_calibration.h>

#include <platform/base/cformat.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace mavik::fuzz {

namespace {
// The coefficient of `text` written as the first of two for speed index 3 must read back.
void checkWrittenCoefficient(CScannerCalibration& scanner, const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    double value[3] = {};
    for (double& v : value) {
        std::getline(lines, line);
        const auto number = platform::parseDouble(line);
        if (!number)
            return;
        v = *number;
    }
    const std::vector<ScannerCoefficient> coefficients{{value[0], value[1], value[2]},
                                                       {300.0, 1.0, 0.0}};
    if (!scanner.SetSpecialCalibrationCoeff(3, 12, coefficients))
        return;
    std::int32_t clock = 0;
    std::int32_t count = 10;
    std::vector<ScannerCoefficient> back;
    if (!scanner.GetSpecialCalibrationCoeff(3, clock, count, back) || count != 2 || clock != 12)
        std::abort();
}
} // namespace

int ScannerFilesOneInput(const std::uint8_t* data, std::size_t size) {
    std::string pattern = (std::filesystem::temp_directory_path() / "kyr-scanner-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        return 0;
    const std::filesystem::path bin(pattern);
    const char* names[] = {"KF_LOG.bin", "FRGAX.BIN", "KFX10.BIN"};
    std::size_t part = 0;
    std::string text;
    std::string written;
    for (std::size_t i = 0; i <= size; ++i) {
        if (i == size || data[i] == 0) {
            if (part < 3)
                std::ofstream(bin / names[part], std::ios::binary) << text;
            else if (part == 3)
                written = text;
            ++part;
            text.clear();
        } else {
            text.push_back(static_cast<char>(data[i]));
        }
    }
    std::size_t records = 0;
    CScannerCalibration scanner(
        {'X', 5.0, -5.0, 10.0, 8.0}, false, nullptr, [&](const DspCommand&) { ++records; }, bin);
    scanner.StartUp();
    if (records > 60 || scanner.GetSpeedCount() != CScannerCalibration::kSpeedCount)
        std::abort();
    std::vector<ScannerCoefficient> table;
    (void)scanner.GetCalibrationTable(CScannerCalibration::kMaxResponseEntries, table);
    if (table.size() > CScannerCalibration::kMaxResponseEntries)
        std::abort();
    for (std::int32_t index = 0; index < CScannerCalibration::kSpeedCount; ++index) {
        std::int32_t clock = 0;
        std::int32_t count = 10;
        std::vector<ScannerCoefficient> coefficients;
        (void)scanner.GetSpecialCalibrationCoeff(index, clock, count, coefficients);
        (void)scanner.GetScannerFrequencyFromSpeed(index + 1);
    }
    checkWrittenCoefficient(scanner, written);
    std::error_code ec;
    std::filesystem::remove_all(bin, ec);
    return 0;
}

} // namespace mavik::fuzz

#ifndef KYR_FUZZ_REPLAY
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return mavik::fuzz::ScannerFilesOneInput(data, size);
}
#endif
