// The rows of an image window's scan-information bar: a label and a value per row (scan mode,
// scaling, stack size, zoom, objective, pixel time, position, averaging, gains, offset, pinhole,
// filters, beam splitters, wavelengths, processing history, user), each shown while its option
// in "RecordingDocumentFlags" is on. The values come from the recording's parameters and the
// image containers, read once into a ScanInformationSource.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ostra {

class CImageContainer;
class COptionsPipe;
class CTextTable;

struct ScanInformationSource {
    bool hasRecording = false;
    bool hasImage = false;
    // The recording's texts and numbers.
    std::string scanMode;
    std::string zScanMethod;
    std::string objective;
    std::string processing;
    std::string user;
    bool timeSeries = false;
    double zoomX = 1.0;
    double zoomY = 1.0;
    std::int32_t frameWidth = 0;
    std::int32_t frameHeight = 0;
    std::int32_t frameSum = 1;
    std::int32_t frameAverage = 1;
    std::int32_t lineSum = 1;
    std::int32_t lineAverage = 1;
    // The image's shape and voxel sizes (metres).
    std::int32_t scanKind = 0;
    double voxelX = 1e-6, voxelY = 1e-6, voxelZ = 1e-6;
    std::int32_t samples = 1, lines = 1, planes = 1;
    double originX = 0, originY = 0, originZ = 0; // metres
    bool hasSource = false;
    double sourceVoxelX = 1e-6, sourceVoxelY = 1e-6;
    std::int32_t sourceSamples = 1, sourceLines = 1;
    // Rows 6, 7 and 9 to 15: pixel time, position, detector gain, amplifier gain, amplifier
    // offset, pinhole, filters, beam splitters and wavelengths; empty where there is no text.
    std::array<std::string, 9> acquisition;
};

struct ScanInformationRow {
    std::int32_t number = 0; // 1 ... 17
    std::uint32_t labelId = 0;
    bool (COptionsPipe::*option)() = nullptr;      // shown on the bar
    bool (COptionsPipe::*printOption)() = nullptr; // printed in the preview's information block
};

// The seventeen rows in the bar's order.
std::span<const ScanInformationRow> ScanInformationRows();

// A row's value; none when a text of it cannot be made.
std::optional<std::string> ScanInformationValue(std::int32_t row, const ScanInformationSource& s);

struct ShownScanRow {
    std::string label;
    std::string value;
};
// The rows whose option is on, in order, up to the first whose texts cannot be made; `complete`
// tells whether every row could be. `printed` takes the rows' print options and the printed
// stack size.
std::vector<ShownScanRow> ShownScanInformation(COptionsPipe& options,
                                               const ScanInformationSource& s, bool* complete,
                                               bool printed = false);
// One row per enabled row: column 0 the label, column 1 the value; false at the first text that
// cannot be made.
bool FillScanInformationTable(CTextTable& table, COptionsPipe& options,
                              const ScanInformationSource& s);

// What the bar reads of the image, its source container and the image's recording.
ScanInformationSource ReadScanInformation(CImageContainer* image, CImageContainer* source);

} // namespace ostra
