// The compound file's sector chains followed to the workbook stream, and its records counted.
#include <tools/filter/workbook_extent.h>

#include <string>
#include <vector>

namespace filterdb {
namespace {

constexpr std::uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
// The next-sector value that ends a chain, in the FAT and the mini FAT alike; it is tested before
// the value is used as an index.
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
// Counts as "no more sectors" for the DIFAT only. In a FAT chain it fails the range check, so a
// chain that runs into a free sector is an error, not an end.
constexpr std::uint32_t kFreeSector = 0xFFFFFFFF;
constexpr std::size_t kHeaderFatEntries = 109;
constexpr std::size_t kDirectoryEntry = 128;
constexpr std::uint16_t kBof = 0x0809;
constexpr std::uint16_t kDimensions = 0x0200;
constexpr std::uint16_t kWorksheet = 0x0010;

// What the offset counts from depends on the check: the file's start for header and sector checks,
// the mini stream for a mini chain, the directory entry for the 0x78 of a short stream.
platform::Error Malformed(const std::string& what, std::uint64_t offset) {
    return {1, "malformed workbook: " + what + " at offset " + std::to_string(offset)};
}

// Little-endian access to bytes it does not own: the span's buffer must outlive the Reader. U16
// and U32 do no bounds check, so the caller settles the range first, with Has or by the known size
// of the buffer.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}
    bool Has(std::uint64_t offset, std::uint64_t size) const {
        // Subtracting instead of adding offset and size keeps huge values from wrapping. With 600
        // bytes, offset 512 and size 512, the first test holds, but 512 exceeds the 88 left, so
        // the answer is false.
        return offset <= m_bytes.size() && size <= m_bytes.size() - offset;
    }
    std::uint16_t U16(std::uint64_t at) const {
        return static_cast<std::uint16_t>(m_bytes[at] | m_bytes[at + 1] << 8);
    }
    std::uint32_t U32(std::uint64_t at) const {
        return static_cast<std::uint32_t>(U16(at)) | static_cast<std::uint32_t>(U16(at + 2)) << 16;
    }
    std::span<const std::uint8_t> Bytes() const { return m_bytes; }

private:
    std::span<const std::uint8_t> m_bytes;
};

// ReadHeader has to succeed before Stream is called, since it sets the sector size and fills the
// FAT that each chain is followed through. It appends to the FAT, so it is called once per object.
class CompoundFile {
public:
    explicit CompoundFile(std::span<const std::uint8_t> bytes) : m_file(bytes) {}

    platform::Status ReadHeader() {
        // These 512 bytes cover every header field read below: the last, the 109 FAT sector
        // numbers, ends at 0x4C + 436 = 512.
        if (!m_file.Has(0, 512))
            return Malformed("a header shorter than 512 bytes", 0);
        for (std::size_t i = 0; i < sizeof kSignature; ++i) {
            if (m_file.Bytes()[i] != kSignature[i])
                return Malformed("no compound file signature", 0);
        }
        const std::uint16_t shift = m_file.U16(0x1E);
        if (shift != 9 && shift != 12)
            return Malformed("a sector shift of " + std::to_string(shift), 0x1E);
        m_sectorSize = std::uint64_t{1} << shift;
        const std::uint16_t miniShift = m_file.U16(0x20);
        if (miniShift != 6)
            return Malformed("a mini sector shift of " + std::to_string(miniShift), 0x20);
        m_miniSectorSize = 64;
        m_miniCutoff = m_file.U32(0x38);
        // The FAT's sectors: 109 in the header, the rest in the DIFAT chain.
        const std::uint32_t fatSectors = m_file.U32(0x2C);
        std::vector<std::uint32_t> fat;
        for (std::size_t i = 0; i < kHeaderFatEntries && fat.size() < fatSectors; ++i)
            fat.push_back(m_file.U32(0x4C + 4 * i));
        std::uint32_t difat = m_file.U32(0x44);
        // The last number of a DIFAT sector links to the next one. A 512-byte sector thus holds
        // 127 FAT sector numbers and its link at byte 508.
        const std::uint64_t perDifat = m_sectorSize / 4 - 1;
        // Runs only when the header's 109 numbers are not enough: with 110 FAT sectors, one number
        // comes from the first DIFAT sector. The hop limit ends a DIFAT chain that loops.
        for (std::uint64_t hops = 0; fat.size() < fatSectors; ++hops) {
            if (difat == kEndOfChain || difat == kFreeSector || hops > SectorCount())
                return Malformed("a DIFAT chain that ends early", 0x44);
            const std::uint64_t at = Offset(difat);
            if (!m_file.Has(at, m_sectorSize))
                return Malformed("a DIFAT sector beyond the end", at);
            for (std::uint64_t i = 0; i < perDifat && fat.size() < fatSectors; ++i)
                fat.push_back(m_file.U32(at + 4 * i));
            difat = m_file.U32(at + 4 * perDifat);
        }
        // Joining the FAT sectors in order lets a sector number index m_fat directly. With
        // 512-byte sectors each adds 128 entries, so sector 300's successor is entry 44 of the
        // third FAT sector.
        for (std::uint32_t sector : fat) {
            const std::uint64_t at = Offset(sector);
            if (!m_file.Has(at, m_sectorSize))
                return Malformed("a FAT sector beyond the end", at);
            for (std::uint64_t i = 0; i < m_sectorSize / 4; ++i)
                m_fat.push_back(m_file.U32(at + 4 * i));
        }
        return platform::Status::success();
    }

