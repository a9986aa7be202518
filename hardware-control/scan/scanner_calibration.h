// A galvanometer scanner's speed table and harmonic corrections: the line frequencies of its
// ten speeds, the calibration files in the program's "bin" folder, the conversions between
// speed and frequency and between angle and drive voltage, and the correction records that
// the signal processor pre-distorts the drive with.
#pragma once

#include <hardware-control/core/dsp_command.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace mavik {

struct ScannerCoefficient {
    double frequency = 0.0; // Hz
    double amplitude = 0.0;
    double phase = 0.0; // degrees
    bool operator==(const ScannerCoefficient&) const = default;
};

struct ScannerLimits {
    char axis = 'X';           // "X", "Y" or "Z"
    double maximumInput = 0.0; // drive voltage at the maximum angle
    double minimumInput = 0.0;
    double maximumAngle = 0.0; // optical degrees
    double usableAngle = 0.0;
};

// Invariants:
//   1. The speed table has ten entries and a terminating entry; only the first of the four
//      variants of an entry takes part in downloads and in the coefficient operations.
//   2. Files are written by writing a temporary file and renaming it, so a crash leaves the
//      old file or the new one.
// Not synchronised: boot and automation calls come from one thread; the conversions only read.
class CScannerCalibration {
public:
    static constexpr std::int32_t kSpeedCount = 10;
    static constexpr std::int32_t kVariants = 4;
    static constexpr std::size_t kMaxHarmonics = 10;
    static constexpr std::size_t kMaxResponseEntries = 100;
    static constexpr const char* kNone = "NONE";
    using Records = std::array<DspCommand, 6>;
    using Reporter = std::function<void(const std::string&)>;
    using Sender = std::function<void(const DspCommand&)>;

    // `binFolder` empty: the "bin" folder below the program folder (or its per-user copy).
    CScannerCalibration(ScannerLimits limits, bool dummy, Reporter report, Sender send,
                        std::filesystem::path binFolder = {});

    // ---- conversions ----
    bool ArcToVoltage(double angle, double& volts) const;
    double ReadMaxAngle() const { return m_limits.maximumAngle; }
    double ReadUsableAngle() const { return m_limits.usableAngle; }
    double GetScannerFrequencyFromSpeed(std::int32_t speed) const;
    std::int32_t GetSpeedFromFrequency(double hz) const;
    std::int32_t GetSpeedCount() const { return m_speedCount; }
    double GetHighestFrequency() const { return m_highestFrequency; }
    bool IsNewCalibration() const { return m_newKind; }

    // ---- start-up: read the log and response files and download every speed ----
    void StartUp();

    // ---- coefficients of one speed index (0 .. 9) ----
    std::int32_t GetSpecialCalibrationFreqIndexMax() const { return m_dummy ? 0 : kSpeedCount; }
    std::int32_t GetSpecialCalibrationCoeffCount(std::int32_t index) const;
    bool GetSpecialCalibrationCoeff(std::int32_t index, std::int32_t& pixelClock,
                                    std::int32_t& count,
                                    std::vector<ScannerCoefficient>& coefficients) const;
    bool SetSpecialCalibrationCoeff(std::int32_t index, std::int32_t pixelClock,
                                    const std::vector<ScannerCoefficient>& coefficients);
    bool SetSpecialCalibrationCoeff2DSP(std::int32_t index,
                                        const std::vector<ScannerCoefficient>& coefficients);
    // The frequency response file read anew, at most `room` entries.
    bool GetCalibrationTable(std::size_t room, std::vector<ScannerCoefficient>& entries) const;

    // ---- inspection ----
    double GetVariantFrequency(std::int32_t index, std::int32_t variant) const;
    const std::string& GetVariantName(std::int32_t index, std::int32_t variant) const;
    const std::vector<ScannerCoefficient>& GetResponseTable() const { return m_response; }
    // The six cleared records of a speed index (code 63, subcodes 0-5, axis, index), and
    // coefficient k (harmonic 2k + 1) placed into them; false for an amplitude of 0.
    Records BaseRecords(std::int32_t index) const;
    static bool AddCoefficient(Records& records, std::size_t k, const ScannerCoefficient& c);

    static std::string NewCoefficientFileName(char axis, std::int32_t index);
    std::filesystem::path ReadPath(const std::string& fileName) const;
    std::filesystem::path WritePath(const std::string& fileName) const;

private:
    struct Variant {
        double frequency = 0.0;
        std::string name = kNone;
    };
    struct SpeedEntry {
        std::array<Variant, kVariants> variants;
    };
    // A dummy keeps what it stores for the life of the program instead of writing files.
    struct DummyStored {
        std::int32_t pixelClock = 0;
        std::vector<ScannerCoefficient> coefficients;
    };
    struct CoefficientFile {
        std::optional<std::int32_t> pixelClock = 0; // nothing: a value beyond 32 bits
        std::vector<ScannerCoefficient> coefficients;
    };

    std::int32_t axisWord() const;
    void reportUnableToOpen(const std::filesystem::path& path) const;
    void reportWrongValue(const std::filesystem::path& path) const;
    bool readLogFile();
    void readResponseTable();
    // nullopt when the file cannot be opened (`reportMissing`: say so) or holds an amplitude 0.
    std::optional<CoefficientFile> readCoefficientFile(const std::string& fileName,
                                                       bool reportMissing, std::size_t room) const;
    bool downloadFromFile(std::int32_t index, const std::string& fileName, bool reportMissing);
    bool downloadInterpolated(std::int32_t index);
    std::string oldCoefficientFileName(double hz) const;
    bool rewriteLogFile();
    void download(const Records& records);

    ScannerLimits m_limits;
    bool m_dummy;
    Reporter m_report;
    Sender m_send;
    std::filesystem::path m_binFolder;
    std::array<SpeedEntry, kSpeedCount + 1> m_speeds;
    std::int32_t m_speedCount = kSpeedCount;
    double m_highestFrequency = 0.0;
    bool m_newKind = false;
    std::vector<ScannerCoefficient> m_response;
    std::array<DummyStored, kSpeedCount> m_dummyStored{};
};

} // namespace mavik
