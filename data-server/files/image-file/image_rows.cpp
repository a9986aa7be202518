// Differencing, resampling and the row walk of stored images.
#include <data-server/files/image-file/image_rows.h>

#include <data-server/files/image-file/kyr_image_format.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/image_dimensions.h>

#include <algorithm>
#include <cstring>

namespace ostra {
namespace {

// One pass over each row: differencing keeps the unchanged previous sample, accumulating the
// restored one.
template <class Sample, bool kAccumulate>
void Horizontal(std::uint8_t* rows, std::int64_t width, std::int64_t rowCount) {
    constexpr auto size = static_cast<std::int64_t>(sizeof(Sample));
    for (std::int64_t r = 0; r < rowCount; ++r) {
        std::uint8_t* row = rows + r * width * size;
        Sample previous;
        // Samples are copied with memcpy because the byte buffer need not be aligned for a 16-bit
        // Sample.
        std::memcpy(&previous, row, sizeof(Sample));
        for (std::int64_t i = 1; i < width; ++i) {
            Sample value;
            std::memcpy(&value, row + i * size, sizeof(Sample));
            // The arithmetic is done in int and the cast wraps it. With 8-bit samples 250, 4 the
            // difference -246 is stored as 10, and undoing gives 250 + 10 = 260, which wraps back
            // to 4.
            const auto out = static_cast<Sample>(kAccumulate ? previous + value : value - previous);
            std::memcpy(row + i * size, &out, sizeof(Sample));
            // The row is overwritten in place, so the next step needs this copy: when
            // differencing, the original sample is no longer in the buffer.
            previous = kAccumulate ? out : value;
        }
    }
}

} // namespace

// Samples are little-endian in the file and in memory alike (the data server runs on
// little-endian machines only).
void ApplyPredictor(std::uint8_t* rows, std::int64_t width, std::int64_t rowCount,
                    std::int32_t bytesPerSample) {
    if (bytesPerSample == 1)
        Horizontal<std::uint8_t, false>(rows, width, rowCount);
    else if (bytesPerSample == 2)
        Horizontal<std::uint16_t, false>(rows, width, rowCount);
}

void UndoPredictor(std::uint8_t* rows, std::int64_t width, std::int64_t rowCount,
                   std::int32_t bytesPerSample) {
    if (bytesPerSample == 1)
        Horizontal<std::uint8_t, true>(rows, width, rowCount);
    else if (bytesPerSample == 2)
        Horizontal<std::uint16_t, true>(rows, width, rowCount);
}

void ResamplePlane(const std::uint8_t* source, std::int64_t sourceWidth, std::int64_t sourceHeight,
                   std::uint8_t* destination, std::int64_t width, std::int64_t height) {
    for (std::int64_t i = 0; i < height; ++i) {
        // The division rounds down: 5 source rows drawn into 3 give rows 0, 1 and 3, and 2 rows
        // drawn into 4 give 0, 0, 1, 1. Nothing is averaged. Columns work the same way.
        const std::int64_t row = std::min(sourceHeight * i / height, sourceHeight - 1);
        for (std::int64_t j = 0; j < width; ++j) {
            const std::int64_t column = std::min(sourceWidth * j / width, sourceWidth - 1);
            destination[i * width + j] = source[row * sourceWidth + column];
        }
    }
}

ImageRowSource RowSourceOf(std::int64_t y, std::int64_t z, bool meanOfRois, std::int64_t image,
                           std::int64_t row) {
    // Tested first, because a mean-of-ROIs recording takes one stack per row whatever its line and
    // plane counts are.
    if (meanOfRois)
        return {row, 0, 0, true};
    // Images run through the planes of one stack before the next stack: with z = 3, image 7 is
    // plane 1 of stack 2. Here z must be at least 1.
    if (y >= 2)
        return {image / z, image % z, row, false};
    // The image number is not used here: the rows of the one image are successive stacks.
    if (z < 2)
        return {row, 0, 0, false};
    return {image, row, 0, false};
}

namespace {

bool ReadRow(std::uint8_t* buffer, std::int64_t channel, const ImageRowSource& s,
             std::int64_t width, std::int32_t sampleType, CImageContainer& container) {
    // ROI means are addressed by channel and stack alone, so the plane and line of the source play
    // no part.
    return s.roiMeans
               ? container.ReadPlaneVector(channel, s.stack, width, sampleType, buffer)
               : container.ReadLine(channel, s.stack, s.plane, s.line, width, sampleType, buffer);
}

} // namespace

bool ReadImageRow(std::uint8_t* buffer, std::int64_t channel, std::int64_t image, std::int64_t row,
                  std::int64_t width, std::int32_t sampleType, CImageContainer& container,
                  std::int32_t fileScanType) {
    const ImageDimensions d = container.GetDimensions();
    // The file's scan type decides this, while the line and plane counts come from the container,
    // so both must describe the same recording.
    const bool meanOfRois = fileScanType == KyrFile::kFileScanMeanOfRois;
    return ReadRow(buffer, channel, RowSourceOf(d.lines, d.planes, meanOfRois, image, row), width,
                   sampleType, container);
}

bool ReadImageLines(std::uint8_t* buffer, std::int64_t channel, std::int64_t image,
                    std::int64_t rowCount, std::int64_t width, std::int32_t sampleType,
                    CImageContainer& container, std::int32_t fileScanType) {
    // The dimensions are taken once for the whole image, not again for every row.
    const ImageDimensions d = container.GetDimensions();
    const bool meanOfRois = fileScanType == KyrFile::kFileScanMeanOfRois;
    // Rows lie in the buffer without padding, so it must hold rowCount * rowBytes bytes. With
    // two-byte samples and a width of 512, row 3 starts at byte 3072.
    const std::int64_t rowBytes = width * SampleTypeToBytes(sampleType);
    for (std::int64_t r = 0; r < rowCount; ++r)
        if (!ReadRow(buffer + r * rowBytes, channel,
                     RowSourceOf(d.lines, d.planes, meanOfRois, image, r), width, sampleType,
                     container))
            return false;
    // Also reached when rowCount is 0. After a refused row the rows before it stay in the buffer.
    return true;
}

} // namespace ostra
