// The documentation editor's text stream, byte for byte, and its clipboard block.
//
// Stream: CR LF ends a line; a line of the one byte 12 (form feed) is a page break; an item is
// the 42-byte unit 0x11, ItemRecord, 0x12; every other byte is one character in one cell
// (Windows-1252). The document always ends with CR LF.
//
// ItemRecord, 40 bytes, little-endian:
//   offset size type     field
//   0      4    int32    item index in the editor's item table; -1 in a travelling record
//   4      4    -        unused (0)
//   8      8    float64  width in columns
//   16     8    float64  height in lines
//   24     4    int32    kind: 1 picture, 2 table
//   28     4    uint32   handle: 0 in the stream; in a travelling record the 1-based number of
//                        its saved content in the block that carries it
//   32     4    uint32   object: always 0 (never a pointer)
//   36     4    -        unused (0)
//
// Clipboard block "Orvil-KYR-Document": the selected stream bytes with travelling records, one
// zero byte, then for each content numbered by the records, in order: uint32 LE length, bytes.
#pragma once

#include <data-server/printing/documentation/docu_item.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ostra {

inline constexpr char kDocuClipboardFormatName[] = "Orvil-KYR-Document";
inline constexpr char kDocuClipboardMimeType[] = "application/x-orvil-kyr-document";

inline constexpr std::uint8_t kItemStartByte = 0x11;
inline constexpr std::uint8_t kItemEndByte = 0x12;
inline constexpr std::uint8_t kPageBreakByte = 0x0C;
inline constexpr std::size_t kItemRecordBytes = 40;
inline constexpr std::size_t kItemUnitBytes = 42;

struct ItemRecord {
    std::int32_t index = -1;
    double width = 0.0;
    double height = 0.0;
    std::int32_t kind = 0;
    std::uint32_t handle = 0;
    std::uint32_t object = 0;
};

// The record of the unit at text[at] (which starts with 0x11); nothing when the bytes there are
// not a whole unit.
std::optional<ItemRecord> ReadItemUnit(std::string_view text, std::size_t at);
// The 42 bytes of a unit.
std::string MakeItemUnit(const ItemRecord& record);
// Overwrites the index field of the unit at text[at].
void SetItemUnitIndex(std::string& text, std::size_t at, std::int32_t index);

// Columns and lines an item occupies: its size rounded up unless the fraction is below 0.05;
// at least 3 lines.
std::int32_t ItemColumns(double width);
std::int32_t ItemLines(double height);

// A clipboard block taken apart: the stream bytes and the contents the records number.
struct DocuBlock {
    std::string stream;
    std::vector<DocuContent> contents;
};
// The block is outside input: every unit must be whole, of a known kind, and number an existing
// content; contents must fill the rest of the block exactly. Nothing for a block that breaks a
// rule; `error` then says which, with the offset.
std::optional<DocuBlock> ParseDocuBlock(std::span<const std::uint8_t> block,
                                        std::string* error = nullptr);
std::vector<std::uint8_t> MakeDocuBlock(const DocuBlock& block);

} // namespace ostra
