// One walk for the six axis accessors: a function gives the line table and line index of each
// position, and the sample moves directly or through a locked window.
#include <data-server/display/render/sample_line_access.h>

#include <data-server/display/render/view_geometry.h>
#include <data-server/recording/paged_file_mapping.h>

#include <cstring>

namespace ostra {

namespace {

// Copies samples between packed arrays and an image whose lines are reached through nested stack,
// plane and line tables. The functions for a single axis share moveSamples, which asks a small
// position function where each sample's line is. ReadViewRowBlock reads several view rows at once,
// by walkAxis in plain memory or by whole runs of a line in a paged file. The words of a line
// table are addresses in plain memory but file offsets in a paged file, so the kind of table has
// to be known before a word is used.
struct LinePosition {
    ImageTable lineTable;
    std::int64_t line;
};

// Zero for an unknown type, which moveSamples takes as nothing to do and ReadViewRowBlock as a
// refusal. Types 2 and 3 are both moved as two plain bytes.
std::int64_t bytesOf(std::int32_t sampleType) {
    switch (sampleType) {
    case 1:
        return 1;
    case 2:
    case 3:
        return 2;
    default:
        return 0;
    }
}

// Moves count samples; `at(k)` names the line of position k. The mode is that of the first
// line table reached: plain memory, or offsets into a paged file.
template <class PositionOf>
void moveSamples(std::byte* array, bool write, std::int32_t sampleType, std::int64_t x,
                 std::int64_t count, PositionOf at) {
    const std::int64_t bytes = bytesOf(sampleType);
    // Must come before at(0) below, which already looks up tables for the first position.
    if (bytes == 0 || count <= 0)
        return;
    // The array is packed: element k lies at k * bytes, whichever axis is walked. memcpy needs no
    // alignment on either side.
    const auto moveOne = [&](std::byte* sample, std::int64_t k) {
        std::byte* element = array + k * bytes;
        if (write)
            std::memcpy(sample, element, static_cast<std::size_t>(bytes));
        else
            std::memcpy(element, sample, static_cast<std::size_t>(bytes));
    };
    if (ImageTables::PagedMapping(at(0).lineTable) == nullptr) {
        for (std::int64_t k = 0; k < count; ++k) {
            const LinePosition p = at(k);
            // In plain memory the table word is the address of the line's first sample.
            auto* line = reinterpret_cast<std::byte*>(p.lineTable[p.line]);
            moveOne(line + x * bytes, k);
        }
        return;
    }
    // The window used last is offered to the next LockWindow, as neighbouring positions may fall
    // into the same one.
    std::int32_t hint = 0;
    for (std::int64_t k = 0; k < count; ++k) {
        const LinePosition p = at(k);
        CPagedFileMapping* paged = ImageTables::PagedMapping(p.lineTable);
        if (paged == nullptr)
            continue;
        std::byte* sample = nullptr;
        // Here the table word is a file offset: x = 10 with two-byte samples lies 20 bytes after
        // it.
        const std::uint64_t offset = p.lineTable[p.line] + static_cast<std::uint64_t>(x * bytes);
        const std::int32_t window =
            paged->LockWindow(offset, static_cast<std::uint64_t>(bytes), write, &sample, hint);
        // A sample that cannot be mapped reads as zero, while one to be written is dropped. The
        // walk goes on either way and the caller is not told.
        if (window == 0) {
            if (!write)
                std::memset(array + k * bytes, 0, static_cast<std::size_t>(bytes));
            hint = 0;
            continue;
        }
        // The copy has to finish before the unlock, since `sample` points into the window.
        moveOne(sample, k);
        paged->UnlockWindow(window);
        hint = window;
    }
}

ImageTable child(ImageTable table, std::int64_t index) {
    return ImageTables::Child(table, static_cast<std::size_t>(index));
}

// Along y the line table stays the same and only the line index moves. Along z and t the line
// index is fixed and each position looks up its own line table.
auto alongY(ImageTable lineTable, std::int64_t firstLine) {
    return [=](std::int64_t k) { return LinePosition{lineTable, firstLine + k}; };
}
auto alongZ(ImageTable planeTable, std::int64_t y, std::int64_t firstPlane) {
    return [=](std::int64_t k) { return LinePosition{child(planeTable, firstPlane + k), y}; };
}
auto alongT(ImageTable stackTable, std::int64_t y, std::int64_t z, std::int64_t firstStack) {
    return [=](std::int64_t k) {
        return LinePosition{child(child(stackTable, firstStack + k), z), y};
    };
}

// Takes the table word as an address, so it serves plain memory only; paged tables must not reach
// it.
template <class Sample>
Sample loadSample(TableWord lineAddress, std::int64_t x) {
    Sample value;
    std::memcpy(&value, reinterpret_cast<const std::byte*>(lineAddress) + x * sizeof value,
                sizeof value);
    return value;
}

// out[i * stride] = the sample at `at` with axis `axis` at first + i; the tables above the
// walked axis are looked up once.
template <class Sample>
void walkAxis(Sample* out, std::int64_t stride, ImageTable stackTable, const std::int64_t (&at)[4],
              std::int32_t axis, std::int64_t first, std::int64_t n) {
    // Each case ignores the entry of the axis it walks, so at[axis] may hold any value.
    const auto [x, y, z, t] = at;
    switch (axis) {
    case 0: {
        // The whole walk stays in one line, so a single lookup serves all n samples.
        const TableWord line = child(child(stackTable, t), z)[y];
        for (std::int64_t i = 0; i < n; ++i)
            out[i * stride] = loadSample<Sample>(line, first + i);
        return;
    }
    case 1: {
        const ImageTable lineTable = child(child(stackTable, t), z);
        for (std::int64_t i = 0; i < n; ++i)
            out[i * stride] = loadSample<Sample>(lineTable[first + i], x);
        return;
    }
    case 2: {
        const ImageTable planeTable = child(stackTable, t);
        for (std::int64_t i = 0; i < n; ++i)
            out[i * stride] = loadSample<Sample>(child(planeTable, first + i)[y], x);
        return;
    }
    default:
        // Nothing can be looked up ahead along t: each sample goes through its own stack and
        // plane.
        for (std::int64_t i = 0; i < n; ++i)
            out[i * stride] = loadSample<Sample>(child(child(stackTable, first + i), z)[y], x);
        return;
    }
}

template <class Sample>
void readBlock(Sample* out, ImageTable stackTable, const std::int32_t (&axes)[2],
               const std::int64_t (&fixed)[4], std::int64_t firstPosition, std::int64_t count,
               std::int64_t firstRow, std::int64_t rows) {
    // A copy of the fixed position, in which the loops overwrite the entry of the axis they step
    // along.
    std::int64_t at[4] = {fixed[0], fixed[1], fixed[2], fixed[3]};
    // Down the rows first, unless the positions of a row run along a line (y across, with x
    // fixed): then the row is the walk that stays in one plane.
    if (axes[1] == 0 || axes[0] != 1) {
        for (std::int64_t k = 0; k < count; ++k) {
            at[axes[0]] = firstPosition + k;
            // Fills column k of the block with a stride of one row: with 4 positions and 3 rows, k
            // = 1 writes elements 1, 5 and 9.
            walkAxis(out + k, count, stackTable, at, axes[1], firstRow, rows);
        }
        return;
    }
    for (std::int64_t j = 0; j < rows; ++j) {
        at[axes[1]] = firstRow + j;
        // Here y runs across and z or t down, so row j is written in one piece from element j *
        // count.
        walkAxis(out + j * count, 1, stackTable, at, axes[0], firstPosition, count);
    }
}

// The same block from a paged file, where its rows run along lines (x down): each position's
// samples of the block are one run of its line, read through one locked window rather than one
// window per sample. Another layout is false (read sample by sample instead).
template <class Sample>
bool readPagedBlock(Sample* out, ImageTable stackTable, const std::int32_t (&axes)[2],
                    const std::int64_t (&fixed)[4], std::int64_t firstPosition, std::int64_t count,
                    std::int64_t firstRow, std::int64_t rows) {
    // Only samples along x lie next to each other in the file, so only then do the rows of the
    // block form one run per position.
    if (axes[1] != 0)
        return false;
    std::int64_t at[4] = {fixed[0], fixed[1], fixed[2], fixed[3]};
    // One lock covers the run: 64 rows of two-byte samples make 128 bytes.
    const auto runBytes = static_cast<std::uint64_t>(rows) * sizeof(Sample);
    std::int32_t hint = 0;
    for (std::int64_t k = 0; k < count; ++k) {
        at[axes[0]] = firstPosition + k;
        // Looked up for each position, because the axis across may be z or t and then leads to
        // another table every time.
        const ImageTable lineTable = child(child(stackTable, at[3]), at[2]);
        CPagedFileMapping* paged = ImageTables::PagedMapping(lineTable);
        std::byte* run = nullptr;
        std::int32_t window = 0;
        if (paged != nullptr) {
            const std::uint64_t offset =
                lineTable[at[1]] + static_cast<std::uint64_t>(firstRow) * sizeof(Sample);
            window = paged->LockWindow(offset, runBytes, false, &run, hint);
        } else {
            // A table without a mapping holds addresses, so its line is read directly. window
            // stays 0 and nothing is unlocked afterwards.
            run = reinterpret_cast<std::byte*>(lineTable[at[1]]) + firstRow * sizeof(Sample);
        }
        if (run == nullptr) {
            // As a sample that cannot be read is read: zero.
            for (std::int64_t j = 0; j < rows; ++j)
                out[k + j * count] = 0;
            hint = 0;
            continue;
        }
        // Turns the run into column k: its consecutive samples land `count` elements apart, in the
        // order walkAxis would give them.
        for (std::int64_t j = 0; j < rows; ++j)
            std::memcpy(&out[k + j * count], run + j * static_cast<std::int64_t>(sizeof(Sample)),
                        sizeof(Sample));
        if (window != 0) {
            paged->UnlockWindow(window);
            hint = window;
        }
    }
    return true;
}

std::byte* bytes(void* p) {
    return static_cast<std::byte*>(p);
}
// The write walk never stores through the array.
std::byte* bytes(const void* p) {
    return static_cast<std::byte*>(const_cast<void*>(p));
}

} // namespace

void ReadSamplesAlongY(void* destination, ImageTable lineTable, std::int32_t sampleType,
                       std::int64_t x, std::int64_t firstLine, std::int64_t count) {
    moveSamples(bytes(destination), false, sampleType, x, count, alongY(lineTable, firstLine));
}

void ReadSamplesAlongZ(void* destination, ImageTable planeTable, std::int32_t sampleType,
                       std::int64_t x, std::int64_t y, std::int64_t firstPlane,
                       std::int64_t count) {
    moveSamples(bytes(destination), false, sampleType, x, count, alongZ(planeTable, y, firstPlane));
}

void ReadSamplesAlongT(void* destination, ImageTable stackTable, std::int32_t sampleType,
                       std::int64_t x, std::int64_t y, std::int64_t z, std::int64_t firstStack,
                       std::int64_t count) {
    moveSamples(bytes(destination), false, sampleType, x, count,
                alongT(stackTable, y, z, firstStack));
}

bool ReadViewRowBlock(void* destination, ImageTable stackTable, std::int32_t planeMode,
                      std::int32_t sampleType, const std::int64_t (&fixed)[4],
                      std::int64_t firstPosition, std::int64_t count, std::int64_t firstRow,
                      std::int64_t rows) {
    const std::int64_t sampleBytes = bytesOf(sampleType);
    // Modes 0 to 2 are refused because their rows already lie along a line. The test also keeps
    // planeMode inside the table read next.
    if (planeMode < 3 || planeMode > 11 || sampleBytes == 0)
        return false;
    const auto& axes = kShownAxesOfMode[planeMode];
    std::int64_t first[4] = {fixed[0], fixed[1], fixed[2], fixed[3]};
    // The position of the block's first sample; its line table decides between the paged and the
    // plain path.
    first[axes[0]] = firstPosition;
    first[axes[1]] = firstRow;
    if (ImageTables::PagedMapping(child(child(stackTable, first[3]), first[2])) != nullptr) {
        // An empty block gets the answer a filled one would: true only where x runs down the view.
        // No table is read for it beyond the test above.
        if (count <= 0 || rows <= 0)
            return axes[1] == 0;
        return sampleBytes == 1
                   ? readPagedBlock(static_cast<std::uint8_t*>(destination), stackTable, axes,
                                    fixed, firstPosition, count, firstRow, rows)
                   : readPagedBlock(static_cast<std::uint16_t*>(destination), stackTable, axes,
                                    fixed, firstPosition, count, firstRow, rows);
    }
    if (count <= 0 || rows <= 0)
        return true;
    // The element type is chosen by width alone; both two-byte types are copied bit for bit as
    // 16-bit words.
    if (sampleBytes == 1)
        readBlock(static_cast<std::uint8_t*>(destination), stackTable, axes, fixed, firstPosition,
                  count, firstRow, rows);
    else
        readBlock(static_cast<std::uint16_t*>(destination), stackTable, axes, fixed, firstPosition,
                  count, firstRow, rows);
    return true;
}

void WriteSamplesAlongY(ImageTable lineTable, const void* source, std::int32_t sampleType,
                        std::int64_t x, std::int64_t firstLine, std::int64_t count) {
    // The flag reverses the copy in moveOne and is passed on to LockWindow for paged lines.
    moveSamples(bytes(source), true, sampleType, x, count, alongY(lineTable, firstLine));
}

void WriteSamplesAlongZ(ImageTable planeTable, const void* source, std::int32_t sampleType,
                        std::int64_t x, std::int64_t y, std::int64_t firstPlane,
                        std::int64_t count) {
    moveSamples(bytes(source), true, sampleType, x, count, alongZ(planeTable, y, firstPlane));
}

void WriteSamplesAlongT(ImageTable stackTable, const void* source, std::int32_t sampleType,
                        std::int64_t x, std::int64_t y, std::int64_t z, std::int64_t firstStack,
                        std::int64_t count) {
    // With firstStack 5 and a count of 3, the source's elements 0, 1 and 2 go to stacks 5, 6 and 7
    // at the same x, y and z.
    moveSamples(bytes(source), true, sampleType, x, count, alongT(stackTable, y, z, firstStack));
}

} // namespace ostra
