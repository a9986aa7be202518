// Recordings of one channel for the extraction tests, filled sample by sample.
#pragma once

#include <data-server/recording/image_container.h>
#include <data-server/recording/image_memory_pool.h>
#include <data-server/recording/plane_line_access.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace ostra::testing {

// A new nx x ny x nz recording of one stack (one reference: Release it), sample (x, y, z) =
// value(x, y, z) as its bytes or 16-bit words, written into the lines as they stand (a 16-bit
// channel takes any word), voxels of the given size.
template <class Value>
CImageContainer* MakeVolume(int nx, int ny, int nz, std::int32_t type, Value value, double vx = 1.0,
                            double vy = 1.0, double vz = 1.0) {
    auto* volume = new CImageContainer;
    const std::int32_t types[1] = {type};
    if (!volume->Allocate(1, 1, static_cast<std::uint32_t>(nz), static_cast<std::uint32_t>(ny),
                          static_cast<std::uint32_t>(nx), types, AllocationKind::kCommitted,
                          nullptr)) {
        volume->Release();
        return nullptr;
    }
    volume->SetVoxelSize(vx, vy, vz);
    const std::size_t bytesPerSample = static_cast<std::size_t>(SampleTypeToBytes(type));
    std::vector<std::uint16_t> words(static_cast<std::size_t>(nx));
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(nx) * bytesPerSample);
    CPlaneLineAccess access(volume);
    for (int z = 0; z < nz; ++z)
        for (int y = 0; y < ny; ++y) {
            for (int x = 0; x < nx; ++x) {
                const int v = value(x, y, z);
                words[static_cast<std::size_t>(x)] = static_cast<std::uint16_t>(v);
                if (bytesPerSample == 1)
                    bytes[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(v);
            }
            if (bytesPerSample == 2)
                std::memcpy(bytes.data(), words.data(), bytes.size());
            std::byte* line = access.GetLinePointer(0, 0, z, y, true);
            if (line != nullptr)
                std::memcpy(line, bytes.data(), bytes.size());
        }
    access.Release();
    return volume;
}

struct VolumeHolder {
    CImageContainer* volume;
    explicit VolumeHolder(CImageContainer* v) : volume(v) {}
    ~VolumeHolder() {
        if (volume != nullptr)
            volume->Release();
    }
    VolumeHolder(const VolumeHolder&) = delete;
    VolumeHolder& operator=(const VolumeHolder&) = delete;
    CImageContainer* operator->() const { return volume; }
};

} // namespace ostra::testing
