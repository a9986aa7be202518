/*
 * Derives two pictures from lines of heights in the x,y plane: a gradient image stored in another
 * container, and a byte image that marks the edges between height levels. Both public functions
 * check their arguments, lock the containers, and pass the tables to a body that walks the lines
 * in ascending order. Only a few lines are held at a time, three for the gradient and two for the
 * levels, so each body depends on that order. Failed line access and failed allocation both end in
 * the low-memory error.
 */
#include <data-server/display/analysis/topography.h>

#include <data-server/display/analysis/container_unlock.h>
#include <data-server/display/analysis/plane_rows.h>
#include <data-server/display/analysis/stored_line.h>
#include <data-server/display/display_format.h>
#include <data-server/display/render/render_errors.h>
#include <data-server/display/render/render_failure.h>
#include <data-server/display/render/render_parameters.h>
#include <data-server/display/render/view_geometry.h>
#include <data-server/display/row_buffer.h>
#include <data-server/recording/image_container.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace ostra {

namespace {

constexpr std::int32_t kXyPlane = 0;
constexpr std::uint16_t kTwelveBitMask = 0x0FFF;

// A negative index becomes a huge unsigned number, -1 for instance 4294967295, so one comparison
// covers both ends of the range.
bool IndexBelow(std::int32_t index, std::uint32_t count) {
    return static_cast<std::uint32_t>(index) < count;
}

// Any type other than k8Bit is handled as two-byte words in this code.
bool IsEightBit(std::int32_t sampleType) {
    return sampleType == SampleType::k8Bit;
}

// Heights of one line of the x,y plane at (channel, stack, plane), low 12 bits of 12-bit words.
bool ReadHeights(std::uint16_t* out, ImageTable table, std::int32_t channel, std::int32_t type,
                 std::int32_t stack, std::int32_t plane, std::uint32_t line, std::uint32_t width) {
    if (!ReadPlaneRow(out, table, channel, type, kXyPlane, line, width,
                      PlaneIndices{stack, plane, 0, 0}))
        return false;
    // Masking holds 12-bit heights to 0 to 4095, which also keeps them inside the 4096 entries of
    // the iso-line level table.
    if (!IsEightBit(type))
        for (std::uint32_t k = 0; k < width; ++k)
            out[k] &= kTwelveBitMask;
    return true;
}

// The stored value of gradient g for the pair of sample types.
std::uint16_t StoredGradient(std::int32_t g, bool eightBitSource, bool eightBitDestination) {
    // g is ten times a height difference. Results for a 12-bit destination are on a scale 16 times
    // that of an 8-bit one, whatever the source: a difference of 100 in an 8-bit source gives g =
    // 1000 and is stored as 100 or 1600, and a difference of 1600 in a 12-bit source gives g =
    // 16000 and the same two results. The limits cap them at 254 and 4064.
    if (eightBitSource) {
        if (g >= 2540)
            return eightBitDestination ? 254 : 4064;
        return static_cast<std::uint16_t>(eightBitDestination ? g / 10 : g * 16 / 10);
    }
    if (g >= 40640)
        return eightBitDestination ? 254 : 4064;
    return static_cast<std::uint16_t>(eightBitDestination ? g / 160 : g / 10);
}

// Gradient of the middle one of three height lines; the first and last sample stay 0.
void GradientLine(std::uint16_t* out, const std::uint16_t* north, const std::uint16_t* centre,
                  const std::uint16_t* south, std::uint32_t width, bool eightBitSource,
                  bool eightBitDestination) {
    // Clearing the whole line first covers the border samples and the skipped ones below. A line
    // of fewer than three samples stays all 0.
    std::fill_n(out, width, std::uint16_t{0});
    // Written as x + 1 < width because width - 1 would wrap for a width of 0.
    for (std::uint32_t x = 1; x + 1 < width; ++x) {
        // A height of 0 gets no gradient of its own, yet it still counts as a neighbour of the
        // samples around it.
        if (centre[x] == 0)
            continue;
        const auto diff = [](std::int32_t a, std::int32_t b) { return std::abs(a - b); };
        const std::int32_t straight =
            std::max(diff(centre[x + 1], centre[x - 1]), diff(north[x], south[x]));
        // The first diagonal term pairs north-east with west, as the display has always shown.
        const std::int32_t diagonal =
            std::max(diff(north[x + 1], centre[x - 1]), diff(north[x - 1], south[x + 1]));
        // Diagonal differences weigh 7 against 10, close to 1 / sqrt(2), as diagonal neighbours
        // are farther apart. A straight difference of 20 and a diagonal one of 30 give max(200,
        // 210) = 210, stored as 21 from 8 bits to 8 bits.
        out[x] = StoredGradient(std::max(10 * straight, 7 * diagonal), eightBitSource,
                                eightBitDestination);
    }
}

// Writes to channel 0, stack 0, plane 0 of the destination.
bool WriteGradientLine(ImageTable table, std::int32_t type, std::uint32_t line,
                       const std::uint16_t* values, std::uint32_t width) {
    const bool eightBit = IsEightBit(type);
    const StoredLine target(table, 0, 0, 0, line, 0, std::uint64_t{width} * (eightBit ? 1 : 2),
                            true);
    std::byte* bytes = target.WritableData();
    if (bytes == nullptr)
        return false;
    // Narrowing to a byte loses nothing, since StoredGradient returns at most 254 for an 8-bit
    // destination.
    if (eightBit)
        for (std::uint32_t k = 0; k < width; ++k)
            bytes[k] = static_cast<std::byte>(values[k]);
    else
        std::memcpy(bytes, values, std::size_t{width} * 2);
    return true;
}

// Keeps three source lines in a ring and writes zeros to the first and last destination line,
// which lack a neighbour on one side.
bool GradientBody(ImageTable destination, std::int32_t destinationType, ImageTable source,
                  std::int32_t sourceType, std::uint32_t width, std::uint32_t height) {
    const std::vector<std::uint16_t> zeros(width, 0);
    std::array<std::vector<std::uint16_t>, 3> rows;
    for (auto& row : rows)
        row.resize(width);
    std::vector<std::uint16_t> out(width);
    const bool eightBitSource = IsEightBit(sourceType);
    const bool eightBitDestination = IsEightBit(destinationType);
    // Source line y + 1 is read before destination line y is written, so every source line is
    // read before the same line of the destination changes: the images may be one.
    if (height > 2 && (!ReadHeights(rows[0].data(), source, 0, sourceType, 0, 0, 0, width) ||
                       !ReadHeights(rows[1].data(), source, 0, sourceType, 0, 0, 1, width)))
        return false;
    if (!WriteGradientLine(destination, destinationType, 0, zeros.data(), width))
        return false;
    for (std::uint32_t y = 1; y + 1 < height; ++y) {
        std::vector<std::uint16_t>& north = rows[(y - 1) % 3];
        std::vector<std::uint16_t>& centre = rows[y % 3];
        std::vector<std::uint16_t>& south = rows[(y + 1) % 3];
        if (!ReadHeights(south.data(), source, 0, sourceType, 0, 0, y + 1, width))
            return false;
        GradientLine(out.data(), north.data(), centre.data(), south.data(), width, eightBitSource,
                     eightBitDestination);
        if (!WriteGradientLine(destination, destinationType, y, out.data(), width))
            return false;
    }
    return height < 2 ||
           WriteGradientLine(destination, destinationType, height - 1, zeros.data(), width);
}

// Level numbers of every raw value for levels s apart from base b (-s < b <= 0).
std::vector<std::uint16_t> LevelTable(std::size_t entries, double s, double b) {
    std::vector<std::uint16_t> levels(entries);
    for (std::size_t v = 0; v < entries; ++v) {
        // As b is never positive, v - b is never negative and trunc rounds down. With s = 10 and b
        // = -3, value 6 gives level 0, 7 gives level 1 and 17 gives level 2.
        const double level = std::trunc((static_cast<double>(v) - b) / s);
        // The cap comes before the cast because converting a double beyond the range of the target
        // type is undefined. With very small spacing, many values share level 65535 and show no
        // lines between them.
        levels[v] = level >= 65535.0 ? std::uint16_t{65535} : static_cast<std::uint16_t>(level);
    }
    return levels;
}

// Each pixel ends as 0 minus the number of its four neighbours on a lower level (modulo 256).
bool IsoLineBody(CRowBuffer& out, ImageTable table, std::int32_t channel, std::int32_t type,
                 std::int32_t stack, std::int32_t plane,
                 const std::vector<std::uint16_t>& levelOf) {
    const auto width = static_cast<std::uint32_t>(out.m_width);
    std::vector<std::uint16_t> raw(width);
    std::vector<std::uint16_t> above(width);
    std::vector<std::uint16_t> current(width);
    for (std::uint32_t y = 0; y < static_cast<std::uint32_t>(out.m_height); ++y) {
        std::uint8_t* row = out.m_rows[y];
        // Cleared before any comparison, since the steps below only count down. The row is changed
        // once more while the next line is handled, so it is final only after that.
        std::memset(row, 0, width);
        if (!ReadHeights(raw.data(), table, channel, type, stack, plane, y, width))
            return false;
        for (std::uint32_t x = 0; x < width; ++x)
            current[x] = levelOf[raw[x]];
        // Each horizontal pair is compared once and the higher pixel is decremented. Levels 1, 2,
        // 2 leave 0, 255, 0, and a pixel above all four neighbours ends at 252.
        for (std::uint32_t x = 1; x < width; ++x) {
            if (current[x - 1] > current[x])
                --row[x - 1];
            else if (current[x] > current[x - 1])
                --row[x];
        }
        if (y > 0) {
            std::uint8_t* upper = out.m_rows[y - 1];
            for (std::uint32_t x = 0; x < width; ++x) {
                if (above[x] < current[x])
                    --row[x];
                else if (current[x] < above[x])
                    --upper[x];
            }
        }
        // The current levels become the line above; the old buffer is refilled in the next round.
        std::swap(above, current);
    }
    return true;
}

} // namespace

