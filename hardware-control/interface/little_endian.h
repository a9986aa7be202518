// Explicit little-endian loads and stores of fixed-width integers and IEEE floats, for records
// that cross a process or file boundary.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace mavik::wire {

template <class T>
concept WireScalar = std::is_arithmetic_v<T> &&
    (sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4 || sizeof(T) == 8);

namespace detail {
template <std::size_t N>
using UnsignedOfSize = std::conditional_t<
    N == 1, std::uint8_t,
    std::conditional_t<N == 2, std::uint16_t,
                       std::conditional_t<N == 4, std::uint32_t, std::uint64_t>>>;
} // namespace detail

// Reads a T from the sizeof(T) bytes at `from`, least significant byte first.
template <WireScalar T>
T loadLittleEndian(const std::byte* from) {
    using U = detail::UnsignedOfSize<sizeof(T)>;
    U bits = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        bits |= static_cast<U>(static_cast<U>(std::to_integer<unsigned>(from[i])) << (8 * i));
    return std::bit_cast<T>(bits);
}

// Writes `value` into the sizeof(T) bytes at `to`, least significant byte first.
template <WireScalar T>
void storeLittleEndian(std::byte* to, T value) {
    using U = detail::UnsignedOfSize<sizeof(T)>;
    const U bits = std::bit_cast<U>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i)
        to[i] = static_cast<std::byte>((bits >> (8 * i)) & 0xFFu);
}

} // namespace mavik::wire
