// The free-line scans and the scanner read-back of the scan controller: the client's positions
// turned into the table of scanner positions the processor plays (with the zoom and offset
// DACs that fit it), the speed the scanners can follow the path at, and the averaging of a
// read back.
#pragma once

#include <hardware-control/scan/free_line_path.h>

#include <hardware-control/core/curve_interpolation.h>

#include <platform/automation/variant.h>

#include <cstdint>
#include <vector>

namespace mavik {

class CScanRecording;
class IScannerRole;
class ScanControllerServices;
class ScanDevices;
class ScannerOutputs;

// Invariants:
//   1. m_positions holds the points of m_positionBytes (x, y pairs of doubles, in metres).
//   2. m_downloadedTableSize is the size of the table the processor last took.
// Used on the user-interface thread, and by the scan start on the thread that starts.
class FreeLineScan {
public:
    // All outlive the free-line scan.
    FreeLineScan(ScanDevices& devices, CScanRecording& recording, ScannerOutputs& outputs,
                 ScanControllerServices& services);

    // Takes `count` positions from the client's byte array and computes their path; the same
    // positions again change nothing.
    bool SetScannerPositions(const platform::Variant& positions, std::int32_t count);
    // Computes the path at the current line frequency; with `download` the table goes to the
    // processor, otherwise only when its size changed; with `sendParameters` the free line's
    // scan-parameter command goes first. False (with the state saying why) when the scanners
    // cannot follow it.
    bool ComputeFreeLinePath(bool download, bool sendParameters);
    // The highest speed index from `speed` down at which the path can be followed; the line
    // frequency of that speed is kept.
    std::int32_t FitFreeLineSpeed(IScannerRole& scanner, std::int32_t speed);
    // Why the last path was refused, in the free-line modes; 0 otherwise.
    std::int32_t GetReadBackState() const;
    std::int32_t DownloadedTableSize() const { return m_downloadedTableSize; }

    // The passes a read back averages (1, 2, 4, 8 or 16); false for another count.
    bool SetReadBackAveraging(std::int32_t average);
    std::int32_t ReadBackAveraging() const { return m_readBackAveraging; }

private:
    ScanDevices* m_devices;
    CScanRecording* m_recording;
    ScannerOutputs* m_outputs;
    ScanControllerServices* m_services;
    std::vector<std::uint8_t> m_positionBytes;
    std::vector<CurvePoint> m_positions;
    std::int32_t m_downloadedTableSize = 0;
    std::int32_t m_freeLineState = 0;
    std::int32_t m_readBackAveraging = 1;
};

} // namespace mavik