    // The stream's bytes, found by name in the directory; empty when there is none.
    platform::Expected<std::vector<std::uint8_t>> Stream(std::initializer_list<const char*> names) {
        auto directory = Chain(m_file.U32(0x30), ~std::uint64_t{0});
        if (!directory)
            return directory.error();
        std::vector<std::uint8_t> root;
        for (std::uint64_t at = 0; at + kDirectoryEntry <= directory->size();
             at += kDirectoryEntry) {
            const Reader entry(std::span(directory->data() + at, kDirectoryEntry));
            const std::uint8_t type = entry.Bytes()[0x42];
            const std::uint32_t first = entry.U32(0x74);
            std::uint64_t size = entry.U32(0x78);
            if (m_sectorSize == 4096)
                size |= static_cast<std::uint64_t>(entry.U32(0x7C)) << 32;
            // The root is the directory's first entry, so the mini stream is already in `root`
            // when a small stream further on needs it.
            if (type == 5) {
                auto mini = Chain(first, size);
                if (!mini)
                    return mini.error();
                root = std::move(*mini);
                continue;
            }
            if (type != 2 || !NameIs(entry, names))
                continue;
            // With a cut-off of 4096, a stream of 4095 bytes is read from the mini stream and one
            // of 4096 through the FAT.
            if (size < m_miniCutoff)
                return MiniChain(root, first, size);
            return Chain(first, size);
        }
        return std::vector<std::uint8_t>();
    }

private:
    std::uint64_t Offset(std::uint32_t sector) const {
        // The header takes the place of one sector, hence the + 1. Widening first keeps sector
        // 0xFFFFFFFF from wrapping round to offset 0.
        return (static_cast<std::uint64_t>(sector) + 1) * m_sectorSize;
    }
    std::uint64_t SectorCount() const { return m_file.Bytes().size() / m_sectorSize + 1; }

    static bool NameIs(const Reader& entry, std::initializer_list<const char*> names) {
        const std::uint16_t length = entry.U16(0x40);
        for (const char* name : names) {
            const std::size_t n = std::char_traits<char>::length(name);
            // The stored length counts bytes and includes the terminating zero: "Book" needs 2 *
            // (4 + 1) = 10, "Workbook" 18. Testing it first keeps a longer name with the same
            // beginning from matching.
            if (length != 2 * (n + 1))
                continue;
            bool same = true;
            for (std::size_t i = 0; same && i < n; ++i)
                same = entry.U16(2 * i) == static_cast<std::uint8_t>(name[i]);
            if (same)
                return true;
        }
        return false;
    }

    // The sectors of a chain, at most `size` bytes of them (all when ~0).
    platform::Expected<std::vector<std::uint8_t>> Chain(std::uint32_t sector, std::uint64_t size) {
        std::vector<std::uint8_t> bytes;
        // A size of 0 ends the loop at once, so the first sector of an empty stream is never
        // looked at.
        for (std::uint64_t hops = 0; sector != kEndOfChain && bytes.size() < size; ++hops) {
            const std::uint64_t at = Offset(sector);
            // A chain visits each sector once: a longer one loops.
            if (hops > SectorCount() || sector >= m_fat.size() || !m_file.Has(at, m_sectorSize))
                return Malformed("a sector chain that leaves the file", at);
            bytes.insert(bytes.end(), m_file.Bytes().begin() + static_cast<std::ptrdiff_t>(at),
                         m_file.Bytes().begin() + static_cast<std::ptrdiff_t>(at + m_sectorSize));
            sector = m_fat[sector];
        }
        if (size != ~std::uint64_t{0}) {
            if (bytes.size() < size)
                return Malformed("a stream shorter than its size", 0x78);
            // Only ever shortens, cutting the unused tail of the last sector. Memory grows with
            // sectors really read, so a huge claimed size fails above instead of being allocated.
            bytes.resize(size);
        }
        return bytes;
    }

