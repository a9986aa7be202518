// Counting what a finished scan holds.
#include <data-server/recording/scan_end_counts.h>

namespace ostra {

namespace {

// Bytes of one time point of one cycle: every channel's sample over the whole volume.
std::uint64_t VolumeBytes(const CScanJob::ByteCountShape& shape) {
    return shape.BytesPerSample() * shape.samples * shape.lines * shape.planes;
}

} // namespace

std::optional<std::uint64_t>
KeptTimePoints(std::uint64_t total, const CScanJob::ByteCountShape& shape, std::uint64_t cycles) {
    const std::uint64_t perTimePoint = VolumeBytes(shape) * cycles;
    const std::uint64_t acquisition = perTimePoint * shape.timePoints;
    if (perTimePoint == 0 || acquisition == 0 || total >= acquisition)
        return std::nullopt;
    return (total / perTimePoint) % shape.timePoints;
}

std::uint64_t CyclesDone(std::uint64_t total, const CScanJob::ByteCountShape& shape) {
    const std::uint64_t cycle = VolumeBytes(shape) * shape.timePoints;
    return cycle == 0 ? 0 : total / cycle;
}

} // namespace ostra
