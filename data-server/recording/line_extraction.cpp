#include <data-server/recording/line_extraction.h>

#include <atomic>

namespace ostra {

namespace {

// Set once at start-up on the main thread; atomic so that a late installation is still seen
// whole by any thread.
constinit std::atomic<LineProfileFunction> g_lineProfile{nullptr};

std::array<double, 4> VoxelCentre(const std::array<std::int32_t, 4>& voxel) {
    return {voxel[0] + 0.5, voxel[1] + 0.5, voxel[2] + 0.5, voxel[3] + 0.5};
}

} // namespace

void SetLineProfileFunction(LineProfileFunction function) {
    g_lineProfile.store(function);
}

bool ExtractLine(std::vector<std::int32_t>& values, CImageContainer* image, std::int32_t channel,
                 const std::array<std::int32_t, 4>& start, const std::array<std::int32_t, 4>& end) {
    values.clear();
    const LineProfileFunction profile = g_lineProfile.load();
    if (image == nullptr || profile == nullptr)
        return false;
    if (profile(values, *image, channel, VoxelCentre(start), VoxelCentre(end)))
        return true;
    values.clear();
    return false;
}

} // namespace ostra