    platform::Expected<std::vector<std::uint8_t>>
    MiniChain(const std::vector<std::uint8_t>& root, std::uint32_t sector, std::uint64_t size) {
        // The mini FAT is itself an ordinary chain and is read whole, its size not being known
        // beforehand.
        auto miniFat = Chain(m_file.U32(0x3C), ~std::uint64_t{0});
        if (!miniFat)
            return miniFat.error();
        const Reader table(*miniFat);
        const std::uint64_t entries = miniFat->size() / 4;
        std::vector<std::uint8_t> bytes;
        for (std::uint64_t hops = 0; sector != kEndOfChain && bytes.size() < size; ++hops) {
            // Mini sectors count from the start of the mini stream, with no header to skip: mini
            // sector 3 starts at byte 192 of `root`.
            const std::uint64_t at = static_cast<std::uint64_t>(sector) * m_miniSectorSize;
            if (hops > entries || sector >= entries || at + m_miniSectorSize > root.size())
                return Malformed("a mini sector chain that leaves the mini stream", at);
            bytes.insert(bytes.end(), root.begin() + static_cast<std::ptrdiff_t>(at),
                         root.begin() + static_cast<std::ptrdiff_t>(at + m_miniSectorSize));
            sector = table.U32(4 * sector);
        }
        if (bytes.size() < size)
            return Malformed("a mini stream shorter than its size", 0x78);
        bytes.resize(size);
        return bytes;
    }

    Reader m_file;
    std::uint64_t m_sectorSize = 512;
    std::uint64_t m_miniSectorSize = 64;
    std::uint64_t m_miniCutoff = 4096;
    std::vector<std::uint32_t> m_fat;
};

} // namespace

platform::Expected<WorkbookExtent> MeasureWorkbook(std::span<const std::uint8_t> bytes) {
    CompoundFile file(bytes);
    if (auto header = file.ReadHeader(); !header)
        return header.error();
    auto stream = file.Stream({"Workbook", "Book"});
    if (!stream)
        return stream.error();
    // Stream gives empty bytes both for a missing name and for a stream of size 0; both are
    // refused here.
    if (stream->empty())
        return platform::Error{1, "malformed workbook: no workbook stream"};
    const Reader records(*stream);
    WorkbookExtent extent;
    // Set by each BOF and kept for the DIMENSIONS records after it, whose layout depends on the
    // version.
    bool biff8 = true;
    std::uint64_t at = 0;
    // Fewer than 4 bytes left end the count without an error, and what was counted so far is
    // returned.
    while (records.Has(at, 4)) {
        const std::uint16_t opcode = records.U16(at);
        const std::uint16_t length = records.U16(at + 2);
        const std::uint64_t data = at + 4;
        if (!records.Has(data, length))
            break; // the reader stops at a cut record too
        if (opcode == kBof && length >= 4) {
            biff8 = records.U16(data) == 0x0600;
            if (records.U16(data + 2) == kWorksheet)
                ++extent.worksheets;
        } else if (opcode == kDimensions) {
            // A record too short for either layout leaves both at 0 and adds nothing to the claim.
            std::uint64_t rows = 0;
            std::uint64_t columns = 0;
            if (biff8 && length >= 12) {
                rows = records.U32(data + 4);
                columns = records.U16(data + 10);
            } else if (length >= 8) {
                rows = records.U16(data + 2);
                columns = records.U16(data + 6);
            }
            // Cannot overflow: 32 bits times 16 bits fit in 64. 1000 rows and 20 columns claim
            // 20000 cells, filled or not.
            const std::uint64_t cells = rows * columns;
            // The sum stops at the largest value instead of wrapping, so that many huge claims
            // cannot add up to a small one that passes the caller's bound.
            extent.claimedCells = cells > ~std::uint64_t{0} - extent.claimedCells
                                      ? ~std::uint64_t{0}
                                      : extent.claimedCells + cells;
        }
        // Moves on by at least the 4 header bytes, even for an empty record, so the loop always
        // ends.
        at = data + length;
    }
    return extent;
}

} // namespace filterdb
