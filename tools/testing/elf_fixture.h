// A small ELF file built in a test: its header, its section names, the version stamp's bytes
// and a section table of three sections (none, the names, the stamp), in either class and byte
// order, with knobs that damage it.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace tools_testing {

// bytes() lays the header, the names, the stamp and the section table end to end, then writes each
// header and table field at the offset and width its class requires. The members are set before
// the call; the defaults give a well-formed 64-bit little-endian layout. tableOffsetShift,
// namesIndex and stampType alter only what is recorded, while the data itself stays in place.
struct Elf {
    bool wide = true;
    bool bigEndian = false;
    std::string sectionName = "kyr_version";
    std::string stamp = "KYRVERSION 2.5.1";
    std::uint32_t stampType = 1;
    std::uint64_t tableOffsetShift = 0;
    std::uint16_t namesIndex = 1;

    std::vector<std::uint8_t> bytes() const {
        const std::size_t headerSize = wide ? 64 : 52;
        const std::size_t entrySize = wide ? 64 : 40;
        // The explicit length keeps the embedded nulls: one in front, nine characters and one
        // behind make 11, so sectionName starts at offset 11.
        const std::string names = std::string("\0.shstrtab\0", 11) + sectionName + '\0';
        const std::size_t namesAt = headerSize;
        const std::size_t stampAt = namesAt + names.size();
        const std::size_t tableAt = stampAt + stamp.size();
        // Zero filled, which already makes section 0 the empty entry and leaves unset fields at 0.
        std::vector<std::uint8_t> out(tableAt + 3 * entrySize, 0);
        const auto put = [&](std::size_t at, std::uint64_t value, std::size_t width) {
            for (std::size_t i = 0; i < width; ++i) {
                // Writing 0x0102 in two bytes at 10 puts 02 at 10 and 01 at 11, or the reverse for
                // big-endian.
                const std::size_t index = bigEndian ? at + width - 1 - i : at + i;
                out[index] = static_cast<std::uint8_t>(value >> (8 * i));
            }
        };
        // The literal is split because E is a hex digit and would otherwise join the \x7F escape.
        std::memcpy(out.data(),
                    "\x7F"
                    "ELF",
                    4);
        out[4] = wide ? 2 : 1;
        out[5] = bigEndian ? 2 : 1;
        out[6] = 1;
        const std::size_t word = wide ? 8 : 4;
        // With the defaults the names take 23 bytes from 64, the stamp 16 from 87, and the table
        // starts at 103.
        put(wide ? 0x28 : 0x20, tableAt + tableOffsetShift, word);
        put(wide ? 0x3A : 0x2E, entrySize, 2);
        put(wide ? 0x3C : 0x30, 3, 2);
        put(wide ? 0x3E : 0x32, namesIndex, 2);
        std::memcpy(out.data() + namesAt, names.data(), names.size());
        std::memcpy(out.data() + stampAt, stamp.data(), stamp.size());
        const auto section = [&](std::size_t index, std::uint32_t name, std::uint32_t type,
                                 std::uint64_t at, std::uint64_t size) {
            const std::size_t base = tableAt + index * entrySize;
            put(base, name, 4);
            put(base + 4, type, 4);
            put(base + (wide ? 0x18 : 0x10), at, word);
            put(base + (wide ? 0x20 : 0x14), size, word);
        };
        // The second argument is the name's offset in the names block: 1 for .shstrtab, 11 for
        // sectionName. Type 3 marks a string table.
        section(1, 1, 3, namesAt, names.size());
        section(2, 11, stampType, stampAt, stamp.size());
        return out;
    }
};

} // namespace tools_testing
