// One result buffer shared with the data server: x values, y values and usage counts of every
// (channel, position, repeat) slot, in three named mappings that the data server created.
//
// Layout (all little-endian): x and y mappings hold channels x positions x repeats x size
// doubles each, the usage mapping channels x positions x repeats 32-bit integers. The slot of
// (c, p, r) starts at double index ((p x repeats + r) x channels + c) x size in x and y, and
// at integer index (p x repeats + r) x channels + c in the usage array; the usage integer is
// the number of valid points in the slot.
#pragma once

#include <platform/mapping/mapped_view.h>
#include <platform/mapping/named_mapping.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace mavik {

// Invariants:
//   1. Open (isOpen()) means all three views are mapped and each holds at least the bytes the
//      four dimensions need; the product of the dimensions and 8 was checked for overflow.
//   2. Closed means no view, and all four dimensions are 0.
// Guarded by the correlation controller's lock.
class FcsSharedBuffer {
public:
    struct Slot {
        std::span<double> x;
        std::span<double> y;
        std::int32_t* usage = nullptr;
    };

    FcsSharedBuffer() = default;
    FcsSharedBuffer(const FcsSharedBuffer&) = delete;
    FcsSharedBuffer& operator=(const FcsSharedBuffer&) = delete;

    // Opens the three mappings by name for writing and zeroes the usage array. Any failure
    // (a dimension below 1, a size that overflows, a mapping missing or smaller than needed)
    // leaves the buffer closed. The message says what failed.
    bool Open(std::int32_t channels, std::int32_t positions, std::int32_t repeats,
              std::int32_t size, const std::string& nameX, const std::string& nameY,
              const std::string& nameUsage, std::string* message = nullptr);
    void Close();
    bool isOpen() const { return m_x.isMapped(); }

    // The slot, or nothing when the buffer is closed or an index lies outside its dimensions.
    std::optional<Slot> slot(std::int32_t channel, std::int32_t position, std::int32_t repeat);

    bool locked = false;

    std::int32_t channels() const { return m_channels; }
    std::int32_t positions() const { return m_positions; }
    std::int32_t repeats() const { return m_repeats; }
    std::int32_t size() const { return m_size; }

private:
    std::unique_ptr<platform::NamedMapping> m_mappingX;
    std::unique_ptr<platform::NamedMapping> m_mappingY;
    std::unique_ptr<platform::NamedMapping> m_mappingUsage;
    platform::MappedView m_x;
    platform::MappedView m_y;
    platform::MappedView m_usage;
    std::int32_t m_channels = 0;
    std::int32_t m_positions = 0;
    std::int32_t m_repeats = 0;
    std::int32_t m_size = 0;
};

} // namespace mavik
