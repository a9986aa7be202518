// What an .xls workbook claims to hold, read from its bytes before the workbook reader sees it:
// the worksheets and the cells their DIMENSIONS records reserve. The reader sets aside memory for
// every cell a sheet's dimensions claim, so a file of a few kilobytes can ask for gigabytes; the
// claim is measured here and bounded by the caller.
//
// The file is a compound file (all numbers little-endian):
//
//   offset  size  meaning
//   0       8     signature D0 CF 11 E0 A1 B1 1A E1
//   0x1E    2     sector shift: 9 (512-byte sectors) or 12 (4096)
//   0x20    2     mini sector shift: 6 (64-byte mini sectors)
//   0x2C    4     number of FAT sectors
//   0x30    4     first sector of the directory
//   0x38    4     mini stream cut-off: streams smaller than this (4096) live in the mini stream
//   0x3C    4     first sector of the mini FAT
//   0x44    4     first DIFAT sector (0xFFFFFFFE: none); 0x48: number of DIFAT sectors
//   0x4C    436   the first 109 FAT sector numbers
//   sector n starts at (n + 1) << sector shift
//
//   directory entry (128 bytes): name in UTF-16 (64 bytes), name length in bytes with its zero
//   (2, at 0x40), type (1, at 0x42: 1 storage, 2 stream, 5 root), first sector (4, at 0x74),
//   stream size (at 0x78: 4 bytes for 512-byte sectors, 8 for 4096). The root entry's stream is
//   the mini stream.
//
// The stream "Workbook" (BIFF8) or "Book" (BIFF5) is a run of records: opcode (2), length (2),
// data. BOF (0x0809) opens a substream, of a worksheet when its data's second word is 0x0010;
// DIMENSIONS (0x0200) gives one past the last row (BIFF8: 4 bytes at 4; BIFF5: 2 at 2) and one
// past the last column (BIFF8: 2 at 10; BIFF5: 2 at 6).
#pragma once

#include <platform/base/result.h>

#include <cstdint>
#include <span>

namespace filterdb {

struct WorkbookExtent {
    std::uint64_t worksheets = 0;
    // The sum over all DIMENSIONS records of rows times columns.
    std::uint64_t claimedCells = 0;
};

// The extent of the workbook in `bytes`; an error naming the offset when the compound file or
// its workbook stream is malformed (a sector, a chain or a record beyond the end, a loop).
platform::Expected<WorkbookExtent> MeasureWorkbook(std::span<const std::uint8_t> bytes);

} // namespace filterdb
