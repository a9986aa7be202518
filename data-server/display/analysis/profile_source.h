// One channel of a locked image as the profile kernels read it: single samples at integer
// positions, one window of paged memory at a time (the line of the last sample read), and the
// channel's display mapping.
#pragma once

#include <data-server/display/analysis/stored_line.h>
#include <data-server/recording/image_dimensions.h>
#include <data-server/recording/image_memory_pool.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace ostra {

class CImageContainer;

class ProfileSource {
public:
    // Locks the container (released by the destructor). Open() tells whether the image, its
    // dimensions (float allowed) and the channel are usable and the channel's sample type is
    // one of the two given.
    ProfileSource(CImageContainer* container, std::int32_t channel);
    ~ProfileSource();
    ProfileSource(const ProfileSource&) = delete;
    ProfileSource& operator=(const ProfileSource&) = delete;

    bool Open(std::int32_t typeA, std::int32_t typeB) const;
    const ImageDimensions& Dimensions() const { return m_dimensions; }
    std::int32_t SampleType() const { return m_type; }
    double VoxelX() const { return m_voxel[0]; }
    double VoxelY() const { return m_voxel[1]; }
    double VoxelZ() const { return m_voxel[2]; }

    // Index inside its dimension.
    bool Inside(std::int64_t x, std::int64_t y, std::int64_t z, std::int64_t t) const;
    // The 8-bit sample or the low 12 bits of a 16-bit one at an inside position; false when a
    // paged window cannot be locked.
    bool ReadInteger(std::int64_t x, std::int64_t y, std::int64_t z, std::int64_t t,
                     std::int32_t& value) const;
    // The float sample widened to double.
    bool ReadReal(std::int64_t x, std::int64_t y, std::int64_t z, std::int64_t t,
                  double& value) const;
    // Replaces integer samples by their display values unless every channel shows values
    // unchanged; false when the display table fails (it reports that itself).
    bool MapToDisplay(std::vector<std::int32_t>& values) const;

private:
    bool readBytes(std::int64_t x, std::int64_t y, std::int64_t z, std::int64_t t, void* out,
                   std::size_t bytes) const;

    // The line last read, held whole (a paged line through one window, released before the
    // next one is locked): the samples after it along the same line are read from it without
    // walking the image's tables again.
    struct HeldLine {
        std::int64_t t = -1, z = -1, y = -1;
    };
    mutable HeldLine m_held;
    mutable std::optional<StoredLine> m_line;

    CImageContainer* m_container = nullptr;
    ImageTable m_table = nullptr;
    ImageDimensions m_dimensions;
    std::int32_t m_channel = 0;
    std::int32_t m_type = 0;
    std::array<double, 3> m_voxel{};
};

} // namespace ostra
