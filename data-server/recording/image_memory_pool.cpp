// The image memory pool: block registry, line tables, freeing, growing and mapping queries.
#include <data-server/recording/image_memory_pool.h>

#include <data-server/core/error_report.h>
#include <data-server/recording/paged_file_mapping.h>
#include <data-server/recording/recording_errors.h>
#include <data-server/recording/temp_file_mapping.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#include <sys/mman.h>

namespace ostra {

namespace {

// The builtin returns true on overflow, hence the negation. out then holds the wrapped product, so
// it may be used only after a true result.
bool multiply(std::uint64_t a, std::uint64_t b, std::uint64_t& out) {
    return !__builtin_mul_overflow(a, b, &out);
}

bool add(std::uint64_t a, std::uint64_t b, std::uint64_t& out) {
    return !__builtin_add_overflow(a, b, &out);
}

// Freed committed memory kept for the next block of the same length. The first touch of new
// memory is what loading an image costs most (the kernel zeroes and maps every page), and
// images of one size come and go in turn (scans into new documents; open, close, open). At most
// kKeptBytes in kKeptBlocks are kept, the oldest let go first; a block taken again is zeroed as
// new committed memory is.
class KeptMemory {
public:
    static KeptMemory& Instance() {
        static KeptMemory kept;
        return kept;
    }
    // Only a block of exactly the wanted length matches, since the length is also what the block
    // is unmapped with later. Returns null when there is none, and the caller maps new memory.
    void* Take(std::size_t length) {
        void* block = nullptr;
        {
            std::lock_guard guard(m_lock);
            const auto it = std::find_if(m_blocks.begin(), m_blocks.end(),
                                         [length](const Block& b) { return b.length == length; });
            if (it == m_blocks.end())
                return nullptr;
            block = it->address;
            m_bytes -= length;
            m_blocks.erase(it);
        }
        // Cleared outside the lock: the block has left the list, so no other thread can take it,
        // and clearing a large block does not hold up others.
        std::memset(block, 0, length);
        return block;
    }
    // False when the block is not kept (the caller unmaps it).
    bool Keep(void* address, std::size_t length) {
        // Small blocks are not worth a slot, and one larger than the whole budget could not fit
        // even after dropping all others.
        if (length < kSmallestKept || length > kKeptBytes)
            return false;
        std::vector<Block> dropped;
        {
            std::lock_guard guard(m_lock);
            // Drops the oldest blocks until both limits hold. With two blocks of 100 MiB kept, a
            // third makes 300 MiB, over the 256 MiB limit, so the first goes and 200 MiB remain.
            while (!m_blocks.empty() &&
                   (m_blocks.size() >= kKeptBlocks || m_bytes + length > kKeptBytes)) {
                dropped.push_back(m_blocks.front());
                m_bytes -= m_blocks.front().length;
                m_blocks.erase(m_blocks.begin());
            }
            m_blocks.push_back({address, length});
            m_bytes += length;
        }
        // The dropped blocks are unmapped after the lock is released, so other threads do not wait
        // for the kernel.
        for (const Block& b : dropped)
            ::munmap(b.address, b.length);
        return true;
    }
    KeptMemory(const KeptMemory&) = delete;
    KeptMemory& operator=(const KeptMemory&) = delete;

private:
    static constexpr std::size_t kKeptBytes = std::size_t{256} << 20;
    static constexpr std::size_t kKeptBlocks = 16;
    static constexpr std::size_t kSmallestKept = std::size_t{64} << 10;
    struct Block {
        void* address;
        std::size_t length;
    };
    KeptMemory() = default;
    ~KeptMemory() {
        for (const Block& b : m_blocks)
            ::munmap(b.address, b.length);
    }
    std::mutex m_lock;
    std::vector<Block> m_blocks; // guarded by m_lock, oldest first
    std::size_t m_bytes = 0;     // guarded by m_lock
};

// Committed memory: zeroed pages reserved at once, as image memory and tables need them.
void* commit(std::uint64_t size) {
    // mmap refuses a length of 0, so an empty block still gets 1 byte and a real address. decommit
    // applies the same minimum, which keeps the two lengths equal.
    const std::uint64_t length = std::max<std::uint64_t>(size, 1);
    if (length > static_cast<std::uint64_t>(PTRDIFF_MAX))
        return nullptr;
    if (void* kept = KeptMemory::Instance().Take(static_cast<std::size_t>(length)))
        return kept;
    void* block = ::mmap(nullptr, static_cast<std::size_t>(length), PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // mmap signals failure with MAP_FAILED, which is not null; callers test for null.
    return block == MAP_FAILED ? nullptr : block;
}

void decommit(TableWord address, std::uint64_t size) {
    // size must be the one given to commit: it decides how much is unmapped and which later
    // request the kept block can serve.
    const auto length = static_cast<std::size_t>(std::max<std::uint64_t>(size, 1));
    if (!KeptMemory::Instance().Keep(reinterpret_cast<void*>(address), length))
        ::munmap(reinterpret_cast<void*>(address), length);
}

void reportInvalid() {
    ReportError(RecordingError::kInvalidImageParameter);
}

void reportLowMemory() {
    ReportError(RecordingError::kLowMemory);
}

} // namespace

// One slot of the registry. address == kFreeAddress marks it as free, so kFreeAddress must differ
// from 0, the address under which paged blocks are registered. At most one of the two mappings is
// set; with neither, the slot owns committed memory.
struct CImageMemoryPool::Entry {
    std::int64_t references = 0;
    std::uint64_t size = 0;
    TableWord address = kFreeAddress;
    std::unique_ptr<CTempFileMapping> wholeFile;
    std::unique_ptr<CPagedFileMapping> paged;
};

// A type without bytes gives 0 without overflow, which is a valid size. For example, 16-bit
// samples with 1 stack, 10 planes, 512 lines and 512 samples need 2 x 10 x 512 x 512 = 5242880
// bytes.
std::uint64_t ChannelBlockBytes(std::int32_t sampleType, std::uint64_t stacks, std::uint64_t planes,
                                std::uint64_t lines, std::uint64_t samples, bool& overflow) {
    std::uint64_t bytes = static_cast<std::uint64_t>(SampleTypeToBytes(sampleType));
    overflow = !(multiply(bytes, stacks, bytes) && multiply(bytes, planes, bytes) &&
                 multiply(bytes, lines, bytes) && multiply(bytes, samples, bytes));
    return overflow ? 0 : bytes;
}

CImageMemoryPool& CImageMemoryPool::Instance() {
    static CImageMemoryPool pool;
    return pool;
}

CImageMemoryPool::CImageMemoryPool() = default;

CImageMemoryPool::~CImageMemoryPool() {
    std::lock_guard guard(m_lock);
    // Blocks still in use are freed as well, whatever their reference count, so no image table may
    // be used after this.
    for (auto& entry : m_entries)
        if (entry->address != kFreeAddress)
            freeEntryLocked(*entry);
}

// ------------------------------------------------------------------ registry

std::int64_t CImageMemoryPool::Register(TableWord address, std::uint64_t size,
                                        std::int64_t references, CTempFileMapping* wholeFile,
                                        CPagedFileMapping* paged) {
    std::lock_guard guard(m_lock);
    // The lowest free slot is used again, and slots are not erased from the vector. An index
    // therefore stays valid for as long as its block lives, which the table headers rely on
    // because they store it.
    std::size_t index = 0;
    while (index < m_entries.size() && m_entries[index]->address != kFreeAddress)
        ++index;
    try {
        // Only a new slot needs memory. On -1 nothing has been taken over: the block and its
        // mapping still belong to the caller.
        if (index == m_entries.size())
            m_entries.push_back(std::make_unique<Entry>());
    } catch (const std::bad_alloc&) {
        return -1;
    }
    Entry& entry = *m_entries[index];
    entry.references = references;
    entry.size = size;
    entry.address = address;
    // From here on the slot owns the mapping and destroys it when the last reference goes.
    entry.wholeFile.reset(wholeFile);
    entry.paged.reset(paged);
    return static_cast<std::int64_t>(index);
}

// Must be called with m_lock held. The slot itself stays in the vector for Register to fill again.
// decommit takes the lock of KeptMemory inside m_lock, so KeptMemory must not call back into the
// pool.
void CImageMemoryPool::freeEntryLocked(Entry& entry) {
    if (entry.wholeFile) {
        entry.wholeFile->CloseAndDelete();
        entry.wholeFile.reset();
    } else if (entry.paged) {
        entry.paged->Close();
        entry.paged.reset();
    } else if (entry.address != kFreeAddress) {
        decommit(entry.address, entry.size);
    }
    entry.references = 0;
    entry.size = 0;
    entry.address = kFreeAddress;
}

// Drops n references in one step, for callers that discard several tables of a block together.
// Indices out of range and slots already free are ignored. Once the count reaches 0 or less the
// block is gone, along with any table stored in it.
void CImageMemoryPool::Release(std::int64_t index, std::int64_t n) {
    std::lock_guard guard(m_lock);
    if (index < 0 || static_cast<std::size_t>(index) >= m_entries.size())
        return;
    Entry& entry = *m_entries[static_cast<std::size_t>(index)];
    if (entry.address == kFreeAddress)
        return;
    entry.references -= n;
    if (entry.references <= 0)
        freeEntryLocked(entry);
}

void CImageMemoryPool::AddRef(std::int64_t index, std::int64_t n) {
    std::lock_guard guard(m_lock);
    if (index < 0 || static_cast<std::size_t>(index) >= m_entries.size())
        return;
    Entry& entry = *m_entries[static_cast<std::size_t>(index)];
    // A free slot is not brought back to life; references count only between Register and the last
    // Release.
    if (entry.address != kFreeAddress)
        entry.references += n;
}

CImageMemoryPool::EntryInfo CImageMemoryPool::GetEntryInfo(std::int64_t index) const {
    std::lock_guard guard(m_lock);
    if (index < 0 || static_cast<std::size_t>(index) >= m_entries.size())
        return {};
    // This is a copy taken under the lock; the entry may change as soon as the method returns.
    const Entry& e = *m_entries[static_cast<std::size_t>(index)];
    return {e.references, e.size, e.address, e.wholeFile != nullptr, e.paged != nullptr};
}

// Counts all slots, free ones included, so the number does not go down when images are freed.
// GetRegisteredCount counts just the slots in use.
std::size_t CImageMemoryPool::GetEntryCount() const {
    std::lock_guard guard(m_lock);
    return m_entries.size();
}

std::size_t CImageMemoryPool::GetRegisteredCount() const {
    std::lock_guard guard(m_lock);
    return static_cast<std::size_t>(
        std::count_if(m_entries.begin(), m_entries.end(),
                      [](const auto& e) { return e->address != kFreeAddress; }));
}

// ------------------------------------------------------------------ blocks

CTempFileMapping* CImageMemoryPool::AllocWholeFile(std::uint64_t size) {
    auto* mapping = new (std::nothrow) CTempFileMapping;
    if (mapping == nullptr) {
        reportLowMemory();
        return nullptr;
    }
    // A failed Open returns null, and the object is deleted here. On success the caller owns the
    // raw pointer until Register takes it over.
    if (mapping->Open(nullptr, true, true, true, true, 0, size, false) == nullptr) {
        delete mapping;
        return nullptr;
    }
    return mapping;
}

CPagedFileMapping* CImageMemoryPool::AllocPaged(const char* folder, std::uint64_t size) {
    auto* mapping = new (std::nothrow) CPagedFileMapping;
    if (mapping == nullptr) {
        reportLowMemory();
        return nullptr;
    }
    // As with the whole-file case, the caller receives an object that is ready for use or null,
    // never one that failed to open.
    if (!mapping->Create(size, folder)) {
        delete mapping;
        return nullptr;
    }
    return mapping;
}

// Makes the pixel memory for one or more channels and registers it with one reference. On failure
// out keeps its reset value and no block remains registered.
bool CImageMemoryPool::allocDataBlock(std::uint64_t size, std::int32_t kind, const char* folder,
                                      DataBlock& out) {
    out = DataBlock{};
    CTempFileMapping* wholeFile = nullptr;
    CPagedFileMapping* paged = nullptr;
    TableWord address = 0;
    // A block of 0 bytes (a sample type without bytes) is never a file.
    if (size > 0 && kind == AllocationKind::kWholeFile) {
        wholeFile = AllocWholeFile(size);
        if (wholeFile == nullptr)
            return false;
        address = reinterpret_cast<TableWord>(wholeFile->GetData());
    } else if (size > 0 && kind == AllocationKind::kPaged) {
        paged = AllocPaged(folder, size);
        if (paged == nullptr)
            return false;
        address = 0; // addresses inside a paged block are file offsets
    } else {
        // Reached for committed memory, for an unknown kind and for size 0. An empty block thus
        // still has an address and a slot like the others.
        void* block = commit(size);
        if (block == nullptr) {
            reportLowMemory();
            return false;
        }
        address = reinterpret_cast<TableWord>(block);
    }
    // One hold of the allocating operation, dropped when it ends: a block nobody built
    // tables for is freed by that release.
    const std::int64_t index = Register(address, size, 1, wholeFile, paged);
    // Register takes ownership only on success, so here the block still belongs to this method and
    // has to be given back.
    if (index < 0) {
        if (wholeFile != nullptr)
            wholeFile->CloseAndDelete();
        delete wholeFile;
        delete paged;
        if (wholeFile == nullptr && paged == nullptr)
            decommit(address, size);
        reportLowMemory();
        return false;
    }
    out = {address, index, paged};
    return true;
}

// references should equal the number of tables that will be placed in the block, because FreeImage
// releases the block once per table. Returns null without reporting; the callers report low
// memory.
ImageTable CImageMemoryPool::allocTableBlock(std::size_t words, std::int64_t references,
                                             std::int64_t& index) {
    std::uint64_t bytes = 0;
    if (!multiply(words, sizeof(TableWord), bytes))
        return nullptr;
    void* block = commit(bytes);
    if (block == nullptr)
        return nullptr;
    index = Register(reinterpret_cast<TableWord>(block), bytes, references, nullptr, nullptr);
    if (index < 0) {
        decommit(reinterpret_cast<TableWord>(block), bytes);
        return nullptr;
    }
    return static_cast<ImageTable>(block);
}

// ------------------------------------------------------------------ tables

namespace {

// Places a header at `at` and returns the table that follows it.
ImageTable placeTable(TableWord* at, std::int64_t blockIndex, bool lineTable, std::uint64_t entries,
                      std::uint64_t childEntries, std::int64_t dataBlock,
                      CPagedFileMapping* paged) {
    // The header sits directly in front of the entries, and the returned pointer is to the first
    // entry. Word 0 combines the pool index with the line table flag, so an index must not reach
    // that bit. Only line tables name a data block and a paged mapping; the others store 0.
    at[0] = static_cast<TableWord>(blockIndex) | (lineTable ? kLineTableFlag : 0);
    at[1] = static_cast<TableWord>(entries);
    at[2] = static_cast<TableWord>(childEntries);
    at[3] = lineTable ? static_cast<TableWord>(dataBlock) : 0;
    at[4] = lineTable ? reinterpret_cast<TableWord>(paged) : 0;
    return at + kTableHeaderWords;
}

} // namespace

// Builds all tables of one channel in a single pool block and points the line entries into data.
// The data block gains one reference per line table, while the caller keeps its own hold and must
// release it. On failure the data block is unchanged.
ImageTable CImageMemoryPool::BuildLineTables(TableWord data, std::int64_t dataBlock,
                                             std::int32_t bytesPerSample,
                                             std::span<const std::uint64_t, 4> counts,
                                             CPagedFileMapping* paged) {
    // The counts come in the order samples, lines, planes, stacks, the reverse of the table
    // levels.
    const std::uint64_t samples = counts[0], lines = counts[1], planes = counts[2],
                        stacks = counts[3];
    std::uint64_t planeTables = 0, lineEntries = 0, tables = 0, entries = 0, words = 0;
    std::uint64_t lineBytes = 0, headerWords = 0;
    // With 2 stacks, 3 planes and 4 lines there are 6 line tables and 24 lines, so 1 + 2 + 6 = 9
    // tables with 2 + 6 + 24 = 32 entries, plus 9 headers. Any overflow ends in the low memory
    // report below.
    const bool fits =
        multiply(stacks, planes, planeTables) && multiply(planeTables, lines, lineEntries) &&
        add(1 + stacks, planeTables, tables) && add(stacks + planeTables, lineEntries, entries) &&
        multiply(tables, kTableHeaderWords, headerWords) && add(entries, headerWords, words) &&
        multiply(samples, static_cast<std::uint64_t>(bytesPerSample), lineBytes) &&
        words <= SIZE_MAX / sizeof(TableWord);
    std::int64_t blockIndex = -1;
    TableWord* block = fits ? allocTableBlock(static_cast<std::size_t>(words),
                                              static_cast<std::int64_t>(tables), blockIndex)
                            : nullptr;
    if (block == nullptr) {
        reportLowMemory();
        return nullptr;
    }
    // Layout: the stack table, the plane tables of stacks 0, 1, ..., then the line tables of
    // (stack 0, plane 0), (stack 0, plane 1), ...
    TableWord* cursor = block;
    const ImageTable stackTable = placeTable(cursor, blockIndex, false, stacks, planes, 0, nullptr);
    // The next header begins right after the entries of the table before it; the sum in words
    // covers exactly this walk.
    cursor = stackTable + stacks;
    for (std::uint64_t s = 0; s < stacks; ++s) {
        const ImageTable planeTable =
            placeTable(cursor, blockIndex, false, planes, lines, 0, nullptr);
        stackTable[s] = reinterpret_cast<TableWord>(planeTable);
        cursor = planeTable + planes;
    }
    // Runs on across planes and stacks, so the lines of a plane follow each other without gaps,
    // which FillPlane needs for plain memory. For a paged block it counts file offsets instead of
    // addresses.
    TableWord lineAddress = data;
    for (std::uint64_t s = 0; s < stacks; ++s) {
        const ImageTable planeTable = ImageTables::Child(stackTable, s);
        for (std::uint64_t p = 0; p < planes; ++p) {
            const ImageTable lineTable =
                placeTable(cursor, blockIndex, true, lines, samples, dataBlock, paged);
            planeTable[p] = reinterpret_cast<TableWord>(lineTable);
            for (std::uint64_t l = 0; l < lines; ++l) {
                lineTable[l] = lineAddress;
                lineAddress += static_cast<TableWord>(lineBytes);
            }
            cursor = lineTable + lines;
        }
    }
    // One reference for each line table, matching the one that FreeImage drops per line table. It
    // comes last because nothing after the table allocation can fail.
    AddRef(dataBlock, static_cast<std::int64_t>(planeTables));
    return stackTable;
}

// Frees a whole tree or any part of it, from a channel table down to a single line table. Empty
// entries are skipped by the null test, so channels without memory do no harm.
void CImageMemoryPool::FreeImage(ImageTable table) {
    if (table == nullptr)
        return;
    const auto ownBlock = static_cast<std::int64_t>(ImageTables::PoolIndex(table));
    if (ImageTables::IsLineTable(table)) {
        Release(static_cast<std::int64_t>(ImageTables::DataBlock(table)));
    } else {
        const std::size_t entries = ImageTables::Entries(table);
        for (std::size_t i = 0; i < entries; ++i)
            FreeImage(ImageTables::Child(table, i));
    }
    // Has to come last: child tables may share this block, and the reference of this table keeps
    // it mapped while the loop above still reads its entries.
    Release(ownBlock);
}

ImageTable CImageMemoryPool::AllocImage(std::uint32_t channels, std::uint32_t stacks,
                                        std::uint32_t planes, std::uint32_t lines,
                                        std::uint32_t samples,
                                        std::span<const std::int32_t> sampleTypes,
                                        std::int32_t kind, const char* folder) {
    // Counts of 0 are raised to 1 before the types are checked, so a call with 0 channels still
    // needs one sample type.
    channels = std::max(channels, 1u);
    stacks = std::max(stacks, 1u);
    planes = std::max(planes, 1u);
    lines = std::max(lines, 1u);
    samples = std::max(samples, 1u);
    if (sampleTypes.size() < channels) {
        reportInvalid();
        return nullptr;
    }
    std::vector<DataBlock> blocks;
    std::vector<ImageTable> built;
    // Undoes a partly built image: freeing the trees drops the references of the line tables, and
    // releasing the blocks drops the hold of this operation. Blocks without tables are freed by
    // that second step alone.
    const auto giveUp = [&]() -> ImageTable {
        for (ImageTable t : built)
            FreeImage(t);
        for (const DataBlock& b : blocks)
            Release(b.index);
        return nullptr;
    };
    // Reserving now means the push_back calls below cannot throw, which would lose a block or tree
    // not yet recorded for giveUp.
    try {
        blocks.reserve(channels);
        built.reserve(channels);
    } catch (const std::bad_alloc&) {
        reportLowMemory();
        return nullptr;
    }
    // Every size is known to fit before the first block is made.
    std::vector<std::uint64_t> sizes(channels);
    for (std::uint32_t c = 0; c < channels; ++c) {
        bool overflow = false;
        sizes[c] = ChannelBlockBytes(sampleTypes[c], stacks, planes, lines, samples, overflow);
        if (overflow) {
            reportLowMemory();
            return nullptr;
        }
    }
    // Each channel gets a data block of its own here, unlike channels added later by ResizeImage,
    // which share one.
    for (std::uint32_t c = 0; c < channels; ++c) {
        DataBlock block;
        if (!allocDataBlock(sizes[c], kind, folder, block))
            return giveUp();
        blocks.push_back(block);
    }
    std::int64_t channelBlock = -1;
    // The channel table has a block to itself, hence a single reference.
    TableWord* at = allocTableBlock(kTableHeaderWords + channels, 1, channelBlock);
    if (at == nullptr) {
        reportLowMemory();
        return giveUp();
    }
    const ImageTable channelTable =
        placeTable(at, channelBlock, false, channels, stacks, 0, nullptr);
    const std::array<std::uint64_t, 4> counts{samples, lines, planes, stacks};
    for (std::uint32_t c = 0; c < channels; ++c) {
        const ImageTable stackTable =
            BuildLineTables(blocks[c].address, blocks[c].index, SampleTypeToBytes(sampleTypes[c]),
                            counts, blocks[c].paged);
        if (stackTable == nullptr) {
            // Releases only the channel table's own block. FreeImage would also walk into the
            // trees already entered in it, which giveUp frees through built.
            Release(channelBlock);
            return giveUp();
        }
        built.push_back(stackTable);
        channelTable[c] = reinterpret_cast<TableWord>(stackTable);
    }
    for (const DataBlock& b : blocks)
        Release(b.index); // the line tables hold the block from here on
    return channelTable;
}

// Adds n stacks (level 0) or n planes (level 1) to one channel without moving existing pixels: the
// new part gets its own data block, and new upper tables join old and new entries. On success the
// old stackTable is released and must be replaced by the result; on failure it stays valid.
ImageTable CImageMemoryPool::ExtendDimension(ImageTable stackTable, std::int32_t level,
                                             std::uint32_t n, std::int32_t bytesPerSample,
                                             std::int32_t kind, const char* folder) {
    if (stackTable == nullptr || ImageTables::IsLineTable(stackTable) ||
        (level != 0 && level != 1) || n == 0 || ImageTables::Entries(stackTable) == 0) {
        reportInvalid();
        return nullptr;
    }
    const std::uint64_t stacks = ImageTables::Entries(stackTable);
    // The shape is read from the table headers, so it is the real state of this channel even if
    // other channels have already been extended.
    const std::uint64_t planes = ImageTables::ChildEntries(stackTable);
    const ImageTable plane0 = ImageTables::Child(stackTable, 0);
    const std::uint64_t lines = ImageTables::ChildEntries(plane0);
    const std::uint64_t samples = ImageTables::ChildEntries(ImageTables::Child(plane0, 0));

    // These describe the added part alone. Adding 3 planes to 2 stacks of 5 planes gives newStacks
    // 2 and newPlanes 3, so the new block holds 6 planes.
    const std::uint64_t newStacks = level == 0 ? n : stacks;
    const std::uint64_t newPlanes = level == 0 ? planes : n;
    std::uint64_t size = static_cast<std::uint64_t>(bytesPerSample);
    std::uint64_t tableWords = 0;
    std::uint64_t planeWords = 0;
    // Besides the pixel size this adds up the joined tables. For level 1 with 2 stacks, 5 planes
    // and n = 3 that is one header with 2 entries plus two headers with 8 entries each.
    const bool fits = multiply(size, newStacks, size) && multiply(size, newPlanes, size) &&
                      multiply(size, lines, size) && multiply(size, samples, size) &&
                      multiply(stacks, kTableHeaderWords + planes + n, planeWords) &&
                      add(kTableHeaderWords + stacks + (level == 0 ? n : 0),
                          level == 1 ? planeWords : 0, tableWords);
    if (!fits) {
        reportLowMemory();
        return nullptr;
    }
    DataBlock block;
    if (!allocDataBlock(size, kind, folder, block))
        return nullptr;
    const std::array<std::uint64_t, 4> counts{samples, lines, newPlanes, newStacks};
    const ImageTable added =
        BuildLineTables(block.address, block.index, bytesPerSample, counts, block.paged);
    // No line table refers to the block yet, so dropping the hold of this operation frees it.
    if (added == nullptr) {
        Release(block.index);
        return nullptr;
    }
    std::int64_t tablesIndex = -1;
    // One reference per table in the new block: the stack table, and for level 1 also a plane
    // table for every stack.
    const std::int64_t newTables = level == 0 ? 1 : 1 + static_cast<std::int64_t>(stacks);
    TableWord* at = allocTableBlock(static_cast<std::size_t>(tableWords), newTables, tablesIndex);
    if (at == nullptr) {
        reportLowMemory();
        // Frees the new tables and with them their references to the data; the Release after it
        // drops the last hold on the block.
        FreeImage(added);
        Release(block.index);
        return nullptr;
    }
    ImageTable result = nullptr;
    if (level == 0) {
        // The entries copied are pointers to plane tables, so old and new stacks keep the plane
        // tables they have.
        result = placeTable(at, tablesIndex, false, stacks + n, planes, 0, nullptr);
        std::copy_n(stackTable, stacks, result);
        std::copy_n(added, n, result + stacks);
    } else {
        result = placeTable(at, tablesIndex, false, stacks, planes + n, 0, nullptr);
        TableWord* cursor = result + stacks;
        // Each stack gets a new plane table, the old planes first and the added ones behind them.
        // Line tables are shared by pointer and each names its own data block, so planes of one
        // stack may lie in different blocks.
        for (std::uint64_t s = 0; s < stacks; ++s) {
            const ImageTable planeTable =
                placeTable(cursor, tablesIndex, false, planes + n, lines, 0, nullptr);
            std::copy_n(ImageTables::Child(stackTable, s), planes, planeTable);
            std::copy_n(ImageTables::Child(added, s), n, planeTable + planes);
            result[s] = reinterpret_cast<TableWord>(planeTable);
            cursor = planeTable + planes + n;
        }
    }
    // The tables that only carried the new entries and the old tables of this level go; the
    // tables below them now belong to the new ones and keep their references.
    Release(static_cast<std::int64_t>(ImageTables::PoolIndex(added)),
            level == 0 ? 1 : 1 + static_cast<std::int64_t>(stacks));
    // The old plane tables may share a block with stackTable. They are released first because the
    // loop reads stackTable, whose own reference keeps that block mapped until the next step. For
    // level 0 they live on under the new stack table and are not released.
    if (level == 1)
        for (std::uint64_t s = 0; s < stacks; ++s)
            Release(static_cast<std::int64_t>(
                ImageTables::PoolIndex(ImageTables::Child(stackTable, s))));
    Release(static_cast<std::int64_t>(ImageTables::PoolIndex(stackTable)));
    Release(block.index);
    return result;
}

// Grows the image until the given last indices exist; it never shrinks. Missing channels are made
// first with the present planes and stacks, then planes and then stacks are added to all channels
// that have memory. Passing a null table allocates a new image. Callers must keep others away from
// table and dimensions, since no lock is taken for them here.
bool CImageMemoryPool::ResizeImage(ImageTable& table, std::int64_t lastChannel,
                                   std::int64_t lastStack, std::int64_t lastPlane,
                                   std::uint32_t lines, std::uint32_t samples,
                                   std::span<const std::int32_t> sampleTypes,
                                   ImageDimensions& dimensions, std::int32_t kind,
                                   const char* folder) {
    // These are indices, not counts. Refusing UINT32_MAX keeps every later "+ 1" within 32 bits,
    // and sampleTypes must cover all channels up to lastChannel.
    if (samples == 0 || lines == 0 || lastChannel < 0 || lastStack < 0 || lastPlane < 0 ||
        lastChannel >= UINT32_MAX || lastStack >= UINT32_MAX || lastPlane >= UINT32_MAX ||
        sampleTypes.size() < static_cast<std::uint64_t>(lastChannel) + 1) {
        reportInvalid();
        return false;
    }
    if (table != nullptr) {
        const std::uint64_t existing =
            std::min<std::uint64_t>(dimensions.channels, lastChannel + 1);
        // A channel that has memory cannot change its type, since its lines were laid out for the
        // old sample size. An empty slot may still take a new one.
        for (std::uint64_t c = 0; c < existing; ++c)
            if (table[c] != 0 &&
                dimensions.GetSampleType(static_cast<std::int64_t>(c)) != sampleTypes[c]) {
                reportInvalid();
                return false;
            }
    }
    if (table == nullptr) {
        ImageDimensions fresh;
        fresh.channels = static_cast<std::uint32_t>(lastChannel + 1);
        fresh.sampleTypes.assign(sampleTypes.begin(), sampleTypes.begin() + lastChannel + 1);
        fresh.stacks = static_cast<std::uint32_t>(lastStack + 1);
        fresh.planes = static_cast<std::uint32_t>(lastPlane + 1);
        fresh.lines = lines;
        fresh.samples = samples;
        table = AllocImage(fresh.channels, fresh.stacks, fresh.planes, lines, samples,
                           fresh.sampleTypes, kind, folder);
        if (table == nullptr)
            return false;
        // Assigned only after the allocation succeeded, so a failure leaves the caller's
        // dimensions as they were.
        dimensions = std::move(fresh);
        return true;
    }
    if (samples != dimensions.samples) {
        ReportError(RecordingError::kVariableXDimensions);
        return false;
    }
    if (lines != dimensions.lines) {
        ReportError(RecordingError::kVariableYDimensions);
        return false;
    }
    // Uses the present planes and stacks, not the wanted ones, so that a new channel has the same
    // shape as the others when extendAll later grows them together.
    const std::array<std::uint64_t, 4> counts{samples, lines, dimensions.planes, dimensions.stacks};
    const auto channelBytes = [&](std::int32_t type, bool& overflow) {
        return ChannelBlockBytes(type, dimensions.stacks, dimensions.planes, lines, samples,
                                 overflow);
    };

    if (lastChannel < static_cast<std::int64_t>(dimensions.channels)) {
        const auto c = static_cast<std::size_t>(lastChannel);
        // Only lastChannel itself is given memory; other empty slots stay empty.
        if (table[c] == 0) {
            bool overflow = false;
            const std::uint64_t size = channelBytes(sampleTypes[c], overflow);
            DataBlock block;
            if (overflow) {
                reportLowMemory();
                return false;
            }
            if (!allocDataBlock(size, kind, folder, block))
                return false;
            const ImageTable stackTable = BuildLineTables(
                block.address, block.index, SampleTypeToBytes(sampleTypes[c]), counts, block.paged);
            // Correct for both outcomes: after success the line tables hold the block, and after
            // failure this release frees it.
            Release(block.index);
            if (stackTable == nullptr)
                return false;
            table[c] = reinterpret_cast<TableWord>(stackTable);
            dimensions.SetSampleType(lastChannel, sampleTypes[c]);
        }
    } else {
        const std::uint64_t first = dimensions.channels;
        const std::uint64_t total = static_cast<std::uint64_t>(lastChannel) + 1;
        std::vector<std::uint64_t> offsets;
        std::uint64_t size = 0;
        try {
            offsets.resize(total - first);
        } catch (const std::bad_alloc&) {
            reportLowMemory();
            return false;
        }
        for (std::uint64_t c = first; c < total; ++c) {
            bool overflow = false;
            const std::uint64_t bytes = channelBytes(sampleTypes[c], overflow);
            // Channels are packed without padding. An 8-bit and a 16-bit channel of 1001 samples
            // each start at 0 and 1001 in a block of 3003 bytes, so 16-bit data may begin at an
            // odd address.
            offsets[c - first] = size;
            if (overflow || !add(size, bytes, size)) {
                reportLowMemory();
                return false;
            }
        }
        // The hardware program writes a channel from the start of its mapping (a grab buffer
        // has no offset), so channels that share one block cannot be whole-file memory.
        const std::int32_t jointKind = kind == AllocationKind::kWholeFile && total - first > 1
                                           ? AllocationKind::kCommitted
                                           : kind;
        DataBlock block;
        if (!allocDataBlock(size, jointKind, folder, block))
            return false;
        std::int64_t channelBlock = -1;
        TableWord* at = allocTableBlock(kTableHeaderWords + total, 1, channelBlock);
        if (at == nullptr) {
            reportLowMemory();
            Release(block.index);
            return false;
        }
        const ImageTable grown =
            placeTable(at, channelBlock, false, total, dimensions.stacks, 0, nullptr);
        // The old channels are taken over by pointer, with their references unchanged. Until the
        // swap below, the old table stays fully usable.
        std::copy_n(table, first, grown);
        for (std::uint64_t c = first; c < total; ++c) {
            const ImageTable stackTable =
                BuildLineTables(block.address + offsets[c - first], block.index,
                                SampleTypeToBytes(sampleTypes[c]), counts, block.paged);
            if (stackTable == nullptr) {
                // Only the trees built in this call are freed. The entries before first also
                // belong to the old table, which the caller goes on using.
                for (std::uint64_t k = first; k < c; ++k)
                    FreeImage(ImageTables::Child(grown, k));
                Release(channelBlock);
                Release(block.index);
                return false;
            }
            grown[c] = reinterpret_cast<TableWord>(stackTable);
        }
        Release(block.index);
        // Releases just the old channel table. FreeImage would also destroy the channel trees that
        // grown now refers to.
        Release(static_cast<std::int64_t>(ImageTables::PoolIndex(table)));
        table = grown;
        // The count has to be raised first, because SetSampleType refuses a channel at or beyond
        // it.
        dimensions.SetNumberChannels(static_cast<std::uint32_t>(total));
        for (std::uint64_t c = first; c < total; ++c)
            dimensions.SetSampleType(static_cast<std::int64_t>(c), sampleTypes[c]);
    }

    const auto extendAll = [&](std::int32_t level, std::uint32_t n) {
        for (std::uint32_t c = 0; c < dimensions.channels; ++c) {
            if (table[c] == 0)
                continue;
            const ImageTable extended =
                ExtendDimension(ImageTables::Child(table, c), level, n,
                                dimensions.GetBytesPerSample(c), kind, folder);
            if (extended == nullptr)
                return false;
            // Stored at once, since ExtendDimension has already released the old tables and the
            // former entry must not be used again.
            table[c] = reinterpret_cast<TableWord>(extended);
        }
        return true;
    };
    // A failure part way leaves some channels extended: the counts below are only raised once
    // every channel has its new planes or stacks, so no caller addresses a missing line.
    if (lastPlane >= static_cast<std::int64_t>(dimensions.planes)) {
        // The count passed is the number of planes to add: with 5 planes and lastPlane 7 it is 3.
        if (!extendAll(1, static_cast<std::uint32_t>(lastPlane + 1 - dimensions.planes)))
            return false;
        dimensions.planes = static_cast<std::uint32_t>(lastPlane + 1);
    }
    if (lastStack >= static_cast<std::int64_t>(dimensions.stacks)) {
        // Planes have been extended by now, and ExtendDimension reads the plane count from the
        // tables, so the new stacks have the full number of planes.
        if (!extendAll(0, static_cast<std::uint32_t>(lastStack + 1 - dimensions.stacks)))
            return false;
        dimensions.stacks = static_cast<std::uint32_t>(lastStack + 1);
        // The channel table is not rebuilt when stacks are added, so the child count in its header
        // is updated by hand. Planes need no such step because this header does not record them.
        ImageTables::Header(table)[2] = dimensions.stacks;
    }
    return true;
}

// ------------------------------------------------------------------ mapping queries

bool CImageMemoryPool::GetMappingOfPointer(std::string& name, std::int64_t index, TableWord address,
                                           std::uint64_t& offset, bool& paged) const {
    std::lock_guard guard(m_lock);
    if (index < 0 || static_cast<std::size_t>(index) >= m_entries.size())
        return false;
    const Entry& entry = *m_entries[static_cast<std::size_t>(index)];
    if (entry.address == kFreeAddress)
        return false;
    if (entry.wholeFile) {
        // An address exactly at the end, with offset equal to size, is still accepted. The lower
        // bound comes first because the subtraction is unsigned.
        if (address < entry.address || address - entry.address > entry.size)
            return false;
        offset = address - entry.address;
        paged = false;
        return entry.wholeFile->GetMappingName(name);
    }
    if (entry.paged) {
        paged = true;
        // Inside a paged block the address is already an offset into the file, so it is passed on
        // unchanged.
        if (address > entry.size)
            return false;
        offset = address;
        return entry.paged->GetMappingName(name);
    }
    // Committed memory has no file behind it, so there is no mapping to name.
    return false;
}

bool CImageMemoryPool::GetMappingOfTable(std::string& name, ImageTable table, TableWord address,
                                         std::uint64_t& offset, bool& paged) const {
    // Follows the first entry at each level down to a line table and takes that table's data
    // block. Planes added later may lie in another block, so to ask about one of those, pass its
    // own line table.
    while (table != nullptr && !ImageTables::IsLineTable(table))
        table = ImageTables::Entries(table) > 0 ? ImageTables::Child(table, 0) : nullptr;
    if (table == nullptr)
        return false;
    return GetMappingOfPointer(name, static_cast<std::int64_t>(ImageTables::DataBlock(table)),
                               address, offset, paged);
}

} // namespace ostra
