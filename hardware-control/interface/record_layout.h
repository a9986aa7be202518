// The shape of a byte-exact record written as data: one row per field with its offset, size
// and type, so that both sides of a contract read and write from the same table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace mavik::wire {

enum class FieldType : std::uint8_t {
    Int8,
    UInt8,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Float32,
    Float64,
    Text, // fixed-size, zero-padded 8-bit text
};

constexpr std::size_t fieldTypeSize(FieldType type) {
    switch (type) {
    case FieldType::Int8:
    case FieldType::UInt8:
    case FieldType::Text:
        return 1;
    case FieldType::Int16:
    case FieldType::UInt16:
        return 2;
    case FieldType::Int32:
    case FieldType::UInt32:
    case FieldType::Float32:
        return 4;
    case FieldType::Float64:
        return 8;
    }
    return 0;
}

struct FieldLayout {
    std::string_view name;
    std::uint32_t offset;
    std::uint32_t size;
    FieldType type;
};

// True when the fields follow one another without gap or overlap, each has the size its type
// asks (text: any size), and together they fill `recordSize` bytes. Meant for static_assert.
constexpr bool isPackedLayout(std::span<const FieldLayout> fields, std::size_t recordSize) {
    std::size_t next = 0;
    for (const FieldLayout& field : fields) {
        if (field.offset != next || field.size == 0)
            return false;
        if (field.type != FieldType::Text && field.size != fieldTypeSize(field.type))
            return false;
        next += field.size;
    }
    return next == recordSize;
}

} // namespace mavik::wire
