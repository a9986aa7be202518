// Fuzz entry for the scanner calibration files: the input is split at 0x00 bytes into the log,
// the frequency response file and an old coefficient file of the X scanner, which then starts
// up, downloads its corrections and reads its table back.
#include <hardware-control/scan/scanner_calibration.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace mavik::fuzz {

int ScannerFilesOneInput(const std::uint8_t* data, std::size_t size) {
    std::string pattern = (std::filesystem::temp_directory_path() / "kyr-scanner-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        return 0;
    const std::filesystem::path bin(pattern);
    const char* names[] = {"KF_LOG.bin", "FRGAX.BIN", "KFX10.BIN"};
    std::size_t part = 0;
    std::string text;
    for (std::size_t i = 0; i <= size; ++i) {
        if (i == size || data[i] == 0) {
            if (part < 3)
                std::ofstream(bin / names[part], std::ios::binary) << text;
            ++part;
            text.clear();
        } else {
            text.push_back(static_cast<char>(data[i]));
        }
    }
    std::size_t records = 0;
    CScannerCalibration scanner({'X', 5.0, -5.0, 10.0, 8.0}, false, nullptr,
                                [&](const DspCommand&) { ++records; }, bin);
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
