// CPaletteFile: a colour palette stored as a ".lut" file: three 12-bit tables (red, green, blue)
// and the palette's name, read into and written from the document's palette table.
//
// Layout, little-endian, no gaps (H = 43, the length of kPaletteFileHeader; N the name's length):
//   offset         size  field
//   0              H     kPaletteFileHeader, 8-bit characters
//   H              1     0
//   H + 1          4     N, unsigned 32-bit
//   H + 5          N     the name, 8-bit characters, no terminator
//   H + 5 + N      1     0
//   H + 6 + N      8192  red table: 4096 unsigned 16-bit entries, each 0 ... 4095
//   H + 8198 + N   8192  green table
//   H + 16390 + N  8192  blue table
// The file is H + N + 24582 bytes long; bytes after that (of older, longer files) are ignored.
//
// A bare palette is a file that does not begin with the header (or is shorter than H + 5
// bytes): at least 768 bytes, 256 red, 256 green and 256 blue outputs for the 8-bit inputs; its
// name is the file's name without folder and extension. Files are only ever written in the
// first form, through a temporary file renamed over the target.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ostra {

class CChannelDisplayTable;

inline constexpr char kPaletteFileHeader[] = "Orvil - KYR710 Color Palette , Version 1.00";
inline constexpr std::size_t kPaletteHeaderLength = sizeof kPaletteFileHeader - 1;
inline constexpr std::size_t kPaletteTableEntries = 4096;
inline constexpr std::size_t kPaletteTablesBytes = 3 * kPaletteTableEntries * 2;
inline constexpr std::size_t kBarePaletteBytes = 768;
inline constexpr const char* kPaletteFileExtension = ".lut";

// What a palette file holds: 12-bit tables, or for a bare palette 8-bit ones.
struct PaletteContents {
    bool bare = false;
    std::string name; // 8-bit text as stored; empty for a bare palette (named after the file)
    std::array<std::vector<std::uint16_t>, 3> tables12;
    std::array<std::array<std::uint8_t, 256>, 3> tables8{};
};

// How many bytes of a file of `fileSize` bytes whose first bytes are `head` (up to H + 5 of
// them) the reader needs; none when the file cannot be a palette (a named one whose length
// field runs past the end, or a bare one below 768 bytes).
std::optional<std::size_t> PaletteBytesNeeded(std::span<const std::uint8_t> head,
                                              std::uint64_t fileSize);
// Parses the bytes of a palette file (trailing bytes ignored); none when they are not a valid
// palette. Without `withTables` every entry is checked but the 12-bit tables are left empty.
std::optional<PaletteContents> ParsePaletteFile(std::span<const std::uint8_t> bytes,
                                                bool withTables = true);
// The bytes of a palette file of that name (8-bit text) with these tables (4096 entries each, cut
// to 12 bits).
std::vector<std::uint8_t> FormatPaletteFile(const std::string& name,
                                            const std::array<const std::uint16_t*, 3>& tables);

class CPaletteFile {
public:
    CPaletteFile() = default;
    CPaletteFile(std::string path, std::string name)
        : m_path(std::move(path)), m_name(std::move(name)) {}

    void SetPath(std::string path) { m_path = std::move(path); }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& GetPath() const { return m_path; }
    const std::string& GetName() const { return m_name; }

    // Reads the file into the table's channels 0, 1, 2; without a table only the name is taken,
    // of a file whose every entry is checked all the same. Errors are reported, quietly when
    // asked; on failure the name stays.
    bool Read(CChannelDisplayTable* table, bool quiet);
    // Writes the table's three 12-bit input tables under the name; a name the file's 8-bit
    // text cannot hold is refused (0x15007E20).
    bool Write(CChannelDisplayTable* table);
    // The path, then a quiet read of the name alone.
    bool SetPathAndRead(std::string path);

private:
    std::string m_path;
    std::string m_name;
};

} // namespace ostra
