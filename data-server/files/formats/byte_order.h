// Little-endian reads and writes of the fixed-width fields of the picture file formats, over the
// byte pointers the codecs work with.
#pragma once

#include <hardware-control/interface/little_endian.h>

#include <cstddef>
#include <cstdint>

namespace ostra {

inline std::uint16_t ReadU16(const std::uint8_t* p) {
    return mavik::wire::loadLittleEndian<std::uint16_t>(reinterpret_cast<const std::byte*>(p));
}
inline std::uint32_t ReadU32(const std::uint8_t* p) {
    return mavik::wire::loadLittleEndian<std::uint32_t>(reinterpret_cast<const std::byte*>(p));
}
inline std::int32_t ReadI32(const std::uint8_t* p) {
    return mavik::wire::loadLittleEndian<std::int32_t>(reinterpret_cast<const std::byte*>(p));
}
inline std::int16_t ReadI16(const std::uint8_t* p) {
    return mavik::wire::loadLittleEndian<std::int16_t>(reinterpret_cast<const std::byte*>(p));
}

inline void WriteU16(std::uint8_t* p, std::uint16_t v) {
    mavik::wire::storeLittleEndian(reinterpret_cast<std::byte*>(p), v);
}
inline void WriteU32(std::uint8_t* p, std::uint32_t v) {
    mavik::wire::storeLittleEndian(reinterpret_cast<std::byte*>(p), v);
}

} // namespace ostra