// Uses channel 0, stack 0, plane 0 on both sides, and the two containers may be the same one. Each
// lock gets its own unlock object directly after it succeeds, so an early return releases just the
// locks taken so far.
bool ComputeGradientImage(CImageContainer* destination, CImageContainer* source,
                          const CDisplayFormat* format, bool quiet) {
    if (destination == nullptr || source == nullptr || format == nullptr)
        return ReportRenderFailure(quiet, RenderError::kInvalidPaintParameter);
    ImageDimensions dd;
    const ImageTable destinationTable = destination->LockData(&dd);
    if (destinationTable == nullptr)
        return ReportRenderFailure(quiet, RenderError::kInvalidPaintParameter);
    const ContainerUnlock destinationUnlock{*destination};
    ImageDimensions sd;
    const ImageTable sourceTable = source->LockData(&sd);
    if (sourceTable == nullptr)
        return ReportRenderFailure(quiet, RenderError::kInvalidPaintParameter);
    const ContainerUnlock sourceUnlock{*source};
    if (!IsValidImageDimensions(&dd, false) || !IsValidImageDimensions(&sd, false))
        return ReportRenderFailure(quiet, RenderError::kInvalidPaintParameter);
    // A wrong plane mode or differing line sizes give the same error as a failed line access, so
    // callers cannot tell these apart by the code. Sample types may differ, as StoredGradient
    // converts between them.
    if (format->GetPlaneMode() != kXyPlane || dd.samples != sd.samples || dd.lines != sd.lines)
        return ReportRenderFailure(quiet, RenderError::kLowMemory);
    try {
        if (!GradientBody(destinationTable, dd.GetSampleType(0), sourceTable, sd.GetSampleType(0),
                          sd.samples, sd.lines))
            return ReportRenderFailure(quiet, RenderError::kLowMemory);
    } catch (const std::bad_alloc&) {
        return ReportRenderFailure(quiet, RenderError::kLowMemory);
    }
    return true;
}

