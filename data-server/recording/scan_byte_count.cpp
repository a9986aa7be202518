// A scan's position from the number of bytes the hardware grabbed: whole acquisitions, time
// point, plane, line and cycle, in 64-bit arithmetic.
#include <data-server/recording/scan_job.h>

#include <algorithm>
#include <vector>

namespace ostra {

namespace {

// a x b, false when the product leaves 64 bits.
bool Times(std::uint64_t a, std::uint64_t b, std::uint64_t& out) {
    return !__builtin_mul_overflow(a, b, &out);
}

} // namespace

std::uint64_t CScanJob::ByteCountShape::BytesPerSample() const {
    std::uint64_t bytes = 0;
    for (const std::int32_t b : channelBytes)
        bytes += static_cast<std::uint64_t>(b > 0 ? b : 0);
    return bytes;
}

CScanJob::ByteCountPosition CScanJob::DecomposeByteCount(std::uint64_t count,
                                                         const ByteCountShape& shape) {
    ByteCountPosition at;
    const std::uint64_t bytes = shape.BytesPerSample();
    const std::uint64_t x = shape.samples;
    const std::uint64_t y = shape.lines;
    const std::uint64_t z = shape.planes;
    const std::uint64_t t = shape.timePoints;
    const std::uint64_t l = shape.cyclePerVolume ? shape.cycles : 1; // cycles of volumes
    const std::uint64_t h = shape.cyclePerVolume ? 1 : shape.cycles; // cycles of planes
    std::uint64_t plane = 0;                                         // X x Y
    std::uint64_t volume = 0;                                        // X x Y x Z
    std::uint64_t perCycle = 0;                                      // X x Y x Z x H x B
    std::uint64_t perTime = 0;                                       // ... x L
    std::uint64_t whole = 0;                                         // ... x T
    if (bytes == 0 || x == 0 || y == 0 || z == 0 || t == 0 || l == 0 || h == 0 ||
        !Times(x, y, plane) || !Times(plane, z, volume) || !Times(volume, h, perCycle) ||
        !Times(perCycle, bytes, perCycle) || !Times(perCycle, l, perTime) ||
        !Times(perTime, t, whole))
        return at;

    // The bytes of each track group (groups take consecutive channels).
    std::vector<std::uint64_t> groups;
    std::size_t channel = 0;
    for (const std::int32_t n : shape.groupChannels) {
        std::uint64_t size = 0;
        for (std::int32_t k = 0; k < n && channel < shape.channelBytes.size(); ++k, ++channel)
            size += static_cast<std::uint64_t>(std::max(shape.channelBytes[channel], 0));
        groups.push_back(size);
    }
    const bool grouped = groups.size() > 1;
    // The group the rest falls into, walking at most to the last one; its index in `index`.
    const auto walk = [&groups](std::uint64_t& rest, std::uint64_t unit, std::uint64_t& index) {
        std::size_t g = 0;
        while (g + 1 < groups.size() && rest >= groups[g] * unit) {
            rest -= groups[g] * unit;
            ++g;
        }
        index = g;
        return groups[g];
    };

    at.completed = count / whole;
    std::uint64_t rest = count - at.completed * whole;
    at.timePoint = (rest / perTime) % t;
    rest -= at.timePoint * perTime;
    const std::uint64_t volumeCycle = (rest / perCycle) % l;
    rest -= volumeCycle * perCycle;

    std::uint64_t planeSize = plane * h * bytes;
    if (grouped && shape.interleaveMode == 3)
        planeSize = walk(rest, volume, at.track) * plane * h;
    if (planeSize == 0)
        return at;
    at.plane = (rest / planeSize) % z;
    rest -= at.plane * planeSize;
    const std::uint64_t planeCycle = (rest / (plane * bytes)) % h;
    rest -= planeCycle * plane * bytes;

    std::uint64_t lineSize = x * bytes;
    std::uint64_t lineGroup = 0;
    if (grouped && shape.interleaveMode == 2)
        lineSize = walk(rest, plane, lineGroup) * x;
    if (lineSize != 0)
        at.line = (rest / lineSize) % y;
    at.cycle = shape.cyclePerVolume ? volumeCycle : planeCycle;
    return at;
}

} // namespace ostra
