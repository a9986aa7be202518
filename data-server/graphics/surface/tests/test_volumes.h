// Recordings of one channel for the extraction tests, filled sample by sample.
#pragma once

#include <data-server/recording/image_container.h>
#include <data-server/recording/image_memory_pool.h>
#include <data-server/recording/plane_line_access.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace ostra::testing {

// A new nx x ny x nz recording of one stack and a channel of each type (one reference: Release
// it), sample (x, y, z) of channel c = value(c, x, y, z) as its bytes or 16-bit words, written
// into the lines as they stand (a 16-bit channel takes any word; a channel of other types keeps
// its zeros), voxels of the given size.
template <class Value>
CImageContainer* MakeChannels(int nx, int ny, int nz, const std::vector<std::int32_t>& types,
                              Value value, double vx = 1.0, double vy = 1.0, double vz = 1.0) {
    auto* volume = new CImageContainer;
    if (!volume->Allocate(static_cast<std::uint32_t>(types.size()), 1,
                          static_cast<std::uint32_t>(nz), static_cast<std::uint32_t>(ny),
                          static_cast<std::uint32_t>(nx), types, AllocationKind::kCommitted,
                          nullptr)) {
        volume->Release();
        return nullptr;
    }
    volume->SetVoxelSize(vx, vy, vz);
    CPlaneLineAccess access(volume);
    for (std::size_t c = 0; c < types.size(); ++c) {
        const std::size_t bytesPerSample = static_cast<std::size_t>(SampleTypeToBytes(types[c]));
        if (bytesPerSample != 1 && bytesPerSample != 2)
            continue;
        std::vector<std::uint16_t> words(static_cast<std::size_t>(nx));
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(nx) * bytesPerSample);
        for (int z = 0; z < nz; ++z)
            for (int y = 0; y < ny; ++y) {
                for (int x = 0; x < nx; ++x) {
                    const int v = value(static_cast<int>(c), x, y, z);
                    words[static_cast<std::size_t>(x)] = static_cast<std::uint16_t>(v);
                    if (bytesPerSample == 1)
                        bytes[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(v);
                }
                if (bytesPerSample == 2)
                    std::memcpy(bytes.data(), words.data(), bytes.size());
                std::byte* line =
                    access.GetLinePointer(static_cast<std::int64_t>(c), 0, z, y, true);
                if (line != nullptr)
                    std::memcpy(line, bytes.data(), bytes.size());
            }
    }
    access.Release();
    return volume;
}

// The same with one channel: sample (x, y, z) = value(x, y, z).
template <class Value>
CImageContainer* MakeVolume(int nx, int ny, int nz, std::int32_t type, Value value, double vx = 1.0,
                            double vy = 1.0, double vz = 1.0) {
    return MakeChannels(
        nx, ny, nz, {type}, [&](int, int x, int y, int z) { return value(x, y, z); }, vx, vy, vz);
}

// An n^3 volume of 8 bits whose intensity falls off linearly across a surface, 128 + 50 d for d
// the signed distance to it (positive inside): the surface at a threshold of a half lies where d
// is 0 within a hundredth of a voxel.
template <class Distance>
CImageContainer* DistanceVolume(int n, Distance distance, double vx = 1.0, double vy = 1.0,
                                double vz = 1.0) {
    return MakeVolume(
        n, n, n, SampleType::k8Bit,
        [&](int x, int y, int z) {
            const double v = 128.0 + 50.0 * distance(x, y, z);
            return static_cast<int>(std::clamp(std::floor(v), 0.0, 255.0));
        },
        vx, vy, vz);
}

// A sphere of radius r about the centre of an n^3 volume.
inline CImageContainer* SphereVolume(int n, double r, double vx = 1.0, double vy = 1.0,
                                     double vz = 1.0) {
    const double c = (n - 1) / 2.0;
    return DistanceVolume(
        n,
        [&](int x, int y, int z) {
            return r - std::sqrt((x - c) * (x - c) + (y - c) * (y - c) + (z - c) * (z - c));
        },
        vx, vy, vz);
}

// A torus about the centre of an n^3 volume: its ring of radius `ring` in a plane z = const, its
// tube of radius `tube`.
inline CImageContainer* TorusVolume(int n, double ring, double tube) {
    const double c = (n - 1) / 2.0;
    return DistanceVolume(n, [&](int x, int y, int z) {
        const double d = std::sqrt((x - c) * (x - c) + (y - c) * (y - c)) - ring;
        return tube - std::sqrt(d * d + (z - c) * (z - c));
    });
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
