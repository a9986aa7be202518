// The arithmetic of the automatic pinhole adjustment: the axes an axis text asks for, the drive
// ranges, the window of one scan around the best position, the history of the positions found,
// and the passes over the requested axes that narrow the search (scans themselves are done by
// the caller's scanner).
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string_view>

namespace ostra {

enum PinholeAxis : std::int32_t { kAxisX = 0, kAxisY = 1, kAxisZ = 2 };
inline constexpr int kPinholeAxisCount = 3;
inline constexpr int kPinholeHistoryLength = 6;

// "X", "Y" or "Z"; nullptr for anything else.
const char* PinholeAxisLetter(std::int32_t axis);
// The axis of a letter in either case; -1 for any other character.
std::int32_t PinholeAxisOf(char letter);

struct PinholeDriveRange {
    std::int32_t minimum = 1;
    std::int32_t maximum = 500;
};

// The fixed drive ranges of the dialog: X and Y 1..500, Z 1..200.
std::array<PinholeDriveRange, kPinholeAxisCount> DefaultPinholeDriveRanges();

struct PinholeScanWindow {
    double start = 0.0;
    double end = 0.0;
    double step = 0.0;
};

// The window of `fraction` of the range centred on `best`, shifted back inside the range where
// it passes an end, and cut to the range when still outside; n >= 2 positions.
PinholeScanWindow ComputePinholeScanWindow(PinholeDriveRange range, double best, double fraction,
                                           std::int32_t positions);

// The requested axes of an axis text: an axis is requested when the text holds its letter in
// either case.
std::array<bool, kPinholeAxisCount> RequestedPinholeAxes(std::string_view axes);

// The positions found in the last six passes per axis, oldest first.
struct PinholeHistory {
    std::array<std::array<double, kPinholeHistoryLength>, kPinholeAxisCount> position{};
    std::array<std::array<bool, kPinholeHistoryLength>, kPinholeAxisCount> valid{};

    // Every axis moves up one entry: the oldest is dropped, the sixth is marked empty.
    void ShiftUp();
    void Set(std::int32_t axis, std::int32_t slot, double value);
};

// One scan of an axis: its fraction of the drive range and its number of positions.
struct PinholeScanRequest {
    std::int32_t axis = kAxisX;
    double fraction = 1.0;
    std::int32_t positions = 10;
    std::int32_t pass = 0;
};

class IPinholeAxisScanner {
public:
    // Scans one axis and, on kScanMaximumFound, has moved the axis' best position to the
    // maximum; returns a PinholeScanResult.
    virtual std::int32_t ScanAxis(const PinholeScanRequest& request) = 0;
    // The history changed (the table is drawn again).
    virtual void HistoryChanged() = 0;

protected:
    ~IPinholeAxisScanner() = default;
};

struct PinholePassSettings {
    std::array<bool, kPinholeAxisCount> axes{};
    bool singlePass = true;
    bool wideFirstScan = true;
};

// The passes: up to three (pass 0..2), the first wide when asked, the later ones narrow (X and Y
// 10 % with 10 positions, Z 50 % with 30, Z left out of pass 2). A narrow first scan that finds
// its maximum at the border restarts once with wide scans from pass -1. Ends after one pass
// when single or when `stopRequested` is set. Returns the result of the last scan
// (kScanFailed when no axis was requested).
std::int32_t RunPinholePasses(const PinholePassSettings& settings,
                              const std::array<double, kPinholeAxisCount>& best,
                              PinholeHistory& history, const std::atomic<bool>& stopRequested,
                              IPinholeAxisScanner& scanner);

} // namespace ostra
