// The numerical module's routines over byte buffers.
#include <pinhole/shared/numerical.h>

namespace pinhole {

void ByteMovingAverage(std::span<const std::uint8_t> in, std::span<std::uint8_t> out,
                       std::int32_t window) {
    const auto size = static_cast<std::int64_t>(std::min(in.size(), out.size()));
    if (window <= 0 || window > size)
        return;
    // The sum of the window moves along one byte at a time.
    std::int64_t sum = 0;
    for (std::int64_t k = 0; k < window; ++k)
        sum += in[static_cast<std::size_t>(k)];
    for (std::int64_t i = 0; i < size - window; ++i) {
        out[static_cast<std::size_t>(i + window / 2)] = static_cast<std::uint8_t>(sum / window);
        sum += in[static_cast<std::size_t>(i + window)] - in[static_cast<std::size_t>(i)];
    }
}

void ByteExtremes(std::span<const std::uint8_t> bytes, std::uint8_t& smallest,
                  std::uint8_t& largest) {
    smallest = 255;
    largest = 0;
    for (const std::uint8_t b : bytes) {
        smallest = std::min(smallest, b);
        largest = std::max(largest, b);
    }
}

} // namespace pinhole
