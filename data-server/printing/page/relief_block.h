// ReliefBlock: the 2.5-D relief of a print page item as the binary property archive that travels
// in the image clipboard block, checked record by record before anything is allocated from it.
//
// Layout: binary CPropertyArchive records (see data-server/core/property_archive.h), in order:
//   records...      the renderer's settings, then the render properties (kept as written)
//   long x 4        region: left, top, right, bottom
//   long            width
//   long            height
//   blob            heights: width x height bytes, one per pixel, rows top to bottom
// The block may come from any program: every record must lie inside it, every block header must
// close inside the settings, width and height must be 1 ... 8192 and the blob exactly
// width x height bytes long. Nothing follows the blob.
#pragma once

#include <platform/base/result.h>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace ostra {

class CPropertyArchive;

struct ReliefBlock {
    static constexpr std::int32_t kMaxSide = 8192;

    // The settings' records as written (renderer, then render properties).
    std::vector<std::uint8_t> settings;
    std::array<std::int32_t, 4> region{}; // left, top, right, bottom
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> heights; // width x height

    bool operator==(const ReliefBlock&) const = default;
};

// The checked block; a failure names the offset and what was wrong there.
platform::Expected<ReliefBlock> ReadReliefBlock(std::span<const std::uint8_t> bytes);

// Writes the block into the archive, which is switched to storing (the settings record by
// record, so that what it holds is the archive's own writing); a failure when the relief breaks
// the rules ReadReliefBlock checks.
platform::Status WriteReliefBlock(const ReliefBlock& relief, CPropertyArchive& archive);

} // namespace ostra
