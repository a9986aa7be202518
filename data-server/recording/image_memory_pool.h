// CImageMemoryPool: the one registry of image memory blocks with their reference counts, and
// the four-level line tables channel -> stack -> plane -> line through which every part of the
// data server addresses a line.
#pragma once

#include <data-server/recording/image_dimensions.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace ostra {

class CPagedFileMapping;
class CTempFileMapping;

// Image tables. An image is addressed as table[channel][stack][plane][line]. Every table is an
// array of machine words preceded by a header of five words (at entries -5 .. -1):
//   -5  pool index of the block that stores the table; kLineTableFlag marks a line table
//   -4  number of entries
//   -3  number of entries of each table one level down (line table: samples per line)
//   -2  line table: pool index of the data block its lines point into; else 0
//   -1  line table: the CPagedFileMapping of a paged data block, else 0
// A line entry is the address of the line's first sample, or in a paged block its file offset.
// Channel-table entries may be 0 while a channel is not yet created.
using TableWord = std::uintptr_t;
using ImageTable = TableWord*;

inline constexpr std::size_t kTableHeaderWords = 5;
inline constexpr TableWord kLineTableFlag = TableWord{1} << 31;

namespace ImageTables {
inline TableWord* Header(ImageTable t) {
    return t - kTableHeaderWords;
}
inline std::size_t PoolIndex(ImageTable t) {
    return Header(t)[0] & ~kLineTableFlag;
}
inline bool IsLineTable(ImageTable t) {
    return (Header(t)[0] & kLineTableFlag) != 0;
}
inline std::size_t Entries(ImageTable t) {
    return Header(t)[1];
}
inline std::size_t ChildEntries(ImageTable t) {
    return Header(t)[2];
}
inline std::size_t DataBlock(ImageTable t) {
    return Header(t)[3];
}
inline CPagedFileMapping* PagedMapping(ImageTable t) {
    return reinterpret_cast<CPagedFileMapping*>(Header(t)[4]);
}
inline ImageTable Child(ImageTable t, std::size_t i) {
    return reinterpret_cast<ImageTable>(t[i]);
}
} // namespace ImageTables

// Allocation kinds.
namespace AllocationKind {
inline constexpr std::int32_t kCommitted = 0;
inline constexpr std::int32_t kWholeFile = 1; // one whole-file temporary mapping per data block
inline constexpr std::int32_t kPaged = 2;     // one paged temporary mapping per data block
} // namespace AllocationKind

// The bytes of one channel: bytes per sample x stacks x planes x lines x samples, in 64 bits;
// 0 with `overflow` set when the product does not fit.
std::uint64_t ChannelBlockBytes(std::int32_t sampleType, std::uint64_t stacks, std::uint64_t planes,
                                std::uint64_t lines, std::uint64_t samples, bool& overflow);

// Reference rule: every table holds one reference on the block that stores it, and every line
// table one on its data block; a block is freed when its count reaches 0.
// Invariants:
//   1. A free entry has address kFreeAddress, size 0 and no mapping object.
//   2. A registered block is owned by the pool: only Release frees it.
//   3. Sizes are computed in 64 bits with overflow checks; a block whose size does not fit is
//      refused before anything is allocated.
// The entry table has its own lock, so images may be created and freed from several threads;
// the tables of one image are guarded by its container's lock.
class CImageMemoryPool {
public:
    static constexpr TableWord kFreeAddress = ~TableWord{0};

    struct EntryInfo {
        std::int64_t references = 0;
        std::uint64_t size = 0;
        TableWord address = kFreeAddress;
        bool wholeFile = false;
        bool paged = false;
    };

    // The data server's one pool.
    static CImageMemoryPool& Instance();

    CImageMemoryPool();
    ~CImageMemoryPool();
    CImageMemoryPool(const CImageMemoryPool&) = delete;
    CImageMemoryPool& operator=(const CImageMemoryPool&) = delete;

    // Takes ownership of the block (and of the mapping object); -1 when the table cannot grow
    // (the caller still owns what it passed).
    std::int64_t Register(TableWord address, std::uint64_t size, std::int64_t references,
                          CTempFileMapping* wholeFile, CPagedFileMapping* paged);
    void Release(std::int64_t index, std::int64_t n = 1);
    void AddRef(std::int64_t index, std::int64_t n = 1);

    CTempFileMapping* AllocWholeFile(std::uint64_t size);
    CPagedFileMapping* AllocPaged(const char* folder, std::uint64_t size);

    ImageTable AllocImage(std::uint32_t channels, std::uint32_t stacks, std::uint32_t planes,
                          std::uint32_t lines, std::uint32_t samples,
                          std::span<const std::int32_t> sampleTypes, std::int32_t kind,
                          const char* folder);
    // Counts innermost first: samples, lines, planes, stacks.
    ImageTable BuildLineTables(TableWord data, std::int64_t dataBlock, std::int32_t bytesPerSample,
                               std::span<const std::uint64_t, 4> counts, CPagedFileMapping* paged);
    void FreeImage(ImageTable table);
    bool ResizeImage(ImageTable& table, std::int64_t lastChannel, std::int64_t lastStack,
                     std::int64_t lastPlane, std::uint32_t lines, std::uint32_t samples,
                     std::span<const std::int32_t> sampleTypes, ImageDimensions& dimensions,
                     std::int32_t kind, const char* folder);
    // Adds n stacks (level 0) or n planes to every stack (level 1); the new stack table, or null.
    ImageTable ExtendDimension(ImageTable stackTable, std::int32_t level, std::uint32_t n,
                               std::int32_t bytesPerSample, std::int32_t kind, const char* folder);

    bool GetMappingOfPointer(std::string& name, std::int64_t index, TableWord address,
                             std::uint64_t& offset, bool& paged) const;
    bool GetMappingOfTable(std::string& name, ImageTable table, TableWord address,
                           std::uint64_t& offset, bool& paged) const;

    // Inspection for tests and diagnostics.
    EntryInfo GetEntryInfo(std::int64_t index) const;
    std::size_t GetEntryCount() const;
    std::size_t GetRegisteredCount() const;

private:
    struct Entry;
    struct DataBlock {
        TableWord address = 0;
        std::int64_t index = -1;
        CPagedFileMapping* paged = nullptr;
    };
    // Allocates and registers (with 0 references) a data block of the given kind.
    bool allocDataBlock(std::uint64_t size, std::int32_t kind, const char* folder, DataBlock& out);
    // A zeroed committed block of `words` table words plus its registration; null on failure.
    ImageTable allocTableBlock(std::size_t words, std::int64_t references, std::int64_t& index);
    void freeEntryLocked(Entry& entry);

    mutable std::mutex m_lock;
    std::vector<std::unique_ptr<Entry>> m_entries; // guarded by m_lock
};

} // namespace ostra
