// The roughness and volume parameters of a height map (an 8-bit plane whose value v >= 1 is
// height level v, one level being the image's z voxel size, and 0 no surface), the developed
// area ratio of its surface, and the roughness parameters of a height profile. Lengths in
// metres, areas in m², volumes in m³.
//
// Rsk and Rku are taken from (mean - height), so Rsk has the sign opposite to the usual skewness
// of the heights; Rku is the plain (not excess) kurtosis.
//
// User-interface thread; each routine holds the image's lock while it reads.
#pragma once

#include <cstdint>
#include <span>

namespace ostra {

class CImageContainer;

struct TopographyRoughness {
    double Z = 0.0;  // cut level
    double Vu = 0.0; // material volume above Z
    double Vl = 0.0; // void volume below Z
    double Au = 0.0; // area above Z
    double tp = 0.0; // fraction of the surface above Z
    double zm = 0.0; // mean height
    double Rq = 0.0;
    double Rsk = 0.0;
    double Rku = 0.0;
    double Ra = 0.0;
    double Rt = 0.0;
    double Rmax = 0.0;
    double Rz = 0.0;
};

struct ProfileRoughness {
    double zm = 0.0;
    double Rq = 0.0;
    double Rsk = 0.0;
    double Rku = 0.0;
    double Ra = 0.0;
    double Rt = 0.0;
    double Rmax = 0.0;
    double Rz = 0.0;
};

// Voxel sizes of a height map in metres.
struct HeightVoxel {
    double dx = 0.0;
    double dy = 0.0;
    double dz = 0.0;
};
HeightVoxel HeightVoxelOf(const CImageContainer& image);

// The parameters of plane 0, time point 0 of the channel at cut level `level` (0 .. 255). False,
// nothing written, for a z voxel size below 1e-20 or not finite, a histogram that cannot be had
// or has at most one bin, or a map without surface points.
bool ComputeHeightRoughness(CImageContainer* image, std::int32_t channel, std::int32_t level,
                            TopographyRoughness& out);
// The same with the voxel sizes given (the image's are not read).
bool ComputeHeightRoughness(CImageContainer* image, std::int32_t channel, std::int32_t level,
                            const HeightVoxel& voxel, TopographyRoughness& out);

// The developed area ratio Rdr: the surface area over the cells whose four corners have
// heights, divided by their projected area, minus 1. False for a voxel size below 1e-10 or not
// finite, or an image that cannot be read; 0 for a map of one line or without such cells.
bool ComputeDevelopedAreaRatio(CImageContainer* image, std::int32_t channel, double& rdr);
bool ComputeDevelopedAreaRatio(CImageContainer* image, std::int32_t channel,
                               const HeightVoxel& voxel, double& rdr);

// Values of at most 0 are gaps. Everything 0 for an empty profile.
ProfileRoughness ComputeProfileRoughness(std::span<const double> values);

} // namespace ostra