bool ComputeIsoLineImage(CRowBuffer* isoLines, const CDisplayFormat* format, CImageContainer* image,
                         std::int32_t channel, std::int32_t stack, std::int32_t plane,
                         double spacing, double offset, bool quiet) {
    if (isoLines == nullptr || format == nullptr || image == nullptr)
        return ReportRenderFailure(quiet, RenderError::kInvalidPaintParameter);
    ImageDimensions d;
    const ImageTable table = image->LockData(&d);
    if (table == nullptr)
        return ReportRenderFailure(quiet, RenderError::kInvalidPaintParameter);
    const ContainerUnlock unlock{*image};
    const double vz = image->GetVoxelSizeZ();
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Levels in z-voxel units; spacing is held to finite values so that every level is a number.
    const bool hasDepth = vz >= 1e-50;
    // Zero or negative spacing is raised to 1e-10. A NaN passes through clamp unchanged and is
    // caught by the isnan test below. Without usable depth the placeholders avoid dividing by vz,
    // and hasDepth then refuses the call.
    const double s = hasDepth ? std::clamp(spacing / vz, 1e-10, 1e300) : 1.0;
    const double o = hasDepth ? offset / vz : 0.0;
    if (!IsValidImageDimensions(&d, false) || !hasDepth || std::isnan(s) || !std::isfinite(o) ||
        !IndexBelow(channel, d.channels) || !IndexBelow(stack, d.stacks) ||
        !IndexBelow(plane, d.planes) || !GetViewExtents(d, format->GetPlaneMode(), width, height))
        return ReportRenderFailure(quiet, RenderError::kInvalidPaintParameter);
    // The resize runs before the mode test, so a mode other than x,y can be refused after isoLines
    // has already taken the size of that view.
    if (!isoLines->Resize(width, height, 1, true) || format->GetPlaneMode() != kXyPlane)
        return ReportRenderFailure(quiet, RenderError::kLowMemory);

    // fmod is o - s * trunc(o / s) without the rounding of a huge quotient.
    double base = std::fmod(o, s);
    // Shifts the base into the range above -s up to 0 that LevelTable needs for nonnegative
    // levels. With s = 5, an offset of 12 leaves 2 and becomes -3, while -12 leaves -2 and stays.
    // Levels then change at 2, 7, 12 and so on for the first, and at 3, 8 and 13 for the second.
    if (base > 0)
        base -= s;
    const std::int32_t type = d.GetSampleType(channel);
    try {
        // One entry for each height that ReadHeights can deliver: 256 for bytes, 4096 after the
        // 12-bit mask.
        const std::vector<std::uint16_t> levels =
            LevelTable(IsEightBit(type) ? 256 : 4096, s, base);
        if (!IsoLineBody(*isoLines, table, channel, type, stack, plane, levels))
            return ReportRenderFailure(quiet, RenderError::kLowMemory);
    } catch (const std::bad_alloc&) {
        return ReportRenderFailure(quiet, RenderError::kLowMemory);
    }
    return true;
}

} // namespace ostra
