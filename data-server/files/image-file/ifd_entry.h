// Writing one TIFF directory entry: 12 little-endian bytes (u16 tag, u16 type, u32 count, u32
// value or offset). A SHORT value that fits stands in the low half of the value field.
#pragma once

#include <data-server/files/image-file/kyr_image_format.h>

#include <hardware-control/interface/little_endian.h>

#include <cstddef>
#include <cstdint>

namespace ostra {

// Stores the entry at `cursor` and moves the cursor past it.
inline void AddIfdEntry(std::byte* bytes, std::size_t& cursor, std::uint16_t type,
                        std::uint16_t tag, std::uint32_t count, std::uint32_t value) {
    using mavik::wire::storeLittleEndian;
    storeLittleEndian(bytes + cursor, tag);
    storeLittleEndian(bytes + cursor + 2, type);
    storeLittleEndian(bytes + cursor + 4, count);
    storeLittleEndian(bytes + cursor + 8, value);
    cursor += KyrFile::kEntryBytes;
}

} // namespace ostra
