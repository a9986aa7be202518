/*
 * Fetches a row of a displayed plane as 16-bit values. In modes 0 to 2 a row is one stored line
 * and is copied through a StoredLine; in modes 3 to 11 its samples lie on different lines, so
 * ReadPlaneRow walks down the nested image tables and has them gathered. PlaneIndicesOf supplies
 * the indices for the axes that the plane does not span, while `row` stands in for the index of
 * the vertical axis.
 */
#include <data-server/display/analysis/plane_rows.h>

#include <data-server/display/analysis/stored_line.h>
#include <data-server/display/display_format.h>
#include <data-server/display/render/sample_line_access.h>
#include <data-server/recording/image_dimensions.h>

#include <cstring>
#include <vector>

namespace ostra {

namespace {

void Widen(std::uint16_t* out, const std::uint8_t* bytes, std::uint32_t width) {
    for (std::uint32_t k = 0; k < width; ++k)
        out[k] = bytes[k];
}

} // namespace

PlaneIndices PlaneIndicesOf(const CDisplayFormat& format) {
    return {format.GetTimeIndex(), format.GetPlaneIndex(), format.GetLineIndex(),
            format.GetColumnIndex()};
}

bool ReadPlaneRow(std::uint16_t* out, ImageTable channelTable, std::int32_t channel,
                  std::int32_t sampleType, std::int32_t planeMode, std::uint32_t row,
                  std::uint32_t width, const PlaneIndices& fixed) {
    const bool eightBit = sampleType == SampleType::k8Bit;
    const std::int64_t t = fixed.t;
    const std::int64_t z = fixed.z;
    const std::int64_t y = fixed.y;
    const std::int64_t x = fixed.x;
    if (planeMode <= 2) {
        // The row is a stored line: mode 0 line `row`, mode 1 plane `row`, mode 2 stack `row`.
        const std::int64_t rt = planeMode == 2 ? row : t;
        const std::int64_t rz = planeMode == 1 ? row : z;
        const std::int64_t ry = planeMode == 0 ? row : y;
        // Widened to 64 bits before the multiplication. Types other than 8-bit count as two bytes
        // per sample.
        const std::uint64_t bytes = std::uint64_t{width} * (eightBit ? 1 : 2);
        const StoredLine line(channelTable, channel, rt, rz, ry, 0, bytes);
        if (line.Data() == nullptr)
            return false;
        if (eightBit)
            Widen(out, reinterpret_cast<const std::uint8_t*>(line.Data()), width);
        else
            std::memcpy(out, line.Data(), bytes);
        return true;
    }
    // Gathered 8-bit samples need a byte buffer before widening; for two-byte samples it stays
    // empty and the gathering writes straight into `out`.
    std::vector<std::uint8_t> bytes(eightBit ? width : 0);
    void* destination = eightBit ? static_cast<void*>(bytes.data()) : out;
    const ImageTable stacks = ImageTables::Child(channelTable, static_cast<std::size_t>(channel));
    // The tables nest as channel, stack, plane, line. These helpers take the index as an argument
    // because in some modes `row` picks the stack or the plane instead of the fixed index.
    const auto planesOf = [&](std::int64_t stack) {
        return ImageTables::Child(stacks, static_cast<std::size_t>(stack));
    };
    const auto linesOf = [&](std::int64_t stack, std::int64_t plane) {
        return ImageTables::Child(planesOf(stack), static_cast<std::size_t>(plane));
    };
    switch (planeMode) {
    case 3: // y,x: row = sample
        ReadSamplesAlongY(destination, linesOf(t, z), sampleType, row, 0, width);
        break;
    case 4: // y,z: row = plane
        ReadSamplesAlongY(destination, linesOf(t, row), sampleType, x, 0, width);
        break;
    case 5: // y,t: row = stack
        ReadSamplesAlongY(destination, linesOf(row, z), sampleType, x, 0, width);
        break;
    case 6: // z,x: row = sample
        ReadSamplesAlongZ(destination, planesOf(t), sampleType, row, y, 0, width);
        break;
    case 7: // z,y: row = line
        ReadSamplesAlongZ(destination, planesOf(t), sampleType, x, row, 0, width);
        break;
    case 8: // z,t: row = stack
        ReadSamplesAlongZ(destination, planesOf(row), sampleType, x, y, 0, width);
        break;
    case 9: // t,x: row = sample
        ReadSamplesAlongT(destination, stacks, sampleType, row, y, z, 0, width);
        break;
    case 10: // t,y: row = line
        ReadSamplesAlongT(destination, stacks, sampleType, x, row, z, 0, width);
        break;
    case 11: // t,z: row = plane
        ReadSamplesAlongT(destination, stacks, sampleType, x, y, row, 0, width);
        break;
    // Reached by modes above 11, with `out` left untouched.
    default:
        return false;
    }
    if (eightBit)
        Widen(out, bytes.data(), width);
    return true;
}

} // namespace ostra
