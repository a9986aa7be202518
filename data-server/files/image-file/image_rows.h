// Rows of one stored image: horizontal differencing, nearest-neighbour resampling of thumbnail
// planes, and the walk between a container's lines and the rows of the file's images.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ostra {

class CImageContainer;
class CodecProgress;

// Within each row every sample but the first becomes its difference to the one before, modulo
// 2^8 or 2^16 by the sample size; other sizes stay as they are. Rows are `width` samples long.
void ApplyPredictor(std::uint8_t* rows, std::int64_t width, std::int64_t rowCount,
                    std::int32_t bytesPerSample);
void UndoPredictor(std::uint8_t* rows, std::int64_t width, std::int64_t rowCount,
                   std::int32_t bytesPerSample);

// An 8-bit plane of destination size from one of source size, nearest sample, top row first.
void ResamplePlane(const std::uint8_t* source, std::int64_t sourceWidth, std::int64_t sourceHeight,
                   std::uint8_t* destination, std::int64_t width, std::int64_t height);

// Where the rows of image `image` of a container with the file's dimensions come from: row r is
// line r of plane image mod Z of stack image div Z (Y >= 2), stack r (one line, one plane),
// plane r of stack `image` (one line, several planes), or the ROI means of stack r (mean of
// ROIs).
struct ImageRowSource {
    std::int64_t stack = 0;
    std::int64_t plane = 0;
    std::int64_t line = 0;
    bool roiMeans = false;
};
ImageRowSource RowSourceOf(std::int64_t y, std::int64_t z, bool meanOfRois, std::int64_t image,
                           std::int64_t row);

// Reads row `row` of `width` samples of one channel of an image into `buffer` as `sampleType`
// samples. False when the container refuses the line.
bool ReadImageRow(std::uint8_t* buffer, std::int64_t channel, std::int64_t image, std::int64_t row,
                  std::int64_t width, std::int32_t sampleType, CImageContainer& container,
                  std::int32_t fileScanType);

// Reads `rowCount` rows of `width` samples of one channel of an image into `buffer` as
// `sampleType` samples. False when the container refuses a line.
bool ReadImageLines(std::uint8_t* buffer, std::int64_t channel, std::int64_t image,
                    std::int64_t rowCount, std::int64_t width, std::int32_t sampleType,
                    CImageContainer& container, std::int32_t fileScanType);

} // namespace ostra
